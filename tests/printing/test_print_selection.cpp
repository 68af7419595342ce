// The print selection without a window: the grid listing what can be printed, its check cascades,
// the feed block's refresh after the ration changed, and the walk from the ticks to the job's words.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "printing/print_selection.h"
#include "records/globals.h"
#include "reset_globals.h"

namespace {

// A hand-made selection: four reports (no views; four views; the feeding sheet; three views), a
// ration of three feeds, two feedbanks and three data tables whose print indexes are not their
// places.
PrintSelectionSource MakeSource(std::vector<std::string> feeds = {"Corn silage", "Haylage", "Soybean meal"}) {
    PrintSelectionSource source;
    // The keys stand in heading order, so heading k reads "Hk" and pairs with keys[k - 1]: H7 goes
    // with carb, H13 with nutrients. The expected words further down rest on these pairs, so
    // moving an entry here changes what the tests must expect.
    const char* keys[17] = {"",     "notes", "reports", "screens", "ration",   "general",     "carb", "protein", "minerals",
                            "aa",   "fat",   "optim",   "nutrients", "minvit", "ingredients", "feedbanks", "tables"};
    for (int k = 1; k <= 17; ++k) source.headings.push_back({"H" + std::to_string(k), keys[k - 1]});
    source.splitText = "In column parts";
    source.sessionName = "spring.vkt";
    source.feedNames = std::move(feeds);
    // A single empty view name is how a report without views is written. The order matters too: a
    // report's place, counted from 1, is the number in its word, so the feeding sheet in third
    // place gives "Rpt3".
    source.reports = {{"Model Summary", "znrpt", {""}},
                      {"Diet Summary", "dietsumm", {"Profile", "Minerals", "Both", "None"}},
                      {"Feeding Sheet", "feeding", {""}},
                      {"Fatty Acids", "fa", {"Intake", "Degraded", "Flow"}}};
    source.feedbankNames = {"Library", "My feeds"};
    // The print indexes 4, 7 and 9 differ from the places 1 to 3 on purpose. A walk that sent a
    // table's place instead of its index would give "Fdb1\t3" for Fat, where the tests expect
    // "Fdb1\t9".
    source.tables = {{"Protein", 4}, {"Carbohydrate", 7}, {"Fat", 9}};
    return source;
}

// Gives "Feed 1" up to "Feed n", and an empty list for 0, so a test can find a feed by its number
// and tell after a refresh whether a tick followed the name or stayed on the row.
std::vector<std::string> Feeds(int n) {
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k) names.push_back("Feed " + std::to_string(k));
    return names;
}

// Holds one grid with the layout and the checks that belong to it. Tests click by text through
// Click, read boxes through Ticked, and turn the ticks into a walk and then into words through
// Walk and Send.
class PrintSelectionTest : public ::testing::Test {
protected:
    // The globals are reset before the build as well as after the test, because the walk tests
    // write g::FeedingSheet and the session test fills the ration, reports and feedbanks. Values
    // left behind would reach the next test.
    void SetUp() override {
        ResetGlobals();
        Build(MakeSource());
    }
    void TearDown() override { ResetGlobals(); }

    // Can be called again within a test: the table-driven tests build anew for each case, so no
    // tick of one case reaches the next. Layout and feedCount are replaced together with the grid
    // because Walk reads all three.
    void Build(const PrintSelectionSource& source) {
        layout = BuildPrintSelectionGrid(grid, source);
        checks.Attach(grid);
        feedCount = static_cast<int>(source.feedNames.size());
    }

