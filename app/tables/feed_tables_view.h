// The feed tables view of the tables window: one tab of a feed set's analysis values in a grid, by
// the column maps below, on screen or into the preview's grid for printing; and the view itself
// (FeedTablesView, at the end), which shows the set chosen in the window's feed-set box, takes the
// user's edits into it and keeps or undoes them all at once through the model's procedures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/own_feed_edits.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/records.h"
#include "store/dictionary_texts.h"
#include "tables/feed_tables_edits.h"
#include "tables/tables_view_part.h"

// One data column of a tab: the heading's position in the feed tables' label list (tblLabelsDict
// in GrdIndx, ID order) and the FeedValues field it shows.
struct FeedTableColumn {
    int Col = 0;
    int Heading = 0;
    const char* Field = "";
};

// The shape of a tab: its column count, heading rows, data columns from 4 on, hidden columns and,
// for the tabs of two heading rows, the row-1 headings over the even and the odd data columns.
struct FeedTableLayout {
    int Cols = 4;
    int FixedRows = 1;
    std::vector<FeedTableColumn> Columns;
    std::vector<int> Hidden;
    int EvenSubHeading = -1, OddSubHeading = -1;
};

// The layout of a tab key ("protein", "carb", "fat", "aminoacids", "macrominerals", "microminerals",
// "vitamins", "rates", "intdigcp", "intdigfa", "quick"); nullptr for any other key.
const FeedTableLayout* FeedTableLayoutFor(const std::string& tabKey);

// How many positions the label list has: the highest position any tab reads is below it.
inline constexpr int kFeedTableLabelCount = 141;

// The price as the tables show it: per 1000 kg, or per 2000 lb in English units.
float FeedTablePriceShown(float unitPrice);

// Shapes the grid for one tab and fills it with every feed of the feed set named by indexText (0
// the ration, n Feedbanks(n)). With a print tab key pending the tab is that key, index 1 stands for
// the ration and the grid takes the report font; otherwise the tab is passTabKey, which becomes
// "protein" when empty. A key of no tab leaves four columns, one heading row and no data rows.
void SetUpFeedAnalysisGrid(Grid& grid, std::string& passTabKey, const std::string& printTabKey,
                           const std::string& indexText);
// The same for print, without a window: the tab's table of the feed set as the print dialog numbers
// them (1 the ration, and 0 too).
void SetUpFeedAnalysisGrid(Grid& grid, const std::string& printTabKey, int16_t feedSet);

// Writes the feeds of the feed set (0 the ration) into a grid shaped for the tab: columns 0 to 3 of
// every feed, the tab's columns of feeds first to last (0 and 0: all), then bold headings,
// alignment, lines, sizes and column types. Derived values (NFC, ChoB2, glycerol, pigment, Other)
// are recomputed for the display only; the feed set is not changed. On screen (forPrint false) a
// custom feed set can be sorted by a heading click and accepts dropped rows, and the first feed's
// name is selected when nothing is; for print the grid's Tag becomes "print".
void FillFeedAnalysisRows(Grid& grid, const std::string& tabKey, int16_t index, int16_t first, int16_t last,
                          bool forPrint);

// Whether the number v typed in a column of the tab leaves every field of the feed's values that was
// a number a number, the linked and derived fields included (3.4e38 as TFA overflows the fat).
bool FeedAnalysisEditFinite(const FeedValues& values, const std::string& tabKey, int column, float v);

// Puts the accepted text of cell (row, column) of a tab into its feed of feedSet, the feed set
// shownFeedBank (0 the ration): the name as typed, the price (typed per 2000 lb in English units),
// dry matter, or the tab's field, with the fat tab's linked values (the fat type made whole within
// 1 to 3), the vitamins typed per lb in English units and the lipolysis rate passed on to the fatty
// acids or to the feed's ingredient mix. Then the model's FeedTableValueEdited (derived values,
// changed marks, the ration window redrawn) and the feed's row drawn again, the scroll position
// kept and the cell selected.
void StoreFeedAnalysisEdit(Grid& grid, FeedBank& feedSet, const std::string& tabKey, int16_t shownFeedBank,
                           int row, int column);

// Shows which feeds of the grid's feed set (its Tag: 0 the ration, n Feedbanks(n)) stand for an
// ingredient mix: their name cells take the inactive title bar's colours while Prefs.ShowMixes is 6,
// the grid's own otherwise; a name cell in the selection colour is left alone. The tables form
// calls it only while it shows the feed tables; a fill on screen ends with it.
void MarkMixRows(Grid& grid);

