/*
 * Reaches the loaded windows through one installed WindowBroadcast, to which the free
 * BroadcastRefresh passes its key.
 */
#include "model/window_broadcast.h"

#include "platform/seam.h"

namespace {
Seam<WindowBroadcast> seam("the loaded windows (Windows)");
}  // namespace

WindowBroadcast& Windows() {
    return seam.Installed();
}

void SetWindows(WindowBroadcast* windows) {
    seam.Install(windows);
}

void BroadcastRefresh(const std::string& key) {
    Windows().BroadcastRefresh(key);
}
