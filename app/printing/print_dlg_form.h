// frmPrintDlg, the print selection, as a Qt-free form: a fixed window of its own beside the main
// window, shown without waiting, for the Print Preview and Print commands alike (its view key). Its
// grid lists everything printable with a check box each (printing/print_selection.h); its options
// are the copies, Fit to Page, Print to File, Print Color, the page header and footer (with Edit for
// their texts), the printer (with Change) and Save Selection. OK checks the whole selection and only
// then sends the job to the preview window; a kept selection (Save Selection) stays for the next
// command of the same key. The Qt widget is printing/qt/print_dlg_dialog.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/print_selection.h"
#include "records/keys.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"

// What the form asks of its widget beyond the kit's.
struct PrintDlgSurroundings {
    // The main window's inner height, twips.
    int MainInnerHeight = 9000;
    // The window's outer less its inner height (border and caption), twips.
    int BorderHeight = 0;
};

class PrintDlgView : public FormWidget {
public:
    virtual PrintDlgSurroundings Surroundings() const = 0;
    virtual void BringToFront() = 0;
};

// Where the pieces go (twips), as designed: the window's inner area (its left and top on the main
// window's client area), the grid, the printer line with Change, OK and Cancel, and the option
// column with its separator lines.
struct PrintDlgLayout {
    TwipsRect Window{50, 0, 8475, 6030};
    TwipsRect Grid{120, 600, 6495, 4935};
    TwipsRect PrinterLine{120, 120, 5052, 252};
    TwipsRect Change{5280, 70, 1215, 375};
    TwipsRect Ok{7080, 70, 1215, 375};
    TwipsRect Cancel{7080, 480, 1215, 375};
    TwipsRect SaveSelection{6720, 1080, 1575, 615};
    TwipsRect CopiesLabel{6720, 1935, 765, 315};
    // The copies box with its up and down buttons.
    TwipsRect Copies{7560, 1920, 705, 300};
    TwipsRect FitToPage{6720, 2280, 1575, 495};
    TwipsRect PrintToFile{6720, 2880, 1575, 492};
    TwipsRect PrintColor{6720, 3480, 1575, 492};
    TwipsRect IncludeLabel{6720, 4200, 840, 435};
    TwipsRect Edit{7560, 4200, 735, 375};
    TwipsRect Header{6720, 4560, 1575, 492};
    TwipsRect Footer{6720, 5160, 1575, 492};
    // The separators of the option column: from LineLeft to LineRight at each height.
    int LineLeft = 6720, LineRight = 8400;
    std::vector<int> LineTops{960, 1800, 4080, 5760};
};

// The printer line after the printer dialog chose another printer: the line up to and including
// its first ": " (only its first character when it has none), then the new printer.
std::string PrinterLineAfterChange(const std::string& line, const std::string& device);

class PrintDlgForm : public WindowForm<PrintDlgWindow, PrintDlgView> {
public:
    static constexpr const char* kKey = winkey::kPrintDlg;
    // The texts of "preview" and of "print"; the grid's headings and the messages are the first's.
    static constexpr int16_t kPreviewTexts = 13, kPrintTexts = 14;
    static constexpr int kMinCopies = 1, kMaxCopies = 999;

    PrintDlgForm();

    // ---- ChildWindow
    std::string Caption() const override { return Texts.Caption; }
    Grid* MainGrid() override { return &vsgPrintDlg; }
    // "refresh": the feed block follows the ration; "resize": the layout; "resetcolor": the grid's
    // colours; "resetfont": the group rows bold again. Other words are ignored.
    void PassCmd(const std::string& word) override;
    // The messages and Print Color; the texts and the grid come with the first view key.
    void Load() override;
    // The close box keeps a saved selection hidden; otherwise (and whenever the program closes it)
    // the window goes.
    UnloadAnswer QueryUnload(CloseReason reason) override;
    // The main window's six edit commands all off.
    void Activated() override;

    // ---- PrintDlgWindow
    // A new key reads its texts and builds the grid anew (the selection is lost); the same key
    // again keeps everything. Either way the window is shown again.
    void SetPassViewKey(const std::string& view) override;
    std::string PassViewKey() const override { return viewKey_; }

    // ---- The controls, as the widget passes the user's actions.
    void OkClick();
    void CancelClick();
    // Change: the printer dialog; a confirmed one updates the printer line when the printer changed.
    void ChangeClick();
    // Edit: the header and footer editor shown.
    void EditClick();
    // The options: Fit to Page, Print Color, Header and Footer write the preferences at once.
    void SetSaveSelection(bool on);
    void SetFitToPage(bool on);
    void SetPrintToFile(bool on);
    void SetPrintColor(bool on);
    void SetIncludeHeader(bool on);
    void SetIncludeFooter(bool on);
    // The copies, kept from 1 to 999.
    void SetCopies(int copies);

    // ---- Procedures
    void ResizePrintDlg();
    // Message n of the window's list in an information box.
    void ShowMessage(int n);

    // ---- Controls and state
    Grid& vsgPrintDlg = AddGrid();
    FormTexts Texts;
    // The second row of the texts: the Edit button (Cmd0, TT0) and the feeding sheet's option (Fra0).
    FormTexts EditTexts;
    TextList<MessageText> PrintDlgMessages;
    std::string PrinterLine;
    bool SaveSelection = false;
    bool FitToPage = false;
    bool PrintToFile = false;
    bool PrintToFileEnabled = false;
    bool PrintColor = false;
    bool IncludeHeader = false;
    bool IncludeFooter = false;
    int16_t Copies = 1;
    // The window is hidden (a kept selection, or while a job is sent).
    bool Hidden = false;
    // 4 for "preview", 5 for "print": the main window's picture the window shows as its icon.
    int IconNumber = 4;
    PrintDlgLayout Placed;
    // Counts the layouts: the widget moves the window to its place only when a new one was made.
    int Layouts = 0;
    // Without a widget (tests): what the widget would answer.
    PrintDlgSurroundings Around;

    const PrintSelectionLayout& SelectionLayout() const { return layout_; }
    PrintSelectionChecks& Checks() { return checks_; }

private:
    void LoadPrintDlgTexts();
    void BuildGrid();
    void Hide();
    void ShowAgain();
    // The first section's members of the preview window; false when the job is not to go on (the
    // file dialog of a print to file was cancelled).
    bool StartPrintJob();
    void SendWord(const std::string& word);
    // After the job: hidden with a kept selection, else unloaded.
    void HideOrUnload();

    std::string viewKey_;
    PrintSelectionLayout layout_;
    PrintSelectionChecks checks_;
};
