/*
 * Shows the preferences form in a window and passes button clicks back to it. The form holds the
 * texts, the status line and the layout; FormChanged copies them into the widgets and ends in
 * Arrange, which sets sizes and place. Surroundings reports the measured window sizes in the other
 * direction, in twips.
 */
#include "printing/qt/pref_dialog.h"

#include <QCloseEvent>
#include <QTimer>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "records/globals.h"
#include "shell/main_module.h"
#include "shell/qt/pane_window.h"

PrefDialog::PrefDialog(PrefForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()),
      form_(form),
      main_(main),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)),
      reset_(new QPushButton(this)),
      frame_(new QGroupBox(this)),
      view_(new GridView(form.vsgPref, frame_)),
      status_(new QLabel(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    // Otherwise Qt lets Enter press an auto-default button, such as Reset, while the user works in
    // the grid.
    for (QPushButton* button : {ok_, cancel_, reset_}) button->setAutoDefault(false);
    status_->setFrameShape(QFrame::Panel);
    status_->setFrameShadow(QFrame::Sunken);
    Connect(ok_, &QPushButton::clicked, form_, &PrefForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &PrefForm::CancelClick, OpenEdits::TakeOthers);
    SetCancelButton(cancel_);
    Connect(reset_, &QPushButton::clicked, form_, &PrefForm::ResetClick);
}

void PrefDialog::ShowForm() {
    FormChanged();
    ModalDialog::ShowForm();
    // The first layout once the window manager has framed the window.
    Later([this] { form_.ResizePreferences(); });
}

void PrefDialog::FormChanged() {
    if (!FormAlive() || !view_) return;
    const FormTexts& t = form_.Texts;
    setWindowTitle(Q(form_.Caption()));
    ok_->setText(Q(t.Cmd0));
    ok_->setToolTip(Q(t.TT0));
    cancel_->setText(Q(t.Cmd1));
    cancel_->setToolTip(Q(t.TT1));
    reset_->setText(Q(t.Fra0));
    reset_->setToolTip(Q(t.Fra1));
    frame_->setTitle(Q(t.Fra2));
    // The buttons and the frame in the screen font, bold.
    QFont bold = font();
    bold.setFamily(Q(g::Prefs.FontName()));
    bold.setBold(true);
    for (QWidget* control : std::initializer_list<QWidget*>{ok_, cancel_, reset_, frame_}) control->setFont(bold);
    view_->setFont(font());
    status_->setText(Q(form_.StatusText));
    Arrange();
}

// The grid view was built over the form's own grid, so it goes now and not with the dialog. The
// null pointer makes a later FormChanged return early.
void PrefDialog::FormGone() {
    delete view_;
    view_ = nullptr;
}

PrefSurroundings PrefDialog::Surroundings() const {
    PrefSurroundings around;
    if (QWidget* area = main_.PaneArea())
        around.MainInnerHeight = twips::FromPixels(area->height()) + static_cast<int>(g::HScrollHeight);
    // Until the window is shown its frame geometry has no frame in it, so the stored caption
    // height stands in.
    if (isVisible()) {
        around.BorderWidth = twips::FromPixels(frameGeometry().width() - width());
        around.BorderHeight = twips::FromPixels(frameGeometry().height() - height());
    } else {
        around.BorderHeight = static_cast<int>(g::CaptionHeight);
    }
    // At least 375 twips: a size hint of 300 gives 375, one of 420 stays 420.
    around.StatusHeight = std::max(375, twips::FromPixels(status_->sizeHint().height()));
    return around;
}

// Runs once control is back in the event loop; with the dialog as context, Qt drops the call if
// the dialog is destroyed first.
void PrefDialog::Later(std::function<void()> work) {
    QTimer::singleShot(0, this, [this, work = std::move(work)] { OnForm(work); });
}

void PrefDialog::BringToFront() {
    if (!isVisible()) return;
    raise();
    activateWindow();
}

// An ignored event also makes a close() call from code leave the window open.
void PrefDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

// Every piece where the form's layout puts it; the window at its place on the main window's client
// area.
void PrefDialog::Arrange() {
    const PrefLayout& at = form_.Placed;
    setFixedSize(Pixels(at.Window).size());
    ok_->setGeometry(Pixels(at.Ok));
    cancel_->setGeometry(Pixels(at.Cancel));
    reset_->setGeometry(Pixels(at.Reset));
    frame_->setGeometry(Pixels(at.Frame));
    view_->setGeometry(Pixels(at.Grid));
    const int statusHeight = twips::ToPixels(at.StatusHeight);
    status_->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // Moves only for a new layout count, so a mere change of text leaves the window where the user
    // dragged it.
    if (placedLayout_ == form_.Layouts) return;
    placedLayout_ = form_.Layouts;
    if (QWidget* area = main_.PaneArea()) {
        const QPoint origin = area->mapToGlobal(QPoint(0, 0));
        move(origin + QPoint(twips::ToPixels(at.Window.Left), twips::ToPixels(at.Window.Top)));
    }
}
