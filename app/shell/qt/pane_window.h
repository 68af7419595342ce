// The Qt kit's base of a window shown in a pane of the main window: the widget of a form on the
// shell's kit (shell/window_form.h). It gives the caption strip (a pane has no title bar: the
// window's picture and caption), the status line of one inset panel, the grid views it hosts over
// the form's grids, and the event guard for its controls' handlers. The hosted grid views go with
// the form (ReleaseGridViews from the form's FormGone); a widget that outlives its form sees
// FormAlive() false and leaves the form alone.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/grid.h"
#include "platform/qt/grid_view.h"
#include "shell/window_form.h"
#include "shell/qt/window_views.h"

// A control's place in twips, in pixels.
QRect Pixels(const TwipsRect& r);

class PaneWindow : public QWidget, public FormView, protected GuardedHandlers {
    Q_OBJECT
public:
    PaneWindow(QWidget* parent, std::weak_ptr<const int> formLife);

    bool FormAlive() const { return !formLife_.expired(); }
    QLabel* CaptionLabel() const { return caption_; }
    QLabel* CaptionIcon() const { return icon_; }
    QStatusBar* StatusLine() const { return status_; }
    QLabel* StatusPanel() const { return panel_; }

protected:
    // A grid view over one of the form's grids, hosted until the form goes; its parent is the
    // window unless another is given (a frame of the window).
    GridView* AddGridView(Grid& grid, QWidget* parent = nullptr);
    // The form is going: its grid views go now, as they read their grids until deleted.
    void ReleaseGridViews();
    // The window's caption and its picture of the main window's image list (0: none).
    void SetCaption(const QString& caption, int iconNumber);

private:
    std::weak_ptr<const int> formLife_;
    QLabel* icon_;
    QLabel* caption_;
    QStatusBar* status_;
    QLabel* panel_;
    std::vector<GridView*> grids_;
};
