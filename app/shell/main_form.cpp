#include "shell/main_form.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "documents/feedbank_file.h"
#include "platform/file_system.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/seam.h"
#include "platform/settings_store.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/help.h"
#include "shell/menu_state.h"
#include "shell/preferences_store.h"
#include "shell/program_identity.h"
#include "shell/recent_sessions.h"
#include "shell/session_closing.h"
#include "shell/window_registry.h"
#include "store/databases.h"
#include "store/dictionary.h"
#include "store/dictionary_texts.h"

namespace g {
MainForm frmMain;

PanesAndMenus& MainPanes() {
    return frmMain;
}
}  // namespace g

namespace {

Seam<MainWindowParts> partsSeam("the parts around the main window (MainFormParts)");

void Storing(const std::function<void()>& store) {
    ShowingErrors("", ui::MsgOKOnly, store);
}

// A stored report setting: a whole number, anything else read as 0.
int16_t StoredNumber(const std::string& text) {
    try {
        const double value = ParseNumber(text);
        if (value >= INT16_MIN && value <= INT16_MAX && value == std::trunc(value))
            return static_cast<int16_t>(value);
    } catch (const RunTimeError&) {
    }
    return 0;
}

}  // namespace

MainWindowParts& MainFormParts() {
    return partsSeam.Installed();
}

void SetMainFormParts(MainWindowParts* parts) {
    partsSeam.Install(parts);
}

int MainPartsWithoutDispatcher::LoadedWindowCount() {
    return 1 + g::Forms.Count();
}

SaveAnswer MainPartsWithoutDispatcher::SaveFeedbankOrMixAs(int16_t index) {
    return ::SaveFeedbankOrMixAs(index);
}

void MainPartsWithoutDispatcher::UnloadChildForms() {
    // The windows that may refuse are asked first, the mix list before the right-hand window goes,
    // so that a refusal leaves every pane as it was rather than the others closed around it.
    if (!CopyFeedMayClose() || CloseRightChild() == UnloadAnswer::Stay) return;
    g::Forms.UnloadAll();
}

void MainForm::Reset() {
    static_cast<PanesAndMenus&>(*this) = PanesAndMenus();
    lastSessions_.clear();
    lastFeedbanks_.clear();
    lastMixes_.clear();
    Caption.clear();
    BasisItems = {};
    Messages.Clear();
    SettingsAppName.clear();
    View = nullptr;
}

std::string MainForm::LastFolderUsed(const std::string& docType) {
    std::string* last = docType == "ssn"   ? &lastSessions_
                        : docType == "fdb" ? &lastFeedbanks_
                        : docType == "mix" ? &lastMixes_
                                           : nullptr;
    if (!last) return "";
    if (last->empty())
        *last = docType == "ssn"   ? g::Prefs.Sessions()
                : docType == "fdb" ? g::Prefs.FeedBanks()
                                   : g::Prefs.Mixes();
    return *last;
}

void MainForm::SetLastFolderUsed(const std::string& docType, const std::string& folder) {
    if (docType == "ssn") lastSessions_ = folder;
    if (docType == "fdb") lastFeedbanks_ = folder;
    if (docType == "mix") lastMixes_ = folder;
}

void MainForm::LoadMainTexts() {
    const FormTexts form = ReadFormTexts(100, {100}, Messages);
    Caption = form.Caption + g::ProgramVersion;
    BasisItems[0] = form.Fra1;
    BasisItems[1] = form.Fra2;
    ViewChanged();
}

void MainForm::LoadReportVisibility() {
    for (ReportDef& def : g::ReportDefs) {
        const int16_t show = StoredNumber(Settings().GetSetting(SettingsAppName, "RptShow", def.key, "0"));
        def.show = show != 0 ? 1 : 0;
        def.view =
            def.ValidView(StoredNumber(Settings().GetSetting(SettingsAppName, "RptView", def.key, "0")));
    }
}

void MainForm::SaveReportVisibility() {
    for (const ReportDef& def : g::ReportDefs) {
        Settings().SaveSetting(SettingsAppName, "RptShow", def.key, std::to_string(def.show));
        Settings().SaveSetting(SettingsAppName, "RptView", def.key, std::to_string(def.view));
    }
}

void MainForm::Load() {
    if (View) View->SizeToScreenAndMaximise();
    SettingsAppName = ::SettingsAppName();
    LoadMainTexts();
    // The main window, hidden until now, shows with its first child window.
    g::Forms.Show(winkey::kSplash);
    g::IngMixBanks.Clear();
    InitFontSizeMenuAndMRU();
    LoadUnitLabels();
    LoadReportDefs();
    LoadReportVisibility();
    LoadFBDataTypes();
    PrepareUnitsAndBasisBoxes();
    ResetFileMenus();
    // The two boxes stand in the toolbar in the places of its eighth and ninth buttons, where the
    // view lays them out.
}

