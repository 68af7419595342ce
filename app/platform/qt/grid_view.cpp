// The grid view on screen: the model's observer, mouse and key input, the cell editor and drag and
// drop. Painting is in grid_painting.cpp.
#include "platform/qt/grid_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "platform/qt/event_guard.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace {

// Turns Qt's key into the code the model works with; 0 means the key has none, and the callers
// then leave it to ordinary typing. Shift+Tab arrives from Qt as a key of its own and becomes a
// plain Tab, with the direction left to the shift mask.
int KeyCodeOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace:
            return KeyCodeBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return KeyCodeTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return KeyCodeReturn;
        case Qt::Key_Escape:
            return KeyCodeEscape;
        case Qt::Key_Space:
            return KeyCodeSpace;
        case Qt::Key_PageUp:
            return KeyCodePageUp;
        case Qt::Key_PageDown:
            return KeyCodePageDown;
        case Qt::Key_End:
            return KeyCodeEnd;
        case Qt::Key_Home:
            return KeyCodeHome;
        case Qt::Key_Left:
            return KeyCodeLeft;
        case Qt::Key_Up:
            return KeyCodeUp;
        case Qt::Key_Right:
            return KeyCodeRight;
        case Qt::Key_Down:
            return KeyCodeDown;
        case Qt::Key_Insert:
            return KeyCodeInsert;
        case Qt::Key_Delete:
            return KeyCodeDelete;
        default:
            break;
    }
    // Function keys run on from 112 without gaps, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    // Qt numbers digits and letters by their upper-case character codes, so they pass through
    // unchanged: the A key is 65 with or without Shift.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    return 0;
}

// The three modifiers are added as bits, so Ctrl+Shift sets both masks; other modifiers, such as
// the keypad's, are dropped.
int Shift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? ShiftMask : 0) | (m & Qt::ControlModifier ? CtrlMask : 0) |
           (m & Qt::AltModifier ? AltMask : 0);
}

// A button the model has no number for becomes 0, and the press is still reported.
int Button(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return MouseLeft;
        case Qt::RightButton:
            return MouseRight;
        case Qt::MiddleButton:
            return MouseMiddle;
        default:
            return 0;
    }
}

// Copy and move are carried over and a link offer is dropped, so a source that offers nothing else
// comes out as no effect.
int EffectsOf(Qt::DropActions actions) {
    return (actions & Qt::CopyAction ? DropEffectCopy : 0) | (actions & Qt::MoveAction ? DropEffectMove : 0);
}

// Move comes before copy when a handler leaves both bits set. The scroll bit is not looked at, so
// scroll alone means that nothing can be dropped here.
Qt::DropAction ActionOf(int effect) {
    if (effect & DropEffectMove) return Qt::MoveAction;
    if (effect & DropEffectCopy) return Qt::CopyAction;
    return Qt::IgnoreAction;
}

// A text editor over a cell draws a frame of its own: over an empty white cell a frameless one
// would not show at all.
void FrameCellEditor(QLineEdit* edit) {
    // Qt's own frame is switched off so that the style sheet's border is the one line around the
    // text, in the highlight colour.
    edit->setFrame(false);
    edit->setStyleSheet(
        "QLineEdit { border: 1px solid palette(highlight); padding: 0px 1px;"
        " background: palette(base); }");
}

}  // namespace

// The mark of the grid's own row drags. RunQtDrag writes it and the drag events look for it, so
// data of any other kind is turned away.
const char* GridView::DragMimeType() {
    return "application/x-kestrova-grid-rows";
}

// ----- The view ---------------------------------------------------------------------------------

GridView::GridView(QWidget* parent)
    : QAbstractScrollArea(parent), owned_(std::make_unique<Grid>()), model_(owned_.get()) {
    Init();
}

// Shows a model that belongs to someone else; owned_ stays empty. The model is still called when
// the view is destroyed, so it has to live longer than the view, or DropModel must be called
// before it goes.
GridView::GridView(Grid& model, QWidget* parent) : QAbstractScrollArea(parent), model_(&model) {
    Init();
}

GridView::~GridView() {
    // The model may live on and must not report to a view that is gone. The editor is a child of
    // the viewport and is destroyed after this body, so its filter is taken off first and its last
    // events do not reach a half-destroyed view.
    model_->SetObserver(nullptr);
    if (editor_) editor_->removeEventFilter(this);
}

