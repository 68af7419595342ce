/*
 * Runs the tables window: it binds the events of two grids, a tab strip, three buttons and a combo
 * box to whichever of three views view_ points at. A caller sets a tab key, then a view key; a new
 * view goes through Open, which loads its texts and tabs, selects the tab and rebuilds the
 * content. RefreshTabView is the common rebuild path: it hides the optional controls, lets the
 * view fill the grids, then lays everything out in twips from the last measures. Edits pending in
 * a view are settled by a question before the window closes or a file or list replaces them.
 */
#include "tables/tables_form.h"

#include <algorithm>

#include "documents/document_windows.h"
#include "model/library_sync.h"
#include "model/model_runs.h"
#include "platform/grid_kit.h"
#include "platform/run_time_error.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "reports/report_framework.h"
#include "reports/report_state.h"
#include "shell/command_dispatcher.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_clipboard.h"
#include "shell/ingredient_window_steps.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"
#include "tables/feed_table_print.h"
#include "tables/sheet_events.h"

namespace {

// Stands in when SetPassTabKey gets an empty key, and tells QueryUnload whether the first report
// is already up. The member tabKY_ starts with the same text, so the two must change together.
constexpr const char* kFirstReport = "znrpt";
// The head grid's frame is this much taller than the grid.
constexpr int kFramePad = 200;

}  // namespace

// ----- The host ------------------------------------------------------------------------------------

int16_t TablesForm::FormIndex(const std::string& view) {
    // The answer 0 means the name is no view; SetPassViewKey relies on it to refuse unknown names,
    // so a new view needs its own nonzero index here.
    if (view == kConstants) return 8;
    if (view == kDict) return 9;
    if (view == kReports) return 10;
    return 0;
}

int16_t TablesForm::MessageFormIndex(const std::string& view) {
    return view == kDict ? 11 : FormIndex(view);
}

// The handlers capture this, which holds because the form can be neither copied nor assigned. Each
// one forwards to a method of the form, so the checks made there apply to every bound event.
TablesForm::TablesForm() {
    // A left click goes to the view first; the MouseDown that follows returns at once for it, as
    // it serves the right button.
    vsgTab[0].MouseDown = [this](int button, int, float x, float y) {
        if (button == MouseLeft) HeadGridClick(vsgTab[0].MouseRow(), vsgTab[0].MouseCol());
        MouseDown(0, button, x, y);
    };
    vsgTab[1].BeforeMouseDown = [this](int button, int shift, float, float, bool& cancel) {
        BeforeMouseDown(button, shift, cancel);
    };
    vsgTab[1].MouseDown = [this](int button, int, float x, float y) { MouseDown(1, button, x, y); };
    // A sheet sorted by a heading keeps its entries in the order the user sorted them into.
    vsgTab[1].BeforeSort = [this](int col, int& order) {
        const Grid& table = vsgTab[1];
        // The order is passed by reference, so writing 0 here replaces the direction asked for. In
        // the batch mix, column 3 keeps its order while column 4 gets 0.
        if (table.Tag() == "batchmix" && col > 3) order = 0;
        // In the feeding sheet a column counts as sortable when its last row holds text. The row
        // count is tested first because Rows() - 1 would be -1 in an empty table.
        if (table.Tag() == "feeding" &&
            (table.Rows() == 0 || table.TextMatrix(table.Rows() - 1, col).empty()))
            order = 0;
    };
    vsgTab[1].AfterSort = [this](int col, int) { AfterSort(col); };
    // The index is captured by value, so each grid's handlers keep their own 0 or 1 after the loop
    // has ended.
    for (int i : {0, 1}) {
        Grid& grid = vsgTab[size_t(i)];
        grid.BeforeEdit = [this, i](int row, int col, bool& cancel) { BeforeEdit(i, row, col, cancel); };
        grid.ChangeEdit = [this, i] { ChangeEdit(i); };
        grid.ValidateEdit = [this, i](int row, int col, bool& cancel) { ValidateEdit(i, row, col, cancel); };
        grid.AfterEdit = [this, i](int row, int col) { AfterEdit(i, row, col); };
        grid.KeyUpEdit = [this, i](int, int, int keyCode, int) { KeyUpEdit(i, keyCode); };
    }
    vsgTab[1].KeyDown = [this](int& keyCode, int shift) { KeyDown(1, keyCode, shift); };
    vsgTab[1].SelChange = [this] { SelChange(1); };
    vsgTab[1].OLEStartDrag = [this](int& allowed) { OLEStartDrag(allowed); };
    vsgTab[1].OLEDragOver = [this](int& effect, int, int, float, float, int state) { OLEDragOver(effect, state); };
    vsgTab[1].OLEDragDrop = [this](int& effect, int, int, float, float) { OLEDragDrop(effect); };
    // The status bar tells what the current cell holds: the head grid's always, the table grid's
    // in a view that edits records. The feeding basis opens its list when reached.
    vsgTab[0].GotFocus = [this] {
        // Local copies, because ShowTabCellHint clamps its row and column through references; the
        // grid's own cursor is not moved by it.
        int row = vsgTab[0].Row(), col = vsgTab[0].Col();
        ShowTabCellHint(vsgTab[0], row, col);
    };
    vsgTab[0].RowColChange = [this] {
        Grid& head = vsgTab[0];
        int row = head.Row(), col = head.Col();
        // The IsEditing test keeps an editor that is already open from being started again when
        // the current cell is reported once more.
        if (!head.IsEditing() && tabKey_ == "feeding" && row == 1 && col == 0) head.EditCell(row, col);
        ShowTabCellHint(head, row, col);
    };
    vsgTab[1].GotFocus = [this] {
        if (!view_->EditsRecords()) return;
        int row = vsgTab[1].Row(), col = vsgTab[1].Col();
        ShowTabCellHint(vsgTab[1], row, col);
    };
    vsgTab[1].RowColChange = [this] {
        if (!view_->EditsRecords()) return;
        Grid& table = vsgTab[1];
        int row = table.Row(), col = table.Col();
        ShowTabCellHint(table, row, col);
        // The view gets the row and column as clamped by the hint call above: a position of -1
        // arrives as 0, and in an empty grid both arrive as 0.
        view_->TableCellReached(row, col);
    };
}

