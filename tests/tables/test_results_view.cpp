// The results view of the tables window: its tabs, its builds, the view selector, the caption, the
// sheets' rows and the reports following every accepted change in the other windows.
#include <gtest/gtest.h>

#include "model/feed_lists.h"
#include "reports/report_state.h"
#include "tables_test_support.h"

namespace {

using tablestest::TablesTest;

TEST_F(TablesTest, TheResultsViewHasOneTabPerCatalogueEntryInCatalogueOrder) {
    // The two show flags are set to opposite values first, so the count below proves that show
    // decides nothing about which tabs exist. Tabs counts from 0 and ReportDefs from 1, hence the
    // i - 1: catalogue entry 1 is Tabs[0].
    g::ReportDefs(3).show = 0;
    g::ReportDefs(4).show = 1;
    TablesForm& tables = OpenResults();
    ASSERT_EQ(static_cast<int>(tables.Tabs.size()), g::ReportDefs.UBound());
    for (int i = 1; i <= g::ReportDefs.UBound(); ++i) {
        EXPECT_EQ(tables.Tabs[size_t(i - 1)].Key, g::ReportDefs(i).key);
        EXPECT_EQ(tables.Tabs[size_t(i - 1)].Caption, g::ReportDefs(i).tab);
    }
    EXPECT_EQ(tables.PassTabIndx(), 1);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(tables.IconNumber, 20);
    EXPECT_FALSE(tables.StatusVisible);
    EXPECT_EQ(tables.vsgTab[1].TabText(true), FreshBuild(1));
}

TEST_F(TablesTest, EmptyKeysReadBackAsTheFirstReportAndTheResults) {
    // The window is loaded but not shown here, so the fallback has to come from the key properties
    // themselves and not from a build of the report.
    auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
    tables.SetPassTabKey("");
    EXPECT_EQ(tables.PassTabKey(), "znrpt");
    tables.SetPassViewKey("");
    EXPECT_EQ(tables.PassViewKey(), "reports");
    EXPECT_EQ(tables.PassTabIndx(), 1);
}

TEST_F(TablesTest, SwitchingTabsBuildsTheReportOnceAndReclickingBuildsNothing) {
    TablesForm& tables = OpenResults();
    // Taken after the window is open, so the build made by opening is not counted. The click on a
    // new tab then adds exactly one, and the second click on the same tab adds none and leaves the
    // table as it was.
    const int builds = tables.ReportBuilds;
    const int aa = Index("aa");
    tables.TabClick(aa);
    EXPECT_EQ(tables.ReportBuilds, builds + 1);
    EXPECT_EQ(tables.PassTabKey(), "aa");
    EXPECT_EQ(tables.PassTabIndx(), aa);
    const std::string shown = tables.vsgTab[1].TabText(true);
    EXPECT_EQ(shown, FreshBuild(aa));

    tables.TabClick(aa);
    EXPECT_EQ(tables.ReportBuilds, builds + 1);
    EXPECT_EQ(tables.vsgTab[1].TabText(true), shown);
}

TEST_F(TablesTest, AViewClickInTheHeadGridShowsAndStoresThatView) {
    const int16_t pools = Index("protpools");
    TablesForm& tables = OpenResults("protpools");
    ASSERT_TRUE(tables.HeadVisible);
    Grid& head = tables.vsgTab[0];
    // The head grid has one column per view of the report, and the column number is the stored
    // view, both counted from 0. The checks work as a radio group: checking one column unchecks
    // the one before.
    ASSERT_EQ(head.Cols(), static_cast<int>(g::ReportDefs(pools).views.size()));
    EXPECT_EQ(head.CellChecked(0, 0), CheckChecked);
    EXPECT_EQ(head.CellChecked(0, 2), CheckUnchecked);
    const std::string before = tables.vsgTab[1].TabText(true);

    // The click falls on row 0, column 2, so view 2, the third one, is stored in the catalogue
    // entry. The table has to differ from the earlier one as well as match a fresh build;
    // otherwise a click that stored the view without redrawing could go unnoticed.
    head.UserMouseDown(MouseLeft, 0, 10, 10, 0, 2);
    EXPECT_EQ(g::ReportDefs(pools).view, 2);
    EXPECT_EQ(head.CellChecked(0, 2), CheckChecked);
    EXPECT_EQ(head.CellChecked(0, 0), CheckUnchecked);
    EXPECT_NE(tables.vsgTab[1].TabText(true), before);
    EXPECT_EQ(tables.vsgTab[1].TabText(true), FreshBuild(pools));
}

TEST_F(TablesTest, AStoredViewOrTabOutsideTheCatalogueIsClamped) {
    const int16_t fa = Index("fa");
    // 40 lies past the last view. Opening the report writes the clamped number back into the
    // catalogue, so a report with n views ends up holding n - 1, and the table still gets rows.
    g::ReportDefs(fa).view = 40;
    TablesForm& tables = OpenResults("fa");
    EXPECT_EQ(g::ReportDefs(fa).view, static_cast<int16_t>(g::ReportDefs(fa).views.size() - 1));
    EXPECT_GT(tables.vsgTab[1].Rows(), 0);

    // The first window is dropped so that the next one starts from its key alone. An unknown key
    // falls back to position 1, and PassTabKey then reads back the key of the report really shown,
    // not the one asked for.
    g::Forms.Clear();
    TablesForm& other = OpenResults("no such report");
    EXPECT_EQ(other.PassTabIndx(), 1);
    EXPECT_EQ(other.PassTabKey(), "znrpt");
    // The clipboard's rebuild of a position the window does not show builds nothing.
    const int builds = other.ReportBuilds;
    other.ShowReportInTab(99);
    EXPECT_EQ(other.ReportBuilds, builds);
}

TEST_F(TablesTest, TheDietSummaryToggleFlipsShowAndItsCaption) {
    const int16_t summary = Index("dietsumm");
    g::ReportDefs(summary).show = 0;
    TablesForm& tables = OpenResults("dietsumm");
    EXPECT_TRUE(tables.cmdTab[0].Visible);
    // The caption names the state the button leads to or leaves by way of two texts: Cmd0 while
    // show is 0, Fra2 with the tooltip Grd1 once it is 1.
    EXPECT_EQ(tables.cmdTab[0].Caption, tables.Texts.Cmd0);
    tables.ButtonClick(0);
    EXPECT_EQ(g::ReportDefs(summary).show, 1);
    EXPECT_EQ(tables.cmdTab[0].Caption, tables.Texts.Fra2);
    EXPECT_EQ(tables.cmdTab[0].ToolTip, tables.Texts.Grd1);
    // A stored value other than 0 or 1 counts as on, so 5 becomes 0. Toggling by 1 - show would
    // give -4 here.
    g::ReportDefs(summary).show = 5;
    tables.ButtonClick(0);
    EXPECT_EQ(g::ReportDefs(summary).show, 0);
}

TEST_F(TablesTest, TheUsersCloseKeepsTheResultsAndBringsTheFirstReportUp) {
    TablesForm& tables = OpenResults("mv");
    // A close by the user is refused, which is why Unload returns false, and the window goes back
    // to the first report instead. The second close finds that report already up and must not
    // build it again. Only the unload from code goes through, and it also empties ChildOnRight.
    EXPECT_FALSE(g::Forms.Unload(tables, CloseReason::CloseBox));
    EXPECT_EQ(tables.PassTabKey(), "znrpt");
    const int builds = tables.ReportBuilds;
    EXPECT_FALSE(g::Forms.Unload(tables, CloseReason::CloseBox));
    EXPECT_EQ(tables.ReportBuilds, builds);
    EXPECT_TRUE(g::Forms.Unload(tables, CloseReason::Code));
    EXPECT_EQ(g::frmMain.ChildOnRight, "");
}

// ----- The caption

struct CaptionCase {
    // Becomes the ending of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    int32_t type;
    int16_t metric;
    // 0 puts the crude protein in the caption, 1 the true protein. It matters only for the
    // lactating cow, whose caption is the one that lists milk.
    int16_t trueProtein;
    const char* caption;
};

class ReportCaption : public TablesTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ReportCaption, NamesTheAnimal) {
    const CaptionCase& c = GetParam();
    g::Animal.AnimalType = c.type;
    // The same figures are set for each case, milk and days pregnant included. A dry cow with 40
    // of milk still shows no milk, so the animal type picks the items, not whether a value is
    // zero.
    g::Animal.CurrentWeight = 650;
    // The gain shown is a little less than a thousandth of this value: 200 gives 0.19, not 0.20,
    // and 800 gives 0.77 in the separator test below.
    g::Animal.AverageDailyGain = 200;
    g::Animal.DaysPregnant = 240;
    g::Animal.MilkProduction = 40;
    g::Animal.Butterfat = 3.7f;
    g::Animal.CrudeProtein = 3.2f;
    g::Animal.TrueProtein = 3.05f;
    g::Animal.TrueProteinSwitch.Value = c.trueProtein;
    g::CurrentSession.Metric = c.metric;
    // Opened only after the animal and the units are set, because the window's own caption is
    // compared too and nothing rebuilds it afterwards.
    TablesForm& tables = OpenResults();
    EXPECT_EQ(tables.Results().BuildReportCaption(), c.caption);
    EXPECT_EQ(tables.Caption(), c.caption);
}

