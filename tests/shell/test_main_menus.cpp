/*
 * Takes menu, toolbar and box choices on the main form through to their effect. The form does some
 * of the work itself, such as font size, units, printing and page set-up, and passes other
 * commands to the dispatcher, where a recorder keeps them in sent. The fake windows and the view
 * share one log, so a test can check which windows were redrawn, how often and in what order.
 * Opening windows writes to that log too, and tests that compare it exactly clear it after setting
 * up. The last test checks the order in which selected grid rows are deleted, without the main
 * form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_windows.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/grid_helpers.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/shell_document_windows.h"
#include "shell_test_support.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/recordset.h"
#include "store/select_window.h"
#include "store/session_lifecycle.h"
#include "store/session_records.h"

namespace {

using shelltest::FakeMakers;
using shelltest::WindowLog;
using Sent = RecordingDispatcher::Sent;

// Logs only the calls these tests compare. Sizing, caption changes and the end of the program
// leave no entry, so they cannot disturb an expected log.
struct NoView : MainView {
    WindowLog* log;
    std::function<void()> printFails;
    explicit NoView(WindowLog* l) : log(l) {}
    void SizeToScreenAndMaximise() override {}
    void FormChanged() override {}
    void FormGone() override {}
    void EndProgram() override {}
    void PopUpMenu(MenuItem& menu, int x, int y) override {
        // The enabled state is noted while the menu is up, as it is turned off again before the
        // caller could look.
        log->push_back("pop up " + menu.Name + (menu.Enabled ? " enabled" : " disabled") + " at " +
                       std::to_string(x) + "," + std::to_string(y));
    }
    void PrintWindowImage(ChildWindow& window) override {
        // Runs before the entry is written, so a print that throws leaves no "print" line.
        if (printFails) printFails();
        log->push_back("print " + window.Key());
    }
    bool OpenWebPage(const std::string& address) override {
        log->push_back("web " + address);
        // False plays a system that cannot open the page, which makes the form show the address
        // instead.
        return browser;
    }
    bool browser = true;
    void RequestClose() override { log->push_back("close"); }
};

// Writes the request and the showing as two entries, then cancels, so nothing is removed.
struct FakeSelect : SelectWindow {
    WindowLog* log;
    explicit FakeSelect(WindowLog* l) : log(l) {}
    DialogAnswer ShowCheckList(const CheckListRequest& r) override {
        const char* job = r.Job == CheckListJob::Remove ? "REMOVE"
                          : r.Job == CheckListJob::Save ? "SAVE"
                                                        : "EDIT";
        log->push_back("select " + r.FBType + " " + std::to_string(r.FBIndex) + " '" + r.FeedName + "' " +
                       std::to_string(r.FeedIndex) + " " + job);
        log->push_back("select shown");
        return DialogAnswer::Cancel;
    }
};

// Each test gets an open database, fake makers for six window keys and a recording dispatcher. The
// form keeps pointers to members of this class.
class MainMenusTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        OpenDatabases(g::AppFolder, g::DataFolder);
        InstallShellWindows();
        g::frmMain.SettingsAppName = "kestrova3";
        g::frmMain.LoadMainTexts();
        g::frmMain.View = &view;
        g::Forms.SetMakers(makers.Table({"ration", "copyfeed", "tab", "dialog", "animal", "splash"}));
        SetCommandDispatcher(&sent);
    }
    void TearDown() override {
        // The form is a global and outlives the fixture, so it must let go of the view before the
        // view is destroyed.
        g::frmMain.View = nullptr;
        ShellTest::TearDown();
    }

    // A new session in the given units, with its row stored, its menus on and a ration window.
    void OpenSession() {
        LoadUnitLabels();
        // The unit labels are loaded first, and the boxes are ready before UpdateUnitControls
        // chooses in them.
        g::frmMain.PrepareUnitsAndBasisBoxes();
        NewSession();
        g::CurrentSession.Name = "Herd";
        g::CurrentSession.Metric = kNo;
        g::CurrentSession.MJoule = kNo;
        g::CurrentSession.AsFed = kYes;
        g::CurrentSession.SessionChanged = kNo;
        // Stores the row at once, so that StoredSession has something to read before the first
        // change.
        SaveSessionRecord();
        UpdateUnitControls("newsession");
        g::Forms.Show("ration");
        // Drops the entries made by opening the ration window.
        log.clear();
    }

    // The stored session row's value of a column.
    static std::string StoredSession(const char* column) {
        // Read from the database and not from g::CurrentSession, so a change made only in memory
        // is noticed.
        auto rs = g::dbData->OpenRecordset(
            store::SqlQuery("Select * from tblSession where ID = ?", {store::Value(g::CurrentSession.ID)}));
        return rs->Fields(column).AsText();
    }

    WindowLog log;
    FakeMakers makers{&log};
    NoView view{&log};
    RecordingDispatcher sent;
};

// Kept within the font dialog's 1 to 512 points: a larger size would read as none at the next start.
TEST_F(MainMenusTest, AFontSizeStepMovesOnePointPerItemFromTheCheckedOneWithinTheFontDialogsSizes) {
    // The new size is the current one plus the checked item's index minus the chosen one's, kept
    // within 1 to 512. From 14 with item 0 checked, item 1 gives 14 + 0 - 1 = 13. From 2 with item
    // 0 checked, item 4 would give -2 and so gives 1.
    struct Case {
        int16_t size;      // Prefs.FontSize at start, which checks its item
        int16_t dialog;    // a size set afterwards by the font dialog, 0 for none
        int chosen;        // 0 "Largest" to 4 "Smallest"
        int16_t expected;  // the size afterwards
    };
    // The last two: 512 and 511 set in the dialog, then "Largest": 512, not 516 or 513.
    const Case cases[] = {
        {10, 0, 0, 12}, {10, 0, 4, 8}, {10, 0, 1, 11},   {12, 14, 1, 13},   {8, 2, 0, 6},
        {12, 2, 4, 1},  {8, 0, 4, 8},  {8, 512, 0, 512}, {10, 511, 0, 512},
    };
    // A window has to be open, or a redraw would leave no trace in the log.
    g::Forms.Show("tab");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.dialog) + " " +
                     std::to_string(c.chosen));
        g::Prefs.SetFontSize(c.size);
        g::frmMain.InitFontSizeMenuAndMRU();
        // The dialog changes the size but not the checked item, so the step is counted from an
        // item that no longer matches the size.
        if (c.dialog) g::Prefs.SetFontSize(c.dialog);
        settings.Values.clear();
        log.clear();
        // Odd items are chosen from the grid's pop-up and even ones from the main menu, so both
        // ways in are used.
        g::frmMain.MenuClick(
            g::frmMain.Menus.Item(c.chosen % 2 ? "mnuGridFontSize" : "mnuFontSize", c.chosen));
        EXPECT_EQ(g::Prefs.FontSize(), c.expected);
        // Works out which item was checked at the start: 0 from 12 points up, 4 from 8 points
        // down, and 12 minus the size between them, so 10 points is item 2.
        const bool changed = c.chosen != (c.size >= 12 ? 0 : c.size <= 8 ? 4 : 12 - c.size);
        // The check mark has to move in both menus, whichever one was used.
        for (const char* list : {"mnuFontSize", "mnuGridFontSize"})
            for (const MenuItem* item : g::frmMain.Menus.Array(list))
                EXPECT_EQ(item->Checked, item->Index == c.chosen) << item->Id();
        if (changed) {
            EXPECT_EQ(Stored("settings", "FontSize"), std::to_string(c.expected));
            EXPECT_EQ(log, (WindowLog{"tab resetfont", "tab resize"}));
        } else {
            // The checked item chosen again: nothing stored, nothing redrawn.
            EXPECT_TRUE(settings.Values.empty());
            EXPECT_TRUE(log.empty());
        }
    }
}

// Box 0 holds the units (0 English, 1 Mcal, 2 MJ) and box 1 the basis (0 as fed, 1 dry matter). A
// choice that differs from the session's is stored and redraws the windows; the same choice again
// returns before either.
TEST_F(MainMenusTest, AnotherUnitsOrBasisChoiceStoresTheSessionOnceAndRedrawsEveryWindowOnce) {
    OpenSession();
    g::Forms.Show("tab");
    log.clear();
    // The choice the session has: nothing at all, even with an unsaved name in memory.
    g::CurrentSession.Name = "Not stored";
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuGridUnits", 0));
    g::frmMain.SetBoxChoice(1, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_EQ(StoredSession("Name"), "Herd");

    struct Case {
        int box, choice;
        int16_t metric, mjoule, asFed;
    };
    // The cases run on one session and build on each other, so their order matters. The third
    // changes only the basis and still expects the metric units chosen by the second.
    const Case cases[] = {{0, 2, kYes, kYes, kYes},
                          {0, 1, kYes, kNo, kYes},
                          {1, 1, kYes, kNo, kNo},
                          {0, 0, kNo, kNo, kNo},
                          {1, 0, kNo, kNo, kYes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + std::to_string(c.choice));
        log.clear();
        // Cleared each time, so that the kYes below comes from this choice.
        g::CurrentSession.SessionChanged = kNo;
        g::frmMain.SetBoxChoice(c.box, c.choice);
        EXPECT_EQ(g::CurrentSession.Metric, c.metric);
        EXPECT_EQ(g::CurrentSession.MJoule, c.mjoule);
        EXPECT_EQ(g::CurrentSession.AsFed, c.asFed);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        EXPECT_EQ(StoredSession("Metric"), std::to_string(c.metric));
        EXPECT_EQ(StoredSession("AsFed"), std::to_string(c.asFed));
        // Both windows are refreshed before either is resized, and each does both just once.
        EXPECT_EQ(log, (WindowLog{"tab refresh", "ration refresh", "ration resize", "tab resize"}));
    }
    // The first real choice wrote the whole session row, so the name changed in memory went into
    // the store with it.
    EXPECT_EQ(StoredSession("Name"), "Not stored");
}

// The number of rows to mark comes from the record behind the active window, not from the grid,
// which has seven rows to select in every case. Where no rule applies nothing is marked, but the
// repaint still runs.
TEST_F(MainMenusTest, SelectAllMarksTheRowsOfTheActiveWindowsRecordAndAlwaysRepaints) {
    // The ration, the feedbank and the two sheets have 3, 2, 4 and 1 entries, so the rows marked
    // show which count was used.
    g::RationBank.ResizeFeeds(3);
    FeedBank bank;
    bank.ResizeFeeds(2);
    g::Feedbanks.Add(bank);
    g::FeedingSheet.Count = 4;
    g::BatchMixSheet.Count = 1;
    struct Case {
        const char* what;
        std::string window;
        std::function<void()> configure;
        std::vector<int> selected;
    };
    const std::vector<Case> cases = {
        {"the ration", "ration", [] {}, {1, 2, 3}},
        {"a feedbank",
         "copyfeed",
         [this] { makers.Made<shelltest::FakeCopyFeed>("copyfeed").Index = 1; },
         {1, 2}},
        {"the feedbank window without a record counts the ration",
         "copyfeed",
         [this] { makers.Made<shelltest::FakeCopyFeed>("copyfeed").Index = 0; },
         {1, 2, 3}},
        {"the make-mix view",
         "dialog",
         [this] {
             makers.Made<shelltest::FakeDialog>("dialog").View = "makemix";
             makers.Made<shelltest::FakeDialog>("dialog").grid.SetTag("1");
             // Four mixes are listed here, yet the tag "1" leads to the first feedbank with its 2
             // feeds, so rows 1 and 2 are marked.
             makers.Made<shelltest::FakeDialog>("dialog").Mixes = {1, 2, 3, 4};
         },
         {1, 2}},
        {"another dialog view",
         "dialog",
         [this] { makers.Made<shelltest::FakeDialog>("dialog").View = "ingmix"; },
         {}},
        {"the feeding sheet",
         "tab",
         [this] { makers.Made<shelltest::FakeTables>("tab").Tab = "feeding"; },
         {1, 2, 3, 4, 5}},
        {"the batch-mix sheet",
         "tab",
         [this] { makers.Made<shelltest::FakeTables>("tab").Tab = "batchmix"; },
         {1}},
        {"another report", "tab", [this] { makers.Made<shelltest::FakeTables>("tab").Tab = "znrpt"; }, {}},
        {"the feed dictionaries",
         "tab",
         [this] { makers.Made<shelltest::FakeTables>("tab").View = "dict"; },
         {1, 2, 3, 4, 5, 6, 7}},
        {"a window without a rule", "animal", [] {}, {}},
    };
    // The repaint shows up in the log as "showmixes", which is why the marking of mixes is
    // switched on.
    g::Prefs.SetShowMixes(kYes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildWindow& window = g::Forms.Show(c.window);
        c.configure();
        Grid& grid = *window.MainGrid();
        grid.SetRows(8);
        grid.SetCols(2);
        // Row 0 is the heading, which leaves rows 1 to 7; the dictionary view marks all of them.
        grid.SetFixedRows(1);
        grid.SetSelectionMode(SelectionListBox);
        grid.SetCol(0);
        for (int row = 1; row < 8; ++row) {
            // Starts with nothing marked, so rows found selected afterwards were marked by the
            // command.
            grid.SetIsSelected(row, false);
            grid.SetTextMatrix(row, 0, "Feed " + std::to_string(row));
        }
        // Select All works on the active control, so the grid has to be named as such.
        window.SetActiveControlGrid(&grid);
        log.clear();
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuGrid", 6));
        EXPECT_EQ(grid.SelectedRowList(), c.selected);
        // The repaint tells a window that marks ingredient mixes to mark them again.
        const bool marks = c.window == "ration" || c.window == "copyfeed" || c.window == "tab";
        EXPECT_EQ(log, marks ? WindowLog{c.window + " showmixes"} : WindowLog{});
    }
    // The active control is no grid: nothing.
    g::Forms.ActiveChild()->SetActiveControlGrid(nullptr);
    log.clear();
    g::frmMain.SelectAllGridRows();
    EXPECT_TRUE(log.empty());
}

// The input box opens with the current value as its default, and an empty answer counts as a
// cancel. Text that is no number brings a message. In both cases the old value stays and no window
// is refreshed.
TEST_F(MainMenusTest, ACancelledOrUnreadableCalculationParameterChangesNothing) {
    OpenSession();
    g::UserParameters.CalcParameter = 1.5f;
    ui.AnswerText("");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionParm", 0));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "inputbox");
    EXPECT_EQ(ui.Log[0].Prompt, g::frmMain.MainMessages(3));
    EXPECT_EQ(ui.Log[0].Default, "1.5");
    EXPECT_FLOAT_EQ(g::UserParameters.CalcParameter, 1.5f);
    EXPECT_TRUE(log.empty());

    ui.AnswerText("one and a half");
    ui.AnswerMsgBox(ui::AnswerOK);
    g::frmMain.AskCalculationParameter();
    EXPECT_EQ(ui.Log.back().Kind, "msgbox");
    EXPECT_FLOAT_EQ(g::UserParameters.CalcParameter, 1.5f);
    EXPECT_TRUE(log.empty());

    ui.AnswerText("2.25");
    g::frmMain.AskCalculationParameter();
    EXPECT_FLOAT_EQ(g::UserParameters.CalcParameter, 2.25f);
    // An accepted value recalculates the ration window but does not mark the session as changed.
    EXPECT_EQ(log, WindowLog{"ration refresh"});
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
}

// Item 1 removes feedbanks and item 2 mixes. Each opens the check list only if its own type has a
// record, so one feedbank leaves the mix item without effect.
TEST_F(MainMenusTest, TheRemovalListShowsOnlyWhileARecordOfItsTypeIsListed) {
    FakeSelect select(&log);
    SetfrmSelect(&select);
    MainMenus& menus = g::frmMain.Menus;
    g::frmMain.MenuClick(menus.Item("mnuRemove", 1));
    g::frmMain.MenuClick(menus.Item("mnuRemove", 2));
    EXPECT_TRUE(log.empty());
    FeedBank bank;
    bank.FBType = "FB";
    bank.Name = "Forages";
    bank.Custom = kYes;
    g::Feedbanks.Add(bank);
    // The menus do not follow the list of feedbanks by themselves in this test; they are rebuilt
    // after the record is added.
    RebuildSaveMenus("fdb");
    g::frmMain.MenuClick(menus.Item("mnuRemove", 2));
    EXPECT_TRUE(log.empty());
    g::frmMain.MenuClick(menus.Item("mnuRemove", 1));
    // Record 0, no feed name and feed 0: the request names no single record, only the type and the
    // job.
    EXPECT_EQ(log, (WindowLog{"select FB 0 '' 0 REMOVE", "select shown"}));
    // The window is a local variable, so the global pointer to it has to be cleared before the
    // test returns.
    SetfrmSelect(nullptr);
}

TEST_F(MainMenusTest, WithoutTheCheckListWindowTheRemovalSaysItIsNotAvailableYet) {
    // The registry's check-list, as the program has it until the feed editors bring theirs.
    FeedBank bank;
    bank.FBType = "MX";
    bank.Name = "Heifer Mix";
    bank.Custom = kYes;
    g::Feedbanks.Add(bank);
    RebuildSaveMenus("mix");
    ui.AnswerMsgBox(ui::AnswerOK);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuRemove", 2));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find("not available yet"), std::string::npos);
    // The refusal must not leave a half-opened window behind.
    EXPECT_EQ(g::Forms.Count(), 0);
}

// An error thrown while printing is caught and shown in one message: the error's number and text
// parted by a tab, then the form's own sentence on a new line.
TEST_F(MainMenusTest, AFailedPrintFormIsShownWithItsNumberAndTheWindowsText) {
    g::Forms.Show("tab");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuGrid", 12));
    EXPECT_EQ(log, WindowLog{"print tab"});
    view.printFails = [] { throw RunTimeError(errPrinter, "Printer error"); };
    ui.AnswerMsgBox(ui::AnswerOK);
    g::frmMain.PrintActiveForm();
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, "484\tPrinter error\n" + g::frmMain.MainMessages(4));
    EXPECT_EQ(ui.Log[0].Title, g::frmMain.MainTitles(4));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly);
}

// The command goes to the dispatcher from every window, hence three entries. The sheets are
// emptied by the form itself, and only while the ration window is active.
TEST_F(MainMenusTest, DeleteEmptiesTheBatchSheetsOnlyInTheRationWindow) {
    for (BatchSheet* sheet : {&g::BatchMixSheet, &g::FeedingSheet}) {
        sheet->Entries.ReDim(2);
        sheet->Count = 2;
        sheet->NumCows = 80;
    }
    g::Forms.Show("tab");
    g::frmMain.ToolbarClick("delete", 0, 0);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuGrid", 5));
    // Two deletes with the "tab" window active have left the sheet as it was.
    EXPECT_EQ(g::FeedingSheet.Count, 2);
    g::Forms.Show("ration");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuEdit", 5));
    EXPECT_EQ(sent.Log, (std::vector<Sent>{{"delete", -1}, {"delete", -1}, {"delete", -1}}));
    for (const BatchSheet* sheet : {&g::BatchMixSheet, &g::FeedingSheet}) {
        EXPECT_EQ(sheet->Count, 0);
        // The entries are released along with the count, so no old feed remains behind a count of
        // 0.
        EXPECT_EQ(sheet->Entries.UBound(), 0);
        EXPECT_EQ(sheet->NumCows, 80);  // the settings stay
    }
}

// Each pop-up menu is enabled just before it is shown and disabled when it closes. Help has no
// menu of its own, so its button sends a command instead.
TEST_F(MainMenusTest, ThePopUpMenusAreEnabledOnlyWhileTheyShow) {
    Grid grid;
    grid.SetRows(2);
    ShowGridPopupMenu(grid, "Disable", 300, 450);
    g::frmMain.ToolbarClick("save", 120, 600);
    g::frmMain.ToolbarClick("help", 0, 0);
    EXPECT_EQ(log, (WindowLog{"pop up mnuGridPopUp enabled at 300,450",
                              "pop up mnuSaveBtnPopUp enabled at 120,600"}));
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuGridPopUp").Enabled);
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuSaveBtnPopUp").Enabled);
    EXPECT_EQ(sent.Log, (std::vector<Sent>{{"help", -1}}));
    // A pop-up whose item fails is disabled all the same.
    view.log = nullptr;
    struct Throwing : NoView {
        using NoView::NoView;
        void PopUpMenu(MenuItem&, int, int) override { throw RunTimeError(errObjectNotSet, "gone"); }
    } throwing(&log);
    g::frmMain.View = &throwing;
    // The error goes on to the caller; the menu is disabled on the way out.
    EXPECT_THROW(g::frmMain.ShowToolbarButtonMenu("open", 0, 0), RunTimeError);
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuOpenBtnPopUp").Enabled);
}

// These items are handled by the form without the dispatcher, which stays empty until Help on This
// Window is chosen at the end.
TEST_F(MainMenusTest, TheWindowsOwnItemsDoTheirWork) {
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuWeb"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuExit"));
    EXPECT_EQ(log, (WindowLog{std::string("web ") + kWebAddress, "close"}));
    EXPECT_EQ(std::string(kWebAddress).rfind("https://", 0), 0u);
    // No browser: the address is shown instead.
    view.browser = false;
    ui.AnswerMsgBox(ui::AnswerOK);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuWeb"));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find(kWebAddress), std::string::npos);

    // Page set-up starts from the stored print settings; a cancel keeps them.
    g::Prefs.SetMarginLeft("1in");
    // No value stands for a cancelled dialog, after which the margin set above has to be
    // unchanged.
    ui.AnswerPageSetup(std::nullopt);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuPageSetup"));
    EXPECT_EQ(ui.Log.back().Kind, "pagesetup");
    EXPECT_EQ(ui.Log.back().Default, g::Prefs.PrintDevice());
    EXPECT_EQ(g::Prefs.MarginLeft(), "1in");
    ui::PageSetupChoice choice;
    choice.Device = "Office Laser";
    choice.Orientation = 2;
    choice.PaperSize = 9;
    choice.PaperBin = 7;
    choice.MarginLeft = "2cm";
    choice.MarginTop = "1in";
    choice.MarginRight = ".5in";
    choice.MarginBottom = ".5in";
    ui.AnswerPageSetup(choice);
    g::frmMain.PageSetup();
    EXPECT_EQ(g::Prefs.Orientation(), 1);  // landscape as the preferences keep it
    EXPECT_EQ(g::Prefs.PaperSize(), 9);
    EXPECT_EQ(g::Prefs.MarginLeft(), "2cm");

    // Help on the active window's key.
    g::Forms.Show("tab");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuHelp", 0));
    ASSERT_FALSE(help.Requests.empty());
    // The Help menu's first item asks for help directly and sends no command.
    EXPECT_TRUE(sent.Log.empty());
    // Help on This Window (F1) is the toolbar's Help.
    EXPECT_EQ(g::frmMain.Menus.Item("mnuHelpWindow").Shortcut, "F1");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuHelpWindow"));
    EXPECT_EQ(sent.Log, (std::vector<Sent>{{"help", -1}}));
}

// The preferences keep 0 portrait and 1 landscape; the page set-up dialog speaks 1 and 2.
TEST_F(MainMenusTest, PageSetupOpensWithTheStoredOrientationAndStoresTheChosenOneInThePreferencesTerms) {
    struct SeenUI : ui::ScriptedUI {
        int32_t given = -1;
        bool ShowPageSetup(ui::PageSetupChoice& choice) override {
            // Noted before the scripted answer overwrites the choice, as this is the only moment
            // the opening value can be seen.
            given = choice.Orientation;
            return ScriptedUI::ShowPageSetup(choice);
        }
    };
    struct Case {
        int32_t stored, shown, chosen, kept;
    };
    for (const Case& c : {Case{0, 1, 2, 1}, Case{1, 2, 1, 0}, Case{1, 2, 2, 1}, Case{0, 1, 1, 0}}) {
        SeenUI seen;
        ui::SetUI(&seen);
        g::Prefs.SetOrientation(c.stored);
        ui::PageSetupChoice answer;
        answer.Orientation = c.chosen;
        seen.AnswerPageSetup(answer);
        g::frmMain.PageSetup();
        // The fixture's dialogs are put back because seen ends with this pass of the loop.
        ui::SetUI(&ui);
        EXPECT_EQ(seen.given, c.shown) << "stored " << c.stored;
        EXPECT_EQ(g::Prefs.Orientation(), c.kept) << "stored " << c.stored << ", chosen " << c.chosen;
    }
}

// The argument says whether the window is minimised, and a session counts as open once it has a
// name. Only a named session in a window that is not minimised is redrawn, so just the last of the
// three calls reaches the pane.
TEST_F(MainMenusTest, ResizingRedrawsThePanesOnlyWithASessionAndNotWhenMinimised) {
    g::Forms.Show("tab");
    g::frmMain.Resized(false);
    EXPECT_TRUE(log.empty());
    g::CurrentSession.Name = "Herd";
    g::frmMain.Resized(true);
    EXPECT_TRUE(log.empty());
    g::frmMain.Resized(false);
    EXPECT_EQ(log, WindowLog{"tab resize"});
}

// The message names the command that was sent, so item 2 of the view menu is seen to send
// "animal".
TEST_F(MainMenusTest, WithoutADispatcherEveryCommandSaysItIsNotAvailableYet) {
    NotYetDispatcher notYet;
    SetCommandDispatcher(&notYet);
    ui.AnswerMsgBox(ui::AnswerOK);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuCurrView", 2));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find("\"animal\""), std::string::npos);
    EXPECT_NE(ui.Log[0].Prompt.find("not available yet"), std::string::npos);
}

// Rows are sorted downwards and repeated ones dropped: 4, 1, 4, 9 becomes 9, 4, 1. An empty
// selection gives an empty list.
TEST(DeletingRows, TheSelectedRowsComeLastFirstEachOnce) {
    EXPECT_EQ(SelectedRowsLastToFirst(std::vector<int>{2, 7, 5}), (std::vector<int>{7, 5, 2}));
    EXPECT_EQ(SelectedRowsLastToFirst(std::vector<int>{4, 1, 4, 9}), (std::vector<int>{9, 4, 1}));
    EXPECT_EQ(SelectedRowsLastToFirst(std::vector<int>{}), std::vector<int>{});
    Grid grid;
    grid.SetRows(6);
    grid.SetSelectionMode(SelectionListBox);
    for (int row : {5, 1, 3}) grid.SetIsSelected(row, true);
    // Deleting in that order removes exactly the selected rows from a list of the grid's rows.
    std::vector<std::string> feeds = {"0", "1", "2", "3", "4", "5"};
    // Erasing 5, 3, 1 leaves the positions still to come unmoved. Going upwards, erasing row 1
    // would shift the rest, so position 3 would then hit "4", and position 5 would lie beyond the
    // end.
    for (int row : SelectedRowsLastToFirst(grid)) feeds.erase(feeds.begin() + row);
    EXPECT_EQ(feeds, (std::vector<std::string>{"0", "2", "4"}));
}

}  // namespace