TablesForm::~TablesForm() {
    // The build state must not keep pointing at grids that are gone.
    if (g::RptGrid == &vsgTab[1]) g::RptGrid = nullptr;
    // Each pointer is compared first, so one that was set to another window's grid in the meantime
    // is left in place.
    if (g::RptHeadGrid == &vsgTab[0]) g::RptHeadGrid = nullptr;
}

// ----- The window protocol -----------------------------------------------------------------------

void TablesForm::Load() {
    g::MainPanes().ChildOnRight = kKey;
}

// Words that arrive before a view has been opened are dropped, since there are no tabs or rows to
// refresh yet.
void TablesForm::PassCmd(const std::string& word) {
    if (!opened_) return;
    if (word == "showmixes") {
        view_->MarkMixes();
    } else if (word == "refresh") {
        Grid& table = vsgTab[1];
        // The scroll position is read before the rebuild and put back after it, limited to the new
        // size: top row 40 becomes 9 when the table now has 10 rows.
        const int top = table.TopRow(), left = table.LeftCol();
        // A refresh that another window's change sends leaves the keys where the user is typing.
        RefreshTabView(g::Forms.ActiveChild() == this);
        if (table.Rows() > 0) table.SetTopRow(std::min(top, table.Rows() - 1));
        if (table.Cols() > 0) table.SetLeftCol(std::min(left, table.Cols() - 1));
    } else if (word == "resetcolor") {
        ResetGridColors();
    } else if (word == "resetfont") {
        ApplyHeadingFonts();
    } else if (word == "resize") {
        ArrangeTabForm();
    }
}

CloseAnswer TablesForm::AskAboutEdits() const {
    // A view without a question answers KeepEdits, so SettleEdits calls its KeepEdits and goes on
    // without asking the user.
    const MessageText* question = view_->CloseQuestion();
    if (!question) return CloseAnswer::KeepEdits;
    return AskCloseQuestion(*question);
}

bool TablesForm::SettleEdits() {
    switch (AskAboutEdits()) {
        case CloseAnswer::KeepEdits:
            view_->KeepEdits();
            return true;
        case CloseAnswer::PutEditsBack:
            view_->PutEditsBack();
            return true;
        case CloseAnswer::Stay:
            return false;
    }
    // Reached only by a value outside the three answers; it counts as Stay, so nothing is closed
    // or overwritten.
    return false;
}

