#include "records/records.h"

#include "records/globals.h"

namespace {

// Feeds and values are counted from 1.
template <typename Array>
void Fit(Array& items, int n) {
    if (items.Empty())
        items.ReDim(1, n);
    else if (items.LBound() != 1)
        SubscriptOutOfRange();
    else
        items.ReDimPreserve(n);
}

}  // namespace

int32_t NewFeedIdentity() {
    // Every header made draws one, working copies too; unsigned, so a very long run wraps (past 0)
    // rather than overflows.
    static uint32_t last = 0;
    if (++last > uint32_t(INT32_MAX)) last = 1;
    return static_cast<int32_t>(last);
}

namespace {

// Whether a feed of the set other than `self` and `leaving` has that identity.
bool HeldIn(const FeedBank& set, int32_t identity, const FeedHeader* self, const FeedHeader* leaving) {
    for (int i = 1; i <= set.NumberFeeds; ++i) {
        const FeedHeader& feed = set.Feeds(i);
        if (feed.Identity == identity && &feed != self && &feed != leaving) return true;
    }
    return false;
}

bool HeldInMemory(int32_t identity, const FeedHeader* self, const FeedHeader* leaving) {
    if (HeldIn(g::RationBank, identity, self, leaving)) return true;
    for (const BoundedArray<FeedBank>* sets : {&g::Feedbanks, &g::IngMixBanks})
        for (const FeedBank& set : *sets)
            if (HeldIn(set, identity, self, leaving)) return true;
    return false;
}

}  // namespace

bool FeedHeldInMemory(int32_t identity) {
    return identity != 0 && HeldInMemory(identity, nullptr, nullptr);
}

void TakeFeedIn(FeedBank& set, int position, const FeedHeader* leaving) {
    FeedHeader& feed = set.Feeds(position);
    if (!HeldInMemory(feed.Identity, &feed, leaving)) {
        // Moved here with edits still to offer: their offer comes at this set's next spread.
        if (feed.OfferWaiting) set.FeedChanged = kYes;
        return;
    }
    // A copy: the edits its feed still has to offer stay that feed's to offer.
    feed.Identity = NewFeedIdentity();
    feed.Changed = kNo;
    feed.OfferWaiting = false;
}

void TakeFeedsIn(FeedBank& set) {
    for (int i = 1; i <= set.NumberFeeds; ++i) TakeFeedIn(set, i);
}

void FeedBank::ResizeFeeds(int n) {
    if (n < 0) SubscriptOutOfRange();
    Fit(Feeds, n);
    Fit(Values, n);
    NumberFeeds = n;
}

void FeedBank::InsertFeeds(int position, int count) {
    const int n = NumberFeeds;
    if (position < 1 || position > n + 1 || count < 0) SubscriptOutOfRange();
    ResizeFeeds(n + count);
    for (int k = n; k >= position; --k) {
        Feeds(k + count) = Feeds(k);
        Feeds(k + count).rowID = k + count;
        Values(k + count) = Values(k);
    }
    for (int k = position; k < position + count; ++k) {
        Feeds(k) = FeedHeader{};
        Feeds(k).rowID = k;
        Values(k) = FeedValues{};
    }
}

void FeedBank::RemoveFeed(int position, bool renumber) {
    const int n = NumberFeeds;
    if (position < 1 || position > n) SubscriptOutOfRange();
    for (int k = position + 1; k <= n; ++k) {
        Feeds(k - 1) = Feeds(k);
        Values(k - 1) = Values(k);
        if (renumber) Feeds(k - 1).rowID = k - 1;
    }
    ResizeFeeds(n - 1);
}
