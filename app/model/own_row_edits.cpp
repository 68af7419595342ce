#include "model/own_row_edits.h"

#include <algorithm>
#include <cstring>

#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/window_broadcast.h"
#include "platform/text.h"
#include "records/globals.h"
#include "store/feed_library_records.h"

namespace {

bool Holds(const std::vector<int32_t>& identities, int32_t identity) {
    return std::find(identities.begin(), identities.end(), identity) != identities.end();
}

bool SameMix(const FeedBank& a, const FeedBank& b) {
    return a.ID == b.ID && a.ParentID == b.ParentID && EqualNoCase(TrimBlanks(a.Name), TrimBlanks(b.Name));
}

// The ingredient mixes that stand behind feeds of the set (their owner is the set).
std::vector<FeedBank> MixesOf(const FeedBank& set) {
    std::vector<FeedBank> mixes;
    if (set.ID == 0 || g::IngMixBanks.Empty()) return mixes;
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m)
        if (g::IngMixBanks(m).ParentID == set.ID) mixes.push_back(g::IngMixBanks(m));
    return mixes;
}

// The mixes of `from` that `in` does not hold, each matched once.
std::vector<FeedBank> MixesNotIn(const std::vector<FeedBank>& from, std::vector<FeedBank> in) {
    std::vector<FeedBank> missing;
    for (const FeedBank& mix : from) {
        const auto found =
            std::find_if(in.begin(), in.end(), [&](const FeedBank& m) { return SameMix(m, mix); });
        if (found == in.end())
            missing.push_back(mix);
        else
            in.erase(found);
    }
    return missing;
}

}  // namespace

std::vector<int32_t> OwnRowEdits::RowsEdit::BeforeIdentities() const {
    std::vector<int32_t> identities;
    for (const Row& row : Before) identities.push_back(row.Header.Identity);
    return identities;
}

void OwnRowEdits::RowsChanging(int16_t index) {
    for (Pending& pending : pending_)
        if (pending.Place == index) {
            ++pending.Depth;
            return;
        }
    FeedBank& set = FeedSetAt(index);
    pending_.push_back({index, 1, set, MixesOf(set)});
}

bool OwnRowEdits::RowsChanged(int16_t index) {
    const auto at = std::find_if(pending_.begin(), pending_.end(),
                                 [index](const Pending& p) { return p.Place == index; });
    if (at == pending_.end() || --at->Depth > 0) return false;
    const Pending pending = std::move(*at);
    pending_.erase(at);
    if (index > 0 && !InFeedbanks(index)) return false;
    FeedBank& set = FeedSetAt(index);
    RowsEdit edit;
    edit.Place = index;
    edit.Set = MarkOfFeedSet(index);
    for (int i = 1; i <= pending.Before.NumberFeeds; ++i)
        edit.Before.push_back({pending.Before.Feeds(i), pending.Before.Values(i)});
    for (int i = 1; i <= set.NumberFeeds; ++i) edit.After.push_back(set.Feeds(i).Identity);
    const std::vector<int32_t> before = edit.BeforeIdentities();
    for (int i = 1; i <= set.NumberFeeds; ++i)
        if (!Holds(before, set.Feeds(i).Identity)) edit.Brought.push_back({set.Feeds(i), set.Values(i)});
    const std::vector<FeedBank> mixes = MixesOf(set);
    edit.MixesGone = MixesNotIn(pending.Mixes, mixes);
    edit.MixesCome = MixesNotIn(mixes, pending.Mixes);
    if (edit.BeforeIdentities() == edit.After && edit.MixesGone.empty() && edit.MixesCome.empty())
        return false;
    marks_.Touched(index, pending.Before);
    rows_.push_back(std::move(edit));
    return true;
}

bool OwnRowEdits::ChangedSince(const Row& brought, const FeedBank& set, int at) const {
    FeedHeader header = set.Feeds(at);
    FeedValues values = set.Values(at);
    marks_.WithoutOwnWrites(header.Identity, header, values);
    return header.Name != brought.Header.Name || header.RefNumber != brought.Header.RefNumber ||
           std::memcmp(&values, &brought.Values, sizeof values) != 0;
}