void TablesForm::CommitOpenEdit() {
    Grid& table = vsgTab[1];
    // A value still in the editor is kept as a click elsewhere keeps it; one the checks refuse (they
    // have said why) is dropped.
    if (table.IsEditing() && !table.CommitEdit()) table.CancelEdit();
}

// The open editor is settled first, so that Edited() also sees a value the user has typed but not
// left. Only then is the question asked, and Stay ends the close with the edits still pending.
UnloadAnswer TablesForm::QueryUnload(CloseReason reason) {
    CommitOpenEdit();
    if (opened_ && view_->Edited() && !SettleEdits()) return UnloadAnswer::Stay;
    // Cleared for each attempt; otherwise a flag from an earlier close could make Unload bring the
    // results up when code closes the window.
    reopenResults_ = false;
    if (reason == CloseReason::Code) return UnloadAnswer::Close;
    if (view_->EditsRecords()) {
        // Only a note for later: Unload sends the reports command once this window is really
        // going, not while the close is still being decided.
        reopenResults_ = true;
        return UnloadAnswer::Close;
    }
    // The results stay: the user's close only brings the first report up.
    if (tabKey_ != kFirstReport && !Tabs.empty()) TabClick(1);
    return UnloadAnswer::Stay;
}

// The record is captured by value and the request of SettleBeforeList by reference; both are fine
// because SettleEditsIf calls the test before it returns and does not store it.
bool TablesForm::SettleBeforeSave(int16_t record) {
    return SettleEditsIf([this, record](bool editing) { return view_->HoldsEditsFor(record, editing); });
}

bool TablesForm::SettleBeforeList(const CheckListRequest& request) {
    return SettleEditsIf([this, &request](bool editing) { return view_->HoldsEditsFor(request, editing); });
}

bool TablesForm::SettleBeforeLibraryRead() {
    // Only the feed tables can hold library edits, so with another view shown the read may go on
    // at once.
    if (view_ != &feedTables_) return true;
    return SettleEditsIf([this](bool editing) {
        return feedTables_.HoldsEditsOf([](int16_t, const FeedBank& record) { return InFeedLibrary(record); },
                                        editing);
    });
}

void TablesForm::FeedRowsChanging(int16_t set) {
    // The notice matters only while the feed tables are shown and open; otherwise they are built
    // from the records when they are next opened.
    if (opened_ && viewKey_ == kDict) feedTables_.FeedRowsChanging(set);
}

void TablesForm::FeedRowsChanged(int16_t set) {
    if (opened_ && viewKey_ == kDict) feedTables_.FeedRowsChanged(set);
}

bool TablesForm::SettleEditsIf(const std::function<bool(bool editing)>& held) {
    // The first test counts an editor that is still open as a possible edit. When it says no, the
    // editor is left alone and the user may go on typing.
    if (!opened_ || !held(vsgTab[1].IsEditing())) return true;
    CommitOpenEdit();
    // Asked again after the commit, now with false: the typed value has either become an edit of
    // the view or been dropped, and a dropped one may leave nothing to ask about.
    if (!view_->Edited() || !held(false)) return true;
    if (!SettleEdits()) return false;
    // The window stays, showing what the records now hold.
    PassCmd("refresh");
    return true;
}

void TablesForm::Unload() {
    // Cleared only while it still names this window, so a window that has taken the right pane
    // since then keeps its entry.
    if (g::MainPanes().ChildOnRight == kKey) g::MainPanes().ChildOnRight.clear();
    if (reopenResults_) {
        // Reset before the command runs, so the request is used up once even if the command leads
        // back into this form.
        reopenResults_ = false;
        DoCommand(cmdkey::kReports, -1);
    }
}

void TablesForm::DescribeForExport(ExportWindow& window) {
    window.Caption = caption_;
    window.ViewKey = viewKey_;
    window.ComboText = ComboText;
    // Tab positions count from 1 and the vector from 0: position 3 reads Tabs[2]. Position 0, no
    // tab selected, gives an empty caption.
    const bool tabShown = tabIndex_ >= 1 && size_t(tabIndex_) <= Tabs.size();
    window.TabCaption = tabShown ? Tabs[size_t(tabIndex_ - 1)].Caption : "";
    // The head grid's frame shows only with a view choice or a sheet's settings.
    vsgTab[0].SetVisible(HeadVisible);
    // The export gets pointers to the form's own grids, not copies, so they are good only as long
    // as this form exists.
    window.Grids = {&vsgTab[0], &vsgTab[1]};
}

