/*
 * Shows UpdFeedsForm as a resizable modal dialog with three grids. The form supplies texts, states
 * and grid contents, but the geometry is worked out here: Arrange runs after each FormChanged and
 * each resize, from the button hints, the header's row heights and the dialog's size. Button
 * clicks go to the form, and Later lets work run after the current event. FormGone deletes the
 * views, and the null first view then turns FormChanged and Arrange into no-ops.
 */
#include "feeds/qt/upd_feeds_window.h"

#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace {

// In pixels; half of it separates OK from Cancel and lies under the status line.
constexpr int kGap = 8;

}  // namespace

// The views are stored as header, compare, picker, and the rest of the class relies on the
// positions 0, 1 and 2.
UpdFeedsDialog::UpdFeedsDialog(UpdFeedsForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()),
      form_(form),
      views_{new GridView(form.vsgUpdFeeds[UpdFeedsForm::kHeader], this),
             new GridView(form.vsgUpdFeeds[UpdFeedsForm::kCompare], this),
             new GridView(form.vsgUpdFeeds[UpdFeedsForm::kPicker], this)},
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)),
      keep_(new QPushButton(this)),
      toggle_(new QPushButton(this)),
      status_(new QLabel(this)) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setSizeGripEnabled(true);
    for (QPushButton* button : {ok_, cancel_, keep_, toggle_}) button->setAutoDefault(false);
    status_->setFrameShape(QFrame::StyledPanel);
    views_[2]->hide();
    Connect(ok_, &QPushButton::clicked, form_, &UpdFeedsForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &UpdFeedsForm::CancelClick, OpenEdits::TakeOthers);
    Connect(keep_, &QPushButton::clicked, form_, &UpdFeedsForm::KeepCurrentValuesClick);
    Connect(toggle_, &QPushButton::clicked, form_, &UpdFeedsForm::ToggleClick);
    // The close box and Escape: Cancel, unless OK or Cancel closed the form already.
    Connect(this, &QDialog::rejected, form_, &UpdFeedsForm::CancelClick, OpenEdits::TakeOthers);
}

void UpdFeedsDialog::ShowForm() {
    // Must come before the resize below: its Arrange sets the minimum width that the resize reads.
    FormChanged();
    // Over the main window's client area.
    if (const QWidget* main = parentWidget()) {
        const auto* window = qobject_cast<const QMainWindow*>(main);
        const QWidget* client = window ? window->centralWidget() : nullptr;
        // In screen coordinates, since the dialog is a window of its own. Without a central widget
        // the whole parent is covered.
        const QRect area = client ? QRect(client->mapToGlobal(QPoint(0, 0)), client->size())
                                  : QRect(main->mapToGlobal(QPoint(0, 0)), main->size());
        // At least 400 pixels high: an area of 700 by 350 gives a dialog of 700 by 400.
        resize(std::max(area.width(), minimumWidth()), std::max(area.height(), 400));
        move(area.topLeft());
    } else {
        resize(900, 640);
    }
    ModalDialog::ShowForm();
}

void UpdFeedsDialog::FormChanged() {
    if (!FormAlive() || !views_[0]) return;
    const UpdFeedsForm& f = form_;
    const FormTexts& t = f.Texts;
    setWindowTitle(Q(f.Caption()));
    ok_->setText(Q(t.Cmd0));
    cancel_->setText(Q(t.Cmd1));
    keep_->setText(Q(t.Fra2));
    toggle_->setText(Q(f.ToggleCaption));
    ok_->setToolTip(Q(t.TT0));
    cancel_->setToolTip(Q(t.TT1));
    keep_->setToolTip(Q(t.Grd2));
    toggle_->setToolTip(Q(f.ToggleTip));
    QFont bold = font();
    bold.setBold(true);
    for (QPushButton* button : {ok_, cancel_, keep_, toggle_}) button->setFont(bold);
    ok_->setEnabled(f.OkEnabled);
    status_->setText(Q(f.StatusText));
    views_[2]->setVisible(f.PickerShown);
    // Last, because the button and status hints it measures depend on the texts and the bold font
    // just set.
    Arrange();
}

