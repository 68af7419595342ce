// The dispatcher's actions against fake windows and documents: the view and dialog keys and the
// window members they set, the save commands with their check-lists, the edit commit before a
// command, windows the program does not have yet, the error box, re-entry from a close box, a recent
// session whose file is gone, and the refusal while a document is being read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dispatcher_test_support.h"
#include "documents/document_reading.h"
#include "documents/session_file.h"
#include "platform/file_system.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "shell/command_dispatcher.h"
#include "shell/help.h"
#include "shell/menu_state.h"
#include "shell/recent_sessions.h"
#include "shell/window_registry.h"
#include "store/databases.h"

namespace {

using dispatchtest::DispatcherTest;
using shelltest::FakeTables;
using shelltest::FakeWindow;

// Starts each test from an open session: "Herd A" with three feeds, the ration window and the
// tables window ("tab") open. The store and document work is faked, so a command shows what it did
// through the shared log, the message boxes, the checked menu items and g::LastCommand. Tests
// clear the log just before the command they watch, because opening the windows writes to it as
// well.
class Commands : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        NumberedMessages();
        FakeOperations();
        g::CurrentSession.Name = "Herd A";
        g::RationBank.ResizeFeeds(3);
        UpdateUnitControls("newsession");
        OpenSessionWindows();
    }

    // Gives the identifiers of the checked items of one menu array, in array order and in the form
    // "mnuCurrView(7)". The list is empty when nothing is checked, so comparing it whole also
    // catches a second item left checked.
    std::vector<std::string> Checked(const std::string& menu) {
        std::vector<std::string> checked;
        for (const MenuItem* item : g::frmMain.Menus.Array(menu))
            if (item->Checked) checked.push_back(item->Id());
        return checked;
    }
};

