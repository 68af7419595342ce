// The dialog window's Qt widget over DialogForm, in the main window's right pane: the caption strip
// with the view's picture, caption and close box, OK and Cancel at the top right, the tab strip of
// the views that have tabs, the main grid (with the parameter grid below it where a view shows it)
// and a status bar of one inset panel, each where the form's layout puts it. Clicks and tab changes
// go to the form; the form's changes come back through DialogFormView.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <QTabBar>
#include <array>

#include "dialogs/dialog_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"

class DialogWindowView : public PaneWindow, public DialogFormView {
    Q_OBJECT
public:
    DialogWindowView(DialogForm& form, PaneHost& main);

    DialogForm& Form() { return form_; }
    QPushButton* Button(int index) const { return buttons_[size_t(index)]; }
    QTabBar* TabStrip() const { return tabs_; }
    // Null once the form has gone.
    GridView* MainGridView() const { return grids_[0]; }
    GridView* ParameterGridView() const { return grids_[2]; }

    // FormView: shown in its pane, laid out, the main grid in the focus.
    void ShowForm() override;
    // DialogFormView
    void FormChanged() override;
    void FormGone() override;
    void GridOrigin(int index, int& x, int& y) const override;

    QSize minimumSizeHint() const override { return {320, 200}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void EditsRefused() override { FormChanged(); }

private:
    DialogMeasures Measure() const;
    void LayOutForm();
    void ShowTabs();
    void Place();

    DialogForm& form_;
    QWidget* main_;
    std::array<QPushButton*, 2> buttons_;
    QTabBar* tabs_;
    QFrame* page_;
    std::array<GridView*, 3> grids_;
    bool layingOut_ = false;
    bool showingTabs_ = false;
    ViewLink<DialogForm> link_{form_, this};
};
