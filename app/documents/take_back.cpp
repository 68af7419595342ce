#include "documents/take_back.h"

#include "model/records/globals.h"
#include "model/window_broadcast.h"
#include "platform/run_time_error.h"
#include "store/feed_library_records.h"

FeedListsTakeBack::FeedListsTakeBack() : feedbanks_(g::Feedbanks.UBound()), mixes_(g::IngMixBanks.UBound()) {}

FeedListsTakeBack::~FeedListsTakeBack() {
    TakeBack();
}

void FeedListsTakeBack::TakeBack() {
    if (done_) return;
    done_ = true;
    try {
        for (int i = feedbanks_ + 1; i <= g::Feedbanks.UBound(); ++i)
            if (g::Feedbanks(i).ID != 0) DeleteFeedBankRecords(g::Feedbanks(i).ID);
        for (int i = mixes_ + 1; i <= g::IngMixBanks.UBound(); ++i)
            if (g::IngMixBanks(i).ID != 0) DeleteFeedBankRecords(g::IngMixBanks(i).ID);
    } catch (const RunTimeError&) {
        // the store failed already; the entries still leave the lists
    }
    if (g::Feedbanks.UBound() > feedbanks_) g::Feedbanks.ReDimPreserve(feedbanks_);
    if (g::IngMixBanks.UBound() > mixes_) {
        g::IngMixBanks.ReDimPreserve(mixes_);
        // As when the last ingredient mix is removed: nothing is left to unmix.
        if (g::IngMixBanks.Empty()) Windows().SetUnmixEnabled(false);
    }
}
