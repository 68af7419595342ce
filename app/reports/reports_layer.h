// The reports layer's part of ResetGlobals.
#pragma once

// The build state cleared, the name tables emptied, no tables window installed.
void ResetReportsLayer();
