/*
 * Shows SelectForm as a modal dialog of fixed size. FormChanged copies the form's texts, enabled
 * states and placed rectangles into the widgets, and the buttons call the form's click handlers,
 * so the dialog keeps no ticks or answers itself. ToolbarHeight is the one measurement it hands
 * back for the form's layout.
 */
#include "feeds/qt/select_window.h"

#include <QToolBar>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "shell/qt/pane_window.h"

// Members are built in the order the class declares them, so frame_ must stay declared before
// grid_, which takes it as parent.
SelectDialog::SelectDialog(SelectForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()),
      form_(form),
      frame_(new QGroupBox(this)),
      grid_(new GridView(form.vsgSelect, frame_)),
      checkAll_(new QPushButton(this)),
      remove_(new QPushButton(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    // A fixed dialog without a close box, minimise or maximise button or taskbar entry.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    for (QPushButton* button : {checkAll_, remove_, ok_, cancel_}) button->setAutoDefault(false);
    Connect(checkAll_, &QPushButton::clicked, form_, &SelectForm::CheckAllClick);
    Connect(remove_, &QPushButton::clicked, form_, &SelectForm::RemoveClick);
    Connect(ok_, &QPushButton::clicked, form_, &SelectForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &SelectForm::CancelClick, OpenEdits::TakeOthers);
    // Escape: Cancel, unless a button closed the form already.
    Connect(this, &QDialog::rejected, form_, &SelectForm::CancelClick, OpenEdits::TakeOthers);
}

// In twips, and 0 when there is no parent or it holds no toolbar; the form puts the window three
// toolbar heights down.
int SelectDialog::ToolbarHeight() const {
    const QWidget* main = parentWidget();
    const QToolBar* toolbar = main ? main->findChild<QToolBar*>() : nullptr;
    return toolbar ? twips::FromPixels(toolbar->height()) : 0;
}

void SelectDialog::ShowForm() {
    // Texts, size and position are set first, so the dialog comes up already in place.
    FormChanged();
    ModalDialog::ShowForm();
}

void SelectDialog::FormChanged() {
    if (!FormAlive() || !grid_) return;
    const SelectForm& f = form_;
    const FormTexts& t = f.Texts;
    setWindowTitle(Q(f.Caption()));
    frame_->setTitle(Q(t.Grd0));
    ok_->setText(Q(t.Cmd0));
    cancel_->setText(Q(t.Cmd1));
    checkAll_->setText(Q(f.CheckAllCaption));
    remove_->setText(Q(t.Fra2));
    ok_->setToolTip(Q(t.TT0));
    cancel_->setToolTip(Q(t.TT1));
    checkAll_->setToolTip(QString());
    remove_->setToolTip(Q(t.Fra3));
    QFont bold = font();
    if (!f.ButtonFont.empty()) bold.setFamily(Q(f.ButtonFont));
    bold.setBold(true);
    for (QWidget* control : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(checkAll_),
                             static_cast<QWidget*>(remove_), static_cast<QWidget*>(ok_),
                             static_cast<QWidget*>(cancel_)})
        control->setFont(bold);
    ok_->setEnabled(f.OkEnabled);
    remove_->setEnabled(f.RemoveEnabled);
    checkAll_->setEnabled(f.CheckAllEnabled);

    const SelectLayout& at = f.Placed;
    frame_->setGeometry(Pixels(at.Frame));
    // Relative to the frame, the list's parent; the frame and the buttons are placed relative to
    // the dialog.
    grid_->setGeometry(Pixels(at.Grid));
    checkAll_->setGeometry(Pixels(at.CheckAll));
    remove_->setGeometry(Pixels(at.Remove));
    ok_->setGeometry(Pixels(at.OK));
    cancel_->setGeometry(Pixels(at.Cancel));
    const QRect window = Pixels(at.Window);
    setFixedSize(window.size());
    // The placed window is an offset from the main window: with that at (100, 80), an offset of
    // (4, 90) puts the dialog at (104, 170).
    if (const QWidget* main = parentWidget()) move(main->geometry().topLeft() + window.topLeft());
}

void SelectDialog::FormGone() {
    // The list reads the form's grid until it is deleted.
    delete grid_;
    // FormChanged tests this pointer and does nothing from now on.
    grid_ = nullptr;
}
