// The report framework: the entry points for the results view and for print, the dispatcher by
// exact key, the view choice, build errors caught and shown with the report's name, and the
// per-feed tables showing the ration's own results whatever was calculated last.
#include "model/model_runs.h"
#include "report_test_support.h"
#include "reports/report_cells.h"

using reporttest::MakeFeedList;
using reporttest::ReportTest;

namespace {

class ReportFrameworkTest : public ReportTest {
protected:
    // Compares whole cell texts, so a word inside a longer text does not count; a grid without
    // cells gives false.
    bool AnyCellHolds(const Grid& grid, const std::string& text) {
        for (const auto& row : Texts(grid))
            for (const auto& cell : row)
                if (cell == text) return true;
        return false;
    }
};

TEST_F(ReportFrameworkTest, OnlineBuildSetsTheStateAndUsesTheScreenFontAndColours) {
    g::Prefs.SetFontName("Screen Sans");
    g::Prefs.SetFontSize(9);
    g::Prefs.SetRptFontName("Paper Serif");
    g::Prefs.SetBackColor(RGB(250, 250, 240));
    // Row 1 and column 2 are hidden beforehand, so the loops at the end of the test show that a
    // build undoes hiding left by earlier content.
    table.SetRows(3);
    table.SetCols(3);
    table.SetRowHidden(1, true);
    table.SetColHidden(2, true);

    Show("protpools", 1);

    EXPECT_EQ(g::RptIndex, Index("protpools"));
    EXPECT_EQ(g::RptViewIndex, 1);
    EXPECT_EQ(g::RptMode, "online");
    EXPECT_EQ(g::RptGrid, &table);
    EXPECT_EQ(g::RptHeadGrid, &head);
    EXPECT_TRUE(table.Redraw());
    EXPECT_EQ(table.Font().Name, "Screen Sans");
    EXPECT_EQ(table.Font().Size, 9);
    EXPECT_EQ(table.BackColor(), RGB(250, 250, 240));
    EXPECT_EQ(table.GridLines(), GridLinesNone);
    // Three rows above the feeds, the ration's six feeds in rows 3 to 8, and the total in row 9.
    EXPECT_EQ(table.Rows(), 6 + 4);
    for (int row = 0; row < table.Rows(); ++row) EXPECT_FALSE(table.RowHidden(row)) << row;
    for (int col = 0; col < table.Cols(); ++col) EXPECT_FALSE(table.ColHidden(col)) << col;
    EXPECT_EQ(table.TextMatrix(0, 1), "Protein Fractions - % of Crude Protein");
}

TEST_F(ReportFrameworkTest, TheWholeTableTakesThePreferredStyleOfItsModeAndFittedSizes) {
    // The two modes get different styles, so a build that read the other mode's preference would
    // fail on every cell.
    g::Prefs.SetFontType("Bold");
    g::Prefs.SetRptFontType("Italic");

    const Grid& shown = Show("kp");
    const Grid& printed = Print("kp");

    // Both grids can be checked together because Show and Print build into separate grids; the
    // second build does not overwrite the first.
    for (const Grid* grid : {&shown, &printed}) {
        const bool print = grid == &printed;
        for (int row = 0; row < grid->Rows(); ++row)
            for (int col = 0; col < grid->Cols(); ++col) {
                EXPECT_EQ(grid->CellFont(row, col).Bold, !print) << row << "," << col;
                EXPECT_EQ(grid->CellFont(row, col).Italic, print) << row << "," << col;
            }
        // Reads the stored width itself; -1 here stands for a column the build never gave a size.
        for (int col = 0; col < grid->Cols(); ++col) EXPECT_NE(grid->State().ColList[col].Width, -1) << col;
        EXPECT_GT(grid->ColWidth(0), grid->ColWidth(2)) << "the long diet labels widen the name column";
    }
    g::Prefs.SetFontType("BoldItalic");
    const Grid& both = Show("pe");
    EXPECT_TRUE(both.CellFont(0, 0).Bold);
    EXPECT_TRUE(both.CellFont(8, 8).Italic);
}

TEST_F(ReportFrameworkTest, AKeyDifferingOnlyInCaseBuildsAnEmptyGridWithRepaintingOn) {
    Show("protpools");
    // Only the catalogue's spelling changes, and the index is looked up again under the new one.
    // The table still holds the report built just before, so zero rows and columns show that it
    // was emptied, not merely left alone.
    g::ReportDefs(Index("protpools")).key = "ProtPools";

    ShowReportInTab(Index("ProtPools"), table, head);

    EXPECT_EQ(table.Rows(), 0);
    EXPECT_EQ(table.Cols(), 0);
    EXPECT_TRUE(table.Redraw());
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ReportFrameworkTest, PrintIndexZeroChangesOnlyTheMode) {
    // Three builds leave distinct traces: the preview holds "kp", while the table and the build
    // state belong to "pe" at view 0.
    Show("carbpools", 2);
    Print("kp");
    const auto printed = Texts(preview);
    ShowReportInTab(Index("pe"), table, head);
    const auto shown = Texts(table);

    // View 1 is passed on purpose: the view index stays 0 below, so with report index 0 the view
    // argument is ignored too.
    BuildReportForPrint(0, 1, preview);

    EXPECT_EQ(g::RptMode, "print");
    EXPECT_EQ(g::RptIndex, Index("pe"));
    EXPECT_EQ(g::RptViewIndex, 0);
    EXPECT_EQ(g::RptGrid, &table);
    EXPECT_EQ(Texts(preview), printed);
    EXPECT_EQ(Texts(table), shown);
}

TEST_F(ReportFrameworkTest, PrintUsesTheReportFontAndShowsHiddenRowsOnlyForTheFirstTwoEntries) {
    g::Prefs.SetFontName("Screen Sans");
    g::Prefs.SetRptFontName("Paper Serif");
    g::Prefs.SetRptFontSize(8);

    Print("protpools", 2);
    EXPECT_EQ(g::RptMode, "print");
    EXPECT_EQ(g::RptViewIndex, 2);
    EXPECT_EQ(g::RptGrid, &preview);
    EXPECT_EQ(preview.Font().Name, "Paper Serif");
    EXPECT_EQ(preview.Font().Size, 8);
    EXPECT_EQ(preview.GridLines(), GridLinesNone);
    EXPECT_EQ(preview.GridLinesFixed(), GridLinesNone);
    EXPECT_TRUE(preview.RowHidden(0)) << "the title row is hidden in print";
    EXPECT_EQ(preview.TextMatrix(0, 1), "Protein Fractions - Amounts (kg/d)");

    // The same report as the catalogue's second entry.
    std::swap(g::ReportDefs(2), g::ReportDefs(Index("protpools")));
    // The title row's visibility in print follows the position in the catalogue, not the key: the
    // report that hid row 0 at its own index shows it at index 2.
    BuildReportForPrint(2, 2, preview);
    EXPECT_FALSE(preview.RowHidden(0));
    EXPECT_EQ(preview.TextMatrix(0, 1), "Protein Fractions - Amounts (kg/d)");

    // Online the title shows at any index.
    std::swap(g::ReportDefs(2), g::ReportDefs(7));
    // The second swap has moved the report from entry 2 to entry 7, outside the first two, where
    // print would hide the title.
    Show("protpools");
    EXPECT_FALSE(table.RowHidden(0));
}

TEST_F(ReportFrameworkTest, AChosenViewIsClampedToTheEntrysViews) {
    const int16_t fa = Index("fa");
    // The highest view of this entry is 6, so 9 becomes 6 and -3 becomes 0, while 4 lies in range
    // and is kept.
    SetReportView(fa, 9);
    EXPECT_EQ(g::ReportDefs(fa).view, 6);
    SetReportView(fa, -3);
    EXPECT_EQ(g::ReportDefs(fa).view, 0);
    SetReportView(fa, 4);
    EXPECT_EQ(g::ReportDefs(fa).view, 4);
    SetReportView(Index("kp"), 2);
    EXPECT_EQ(g::ReportDefs(Index("kp")).view, 0) << "a report without views has only view 0";
}

TEST_F(ReportFrameworkTest, AMissingLabelRowStopsTheBuildWithABoxNamingTheReport) {
    UseChangedDictionary(
        "DELETE FROM tblRptLabels WHERE ID = (SELECT max(ID) FROM tblRptLabels WHERE rptkey = 'protpools');");
    ui.AnswerMsgBox(ui::AnswerOK);

    Show("protpools");

    // An ASSERT, because the lines below index into the log and must not run when no box was
    // shown.
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Protein Fractions Error");
    EXPECT_EQ(ui.Log[0].Prompt, "3021 - No current record (label 15 of \"protpools\")");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    // The partial table stays: the feeds and their values are there, the totals label is not.
    EXPECT_TRUE(table.Redraw());
    // The grid already has its full ten rows when the last label is looked up, so the failure
    // leaves row 9 present but unnamed.
    EXPECT_EQ(table.Rows(), 10);
    EXPECT_EQ(table.TextMatrix(3, 0), "Corn Silage");
    EXPECT_EQ(table.TextMatrix(3, 1), "8.50");
    EXPECT_EQ(table.TextMatrix(9, 0), "");

    // The program goes on: with the full dictionary the next build is whole.
    g::dbDict = store::Database::Open(std::string(KESTROVA_PROGRAM_FOLDER) + "VKTDict.mdb", true);
    Show("protpools");
    EXPECT_EQ(table.TextMatrix(9, 0), "Total Diet");
}

TEST_F(ReportFrameworkTest, AFailedLabelQueryNeverReadsAnotherQuerysRows) {
    // The shared dictionary recordset holds the unit labels; the label table cannot be read.
    OpenSharedRecordset("dict", "Select Metric as rptLabel, * from tblMeasures");
    // The table is dropped only after the shared recordset has been filled. Its rows carry a
    // column named rptLabel, so a build that went on after the failed query would find plausible
    // labels there and write units into the report.
    UseChangedDictionary("DROP TABLE tblRptLabels;");
    ui.AnswerMsgBox(ui::AnswerOK);

    Show("carbferm");

    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Carbohydrate Fermentation in the Rumen Error");
    // rfind with start position 0 is a prefix test: the error number is fixed, the rest of the
    // message is not.
    EXPECT_EQ(ui.Log[0].Prompt.rfind("3078 - ", 0), 0u) << ui.Log[0].Prompt;
    EXPECT_TRUE(table.Redraw());
    EXPECT_FALSE(AnyCellHolds(table, "Metric"));
    EXPECT_FALSE(AnyCellHolds(table, "MJ"));
    EXPECT_EQ(table.TextMatrix(0, 1), "") << "no label was written";
    EXPECT_EQ(table.TextMatrix(2, 0), "") << "no feed row was written after the failed query";
}

TEST_F(ReportFrameworkTest, ABadCatalogueIndexIsReportedAndTheGridPaintsAgain) {
    table.SetRedraw(true);
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);

