// Small steps on the windows that the paste and the deletions share.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"
#include "records/records.h"

// Repaints the grid's selection (PaintSelectedRows) with the active window's key.
void RepaintSelection(Grid& grid);
// Makes the row the grid's current row (column 0) and its only selected row; a row the grid does
// not have is left alone.
void SelectOnlyRow(Grid& grid, int row);
// The window of that key becomes the active child with the grid as its active control, and the
// grid takes the focus.
void FocusWindowGrid(const std::string& windowKey, Grid& grid);
// The tables window builds its current report tab again (ShowReportInTab with PassTabIndx), or is
// sent "refresh" when it cannot; nothing when it is not loaded.
void RebuildTablesTab();
// The sheet a grid Tag names ("batchmix", "feeding"), or null.
struct BatchSheet;
BatchSheet* SheetOfTag(const std::string& tag);
// The grid Tag as a position (0 the ration); -1 when it is not a whole number.
int32_t TagPosition(const std::string& tag);
// Message n of the clipboard's own refusals (tblMessages, FrmIndx 201) with the information icon
// under its title.
void ShowClipboardRefusal(int16_t n);

// The clipboard's refusals by their place in that list.
inline constexpr int16_t kRefusalRowsChanged = 7;

// A feed list's grid notes in each feed row the feed it was drawn for: the feed's identity, in the
// hidden data of the row's first cell. A command on a row then acts only while the record still
// holds that feed at the row's place (row r shows feed r).
void NoteRowFeed(Grid& grid, int row, const FeedHeader& feed);
// Rows that show no feed note none.
void ClearRowFeedNotes(Grid& grid, int firstRow, int lastRow);
// The identity of the feed the row was drawn for; 0 when it notes none.
int32_t NotedFeed(const Grid& grid, int row);
// False when the row notes a feed and the record holds another feed at that position, or none: the
// row was drawn before the record changed. A row that notes nothing claims nothing.
bool RowShowsFeedAt(const Grid& grid, int row, const FeedBank& record, int position);
inline bool RowShowsItsFeed(const Grid& grid, int row, const FeedBank& record) {
    return RowShowsFeedAt(grid, row, record, row);
}
// The record a feed grid's Tag names (0 the ration, n Feedbanks(n)), or null.
FeedBank* RecordOfGridTag(const std::string& tag);
// The refusal of a command on rows drawn before their record changed: the message, then the window
// draws the record again, so that the user sees the feeds as they are.
void RefuseRowsChanged(const std::string& windowKey);
// The selected rows of a window's feed grid all show their feeds; when one does not, the command is
// refused (RefuseRowsChanged) and the answer is false.
bool SelectedRowsShowTheirFeeds(const Grid& grid, const std::string& windowKey);
