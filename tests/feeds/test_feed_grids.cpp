// The feed window's header grid and six tabs built and filled without a window, over the built
// dictionary: the values each tab shows for a feed, the rounding that carries from one shown value
// into the next, the read-only cells, the hints and the print variant.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "feed_grid_test_support.h"
#include "records/feed_derivations.h"

namespace {

using feedstest::FeedGridTest;

// One expected cell: the exact text the grid must hold there, so the decimals are checked as well
// as the value.
struct Cell {
    int row, col;
    std::string text;
};

// Each case sets the feed, the number format and the unit system, fills one tab and compares cell
// texts. The cells listed are those the case is about, and the rest of the tab goes unchecked
// here.
TEST_F(FeedGridTest, EachTabShowsTheFeedsValuesAsItsCellsMapThem) {
    // A feed whose NFC comes to 40: 100 - (NDF 30 + CP 20 + EE 5 + ash 5).
    const fixtures::NamedValues nfc40 = {{"NDF", 30}, {"CP", 20}, {"EE", 5}, {"Ash", 5}};
    // Takes the base by value, so nfc40 stays as it is and each case that extends it starts from
    // the same NFC of 40.
    const auto with = [](fixtures::NamedValues base, const fixtures::NamedValues& more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    struct Case {
        const char* what;
        const char* tab;  // "header" for the header grid
        std::string name;
        fixtures::NamedValues feed;
        // The format does not govern every cell: the price keeps two decimals under "0.0" and
        // "0.000" alike, and the fibre shares of a feed without NDF read a bare "0".
        const char* format;
        bool metric;
        std::vector<Cell> cells;
        // Left empty where the case has nothing to say about NDF; an expected 0 is a value and is
        // checked.
        std::optional<float> ndfAfter;  // the working copy's NDF after the fill
    };
    // Worked numbers: with NDF 40, lignin at 10% of it is 4 and the unavailable fibre 4 x 2.4 =
    // 9.6; NDIP at 10% of CP 20 is 2, so 40 - 9.6 - 2 leaves 28.4, or 71% of the NDF. In the
    // rounded case each 11.5% of 40 is 4.6, shown as 5, so the remainder is 40 - 15 = 25, where
    // 65.5% of 40 would have shown 26. Fat's Other is 100 - 60 - 50 = -10. In English units 2205
    // per kg is 1000 per lb.
    const Case cases[] = {
        {"fibre from NDF, lignin and the protein bound to it", "carb", "", {{"NDF", 40}, {"Lignin", 10}, {"CP", 20}, {"NDIP", 10}},
         "0.000", true, {{4, 2, "4.000"}, {6, 2, "9.600"}, {5, 2, "28.400"}, {5, 3, "71.000"}, {6, 3, "24.000"}}, {}},
        {"no NDF: the fibre shares read 0", "carb", "", {{"NDF", 0}, {"Lignin", 10}}, "0.000", true,
         {{5, 3, "0"}, {6, 3, "0"}}, 0.0f},
        {"a negative NDF is shown 0 and made 0", "carb", "", {{"NDF", -5}}, "0.000", true,
         {{2, 2, "0.000"}, {5, 3, "0"}}, 0.0f},
        {"the fast fractions of NFC on the dry matter", "carb", "", with(nfc40, {{"ChoA1", 10}, {"ChoA2", 20}, {"ChoB1", 30}}),
         "0.000", true,
         {{11, 2, "40.000"}, {12, 2, "4.000"}, {13, 2, "8.000"}, {14, 2, "12.000"}, {15, 2, "16.000"}, {15, 3, "40.000"}}, {}},
        {"the same in the quick entry", "qe", "", with(nfc40, {{"ChoA1", 10}, {"ChoA2", 20}, {"ChoB1", 30}}), "0.000", true,
         {{13, 2, "40.000"}, {14, 2, "4.000"}, {15, 2, "8.000"}, {16, 2, "12.000"}, {17, 2, "16.000"}, {17, 3, "40.000"}}, {}},
        {"the remainder from the rounded texts, not from NFC x ChoB2", "carb", "",
         with(nfc40, {{"ChoA1", 11.5}, {"ChoA2", 11.5}, {"ChoB1", 11.5}}), "0", true,
         {{12, 2, "5"}, {13, 2, "5"}, {14, 2, "5"}, {15, 2, "25"}, {15, 3, "66"}}, {}},
        {"protein fractions and pools", "protein", "", {{"CP", 20}, {"SP", 30}, {"NPN", 50}, {"ADIP", 5}, {"NDIP", 15}},
         "0.000", true,
         {{2, 1, "6.000"}, {3, 1, "3.000"}, {4, 1, "1.000"}, {5, 1, "3.000"},
          {7, 1, "3.000"}, {8, 1, "3.000"}, {9, 1, "11.000"}, {10, 1, "2.000"}, {11, 1, "1.000"},
          {7, 2, "15.000"}, {8, 2, "15.000"}, {9, 2, "55.000"}, {10, 2, "10.000"}, {11, 2, "5.000"}}, {}},
        {"no protein: the pools' shares read 0", "protein", "", {{"CP", 0}, {"SP", 30}}, "0.000", true,
         {{7, 2, "0.000"}, {8, 2, "0.000"}, {9, 2, "0.000"}, {10, 2, "0.000"}, {11, 2, "0.000"}}, {}},
        {"a fatty acid of the dry matter; Other below 0 shown", "fat", "",
         {{"TFAdm", 4}, {"C16_0", 60}, {"C18_1C", 50}, {"FatType", 2}}, "0.000", true,
         {{8, 1, "2.400"}, {8, 3, "60.000"}, {15, 3, "-10.000"}, {16, 1, "2"}}, {}},
        {"TFAdm 4, C16:0 25", "fat", "", {{"TFAdm", 4}, {"C16_0", 25}}, "0.000", true, {{8, 1, "1.000"}, {8, 3, "25.000"}}, {}},
        {"a new feed's name is not shown", "header", "new feed", {{"Concentrate", 100}}, "0.000", true,
         {{1, 0, ""}, {1, 4, "Concentrate"}}, {}},
        {"a name with a capital is a name", "header", "New feed", {{"Forage", 100}}, "0.000", true,
         {{1, 0, "New feed"}, {1, 4, "Forage"}}, {}},
        {"neither forage nor concentrate", "header", "Mix", {}, "0.000", true, {{1, 4, "Other"}}, {}},
        {"both forage and concentrate", "header", "Mix", {{"Forage", 60}, {"Concentrate", 40}}, "0.000", true,
         {{1, 4, "Other"}}, {}},
        {"the price per ton in English units", "header", "Corn", {{"UnitPrice", 100}, {"DryMatter", 88}}, "0.0", false,
         {{1, 1, "90.70"}, {1, 2, "88.0"}}, {}},
        {"the price per tonne in metric units", "header", "Corn", {{"UnitPrice", 100}}, "0.000", true, {{1, 1, "100.00"}}, {}},
        {"vitamins per lb, minerals as stored", "minvit", "", {{"VitaminA", 2205}, {"Ca", 0.5}, {"CaAvail", 70}}, "0.000", false,
         {{1, 5, "1000.000"}, {1, 1, "0.500"}, {1, 2, "70.000"}}, {}},
        {"the quick entry's vitamins per lb too", "qe", "", {{"VitaminA", 2205}, {"Ca", 0.5}}, "0.000", false,
         {{15, 6, "1000.000"}, {1, 6, "0.500"}}, {}},
        {"amino acids as stored", "aa", "", {{"Met", 2.1}, {"Trp", 1.3}}, "0.00", true, {{1, 1, "2.10"}, {10, 1, "1.30"}}, {}},
    };
    // All cases run on the fixture's one grid, so a tab is also filled over what the case before
    // it left there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        header.Name = c.name;
        SetFeed(c.feed);
        // Format and units are global settings that shape the texts, so both are set before the
        // fill.
        g::Prefs.SetFormatFeeds(c.format);
        g::CurrentSession.Metric = c.metric ? kYes : kNo;
        Show(c.tab);
        for (const Cell& cell : c.cells)
            EXPECT_EQ(grid.TextMatrix(cell.row, cell.col), cell.text) << "(" << cell.row << "," << cell.col << ")";
        // The fill writes back to the feed: an NDF of -5 must be 0 in the working copy too, not
        // just in the shown text.
        if (c.ndfAfter) {
            EXPECT_EQ(values.NDF, *c.ndfAfter);
        }
    }
}

// The derived values start at 99, a figure none of them should come to, so a fill that left one
// alone fails.
TEST_F(FeedGridTest, AFillRewritesTheDerivedValuesOfTheShownFeed) {
    SetFeed({{"NDF", 30}, {"CP", 20}, {"EE", 5}, {"Ash", 5}, {"ChoA1", 10}, {"TFAdm", 3}, {"TFAee", 60}, {"C16_0", 30},
             {"NFC", 99}, {"ChoB2", 99}, {"Glycerol", 99}, {"Pigment", 99}, {"Other", 99}});
    // The amino acid tab is filled on purpose: the carbohydrate and fat values must be derived
    // whichever tab is shown.
    Show("aa");
    EXPECT_FLOAT_EQ(values.NFC, 40);
    // What the other fractions leave of the NFC: 100 - ChoA1 10.
    EXPECT_FLOAT_EQ(values.ChoB2, 90);
    EXPECT_FLOAT_EQ(values.Glycerol, 0.33f);
    // What EE 5 leaves after the fatty acids at 3 and the glycerol at 0.33.
    EXPECT_FLOAT_EQ(values.Pigment, 1.67f);
    // The fatty acids not named: 100 - C16_0 30.
    EXPECT_FLOAT_EQ(values.Other, 70);
}

// Every cell of the value area is read-only exactly where the tab says.
TEST_F(FeedGridTest, ReadOnlyCellsAreTheTabsRanges) {
    // A block of cells from the first row and column to the last, both ends included.
    struct Range {
        int r1, c1, r2, c2;
    };
    struct Case {
        const char* tab;
        std::vector<Range> readOnly;
        std::vector<std::pair<int, int>> editableInside;  // cells of those ranges that stay editable
    };
    // Ranges may overlap, since they are gathered in a set. An empty list, as for "aa", demands
    // that each value cell be editable.
    const Case cases[] = {
        {"carb",
         {{1, 3, 2, 5}, {3, 4, 4, 5}, {5, 2, 5, 3}, {6, 2, 6, 5}, {8, 2, 8, 5}, {10, 2, 11, 5}, {7, 3, 7, 5}, {9, 3, 9, 5},
          {15, 2, 15, 3}},
         {}},
        {"protein", {{1, 2, 1, 5}, {2, 3, 6, 5}, {3, 2, 3, 2}, {6, 1, 11, 3}, {11, 4, 11, 5}}, {{3, 3}}},
        {"fat",
         {{1, 6, 16, 7}, {1, 3, 2, 4}, {1, 1, 1, 1}, {3, 4, 5, 7}, {4, 1, 5, 3}, {15, 1, 15, 3}, {16, 3, 16, 7}},
         {}},
        {"minvit", {{1, 3, 14, 4}, {4, 5, 14, 5}}, {}},
        {"qe",
         {{1, 3, 1, 5}, {2, 4, 5, 5}, {3, 3, 3, 3}, {6, 2, 6, 5}, {7, 3, 8, 5}, {9, 4, 10, 5}, {11, 3, 12, 5},
          {13, 2, 13, 5}, {14, 4, 16, 5}, {17, 2, 17, 5}},
         {{3, 4}}},
        {"aa", {}, {}},
    };
    SetFeed({{"NDF", 30}, {"CP", 20}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Show(c.tab);
        std::set<std::pair<int, int>> expected;
        for (const Range& r : c.readOnly)
            for (int row = r.r1; row <= r.r2; ++row)
                for (int col = r.c1; col <= r.c2; ++col) expected.insert({row, col});
        // Taken out after the ranges are all in, so a cell such as (3, 3) of "protein" stays
        // editable even though a block covers it.
        for (const auto& cell : c.editableInside) expected.erase(cell);
        int checked = 0;
        // Compares in both directions: a cell locked without being listed fails just like a listed
        // cell left open.
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            for (int col = grid.FixedCols(); col < grid.Cols(); ++col, ++checked)
                EXPECT_EQ(grid.IsReadOnly(row, col), expected.count({row, col}) == 1) << "(" << row << "," << col << ")";
        // Without this, a tab that came up with no value cells would pass with nothing compared.
        EXPECT_GT(checked, 0);
    }
}

TEST_F(FeedGridTest, TheFatTabsHiddenLabelAndColumn) {
    // After a tab of two fixed columns, scrolled and with the cursor in what is the hidden column here.
    Show("carb");
    // The scroll position and cursor are left where a fill of "fat" that did not reset them would
    // show the wrong columns.
    grid.SetLeftCol(3);
    grid.SetCol(2);
    Show("fat");
    EXPECT_EQ(grid.LeftCol(), 1) << "no value column behind the fixed one";
    EXPECT_EQ(grid.Row(), 1);
    // In row 1 columns 1, 3 and 4 are read-only and column 2 is hidden, which makes 5 the first
    // cell the user can type in.
    EXPECT_EQ(grid.Col(), 5) << "the first value cell, the lipolysis rate, not the hidden column";
    EXPECT_TRUE(grid.ColHidden(2));
    EXPECT_FALSE(grid.TextMatrix(1, 7).empty());
    // Column 7 repeats the label of column 6; the colour checks below keep the copy from being
    // seen.
    EXPECT_EQ(grid.TextMatrix(1, 7), grid.TextMatrix(1, 6));
    EXPECT_EQ(grid.CellForeColor(1, 7), grid.BackColorFixed()) << "written, but in the colour it stands on";
    EXPECT_EQ(grid.CellForeColor(1, 6), grid.ForeColorFixed());
    // Shading again after a colour change follows the new colour.
    grid.SetBackColorFixed(RGB(200, 210, 220));
    // The hiding colour is copied into the cells when they are shaded, so a new fixed colour calls
    // for another shading.
    ShadeFeedGrid(grid, "fat");
    EXPECT_EQ(grid.CellForeColor(1, 7), RGB(200, 210, 220));
    EXPECT_EQ(grid.MergedSpan(0, 1), (CellRange{0, 1, 0, 3})) << "the fat's heading over columns 1 to 3";
    EXPECT_EQ(grid.MergedSpan(3, 4), (CellRange{3, 4, 3, 7}));
}

TEST_F(FeedGridTest, EachValueCellCarriesItsHintAndLabelsComeFromTheDictionary) {
    // The header grid is left out; its price hint is looked at in the next test.
    for (const char* tab : {"carb", "protein", "fat", "minvit", "aa", "qe"}) {
        SCOPED_TRACE(tab);
        Show(tab);
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
                if (!grid.IsReadOnly(row, col) && !grid.ColHidden(col)) {
                    EXPECT_FALSE(grid.CellData(row, col).empty()) << "(" << row << "," << col << ")";
                }
        // Every heading but the corner's, and the spacer column's of "minvit".
        for (int col = 1; col < grid.Cols(); ++col)
            if (!grid.ColHidden(col) && !(std::string(tab) == "minvit" && col == 3)) {
                EXPECT_FALSE(grid.TextMatrix(0, col).empty()) << "heading " << col;
            }
    }
    Show("carb");
    // Joined so that one comparison checks three labels and their order.
    EXPECT_EQ(grid.TextMatrix(12, 1) + grid.TextMatrix(13, 1) + grid.TextMatrix(14, 1), "A1A2B1");
    EXPECT_EQ(grid.MergedSpan(1, 0), (CellRange{1, 0, 1, 1})) << "one label over both fixed columns";
}

// An open bracket gets the price unit and the closing bracket, a slash gets the weight unit after
// a blank, and other hints come back unchanged.
TEST_F(FeedGridTest, AHintEndingInAnOpenBracketOrASlashTakesTheSessionsUnit) {
    Grid hints;
    hints.SetRows(1);
    hints.SetCols(4);
    hints.SetCellData(0, 0, "Price of the feed as fed (");
    hints.SetCellData(0, 1, "Vitamin A of the dry matter, 1000 IU/");
    hints.SetCellData(0, 2, "Ash, % of DM");
    struct Case {
        bool metric;
        int col;
        const char* shown;
    };
    // Column 3 was given no hint, so it covers the empty text, which has no last character to look
    // at.
    const Case cases[] = {
        {true, 0, "Price of the feed as fed ($/t)"},
        {false, 0, "Price of the feed as fed ($/ton)"},
        {true, 1, "Vitamin A of the dry matter, 1000 IU/ kg"},
        {false, 1, "Vitamin A of the dry matter, 1000 IU/ lb"},
        {false, 2, "Ash, % of DM"},
        {true, 3, ""},
    };
    for (const Case& c : cases) {
        // The hint is stored without its unit, so a change of units shows at the next call without
        // filling the grid again.
        g::CurrentSession.Metric = c.metric ? kYes : kNo;
        EXPECT_EQ(FeedCellHint(hints, 0, c.col), c.shown);
    }
    // The header's price cell reads its hint from the dictionary.
    g::CurrentSession.Metric = kYes;
    Show("header");
    EXPECT_EQ(FeedCellHint(grid, 1, 1).back(), ')');
}

TEST_F(FeedGridTest, APrintUsesTheReportFontAndAnUnknownTabShowsNothing) {
    g::Prefs.SetRptFontName("Report Face");
    g::Prefs.SetRptFontSize(7);
    // The tag stays set by this test through the later fills, so the return to the screen font
    // below hangs on the argument of Show.
    grid.SetTag("print");
    SetFeed({{"CP", 20}});
    Show("protein", true);
    EXPECT_EQ(grid.Font().Name, g::Prefs.RptFontName());
    EXPECT_EQ(grid.Font().Size, 7);
    EXPECT_EQ(grid.TextMatrix(1, 1), "20.000");

    Show("protein");
    EXPECT_NE(grid.Font().Name, g::Prefs.RptFontName()) << "the screen font again";

    // Follows a filled tab, so the old rows and columns must be removed, not just left without new
    // values.
    Show("vitamins");
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Cols(), 0);
}

}  // namespace
