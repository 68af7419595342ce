// The document layer's part of ResetGlobals.
#pragma once

// No document open or being read, the line empty, the document messages not loaded, no feed-update window or
// windows installed, and the model's library synchronisation in use.
void ResetDocumentsLayer();
