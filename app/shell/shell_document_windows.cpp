#include "shell/shell_document_windows.h"

#include "shell/help.h"
#include "shell/main_form.h"

std::string ShellDocumentWindows::LastFolderUsed(const std::string& docType) {
    return g::frmMain.LastFolderUsed(docType);
}

void ShellDocumentWindows::SetLastFolderUsed(const std::string& docType, const std::string& folder) {
    g::frmMain.SetLastFolderUsed(docType, folder);
}

void ShellDocumentWindows::ShowHelp(const std::string& key) {
    ::ShowHelp(key, "");
}

void InstallShellWindows() {
    static ShellDocumentWindows windows;
    SetDocumentWindows(&windows);
}