// Parts the view from a model it does not own and gives it an empty one of its own, so model_ is
// never null. It has to be called while the old model still exists, since that is where the
// observer is removed. For an owned model it does nothing.
void GridView::DropModel() {
    if (model_ == owned_.get()) return;
    model_->SetObserver(nullptr);
    // Comes while model_ still names the old grid: giving back the editor's focus can run
    // focusInEvent, which calls the model.
    DropEditor();
    owned_ = std::make_unique<Grid>();
    model_ = owned_.get();
    model_->SetObserver(this);
    viewport()->update();
}

// Shared by both constructors, which must have set model_ before: observer, bars and the first
// Sync all use it.
void GridView::Init() {
    model_->SetObserver(this);
    setFocusPolicy(Qt::StrongFocus);
    // Clicks land on the viewport, but keys and focus are handled by the view itself, so the
    // viewport passes its focus on.
    viewport()->setFocusProxy(this);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The bars count rows and columns, not pixels, so one step is one row or one column.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    // Moves made by the user go to the model. While Sync sets the bars from the model, syncing_
    // stops the same value from being sent back, possibly clipped by a range that is only half
    // updated.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncing_) Guarded([&] { model_->SetTopRow(v); });
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncing_) Guarded([&] { model_->SetLeftCol(v); });
    });
    // Drags go through a replaceable function, so another way of running them can be put in place
    // of Qt's without touching the view.
    DragExecutor = [this](int effects) { return RunQtDrag(effects); };
    // Run directly and not queued, so that the bars, frame and cursor fit the model before the
    // view is first shown.
    Sync();
}

template <class F>
void GridView::Guarded(F&& f) {
    // The work ends at the first error while the event goes on after this call. A local that the
    // work was to set then keeps its starting value, which is why the callers choose those values
    // with care.
    GuardedEvent("", std::forward<F>(f));
}

// Pointer positions cross over to the model in its own unit; the cell found by HitTest goes along
// separately, so the model need not search for it.
float GridView::TwipsX(int x) const {
    return static_cast<float>(twips::FromPixels(x));
}
float GridView::TwipsY(int y) const {
    return static_cast<float>(twips::FromPixels(y));
}

// ----- Observer -------------------------------------------------------------------------------

void GridView::GridChanged() {
    // Scheduled even while Redraw is off: the bars and the model's idea of the view's size have to
    // keep up although no repaint is asked for.
    ScheduleSync();
    if (model_->Redraw()) viewport()->update();
}

void GridView::GridScrolled() {
    ScheduleSync();
    if (model_->Redraw()) viewport()->update();
}

// Joins the changes of one event into one Sync: a loop that sets a hundred cells queues a single
// call. Queuing also lets the model finish its change before it is read, and Qt drops the call if
// the view is destroyed first.
void GridView::ScheduleSync() {
    if (syncPending_) return;
    syncPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Sync(); }, Qt::QueuedConnection);
}

