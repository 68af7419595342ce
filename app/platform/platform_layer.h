// The platform's part of ResetGlobals.
#pragma once

// The separators back to a period and a comma, and the default UI services installed.
void ResetPlatformLayer();
