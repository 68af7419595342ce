// The composition root's table of the windows' widgets: one row per window that brings a widget of
// its own, beside the table of forms (window_makers.h).
#pragma once

#include "shell/qt/window_views.h"

ViewMakers KestrovaWindowWidgets();
