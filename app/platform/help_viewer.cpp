/*
 * Holds the program's help viewer: SetHelp installs it, Help hands it out.
 */
#include "platform/help_viewer.h"

#include "platform/seam.h"

namespace {
Seam<HelpViewer> seam("the help viewer (Help)");
}

HelpViewer& Help() {
    return seam.Installed();
}

void SetHelp(HelpViewer* viewer) {
    seam.Install(viewer);
}
