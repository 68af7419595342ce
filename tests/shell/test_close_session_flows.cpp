// Closing and saving a session on the real store and the real main window form, with fake pane
// windows and a scripted check-list: the session question and the empty-ration question, the
// check-lists of the mixes to keep, the session's mixes and feedbanks asked about one by one, what
// stays in the working database, and the cell edit committed before a command.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "dispatcher_test_support.h"
#include "model/feed_lists.h"
#include "platform/file_system.h"
#include "platform/numbers.h"
#include "shell/command_dispatcher.h"
#include "shell/menu_state.h"
#include "shell/session_closing.h"
#include "shell/shell_document_windows.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"
#include "store_test_support.h"

namespace {

using dispatchtest::DispatcherTest;
using shelltest::FakeTables;

class CloseSessionFlows : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        OpenDatabases(g::AppFolder, g::DataFolder);
        InstallShellWindows();
        SetfrmSelect(&select);
        g::frmMain.SettingsAppName = "kestrova3";
        g::frmMain.LoadMainTexts();

        NewSession();
        g::CurrentSession.Name = "Herd A";
        g::CurrentSession.SessionFolder = dataFolder;
        InitSessionRation();
        FillFeeds(g::RationBank, 2);
        SaveSessionToDatabase();
        rationID = g::RationBank.ID;
        ASSERT_NE(rationID, 0);
        UpdateUnitControls("newsession");
        OpenSessionWindows();
    }

    static void FillFeeds(FeedBank& record, int count) {
        record.ResizeFeeds(count);
        for (int i = 1; i <= count; ++i) {
            record.Feeds(i).Name = record.Name + " feed " + std::to_string(i);
            record.Feeds(i).rowID = i;
            record.Values(i) = fixtures::CornSilage(8);
        }
    }

    // A feedbank ("FB"), mix ("MX") or ingredient mix ("IM") stored and in its list; `parent` its
    // owner (the session's ration unless said otherwise).
    int AddStored(const std::string& type, const std::string& name, int16_t changed, int32_t parent = -1) {
        FeedBank record;
        record.FBType = type;
        record.Name = name;
        record.Custom = kYes;
        record.Changed = changed;
        record.ParentID = parent < 0 ? rationID : parent;
        FillFeeds(record, 2);
        BoundedArray<FeedBank>& list = type == "IM" ? g::IngMixBanks : g::Feedbanks;
        const int k = list.Add(record);
        list(k).FBIndex = static_cast<int16_t>(k);
        SaveFeedBank(list(k));
        RebuildSaveMenus("mix");
        return k;
    }

    int Rows(const std::string& tableAndWhere) {
        return std::stoi(
            storetest::Scalar(g::DataFolder + "VKTData.mdb", "SELECT count(*) FROM " + tableAndWhere));
    }
    bool SessionRowsThere() {
        return Rows("tblSession WHERE ID = " + std::to_string(g::CurrentSession.ID)) == 1 &&
               Rows("tblFeedsParent WHERE ID = " + std::to_string(rationID)) == 1;
    }
    std::vector<std::string> Names(const BoundedArray<FeedBank>& list) {
        std::vector<std::string> names;
        for (const FeedBank& b : list)
            if (b.Custom == kYes)
                names.push_back(b.Name + " parent " +
                                (b.ParentID == rationID ? "session" : std::to_string(b.ParentID)));
        return names;
    }

    int32_t rationID = 0;
};

struct QuestionCase {
    const char* name;
    int16_t changed;
    int feeds;
    std::vector<int> answers;
    // The save dialog's answer: a file name, "" a cancel; "-" when it is not shown.
    std::string saveAs;
    std::vector<int> asked;  // the messages asked, by number
    SaveAnswer result;
};

class SessionQuestion : public CloseSessionFlows, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SessionQuestion, DecidesWhetherTheSessionIsSavedAndCancelKeepsItOpen) {
    const QuestionCase& c = GetParam();
    const std::string file = dataFolder + "Saved herd.ssn";
    g::CurrentSession.SessionChanged = c.changed;
    g::RationBank.ResizeFeeds(c.feeds);
    for (int answer : c.answers) ui.AnswerMsgBox(answer);
    if (c.saveAs != "-") ui.AnswerText(c.saveAs.empty() ? "" : file);

