#include "shell/qt/modal_dialog.h"

#include <QPointer>

ModalDialog::ModalDialog(QWidget* parent, ChildWindow* form, std::weak_ptr<const int> formLife)
    : QDialog(parent), KitWidget(*this, form, std::move(formLife)) {}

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
