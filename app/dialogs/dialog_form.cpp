#include "dialogs/dialog_form.h"

#include <algorithm>
#include <utility>

#include "dialogs/make_mix_view.h"
#include "dialogs/mixing_views.h"
#include "dialogs/optimiser_view.h"
#include "platform/grid_kit.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"

namespace {

constexpr int kMainGrid = 0;
constexpr int kParameterGrid = 2;
// The room around the buttons and the inset of the main grid in the tab strip's client area (twips).
constexpr int kGap = 45;
constexpr int kInset = 60;
// The narrowest a wrapped instruction column gets.
constexpr int kNarrowestColumn = 600;
EditCommand Command(bool on) {
    return on ? EditCommand::On : EditCommand::Off;
}

// A one-column grid of instructions wraps its texts to the width it is given.
void WrapToWidth(Grid& grid, int width) {
    if (!grid.WordWrap() || grid.Cols() != 1) return;
    const int line = twips::FromPixels(1);
    grid.SetColWidth(0, std::max(kNarrowestColumn, width - static_cast<int>(g::VScrollWidth) - 4 * line));
    grid.SetAutoSizeMode(AutoSizeRowHeight);
    grid.AutoSize(0, 0);
}

}  // namespace

std::string DialogView::Hint(int row, int col) const {
    const Grid& grid = form_.vsgDialog[kMainGrid];
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return "";
    return grid.CellData(row, col);
}

DialogForm::ViewTable DialogForm::ProgramViews() {
    return {
        {"ingmix", [](DialogForm& form) { return std::make_unique<IngredientMixView>(form); }},
        {"unmix", [](DialogForm& form) { return std::make_unique<UnmixView>(form); }},
        {"makemix", [](DialogForm& form) { return std::make_unique<MakeMixView>(form); }},
        {cmdkey::kOptimiser, [](DialogForm& form) { return std::make_unique<OptimiserView>(form); }},
    };
}

DialogForm::DialogForm() : DialogForm(ProgramViews()) {}

DialogForm::DialogForm(ViewTable views) : views_(std::move(views)) {
    for (int k = 0; k < 3; ++k) {
        Grid& grid = vsgDialog[static_cast<size_t>(k)];
        grid.BeforeEdit = [this, k](int row, int col, bool& cancel) { BeforeEdit(k, row, col, cancel); };
        grid.AfterEdit = [this, k](int row, int col) { AfterEdit(k, row, col); };
        grid.ValidateEdit = [this, k](int row, int col, bool& cancel) { ValidateEdit(k, row, col, cancel); };
        grid.KeyUpEdit = [this, k](int, int, int keyCode, int) { KeyUpEdit(k, keyCode); };
        grid.KeyDown = [this, k](int& keyCode, int shift) { KeyDown(k, keyCode, shift); };
        grid.SelChange = [this, k] { SelChange(k); };
        grid.BeforeMouseDown = [this, k](int button, int shift, float, float, bool& cancel) {
            BeforeMouseDown(k, button, shift, cancel);
        };
        grid.MouseDown = [this, k](int button, int, float x, float y) { MouseDown(k, button, x, y); };
        grid.GotFocus = [this] { ShowHint(); };
        grid.RowColChange = [this, k] {
            ShowHint();
            if (k == kMainGrid && Shown()) Shown()->CurrentCellMoved();
        };
    }
    vsgDialog[kMainGrid].ChangeEdit = [this] {
        MarkChanged();
        if (Shown()) Shown()->EditTextChanged();
    };
    vsgDialog[kMainGrid].DragOver = [this](float, float, int) {
        vsgDialog[kMainGrid].SetMousePointer(PointerCustom);
    };
}

DialogForm::~DialogForm() = default;

void DialogForm::Changed() {
    if (View) View->FormChanged();
}

// ----- The window protocol ---------------------------------------------------------------------------

void DialogForm::Load() {
    viewChanged_ = false;
    g::MainPanes().ChildOnRight = kKey;
}

void DialogForm::PassCmd(const std::string& word) {
    if (!opened_) return;
    if (word == "resize") {
        LayOutAgain();
    } else if (word == "refresh") {
        SetPassViewKey(viewKey_);
    } else if (word == "resetcolor") {
        ResetDialogColours();
    } else if (word == "resetfont" && viewKey_ == "makemix") {
        // The new font has reset the mixes' heading row like every other cell.
        Grid& grid = vsgDialog[kMainGrid];
        if (grid.Rows() > 0) grid.SetCellFontBold(0, 0, 0, grid.Cols() - 1, true);
        AutoSizeGrid(grid);
        LayOutAgain();
    }
}

