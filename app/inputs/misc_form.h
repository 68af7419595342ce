// frmMisc, as a Qt-free form: the farm, environment and management window (key "misc", right
// pane). One two-column grid shows one of three views, chosen by PassViewKey: "farm" (FarmInfo,
// 6 text rows), "env" (Environment, 12 rows) and "mgmt" (Management, 8 rows, two of them hidden).
// Every accepted cell edit goes into the record at once, in the record's metric units; OK stores
// the three records, recalculates the ration and hands the right pane back to the results view;
// Cancel puts back the three records as they were when the window opened, or as a save's Yes last
// stored them. The Qt widget is inputs/qt/misc_window.h.
#pragma once

#include <cstdint>
#include <string>

#include "inputs/misc_rules.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/keys.h"
#include "records/records.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"

// What the form asks of its Qt widget beyond the kit's FormChanged (the caption, icon, buttons,
// status text or layout changed) and FormGone.
class MiscView : public FormWidget {
public:
    // The grid's top-left corner, twips from the main window's top-left corner.
    virtual void GridOrigin(int& x, int& y) const = 0;
};

// The three records as the window found them when it opened.
struct MiscRecords {
    FarmInfo Farm;
    Environment Env{};
    Management Mgmt{};
    bool operator==(const MiscRecords& other) const;
};
MiscRecords CurrentMiscRecords();

class MiscForm : public WindowForm<MiscWindow, MiscView> {
public:
    static constexpr const char* kKey = winkey::kMisc;
    // The dictionary's form index of each view, and the main window's picture of it.
    static int16_t FormIndex(const std::string& view);
    static int IconOf(const std::string& view);

    MiscForm();

    // ChildWindow
    void PassCmd(const std::string& word) override;
    Grid* MainGrid() override { return &vsgMisc; }
    std::string Caption() const override { return Texts.Caption; }
    // Takes the right pane ("misc"), starts without changes, and notes the three records and the
    // count of model runs, for Cancel.
    void Load() override;
    // Commits an open cell edit; with changes of its own asks Yes (store), No (put back) or Cancel
    // (the window stays). Closed by the user, the results view follows.
    UnloadAnswer QueryUnload(CloseReason reason) override;
    // Before the session's file is written (record 0): the close question over the changes of its
    // own, an open cell edit committed first. Yes stores them, No puts them back, and the window
    // stays, redrawn; false after Cancel. Any other record, or no changes: true, asking nothing.
    bool SettleBeforeSave(int16_t record) override;
    // The six edit commands off.
    void Activated() override;

    // MiscWindow: stores the view, reads its texts when it is another one, fills the grid, lays
    // the window out and shows it.
    void SetPassViewKey(const std::string& view) override;
    std::string PassViewKey() const { return viewKey_; }

    // cmdMisc(0) and cmdMisc(1).
    void OkClick();
    void CancelClick();

    // Places the buttons and the grid in an inner area of that size (twips), with the border
    // thickness b and the status bar's height; the farm view then fits its rows and stretches the
    // Notes row to the bottom of the grid. A size of 0 (no widget yet) places nothing.
    void LayOut(int innerWidth, int innerHeight, int border, int statusHeight);

    // True while there are edits not yet stored or put back.
    bool HasChanges() const { return changed_; }
    // True while the records differ from what the window found, by its edits or by the ionophore
    // it turned off for a cow in milk: what OK would store, and what its close and a save ask about.
    bool HasOwnChanges() const;

    // vsgMisc.
    Grid& vsgMisc = AddGrid();
    // The view's row of tblForms: caption, button texts and tips.
    FormTexts Texts;
    // The seven choice texts, hair coat (the first four) and activity (all seven).
    MiscChoices Choices;
    // Messages 0 to 4 with their titles: 0 not a number, 1 too large, 2 the save question on
    // closing, 3 and 4 the metric and imperial wind-speed limits (the farm view: 3 a name or date
    // holding a control character).
    ZeroBased<MessageText, 5> Messages;
    // The first panel of sbrMisc: the current cell's hint.
    std::string StatusText;
    // The window's picture in the main window's image list: 14 farm, 16 env, 17 mgmt.
    int IconNumber = 0;
    // The buttons' font: the preferred screen font, bold.
    std::string ButtonFontName;
    bool ButtonFontBold = true;
    // Where the buttons and the grid go (LayOut); OK and Cancel as designed until then.
    TwipsRect OkRect{4920, 60, 1095, 375};
    TwipsRect CancelRect{6135, 60, 1095, 375};
    TwipsRect GridRect;

private:
    void ReadTexts();
    void FillGrid();
    void FillFarm();
    void FillEnvironment();
    void FillManagement();
    void ShadeReadOnlyCells();
    void LayOutAgain();
    void ShowStatusHint();
    void FitColumn(int col);
    bool Metric() const;
    std::string UnitHint(int row) const;
    void Changed();

    // Grid events.
    void BeforeEdit(int row, int col, bool& cancel);
    void StartEdit(int row, int col, bool& cancel);
    void ChangeEdit();
    void ValidateEdit(int row, int col, bool& cancel);
    void AfterEdit(int row, int col);
    void KeyDownEdit(int row, int col, int& keyCode, int shift);
    void KeyDown(int& keyCode, int shift);
    void RowColChange();
    void MouseDown(int button, int shift, float x, float y);

    // OK's storing and Cancel's putting back, without the step to the results view.
    void StoreRecords();
    void PutRecordsBack();
    void CommitOpenEdit();
    // The close question over the changes of its own, if any: Yes stores them, No puts them back;
    // false after Cancel, the changes still pending.
    bool AskAboutChanges();

    std::string viewKey_;
    std::string textsView_;
    bool changed_ = false;
    bool filling_ = false;
    // The number an edit was validated with, stored by AfterEdit as typed.
    bool haveTyped_ = false;
    double typed_ = 0;
    MiscRecords opened_;
    uint64_t runsWhenOpened_ = 0;
    // The ionophore a cow in milk was found with, given back by a No or Cancel: the window no longer
    // turns it off when it fills the grid, so that what it shows is what memory and a file hold.
    bool ionophoreKept_ = false;
    int innerWidth_ = 0, innerHeight_ = 0, border_ = 0, statusHeight_ = 0;
};

// The window with the view "farm", "env" or "mgmt", loaded when needed and shown in the right
// pane: what the dispatcher runs for the command keys of the same names, after its prelude.
MiscWindow& ShowMiscWindow(const std::string& view);