    // The row whose column holds the text (the first from the top).
    int RowOf(int col, const std::string& text) const {
        for (int r = 0; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, col) == text) return r;
        // A missing text is a non-fatal failure, and the row handed back is the heading's. Its box
        // cannot be toggled, so a Click on a text that is not there fails a second time in its own
        // assertion.
        ADD_FAILURE() << "no row with \"" << text << "\" in column " << col;
        return 0;
    }
    // Ticks or unticks a box as the user does: the grid's own toggle, as a click or Enter makes it.
    void Click(int col, const std::string& text) { ASSERT_TRUE(grid.ToggleCheck(RowOf(col, text), col)) << text; }
    // False means either an unticked box or no box at all. Tests that must tell the two apart
    // compare CellChecked with CheckUnchecked or CheckNone themselves.
    bool Ticked(int col, const std::string& text) const {
        return grid.CellChecked(RowOf(col, text), col) == CheckChecked;
    }

    // The job's words as the preview would receive them, with the feeding sheet's split setting at
    // the moment its word goes out.
    std::vector<std::string> Send(const PrintSelectionWalk& walk) {
        std::vector<std::string> words;
        SendPrintJob(
            walk,
            [&](const std::string& code) {
                // The start call is recorded in brackets among the words, so one comparison of the
                // list proves that it came once, before the first word, and with the right section
                // code.
                words.push_back("(start " + code + ")");
                return true;
            },
            [&](const std::string& word) {
                // The setting is read inside the callback because it is a global: only its value
                // at this moment shows what the printer of the sheet would find. The test relies
                // on the feeding sheet being the third report of MakeSource, hence "Rpt3\t0".
                if (word == "Rpt3\t0") words.push_back("split " + std::to_string(g::FeedingSheet.SplitColumns));
                words.push_back(word);
            });
        return words;
    }
    PrintSelectionWalk Walk(const std::string& notes = "") const {
        return WalkPrintSelection(grid, layout, {notes, feedCount});
    }

    Grid grid;
    PrintSelectionLayout layout;
    PrintSelectionChecks checks;
    // Kept apart from the layout and handed to the walk as the number of feeds. RefreshRationRows
    // does not touch it, so a test that refreshes the rows and then walks must set it to the new
    // count first.
    int feedCount = 0;
};

// ----- The grid -----------------------------------------------------------------------------------

TEST_F(PrintSelectionTest, GridListsTheGroupsWithTheirMarksBoxesAndKeys) {
    // Rows: 0 heading, 1-2 notes, 3 reports, 4 summary, 5-8 diet summary, 9 feeding, 10-12 fatty
    // acids, 13 screens, 14 ration, 15-20 feed block, 21-23 optimiser, 24 feedbanks, 25-27, spare.
    EXPECT_EQ(grid.Rows(), 29);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(layout.screenRowCount, 6);
    EXPECT_EQ(layout.feedRowFirst, 15);
    // The end is one past the last row of the block: 15 + 6 screen rows = 21, which is also the
    // optimiser's first row. The three feeds need fewer rows than the six screens, so the screens
    // set the height.
    EXPECT_EQ(layout.feedBlockEnd, 21);
    EXPECT_EQ(grid.MergeCells(), MergeSpill);
    EXPECT_EQ(grid.CellChecked(0, 1), CheckChecked);

    for (auto [row, key] : std::vector<std::pair<int, const char*>>{{1, "notes"}, {3, "reports"}, {13, "screens"}, {24, "feedbanks"}}) {
        EXPECT_EQ(grid.CellData(row, 0), key);
        EXPECT_EQ(grid.RowOutlineLevel(row), kGroupRowMark);
        EXPECT_TRUE(grid.IsSubtotal(row));
        EXPECT_TRUE(grid.CellFont(row, 2).Bold);
    }
    // A report's view rows carry the sub-item mark; a report without views and the feeding sheet
    // do not, and its option box has no view key.
    for (int r = 5; r <= 8; ++r) EXPECT_EQ(grid.RowOutlineLevel(r), kSubItemRowMark) << r;
    EXPECT_EQ(grid.RowOutlineLevel(4), 0);
    EXPECT_EQ(grid.RowOutlineLevel(9), 0);
    EXPECT_EQ(grid.TextMatrix(9, 2), "In column parts");
    EXPECT_EQ(grid.CellChecked(9, 2), CheckUnchecked);
    EXPECT_EQ(grid.CellChecked(4, 2), CheckNone);
    EXPECT_EQ(grid.TextMatrix(7, 2), "Both");
    // View keys count from 0, so the third view, "Both", carries "2". The same number follows the
    // TAB in a report's word.
    EXPECT_EQ(grid.CellData(7, 2), "2");

    EXPECT_EQ(grid.TextMatrix(14, 1), "H5 spring.vkt");
    EXPECT_EQ(grid.CellData(16, 1), "carb");
    EXPECT_EQ(grid.TextMatrix(17, 2), "Soybean meal");
    EXPECT_EQ(grid.CellChecked(18, 2), CheckNone);  // no fourth feed
    // The sixth screen keeps its box although no feed stands beside it: the screens in column 1
    // and the feeds in column 2 are two lists that merely share rows.
    EXPECT_EQ(grid.CellChecked(20, 1), CheckUnchecked);
    for (int r = 21; r <= 23; ++r) EXPECT_EQ(grid.RowOutlineLevel(r), kSubItemRowMark) << r;
    EXPECT_EQ(grid.CellData(22, 2), "minvit");
    EXPECT_EQ(grid.TextMatrix(26, 1), "My feeds");
    EXPECT_EQ(grid.CellData(27, 2), "9");
    // The feedbanks and tables share rows in the same way. With two feedbanks and three tables,
    // the third row has a table in column 2 and nothing to tick in column 1.
    EXPECT_EQ(grid.CellChecked(27, 1), CheckNone);
    EXPECT_EQ(grid.TextMatrix(28, 0) + grid.TextMatrix(28, 1) + grid.TextMatrix(28, 2), "");

    // The lines: around the reports with views, under the reports, the ration, the feed block and
    // the optimiser tables.
    EXPECT_TRUE(grid.HasBorder(5, 1, BorderSide::Top));
    EXPECT_TRUE(grid.HasBorder(8, 2, BorderSide::Bottom));
    EXPECT_TRUE(grid.HasBorder(12, 0, BorderSide::Bottom));
    EXPECT_TRUE(grid.HasBorder(14, 1, BorderSide::Bottom));
    EXPECT_TRUE(grid.HasBorder(20, 1, BorderSide::Bottom));
    EXPECT_TRUE(grid.HasBorder(23, 0, BorderSide::Bottom));
    // A row inside the feed block, to show that the line is drawn under the block's last row and
    // not under every row.
    EXPECT_FALSE(grid.HasBorder(16, 1, BorderSide::Bottom));
}

