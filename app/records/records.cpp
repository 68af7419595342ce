#include "records/records.h"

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

int32_t FeedIdentity(FeedHeader& feed) {
    static int32_t last = 0;
    if (feed.Identity == 0) feed.Identity = ++last;
    return feed.Identity;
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
