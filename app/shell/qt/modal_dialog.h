// The Qt kit's base of every dialog (a window that stands beside the main window rather than in a
// pane: About, the rounding options, the check-lists and the editors to come), the widget of a form
// on the shell's kit, reaching its form as every widget does (KitWidget: Connect, OnForm).
//
// One modal protocol: a window is shown modal only through WindowRegistry::ShowModal (shell/
// window_registry.h), which runs its set-up, loads it, shows it and returns its DialogAnswer once it
// has closed. Its widget is a ModalDialog and is waited for in QDialog::exec, the dialog's own nested
// event loop, which returns when the dialog is done or deleted (a form that unloads deletes its
// widget later, possibly while the loop still runs). No other code of the program runs a modal loop
// of its own: the main window hands a modal window to RunModal and refuses a widget that is not a
// ModalDialog. The same dialog may also be shown without waiting (About), through ShowForm.
//
// Its keyboard is every window's (WindowKeys): the control with the focus is marked, Escape is the
// dialog's Cancel, and F1 asks for the help of the window in use, as the main window's Help does.
#pragma once

#include <QDialog>
#include <memory>

#include "shell/qt/kit_widget.h"
#include "shell/qt/window_keys.h"
#include "shell/qt/window_views.h"

class ModalDialog : public QDialog, public FormView, public KitWidget {
    Q_OBJECT
public:
    // The widget of the form, beside parent.
    template <class Form>
    ModalDialog(Form& form, QWidget* parent) : ModalDialog(parent, &form, form.Life()) {}
    // A dialog without a form (formLife empty), or one not yet made from its form. The second goes
    // with KitWidget::Guarded.
    explicit ModalDialog(QWidget* parent, std::weak_ptr<const int> formLife = {})
        : ModalDialog(parent, nullptr, std::move(formLife)) {}

    // FormView: shown beside the main window, not waited for.
    void ShowForm() override;
    // Shown and waited for until the dialog is done or gone: the one modal wait.
    void RunModal();
    WindowKeys& Keys() { return keys_; }

protected:
    // The button Escape presses, for a dialog whose Cancel is not its rejection (reject()); without
    // one Escape rejects the dialog, as a dialog's close box does.
    void SetCancelButton(QAbstractButton* button) { keys_.SetCancelButton(button); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    ModalDialog(QWidget* parent, ChildWindow* form, std::weak_ptr<const int> formLife);

    WindowKeys keys_{*this};
};
