// The document layer's part of start-up and of ResetGlobals.
#pragma once

// Installs the documents' own answers in their seams, at start-up before the shell installs its
// windows: the model's library synchronisation (documents/library_sync.h) and, until the feed
// editors bring theirs, the feed-update window that refuses (documents/feed_update_window.h).
void InstallDocumentsProcedures();

// No document open or being read, the line empty, the document messages not loaded, no window
// loaded (NoDocumentWindows) and nobody listening to the documents' events, and the documents' own
// procedures installed.
void ResetDocumentsLayer();