// Runs the keys one after another in the same session, so each also tests the change from the
// window before it. The order of the cases matters: "farm" comes after "reports" and therefore has
// to close "tab" first.
TEST_F(Commands, ViewAndDialogKeysConfigureTheirWindowAndTakeTheRightPane) {
    struct Case {
        std::string key;
        std::vector<std::string> log;  // after the tables window has closed
        std::string rightPane;
        std::vector<std::string> checked;
    };
    // The tables window serves three keys and the misc window three more, so those cases differ
    // only in the view set and the item checked. A key whose window is already showing still
    // closes it and shows it anew: "dict" after "constants" logs "tab asked", "tab unloaded",
    // "show tab".
    const std::vector<Case> cases = {
        {"constants", {"show tab"}, "tab", {"mnuCurrView(0)"}},
        {"dict", {"show tab"}, "tab", {"mnuCurrView(6)"}},
        {"reports", {"show tab"}, "tab", {"mnuCurrView(7)"}},
        {"farm", {"misc view farm", "show misc"}, "misc", {"mnuCurrView(1)"}},
        {"env", {"misc view env", "show misc"}, "misc", {"mnuCurrView(3)"}},
        {"mgmt", {"misc view mgmt", "show misc"}, "misc", {"mnuCurrView(4)"}},
        {"animal", {"show animal"}, "animal", {"mnuCurrView(2)"}},
        {"feed", {"feed record 0", "feed row 2", "show feed"}, "feed", {"mnuCurrView(5)"}},
        {"znrptopt", {"show dialog"}, "dialog", {"mnuActionOptimize(0)"}},
        {"ingmix", {"show dialog"}, "dialog", {"mnuActionMix(0)"}},
        {"unmix", {"show dialog"}, "dialog", {"mnuActionMix(1)"}},
        {"makemix", {"show dialog"}, "dialog", {"mnuActionMix(2)"}},
    };
    Window("ration").grid.SetRows(5);
    // The current row of the ration grid is what the "feed" case hands on: row 2 here becomes
    // "feed row 2", and the ration itself is record 0.
    Window("ration").grid.SetRow(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each command replaces the window the one before showed.
        const std::string before = g::frmMain.ChildOnRight;
        log.clear();
        DoCommand(c.key, -1);
        // The close of the window before must come ahead of anything the new view does. For the
        // first case, "constants", the whole log is "tab asked", "tab unloaded", "show tab".
        std::vector<std::string> expected = {before + " asked", before + " unloaded"};
        expected.insert(expected.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(log, expected);
        EXPECT_EQ(g::frmMain.ChildOnRight, c.rightPane);
        // The items of the three menus are joined into one list, since a view key must also clear
        // the mark a dialog key left in another menu, and the other way round. Looking at the
        // command's own menu alone would miss a stale check there.
        std::vector<std::string> checked = Checked("mnuCurrView");
        for (const std::string& item : Checked("mnuActionMix")) checked.push_back(item);
        for (const std::string& item : Checked("mnuActionOptimize")) checked.push_back(item);
        EXPECT_EQ(checked, c.checked) << "only the item of the view shown is checked";
        EXPECT_EQ(g::LastCommand, c.key);
    }
    // The members the tables window and the dialog were set to.
    DoCommand("constants", -1);
    // The log says only that a window was shown, so the view and tab it was given are read from
    // the fake itself. These keys share windows, and a wrong view would otherwise pass unnoticed.
    EXPECT_EQ(Window<FakeTables>("tab").View, "constants");
    EXPECT_EQ(Window<FakeTables>("tab").Tab, "bactgrowth");
    DoCommand("dict", -1);
    EXPECT_EQ(Window<FakeTables>("tab").Tab, "protein");
    DoCommand("unmix", -1);
    EXPECT_EQ(Window<shelltest::FakeDialog>("dialog").View, "unmix");
    DoCommand("makemix", -1);
    EXPECT_EQ(Window<shelltest::FakeDialog>("dialog").View, "makemix");
}

// Covers where "feed" takes its record from when the left window is not the ration. The right pane
// closes first, then the left window is asked; its refusal does not stop the command but makes it
// the source of the record and row.
TEST_F(Commands, FeedShowsTheCurrentFeedOfTheWindowOnTheLeft) {
    // The feedbank and mix window refuses to close (a mix that does not add up): the feed window
    // shows its record's current feed.
    g::Feedbanks.Add(Record("FB", "Forages", 4));
    g::Feedbanks.Add(Record("MX", "Heifer mix", 4));
    auto& copyFeed = g::Forms.Load<CopyFeedWindow>("copyfeed");
    // Positions in g::Feedbanks count from 1, so 2 is "Heifer mix", the second record added. With
    // the grid on row 3, the log must read "feed record 2" and "feed row 3".
    copyFeed.SetPassFBIndx(2);
    Window<dispatchtest::CopyFeed>("copyfeed").RefuseUnload = true;
    Window<dispatchtest::CopyFeed>("copyfeed").grid.SetRows(5);
    Window<dispatchtest::CopyFeed>("copyfeed").grid.SetRow(3);
    log.clear();

    DoCommand("feed", -1);

    EXPECT_EQ(log, (std::vector<std::string>{"tab asked", "tab unloaded", "copyfeed asked", "feed record 2",
                                             "feed row 3", "show feed"}));
    EXPECT_EQ(g::frmMain.ChildOnRight, "feed");

    // With nothing on the left it ends after checking its item.
    g::Forms.Clear();
    // The pane names are emptied along with the windows, so the command finds neither a window nor
    // a name to go by. It then shows nothing, yet still counts as done and becomes the last
    // command.
    g::frmMain.ChildOnLeft.clear();
    g::frmMain.ChildOnRight.clear();
    log.clear();
    DoCommand("feed", -1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(g::LastCommand, "feed");
}

TEST_F(Commands, KeysOfWindowsTheProgramHasNotYetSaySoAndChangeNothing) {
    // Limits the windows that can be made to these three, so each key below asks for one that has
    // no maker. The check has to come before the prelude of the command: the tables window is
    // still open after all eight keys.
    UseWindows({"ration", "tab", "splash"});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"animal", "The animal window"},
        {"farm", "The farm, environment and management window"},
        {"feed", "The feed window"},
        {"znrptopt", "The mix and optimizer window"},
        {"makemix", "The mix and optimizer window"},
        {"preview", "The print window"},
        {"openfeedbank", "The feedbank and mix window"},
        {"newmix", "The feedbank and mix window"},
    };
    g::LastCommand = "reports";
    for (const auto& [key, what] : cases) {
        SCOPED_TRACE(key);
        // The boxes are counted for each key alone. Without this the second round would find two
        // boxes and fail the count of one.
        ui.Log.clear();
        ui.AnswerMsgBox(ui::AnswerOK);
        DoCommand(key, -1);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], what + " is not available yet in this version of Kestrova.");
    }
    EXPECT_TRUE(log.empty()) << "the tables window stays, nothing was read or named";
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(g::LastCommand, "reports");
}

