// The grid's current cell, selection and scrolling, its cell editor, and what the user does with
// mouse, keys and drag and drop; the cells, formats and files are in grid.cpp.
#include "platform/grid.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The grids whose cell editor is open, in the order they opened. Never destroyed: a grid of a
// window that lives to the program's end leaves it as it goes.
std::vector<Grid*>& OpenEditors() {
    static auto* open = new std::vector<Grid*>;
    return *open;
}

}  // namespace

// ----- Current cell, selection, scrolling ---------------------------------------------------

void Grid::MoveCurrent(int row, int col, bool fireEvents) {
    // Both tests must come before the fields are overwritten. With the current cell at (2, 1) and
    // a selection reaching to (5, 3), a move to (2, 1) leaves moved false and selMoved true: the
    // selection shrinks to one cell and only SelChange fires.
    const bool moved = row != s_.Row || col != s_.Col;
    const bool selMoved = row != s_.RowSel || col != s_.ColSel;
    s_.Row = row;
    s_.Col = col;
    s_.RowSel = row;
    s_.ColSel = col;
    if (moved) ShowCell(row, col);
    Changed();
    // The handlers run last, when the state is complete. They may change or rebuild the grid, so a
    // caller must test its row and column again before it uses them.
    if (fireEvents) {
        if (moved && RowColChange) RowColChange();
        if (selMoved && SelChange) SelChange();
    }
}

void Grid::SetRow(int row) {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    MoveCurrent(row, s_.Col, true);
}

void Grid::SetCol(int col) {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    MoveCurrent(s_.Row, col, true);
}

// A negative second corner means the same row or column as the first, so Select(3, 1, -1, -1)
// chooses one cell. Unlike MoveCurrent, this does not scroll to the cell.
void Grid::Select(int row1, int col1, int row2, int col2) {
    if (row2 < 0) row2 = row1;
    if (col2 < 0) col2 = col1;
    NormalizeRange(row1, col1, row2, col2);
    const bool moved = row1 != s_.Row || col1 != s_.Col;
    const bool selMoved = moved || row2 != s_.RowSel || col2 != s_.ColSel;
    s_.Row = row1;
    s_.Col = col1;
    s_.RowSel = row2;
    s_.ColSel = col2;
    Changed();
    if (moved && RowColChange) RowColChange();
    if (selMoved && SelChange) SelChange();
}

void Grid::SetSelectionMode(int mode) {
    s_.SelectionMode = mode;
    Changed();
}

void Grid::SetHighLight(int mode) {
    s_.HighLight = mode;
    Changed();
}

int Grid::SelectedRows() const {
    int n = 0;
    for (const auto& r : s_.RowList) n += r.State.Selected ? 1 : 0;
    return n;
}

int Grid::SelectedRow(int index) const {
    // The index counts down only at chosen rows, because && stops before it at the others. With
    // rows 2, 5 and 7 chosen, index 1 becomes 0 at row 2 and gives row 5. An index past the last
    // chosen row ends in the error.
    for (int r = 0; r < Rows(); ++r)
        if (s_.RowList[r].State.Selected && index-- == 0) return r;
    ThrowBadIndex();
}

std::vector<int> Grid::SelectedRowList() const {
    std::vector<int> rows;
    for (int r = 0; r < Rows(); ++r)
        if (s_.RowList[r].State.Selected) rows.push_back(r);
    return rows;
}

bool Grid::IsSelected(int row) const {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    return s_.RowList[row].State.Selected;
}

void Grid::SetIsSelected(int row, bool selected) {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    s_.RowList[row].State.Selected = selected;
    Changed();
}

// Carries the choice along after rows were moved: now tells for an old row number where its
// content stands, and a result outside the scrollable rows drops it. All marks are collected and
// cleared before any is set. In one pass, with rows 3 and 4 swapped, the mark put on row 4 would
// be taken for row 4's own.
void Grid::MoveChoice(const std::function<int(int row)>& now) {
    const int first = s_.FixedRows;
    const auto target = [&](int row) {
        if (row < first || row >= Rows()) return -1;
        const int to = now(row);
        return to >= first && to < Rows() ? to : -1;
    };
    // What one row had: its chosen flag, and for each cell whether it was painted with the
    // Selected role. Either one is enough to carry the row along.
    struct Chosen {
        int to;
        bool selected;
        std::vector<bool> painted;
    };
    std::vector<Chosen> chosen;
    for (int r = first; r < Rows(); ++r) {
        GridRow& row = s_.RowList[r];
        Chosen c{-1, row.State.Selected, std::vector<bool>(row.Cells.size(), false)};
        bool any = c.selected;
        for (size_t k = 0; k < row.Cells.size(); ++k) {
            if (row.Cells[k].Role != CellRole::Selected) continue;
            c.painted[k] = any = true;
            row.Cells[k].Role = CellRole::Normal;
        }
        // Cleared before the target is known, so a row whose content is gone leaves no mark on the
        // row now in its place.
        row.State.Selected = false;
        if (!any) continue;
        c.to = target(r);
        if (c.to >= 0) chosen.push_back(std::move(c));
    }
    for (const Chosen& c : chosen) {
        GridRow& row = s_.RowList[c.to];
        row.State.Selected = c.selected;
        // Bounded by both lengths, as the two rows need not have the same number of cells.
        for (size_t k = 0; k < row.Cells.size() && k < c.painted.size(); ++k) {
            if (!c.painted[k]) continue;
            row.Cells[k].Role = CellRole::Selected;
            row.Cells[k].BackColor = row.Cells[k].ForeColor = kNoColor;
        }
    }
    // The current row, and the rows a Shift choice runs from, go with what they show.
    if (const int to = target(s_.Row); to >= 0) {
        // The far end follows only when the selection lay within one row, and this must be tested
        // before Row changes. The far end of a longer block stays where it is.
        if (s_.RowSel == s_.Row) s_.RowSel = to;
        s_.Row = to;
    }
    // Becomes -1 when the anchor's row has no new place; ListBoxClick then starts a run from the
    // current row.
    anchorRow_ = target(anchorRow_);
    choiceRow_ = target(choiceRow_);
    Changed();
}