// Carries the model's state over to the widget: bars, frame, enabled state, visibility, drops,
// cursor and editor. It can run at any time, since it reads everything afresh.
void GridView::Sync() {
    // Cleared before the work, so that a change reported during it queues another Sync and is not
    // lost.
    syncPending_ = false;
    syncing_ = true;
    Grid& g = *model_;
    // The size goes to the model first, because the scroll limits read further down are asked for
    // the area as it is now.
    g.SetClientSize(twips::FromPixels(viewport()->width()), twips::FromPixels(viewport()->height()));
    // The first row that scrolls, kept within the grid: 1 fixed and 2 frozen of 10 rows give 3,
    // the same with 2 rows gives 1, and an empty grid gives 0.
    const int firstRow = std::min(g.FixedRows() + g.FrozenRows(), std::max(0, g.Rows() - 1));
    const int firstCol = std::min(g.FixedCols() + g.FrozenCols(), std::max(0, g.Cols() - 1));
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // The maximum is never below the minimum; when the grid fits, both are equal and the bar has
    // nothing to scroll.
    v->setRange(firstRow, std::max(firstRow, g.MaxTopRow()));
    h->setRange(firstCol, std::max(firstCol, g.MaxLeftCol()));
    // One less than the number of rows from top to bottom: with rows 10 to 24 in view a page is
    // 14, so one row of the old page remains as a guide. At least 1, or paging would stand still.
    v->setPageStep(std::max(1, g.BottomRow() - g.TopRow()));
    h->setPageStep(std::max(1, g.RightCol() - g.LeftCol()));
    // Set after the range, since a scroll bar cuts its value to the range it has at that moment.
    v->setValue(g.TopRow());
    h->setValue(g.LeftCol());
    setVerticalScrollBarPolicy((g.ScrollBars() & ScrollBarsVertical) ? Qt::ScrollBarAsNeeded
                                                                     : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((g.ScrollBars() & ScrollBarsHorizontal) ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
    const QFrame::Shape shape = g.BorderStyle() != BorderSingle  ? QFrame::NoFrame
                                : g.Appearance() == Appearance3D ? QFrame::StyledPanel
                                                                 : QFrame::Box;
    // Set only where it differs, so that a Sync which changes nothing about the frame leaves the
    // widget's layout alone.
    if (frameShape() != shape) setFrameShape(shape);
    const QFrame::Shadow shadow = g.Appearance() == Appearance3D ? QFrame::Sunken : QFrame::Plain;
    if (frameShadow() != shadow) setFrameShadow(shadow);
    setEnabled(g.Enabled());
    // Compared with the model's last answer and not with the widget: a view hidden because its
    // window is not shown must not be forced to appear by every Sync.
    if (g.Visible() != lastVisible_) {
        lastVisible_ = g.Visible();
        setVisible(lastVisible_);
    }
    viewport()->setAcceptDrops(g.OLEDropMode() == DropManual);
    setAcceptDrops(g.OLEDropMode() == DropManual);
    switch (g.MousePointer()) {
        case PointerNoDrop:
            viewport()->setCursor(Qt::ForbiddenCursor);
            break;
        case PointerCustom: {
            const QPixmap icon = GridImage(g.MouseIcon());
            // A custom pointer whose image is missing still looks different from the ordinary
            // arrow.
            if (icon.isNull())
                viewport()->setCursor(Qt::OpenHandCursor);
            else
                viewport()->setCursor(QCursor(icon));
            break;
        }
        default:
            viewport()->unsetCursor();
    }
    // Last, because the place of the edited cell depends on the scroll position and on the size of
    // the viewport.
    PlaceEditor();
    syncing_ = false;
}

// Builds one of four editors over the cell: several lines of text, a line with a button, a list,
// or a plain line. What is typed goes to the model through UserEditText, so the model holds the
// current text and the widget can be thrown away at any moment.
void GridView::GridEditorOpened() {
    // An editor left over from an earlier edit goes first, so there is never more than one.
    DropEditor();
    Grid& g = *model_;
    const std::string& list = g.ComboList();
    const QString text = Q(g.EditText());
    QWidget* focusTarget = nullptr;
    if (g.EditMultiLine()) {
        auto* edit = new QPlainTextEdit(viewport());
        edit->setPlainText(text);
        edit->moveCursor(QTextCursor::End);
        // This signal also fires for changes made by the program. It is connected after the first
        // text is set, and GridEditTextSet blocks it, so the model does not hear its own text as
        // typing.
        connect(edit, &QPlainTextEdit::textChanged, this,
                [this, edit] { Guarded([&] { model_->UserEditText(edit->toPlainText().toStdString()); }); });
        editor_ = focusTarget = edit;
    } else if (list == "...") {
        // Here the editor is a box around two widgets: editor_ is the box, which is placed and
        // hidden, and the line inside is the one that takes the focus and the keys.
        auto* box = new QWidget(viewport());
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* edit = new QLineEdit(text, box);
        FrameCellEditor(edit);
        auto* button = new QToolButton(box);
        button->setText("...");
        // A click on the button leaves the focus in the line, so it does not count as leaving the
        // edit.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit);
        layout->addWidget(button);
        // textEdited reports typing and not setText, so texts set by the program need no guard
        // here.
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString& t) { Guarded([&] { model_->UserEditText(t.toStdString()); }); });
        connect(button, &QToolButton::clicked, this,
                [this] { Guarded([&] { model_->EditButtonClicked(); }); });
        // Keys go to the inner line, so the filter that is put on the box further down would not
        // see them.
        edit->installEventFilter(this);
        editor_ = box;
        focusTarget = edit;
    } else if (!list.empty()) {
        // A leading bar means that the user may also type something else: "|Red|Blue" offers Red
        // and Blue with free text, "Red|Blue" just the two.
        const bool editable = list[0] == '|';
        auto* combo = new QComboBox(viewport());
        combo->setEditable(editable);
        QStringList items = Q(editable ? list.substr(1) : list).split('|');
        combo->addItems(items);
        // A text that is not in the list gives -1, which leaves the list without a choice instead
        // of on its first entry.
        combo->setCurrentIndex(items.indexOf(text));
        if (editable) {
            // After the index, since choosing an entry also rewrites the text; in this order a
            // text outside the list survives.
            combo->setEditText(text);
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this](const QString& t) { Guarded([&] { model_->UserEditText(t.toStdString()); }); });
            combo->lineEdit()->installEventFilter(this);
        }
        // Sent when the user picks an entry, also the one already chosen. The pick ends the edit
        // at once, unless the handler of the new text has already ended it.
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            Guarded([&] {
                model_->UserEditText(combo->itemText(index).toStdString());
                if (model_->IsEditing()) model_->CommitEdit();
            });
        });
        editor_ = focusTarget = combo;
        // The list opens at once, as pressing Enter on the cell did; after a click, once the
        // button is up.
        if (QApplication::mouseButtons() != Qt::NoButton) {
            listOnRelease_ = true;
        } else {
            // Put off until the editor has been placed and shown. Tying the call to the combo
            // cancels it if the editor is deleted first.
            QTimer::singleShot(0, combo, [combo] {
                if (combo->isVisible()) combo->showPopup();
            });
        }
    } else {
        auto* edit = new QLineEdit(text, viewport());
        FrameCellEditor(edit);
        // An unchanged text is selected, so typing replaces it. If the edit began with a typed
        // character, say 5 over a cell holding 12, the text is already 5 and the caret goes behind
        // it; selecting it would let the next key wipe it out.
        if (g.EditText() == g.TextMatrix(g.EditRow(), g.EditCol()))
            edit->selectAll();
        else
            edit->end(false);
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString& t) { Guarded([&] { model_->UserEditText(t.toStdString()); }); });
        editor_ = focusTarget = edit;
    }
    editor_->setFont(GridQFont(g.CellFont(g.EditRow(), g.EditCol())));
    editor_->installEventFilter(this);
    // Remembered apart from editor_, because for the button editor the widget to focus is the
    // inner line.
    editorFocus_ = focusTarget;
    // Placed before it is shown and focused, so it does not appear for a moment in the viewport's
    // corner.
    PlaceEditor();
    editor_->show();
    if (focusTarget) focusTarget->setFocus(Qt::OtherFocusReason);
}