// Follows one session from start to close with no tables window to show. The name "tab" in the
// right pane then stands for the open session and not for a window, so code that reads
// ChildOnRight must not assume that such a window exists.
TEST_F(Commands, SessionKeysShowWhatPartOfTheirWindowsExists) {
    // Without the tables window the right pane still marks the session open, so that the next
    // session command and the exit ask about it.
    UseWindows({"ration", "splash"});
    g::Forms.Clear();
    g::Forms.Show("splash");
    log.clear();

    DoCommand("newsession", -1);

    EXPECT_EQ(log, (std::vector<std::string>{"splash asked", "splash unloaded", "clear sheets",
                                             "new session records", "name ssn 6 7", "empty ration",
                                             "show ration", "ration refresh"}));
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(g::LastCommand, "newsession");

    // Only a changed session is asked about. Marking it changed makes the question appear, which
    // shows that the close recognised an open session from the pane name alone.
    g::CurrentSession.SessionChanged = kYes;
    ui.AnswerMsgBox(ui::AnswerNo);
    log.clear();
    DoCommand("removesession", -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"message 25"});
    EXPECT_EQ(g::frmMain.ChildOnRight, "splash") << "the welcome picture shows again";
    EXPECT_EQ(g::Forms.Find("ration"), nullptr);
}

TEST_F(Commands, ResultsKeyWithoutTheTablesWindowStillHandsTheRightPaneBack) {
    UseWindows({"ration", "animal", "splash"});
    g::Forms.Clear();
    g::Forms.Load("ration");
    // Set by hand because no tables window can be made here: it puts the pane in the state a
    // session has when its results cannot be shown. The animal window then takes the pane over
    // from that name.
    g::frmMain.ChildOnRight = "tab";
    DoCommand("animal", -1);
    log.clear();

    // The animal window hands the pane back: it closes, and the pane keeps the results' place, so
    // the session still counts as open.
    DoCommand("reports", -1);
    EXPECT_EQ(log, (std::vector<std::string>{"animal asked", "animal unloaded"}));
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(g::LastCommand, "reports");
    EXPECT_TRUE(ui.Log.empty());

    // Asked for again with nothing to close, it says that the results are not there yet.
    g::LastCommand = "animal";
    ui.AnswerMsgBox(ui::AnswerOK);
    DoCommand("reports", -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "The tables window is not available yet in this version of Kestrova."});
    EXPECT_EQ(g::LastCommand, "animal");
}

TEST_F(Commands, OpenSessionReadsThenCalculatesAndAFailedReadClosesTheHalfReadSession) {
    documentNames["ssn"] = "Herd B";
    DoCommand("opensession", -1);
    // Pins the order of a whole open: the old windows close, the old session's rows and sheets go,
    // new records are made and named, the file is read, and the ration is calculated before any
    // window shows it. Showing the windows earlier would put an uncalculated ration on the screen.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "tab asked", "tab unloaded", "ration asked", "ration unloaded", "delete rows of 0",
                       "clear sheets", "delete session rows", "new session records", "name ssn 7 7",
                       "read session", "calculate the ration", "show ration", "ration refresh", "show tab"}));
    EXPECT_EQ(g::CurrentSession.SessionIsNew, kNo);
    EXPECT_EQ(g::LastCommand, "opensession");
    EXPECT_EQ(RecentSessions().size(), 1u) << "the session opened goes first in the recent list";

    // A read that fails drops the half-read session without a question and leaves no session.
    readResult = 3;
    g::CurrentSession.SessionChanged = kYes;
    g::LastCommand = "reports";
    // One answer is scripted because one question is expected, the one about the changed session
    // that was open before. Although the half-read session is dropped too, it must not bring up a
    // second box.
    ui.AnswerMsgBox(ui::AnswerNo);
    log.clear();
    DoCommand("opensession", -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"message 25"})
        << "only the question of the session open before";
    EXPECT_EQ(log, (std::vector<std::string>{"tab asked", "tab unloaded", "ration asked", "ration unloaded",
                                             "delete rows of 0", "clear sheets", "delete session rows",
                                             "new session records", "name ssn 7 7", "read session",
                                             "delete rows of 0", "clear sheets", "delete session rows"}));
    EXPECT_EQ(g::frmMain.ChildOnRight, "");
    EXPECT_EQ(g::LastCommand, "reports");
}

