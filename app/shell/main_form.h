// frmMain, the program's one top-level window, as a Qt-free form: the pane keys through which the
// windows find each other, the folders last used for documents, the
// window's dictionary texts, its menus, toolbar and units and basis boxes (shell/main_menus.h) with
// the handlers of every item and button, and its three life-cycle handlers (load, the close
// request with the exit questions, and the final clean-up). It stands on the window kit's form base
// (shell/window_form.h) for the link to its widget; the Qt window (shell/qt/main_window.h) shows it
// and hands every click to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/bounded_array.h"
#include "platform/save_answer.h"
#include "shell/child_window.h"
#include "shell/main_menus.h"
#include "shell/panes_and_menus.h"
#include "shell/window_form.h"
#include "store/dictionary_texts.h"

// What the form asks of its Qt window beyond the kit's FormChanged (the caption changed) and
// FormGone.
class MainView : public FormWidget {
public:
    // 90 % of the screen's height and width, then maximised.
    virtual void SizeToScreenAndMaximise() = 0;
    // Shows a menu as a pop-up at (x, y), twips from the main window's top-left corner, and returns
    // once it has closed (an item chosen meanwhile has run).
    virtual void PopUpMenu(MenuItem& menu, int x, int y) = 0;
    // Prints the picture of the window on the default printer; a failure is a run-time error.
    virtual void PrintWindowImage(ChildWindow& window) = 0;
    // Opens a web page in the user's browser; false when no browser took it.
    virtual bool OpenWebPage(const std::string& address) = 0;
    // Asks the main window to close, as its close box does (the exit questions follow).
    virtual void RequestClose() = 0;
    // Ends the program, once the final clean-up is through.
    virtual void EndProgram() = 0;
};

// The parts built around the main window that its close request calls, in the order it calls
// them: the loaded windows (the main window counted); committing an open cell edit; settling the
// session (the windows that hold edits ask first, then the session's question); saving a feedbank
// or mix through its save dialog; unloading every child window, each with its own unload check (a
// window that refuses stays loaded). The dispatcher installs its own (InstallCommandDispatcher);
// ResetGlobals leaves MainPartsWithoutDispatcher. Tests install their own.
class MainWindowParts {
public:
    virtual ~MainWindowParts() = default;
    virtual int LoadedWindowCount() = 0;
    // False when a value still open in a cell editor was refused (the close goes no further).
    virtual bool EndActiveGridEdit() = 0;
    virtual SaveAnswer SettleSession() = 0;
    virtual SaveAnswer SaveFeedbankOrMixAs(int16_t index) = 0;
    virtual void UnloadChildForms() = 0;
};
MainWindowParts& MainFormParts();
void SetMainFormParts(MainWindowParts* parts);

// A program without its dispatcher: the registry's windows, no cell edit to commit, no session
// question (Saved), the documents' Save As.
class MainPartsWithoutDispatcher : public MainWindowParts {
public:
    int LoadedWindowCount() override;
    bool EndActiveGridEdit() override { return true; }
    SaveAnswer SettleSession() override { return SaveAnswer::Saved; }
    SaveAnswer SaveFeedbankOrMixAs(int16_t index) override;
    void UnloadChildForms() override;
};

// The product's web page (Help, Kestrova on the Internet).
inline constexpr const char* kWebAddress = "https://kestrova.org/";

// The panes and the menus are PanesAndMenus (shell/panes_and_menus.h), as the windows
// reach them.
class MainForm : public PanesAndMenus, public FormBase<MainView> {
public:
    // ResetGlobals' fresh form: every value as made, no widget.
    void Reset();

    // The folder last used for session ("ssn"), feedbank ("fdb") and mix ("mix") files in this
    // run; until one is set, the preferred folder of that type (remembered from then on). Any
    // other type answers "" and is not remembered.
    std::string LastFolderUsed(const std::string& docType);
    void SetLastFolderUsed(const std::string& docType, const std::string& folder);

