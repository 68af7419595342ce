// The in-process ingredient clipboard: feeds move between the grids of the program through this
// text of the program's own, never through the system clipboard.
#pragma once

#include <string>

namespace g {
// The rows of the last cut, copy or drag; "" at start.
extern std::string DragBuffer;
}  // namespace g

// The clipboard's part of ResetGlobals: empty.
void ResetIngredientClipboard();