TEST_F(Commands, ARecentSessionWhoseFileIsGoneIsNotOpenedAndTheSessionStays) {
    const std::string present = dataFolder + "Present.ssn";
    const std::string gone = dataFolder + "Gone.ssn";
    // Only this file is written; "Gone.ssn" gets an entry in the recent list but never exists on
    // disk.
    WriteWholeFile(present, "Kestrova32 Version = 3.0.7a\r\n");
    g::Prefs.SetMRUList(4);
    g::CurrentSession.SessionFolder = dataFolder;
    g::CurrentSession.Name = "Gone";
    // The newest entry goes to the front, so adding "Gone" and then "Present" gives Present
    // position 0 and Gone position 1. Those positions are the indexes passed to "opensession"
    // below.
    UpdateRecentSessions();
    g::CurrentSession.Name = "Present";
    UpdateRecentSessions();
    g::CurrentSession.Name = "Herd A";
    g::CurrentSession.SessionChanged = kYes;
    g::LastCommand = "reports";
    ASSERT_EQ(RecentSessions(), (std::vector<std::string>{present, gone}));

    ui.AnswerMsgBox(ui::AnswerYes);  // remove it from the list
    // The second argument picks an entry of the recent list, counted from 0, where the other tests
    // pass -1 for none. The file is looked for before the open session is touched: that session is
    // changed, yet its save question never appears.
    DoCommand("opensession", 1);

    EXPECT_EQ(Boxes(), std::vector<std::string>{"The session file " + gone +
                                                " cannot be found.\n\nDo you want to remove it from the list "
                                                "of recent sessions?"});
    EXPECT_TRUE(log.empty()) << "nothing was closed or opened";
    EXPECT_NE(g::Forms.Find("ration"), nullptr);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_FALSE(g::FileSystem.FileExists(gone)) << "no empty file is made in its place";
    EXPECT_EQ(RecentSessions(), std::vector<std::string>{present});
    EXPECT_EQ(g::LastCommand, "reports");

    // A file that is there opens by its entry's caption.
    g::CurrentSession.SessionChanged = kNo;
    DoCommand("opensession", 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "open recent " + present), log.end());
    EXPECT_EQ(g::LastCommand, "opensession");
}

TEST_F(Commands, SaveSessionAsksForTheMixesToKeepAndStoresASavedSession) {
    // The 40 given to the mix and to the premix matches the ration's ID set below, which ties both
    // to this session. That is why both check-lists appear before the save.
    g::Feedbanks.Add(Record("MX", "Fresh cow mix", 2, 9, 40));
    RebuildSaveMenus("mix");
    g::RationBank.ID = 40;
    g::IngMixBanks.Add(Record("IM", "Premix", 3, 12, 40));
    g::CurrentSession.SessionChanged = kYes;

    saveResult = SaveAnswer::Saved;
    DoCommand("savesession", -1);
    // The lists come first, the file is saved next and the session is stored last. Storing waits
    // for SaveAnswer::Saved, so the working database is not marked as saved when no file was
    // written.
    EXPECT_EQ(log, (std::vector<std::string>{"check-list SAVE MX 0 '' 0", "check-list shown",
                                             "check-list SAVE IM 0 '' 0", "check-list shown",
                                             "save session as", "store session"}));
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_EQ(g::CurrentSession.SessionIsNew, kNo);
    EXPECT_GT(g::RationBank.LastModified, 0);
    EXPECT_EQ(g::LastCommand, "savesession");

    struct Case {
        const char* what;
        bool cancelMixes;
        SaveAnswer saved;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"a cancelled check-list saves nothing",
         true,
         SaveAnswer::Saved,
         {"check-list SAVE MX 0 '' 0", "check-list shown"}},
        {"a cancelled save dialog stores nothing",
         false,
         SaveAnswer::Cancelled,
         {"check-list SAVE MX 0 '' 0", "check-list shown", "check-list SAVE IM 0 '' 0", "check-list shown",
          "save session as"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g::CurrentSession.SessionChanged = kYes;
        log.clear();
        // Each list shown takes one entry from this queue, and a list that finds it empty counts
        // as confirmed. In the second case the single false confirms the mixes, and the ingredient
        // mixes are confirmed by default.
        select.Cancels = {c.cancelMixes};
        saveResult = c.saved;
        DoCommand("savesessionas", -1);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        // The key is recorded even when the user cancels a list or the dialog, so LastCommand does
        // not tell whether a session was saved. SessionChanged does: it stays kYes in both cases.
        EXPECT_EQ(g::LastCommand, "savesessionas");
    }
}

// File, Save (Ctrl+S) and the save button's Session item write a session that has a file into it,
// without the dialog; Save As always asks, and so does Save of a session without a file.
TEST_F(Commands, SaveWritesASessionWithAFileIntoItAndSaveAsAlwaysAsks) {
    // Gives the save into the existing file its own log entry, so the log shows which of the two
    // routes a command took. It returns the same saveResult as the faked dialog, so one variable
    // sets the outcome of both.
    Operations().SaveSessionToItsFile = [this] {
        log.push_back("save session to its file");
        return saveResult;
    };
    g::SessionFile = "/home/user/Herd.SSN";
    for (const char* menu : {"mnuSave", "mnuSaveBtn"}) {
        SCOPED_TRACE(menu);
        g::CurrentSession.SessionChanged = kYes;
        log.clear();
        g::frmMain.MenuClick(g::frmMain.Menus.Item(menu, 0));
        EXPECT_EQ(log, (std::vector<std::string>{"save session to its file", "store session"}));
        EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
        EXPECT_EQ(g::LastCommand, "savesession");
    }
    // A failed save leaves the session changed.
    g::CurrentSession.SessionChanged = kYes;
    // The result alone decides what follows: without Saved there is no "store session" entry and
    // the changed mark stays, so a later close still asks about the session.
    saveResult = SaveAnswer::Cancelled;
    log.clear();
    DoCommand("savesession", -1);
    EXPECT_EQ(log, std::vector<std::string>{"save session to its file"});
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);

    saveResult = SaveAnswer::Saved;
    log.clear();
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_EQ(log, (std::vector<std::string>{"save session as", "store session"}));
    // Save As used the dialog although a file name was set. Without that name plain Save has to
    // use the dialog as well, which gives the same log as Save As.
    g::SessionFile.clear();
    log.clear();
    DoCommand("savesession", -1);
    EXPECT_EQ(log, (std::vector<std::string>{"save session as", "store session"}));
}

