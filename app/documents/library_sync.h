// The feed library synchronisation as the document readers reach it: every document that brings
// feed lists in matches them with the user's feed library. The program uses ModelLibrarySync, the
// model's SyncFeedsWithLibrary (model/library_sync.h), which start-up and ResetGlobals install;
// tests may put a stand-in in its place.
#pragma once

#include <cstdint>

#include "records/records.h"

class FeedLibrarySync {
public:
    virtual ~FeedLibrarySync() = default;
    // Compares the record's feeds with the library and updates them in place. Mode 7 recomputes an
    // ingredient mix's feed in its owner when it was updated; 6 does not.
    virtual void SyncFeedsWithLibrary(FeedBank& record, int16_t mode) = 0;
};

// The synchronisation in use (error 91 while none is installed) and its installation.
FeedLibrarySync& LibrarySync();
void SetLibrarySync(FeedLibrarySync* sync);

class ModelLibrarySync : public FeedLibrarySync {
public:
    void SyncFeedsWithLibrary(FeedBank& record, int16_t mode) override;
};
