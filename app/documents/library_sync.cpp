/*
 * Keeps the synchronisation in use behind one seam; ModelLibrarySync forwards to the model, where
 * the leading :: keeps the method from calling itself.
 */
#include "documents/library_sync.h"

#include "model/library_sync.h"
#include "platform/seam.h"

namespace {
Seam<FeedLibrarySync> seam("the feed library synchronisation (LibrarySync)");
}  // namespace

void ModelLibrarySync::SyncFeedsWithLibrary(FeedBank& record, int16_t mode) {
    ::SyncFeedsWithLibrary(record, mode);
}

FeedLibrarySync& LibrarySync() {
    return seam.Installed();
}

void SetLibrarySync(FeedLibrarySync* sync) {
    seam.Install(sync);
}
