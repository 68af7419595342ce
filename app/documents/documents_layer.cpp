/*
 * Installs the document layer's default library synchronisation and feed-update window, and resets
 * its shared state, a reset that ends by installing those defaults again.
 */
#include "documents/documents_layer.h"

#include "documents/doc_stream.h"
#include "documents/document_events.h"
#include "documents/document_messages.h"
#include "documents/document_reading.h"
#include "documents/document_windows.h"
#include "documents/feed_rows.h"
#include "documents/feed_update_window.h"
#include "documents/library_sync.h"
#include "documents/session_file.h"
#include "platform/run_time_error.h"

void InstallDocumentsProcedures() {
    // Static because the setters below take addresses, which must stay valid after the return.
    static ModelLibrarySync modelSync;
    static NoFeedUpdateWindow noUpdateWindow;
    SetLibrarySync(&modelSync);
    SetfrmUpdFeeds(&noUpdateWindow);
}

void ResetDocumentsLayer() {
    try {
        // A RunTimeError here is swallowed so that the remaining state is still cleared.
        g::DocStream.Close();
    } catch (const RunTimeError&) {
        // a file left half written by a test is of no further use
    }
    g::DocLine.clear();
    g::SessionFile.clear();
    g::DocumentsBeingRead = 0;
    g::FileMessages.Clear();
    g::FileTitles.Clear();
    ForgetFeedRowsRefusal();
    static NoDocumentWindows noWindows;
    SetDocWindows(&noWindows);
    StopListeningToDocuments();
    InstallDocumentsProcedures();
}