void OwnRowEdits::PutRowsBack(const RowsEdit& edit) const {
    const int16_t place = FollowFeedSet(edit.Place, edit.Set);
    if (edit.Place > 0 && place == 0) return;
    FeedBank& set = FeedSetAt(place);
    const std::vector<int32_t> before = edit.BeforeIdentities();

    // What the change brought goes again, with the ingredient mixes that came with it; a feed
    // another window changed since stays.
    std::vector<int32_t> stayed;
    for (const Row& brought : edit.Brought)
        if (const int at = FeedOfIdentity(set, brought.Header.Identity)) {
            if (ChangedSince(brought, set, at))
                stayed.push_back(brought.Header.Identity);
            else
                RemoveFeedFromRecord(set, static_cast<int16_t>(at), "IM");
        }
    const auto standsForAFeedThatStayed = [&](int m) {
        for (int32_t identity : stayed)
            if (const int at = FeedOfIdentity(set, identity); at != 0 && IngredientMixOfFeed(set, at) == m)
                return true;
        return false;
    };
    for (const FeedBank& mix : edit.MixesCome) {
        for (int m = g::IngMixBanks.Empty() ? 0 : g::IngMixBanks.UBound(); m >= 1; --m) {
            const FeedBank& now = g::IngMixBanks(m);
            if (now.ParentID == set.ID && (now.ID == mix.ID || mix.ID == 0) &&
                EqualNoCase(TrimBlanks(now.Name), TrimBlanks(mix.Name))) {
                if (standsForAFeedThatStayed(m)) break;
                RemoveIngredientMix(static_cast<int16_t>(m));
                break;
            }
        }
    }

    // What it took comes back beside the feed it followed (or the one it preceded), as it was; a
    // feed it moved that stays where it went (another window changed it there) stays there alone.
    for (size_t i = 0; i < edit.Before.size(); ++i) {
        const Row& row = edit.Before[i];
        if (Holds(edit.After, row.Header.Identity) || FeedHeldInMemory(row.Header.Identity)) continue;
        if (set.NumberFeeds >= kMaxFeeds) break;
        int16_t position = 0;
        for (size_t j = i; j-- > 0 && position == 0;)
            if (const int at = FeedOfIdentity(set, edit.Before[j].Header.Identity))
                position = int16_t(at + 1);
        for (size_t j = i + 1; j < edit.Before.size() && position == 0; ++j)
            if (const int at = FeedOfIdentity(set, edit.Before[j].Header.Identity)) position = int16_t(at);
        if (position == 0)
            position = static_cast<int16_t>(std::min<size_t>(i + 1, size_t(set.NumberFeeds) + 1));
        InsertFeedSlots(set, position, 1);
        set.Feeds(position) = row.Header;
        set.Feeds(position).rowID = position;
        set.Values(position) = row.Values;
        TakeFeedIn(set, position);
    }
    for (FeedBank mix : edit.MixesGone) {
        mix.ParentID = set.ID;
        mix.ID = 0;
        mix.FBIndex = static_cast<int16_t>(g::IngMixBanks.Empty() ? 1 : g::IngMixBanks.UBound() + 1);
        SaveFeedBank(g::IngMixBanks(g::IngMixBanks.Add(mix)));
        Windows().SetUnmixEnabled(true);
    }

    // The feeds it kept go back into the order they had, in the places they hold now, while they
    // still stand in the order it gave them: an order another window gave them since stays.
    std::vector<int32_t> kept, keptAfter;
    for (int32_t identity : before)
        if (Holds(edit.After, identity)) kept.push_back(identity);
    for (int32_t identity : edit.After)
        if (Holds(before, identity)) keptAfter.push_back(identity);
    if (kept == keptAfter) return;
    std::vector<int32_t> standing, given;
    for (int i = 1; i <= set.NumberFeeds; ++i)
        if (Holds(kept, set.Feeds(i).Identity)) standing.push_back(set.Feeds(i).Identity);
    for (int32_t identity : keptAfter)
        if (FeedOfIdentity(set, identity) != 0) given.push_back(identity);
    if (standing != given) return;
    std::vector<int> slots, order;
    for (int32_t identity : kept)
        if (const int at = FeedOfIdentity(set, identity)) order.push_back(at);
    slots = order;
    std::sort(slots.begin(), slots.end());
    std::vector<int> oldPositions(size_t(set.NumberFeeds));
    for (int i = 1; i <= set.NumberFeeds; ++i) oldPositions[size_t(i - 1)] = i;
    for (size_t k = 0; k < slots.size(); ++k) oldPositions[size_t(slots[k] - 1)] = order[k];
    ReorderFeeds(set, oldPositions);
}

void OwnRowEdits::Clear() {
    pending_.clear();
    rows_.clear();
}

void OwnRowEdits::PutBack() {
    for (auto edit = rows_.rbegin(); edit != rows_.rend(); ++edit) PutRowsBack(*edit);
    Clear();
}
