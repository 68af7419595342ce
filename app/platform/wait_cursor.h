// The wait cursor over the program while a long step runs (the optimiser's run). The program
// installs what shows it; without one nothing shows. Boxes asked meanwhile keep the usual pointer.
#pragma once

#include <functional>

namespace ui {

// on true: the wait cursor shows; false: it goes. Nested calls pair up.
using WaitCursorShower = std::function<void(bool on)>;
void SetWaitCursorShower(WaitCursorShower shower);

// Shows the wait cursor for its life.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
