// The print selection dialog without a display: its texts by view key, the options written into
// the preferences at once, the copies kept in range, a kept selection, the job checked whole
// before anything goes to the preview, print to file, Change, Edit, Cancel and the close box, and
// the broadcasts.
#include <gtest/gtest.h>

#include <algorithm>

#include "print_dlg_test_support.h"
#include "shell/main_form.h"
#include "shell/page_setup.h"

namespace {

using printdlgtest::PrintDlgTest;

class PrintDlgFormTest : public PrintDlgTest {
protected:
    // The rows of the dialog's groups and items.
    static int NotesRow() { return RowOfKey(1, "notes"); }
    static int RationRow() { return RowOfKey(1, "ration"); }
    static int FeedbanksGroupRow() { return RowOfKey(0, kFeedbanksGroup); }
    std::string RationWord() const { return "Rat\tRation " + g::CurrentSession.Name; }
    // The boxes shown so far, as "title: text (style)".
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& asked : ui.Log)
            if (asked.Kind == "msgbox")
                shown.push_back(asked.Title + ": " + asked.Prompt + " (" + std::to_string(asked.Style) + ")");
        return shown;
    }
    static std::string Box(int message) {
        const MessageText m = DictionaryMessages({PrintDlgForm::kPreviewTexts})(message);
        return m.Title + ": " + m.Msg + " (" + std::to_string(ui::MsgOKOnly | ui::MsgInformation) + ")";
    }
};

TEST_F(PrintDlgFormTest, TheTextsFollowTheViewKeyAndTheOptionsThePreferences) {
    g::Prefs.SetPrintDevice("Office Laser");
    g::Prefs.SetFitToPage(7);
    g::Prefs.SetIncludeHeader(kYes);
    g::Prefs.SetIncludeFooter(kNo);
    g::Prefs.SetPrintColorMode(2);
    PrintDlgForm& dialog = Open("preview");
    EXPECT_EQ(dialog.PassViewKey(), "preview");
    EXPECT_EQ(dialog.Caption(), "Print Preview");
    EXPECT_EQ(dialog.PrinterLine, "Printer: Office Laser");
    EXPECT_EQ(dialog.EditTexts.Cmd0, "Edit");
    EXPECT_EQ(dialog.IconNumber, 4);
    EXPECT_FALSE(dialog.FitToPage);
    EXPECT_TRUE(dialog.IncludeHeader);
    EXPECT_FALSE(dialog.IncludeFooter);
    EXPECT_TRUE(dialog.PrintColor);
    EXPECT_FALSE(dialog.PrintToFileEnabled);
    EXPECT_EQ(dialog.Copies, 1);
    // Six messages, and the grid's headings in their order.
    EXPECT_EQ(dialog.PrintDlgMessages.UBound(), kMsgNothing);
    EXPECT_EQ(Selection().TextMatrix(RowOfKey(0, kNotesGroup), 0), "Notes");
    EXPECT_GT(RationRow(), NotesRow());
    EXPECT_EQ(Selection().TextMatrix(RationRow(), 1), "Ration spring.vkt");
    // The feeding sheet's own option box carries the dialog's text.
    EXPECT_GE(RowOfText(2, dialog.EditTexts.Fra0), 0);

    Open("print");
    EXPECT_EQ(dialog.Caption(), "Print");
    EXPECT_EQ(dialog.IconNumber, 5);
    EXPECT_TRUE(dialog.PrintToFileEnabled);
}

