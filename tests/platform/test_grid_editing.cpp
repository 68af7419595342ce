/*
 * Drives a Grid through the calls that stand for user input and checks what comes back: return
 * values, cell text and the order of events. The fixture's handlers write each event to a shared
 * log before they apply a test's veto or hook, so comparing the whole log also proves which events
 * did not occur. An edit runs from EditCell through typed text to CommitEdit or CancelEdit, and a
 * refused commit leaves it open. The later tests build their own grids for mouse, drag and
 * scrolling rules.
 */
#include <gtest/gtest.h>

#include "platform/grid.h"

namespace {

// An editable 4 x 3 grid with a heading row, recording the edit events.
class GridEditing : public ::testing::Test {
protected:
    void SetUp() override {
        g.SetRows(4);
        g.SetCols(3);
        g.SetFixedRows(1);
        g.SetEditable(EditableKbdMouse);
        g.SetTextMatrix(1, 1, "10.500");
        // The flags are read when the event runs, so a test sets them just before it calls
        // EditCell. Logging comes first, which keeps a refused event in the log.
        g.BeforeEdit = [this](int r, int c, bool& cancel) {
            log.push_back("before " + Cell(r, c));
            cancel = cancelBefore;
        };
        g.StartEdit = [this](int r, int c, bool& cancel) {
            log.push_back("start " + Cell(r, c));
            cancel = cancelStart;
        };
        g.ChangeEdit = [this] { log.push_back("change " + g.EditText()); };
        // The text is logged before onValidate runs, so the log holds what was typed even when the
        // hook rewrites it.
        g.ValidateEdit = [this](int r, int c, bool& cancel) {
            log.push_back("validate " + Cell(r, c) + " " + g.EditText());
            if (onValidate) onValidate(cancel);
        };
        // Reading the cell here, not the editor, shows that the new text is already stored when
        // AfterEdit is raised.
        g.AfterEdit = [this](int r, int c) {
            log.push_back("after " + Cell(r, c) + " " + g.TextMatrix(r, c));
            if (onAfter) onAfter(r, c);
        };
    }
    static std::string Cell(int r, int c) { return std::to_string(r) + "," + std::to_string(c); }

    Grid g;
    std::vector<std::string> log;
    bool cancelBefore = false, cancelStart = false;
    // Both hooks start empty and are tested before use, because calling an empty std::function
    // throws.
    std::function<void(bool&)> onValidate;
    std::function<void(int, int)> onAfter;
};

TEST_F(GridEditing, EventsComeInOrderAndTheRewrittenTextLandsInTheCell) {
    onValidate = [this](bool&) { g.SetEditText("12.346"); };  // the handler reformats
    ASSERT_TRUE(g.EditCell(1, 1));
    EXPECT_TRUE(g.IsEditing());
    EXPECT_EQ(g.EditText(), "10.500");
    g.UserEditText("12.3456");
    ASSERT_TRUE(g.CommitEdit());
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.TextMatrix(1, 1), "12.346");
    // Only the typing logs a change: SetEditText from inside the validation handler raises no
    // ChangeEdit. Validation sees 12.3456, and the cell then gets the 12.346 that the handler left
    // in the editor.
    EXPECT_EQ(log, (std::vector<std::string>{"before 1,1", "start 1,1", "change 12.3456",
                                             "validate 1,1 12.3456", "after 1,1 12.346"}));
}

TEST_F(GridEditing, AValidationVetoKeepsTheEditorOpenWithTheTypedText) {
    bool refuse = true;
    // Captured by reference, so setting refuse to false further down changes the answer without a
    // new handler.
    onValidate = [&](bool& cancel) { cancel = refuse; };
    ASSERT_TRUE(g.EditCell(1, 1));
    g.UserEditText("abc");
    EXPECT_FALSE(g.CommitEdit());
    EXPECT_TRUE(g.IsEditing());
    EXPECT_EQ(g.EditText(), "abc");
    EXPECT_EQ(g.TextMatrix(1, 1), "10.500");
    // Leaving the grid tries again; still refused, still open.
    g.UserFocusIn();
    g.UserFocusOut();
    EXPECT_TRUE(g.IsEditing());
    refuse = false;
    EXPECT_TRUE(g.CommitEdit());
    EXPECT_EQ(g.TextMatrix(1, 1), "abc");
}

