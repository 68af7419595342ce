/*
 * Runs the main form through loading, exit, folder memory and the notices it gets from documents,
 * with a fake view and substitute parts in place of real windows. View and parts write to one
 * shared log, so the order of calls across both can be compared as a single list. An exit goes
 * from the questions in QueryUnload to storing the settings and unloading the child windows;
 * Unload then closes the databases and ends the program. Answers to message boxes and save dialogs
 * are queued before the call that asks for them. The form, the feedbanks and the preferences are
 * globals, so a test sets the ones it depends on before it acts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "documents/document_events.h"
#include "documents/document_windows.h"
#include "documents/session_file.h"
#include "main_parts_stand_in.h"
#include "records/globals.h"
#include "shell/help.h"
#include "shell/main_form.h"
#include "shell/recent_sessions.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "shell_test_support.h"
#include "store/databases.h"
#include "store/dictionary.h"

namespace {

using shelltest::ShellTest;

// Writes each call to a log it does not own, so the vector has to outlive the view. FormGone
// leaves no entry, and the expected lists therefore say nothing about it.
struct FakeView : MainView {
    std::vector<std::string>* log;
    explicit FakeView(std::vector<std::string>* l) : log(l) {}
    void SizeToScreenAndMaximise() override { log->push_back("size"); }
    void FormChanged() override { log->push_back("caption " + g::frmMain.Caption); }
    void FormGone() override {}
    void PopUpMenu(MenuItem& menu, int, int) override { log->push_back("pop up " + menu.Name); }
    void PrintWindowImage(ChildWindow&) override { log->push_back("print"); }
    bool OpenWebPage(const std::string& address) override {
        log->push_back("web " + address);
        // True tells the form that the page was opened.
        return true;
    }
    void RequestClose() override { log->push_back("close"); }
    void EndProgram() override { log->push_back("end"); }
};

// Holds the log, the parts and the view as members, because the form keeps only pointers to them
// while a test runs.
class MainWindowForm : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        OpenDatabases(g::AppFolder, g::DataFolder);
        // The settings are kept under this name; tests that seed stored values use the same one.
        g::frmMain.SettingsAppName = "kestrova3";
        g::frmMain.LoadMainTexts();
        LoadReportDefs();
        // Gives the session's ration a known ID: a mix whose ParentID is 40 belongs to the
        // session, any other parent makes it a separate record.
        g::RationBank.ID = 40;
    }

    // The feeds themselves stay blank. Only their number matters here, since a changed record
    // without feeds is not asked about on exit.
    static FeedBank Bank(const char* type, const char* name, int16_t changed, int feeds, int32_t parent) {
        FeedBank bank;
        bank.FBType = type;
        bank.Name = name;
        bank.Changed = changed;
        bank.ParentID = parent;
        bank.ResizeFeeds(feeds);
        return bank;
    }

    // The form's parts as a running program with these windows would have them, logging each call.
    void InstallParts(int loadedWindows, SaveAnswer sessionAnswer = SaveAnswer::Saved) {
        // The count includes the main window, so 1 means that no child is left. It is worked out
        // at each call: it starts at loadedWindows and falls to 1 once UnloadChildren has
        // succeeded.
        parts.LoadedWindows = [this, loadedWindows] { return unloaded ? 1 : loadedWindows; };
        parts.EndEdit = [this] { log.push_back("end edit"); };
        parts.AskSession = [this, sessionAnswer] {
            log.push_back("ask session");
            return sessionAnswer;
        };
        // The index counts from 1. The Changed flag is not touched here, so where a case expects
        // kNo after a save, the caller has cleared it.
        parts.SaveBankAs = [this](int16_t index) {
            log.push_back("save " + g::Feedbanks(index).Name);
            ui::FileDialogRequest request;
            request.FileName = g::Feedbanks(index).Name;
            // Goes through the scripted save dialog, so a case decides the result with its queued
            // file name; an empty one cancels.
            return ui::UI().ShowSave(request).Cancelled ? SaveAnswer::Cancelled : SaveAnswer::Saved;
        };
        parts.UnloadChildren = [this] {
            // Notes whether the data are still open at this moment, since the child windows have
            // to unload before the databases close.
            log.push_back(std::string("unload children, databases ") + (g::dbData ? "open" : "closed"));
            // Read when the form calls, so a test may set refuseUnload after InstallParts.
            unloaded = !refuseUnload;
        };
        SetMainFormParts(&parts);
        // The widget ends the program.
        g::frmMain.View = &view;
    }

    // Joins kind and prompt, so one list shows both which boxes appeared and in what order.
    std::vector<std::string> Asked() const {
        std::vector<std::string> asked;
        for (const auto& a : ui.Log) asked.push_back(a.Kind + ": " + a.Prompt);
        return asked;
    }

    std::vector<std::string> log;
    bool unloaded = false;
    bool refuseUnload = false;
    shelltest::MainPartsStandIn parts;
    FakeView view{&log};
};

// QueryUnload asks to exit, ends the edit in progress, asks about the session, then goes through
// the changed records in list order. A No to the first question, or a Cancel at any later one,
// stops there and keeps the program open. With no child window loaded the edit and session steps
// are left out, but the changed records are still asked about.
TEST_F(MainWindowForm, TheExitQuestionsFollowTheRightPaneAndTheLoadedFeedbanks) {
    // Has to come before saveSessionMix is built, which reads message 33.
    LoadFormMessages();
    const std::string exitQuestion = "msgbox: Do you want to exit Kestrova?";
    const std::string saveMix = "msgbox: Do you want to save the changes to the mix ";
    const std::string saveBank = "msgbox: Do you want to save the changes to the feedbank ";
    // A mix of the open session is asked about with this text instead of the one for separate
    // mixes.
    const std::string saveSessionMix = "msgbox: " + g::FormMessages(33) + " ";
    // One exit: the state before it, the answers to give, and what must have been asked, called
    // and left changed.
    struct Case {
        const char* what;
        std::string rightPane;
        bool splashActive;
        std::vector<FeedBank> banks;
        std::vector<int> answers;        // message boxes, in order
        std::vector<std::string> files;  // save dialogs ("" cancels)
        SaveAnswer sessionAnswer;
        bool exits;
        std::vector<std::string> asked;
        std::vector<std::string> calls;
        std::vector<int16_t> changedAfter;
    };
    // Parent 7 is not the session's ration 40, so this mix gets the question for separate mixes.
    const FeedBank changedMixA = Bank("MX", "Heifer Mix", kYes, 3, 7);
    const std::vector<Case> cases = {
        {"no session: no session question, and a changed mix is still asked about",
         "",
         false,
         {changedMixA},
         {ui::AnswerYes, ui::AnswerNo},
         {},
         SaveAnswer::Saved,
         true,
         {exitQuestion, saveMix + "Heifer Mix?"},
         {"unload children, databases open"},
         {kYes}},
        {"No to the exit question",
         "tab",
         false,
         {changedMixA},
         {ui::AnswerNo},
         {},
         SaveAnswer::Saved,
         false,
         {exitQuestion},
         {"end edit"},
         {kYes}},
        {"only the welcome picture: the session prompt, and a changed mix is still asked about",
         "splash",
         true,
         {changedMixA},
         {ui::AnswerYes, ui::AnswerYes},
         {"/home/a/Heifer Mix.mix"},
         SaveAnswer::Saved,
         true,
         {exitQuestion, saveMix + "Heifer Mix?", "save: "},
         {"end edit", "ask session", "save Heifer Mix", "unload children, databases open"},
         {kNo}},
        {"Cancel in the session prompt",
         "tab",
         false,
         {changedMixA},
         {ui::AnswerYes},
         {},
         SaveAnswer::Cancelled,
         false,
         {exitQuestion},
         {"end edit", "ask session"},
         {kYes}},
        {"a feedbank without feeds, an unchanged one and an ingredient mix are not asked about; the "
         "session's changed mix is, as its close asks",
         "tab",
         false,
         {Bank("FB", "Empty Bank", kYes, 0, 0), Bank("MX", "Session Mix", kYes, 2, 40),
          Bank("FB", "Saved Bank", kNo, 4, 0), Bank("IM", "Own Mix", kYes, 2, 0)},
         {ui::AnswerYes, ui::AnswerNo},
         {},
         SaveAnswer::Saved,
         true,
         {exitQuestion, saveSessionMix + "Session Mix?"},
         {"end edit", "ask session", "unload children, databases open"},
         {kYes, kYes, kNo, kYes}},
        {"Yes for a feedbank, then its save dialog cancelled",
         "tab",
         false,
         {Bank("FB", "Forages 2024", kYes, 5, 0), changedMixA},
         {ui::AnswerYes, ui::AnswerYes},
         {""},
         SaveAnswer::Saved,
         false,
         {exitQuestion, saveBank + "Forages 2024?", "save: "},
         {"end edit", "ask session", "save Forages 2024"},
         {kYes, kYes}},
        {"Cancel at the first of two mixes",
         "tab",
         false,
         {changedMixA, Bank("MX", "Dry Cow Mix", kYes, 2, 0)},
         {ui::AnswerYes, ui::AnswerCancel},
         {},
         SaveAnswer::Saved,
         false,
         {exitQuestion, saveMix + "Heifer Mix?"},
         {"end edit", "ask session"},
         {kYes, kYes}},
        {"Yes saves, No keeps it changed, and the exit goes on",
         "animal",
         false,
         {changedMixA, Bank("FB", "Minerals", kYes, 1, 0)},
         {ui::AnswerYes, ui::AnswerYes, ui::AnswerNo},
         {"/home/a/Heifer Mix.mix"},
         SaveAnswer::Saved,
         true,
         {exitQuestion, saveMix + "Heifer Mix?", "save: ", saveBank + "Minerals?"},
         {"end edit", "ask session", "save Heifer Mix", "unload children, databases open"},
         {kNo, kYes}},
        {"the welcome picture active over a session window: the mix is still asked about",
         "tab",
         true,
         {changedMixA},
         {ui::AnswerYes, ui::AnswerNo},
         {},
         SaveAnswer::Saved,
         true,
         {exitQuestion, saveMix + "Heifer Mix?"},
         {"end edit", "ask session", "unload children, databases open"},
         {kYes}},
    };
    for (const Case& c : cases) {
        g::Feedbanks.Clear();
        for (const FeedBank& bank : c.banks) g::Feedbanks.Add(bank);
        if (c.splashActive) g::Forms.Show("splash");
        // Set after the splash is shown, which lets the last case have the splash active while the
        // right pane is still named "tab".
        g::frmMain.ChildOnRight = c.rightPane;
        log.clear();
        unloaded = false;
        ui.Log.clear();
        // Whether the exit stored anything is judged from this log, so writes from the case before
        // must not remain in it.
        settings.WriteLog.clear();
        // Message answers and file names are given in the order the exit will ask for them.
        for (int answer : c.answers) ui.AnswerMsgBox(answer);
        for (const std::string& file : c.files) ui.AnswerText(file);
        // An empty right pane means that only the main window is loaded, hence 1; otherwise one
        // child is loaded with it.
        InstallParts(c.rightPane.empty() ? 1 : 2, c.sessionAnswer);

        EXPECT_EQ(g::frmMain.QueryUnload() == UnloadAnswer::Close, c.exits) << c.what;
        std::vector<std::string> asked = Asked();
        // The rest of a save dialog's entry is cut off, because only its place among the questions
        // is compared.
        for (std::string& a : asked)
            if (a.rfind("save: ", 0) == 0) a = "save: ";
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(log, c.calls) << c.what;
        // The expected flags count from 0 and the feedbanks from 1.
        for (size_t i = 0; i < c.changedAfter.size(); ++i)
            EXPECT_EQ(g::Feedbanks(static_cast<int>(i) + 1).Changed, c.changedAfter[i])
                << c.what << " #" << i;
        // The recent list, the report visibility and the preferences are stored once the questions
        // are through, and only then.
        const bool stored = !settings.WriteLog.empty();
        EXPECT_EQ(stored, c.exits) << c.what;
        if (stored) {
            EXPECT_EQ(Stored("RptShow", "znrpt"), "0") << c.what;
        }
        // An answer left over means that an expected question was never asked.
        EXPECT_EQ(ui.PendingAnswers(), 0u) << c.what;
        // Takes away the splash a case may have shown, so that it is not active in the next one.
        g::Forms.UnloadAll();
    }
}

// The settings are written before the child windows are asked to unload. A refusal there keeps the
// program running, and the stored values are not taken back.
TEST_F(MainWindowForm, AChildWindowThatRefusesToCloseKeepsTheProgramWithTheValuesStored) {
    g::frmMain.ChildOnRight = "tab";
    InstallParts(2);
    // Makes the parts go on reporting two loaded windows after the unload, which is how the form
    // learns of the refusal.
    refuseUnload = true;
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(g::frmMain.QueryUnload(), UnloadAnswer::Stay);
    EXPECT_EQ(log.back(), "unload children, databases open");
    EXPECT_EQ(Stored("RptShow", "znrpt"), "0");
    // The key is looked up with its trailing blank; without it this would be a different key.
    EXPECT_NE(Stored("print", "PaperSize "), "<none>");
}

// A failed write is reported and the exit goes on. With one loaded window there is no session
// question, so the three messages are the exit question and one failure for each of the two groups
// of settings.
TEST_F(MainWindowForm, AStoreThatCannotBeWrittenDoesNotHoldTheProgramOpen) {
    settings.Unreachable = true;
    InstallParts(1);
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerOK);  // the report visibility
    ui.AnswerMsgBox(ui::AnswerOK);  // the preferences
    EXPECT_EQ(g::frmMain.QueryUnload(), UnloadAnswer::Close);
    ASSERT_EQ(ui.Log.size(), 3u);
    EXPECT_EQ(ui.Log[1].Prompt.substr(0, 5), "75 - ");
}

TEST_F(MainWindowForm, TheFinalCleanUpClosesTheDatabasesAfterTheChildWindowsAndDeletesTheTemporaryFile) {
    // The file is made read-only below. Deleting a file depends on the rights to its folder, so
    // the clean-up must still manage it.
    const std::string temp = dataFolder + "tempfile.tmp";
    std::ofstream(temp) << "a print job";
    ::chmod(temp.c_str(), 0444);
    // Help is opened first and its requests forgotten, so the three requests counted at the end
    // come from the exit alone.
    ShowHelp("", "contents");
    help.Requests.clear();
    InstallParts(2);
    g::frmMain.ChildOnRight = "splash";
    // Folder and name together make the path expected in the recent list, "/home/a/Herd 1.ssn".
    g::CurrentSession.Name = "Herd 1";
    g::CurrentSession.SessionFolder = "/home/a";
    UpdateRecentSessions();
    // The recent list is in the settings store before the child windows unload.
    parts.UnloadChildren = [this] {
        // Replaces the function InstallParts has just set, and so must come after it. The added
        // store value proves that the recent list was written before the children went.
        log.push_back(std::string("unload children, databases ") + (g::dbData ? "open" : "closed") +
                      ", recent " + Stored("MRUFiles", "0"));
        unloaded = true;
    };
    ui.AnswerMsgBox(ui::AnswerYes);
    ASSERT_EQ(g::frmMain.QueryUnload(), UnloadAnswer::Close);
    // QueryUnload only decides and unloads the children; the databases, the temporary file and the
    // end of the program are left to this call.
    g::frmMain.Unload();
    EXPECT_EQ(
        log, (std::vector<std::string>{"end edit", "ask session",
                                       "unload children, databases open, recent /home/a/Herd 1.ssn", "end"}));
    EXPECT_FALSE(g::dbData);
    EXPECT_FALSE(g::dbDict);
    EXPECT_EQ(help.Requests.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(temp));
    // No temporary file is no error.
    OpenDatabases(g::AppFolder, g::DataFolder);
    // The databases were opened again for this second run, as the first one closed them. Now the
    // temporary file is missing, and the program must end just the same.
    log.clear();
    g::frmMain.Unload();
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

// Load reads the stored report settings with care. A view beyond the last one falls back to the
// last, so 9 becomes 2 for a report with views 0 to 2. Text that is no number reads as 0, and so
// does the show value "1e9".
TEST_F(MainWindowForm, LoadingFillsTheTextsAndTheCataloguesAndShowsTheSplash) {
    settings.Values["kestrova3"]["RptShow"]["dietsumm"] = "1";
    settings.Values["kestrova3"]["RptView"]["dietsumm"] = "2";
    settings.Values["kestrova3"]["RptView"]["protpools"] = "9";  // beyond its three views
    settings.Values["kestrova3"]["RptView"]["fa"] = "two";
    settings.Values["kestrova3"]["RptShow"]["fa"] = "1e9";
    // Left here so that the check for an empty list below proves that Load clears it.
    g::IngMixBanks.Add(FeedBank());
    FakeView view(&log);
    // SetUp has already loaded the texts. The reset takes the form back to its start, so what is
    // checked below comes from Load itself.
    g::frmMain.Reset();
    g::frmMain.View = &view;
    settings.Values["kestrova3"]["MRUFiles"]["0"] = "/home/a/Herd 1.ssn";
    settings.Values["kestrova3"]["MRUFiles"]["1"] = "/home/a/Dry cows.ssn";
    // The items run from 12 points at index 0 down to 8 at index 4, so 11 points checks item 1 in
    // both menus.
    g::Prefs.SetFontSize(11);
    g::frmMain.Load();
    EXPECT_EQ(log, (std::vector<std::string>{"size", "caption Kestrova " + g::ProgramVersion}));
    // The splash loaded, the recent sessions and the font size's item, the boxes filled and
    // disabled without a choice, the menus in the no-session state.
    MainMenus& menus = g::frmMain.Menus;
    ASSERT_TRUE(g::Forms.Find("splash"));
    EXPECT_EQ(g::Forms.ActiveChildKey(), "splash");
    EXPECT_EQ(RecentSessions(), (std::vector<std::string>{"/home/a/Herd 1.ssn", "/home/a/Dry cows.ssn"}));
    EXPECT_TRUE(menus.Item("mnuFontSize", 1).Checked);
    EXPECT_TRUE(menus.Item("mnuGridFontSize", 1).Checked);
    EXPECT_EQ(menus.Units.Items, (std::vector<std::string>{"English", "Metric (Mcal)", "Metric (MJ)"}));
    EXPECT_EQ(menus.Basis.Items, (std::vector<std::string>{"As Fed", "Dry Matter"}));
    EXPECT_FALSE(menus.Units.Enabled);
    EXPECT_FALSE(menus.Basis.Enabled);
    EXPECT_EQ(menus.Units.ListIndex, -1);
    EXPECT_FALSE(menus.Item("mnuFileSave").Enabled);
    EXPECT_FALSE(menus.Button("save")->Enabled);
    EXPECT_EQ(g::frmMain.SettingsAppName, "kestrova3");
    EXPECT_EQ(g::frmMain.BasisItems[0], "As Fed");
    EXPECT_EQ(g::frmMain.BasisItems[1], "Dry Matter");
    EXPECT_EQ(g::frmMain.MainTitles(2), "Save Feedbank");
    EXPECT_EQ(g::frmMain.MainMessages(4), "The window could not be printed.");
    EXPECT_EQ(g::frmMain.ChildOnRight, "splash");
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_FALSE(g::FBDataTypes.Empty());
    ASSERT_EQ(g::ReportDefs.Count(), 15);
    for (const ReportDef& def : g::ReportDefs) {
        // Reports without a stored value, and those whose value could not be read, end up hidden
        // and in view 0.
        const int16_t show = def.key == "dietsumm" ? 1 : 0;
        const int16_t view = def.key == "dietsumm" ? 2 : def.key == "protpools" ? 2 : 0;
        EXPECT_EQ(def.show, show) << def.key;
        EXPECT_EQ(def.view, view) << def.key;
    }
    g::ReportDefs(1).show = 1;
    g::ReportDefs(1).view = 0;
    g::frmMain.SaveReportVisibility();
    EXPECT_EQ(Stored("RptShow", g::ReportDefs(1).key), "1");
    // The corrected view is what gets written back, so the stored 9 is replaced by 2.
    EXPECT_EQ(Stored("RptView", "protpools"), "2");
}

// The first request for a type takes the folder from the preferences and keeps it, so a later
// change of the preference has no effect on it. A folder set directly goes before the preference.
TEST_F(MainWindowForm, TheLastFolderUsedStartsAtThePreferredFolderOfItsType) {
    g::Prefs.SetSessions("/srv/sessions");
    g::Prefs.SetFeedBanks("/srv/feedbanks");
    g::Prefs.SetMixes("/srv/mixes");
    MainForm& main = g::frmMain;
    EXPECT_EQ(main.LastFolderUsed("ssn"), "/srv/sessions");
    EXPECT_EQ(main.LastFolderUsed("fdb"), "/srv/feedbanks");
    g::Prefs.SetSessions("/elsewhere");
    EXPECT_EQ(main.LastFolderUsed("ssn"), "/srv/sessions");  // remembered
    main.SetLastFolderUsed("mix", "/home/a/mixes");
    EXPECT_EQ(main.LastFolderUsed("mix"), "/home/a/mixes");
    // Only known types are remembered. Setting "txt" is ignored, and since types are compared with
    // their case, "SSN" is unknown too and gives an empty folder.
    main.SetLastFolderUsed("txt", "/tmp");
    EXPECT_EQ(main.LastFolderUsed("txt"), "");
    EXPECT_EQ(main.LastFolderUsed("SSN"), "");
    // The folders live in memory only; nothing may reach the settings store.
    EXPECT_TRUE(settings.WriteLog.empty());
}

// After InstallShellWindows the documents and the main form share one folder memory: a preference
// seen through DocWindows and a folder set through it are both the form's own.
TEST_F(MainWindowForm, TheDocumentsReachTheMainWindowsFoldersAndItsHelp) {
    InstallShellWindows();
    g::Prefs.SetFeedBanks("/srv/feedbanks");
    EXPECT_EQ(DocWindows().LastFolderUsed("fdb"), "/srv/feedbanks");
    DocWindows().SetLastFolderUsed("ssn", "/home/a/sessions");
    EXPECT_EQ(g::frmMain.LastFolderUsed("ssn"), "/home/a/sessions");
    DocWindows().ShowHelp("updfeeds");
    ASSERT_EQ(help.Requests.size(), 1u);
    // The topic key decides both the help window and the page, here "proc" and the update-feeds
    // page.
    EXPECT_EQ(help.Requests[0].Window, "proc");
    EXPECT_EQ(help.Requests[0].Target, g::AppFolder + "help/update-feeds.html");
}

// Follows three notices from the documents: a record saved under another name, a session named,
// and a session saved. Each must change only the menu items and captions that belong to it.
TEST_F(MainWindowForm, WhatTheDocumentsTellRenamesTheSaveMenusEnablesSavingAndCaptionsTheRation) {
    InstallShellWindows();
    MainMenus& menus = g::frmMain.Menus;
    const auto captions = [&](const char* list) {
        std::vector<std::string> texts;
        for (const MenuItem* item : menus.Array(list)) texts.push_back(item->Caption);
        return texts;
    };
    for (const char* list : {"mnuSaveFB", "mnuSaveBtnFB"}) {
        menus.Item(list, 0).Caption = "Other";
        // Item 0 exists from the start, but a further item of a menu array has to be loaded before
        // it can be given a caption.
        menus.LoadArrayItem(list, 1).Caption = " grains ";
    }
    // The same name in the mix lists, so a rename that ignored the record type would show.
    menus.Item("mnuSaveMix", 0).Caption = "Grains";
    menus.Item("mnuSaveBtnMix", 0).Caption = "Grains";

    // A feedbank saved under a new name: its item in both feedbank lists, found by its old name in
    // any case and with blanks around it; the mix of that name keeps its own.
    TellRecordSavedAs("FB", 1, "Grains", "Forages");
    EXPECT_EQ(captions("mnuSaveFB"), (std::vector<std::string>{"Other", "Forages"}));
    EXPECT_EQ(captions("mnuSaveBtnFB"), (std::vector<std::string>{"Other", "Forages"}));
    EXPECT_EQ(captions("mnuSaveMix"), std::vector<std::string>{"Grains"});
    EXPECT_EQ(captions("mnuSaveBtnMix"), std::vector<std::string>{"Grains"});
    TellRecordSavedAs("MX", 2, "Hay", "Straw");  // no such item
    EXPECT_EQ(captions("mnuSaveMix"), std::vector<std::string>{"Grains"});

    // A named session can be saved.
    menus.Item("mnuFileSaveAs").Enabled = false;
    menus.Item("mnuSaveAs", 0).Enabled = false;
    menus.Button("save")->Enabled = false;
    TellSessionNamed();
    EXPECT_TRUE(menus.Item("mnuFileSaveAs").Enabled);
    EXPECT_TRUE(menus.Item("mnuSaveAs", 0).Enabled);
    EXPECT_TRUE(menus.Button("save")->Enabled);

    // A saved session captions the ration window and goes first in the recent list; from then on
    // File, Save writes to its file.
    g::Forms.Load("ration");
    g::CurrentSession.Name = "herd";
    g::CurrentSession.SessionFolder = "/sessions";
    g::SessionFile = "/sessions/herd.ssn";
    // Off until the session has a file; the notice of a save has to turn on both Save items.
    menus.Item("mnuFileSave").Enabled = false;
    menus.Item("mnuSave", 0).Enabled = false;
    TellSessionSaved();
    EXPECT_EQ(g::Forms.Find("ration")->Caption(), "Session: herd");
    ASSERT_FALSE(RecentSessions().empty());
    EXPECT_EQ(RecentSessions().front(), "/sessions/herd.ssn");
    EXPECT_TRUE(menus.Item("mnuFileSave").Enabled);
    EXPECT_TRUE(menus.Item("mnuSave", 0).Enabled);
}

}  // namespace