UnloadAnswer DialogForm::QueryUnload(CloseReason reason) {
    // The close that OK or Cancel asked the dispatcher for: already decided.
    if (handling_) return UnloadAnswer::Close;
    CommitOpenEdits();
    if (Shown() && !Shown()->AsksOnClose()) viewChanged_ = false;
    switch (AskCloseQuestion(viewChanged_)) {
        case CloseQuestion::Cancel:
            return UnloadAnswer::Stay;
        case CloseQuestion::Yes:
            // A refused Yes has said why; the window stays with what it was not able to apply.
            if (!ButtonClick(DialogClick::PromptYes)) return UnloadAnswer::Stay;
            break;
        case CloseQuestion::No:
            ButtonClick(DialogClick::PromptNo);
            break;
        case CloseQuestion::NothingToAsk:
        case CloseQuestion::SettledByView:
            break;
    }
    handBack_ = reason == CloseReason::CloseBox;
    return UnloadAnswer::Close;
}

bool DialogForm::SettleBeforeSave(int16_t record) {
    if (handling_ || !Shown() || !Shown()->SaveTakes(record)) return true;
    return SettleHeldRecords();
}

bool DialogForm::SettleBeforeList(const CheckListRequest& request) {
    if (handling_ || !Shown() || !Shown()->ListTakes(request)) return true;
    return SettleHeldRecords();
}

bool DialogForm::SettleHeldRecords() {
    CommitOpenEdits();
    if (!Shown()) return true;
    const bool ends = Shown()->SettlingEndsWork();
    if (!viewChanged_ && !Shown()->HoldsUnconfirmed()) {
        // Records the user never touched (Make Mixes' new mixes, still empty) are none of the
        // user's: they go with the window, as at its close, rather than into the file.
        if (ends && AskCloseQuestion(false) == CloseQuestion::SettledByView) ButtonClick(DialogClick::Cancel);
        return true;
    }
    switch (AskCloseQuestion(true)) {
        case CloseQuestion::NothingToAsk:
            return true;
        case CloseQuestion::Cancel:
            return false;
        case CloseQuestion::SettledByView:
            // The view let its records go: the window goes as its Cancel makes it go.
            if (ends) ButtonClick(DialogClick::Cancel);
            return true;
        case CloseQuestion::Yes:
            // The buttons' own path, which hands the pane on: nothing of the window is touched after.
            if (ends) return ButtonClick(DialogClick::OK);
            if (!ButtonClick(DialogClick::PromptYes)) return false;
            break;
        case CloseQuestion::No:
            if (ends) {
                ButtonClick(DialogClick::Cancel);
                return true;
            }
            ButtonClick(DialogClick::PromptNo);
            break;
    }
    // The window stays on its tab, drawn from the records, with nothing pending.
    SetPassViewKey(viewKey_);
    return true;
}

DialogForm::CloseQuestion DialogForm::AskCloseQuestion(bool changed) {
    if (Shown()) {
        const DialogView::BeforePrompt before = Shown()->BeforeClosePrompt(changed);
        if (before == DialogView::BeforePrompt::Stay) return CloseQuestion::Cancel;
        if (before == DialogView::BeforePrompt::Close) {
            viewChanged_ = false;
            return CloseQuestion::SettledByView;
        }
    }
    if (!changed) return CloseQuestion::NothingToAsk;
    const int answer = ShowMessage(kDialogMsgClose, ui::MsgYesNoCancel | ui::MsgQuestion);
    if (answer == ui::AnswerYes) return CloseQuestion::Yes;
    if (answer == ui::AnswerNo) return CloseQuestion::No;
    return CloseQuestion::Cancel;
}

void DialogForm::CommitOpenEdits() {
    for (int k : {kMainGrid, kParameterGrid}) {
        Grid& grid = vsgDialog[static_cast<size_t>(k)];
        // An edit the check refuses is dropped; one that fails on the way goes on to the caller, and
        // the window stays with the edit open rather than closing without the value.
        if (grid.IsEditing() && !grid.CommitEdit()) grid.CancelEdit();
    }
}