TEST_F(GridEditing, RefusedStartsOpenNoEditor) {
    cancelBefore = true;
    EXPECT_FALSE(g.EditCell(1, 1));
    cancelBefore = false;
    cancelStart = true;
    EXPECT_FALSE(g.EditCell(1, 1));
    cancelStart = false;
    g.PaintCells(2, 1, 2, 1, CellRole::ReadOnly);
    EXPECT_FALSE(g.EditCell(2, 1));  // read-only: no StartEdit at all
    EXPECT_FALSE(g.EditCell(0, 1));  // fixed
    g.SetEditable(EditableNone);
    EXPECT_FALSE(g.EditCell(1, 1));
    EXPECT_FALSE(g.IsEditing());
    // The first call stops at BeforeEdit and the second at StartEdit. Cell (2,1) logs only its
    // BeforeEdit, so the read-only check falls between the two events. The fixed cell and the grid
    // that is not editable log nothing, as they are refused before any event.
    EXPECT_EQ(log, (std::vector<std::string>{"before 1,1", "before 1,1", "start 1,1", "before 2,1"}));
}

TEST_F(GridEditing, EscapeRestoresTheCellAndTypingStartsAnEditOverIt) {
    int keyUp = 0;
    g.KeyUpEdit = [&](int, int, int key, int) { keyUp = key; };
    g.SetRow(1);
    g.SetCol(1);
    // A key press on the current cell opens the editor with that character as its whole text, in
    // place of 10.500.
    g.UserKeyPress("7");
    ASSERT_TRUE(g.IsEditing());
    EXPECT_EQ(g.EditText(), "7");
    int key = KeyCodeEscape;
    // EditKeyDown only reports what the key means and leaves the editor as it is. The caller has
    // to carry the action out, hence the CancelEdit that follows.
    EXPECT_EQ(g.EditKeyDown(key, 0), Grid::EditKeyAction::Cancel);
    g.CancelEdit();
    // The key comes up after its key-down has closed the editor, and KeyUpEdit must still be told.
    g.EditKeyUp(KeyCodeEscape, 0);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.TextMatrix(1, 1), "10.500");
    EXPECT_EQ(keyUp, KeyCodeEscape);
}

TEST_F(GridEditing, EnterCommitsExceptInAMultiLineEditorAndHandlersMaySwallowKeys) {
    // Replaces the fixture's handler, so nothing is logged or vetoed at this step. It sets the
    // mode at each start, which makes column 2 multi-line and turns column 1 back to a single
    // line.
    g.BeforeEdit = [this](int, int c, bool&) { g.SetEditMultiLine(c == 2); };
    ASSERT_TRUE(g.EditCell(1, 2));
    int key = KeyCodeReturn;
    EXPECT_EQ(g.EditKeyDown(key, 0), Grid::EditKeyAction::Insert);
    key = KeyCodeReturn;
    EXPECT_EQ(g.EditKeyDown(key, CtrlMask), Grid::EditKeyAction::Commit);
    g.CancelEdit();
    ASSERT_TRUE(g.EditCell(1, 1));
    key = KeyCodeReturn;
    EXPECT_EQ(g.EditKeyDown(key, 0), Grid::EditKeyAction::Commit);
    // The key goes to the handler by reference, and zero means it was used up: the Enter that
    // committed a moment ago now does nothing.
    g.KeyDownEdit = [](int, int, int& k, int) { k = 0; };
    key = KeyCodeReturn;
    EXPECT_EQ(g.EditKeyDown(key, 0), Grid::EditKeyAction::None);
}

TEST_F(GridEditing, TheColumnsListIsOfferedAndBeforeEditMayReplaceIt) {
    g.SetColComboList(2, "a|b|c");
    g.BeforeEdit = [this](int r, int, bool&) {
        if (r == 2) g.SetComboList("Yes|No");
    };
    ASSERT_TRUE(g.EditCell(1, 2));
    EXPECT_EQ(g.ComboList(), "a|b|c");
    g.CancelEdit();
    ASSERT_TRUE(g.EditCell(2, 2));
    EXPECT_EQ(g.ComboList(), "Yes|No");
    g.CancelEdit();
    ASSERT_TRUE(g.EditCell(1, 1));
    // Column 1 has no list and the handler sets none for row 1, so the Yes|No of the previous edit
    // must not carry over.
    EXPECT_EQ(g.ComboList(), "");
}

