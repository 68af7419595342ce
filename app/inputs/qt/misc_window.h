// The farm, environment and management window's Qt widget over MiscForm: OK and Cancel on the top
// edge, the grid below them and a status bar of one inset panel at the bottom, each placed where
// the form's layout puts it. A pane has no title bar, so the window's picture and caption stand at
// the left of the buttons. Clicks go to the form; the form's changes come back through MiscView.
#pragma once

#include <QPushButton>

#include "inputs/misc_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"

class MiscWindowView : public PaneWindow, public MiscView {
    Q_OBJECT
public:
    // main: the parent, and what the grid pop-up menu's position is measured from.
    MiscWindowView(MiscForm& form, PaneHost& main);

    MiscForm& Form() { return form_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // Null once the form has gone.
    GridView* GridWidget() const { return grid_; }

    // FormView: shown in its pane, laid out.
    void ShowForm() override;
    // MiscView
    void FormChanged() override;
    void GridOrigin(int& x, int& y) const override;
    void FormGone() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutForm();
    void Place();

    MiscForm& form_;
    QWidget* main_;
    QPushButton* ok_;
    QPushButton* cancel_;
    GridView* grid_;
    ViewLink<MiscForm> link_{form_, this};
};