void DialogForm::Unload() {
    viewKey_.clear();
    opened_ = false;
    if (g::MainPanes().ChildOnRight == kKey) g::MainPanes().ChildOnRight.clear();
    if (handBack_) {
        handBack_ = false;
        DoCommand(cmdkey::kReports, -1);
    }
}

void DialogForm::Activated() {
    if (g::Forms.ActiveChild() != this) return;
    const DialogEditCommands on = Shown() ? Shown()->EditCommands() : DialogEditCommands{};
    // Paste as it is: on while the clipboard holds lines.
    SetEditButtons({Command(on.Undo), Command(on.Redo), Command(on.Cut), Command(on.Copy),
                    on.Paste == PasteCommand::WhileClipboardHoldsText ? EditCommand::AsItIs : EditCommand::Off,
                    Command(on.Delete)});
}

void DialogForm::FeedRowsChanging(int16_t set) {
    if (Shown()) Shown()->FeedRowsChanging(set);
}

void DialogForm::FeedRowsChanged(int16_t set) {
    if (Shown()) Shown()->FeedRowsChanged(set);
}

// ----- Members ---------------------------------------------------------------------------------------

void DialogForm::SetPassViewKey(const std::string& view) {
    if (!opened_ || view != viewKey_) {
        viewKey_ = view;
        Open();
        return;
    }
    // The same key again: the selected tab is built again from the records.
    if (Tabs.empty() || SelectedTab == 0) return;
    const std::string remembered = tabKey_;
    tabKey_.clear();
    TabClick(SelectedTab);
    tabKey_ = remembered;
}

void DialogForm::SetPassUpdate(const std::string& word) {
    if (word != "makemix" || viewKey_ != word || !Shown()) return;
    Shown()->Update();
    SetPassViewKey(viewKey_);
}

std::vector<int16_t> DialogForm::MakeMixIndexes() const {
    const auto* makeMix = dynamic_cast<const MakeMixView*>(Shown());
    return makeMix ? makeMix->MixIndexes() : std::vector<int16_t>{};
}

void DialogForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

int DialogForm::ShowMessage(int n, int style) {
    const MessageText& message = Messages(n);
    return ui::UI().MsgBox(message.Msg, style, message.Title);
}

void DialogForm::ShowHint() {
    Grid* focused = nullptr;
    for (Grid& grid : vsgDialog)
        if (grid.HasFocus()) focused = &grid;
    const Grid& grid = focused ? *focused : vsgDialog[kMainGrid];
    const int row = grid.Row(), col = grid.Col();
    if (&grid == &vsgDialog[kMainGrid] && Shown())
        StatusText = Shown()->Hint(row, col);
    else
        StatusText = row >= 0 && col >= 0 && row < grid.Rows() && col < grid.Cols() ? grid.CellData(row, col) : "";
    Changed();
}

// ----- Opening a view --------------------------------------------------------------------------------

void DialogForm::Open() {
    opened_ = true;
    const auto maker = views_.find(viewKey_);
    view_ = maker != views_.end() ? maker->second(*this) : nullptr;
    LoadDialogTexts();
    viewChanged_ = false;
    vsgDialog[1].SetVisible(false);
    vsgDialog[kParameterGrid].SetVisible(false);
    ParameterGridVisible = false;
    for (DialogButton& button : cmdDialog) {
        button.FontName = g::Prefs.FontName();
        button.Bold = true;
    }
    InitGrid(vsgDialog[kMainGrid]);
    tabKey_.clear();
    SetupDialogView();
}

void DialogForm::LoadDialogTexts() {
    Texts = ReadFormTexts(kFrmIndx, {0, kFrmIndx}, Messages);
    cmdDialog[0].Caption = Texts.Cmd0;
    cmdDialog[0].ToolTip = Texts.TT0;
    cmdDialog[1].Caption = Texts.Cmd1;
    cmdDialog[1].ToolTip = Texts.TT1;
    DialogLabels.Clear();
    DialogHints.Clear();
    if (!Shown()) return;
    const int16_t labelGrid = Shown()->LabelGrid();
    TextList<LabelText> labels;
    if (labelGrid >= 0) {
        labels = DictionaryLabels(kFrmIndx, labelGrid);
    } else {
        for (const LabelText& label : DictionaryLabels(kFrmIndx))
            if (label.GrdIndx > 2) labels.Add(label);
    }
    // A view has room for kLabels labels; rows beyond them are left out.
    for (int k = 0; k < kLabels && k <= labels.UBound(); ++k) {
        DialogLabels(k) = labels(k).GrdLbl;
        DialogHints(k) = labels(k).sbrmsg;
    }
}

