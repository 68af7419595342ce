// The rounding dialog's Qt widget over OptionsForm: a fixed modal dialog with the two choices, the
// list of units beside "to nearest", OK and Cancel. The registry shows it modally; OK and Cancel go
// to the form, which closes the dialog; the dialog's close box and Escape are Cancel.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "shell/qt/window_views.h"
#include "tables/options_form.h"

class OptionsDialog : public QDialog, public FormView, public FormWidget {
    Q_OBJECT
public:
    OptionsDialog(OptionsForm& form, QWidget* parent);
    ~OptionsDialog() override;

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
    bool FormAlive() const { return !life_.expired(); }

    OptionsForm& form_;
    std::weak_ptr<const int> life_;
    QRadioButton* same_;
    QRadioButton* nearest_;
    QComboBox* units_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
