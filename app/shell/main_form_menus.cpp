// The main window's handlers of its menu items, toolbar buttons and units and basis boxes.
#include <algorithm>
#include <cmath>

#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/help.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/page_setup.h"
#include "shell/preferences_store.h"
#include "shell/recent_sessions.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary_texts.h"
#include "store/select_window.h"
#include "store/session_records.h"

namespace {

constexpr const char* kNewKeys[] = {"newsession", "newfeedbank", "newmix"};
constexpr const char* kOpenKeys[] = {"opensession", "openfeedbank", "openmix"};
constexpr const char* kEditKeys[] = {cmdkey::kUndo, cmdkey::kRedo,  cmdkey::kCut,
                                     cmdkey::kCopy, cmdkey::kPaste, cmdkey::kDelete};
constexpr const char* kViewKeys[] = {cmdkey::kConstants, cmdkey::kFarm, cmdkey::kAnimal, cmdkey::kEnv,
                                     cmdkey::kMgmt,      cmdkey::kFeed, cmdkey::kDict,   cmdkey::kReports};
constexpr const char* kMixKeys[] = {"ingmix", "unmix", "makemix"};
constexpr const char* kHelpTopics[] = {"contents", "index", "search"};

template <size_t N>
const char* KeyAt(const char* const (&keys)[N], int index) {
    if (index < 0 || index >= static_cast<int>(N)) SubscriptOutOfRange();
    return keys[index];
}

// A menu item's Tag as the position it holds (0 when it holds none).
int16_t TagNumber(const std::string& tag) {
    return IsNumeric(tag) ? static_cast<int16_t>(ParseNumber(tag)) : 0;
}

// An edit command; "delete" in the ration window empties both batch sheets first.
void SendEditCommand(const std::string& key) {
    if (key == "delete" && g::Forms.ActiveChildKey() == winkey::kRation) ClearBatchSheets();
    DoCommand(key, -1);
}

// Shows the named window, or says in a box that the program has no such window.
void ShowWindowOf(const std::string& name, const std::string& what) {
    if (!g::Forms.CanMake(name)) {
        NotAvailableYet(what);
        return;
    }
    g::Forms.Show(name);
}

// Keeps a hidden pop-up menu enabled only while it shows, whatever happens meanwhile.
class PopUpEnabled {
public:
    explicit PopUpEnabled(MenuItem& menu) : menu_(menu) { menu_.Enabled = true; }
    ~PopUpEnabled() {
        menu_.Enabled = false;
        g::frmMain.Menus.Changed();
    }
    PopUpEnabled(const PopUpEnabled&) = delete;
    PopUpEnabled& operator=(const PopUpEnabled&) = delete;

private:
    MenuItem& menu_;
};

// The last row Select All marks in the active window's grid.
int LastRowToSelect(ChildWindow& window, const Grid& grid) {
    const std::string key = window.Key();
    if (key == winkey::kRation) return g::RationBank.NumberFeeds;
    if (key == winkey::kCopyFeed) {
        const auto* copyFeed = dynamic_cast<CopyFeedWindow*>(&window);
        const int k = copyFeed ? copyFeed->PassFBIndx() : 0;
        return k <= 0 ? g::RationBank.NumberFeeds : g::Feedbanks(k).NumberFeeds;
    }
    if (key == winkey::kDialog) {
        const auto* dialog = dynamic_cast<DialogWindow*>(&window);
        if (!dialog || dialog->PassViewKey() != "makemix") return 0;
        // The view's first mix, wherever it stands in Feedbanks now.
        const std::vector<int16_t> mixes = dialog->MakeMixIndexes();
        return mixes.empty() ? 0 : g::Feedbanks(mixes.front()).NumberFeeds;
    }
    if (key == winkey::kTables) {
        const auto* tables = dynamic_cast<TablesWindow*>(&window);
        if (!tables) return 0;
        if (tables->PassViewKey() == "dict") return grid.Rows() - 1;
        if (tables->PassViewKey() == "reports") {
            if (tables->PassTabKey() == "batchmix") return g::BatchMixSheet.Count;
            if (tables->PassTabKey() == "feeding") return g::FeedingSheet.Count + 1;
        }
        return 0;
    }
    return 0;
}

}  // namespace

