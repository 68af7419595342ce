// The composition root's table of the program's forms by window name, made from the rows of
// window_rows.h: the one table the window registry makes every window from
// (InstallProgramWindows).
#pragma once

#include "shell/window_registry.h"

WindowMakers KestrovaWindowMakers();

// The feed window's and the optimiser view's print drawings, handed to the print sections
// (printing/print_job.h), which may not reach those windows' folders themselves.
void InstallSectionBuilders();
