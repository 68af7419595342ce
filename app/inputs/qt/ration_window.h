// The ration window's Qt widget over RationForm: the caption strip, the ration grid and, below it in
// the frame, the relative-intake grid with the button laid over its third column, each where the
// form's layout puts it. The grids are the kit's views of the form's own grids; the button's click
// goes to the form. The widget sits in the main window's left pane, shows its status texts in the
// main window's status bar (it has no status line of its own) and asks the main window to grow
// when the frame would not fit.
#pragma once

#include <QGroupBox>
#include <QPushButton>

#include "inputs/ration_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"

class RationWindowView : public PaneWindow, public RationView {
    Q_OBJECT
public:
    RationWindowView(RationForm& form, PaneHost& main);

    RationForm& Form() { return form_; }
    // Null once the form has gone.
    GridView* RationGrid() const { return grid_; }
    GridView* IntakeGrid() const { return intake_; }
    QPushButton* Button() const { return button_; }
    QGroupBox* Frame() const { return frame_; }

    // FormView: shows the window in its pane, laid out, with the ration grid in the focus.
    void ShowForm() override;

    // RationView
    void FormGone() override;
    RationSurroundings Surroundings() const override;
    void GrowMainWindow(int twips) override;
    void FormChanged() override;
    void ShowStatus(const std::string& text) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    RationForm& form_;
    PaneHost& main_;
    GridView* grid_;
    QGroupBox* frame_;
    GridView* intake_;
    QPushButton* button_;
    int laidOutHeight_ = -1;
    ViewLink<RationForm> link_{form_, this};
};
