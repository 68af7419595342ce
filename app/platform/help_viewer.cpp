#include "platform/help_viewer.h"

#include "platform/run_time_error.h"

namespace {
HelpViewer* current = nullptr;
}

HelpViewer& Help() {
    if (!current) ObjectNotSet();
    return *current;
}

void SetHelp(HelpViewer* viewer) {
    current = viewer;
}
