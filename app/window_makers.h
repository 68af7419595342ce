// The composition root's table of the program's windows by name, above every window folder: the
// one table the window registry makes every window from (InstallProgramWindows). A name without a
// row is a window the program does not have.
//
// Adding a window: a form class on the shell's kit (shell/window_form.h) in its window folder, a
// widget class on the Qt kit (shell/qt/pane_window.h, or shell/qt/modal_dialog.h for a dialog)
// holding a ViewLink in the folder's qt/, its key in model/records/keys.h, one row here and one in
// qt/window_widgets.cpp, and its texts and messages in dict/ under its form index.
#pragma once

#include "shell/window_registry.h"

WindowMakers KestrovaWindowMakers();