// Takes the editor off the screen without committing or cancelling; that is the model's affair.
// Calling it with no editor open is harmless apart from clearing the waiting list.
void GridView::DropEditor() {
    listOnRelease_ = false;
    if (!editor_) return;
    // The editor may hold its window's focus while no window of the program is active: a box that
    // asked about the edit has just gone and the window manager has not given the focus back yet.
    // The grid takes it then too, or the window would come back with the focus on its first control.
    QWidget* windowFocus = window()->focusWidget();
    // Has to be worked out before the editor is hidden, as hiding it moves the focus away.
    const bool hadFocus =
        EditorHasFocus() || (windowFocus && (windowFocus == editor_ || editor_->isAncestorOf(windowFocus)));
    QWidget* old = editor_;
    // Cleared before hiding: the focus-out that hiding causes then finds no editor in eventFilter
    // and is not taken for the user leaving the edit.
    editor_ = nullptr;
    editorFocus_ = nullptr;
    // The filter stays until the editor is gone: the release of the key that closed it still
    // belongs to the edit.
    old->hide();
    old->deleteLater();  // it may be in the middle of its own signal
    if (hadFocus) setFocus(Qt::OtherFocusReason);
}

void GridView::GridEditorClosed() {
    DropEditor();
    viewport()->update();
}

// The program has changed the text during an edit. The widget is brought into line, and where a
// signal could report the change back as the user's input it is blocked.
void GridView::GridEditTextSet() {
    if (!editor_) return;
    const QString text = Q(model_->EditText());
    // The kinds are tried from the outside in. The search for an inner line comes last because an
    // editable list has one as well, which would be found in its place.
    if (auto* e = qobject_cast<QLineEdit*>(editor_)) {
        e->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(editor_)) {
        QSignalBlocker block(c);
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(editor_)) {
        QSignalBlocker block(p);
        p->setPlainText(text);
        p->moveCursor(QTextCursor::End);
    } else if (auto* inner = editor_->findChild<QLineEdit*>()) {
        inner->setText(text);
    }
}

