/*
 * Holds the one installed DocumentWindows for the program: SetDocWindows installs it, DocWindows
 * hands it out.
 */
#include "documents/document_windows.h"

#include "platform/seam.h"

namespace {
Seam<DocumentWindows> seam("the documents' windows (DocWindows)");
}  // namespace

DocumentWindows& DocWindows() {
    return seam.Installed();
}

void SetDocWindows(DocumentWindows* windows) {
    seam.Install(windows);
}