    const SaveAnswer result = CloseSession();

    EXPECT_EQ(result, c.result);
    std::vector<std::string> expected;
    for (int n : c.asked) expected.push_back(g::FormMessages(n));
    EXPECT_EQ(MessageBoxes(), expected);
    if (result == SaveAnswer::Cancelled) {
        EXPECT_NE(g::Forms.Find("ration"), nullptr);
        // The results view was asked with the question up and stays, so the right pane still
        // marks the session open and shows the tab it showed.
        EXPECT_TRUE(log.empty()) << "the results view was closed for the question: " << log.at(0);
        EXPECT_EQ(makers.makes["tab"], 1);
        EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
        EXPECT_EQ(g::Forms.Find<TablesWindow>("tab")->PassViewKey(), "reports");
        EXPECT_TRUE(SessionRowsThere());
        EXPECT_TRUE(g::frmMain.Menus.Item("mnuView").Enabled);
    } else {
        EXPECT_EQ(log.at(0), "tab asked") << "the results view goes once the question is answered";
        EXPECT_EQ(log.at(1), "tab unloaded");
        EXPECT_EQ(g::Forms.Count(), 0);
        EXPECT_EQ(g::frmMain.ChildOnLeft, "");
        EXPECT_FALSE(SessionRowsThere()) << "the working database no longer holds the session";
        EXPECT_FALSE(g::frmMain.Menus.Item("mnuView").Enabled);
    }
    EXPECT_EQ(g::FileSystem.FileExists(file), c.saveAs == "file");
}

