/*
 * Holds one installed callback for the whole program and calls it on a WaitCursor's construction
 * and destruction, if one is installed.
 */
#include "platform/wait_cursor.h"

#include <utility>

namespace ui {

namespace {
WaitCursorShower& Shower() {
    static WaitCursorShower shower;
    return shower;
}
}  // namespace

void SetWaitCursorShower(WaitCursorShower shower) {
    Shower() = std::move(shower);
}

WaitCursor::WaitCursor() {
    if (Shower()) Shower()(true);
}

WaitCursor::~WaitCursor() {
    if (Shower()) Shower()(false);
}

}  // namespace ui
