// The preferences dialog's Qt widget over PrefForm: a fixed window of its own beside the main
// window, shown without waiting, with Reset, OK and Cancel along the top, the frame holding the
// preferences grid and a status line with the hint of the current cell, each where the form places
// it. It has no close box: only OK and Cancel close it.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/qt/grid_view.h"
#include "printing/pref_form.h"
#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"

class PrefDialog : public ModalDialog, public PrefView {
    Q_OBJECT
public:
    PrefDialog(PrefForm& form, PaneHost& main);

    // Null once the form has gone.
    GridView* Grid() const { return view_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ResetButton() const { return reset_; }
    QGroupBox* Frame() const { return frame_; }
    QLabel* Status() const { return status_; }

    // FormView: placed on the main window's client area and brought to the front.
    void ShowForm() override;
    // PrefView
    void FormChanged() override;
    void FormGone() override;
    PrefSurroundings Surroundings() const override;
    void Later(std::function<void()> work) override;
    void BringToFront() override;

protected:
    // The window manager's close does not close it (Escape is Cancel).
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void Arrange();

    PrefForm& form_;
    PaneHost& main_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* reset_;
    QGroupBox* frame_;
    GridView* view_;
    QLabel* status_;
    int placedLayout_ = -1;
    ViewLink<PrefForm> link_{form_, this};
};
