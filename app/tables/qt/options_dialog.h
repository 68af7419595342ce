// The rounding dialog's Qt widget over OptionsForm: a fixed modal dialog with the two choices, the
// list of units beside "to nearest", OK and Cancel, each where the form's layout puts it and each
// showing the form's texts. The registry shows it modally; OK and Cancel go to the form, which
// closes the dialog; the dialog's close box and Escape are Cancel.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"
#include "shell/window_form.h"
#include "tables/options_form.h"

class OptionsDialog : public ModalDialog, public FormWidget {
    Q_OBJECT
public:
    OptionsDialog(OptionsForm& form, PaneHost& main);

    QRadioButton* Option(int index) const { return index == 0 ? same_ : nearest_; }
    QComboBox* Units() const { return units_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // FormView: the form's texts and state shown; the registry then runs the dialog modally.
    void ShowForm() override;
    // FormWidget
    void FormChanged() override;
    void FormGone() override {}

private:
    OptionsForm& form_;
    ViewLink<OptionsForm> link_{form_, this};
    QGroupBox* frame_;
    QRadioButton* same_;
    QRadioButton* nearest_;
    QComboBox* units_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