void Grid::SetMouseCell(int row, int col) {
    mouseRow_ = row;
    mouseCol_ = col;
}

// Gives the starting row back when there is no shown row in that direction, so callers see by
// comparison that nothing moved. The start may lie just outside the range: UserKeyDown passes
// FixedRows - 1 or Rows() to find the first or the last shown row.
int Grid::NextShownRow(int row, int step) const {
    for (int r = row + step; r >= s_.FixedRows && r < Rows(); r += step)
        if (RowDisplayed(r)) return r;
    return row;
}

int Grid::NextShownCol(int col, int step) const {
    for (int c = col + step; c >= s_.FixedCols && c < Cols(); c += step)
        if (!s_.ColList[c].Hidden) return c;
    return col;
}

// Walks up from the last row until the view is full. With a height of 100, ten rows of 20 and one
// of them before the scrolled part, 80 is left: rows 9, 8, 7 and 6 fill it, row 5 would make 100,
// and the result is 6.
int Grid::MaxTopRow() const {
    if (Rows() == 0) return 0;
    const int first = std::min(FirstScrollRow(), Rows() - 1);
    // Without a known height nothing can be measured, so every row may be the top one.
    if (clientHeight_ <= 0) return Rows() - 1;
    long long avail = clientHeight_;
    for (int r = 0; r < FirstScrollRow() && r < Rows(); ++r)
        if (RowDisplayed(r)) avail -= RowHeight(r);
    int maxTop = Rows() - 1;
    long long used = 0;
    for (int r = Rows() - 1; r >= first; --r) {
        if (!RowDisplayed(r)) continue;
        // The test used > 0 lets the last shown row count even when it alone is taller than the
        // view; it could not be scrolled to otherwise.
        if (used + RowHeight(r) > avail && used > 0) return std::max(maxTop, first);
        used += RowHeight(r);
        maxTop = r;
    }
    // Every row fits: hidden rows above the first shown one give nothing to scroll to.
    return first;
}

// The same walk as in MaxTopRow, from the right edge and with widths. Columns before
// FirstScrollCol() stay in place, so their width is taken off first.
int Grid::MaxLeftCol() const {
    if (Cols() == 0) return 0;
    const int first = std::min(FirstScrollCol(), Cols() - 1);
    if (clientWidth_ <= 0) return Cols() - 1;
    long long avail = clientWidth_;
    for (int c = 0; c < FirstScrollCol() && c < Cols(); ++c)
        if (!s_.ColList[c].Hidden) avail -= ColWidth(c);
    int maxLeft = Cols() - 1;
    long long used = 0;
    for (int c = Cols() - 1; c >= first; --c) {
        if (s_.ColList[c].Hidden) continue;
        if (used + ColWidth(c) > avail && used > 0) return std::max(maxLeft, first);
        used += ColWidth(c);
        maxLeft = c;
    }
    // Every column fits: hidden columns left of the first shown one give nothing to scroll to.
    return first;
}

void Grid::SetTopRow(int row) {
    if (Rows() == 0) return;
    const int first = std::min(FirstScrollRow(), Rows() - 1);
    // The inner max keeps the upper limit from falling below the lower one, for which std::clamp
    // is undefined.
    row = std::clamp(row, first, std::max(first, MaxTopRow()));
    while (row < Rows() - 1 && !RowDisplayed(row)) ++row;
    // An unchanged top row tells the observer nothing. ShowCell also relies on this: a top row
    // that stays put after a step ends its loop.
    if (row == s_.TopRow) return;
    s_.TopRow = row;
    if (observer_) observer_->GridScrolled();
}

