// The About window's Qt widget: a fixed dialog beside the main window, not modal, with the
// program's icon, the texts of AboutForm, an etched line, OK (Enter and Esc) and System Info.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "shell/about_form.h"
#include "shell/qt/window_views.h"

class AboutWindow : public QDialog, public FormView {
    Q_OBJECT
public:
    AboutWindow(AboutForm& form, QWidget* parent);

    AboutForm& Form() { return form_; }
    // The form's texts into the labels, then shown, not modal.
    void ShowForm() override;
    QPushButton* OkButton() const { return ok_; }
    QPushButton* SysInfoButton() const { return sysInfo_; }
    QLabel* VersionLabel() const { return version_; }

private:
    AboutForm& form_;
    QLabel* title_;
    QLabel* description_;
    QLabel* disclaimer_;
    QLabel* version_;
    QPushButton* ok_;
    QPushButton* sysInfo_;
};