void DialogForm::SetupDialogView() {
    Tabs.clear();
    TabsVisible = false;
    SelectedTab = 0;
    caption_ = DialogLabels(0).empty() ? Texts.Caption : DialogLabels(0);
    IconNumber = Shown() ? Shown()->Icon() : 0;
    if (!Shown()) {
        Changed();
        return;
    }
    if (Shown()->TabGrid() >= 0) {
        for (const HeadingText& tab : DictionaryHeadings(kFrmIndx, Shown()->TabGrid()))
            Tabs.push_back({tab.tabkey, tab.tab});
        TabsVisible = true;
    }
    Shown()->Build();
    if (TabsVisible) SelectTab(Shown()->OpeningTab());
    vsgDialog[kMainGrid].SetFocus();
    ShowHint();
}

void DialogForm::SelectTab(int position) {
    TabClick(position);
}

void DialogForm::TabClick(int position) {
    if (!Shown() || position < 1 || position > static_cast<int>(Tabs.size())) return;
    const std::string& key = Tabs[static_cast<size_t>(position - 1)].Key;
    if (key == tabKey_) return;
    const std::string previous = tabKey_;
    const int previousPosition = SelectedTab;
    tabKey_ = key;
    SelectedTab = position;
    if (!Shown()->TabChanged(previous)) {
        // Refused: the previous tab is selected again and keeps its table.
        tabKey_ = previous;
        SelectedTab = previousPosition;
    }
    Changed();
}

// ----- Layout and colours ----------------------------------------------------------------------------

void DialogForm::LayOut(const DialogMeasures& measures) {
    measures_ = measures;
    LayOutAgain();
}

void DialogForm::LayOutAgain() {
    const DialogMeasures& m = measures_;
    const int buttonHeight = std::max(315, m.ButtonHeight);
    DialogButton& cancel = cmdDialog[1];
    DialogButton& ok = cmdDialog[0];
    cancel.Rect = {0, kGap, std::max(855, m.ButtonWidths[1]), buttonHeight};
    ok.Rect = {0, kGap, std::max(855, m.ButtonWidths[0]), buttonHeight};
    cancel.Rect.Left = m.InnerWidth - cancel.Rect.Width - kGap;
    ok.Rect.Left = cancel.Rect.Left - ok.Rect.Width - kGap;

    const int top = ok.Rect.Bottom() + kGap;
    const TwipsRect work{0, top, m.InnerWidth, std::max(0, m.InnerHeight - top - m.StatusHeight)};
    TwipsRect& main = GridRects[kMainGrid];
    if (TabsVisible) {
        TabStripRect = work;
        ClientRect = {work.Left, work.Top + m.TabsHeight, work.Width, std::max(0, work.Height - m.TabsHeight)};
        main = {ClientRect.Left + kInset, ClientRect.Top + kInset, std::max(0, ClientRect.Width - 2 * kInset),
                std::max(0, ClientRect.Height - 2 * kInset)};
    } else {
        TabStripRect = ClientRect = {};
        main = work;
    }
    int bottom = main.Bottom();
    const Grid& parameters = vsgDialog[kParameterGrid];
    if (ParameterGridVisible && parameters.Rows() > 0) {
        const int height = static_cast<int>(g::HScrollHeight) + parameters.RowHeight(0) * parameters.Rows();
        GridRects[kParameterGrid] = {main.Left, bottom - height, main.Width, height};
        bottom = GridRects[kParameterGrid].Top - kInset;
    } else {
        GridRects[kParameterGrid] = {};
    }
    main.Height = std::max(0, bottom - main.Top);
    WrapToWidth(vsgDialog[kMainGrid], main.Width);
    Changed();
}

void DialogForm::ResetDialogColours() {
    for (Grid& grid : vsgDialog) ApplyGridColors(grid);
}

// ----- The buttons -----------------------------------------------------------------------------------

