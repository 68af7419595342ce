#include "shell/qt/modal_dialog.h"

#include <QPointer>

ModalDialog::ModalDialog(QWidget* parent, std::weak_ptr<const int> formLife)
    : QDialog(parent), formLife_(std::move(formLife)), tracksForm_(!formLife_.expired()) {}

void ModalDialog::ShowForm() {
    show();
    raise();
    activateWindow();
}

void ModalDialog::RunModal() {
    setModal(true);
    // exec returns when the dialog is deleted while it waits; nothing of it is touched after that.
    QPointer<ModalDialog> self(this);
    exec();
    if (self) setModal(false);
}
