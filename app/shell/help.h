// Context help: the help for a window key or for one of the Help menu's topics, shown by the help
// viewer (platform/help_viewer.h) from the short HTML pages installed beside the program in the
// folder "help".
#pragma once

#include <string>

namespace g {
// The help "file" and its two secondary windows as the last call of ShowHelp built them: the help
// folder, then the folder followed by ">proc" and ">ref". Empty before the first request.
extern std::string HelpFileMain;
extern std::string HelpFileProc;
extern std::string HelpFileRef;
}  // namespace g

// The views help resolves the keys "dialog" and "tab" by: the mix and optimiser dialog's view, and
// the tables window's view and selected report tab; "" for a window not loaded.
struct HelpViews {
    std::string DialogView;
    std::string TablesView;
    std::string TablesTab;
};

// Where help reads those views: the loaded windows, installed by InstallShellWindows. NoWindowViews
// stands for a program with no window, as ResetGlobals leaves it.
class WindowViews {
public:
    virtual ~WindowViews() = default;
    virtual HelpViews Views() const = 0;
};
WindowViews& HelpViewsOfWindows();
void SetHelpViewsOfWindows(WindowViews* views);

// No window loaded: every view is "".
class NoWindowViews : public WindowViews {
public:
    HelpViews Views() const override { return {}; }
};

// A topic ("contents", "index", "search") opens that page of the help in its main window, whatever
// the key; an empty topic asks for the help of the view key: the window's own page, in the window
// "proc", when the key has a context number, else the contents (the topics of the whole help).
// Another topic does nothing.
void ShowHelp(const std::string& viewKey, const std::string& topic);

// Closes the help windows "proc", "ref" and the main one; harmless when none is open.
void CloseHelpWindows();

// The help's context number of a key ("makemix" 58, "batchmix" 55, "feeding" 56, "dietsumm" 70,
// "updfeeds" 72, and a number of its own for every other window, view and report with a page), 0
// for a key without a page; and the page that a context number opens.
int HelpContextOf(const std::string& key);
std::string HelpPageOf(int context);

// The help's part of ResetGlobals: the three help entries empty, the views of no window.
void ResetHelp();
