#include "documents/library_sync.h"

namespace {

class NoSync : public FeedLibrarySync {
public:
    void SyncFeedsWithLibrary(FeedBank&, int16_t) override {}
};

NoSync none;
FeedLibrarySync* current = &none;

}  // namespace

FeedLibrarySync& LibrarySync() {
    return *current;
}

void SetFeedLibrarySync(FeedLibrarySync* sync) {
    current = sync ? sync : &none;
}