void MainForm::MenuClick(const MenuItem& item) {
    // Every item, the grids' pop-up menu's too, takes the values still open in cell editors first,
    // as the commands do: what it does may redraw the rows under them. One refused stops it.
    if (!g::Forms.CommitOpenEdits()) return;
    const std::string& name = item.Name;
    const int i = item.Index;
    if (name == "mnuNew" || name == "mnuNewBtn") {
        DoCommand(KeyAt(kNewKeys, i), -1);
    } else if (name == "mnuOpen" || name == "mnuOpenBtn") {
        DoCommand(KeyAt(kOpenKeys, i), -1);
    } else if (name == "mnuRemove") {
        if (i == 0)
            DoCommand(cmdkey::kRemoveSession, -1);
        else
            ShowRemoveList(i == 1 ? fbtype::kFeedbank : fbtype::kMix);
    } else if ((name == "mnuSave" || name == "mnuSaveBtn") && i == 0) {
        DoCommand(cmdkey::kSaveSession, -1);
    } else if (name == "mnuSaveAs" && i == 0) {
        DoCommand(cmdkey::kSaveSessionAs, -1);
    } else if (name == "mnuSaveFB" || name == "mnuSaveBtnFB") {
        // Both lists are parallel: the position is read from the Save As item.
        DoCommand(cmdkey::kSaveFeedbankAs, TagNumber(Menus.Item("mnuSaveFB", i).Tag));
    } else if (name == "mnuSaveMix" || name == "mnuSaveBtnMix") {
        DoCommand(cmdkey::kSaveMixAs, TagNumber(Menus.Item("mnuSaveMix", i).Tag));
    } else if (name == "mnuPageSetup") {
        PageSetup();
    } else if (name == "mnuPrintPreview") {
        DoCommand(cmdkey::kPreview, -1);
    } else if (name == "mnuPrint") {
        DoCommand(cmdkey::kPrint, -1);
    } else if (name == "mnuImport") {
        DoCommand(cmdkey::kImportFile, -1);
    } else if (name == "mnuExport") {
        DoCommand(cmdkey::kExportFile, -1);
    } else if (name == "mnuFileArray") {
        ChooseRecentSession(i);
    } else if (name == "mnuExit") {
        if (View) View->RequestClose();
    } else if (name == "mnuEdit" || (name == "mnuGrid" && i >= 0 && i <= 5)) {
        SendEditCommand(KeyAt(kEditKeys, i));
    } else if (name == "mnuGrid") {
        if (i == 6) SelectAllGridRows();
        if (i == 8 || i == 9) DoCommand(kMixKeys[i - 8], -1);
        if (i == 11) DoCommand(cmdkey::kExportFile, -1);
        if (i == 12) PrintActiveForm();
        if (i == 17) ChooseScreenFont();
    } else if (name == "mnuGridUnits") {
        SetBoxChoice(0, i);
    } else if (name == "mnuGridBasis") {
        SetBoxChoice(1, i);
    } else if (name == "mnuPref") {
        ShowWindowOf(winkey::kPref, "The preferences dialog");
    } else if (name == "mnuCurrView") {
        DoCommand(KeyAt(kViewKeys, i), -1);
    } else if (name == "mnuViewFont") {
        ChooseScreenFont();
    } else if (name == "mnuFontSize" || name == "mnuGridFontSize") {
        ChangeFontSizeStep(i);
    } else if (name == "mnuActionOptimize") {
        DoCommand(cmdkey::kOptimiser, -1);
    } else if (name == "mnuActionMix") {
        DoCommand(KeyAt(kMixKeys, i), -1);
    } else if (name == "mnuActionParm") {
        AskCalculationParameter();
    } else if (name == "mnuHelpWindow") {
        DoCommand(cmdkey::kHelp, -1);
    } else if (name == "mnuHelp") {
        ShowHelp(g::Forms.ActiveChildKey(), KeyAt(kHelpTopics, i));
    } else if (name == "mnuWeb") {
        OpenWebPage();
    } else if (name == "mnuHelpAbout") {
        g::Forms.Show(winkey::kAbout);
    }
}

void MainForm::ToolbarClick(const std::string& key, int x, int y) {
    if (!g::Forms.CommitOpenEdits()) return;
    if (key == "open" || key == "new" || key == "save")
        ShowToolbarButtonMenu(key, x, y);
    else if (key == "delete")
        SendEditCommand(key);
    else if (!key.empty())
        DoCommand(key, -1);
}

void MainForm::ShowToolbarButtonMenu(const std::string& key, int x, int y) {
    const char* name = key == "open"   ? "mnuOpenBtnPopUp"
                       : key == "new"  ? "mnuNewBtnPopUp"
                       : key == "save" ? "mnuSaveBtnPopUp"
                                       : nullptr;
    if (!name) return;
    MenuItem& menu = Menus.Item(name);
    PopUpEnabled enabled(menu);
    Menus.Changed();
    if (View) View->PopUpMenu(menu, x, y);
}

void MainForm::SetBoxChoice(int box, int index) {
    ChoiceBox& choice = Menus.Box(box);
    if (index < -1 || index >= static_cast<int>(choice.Items.size())) SubscriptOutOfRange();
    choice.ListIndex = index;
    Menus.Changed();
    ApplyUnitsOrBasisChoice(box);
}