void GridView::GridEditRefused() {
    // After a refused edit the user must be able to correct it, so the focus returns to the widget
    // that takes the typing.
    if (editorFocus_ && !EditorHasFocus()) editorFocus_->setFocus(Qt::OtherFocusReason);
}

// True for the editor itself, for a widget inside it and for the opened list. Leaving out the list
// would make opening it look like leaving the edit.
bool GridView::EditorHasFocus() const {
    QWidget* f = QApplication::focusWidget();
    if (!editor_ || !f) return false;
    if (f == editor_ || editor_->isAncestorOf(f)) return true;
    // The open list of a list editor is a window of its own.
    const auto* combo = qobject_cast<QComboBox*>(editor_);
    return combo && combo->view() && f->window() == combo->view()->window();
}

// Keeps the editor over its cell as the grid scrolls or changes size; Sync calls it for that.
void GridView::PlaceEditor() {
    if (!editor_ || !model_->IsEditing()) return;
    QRect r = CellRect(model_->EditRow(), model_->EditCol());
    // A cell scrolled out of view hides the editor but does not end the edit; once the cell is
    // back in view the editor is shown again with its text.
    if (r.isEmpty()) {
        editor_->hide();
        return;
    }
    // Leaves the grid line at the right and bottom uncovered.
    r.adjust(0, 0, -1, -1);
    // At least four lines high, so in a low row the editor reaches over the rows below.
    if (model_->EditMultiLine()) r.setHeight(std::max(r.height(), 4 * fontMetrics().lineSpacing()));
    editor_->setGeometry(r);
    if (!editor_->isVisible()) editor_->show();
}

void GridView::GridDragStarted(int allowedEffects) {
    if (DragExecutor) DragExecutor(allowedEffects);
}

// Runs the drag to its end: exec returns after the drop or the cancelling, and events, including
// those of this view as a target, are handled meanwhile. Qt disposes of the drag object, and the
// drag owns its data.
int GridView::RunQtDrag(int allowedEffects) {
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // The data carried is the model's Tag, so a target can tell which grid the rows come from.
    mime->setData(DragMimeType(), QByteArray::fromStdString(model_->Tag()));
    drag->setMimeData(mime);
    Qt::DropActions actions;
    if (allowedEffects & DropEffectCopy) actions |= Qt::CopyAction;
    if (allowedEffects & DropEffectMove) actions |= Qt::MoveAction;
    const QPixmap hand = GridImage(model_->MouseIcon());
    if (!hand.isNull()) {
        drag->setDragCursor(hand, Qt::MoveAction);
        drag->setDragCursor(hand, Qt::CopyAction);
    }
    const Qt::DropAction done =
        drag->exec(actions, (actions & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction);
    return EffectsOf(done);
}

void GridView::GridFocusRequested() {
    // A grid told to take the focus while its window is still being built takes it once shown.
    focusWhenShown_ = !isVisible();
    setFocus(Qt::OtherFocusReason);
}

void GridView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // The wish is used up at the first showing, even if the window is not active then, so a later
    // showing does not take the focus unexpectedly.
    if (std::exchange(focusWhenShown_, false) && window()->isActiveWindow()) setFocus(Qt::OtherFocusReason);
}

// ----- Events -----------------------------------------------------------------------------------


void GridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The model learns the new size at once, so that scrolling done before the queued Sync already
    // reckons with it.
    model_->SetClientSize(twips::FromPixels(viewport()->width()), twips::FromPixels(viewport()->height()));
    ScheduleSync();
}

