// The Qt kit's base of every dialog (a window that stands beside the main window rather than in a
// pane: About, the rounding options, the check-lists and the editors to come), the widget of a form
// on the shell's kit.
//
// One modal protocol: a window shown modal (WindowRegistry::Show(window, true)) is a ModalDialog and
// is waited for in QDialog::exec, the dialog's own nested event loop, which returns when the dialog
// is done or deleted (a form that unloads deletes its widget later, possibly while the loop still
// runs). No other code of the program runs a modal loop of its own: the main window hands a modal
// window to RunModal and refuses a widget that is not a ModalDialog. The same dialog may also be
// shown without waiting (About), through ShowForm.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "shell/qt/window_views.h"

class ModalDialog : public QDialog, public FormView, protected GuardedHandlers {
    Q_OBJECT
public:
    // formLife: the form's Life() (shell/window_form.h); empty for a form not on the kit.
    explicit ModalDialog(QWidget* parent, std::weak_ptr<const int> formLife = {});

    // False once the form has gone (always true for a form not on the kit).
    bool FormAlive() const { return !tracksForm_ || !formLife_.expired(); }
    // FormView: shown beside the main window, not waited for.
    void ShowForm() override;
    // Shown and waited for until the dialog is done or gone: the one modal wait.
    void RunModal();

private:
    std::weak_ptr<const int> formLife_;
    bool tracksForm_;
};
