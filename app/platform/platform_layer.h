// The platform's part of ResetGlobals.
#pragma once

// The separators back to a period and a comma, the default UI services installed, no PDF or
// picture output, only the built-in print pictures, and no settings store, printer query, font
// probe or help viewer.
void ResetPlatformLayer();
