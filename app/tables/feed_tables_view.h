// The feed tables view of the tables window: one tab of a feed set's analysis values in a grid, by
// the column maps below, on screen or into the preview's grid for printing. Qt-free; the tables
// form calls these and does its own part (read-only shading of the computed columns, the tab
// caption and third button that follow a custom feed set, the ingredient-mix colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/records.h"
#include "platform/grid.h"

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

// Puts the accepted text of cell (row, column) of a tab into its feed of the feed set shown as
// shownFeedBank (0 the ration): the name as typed, the price (typed per 2000 lb in English units),
// dry matter, or the tab's field, with the fat tab's linked values, the vitamins typed per lb in
// English units and the lipolysis rate passed on to the fatty acids or to the feed's ingredient mix.
// Then the derived values are recomputed and stored, the feed set and the feed are marked changed
// and the feed's row is drawn again, the scroll position kept and the cell selected.
void StoreFeedAnalysisEdit(Grid& grid, FeedBank& feedSet, const std::string& tabKey, int16_t shownFeedBank,
                           int row, int column);

// Shows which feeds of the grid's feed set (its Tag: 0 the ration, n Feedbanks(n)) stand for an
// ingredient mix: their name cells take the inactive title bar's colours while Prefs.ShowMixes is 6,
// the grid's own otherwise; a name cell in the selection colour is left alone. The tables form
// calls it only while it shows the feed tables; a fill on screen ends with it.
void MarkMixRows(Grid& grid);

// ----- The feed set the view shows, and what OK keeps and Cancel puts back.

// A feed set told apart from another of the same name: its identity (given when it was first
// stored), its type and its name.
struct FeedSetMark {
    int32_t ID = 0;
    std::string FBType;
    std::string Name;
};
// The mark of Feedbanks(index); index 0 (the ration) and an index outside Feedbanks: the ration's.
FeedSetMark MarkOfFeedSet(int16_t index);
// Where the set marked so is now, after Feedbanks changed (a removal moves the later sets down one
// place): the set of that identity, else (a set not yet stored) the set of that type and name at the
// old place or the place before it; 0 (the ration) when it is gone. index 0 stays 0.
int16_t FollowFeedSet(int16_t index, const FeedSetMark& mark);

// The feed set box: "Ration" first, then every entry of Feedbanks that is not a ration, each with
// its place in Feedbanks (0 the ration). Sets of the same name are separate items.
struct FeedSetList {
    std::vector<std::string> Names;
    std::vector<int16_t> Indexes;
};
FeedSetList ListFeedSets();

// The view's messages about names: a feed set's name empty, "Ration", or another set's; a feed's
// name empty.
inline constexpr int kFeedSetNameEmpty = 2;
inline constexpr int kFeedSetNameRation = 3;
inline constexpr int kFeedSetNameTaken = 4;
inline constexpr int kFeedNameEmpty = 10;
// The message that refuses renaming Feedbanks(index) to typed (trimmed, any case for "Ration" and
// the other sets' names), or -1 when the name may be taken.
int FeedSetRenameRefusal(const std::string& typed, int16_t index);

// The feed sets as the view found them: the ration when the view opened, and each other set as it
// was before the view first changed it. OK stores the sets the view changed, Cancel puts them back;
// sets the view did not touch are left alone either way.
class FeedTablesSnapshot {
public:
    // The ration as it is now; no other set noted.
    static FeedTablesSnapshot Take();
    // Before the view changes Feedbanks(index) (0 the ration, always noted): keeps a copy of it the
    // first time.
    void Note(int16_t index);
    // The ration's edits spread to same-named feeds, the ration recalculated and stored, the session
    // marked changed; then each set the view changed spread and stored.
    void Keep() const;
    // The ration and each set the view changed as they were (found where they are now); the session
    // marked changed and the ration recalculated.
    void Restore() const;
    // The places in Feedbanks of the sets the view changed that are still there.
    std::vector<int16_t> ChangedSets() const;

private:
    struct Noted {
        int16_t Place = 0;
        FeedSetMark Mark;
        FeedBank Copy;
    };
    FeedBank ration_;
    std::vector<Noted> sets_;
};