// The imperial figures fit a factor of 2.205: 40 x 2.205 = 88.20 and 650 x 2.205 = 1433.25, shown
// as 1433. A factor of 2.2046 would give 88.18 for the milk and fail the case.
INSTANTIATE_TEST_SUITE_P(
    Animals, ReportCaption,
    ::testing::Values(
        CaptionCase{"LactatingMetric", 2, kYes, 0,
                    "Lactating Cow: Body Weight=650 kg,Daily Gain=0.19 kg/d,Milk=40.00 kg,Milk Fat=3.70%,"
                    "Milk Crude Protein=3.20%"},
        CaptionCase{"LactatingImperialTrueProtein", 2, kNo, 1,
                    "Lactating Cow: Body Weight=1433 lb,Daily Gain=0.42 lb/d,Milk=88.20 lb,Milk Fat=3.70%,"
                    "Milk True Protein=3.05%"},
        CaptionCase{"DryCow", 3, kYes, 0,
                    "Dry Cow: Body Weight=650 kg,Daily Gain=0.19 kg/d,Days Pregnant=240"},
        CaptionCase{"Heifer", 1, kYes, 0, "Heifer: Body Weight=650 kg,Daily Gain=0.19 kg/d"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablesTest, TheCaptionTakesTheUsersDecimalSeparator) {
    // Only the decimal point changes. The comma between the caption's items stays, so the text
    // holds both kinds: "kg,Daily Gain=0,77".
    g::DecimalSeparator = ",";
    g::Animal.AnimalType = 1;
    g::Animal.CurrentWeight = 300;
    g::Animal.AverageDailyGain = 800;
    EXPECT_EQ(OpenResults().Results().BuildReportCaption(), "Heifer: Body Weight=300 kg,Daily Gain=0,77 kg/d");
}

// ----- Live results

TEST_F(TablesTest, AnAmountTypedInTheRationWindowShowsInTheShownReportAtOnce) {
    auto& ration = g::Forms.Load<RationForm>("ration");
    TablesForm& tables = OpenResults();
    const std::string before = tables.vsgTab[1].TabText(true);
    const float intake = g::DietResult.SumOfDryMatter;

    Grid& grid = ration.vsgRation[0];
    const int amountCol = 2;
    grid.Select(1, amountCol);
    const std::string typed = "35";
    // The amount goes in through the grid's edit and commit, as typing does, because writing to
    // the bank directly would skip the recalculation. Grid row 1 is feed 1.
    ASSERT_TRUE(grid.EditCell(1, amountCol, &typed));
    ASSERT_TRUE(grid.CommitEdit());
    ASSERT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, 35);
    // Guards the comparison below: if the intake had not moved, an unchanged report would prove
    // nothing. The table is then read with no refresh in between.
    ASSERT_NE(g::DietResult.SumOfDryMatter, intake);

    const std::string after = tables.vsgTab[1].TabText(true);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, FreshBuild(1));
}

