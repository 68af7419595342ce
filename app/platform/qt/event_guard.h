// The guard at every Qt event entry (a slot, an event handler, a queued call): the program's work
// runs under ShowingErrors, so a run-time error is shown as "number - description" titled with the
// stage, and the event ends there. Anything else thrown is shown with its own text; if even the box
// fails, the error goes to the log. Nothing escapes into Qt.
#pragma once

#include <string>
#include <utility>

#include "platform/showing_errors.h"

// Shows what is not a run-time error, or logs it when no box can be shown.
void ShowEventFailure(const std::string& stage, const char* what) noexcept;

template <typename Work>
void GuardedEvent(const std::string& stage, Work&& work) noexcept {
    try {
        ShowingErrors(stage, std::forward<Work>(work));
    } catch (const std::exception& error) {
        ShowEventFailure(stage, error.what());
    } catch (...) {
        // The event guard: whatever was thrown, nothing may escape into Qt's event loop.
        ShowEventFailure(stage, "Unknown error");
    }
}