TEST_F(PrintDlgFormTest, TheFourOptionsChangeThePreferencesAtOnceAndFitToPageIsNeverStored) {
    PrintDlgForm& dialog = Open("print");
    dialog.SetFitToPage(false);
    dialog.SetPrintColor(false);
    dialog.SetIncludeHeader(true);
    dialog.SetIncludeFooter(false);
    EXPECT_EQ(g::Prefs.FitToPage(), 7);
    EXPECT_EQ(g::Prefs.PrintColorMode(), 1);
    EXPECT_EQ(g::Prefs.IncludeHeader(), kYes);
    EXPECT_EQ(g::Prefs.IncludeFooter(), kNo);
    dialog.SetFitToPage(true);
    dialog.SetPrintColor(true);
    EXPECT_EQ(g::Prefs.FitToPage(), 1);
    EXPECT_EQ(g::Prefs.PrintColorMode(), 2);
    // Nothing reaches the settings store before OK.
    EXPECT_TRUE(settings.WriteLog.empty());

    Tick(RationRow(), 1);
    dialog.OkClick();
    const auto written = [&](const std::string& key) {
        return std::any_of(settings.WriteLog.begin(), settings.WriteLog.end(),
                           [&](const std::string& entry) { return entry.ends_with("/" + key); });
    };
    EXPECT_TRUE(written("PrintColorMode"));
    EXPECT_TRUE(written("IncludeHeader"));
    EXPECT_TRUE(written("IncludeFooter"));
    EXPECT_FALSE(written("FitToPage"));
}

// Preferences that cannot be stored are said so; the job still goes, with the options in memory.
TEST_F(PrintDlgFormTest, ASettingsStoreThatRefusesTheSaveStopsNoJob) {
    PrintDlgForm& dialog = Open("preview");
    dialog.SetIncludeFooter(true);
    Tick(RationRow(), 1);
    settings.FailWrites = true;
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.OkClick();
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "SavePreferences");
    EXPECT_EQ(g::Prefs.IncludeFooter(), kYes);
    EXPECT_EQ(log, (printdlgtest::Log{"view preview", "copies 1", "StaRat", RationWord(), "End"}));
}

// A section that fails while the job is sent: the error goes on to be shown where it is caught,
// and the selection is offered again, not left hidden.
TEST_F(PrintDlgFormTest, AJobThatFailsOnTheWayShowsTheSelectionAgain) {
    PrintDlgForm& dialog = Open("preview");
    Tick(RationRow(), 1);
    printdlgtest::RecordingPreview::FailOn = RationWord();
    EXPECT_THROW(dialog.OkClick(), RunTimeError);
    EXPECT_EQ(Words(), (std::vector<std::string>{"StaRat", RationWord()}));
    ASSERT_EQ(Loaded(), &dialog);
    EXPECT_FALSE(dialog.Hidden);
    EXPECT_TRUE(Ticked(RationRow(), 1));
}

TEST_F(PrintDlgFormTest, TheCopiesStayFromOneTo999) {
    PrintDlgForm& dialog = Open("print");
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {999, 999}, {1000, 999}, {70000, 999}};
    for (const auto& [typed, kept] : cases) {
        dialog.SetCopies(typed);
        EXPECT_EQ(dialog.Copies, kept) << typed;
    }
    Tick(RationRow(), 1);
    dialog.OkClick();
    EXPECT_EQ(log, (printdlgtest::Log{"view print", "copies 999", "StaRat", RationWord(), "End"}));
}

TEST_F(PrintDlgFormTest, NothingTickedShowsMessage5SendsNothingAndShowsTheDialogAgain) {
    PrintDlgForm& dialog = Open("preview");
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.OkClick();
    EXPECT_EQ(Shown(), std::vector<std::string>{Box(kMsgNothing)});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(g::Forms.Find(winkey::kPreview), nullptr);
    ASSERT_EQ(Loaded(), &dialog);
    EXPECT_FALSE(dialog.Hidden);
}

