// frmRation, the ration window, as a Qt-free form: the left pane of every session. The ration grid
// vsgRation(0) shows the feeds of RationBank with their amounts in the session's units and basis;
// below it, in the frame fraRation, the relative-intake grid vsgRation(1) and its apply/undo button
// cmdRation scale the whole ration. Every accepted change goes through its procedure of
// model/ration_changes.h, which recalculates, marks, stores and tells every window to redraw; the
// amounts' units are model/ration_amounts.h and the scaling model/relative_intake.h. The Qt widget
// is inputs/qt/ration_window.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "model/ration_amounts.h"
#include "model/relative_intake.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/records.h"
#include "shell/followed_feed.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"

// The ration grid's room: 200 feed rows below the heading.
inline constexpr int kRationGridRows = kMaxFeeds + 1;

// What the layout reads of the window's surroundings (twips).
struct RationSurroundings {
    // The window's outer width less its inner width.
    int Border = 0;
    // The main window's inner height.
    int MainInnerHeight = 9000;
    // The width cmdRation needs for the longer of its two captions.
    int ButtonWidth = 1215;
    // How far below the frame's top edge the relative-intake grid starts, clear of the frame's caption.
    int FrameTop = 200;
    // Where the ration grid's top-left corner is, from the main window's top-left corner (the pop-up
    // menu's place).
    int GridLeft = 0, GridTop = 0;
};

// Where the layout puts things (twips): the window, the ration grid and the frame in the window's
// client area; the relative-intake grid and the button in the frame.
struct RationLayout {
    TwipsRect Window, RationGrid, Frame, IntakeGrid, Button;
    bool operator==(const RationLayout&) const = default;
};

// What the form asks of its widget beyond the kit's FormChanged (the layout, the caption, the
// frame's caption or the button changed) and FormGone.
class RationView : public FormWidget {
public:
    virtual RationSurroundings Surroundings() const = 0;
    // The main window grows by that many twips in height.
    virtual void GrowMainWindow(int twips) = 0;
    // The text for the main window's status bar.
    virtual void ShowStatus(const std::string& text) = 0;
};

// cmdRation as the form keeps it.
struct RationButton {
    std::string Caption;
    std::string FontName;
    bool Bold = true;
    bool Enabled = false;
};

// The window's messages: 0 and 1 shared by every window (not a number, too large), then its own.
enum RationMessage : int {
    kRationMsgNotANumber = 0,
    kRationMsgOverflow = 1,
    kRationMsgEmptyName = 2,
    kRationMsgNoFeedInRow = 3,
    kRationMsgFull = 4,
    kRationMsgNoTemplate = 5,
    kRationMsgIntakeNotAboveZero = 6,
    kRationMsgControlCharacters = 7,
    kRationMsgNegative = 8,
};
inline constexpr int kRationMessageCount = 9;

class RationForm : public WindowForm<RationWindow, RationView> {
public:
    RationForm();

    // ---- The window protocol
    void PassCmd(const std::string& word) override;
    Grid* MainGrid() override { return &vsgRation[0]; }
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override;
    void PassFeedName(int16_t row, const std::string& name) override;
    void ShowFeedName(int16_t row, const std::string& name) override;
    void DropFeedName(int16_t row) override;
    void Load() override;
    void Unload() override;
    void Activated() override;

    // ---- Controls and state
    // vsgRation(0) the ration grid (Tag "0"), vsgRation(1) the relative-intake grid (Tag "intake").
    FormGrids<2> vsgRation = AddGrids<2>();
    RationButton cmdRation;
    std::string FrameCaption;  // fraRation's caption, "Fra0"
    // The row of tblForms, form index 6: the button's apply (Cmd0) and undo (Cmd1) captions, the
    // three bases of the relative intake (Fra1 to Fra3), the label of the applied factor (Grd0)
    // and the window caption's first word.
    FormTexts Texts;
    ZeroBased<MessageText, kRationMessageCount> Messages;
    float IntakePercent = 100;
    float IntakeFactor = 0;
    std::string AmountFormat;
    // The edit being closed passed its checks and changes something.
    bool EditAccepted = false;
    RationLayout Placed;
    // The surroundings the layout reads while no widget is there (tests).
    RationSurroundings Around;

    // ---- What the window does
    // Refills both grids from the records ("refresh").
    void Refresh();
    // Lays the window out again ("resize").
    void Layout();
    // Marks the rows of feeds that stand for an ingredient mix of the ration ("showmixes").
    void MarkRationMixRows();
    // Inserts a copy of the template feed at the row (the Insert key, "addnew", the start of an edit
    // in the blank row). False when refused: the ration is full, or there is no template.
    bool InsertRationFeed(int row);
    // Deletes the selected feeds (the Delete key on a feed row).
    void DeleteRationFeeds();

    // ---- Relative intake
    // cmdRation's click: applies the typed value, or undoes everything applied.
    void ApplyRelativeIntake();
    void ComputeRelativeIntakePercent(const std::string& basisText, float typed);
    // Cell (0, 0) shows the value of the new basis, unless it is the old one.
    void ShowIntakeBasisValue(const std::string& oldBasis, const std::string& newBasis);
    void ShadeIntakeCells();
    IntakeBasis BasisOf(const std::string& text) const;

    // The status-bar text of the grid's current cell.
    std::string StatusText(int grid) const;

private:
    void SetUpRationGrid();
    void SetUpIntakeGrid();
    void ReadTexts();
    void ResetButton();
    void RefillIntakeGrid();
    void ShowAppliedFactor();
    void Changed();
    void Show(RationMessage message);
    void PaintSelection();
    void PointFeedWindowAt(int row);
    bool ScaleRationAmounts(bool undo, double percent, double factorAfter);

    // The events of the two grids.
    void BeforeEdit(int grid, int row, int col, bool& cancel);
    void StartEdit(int grid, int row, int col, bool& cancel);
    void ChangeEdit(int grid);
    void ValidateEdit(int grid, int row, int col, bool& cancel);
    void AfterEdit(int grid, int row, int col);
    void KeyUpEdit(int grid, int keyCode);
    void KeyDown(int grid, int& keyCode, int shift);
    void RowColChange(int grid);
    void SelChange(int grid);
    void BeforeMouseDown(int grid, int button, int shift, bool& cancel);
    void MouseDown(int grid, int button, float x, float y);
    void Click(int grid);
    void AfterSort(int grid);
    void OLEStartDrag(int grid, int& effects);
    void OLEDragOver(int grid, int& effect, int state);
    void OLEDragDrop(int grid, int& effect);
    void DragOver(int grid);

    std::string caption_;
    // Names the feed window gave rows until the next refresh.
    std::map<int16_t, std::string> suppliedNames_;
    // The feed the ration grid's editor was opened on (none for the blank row): as the grid is
    // filled again the editor goes with it.
    FollowedFeed editFeed_;
    IntakeScaling scaling_;
};
