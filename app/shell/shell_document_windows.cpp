#include "shell/shell_document_windows.h"

#include "model/records/globals.h"
#include "model/records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/help.h"
#include "shell/main_form.h"
#include "shell/recent_sessions.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/select_window.h"

namespace {

const char* SaveList(const std::string& fbType) {
    return fbType == fbtype::kFeedbank ? "mnuSaveFB" : fbType == fbtype::kMix ? "mnuSaveMix" : nullptr;
}

// frmSelect through the registry: the window the feed editors bring, under the name "Select".
// Until they bring it, showing it says so.
class RegistrySelectWindow : public SelectWindow {
public:
    void PassViewKey(const std::string& fbType, int16_t fbIndex, const std::string& feedName,
                     int16_t feedIndex, const std::string& mode) override {
        if (g::Forms.CanMake("Select"))
            g::Forms.Load<SelectWindow>("Select").PassViewKey(fbType, fbIndex, feedName, feedIndex, mode);
    }
    void Show() override {
        if (g::Forms.CanMake("Select"))
            g::Forms.Load<SelectWindow>("Select").Show();
        else
            NotAvailableYet("The check-list window");
    }
};

HelpViews ViewsOfLoadedWindows() {
    HelpViews views;
    if (const auto* dialog = g::Forms.Find<DialogWindow>(winkey::kDialog))
        views.DialogView = dialog->PassViewKey();
    if (const auto* tables = g::Forms.Find<TablesWindow>(winkey::kTables)) {
        views.TablesView = tables->PassViewKey();
        views.TablesTab = tables->PassTabKey();
    }
    return views;
}

}  // namespace

std::string ShellDocumentWindows::LastFolderUsed(const std::string& docType) {
    return g::frmMain.LastFolderUsed(docType);
}

void ShellDocumentWindows::SetLastFolderUsed(const std::string& docType, const std::string& folder) {
    g::frmMain.SetLastFolderUsed(docType, folder);
}

std::vector<std::string> ShellDocumentWindows::SaveMenuCaptions(const std::string& fbType) {
    std::vector<std::string> captions;
    if (const char* list = SaveList(fbType))
        for (const MenuItem* item : g::frmMain.Menus.Array(list)) captions.push_back(item->Caption);
    return captions;
}

void ShellDocumentWindows::SetSaveMenuCaption(const std::string& fbType, int index,
                                              const std::string& caption) {
    const char* list = SaveList(fbType);
    if (!list) return;
    MainMenus& menus = g::frmMain.Menus;
    menus.Item(list, index).Caption = caption;
    menus.Item(fbType == fbtype::kFeedbank ? "mnuSaveBtnFB" : "mnuSaveBtnMix", index).Caption = caption;
    menus.Changed();
}

void ShellDocumentWindows::EnableSessionSave() {
    MainMenus& menus = g::frmMain.Menus;
    menus.Item("mnuFileSaveAs").Enabled = true;
    menus.Item("mnuSaveAs", 0).Enabled = true;
    if (ToolbarButton* save = menus.Button("save")) save->Enabled = true;
    menus.Changed();
}

void ShellDocumentWindows::SetRationCaption(const std::string& caption) {
    if (auto* ration = g::Forms.Find<RationWindow>(winkey::kRation)) ration->SetCaption(caption);
}

void ShellDocumentWindows::SessionSaved() {
    UpdateRecentSessions();
}

void ShellDocumentWindows::ShowHelp(const std::string& key) {
    ::ShowHelp(key, "");
}

ExportWindow ShellDocumentWindows::FindExportWindow(const std::string& key) {
    ExportWindow found;
    if (ChildWindow* window = g::Forms.Find(key)) {
        found.Loaded = true;
        window->DescribeForExport(found);
    }
    return found;
}

void ShellDocumentWindows::PreviewPrintToFile(const std::string& target, const std::string&) {
    // The preview picks the format by the target's ending.
    auto& preview = g::Forms.Load<PreviewWindow>(winkey::kPreview);
    preview.SetPassOptionTempFile(g::DataFolder + kTempFileName);
    preview.SetPassOptionPrintFile(target);
}

void ShellDocumentWindows::UnloadPreview() {
    g::Forms.UnloadKey(winkey::kPreview);
}

void InstallShellWindows() {
    static ShellDocumentWindows windows;
    static RegistrySelectWindow select;
    SetDocumentWindows(&windows);
    SetWindows(&g::Forms);
    SetSelectWindow(&select);
    HelpViewsOfWindows = ViewsOfLoadedWindows;
}
