/*
 * Drives the list of recently used sessions from the outside: sessions are opened or saved,
 * entries are loaded, stored and chosen, and the list, its menu items, the settings and the
 * dispatched commands are checked afterwards. The list in memory and the stored one are separate,
 * so a test fills the settings first and then loads them, or changes the list and then saves it.
 * Message boxes and file dialogs take prepared answers, which must be given before the call that
 * asks. Later tests go through the real save path, where the list changes as a consequence of a
 * file being written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "documents/session_file.h"
#include "main_parts_stand_in.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/main_form.h"
#include "shell/recent_sessions.h"
#include "shell/shell_document_windows.h"
#include "shell_test_support.h"
#include "store/databases.h"
#include "store/session_lifecycle.h"

namespace {

using Paths = std::vector<std::string>;

class RecentSessionsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g::frmMain.SettingsAppName = "kestrova3";
        // The limit is four, small enough for a fifth session to push one out.
        g::Prefs.SetMRUList(4);
        // Commands are recorded instead of carried out, so a test can tell an entry that was
        // opened from one that was only asked about.
        SetCommandDispatcher(&sent);
    }

    // The session "folder/name" opened or saved.
    static void Session(const std::string& folder, const std::string& name) {
        // The list takes its path from these two globals, so both must be set before the update:
        // "/h" and "A" become "/h/A.ssn".
        g::CurrentSession.SessionFolder = folder;
        g::CurrentSession.Name = name;
        UpdateRecentSessions();
    }

    // Writes to the settings only, under the keys "0", "1" and so on. The list in memory does not
    // change until LoadRecentSessions is called.
    void Store(const Paths& paths) {
        for (size_t i = 0; i < paths.size(); ++i)
            settings.Values["kestrova3"]["MRUFiles"][std::to_string(i)] = paths[i];
    }

    RecordingDispatcher sent;
};

TEST_F(RecentSessionsTest, TheListKeepsTheMostRecentFirstAndFourAtMost) {
    struct Step {
        const char* session;  // opened or saved, in /h
        Paths list;           // the list afterwards
    };
    // The steps build on one another: each expected list is the previous one after a single
    // session, so their order matters.
    const std::vector<Step> steps = {
        {"A", {"/h/A.ssn"}},
        {"B", {"/h/B.ssn", "/h/A.ssn"}},
        {"C", {"/h/C.ssn", "/h/B.ssn", "/h/A.ssn"}},
        // Already first: nothing moves.
        {"C", {"/h/C.ssn", "/h/B.ssn", "/h/A.ssn"}},
        {"D", {"/h/D.ssn", "/h/C.ssn", "/h/B.ssn", "/h/A.ssn"}},
        // A fifth drops the oldest.
        {"E", {"/h/E.ssn", "/h/D.ssn", "/h/C.ssn", "/h/B.ssn"}},
        // Reopened in another letter case: moved to the top, the list no longer.
        {"b", {"/h/b.ssn", "/h/E.ssn", "/h/D.ssn", "/h/C.ssn"}},
        {"c", {"/h/c.ssn", "/h/b.ssn", "/h/E.ssn", "/h/D.ssn"}},
    };
    MainMenus& menus = g::frmMain.Menus;
    // Before the first session there is nothing to show, so the first item and the separator are
    // both hidden.
    EXPECT_EQ(RecentSessions(), Paths{});
    EXPECT_FALSE(menus.Item("mnuFileArray", 0).Visible);
    EXPECT_FALSE(menus.Item("mnuSepBeginFileArray").Visible);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.session);
        Session("/h", step.session);
        EXPECT_EQ(RecentSessions(), step.list);
    }
    EXPECT_TRUE(menus.Item("mnuFileArray", 0).Visible);
    EXPECT_TRUE(menus.Item("mnuSepBeginFileArray").Visible);
    // Item indexes start at 0, so 3 is the fourth and last entry the limit allows.
    EXPECT_TRUE(menus.Item("mnuFileArray", 3).Visible);
}

TEST_F(RecentSessionsTest, EveryStoredEntryLoadsAndTheLengthHoldsWhenTheLimitWasLowered) {
    Store({"/h/1.ssn", "/h/2.ssn", "/h/3.ssn", "/h/4.ssn", "/h/5.ssn", "/h/6.ssn"});
    // Keys 6 and 7 are missing, so loading stops after "5" and never gets to this entry.
    settings.Values["kestrova3"]["MRUFiles"]["8"] = "/h/after a gap.ssn";
    LoadRecentSessions();
    EXPECT_EQ(RecentSessions(),
              (Paths{"/h/1.ssn", "/h/2.ssn", "/h/3.ssn", "/h/4.ssn", "/h/5.ssn", "/h/6.ssn"}));
    // Six entries were loaded against a limit of four. The new one goes on top and only "/h/6.ssn"
    // drops out, leaving six rather than cutting the list to four.
    Session("/h", "7");
    EXPECT_EQ(RecentSessions(),
              (Paths{"/h/7.ssn", "/h/1.ssn", "/h/2.ssn", "/h/3.ssn", "/h/4.ssn", "/h/5.ssn"}));

    // An empty value ends the list as a missing one does.
    ResetGlobals();
    // The reset calls for the application name, the limit and the dispatcher to be set again
    // before the second half.
    SetUp();
    Store({"/h/1.ssn", "", "/h/3.ssn"});
    LoadRecentSessions();
    EXPECT_EQ(RecentSessions(), Paths{"/h/1.ssn"});
}

TEST_F(RecentSessionsTest, TheListIsStoredUnderItsPositionsAndAnEmptyListStoresNothing) {
    SaveMRUFiles();
    // count looks the section up without creating it, which indexing would do.
    EXPECT_EQ(settings.Values["kestrova3"].count("MRUFiles"), 0u);

    Session("/h", "A");
    Session("/h", "B");
    SaveMRUFiles();
    EXPECT_EQ(Stored("MRUFiles", "0"), "/h/B.ssn");
    EXPECT_EQ(Stored("MRUFiles", "1"), "/h/A.ssn");
    EXPECT_EQ(Stored("MRUFiles", "2"), "<none>");
}

TEST_F(RecentSessionsTest, AMissingFileIsReportedAndOfferedForRemovalNeverCreatedOrOpened) {
    const std::string here = dataFolder + "Here.ssn";
    std::ofstream(here) << "Kestrova32 Version = 3.0.7a\n";
    const std::string gone = dataFolder + "Gone.ssn";
    Store({gone, here, dataFolder + "Also gone.ssn"});
    LoadRecentSessions();

    // No to the removal: the entry stays, nothing is opened or made.
    ui.AnswerMsgBox(ui::AnswerNo);
    // Positions are those of the list, so 0 is the missing file. The prompt has to name its full
    // path.
    ChooseRecentSession(0);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find(gone), std::string::npos);
    EXPECT_TRUE(sent.Log.empty());
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(RecentSessions().size(), 3u);

    // Yes: it leaves the list, and the stored list does not bring it back.
    ui.AnswerMsgBox(ui::AnswerYes);
    // Still position 0, because the refusal left the entry in place. Once it is gone the others
    // move up, which makes "Also gone.ssn" position 1 for the next choice.
    ChooseRecentSession(0);
    EXPECT_EQ(RecentSessions(), (Paths{here, dataFolder + "Also gone.ssn"}));
    ui.AnswerMsgBox(ui::AnswerYes);
    ChooseRecentSession(1);
    EXPECT_EQ(RecentSessions(), Paths{here});
    EXPECT_TRUE(sent.Log.empty());
    EXPECT_FALSE(std::filesystem::exists(gone));
    // The settings still hold the three entries stored at the start. Saving a list of one must
    // leave nothing readable at position 1, or the load below would bring removed files back.
    SaveMRUFiles();
    g::frmMain.Reset();
    g::frmMain.SettingsAppName = "kestrova3";
    LoadRecentSessions();
    EXPECT_EQ(RecentSessions(), Paths{here});

    // A file that is there is opened by its position.
    ChooseRecentSession(0);
    // The log holds this one command, so none of the earlier choices of missing files sent
    // anything.
    EXPECT_EQ(sent.Log, (std::vector<RecordingDispatcher::Sent>{{"opensession", 0}}));

    // The last entry removed: the list is empty again, its separator hidden.
    std::filesystem::remove(here);
    ui.AnswerMsgBox(ui::AnswerYes);
    ChooseRecentSession(0);
    EXPECT_EQ(RecentSessions(), Paths{});
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuSepBeginFileArray").Visible);
}

// Saves the session through the save dialog, as the save commands and the session questions do.
class SavedSessions : public RecentSessionsTest {
protected:
    void SetUp() override {
        RecentSessionsTest::SetUp();
        OpenDatabases(g::AppFolder, g::DataFolder);
        InstallShellWindows();
        NewSession();
        // Set after NewSession, so that these values stand whatever it puts there.
        g::CurrentSession.Name = "Herd";
        g::CurrentSession.SessionFolder = "/h";
    }
};

TEST_F(SavedSessions, ASessionSavedFromTheExitQuestionGoesFirstInTheStoredList) {
    Store({"/h/Older.ssn"});
    LoadRecentSessions();
    g::frmMain.LoadMainTexts();
    // The exit question with a session open: its save prompt saves through the dialog.
    g::frmMain.ChildOnRight = "tab";
    shelltest::MainPartsStandIn parts;
    parts.AskSession = [] {
        std::string mode = "SaveAs";
        return SaveSessionAs(mode);
    };
    parts.UnloadChildren = [] {};
    parts.LoadedWindows = [] { return 1; };
    SetMainFormParts(&parts);
    const std::string target = dataFolder + "Herd 2.ssn";
    ui.AnswerMsgBox(ui::AnswerYes);  // exit
    ui.AnswerFile(target, 1);
    // No SaveMRUFiles is called here: closing has to write the list itself, after the save has put
    // the new session ahead of the older one.
    ASSERT_EQ(g::frmMain.QueryUnload(), UnloadAnswer::Close);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(Stored("MRUFiles", "0"), target);
    EXPECT_EQ(Stored("MRUFiles", "1"), "/h/Older.ssn");
}

TEST_F(SavedSessions, OnlyASaveThatWroteTheFileChangesTheList) {
    std::string mode = "SaveAs";
    ui.AnswerText("");  // the dialog cancelled
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    EXPECT_EQ(RecentSessions(), Paths{});
    // A read-only target kept: not saved.
    const std::string locked = dataFolder + "Locked.ssn";
    std::ofstream(locked) << "old";
    // Replaces all permissions, so the file must be written before this.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    ui.AnswerFile(locked, 1);
    ui.AnswerMsgBox(ui::AnswerNo);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Cancelled);
    EXPECT_EQ(RecentSessions(), Paths{});
    ui.AnswerFile(dataFolder + "Herd.ssn", 1);
    EXPECT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    // The entry has the folder chosen in the dialog, not the "/h" of the set-up, so the session's
    // new place must be known before the list is updated.
    EXPECT_EQ(RecentSessions(), Paths{dataFolder + "Herd.ssn"});
}

TEST_F(SavedSessions, ASessionSavedWithAnUpperCaseEndingIsListedAndOpensFromTheList) {
    std::string mode = "SaveAs";
    const std::string target = dataFolder + "Herd.SSN";
    ui.AnswerFile(target, 1);
    ASSERT_EQ(SaveSessionAs(mode), SaveAnswer::Saved);
    ASSERT_TRUE(std::filesystem::exists(target));
    // The ending is listed as it was typed. An entry rebuilt with ".ssn" would name no existing
    // file where letter case counts, and choosing it would ask about removal instead of opening.
    EXPECT_EQ(RecentSessions(), Paths{target});
    ChooseRecentSession(0);
    EXPECT_EQ(sent.Log, (std::vector<RecordingDispatcher::Sent>{{"opensession", 0}}));
}

}  // namespace