// The mended fault: a group whose check refuses no longer leaves the earlier groups sent.
TEST_F(PrintDlgFormTest, ARefusedCheckSendsNoWordAtAllAndTheNotesMessageOnlyInforms) {
    g::FarmInfo.Notes = "";
    PrintDlgForm& dialog = Open("preview");
    Tick(NotesRow(), 1);
    Tick(RationRow(), 1);
    const int firstFeedbank = FeedbanksGroupRow() + 1;
    Tick(firstFeedbank, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.OkClick();
    EXPECT_EQ(Shown(), (std::vector<std::string>{Box(kMsgNoNotes), Box(kMsgFeedbankNoTable)}));
    EXPECT_TRUE(log.empty()) << "the ration checked before the feedbanks is not sent either";
    EXPECT_EQ(g::Forms.Find(winkey::kPreview), nullptr);
    EXPECT_FALSE(dialog.Hidden);

    // The feedbank unticked: the notes are left out after their message, the rest goes.
    ui.Log.clear();
    Tick(firstFeedbank, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.OkClick();
    EXPECT_EQ(Shown(), std::vector<std::string>{Box(kMsgNoNotes)});
    EXPECT_EQ(log, (printdlgtest::Log{"view preview", "copies 1", "StaRat", RationWord(), "End"}));
    // Without Save Selection the dialog goes after its job.
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(PrintDlgFormTest, AKeptSelectionComesBackForTheSameKeyAndPrintRebuildsIt) {
    g::FarmInfo.Notes = "Watch the heifers.";
    PrintDlgForm& dialog = Open("preview");
    Tick(NotesRow(), 1);
    Tick(RationRow(), 1);
    dialog.SetSaveSelection(true);
    dialog.SetCopies(3);
    dialog.OkClick();
    EXPECT_EQ(log, (printdlgtest::Log{"view preview", "copies 3", "StaNot", "Not\tNotes", "NewRat", RationWord(),
                                     "End"}));
    ASSERT_EQ(Loaded(), &dialog);
    EXPECT_TRUE(dialog.Hidden);

    // The next Preview shows the same selection.
    Open("preview");
    EXPECT_FALSE(dialog.Hidden);
    EXPECT_TRUE(Ticked(NotesRow(), 1));
    EXPECT_TRUE(Ticked(RationRow(), 1));
    EXPECT_EQ(dialog.Copies, 3);
    log.clear();
    dialog.OkClick();
    EXPECT_EQ(Words(), (std::vector<std::string>{"StaNot", "Not\tNotes", "NewRat", RationWord(), "End"}));

    // Print builds it anew, the copies back to 1.
    Open("print");
    EXPECT_FALSE(Ticked(NotesRow(), 1));
    EXPECT_FALSE(Ticked(RationRow(), 1));
    EXPECT_EQ(dialog.Copies, 1);
}

TEST_F(PrintDlgFormTest, PrintToFileHandsThePreviewItsTargetAndACancelledDialogSendsNothing) {
    PrintDlgForm& dialog = Open("print");
    Tick(RationRow(), 1);
    dialog.SetPrintToFile(true);
    dialog.SetSaveSelection(true);
    // Cancelled: nothing goes, the preview loaded for the job is gone, the dialog is back.
    ui.AnswerText("");
    dialog.OkClick();
    EXPECT_EQ(log, (printdlgtest::Log{"view print", "copies 1"}));
    EXPECT_EQ(g::Forms.Find(winkey::kPreview), nullptr);
    EXPECT_FALSE(dialog.Hidden);

    log.clear();
    const std::string target = folder + "job.pdf";
    ui.AnswerFile(target, 2);
    dialog.OkClick();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0], "view print");
    EXPECT_EQ(log[2].rfind("temp ", 0), 0u);
    EXPECT_EQ(log[3], "file " + target);
    EXPECT_EQ(Words(), (std::vector<std::string>{"StaRat", RationWord(), "End"}));

    // A preview never goes to a file, though the box stays ticked.
    log.clear();
    Open("preview");
    EXPECT_TRUE(dialog.PrintToFile);
    EXPECT_FALSE(dialog.PrintToFileEnabled);
    Tick(RationRow(), 1);
    dialog.OkClick();
    EXPECT_EQ(log, (printdlgtest::Log{"view preview", "copies 1", "StaRat", RationWord(), "End"}));
}

TEST_F(PrintDlgFormTest, ChangeShowsANewPrinterAndEditShowsTheHeaderAndFooterEditor) {
    g::Prefs.SetPrintDevice("Office Laser");
    PrintDlgForm& dialog = Open("print");
    ui::PageSetupChoice other = shell::PrintChoiceFromPrefs();
    other.Device = "Plotter";
    other.Orientation = 2;
    ui.AnswerPrinter(other);
    dialog.ChangeClick();
    EXPECT_EQ(dialog.PrinterLine, "Printer: Plotter");
    EXPECT_EQ(g::Prefs.PrintDevice(), "Plotter");
    EXPECT_EQ(g::Prefs.Orientation(), 1);
    // A cancelled dialog changes nothing.
    ui.AnswerPrinter(std::nullopt);
    dialog.ChangeClick();
    EXPECT_EQ(dialog.PrinterLine, "Printer: Plotter");

    dialog.EditClick();
    EXPECT_EQ(log, printdlgtest::Log{"text show"});
}

TEST(PrinterLine, KeepsItsLabelUpToTheFirstColonAndBlank) {
    const struct {
        const char* line;
        const char* after;
    } cases[] = {
        {"Printer: Office Laser", "Printer: Plotter"},
        {"Printer: a: b", "Printer: Plotter"},
        {"Printer Office", "PPlotter"},  // no ": ": only the first character stays
        {"", "Plotter"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrinterLineAfterChange(c.line, "Plotter"), c.after) << c.line;
}

TEST_F(PrintDlgFormTest, CancelAndTheCloseBoxUnloadOrKeepBySaveSelection) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        PrintDlgForm& dialog = Open("preview");
        dialog.SetSaveSelection(keep);
        g::Forms.Load(winkey::kPreview);
        dialog.CancelClick();
        EXPECT_EQ(g::Forms.Find(winkey::kPreview), nullptr);
        EXPECT_EQ(Loaded() != nullptr, keep);
        if (keep) {
            EXPECT_TRUE(dialog.Hidden);
        }

        PrintDlgForm& again = Open("preview");
        EXPECT_FALSE(again.Hidden);
        EXPECT_EQ(g::Forms.Unload(again, CloseReason::CloseBox), !keep);
        EXPECT_EQ(Loaded() != nullptr, keep);
        if (keep) {
            EXPECT_TRUE(again.Hidden);
            // The program closing it takes it whatever the choice.
            EXPECT_TRUE(g::Forms.Unload(again));
        }
    }
}

