// frmMain, the program's one top-level window, as a Qt-free form: the pane keys through which the
// windows find each other, the protocol cell CancelForm, the folders last used for documents, the
// window's dictionary texts, and its three life-cycle handlers (load, the close request with the
// exit questions, and the final clean-up). The Qt window (shell/qt/main_window.h) shows it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/bounded_array.h"

// What the form asks of its Qt window.
class MainView {
public:
    virtual ~MainView() = default;
    // 90 % of the screen's height and width, then maximised.
    virtual void SizeToScreenAndMaximise() = 0;
    // Loads the splash into the right pane; the main window, hidden until then, shows with it.
    virtual void ShowSplash() = 0;
    // The caption changed.
    virtual void ShowCaption(const std::string& caption) = 0;
};

// The operations of the parts built around the main window that its handlers call, in the order
// they are called. An empty one is a part the program does not have yet: the steps that only act
// on it (menus, boxes, grids) are skipped; AskSaveSession answers 6 (no session command exists
// yet, so no session can be open); SaveFeedbankOrMixAs is the documents' own; EndProgram is error
// 91 when reached. Tests replace any of them.
struct MainFormParts {
    // Load: the font-size check and the recent-session menu; the units box filled and disabled
    // with the basis box; the menus and toolbar in the no-session state; the two boxes placed over
    // the toolbar's eighth and ninth buttons.
    std::function<void()> InitFontSizeMenuAndMRU;
    std::function<void()> PrepareUnitsAndBasisBoxes;
    std::function<void()> ResetFileMenus;
    std::function<void()> PlaceUnitsAndBasisBoxes;
    // Close request: the loaded windows (the main window counted) and the active child's key ("" for
    // none); committing an open cell edit; the session save prompt (2 cancels); saving a feedbank
    // or mix through its save dialog (2 when cancelled); storing the recent-session list; unloading
    // every child window, each with its own unload check (a window that refuses stays loaded).
    std::function<int()> LoadedWindowCount;
    std::function<std::string()> ActiveChildKey;
    std::function<void()> EndActiveGridEdit;
    std::function<int16_t()> AskSaveSession;
    std::function<int16_t(int index)> SaveFeedbankOrMixAs;
    std::function<void()> SaveMRUFiles;
    std::function<void()> UnloadChildForms;
    // Unload: ends the program.
    std::function<void()> EndProgram;
};

class MainForm {
public:
    // Keys of the windows in the left pane ("ration", "copyfeed") and the right pane ("splash",
    // "tab", "misc", "animal", "feed", "dialog", "updfeeds"); "" for none. The pane windows set
    // them; an empty right pane means that no session is open.
    std::string ChildOnLeft;
    std::string ChildOnRight;
    // "cancelselect" from a cancelled check-list until the code that showed it reads and clears it.
    std::string CancelForm;

    // The folder last used for session ("ssn"), feedbank ("fdb") and mix ("mix") files in this
    // run; until one is set, the preferred folder of that type (remembered from then on). Any
    // other type answers "" and is not remembered.
    std::string LastFolderUsed(const std::string& docType);
    void SetLastFolderUsed(const std::string& docType, const std::string& folder);

    // The window's dictionary texts (tblForms and tblMessages of form index 100): the caption
    // (followed by ProgramVersion), the basis box's two items, and five messages with their
    // titles (0 the exit question, 1 save a mix, 2 save a feedbank, 3 the calculation parameter's
    // prompt, 4 the text added to a print error).
    std::string Caption;
    std::array<std::string, 2> BasisItems;
    ZeroBased<std::string, 5> MainMessages;
    ZeroBased<std::string, 5> MainTitles;
    // The settings-store application name of the window's own sections ("kestrova3").
    std::string SettingsAppName;

    MainView* View = nullptr;
    MainFormParts Parts;

    // The load handler, the last step of start-up. Handles no errors: start-up's handler shows
    // them under its stage.
    void Load();
    // The close request (File, Exit, the close box, the end of the desktop session): the exit
    // questions, the recent list, the report visibility and the preferences stored, then the
    // child windows unloaded. False when the exit was cancelled: everything stays as it was, but
    // for what was saved on the way.
    bool QueryUnload();
    // The final clean-up once every window has agreed: the databases and help windows closed,
    // the temporary file deleted, the program ended.
    void Unload();

    // Caption, basis items, messages and titles from the dictionary.
    void LoadMainTexts();
    // Each report's show toggle and current view from the sections "RptShow" and "RptView" (value
    // name the report's key, default "0"), and back.
    void LoadReportVisibility();
    void SaveReportVisibility();

private:
    std::string lastSessions_, lastFeedbanks_, lastMixes_;
};

namespace g {
// The main window's form, as every window reaches it.
extern MainForm frmMain;
}  // namespace g

// The name of the program's temporary file, in the per-user data folder.
inline constexpr const char* kTempFileName = "tempfile.tmp";
