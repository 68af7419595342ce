// The About window's Qt widget: a fixed dialog beside the main window, not modal, with the
// program's icon, the texts of AboutForm, an etched line, OK (Enter and Esc) and System Info.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "shell/about_form.h"

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent);

    AboutForm& Form() { return form_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* SysInfoButton() const { return sysInfo_; }
    QLabel* VersionLabel() const { return version_; }

private:
    AboutForm form_;
    QLabel* version_;
    QPushButton* ok_;
    QPushButton* sysInfo_;
};