// The base class would shift the pixels by the bar's change, but that change counts rows or
// columns, so the viewport is painted afresh.
void GridView::scrollContentsBy(int, int) {
    viewport()->update();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    // An editor open in another grid is taken before this grid takes the focus or the press: one
    // refused keeps its editor, with the focus, and the press goes no further (nor its release).
    pressRefused_ = false;
    // Starts as refused: if taking the open edits ends in an error, the press is treated like a
    // refused one and does not act on the grid.
    bool taken = false;
    Guarded([&] { taken = Grid::TakeOpenEdits(model_); });
    if (!taken) {
        pressRefused_ = true;
        event->accept();
        return;
    }
    // After the other edits are settled. Taking the focus earlier would draw it away from an
    // editor that is to keep it.
    setFocus(Qt::MouseFocusReason);
    int row = -1, col = -1;
    // Outside the cells both stay -1, and the press is reported all the same.
    HitTest(event->position().toPoint(), row, col);
    const QPoint pos = event->position().toPoint();
    // The starting point from which mouseMoveEvent measures the drag distance.
    pressPos_ = pos;
    Guarded([&] {
        model_->UserMouseDown(Button(event->button()), Shift(event->modifiers()), TwipsX(pos.x()),
                              TwipsY(pos.y()), row, col);
    });
    event->accept();
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    // The release of a refused press is swallowed once, so the model never sees a release without
    // its press.
    if (std::exchange(pressRefused_, false)) {
        event->accept();
        return;
    }
    // The list that had to wait for the button opens now. The cast copes with an editor that has
    // been closed since, or is of another kind.
    if (std::exchange(listOnRelease_, false))
        if (auto* combo = qobject_cast<QComboBox*>(editor_); combo && combo->isVisible()) combo->showPopup();
    const QPoint pos = event->position().toPoint();
    Guarded([&] {
        model_->UserMouseUp(Button(event->button()), Shift(event->modifiers()), TwipsX(pos.x()),
                            TwipsY(pos.y()));
    });
    event->accept();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    // Moves matter only while the left button is down and the model has kept the press as a
    // possible drag; the rest go to the base class.
    if (!(event->buttons() & Qt::LeftButton) || !model_->PressHeldForDrag()) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // A press held for a drag starts it once the pointer has gone the platform's drag distance.
    if ((event->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance())
        Guarded([&] { model_->UserDragMotion(); });
    event->accept();
}

// A double click beside the cells or with another button is accepted without any effect.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    int row = -1, col = -1;
    if (HitTest(event->position().toPoint(), row, col) && event->button() == Qt::LeftButton)
        Guarded([&] { model_->UserDoubleClick(row, col); });
    event->accept();
}

// The order decides who gets a key: an open editor first, then the model's key handling, then the
// window for an unused Escape, and last the start of an edit by typing.
void GridView::keyPressEvent(QKeyEvent* event) {
    if (model_->IsEditing() && editorFocus_) {
        // Keys that reach the grid while its editor is open belong to the editor; one the editor
        // does not take comes back here and stops.
        if (!forwardingKey_) {
            forwardingKey_ = true;
            QApplication::sendEvent(editorFocus_, event);
            forwardingKey_ = false;
        }
        event->accept();
        return;
    }
    const int code = KeyCodeOf(event->key());
    const int shift = Shift(event->modifiers());
    int after = -1;  // no key code of its own (punctuation): only typed
    // The answer is the code as the handlers left it, and 0 means that they swallowed the key; the
    // typing step below is then skipped. -1 lets keys without a code pass that test.
    if (code != 0) Guarded([&] { after = model_->UserKeyDown(code, shift); });
    // An Escape that neither an editor nor the grid's handlers took is the window's: its Cancel.
    if (code == KeyCodeEscape && after == KeyCodeEscape && !model_->IsEditing()) {
        event->ignore();
        return;
    }
    const QString text = event->text();
    // Combinations with Ctrl or Alt are commands, so they do not start an edit even when they
    // carry a character.
    const bool printable = !text.isEmpty() && text[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A typed character opens the editor over the cell, as its first text.
    if (printable && after != 0 && !model_->IsEditing())
        Guarded([&] { model_->UserKeyPress(text.toStdString()); });
    event->accept();
}

void GridView::keyReleaseEvent(QKeyEvent* event) {
    const int code = KeyCodeOf(event->key());
    // Enter closes the editor on the press, the focus comes back to the grid, and the release
    // arrives here. It is reported as the edit's key, or the grid would see the release of a key
    // it was never given.
    if (code != 0 && code == editKeyDown_) {
        editKeyDown_ = 0;
        Guarded([&] { model_->EditKeyUp(code, Shift(event->modifiers())); });
    } else {
        // Keys without a code are reported too, as 0.
        Guarded([&] { model_->UserKeyUp(code, Shift(event->modifiers())); });
    }
    event->accept();
}

void GridView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    Guarded([&] { model_->UserFocusIn(); });
}

