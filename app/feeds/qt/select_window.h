// The check-list window's Qt widget over SelectForm: a fixed modal dialog with no close box, the
// list with its tick boxes in a frame, and Check All, Remove, OK and Cancel in a column at its right,
// each where the form's layout puts it. The registry shows it modally; the buttons go to the form,
// which closes the dialog; Escape is Cancel.
#pragma once

#include <QGroupBox>
#include <QPushButton>

#include "feeds/select_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/modal_dialog.h"
#include "shell/qt/pane_host.h"

class SelectDialog : public ModalDialog, public SelectView {
    Q_OBJECT
public:
    SelectDialog(SelectForm& form, PaneHost& main);

    // Null once the form has gone.
    GridView* List() const { return grid_; }
    QGroupBox* Frame() const { return frame_; }
    QPushButton* CheckAllButton() const { return checkAll_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // FormView: laid out on the main window and brought to the front.
    void ShowForm() override;
    // SelectView
    void FormChanged() override;
    void FormGone() override;
    int ToolbarHeight() const override;

private:
    SelectForm& form_;
    QGroupBox* frame_;
    GridView* grid_;
    QPushButton* checkAll_;
    QPushButton* remove_;
    QPushButton* ok_;
    QPushButton* cancel_;
    ViewLink<SelectForm> link_{form_, this};
};
