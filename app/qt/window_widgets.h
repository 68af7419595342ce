// The composition root's table of the windows' widgets by window name, made from the rows of
// window_rows.h beside the table of forms: every widget is made as Widget(Form& form, PaneHost&
// main).
#pragma once

#include "shell/qt/window_views.h"

ViewMakers KestrovaWindowWidgets();
