#include "platform/qt/event_guard.h"

#include <QtGlobal>

void ShowEventFailure(const std::string& stage, const char* what) noexcept {
    try {
        ui::UI().MsgBox(what, ui::MsgCritical, stage);
    } catch (...) {
        qCritical("%s: %s", stage.empty() ? ui::kProgramTitle : stage.c_str(), what);
    }
}
