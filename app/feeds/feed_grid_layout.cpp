/*
 * Shapes, fills and shades the header grid and the tab grid, choosing the tab's functions by its
 * key. LayoutFeedGrid resets a grid and builds it; for a tab it goes on to place the cursor, draw
 * the lines and fill the values, while the header waits for a separate ShowFeedHeader.
 * ShowFeedValues can also refill a tab already built, provided the grid still has the shape of the
 * same key, since the fills write to fixed rows and columns. It derives the composition first and
 * fits the columns last. The "aa" and "minvit" tabs are built here too.
 */
#include "feeds/feed_grid_layout.h"

#include "feeds/feed_grid_cells.h"
#include "feeds/feed_grid_tabs.h"
#include "platform/colors.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"

using namespace feedgrid;

namespace {

// The drop-down mark of the feed type cell: picture 29 of the main window's image list.
constexpr int kDownPicture = 29;

// Sets the font of the grid as a whole, so it has to precede the column fitting, which measures
// texts.
void UseReportFont(Grid& grid) {
    grid.SetFontName(g::Prefs.RptFontName());
    grid.SetFontSize(g::Prefs.RptFontSize());
}

// The header grid: a heading row over the name, price, dry matter, reference number and type.
void LayoutHeaderGrid(Grid& grid, FeedTypeNames& typeNames) {
    // Entry 0 supplies just the hint of the top left heading; entries 1 to 5 are the columns, so
    // column 2 takes its heading and its value's hint from entry 3.
    const FeedLabels labels(0, 6);
    grid.SetRows(2);
    grid.SetCols(5);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetMergeCells(MergeNever);
    grid.SetHighLight(HighlightWithFocus);
    grid.SetCellAlignment(0, 0, 0, 4, AlignCenterCenter);
    grid.SetCellAlignment(1, 0, 1, 0, AlignLeftCenter);
    grid.SetCellAlignment(1, 1, 1, 3, AlignRightCenter);
    grid.SetCellAlignment(1, 4, 1, 4, AlignLeftCenter);
    grid.SetCellPicture(1, 4, 1, 4, kDownPicture);
    grid.SetCellPictureAlignment(1, 4, 1, 4, AlignRightCenter);
    grid.SetCellData(0, 0, labels.S(0));
    for (int c = 0; c < 5; ++c) {
        grid.SetTextMatrix(0, c, labels.L(c + 1));
        grid.SetCellData(1, c, labels.S(c + 1));
    }
    // The names land in the caller's array, so later layouts skip the dictionary. Only the first
    // name is tested: filling the others alone does not prevent the read.
    if (typeNames[0].empty()) {
        const FormTexts texts = DictionaryForm(kFeedFrmIndx);
        typeNames = {texts.Type1, texts.Type2, texts.Type3};
    }
}

// The keys here must stay the same set as in ShowFeedValues, as each fill relies on the row and
// column counts its own layout has set.
void LayoutTab(Grid& grid, const std::string& tabKey) {
    if (tabKey == "carb")
        LayoutCarbTab(grid);
    else if (tabKey == "protein")
        LayoutProteinTab(grid);
    else if (tabKey == "minvit")
        LayoutMinVitTab(grid);
    else if (tabKey == "fat")
        LayoutFatTab(grid);
    else if (tabKey == "aa")
        LayoutAminoAcidTab(grid);
    else if (tabKey == "qe")
        LayoutQuickEntryTab(grid);
    else {
        // No such tab: nothing to show.
        grid.SetRows(0);
        // The zero counts are what the size checks in the line, cursor and style helpers catch.
        grid.SetCols(0);
    }
}

// The line under the headings and the line before the first value column.
void LineFixedCells(Grid& grid) {
    // An empty grid has no last row or column to draw to. The second line runs through the heading
    // rows as well, from row 0 to the bottom.
    const int rows = grid.Rows(), cols = grid.Cols();
    if (rows == 0 || cols == 0) return;
    if (grid.FixedRows() > 0) LineBelow(grid, {grid.FixedRows() - 1, 0, grid.FixedRows() - 1, cols - 1});
    if (grid.FixedCols() < cols)
        grid.SetCellBorder(0, grid.FixedCols(), rows - 1, grid.FixedCols(), ColorBlack, 1, -1, -1, -1, -1,
                           -1);
}

// A tab starts scrolled home with its first value cell current: the grid keeps its scroll position
// and current cell through a new shape, which on another tab would hide a value column behind the
// fixed ones or leave the cursor in the fat tab's hidden column. The first value cell is the first
// shown cell, row by row, that carries a hint: the fat tab's first row opens with headings.
void StartAtFirstValue(Grid& grid) {
    // Reads the hints, so it works only after the tab's layout has set them. On the fat tab, row 1
    // has no hint in columns 1, 3 and 4 and column 2 is hidden, so the cursor goes to column 5. If
    // no cell has a hint, it stays on the first cell past the fixed ones.
    if (grid.Rows() <= grid.FixedRows() || grid.Cols() <= grid.FixedCols()) return;
    grid.SetTopRow(grid.FixedRows());
    grid.SetLeftCol(grid.FixedCols());
    int row = grid.FixedRows(), col = grid.FixedCols();
    bool found = false;
    for (int r = grid.FixedRows(); r < grid.Rows() && !found; ++r)
        for (int c = grid.FixedCols(); c < grid.Cols() && !found; ++c)
            if (grid.RowDisplayed(r) && !grid.ColHidden(c) && !grid.CellData(r, c).empty()) {
                row = r;
                col = c;
                found = true;
            }
    grid.SetRow(row);
    grid.SetCol(col);
}

}  // namespace

