/*
 * Checks the feed-data grids against the real program dictionary: which columns, headings and
 * hidden columns a tab has, how values are converted for display, and what a typed cell does to
 * the feed record. A test fills the global ration or feedbank list, draws a tab into the fixture's
 * one grid, then compares cell text with the record underneath. Records and the unit switch have
 * to be set before the grid is drawn, because the cells hold finished text. The edit tests go the
 * other way: text is put into a cell, stored, and then both the record and the redrawn cell are
 * read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "platform/colors.h"
#include "records/globals.h"
#include "store/databases.h"
#include "store/dictionary_texts.h"
#include "store_test_support.h"
#include "tables/feed_tables_view.h"

namespace {

// Each key here must have a layout. A new tab also needs a row in the table of expected columns
// further down, which is written out separately and does not read this list.
const std::vector<std::string> kTabKeys = {"protein",       "carb",     "fat",   "aminoacids",
                                           "macrominerals", "microminerals", "vitamins", "rates",
                                           "intdigcp",      "intdigfa", "quick"};

// Names and values run in parallel, so values needs at least as many entries as names; a shorter
// list would be read past its end. Feeds count from 1 while the vectors count from 0, hence the i
// - 1.
FeedBank FeedSet(const std::string& type, int16_t custom, const std::vector<std::string>& names,
                 const std::vector<fixtures::NamedValues>& values) {
    FeedBank set;
    set.FBType = type;
    set.Name = type + " set";
    set.Custom = custom;
    // Must come before the loop, which runs to NumberFeeds and writes into the feeds made here.
    set.ResizeFeeds(static_cast<int>(names.size()));
    for (int i = 1; i <= set.NumberFeeds; ++i) {
        set.Feeds(i).rowID = i;
        set.Feeds(i).Name = names[static_cast<std::size_t>(i - 1)];
        fixtures::Set(set.Values(i), values[static_cast<std::size_t>(i - 1)]);
    }
    return set;
}

class FeedTablesView : public storetest::StoreTest {
protected:
    // The base fixture goes first, then the databases. The unit switch is a global that some tests
    // turn off, so it is set to metric here for every test.
    void SetUp() override {
        StoreTest::SetUp();
        OpenProgramDatabases(KESTROVA_PROGRAM_FOLDER);
        g::CurrentSession.Metric = kYes;
    }
    // The built dictionary with every feed table label reading "p<position>" and its hint "h<position>".
    void UseNumberedLabels() {
        // The labels are changed in a copy so that the dictionary in the program folder stays as
        // built. copy_file fails when the target exists, so this can run only once per test
        // folder.
        const std::string copy = folder + "numbered.mdb";
        std::filesystem::copy_file(std::string(KESTROVA_PROGRAM_FOLDER) + "VKTDict.mdb", copy);
        // A label's position is the number of rows at or before it in GrdIndx, ID order, less one,
        // so the first row becomes p0. The first update changes neither ordering column, so the
        // count stays stable while it runs. The second takes the number from the new label by
        // dropping its first letter and so has to follow it.
        storetest::Sql(copy,
                       "UPDATE tblLabelsDict SET GrdLbl = 'p' || (SELECT COUNT(*) - 1 FROM tblLabelsDict AS t "
                       "WHERE t.GrdIndx < tblLabelsDict.GrdIndx OR (t.GrdIndx = tblLabelsDict.GrdIndx AND "
                       "t.ID <= tblLabelsDict.ID)); UPDATE tblLabelsDict SET sbrmsg = 'h' || substr(GrdLbl, 2);");
        // The global connection now points at the copy, and the texts are reset so that labels
        // read earlier from the built dictionary are not used again.
        g::dbDict = store::Database::Open(copy, true);
        ResetDictionaryTexts();
    }
    // The key is taken by value because the set-up can write to its key argument. The empty third
    // argument means no print tab, so this is the on-screen path: index "0" is the ration and "1"
    // the first feedbank.
    void SetUpTab(std::string tabKey, const std::string& index = "0") {
        SetUpFeedAnalysisGrid(grid, tabKey, "", index);
    }
    Grid grid;
};

TEST_F(FeedTablesView, EveryPositionTheTabsReadIsInTheDictionary) {
    const TextList<LabelText> labels = DictionaryFeedTableLabels();
    EXPECT_EQ(labels.Count(), kFeedTableLabelCount);
    for (const std::string& key : kTabKeys) {
        SCOPED_TRACE(key);
        const FeedTableLayout* layout = FeedTableLayoutFor(key);
        ASSERT_NE(layout, nullptr);
        for (const FeedTableColumn& column : layout->Columns) {
            // Positions count from 0, so a heading equal to the count is already one too far.
            EXPECT_LT(column.Heading, labels.Count());
            EXPECT_FALSE(labels(column.Heading).GrdLbl.empty()) << column.Heading;
        }
        EXPECT_LT(std::max(layout->EvenSubHeading, layout->OddSubHeading), labels.Count());
        EXPECT_NO_THROW(SetUpTab(key));
    }
    // A mineral and its availability column share their heading, so the pair shows one heading;
    // the second heading row tells them apart.
    SetUpTab("macrominerals");
    // Columns 4 and 5 are the first such pair. Merging row 0 joins neighbouring cells with equal
    // text, so the two labels must match exactly.
    EXPECT_EQ(grid.TextMatrix(0, 4), grid.TextMatrix(0, 5));
    EXPECT_NE(grid.TextMatrix(1, 4), grid.TextMatrix(1, 5));
    EXPECT_TRUE(grid.MergeRow(0));
}

TEST_F(FeedTablesView, EachTabHasItsColumnsHeadingsAndHiddenColumns) {
    UseNumberedLabels();
    struct Tab {
        const char* key;
        int cols;
        int fixedRows;
        std::map<int, int> headings;  // column -> position
        std::set<int> hidden;
    };
    // Maps count neighbouring columns to consecutive positions: run(4, 10, 10) gives columns 4 to
    // 13 the positions 10 to 19.
    const auto run = [](int col, int first, int count) {
        std::map<int, int> m;
        for (int i = 0; i < count; ++i) m[col + i] = first + i;
        return m;
    };
    // insert keeps the entry already in a when a column is in both maps, so the ranges joined here
    // must not overlap.
    const auto join = [](std::map<int, int> a, const std::map<int, int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    // The quick tab picks from other tabs' labels: columns 4 to 8 take positions 4 to 8, 9 to 13
    // take 10 to 14, 14 takes 22, and 15 to 18 take 15 to 18. The loop then gives columns 19 to 25
    // the positions 52, 54 and so on to 64, the second of each column pair on the macrominerals
    // tab.
    std::map<int, int> quick = join(join(run(4, 4, 5), run(9, 10, 5)), join({{14, 22}}, run(15, 15, 4)));
    for (int k = 0; k < 7; ++k) quick[19 + k] = 52 + 2 * k;
    // The column count is the four leading columns plus the tab's own headings, as in 4 + 5 = 9
    // for protein. An unknown key is no error: it leaves just the leading columns.
    const Tab tabs[] = {
        {"protein", 9, 1, run(4, 4, 5), {0}},
        {"carb", 14, 1, run(4, 10, 10), {0}},
        {"fat", 20, 1, run(4, 21, 16), {0}},
        {"aminoacids", 14, 1, run(4, 38, 10), {0}},
        {"macrominerals", 18, 2, run(4, 51, 14), {0}},
        {"microminerals", 18, 2, run(4, 65, 14), {0}},
        {"vitamins", 7, 1, run(4, 80, 3), {0}},
        {"rates", 15, 1, run(4, 84, 11), {0}},
        {"intdigcp", 15, 1, run(4, 96, 11), {0}},
        {"intdigfa", 24, 2, run(4, 110, 20), {0}},
        {"quick", 26, 1, quick, {0, 6, 9, 15, 23}},
        {"unknown", 4, 1, {}, {0}},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.key);
        SetUpTab(tab.key);
        ASSERT_EQ(grid.Cols(), tab.cols);
        EXPECT_EQ(grid.FixedRows(), tab.fixedRows);
        EXPECT_EQ(grid.Rows(), tab.fixedRows) << "the ration has no feeds";
        EXPECT_EQ(grid.FrozenCols(), 4);
        const std::map<int, int> headings = join({{1, 0}, {2, 1}, {3, 2}}, tab.headings);
        EXPECT_EQ(grid.TextMatrix(0, 0), "");
        EXPECT_EQ(grid.CellData(0, 0), "");
        for (int c = 1; c < tab.cols; ++c) {
            SCOPED_TRACE(c);
            ASSERT_TRUE(headings.count(c));
            EXPECT_EQ(grid.TextMatrix(0, c), "p" + std::to_string(headings.at(c)));
            EXPECT_EQ(grid.CellData(0, c), "h" + std::to_string(headings.at(c)));
            EXPECT_EQ(grid.ColHidden(c), tab.hidden.count(c) == 1);
        }
        EXPECT_TRUE(grid.ColHidden(0));
        if (tab.fixedRows == 2) {
            // Among the tabs with two heading rows only intdigfa has 24 columns, so the width
            // tells which pair of second-row labels to expect. Even columns take the first of the
            // pair, odd ones the second.
            const std::string even = tab.cols == 24 ? "p108" : "p49", odd = tab.cols == 24 ? "p109" : "p50";
            for (int c = 4; c < tab.cols; ++c) EXPECT_EQ(grid.TextMatrix(1, c), c % 2 == 0 ? even : odd) << c;
        }
    }
}

TEST_F(FeedTablesView, AnEmptyTabKeyOpensTheProteinTab) {
    // A named variable, because the set-up writes the tab it chose back into the key.
    std::string key;
    SetUpFeedAnalysisGrid(grid, key, "", "0");
    EXPECT_EQ(key, "protein");
    EXPECT_EQ(grid.Cols(), 9);
}

TEST_F(FeedTablesView, ValuesShowInTheSessionsUnits) {
    g::RationBank = FeedSet("RA", kYes, {"  Corn Silage "},
                            {{{"UnitPrice", 100}, {"DryMatter", 35}, {"VitaminA", 2205}, {"VitaminE", 22.05},
                              {"FatType", 2}, {"CP", 8.125}}});
    struct Case {
        int16_t metric;
        const char* price;
        const char* vitaminA;
        const char* vitaminE;
    };
    // Without metric units the price is divided by 1.1025 (100 gives 90.70) and the vitamins by
    // 2.205 (2205 gives 1000, 22.05 gives 10). Dry matter is a share and reads the same in both.
    for (const Case& c : {Case{kNo, "90.70", "1000.00", "10.00"}, Case{kYes, "100.00", "2205.00", "22.05"}}) {
        SCOPED_TRACE(c.metric);
        g::CurrentSession.Metric = c.metric;
        SetUpTab("vitamins");
        EXPECT_EQ(grid.TextMatrix(1, 0), "1");
        EXPECT_EQ(grid.TextMatrix(1, 1), "Corn Silage");
        EXPECT_EQ(grid.TextMatrix(1, 2), c.price);
        EXPECT_EQ(grid.TextMatrix(1, 3), "35.00");
        EXPECT_EQ(grid.TextMatrix(1, 4), c.vitaminA);
        EXPECT_EQ(grid.TextMatrix(1, 6), c.vitaminE);
        SetUpTab("fat");
        EXPECT_EQ(grid.TextMatrix(1, 4), "2") << "the fat type shows as a whole number";
        SetUpTab("protein");
        // 8.125 is exact in binary, so this pins a half being rounded up and not to the even
        // digit, which would give 8.12.
        EXPECT_EQ(grid.TextMatrix(1, 4), "8.13");
    }
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).VitaminA, 2205) << "the display converts, the record stays";
}

TEST_F(FeedTablesView, DerivedValuesAreRecomputedForTheDisplayOnly) {
    // NDF + CP + EE + Ash - CP x NDIP / 100 above 100 leaves no NFC.
    g::Feedbanks.Add(FeedSet("FB", kNo, {"Cottonseed", "Barley"},
                             {{{"NDF", 70}, {"CP", 30}, {"EE", 10}, {"Ash", 10}, {"NFC", 15}, {"ChoA1", 30},
                               {"ChoA2", 20}, {"ChoB1", 10}, {"ChoB2", 1}},
                              {{"NDF", 40}, {"CP", 20}, {"EE", 5}, {"Ash", 8}, {"NDIP", 10}, {"NFC", 1}}}));
    SetUpTab("carb", "1");
    EXPECT_EQ(grid.Tag(), "1");
    // 70 + 30 + 10 + 10 is 120, so NFC would be -20 and is held at zero.
    EXPECT_EQ(grid.TextMatrix(1, 9), "0.00");
    // ChoB2 is what the other fractions leave of 100: 100 - 30 - 20 - 10 = 40, not the 1 in the
    // record.
    EXPECT_EQ(grid.TextMatrix(1, 13), "40.00");
    // 40 + 20 + 5 + 8 less 20 x 10 / 100 is 71, which leaves 29.
    EXPECT_EQ(grid.TextMatrix(2, 9), "29.00");
    EXPECT_FLOAT_EQ(g::Feedbanks(1).Values(1).NFC, 15);
    EXPECT_FLOAT_EQ(g::Feedbanks(1).Values(1).ChoB2, 1);
    EXPECT_FLOAT_EQ(g::Feedbanks(1).Values(2).NFC, 1);
    EXPECT_FALSE(grid.SortOnHeaderClick()) << "a library feedbank cannot be sorted";

    // After an edit of one feed only that feed's tab columns are written again.
    grid.SetTextMatrix(2, 9, "stale");
    grid.SetTextMatrix(2, 1, "stale");
    FillFeedAnalysisRows(grid, "carb", 1, 1, 1, false);
    EXPECT_EQ(grid.TextMatrix(2, 9), "stale");
    // Feed 2 lies outside the range asked for, yet its name is back: names are rewritten for every
    // row.
    EXPECT_EQ(grid.TextMatrix(2, 1), "Barley");
}

TEST_F(FeedTablesView, PrintingIndexOneDrawsTheRationInTheReportFont) {
    g::RationBank = FeedSet("RA", kYes, {"Ration feed"}, {{{"CP", 18}}});
    // Both sets hold one feed with different names and protein, so drawing the wrong one shows at
    // once.
    g::Feedbanks.Add(FeedSet("FB", kYes, {"Library feed"}, {{{"CP", 9}}}));
    g::Prefs.SetRptFontName("Courier New");
    g::Prefs.SetRptFontSize(14);
    std::string passTabKey = "carb";
    SetUpFeedAnalysisGrid(grid, passTabKey, "protein", "1");
    EXPECT_EQ(grid.Cols(), 9);
    EXPECT_EQ(grid.TextMatrix(1, 1), "Ration feed");
    EXPECT_EQ(grid.TextMatrix(1, 4), "18.00");
    EXPECT_EQ(grid.Tag(), "print");
    EXPECT_EQ(grid.Font().Size, 14);
    EXPECT_EQ(grid.Font().Name, "Courier New");
    // The print tab decides what is drawn, and the window's own tab key is left as it was.
    EXPECT_EQ(passTabKey, "carb");
    Grid printed;
    SetUpFeedAnalysisGrid(printed, "protein", int16_t{1});
    EXPECT_EQ(printed.TextMatrix(1, 1), "Ration feed") << "the print job's own entry";
    EXPECT_EQ(printed.Tag(), "print");

    SetUpTab("protein", "1");
    EXPECT_EQ(grid.TextMatrix(1, 1), "Library feed") << "on screen 1 is the first feedbank";
    EXPECT_TRUE(grid.SortOnHeaderClick());
}

TEST_F(FeedTablesView, IngredientMixFeedsAreMarkedWhileMixesAreShown) {
    g::RationBank = FeedSet("RA", kYes, {"Mix feed", "Plain feed", "Selected mix"}, {{}, {}, {}});
    g::RationBank.Feeds(1).IsIngredientMix = kYes;
    g::RationBank.Feeds(3).IsIngredientMix = kYes;
    g::Prefs.SetShowMixes(kYes);
    SetUpTab("protein");
    EXPECT_EQ(grid.CellBackColor(1, 1), SysInactiveTitleBar);
    EXPECT_EQ(grid.CellForeColor(1, 1), SysInactiveCaptionText);
    EXPECT_EQ(grid.CellBackColor(2, 1), grid.BackColor());

    // Feed 3 is a mix too, so its colours would be reset like row 1's if it did not carry the
    // selection colour.
    grid.SetCellBackColor(3, 1, 3, 1, grid.BackColorSel());
    g::Prefs.SetShowMixes(kNo);
    MarkMixRows(grid);
    EXPECT_EQ(grid.CellBackColor(1, 1), grid.BackColor());
    EXPECT_EQ(grid.CellForeColor(1, 1), grid.ForeColor());
    EXPECT_EQ(grid.CellBackColor(3, 1), grid.BackColorSel()) << "a selected row keeps its colours";
}

// Types text into cell (row, column) of the shown tab and stores it, as the after-edit handler does.
class FeedTableEdits : public FeedTablesView {
protected:
    // The store call is given no text and reads it from the cell, so the cell has to be filled
    // first. It also writes the cell again in display format.
    void Type(const std::string& tab, int row, int column, const std::string& text) {
        grid.SetTextMatrix(row, column, text);
        StoreFeedAnalysisEdit(grid, g::RationBank, tab, 0, row, column);
    }
    FeedValues& Feed(int o) { return g::RationBank.Values(o); }
};

TEST_F(FeedTableEdits, TypedValuesAreStoredInTheSessionsUnits) {
    g::CurrentSession.Metric = kNo;
    g::RationBank = FeedSet("RA", kYes, {"Hay", "Corn"}, {{{"NDF", 40}}, {{"NDF", 10}}});
    SetUpTab("vitamins");
    grid.SetTextMatrix(2, 4, "untouched");
    Type("vitamins", 1, 2, "100");
    // The reverse of the display conversion: 100 x 1.1025 = 110.25 for the price, and 1000 x 2.205
    // = 2205 for the vitamin below.
    EXPECT_FLOAT_EQ(Feed(1).UnitPrice, 110.25f);
    EXPECT_EQ(grid.TextMatrix(1, 2), "100.00");
    Type("vitamins", 1, 4, "1000");
    EXPECT_NEAR(Feed(1).VitaminA, 2205, 0.01);
    EXPECT_EQ(grid.TextMatrix(1, 4), "1000.00");
    EXPECT_EQ(grid.TextMatrix(2, 4), "untouched") << "only the edited feed is drawn again";
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(g::RationBank.Changed, kYes);
    EXPECT_EQ(g::RationBank.FeedChanged, kYes);
    EXPECT_EQ(g::RationBank.Feeds(1).Changed, kYes);
    EXPECT_NE(g::RationBank.Feeds(2).Changed, kYes);

    Type("vitamins", 2, 1, " Cracked corn ");
    EXPECT_EQ(g::RationBank.Feeds(2).Name, "Cracked corn") << "kept trimmed, as every window keeps a name";
    EXPECT_EQ(grid.TextMatrix(2, 1), "Cracked corn");
}

TEST_F(FeedTableEdits, FatValuesMoveTogether) {
    g::RationBank = FeedSet("RA", kYes, {"Tallow"}, {{{"TFAee", 90}, {"EE", 5}, {"C16_0", 30}}});
    SetUpTab("fat");
    Type("fat", 1, 5, "6");
    // 90 percent of an ether extract of 6 is 5.4; the remaining 0.6 goes to glycerol and leaves
    // nothing for pigment. Those two come from single-precision subtraction, hence the tolerance.
    EXPECT_FLOAT_EQ(Feed(1).TFAdm, 5.4f);
    EXPECT_NEAR(Feed(1).Glycerol, 0.6, 1e-5);
    EXPECT_NEAR(Feed(1).Pigment, 0, 1e-5);
    Type("fat", 1, 12, "40");
    EXPECT_FLOAT_EQ(Feed(1).C16_0, 40);
    // Other is the rest of 100 after the named fatty acids: 100 - 40 = 60.
    EXPECT_FLOAT_EQ(Feed(1).Other, 60);
    EXPECT_EQ(grid.TextMatrix(1, 19), "60.00");

    // With a zero ratio no ether extract can be worked back from the typed TFA, so the 6 typed
    // earlier has to survive.
    Feed(1).TFAee = 0;
    Type("fat", 1, 6, "3");
    EXPECT_FLOAT_EQ(Feed(1).TFAdm, 3);
    EXPECT_FLOAT_EQ(Feed(1).EE, 6) << "without TFA/EE the ether extract stays";

    // The typed type is rounded to a whole number and held within 1 to 3. A half goes to the even
    // number, so 1.5 and 2.5 both give 2.
    for (const auto& [typed, stored] : std::vector<std::pair<const char*, float>>{
             {"0", 1}, {"7", 3}, {"2.5", 2}, {"1.5", 2}, {"2.6", 3}}) {
        Type("fat", 1, 4, typed);
        EXPECT_EQ(Feed(1).FatType, stored) << typed;
    }
}

TEST_F(FeedTableEdits, AnyEditStoresTheDerivedValues) {
    g::RationBank = FeedSet("RA", kYes, {"Barley"},
                            {{{"NDF", 40}, {"CP", 20}, {"EE", 5}, {"Ash", 8}, {"NDIP", 10}, {"NFC", 1},
                              {"ChoA1", 10}, {"ChoA2", 20}, {"ChoB1", 50}}});
    SetUpTab("protein");
    Type("protein", 1, 3, "88");
    EXPECT_FLOAT_EQ(Feed(1).DryMatter, 88);
    // The edit was to dry matter on another tab, yet NFC (100 - 71) and ChoB2 (100 - 10 - 20 - 50)
    // are now written to the record, unlike when a tab is only drawn.
    EXPECT_FLOAT_EQ(Feed(1).NFC, 29);
    EXPECT_FLOAT_EQ(Feed(1).ChoB2, 20);
}

TEST_F(FeedTableEdits, TheLipolysisRateOfAPlainFeedGoesToEveryFattyAcid) {
    g::RationBank = FeedSet("RA", kYes, {"Soybeans"}, {{}});
    SetUpTab("rates");
    Type("rates", 1, 13, "12.5");
    EXPECT_FLOAT_EQ(Feed(1).LipolysisRate, 12.5f);
    for (float rate : Feed(1).Lip) EXPECT_FLOAT_EQ(rate, 12.5f);
    // Another rate on the same tab goes to its own field.
    Type("rates", 1, 8, "4");
    EXPECT_FLOAT_EQ(Feed(1).ChoB3Rate, 4);
}

}  // namespace
