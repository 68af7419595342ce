/*
 * Keeps the one shared set of feed-list calls. Callers use or replace its functions through the
 * reference from RationFeedLists; a reset assigns into the same object, so a reference taken
 * earlier stays valid.
 */
#include "inputs/ration_feed_lists.h"

#include "shell/command_dispatcher.h"

namespace {

RationFeedListCalls NotYet() {
    RationFeedListCalls calls;
    calls.CopySelection = [](Grid& grid) {
        NotAvailableYet("Copying feeds");
        return grid.Tag() + "\t0";
    };
    calls.Paste = [](const std::string&, const std::string&) -> int16_t {
        NotAvailableYet("Pasting feeds");
        // Any answer but 1, which would report feeds put in.
        return 2;
    };
    calls.DeleteSelected = [](const std::string&, const std::string&, const std::string&) {
        NotAvailableYet("Deleting feeds");
    };
    calls.Reorder = [](Grid&, FeedBank&) { NotAvailableYet("Sorting the ration"); };
    return calls;
}

RationFeedListCalls calls = NotYet();

}  // namespace

RationFeedListCalls& RationFeedLists() {
    return calls;
}

void ResetRationFeedLists() {
    calls = NotYet();
}
