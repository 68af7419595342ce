// The window registry: the loaded child windows in load order (the main window, position 0, is not
// among them), the active child, making a window by its name from an explicit table, loading,
// showing and unloading, the four broadcasts and the queries on the loaded windows. It is what the
// model's WindowBroadcast seam reaches once the shell installs it (InstallShellWindows).
//
// A broadcast walks a snapshot of the loaded windows taken before it starts and passes over every
// window that has unloaded since, so a "refresh" that closes a window never addresses it again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "model/window_broadcast.h"
#include "platform/dialog_answer.h"
#include "platform/run_time_error.h"
#include "shell/child_window.h"

// What the registry asks of the windowing platform: the Qt main window makes each form's widget,
// shows it in its pane and drops it again. Without a host (tests) the forms live without widgets.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // The window of that name was made: its widget is created, hidden.
    virtual void WindowMade(const std::string& name, ChildWindow& window) = 0;
    // Shows the widget in the window's pane or beside the main window; modal returns once the
    // window has closed.
    virtual void ShowWindow(ChildWindow& window, bool modal) = 0;
    // The window unloaded: its widget goes (later, when the unload came from one of its own events).
    virtual void WindowUnloaded(ChildWindow& window) = 0;
    // ApplyFontToControls on the window's widget.
    virtual void ApplyFontToControls(ChildWindow& window) = 0;
};

using WindowMaker = std::function<std::unique_ptr<ChildWindow>()>;
// A window's row in the registry's table: what makes its form, and the form index of its texts in
// the dictionary, which the registry hands the form as it makes it (ChildWindow::
// DictionaryFormIndex).
struct WindowRow {
    WindowRow() = default;
    // A maker alone is a row too (tests' stand-ins), with no dictionary form.
    template <class Maker, class = std::enable_if_t<std::is_constructible_v<WindowMaker, Maker>>>
    WindowRow(Maker make, int16_t dictionaryForm = 0)
        : Make(std::move(make)), DictionaryForm(dictionaryForm) {}
    WindowMaker Make;
    int16_t DictionaryForm = 0;
};
// Window name ("ration", "tab", "splash", "about" ...) to its row.
using WindowMakers = std::map<std::string, WindowRow>;

class WindowRegistry : public WindowBroadcast {
public:
    // With the program's table, as InstallProgramWindows left it.
    WindowRegistry();

    // Replaces the table (tests: their fakes).
    void SetMakers(WindowMakers makers);
    bool CanMake(const std::string& name) const;

    // The loaded window of that name, or, when none is loaded, a new one made by the table: its
    // widget is created, it joins the loaded windows last and its Load runs (a failing Load leaves
    // nothing loaded). A name without a maker is error 91 naming the window.
    ChildWindow& Load(const std::string& name);
    // The same, as the window's interface (error 13 when the window does not have it).
    template <class T>
    T& Load(const std::string& name) {
        return As<T>(Load(name));
    }
    // Loads (when needed) and shows, beside or in its pane, without waiting. (modal: the wait of a
    // window not yet shown through ShowModal; goes once the rounding dialog is.)
    ChildWindow& Show(const std::string& name, bool modal = false);
    void Show(ChildWindow& window, bool modal = false);
    // Shows a window modal, the one way a window is waited for, and returns its answer once it has
    // closed. The window of that name is made as T (or the loaded one taken), setUp runs on it
    // (the members it is passed), then its Load, once (not again for a window already loaded),
    // then it is shown and waited for (unless it has nothing to show: then it is unloaded unseen
    // and the answer is OK). It answers Cancel unless it set OK before it closed
    // (ChildWindow::SetAnswer from its OK). A set-up or Load that fails leaves no window made
    // here loaded, and the error passes. Without a host (tests) nothing waits: the answer is the
    // window's as it stands after its Load.
    //
    //     if (g::Forms.ShowModal<OptionsForm>(winkey::kOptions, [&](OptionsForm& dialog) {
    //             dialog.SetPassOption(decimals);
    //         }) == DialogAnswer::OK) ...
    template <class T>
    DialogAnswer ShowModal(const std::string& name, const std::function<void(T&)>& setUp = nullptr) {
        return ShowModalWindow(name, [&setUp](ChildWindow& window) {
            T& typed = As<T>(window);
            if (setUp) setUp(typed);
        });
    }
    // Runs the window's unload check; when it agrees, its Unload, then it leaves the loaded windows
    // and its widget goes. True when it is unloaded (or was not loaded), false when it refused. A
    // close box is refused, with a message, while a document is being read (but that of the
    // feed-update window the read waits on).
    bool Unload(ChildWindow& window, CloseReason reason = CloseReason::Code);
    // Unloads the loaded window with that key, if any; never loads one.
    bool UnloadKey(const std::string& key, CloseReason reason = CloseReason::Code);
    // Every child window, from the last loaded to the first, each with its own check
    // (UnloadChildForms); a window that refuses stays.
    void UnloadAll();
    // Drops every window without asking (ResetGlobals).
    void Clear();