TEST_F(Commands, SaveFeedbankOrMixMarksItSavedOnlyWhenTheSaveWentThrough) {
    g::Feedbanks.Add(Record("FB", "Forages", 2, 7, 0, kYes));
    g::Feedbanks.Add(Record("MX", "Heifer mix", 2, 8, 0, kYes));
    // The premix carries 8, the number given to "Heifer mix", so it belongs to that mix. Saving
    // the mix therefore shows a check-list first, while saving the feedbank goes straight to the
    // save.
    g::IngMixBanks.Add(Record("IM", "Premix", 3, 12, 8));
    struct Case {
        std::string key;
        int16_t index;
        bool cancelList;
        SaveAnswer saved;
        std::vector<std::string> log;
        int16_t changed;
        std::string lastCommand;
    };
    // The two ways to cancel leave different traces. A cancelled save dialog keeps "reports" as
    // the last command, while a cancelled check-list still records "savemix"; in both the record
    // stays changed.
    const std::vector<Case> cases = {
        {"savefeedbankas", 1, false, SaveAnswer::Saved, {"save as Forages"}, kNo, "savefeedbankas"},
        {"savemixas",
         2,
         false,
         SaveAnswer::Cancelled,
         {"check-list SAVE IM 2 '' 0", "check-list shown", "save as Heifer mix"},
         kYes,
         "reports"},
        {"savemix",
         2,
         true,
         SaveAnswer::Saved,
         {"check-list SAVE IM 2 '' 0", "check-list shown"},
         kYes,
         "savemix"},
        {"savemix",
         2,
         false,
         SaveAnswer::Saved,
         {"check-list SAVE IM 2 '' 0", "check-list shown", "save as Heifer mix"},
         kNo,
         "savemix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + (c.saved == SaveAnswer::Saved ? " saved" : " not saved") +
                     (c.cancelList ? " cancelled list" : ""));
        // Three of the cases use record 2, so the mark is set again each time. Otherwise a kNo
        // left by an earlier save could pass for the result of this one.
        g::Feedbanks(c.index).Changed = kYes;
        g::LastCommand = "reports";
        select.Cancels = {c.cancelList};
        saveResult = c.saved;
        log.clear();
        DoCommand(c.key, c.index);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(g::Feedbanks(c.index).Changed, c.changed);
        EXPECT_EQ(g::LastCommand, c.lastCommand);
    }
}

