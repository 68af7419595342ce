#include "shell/command_table.h"

#include <map>
#include <vector>

#include "documents/feed_rows.h"
#include "documents/session_file.h"
#include "platform/date_time.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_operations.h"
#include "shell/followed_feed.h"
#include "shell/help.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/recent_sessions.h"
#include "shell/session_closing.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary.h"

namespace {

// The prelude a command runs before its action.
enum class Prelude {
    Session,  // close the open session (or the splash)
    Library,  // start a new session first when none is open
    None,
    Mix,   // the record to mix has feeds; the right-hand window closes
    View,  // the right-hand window closes, then the feedbank and mix window
};

// Whether the command went through (LastCommand takes its key) or stopped on the way.
enum class Outcome { Finished, Stopped };

using Action = Outcome (*)(const std::string& key, int16_t index);

struct Command {
    Prelude prelude;
    Action action;
    // The windows the command shows, by their names in the registry's table: while the program
    // cannot make one, the command says so and does nothing.
    std::vector<std::string> windows = {};
    // A check before anything happens (a file that exists, a window to hand back): false stops
    // the command, after its own box.
    bool (*ready)(const std::string& key, int16_t index) = nullptr;
};

MainMenus& Menus() {
    return g::frmMain.Menus;
}

void Check(const std::string& menu, int index) {
    Menus().Item(menu, index).Checked = true;
    Menus().Changed();
}

// The position a grid's Tag holds.
int16_t GridTagPosition(const Grid& grid) {
    if (!IsNumeric(grid.Tag())) throw RunTimeError(errTypeMismatch);
    return static_cast<int16_t>(ParseNumber(grid.Tag()));
}

ChildWindow* ActiveChild() {
    return g::Forms.ActiveChild();
}

std::string ActiveKey() {
    return g::Forms.ActiveChildKey();
}

// The active child's active control when it is a grid.
Grid* ActiveGrid() {
    ChildWindow* active = ActiveChild();
    return active ? active->ActiveControlGrid() : nullptr;
}

// Shows a window that was configured already and records it in the right pane.
void ShowOnRight(const std::string& key) {
    if (ChildWindow* window = g::Forms.Find(key)) g::Forms.Show(*window);
    g::frmMain.ChildOnRight = key;
}

void ShowTables(const std::string& tab, const std::string& view) {
    auto& tables = g::Forms.Load<TablesWindow>(winkey::kTables);
    tables.SetPassTabKey(tab);
    tables.SetPassViewKey(view);
    ShowOnRight(winkey::kTables);
}

void ShowDialog(const std::string& view) {
    g::Forms.Load<DialogWindow>(winkey::kDialog).SetPassViewKey(view);
    ShowOnRight(winkey::kDialog);
}

// ----- Readiness

// What the box says of a window the program does not have.
const char* WindowWhat(const std::string& name) {
    static const std::map<std::string, const char*> what = {
        {winkey::kTables, "The tables window"},
        {winkey::kCopyFeed, "The feedbank and mix window"},
        {winkey::kAnimal, "The animal window"},
        {winkey::kMisc, "The farm, environment and management window"},
        {winkey::kFeed, "The feed window"},
        {winkey::kDialog, "The mix and optimizer window"},
        {winkey::kPrintDlg, "The print window"},
    };
    const auto found = what.find(name);
    return found != what.end() ? found->second : "This window";
}

bool Have(bool present, const char* what) {
    if (!present) NotAvailableYet(what);
    return present;
}

// Until the program has the tables window, "reports" still hands the right pane back: the window
// there closes and the pane keeps the results view's place. With no such window to close, the
// command says that the results are not available yet.
bool ReportsReady(const std::string&, int16_t) {
    if (g::Forms.CanMake(winkey::kTables) || g::Forms.RightPaneWindow()) return true;
    NotAvailableYet(WindowWhat(winkey::kTables));
    return false;
}

// A session of the recent list whose file is gone is not opened, and the open one stays.
bool RecentSessionReady(const std::string&, int16_t index) {
    return index < 0 || RecentSessionFileFound(index);
}

// ----- Actions

Outcome Nothing(const std::string&, int16_t) {
    return Outcome::Finished;
}

// With the session closed, the right pane shows the welcome picture again, as at start-up.
Outcome ShowSplash(const std::string&, int16_t) {
    g::Forms.Show(winkey::kSplash);
    return Outcome::Finished;
}

Outcome OpenOrNewSession(const std::string& key, int16_t index) {
    CommandOperations& ops = Operations();
    ops.NewSession();
    SessionInfo& session = g::CurrentSession;
    double fileDate = Now();
    std::string name;
    if (key == "opensession") {
        session.SessionIsNew = kNo;
        name = index >= 0 ? ops.OpenRecentSession(Menus().Item("mnuFileArray", index).Caption, fileDate)
                          : ops.OpenOrNewDocument("ssn", kNo, fileDate, kNo);
        if (!name.empty()) {
            g::CurrentSession.SessionChanged = kNo;
            if (ops.ReadSessionFile(fileDate) != 1) {
                // The half-read session goes without a question.
                g::CurrentSession.SessionChanged = kNo;
                CloseSession();
                return Outcome::Stopped;
            }
            UpdateRecentSessions();
        }
    } else {
        session.SessionIsNew = kYes;
        name = ops.OpenOrNewDocument("ssn", kYes, fileDate, kNo);
        if (!name.empty()) ops.InitSessionRation();
    }
    if (name.empty()) return Outcome::Finished;

    UpdateUnitControls(key);
    if (key == "opensession") ops.DoCalc(g::RationBank);
    if (g::Forms.CanMake(winkey::kRation)) g::Forms.Show(winkey::kRation).PassCmd("refresh");
    // The results view holds the right pane, and so marks the session open, even before the
    // program has the tables window to show it.
    if (g::Forms.CanMake(winkey::kTables))
        ShowTables("znrpt", "reports");
    else
        g::frmMain.ChildOnRight = winkey::kTables;
    return Outcome::Finished;
}

Outcome OpenOrNewLibraryRecord(const std::string& key, int16_t) {
    CommandOperations& ops = Operations();
    const bool feedbank = key == "openfeedbank" || key == "newfeedbank";
    const std::string kind = feedbank ? "fdb" : "mix";
    double fileDate = Now();
    if (key == "openfeedbank" || key == "openmix") {
        const std::string path = ops.OpenOrNewDocument(kind, kNo, fileDate, kYes);
        if (path.empty()) return Outcome::Finished;
        // The read compares the file's feeds with the library's and may copy their values: the
        // windows' questions first, so that no offer takes a value that is still pending.
        if (!g::Forms.SettleBeforeLibraryRead()) return Outcome::Stopped;
        const int16_t read = ops.OpenFeedbankOrMixFile(path, kind, fileDate);
        if (read == 2) return Outcome::Stopped;
        if (read != 1) {
            ShowFormMessage(feedbank ? 4 : 5, ui::MsgCritical, FeedRowsRefusal());
            return Outcome::Stopped;
        }
    } else {
        const std::string name = ops.OpenOrNewDocument(kind, kYes, fileDate, kNo);
        if (name.empty()) return Outcome::Finished;
        ops.AddFeedbankRecord(name, feedbank ? fbtype::kFeedbank : fbtype::kMix);
    }

    if (Menus().Item("mnuCurrView", 6).Checked) {
        // The tables window shows the feed dictionaries already.
        g::Forms.BroadcastRefresh(winkey::kMain);
    } else if (g::Forms.CanMake(winkey::kTables)) {
        if (CloseRightChild() == UnloadAnswer::Stay) {
            // Cancel at the right-hand window's question stops the whole command: the record just
            // added or read goes again, so the library is as it was and no menu misses a record.
            ops.RemoveFeedbank(static_cast<int16_t>(g::Feedbanks.UBound()));
            return Outcome::Stopped;
        }
        ShowTables("protein", "dict");
        Check("mnuCurrView", 6);
    }
    auto& copyFeed = g::Forms.Load<CopyFeedWindow>(winkey::kCopyFeed);
    copyFeed.SetPassFBIndx(static_cast<int16_t>(g::Feedbanks.UBound()));
    if (ChildWindow* shown = g::Forms.Find(winkey::kCopyFeed)) g::Forms.Show(*shown);
    RebuildSaveMenus(kind);
    return Outcome::Finished;
}

Outcome SaveSession(const std::string& key, int16_t) {
    // The windows' questions first: no edit they hold reaches the file unconfirmed.
    if (!g::Forms.SettleBeforeSave(0)) return Outcome::Finished;
    if (!Menus().Item("mnuSaveMix", 0).Caption.empty() &&
        ShowSaveCheckList(fbtype::kMix, 0) == DialogAnswer::Cancel)
        return Outcome::Finished;
    for (const FeedBank& mix : g::IngMixBanks) {
        if (mix.ParentID != g::RationBank.ID) continue;
        if (ShowSaveCheckList(fbtype::kIngMix, 0) == DialogAnswer::Cancel) return Outcome::Finished;
        break;
    }
    CommandOperations& ops = Operations();
    // Save writes to the session's own file; Save As, and Save of a session without a file, ask.
    const bool ownFile = key == cmdkey::kSaveSession && !g::SessionFile.empty();
    if ((ownFile ? ops.SaveSessionToItsFile() : ops.SaveSessionAs()) != SaveAnswer::Saved)
        return Outcome::Finished;
    SessionSaved();
    return Outcome::Finished;
}

Outcome SaveFeedbankOrMix(const std::string& key, int16_t index) {
    if (g::Feedbanks(index).NumberFeeds <= 0) {
        const bool feedbank = key == "savefeedbank" || key == "savefeedbankas";
        ShowFormMessage(feedbank ? 6 : 7, ui::MsgInformation);
        return Outcome::Finished;
    }
    const int32_t id = g::Feedbanks(index).ID;
    if (!g::Forms.SettleBeforeSave(index)) return Outcome::Finished;
    // A window's answer may have taken records out of the list (the mixes a dialog gave up): the
    // record is followed to its place, and one that went is not saved.
    if (index > g::Feedbanks.UBound() || g::Feedbanks(index).ID != id) {
        index = 0;
        for (int i = g::Feedbanks.LBound(); i <= g::Feedbanks.UBound() && id != 0; ++i)
            if (g::Feedbanks(i).ID == id) index = static_cast<int16_t>(i);
        if (index == 0) return Outcome::Finished;
    }
    for (const FeedBank& mix : g::IngMixBanks) {
        if (mix.ParentID != id) continue;
        if (ShowSaveCheckList(fbtype::kIngMix, index) == DialogAnswer::Cancel) return Outcome::Finished;
        break;
    }
    if (Operations().SaveFeedbankOrMixAs(index) == SaveAnswer::Cancelled) return Outcome::Stopped;
    g::Feedbanks(index).Changed = kNo;
    g::Feedbanks(index).LastModified = Now();
    return Outcome::Finished;
}

Outcome ShowPrintSelection(const std::string& key, int16_t) {
    auto& dialog = g::Forms.Load<PrintDlgWindow>(winkey::kPrintDlg);
    dialog.SetPassViewKey(key);
    if (ChildWindow* shown = g::Forms.Find(winkey::kPrintDlg)) g::Forms.Show(*shown);
    return Outcome::Finished;
}

Outcome ExportActiveGrid(const std::string&, int16_t) {
    const std::string key = ActiveKey();
    const Grid* grid = GetFormGrid(key);
    if (!grid) grid = ActiveGrid();
    if (!grid) {
        ShowFormMessage(8, ui::MsgOKOnly);
        return Outcome::Finished;
    }
    Operations().ExportGrid(key, *grid);
    return Outcome::Finished;
}

Outcome CutOrCopy(const std::string&, int16_t) {
    if (!ActiveGrid()) return Outcome::Finished;
    const std::string key = ActiveKey();
    Grid* source = nullptr;
    if (key == winkey::kRation || key == winkey::kCopyFeed)
        source = GetFormGrid(key);
    else if (g::frmMain.ChildOnRight == winkey::kTables)
        source = GetFormGrid(winkey::kTables);
    if (!source) return Outcome::Stopped;
    Operations().CopyIngredientsToClipboard(*source, key);
    if (!g::DragBuffer.empty() && source->Editable() != EditableNone) SetPasteButton(true);
    return Outcome::Finished;
}

Outcome Paste(const std::string&, int16_t) {
    if (!ActiveGrid()) return Outcome::Finished;
    if (Operations().PasteIngredients(ActiveKey(), "paste") == 1) SetPasteButton(false);
    return Outcome::Finished;
}

Outcome Delete(const std::string&, int16_t) {
    const Grid* grid = ActiveGrid();
    if (grid) Operations().DeleteSelectedIngredients(grid->Tag(), ActiveKey(), "");
    return Outcome::Finished;
}

Outcome ShowTablesView(const std::string& key, int16_t) {
    if (!g::Forms.CanMake(winkey::kTables)) {
        g::frmMain.ChildOnRight = winkey::kTables;
        return Outcome::Finished;
    }
    const int item = key == "constants" ? 0 : key == "dict" ? 6 : 7;
    Check("mnuCurrView", item);
    ShowTables(key == "constants" ? "bactgrowth" : key == "dict" ? "protein" : "znrpt", key);
    return Outcome::Finished;
}

Outcome ShowAnimal(const std::string&, int16_t) {
    Check("mnuCurrView", 2);
    g::Forms.Load(winkey::kAnimal);
    ShowOnRight(winkey::kAnimal);
    return Outcome::Finished;
}

Outcome ShowMisc(const std::string& key, int16_t) {
    Check("mnuCurrView", key == "farm" ? 1 : key == "env" ? 3 : 4);
    g::Forms.Load<MiscWindow>(winkey::kMisc).SetPassViewKey(key);
    ShowOnRight(winkey::kMisc);
    return Outcome::Finished;
}

Outcome ShowFeed(const std::string&, int16_t) {
    Check("mnuCurrView", 5);
    const std::string& left = g::frmMain.ChildOnLeft;
    if (left != winkey::kRation && left != winkey::kCopyFeed) return Outcome::Finished;
    const Grid* grid = GetFormGrid(left);
    if (!grid) ObjectNotSet();
    // The feedbank and mix window is still there when it refused to close in the prelude.
    const int16_t record = left == winkey::kRation ? 0 : GridTagPosition(*grid);
    // The feed the current row was drawn for, wherever it stands now.
    int row = grid->Row();
    const FeedBank* set = record == 0                                      ? &g::RationBank
                          : record >= 1 && record <= g::Feedbanks.UBound() ? &g::Feedbanks(record)
                                                                           : nullptr;
    if (set)
        if (const int now = FeedOfRow(*grid, row, *set)) row = now;
    auto& feed = g::Forms.Load<FeedWindow>(winkey::kFeed);
    feed.SetPassFBIndx(record);
    feed.SetPassFeedIndx(static_cast<int16_t>(row));
    // A record without feeds is never shown: the window has handed the right pane back.
    if (!g::Forms.Find(winkey::kFeed)) return Outcome::Finished;
    ShowOnRight(winkey::kFeed);
    return Outcome::Finished;
}

Outcome ShowMixDialog(const std::string& key, int16_t) {
    Check("mnuActionMix", key == "ingmix" ? 0 : key == "unmix" ? 1 : 2);
    ShowDialog(key);
    return Outcome::Finished;
}

Outcome ShowOptimiser(const std::string& key, int16_t) {
    Check("mnuActionOptimize", 0);
    ShowDialog(key);
    return Outcome::Finished;
}

Outcome Help(const std::string&, int16_t) {
    ShowHelp(ActiveKey(), "");
    return Outcome::Finished;
}

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> table = {
        {cmdkey::kOpenSession, {Prelude::Session, OpenOrNewSession, {}, RecentSessionReady}},
        {cmdkey::kNewSession, {Prelude::Session, OpenOrNewSession}},
        {cmdkey::kRemoveSession, {Prelude::Session, ShowSplash}},
        {cmdkey::kOpenFeedbank, {Prelude::Library, OpenOrNewLibraryRecord, {winkey::kCopyFeed}}},
        {cmdkey::kOpenMix, {Prelude::Library, OpenOrNewLibraryRecord, {winkey::kCopyFeed}}},
        {cmdkey::kNewFeedbank, {Prelude::None, OpenOrNewLibraryRecord, {winkey::kCopyFeed}}},
        {cmdkey::kNewMix, {Prelude::None, OpenOrNewLibraryRecord, {winkey::kCopyFeed}}},
        {cmdkey::kSaveSession, {Prelude::None, SaveSession}},
        {cmdkey::kSaveSessionAs, {Prelude::None, SaveSession}},
        {cmdkey::kSaveFeedbank, {Prelude::None, SaveFeedbankOrMix}},
        {cmdkey::kSaveFeedbankAs, {Prelude::None, SaveFeedbankOrMix}},
        {cmdkey::kSaveMix, {Prelude::None, SaveFeedbankOrMix}},
        {cmdkey::kSaveMixAs, {Prelude::None, SaveFeedbankOrMix}},
        // The main window removes feedbanks and mixes itself.
        {cmdkey::kRemoveFeedbank, {Prelude::None, Nothing}},
        {cmdkey::kRemoveMix, {Prelude::None, Nothing}},
        {cmdkey::kPreview, {Prelude::None, ShowPrintSelection, {winkey::kPrintDlg}}},
        {cmdkey::kPrint, {Prelude::None, ShowPrintSelection, {winkey::kPrintDlg}}},
        {cmdkey::kImportFile, {Prelude::None, Nothing}},
        {cmdkey::kExportFile, {Prelude::None, ExportActiveGrid}},
        {cmdkey::kUndo, {Prelude::None, Nothing}},
        {cmdkey::kRedo, {Prelude::None, Nothing}},
        {cmdkey::kCut, {Prelude::None, CutOrCopy}},
        {cmdkey::kCopy, {Prelude::None, CutOrCopy}},
        {cmdkey::kPaste, {Prelude::None, Paste}},
        {cmdkey::kDelete, {Prelude::None, Delete}},
        {cmdkey::kConstants, {Prelude::View, ShowTablesView, {winkey::kTables}}},
        {cmdkey::kDict, {Prelude::View, ShowTablesView, {winkey::kTables}}},
        {cmdkey::kReports, {Prelude::View, ShowTablesView, {}, ReportsReady}},
        {cmdkey::kFarm, {Prelude::View, ShowMisc, {winkey::kMisc}}},
        {cmdkey::kEnv, {Prelude::View, ShowMisc, {winkey::kMisc}}},
        {cmdkey::kMgmt, {Prelude::View, ShowMisc, {winkey::kMisc}}},
        {cmdkey::kAnimal, {Prelude::View, ShowAnimal, {winkey::kAnimal}}},
        {cmdkey::kFeed, {Prelude::View, ShowFeed, {winkey::kFeed}}},
        {cmdkey::kOptimiser, {Prelude::View, ShowOptimiser, {winkey::kDialog}}},
        {cmdkey::kIngMix, {Prelude::Mix, ShowMixDialog, {winkey::kDialog}}},
        {cmdkey::kUnmix, {Prelude::Mix, ShowMixDialog, {winkey::kDialog}}},
        {cmdkey::kMakeMix, {Prelude::Mix, ShowMixDialog, {winkey::kDialog}}},
        {cmdkey::kHelp, {Prelude::None, Help}},
    };
    return table;
}