TEST_F(TablesTest, AnAnimalChangeRebuildsTheShownReportFromTheRationsResults) {
    TablesForm& tables = OpenResults("mep");
    const std::string before = tables.vsgTab[1].TabText(true);
    g::Animal.MilkProduction += 10;
    // The animal is changed directly in the global, so this call has to carry the news: it
    // recalculates and reaches the open window without the test calling the window.
    ReCalcRation();
    const std::string after = tables.vsgTab[1].TabText(true);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, FreshBuild(Index("mep")));
}

TEST_F(TablesTest, AReportIsBuiltFromTheRationEvenWhenAnotherListWasCalculatedLast) {
    TablesForm& tables = OpenResults("pe");
    const std::string rationTable = tables.vsgTab[1].TabText(true);
    // A copy of the ration with its own ID and type, resized to three feeds, so that its
    // calculation replaces the shared results with those of another list.
    FeedBank other = g::RationBank;
    other.ID = 999;
    other.FBType = "FB";
    other.ResizeFeeds(3);
    ASSERT_TRUE(DoCalc(other));
    // Kept by value, since the refresh works with the same global. It has to calculate the ration
    // for its table and then put these results back.
    const DietResult otherResults = g::DietResult;

    tables.PassCmd("refresh");
    EXPECT_EQ(tables.vsgTab[1].TabText(true), rationTable);
    // The results held are the other list's again afterwards.
    EXPECT_EQ(g::DietResult.SumOfDryMatter, otherResults.SumOfDryMatter);
}

