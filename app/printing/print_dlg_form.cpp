/*
 * Carries a print selection from the first view key to the finished job. The texts and the grid
 * rows exist only once SetPassViewKey has received a key, and the words of PassCmd are ignored
 * until then. OK walks the ticked rows into a list of sections and, when none is refused, loads
 * the preview window and sends it the job word by word; a refusal, a cancelled file dialog or an
 * error shows the selection again. Refresh and walk both find the feed block through layout_, so
 * it must change together with the rows of the grid.
 */
#include "printing/print_dlg_form.h"

#include <algorithm>

#include "documents/grid_export.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/page_setup.h"
#include "shell/preferences_store.h"
#include "shell/window_registry.h"

namespace {

constexpr int kOutlineCol = 0, kTitleCol = 1, kItemCol = 2;
constexpr int kOutlineColWidth = 200;
// The option column reaches down to its last separator: the window is never shorter than designed.
constexpr int kLeastWindowHeight = 6030;

// The order matters: the name at place k fills row k of the feed block, and the walk turns that
// row into feed k + 1 of the ration.
std::vector<std::string> RationFeedNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= g::RationBank.NumberFeeds; ++k) names.push_back(g::RationBank.Feeds(k).Name);
    return names;
}

}  // namespace

// "Printer: Old" has its colon at 7, so the first 9 characters stay and device "New" gives
// "Printer: New". "Printer Old" has no ": " and becomes "PNew"; an empty line becomes the device
// alone.
std::string PrinterLineAfterChange(const std::string& line, const std::string& device) {
    const size_t colon = line.find(": ");
    const std::string kept = colon == std::string::npos ? line.substr(0, 1) : line.substr(0, colon + 2);
    return kept + device;
}

PrintDlgForm::PrintDlgForm() {
    // The rules refer to the grid object and not to its rows, so they can be attached while the
    // grid is still empty.
    checks_.Attach(vsgPrintDlg);
}

void PrintDlgForm::Load() {
    PrintDlgMessages = DictionaryMessages({kPreviewTexts});
    PrintColor = g::Prefs.PrintColorMode() == 2;
    // BuildGrid takes the count from here, so it has to be set before the first view key arrives.
    layout_.screenRowCount = 6;
}

void PrintDlgForm::PassCmd(const std::string& word) {
    if (viewKey_.empty()) return;
    if (word == "refresh") {
        // The new feed names can widen the option column, so the column widths are worked out
        // again afterwards.
        RefreshRationRows(vsgPrintDlg, layout_, RationFeedNames());
        ResizePrintDlg();
    } else if (word == "resize") {
        ResizePrintDlg();
    } else if (word == "resetcolor") {
        ApplyGridColors(vsgPrintDlg);
    } else if (word == "resetfont") {
        BoldGroupRows(vsgPrintDlg);
    }
}

UnloadAnswer PrintDlgForm::QueryUnload(CloseReason reason) {
    if (reason == CloseReason::CloseBox && SaveSelection) {
        Hide();
        return UnloadAnswer::Stay;
    }
    return UnloadAnswer::Close;
}

void PrintDlgForm::Activated() {
    SetEditButtons({});
}

// ---------------------------------------------------------------------------------------------------
// The view key, the texts and the grid

void PrintDlgForm::SetPassViewKey(const std::string& view) {
    // Cleared before the build, because BuildGrid ends in a layout that already notifies the view;
    // a flag still set would show there as hidden.
    Hidden = false;
    if (view != viewKey_) {
        viewKey_ = view;
        LoadPrintDlgTexts();
        BuildGrid();
    }
    ViewChanged();
}

void PrintDlgForm::LoadPrintDlgTexts() {
    // Every key but "preview" takes the print texts, while printing to a file is enabled by
    // exactly "print".
    const int16_t form = viewKey_ == "preview" ? kPreviewTexts : kPrintTexts;
    const TextList<FormTexts> rows = DictionaryFormRows(form);
    // A dictionary without these rows leaves the texts empty instead of reading past the list.
    Texts = rows.Count() > 0 ? rows(0) : FormTexts{};
    EditTexts = rows.Count() > 1 ? rows(1) : FormTexts{};
    IconNumber = viewKey_ == "preview" ? 4 : 5;
    PrinterLine = Texts.Fra2 + " " + g::Prefs.PrintDevice();
    Copies = 1;
    FitToPage = g::Prefs.FitToPage() == 1;
    IncludeHeader = g::Prefs.IncludeHeader() == kYes;
    IncludeFooter = g::Prefs.IncludeFooter() == kYes;
    PrintToFileEnabled = viewKey_ == "print";
}

