// The tables window reached through the program's dispatcher, with the real forms: a new session
// and the "reports" key show the results view in the right pane, the constants view's OK hands
// the pane back to it, and a change to a sheet is one the session's close asks to save.
#include <gtest/gtest.h>

#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "shell/splash_form.h"
#include "tables_test_support.h"

namespace {

class TablesCommands : public tablestest::TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // A session closed without a question hands the right pane to the splash.
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"options", [] { return std::make_unique<OptionsForm>(); }},
                            {"splash", [] { return std::make_unique<SplashForm>(); }}});
        InstallCommandDispatcher();
        // A new session is named without its dialog.
        Operations().OpenOrNewDocument = [](const std::string&, int16_t, double&, int16_t) {
            return std::string("Herd B");
        };
        g::CurrentSession.SessionChanged = kNo;
    }

    static TablesForm* Tables() { return g::Forms.Find<TablesForm>(TablesForm::kKey); }

    void ExpectResultsOnTheRight() {
        TablesForm* tables = Tables();
        ASSERT_NE(tables, nullptr);
        EXPECT_EQ(tables->PassViewKey(), "reports");
        EXPECT_EQ(tables->PassTabKey(), "znrpt");
        EXPECT_EQ(static_cast<int>(tables->Tabs.size()), g::ReportDefs.UBound());
        EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
        EXPECT_EQ(g::Forms.RightPaneWindow(), tables);
        EXPECT_EQ(tables->vsgTab[1].TabText(true), FreshBuild(1));
    }
};

TEST_F(TablesCommands, ANewSessionShowsTheResultsViewOnTheRight) {
    DoCommand(cmdkey::kNewSession, -1);
    ExpectResultsOnTheRight();
}

TEST_F(TablesCommands, TheReportsKeyOpensTheResultsAndTheConstantsOkHandsThePaneBack) {
    DoCommand(cmdkey::kReports, -1);
    ExpectResultsOnTheRight();

    DoCommand(cmdkey::kConstants, -1);
    TablesForm* constants = Tables();
    ASSERT_NE(constants, nullptr);
    EXPECT_EQ(constants->PassViewKey(), "constants");
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");

    constants->ButtonClick(0);
    ExpectResultsOnTheRight();
}

TEST_F(TablesCommands, ARefreshBroadcastRebuildsTheShownReport) {
    DoCommand(cmdkey::kReports, -1);
    ASSERT_NE(Tables(), nullptr);
    const int builds = Tables()->ReportBuilds;
    g::Forms.BroadcastRefresh(winkey::kRation);
    EXPECT_EQ(Tables()->ReportBuilds, builds + 1);
}

// ----- A change to a sheet at the session's close

enum class SheetChange { None, Rounding, RoundingToTheCodeHeld, Sort, SortInTheOrderHeld };

struct SheetChangeCase {
    const char* name;
    const char* tab;
    SheetChange change;
    bool asks;  // whether the close asks to save the session
};

class SheetChangeAtClose : public TablesCommands, public ::testing::WithParamInterface<SheetChangeCase> {
protected:
    // The sheet lists ration feeds 1, 2 and 3 (named C..., A..., G...) each rounded to .1, or 2, 1
    // and 3, already in the order of their names.
    static void FillSheet(BatchSheet& sheet, bool byName) {
        const int16_t feeds[] = {int16_t(byName ? 2 : 1), int16_t(byName ? 1 : 2), 3};
        sheet.Count = 3;
        sheet.Entries.ReDim(0, 3);
        for (int i = 1; i <= 3; ++i) {
            SheetEntry& entry = sheet.Entries(i);
            entry.FeedIndex = feeds[i - 1];
            entry.Name = g::RationBank.Feeds(entry.FeedIndex).Name;
            entry.Amount = g::RationBank.Values(entry.FeedIndex).WeightFed;
            entry.Decimals = 10;
        }
    }
    static std::vector<std::string> EntryNames(const BatchSheet& sheet) {
        std::vector<std::string> names;
        for (int i = 1; i <= sheet.Count; ++i) names.push_back(sheet.Entries(i).Name);
        return names;
    }
    // The rounding dialog on the sheet's second entry, OK with the unit at that list index.
    static void RoundSecondEntry(TablesForm& tables, int listIndex) {
        Grid& table = tables.vsgTab[1];
        const int row = table.FixedRows() + 1;
        table.SetIsSelected(row, true);
        tables.ButtonClick(2);
        auto* dialog = g::Forms.Find<OptionsForm>(OptionsForm::kKey);
        ASSERT_NE(dialog, nullptr);
        dialog->ChooseOption(1);
        dialog->ChooseUnit(listIndex);
        table.SetIsSelected(row, true);
        dialog->OkClick();
    }
};

