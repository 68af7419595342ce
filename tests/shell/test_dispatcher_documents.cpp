// Session commands on the real store and documents: a session file opened and removed again, and a
// file of an old version whose read waits on the feed-update window, during which no command, close
// box or exit may touch the session.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dispatcher_test_support.h"
#include "documents/feed_update_window.h"
#include "platform/file_system.h"
#include "shell/command_dispatcher.h"
#include "shell/program_identity.h"
#include "shell/recent_sessions.h"
#include "shell/shell_document_windows.h"
#include "store/databases.h"
#include "store_test_support.h"

namespace {

using dispatchtest::DispatcherTest;

// The two parts are joined with nothing between them, so KESTROVA_DOCUMENT_FIXTURES has to end
// with a path separator.
std::string Fixture(const std::string& name) {
    return std::string(KESTROVA_DOCUMENT_FIXTURES) + name;
}

class SessionDocuments : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        g::ProgramVersion =
            BuildProgramVersion(ProgramMajorVersion(), ProgramMinorVersion(), ProgramRevision());
        OpenDatabases(g::AppFolder, g::DataFolder);
        InstallShellWindows();
        SetfrmSelect(&select);
        g::frmMain.SettingsAppName = "kestrova3";
        g::frmMain.LoadMainTexts();
        g::Prefs.SetMRUList(4);
        // The splash is on screen when a test starts, and clearing the log afterwards drops
        // whatever the set-up wrote to it.
        g::Forms.Show("splash");
        log.clear();
    }
    void TearDown() override {
        // The tests register an update window that lives on the stack of the test body. It is gone
        // by now, so the pointer is dropped before the base class tears down the rest.
        SetfrmUpdFeeds(nullptr);
        DispatcherTest::TearDown();
    }

    // Opens a copy of the fixture through the open dialog.
    std::string Open(const std::string& fixture) {
        // The copy lies in the test's data folder, so a command cannot alter the fixture itself.
        // The dialog's answer is queued before DoCommand because the dialog is asked while the
        // command runs. The path is returned for comparison with the recent sessions.
        const std::string path = dataFolder + fixture;
        g::FileSystem.CopyFile(Fixture(fixture), path);
        ui.AnswerText(path);
        DoCommand("opensession", -1);
        return path;
    }

    // The argument goes straight after FROM, so it can carry a WHERE clause as well as the table
    // name. A count gives one row even when nothing matches, so std::stoi gets "0" and not an
    // empty text.
    int Rows(const std::string& tableAndWhere) {
        return std::stoi(
            storetest::Scalar(g::DataFolder + "VKTData.mdb", "SELECT count(*) FROM " + tableAndWhere));
    }
};

TEST_F(SessionDocuments, ASessionFileOpensIntoTheRationAndResultsAndRemovingItLeavesNothing) {
    const std::string path = Open("Session.ssn");

    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(g::LastCommand, "opensession");
    EXPECT_EQ(g::CurrentSession.Name, "Session");
    EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(Window<shelltest::FakeTables>("tab").View, "reports");
    EXPECT_GT(g::RationBank.NumberFeeds, 0);
    EXPECT_GT(g::DietResult.SumOfDryMatter, 0) << "the ration was calculated";
    EXPECT_EQ(RecentSessions(), std::vector<std::string>{path});
    // Both IDs are copied now, because the checks after the removal must not depend on what the
    // command leaves in the globals.
    const int32_t rationID = g::RationBank.ID;
    const int32_t sessionID = g::CurrentSession.ID;
    ASSERT_NE(rationID, 0);
    int sessionMixes = 0;
    for (const FeedBank& mix : g::Feedbanks) sessionMixes += mix.ParentID == rationID ? 1 : 0;
    EXPECT_EQ(sessionMixes, 1);
    // Rows must exist before the removal, or the count of 0 further down would prove nothing.
    EXPECT_GT(Rows("tblFeedsParent WHERE ParentID = " + std::to_string(rationID)), 0);

    // With the change mark cleared, closing the session needs no save question, and no answer is
    // queued for one.
    g::CurrentSession.SessionChanged = kNo;
    DoCommand("removesession", -1);

    EXPECT_EQ(g::LastCommand, "removesession");
    EXPECT_EQ(g::frmMain.ChildOnRight, "splash");
    EXPECT_EQ(g::Forms.Count(), 1) << "only the welcome picture stays";
    for (const FeedBank& mix : g::Feedbanks) EXPECT_NE(mix.ParentID, rationID) << mix.Name;
    for (const FeedBank& mix : g::IngMixBanks) EXPECT_NE(mix.ParentID, rationID) << mix.Name;
    // One count covers both the rows that hang under the ration and the ration's own row.
    EXPECT_EQ(Rows("tblFeedsParent WHERE ParentID = " + std::to_string(rationID) +
                   " OR ID = " + std::to_string(rationID)),
              0);
    EXPECT_EQ(Rows("tblSession WHERE ID = " + std::to_string(sessionID)), 0);
}

