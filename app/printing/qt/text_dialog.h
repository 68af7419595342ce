// The header and footer editor's Qt widget over TextForm: a small fixed window of its own, shown
// without waiting, with the header and footer boxes (several lines each) under their labels and OK
// and Cancel, each where the form places it. What is typed goes to the form at once. It has no
// close box: only OK and Cancel close it.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "printing/text_form.h"
#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"

class TextDialog : public ModalDialog, public TextView {
    Q_OBJECT
public:
    TextDialog(TextForm& form, PaneHost& main);

    QPlainTextEdit* HeaderBox() const { return header_; }
    QPlainTextEdit* FooterBox() const { return footer_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // FormView: placed under the main window's toolbar, shown and brought to the front.
    void ShowForm() override;
    // TextView
    void FormChanged() override;
    void FormGone() override {}
    void BringToFront() override;

protected:
    // The window manager's close does not close it (Escape is Cancel).
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    TextForm& form_;
    PaneHost& main_;
    QLabel* headerLabel_;
    QPlainTextEdit* header_;
    QLabel* footerLabel_;
    QPlainTextEdit* footer_;
    QPushButton* ok_;
    QPushButton* cancel_;
    ViewLink<TextForm> link_{form_, this};
};