TEST_F(PrintSelectionTest, AClickTogglesABoxOnceAndNoCellIsEverEdited) {
    const int ration = RowOf(1, "H5 spring.vkt");
    grid.Select(ration, 1);
    // Each press must flip the box exactly once. If the grid and an attached handler both toggled
    // it, the box would be back at its old state after one click and this first expectation would
    // fail.
    grid.UserMouseDown(MouseLeft, 0, 0, 0, ration, 1);
    EXPECT_EQ(grid.CellChecked(ration, 1), CheckChecked);
    grid.UserMouseDown(MouseLeft, 0, 0, 0, ration, 1);
    EXPECT_EQ(grid.CellChecked(ration, 1), CheckUnchecked);
    EXPECT_EQ(grid.UserKeyDown(KeyCodeReturn, 0), KeyCodeReturn);
    EXPECT_EQ(grid.CellChecked(ration, 1), CheckChecked);

    // A text without a box: a click on the current cell, a double click, Enter or typing never opens
    // an editor; the request is remembered.
    grid.Select(3, 0);
    grid.UserMouseDown(MouseLeft, 0, 0, 0, 3, 0);
    grid.UserDoubleClick(3, 0);
    grid.UserKeyDown(KeyCodeReturn, 0);
    grid.UserKeyPress("x");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.TextMatrix(3, 0), "H3");
    EXPECT_EQ(checks.EditRequestRow, 3);
    EXPECT_EQ(checks.EditRequestCol, 0);
    // The heading row's box is decoration only.
    EXPECT_FALSE(grid.ToggleCheck(0, 1));
    EXPECT_EQ(grid.CellChecked(0, 1), CheckChecked);
}

