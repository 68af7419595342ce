// The check-list window as a Qt-free form: a small modal window with a list of feedbanks, mixes or
// ingredient mixes, each with a tick box, for one of three jobs (CheckListJob, store/
// select_window.h), each a class behind CheckListMode:
// - Remove: custom feedbanks (or mixes) to take out of the loaded library, with an offer to save a
//   changed one to its file first;
// - Save: the custom mixes, or the ingredient mixes of the ration or of a feedbank or mix, that go
//   with the session (or the record) being saved;
// - Edit: the other places holding a feed of the edited feed's name, which take its values.
// Ticked rows are applied with Remove (which takes them from the list) before OK can be pressed; OK
// then does the job, answers DialogAnswer::OK and closes the window. Cancel closes it answering
// Cancel. Shown only through g::Forms.ShowModal, its request set before its Load. The Qt widget is
// feeds/qt/select_window.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "records/keys.h"
#include "records/records.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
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

// A row of the list, one for each record the job could offer, in the list's order.
struct CheckListRow {
    std::string Name;
    // Offered by the job; Shown until Remove settles it.
    bool Offered = false;
    bool Shown = false;
    bool Ticked = false;
    // The record: the ration ("RA"), an ingredient mix ("IM", its position in IngMixBanks) or an
    // entry of Feedbanks ("FB", its position); in Edit, Feed is where its first same-named feed that
    // a tick reaches stands.
    std::string Type;
    int Entry = 0;
    int Feed = 0;
};

class SelectForm;

// One job of the list: what it offers, what Remove and OK do with the rows.
class CheckListMode {
public:
    virtual ~CheckListMode() = default;
    // The row of tblForms of the job's texts.
    virtual int16_t TextsForm() const = 0;
    // The rows of the list; only those offered show.
    virtual std::vector<CheckListRow> Rows() const = 0;
    // OK can be pressed at once, before any row is ticked.
    virtual bool OkAtOnce() const = 0;
    // Remove: the job applied to the rows still shown, in order: a row it settles stops showing; a
    // ticked row the user keeps after all is unticked and stays.
    virtual void Apply(std::vector<CheckListRow*>& shown, const SelectForm& list) = 0;
    // The list closes, as by OK, once Remove has left no row.
    virtual bool DoneWhenEmpty() const { return false; }
    // OK: the job finished with the rows as they stand. A row whose record is dealt with stops
    // being offered at once, so that an OK again after a store error does none twice.
    virtual void Finish(std::vector<CheckListRow>& rows) = 0;
};

class SelectForm : public WindowForm<CheckListWindow, SelectView> {
public:
    static constexpr const char* kKey = winkey::kSelect;
    // The rows of tblForms of each job, and the row of tblMessages of the save offer.
    static constexpr int16_t kRemoveForm = 18;
    static constexpr int16_t kSaveForm = 19;
    static constexpr int16_t kEditForm = 20;

    SelectForm();
    ~SelectForm() override;

    // ---- ChildWindow: a fixed dialog of its own; "resize" lays it out again.
    WindowPane Pane() const override { return WindowPane::Floating; }
    bool IsFixedDialog() const override { return true; }
    Grid* MainGrid() override { return &vsgSelect; }
    std::string Caption() const override { return caption_; }
    void PassCmd(const std::string& word) override;
    // Reads the texts, fills the list and lays the window out, for the request set before.
    void Load() override;
    // An edit list that offers no row is never shown.
    bool NothingToShow() const override;

    // ---- CheckListWindow
    void SetRequest(const CheckListRequest& request) override { request_ = request; }
    const CheckListRequest& Request() const { return request_; }

    // ---- Controls and state
    Grid& vsgSelect = AddGrid();
    FormTexts Texts;
    // The two captions of Check All, the save offer before a removal, and what is said of a
    // record that the offer kept.
    std::string CheckAllText, ClearText, SavePrompt, SaveTitle, KeptText;
    std::string CheckAllCaption;
    bool OkEnabled = false, RemoveEnabled = false, CheckAllEnabled = true;
    // The font of the buttons and the frame (bold).
    std::string ButtonFont;
    SelectLayout Placed;
    // The toolbar height the layout reads while no widget is there (tests).
    int ToolbarAround = 0;

    // ---- The buttons
    void CheckAllClick();
    // Applies the ticked rows (copies in Edit, the save offer in Remove) and takes them from the list.
    void RemoveClick();
    void OkClick();
    void CancelClick();
    // Lays the window out ("resize").
    void Arrange();

    // The rows, one for each row of the grid.
    const std::vector<CheckListRow>& Rows() const { return rows_; }
    const CheckListRow& Row(int row) const { return rows_.at(row); }
    bool RowChecked(int row) const { return rows_.at(row).Ticked; }

private:
    void LoadSelectTexts();
    void FillSelectGrid();
    // The row's tick and whether it shows, in the grid as in the row.
    void ShowRow(int row);
    void ToggleSelectRow(int row);
    bool AnyShownRow(bool ticked) const;
    void Close();

    CheckListRequest request_;
    std::unique_ptr<CheckListMode> mode_;
    std::vector<CheckListRow> rows_;
    std::string caption_;
    int clickedRow_ = -1;
};