TEST_F(Commands, PasteDeletePrintAndHelpReachTheActiveWindow) {
    FakeWindow& ration = Window("ration");
    ration.grid.SetTag("0");
    g::Forms.Activate(&ration);
    ration.SetActiveControlGrid(&ration.grid);
    SetEditButtons({EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On,
                    EditCommand::On});

    // The paste reaches the window in both cases; only the result differs. After 2 the paste
    // button stays on, since nothing was taken from the clipboard, and after 1 it goes off while
    // cut stays on.
    pasteResult = 2;
    DoCommand("paste", -1);
    EXPECT_TRUE(g::frmMain.Menus.Button("paste")->Enabled) << "nothing was pasted";
    pasteResult = 1;
    DoCommand("paste", -1);
    EXPECT_FALSE(g::frmMain.Menus.Button("paste")->Enabled);
    EXPECT_TRUE(g::frmMain.Menus.Button("cut")->Enabled);
    DoCommand("delete", -1);
    DoCommand("print", -1);
    EXPECT_EQ(log, (std::vector<std::string>{"paste into ration", "paste into ration",
                                             "delete rows of grid 0 in ration ''", "printdlg view print",
                                             "show printdlg"}));
    EXPECT_EQ(g::Forms.ActiveChildKey(), "printdlg");

    // Help asks for the page of the active window.
    g::Forms.Activate(&ration);
    DoCommand("help", -1);
    // The expected request is made by calling ShowHelp directly and comparing the two recordings,
    // so the test does not depend on a page name. The check that the first is not empty matters,
    // as two empty recordings would also be equal.
    const auto asked = help.Requests;
    help.Requests.clear();
    ShowHelp("ration", "");
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked, help.Requests);
}

// A value typed in the ration grid and not yet confirmed: its check refuses what is no number.
class AnOpenCellEdit : public Commands {
protected:
    void SetUp() override {
        Commands::SetUp();
        Grid& grid = Ration().grid;
        grid.SetCols(2);
        grid.SetRows(3);
        grid.SetEditable(EditableKbdMouse);
        // Runs when the editor tries to commit. Setting cancel keeps the editor open with its
        // text, and AfterEdit then does not run, so `stored` stays empty for a refused value.
        grid.ValidateEdit = [&grid](int, int, bool& cancel) {
            cancel = !IsNumeric(grid.EditText());
            if (cancel) ui::UI().MsgBox("Not a number", ui::MsgExclamation, "");
        };
        grid.AfterEdit = [this, &grid](int row, int col) { stored = grid.TextMatrix(row, col); };
    }
    FakeWindow& Ration() { return Window("ration"); }
    // Leaves a value in the editor that the grid does not hold yet. `stored` and the log are
    // cleared last, so what they hold afterwards comes from the command under test and not from
    // opening the cell.
    void TypeAmount(const std::string& text) {
        g::Forms.Activate(&Ration());
        Ration().SetActiveControlGrid(&Ration().grid);
        ASSERT_TRUE(Ration().grid.EditCell(1, 1));
        Ration().grid.UserEditText(text);
        stored.clear();
        log.clear();
    }
    std::string stored;
};

// Every command takes it first, the edit keys and help too: a Delete or a Paste would otherwise
// redraw the rows under the editor.
TEST_F(AnOpenCellEdit, IsTakenBeforeEveryCommandTheEditAndHelpKeysToo) {
    // Each round types the value again, because the command before has already committed it and
    // closed the editor.
    for (const char* key : {"undo", "redo", "cut", "copy", "paste", "delete", "help", "reports"}) {
        SCOPED_TRACE(key);
        TypeAmount("12.5");
        DoCommand(key, -1);
        EXPECT_FALSE(Ration().grid.IsEditing());
        EXPECT_EQ(stored, "12.5") << "the value typed is kept";
        EXPECT_EQ(Ration().grid.TextMatrix(1, 1), "12.5");
    }
}

