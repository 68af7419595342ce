/*
 * Drives a shown GridView with simulated clicks and keys and checks what arrives in its Grid
 * model, in the program's handlers and in the editor widget. Input goes to the viewport or the
 * open editor, the view turns it into model calls and handler calls, and the tests read the cells
 * or a log of the handlers. Pending Qt events are processed after input so that its effects are
 * complete before anything is checked. Message boxes are scripted, and their answers must be
 * queued before the action that raises them. The last tests check geometry and the drawn picture
 * pixel by pixel.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <stdexcept>

#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/qt/grid_view.h"
#include "platform/run_time_error.h"
#include "platform/twips.h"
#include "scripted_ui_fixture.h"

namespace {

// A shown, editable grid: a heading row and four rows of name and amount.
class GridViewTest : public ScriptedUITest {
protected:
    // The base class comes first because it prepares the scripted message boxes. The resolution is
    // set before the view exists, as sizes in twips depend on it: at 96 dots per inch a pixel is
    // 15 twips. The window is activated and given the focus since key events need it.
    void SetUp() override {
        ScriptedUITest::SetUp();
        twips::SetLogicalDpi(96);
        view = std::make_unique<GridView>();
        view->resize(400, 300);
        Grid& g = view->Model();
        g.SetRows(5);
        g.SetCols(3);
        g.SetFixedRows(1);
        g.SetEditable(EditableKbdMouse);
        g.SetTextMatrix(0, 1, "Feed");
        g.SetTextMatrix(0, 2, "Amount");
        const char* names[] = {"Barley", "Corn silage", "Hay", "Soy meal"};
        for (int r = 1; r <= 4; ++r) {
            // Column 0 holds each row's own number as text. The drag test later reads it to tell
            // which rows were dragged.
            g.SetTextMatrix(r, 0, std::to_string(r));
            g.SetTextMatrix(r, 1, names[r - 1]);
            g.SetTextMatrix(r, 2, "10.500");
        }
        view->show();
        view->activateWindow();
        view->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The view goes first, while the message box script is still in place, and the events it
        // leaves behind are processed before the base class takes that script down.
        view.reset();
        QApplication::processEvents();
        ScriptedUITest::TearDown();
    }

    Grid& g() { return view->Model(); }
    // In viewport coordinates, and only useful for a visible cell: a hidden or scrolled-away cell
    // has an empty rectangle.
    QPoint Center(int row, int col) { return view->CellRect(row, col).center(); }
    void Click(int row, int col, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, Center(row, col));
        QApplication::processEvents();
    }
    // The target is the view while no edit is open and the editor widget once there is one, since
    // the editor has the keyboard from then on.
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(target, key, mods);
        QApplication::processEvents();
    }
    // The handlers keep a reference to the log, so it must outlive their use. They replace
    // whatever was set before, so a test that needs its own version of one has to assign it after
    // this call.
    void Record(std::vector<std::string>& log) {
        g().BeforeEdit = [&log](int, int, bool&) { log.push_back("before"); };
        g().StartEdit = [&log](int, int, bool&) { log.push_back("start"); };
        g().ChangeEdit = [&log] {
            // Runs of changes are logged once. Typing 12.3456 changes the text seven times but
            // leaves a single entry, so the expected order does not depend on the number of keys.
            if (log.empty() || log.back() != "change") log.push_back("change");
        };
        g().ValidateEdit = [&log](int, int, bool&) { log.push_back("validate"); };
        g().AfterEdit = [&log](int, int) { log.push_back("after"); };
    }

    std::unique_ptr<GridView> view;
};

TEST_F(GridViewTest, EditEventsRunInOrderAndTheRewrittenTextLandsInTheCell) {
    std::vector<std::string> log;
    Record(log);
    // Replaces the logging handler and keeps its entry. The text is rewritten during validation,
    // before it is stored: 12.3456 in the three-decimal mask of 10.500 becomes 12.346. Had the
    // rewriting raised another ChangeEdit, the log would show a change after validate.
    g().ValidateEdit = [&](int, int, bool&) {
        log.push_back("validate");
        g().SetEditText(FormatNumber(ParseNumber(g().EditText()), MakeNumberMask("10.500")));
    };
    Click(1, 2);
    Key(view.get(), Qt::Key_Return);
    // The cast gives null both when no editor is open and when it is of another kind, so the
    // ASSERT below covers both.
    auto* edit = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "10.500");
    edit->selectAll();
    QTest::keyClicks(edit, "12.3456");
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(view->Editor(), nullptr);
    EXPECT_EQ(g().TextMatrix(1, 2), "12.346");
    EXPECT_EQ(log, (std::vector<std::string>{"before", "start", "change", "validate", "after"}));
}

TEST_F(GridViewTest, AnErrorInAProgramHandlerIsShownAndNeverEscapesIntoQt) {
    g().Click = [] { throw RunTimeError(errSubscriptOutOfRange); };
    g().DblClick = [] { throw std::runtime_error("The ration window is gone"); };
    // One answer for each of the two errors that are to be shown.
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);

    Click(2, 1);
    // Cleared first, so that a single click reported along with the double click cannot throw
    // again and add a box of its own.
    g().Click = nullptr;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, Center(2, 1));
    QApplication::processEvents();

    ASSERT_EQ(ui.Log.size(), 2u);
    // A run-time error is shown with its number before the text, while another exception shows
    // just its what().
    EXPECT_EQ(ui.Log[0].Prompt, "9 - Subscript out of range");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    EXPECT_EQ(ui.Log[1].Prompt, "The ration window is gone");
    // With no box to show it in, the error goes to the log and the view goes on.
    ui::SetUI(nullptr);
    g().Click = [] { throw RunTimeError(errObjectNotSet); };
    Click(3, 1);
    // The script is put back before the log is read and before the fixture ends.
    ui::SetUI(&ui);
    // The click moved the current cell to row 3 although its handler threw, and no further box was
    // logged.
    EXPECT_EQ(g().Row(), 3);
    EXPECT_EQ(ui.Log.size(), 2u);
}

TEST_F(GridViewTest, AValidationVetoKeepsTheEditorOpenWithTheTypedText) {
    ui.AnswerMsgBox(ui::AnswerOK);
    g().ValidateEdit = [&](int, int, bool& cancel) {
        if (!IsNumeric(g().EditText())) {
            ui::UI().MsgBox("Type a number.", ui::MsgExclamation, "Amount");
            // Setting cancel is the veto. It keeps the edit open and the cell at its old text, so
            // the user can correct what was typed.
            cancel = true;
        }
    };
    Click(2, 2);
    QTest::keyClicks(view.get(), "abc");  // typing over the cell opens the editor
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "abc");
    Key(edit, Qt::Key_Return);
    // The editor is asked for again instead of relying on the earlier pointer, because the
    // question is whether the view still has one open.
    ASSERT_NE(view->Editor(), nullptr);
    EXPECT_TRUE(g().IsEditing());
    EXPECT_EQ(qobject_cast<QLineEdit*>(view->Editor())->text(), "abc");
    EXPECT_EQ(g().TextMatrix(2, 2), "10.500");
}

TEST_F(GridViewTest, EscapeRestoresTheCellsText) {
    std::vector<int> keysUp;
    g().KeyUpEdit = [&](int, int, int key, int) { keysUp.push_back(key); };
    Click(3, 1);
    Key(view.get(), Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "Straw");
    // The model's edit text follows the typing, which makes the next check meaningful: Escape has
    // to discard a text that had already reached the model.
    EXPECT_EQ(g().EditText(), "Straw");
    Key(edit, Qt::Key_Escape);
    EXPECT_FALSE(g().IsEditing());
    EXPECT_EQ(g().TextMatrix(3, 1), "Hay");
    // The release of Escape still reaches KeyUpEdit as the last key, even though that keystroke
    // ends the edit. The ASSERT keeps back() from being called on an empty vector.
    ASSERT_FALSE(keysUp.empty());
    EXPECT_EQ(keysUp.back(), KeyCodeEscape);
}

TEST_F(GridViewTest, AComboListOffersItsItemsWhenTheCellBecomesCurrent) {
    std::vector<std::string> log;
    Record(log);
    // Overrides the logging handler set by Record. The list is given in BeforeEdit, early enough
    // to decide which kind of editor is made, and the bars split it into three items.
    g().BeforeEdit = [&](int, int c, bool&) {
        log.push_back("before");
        if (c == 2) g().SetComboList("a|b|c");
    };
    // The program opens the list as soon as the cell is current (no Enter sent).
    g().RowColChange = [&] {
        // Without the check for an open edit, a change of cell reported during an edit would try
        // to start another one.
        if (g().Col() == 2 && !g().IsEditing()) g().EditCell();
    };
    Click(4, 2);
    auto* combo = qobject_cast<QComboBox*>(view->Editor());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "a");
    EXPECT_EQ(combo->itemText(2), "c");
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentIndex(1);
    // Qt emits activated only when a user picks an item, not when the index is set by code, so the
    // signal is sent by hand. It is this that commits the choice, with no Return needed.
    emit combo->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(g().TextMatrix(4, 2), "b");
    EXPECT_FALSE(g().IsEditing());
    EXPECT_EQ(log, (std::vector<std::string>{"before", "start", "change", "validate", "after"}));
}

TEST_F(GridViewTest, ACheckCellTogglesWithoutValidation) {
    std::vector<std::string> log;
    Record(log);
    g().SetCellChecked(2, 1, 2, 1, CheckUnchecked);
    int state = 0;
    g().CheckToggled = [&](int, int, int s) { state = s; };
    Click(2, 1);
    EXPECT_EQ(g().CellChecked(2, 1), CheckChecked);
    EXPECT_EQ(state, CheckChecked);
    EXPECT_EQ(view->Editor(), nullptr);
    // A toggle goes through the start and end of an edit but skips change and validate, and no
    // editor widget appears.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "start", "after"}));
    Click(2, 1);
    EXPECT_EQ(g().CellChecked(2, 1), CheckUnchecked);
}

// The handler tears down the grid while the view is still finishing the edit that called it. The
// view must not go on with the old row, column or editor after the handler returns.
TEST_F(GridViewTest, AModelRebuiltFromInsideItsOwnAfterEditDoesNotUpsetTheView) {
    int rebuilds = 0;
    g().AfterEdit = [&](int, int) {
        ++rebuilds;
        // The window refills everything, with fewer rows, and opens the next edit itself.
        g().SetRedraw(false);
        // Going to 0 rows and columns removes the cell being committed. The new grid of 3 by 2 has
        // no cell (4, 2) at all, so any later use of the old position would be out of range.
        g().SetRows(0);
        g().SetCols(0);
        g().SetRows(3);
        g().SetCols(2);
        g().SetFixedRows(1);
        g().SetTextMatrix(1, 1, "fresh");
        g().SetRedraw(true);
        g().EditCell(1, 1);
    };
    Click(4, 2);
    Key(view.get(), Qt::Key_Return);
    auto* edit = qobject_cast<QLineEdit*>(view->Editor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "7");
    Key(edit, Qt::Key_Return);
    QApplication::processEvents();
    // One commit, one call. The edit opened by the handler is still open and has not been
    // committed by the rest of the old one.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(g().Rows(), 3);
    ASSERT_NE(view->Editor(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(view->Editor())->text(), "fresh");
    // The editor must lie over the new cell and not where the old one was.
    EXPECT_TRUE(view->CellRect(1, 1).intersects(view->Editor()->geometry()));
    view->repaint();  // paints the new grid
}

// Stands outside the fixture because it needs two grids in one window. Moving the focus is the
// only thing that ends the edit here, with no Return sent, and it must validate and store as
// Return does.
TEST(GridViewFocus, MovingTheFocusToAnotherGridCommitsTheEdit) {
    QWidget window;
    // Both grids are children of the window, which deletes them.
    auto* first = new GridView(&window);
    auto* second = new GridView(&window);
    first->setGeometry(0, 0, 300, 200);
    second->setGeometry(0, 210, 300, 200);
    Grid& g = first->Model();
    g.SetRows(3);
    g.SetCols(2);
    g.SetEditable(EditableKbdMouse);
    g.SetTextMatrix(2, 1, "Corn silage");
    std::vector<std::string> log;
    g.ValidateEdit = [&](int, int, bool&) { log.push_back("validate"); };
    g.AfterEdit = [&](int, int) { log.push_back("after"); };
    window.show();
    window.activateWindow();
    // Over as soon as the window is active; the limit is for a machine busy with other work.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60000));
    first->setFocus();
    ASSERT_TRUE(g.EditCell(2, 1));
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(first->Editor());
    ASSERT_NE(edit, nullptr);
    // The commit depends on the editor losing the focus, so it must have it first or the test
    // would prove nothing.
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, "Oats");
    second->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.TextMatrix(2, 1), "Oats");
    EXPECT_EQ(log, (std::vector<std::string>{"validate", "after"}));
}

TEST_F(GridViewTest, TheEditButtonReportsItsClick) {
    // The list text "..." asks for an editor with a button instead of a drop-down list.
    g().BeforeEdit = [&](int, int, bool&) { g().SetComboList("..."); };
    int clicked = -1;
    g().CellButtonClick = [&](int r, int) { clicked = r; };
    Click(3, 1);
    Key(view.get(), Qt::Key_Return);
    ASSERT_NE(view->Editor(), nullptr);
    // The button is a child inside the editor widget, so it is searched for and not obtained by a
    // cast.
    auto* button = view->Editor()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(clicked, 3);
}

TEST_F(GridViewTest, MultiLineEditorBreaksLinesOnEnterAndCommitsOnCtrlEnter) {
    // Asked for in BeforeEdit, so the choice is made before the editor widget is created.
    g().BeforeEdit = [&](int, int, bool&) { g().SetEditMultiLine(true); };
    Click(1, 1);
    Key(view.get(), Qt::Key_Return);
    auto* edit = qobject_cast<QPlainTextEdit*>(view->Editor());
    ASSERT_NE(edit, nullptr);
    // The typed text follows the existing one, so the cell ends up as Barley rolled, a line break
    // and second.
    QTest::keyClicks(edit, " rolled");
    Key(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "second");
    EXPECT_TRUE(g().IsEditing());
    Key(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(g().IsEditing());
    EXPECT_EQ(g().TextMatrix(1, 1), "Barley rolled\nsecond");
}

TEST_F(GridViewTest, AnInProcessDragOfSelectedRowsDeliversTheDropRow) {
    GridPrefs prefs;
    GridView target;
    target.resize(400, 300);
    target.Model().SetRows(6);
    target.Model().SetCols(2);
    target.Model().SetFixedRows(1);
    target.Model().SetOLEDropMode(DropManual);
    target.show();
    QApplication::processEvents();

    // The source grid selects rows by colour and starts the drag before the mouse-down.
    g().SetSelectionMode(SelectionListBox);
    g().SetColHidden(0, true);
    std::string dragBuffer;
    g().BeforeMouseDown = [&](int button, int, float, float, bool& cancel) {
        // Other buttons and columns are left to the grid. When BeginGridDrag answers 1 the press
        // is cancelled, so it does not reduce the selection to the one row under the pointer.
        if (button != MouseLeft || g().Col() != 1) return;
        if (BeginGridDrag(g(), 1, g().Cols() - 1) == 1) cancel = true;
    };
    g().SelChange = [&] { PaintSelectedGridRows(g()); };
    g().OLEStartDrag = [&](int& effects) {
        // The source offers copy and move together, and the target's handler must receive both.
        effects = DropEffectCopy | DropEffectMove;
        dragBuffer = "r";
        // Adds the text of column 0 for each selected row, which works although the column is
        // hidden. Rows 1 and 2 give r, tab, 1, tab, 2.
        for (int r : g().SelectedRowList()) dragBuffer += "\t" + g().TextMatrix(r, 0);
    };
    int dropRow = -1, dropEffect = -1;
    target.Model().OLEDragDrop = [&](int& effect, int, int, float, float) {
        // The drop row is read from the target's mouse position, so the view has to update that
        // position before it calls the handler.
        dropRow = target.Model().MouseRow();
        dropEffect = effect;
    };
    // Stands in for the platform's drag loop: enter, move over row 3, drop there.
    view->DragExecutor = [&](int allowed) {
        QMimeData mime;
        mime.setData(GridView::DragMimeType(), "0");
        const QPoint at = target.CellRect(3, 1).center();
        // Translates the grid's effect bits to Qt's actions one by one, with IgnoreAction
        // contributing nothing to the combination.
        const Qt::DropActions actions = (allowed & DropEffectCopy ? Qt::CopyAction : Qt::IgnoreAction) |
                                        (allowed & DropEffectMove ? Qt::MoveAction : Qt::IgnoreAction);
        // Qt expects a drag to enter a widget before it moves and drops there, so the three events
        // are sent in that order at the same point.
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &enter);
        QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &move);
        QDropEvent drop(QPointF(at), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &drop);
        return drop.isAccepted() ? 2 : 0;
    };

    Click(1, 1);
    Click(2, 1, Qt::ControlModifier);
    ASSERT_EQ(g().SelectedRowList(), (std::vector<int>{1, 2}));
    ASSERT_TRUE(g().IsRowPainted(1));
    // The drag starts once the pointer has moved the drag distance with the button down.
    const QPoint away = Center(2, 1) + QPoint(0, QApplication::startDragDistance() + 2);
    // Only the press, with no release, so that the pointer can travel with the button held down.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, Center(2, 1));
    EXPECT_TRUE(dragBuffer.empty()) << "the press dragged before the pointer moved";
    QTest::mouseMove(view->viewport(), away);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, away);
    QApplication::processEvents();
    EXPECT_EQ(dragBuffer, "r\t1\t2");
    EXPECT_EQ(dropRow, 3);
    EXPECT_EQ(dropEffect & (DropEffectCopy | DropEffectMove), DropEffectCopy | DropEffectMove);
    EXPECT_EQ(g().MousePointer(), PointerCustom);
}

TEST_F(GridViewTest, FrozenColumnsStayAndHiddenOnesTakeNoRoom) {
    g().SetCols(12);
    g().SetFrozenCols(2);
    g().SetColHidden(0, true);
    // Taken before scrolling, to be compared with the same cell afterwards. Columns 0 and 1 are
    // frozen and column 0 is hidden, so column 1 starts at the left edge.
    const QRect frozen = view->CellRect(1, 1);
    EXPECT_TRUE(view->CellRect(1, 0).isEmpty());
    EXPECT_EQ(frozen.left(), 0);
    g().SetLeftCol(6);
    QApplication::processEvents();
    EXPECT_EQ(view->CellRect(1, 1), frozen);
    EXPECT_TRUE(view->CellRect(1, 3).isEmpty());  // scrolled away
    // QRect::right() is the last pixel inside the rectangle, so the neighbouring column begins one
    // further on.
    EXPECT_EQ(view->CellRect(1, 6).left(), frozen.right() + 1);
    int row = -1, col = -1;
    // HitTest must undo CellRect for a scrolled column, giving back the same row and column.
    ASSERT_TRUE(view->HitTest(view->CellRect(2, 6).center(), row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 6);
}

TEST_F(GridViewTest, ThePictureShowsTheWholeGridWithMergesBordersChecksAndShading) {
    Grid& m = g();
    m.SetRows(30);  // taller than the window
    // At 15 twips to the pixel, 1500 is 100 pixels and 300 is 20. Cell (r, c) therefore starts at
    // x = 100c and y = 20r, and the pixel positions checked below rest on this.
    m.SetColWidth(-1, 1500);
    m.SetRowHeight(-1, 300);
    m.SetGridLines(GridLinesFlat);
    m.SetGridColor(RGB(0, 200, 0));
    m.SetBackColor(RGB(255, 255, 255));
    m.SetBackColorFixed(RGB(192, 192, 192));
    m.SetBackColorSel(RGB(0, 0, 160));
    m.SetBorderStyle(BorderNone);
    // The two heading cells get the same text, and together with the merge settings for row 0 they
    // are drawn as one.
    m.SetTextRange(0, 1, 0, 2, "Ration");
    m.SetMergeCells(MergeRestrictRows);
    m.SetMergeRow(0, true);
    m.SetCellBorder(0, 0, 0, 2, ColorBlack, -1, -1, -1, 1, -1, -1);
    m.SetCellChecked(3, 0, 3, 0, CheckChecked);
    m.PaintCells(2, 1, 2, 2, CellRole::ReadOnly);
    m.PaintCells(4, 0, 4, 2, CellRole::Selected);
    const QImage picture = GridPicture(m);
    picture.save("grid_picture.png");  // kept beside the test for a look
    EXPECT_EQ(picture.width(), 3 * 100);
    // 600 pixels, twice the height of the view, so the picture cannot be just what is visible on
    // screen.
    EXPECT_EQ(picture.height(), 30 * 20);
    const auto at = [&](int x, int y) { return QColor(picture.pixel(x, y)); };
    // x 190 is near the right end of column 1, clear of the text, and y 45 lies in row 2, which
    // starts at 40. The next point, y 85, is in row 4.
    EXPECT_EQ(at(190, 45), QColor(192, 192, 192));  // read-only
    EXPECT_EQ(at(190, 85), QColor(0, 0, 160));      // painted selected
    EXPECT_EQ(at(150, 165), QColor(255, 255, 255));
    // x 199 is the last pixel of column 1 and carries its grid line. The same x in row 0 falls
    // inside the merged heading.
    EXPECT_EQ(at(199, 165), QColor(0, 200, 0));  // a grid line between normal cells ...
    EXPECT_NE(at(199, 3), QColor(0, 200, 0));    // ... none inside the merged heading
    // y 19 is the last pixel row of the heading. The border is checked under column 0 and under
    // the merged part.
    EXPECT_EQ(at(50, 19), QColor(0, 0, 0));      // the border under the heading
    EXPECT_EQ(at(250, 19), QColor(0, 0, 0));
    // The check box: dark marks inside its square at the left of the cell.
    int dark = 0;
    // Row 3 starts at y 60, so the square from (3, 62) to (18, 77) covers the box at the left of
    // cell (3, 0). Counting dark pixels avoids depending on the exact shape of the tick.
    for (int x = 3; x < 19; ++x)
        for (int y = 62; y < 78; ++y) dark += QColor(picture.pixel(x, y)).lightness() < 100;
    EXPECT_GT(dark, 10);
    // Rendering for print draws the same.
    QImage print(picture.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn on it.
    print.fill(Qt::white);
    QPainter p(&print);
    RenderGrid(p, m, QPoint(0, 0));
    // The painter has to be finished before the image is compared.
    p.end();
    EXPECT_EQ(print, picture);
}

}  // namespace
