// The document layer's part of ResetGlobals.
#pragma once

// No document open, the line empty, the document messages not loaded, and no feed-update window,
// windows or library synchronisation installed.
void ResetDocumentsLayer();
