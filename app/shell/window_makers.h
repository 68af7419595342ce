// The program's windows by name: the one table the window registry makes every window from. A
// window that a later part of the program brings adds its row here; a name without a row is a
// window the program does not have yet.
#pragma once

#include "shell/window_registry.h"

WindowMakers KestrovaWindowMakers();