    // The window's dictionary texts (tblForms and tblMessages of form index 100): the caption
    // (followed by ProgramVersion), the basis box's two items, and seven messages with their
    // titles (0 the exit question, 1 save a mix, 2 save a feedbank, 3 the calculation parameter's
    // prompt, 4 the text added to a print error, 5 the PDF file dialog's title and file type, 6 no
    // web browser).
    std::string Caption;
    std::array<std::string, 2> BasisItems;
    ZeroBased<MessageText, 7> Messages;
    const std::string& MainMessages(int n) const { return Messages(n).Msg; }
    const std::string& MainTitles(int n) const { return Messages(n).Title; }
    // The settings-store application name of the window's own sections ("kestrova3").
    std::string SettingsAppName;

    // The load handler, the last step of start-up. Handles no errors: start-up's handler shows
    // them under its stage.
    void Load();
    // The close request (File, Exit, the close box, the end of the desktop session): refused with a
    // message while a document is being read; otherwise the exit question, the session settled as
    // its close settles it (the windows that hold edits ask first, then the session's question),
    // a question about every changed feedbank and mix with feeds, the session's as its close asks
    // about them and the others as the exit's own, then the recent list, the report visibility and
    // the preferences stored and the child windows unloaded. Stay when the exit was cancelled:
    // everything stays as it was, but for what was saved or kept on the way.
    UnloadAnswer QueryUnload();
    // The final clean-up once every window has agreed: the databases and help windows closed,
    // the temporary file deleted, the program ended by the widget (error 91 without one).
    void Unload();

    // Caption, basis items, messages and titles from the dictionary.
    void LoadMainTexts();
    // Each report's show toggle and current view from the sections "RptShow" and "RptView" (value
    // name the report's key, default "0"), and back.
    void LoadReportVisibility();
    void SaveReportVisibility();

    // Load: the font-size item of Prefs.FontSize checked in both font-size lists, then the stored
    // recent sessions; the units box filled with its three items and disabled, the basis box too.
    void InitFontSizeMenuAndMRU();
    void PrepareUnitsAndBasisBoxes();

    // A menu item was chosen; a toolbar button was clicked, (x, y) its left edge and bottom in
    // twips from the main window's top-left corner.
    void MenuClick(const MenuItem& item);
    void ToolbarClick(const std::string& key, int x, int y);
    // The choice of a box (0 units, 1 basis) set, by the user, a grid pop-up item or code: when it
    // changed, ApplyUnitsOrBasisChoice runs.
    void SetBoxChoice(int box, int index);
    // From the box's choice to the session's switches; a change marks the session changed,
    // stores its row once and broadcasts "refresh" and "resize" once to every child window.
    void ApplyUnitsOrBasisChoice(int box);
    // Font Size item p of either list (0 "Largest" to 4 "Smallest").
    void ChangeFontSizeStep(int item);
    // Font: the font dialog for the screen font, then the font and "resize" to every window.
    void ChooseScreenFont();
    // Select All of the grid pop-up: the rows the active window's grid holds feeds in.
    void SelectAllGridRows();
    // Print Form: the active child window's picture on the default printer.
    void PrintActiveForm();
    // Drops the pop-up menu of "open", "new" or "save" at (x, y); any other key does nothing.
    void ShowToolbarButtonMenu(const std::string& key, int x, int y);
    // Action, Change Calculation Parameter.
    void AskCalculationParameter();
    // Remove, Feedbank... ("FB") and Mix... ("MX"): the check-list of that type, when one is loaded.
    void ShowRemoveList(const std::string& fbType);
    // Help, Kestrova on the Internet: the product's page in the browser, or its address in a box
    // when no browser opens it.
    void OpenWebPage();
    // Page Set-up: the page set-up dialog on the stored print settings; OK keeps the choice.
    void PageSetup();
    // The main window changed size (not when minimised): the windows lay themselves out again.
    void Resized(bool minimised);

private:
    std::string lastSessions_, lastFeedbanks_, lastMixes_;
};

namespace g {
// The main window's form, as every window reaches it.
extern MainForm frmMain;
}  // namespace g

// The name of the program's temporary file, in the per-user data folder.
inline constexpr const char* kTempFileName = "tempfile.tmp";
