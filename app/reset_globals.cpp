/*
 * Runs the layers' resets in dependency order, so that each finds the layers beneath it already at
 * their start state; the window makers go in before the shell's reset.
 */
#include "reset_globals.h"

#include "documents/documents_layer.h"
#include "model/model_layer.h"
#include "platform/platform_layer.h"
#include "records/globals.h"
#include "reports/reports_layer.h"
#include "shell/shell_layer.h"
#include "store/store_layer.h"
#include "window_makers.h"

void ResetGlobals() {
    ResetPlatformLayer();
    ResetRecords();
    ResetStoreLayer();
    ResetModelLayer();
    ResetDocumentsLayer();
    ResetReportsLayer();
    InstallProgramWindows(KestrovaWindowMakers());
    ResetShellLayer();
}