// A key outside the table closes the right-hand window and does nothing more.
const Command kUnknown = {Prelude::View, Nothing};

bool Ready(const Command& command, const std::string& key, int16_t index) {
    for (const std::string& window : command.windows)
        if (!Have(g::Forms.CanMake(window), WindowWhat(window))) return false;
    return !command.ready || command.ready(key, index);
}

// The feedbank and mix window closes; its own check may keep it.
void UnloadCopyFeed() {
    if (g::frmMain.ChildOnLeft == winkey::kCopyFeed) g::Forms.UnloadKey(winkey::kCopyFeed);
}

bool RunPrelude(Prelude prelude, const std::string& key) {
    MainForm& main = g::frmMain;
    switch (prelude) {
        case Prelude::Session:
            if (main.ChildOnRight == winkey::kSplash) {
                g::Forms.UnloadKey(winkey::kSplash);
                main.ChildOnRight.clear();
                Operations().ClearBatchSheets();
            } else if (!main.ChildOnRight.empty()) {
                if (CloseSession() == SaveAnswer::Cancelled) return false;
                main.ChildOnRight.clear();
            }
            g::CurrentSession.SessionChanged = kNo;
            return true;
        case Prelude::Library:
            // The feedbank or mix needs a session to belong to.
            if (main.ChildOnRight == winkey::kSplash || main.ChildOnRight.empty())
                DoCommand(cmdkey::kNewSession, -1);
            return true;
        case Prelude::None:
            return true;
        case Prelude::Mix: {
            if (key == "makemix") UnloadCopyFeed();
            const FeedBank* record = &g::RationBank;
            if (main.ChildOnLeft == winkey::kCopyFeed) {
                const Grid* grid = GetFormGrid(winkey::kCopyFeed);
                if (!grid) ObjectNotSet();
                record = &g::Feedbanks(GridTagPosition(*grid));
            }
            if (record->NumberFeeds <= 0) {
                ShowFormMessage(2, ui::MsgExclamation);
                return false;
            }
            return CloseRightChild() == UnloadAnswer::Close;
        }
        case Prelude::View: {
            if (key == "znrptopt" && g::RationBank.NumberFeeds <= 0) {
                ShowFormMessage(3, ui::MsgExclamation);
                return false;
            }
            // The mix list is asked first, so that its refusal comes before any pane has gone: it
            // stops a change of view with every pane as it was. The results view and the feed
            // tables, which a right-hand window asks for as it hands its pane back, still take the
            // right pane beside the mix list.
            const bool listStays = !CopyFeedMayClose();
            if (listStays && key != cmdkey::kReports && key != cmdkey::kDict) return false;
            if (CloseRightChild() == UnloadAnswer::Stay) return false;
            if (!listStays) UnloadCopyFeed();
            return true;
        }
    }
    return true;
}

