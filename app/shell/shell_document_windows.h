// The windows as the documents and exports reach them (documents/document_windows.h): the main
// window's folders and the help. The save menus, the windows whose grids are exported and the
// print preview answer as no window is loaded until the main window's menus, the window registry
// and the preview exist.
#pragma once

#include "documents/document_windows.h"

class ShellDocumentWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string& docType) override;
    void SetLastFolderUsed(const std::string& docType, const std::string& folder) override;
    std::vector<std::string> SaveMenuCaptions(const std::string&) override { return {}; }
    void SetSaveMenuCaption(const std::string&, int, const std::string&) override {}
    void EnableSessionSave() override {}
    // No ration window is loaded until the ration window exists.
    void SetRationCaption(const std::string&) override {}
    void ShowHelp(const std::string& key) override;
    ExportWindow FindExportWindow(const std::string&) override { return {}; }
    void PreviewPrintToFile(const std::string&, const std::string&) override {}
    void UnloadPreview() override {}
};

// Installs the shell's windows in the documents' seam (at start-up; ResetGlobals takes them out).
void InstallShellWindows();