void Grid::SetLeftCol(int col) {
    if (Cols() == 0) return;
    const int first = std::min(FirstScrollCol(), Cols() - 1);
    col = std::clamp(col, first, std::max(first, MaxLeftCol()));
    while (col < Cols() - 1 && s_.ColList[col].Hidden) ++col;
    if (col == s_.LeftCol) return;
    s_.LeftCol = col;
    if (observer_) observer_->GridScrolled();
}

// The last row wholly in view; one cut off at the bottom does not count. With a height of 100,
// rows of 20, one of them before the scrolled part and TopRow 3, rows 3 to 6 fill the remaining 80
// and the result is 6.
int Grid::BottomRow() const {
    if (clientHeight_ <= 0) return Rows() - 1;
    long long avail = clientHeight_;
    for (int r = 0; r < FirstScrollRow() && r < Rows(); ++r)
        if (RowDisplayed(r)) avail -= RowHeight(r);
    // Stays one above the top row when not even that row fits, so the result can be less than
    // TopRow.
    int bottom = s_.TopRow - 1;
    long long used = 0;
    for (int r = s_.TopRow; r < Rows(); ++r) {
        if (!RowDisplayed(r)) continue;
        used += RowHeight(r);
        if (used > avail) break;
        bottom = r;
    }
    return bottom;
}

// Works as BottomRow does, so a column partly cut off is not counted, although ShowCell may accept
// it as shown.
int Grid::RightCol() const {
    if (clientWidth_ <= 0) return Cols() - 1;
    long long avail = clientWidth_;
    for (int c = 0; c < FirstScrollCol() && c < Cols(); ++c)
        if (!s_.ColList[c].Hidden) avail -= ColWidth(c);
    int right = s_.LeftCol - 1;
    long long used = 0;
    for (int c = s_.LeftCol; c < Cols(); ++c) {
        if (s_.ColList[c].Hidden) continue;
        used += ColWidth(c);
        if (used > avail) break;
        right = c;
    }
    return right;
}

// Rows and columns are handled apart. A cell before the scrolled part needs no scrolling in that
// direction, since those rows and columns do not move.
void Grid::ShowCell(int row, int col) {
    if (row >= FirstScrollRow() && row < Rows()) {
        // Going back jumps straight to the row; going forward steps one shown row at a time, so
        // the view moves no further than needed.
        if (row < s_.TopRow) {
            SetTopRow(row);
        } else if (clientHeight_ > 0) {
            // The test TopRow < row ends the loop for a row taller than the view, which BottomRow
            // never counts as shown. The guard bounds the steps by the number of rows.
            for (int guard = 0; BottomRow() < row && s_.TopRow < row && guard < Rows(); ++guard) {
                const int before = s_.TopRow;
                SetTopRow(NextShownRow(s_.TopRow, 1));
                // SetTopRow limits the row to MaxTopRow, so a step may have no effect, and going
                // on would only repeat it.
                if (s_.TopRow == before) break;
            }
        }
    }
    if (col >= FirstScrollCol() && col < Cols()) {
        if (col < s_.LeftCol) {
            SetLeftCol(col);
        } else if (clientWidth_ > 0) {
            // A column at least half in view counts as shown: a cell cut off a little at the right
            // keeps its row's leading columns (the names) in view.
            const auto startsInView = [this](int c) {
                long long x = 0;
                for (int k = 0; k < FirstScrollCol() && k < Cols(); ++k)
                    if (!s_.ColList[k].Hidden) x += ColWidth(k);
                for (int k = s_.LeftCol; k < c; ++k)
                    if (!s_.ColList[k].Hidden) x += ColWidth(k);
                // Compares twice the visible part with the full width, which avoids halves. In a
                // view 100 wide, a column of 50 that starts at 70 shows 30, and 60 >= 50 passes;
                // starting at 80 it shows 20, and 40 fails.
                return 2 * (clientWidth_ - x) >= ColWidth(c);
            };
            for (int guard = 0; !startsInView(col) && s_.LeftCol < col && guard < Cols(); ++guard) {
                const int before = s_.LeftCol;
                SetLeftCol(NextShownCol(s_.LeftCol, 1));
                if (s_.LeftCol == before) break;
            }
        }
    }
}

// ----- Editing ------------------------------------------------------------------------------------

void Grid::SetEditable(int mode) {
    s_.Editable = mode;
    Changed();
}

// Keeps the flag and the list of open editors in step, with this grid in the list at most once.
// TakeOpenEdits finds editors only through the list, so setting editing_ alone would hide this one
// from it.
void Grid::SetEditing(bool open) {
    editing_ = open;
    std::vector<Grid*>& list = OpenEditors();
    const auto at = std::find(list.begin(), list.end(), this);
    if (open && at == list.end()) list.push_back(this);
    if (!open && at != list.end()) list.erase(at);
}

// A null pointer equals no grid in the list, so nothing is left out then.
bool Grid::TakeOpenEdits(const Grid* except) {
    return TakeOpenEdits(std::vector<const Grid*>{except});
}

