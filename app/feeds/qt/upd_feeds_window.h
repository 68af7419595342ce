// The feed-update window's Qt widget over UpdFeedsForm: a modal dialog over the main window's client
// area with the header grid at the top, the compare grid under it, the picker dropped under the
// header's file-feed cell while the user picks a feed, the buttons in a column at the right and a
// status line with the hint of the current cell. The registry shows it modally; the close box and
// Escape are Cancel.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <functional>

#include "feeds/upd_feeds_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"

class UpdFeedsDialog : public ModalDialog, public UpdFeedsView {
    Q_OBJECT
public:
    UpdFeedsDialog(UpdFeedsForm& form, PaneHost& main);

    // Null once the form has gone.
    GridView* Header() const { return views_[0]; }
    GridView* Compare() const { return views_[1]; }
    GridView* Picker() const { return views_[2]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* KeepButton() const { return keep_; }
    QPushButton* ToggleButton() const { return toggle_; }
    QLabel* Status() const { return status_; }

    // FormView: placed over the main window's client area and brought to the front.
    void ShowForm() override;
    // UpdFeedsView
    void FormChanged() override;
    void FormGone() override;
    void Later(std::function<void()> work) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    UpdFeedsForm& form_;
    GridView* views_[3];
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* keep_;
    QPushButton* toggle_;
    QLabel* status_;
    ViewLink<UpdFeedsForm> link_{form_, this};
};
