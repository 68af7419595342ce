// The ration window's Qt widget over RationForm: the caption strip, the ration grid and, below it in
// the frame, the relative-intake grid with the button laid over its third column, each where the
// form's layout puts it. The grids are GridViews of the form's own grids; the button's click goes to
// the form. The widget sits in the main window's left pane and asks the main window to grow when
// the frame would not fit.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "inputs/ration_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/window_views.h"

class RationWidget : public QWidget, public FormView, public RationView {
    Q_OBJECT
public:
    RationWidget(RationForm& form, PaneHost& main);
    ~RationWidget() override;

    // Null once the form has gone.
    RationForm* Form() { return form_; }
    GridView* RationGrid() const { return grid_; }
    GridView* IntakeGrid() const { return intake_; }
    QPushButton* Button() const { return button_; }
    QGroupBox* Frame() const { return frame_; }
    QLabel* CaptionStrip() const { return caption_; }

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
    RationForm* form_;
    PaneHost& main_;
    // The form's grids, kept while the grid views show them.
    std::shared_ptr<Grid> rationGrid_, intakeGrid_;
    QLabel* caption_;
    GridView* grid_;
    QGroupBox* frame_;
    GridView* intake_;
    QPushButton* button_;
    int laidOutHeight_ = -1;
};
