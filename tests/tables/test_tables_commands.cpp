// The tables window reached through the program's dispatcher, with the real forms: a new session
// and the "reports" key show the results view in the right pane, and the constants view's OK hands
// the pane back to it.
#include <gtest/gtest.h>

#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "tables_test_support.h"

namespace {

class TablesCommands : public tablestest::TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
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

}  // namespace
