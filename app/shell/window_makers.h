// The program's windows by name: the one table the window registry makes every window from. A
// new window adds its row here; a name without a row is a window the program does not have.
#pragma once

#include "shell/window_registry.h"

WindowMakers KestrovaWindowMakers();
