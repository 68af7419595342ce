// A seam: a small interface that a lower layer declares and a layer above installs at start-up, so
// the lower layer can reach up without including it. Every seam of the program is one of these and
// behaves the same way while nothing is installed: reaching it is error 91, naming the seam. Where
// "nothing there" is an ordinary state (no window loaded, no feed-update window yet), the seam's
// header declares a stand-in for it, which start-up and ResetGlobals install. The list of seams,
// with their installers, is in the README.
#pragma once

#include <string>

#include "platform/run_time_error.h"

// Error 91 for a seam with nothing installed.
[[noreturn]] inline void SeamNotInstalled(const char* seam) {
    throw RunTimeError(errObjectNotSet,
                       std::string(ErrorDescription(errObjectNotSet)) + ": nothing is installed as " + seam);
}

// One installed implementation of Interface; nullptr uninstalls. A seam's header wraps it in its
// own pair of functions, `Name()` to reach it and `SetName(...)` to install it.
template <class Interface>
class Seam {
public:
    explicit constexpr Seam(const char* name) : name_(name) {}

    Interface& Installed() const {
        if (!installed_) SeamNotInstalled(name_);
        return *installed_;
    }
    void Install(Interface* implementation) { installed_ = implementation; }

private:
    const char* name_;
    Interface* installed_ = nullptr;
};
