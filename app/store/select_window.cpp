#include "store/select_window.h"

#include "platform/run_time_error.h"

namespace {
SelectWindow* current = nullptr;
}  // namespace

SelectWindow& frmSelect() {
    if (!current) ObjectNotSet();
    return *current;
}

void SetSelectWindow(SelectWindow* window) {
    current = window;
}