TEST_F(PrintDlgFormTest, RefreshFollowsTheRationAndTheWindowTurnsTheEditCommandsOff) {
    PrintDlgForm& dialog = Open("preview");
    const int rows = Selection().Rows();
    const int feeds = g::RationBank.NumberFeeds;
    ASSERT_EQ(feeds, 6);
    g::RationBank.ResizeFeeds(8);
    g::RationBank.Feeds(7).Name = "Wheat Straw";
    g::RationBank.Feeds(8).Name = "Molasses";
    g::Forms.PassCmd(winkey::kPrintDlg, "refresh");
    EXPECT_EQ(Selection().Rows(), rows + 2);
    EXPECT_EQ(RowOfText(2, "Molasses"), RowOfText(2, "Wheat Straw") + 1);
    EXPECT_GT(RowOfText(2, "Wheat Straw"), RationRow());

    for (const char* key : {"undo", "cut", "paste"}) {
        ToolbarButton* button = g::frmMain.Menus.Button(key);
        ASSERT_NE(button, nullptr) << key;
        button->Enabled = true;
    }
    g::Forms.Activate(nullptr);
    g::Forms.Activate(&dialog);
    for (const char* key : {"undo", "redo", "cut", "copy", "paste", "delete"})
        EXPECT_FALSE(g::frmMain.Menus.Button(key)->Enabled) << key;
}

}  // namespace
