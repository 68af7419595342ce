// One view of the dialog window (dialogs/dialog_form.h): what fills the window's main grid, how
// its cells are edited, and what OK and Cancel do. The frame owns the grids, texts, tab strip,
// status hint, layout and close prompt and hands each view-specific step to the view shown.
#pragma once

#include <cstdint>
#include <string>

#include "store/select_window.h"

class DialogForm;

// The grid pop-up menu a right click on a data cell of the main grid opens: none, its items
// following the edit commands, or its grid items all off.
enum class DialogPopup { None, Enable, Disable };

// The six edit commands as the window sets them when it becomes active.
enum class PasteCommand { Off, WhileClipboardHoldsText };
struct DialogEditCommands {
    bool Undo = false, Redo = false, Cut = false, Copy = false;
    PasteCommand Paste = PasteCommand::Off;
    bool Delete = false;
};

// What OK or the close prompt's Yes came to: refused (a message said why; nothing applied, the
// window stays), or applied, with the command that takes the right pane next ("" none: the window
// stays open on its values).
struct DialogApplied {
    bool Refused = false;
    std::string Next;
};

class DialogView {
public:
    explicit DialogView(DialogForm& form) : form_(form) {}
    virtual ~DialogView() = default;
    DialogView(const DialogView&) = delete;
    DialogView& operator=(const DialogView&) = delete;

    // The GrdIndx of the view's labels and hints in tblLabels (form 21); -1 for every GrdIndx above
    // 2 together.
    virtual int16_t LabelGrid() const = 0;
    // The view's picture in the main window's image list.
    virtual int Icon() const = 0;
    // The GrdIndx of the view's tabs in tblHeadings; -1 for a view without tabs.
    virtual int16_t TabGrid() const { return -1; }
    // The position (from 1) of the tab the view opens on.
    virtual int OpeningTab() const { return 1; }

    // Fills the main grid, sizes it and lays the window out.
    virtual void Build() = 0;
    // The tab strip moved from the previous tab key ("" none) to the form's PassTabKey: false
    // refuses (the frame selects the previous tab again).
    virtual bool TabChanged(const std::string& previous) {
        (void)previous;
        return true;
    }
    // The records changed under the view ("makemix" from the ingredient clipboard).
    virtual void Update() {}

    // ----- Events of the main grid the view decides.
    virtual void BeforeEdit(int row, int col, bool& cancel) {
        (void)row;
        (void)col;
        (void)cancel;
    }
    virtual void AfterEdit(int row, int col) {
        (void)row;
        (void)col;
    }
    // An edit of grid index (0 the main grid, 2 the parameters) about to be accepted: the view may
    // rewrite the editor's text, or refuse the edit (the cell keeps its text) by cancelling the
    // edit or setting cancel, which keeps the editor open.
    virtual void ValidateEdit(int index, int row, int col, bool& cancel) {
        (void)index;
        (void)row;
        (void)col;
        (void)cancel;
    }
    // A value of the parameter grid was edited.
    virtual void AfterParameterEdit(int col) { (void)col; }
    // The editor's text of the main grid changed (a choice being made).
    virtual void EditTextChanged() {}
    // The main grid's current cell moved.
    virtual void CurrentCellMoved() {}
    // The selected rows are painted after a selection change or a key.
    virtual bool PaintsSelection() const { return false; }
    // The left button's press rule applies (a grid that highlights its selection).
    virtual bool HasPressRule() const { return false; }
    // A press of the left button on a data cell that the press rule let through: cancel takes it.
    virtual void Press(int row, int col, bool& cancel) {
        (void)row;
        (void)col;
        (void)cancel;
    }
    virtual void KeyDown(int& keyCode, int shift) {
        (void)keyCode;
        (void)shift;
    }
    // The pop-up menu of a right click on a data cell.
    virtual DialogPopup Popup() const { return DialogPopup::None; }
    // The status hint of the main grid's cell.
    virtual std::string Hint(int row, int col) const;

    // ----- The window.
    virtual DialogEditCommands EditCommands() const { return {}; }
    // Whether closing the window with changes asks the close prompt at all.
    virtual bool AsksOnClose() const { return true; }
    // Before the close prompt, changed or not: Ask asks it when there are changes, Close closes
    // without it (the view has settled what it holds), Stay keeps the window open.
    enum class BeforePrompt { Ask, Close, Stay };
    virtual BeforePrompt BeforeClosePrompt(bool changed) {
        (void)changed;
        return BeforePrompt::Ask;
    }
    // Whether a file written for the record (0 the session's, n that of Feedbanks(n)) would take
    // records the view works on: only then does a save ask the view's close question first.
    virtual bool SaveTakes(int16_t record) const {
        (void)record;
        return false;
    }
    // Whether the check-list of the request may take out of the library records the view works on:
    // only then does the list wait for the view's close question.
    virtual bool ListTakes(const CheckListRequest& request) const {
        (void)request;
        return false;
    }
    // What such a file would take unconfirmed beyond the edits that ViewChanged counts.
    virtual bool HoldsUnconfirmed() const { return false; }
    // Yes or No at a save's question end the view's work as OK or Cancel do, and the window goes as
    // they make it go; otherwise it stays, redrawn from the records.
    virtual bool SettlingEndsWork() const { return false; }
    // OK (fromPrompt false) or the close prompt's Yes (true).
    virtual DialogApplied Apply(bool fromPrompt) = 0;
    // Cancel or the close prompt's No: the view's edits thrown away.
    virtual void Discard() {}
    // The feeds of the set at index (0 the ration, n Feedbanks(n)) are about to change through the
    // window (a paste or drop into its grid, the rows a cut there takes from their set, a deletion),
    // and then have changed.
    virtual void FeedRowsChanging(int16_t index) { (void)index; }
    virtual void FeedRowsChanged(int16_t index) { (void)index; }

protected:
    DialogForm& form_;
};
