#include "shell/shell_document_windows.h"

#include "documents/feed_update_window.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"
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

// The check-list through the registry: the window of the table of windows under the name
// "Select", set up with the request before its Load. Without a row there, showing it says so and
// the caller goes on.
class RegistrySelectWindow : public SelectWindow {
public:
    DialogAnswer ShowCheckList(const CheckListRequest& request) override {
        if (!g::Forms.CanMake(winkey::kSelect)) {
            NotAvailableYet("The check-list window");
            // Nothing was listed, so nothing is kept or dropped: the caller goes on as before.
            return DialogAnswer::OK;
        }
        if (!g::Forms.SettleBeforeList(request)) return DialogAnswer::Cancel;
        return g::Forms.ShowModal<CheckListWindow>(winkey::kSelect,
                                                   [&](CheckListWindow& list) { list.SetRequest(request); });
    }
};

// frmUpdFeeds through the registry: the feed-update window of the table of windows. Without a row
// there the program cannot update feeds, and says so as NoFeedUpdateWindow does.
class RegistryFeedUpdateWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return g::Forms.CanMake(winkey::kUpdFeeds); }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest& request) override {
        if (!CanUpdate()) return NoFeedUpdateWindow().UpdateFeeds(request);
        // A record of ingredient mixes only leaves the window nothing to show.
        if (request.Record.NumberFeeds <= 0) return kFeedsUpdated;
        return g::Forms.Load<FeedUpdateWindow>(winkey::kUpdFeeds).UpdateFeeds(request);
    }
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
    static RegistryFeedUpdateWindow update;
    SetDocWindows(&windows);
    SetWindows(&g::Forms);
    SetfrmSelect(&select);
    SetfrmUpdFeeds(&update);
    static ViewsOfLoadedWindows helpViews;
    SetHelpViewsOfWindows(&helpViews);
    ListenToDocuments(FollowDocumentEvent);
}
