// The guard of a procedure that handles its errors: a run-time error in its work is shown as
// "number - description" in a box titled with the procedure's stage ("DoCalc Error", "Setting
// Preferences"), and the program goes on after the work. Procedures that handle no errors let them
// pass to such a guard, or to the Qt guard at the event that started them (platform/qt/event_guard.h).
#pragma once

#include <string>
#include <utility>

#include "platform/run_time_error.h"
#include "platform/ui_services.h"

// Runs the work; true when it ran through, false when a run-time error ended it and was shown in a
// box of the given style.
template <typename Work>
bool ShowingErrors(const std::string& stage, int style, Work&& work) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const RunTimeError& error) {
        ui::UI().MsgBox(error.Text(), style, stage);
        return false;
    }
}

// The same with the critical icon.
template <typename Work>
bool ShowingErrors(const std::string& stage, Work&& work) {
    return ShowingErrors(stage, ui::MsgCritical, std::forward<Work>(work));
}