// ----- The sheets

class SheetRows : public TablesTest {
protected:
    // A sheet of three named entries shown in the table grid as the sheets lay them out: heading
    // rows (fixed), numbered rows, then the total row with an empty number.
    void ShowSheet(TablesForm& tables, BatchSheet& sheet, int fixedRows) {
        // Call this after OpenResults, as it overwrites the table that the report put there. ReDim
        // keeps slot 0 unused, so entries 1 to 3 match the numbers in column 0.
        sheet.Count = 3;
        sheet.Entries.ReDim(0, 3);
        for (int i = 1; i <= 3; ++i) {
            sheet.Entries(i).Name = "Feed " + std::to_string(i);
            // A common starting value, so that a test can tell the entries that rounding changed
            // from those it left alone.
            sheet.Entries(i).Decimals = 10;
        }
        Grid& table = tables.vsgTab[1];
        // Headings, three entries and the total. With two heading rows that makes 6 rows: entries
        // in rows 2 to 4, the total in row 5.
        table.SetRows(fixedRows + 4);
        table.SetCols(2);
        table.SetFixedRows(fixedRows);
        for (int i = 1; i <= 3; ++i) table.SetTextMatrix(fixedRows + i - 1, 0, std::to_string(i));
    }
};

TEST_F(SheetRows, RenumberingAfterASortKeepsTheSortedOrder) {
    TablesForm& tables = OpenResults("batchmix");
    ShowSheet(tables, g::BatchMixSheet, 1);
    Grid& table = tables.vsgTab[1];
    // Sorted into 3, 1, 2.
    table.SetTextMatrix(1, 0, "3");
    table.SetTextMatrix(2, 0, "1");
    table.SetTextMatrix(3, 0, "2");
    // Column 0 still holds the old entry numbers in their new order, and that is the only record
    // of the sort. The entries are moved to follow it, so old entry 3 becomes entry 1, and then
    // the column is numbered 1 to 3 again. The total row keeps its empty number.
    tables.Results().RenumberSheetRows("batchmix", g::BatchMixSheet);
    EXPECT_EQ(g::BatchMixSheet.Entries(1).Name, "Feed 3");
    EXPECT_EQ(g::BatchMixSheet.Entries(2).Name, "Feed 1");
    EXPECT_EQ(g::BatchMixSheet.Entries(3).Name, "Feed 2");
    EXPECT_EQ(table.TextMatrix(1, 0), "1");
    EXPECT_EQ(table.TextMatrix(3, 0), "3");
    EXPECT_EQ(table.TextMatrix(4, 0), "");
}

