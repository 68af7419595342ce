// What the document and export procedures ask of the windows: the folder last used for each
// document type, help, the windows whose grids are exported and the print preview's print-to-file.
// The shell installs its answers at start-up (shell/shell_document_windows.h); NoDocumentWindows
// stands for a program with no window loaded. What the documents tell the windows goes the other
// way, as events (documents/document_events.h).
#pragma once

#include <string>
#include <vector>

#include "platform/grid.h"

// A window as the export finds it by its key.
struct ExportWindow {
    bool Loaded = false;
    std::string Caption;
    // The tables window: its view key ("dict", "constants", "reports"...), the text of its
    // selection box and the caption of its selected tab.
    std::string ViewKey;
    std::string ComboText;
    std::string TabCaption;
    // The grid array of the animal, feed and tables windows, lowest index first (a grid's Visible
    // says whether it shows); empty for the other windows.
    std::vector<const Grid*> Grids;
};

class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;

    // frmMain.LastFolderUsed of a document type ("ssn", "fdb", "mix"), and setting it.
    virtual std::string LastFolderUsed(const std::string& docType) = 0;
    virtual void SetLastFolderUsed(const std::string& docType, const std::string& folder) = 0;
    // ShowHelp(key, "") of the help.
    virtual void ShowHelp(const std::string& key) = 0;

    // The window of a key (FindFormByTag) as the export reads it: "tab", "ration", "copyfeed",
    // "misc", "feed", "dialog", "animal".
    virtual ExportWindow FindExportWindow(const std::string& key) = 0;
    // The print preview's print-to-file: the preview writes its job to the target (its
    // PassOptionTempFile and PassOptionPrintFile in one), and unloading the preview drops the job.
    virtual void PreviewPrintToFile(const std::string& target, const std::string& format) = 0;
    virtual void UnloadPreview() = 0;
};

// The installed windows (error 91 while none are) and their installation.
DocumentWindows& DocWindows();
void SetDocWindows(DocumentWindows* windows);

// No window loaded: no folder is remembered, help shows nothing, no window's grid can be exported
// and there is no preview. ResetGlobals installs it.
class NoDocumentWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string&) override { return ""; }
    void SetLastFolderUsed(const std::string&, const std::string&) override {}
    void ShowHelp(const std::string&) override {}
    ExportWindow FindExportWindow(const std::string&) override { return {}; }
    void PreviewPrintToFile(const std::string&, const std::string&) override {}
    void UnloadPreview() override {}
};