void MainForm::ApplyUnitsOrBasisChoice(int box) {
    SessionInfo& session = g::CurrentSession;
    ChoiceBox& shown = Menus.Box(box);
    const int choice = shown.ListIndex;
    const int old = box == 0 ? (session.Metric == kNo   ? 0
                                : session.MJoule == kNo ? 1
                                                        : 2)
                             : (session.AsFed == kYes ? 0 : 1);
    if (choice < 0 || choice == old) return;
    // A value still in a cell editor, in any window, was typed in the units and basis in force until
    // now: it is taken in them before they change. One its window refuses stays open with its text,
    // and the box goes back to the units and basis that text stands in.
    const auto showOldChoice = [&] {
        shown.ListIndex = old;
        Menus.Changed();
    };
    bool taken = false;
    try {
        taken = g::Forms.CommitOpenEdits();
    } catch (...) {
        showOldChoice();
        throw;
    }
    if (!taken) {
        showOldChoice();
        return;
    }
    if (box == 0) {
        if (choice == 0) session.Metric = session.MJoule = kNo;
        if (choice == 1) {
            session.Metric = kYes;
            session.MJoule = kNo;
        }
        if (choice == 2) session.Metric = session.MJoule = kYes;
    } else {
        if (choice == 0) session.AsFed = kYes;
        if (choice == 1) session.AsFed = kNo;
    }
    session.SessionChanged = kYes;
    SaveSessionRecord();
    g::Forms.BroadcastRefresh(winkey::kMain);
    g::Forms.BroadcastResize(winkey::kMain);
}

void MainForm::ChangeFontSizeStep(int item) {
    const std::vector<MenuItem*> sizes = Menus.Array("mnuFontSize");
    if (item < 0 || item >= static_cast<int>(sizes.size())) SubscriptOutOfRange();
    if (sizes[static_cast<size_t>(item)]->Checked) return;
    const auto checked =
        std::find_if(sizes.begin(), sizes.end(), [](const MenuItem* m) { return m->Checked; });
    if (checked != sizes.end()) {
        const int c = (*checked)->Index;
        g::Prefs.SetFontSize(StepFontSize(g::Prefs.FontSize(), c, item));
        Menus.Item("mnuFontSize", c).Checked = false;
        Menus.Item("mnuGridFontSize", c).Checked = false;
    }
    SavePreferences(g::Prefs, "Font");
    Menus.Item("mnuFontSize", item).Checked = true;
    Menus.Item("mnuGridFontSize", item).Checked = true;
    Menus.Changed();
    g::Forms.BroadcastResetFont();
    g::Forms.BroadcastResize(winkey::kMain);
}

void MainForm::ChooseScreenFont() {
    PickFont(7);
    g::Forms.BroadcastResetFont();
    g::Forms.BroadcastResize(winkey::kMain);
}

void MainForm::SelectAllGridRows() {
    ChildWindow* window = g::Forms.ActiveChild();
    Grid* grid = window ? window->ActiveControlGrid() : nullptr;
    if (!grid) return;
    const int last = LastRowToSelect(*window, *grid);
    for (int row = grid->FixedRows() + grid->FrozenRows(); row <= last; ++row) grid->SetIsSelected(row, true);
    PaintSelectedRows(*grid, window->Key(), [window](const std::string& word) {
        if (g::Forms.IsLoaded(window)) window->PassCmd(word);
    });
}

void MainForm::PrintActiveForm() {
    try {
        ChildWindow* window = g::Forms.ActiveChild();
        if (!window) ObjectNotSet();
        if (View) View->PrintWindowImage(*window);
    } catch (const RunTimeError& error) {
        ui::UI().MsgBox(std::to_string(error.Number) + "\t" + error.Description + "\n" + MainMessages(4),
                        ui::MsgOKOnly, MainTitles(4));
    }
}

void MainForm::AskCalculationParameter() {
    // A value still in a cell editor is taken first, as before a command: the refresh after the
    // recalculation redraws grids under it, and some drop an open editor as they do. One its window
    // refuses stays open with its text, and the parameter is not asked for.
    if (!g::Forms.CommitOpenEdits()) return;
    const std::string reply =
        ui::UI().InputBox(MainMessages(3), MainTitles(3), FormatGeneral(g::UserParameters.CalcParameter));
    if (reply.empty()) return;
    float value = 0;
    try {
        value = ParseSingle(reply);
    } catch (const RunTimeError&) {
        // Not a number: said as every window says it, and the parameter stays.
        const TextList<MessageText> common = DictionaryMessages({0});
        ui::UI().MsgBox(common(0).Msg, ui::MsgExclamation, common(0).Title);
        return;
    }
    g::UserParameters.CalcParameter = value;
    DoCalc(g::RationBank);
    g::Forms.BroadcastRefresh(winkey::kMain);
}

void MainForm::ShowRemoveList(const std::string& fbType) {
    const char* list = fbType == fbtype::kFeedbank ? "mnuSaveFB" : "mnuSaveMix";
    if (Menus.Item(list, 0).Caption.empty()) return;
    CheckListRequest request;
    request.Job = CheckListJob::Remove;
    request.FBType = fbType;
    // A cancelled removal stops nothing further.
    frmSelect().ShowCheckList(request);
}

void MainForm::OpenWebPage() {
    if (View && View->OpenWebPage(kWebAddress)) return;
    ui::UI().MsgBox(MainMessages(6) + " " + kWebAddress, ui::MsgInformation, MainTitles(6));
}

void MainForm::PageSetup() {
    shell::PageSetupOnPrefs();
}

void MainForm::Resized(bool minimised) {
    if (g::CurrentSession.Name.empty() || minimised) return;
    g::Forms.BroadcastResize(winkey::kMain);
}