void LayoutFeedGrid(Grid& grid, int16_t index, FeedOnGrid& feed) {
    InitGrid(grid);
    // The header needs the report font from here, because ShowFeedHeader does not set it.
    if (feed.Print) UseReportFont(grid);
    // A grid used before (the preview's) may still merge by its columns.
    if (grid.Cols() > 0) grid.SetMergeCol(-1, false);
    if (index == 0) {
        LayoutHeaderGrid(grid, feed.TypeNames);
        return;
    }
    // Shape, labels and hints come first: the cursor search reads the hints and the fill writes
    // into the shape. The fill also changes feed.Values, so the caller's copy holds the derived
    // values afterwards.
    LayoutTab(grid, feed.TabKey);
    StartAtFirstValue(grid);
    LineFixedCells(grid);
    ShowFeedValues(grid, feed);
}

void ShowFeedHeader(Grid& grid, const FeedOnGrid& feed) {
    const FeedHeader& header = feed.Header;
    const FeedValues& values = feed.Values;
    // Bold and font style are set before the fitting at the end, since they change the width of
    // the texts.
    grid.SetCellFontBold(0, 0, 0, grid.Cols() - 1, true);
    ApplyCellFontStyle(grid.Tag(), grid, 1, 0, grid.Rows() - 1, grid.Cols() - 1);
    grid.SetTextMatrix(1, 0, header.Name == "new feed" ? std::string() : header.Name);
    // Converts only what is shown: with English units a stored 100 appears as 90.70 and the
    // record's value stays 100.
    const float price = g::CurrentSession.Metric == kNo ? static_cast<float>(values.UnitPrice * 0.90702945)
                                                        : values.UnitPrice;
    grid.SetTextMatrix(1, 1, FormatNumber(price, "0.00"));
    grid.SetTextMatrix(1, 2, FormatNumber(values.DryMatter, g::Prefs.FormatFeeds()));
    grid.SetTextMatrix(1, 3, header.RefNumber);
    // Starts from the third name, which therefore covers a feed with both shares above 0 and one
    // with both at 0.
    int type = 2;
    if (values.Forage == 0 && values.Concentrate > 0)
        type = 0;
    else if (values.Forage > 0 && values.Concentrate == 0)
        type = 1;
    grid.SetTextMatrix(1, 4, feed.TypeNames[static_cast<size_t>(type)]);
    // The plain fitting is enough here, as the header grid merges no cells.
    AutoSizeGrid(grid);
}

void ShowFeedValues(Grid& grid, FeedOnGrid& feed) {
    if (feed.Print) UseReportFont(grid);
    const int rows = grid.Rows(), cols = grid.Cols();
    if (rows > 0 && cols > 0) {
        // The fixed columns are made bold from below the heading rows, which the line before has
        // already covered. Like all fonts, this has to be done before the fitting at the end.
        if (grid.FixedRows() > 0) grid.SetCellFontBold(0, 0, grid.FixedRows() - 1, cols - 1, true);
        if (grid.FixedCols() > 0 && grid.FixedRows() < rows)
            grid.SetCellFontBold(grid.FixedRows(), 0, rows - 1, grid.FixedCols() - 1, true);
    }
    // Must run before the fill: NFC, ChoB2, Glycerol and Pigment are shown straight from these
    // values.
    DeriveFeedComposition(feed.Values);
    const std::string& key = feed.TabKey;
    if (key == "carb")
        ShowCarbValues(grid, feed.Values);
    else if (key == "protein")
        ShowProteinValues(grid, feed.Values);
    else if (key == "fat")
        ShowFatValues(grid, feed.Values);
    else if (key == "minvit")
        ShowMinVitValues(grid, feed.Values);
    else if (key == "aa")
        ShowAminoAcidValues(grid, feed.Values);
    else if (key == "qe")
        ShowQuickEntryValues(grid, feed.Values);
    AutoSizeFeedGrid(grid);
}