void GridView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Three losses do not count as leaving: to the grid's own editor, to a popup, and to another
    // window. In the last two the focus normally returns, and ending the edit would surprise the
    // user.
    if (EditorHasFocus() || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason)
        return;
    Guarded([&] { model_->UserFocusOut(); });
}

// Sees the events of the editor and its parts before they do. Returning true stops an event,
// returning false lets the widget have it; most of the work is deciding that for keys.
bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // Ahead of the test for an open editor, because the release may reach an editor that has
    // already been given up and is waiting for its deletion.
    if (event->type() == QEvent::KeyRelease && editKeyDown_ != 0) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = KeyCodeOf(ke->key());
        if (code == editKeyDown_) {
            editKeyDown_ = 0;
            Guarded([&] { model_->EditKeyUp(code, Shift(ke->modifiers())); });
        }
        return false;
    }
    // Something that is not a widget casts to null, which is inside no editor, so it goes on to
    // the base class.
    if (!editor_ || !(watched == editor_ || editor_->isAncestorOf(qobject_cast<QWidget*>(watched))))
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int code = KeyCodeOf(ke->key());
        // Punctuation and the like is ordinary typing; the model hears of it through the changed
        // text.
        if (code == 0) return false;
        // While the list is open its keys, such as the arrows and Enter, choose within the list
        // and must not end the edit.
        if (auto* combo = qobject_cast<QComboBox*>(editor_); combo && combo->view()->isVisible())
            return false;
        const int shift = Shift(ke->modifiers());
        // The handler can replace the code, so the first one is kept to tell afterwards whether it
        // did.
        const int original = code;
        // Noted before the model acts, since the action may close the editor and the release then
        // comes by another way. It is the pressed key, not a replaced one, that will be released.
        editKeyDown_ = code;
        Grid::EditKeyAction action = Grid::EditKeyAction::None;
        Guarded([&] { action = model_->EditKeyDown(code, shift); });
        if (code == 0) return true;  // a handler swallowed it
        switch (action) {
            case Grid::EditKeyAction::Commit:
                Guarded([&] { model_->CommitEdit(); });
                return true;
            case Grid::EditKeyAction::Cancel:
                Guarded([&] { model_->CancelEdit(); });
                return true;
            case Grid::EditKeyAction::CommitAndMove: {
                bool done = false;
                Guarded([&] { done = model_->CommitEdit(); });
                // Tab leaves the grid for the next control, or the previous one with Shift.
                // Another key, such as an arrow, is handed to the grid as if pressed there, which
                // moves the current cell. A refused commit does neither, so the user stays in the
                // edit.
                if (done && code == KeyCodeTab)
                    focusNextPrevChild(!(shift & ShiftMask));
                else if (done)
                    Guarded([&] { model_->UserKeyDown(code, shift); });
                return true;
            }
            case Grid::EditKeyAction::Insert:
                // The line break typed as Return is left to the widget; if another key was turned
                // into one, it is put in by hand and that key is stopped.
                if (original == KeyCodeReturn) return false;  // the editor breaks the line itself
                if (auto* text = qobject_cast<QPlainTextEdit*>(editor_)) text->insertPlainText("\n");
                return true;
            case Grid::EditKeyAction::None:
                return code != original;  // a key the handler replaced is not typed
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(event);
        if (fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason) return false;
        // Qt has already recorded the new focus widget when this event arrives, so this is where
        // the focus went; it is null if no widget of the program has it.
        QWidget* next = QApplication::focusWidget();
        const bool stays = next && (next == this || next == viewport() ||
                                    (editor_ && editor_->isAncestorOf(next)) || next == editor_);
        // The focus went to another control. A press on a grid, a button, a box or a menu takes every
        // open editor itself before it acts; this take is for the control that does nothing of the
        // kind (a box typed into), and comes once the press is over and what it did is done.
        if (!stays) TakeAfterFocusLeft(model_->EditTries());
    }
    return false;
}

