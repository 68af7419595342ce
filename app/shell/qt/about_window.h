// The About window's Qt widget: a dialog on the kit (shell/qt/modal_dialog.h) beside the main
// window, shown without waiting, with the program's icon, the texts of AboutForm, an etched line,
// OK (Enter and Esc) and System Info, each where the form places it.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "shell/about_form.h"
#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"

class AboutWindowView : public ModalDialog, public FormWidget {
    Q_OBJECT
public:
    AboutWindowView(AboutForm& form, PaneHost& main);

    AboutForm& Form() { return form_; }
    // The form's texts into the labels, then shown, not modal.
    void ShowForm() override;
    QPushButton* OkButton() const { return ok_; }
    QPushButton* SysInfoButton() const { return sysInfo_; }
    QLabel* VersionLabel() const { return version_; }
    // FormWidget: the texts again; nothing to let go of.
    void FormChanged() override;
    void FormGone() override {}

private:
    AboutForm& form_;
    QLabel* title_;
    QLabel* description_;
    QLabel* disclaimer_;
    QLabel* version_;
    QPushButton* ok_;
    QPushButton* sysInfo_;
    ViewLink<AboutForm> link_{form_, this};
};
