#include "shell/qt/modal_dialog.h"

#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

#include "records/keys.h"
#include "shell/command_dispatcher.h"

ModalDialog::ModalDialog(QWidget* parent, ChildWindow* form, std::weak_ptr<const int> formLife)
    : QDialog(parent), KitWidget(*this, form, std::move(formLife)) {
    // The main window's F1 is not reached from a window of its own: the same help request here.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { OnForm([] { DoCommand(cmdkey::kHelp, -1); }); });
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && keys_.PressCancel()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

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