TEST_F(GridEditing, ACheckCellTogglesWithoutValidation) {
    g.SetCellChecked(2, 0, 2, 0, CheckUnchecked);
    g.SetTextMatrix(2, 0, "Show view");
    int toggled = -1;
    g.CheckToggled = [&](int, int, int state) { toggled = state; };
    g.UserMouseDown(MouseLeft, 0, 0, 0, 2, 0);
    EXPECT_EQ(g.CellChecked(2, 0), CheckChecked);
    EXPECT_EQ(toggled, CheckChecked);
    EXPECT_FALSE(g.IsEditing());
    // Space names no cell. It toggles (2,0) because the press above made that cell current.
    g.UserKeyDown(KeyCodeSpace, 0);
    EXPECT_EQ(g.CellChecked(2, 0), CheckUnchecked);
    EXPECT_EQ(g.TextMatrix(2, 0), "Show view");
    // A toggle passes through BeforeEdit, StartEdit and AfterEdit, so it can be vetoed like an
    // edit, but raises neither ChangeEdit nor ValidateEdit.
    EXPECT_EQ(log, (std::vector<std::string>{"before 2,0", "start 2,0", "after 2,0 Show view", "before 2,0",
                                             "start 2,0", "after 2,0 Show view"}));
    // A read-only check cell does not toggle.
    g.PaintCells(2, 0, 2, 0, CellRole::ReadOnly);
    EXPECT_FALSE(g.ToggleCheck(2, 0));
    EXPECT_EQ(g.CellChecked(2, 0), CheckUnchecked);
}

TEST_F(GridEditing, AHandlerMayRebuildTheGridFromInsideItsOwnEvents) {
    onAfter = [this](int, int) {
        // Row 3, whose edit is being stored, is gone when this handler returns. CommitEdit must
        // therefore not go back to that cell, nor close the editor that the handler has just
        // opened on row 1.
        g.SetRows(0);
        g.SetRows(2);
        g.SetTextMatrix(1, 1, "rebuilt");
        g.EditCell(1, 1);  // and open the next edit at once
    };
    ASSERT_TRUE(g.EditCell(3, 2));
    g.UserEditText("x");
    EXPECT_TRUE(g.CommitEdit());
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_TRUE(g.IsEditing());
    EXPECT_EQ(g.EditRow(), 1);
    EXPECT_EQ(g.EditText(), "rebuilt");

    // A rebuild during validation closes the edit; nothing is written into the new grid.
    onAfter = nullptr;
    // One row leaves only row 0, so the row under the editor vanishes before its text is stored.
    // CommitEdit still returns true, since no editor is left open.
    onValidate = [this](bool&) { g.SetRows(1); };
    EXPECT_TRUE(g.CommitEdit());
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(GridEditing, ClickingAnotherCellCommitsUnlessValidationRefuses) {
    bool refuse = true;
    onValidate = [&](bool& cancel) { cancel = refuse; };
    ASSERT_TRUE(g.EditCell(1, 1));
    g.UserEditText("5");
    g.UserMouseDown(MouseLeft, 0, 0, 0, 3, 2);
    EXPECT_TRUE(g.IsEditing());
    // The refused press does not move the current cell either; it stays on the row being edited.
    EXPECT_EQ(g.Row(), 1);
    refuse = false;
    g.UserMouseDown(MouseLeft, 0, 0, 0, 3, 2);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.TextMatrix(1, 1), "5");
    EXPECT_EQ(g.Row(), 3);
}

