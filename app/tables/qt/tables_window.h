// The tables window's Qt widget over TablesForm, in the main window's right pane: the kit's caption
// strip, the feed-set combo box and the three buttons on the top row (constants and feed tables),
// the tab strip, the head grid above the table grid in the tab strip's client area, and the status
// bar of one inset panel, each placed where the form's layout puts it. One widget serves the three
// views; its controls reach the form through the kit (Connect, OnForm) and the form's changes come
// back through TablesView. Every text it shows is the form's.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTabBar>
#include <array>

#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"
#include "tables/tables_form.h"

class TablesWindowView : public PaneWindow, public TablesView {
    Q_OBJECT
public:
    TablesWindowView(TablesForm& form, PaneHost& main);
    ~TablesWindowView() override;

    QTabBar* TabStrip() const { return tabs_; }
    QPushButton* Button(int index) const { return buttons_[size_t(index)]; }
    QComboBox* Combo() const { return combo_; }
    // Null once the form has gone.
    GridView* HeadGrid() const { return head_; }
    GridView* TableGrid() const { return table_; }

    // FormView: shown in its pane, laid out.
    void ShowForm() override;
    // TablesView
    void FormChanged() override;
    void FormGone() override;
    void GridOrigin(int index, int& x, int& y) const override;

    // Room for the tab strip and a few columns of a report: what the pane keeps at the least.
    QSize minimumSizeHint() const override { return {360, 240}; }
    QSize sizeHint() const override { return {900, 600}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void EditsRefused() override { FormChanged(); }

private:
    TabMeasures Measure() const;
    void LayOutForm();
    void ShowTabs();
    void Place();

    TablesForm& form_;
    QTabBar* tabs_;
    QFrame* page_;
    QComboBox* combo_;
    std::array<QPushButton*, 3> buttons_;
    GridView* head_;
    GridView* table_;
    bool layingOut_ = false;
    bool showingTabs_ = false;
    ViewLink<TablesForm> link_{form_, this};
};
