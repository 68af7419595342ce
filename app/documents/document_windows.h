// What the document and export procedures ask of the windows: the main window's folders, save
// menus and help, the session's save commands, the ration window's caption, and the windows whose
// grids are exported with the print preview's print-to-file. The shell installs the real windows when the
// program starts; until then (and in tests that install nothing) no window is loaded: no folder is
// remembered, the menus are empty, help shows nothing, and no window's grid can be exported.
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
    // The captions of the save menu of a record type ("FB": mnuSaveFB, "MX": mnuSaveMix), items 0
    // to count - 1, and renaming item `index` of it together with the same item of the save
    // button's menu (mnuSaveBtnFB, mnuSaveBtnMix).
    virtual std::vector<std::string> SaveMenuCaptions(const std::string& fbType) = 0;
    virtual void SetSaveMenuCaption(const std::string& fbType, int index, const std::string& caption) = 0;
    // Enables the session's Save As menu, its session item and the save button.
    virtual void EnableSessionSave() = 0;
    // The caption of the ration window (frmRation), when it is loaded.
    virtual void SetRationCaption(const std::string& caption) = 0;
    // The session was written to its file (its Name and SessionFolder name it now): the recent
    // list takes it, whichever command or question saved it.
    virtual void SessionSaved() = 0;
    // ShowHelp(key, "") of the help.
    virtual void ShowHelp(const std::string& key) = 0;

    // The window of a key (FindFormByTag): "tab", "ration", "copyfeed", "misc", "feed", "dialog",
    // "animal".
    virtual ExportWindow FindExportWindow(const std::string& key) = 0;
    // The print preview's print-to-file: the preview writes its job to the target (its
    // PassOptionTempFile and PassOptionPrintFile in one), and unloading the preview drops the job.
    virtual void PreviewPrintToFile(const std::string& target, const std::string& format) = 0;
    virtual void UnloadPreview() = 0;
};

// The installed windows; SetDocumentWindows(nullptr) goes back to none.
DocumentWindows& DocWindows();
void SetDocumentWindows(DocumentWindows* windows);