    // No catalogue entry can supply a name for these indexes, so the box titles fall back to the
    // number itself.
    ShowReportInTab(99, table, head);
    BuildReportForPrint(-4, 0, preview);

    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[0].Prompt, "9 - Subscript out of range");
    EXPECT_EQ(ui.Log[0].Title, "Report 99 Error");
    EXPECT_EQ(ui.Log[1].Title, "Report -4 Error");
    EXPECT_TRUE(table.Redraw());
    // The print build leaves its mode set even though it failed.
    EXPECT_EQ(g::RptMode, "print");
}

TEST_F(ReportFrameworkTest, AViewTheTableDoesNotHaveIsABuildError) {
    // Print takes the caller's view as it stands; protein pools have three views.
    ui.AnswerMsgBox(ui::AnswerOK);
    // Views count from 0, so 0 to 2 exist and 3 is the first one outside. SetReportView would have
    // clamped it.
    Print("protpools", 3);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, "9 - Subscript out of range");
    EXPECT_EQ(ui.Log[0].Title, "Protein Fractions Error");
}

TEST_F(ReportFrameworkTest, PerFeedTablesShowTheRationsResultsWhenAnotherListWasCalculatedLast) {
    // The expected texts are taken while the ration's own results are the ones held.
    const auto expected = Texts(Show("protpools", 2));
    const auto expectedFa = Texts(Show("fa", 3));

    // A two-feed feedbank calculated after the ration: FeedResults now holds its two results.
    FeedBank feedbank = MakeFeedList("FB", 5, {fixtures::GrassHay(3), fixtures::BarleyGrain(4)});
    DoCalc(feedbank);
    // Without these two checks the test could pass with the ration's results still in place and
    // prove nothing.
    ASSERT_FALSE(HeldResultsAreRation());
    ASSERT_EQ(g::FeedResults.UBound(), 2);

    EXPECT_EQ(Texts(Show("protpools", 2)), expected);
    EXPECT_TRUE(HeldResultsAreRation()) << "the ration was calculated again";
    // The Show above brought the ration's results back, so the feedbank has to be calculated again
    // before the second report is tried.
    DoCalc(feedbank);
    EXPECT_EQ(Texts(Show("fa", 3)), expectedFa);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ReportFrameworkTest, WhenTheRationCannotBeCalculatedTheTablesShowZerosNotAnotherListsFigures) {
    FeedBank feedbank = MakeFeedList("FB", 5, {fixtures::GrassHay(3), fixtures::BarleyGrain(4)});
    // The feedbank is calculated while the engine can still run; only then is the program folder
    // pointed at a place without a library. Its figures are what a report would wrongly show.
    DoCalc(feedbank);
    ResetModelRuns();
    g::AppFolder = folder + "no-library/";
    ui.AnswerMsgBox(ui::AnswerOK);  // the engine's box
    ui.AnswerMsgBox(ui::AnswerOK);  // the run's box

    Grid& grid = Show("carbpools", 2);

    // Both boxes come from the calculation, the engine's first; the report itself goes on and adds
    // none.
    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[0].Title, "CalcEngine Error");
    EXPECT_EQ(ui.Log[1].Title, "DoCalc Error");
    ASSERT_EQ(grid.Rows(), 10);
    EXPECT_EQ(grid.TextMatrix(3, 0), "Corn Silage");
    for (int row = 3; row < grid.Rows(); ++row)
        for (int col = 1; col < grid.Cols(); ++col)
            EXPECT_EQ(grid.TextMatrix(row, col), "0.00") << row << "," << col;
}

