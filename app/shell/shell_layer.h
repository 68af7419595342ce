// The shell's part of ResetGlobals.
#pragma once

// A fresh main window form, no help requested, no start-up values, no tables combo box, and
// NotYetDispatcher behind DoCommand.
void ResetShellLayer();