void TablesForm::Activated() {
    // The edit commands belong to the window with the focus: a view rebuilt or a tab chosen
    // while another window has it (the results view beside the ration grid) leaves them alone.
    if (g::Forms.ActiveChild() != this) return;
    view_->SetEditCommands();
}

// ----- Members ------------------------------------------------------------------------------------

void TablesForm::SetPassTabKey(const std::string& tab) {
    tabKey_ = tab.empty() ? kFirstReport : tab;
}

void TablesForm::SetPassPrintTabIndx(int16_t index) {
    // Emptiness is tested before the bounds are asked for. A refused index throws before
    // printTabKey_ is touched, so an earlier pending key stays as it was.
    if (g::FBDataTypes.Empty() || index < g::FBDataTypes.LBound() || index > g::FBDataTypes.UBound())
        throw RunTimeError(errSubscriptOutOfRange, "There is no feed table " + std::to_string(index));
    // The key waits here for the next SetPassViewKey with a text that is not empty, which draws
    // the table and clears it.
    printTabKey_ = g::FBDataTypes(index).tabkey;
}

TablesViewPart* TablesForm::ViewOf(const std::string& key) {
    // Any other key gives the results view; the caller has already turned away names that
    // FormIndex does not know.
    if (key == kConstants) return &constants_;
    if (key == kDict) return &feedTables_;
    return &results_;
}

void TablesForm::SetPassViewKey(const std::string& view) {
    if (view.empty()) {
        viewKey_ = kReports;
        view_ = &results_;
    } else if (!printTabKey_.empty()) {
        // A print job's feed table: drawn into the framework's grid, the view left as it was.
        struct ClearPending {
            // Holds a reference to printTabKey_ and empties it when the branch is left, by return
            // or by exception. Without it, the next ordinary view key would be taken for another
            // print job.
            std::string& key;
            ~ClearPending() { key.clear(); }
        } clear{printTabKey_};
        if (!g::RptGrid) ObjectNotSet();
        int16_t index = 0;
        // The key is turned back into a position by searching the whole list, so if two entries
        // shared a key the later one would win.
        for (int i = g::FBDataTypes.LBound(); i <= g::FBDataTypes.UBound(); ++i)
            if (g::FBDataTypes(i).tabkey == printTabKey_) index = static_cast<int16_t>(i);
        DrawFeedTableForPrint(*g::RptGrid, index, view);
        return;
    } else if (FormIndex(view) == 0) {
        throw RunTimeError(errInvalidProcedureCall, "\"" + view + "\" is not a view of the tables window");
    } else if (view != viewKey_) {
        viewKey_ = view;
        view_ = ViewOf(view);
        // Makes the check at the end call Open for the new view. Setting the view that is already
        // open changes nothing and does not rebuild it.
        opened_ = false;
    }
    if (!opened_) Open();
}

void TablesForm::SetPassDecimals(int16_t code) {
    // The code is stored whichever view is shown, but written into rows only when that view is the
    // results.
    decimals_ = code;
    if (IsResults()) results_.ApplyDecimalsToSelectedRows(code);
}

void TablesForm::ShowReportInTab(int16_t index) {
    if (IsResults() && opened_ && index == tabIndex_) results_.ShowReportTab();
}

// ----- Opening --------------------------------------------------------------------------------------

void TablesForm::Open() {
    opened_ = true;
    ComboVisible = false;
    StatusVisible = true;
    HeadVisible = false;
    // Must come before SelectTab, which looks the position up in the Tabs list filled here.
    LoadTabTexts();
    if (view_->EditsRecords()) {
        cmdTab[0].Caption = Texts.Cmd0;
        cmdTab[0].ToolTip = Texts.TT0;
        cmdTab[1].Caption = Texts.Cmd1;
        cmdTab[1].ToolTip = Texts.TT1;
    }
    IconNumber = view_->Icon();
    view_->Open();
    // The tab of PassTabKey, the first when it names none.
    int position = 1;
    // The vector index is turned into a position from 1: a match at index 2 selects position 3.
    // With no match, position stays 1.
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i].Key == tabKey_) position = static_cast<int>(i) + 1;
    SelectTab(position);
    RefreshTabView();
}