void MainForm::InitFontSizeMenuAndMRU() {
    const int16_t size = g::Prefs.FontSize();
    const int checked = size <= 8 ? 4 : size == 9 ? 3 : size == 10 ? 2 : size == 11 ? 1 : 0;
    for (const char* list : {"mnuFontSize", "mnuGridFontSize"})
        for (MenuItem* item : Menus.Array(list)) item->Checked = item->Index == checked;
    LoadRecentSessions();
}

void MainForm::PrepareUnitsAndBasisBoxes() {
    Menus.Units.Items = {g::ImperialUnitLabels(1),
                         g::MetricUnitLabels(1) + " (" + g::ImperialUnitLabels(2) + ")",
                         g::MetricUnitLabels(1) + " (" + g::MetricUnitLabels(2) + ")"};
    Menus.Units.ListIndex = -1;
    Menus.Units.Enabled = false;
    Menus.Basis.Items = {BasisItems[0], BasisItems[1]};
    Menus.Basis.ListIndex = -1;
    Menus.Basis.Enabled = false;
    Menus.Changed();
}

UnloadAnswer MainForm::QueryUnload() {
    // A document half read is still filling the session: the exit waits for it.
    if (RefuseWhileDocumentRead()) return UnloadAnswer::Stay;
    MainWindowParts& parts = MainFormParts();
    if (parts.LoadedWindowCount() > 1 && !parts.EndActiveGridEdit()) return UnloadAnswer::Stay;
    if (ui::UI().MsgBox(MainMessages(0), ui::MsgYesNo, MainTitles(0)) == ui::AnswerNo)
        return UnloadAnswer::Stay;
    // Noted before the session is settled: its right-hand window may leave the pane empty.
    const bool sessionOpen = SessionIsOpen();
    if (!ChildOnRight.empty() && parts.SettleSession() == SaveAnswer::Cancelled) return UnloadAnswer::Stay;
    // Every changed feedbank and mix with feeds that no file holds, with a session open or not: the
    // session's as its close asks about them, the others with the exit's own question.
    for (int i = g::Feedbanks.LBound(); i <= g::Feedbanks.UBound(); ++i) {
        const FeedBank& bank = g::Feedbanks(i);
        if (bank.Changed != kYes || bank.NumberFeeds < 1) continue;
        if (bank.FBType != fbtype::kMix && bank.FBType != fbtype::kFeedbank) continue;
        const auto save = [&parts, i] { return parts.SaveFeedbankOrMixAs(static_cast<int16_t>(i)); };
        SaveAnswer answer = SaveAnswer::NotSaved;
        if (sessionOpen && bank.ParentID == g::RationBank.ID) {
            answer = AskSaveSessionRecord(bank, save);
        } else {
            const int k = bank.FBType == fbtype::kMix ? 1 : 2;
            const int reply =
                ui::UI().MsgBox(MainMessages(k) + " " + bank.Name + "?", ui::MsgYesNoCancel, MainTitles(k));
            answer = reply == ui::AnswerNo    ? SaveAnswer::NotSaved
                     : reply != ui::AnswerYes ? SaveAnswer::Cancelled
                                              : save();
        }
        if (answer == SaveAnswer::Cancelled) {
            if (sessionOpen) ShowResultsAgain();
            return UnloadAnswer::Stay;
        }
        if (answer == SaveAnswer::Saved) g::Feedbanks(i).Changed = kNo;
    }
    // A settings store that cannot be written is shown, and does not keep the program open.
    Storing([&] { SaveMRUFiles(); });
    Storing([&] { SaveReportVisibility(); });
    Storing([&] { SavePreferences(g::Prefs, "all"); });
    // The child windows close before anything else does, so their own questions can still store;
    // a window that refuses keeps the program running.
    parts.UnloadChildForms();
    return parts.LoadedWindowCount() <= 1 ? UnloadAnswer::Close : UnloadAnswer::Stay;
}

void MainForm::Unload() {
    CloseDatabases();
    CloseHelpWindows();
    const std::string temp = g::DataFolder + kTempFileName;
    if (g::FileSystem.FileExists(temp)) g::FileSystem.DeleteFile(temp, true);
    if (!View) ObjectNotSet();
    View->EndProgram();
}