// Ends an edit whose focus has gone elsewhere, but later and after looking again. The count of
// tries is passed along as it was at that moment, so a change shows that someone else has dealt
// with the edit meanwhile.
void GridView::TakeAfterFocusLeft(int tries) {
    const bool pressing = QApplication::mouseButtons() != Qt::NoButton;
    // While a button is held it looks again after 50 milliseconds; otherwise it runs as soon as
    // the events already waiting are done. The call lapses if the view is destroyed.
    QTimer::singleShot(pressing ? 50 : 0, this, [this, tries] {
        // Tried since (by the press's or the command's own take, whose refusal has been said once),
        // taken, or the focus is back: nothing to do.
        if (!model_->IsEditing() || model_->EditTries() != tries || EditorHasFocus() || hasFocus()) return;
        // A button can still be down, or down again, when the timer fires; the wait then starts
        // over with the same count.
        if (QApplication::mouseButtons() != Qt::NoButton) {
            TakeAfterFocusLeft(tries);
            return;
        }
        Guarded([&] { model_->UserFocusOut(); });
    });
}

// ----- Drag and drop ----------------------------------------------------------------------------

void GridView::dragEnterEvent(QDragEnterEvent* event) {
    // Foreign data, or a grid that does not handle drops itself, ends the matter here and the
    // model hears nothing of it.
    if (!event->mimeData()->hasFormat(DragMimeType()) || model_->OLEDropMode() != DropManual) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    int row = -1, col = -1;
    HitTest(pos, row, col);
    // Kept for dragLeaveEvent, whose event carries no position.
    lastDragRow_ = row;
    lastDragCol_ = col;
    // What the source allows goes in and what the handler permits comes out. If the handler fails,
    // the offer stands as it was.
    int effect = EffectsOf(event->possibleActions());
    Guarded([&] {
        effect = model_->UserDragOver(DragEnter, Button(Qt::LeftButton), Shift(event->modifiers()),
                                      TwipsX(pos.x()), TwipsY(pos.y()), row, col, effect);
    });
    // Accepted even with no effect, so that the moves over the grid still arrive.
    event->setDropAction(ActionOf(effect));
    event->accept();
}

void GridView::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint pos = event->position().toPoint();
    int row = -1, col = -1;
    HitTest(pos, row, col);
    lastDragRow_ = row;
    lastDragCol_ = col;
    int effect = EffectsOf(event->possibleActions());
    Guarded([&] {
        effect = model_->UserDragOver(DragOverState, Button(Qt::LeftButton), Shift(event->modifiers()),
                                      TwipsX(pos.x()), TwipsY(pos.y()), row, col, effect);
    });
    // The handler asks for scrolling with a bit in the effect. Near the top or bottom edge, within
    // the height of one text line, each move shifts the view by one row; with a height of 15 that
    // is y below 15, or beyond the viewport's height less 15.
    if (effect & DropEffectScroll) {
        const int edge = fontMetrics().height();
        Guarded([&] {
            if (pos.y() < edge)
                model_->SetTopRow(model_->TopRow() - 1);
            else if (pos.y() > viewport()->height() - edge)
                model_->SetTopRow(model_->TopRow() + 1);
        });
    }
    const Qt::DropAction action = ActionOf(effect);
    // Ignoring a move shows the user that nothing can be dropped at this place; the next move asks
    // again.
    if (action == Qt::IgnoreAction) {
        event->ignore();
    } else {
        event->setDropAction(action);
        event->accept();
    }
}

// Lets the handler undo what it showed during the drag. The position is given as 0, and the cell
// is the last one the pointer was over, or -1 if there was none.
void GridView::dragLeaveEvent(QDragLeaveEvent* event) {
    Guarded([&] {
        model_->UserDragOver(DragLeave, Button(Qt::LeftButton), 0, 0, 0, lastDragRow_, lastDragCol_,
                             DropEffectNone);
    });
    event->accept();
}

// The model does the actual work in UserDragDrop. The action set from its answer is what the
// source's exec returns, so a handler that moved rows has to answer with move for the source to
// know.
void GridView::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(DragMimeType())) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    int row = -1, col = -1;
    HitTest(pos, row, col);
    int effect = EffectsOf(event->possibleActions());  // the handler learns what the source allows
    Guarded([&] {
        effect = model_->UserDragDrop(Button(Qt::LeftButton), Shift(event->modifiers()), TwipsX(pos.x()),
                                      TwipsY(pos.y()), row, col, effect);
    });
    const Qt::DropAction action = ActionOf(effect);
    // Without an effect the drop counts as refused, and the source is told that nothing was done.
    if (action == Qt::IgnoreAction) {
        event->ignore();
    } else {
        event->setDropAction(action);
        event->accept();
    }
}
