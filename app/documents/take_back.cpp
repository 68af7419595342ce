#include "documents/take_back.h"

#include "model/window_broadcast.h"
#include "platform/run_time_error.h"
#include "records/globals.h"

FeedListsTakeBack::FeedListsTakeBack() : feedbanks_(g::Feedbanks.UBound()), mixes_(g::IngMixBanks.UBound()) {}

FeedListsTakeBack::~FeedListsTakeBack() {
    TakeBack();
}

void FeedListsTakeBack::TakeBack() {
    if (done_) return;
    done_ = true;
    if (g::Feedbanks.UBound() > feedbanks_) g::Feedbanks.ReDimPreserve(feedbanks_);
    if (g::IngMixBanks.UBound() > mixes_) {
        g::IngMixBanks.ReDimPreserve(mixes_);
        // As when the last ingredient mix is removed: nothing is left to unmix. Taking back runs
        // while a failure unwinds, so no error of the windows may leave it.
        try {
            if (g::IngMixBanks.Empty()) Windows().SetUnmixEnabled(false);
        } catch (const RunTimeError&) {
        }
    }
}