bool DialogForm::ButtonClick(DialogClick click) {
    const bool apply = click == DialogClick::OK || click == DialogClick::PromptYes;
    // Cancel gives up what the window's editors still hold, unchecked, before the view discards
    // anything: the hand-back below takes every open editor, and would store it after the discard.
    // The close question's No comes with them taken already, as its edits to discard.
    if (!apply)
        for (Grid& grid : vsgDialog) grid.CancelEdit();
    std::string next;
    if (apply) {
        const DialogApplied applied = Shown() ? Shown()->Apply(click == DialogClick::PromptYes)
                                              : DialogApplied{false, cmdkey::kReports};
        // A refused OK leaves the changes to a later Cancel or close.
        if (applied.Refused) return false;
        next = applied.Next;
    } else {
        if (Shown()) Shown()->Discard();
        next = cmdkey::kReports;
    }
    viewChanged_ = false;
    // The prompt's answers apply or discard within the closing, which hands the pane on itself.
    if (click == DialogClick::PromptYes || click == DialogClick::PromptNo || next.empty()) return true;
    // The dispatcher closes this window: its unload check agrees at once, and nothing of the window
    // is touched once it may have gone.
    const std::weak_ptr<const int> life = Life();
    handling_ = true;
    DoCommand(next, -1);
    if (!life.expired()) handling_ = false;
    return true;
}

// ----- Events of the grids -----------------------------------------------------------------------------

void DialogForm::BeforeEdit(int index, int row, int col, bool& cancel) {
    if (index == kMainGrid && Shown()) Shown()->BeforeEdit(row, col, cancel);
}

void DialogForm::ValidateEdit(int index, int row, int col, bool& cancel) {
    if (Shown()) Shown()->ValidateEdit(index, row, col, cancel);
}

void DialogForm::AfterEdit(int index, int row, int col) {
    if (index == kMainGrid) {
        if (Shown()) Shown()->AfterEdit(row, col);
        AutoSizeGrid(vsgDialog[kMainGrid]);
        LayOutAgain();
    } else if (index == kParameterGrid && Shown()) {
        Shown()->AfterParameterEdit(col);
    }
    MarkChanged();
}

void DialogForm::KeyUpEdit(int index, int keyCode) {
    if (keyCode != KeyCodeEscape) return;
    Grid& grid = vsgDialog[static_cast<size_t>(index)];
    // The editor stays open with the cell's text back.
    if (grid.IsEditing()) grid.SetEditText(grid.TextMatrix(grid.EditRow(), grid.EditCol()));
}

void DialogForm::KeyDown(int index, int& keyCode, int shift) {
    if (index != kMainGrid || !Shown()) return;
    Shown()->KeyDown(keyCode, shift);
    if (Shown() && Shown()->PaintsSelection()) PaintSelection();
}

void DialogForm::SelChange(int index) {
    if (index == kMainGrid && Shown() && Shown()->PaintsSelection()) PaintSelection();
}

void DialogForm::PaintSelection() {
    const std::string active = g::Forms.ActiveChildKey();
    PaintSelectedRows(vsgDialog[kMainGrid], active,
                      [&active](const std::string& command) { g::Forms.PassCmd(active, command); });
}

void DialogForm::BeforeMouseDown(int index, int button, int shift, bool& cancel) {
    if (index != kMainGrid || button != MouseLeft || !Shown() || !Shown()->HasPressRule()) return;
    Grid& grid = vsgDialog[kMainGrid];
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // Outside the cells, on the heading row or on an empty cell: nothing to press.
    if (row <= 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols() || TrimBlanks(grid.TextMatrix(row, col)).empty()) {
        cancel = true;
        return;
    }
    // Shift or Ctrl on a selected row takes it out of the selection.
    if ((shift & (ShiftMask | CtrlMask)) != 0 && grid.IsCellPainted(row, col)) {
        grid.SetIsSelected(row, false);
        grid.PaintCells(row, col, row, grid.Cols() - 1, CellRole::Normal);
        cancel = true;
        return;
    }
    Shown()->Press(row, col, cancel);
}

void DialogForm::MouseDown(int index, int button, float x, float y) {
    if (button != MouseRight) return;
    Grid& grid = vsgDialog[static_cast<size_t>(index)];
    grid.SetFocus();
    const int row = grid.MouseRow(), col = grid.MouseCol();
    if (row < grid.FixedRows() || col < grid.FixedCols() || row >= grid.Rows() || col >= grid.Cols()) return;
    const DialogPopup popup = index == kMainGrid && Shown() ? Shown()->Popup() : DialogPopup::None;
    if (popup == DialogPopup::None) return;
    int left = 0, top = 0;
    if (View) View->GridOrigin(index, left, top);
    ShowGridPopupMenu(grid, popup == DialogPopup::Enable ? "Enable" : "Disable", left + static_cast<int>(x),
                      top + static_cast<int>(y));
}
