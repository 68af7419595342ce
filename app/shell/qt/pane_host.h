// The main window as the windows' widgets see it: the parent they are made in and the origin
// their twips positions are measured from, the client area of its two panes, its status bar, and
// the widgets of the other loaded windows. The main window (shell/qt/main_window.h, for the
// composition root only) is one.
#pragma once

#include <QString>
#include <QWidget>

class ChildWindow;

class PaneHost {
public:
    virtual ~PaneHost() = default;
    virtual QWidget& HostWindow() = 0;
    virtual QWidget* PaneArea() const = 0;
    virtual void ShowStatusMessage(const QString& text) = 0;
    // The widget of a loaded window, null for none.
    virtual QWidget* ViewOf(const ChildWindow& window) const = 0;
};
