// frmSelect, the check-list window, as a Qt-free form: a small modal window with a list of
// feedbanks, mixes or ingredient mixes, each with a tick box, for one of three jobs chosen by its
// view key:
// - "REMOVE": custom feedbanks (or mixes) to take out of the loaded library, with an offer to save a
//   changed one to its file first;
// - "SAVE": the custom mixes, or the ingredient mixes of the ration or of a feedbank or mix, that go
//   with the session (or the record) being saved;
// - "EDIT": the other places holding a feed of the edited feed's name, which take its values.
// Ticked rows are applied with Remove (which hides them) before OK can be pressed; OK then does the
// job and closes the window. Cancel says so through frmMain.CancelForm ("cancelselect"), which the
// caller reads and clears. The Qt widget is feeds/qt/select_window.h.
#pragma once

#include <cstdint>
#include <string>

#include "model/records/keys.h"
#include "platform/grid.h"
#include "shell/child_window.h"
#include "shell/window_form.h"
#include "store/dictionary_texts.h"
#include "store/select_window.h"

class SelectView : public FormWidget {
public:
    // The height of the main window's toolbar (twips): the window is placed three of them down.
    virtual int ToolbarHeight() const = 0;
};

// Where the layout puts things (twips): the window (left and top on the main window), the frame
// around the list, the list inside the frame, and the four buttons.
struct SelectLayout {
    TwipsRect Window, Frame, Grid, CheckAll, Remove, OK, Cancel;
    bool operator==(const SelectLayout&) const = default;
};

class SelectForm : public WindowForm<ChildWindow, SelectView>, public SelectWindow {
public:
    static constexpr const char* kKey = winkey::kSelect;
    // The rows of tblForms of each view, and the row of tblMessages of the save offer.
    static constexpr int16_t kRemoveForm = 18;
    static constexpr int16_t kSaveForm = 19;
    static constexpr int16_t kEditForm = 20;

    SelectForm();

    // ---- ChildWindow: a fixed dialog of its own; "resize" lays it out again.
    std::string Key() const override { return kKey; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    bool IsFixedDialog() const override { return true; }
    Grid* MainGrid() override { return &vsgSelect; }
    std::string Caption() const override { return caption_; }
    void PassCmd(const std::string& word) override;

    // ---- SelectWindow
    // Keeps the view key and its arguments; nothing else happens until the window shows.
    void PassViewKey(const std::string& fbType, int16_t fbIndex, const std::string& feedName,
                     int16_t feedIndex, const std::string& mode) override;
    // Reads the texts, fills the list, lays the window out and shows it modally. A failure on the
    // way unloads the window again before it reaches the caller.
    void Show() override;
    const std::string& PassViewKey() const { return mode_; }

    // ---- Controls and state
    Grid& vsgSelect = AddGrid();
    FormTexts Texts;
    // The two captions of Check All, and the save offer before a removal.
    std::string CheckAllText, ClearText, SavePrompt, SaveTitle;
    std::string CheckAllCaption;
    bool OkEnabled = false, RemoveEnabled = false, CheckAllEnabled = true;
    // The font of the buttons and the frame (bold).
    std::string ButtonFont;
    SelectLayout Placed;
    // The toolbar height the layout reads while no widget is there (tests).
    int ToolbarAround = 0;

    // ---- The buttons
    void CheckAllClick();
    // Applies the ticked rows (copies in EDIT, the save offer in REMOVE) and hides them.
    void RemoveClick();
    void OkClick();
    void CancelClick();
    // Lays the window out ("resize").
    void Arrange();

    // The hidden row code of a row ("SA", "RE", "RA0", "IM3", "FB5"; "" for a row not offered).
    std::string RowCode(int row) const { return vsgSelect.TextMatrix(row, 1); }
    bool RowChecked(int row) const { return vsgSelect.CellChecked(row, 0) == CheckChecked; }

private:
    bool IsEdit() const { return mode_ == "EDIT"; }
    void LoadSelectTexts();
    void FillSelectGrid();
    void FillEditRows();
    void OfferRow(int row, const std::string& name, const std::string& code, bool checked);
    void ToggleSelectRow(int row);
    bool AnyShownRow(int state) const;
    // The save offer of Feedbanks(entry): false when the entry is to stay after all.
    bool OfferSaveBeforeRemove(int entry);
    void Close();

    std::string mode_;
    std::string fbType_;
    int16_t fbIndex_ = 0;
    std::string fdName_;
    int16_t fdIndex_ = 0;
    std::string caption_;
    int clickedRow_ = -1;
};
