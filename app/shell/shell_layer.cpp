/*
 * Puts the shell's global state back to its starting point, part by part. The dispatcher and
 * main-form parts it installs are function statics, so the pointers handed over stay valid after
 * the call.
 */
#include "shell/shell_layer.h"

#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/help.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_form.h"
#include "shell/main_module.h"
#include "shell/recent_sessions.h"
#include "shell/window_registry.h"

void ResetShellLayer() {
    ResetWindowRegistry();
    static NotYetDispatcher notYet;
    SetCommandDispatcher(&notYet);
    ResetCommandOperations();
    g::LastCommand.clear();
    g::frmMain.Reset();
    static MainPartsWithoutDispatcher mainParts;
    SetMainFormParts(&mainParts);
    ResetRecentSessions();
    ResetIngredientClipboard();
    ResetHelp();
    ResetStartUp();
}
