#include "printing/qt/text_dialog.h"

#include <QCloseEvent>
#include <QToolBar>

#include "platform/qt/qt_text.h"
#include "platform/twips.h"
#include "shell/qt/pane_window.h"

TextDialog::TextDialog(TextForm& form, PaneHost& main)
    : ModalDialog(form, &main.HostWindow()),
      form_(form),
      main_(main),
      headerLabel_(new QLabel(this)),
      header_(new QPlainTextEdit(this)),
      footerLabel_(new QLabel(this)),
      footer_(new QPlainTextEdit(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    const TextLayout& at = form_.Placed;
    setFixedSize(Pixels(at.Window).size());
    headerLabel_->setGeometry(Pixels(at.HeaderLabel));
    header_->setGeometry(Pixels(at.Header));
    footerLabel_->setGeometry(Pixels(at.FooterLabel));
    footer_->setGeometry(Pixels(at.Footer));
    ok_->setGeometry(Pixels(at.Ok));
    cancel_->setGeometry(Pixels(at.Cancel));
    headerLabel_->setBuddy(header_);
    footerLabel_->setBuddy(footer_);
    for (QPushButton* button : {ok_, cancel_}) button->setAutoDefault(false);
    // What is typed goes to the form as it is typed; the boxes show the form's texts (FormChanged).
    Connect(
        header_, &QPlainTextEdit::textChanged,
        [this] { form_.SetHeaderText(header_->toPlainText().toStdString()); }, OpenEdits::Leave);
    Connect(
        footer_, &QPlainTextEdit::textChanged,
        [this] { form_.SetFooterText(footer_->toPlainText().toStdString()); }, OpenEdits::Leave);
    Connect(ok_, &QPushButton::clicked, form_, &TextForm::OkClick);
    Connect(cancel_, &QPushButton::clicked, form_, &TextForm::CancelClick, OpenEdits::TakeOthers);
    // Tab goes on to the next control, as in every dialog; Escape is Cancel.
    for (QPlainTextEdit* box : {header_, footer_}) box->setTabChangesFocus(true);
    SetCancelButton(cancel_);
}

void TextDialog::ShowForm() {
    FormChanged();
    // Beside the main window's left edge, three toolbar heights down from the screen's top.
    QWidget& host = main_.HostWindow();
    const QToolBar* toolbar = host.findChild<QToolBar*>();
    const int toolbarHeight = toolbar ? toolbar->height() : 0;
    move(host.frameGeometry().left() + twips::ToPixels(50), 3 * toolbarHeight);
    ModalDialog::ShowForm();
}

void TextDialog::FormChanged() {
    if (!FormAlive()) return;
    const FormTexts& t = form_.Texts;
    setWindowTitle(Q(form_.Caption()));
    headerLabel_->setText(Q(t.Fra0));
    footerLabel_->setText(Q(t.Fra1));
    ok_->setText(Q(t.Cmd0));
    ok_->setToolTip(Q(t.TT0));
    cancel_->setText(Q(t.Cmd1));
    cancel_->setToolTip(Q(t.TT1));
    // The form holds what was typed, so an editor shown again keeps it.
    for (const auto& [box, text] : {std::pair{header_, &form_.HeaderText}, std::pair{footer_, &form_.FooterText}})
        if (box->toPlainText() != Q(*text)) box->setPlainText(Q(*text));
}

void TextDialog::BringToFront() {
    if (!isVisible()) return;
    raise();
    activateWindow();
}

void TextDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}