void TablesForm::LoadTabTexts() {
    Tabs = view_->TabList();
    // Positions 0 and 1 are shared by every window, the view's own follow; more than 18 are left out.
    Texts = ReadFormTexts(FormIndex(viewKey_), {0, MessageFormIndex(viewKey_)}, Messages);
    caption_ = Texts.Caption;
}

void TablesForm::SelectTab(int position) {
    if (Tabs.empty()) {
        tabIndex_ = 0;
        return;
    }
    // A position outside the strip goes to the nearest tab: with 4 tabs, 0 becomes 1 and 9 becomes
    // 4. Without tabs, tabIndex_ is 0 and tabKey_ keeps its text.
    position = std::clamp(position, 1, static_cast<int>(Tabs.size()));
    tabKey_ = Tabs[size_t(position - 1)].Key;
    tabIndex_ = static_cast<int16_t>(position);
}

bool TablesForm::OnSheet() const {
    return IsResults() && IsSheetTab(tabKey_);
}

// ----- Rebuilding -----------------------------------------------------------------------------------

void TablesForm::RefreshTabView(bool takeFocus) {
    // The head grid and all three buttons start hidden, and the view's Refresh shows those it
    // needs. The layout must follow it, because it reads these flags to share out the space.
    HeadVisible = false;
    for (TabButton& button : cmdTab) {
        button.FontName = g::Prefs.FontName();
        button.Bold = true;
        button.Visible = false;
    }
    view_->Refresh();
    ArrangeTabForm();
    // The focus is not taken while a dialog is open, nor for the results view, which does not edit
    // records.
    if (takeFocus && view_->EditsRecords() && IsDialogFormOpen() == kNo) vsgTab[1].SetFocus();
    Changed();
}

void TablesForm::TabClick(int position) {
    if (position < 1 || position > static_cast<int>(Tabs.size())) return;
    // Stops before anything is committed or rebuilt, so a click on the shown tab leaves an open
    // editor alone.
    if (Tabs[size_t(position - 1)].Key == tabKey_) return;
    // A value typed into a cell is kept before the tab changes, as a click anywhere else keeps it;
    // one the checks refuse keeps the tab shown, its editor open.
    for (size_t i : {size_t(0), size_t(1)}) {
        // Changed() makes the widget draw the strip from tabIndex_ again, which has not moved, so
        // the old tab shows as selected.
        if (vsgTab[i].IsEditing() && !vsgTab[i].CommitEdit()) {
            Changed();
            return;
        }
    }
    Grid& table = vsgTab[1];
    // Positions are kept relative to the first scrolling row and column, as the new tab may have
    // other headings. With 1 fixed and 1 frozen row, row 7 is remembered as 5; with 3 fixed rows
    // and none frozen it becomes row 8.
    const int fixedRows = table.FixedRows() + table.FrozenRows();
    const int fixedCols = table.FixedCols() + table.FrozenCols();
    const int top = table.TopRow() - fixedRows, left = table.LeftCol() - fixedCols;
    rememberedRow_ = table.Row() - fixedRows;
    rememberedCol_ = table.Col() - fixedCols;
    SelectTab(position);
    RefreshTabView();
    if (view_->KeepsCursorAcrossTabs() && table.Rows() > 0 && table.Cols() > 0) {
        // The cursor stays on the same row and relative column.
        const int row =
            std::clamp(table.FixedRows() + rememberedRow_ + table.FrozenRows(), 0, table.Rows() - 1);
        const int col = table.FixedCols() + rememberedCol_ + table.FrozenCols();
        table.SetRow(row);
        // The row is clamped to the last one, but a column beyond the new table is not set at all,
        // so the cursor keeps the column the rebuild left it in.
        if (col < table.Cols()) table.SetCol(col);
        table.SetTopRow(std::clamp(table.FixedRows() + top + table.FrozenRows(), 0, table.Rows() - 1));
        table.SetLeftCol(std::clamp(table.FixedCols() + left + table.FrozenCols(), 0, table.Cols() - 1));
        table.ShowCell(table.Row(), table.Col());
    }
    // The edit commands depend on the tab as well as the view, so they are set again after the
    // change.
    Activated();
}

void TablesForm::ButtonClick(int index) {
    if (index >= 0 && index < static_cast<int>(cmdTab.size())) view_->ButtonClick(index);
}

