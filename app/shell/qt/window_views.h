// How a form gets its Qt widget: the table of the program's window widgets by window name, which
// the composition root (qt/window_widgets.h beside main.cpp) installs before the main window is
// made, from the same rows as the registry's table of forms. A form without a row is shown by a
// plain widget that lays its main grid out.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "shell/child_window.h"

class GridView;
class PaneHost;

// A widget that shows its form in its own way when the registry shows the window (the splash fills
// its labels and lays itself out); other widgets are simply shown.
class FormView {
public:
    virtual ~FormView() = default;
    virtual void ShowForm() = 0;
};

// Makes the widget of a form, hidden, as Widget(Form& form, PaneHost& main); its parent is the main
// window (the host places it) unless the widget chooses its place itself.
using ViewMaker = std::function<QWidget*(ChildWindow& form, PaneHost& main)>;
using ViewMakers = std::map<std::string, ViewMaker>;

// The table the main window makes its widgets from.
void InstallWindowViews(ViewMakers makers);
const ViewMakers& InstalledWindowViews();

// The widget of a form without a row: its main grid, if any, filling it. It is the one widget not
// on the kit, so its host tells it when its form unloads (FormGone): the widget goes later than the
// form, and from then on its grid view reads a grid of its own.
class PlainFormView : public QWidget {
public:
    PlainFormView(ChildWindow& form, QWidget* parent);
    void FormGone();

private:
    GridView* grid_ = nullptr;
};