// Stops at the first editor that refuses and returns false. Those taken before it stay closed, and
// later ones stay open.
bool Grid::TakeOpenEdits(const std::vector<const Grid*>& except) {
    // Each editor is tried once: one its own take opens again (a list that opens as its cell becomes
    // current) is a new edit of the user's. The list is read again after every take, since a take
    // may close windows, and their grids, or open an editor elsewhere.
    std::vector<std::pair<const Grid*, uint64_t>> tried;
    for (;;) {
        Grid* next = nullptr;
        for (Grid* grid : OpenEditors()) {
            if (std::find(except.begin(), except.end(), grid) != except.end()) continue;
            // The address alone is not enough: a grid made during a take may lie where a closed
            // one lay, so the serial is compared with it.
            const std::pair<const Grid*, uint64_t> key{grid, grid->serial_};
            if (std::find(tried.begin(), tried.end(), key) != tried.end()) continue;
            next = grid;
            break;
        }
        if (!next) return true;
        // Noted before the commit, because its handlers may destroy the grid. The stored pointer
        // is only compared afterwards, not followed.
        tried.emplace_back(next, next->serial_);
        if (!next->CommitEdit()) return false;
    }
}

// For an edited row that now has another number: the editor goes with it, its text untouched,
// without a commit or any event. If the new number is no editable row, the edit is dropped.
void Grid::MoveEdit(int row) {
    if (!editing_ || row == editRow_) return;
    if (row < s_.FixedRows || row >= Rows()) {
        CloseEditorSilently();
        return;
    }
    editRow_ = row;
    s_.Row = s_.RowSel = row;
    s_.Col = s_.ColSel = editCol_;
    ShowCell(row, editCol_);
    Changed();
}

// Closes without validation and without storing the text, and fires no event of the grid; only the
// observer hears of it. The cell keeps the text it had.
void Grid::CloseEditorSilently() {
    if (!editing_) return;
    SetEditing(false);
    editRow_ = editCol_ = -1;
    if (observer_) observer_->GridEditorClosed();
}

// True means that the editor is open on this very cell. Each handler on the way may resize the
// grid, so the bounds are tested again after each before a cell is touched. A given initialText
// stands in place of the cell's text, as when the user starts typing over it.
bool Grid::EditCell(int row, int col, const std::string* initialText) {
    if (s_.Editable == EditableNone || !s_.Enabled) return false;
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return false;
    if (IsFixedCell(row, col) || !RowDisplayed(row) || s_.ColList[col].Hidden) return false;
    // Never two editors at once: one open elsewhere is taken first, and when it is refused this one
    // does not open. Its take may have filled this grid again.
    if (!TakeOpenEdits(this)) return false;
    if (row >= Rows() || col >= Cols()) return false;
    if (editing_) {
        // An editor already on this cell is left as it is, and initialText is not used.
        if (editRow_ == row && editCol_ == col) return true;
        if (!CommitEdit()) return false;
    }
    if (row != s_.Row || col != s_.Col) MoveCurrent(row, col, true);
    // The move's handlers may have opened this editor already, or rebuilt the grid.
    if (editing_) return editRow_ == row && editCol_ == col;
    if (row >= Rows() || col >= Cols()) return false;
    // Both settings get their starting values before BeforeEdit runs; set later, they would undo
    // what that handler chose for this edit.
    comboList_ = s_.ColList[col].ComboList;
    editMultiLine_ = false;
    bool cancel = false;
    if (BeforeEdit) BeforeEdit(row, col, cancel);
    if (cancel || row >= Rows() || col >= Cols()) return false;
    // Asked after BeforeEdit, so that what the handler changed about the cell counts already.
    if (IsReadOnly(row, col)) return false;
    if (StartEdit) StartEdit(row, col, cancel);
    // Testing editing_ covers a StartEdit handler that opened an editor itself: that one stands,
    // and this call gives up.
    if (cancel || row >= Rows() || col >= Cols() || editing_) return false;
    SetEditing(true);
    editRow_ = row;
    editCol_ = col;
    editOriginal_ = s_.RowList[row].Cells[col].Text;
    editText_ = initialText ? *initialText : editOriginal_;
    ShowCell(row, col);
    if (observer_) observer_->GridEditorOpened();
    // A text typed to open the editor is already a change, so it is reported, once the observer
    // has opened the editor. Opening with the cell's own text reports none.
    if (initialText && ChangeEdit) ChangeEdit();
    return true;
}

// For text set by the program: the observer is told to show it, and ChangeEdit does not fire.
// UserEditText does the reverse.
void Grid::SetEditText(const std::string& text) {
    if (!editing_) return;
    editText_ = text;
    if (observer_) observer_->GridEditTextSet();
}

void Grid::UserEditText(const std::string& text) {
    // Equal text is no change. This also stops an echo: when the view reports back a text that
    // SetEditText just gave it, no ChangeEdit fires.
    if (!editing_ || text == editText_) return;
    editText_ = text;
    if (ChangeEdit) ChangeEdit();
}

