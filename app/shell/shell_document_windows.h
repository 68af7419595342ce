// The windows as the lower layers reach them: what the documents and exports ask (documents/
// document_windows.h: the main window's folders and help, the windows whose grids are exported, the
// print preview) and what they tell (documents/document_events.h: the shell's menus and the ration
// window's caption follow), the model's broadcasts (model/window_broadcast.h) and the store's
// check-list window (store/select_window.h) and the documents' feed-update window (documents/
// feed_update_window.h), all answered by the main window and the registry.
#pragma once

#include "documents/document_events.h"
#include "documents/document_windows.h"

class ShellDocumentWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string& docType) override;
    void SetLastFolderUsed(const std::string& docType, const std::string& folder) override;
    void ShowHelp(const std::string& key) override;
    // A loaded window of the key as it describes itself; not loaded, none.
    ExportWindow FindExportWindow(const std::string& key) override;
    // Through the print preview (frmPreview), loaded when it is not.
    void PreviewPrintToFile(const std::string& target, const std::string& format) override;
    void UnloadPreview() override;
};

// The shell's answer to what the documents tell: a named session can be saved (the session's Save
// As menu, its session item and the save button enabled); a saved session captions the loaded
// ration window "Session: " and its name and goes first in the recent list; a feedbank or mix saved
// under a new name renames the item of its old name (blanks around and case ignored) in its save
// menu and in the save button's menu.
void FollowDocumentEvent(const DocumentEvent& event);

// Installs the shell's windows in the lower layers' seams: the documents' windows, the registry
// as the model's broadcasts, the check-list and feed-update windows through the registry (the
// latter can update feeds while the table has its row), the views help resolves
// its keys by, and no tables combo box until the tables window installs its own; and listens to the
// documents' events (at start-up; ResetGlobals takes them out).
void InstallShellWindows();