// Refused, it stops the command: its message once, the editor open with the text, nothing done.
TEST_F(AnOpenCellEdit, RefusedStopsTheCommandWithTheEditorOpen) {
    for (const char* key : {"delete", "paste", "cut", "reports"}) {
        SCOPED_TRACE(key);
        g::LastCommand = "print";
        TypeAmount("12,5x");
        ui.AnswerMsgBox(ui::AnswerOK);
        DoCommand(key, -1);
        EXPECT_EQ(ui.Log.size(), 1u) << "one message";
        ui.Log.clear();
        EXPECT_TRUE(Ration().grid.IsEditing());
        EXPECT_EQ(Ration().grid.EditText(), "12,5x");
        EXPECT_EQ(stored, "");
        EXPECT_EQ(log, std::vector<std::string>{}) << "the command went on";
        EXPECT_EQ(g::LastCommand, "print");
        // The refused text would stay in the editor, so it is dropped here for the next round to
        // open the cell afresh.
        Ration().grid.CancelEdit();
    }
}

TEST_F(Commands, AnErrorEndsTheCommandInItsBoxAndWhatWasDoneStaysDone) {
    // The error is thrown from inside the command's work, after the prelude has closed the old
    // session. DoCommand has to catch it and show it as "3021 - No current record"; nothing may
    // come out to the caller, and the windows already closed are not brought back.
    Operations().NewSession = [] { throw RunTimeError(errNoCurrentRecord, "No current record"); };
    g::LastCommand = "reports";
    ui.AnswerMsgBox(ui::AnswerOK);

    DoCommand("newsession", -1);

    EXPECT_EQ(BoxesWithTitles(), std::vector<std::string>{"3021 - No current record (title 9)"});
    EXPECT_EQ(g::LastCommand, "reports");
    EXPECT_EQ(g::frmMain.ChildOnRight, "") << "the session closed in the prelude stays closed";
    EXPECT_EQ(g::Forms.Count(), 0);
}

// A right-hand window whose close box hands the right pane back from inside its unload check.
class HandsBackOnClose : public FakeWindow {
public:
    using FakeWindow::FakeWindow;
    UnloadAnswer QueryUnload(CloseReason reason) override {
        // The answer is kept in a local because the nested command unloads this very window; no
        // member should be touched after that call. The test for CloseBox ends the recursion: the
        // nested unload comes with another reason, so it sends no second command.
        const UnloadAnswer answer = FakeWindow::QueryUnload(reason);
        if (answer == UnloadAnswer::Close && reason == CloseReason::CloseBox) DoCommand("reports", -1);
        return answer;
    }
};

TEST_F(Commands, ACloseBoxThatHandsBackTheRightPaneReentersTheDispatcher) {
    WindowMakers table = makers.Table(dispatchtest::kAllWindows);
    // Swaps the maker of one window and keeps the fakes for all the others, so the nested
    // "reports" can still make its tables window.
    table["animal"] = [this] {
        return std::make_unique<HandsBackOnClose>(shelltest::SettingsOf("animal"), &log);
    };
    g::Forms.SetMakers(table);
    DoCommand("animal", -1);
    ChildWindow* animal = g::Forms.Find("animal");
    ASSERT_NE(animal, nullptr);
    log.clear();

    // The nested command unloads the window again, whose check then sends nothing, and shows the
    // results.
    EXPECT_TRUE(g::Forms.Unload(*animal, CloseReason::CloseBox));

    EXPECT_EQ(log, (std::vector<std::string>{"animal asked by its close box", "animal asked",
                                             "animal unloaded", "show tab"}));
    EXPECT_EQ(g::Forms.Find("animal"), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(Window<FakeTables>("tab").View, "reports");
    EXPECT_EQ(g::LastCommand, "reports");
    EXPECT_EQ(Checked("mnuCurrView"), std::vector<std::string>{"mnuCurrView(7)"});
}

TEST_F(Commands, WhileADocumentIsReadEveryCommandButHelpWaits) {
    OpenDatabases(g::AppFolder, g::DataFolder);
    // The reading state lasts as long as this object, here to the end of the test. It is never
    // used by name, but without it the commands would run.
    const DocumentReading reading;
    g::LastCommand = "reports";
    for (const char* key : {"removesession", "opensession", "reports", "savesession", "paste"}) {
        SCOPED_TRACE(key);
        ui.AnswerMsgBox(ui::AnswerOK);
        ui.Log.clear();
        DoCommand(key, -1);
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Title, "File Being Opened");
    }
    // The refusal comes before any part of a command: no window is asked to close, and the last
    // command stays "reports" through all five keys. Help gets through and is recorded as usual.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(g::LastCommand, "reports");

    ui.Log.clear();
    DoCommand("help", -1);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(g::LastCommand, "help");
}

}  // namespace
