/*
 * Holds a pointer to the current select window, without owning it, and raises error 91 while none
 * is set.
 */
#include "model/select_window.h"

#include "platform/run_time_error.h"

namespace {
SelectWindow* current = nullptr;
}  // namespace

SelectWindow& frmSelect() {
    if (!current) throw RunTimeError(91, "Object variable or With block variable not set");
    return *current;
}

void SetSelectWindow(SelectWindow* window) {
    current = window;
}