INSTANTIATE_TEST_SUITE_P(
    CloseSession, SessionQuestion,
    ::testing::Values(QuestionCase{"UnchangedClosesWithoutQuestion", kNo, 2, {}, "-", {}, SaveAnswer::Saved},
                      QuestionCase{"NoClosesUnsaved", kYes, 2, {ui::AnswerNo}, "-", {25}, SaveAnswer::NotSaved},
                      QuestionCase{"YesSaves", kYes, 2, {ui::AnswerYes}, "file", {25}, SaveAnswer::Saved},
                      QuestionCase{"EmptyRationAsksAgainAndNoClosesUnsaved",
                                   kYes,
                                   0,
                                   {ui::AnswerYes, ui::AnswerNo},
                                   "-",
                                   {25, 26},
                                   SaveAnswer::NotSaved},
                      QuestionCase{"CancelKeepsTheSession", kYes, 2, {ui::AnswerCancel}, "-", {25}, SaveAnswer::Cancelled},
                      QuestionCase{
                          "CancelledSaveDialogKeepsTheSession", kYes, 2, {ui::AnswerYes}, "", {25}, SaveAnswer::Cancelled}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

TEST_F(CloseSessionFlows, CancellingACheckListOfMixesCancelsTheCloseAndKeepsTheMixes) {
    AddStored("MX", "Fresh cow mix", kYes);
    AddStored("IM", "Premix", kNo);
    g::CurrentSession.SessionChanged = kYes;
    struct Case {
        const char* what;
        int cancelAt;  // the check-list shown that the user cancels: 1 the mixes, 2 the ingredient mixes
        std::vector<std::string> log;
    };
    // The results view stays in its pane through the question and the lists.
    const std::vector<Case> cases = {
        {"the mixes", 1, {"check-list SAVE MX 0 '' 0", "check-list shown"}},
        {"the ingredient mixes",
         2,
         {"check-list SAVE MX 0 '' 0", "check-list shown", "check-list SAVE IM 0 '' 0", "check-list shown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        g::LastCommand = "reports";
        ui.AnswerMsgBox(ui::AnswerYes);
        // The first list cancelled, or confirmed and the second cancelled.
        select.Cancels = c.cancelAt == 1 ? std::deque<bool>{true} : std::deque<bool>{false, true};

        DoCommand("removesession", -1);

        EXPECT_EQ(log, c.log);
        EXPECT_EQ(g::LastCommand, "reports") << "the close was cancelled, so the command stopped";
        EXPECT_NE(g::Forms.Find("ration"), nullptr);
        EXPECT_EQ(g::frmMain.ChildOnRight, "tab") << "the session still counts as open";
        EXPECT_EQ(Names(g::Feedbanks), std::vector<std::string>{"Fresh cow mix parent session"});
        EXPECT_EQ(Names(g::IngMixBanks), std::vector<std::string>{"Premix parent session"});
        EXPECT_TRUE(SessionRowsThere());
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    }
}

TEST_F(CloseSessionFlows, TheSessionsChangedMixesAndFeedbanksAreAskedAboutOneByOne) {
    AddStored("FB", "Own forages", kYes, 0);  // not the session's: never asked about here
    AddStored("MX", "Unchanged mix", kNo);
    const int kept = AddStored("FB", "Kept by Cancel", kYes);
    const int dropped = AddStored("MX", "Dropped by No", kYes);
    AddStored("FB", "Save cancelled", kYes);
    AddStored("MX", "Save failed", kYes);
    AddStored("MX", "Saved", kYes);
    AddStored("IM", "Premix", kNo);
    const int32_t keptID = g::Feedbanks(kept).ID;
    const int32_t droppedID = g::Feedbanks(dropped).ID;
    g::CurrentSession.SessionChanged = kNo;

    // From the last entry to the first.
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(dataFolder + "Saved.mix");
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText("/no such folder/Save failed.mix");
    ui.AnswerMsgBox(ui::AnswerOK);  // the writer's failure
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText("");  // the save dialog cancelled
    ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerMsgBox(ui::AnswerCancel);

    EXPECT_EQ(CloseSession(), SaveAnswer::Saved);

    std::vector<std::string> questions;
    for (const auto& box : ui.Log)
        if (box.Kind == "msgbox" && box.Style == ui::MsgYesNoCancel) questions.push_back(box.Prompt);
    EXPECT_EQ(questions,
              (std::vector<std::string>{
                  g::FormMessages(33) + " Saved?", g::FormMessages(33) + " Save failed?",
                  g::FormMessages(34) + " Save cancelled?", g::FormMessages(33) + " Dropped by No?",
                  g::FormMessages(34) + " Kept by Cancel?"}));
    EXPECT_TRUE(g::FileSystem.FileExists(dataFolder + "Saved.mix"));
    // A save that did not go through keeps its record, as Cancel does, outside any session.
    EXPECT_EQ(Names(g::Feedbanks),
              (std::vector<std::string>{"Own forages parent 0", "Kept by Cancel parent 0",
                                        "Save cancelled parent 0", "Save failed parent 0"}));
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_EQ(Rows("tblFeedsParent WHERE ID = " + std::to_string(keptID)), 1);
    EXPECT_EQ(Rows("tblFeedsParent WHERE ID = " + std::to_string(droppedID)), 0);
    EXPECT_FALSE(SessionRowsThere());
}

TEST_F(CloseSessionFlows, ASessionWithoutANameStopsAfterItsIngredientMixes) {
    AddStored("MX", "Fresh cow mix", kYes);
    AddStored("IM", "Premix", kNo);
    g::CurrentSession.Name.clear();
    g::CurrentSession.SessionChanged = kNo;

    EXPECT_EQ(CloseSession(), SaveAnswer::Saved);

    EXPECT_TRUE(ui.Log.empty()) << "no mix is asked about";
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_EQ(Names(g::Feedbanks), std::vector<std::string>{"Fresh cow mix parent session"});
    EXPECT_TRUE(SessionRowsThere());
    EXPECT_EQ(g::Forms.Count(), 0);
}

// Another view of the right pane asks its own question first and goes; a Cancel of the session's
// question then brings the results view back on its first tab.
TEST_F(CloseSessionFlows, AnotherRightWindowClosesBeforeTheQuestionAndCancelBringsTheResultsBack) {
    Window<FakeTables>("tab").View = "constants";
    g::CurrentSession.SessionChanged = kYes;
    ui.AnswerMsgBox(ui::AnswerCancel);

    EXPECT_EQ(CloseSession(), SaveAnswer::Cancelled);

    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "tab asked");
    EXPECT_EQ(log[1], "tab unloaded");
    EXPECT_EQ(makers.makes["tab"], 2);
    auto* tables = g::Forms.Find<TablesWindow>("tab");
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->PassViewKey(), "reports");
    EXPECT_EQ(tables->PassTabKey(), "znrpt");
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_TRUE(SessionRowsThere());
}

TEST_F(CloseSessionFlows, ARightWindowThatRefusesToCloseKeepsTheSessionAsItIs) {
    // A changed constants view whose own question was cancelled.
    Window<FakeTables>("tab").View = "constants";
    Window<FakeTables>("tab").RefuseUnload = true;
    g::CurrentSession.SessionChanged = kYes;
    g::frmMain.Menus.Item("mnuCurrView", 7).Checked = true;

    EXPECT_EQ(CloseSession(), SaveAnswer::Cancelled);

    EXPECT_NE(g::Forms.Find("tab"), nullptr) << "the window that refused stays";
    EXPECT_TRUE(ui.Log.empty()) << "the session question is not reached";
    EXPECT_EQ(log, std::vector<std::string>{"tab asked"});
    EXPECT_TRUE(g::frmMain.Menus.Item("mnuCurrView", 7).Checked) << "the view items stay checked";
    EXPECT_TRUE(SessionRowsThere());
}

TEST_F(CloseSessionFlows, EndActiveGridEditTakesTheValueTypedIntoAnyWindowsGrid) {
    // The ration grid with an amount being typed; its after-edit stores the amount, as the ration
    // window does, and its check refuses what is no number.
    auto& ration = Window("ration");
    Grid& grid = ration.grid;
    grid.SetCols(2);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetEditable(EditableKbdMouse);
    grid.ValidateEdit = [&grid](int, int, bool& cancel) {
        cancel = !IsNumeric(grid.EditText());
        if (cancel) ui::UI().MsgBox("Not a number", ui::MsgExclamation, "");
    };
    grid.AfterEdit = [&grid](int row, int col) {
        g::RationBank.Values(row).WeightFed = std::stof(grid.TextMatrix(row, col));
    };
    const auto type = [&](const std::string& text) {
        ASSERT_TRUE(grid.EditCell(2, 1));
        grid.UserEditText(text);
    };

    // Typed in the ration, while the right pane's window is the active one.
    g::Forms.Activate(&Window<FakeTables>("tab"));
    type("12.5");
    EXPECT_TRUE(EndActiveGridEdit());
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).WeightFed, 12.5f);

    // A value refused: its message once, the editor stays with it, and the caller is told.
    type("12,x");
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(EndActiveGridEdit());
    EXPECT_EQ(ui.Log.size(), 1u);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditText(), "12,x");
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).WeightFed, 12.5f);
    grid.CancelEdit();

    // With the splash active nothing happens.
    type("14");
    g::Forms.Show("splash");
    EXPECT_TRUE(EndActiveGridEdit());
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).WeightFed, 12.5f);
    grid.CancelEdit();
}

TEST_F(CloseSessionFlows, TheExitAsksAboutTheSessionThroughTheDispatchersQuestion) {
    InstallCommandDispatcher();
    g::CurrentSession.SessionChanged = kYes;
    LoadFormMessages();

    ui.AnswerMsgBox(ui::AnswerYes);     // exit?
    ui.AnswerMsgBox(ui::AnswerCancel);  // save the session?
    EXPECT_EQ(g::frmMain.QueryUnload(), UnloadAnswer::Stay);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{g::frmMain.MainMessages(0), g::FormMessages(25)}));
    EXPECT_NE(g::Forms.Find("ration"), nullptr);

    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);  // exit?
    ui.AnswerMsgBox(ui::AnswerYes);  // save the session?
    ui.AnswerText(dataFolder + "At exit.ssn");
    EXPECT_EQ(g::frmMain.QueryUnload(), UnloadAnswer::Close);
    EXPECT_TRUE(g::FileSystem.FileExists(dataFolder + "At exit.ssn"));
    EXPECT_EQ(g::Forms.Count(), 0);
}

}  // namespace