void UpdFeedsDialog::FormGone() {
    // The views read the form's grids until they are deleted.
    for (GridView*& view : views_) {
        // The loop variable is a reference, so the null lands in views_ itself, where the checks
        // look for it.
        delete view;
        view = nullptr;
    }
}

void UpdFeedsDialog::Later(std::function<void()> work) {
    // A zero timer fires once control is back in the event loop. With the dialog as its context,
    // the work is dropped if the dialog is deleted first.
    QTimer::singleShot(0, this, [this, work = std::move(work)] { OnForm(work); });
}

void UpdFeedsDialog::resizeEvent(QResizeEvent* event) {
    ModalDialog::resizeEvent(event);
    Arrange();
}

// The buttons in a column at the right, the header at the top left as high as its three rows, the
// compare grid under it down to the status line, and the picker under the header's file-feed cell.
void UpdFeedsDialog::Arrange() {
    if (!views_[0]) return;
    int buttonWidth = 0;
    for (QPushButton* button : {ok_, cancel_, keep_, toggle_})
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    const int buttonHeight = ok_->sizeHint().height();
    const int statusHeight = status_->sizeHint().height();
    const int left = kGap, top = kGap;
    // The three gaps lie left of the grids, between grids and buttons, and at the right edge: a
    // width of 900 with buttons of 120 leaves 756.
    const int gridWidth = std::max(100, width() - 3 * kGap - buttonWidth);
    const Grid& head = views_[0]->Model();
    int headHeight = 0;
    for (int r = 0; r < head.Rows(); ++r) headHeight += twips::ToPixels(head.RowHeight(r));
    // Room for a horizontal scroll bar, which would otherwise cover part of the last row.
    headHeight += views_[0]->horizontalScrollBar()->sizeHint().height();
    views_[0]->setGeometry(left, top, gridWidth, headHeight);
    const int compareTop = top + headHeight + kGap;
    // With a height of 640 and a status line of 20, the grid ends at 604 and the status line runs
    // from 616 to 636. In a low window the grid still keeps 50 pixels.
    views_[1]->setGeometry(left, compareTop, gridWidth,
                           std::max(50, height() - compareTop - statusHeight - 2 * kGap));
    status_->setGeometry(0, height() - statusHeight - kGap / 2, width(), statusHeight);

    const int x = width() - kGap - buttonWidth;
    ok_->setGeometry(x, top, buttonWidth, buttonHeight);
    cancel_->setGeometry(x, top + buttonHeight + kGap / 2, buttonWidth, buttonHeight);
    toggle_->setGeometry(x, compareTop + buttonHeight + kGap, buttonWidth, buttonHeight);
    keep_->setGeometry(x, compareTop + 2 * (buttonHeight + kGap), buttonWidth, buttonHeight);
    // Leaves the grids 200 pixels at the narrowest: buttons of 120 give a minimum of 344.
    setMinimumWidth(buttonWidth + 3 * kGap + 200);

    if (form_.PickerShown) {
        // The cell's rectangle is offset by the header's position to get dialog coordinates.
        // QRect's bottom is the last pixel inside, hence the 1 added below.
        const QRect cell = views_[0]->CellRect(2, 2);
        const Grid& picker = views_[2]->Model();
        const int pickerWidth = twips::ToPixels(picker.ColWidth(0) + picker.ColWidth(1)) +
                                views_[2]->verticalScrollBar()->sizeHint().width() + 4;
        // Between 1 and 12 rows high: an empty list still shows one row's height, and a list of 30
        // shows 12 and scrolls.
        const int rows = std::min(12, std::max(1, picker.Rows()));
        const int rowHeight = twips::ToPixels(picker.DefaultRowHeight());
        views_[2]->setGeometry(views_[0]->x() + cell.left(), views_[0]->y() + cell.bottom() + 1, pickerWidth,
                               rows * rowHeight + 4);
        // The picker overlaps the compare grid, so it must be on top. Each Arrange while it is
        // open also gives it the focus again.
        views_[2]->raise();
        views_[2]->setFocus();
    }
}