void TablesForm::HandBackToResults() {
    DoCommand(cmdkey::kReports, -1);
}

void TablesForm::HeadGridClick(int row, int col) {
    view_->HeadGridClick(row, col);
}

// ----- Colours, fonts, hints, layout -----------------------------------------------------------------

void TablesForm::ShadeReadOnlyCells() {
    view_->ShadeReadOnlyCells();
}

void TablesForm::ApplyHeadingFonts() {
    view_->ApplyHeadingFonts();
}

void TablesForm::ResetGridColors() {
    ApplyGridColors(vsgTab[1]);
    ApplyGridColors(vsgTab[0]);
    // The read-only shading goes on last, over the general colours just applied to the table.
    ShadeReadOnlyCells();
}

void TablesForm::ShowTabCellHint(Grid& grid, int& row, int& col) {
    // The inner max keeps the upper limit at 0 for an empty grid, since clamp needs a range that
    // is not reversed. The caller gets 0 back and the old status text stays.
    row = std::clamp(row, 0, std::max(0, grid.Rows() - 1));
    col = std::clamp(col, 0, std::max(0, grid.Cols() - 1));
    if (grid.Rows() == 0 || grid.Cols() == 0) return;
    StatusText = view_->CellHint(grid, row, col);
    Changed();
}

void TablesForm::ShowMessage(const MessageText& message) const {
    ui::UI().MsgBox(message.Msg, ui::MsgExclamation, message.Title);
}

void TablesForm::LayOut(const TabMeasures& measures) {
    // Kept so that a refresh or the "resize" word can lay out again without asking the widget to
    // measure.
    measures_ = measures;
    ArrangeTabForm();
}

void TablesForm::ArrangeTabForm() {
    const TabMeasures& m = measures_;
    // Until the widget has sent its first measures all sizes are 0, and a refresh then leaves the
    // rectangles as they are.
    if (m.InnerWidth <= 0 || m.InnerHeight <= 0) return;
    // The design sizes, wider where a caption needs more.
    const int height = std::max(315, m.ControlHeight);
    const std::array<int, 3> design = {855, 855, 2055};
    for (size_t i = 0; i < cmdTab.size(); ++i)
        cmdTab[i].Rect = {0, 0, std::max(design[i], m.ButtonWidths[i]), height};
    ComboRect = {0, 0, 1695, height};
    int topRow = 0;
    if (view_->EditsRecords()) {
        // Cancel at the right edge, OK and the third button to its left, the combo box at the left.
        TwipsRect& cancel = cmdTab[1].Rect;
        TwipsRect& ok = cmdTab[0].Rect;
        TwipsRect& third = cmdTab[2].Rect;
        // Placed from right to left, as each button needs the left edge of the one before. With an
        // inner width of 9000 and the design widths, Cancel starts at 8145, OK at 7185 and the
        // third button at 5025.
        cancel.Left = m.InnerWidth - cancel.Width;
        ok.Left = cancel.Left - 105 - ok.Width;
        third.Left = ok.Left - 105 - third.Width;
        // Wide enough for the longest feed set name, clear of the buttons.
        const int room = (cmdTab[2].Visible ? third.Left : ok.Left) - 105;
        // Never narrower than 1695 and otherwise limited by the free room: with the third button
        // at 5025 the room is 4920, so a name list needing 6000 gets 4920.
        ComboRect.Width = std::max(ComboRect.Width, std::min(m.ComboWidth, room));
        topRow = ComboVisible && ComboRect.Height <= ok.Height ? ok.Height : ComboRect.Height;
    }
    const int status = StatusVisible ? m.StatusHeight : 0;
    // The strip takes what the top row and status bar leave. For an inner height of 6000, a top
    // row of 315 and a status bar of 300 it is 5385 high; tabs of 350 leave a client height of
    // 5035 from 665 down.
    TabStripRect = {0, topRow, m.InnerWidth, std::max(0, m.InnerHeight - topRow - status)};
    ClientRect = {0, topRow + m.TabsHeight, m.InnerWidth, std::max(0, TabStripRect.Height - m.TabsHeight)};
    ArrangeTabControls();
}