TEST(GridMouse, BeforeMouseDownMayCancelTheGridsOwnHandling) {
    Grid g;
    g.SetRows(4);
    g.SetCols(2);
    g.SetSelectionMode(SelectionListBox);
    std::vector<std::string> log;
    g.BeforeMouseDown = [&](int button, int shift, float x, float y, bool& cancel) {
        // The event carries no cell, so the handler asks the grid. MouseRow and MouseCol must
        // already be set for this press.
        log.push_back("before " + std::to_string(button) + " " + std::to_string(shift) + " " +
                      std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                      " at " + std::to_string(g.MouseRow()) + "," + std::to_string(g.MouseCol()));
        cancel = shift == CtrlMask;
    };
    g.MouseDown = [&](int button, int, float, float) { log.push_back("down " + std::to_string(button)); };
    g.UserMouseDown(MouseRight, 0, 300, 450, 2, 1);
    EXPECT_EQ(g.SelectedRows(), 0);  // the right button selects nothing
    g.UserMouseDown(MouseLeft, CtrlMask, 30, 45, 3, 0);
    EXPECT_EQ(g.SelectedRows(), 0);
    // The Ctrl press has a "before" entry but no "down": cancelling suppresses the MouseDown event
    // as well as the selection.
    EXPECT_EQ(log,
              (std::vector<std::string>{"before 2 0 300 450 at 2,1", "down 2", "before 1 2 30 45 at 3,0"}));
}

TEST(GridDrag, ADragStartsOnlyWithEffectsAndTheDropNamesTheRowUnderTheMouse) {
    Grid source, target;
    source.SetRows(5);
    source.SetCols(2);
    target.SetRows(5);
    target.SetCols(2);
    int allowed = DropEffectNone;
    source.OLEStartDrag = [&](int& effects) { effects = allowed; };
    EXPECT_EQ(source.OLEDrag(), DropEffectNone);
    allowed = DropEffectCopy | DropEffectMove;
    EXPECT_EQ(source.OLEDrag(), 3);

    int dropRow = -1;
    std::vector<int> states;
    target.OLEDragOver = [&](int& effect, int, int, float, float, int state) {
        states.push_back(state);
        // What the handler leaves in effect is what UserDragOver returns, so a different answer
        // for each state shows that the state gets through.
        effect = state == DragOverState ? DropEffectMove : DropEffectCopy;
    };
    target.OLEDragDrop = [&](int&, int, int, float, float) { dropRow = target.MouseRow(); };
    // Dropping is off until the window allows it.
    EXPECT_EQ(target.UserDragOver(DragEnter, MouseLeft, 0, 0, 0, 1, 1, 3), DropEffectNone);
    target.SetOLEDropMode(DropManual);
    EXPECT_EQ(target.UserDragOver(DragEnter, MouseLeft, 0, 0, 0, 1, 1, 3), DropEffectCopy);
    EXPECT_EQ(target.UserDragOver(DragOverState, MouseLeft, 0, 0, 0, 3, 1, 3), DropEffectMove);
    target.UserDragDrop(MouseLeft, 0, 0, 0, 3, 1, DropEffectMove);
    EXPECT_EQ(dropRow, 3);
    // Three drag-over calls give two entries, because the one made while dropping was off never
    // reached the handler.
    EXPECT_EQ(states, (std::vector<int>{DragEnter, DragOverState}));
}

TEST(GridScrolling, ShowCellBringsARowIntoViewAndTopRowStopsAtTheEnd) {
    Grid g;
    g.SetRows(50);
    g.SetCols(2);
    g.SetFixedRows(1);
    g.SetRowHeight(-1, 300);
    g.SetClientSize(2000, 300 * 11);  // the heading and ten rows
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.BottomRow(), 10);
    g.ShowCell(30, 0);
    // Scrolling goes only as far as needed. Row 30 lies below the view and becomes its last row,
    // so the top is 30 - 10 + 1 = 21; row 5 lies above and becomes the first.
    EXPECT_EQ(g.BottomRow(), 30);
    EXPECT_EQ(g.TopRow(), 21);
    g.ShowCell(5, 0);
    EXPECT_EQ(g.TopRow(), 5);
    g.SetTopRow(49);
    // Rows run to 49 and ten fit, so the top stops at 49 - 10 + 1 = 40 and leaves no blank space
    // below.
    EXPECT_EQ(g.TopRow(), 40);
    g.SetRow(2);  // moving the current cell scrolls to it
    EXPECT_EQ(g.TopRow(), 2);
}

}  // namespace