TEST_F(SheetRows, SortingTheBatchMixSheetByAHeadingReordersItsEntries) {
    TablesForm& tables = OpenResults("batchmix");
    ShowSheet(tables, g::BatchMixSheet, 1);
    Grid& table = tables.vsgTab[1];
    const char* names[] = {"Hay", "Corn", "Meal"};
    for (int i = 0; i < 3; ++i) table.SetTextMatrix(1 + i, 1, names[i]);
    // The sort has to trigger the renumbering by itself. Hay, Corn, Meal belong to entries 1, 2,
    // 3; sorted they read Corn, Hay, Meal, so the entries become Feed 2, Feed 1, Feed 3.
    table.UserSortByColumn(1);
    EXPECT_EQ(g::BatchMixSheet.Entries(1).Name, "Feed 2");
    EXPECT_EQ(g::BatchMixSheet.Entries(2).Name, "Feed 1");
    EXPECT_EQ(g::BatchMixSheet.Entries(3).Name, "Feed 3");

    // Columns beyond the amount do not sort the batch-mix sheet.
    ShowSheet(tables, g::BatchMixSheet, 1);
    table.SetCols(5);
    // The texts run 3, 2, 1, so a sort that was let through would put "1" on top and turn the
    // entries round.
    for (int i = 0; i < 3; ++i) table.SetTextMatrix(1 + i, 4, std::to_string(3 - i));
    table.UserSortByColumn(4);
    EXPECT_EQ(table.TextMatrix(1, 4), "3");
    EXPECT_EQ(g::BatchMixSheet.Entries(1).Name, "Feed 1");
}

TEST_F(SheetRows, RoundingWritesOnlyTheSelectedEntriesRowsAndRebuildsTheWindowsOwnTab) {
    TablesForm& tables = OpenResults("feeding");
    ShowSheet(tables, g::FeedingSheet, 2);
    Grid& table = tables.vsgTab[1];
    for (int r : {1, 2, 5}) table.SetIsSelected(r, true);  // a heading row, entry 1, the total row
    // A print job left the build state on another report.
    Grid preview;
    BuildReportForPrint(Index("aa"), 0, preview);
    // With the shared grid pointer empty as well, the rebuild can't lean on what the last build
    // left. It has to set index, mode and grid for its own tab.
    g::RptGrid = nullptr;

    // The setter does more than store the code: it writes it to the selected entries and rebuilds
    // the sheet. Row 2 is entry 1 (2 - 2 heading rows + 1); the selected heading and total rows
    // belong to no entry and must be passed over.
    tables.SetPassDecimals(-5);
    EXPECT_EQ(tables.PassDecimals(), -5);
    EXPECT_EQ(g::FeedingSheet.Entries(1).Decimals, -5);
    EXPECT_EQ(g::FeedingSheet.Entries(2).Decimals, 10);
    EXPECT_EQ(g::FeedingSheet.Entries(3).Decimals, 10);
    EXPECT_EQ(g::RptIndex, Index("feeding"));
    EXPECT_EQ(g::RptMode, "online");
    EXPECT_EQ(g::RptGrid, &tables.vsgTab[1]);
}

TEST_F(SheetRows, CancelOnASheetEmptiesIt) {
    TablesForm& tables = OpenResults("batchmix");
    ShowSheet(tables, g::BatchMixSheet, 1);
    // Queued before the click, because the question comes up while ButtonClick runs.
    ui.AnswerMsgBox(ui::AnswerYes);  // the question before the sheet is cleared
    tables.ButtonClick(1);
    EXPECT_EQ(g::BatchMixSheet.Count, 0);
    EXPECT_EQ(g::BatchMixSheet.Entries.UBound(), 0);
}

TEST_F(SheetRows, TheRoundingButtonWithoutRowsSaysSo) {
    TablesForm& tables = OpenResults("feeding");
    ui.AnswerMsgBox(1);
    tables.ButtonClick(2);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], tables.Messages(3).Msg);
    // Without this, an empty message text would match an empty box and the comparison above would
    // still pass.
    EXPECT_FALSE(tables.Messages(3).Msg.empty());
}

}  // namespace