TEST_F(PrintSelectionTest, SourceFromTheSessionTakesTheGlobalsInTheirOrder) {
    g::CurrentSession.Name = "herd.vkt";
    g::RationBank.ResizeFeeds(2);
    g::RationBank.Feeds(1).Name = "Alfalfa";
    g::RationBank.Feeds(2).Name = "Barley";
    g::ReportDefs = BoundedArray<ReportDef>(2);
    // The definition holds two texts, "Summary" and "Model Summary". For the second report the
    // source must take the later one, "Protein Pools" and not "Pools", as its title.
    g::ReportDefs(1) = {0, 0, "znrpt", "Summary", "Model Summary", {""}};
    g::ReportDefs(2) = {0, 0, "pp", "Pools", "Protein Pools", {"A", "B"}};
    g::Feedbanks = BoundedArray<FeedBank>(2);
    g::Feedbanks(1).Name = "Template";
    g::Feedbanks(2).Name = "Library";
    g::FBDataTypes = BoundedArray<FBDataType>(1);
    g::FBDataTypes(1) = {3, "fat", "Fat"};

    // Only one heading is passed although the grid uses seventeen, which sets up the short
    // dictionary built below. Its key is "k", so the "notes" key found in the grid afterwards
    // cannot have come from this list.
    const PrintSelectionSource source = PrintSelectionSourceFromSession({{"T", "k"}}, "Split");
    EXPECT_EQ(source.sessionName, "herd.vkt");
    EXPECT_EQ(source.feedNames, (std::vector<std::string>{"Alfalfa", "Barley"}));
    ASSERT_EQ(source.reports.size(), 2u);
    EXPECT_EQ(source.reports[1].title, "Protein Pools");
    EXPECT_EQ(source.reports[1].views, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(source.feedbankNames, (std::vector<std::string>{"Template", "Library"}));
    ASSERT_EQ(source.tables.size(), 1u);
    EXPECT_EQ(source.tables[0].tabindx, 3);
    EXPECT_EQ(source.splitText, "Split");

    // Too few headings (a short dictionary) build a grid all the same, their texts empty.
    Build(source);
    EXPECT_EQ(grid.CellData(1, 0), "notes");
    EXPECT_EQ(grid.TextMatrix(0, 1), "T");
    EXPECT_EQ(grid.TextMatrix(layout.feedBlockEnd, 1), "");
}

// ----- The walk -----------------------------------------------------------------------------------

TEST_F(PrintSelectionTest, SelectionsGiveTheirWordsOrOneRefusalAndNothingSent) {
    using Tick = std::pair<int, std::string>;  // column, text
    // One row of the table below. The ticks are toggles made in order, so naming a box twice
    // unticks it again. A refusal of -1 means the job may go; informs are messages that do not
    // stop it.
    struct Case {
        const char* what;
        std::vector<Tick> ticks;
        std::string notes;
        std::vector<std::string> words;  // empty: nothing sent
        int refusal;
        std::vector<int> informs;
    };
    // In the expected words, "Sta" and the first section's code open the job, "New" and a code
    // stand before each later section, and "End" closes it. Report and feed numbers count from 1,
    // views from 0. With two screens and three feeds the feeds run inside each screen: carb 1, 2,
    // 3, then minerals 1, 2, 3.
    const std::vector<Case> cases = {
        {"nothing ticked", {}, "", {}, kMsgNothing, {}},
        {"first view unticked, third ticked", {{2, "Degraded"}, {2, "Flow"}, {2, "Degraded"}}, "",
         {"(start Rpt4)", "StaRpt4", "Rpt4\t2", "End"}, -1, {}},
        {"a report without views", {{1, "Model Summary"}}, "", {"(start Rpt1)", "StaRpt1", "Rpt1\t0", "End"}, -1, {}},
        {"views 0 and 3 of a report", {{2, "Profile"}, {2, "None"}}, "",
         {"(start Rpt2)", "StaRpt2", "Rpt2\t0", "NewRpt2", "Rpt2\t3", "End"}, -1, {}},
        {"feeding sheet, option unticked", {{1, "Feeding Sheet"}}, "",
         {"(start Rpt3)", "StaRpt3", "split 7", "Rpt3\t0", "End"}, -1, {}},
        {"feeding sheet, option ticked", {{1, "Feeding Sheet"}, {2, "In column parts"}}, "",
         {"(start Rpt3)", "StaRpt3", "split 6", "Rpt3\t0", "End"}, -1, {}},
        {"the option alone prints nothing", {{2, "In column parts"}}, "", {}, kMsgNothing, {}},
        {"two screens, three feeds",
         {{1, "H7"}, {1, "H9"}, {2, "Corn silage"}, {2, "Haylage"}, {2, "Soybean meal"}}, "",
         {"(start Fed)", "StaFed", "Fedcarb\t1", "NewFed", "Fedcarb\t2", "NewFed", "Fedcarb\t3", "NewFed",
          "Fedminerals\t1", "NewFed", "Fedminerals\t2", "NewFed", "Fedminerals\t3", "End"},
         -1, {}},
        {"one screen, the second feed", {{1, "H6"}, {2, "Haylage"}}, "",
         {"(start Fed)", "StaFed", "Fedgeneral\t2", "End"}, -1, {}},
        {"the ration and two optimiser tables", {{1, "H5 spring.vkt"}, {2, "H13"}, {2, "H15"}}, "",
         {"(start Rat)", "StaRat", "Rat\tH5 spring.vkt", "NewOpt", "Opt\tH12 - H13\tnutrients", "NewOpt",
          "Opt\tH12 - H15\tingredients", "End"},
         -1, {}},
        {"both feedbanks, two tables by their print indexes", {{1, "Library"}, {1, "My feeds"}, {2, "Protein"}, {2, "Fat"}},
         "",
         {"(start Fdb)", "StaFdb", "Fdb1\t4", "NewFdb", "Fdb1\t9", "NewFdb", "Fdb2\t4", "NewFdb", "Fdb2\t9", "End"},
         -1, {}},
        {"notes with text, then a report", {{1, "H2"}, {1, "Model Summary"}}, "Fresh cows",
         {"(start Not)", "StaNot", "Not\tH2", "NewRpt1", "Rpt1\t0", "End"}, -1, {}},
        {"notes without text inform and the rest goes on", {{1, "H2"}, {1, "H5 spring.vkt"}}, "",
         {"(start Rat)", "StaRat", "Rat\tH5 spring.vkt", "End"}, -1, {kMsgNoNotes}},
        {"notes without text alone", {{1, "H2"}}, "", {}, kMsgNothing, {kMsgNoNotes}},
        {"a report without any view", {{1, "Diet Summary"}}, "", {}, kMsgViewOrScreen, {}},
        {"a screen without a feed", {{1, "H5 spring.vkt"}, {1, "H8"}}, "", {}, kMsgScreenOrOptimiser, {}},
        {"feeds without a screen", {{2, "Haylage"}}, "", {}, kMsgViewOrScreen, {}},
        {"the optimiser without a table", {{1, "H12"}}, "", {}, kMsgScreenOrOptimiser, {}},
        {"a feedbank without a table, earlier groups ticked",
         {{1, "H2"}, {1, "Model Summary"}, {1, "H5 spring.vkt"}, {1, "Library"}}, "Fresh cows", {}, kMsgFeedbankNoTable, {}},
        {"tables without a feedbank", {{1, "Model Summary"}, {2, "Carbohydrate"}}, "", {}, kMsgTableNoFeedbank, {}},
        {"message 0 before the refusal", {{1, "H2"}, {1, "Library"}}, "", {}, kMsgFeedbankNoTable, {kMsgNoNotes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(MakeSource());
        for (const auto& [col, text] : c.ticks) Click(col, text);
        // Zero is neither of the two values a feeding sheet sends, 7 with the option unticked and
        // 6 with it ticked. A setting still at 0 afterwards therefore proves that nothing wrote
        // it.
        g::FeedingSheet.SplitColumns = 0;
        const PrintSelectionWalk walk = Walk(c.notes);
        EXPECT_EQ(walk.refusal, c.refusal);
        EXPECT_EQ(walk.informs, c.informs);
        // A refusal drops the whole job, also the sections of groups that were in order: a ticked
        // Model Summary must not print when the Library below it has no table.
        if (c.refusal >= 0) {
            EXPECT_TRUE(walk.sections.empty());
        }
        // For a refused walk the expected list is empty, which also rules out the start call,
        // since Send would have recorded it.
        EXPECT_EQ(Send(walk), c.words);
        if (c.words.empty()) {
            EXPECT_EQ(g::FeedingSheet.SplitColumns, 0);
        }
    }
}

TEST_F(PrintSelectionTest, AnEmptyViewNameTakesNoRowYetTheLaterViewsKeepTheirNumbers) {
    PrintSelectionSource source = MakeSource();
    // The first report has its gap in the middle and the second at the end. The second is left
    // with one view row, which must still carry the sub-item mark so that its tick cascades to the
    // title.
    source.reports = {{"Pools", "pools", {"First", "", "Third"}}, {"Intake only", "fa", {"Intake", ""}}};
    Build(source);
    EXPECT_EQ(RowOf(2, "Third"), RowOf(2, "First") + 1);
    EXPECT_EQ(RowOf(1, "Intake only"), RowOf(2, "Third") + 1);
    EXPECT_EQ(grid.RowOutlineLevel(RowOf(1, "Intake only")), kSubItemRowMark);

    Click(2, "Third");
    Click(2, "Intake");
    std::vector<std::string> words;
    // The loop binds directly to a data member of the returned walk, which keeps that temporary
    // alive until the loop ends. If sections became an accessor function, the walk would need a
    // named variable under language rules before C++23.
    for (const PrintSection& s : Walk().sections) words.push_back(s.word);
    // "Third" keeps view number 2 although it stands in the report's second row, so the number has
    // to come from the cell's key and not from the distance to the title row.
    EXPECT_EQ(words, (std::vector<std::string>{"Rpt1\t2", "Rpt2\t0"}));
}

TEST_F(PrintSelectionTest, ARefusalPointsAtTheCellToTick) {
    Click(2, "Haylage");
    PrintSelectionWalk walk = Walk();
    EXPECT_EQ(walk.refusal, kMsgViewOrScreen);
    // The cell pointed at is the screen box beside the ticked feed: same row, column 1. Haylage is
    // the second feed, so this is the box of H7.
    EXPECT_EQ(walk.focusRow, RowOf(2, "Haylage"));
    EXPECT_EQ(walk.focusCol, 1);

    Build(MakeSource());
    Click(2, "Fat");
    walk = Walk();
    EXPECT_EQ(walk.refusal, kMsgTableNoFeedbank);
    // Fat stands in the third table row, where column 1 has no box, so the ticked row itself
    // cannot be the target. The walk points at the first feedbank instead.
    EXPECT_EQ(walk.focusRow, RowOf(1, "Library"));
    EXPECT_EQ(walk.focusCol, 1);

    Build(MakeSource());
    Click(1, "Diet Summary");
    walk = Walk();
    EXPECT_EQ(walk.focusRow, RowOf(1, "Diet Summary"));

    Build(MakeSource());
    Click(1, "My feeds");
    walk = Walk();
    EXPECT_EQ(walk.refusal, kMsgFeedbankNoTable);
    EXPECT_EQ(walk.focusRow, RowOf(1, "My feeds"));
}

TEST_F(PrintSelectionTest, AStartThatFailsSendsNoWord) {
    Click(1, "Model Summary");
    std::vector<std::string> words;
    // The selection itself is valid and has a section to send, so the false result and the missing
    // words can only come from the start callback's answer.
    EXPECT_FALSE(SendPrintJob(
        Walk(), [](const std::string&) { return false; }, [&](const std::string& word) { words.push_back(word); }));
    EXPECT_TRUE(words.empty());
}

// ----- The cascades -------------------------------------------------------------------------------

TEST_F(PrintSelectionTest, TicksCascadeBetweenATitleAndItsSubItemsOnly) {
    struct Step {
        int col;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Step> clicks;
        std::vector<std::pair<Step, bool>> expect;
    };
    // Column 1 holds the titles and column 2 their sub-items. Clicks flip the box, so {2, "None"}
    // twice ticks and then unticks it. A title follows its sub-items both ways, ticked by the
    // first and unticked with the last, while in the other direction only unticking is passed
    // down.
    const std::vector<Case> cases = {
        {"ticking the second view ticks the report",
         {{2, "Minerals"}},
         {{{1, "Diet Summary"}, true}, {{2, "Minerals"}, true}, {{2, "Profile"}, false}}},
        {"unticking the report unticks its views",
         {{2, "Profile"}, {2, "Both"}, {2, "None"}, {1, "Diet Summary"}},
         {{{1, "Diet Summary"}, false}, {{2, "Profile"}, false}, {{2, "Both"}, false}, {{2, "None"}, false}}},
        {"unticking a view while another stays ticked keeps the report",
         {{2, "Minerals"}, {2, "None"}, {2, "None"}},
         {{{1, "Diet Summary"}, true}, {{2, "Minerals"}, true}}},
        {"unticking the last ticked view unticks the report",
         {{2, "Minerals"}, {2, "None"}, {2, "None"}, {2, "Minerals"}},
         {{{1, "Diet Summary"}, false}}},
        {"the first view, on the title's row, likewise",
         {{2, "Intake"}, {2, "Intake"}},
         {{{1, "Fatty Acids"}, false}, {{1, "Diet Summary"}, false}}},
        {"ticking the report ticks no view", {{1, "Fatty Acids"}}, {{{2, "Intake"}, false}, {{2, "Flow"}, false}}},
        {"an optimiser table ticks the optimiser",
         {{2, "H14"}},
         {{{1, "H12"}, true}, {{2, "H13"}, false}}},
        {"unticking the optimiser unticks its tables",
         {{2, "H13"}, {2, "H15"}, {1, "H12"}},
         {{{1, "H12"}, false}, {{2, "H13"}, false}, {{2, "H15"}, false}}},
        {"unticking the optimiser's last table unticks it",
         {{2, "H13"}, {2, "H15"}, {2, "H15"}, {2, "H13"}},
         {{{1, "H12"}, false}}},
        {"a feed, a screen, a table, a feedbank and the feeding sheet's option are independent",
         {{2, "Corn silage"}, {1, "H11"}, {2, "Fat"}, {1, "My feeds"}, {2, "In column parts"}, {1, "H11"}, {1, "Feeding Sheet"},
          {2, "In column parts"}},
         {{{1, "H6"}, false},
          {{2, "Corn silage"}, true},
          {{1, "H11"}, false},
          {{1, "Library"}, false},
          {{1, "My feeds"}, true},
          {{2, "Fat"}, true},
          {{1, "Feeding Sheet"}, true},
          {{2, "In column parts"}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(MakeSource());
        for (const Step& s : c.clicks) Click(s.col, s.text);
        for (const auto& [at, ticked] : c.expect) EXPECT_EQ(Ticked(at.col, at.text), ticked) << at.text;
    }
}

TEST_F(PrintSelectionTest, ToggleWithoutTheGridEventsCascadesAlike) {
    // With the grid's event removed, an attached handler can no longer do the cascade, so whatever
    // happens to the title below is the work of Toggle itself.
    grid.CheckToggled = nullptr;
    const int minerals = RowOf(2, "Minerals");
    EXPECT_TRUE(PrintSelectionChecks::Toggle(grid, minerals, 2));
    EXPECT_TRUE(Ticked(1, "Diet Summary"));
    EXPECT_TRUE(PrintSelectionChecks::Toggle(grid, minerals, 2));
    EXPECT_FALSE(Ticked(1, "Diet Summary"));
    EXPECT_FALSE(PrintSelectionChecks::Toggle(grid, RowOf(0, "H3"), 0));  // no box
    EXPECT_FALSE(PrintSelectionChecks::Toggle(grid, 0, 1));              // the heading's
}

// ----- Refresh of the feed block ------------------------------------------------------------------

TEST_F(PrintSelectionTest, AGrowingRationOpensRowsAndKeepsTicksByName) {
    Build(MakeSource(Feeds(5)));
    const int rows = grid.Rows();
    // The old end of the block is kept as a number because the refresh changes the layout. The
    // rows below are checked against it: five feeds take six rows, eight take eight, so all of
    // them move down by two.
    const int optimiser = layout.feedBlockEnd;
    for (const char* screen : {"H6", "H8", "H11"}) Click(1, screen);
    Click(2, "Feed 2");
    Click(2, "Feed 5");
    // Ticks the optimiser's title as well through the cascade, which is why H12 is expected to be
    // ticked after the rows have moved.
    Click(2, "H14");
    Click(1, "Library");

    // Eight feeds, reordered, two of the old ones gone.
    const std::vector<std::string> grown = {"Feed 5", "New A", "Feed 1", "Feed 2", "New B", "Feed 3", "New C", "New D"};
    RefreshRationRows(grid, layout, grown);
    feedCount = 8;

    EXPECT_EQ(grid.Rows(), rows + 2);
    EXPECT_EQ(layout.feedBlockEnd, optimiser + 2);
    EXPECT_EQ(layout.feedBlockEnd - layout.feedRowFirst, 8);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(grid.TextMatrix(layout.feedRowFirst + s, 1), "H" + std::to_string(6 + s));
        // H6, H8 and H11 were ticked, which are places 0, 2 and 5 of the block. Screen ticks stay
        // with their rows, while feed ticks travel with the names.
        EXPECT_EQ(grid.CellChecked(layout.feedRowFirst + s, 1), s == 0 || s == 2 || s == 5 ? CheckChecked : CheckUnchecked);
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(grid.TextMatrix(layout.feedRowFirst + k, 2), grown[size_t(k)]);
        // Feed 5 moves from the fifth place to the first and Feed 2 from the second to the fourth.
        // Ticks kept by row would land on New A and New B instead.
        EXPECT_EQ(grid.CellChecked(layout.feedRowFirst + k, 2),
                  grown[size_t(k)] == "Feed 5" || grown[size_t(k)] == "Feed 2" ? CheckChecked : CheckUnchecked);
    }
    // The rows opened carry no screen box and no mark; the line is under the new last row.
    EXPECT_EQ(grid.CellChecked(layout.feedRowFirst + 7, 1), CheckNone);
    EXPECT_EQ(grid.RowOutlineLevel(layout.feedRowFirst + 7), 0);
    EXPECT_TRUE(grid.HasBorder(layout.feedBlockEnd - 1, 1, BorderSide::Bottom));
    // Row 5 of the block was its last before the refresh. The line it had then must be taken away,
    // or it would cut through the longer block.
    EXPECT_FALSE(grid.HasBorder(layout.feedRowFirst + 5, 1, BorderSide::Bottom));

    // The optimiser and feedbank rows moved down by two with everything they hold.
    EXPECT_EQ(grid.TextMatrix(optimiser + 2, 1), "H12");
    EXPECT_TRUE(Ticked(1, "H12"));
    EXPECT_TRUE(Ticked(2, "H14"));
    EXPECT_EQ(grid.RowOutlineLevel(optimiser + 3), kSubItemRowMark);
    EXPECT_TRUE(grid.HasBorder(optimiser + 4, 0, BorderSide::Bottom));
    const int banks = RowOf(0, "H16");
    EXPECT_EQ(banks, optimiser + 5);
    EXPECT_TRUE(grid.IsSubtotal(banks));
    EXPECT_EQ(grid.RowOutlineLevel(banks), kGroupRowMark);
    EXPECT_TRUE(grid.CellFont(banks, 2).Bold);
    EXPECT_TRUE(Ticked(1, "Library"));

    // The walk reads the new block: screen 1 over the two ticked feeds, at their new places.
    Click(2, "Fat");
    const PrintSelectionWalk walk = Walk();
    ASSERT_EQ(walk.refusal, -1);
    std::vector<std::string> words;
    for (const PrintSection& s : walk.sections) words.push_back(s.word);
    // The feed numbers are the new places, 1 for Feed 5 and 4 for Feed 2, each under all three
    // ticked screens. Only then come the optimiser table and the feedbank with its table.
    EXPECT_EQ(words, (std::vector<std::string>{"Fedgeneral\t1", "Fedgeneral\t4", "Fedprotein\t1", "Fedprotein\t4",
                                               "Fedfat\t1", "Fedfat\t4", "Opt\tH12 - H14\tminvit", "Fdb1\t9"}));
}

// The opened rows have no screen of their own and lie directly under H11's row, so a cascade that
// searched upwards for a title could take H11 for theirs.
TEST_F(PrintSelectionTest, AFeedInAnOpenedRowTicksAndUnticksNoScreen) {
    Build(MakeSource(Feeds(5)));
    RefreshRationRows(grid, layout, Feeds(8));
    Click(1, "H11");
    Click(2, "Feed 6");
    Click(2, "Feed 8");
    // The second click leaves Feed 8 unticked. If feeds counted as sub-items of a screen,
    // unticking one might untick H11 above, which must stay ticked.
    Click(2, "Feed 8");
    EXPECT_TRUE(Ticked(1, "H11"));
    EXPECT_TRUE(Ticked(2, "Feed 6"));
    Click(2, "Feed 6");
    EXPECT_TRUE(Ticked(1, "H11"));
    Click(1, "H11");
    Click(2, "Feed 7");
    EXPECT_FALSE(Ticked(1, "H11"));
}

TEST_F(PrintSelectionTest, AShrinkingRationKeepsTheScreenRows) {
    struct Case {
        int before, after, blockRows;
    };
    // The block never falls below the six screen rows: 7 feeds need 7 rows, but 3 or 0 still leave
    // 6. The pair 3 to 3 checks that a refresh without any change moves nothing.
    for (const Case c : {Case{8, 3, 6}, Case{8, 7, 7}, Case{5, 3, 6}, Case{3, 3, 6}, Case{7, 0, 6}}) {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
        Build(MakeSource(Feeds(c.before)));
        const int rows = grid.Rows();
        const int optimiser = layout.feedBlockEnd;
        Click(1, "H6");
        Click(2, "Feed 1");
        Click(2, "H15");
        RefreshRationRows(grid, layout, Feeds(c.after));
        feedCount = c.after;

        EXPECT_EQ(layout.feedBlockEnd - layout.feedRowFirst, c.blockRows);
        // The grid loses just the rows the block gave up. From 8 to 3 feeds the block end goes
        // from 23 to 21 and the grid is two rows shorter; from 5 to 3 it keeps its size.
        EXPECT_EQ(grid.Rows(), rows - (optimiser - layout.feedBlockEnd));
        EXPECT_EQ(grid.TextMatrix(layout.feedBlockEnd, 1), "H12");
        EXPECT_EQ(RowOf(0, "H16"), layout.feedBlockEnd + 3);
        EXPECT_TRUE(Ticked(2, "H15"));
        for (int r = layout.feedRowFirst; r < layout.feedBlockEnd; ++r) {
            const int k = r - layout.feedRowFirst + 1;
            EXPECT_EQ(grid.TextMatrix(r, 2), k <= c.after ? "Feed " + std::to_string(k) : "");
            // Rows past the last feed lose their box as well as their text, otherwise an empty row
            // could still be ticked. Feed 1 keeps its tick in every case that still has a feed.
            EXPECT_EQ(grid.CellChecked(r, 2), k > c.after ? CheckNone : k == 1 ? CheckChecked : CheckUnchecked);
        }
        for (int s = 0; s < 6; ++s) EXPECT_EQ(grid.TextMatrix(layout.feedRowFirst + s, 1), "H" + std::to_string(6 + s));
        EXPECT_TRUE(grid.HasBorder(layout.feedBlockEnd - 1, 1, BorderSide::Bottom));

        const PrintSelectionWalk walk = Walk();
        // H6 was ticked before the refresh and stays so. With no feeds left, the tick on Feed 1 is
        // gone too, and the walk must refuse the lone screen rather than send a feed that no
        // longer exists.
        if (c.after == 0) {
            EXPECT_EQ(walk.refusal, kMsgScreenOrOptimiser);  // a screen left without a feed
        } else {
            ASSERT_EQ(walk.refusal, -1);
            EXPECT_EQ(walk.sections.front().word, "Fedgeneral\t1");
        }
    }
}

}  // namespace
