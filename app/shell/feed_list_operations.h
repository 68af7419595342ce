// The feed-list operations that reach the windows: deleting the selected rows of a window's grid
// from its record(s), deleting sheet rows, removing a feedbank or mix, and reading the new order
// of a sorted feed grid. The operations on the records alone (InsertFeedSlots, RemoveFeedFromRecord,
// ReorderFeeds, ClearBatchSheets, AddFeedbankRecord, InitSessionRation, ReCalcRation,
// RemoveIngredientMix) are in model/feed_lists.h, which this header brings along. None of them
// catches errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/feed_lists.h"
#include "platform/grid.h"

// The set a feed grid's Tag names (0 the ration, n Feedbanks(n)); -1 for a sheet or a Tag that names
// no record.
int16_t FeedSetOfGridTag(const std::string& gridTag);

// While it lives, a change of the feeds of the set (0 the ration, n Feedbanks(n)) is an edit of the
// window of that key, the one where the delete, paste or drop is made: the window is told before and
// after (ChildWindow::FeedRowsChanging and FeedRowsChanged), and one that puts back its own edits
// notes what the change takes and brings. A move is told for both its sets, to the window where the
// paste is made. A set below 0, or no window of that key: nothing.
class FeedRowsChangeIn {
public:
    FeedRowsChangeIn(const std::string& windowKey, int16_t set);
    ~FeedRowsChangeIn();
    FeedRowsChangeIn(const FeedRowsChangeIn&) = delete;
    FeedRowsChangeIn& operator=(const FeedRowsChangeIn&) = delete;

private:
    std::string windowKey_;
    int16_t set_ = -1;
};

// Deletes the selected rows of the window's main grid from the record the grid Tag names (0 the
// ration, n Feedbanks(n)); "feeding" and "batchmix" delete sheet rows (DeleteBatchSheetRows). In
// the make-mix grid ("dialog" with a mix) the heading row is never deleted and each mix column
// loses the rows. A library record shows its name and message 10; no selected feed row shows
// message 11. The ration is recalculated and stored; a feedbank or mix is marked changed and shown
// again; the make-mix dialog redraws. mode goes to RemoveFeedFromRecord ("", "IM", "OPT").
void DeleteSelectedIngredients(const std::string& gridTag, const std::string& windowKey,
                               const std::string& mode);

// The same for the feeds at the given positions of the record (rows a cut named), whatever the
// grid's selection: the grid then selects them alone. Positions outside the record are passed over.
// The deletion is an edit of the window madeIn: the window where the rows are deleted, or, for the
// rows a cut took, the window where they were pasted.
void DeleteIngredientsAt(const std::string& gridTag, const std::string& windowKey, const std::string& mode,
                         const std::vector<int>& positions, const std::string& madeIn);

// Deletes the selected rows of the sheet the tables window shows (grid 1, Tag "batchmix": row r is
// entry r; "feeding": entry r - 1), rebuilds its tab and marks the session changed. No selection,
// or no tables window: nothing.
void DeleteBatchSheetRows();

// The same for the entries at the given positions of the sheet ("batchmix" or "feeding"); positions
// outside the sheet are passed over.
void DeleteBatchSheetEntries(const std::string& sheetTag, const std::vector<int>& entries);

// Removes Feedbanks(index) with its ingredient mixes: the feedbank and mix window showing it is
// unloaded first, and when it refuses (an unsaved mix that does not add up) nothing is removed; then
// the record's rows go from the working database, its ingredient mixes (last to first), and the
// later records move down one place, each with its new position as FBIndex, the feedbank and mix
// window's grid Tag following the record it shows.
void RemoveFeedbank(int16_t index);

// The order of a record's feeds as its grid shows them after the user sorted it: data row i
// (i + FixedRows - 1) holds in column 0 the position its feed had, for i from 1 to count. A cell
// that is not such a whole number reads as 0, which ReorderFeeds refuses.
std::vector<int> SortedFeedPositions(const Grid& grid, int count);

// Column 0 of the first count data rows numbered 1 to count again, once the record follows the
// grid's order.
void NumberFeedRows(Grid& grid, int count);

// The record put into its grid's sorted order (ReorderFeeds of SortedFeedPositions) and the grid's
// column 0 numbered again; nothing more follows. Error 9, with the record and the grid unchanged,
// when the grid is out of step with the record.
void ReorderFeedsFromGrid(Grid& grid, FeedBank& record);