void TablesForm::ArrangeTabControls() {
    const int clientWidth = ClientRect.Width, clientHeight = ClientRect.Height;
    if (clientWidth <= 0 || clientHeight <= 0) return;
    const int scroll = static_cast<int>(g::VScrollWidth);
    Grid& head = vsgTab[0];
    int top = 0;
    // Turns a rectangle measured from the client area's corner into one measured from the window's
    // inner area. It works on a copy and must be applied once to each rectangle.
    const auto inClient = [&](TwipsRect r) {
        r.Left += ClientRect.Left;
        r.Top += ClientRect.Top;
        return r;
    };
    if (HeadVisible) {
        const int rowHeight = head.Rows() > 0 ? head.RowHeight(0) : head.DefaultRowHeight();
        // One scroll bar's width is added to the rows, and an empty head grid still gets the
        // height of one row: 2 rows of 300 with a bar of 255 give 855, and a frame of 1055.
        const int headHeight = scroll + rowHeight * std::max(1, head.Rows());
        TabButton& ok = cmdTab[0];
        TabButton& cancel = cmdTab[1];
        TabButton& third = cmdTab[2];
        if (OnSheet()) {
            // The three buttons stack at the right of the settings row, as wide as the widest.
            const int width = std::max({ok.Rect.Width, cancel.Rect.Width, third.Rect.Width});
            ok.Rect = inClient({clientWidth - width, rowHeight / 4, width, ok.Rect.Height});
            // The step is 105 percent of the button's height in whole numbers: rows of 300 and
            // buttons of 315 put OK at 75 and Cancel at 75 + 330 = 405.
            cancel.Rect = inClient({clientWidth - width, rowHeight / 4 + ok.Rect.Height * 105 / 100, width,
                                    cancel.Rect.Height});
            // Built from Cancel's rectangle, which is already moved into the window's inner area,
            // so it does not go through inClient again.
            third.Rect = {cancel.Rect.Left, cancel.Rect.Top + cancel.Rect.Height * 105 / 100, width,
                          third.Rect.Height};
            HeadFrameRect = {0, 0, clientWidth - width - scroll, headHeight + kFramePad};
        } else if (tabKey_ == "dietsumm") {
            ok.Rect = inClient({clientWidth - ok.Rect.Width, rowHeight / 2, ok.Rect.Width, ok.Rect.Height});
            HeadFrameRect = {0, 0, clientWidth - ok.Rect.Width - scroll, headHeight + kFramePad};
        } else {
            HeadFrameRect = {0, 0, clientWidth, headHeight + kFramePad};
        }
        top = HeadFrameRect.Height;
        HeadFrameRect = inClient(HeadFrameRect);
        HeadGridRect = {HeadFrameRect.Left + 50, HeadFrameRect.Top + 150, std::max(0, HeadFrameRect.Width - 150),
                        headHeight};
    } else if (!view_->EditsRecords() && cmdTab[0].Visible) {
        // Without a head grid, a visible OK button gets a strip of its own at the right, and the
        // table starts below it.
        top = cmdTab[0].Rect.Height;
        cmdTab[0].Rect = inClient({clientWidth - cmdTab[0].Rect.Width, 0, cmdTab[0].Rect.Width, top});
    }
    // Below the least room the table keeps what it has; the main window does not grow here.
    TableFrameRect = inClient({0, top, clientWidth, std::max(250, clientHeight - top)});
    // The insets are 50 left, right and below and 150 above, so the smallest frame height of 250
    // leaves a grid 50 high.
    TableGridRect = {TableFrameRect.Left + 50, TableFrameRect.Top + 150, std::max(0, TableFrameRect.Width - 100),
                     std::max(0, TableFrameRect.Height - 200)};
    Changed();
}

// ----- Grid events -------------------------------------------------------------------------------------

void TablesForm::BeforeEdit(int index, int row, int col, bool& cancel) {
    cancel = false;
    Grid& grid = vsgTab[size_t(index)];
    // Emptied before every edit, so a list set for an earlier cell does not show up in one that
    // takes plain text.
    grid.SetComboList("");
    // The bounds are tested before IsReadOnly is asked about the cell. Only the table grid is
    // checked here; for the head grid the view alone decides.
    if (index == 1 && (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols() || grid.IsReadOnly(row, col))) {
        cancel = true;
        return;
    }
    view_->BeforeEdit(index, row, col, cancel);
}

void TablesForm::ChangeEdit(int index) {
    view_->ChangeEdit(index);
}

void TablesForm::ValidateEdit(int index, int row, int col, bool& cancel) {
    cancel = false;
    view_->ValidateEdit(index, row, col, cancel);
}

