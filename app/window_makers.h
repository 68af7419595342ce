// The composition root's table of the program's forms by window name, made from the rows of
// window_rows.h: the one table the window registry makes every window from
// (InstallProgramWindows).
#pragma once

#include "shell/window_registry.h"

WindowMakers KestrovaWindowMakers();