// The feed-update window: while it waits, the user tries what would close or change the session.
class WaitingUpdateWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    // Meanwhile runs inside the call, while the command that started the read is still on the
    // stack, as when a modal window waits. It is cleared after its first run, so a further mix
    // that needs updating gets the answer without a second round of attempts.
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest&) override {
        if (Meanwhile) Meanwhile();
        Meanwhile = nullptr;
        return Answer;
    }
    std::function<void()> Meanwhile;
    FeedUpdateAnswer Answer = kFeedsUpdated;
};

TEST_F(SessionDocuments, WhileAnOldSessionWaitsOnTheFeedUpdateNoCommandOrExitRuns) {
    DoCommand("newsession", -1);
    ASSERT_EQ(g::frmMain.ChildOnRight, "tab");
    WaitingUpdateWindow update;
    SetfrmUpdFeeds(&update);
    std::vector<std::string> tried;
    update.Meanwhile = [&] {
        // The session open before is closed by now; the one being read has no window yet.
        const auto before = ui.Log.size();
        DoCommand("newsession", -1);
        DoCommand("removesession", -1);
        // The exit's result is stored before the box titles are copied, so it stands first in the
        // expected list although its own box was the last of the three. Starting at the earlier
        // log size leaves out the questions shown before the update window opened.
        tried.push_back(g::frmMain.QueryUnload() == UnloadAnswer::Close ? "exit went ahead" : "exit refused");
        for (auto i = before; i < ui.Log.size(); ++i) tried.push_back(ui.Log[i].Title);
    };
    // Answers are used in the order queued, so these six must follow the order of the boxes: two
    // questions, three refusals, then the second mix.
    ui.AnswerMsgBox(ui::AnswerOK);                              // the old-version question
    ui.AnswerMsgBox(ui::AnswerOK);                              // the first mix: update it
    for (int i = 0; i < 3; ++i) ui.AnswerMsgBox(ui::AnswerOK);  // the refusals meanwhile
    ui.AnswerMsgBox(ui::AnswerCancel);                          // the second mix: leave it out

    Open("Session2023.ssn");

    EXPECT_EQ(tried, (std::vector<std::string>{"exit refused", "File Being Opened", "File Being Opened",
                                               "File Being Opened"}));
    EXPECT_EQ(g::LastCommand, "opensession") << "the read finished after the update";
    EXPECT_EQ(g::CurrentSession.Name, "Session2023");
    EXPECT_GT(g::RationBank.NumberFeeds, 0);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    // Cancelling the second mix leaves out that mix alone; the session still opens with its
    // ration.
    EXPECT_NE(g::Forms.Find("ration"), nullptr);

    // Once read, the commands work again.
    g::CurrentSession.SessionChanged = kNo;
    // If the block outlived the read, this command would be refused and LastCommand would still be
    // "opensession".
    DoCommand("removesession", -1);
    EXPECT_EQ(g::LastCommand, "removesession");
}

TEST_F(SessionDocuments, WhileAnOldFeedbankWaitsOnTheFeedUpdateTheSessionsWindowsStay) {
    DoCommand("newsession", -1);
    // The mark is set so that the last check can show that the refused commands and the feedbank
    // read leave it alone.
    g::CurrentSession.SessionChanged = kYes;
    WaitingUpdateWindow update;
    SetfrmUpdFeeds(&update);
    std::vector<std::string> tried;
    update.Meanwhile = [&] {
        ChildWindow* ration = g::Forms.Find("ration");
        // A failed assertion leaves only this lambda. The read would go on, and the comparison of
        // the attempts below would fail too.
        ASSERT_NE(ration, nullptr);
        const auto before = ui.Log.size();
        DoCommand("removesession", -1);
        // Here the session's windows exist during the read, so the close box can be tried as well
        // as a command and the exit.
        tried.push_back(g::Forms.Unload(*ration, CloseReason::CloseBox) ? "close went ahead"
                                                                        : "close refused");
        tried.push_back(g::frmMain.QueryUnload() == UnloadAnswer::Close ? "exit went ahead" : "exit refused");
        for (auto i = before; i < ui.Log.size(); ++i) tried.push_back(ui.Log[i].Title);
    };
    const std::string path = dataFolder + "Old.fdb";
    g::FileSystem.CopyFile(Fixture("Old.fdb"), path);
    ui.AnswerText(path);
    // One answer is for the update question and three are for the refusals: removesession, the
    // close box and the exit.
    for (int i = 0; i < 4; ++i) ui.AnswerMsgBox(ui::AnswerOK);  // update the feeds; the refusals meanwhile

    DoCommand("openfeedbank", -1);

    EXPECT_EQ(tried, (std::vector<std::string>{"close refused", "exit refused", "File Being Opened",
                                               "File Being Opened", "File Being Opened"}));
    EXPECT_EQ(g::LastCommand, "openfeedbank");
    // The feedbank's window takes the left pane, but the ration must stay loaded behind it.
    EXPECT_NE(g::Forms.Find("ration"), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnLeft, "copyfeed");
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

}  // namespace