// Returns false when the edit is refused or its validation is still running, and true otherwise,
// also when no editor was open. Callers go on only after true, and must then test their row and
// column again, because handlers ran.
bool Grid::CommitEdit() {
    if (!editing_) return true;
    if (validating_) return false;  // a box shown by the validation took the focus
    ++editTries_;
    const int row = editRow_, col = editCol_;
    bool cancel = false;
    {
        // Over even when the check fails: the error goes on, and the next commit checks again.
        struct Validating {
            bool& flag;
            ~Validating() { flag = false; }
        } validating{validating_};
        validating_ = true;
        if (ValidateEdit) ValidateEdit(row, col, cancel);
    }
    // The handler may also have moved the editor to another cell. Either way the edit this call
    // began with is over, and its text must not be written.
    if (!editing_ || editRow_ != row || editCol_ != col) return true;  // the handler closed it
    if (cancel) {
        if (observer_) {
            observer_->GridEditTextSet();  // back to the editor
            observer_->GridEditRefused();
        }
        return false;
    }
    // Read after the validation, so that a text the handler put in with SetEditText is the one
    // stored.
    const std::string text = editText_;
    // The editor is closed before the cell is written and AfterEdit runs, so that handler can open
    // the next editor without this edit being committed again.
    SetEditing(false);
    editRow_ = editCol_ = -1;
    if (observer_) observer_->GridEditorClosed();
    // The validation may have removed rows or columns. The text is then dropped, but AfterEdit
    // still fires with the old position.
    if (row < Rows() && col < Cols()) {
        s_.RowList[row].Cells[col].Text = text;
        Changed();
    }
    if (AfterEdit) AfterEdit(row, col);
    return true;
}

void Grid::CancelEdit() {
    CloseEditorSilently();
}

// Only tells the caller what the key means; committing, cancelling and moving are left to it. The
// switch reads keyCode after KeyDownEdit, so a key the handler changed counts as changed.
Grid::EditKeyAction Grid::EditKeyDown(int& keyCode, int shift) {
    if (!editing_) return EditKeyAction::None;
    if (KeyDownEdit) KeyDownEdit(editRow_, editCol_, keyCode, shift);
    if (!editing_) return EditKeyAction::None;
    switch (keyCode) {
        case KeyCodeReturn:
            // In a multi-line editor Enter makes a new line and Ctrl+Enter commits.
            if (editMultiLine_ && (shift & CtrlMask) == 0) return EditKeyAction::Insert;
            return EditKeyAction::Commit;
        case KeyCodeEscape:
            return EditKeyAction::Cancel;
        case KeyCodeTab:
            return EditKeyAction::CommitAndMove;
        case KeyCodeUp:
        case KeyCodeDown:
            // With several lines or a list, Up and Down belong to the editor itself; in a plain
            // one they leave the cell.
            return editMultiLine_ || !comboList_.empty() ? EditKeyAction::None : EditKeyAction::CommitAndMove;
        default:
            return EditKeyAction::None;
    }
}

void Grid::EditKeyUp(int keyCode, int shift) {
    // The key that closed the editor is released after editRow_ and editCol_ went back to -1, so
    // the current cell is reported instead.
    if (KeyUpEdit)
        KeyUpEdit(editRow_ >= 0 ? editRow_ : s_.Row, editCol_ >= 0 ? editCol_ : s_.Col, keyCode, shift);
}

void Grid::EditButtonClicked() {
    if (editing_ && CellButtonClick) CellButtonClick(editRow_, editCol_);
}

// Runs the same BeforeEdit, StartEdit and AfterEdit as an editor does, without opening one, so
// handlers that guard a cell guard its check too. ValidateEdit does not run for the toggle itself.
bool Grid::ToggleCheck(int row, int col) {
    if (s_.Editable == EditableNone || !s_.Enabled) return false;
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || IsFixedCell(row, col)) return false;
    if (s_.RowList[row].Cells[col].Check == CheckNone) return false;
    if (!TakeOpenEdits(this)) return false;
    if (editing_ && !CommitEdit()) return false;
    // Taking the open edits ran handlers, so both the bounds and the check are tested anew.
    if (row >= Rows() || col >= Cols() || s_.RowList[row].Cells[col].Check == CheckNone) return false;
    comboList_ = s_.ColList[col].ComboList;
    bool cancel = false;
    if (BeforeEdit) BeforeEdit(row, col, cancel);
    if (cancel || row >= Rows() || col >= Cols() || IsReadOnly(row, col)) return false;
    if (StartEdit) StartEdit(row, col, cancel);
    if (cancel || row >= Rows() || col >= Cols()) return false;
    // The reference is taken only after StartEdit: one taken earlier would dangle if a handler
    // rebuilt the rows.
    GridCell& cell = s_.RowList[row].Cells[col];
    if (cell.Check == CheckNone) return false;
    // Any state other than CheckChecked turns into CheckChecked.
    cell.Check = cell.Check == CheckChecked ? CheckUnchecked : CheckChecked;
    // Copied for the event, as the handlers may remove the cell that the reference points to.
    const int state = cell.Check;
    Changed();
    if (CheckToggled) CheckToggled(row, col, state);
    if (AfterEdit) AfterEdit(row, col);
    return true;
}

