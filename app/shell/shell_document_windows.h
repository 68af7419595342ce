// The windows as the lower layers reach them: the documents and exports (documents/
// document_windows.h: the main window's folders, save menus and help, the windows whose grids are
// exported, the print preview), the model's broadcasts (model/window_broadcast.h) and the store's
// check-list window (store/select_window.h), all answered by the main window and the registry.
#pragma once

#include "documents/document_windows.h"

class ShellDocumentWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string& docType) override;
    void SetLastFolderUsed(const std::string& docType, const std::string& folder) override;
    std::vector<std::string> SaveMenuCaptions(const std::string& fbType) override;
    void SetSaveMenuCaption(const std::string& fbType, int index, const std::string& caption) override;
    void EnableSessionSave() override;
    // The loaded ration window's caption; no ration window loaded, nothing.
    void SetRationCaption(const std::string& caption) override;
    // Puts the saved session first in the recent list.
    void SessionSaved() override;
    void ShowHelp(const std::string& key) override;
    // A loaded window of the key as it describes itself; not loaded, none.
    ExportWindow FindExportWindow(const std::string& key) override;
    // Through the print preview (frmPreview); error 91 while the program has none.
    void PreviewPrintToFile(const std::string& target, const std::string& format) override;
    void UnloadPreview() override;
};

// Installs the shell's windows in the lower layers' seams: the documents' windows, the registry
// as the model's broadcasts, the check-list window through the registry, and the views help
// resolves its keys by (at start-up; ResetGlobals takes them out).
void InstallShellWindows();
