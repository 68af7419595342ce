#include "model/own_feed_edits.h"

#include <algorithm>
#include <cstring>

#include "model/ration_changes.h"
#include "records/globals.h"

bool InFeedbanks(int index) {
    return !g::Feedbanks.Empty() && index >= g::Feedbanks.LBound() && index <= g::Feedbanks.UBound();
}

FeedBank& FeedSetAt(int16_t index) {
    return index > 0 && InFeedbanks(index) ? g::Feedbanks(index) : g::RationBank;
}

namespace {

bool SameSet(const FeedBank& set, const FeedSetMark& mark) {
    return set.ID == mark.ID && set.FBType == mark.FBType && set.Name == mark.Name;
}

bool SameFeeds(const FeedBank& a, const FeedBank& b) {
    if (a.Name != b.Name || a.NumberFeeds != b.NumberFeeds) return false;
    for (int i = 1; i <= a.NumberFeeds; ++i) {
        const FeedHeader &x = a.Feeds(i), &y = b.Feeds(i);
        if (x.Identity != y.Identity || x.Name != y.Name || x.RefNumber != y.RefNumber ||
            std::memcmp(&x.Percent, &y.Percent, sizeof x.Percent) != 0 ||
            x.IsIngredientMix != y.IsIngredientMix ||
            std::memcmp(&a.Values(i), &b.Values(i), sizeof(FeedValues)) != 0)
            return false;
    }
    return true;
}

}  // namespace

FeedSetMark MarkOfFeedSet(int16_t index) {
    const FeedBank& set = FeedSetAt(index);
    return {set.ID, set.FBType, set.Name};
}

int16_t FollowFeedSet(int16_t index, const FeedSetMark& mark) {
    if (index <= 0) return 0;
    if (mark.ID != 0) {
        for (int i = 1; InFeedbanks(i); ++i)
            if (g::Feedbanks(i).ID == mark.ID && g::Feedbanks(i).FBType == mark.FBType)
                return static_cast<int16_t>(i);
        return 0;
    }
    for (int i : {int(index), index - 1})
        if (i > 0 && InFeedbanks(i) && SameSet(g::Feedbanks(i), mark)) return static_cast<int16_t>(i);
    return 0;
}

int FeedOfIdentity(const FeedBank& set, int32_t identity) {
    if (identity == 0) return 0;
    for (int i = 1; i <= set.NumberFeeds; ++i)
        if (set.Feeds(i).Identity == identity) return i;
    return 0;
}

void FeedSetMarks::TakeBack(FeedBank& set) const {
    if (!SameFeeds(set, before_)) return;
    set.Changed = before_.Changed;
    set.FeedChanged = before_.FeedChanged;
    for (int i = 1; i <= set.NumberFeeds; ++i) {
        set.Feeds(i).Changed = before_.Feeds(i).Changed;
        set.Feeds(i).OfferWaiting = before_.Feeds(i).OfferWaiting;
    }
}

void TouchedFeedSets::Touch(int16_t index, const FeedBank& before) {
    for (const Set& set : sets_)
        if (FollowFeedSet(set.Place, set.Mark) == index) return;
    sets_.push_back({index, MarkOfFeedSet(index), FeedSetMarks(before)});
}

std::vector<int16_t> TouchedFeedSets::Places() const {
    std::vector<int16_t> places;
    for (const Set& set : sets_) {
        const int16_t place = FollowFeedSet(set.Place, set.Mark);
        if (set.Place > 0 && place == 0) continue;
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    }
    return places;
}

void TouchedFeedSets::TakeBack() const {
    for (const Set& set : sets_) {
        const int16_t place = FollowFeedSet(set.Place, set.Mark);
        if (set.Place > 0 && place == 0) continue;
        set.Marks.TakeBack(FeedSetAt(place));
    }
}

OwnFeedEdits::Feed& OwnFeedEdits::FeedNoted(int16_t index, FeedHeader& header) {
    const int32_t identity = header.Identity;
    for (Feed& feed : feeds_)
        if (feed.Identity == identity && FollowFeedSet(feed.Place, feed.Set) == index) return feed;
    sets_.Touch(index, FeedSetAt(index));
    Feed feed;
    feed.Place = index;
    feed.Set = MarkOfFeedSet(index);
    feed.Identity = identity;
    feed.ChangedBefore = header.Changed;
    feed.WaitingBefore = header.OfferWaiting;
    feeds_.push_back(std::move(feed));
    return feeds_.back();
}

void OwnFeedEdits::Write(int16_t index, int feed, const std::function<void()>& write) {
    FeedBank& set = FeedSetAt(index);
    Feed& noted = FeedNoted(index, set.Feeds(feed));
    const int32_t identity = noted.Identity;
    const FeedHeader header = set.Feeds(feed);
    const FeedValues values = set.Values(feed);
    write();
    // The write may have moved the feed (a set recomputed from its ingredient mix keeps its order).
    FeedBank& now = FeedSetAt(FollowFeedSet(index, noted.Set));
    const int at = FeedOfIdentity(now, identity);
    if (at == 0) return;
    noted.Values.Took(values, now.Values(at));
    auto took = [](Text& text, const std::string& before, const std::string& after) {
        if (before == after) return;
        if (!text.Wrote) text.Before = before;
        text.Wrote = true;
        text.Mine = after;
    };
    took(noted.Name, header.Name, now.Feeds(at).Name);
    took(noted.RefNumber, header.RefNumber, now.Feeds(at).RefNumber);
}

std::vector<int16_t> OwnFeedEdits::Sets() const {
    return sets_.Places();
}

void OwnFeedEdits::WithoutOwnWrites(int32_t identity, FeedHeader& header, FeedValues& values) const {
    for (const Feed& feed : feeds_) {
        if (feed.Identity != identity) continue;
        feed.Values.PutBack(values);
        if (feed.Name.Wrote && header.Name == feed.Name.Mine) header.Name = feed.Name.Before;
        if (feed.RefNumber.Wrote && header.RefNumber == feed.RefNumber.Mine)
            header.RefNumber = feed.RefNumber.Before;
    }
}

std::vector<int16_t> OwnFeedEdits::PutBack() {
    const std::vector<int16_t> places = Sets();
    for (const Feed& feed : feeds_) {
        const int16_t place = FollowFeedSet(feed.Place, feed.Set);
        if (feed.Place > 0 && place == 0) continue;
        FeedBank& set = FeedSetAt(place);
        const int at = FeedOfIdentity(set, feed.Identity);
        if (at == 0) continue;
        FeedHeader& header = set.Feeds(at);
        bool whole = feed.Values.PutBack(set.Values(at)).Whole;
        // A name another window changed since stays; so does one whose ingredient mix would take a
        // name another mix of the set has taken meanwhile.
        if (feed.Name.Wrote &&
            (header.Name != feed.Name.Mine || !RenameFeedAndItsMix(set, at, feed.Name.Before)))
            whole = false;
        if (feed.RefNumber.Wrote) {
            if (header.RefNumber == feed.RefNumber.Mine)
                header.RefNumber = feed.RefNumber.Before;
            else
                whole = false;
        }
        if (whole) {
            header.Changed = feed.ChangedBefore;
            header.OfferWaiting = feed.WaitingBefore;
        }
    }
    sets_.TakeBack();
    Clear();
    return places;
}