void PrintDlgForm::BuildGrid() {
    Grid& grid = vsgPrintDlg;
    InitGrid(grid);
    std::vector<PrintSelectionHeading> headings;
    for (const HeadingText& heading : DictionaryHeadings(kPreviewTexts)) headings.push_back({heading.tab, heading.tabkey});
    PrintSelectionSource source = PrintSelectionSourceFromSession(std::move(headings), EditTexts.Fra0);
    // The count is copied into the source first, since the next statement replaces layout_ as a
    // whole.
    source.screenRowCount = layout_.screenRowCount;
    layout_ = BuildPrintSelectionGrid(grid, source);
    // The remembered cell belonged to the rows of the former grid.
    checks_.EditRequestRow = 0;
    checks_.EditRequestCol = 0;
    ResizePrintDlg();
}

// ---------------------------------------------------------------------------------------------------
// Layout

void PrintDlgForm::ResizePrintDlg() {
    const PrintDlgSurroundings around = View ? View->Surroundings() : Around;
    const int hScroll = static_cast<int>(g::HScrollHeight);
    const int vScroll = static_cast<int>(g::VScrollWidth);
    PrintDlgLayout& at = Placed;
    at.Window.Left = 50;
    at.Window.Top = 0;
    // With an inner height of 9000, a scroll bar of 255 and a border of 400 the window gets 8345;
    // an inner height of 6000 would give 5345 and is raised to 6030.
    at.Window.Height = std::max(around.MainInnerHeight - hScroll - around.BorderHeight, kLeastWindowHeight);
    at.Grid.Height = std::max(at.Window.Height - hScroll - at.Grid.Top, 1000);

    Grid& grid = vsgPrintDlg;
    // A layout can be asked for before the grid has its three columns; then just the window and
    // grid heights are set.
    if (grid.Cols() > kItemCol) {
        // The option column is sized first because the title column gets what it leaves. With a
        // grid of 6495, scroll bars of 255 and options 2500 wide, the title gets 6495 - 510 - 200
        // - 2500 = 3285; a negative rest becomes 200.
        grid.AutoSize(kItemCol);
        grid.SetColWidth(kOutlineCol, kOutlineColWidth);
        const int title = at.Grid.Width - 2 * vScroll - grid.ColWidth(kOutlineCol) - grid.ColWidth(kItemCol);
        grid.SetColWidth(kTitleCol, std::max(title, kOutlineColWidth));
    }
    // Raised before the view is notified, so that the widget sees a new count and moves the
    // window.
    ++Layouts;
    ViewChanged();
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding

void PrintDlgForm::Hide() {
    Hidden = true;
    ViewChanged();
}

void PrintDlgForm::ShowAgain() {
    Hidden = false;
    ViewChanged();
    // The form may have left the registry while the job ran, so it is shown through the registry
    // only while still listed there.
    if (g::Forms.IsLoaded(this)) g::Forms.Show(*this);
    if (View) View->BringToFront();
}

// Callers make this their last step, so they touch no member after an unload.
void PrintDlgForm::HideOrUnload() {
    if (SaveSelection)
        Hide();
    else
        g::Forms.Unload(*this);
}

void PrintDlgForm::ShowMessage(int n) {
    // A number outside the list gives an empty box, not a read beyond the texts.
    const MessageText message =
        n >= 0 && n <= PrintDlgMessages.UBound() ? PrintDlgMessages(n) : MessageText{};
    ui::UI().MsgBox(message.Msg, ui::MsgOKOnly | ui::MsgInformation, message.Title);
}

// ---------------------------------------------------------------------------------------------------
// The job

bool PrintDlgForm::StartPrintJob() {
    // Runs before the first word is sent, so the preview knows its key and copies when the job
    // starts. A false result ends the job with no word sent.
    PreviewWindow& preview = g::Forms.Load<PreviewWindow>(winkey::kPreview);
    preview.SetPassViewKey(viewKey_);
    preview.SetPassOptionCopies(Copies);
    // A file is only ever the target of a print: a preview shows its pages.
    if (PrintToFile && PrintToFileEnabled) {
        // The preview's own print grid is not read for its key: the preview is handed the target.
        return ExportGrid(winkey::kPreview, vsgPrintDlg);
    }
    return true;
}

void PrintDlgForm::SendWord(const std::string& word) {
    g::Forms.Load<PreviewWindow>(winkey::kPreview).SetPassOptionCommand(word);
}

// The preferences are saved before the selection is checked, so changed options are kept even when
// the selection is then refused.
void PrintDlgForm::OkClick() {
    Hide();
    // The options go on being used in memory when they cannot be stored.
    ShowingErrors("SavePreferences", ui::MsgOKOnly, [] { SavePreferences(g::Prefs, "all"); });

    // The walk only reads the grid, so the ticks are unchanged if the window has to come back. Its
    // notices are shown even when a refusal follows.
    const PrintSelectionWalk walk = WalkPrintSelection(vsgPrintDlg, layout_, PrintWalkSourceFromSession());
    for (const int message : walk.informs) ShowMessage(message);
    if (walk.refusal >= 0 || walk.sections.empty()) {
        Grid& grid = vsgPrintDlg;
        // A focus of -1 means that no cell is to blame, and the cursor stays where it was.
        if (walk.focusRow >= 0 && walk.focusRow < grid.Rows()) grid.SetRow(walk.focusRow);
        if (walk.focusCol >= 0 && walk.focusCol < grid.Cols()) grid.SetCol(walk.focusCol);
        ShowMessage(walk.refusal >= 0 ? walk.refusal : kMsgNothing);
        ShowAgain();
        return;
    }
    bool ended = false;
    try {
        // The start callback ignores the code of the first section, as the preview is prepared
        // alike for all of them.
        ended = SendPrintJob(
            walk, [this](const std::string&) { return StartPrintJob(); },
            [this](const std::string& word) { SendWord(word); });
    } catch (...) {
        // A job that failed on the way is reported where it is caught; the selection is offered
        // again rather than left hidden.
        ShowAgain();
        throw;
    }
    // A cancelled file dialog sent nothing: the selection is offered again as it was.
    if (!ended) {
        ShowAgain();
        return;
    }
    HideOrUnload();
}

void PrintDlgForm::CancelClick() {
    // The preview goes as well, whether or not this selection is kept hidden.
    g::Forms.UnloadKey(winkey::kPreview);
    HideOrUnload();
}

void PrintDlgForm::ChangeClick() {
    // Read before the dialog, which can change the device in the preferences; comparing afterwards
    // tells whether the line needs a new name.
    const std::string before = g::Prefs.PrintDevice();
    if (!shell::PrinterSetupOnPrefs()) return;
    if (g::Prefs.PrintDevice() != before) PrinterLine = PrinterLineAfterChange(PrinterLine, g::Prefs.PrintDevice());
    ViewChanged();
}

void PrintDlgForm::EditClick() {
    g::Forms.Load(winkey::kText).PassCmd("show");
}

// ---------------------------------------------------------------------------------------------------
// The options

void PrintDlgForm::SetSaveSelection(bool on) {
    SaveSelection = on;
}

void PrintDlgForm::SetFitToPage(bool on) {
    FitToPage = on;
    // Stored as 1 or 7; reading it back counts 1 alone as on.
    g::Prefs.SetFitToPage(on ? 1 : 7);
}

void PrintDlgForm::SetPrintToFile(bool on) {
    PrintToFile = on;
}

void PrintDlgForm::SetPrintColor(bool on) {
    PrintColor = on;
    // Stored as 2 or 1, and Load counts 2 alone as colour.
    g::Prefs.SetPrintColorMode(on ? 2 : 1);
}

void PrintDlgForm::SetIncludeHeader(bool on) {
    IncludeHeader = on;
    g::Prefs.SetIncludeHeader(on ? kYes : kNo);
}

void PrintDlgForm::SetIncludeFooter(bool on) {
    IncludeFooter = on;
    g::Prefs.SetIncludeFooter(on ? kYes : kNo);
}

void PrintDlgForm::SetCopies(int copies) {
    // Clamped before the narrowing: 65541 becomes 999, whereas narrowing it first would leave 5.
    Copies = static_cast<int16_t>(std::clamp(copies, kMinCopies, kMaxCopies));
}
