#include "model/window_broadcast.h"

namespace {

class NoWindows : public WindowBroadcast {
public:
    void BroadcastRefresh(const std::string&) override {}
    void PassCmd(const std::string&, const std::string&) override {}
    void SetUnmixEnabled(bool) override {}
};

NoWindows noWindows;
WindowBroadcast* current = &noWindows;

}  // namespace

WindowBroadcast& Windows() {
    return *current;
}

void SetWindows(WindowBroadcast* windows) {
    current = windows ? windows : &noWindows;
}

void BroadcastRefresh(const std::string& key) {
    Windows().BroadcastRefresh(key);
}
