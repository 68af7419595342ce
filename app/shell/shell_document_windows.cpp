#include "shell/shell_document_windows.h"

#include "model/records/globals.h"
#include "model/records/keys.h"
#include "platform/text.h"
#include "shell/command_dispatcher.h"
#include "shell/help.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/recent_sessions.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/select_window.h"

namespace {

// The save menu item of a feedbank's or mix's old name, with its twin in the save button's menu,
// takes the new name.
void RenameSaveMenuItem(const std::string& fbType, const std::string& oldName, const std::string& newName) {
    if (fbType != fbtype::kFeedbank && fbType != fbtype::kMix) return;
    MainMenus& menus = g::frmMain.Menus;
    const std::vector<MenuItem*> items =
        menus.Array(fbType == fbtype::kFeedbank ? "mnuSaveFB" : "mnuSaveMix");
    for (size_t i = 0; i < items.size(); ++i) {
        if (!EqualNoCase(TrimBlanks(items[i]->Caption), TrimBlanks(oldName))) continue;
        items[i]->Caption = newName;
        menus.Item(fbType == fbtype::kFeedbank ? "mnuSaveBtnFB" : "mnuSaveBtnMix", static_cast<int>(i))
            .Caption = newName;
        menus.Changed();
        return;
    }
}

void EnableSessionSave() {
    MainMenus& menus = g::frmMain.Menus;
    menus.Item("mnuFileSaveAs").Enabled = true;
    menus.Item("mnuSaveAs", 0).Enabled = true;
    if (ToolbarButton* save = menus.Button("save")) save->Enabled = true;
    menus.Changed();
}

// frmSelect through the registry: the check-list window of the table of windows, under the name
// "Select". Without a row there, showing it says so.
class RegistrySelectWindow : public SelectWindow {
public:
    void PassViewKey(const std::string& fbType, int16_t fbIndex, const std::string& feedName,
                     int16_t feedIndex, const std::string& mode) override {
        mode_ = mode;
        if (g::Forms.CanMake(winkey::kSelect))
            g::Forms.Load<SelectWindow>(winkey::kSelect).PassViewKey(fbType, fbIndex, feedName, feedIndex, mode);
    }
    void Show() override {
        if (!g::Forms.CanMake(winkey::kSelect)) {
            NotAvailableYet("The check-list window");
            return;
        }
        g::Forms.Load<SelectWindow>(winkey::kSelect).Show();
        // The store's spreading of an edited feed, which shows the "EDIT" list, cannot reach the
        // main window's flag: its cancel is cleared here, so no later command reads it.
        if (mode_ == "EDIT") g::frmMain.CancelForm.clear();
    }

private:
    std::string mode_;
};

class ViewsOfLoadedWindows : public WindowViews {
public:
    HelpViews Views() const override {
        HelpViews views;
        if (const auto* dialog = g::Forms.Find<DialogWindow>(winkey::kDialog))
            views.DialogView = dialog->PassViewKey();
        if (const auto* tables = g::Forms.Find<TablesWindow>(winkey::kTables)) {
            views.TablesView = tables->PassViewKey();
            views.TablesTab = tables->PassTabKey();
        }
        return views;
    }
};

}  // namespace

std::string ShellDocumentWindows::LastFolderUsed(const std::string& docType) {
    return g::frmMain.LastFolderUsed(docType);
}

void ShellDocumentWindows::SetLastFolderUsed(const std::string& docType, const std::string& folder) {
    g::frmMain.SetLastFolderUsed(docType, folder);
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

void FollowDocumentEvent(const DocumentEvent& event) {
    switch (event.What) {
        case DocumentEvent::SessionNamed:
            EnableSessionSave();
            break;
        case DocumentEvent::SessionSaved:
            if (auto* ration = g::Forms.Find<RationWindow>(winkey::kRation))
                ration->SetCaption("Session: " + g::CurrentSession.Name);
            UpdateRecentSessions();
            UpdateSessionSaveMenu();
            break;
        case DocumentEvent::RecordSavedAs:
            RenameSaveMenuItem(event.FBType, event.OldName, event.NewName);
            break;
    }
}

void InstallShellWindows() {
    static ShellDocumentWindows windows;
    static RegistrySelectWindow select;
    SetDocWindows(&windows);
    SetWindows(&g::Forms);
    SetfrmSelect(&select);
    static ViewsOfLoadedWindows helpViews;
    SetHelpViewsOfWindows(&helpViews);
    ListenToDocuments(FollowDocumentEvent);
}