void TablesForm::AfterEdit(int index, int row, int col) {
    view_->AfterEdit(index, row, col);
}

void TablesForm::SelChange(int index) {
    Grid& table = vsgTab[1];
    if (index != 1 || !view_->ChoosesRows()) return;
    const int row = table.Row(), col = table.Col();
    // A read-only or missing current cell means no rows are painted, even when rows are selected.
    if (row < 0 || col < 0 || row >= table.Rows() || col >= table.Cols() || table.IsReadOnly(row, col)) return;
    // Only painted rows are taken by a copy or a drag.
    if (table.SelectedRows() > 0) {
        PaintSelectedRows(table, g::Forms.ActiveChildKey(),
                          [](const std::string& word) { g::Forms.PassCmd(g::Forms.ActiveChildKey(), word); });
        ShadeReadOnlyCells();
    }
}

void TablesForm::KeyUpEdit(int index, int keyCode) {
    Grid& grid = vsgTab[size_t(index)];
    // TextMatrix still holds the stored text during an edit, so it can replace what was typed; the
    // editor itself stays open.
    if (keyCode == KeyCodeEscape && grid.IsEditing())
        grid.SetEditText(grid.TextMatrix(grid.EditRow(), grid.EditCol()));
}

void TablesForm::KeyDown(int index, int& keyCode, int) {
    if (index != 1) return;
    view_->KeyDown(keyCode);
    // Run after the view has handled the key, since a deletion can change the rows and the
    // selection with them.
    SelChange(1);
}

void TablesForm::AfterSort(int) {
    view_->AfterSort();
}

void TablesForm::BeforeMouseDown(int button, int shift, bool& cancel) {
    if (button != MouseLeft || !view_->ChoosesRows()) return;
    Grid& table = vsgTab[1];
    // The highlight is cleared even when no rows are selected; only the row list handling below
    // needs a selection.
    view_->ClearSelectionHighlight();
    if (table.SelectedRows() == 0) return;
    if (RowListMouseDown(table, shift, 1, 1)) {
        cancel = true;
        // A row let go is painted in the normal colours: the read-only cells take theirs again.
        ShadeReadOnlyCells();
    }
}

void TablesForm::MouseDown(int index, int button, float x, float y) {
    if (button != MouseRight) return;
    Grid& grid = vsgTab[size_t(index)];
    grid.SetFocus();
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // A click on headings or outside the cells gets no menu, though the grid has already taken the
    // focus.
    if (row < grid.FixedRows() || col < grid.FixedCols() || row >= grid.Rows() || col >= grid.Cols()) return;
    const bool rowsMove = index == 1 && view_->RowsMove();
    int left = 0, top = 0;
    // Without a widget the origin stays 0, 0 and the menu is placed by the mouse position alone.
    if (View) View->GridOrigin(index, left, top);
    ShowGridPopupMenu(grid, rowsMove ? "Enable" : "Disable", left + static_cast<int>(x), top + static_cast<int>(y));
}

void TablesForm::OLEStartDrag(int& allowedEffects) {
    view_->ClearSelectionHighlight();
    StartIngredientDrag(vsgTab[1], kKey, allowedEffects);
}

void TablesForm::OLEDragOver(int& effect, int state) {
    view_->DragOver(effect, state);
}

void TablesForm::OLEDragDrop(int& effect) {
    view_->DragDrop(effect);
}

// ----- The feed-set box ------------------------------------------------------------------------------

void TablesForm::ComboClick(int listIndex) {
    // The results and constants views have no feed set to choose, so a click that reaches the form
    // while one of them is shown is ignored.
    if (view_ != &feedTables_) return;
    feedTables_.ComboClick(listIndex);
    Activated();
}

void TablesForm::ComboChange(const std::string& text) {
    if (view_ == &feedTables_) feedTables_.ComboChange(text);
}

void TablesForm::ComboKeyUp(int keyCode) {
    if (keyCode != KeyCodeReturn) return;
    // ComboValidate needs a variable to write to, but Enter does not move the focus, so its answer
    // is not used.
    bool cancel = false;
    ComboValidate(cancel);
}

void TablesForm::ComboValidate(bool& cancel) {
    cancel = false;
    if (view_ == &feedTables_) feedTables_.ComboValidate();
}