// ----- The user's actions ---------------------------------------------------------------------

void Grid::ListBoxClick(int row, int shift) {
    // Shift chooses the run from the anchor: the row of the last plain or Ctrl choice, while the
    // current row is still where the user's choices left it. A current row moved otherwise (by the
    // program, a drop, a sort) is where the run starts.
    if (anchorRow_ < 0 || anchorRow_ >= Rows() || s_.Row != choiceRow_) anchorRow_ = s_.Row;
    // The caller must make this row the current one afterwards. While the two agree the anchor
    // holds: with anchor 3, Shift on row 6 chooses 3 to 6, and Shift on row 1 then chooses 1 to 3.
    choiceRow_ = row;
    if (shift & CtrlMask) {
        // Ctrl flips this row alone and keeps the others; it wins when Shift is held as well.
        s_.RowList[row].State.Selected = !s_.RowList[row].State.Selected;
        anchorRow_ = row;
    } else if ((shift & ShiftMask) && anchorRow_ >= 0 && anchorRow_ < Rows()) {
        const int a = std::min(anchorRow_, row), b = std::max(anchorRow_, row);
        // The run replaces the earlier choice rather than adding to it, and rows not displayed
        // inside it stay unchosen, so the user chooses no row unseen.
        for (int r = 0; r < Rows(); ++r) s_.RowList[r].State.Selected = r >= a && r <= b && RowDisplayed(r);
    } else {
        for (auto& r : s_.RowList) r.State.Selected = false;
        s_.RowList[row].State.Selected = true;
        anchorRow_ = row;
    }
}

void Grid::UserMouseDown(int button, int shift, float x, float y, int row, int col) {
    // A press never released here (the view always sends the release) holds nothing any more.
    held_ = {};
    SetMouseCell(row, col);
    // A press anywhere first takes every editor open elsewhere, and this grid's own unless it is on
    // its cell: what it does next (a sort, a drag, a drop, a menu) may move the rows under them.
    // One refused keeps its editor, and the press goes no further.
    if (!TakeOpenEdits(this)) return;
    if (editing_ && (row != editRow_ || col != editCol_) && !CommitEdit()) return;
    bool cancel = false;
    if (BeforeMouseDown) {
        // Clears the flag even when the handler throws; left set, it would make a later
        // DragOnPointerMove wait for a press that is over.
        struct Pressing {
            bool& flag;
            ~Pressing() { flag = false; }
        } pressing{pressing_};
        pressing_ = true;
        holdPress_ = false;
        BeforeMouseDown(button, shift, x, y, cancel);
    }
    if (cancel) {
        // The press is held only when the handler both cancelled it and called DragOnPointerMove,
        // which set holdPress_. UserDragMotion or UserMouseUp then decides whether it was a drag
        // or a click. A press cancelled without that call is simply dropped.
        if (std::exchange(holdPress_, false)) held_ = {true, false, button, shift, x, y, row, col};
        return;
    }
    PressCell(button, shift, row, col, true);
    if (MouseDown) MouseDown(button, shift, x, y);
}

// Does the grid's own part of a left click, for a press at once or for a held one at its release.
// mayEdit is false for the held one.
void Grid::PressCell(int button, int shift, int row, int col, bool mayEdit) {
    if (button != MouseLeft || !s_.Enabled || row < 0 || col < 0 || row >= Rows() || col >= Cols()) return;
    // Tested here too, since a handler may have opened an editor after the press was first
    // checked, and a held press arrives much later.
    if (editing_ && (row != editRow_ || col != editCol_) && !CommitEdit()) return;
    if (row < s_.FixedRows) {
        if (s_.SortOnHeaderClick && col >= s_.FixedCols) UserSortByColumn(col);
    } else if (col >= s_.FixedCols && row < Rows() && col < Cols()) {
        // Must be read before the cell becomes current. The first click on a cell only chooses it,
        // and a second one on the same cell opens the editor.
        const bool onCurrent = row == s_.Row && col == s_.Col && shift == 0 && !editing_;
        if (s_.OutlineBar && col == s_.OutlineCol && s_.RowList[row].State.Subtotal) UserToggleOutline(row);
        if (s_.SelectionMode == SelectionListBox || s_.SelectionMode == SelectionByRow) {
            const std::vector<int> before = SelectedRowList();
            // By-row mode passes no shift keys, so each click chooses just one row.
            ListBoxClick(row, s_.SelectionMode == SelectionListBox ? shift : 0);
            // The chosen rows are compared as lists because MoveCurrent looks only at the current
            // cell and the block. It is therefore told to fire nothing, and the two events are
            // raised here.
            const bool selChanged = before != SelectedRowList();
            const bool moved = row != s_.Row || col != s_.Col;
            MoveCurrent(row, col, false);
            if (moved && RowColChange) RowColChange();
            if (selChanged && SelChange) SelChange();
        } else if ((shift & ShiftMask) && s_.SelectionMode == SelectionFree) {
            const bool selMoved = row != s_.RowSel || col != s_.ColSel;
            s_.RowSel = row;
            s_.ColSel = col;
            Changed();
            if (selMoved && SelChange) SelChange();
        } else {
            MoveCurrent(row, col, true);
        }
        // The events above may have rebuilt the grid or moved the current cell, so position and
        // current cell are tested again before a check is toggled or an editor opens.
        if (row < Rows() && col < Cols() && s_.RowList[row].Cells[col].Check != CheckNone)
            ToggleCheck(row, col);
        else if (mayEdit && onCurrent && s_.Editable == EditableKbdMouse && row == s_.Row && col == s_.Col)
            EditCell(row, col);
    }
}

