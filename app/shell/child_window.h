// The one interface every window of the program implements, the main window's form aside: its key,
// its command words, the grid it offers, whether it is a fixed dialog, and its load, unload check
// and unload. A window is made, loaded, shown and unloaded only through the window registry
// (shell/window_registry.h), which keeps the loaded windows in load order and runs the broadcasts.
// The typed Pass... members of a window are setters on its own class (or on the narrow interface
// other code reaches it by, shell/window_members.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog_answer.h"
#include "platform/grid.h"
#include "platform/save_answer.h"
#include "store/select_window.h"

struct ExportWindow;

// Where a window shows: in the main window's left or right pane, or as a window of its own beside
// it (dialogs, the About window).
enum class WindowPane { Left, Right, Floating };

// Why a window is asked to unload: the program unloads it (a command, a closing session, the exit),
// or the user pressed its close box. A right-hand window closed by its close box hands the right
// pane back with DoCommand("reports").
enum class CloseReason { Code, CloseBox };

// A window's answer to its unload check: it may close, or it stays (its own save question was
// answered Cancel, or what it was to keep could not be kept).
enum class UnloadAnswer { Close, Stay };

class ChildWindow {
public:
    virtual ~ChildWindow() = default;

    // The window's key (its Tag): "ration", "tab", "splash" ...; "" for the About window.
    virtual std::string Key() const = 0;
    virtual WindowPane Pane() const { return WindowPane::Right; }
    // False for the splash and About windows, which have no PassCmd: every broadcast passes them by.
    virtual bool HasPassCmd() const { return true; }
    // Acts on a command word ("refresh", "resize", "resetcolor", "resetfont", "showmixes", "addnew",
    // "show"); a word the window does not know is ignored.
    virtual void PassCmd(const std::string& word) { (void)word; }
    // A fixed dialog, a window of its own that the user cannot resize: About, rounding,
    // preferences, print selection, check-list, header and footer.
    virtual bool IsFixedDialog() const { return false; }
    // The main grid that GetFormGrid answers (vsgRation(0), vsgTab(1) ...); null for none.
    virtual Grid* MainGrid() { return nullptr; }
    // Every grid of the window, for what the program does to any open cell editor whatever window
    // holds it (the window kit answers for each form; none by default).
    virtual std::vector<Grid*> Grids() { return {}; }
    // The window's caption.
    virtual std::string Caption() const { return ""; }
    // What the grid export reads of the window (its caption by default; the tables, animal and feed
    // windows add their views and grid arrays).
    virtual void DescribeForExport(ExportWindow& window);

    // Runs once when the registry loads the window, after its widget exists: reads its texts and
    // sets its pane key (frmMain.ChildOnLeft or ChildOnRight).
    virtual void Load() {}
    // A modal window whose Load found nothing to offer the user: ShowModal unloads it unseen and
    // answers OK, as nothing was refused. A window never unloads itself from inside its Load.
    virtual bool NothingToShow() const { return false; }
    // The unload check: Stay refuses to close. It may run again from inside itself, when its
    // close-box "reports" unloads it through the dispatcher.
    virtual UnloadAnswer QueryUnload(CloseReason reason) {
        (void)reason;
        return UnloadAnswer::Close;
    }
    // Runs when the check agreed, before the window goes: puts its pane key as the window requires.
    virtual void Unload() {}
    // The window became the active child window (it sets the edit commands that suit it).
    virtual void Activated() {}
    // The feeds of a set (0 the ration, n Feedbanks(n)) change through this window: deleted, cut
    // out, pasted, dropped or moved there, or cut elsewhere and pasted here, when both the set cut
    // from and the set pasted into are told. Between the two calls the set and its ingredient mixes
    // change; a window that puts back its own edits notes what the change took and brought as one of
    // them. Calls nest.
    virtual void FeedRowsChanging(int16_t set) { (void)set; }
    virtual void FeedRowsChanged(int16_t set) { (void)set; }

    // Edits a window holds until its OK, or its close question's Yes, keeps them are never written
    // to a file unconfirmed: before a file is written that would take a record the window holds such
    // edits of (record 0 the session's file, with the ration, the session's records and any mix,
    // which its list of mixes may keep; n the file of the feedbank or mix Feedbanks(n)), the window
    // asks its own close question. Yes keeps the edits, No puts them back; false after Cancel (or a
    // keep that failed), and nothing is written. Asking nothing answers true.
    virtual bool SettleBeforeSave(int16_t record) {
        (void)record;
        return true;
    }
    // The same question before a check-list opens that may take out of the library a record the
    // window holds edits of, or whose offer to save it first would write them: false, and the list
    // is not shown.
    virtual bool SettleBeforeList(const CheckListRequest& request) {
        (void)request;
        return true;
    }
    // The same question before a feedbank or mix file is read, when the window holds edits of the
    // feed library the read compares the file's feeds with and may copy from (InFeedLibrary: the
    // ration, the user's feedbanks): no offer compares or copies a value not yet kept. False after
    // Cancel, and nothing is read.
    virtual bool SettleBeforeLibraryRead() { return true; }

    // The window's active control when it is a grid; null when the active control is anything else
    // (a button, a text box) or nothing. The window's widget keeps it up to date with the focus;
    // tests set it.
    Grid* ActiveControlGrid() const { return activeGrid_; }
    void SetActiveControlGrid(Grid* grid) { activeGrid_ = grid; }

    // The answer of a window shown modal (WindowRegistry::ShowModal): Cancel until the window says
    // otherwise, as its OK does its work.
    DialogAnswer Answer() const { return answer_; }
    void SetAnswer(DialogAnswer answer) { answer_ = answer; }

    // The form index of the window's texts in the dictionary, as its row in the composition root
    // gives it (0 for a window made without a row); a window of several views reads each view's
    // own and is given the first.
    int16_t DictionaryFormIndex() const { return dictionaryForm_; }
    void SetDictionaryFormIndex(int16_t index) { dictionaryForm_ = index; }

private:
    Grid* activeGrid_ = nullptr;
    DialogAnswer answer_ = DialogAnswer::Cancel;
    int16_t dictionaryForm_ = 0;
};