    // The first loaded window whose key equals the key exactly (FindFormByTag), or null.
    ChildWindow* Find(const std::string& key) const;
    template <class T>
    T* Find(const std::string& key) const {
        return dynamic_cast<T*>(Find(key));
    }
    ChildWindow* FindByName(const std::string& name) const;
    bool IsLoaded(const ChildWindow* window) const;
    // The number of loaded child windows and the one at a position, 1 to Count() in load order.
    int Count() const { return static_cast<int>(loaded_.size()); }
    ChildWindow& At(int position) const;

    // The active child window (null for none), as the focus moves or a window is shown.
    ChildWindow* ActiveChild() const { return active_; }
    // Its key, "" when no child window is active.
    std::string ActiveChildKey() const;
    void Activate(ChildWindow* window);

    // The windows of the panes as they are really loaded: the loaded window whose key is
    // frmMain.ChildOnLeft or ChildOnRight, or null (a stale key answers null).
    ChildWindow* LeftPaneWindow() const;
    ChildWindow* RightPaneWindow() const;

    // "refresh" from the last window to the first, each whose key differs from the key ("ration"
    // leaves none out), after the "feed" button and the View, Feed item follow the ration's feeds.
    void BroadcastRefresh(const std::string& key) override;
    // The word to the loaded window with that key, if any.
    void PassCmd(const std::string& windowKey, const std::string& command) override;
    void SetUnmixEnabled(bool enabled) override;
    // "resize" and "resetcolor" from the first window to the last, each whose key differs.
    void BroadcastResize(const std::string& key);
    void BroadcastResetColor(const std::string& key);
    // The preferred screen font on every window's controls, then "resetfont"; none left out.
    void BroadcastResetFont();
    // A fixed dialog is loaded (shown or not).
    bool FixedDialogLoaded() const;
    // Every loaded window settles the edits that a file about to be written, a check-list about to
    // open or a feedbank or mix file about to be read would take (ChildWindow::SettleBeforeSave,
    // SettleBeforeList, SettleBeforeLibraryRead); false as soon as one refused, and the caller
    // writes, lists or reads nothing.
    bool SettleBeforeSave(int16_t record) const;
    bool SettleBeforeList(const CheckListRequest& request) const;
    bool SettleBeforeLibraryRead() const;
    // Every cell editor open in a window is validated and stored, as its Enter would, in the units
    // and basis in force (Grid::TakeOpenEdits); false as soon as a window's check refuses one (its
    // message shown), which stays open with the text typed, and the editors after it are left as
    // they are.
    bool CommitOpenEdits() const;

    WindowHost* Host = nullptr;

private:
    struct Entry {
        std::string Name;
        std::shared_ptr<ChildWindow> Window;
    };
    template <class T>
    static T& As(ChildWindow& window) {
        T* typed = dynamic_cast<T*>(&window);
        if (!typed)
            throw RunTimeError(errTypeMismatch, "The window \"" + window.Key() + "\" has not that member");
        return *typed;
    }
    DialogAnswer ShowModalWindow(const std::string& name, const std::function<void(ChildWindow&)>& setUp);
    // Makes the window of that name, its widget, runs the set-up and its Load; a failure drops it.
    ChildWindow& Make(const std::string& name, const std::function<void(ChildWindow&)>& setUp);
    std::vector<std::shared_ptr<ChildWindow>> Snapshot() const;
    std::shared_ptr<ChildWindow> Hold(const ChildWindow& window) const;
    void Drop(ChildWindow& window);

    std::vector<Entry> loaded_;
    WindowMakers makers_;
    ChildWindow* active_ = nullptr;
};

namespace g {
// The program's windows.
extern WindowRegistry Forms;
}  // namespace g

// The broadcasts and queries under the names the rest of the program calls them by.
void BroadcastResize(const std::string& key);
void BroadcastResetColor(const std::string& key);
void BroadcastResetFont();
// A fixed dialog is loaded; IsDialogFormOpen the same as 6 or 7, for the tables window until it
// reads the bool.
bool FixedDialogLoaded();
int16_t IsDialogFormOpen();
// The loaded window whose key is the key, searched in load order; null for none ("main" finds
// nothing: the main window is not a child).
ChildWindow* FindFormByTag(const std::string& key);
// The main grid of the loaded window of that key ("ration", "copyfeed", "tab", "dialog", "animal",
// "feed", "misc"); none for any other key and for a window that is not loaded. It never loads a
// window: a window loaded here would take its pane key, receive broadcasts and ask at exit.
Grid* GetFormGrid(const std::string& key);

// The program's table of windows (KestrovaWindowMakers, from the composition root beside
// main.cpp, which installs it at start-up and with every ResetGlobals): the shell knows no window
// folder. The registry makes its windows from it, and every reset puts it back.
void InstallProgramWindows(WindowMakers makers);

// The registry's part of ResetGlobals: no window loaded, the program's table, no host.
void ResetWindowRegistry();
