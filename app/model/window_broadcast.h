// What the model and the store ask of the loaded windows: the refresh broadcast, a command word to
// one window by its key, and the unmix command's state. The shell implements it over its windows
// and installs it at start-up; until then (and in tests that install nothing) no window is loaded
// and every call does nothing.
#pragma once

#include <string>

class WindowBroadcast {
public:
    virtual ~WindowBroadcast() = default;

    // Enables the "feed" toolbar button and the View, Feed item when RationBank has feeds (disables
    // both otherwise), then sets PassCmd "refresh" on every loaded window but the main window whose
    // key differs from the given one ("ration" leaves none out).
    virtual void BroadcastRefresh(const std::string& key) = 0;

    // Sets PassCmd of the loaded window with that key (frmRation.PassCmd for "ration"); nothing
    // when no such window is loaded.
    virtual void PassCmd(const std::string& windowKey, const std::string& command) = 0;

    // Enables or disables the "unmix" toolbar button and the Action, Unmix Ingredients item.
    virtual void SetUnmixEnabled(bool enabled) = 0;
};

// The installed windows; SetWindows(nullptr) goes back to none loaded.
WindowBroadcast& Windows();
void SetWindows(WindowBroadcast* windows);

// Windows().BroadcastRefresh(key), by the name the procedures use.
void BroadcastRefresh(const std::string& key);