// The fills call this after their font style. On "minvit" it leaves columns 1 and 2 and the top
// three cells of column 5, the vitamins, open for typing.
void ShadeFeedGrid(Grid& grid, const std::string& tabKey) {
    if (tabKey == "carb")
        ShadeCarbTab(grid);
    else if (tabKey == "protein")
        ShadeProteinTab(grid);
    else if (tabKey == "fat")
        ShadeFatTab(grid);
    else if (tabKey == "qe")
        ShadeQuickEntryTab(grid);
    else if (tabKey == "minvit")
        PaintReadOnly(grid, {{1, 3, 14, 4}, {4, 5, 14, 5}});
}

std::string FeedCellHint(const Grid& grid, int row, int col) {
    const std::string& hint = grid.CellData(row, col);
    // Returning here also protects the back() calls below, which are undefined on an empty string.
    if (hint.empty()) return hint;
    const UnitLabels& units = g::CurrentSession.Metric == kYes ? g::MetricUnitLabels : g::ImperialUnitLabels;
    if (hint.back() == '(') return hint + units(11) + ")";
    if (hint.back() == '/') return hint + " " + units(9);
    return hint;
}

// ----- "aa"

void LayoutAminoAcidTab(Grid& grid) {
    // Entries 1 and 2 are the headings and 3 to 12 the rows, so row 1 shows entry 3 beside AA[0].
    const FeedLabels labels(4, 21);
    grid.SetRows(11);
    grid.SetCols(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetMergeCells(MergeNever);
    AlignAll(grid, AlignRightCenter);
    grid.SetTextMatrix(0, 0, labels.L(1));
    grid.SetTextMatrix(0, 1, labels.L(2));
    for (int i = 1; i <= 10; ++i) {
        grid.SetTextMatrix(i, 0, labels.L(i + 2));
        grid.SetCellData(i, 1, labels.S(i + 2));
    }
}

void ShowAminoAcidValues(Grid& grid, const FeedValues& values) {
    FeedCells cells(grid);
    for (int i = 1; i <= 10; ++i) cells.Put(i, 1, values.AA[i - 1]);
    ApplyValueAreaStyle(grid);
}

// ----- "minvit"

void LayoutMinVitTab(Grid& grid) {
    // Entries 1 to 5 are headings, 6 to 19 the mineral names with the hints of column 1, 20 to 33
    // the hints of column 2, and 34 to 36 the vitamins.
    const FeedLabels labels(5, 46);
    grid.SetRows(15);
    grid.SetCols(6);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetMergeCells(MergeNever);
    AlignAll(grid, AlignRightCenter);
    // Both columns get a line on their left, which leaves the empty column 3 as a divider between
    // minerals and vitamins.
    LineLeft(grid, {0, 3, 14, 4});
    grid.SetTextMatrix(0, 0, labels.L(1));
    grid.SetTextMatrix(0, 1, labels.L(2));
    grid.SetTextMatrix(0, 2, labels.L(3));
    grid.SetTextMatrix(0, 4, labels.L(4));
    grid.SetTextMatrix(0, 5, labels.L(5));
    for (int i = 1; i <= 14; ++i) {
        grid.SetTextMatrix(i, 0, labels.L(i + 5));
        grid.SetCellData(i, 1, labels.S(i + 5));
        grid.SetCellData(i, 2, labels.S(i + 19));
    }
    for (int i = 1; i <= 3; ++i) {
        grid.SetTextMatrix(i, 4, labels.L(i + 33));
        grid.SetCellData(i, 5, labels.S(i + 33));
    }
}

void ShowMinVitValues(Grid& grid, const FeedValues& values) {
    FeedCells cells(grid);
    for (int i = 1; i <= 14; ++i) {
        cells.Put(i, 1, values.Min[i - 1]);
        cells.Put(i, 2, values.MinAvail[i - 1]);
    }
    cells.Put(1, 5, ShownVitamin(values.VitaminA));
    cells.Put(2, 5, ShownVitamin(values.VitaminD));
    cells.Put(3, 5, ShownVitamin(values.VitaminE));
    ApplyValueAreaStyle(grid);
    // The vitamin names stand in the value area, not in a fixed column, so they are made bold by
    // hand, after the style that covers that area.
    MakeBold(grid, {{1, 4, 14, 4}});
    ShadeFeedGrid(grid, "minvit");
}
