// What the model and the store ask of the loaded windows: the refresh broadcast, a command word to
// one window by its key, and the unmix command's state. The shell implements it over its windows
// and installs it at start-up; NoWindowsLoaded stands for a program with no window, as ResetGlobals
// leaves it.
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

// The installed windows (error 91 while none are) and their installation.
WindowBroadcast& Windows();
void SetWindows(WindowBroadcast* windows);

// No window loaded: every call does nothing.
class NoWindowsLoaded : public WindowBroadcast {
public:
    void BroadcastRefresh(const std::string&) override {}
    void PassCmd(const std::string&, const std::string&) override {}
    void SetUnmixEnabled(bool) override {}
};

// Windows().BroadcastRefresh(key), by the name the procedures use.
void BroadcastRefresh(const std::string& key);