TEST_P(SheetChangeAtClose, AsksToSaveTheSessionExactlyWhenTheSheetChanged) {
    const SheetChangeCase& c = GetParam();
    BatchSheet& sheet = std::string(c.tab) == "feeding" ? g::FeedingSheet : g::BatchMixSheet;
    FillSheet(sheet, c.change == SheetChange::SortInTheOrderHeld);
    DoCommand(cmdkey::kReports, -1);
    TablesForm* tables = Tables();
    ASSERT_NE(tables, nullptr);
    tables->TabClick(Index(c.tab));
    ASSERT_EQ(tables->PassTabKey(), c.tab);
    ASSERT_EQ(g::CurrentSession.SessionChanged, kNo);
    const std::vector<std::string> names = EntryNames(sheet);
    Grid& table = tables->vsgTab[1];

    switch (c.change) {
        case SheetChange::None:
            break;
        case SheetChange::Rounding:
            RoundSecondEntry(*tables, 0);
            ASSERT_EQ(sheet.Entries(2).Decimals, -20);
            break;
        case SheetChange::RoundingToTheCodeHeld:
            RoundSecondEntry(*tables, 5);
            ASSERT_EQ(sheet.Entries(2).Decimals, 10);
            break;
        case SheetChange::Sort:
        case SheetChange::SortInTheOrderHeld:
            // A click on the name heading.
            table.UserMouseDown(MouseLeft, 0, 0, 0, table.FixedRows() - 1, 1);
            ASSERT_EQ(EntryNames(sheet) != names, c.change == SheetChange::Sort);
            ASSERT_EQ(EntryNames(sheet),
                      (std::vector<std::string>{g::RationBank.Feeds(2).Name, g::RationBank.Feeds(1).Name,
                                                g::RationBank.Feeds(3).Name}));
            break;
    }
    // A question is cancelled, so the session stays open as it is.
    if (c.asks) ui.AnswerMsgBox(ui::AnswerCancel);
    DoCommand(cmdkey::kRemoveSession, -1);

    EXPECT_EQ(Boxes(), c.asks ? std::vector<std::string>{g::FormMessages(25)} : std::vector<std::string>{});
    EXPECT_EQ(Tables() != nullptr, c.asks) << "the session was closed";
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetChangeAtClose,
    ::testing::Values(
        SheetChangeCase{"BatchMixUnchanged", "batchmix", SheetChange::None, false},
        SheetChangeCase{"BatchMixRounded", "batchmix", SheetChange::Rounding, true},
        SheetChangeCase{"BatchMixRoundedToItsCode", "batchmix", SheetChange::RoundingToTheCodeHeld, false},
        SheetChangeCase{"BatchMixSorted", "batchmix", SheetChange::Sort, true},
        SheetChangeCase{"BatchMixSortedInItsOrder", "batchmix", SheetChange::SortInTheOrderHeld, false},
        SheetChangeCase{"FeedingUnchanged", "feeding", SheetChange::None, false},
        SheetChangeCase{"FeedingRounded", "feeding", SheetChange::Rounding, true},
        SheetChangeCase{"FeedingRoundedToItsCode", "feeding", SheetChange::RoundingToTheCodeHeld, false},
        SheetChangeCase{"FeedingSorted", "feeding", SheetChange::Sort, true},
        SheetChangeCase{"FeedingSortedInItsOrder", "feeding", SheetChange::SortInTheOrderHeld, false}),
    [](const ::testing::TestParamInfo<SheetChangeCase>& info) { return info.param.name; });

}  // namespace