// ----- The feed set the view shows, and what OK keeps and Cancel puts back.

// The feed set box: "Ration" first, then every entry of Feedbanks that is not a ration, each with
// its place in Feedbanks (0 the ration). Sets of the same name are separate items.
struct FeedSetList {
    std::vector<std::string> Names;
    std::vector<int16_t> Indexes;
};
FeedSetList ListFeedSets();

// The view's own messages about names, in the tables window's list of the view (not the feed
// window's, whose value checks the view shares): a feed set's name empty, "Ration", or another
// set's; a feed's name empty.
inline constexpr int kFeedSetNameEmpty = 2;
inline constexpr int kFeedSetNameRation = 3;
inline constexpr int kFeedSetNameTaken = 4;
inline constexpr int kFeedNameEmpty = 5;
// A feed set's and a feed's name with a tab, a line break or a sign no saved file can keep.
inline constexpr int kFeedSetNameUnstorable = 6;
inline constexpr int kFeedNameUnstorable = 7;
// The message that refuses renaming Feedbanks(index) to typed (blank or unstorable as CheckName
// says; trimmed, any case for "Ration" and the other sets' names), or -1 when the name may be taken.
int FeedSetRenameRefusal(const std::string& typed, int16_t index);

// The view in the tables window. The feed set it shows is the one chosen in the host's feed-set box
// (TablesForm::ShownFeedBank); its edits (values and names typed, rows deleted, cut, pasted, dropped
// or sorted, a set renamed) wait in memory until OK or the close question keeps them
// (KeepFeedTableEdits) or Cancel puts them back (FeedTablesEdits, then UndoFeedTableEdits).
class FeedTablesView : public TablesViewPart {
public:
    // The length of the view's own message list.
    static constexpr int kOwnMessages = 8;

    using TablesViewPart::TablesViewPart;

    int Icon() const override;
    // Opens on the ration; reads the view's own messages.
    void Open() override;
    void Refresh() override;
    // 0 OK, 1 Cancel (each hands the pane back to the results), 2 the shown set's feed list.
    void ButtonClick(int index) override;
    void SetEditCommands() const override;
    const MessageText* CloseQuestion() const override;
    void KeepEdits() override;
    void PutEditsBack() override;
    // The session's file takes the ration and any mix (its list of mixes to keep may take any), the
    // file of Feedbanks(n) that set; a check-list the sets it may take out of the library.
    bool HoldsEditsFor(int16_t record, bool editing) const override;
    bool HoldsEditsFor(const CheckListRequest& request, bool editing) const override;

    void ChangeEdit(int index) override;
    void ValidateEdit(int index, int row, int col, bool& cancel) override;
    void AfterEdit(int index, int row, int col) override;
    void KeyDown(int keyCode) override;
    void AfterSort() override;
    bool RowsMove() const override { return true; }
    void DragDrop(int& effect) override;
    void ShadeReadOnlyCells() override;
    std::string CellHint(const Grid& grid, int row, int col) const override;
    void MarkMixes() override;
    bool KeepsCursorAcrossTabs() const override { return true; }

    // The feeds of a set change through the tables (the shell's delete, cut and paste): an edit of
    // the view when they did change.
    void FeedRowsChanging(int16_t set);
    void FeedRowsChanged(int16_t set);

    // ----- The host's feed-set box.
    void FillFeedSetCombo();
    void ComboClick(int listIndex);
    void ComboChange(const std::string& text);
    // A typed name of a user's feed set taken (trimmed), or refused with the view's own message and
    // the old name put back.
    void ComboValidate();

    // The view's own messages (kFeedSetNameEmpty ...), 0 and 1 the shared ones.
    const MessageText& OwnMessage(int k) const;

    // Whether a set the view holds edits of (0 the ration, n Feedbanks(n)) is one `reached` picks;
    // with `editing`, the set shown counts as edited.
    bool HoldsEditsOf(const std::function<bool(int16_t set, const FeedBank& record)>& reached,
                      bool editing) const;

private:
    FeedBank& ShownFeedSet();
    void FollowShownFeedSet();
    bool ShownSetStillThere();
    void FillFeedTables();
    void ShowFeedSetButton();
    void ShowFeedSetFeeds();

    FeedTablesEdits edits_;
    // The feed set shown, told apart from others of its name.
    FeedSetMark shownMark_;
    // The feed table edit being validated left its cell's text as it was.
    bool unchangedEdit_ = false;
    ZeroBased<MessageText, kOwnMessages> own_;
};