TEST_F(ReportFrameworkTest, AnIndexOutsideTheRationIsAnErrorNotARead) {
    // The ration has six feeds counted from 1, so 0 and 7 are the nearest indexes outside on
    // either side.
    EXPECT_THROW(RationFeedResult(0), RunTimeError);
    EXPECT_THROW(RationFeedResult(7), RunTimeError);
    EXPECT_THROW(RationFeedValues(7), RunTimeError);
    EXPECT_THROW(RationFeedName(-1, 30, true), RunTimeError);
    // A ration whose count says more feeds than its lists hold.
    g::RationBank.NumberFeeds = 8;
    for (int box = 0; box < 3; ++box) ui.AnswerMsgBox(ui::AnswerOK);  // the model run's two, the table's
    Show("kp");
    ASSERT_EQ(ui.Log.size(), 3u);
    // The table's own error comes after those of the model run, so it is the last entry in the
    // log.
    EXPECT_EQ(ui.Log.back().Prompt, "9 - Subscript out of range");
    EXPECT_EQ(ui.Log.back().Title, "Passage Rates Error");
    EXPECT_TRUE(table.Redraw());
}

// The tables window's part of printing a feed-data table.
class RecordingTablesWindow : public ReportTablesWindow {
public:
    // Notes the arguments and the grid's font at the moment of the call, then draws a small table
    // that the test can recognise in the preview.
    void PrintFeedTable(Grid& grid, int16_t tab, const std::string& viewKey) override {
        target = &grid;
        printTab = tab;
        key = viewKey;
        fontName = grid.Font().Name;
        grid.SetRows(2);
        grid.SetCols(2);
        grid.SetTextMatrix(0, 0, "Protein");
    }
    Grid* target = nullptr;
    int16_t printTab = 0;
    std::string key, fontName;
};

