#include "platform/qt/event_guard.h"

#include <QtGlobal>

void ShowEventFailure(const std::string& stage, const char* what) noexcept {
    try {
        ui::UI().MsgBox(what, ui::MsgCritical, stage);
    } catch (...) {
        // The box itself failed (no services installed, a failing dialog): the log is what is left.
        qCritical("%s: %s", stage.empty() ? ui::kProgramTitle : stage.c_str(), what);
    }
}