// The main window's close request commits the open cell edit and settles the session as its close
// does.
class DispatcherMainParts : public MainPartsWithoutDispatcher {
public:
    bool EndActiveGridEdit() override { return ::EndActiveGridEdit(); }
    SaveAnswer SettleSession() override { return ::SettleSession(); }
};

// A command other than the session commands that leaves the right pane without a window while a
// session is open (its window failed to open, it stopped, or its key is unknown) gives the pane back
// to the results view: an empty pane counts as no session, and the next session command or the
// exit would then drop the session unasked.
class KeepSessionPane {
public:
    explicit KeepSessionPane(const Command& command)
        : watch_(command.prelude != Prelude::Session && SessionIsOpen()) {}
    ~KeepSessionPane() {
        if (!watch_ || g::Forms.RightPaneWindow()) return;
        try {
            ShowResultsAgain();
        } catch (...) {
            // The command's own box has said what failed (nothing may leave a destructor); the pane
            // keeps the results view's place all the same.
        }
        if (g::frmMain.ChildOnRight.empty()) g::frmMain.ChildOnRight = winkey::kTables;
    }
    KeepSessionPane(const KeepSessionPane&) = delete;
    KeepSessionPane& operator=(const KeepSessionPane&) = delete;

private:
    bool watch_;
};

}  // namespace

void KestrovaDispatcher::DoCommand(const std::string& key, int16_t index) {
    if (key != "help" && RefuseWhileDocumentRead()) return;
    const auto found = Commands().find(key);
    const Command& command = found != Commands().end() ? found->second : kUnknown;
    const KeepSessionPane pane(command);
    try {
        if (!Ready(command, key, index)) return;
        if (g::FormMessages(0).empty()) LoadFormMessages();
        // Every command, the edit keys too, takes the values still open in cell editors first: a
        // Delete or a Paste would otherwise redraw the rows under an editor, whose value would then go
        // to the feed its row shows next. A value refused stops the command, its editor still open.
        if (!EndActiveGridEdit()) return;
        if (!RunPrelude(command.prelude, key)) return;
        if (command.action(key, index) == Outcome::Stopped) return;
        g::LastCommand = key;
    } catch (const RunTimeError& error) {
        // What the command did before the error stays done.
        ui::UI().MsgBox(error.Text(), ui::MsgOKOnly, g::FormTitles(9));
    }
}

void InstallCommandDispatcher() {
    static KestrovaDispatcher dispatcher;
    SetCommandDispatcher(&dispatcher);
    static DispatcherMainParts mainParts;
    SetMainFormParts(&mainParts);
}
