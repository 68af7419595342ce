// The feed window's Qt widget over FeedForm, in the main window's right pane: the caption strip with
// the close box, then the header grid with OK and Cancel at its right, the tab strip with the tab
// grid under it, and the status line of cell hints, each where the form's layout puts them. Clicks,
// tabs and the close box go to the form.
#pragma once

#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include "feeds/feed_form.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/pane_host.h"
#include "shell/qt/pane_window.h"

class FeedWindowView : public PaneWindow, public FeedView {
    Q_OBJECT
public:
    FeedWindowView(FeedForm& form, PaneHost& main);

    // Null once the form has gone.
    GridView* HeaderGrid() const { return grids_[0]; }
    GridView* TabGrid() const { return grids_[1]; }
    QTabBar* Tabs() const { return tabs_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // FormView: shown in its pane and laid out.
    void ShowForm() override;
    // FeedView
    void FormChanged() override;
    void FormGone() override;
    FeedSurroundings Surroundings() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void EditsRefused() override { FormChanged(); }

private:
    void Sync();
    void SyncTabs();

    FeedForm& form_;
    PaneHost& main_;
    QWidget* body_;
    QTabBar* tabs_;
    QWidget* page_;
    QPushButton* ok_;
    QPushButton* cancel_;
    GridView* grids_[2] = {nullptr, nullptr};
    bool syncing_ = false;
    ViewLink<FeedForm> link_{form_, this};
};
