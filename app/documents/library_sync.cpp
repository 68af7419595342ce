#include "documents/library_sync.h"

#include "model/library_sync.h"

namespace {

class ModelSync : public FeedLibrarySync {
public:
    void SyncFeedsWithLibrary(FeedBank& record, int16_t mode) override {
        ::SyncFeedsWithLibrary(record, mode);
    }
};

ModelSync model;
FeedLibrarySync* current = &model;

}  // namespace

FeedLibrarySync& LibrarySync() {
    return *current;
}

void SetFeedLibrarySync(FeedLibrarySync* sync) {
    current = sync ? sync : &model;
}