TEST_F(ReportFrameworkTest, AFeedTableForPrintIsDrawnByTheTablesWindowIntoThePreparedPreviewGrid) {
    g::Prefs.SetRptFontName("Paper Serif");
    // An online build first, so that the mode and index have known values which the feed table
    // must not change.
    Show("pe");
    RecordingTablesWindow window;
    SetReportTables(&window);
    preview.SetRows(4);
    preview.SetCols(4);
    preview.SetTextMatrix(3, 3, "old");

    // The first argument reaches the window as the text key "3", the second as the tab number 2.
    BuildFeedbankTableForPrint(3, 2, preview);

    EXPECT_EQ(window.target, &preview);
    EXPECT_EQ(window.printTab, 2);
    EXPECT_EQ(window.key, "3");
    EXPECT_EQ(window.fontName, "Paper Serif") << "the grid was prepared before the window drew";
    EXPECT_EQ(preview.GridLines(), GridLinesNone);
    EXPECT_EQ(preview.TextMatrix(0, 0), "Protein");
    EXPECT_EQ(g::RptGrid, &preview);
    EXPECT_EQ(g::RptMode, "online") << "the build state stays as it was";
    EXPECT_EQ(g::RptIndex, Index("pe"));
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ReportFrameworkTest, AFeedTableForPrintWithoutATablesWindowIsReported) {
    // The box takes its title from the feed data types, so they are loaded first; type 1 gives
    // "Carbohydrate Error".
    LoadFBDataTypes();
    ui.AnswerMsgBox(ui::AnswerOK);
    BuildFeedbankTableForPrint(1, 2, preview);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt.rfind("91 - ", 0), 0u);
    EXPECT_EQ(ui.Log[0].Title, "Carbohydrate Error");
}

}  // namespace