void Grid::UserMouseUp(int button, int shift, float x, float y) {
    if (held_.Active && button == held_.Button) {
        // No drag came of the press: it was a click after all, one that chooses the cell but
        // opens no editor (a press on a row shown chosen is there to drag it).
        const HeldPress press = std::exchange(held_, {});
        // The click is replayed with the place and keys of the press, not those of the release.
        // MouseDown, withheld when the press was cancelled, fires now, ahead of MouseUp and Click.
        SetMouseCell(press.Row, press.Col);
        PressCell(press.Button, press.Shift, press.Row, press.Col, false);
        if (MouseDown) MouseDown(press.Button, press.Shift, press.X, press.Y);
    }
    if (MouseUp) MouseUp(button, shift, x, y);
    if (button == MouseLeft && Click) Click();
}

void Grid::UserDragMotion() {
    if (!held_.Active || held_.DragTried) return;
    // Tried once: a drag refused (nothing chosen to drag) leaves the press to its release.
    held_.DragTried = true;
    // Once a drag has started the press is used up, so its release no longer chooses a cell.
    if (OLEDrag() != DropEffectNone) held_ = {};
}

void Grid::UserDoubleClick(int row, int col) {
    if (!TakeOpenEdits(this)) return;
    if (DblClick) DblClick();
    // DblClick ran before this, so the bounds are tested only now. A cell with a check opens no
    // editor, as its presses toggle it.
    if (row >= 0 && col >= 0 && row < Rows() && col < Cols() && !IsFixedCell(row, col) &&
        s_.RowList[row].Cells[col].Check == CheckNone && s_.Editable == EditableKbdMouse)
        EditCell(row, col);
}

// Returns the key for the caller to go on with; 0 means that it was used up.
int Grid::UserKeyDown(int keyCode, int shift) {
    // A key on this grid is for this grid: an editor open elsewhere is taken first, and one refused
    // swallows the key.
    if (!TakeOpenEdits(this)) return 0;
    if (KeyDown) KeyDown(keyCode, shift);
    if (keyCode == 0 || Rows() == 0 || Cols() == 0 || !s_.Enabled) return keyCode;
    // Shift moves the far end of the block and leaves the current cell in place, in free mode
    // only.
    const bool extend = (shift & ShiftMask) && s_.SelectionMode == SelectionFree;
    int row = extend ? s_.RowSel : s_.Row, col = extend ? s_.ColSel : s_.Col;
    if (row < 0 || col < 0) return keyCode;
    // One less than the rows in view when none is hidden, so a row of the old page stays visible:
    // with rows 3 to 6 shown, a page is 3 steps. At least 1, so that the key moves even in a very
    // low view.
    const int page = std::max(1, BottomRow() - s_.TopRow);
    switch (keyCode) {
        case KeyCodeUp:
            row = NextShownRow(row, -1);
            break;
        case KeyCodeDown:
            row = NextShownRow(row, 1);
            break;
        case KeyCodeLeft:
            col = NextShownCol(col, -1);
            break;
        case KeyCodeRight:
            col = NextShownCol(col, 1);
            break;
        case KeyCodePageUp:
            for (int i = 0; i < page; ++i) row = NextShownRow(row, -1);
            break;
        case KeyCodePageDown:
            for (int i = 0; i < page; ++i) row = NextShownRow(row, 1);
            break;
        case KeyCodeHome:
            // The search begins one row before the first that scrolls, so that this one can be
            // found too. If no row is shown the start comes back, and the test against FixedRows
            // below ends the key.
            if (shift & CtrlMask) row = NextShownRow(s_.FixedRows - 1, 1);
            col = NextShownCol(s_.FixedCols - 1, 1);
            break;
        case KeyCodeEnd:
            if (shift & CtrlMask) row = NextShownRow(Rows(), -1);
            col = NextShownCol(Cols(), -1);
            break;
        case KeyCodeReturn:
        case KeyCodeF2:
            if (s_.RowList[row].Cells[col].Check != CheckNone)
                ToggleCheck(row, col);
            else
                EditCell(row, col);
            return keyCode;
        case KeyCodeSpace:
            // The space toggles a check, but on other cells it goes on as a key, to be typed.
            if (s_.RowList[row].Cells[col].Check != CheckNone) {
                ToggleCheck(row, col);
                return 0;  // no typing over a check cell
            }
            return keyCode;
        default:
            return keyCode;
    }
    if (row < s_.FixedRows || col < s_.FixedCols) return keyCode;
    if (s_.SelectionMode == SelectionListBox || s_.SelectionMode == SelectionByRow) {
        const std::vector<int> before = SelectedRowList();
        // Ctrl is masked out, so an arrow key chooses the row it reaches instead of flipping it. A
        // move within the row leaves the choice alone.
        if (row != s_.Row) ListBoxClick(row, s_.SelectionMode == SelectionListBox ? (shift & ShiftMask) : 0);
        const bool selChanged = before != SelectedRowList();
        const bool moved = row != s_.Row || col != s_.Col;
        MoveCurrent(row, col, false);
        if (moved && RowColChange) RowColChange();
        if (selChanged && SelChange) SelChange();
    } else if (extend) {
        // At the edge nothing moves, and no SelChange fires.
        if (row == s_.RowSel && col == s_.ColSel) return keyCode;
        s_.RowSel = row;
        s_.ColSel = col;
        ShowCell(row, col);
        Changed();
        if (SelChange) SelChange();
    } else {
        MoveCurrent(row, col, true);
    }
    return keyCode;
}

