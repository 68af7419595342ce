// The Qt kit's base of a window shown in a pane of the main window: the widget of a form on the
// shell's kit (shell/window_form.h). It gives the caption strip (a pane has no title bar: the
// window's picture, its caption and, when the window has one, the close box), the status line of
// one inset panel, the grid views it hosts over the form's grids, and the one way its controls
// reach the form (KitWidget: Connect, OnForm), and the keyboard of every window (WindowKeys): Tab
// goes round the window's own controls, never out into the main window's toolbar or the other
// pane; the control with the focus is marked; Escape presses the window's Cancel. The hosted grid
// views go with the form
// (ReleaseGridViews from the form's FormGone); a widget that outlives its form sees FormAlive()
// false and leaves the form alone.
//
// Every widget is made from its row in the composition root as Widget(Form& form, PaneHost& main).
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/grid.h"
#include "platform/qt/grid_view.h"
#include "shell/qt/kit_widget.h"
#include "shell/qt/window_keys.h"
#include "shell/qt/window_views.h"
#include "shell/window_form.h"

// A control's place in twips, in pixels.
QRect Pixels(const TwipsRect& r);

class PaneWindow : public QWidget, public FormView, public KitWidget {
    Q_OBJECT
public:
    // The widget of the form, made in parent.
    template <class Form>
    PaneWindow(Form& form, QWidget* parent) : PaneWindow(parent, &form, form.Life()) {}
    // For a widget not yet made from its form: no close box of the kit. Goes with Guarded.
    PaneWindow(QWidget* parent, std::weak_ptr<const int> formLife) : PaneWindow(parent, nullptr, formLife) {}

    QLabel* CaptionLabel() const { return caption_; }
    QLabel* CaptionIcon() const { return icon_; }
    // The caption strip and its close box, null until the window adds them.
    QWidget* CaptionStrip() const { return strip_; }
    QToolButton* CloseButton() const { return close_; }
    QStatusBar* StatusLine() const { return status_; }
    QLabel* StatusPanel() const { return panel_; }
    WindowKeys& Keys() { return keys_; }

protected:
    enum class CloseBox { None, Shown };
    // The caption strip, in the selection colours where a window's title bar would be: the
    // window's picture when it has one, its caption, and the close box when asked for, which
    // unloads the form as a window's close box does. Without a strip the picture and caption are
    // labels the window places itself (the farm window's stand beside its buttons).
    QWidget* AddCaptionStrip(CloseBox closeBox);
    // The strip's height in pixels: the system's title bar, or the caption's own height with room
    // around it when that is taller.
    int CaptionPixels() const;
    // The strip across the top of the window, that many pixels wide.
    void PlaceCaptionStrip(int width);

    // A grid view over one of the form's grids, hosted until the form goes; its parent is the
    // window unless another is given (a frame of the window).
    GridView* AddGridView(Grid& grid, QWidget* parent = nullptr);
    // The form is going: its grid views go now, as they read their grids until deleted.
    void ReleaseGridViews();
    // The window's caption and its picture of the main window's image list (0: none).
    void SetCaption(const QString& caption, int iconNumber);
    // The window's picture, in the strip and as the window's icon.
    void SetCaptionPicture(const QIcon& picture);
    // The button Escape presses: the window's Cancel (none in a window without one).
    void SetCancelButton(QAbstractButton* button) { keys_.SetCancelButton(button); }

    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PaneWindow(QWidget* parent, ChildWindow* form, std::weak_ptr<const int> formLife);
    void FitCaptionStrip();

    QLabel* icon_;
    QLabel* caption_;
    QWidget* strip_ = nullptr;
    QToolButton* close_ = nullptr;
    QStatusBar* status_;
    QLabel* panel_;
    std::vector<GridView*> grids_;
    WindowKeys keys_{*this};
};
