#include "shell/ingredient_clipboard.h"

namespace g {
std::string DragBuffer;
}  // namespace g

void ResetIngredientClipboard() {
    g::DragBuffer.clear();
}