void Grid::UserKeyUp(int keyCode, int shift) {
    if (KeyUp) KeyUp(keyCode, shift);
}

// The typed text becomes the editor's starting text and so replaces what the cell held, whereas
// Enter and F2 open it with the cell's own.
void Grid::UserKeyPress(const std::string& text) {
    if (!TakeOpenEdits(this)) return;
    if (s_.Editable == EditableNone || s_.Row < 0 || s_.Col < 0) return;
    if (s_.RowList[s_.Row].Cells[s_.Col].Check != CheckNone) return;
    EditCell(s_.Row, s_.Col, &text);
}

void Grid::UserFocusIn() {
    // A repeated report of the same focus fires no second GotFocus.
    if (hasFocus_) return;
    hasFocus_ = true;
    Changed();
    if (GotFocus) GotFocus();
}

void Grid::UserFocusOut() {
    // A message box shown by ValidateEdit takes the focus away for a moment. Ignoring that avoids
    // a second commit within the first and a LostFocus while the edit is still being decided.
    if (validating_) return;
    // The result is not used: a refused edit keeps its editor open, and the focus still counts as
    // lost.
    if (editing_) CommitEdit();
    if (!hasFocus_) return;
    hasFocus_ = false;
    Changed();
    if (LostFocus) LostFocus();
}

void Grid::SetFocus() {
    if (observer_) observer_->GridFocusRequested();
}

// ----- Drag and drop ------------------------------------------------------------------------------

void Grid::SetOLEDragMode(int mode) {
    s_.DragMode = mode;
}
void Grid::SetOLEDropMode(int mode) {
    s_.DropMode = mode;
}

// pressing_ is set only while BeforeMouseDown runs. Called from there, this just marks the press
// to be held, and the drag waits for the pointer to move; called at another time, it starts the
// drag at once.
void Grid::DragOnPointerMove() {
    if (pressing_)
        holdPress_ = true;
    else
        OLEDrag();
}

int Grid::OLEDrag() {
    // Starts as none, so without an OLEStartDrag handler that allows an effect no drag begins.
    // UserDragMotion takes none as a refusal.
    int effects = DropEffectNone;
    if (OLEStartDrag) OLEStartDrag(effects);
    dragEffects_ = effects;
    if (effects != DropEffectNone && observer_) observer_->GridDragStarted(effects);
    return effects;
}

int Grid::UserDragOver(int state, int button, int shift, float x, float y, int row, int col, int effect) {
    // Set before the events, so that a handler asking for the cell under the mouse gets the one
    // dragged over.
    SetMouseCell(row, col);
    if (DragOver) DragOver(x, y, state);
    // DragOver fires even for a grid that takes no drops; only OLEDragOver is kept from it.
    if (s_.DropMode == DropNone) return DropEffectNone;
    if (OLEDragOver) OLEDragOver(effect, button, shift, x, y, state);
    return effect;
}

int Grid::UserDragDrop(int button, int shift, float x, float y, int row, int col, int effect) {
    SetMouseCell(row, col);
    if (s_.DropMode == DropNone) return DropEffectNone;
    // The drop moves rows, this grid's among them: every editor is taken before.
    if (!TakeOpenEdits()) return DropEffectNone;
    if (OLEDragDrop) OLEDragDrop(effect, button, shift, x, y);
    // The effect as the handler left it. None, returned above, tells the caller that nothing was
    // dropped, as when an open editor refused to close.
    return effect;
}

void Grid::SetMousePointer(int pointer) {
    s_.MousePointer = pointer;
    Changed();
}

void Grid::SetMouseIcon(int picture) {
    s_.MouseIcon = picture;
}
