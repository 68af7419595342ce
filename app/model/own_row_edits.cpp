#include "model/own_row_edits.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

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

std::vector<int32_t> FeedsOf(const FeedBank& mix) {
    std::vector<int32_t> identities;
    for (int i = 1; i <= mix.NumberFeeds; ++i) identities.push_back(mix.Feeds(i).Identity);
    return identities;
}

// Two ingredient mixes are one when they belong to one owner and hold the same feeds: copies of one
// mix in a list share its name and, not yet stored, its ID 0, but each holds feeds of its own. A mix
// without feeds has nothing else to be told by than its row and name.
bool SameMix(const FeedBank& a, const FeedBank& b) {
    if (a.ParentID != b.ParentID) return false;
    if (a.NumberFeeds > 0 || b.NumberFeeds > 0) return FeedsOf(a) == FeedsOf(b);
    return a.ID == b.ID && a.Name == b.Name;
}

// The ingredient mixes that stand behind feeds of the set (their owner is the set).
std::vector<FeedBank> MixesOf(const FeedBank& set) {
    std::vector<FeedBank> mixes;
    if (set.ID == 0 || g::IngMixBanks.Empty()) return mixes;
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m)
        if (g::IngMixBanks(m).ParentID == set.ID) mixes.push_back(g::IngMixBanks(m));
    return mixes;
}

// The feeds of the ingredient mix each feed of the set stands for (none for a plain feed), entry i - 1
// for feed i.
std::vector<std::vector<int32_t>> MixFeedsOfFeeds(const FeedBank& set) {
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(set);
    std::vector<std::vector<int32_t>> feeds;
    for (int i = 1; i <= set.NumberFeeds; ++i)
        feeds.push_back(mixes[size_t(i)] != 0 ? FeedsOf(g::IngMixBanks(mixes[size_t(i)]))
                                              : std::vector<int32_t>{});
    return feeds;
}

// The ingredient mix of the set that is `mix`, by its feeds: its index in IngMixBanks, 0 when gone.
int MixNow(const FeedBank& set, const FeedBank& mix) {
    if (g::IngMixBanks.Empty()) return 0;
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m)
        if (g::IngMixBanks(m).ParentID == set.ID && SameMix(g::IngMixBanks(m), mix)) return m;
    return 0;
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

// A line of the set that a feed named so, coming back there, would clash with by LineNameClash's
// rule (one of the two stands for an ingredient mix, and the files tie a mix to its line by name),
// lines that bore that name beside it before the window's change (`before`) passed over: a pair the
// list held then comes back as it was. 0 when none.
template <class Rows>
int NewNameClash(const FeedBank& set, const std::string& name, bool standsForMix, const Rows& before) {
    const std::string wanted = TrimBlanks(name);
    std::vector<int> heldThen;
    for (const auto& row : before)
        if (EqualNoCase(TrimBlanks(row.Header.Name), wanted))
            if (const int at = FeedOfIdentity(set, row.Header.Identity)) heldThen.push_back(at);
    return LineNameClash(set, name, standsForMix, heldThen);
}

PutBackNote NoteOf(PutBackNote::Kind what, const std::string& feed, const FeedBank& set) {
    PutBackNote note;
    note.What = what;
    note.Feed = TrimBlanks(feed);
    note.ListType = set.FBType;
    note.ListName = set.Name;
    return note;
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
    pending_.push_back({index, 1, set, MixesOf(set), MixFeedsOfFeeds(set)});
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
        edit.Before.push_back(
            {pending.Before.Feeds(i), pending.Before.Values(i), pending.MixOfFeed[size_t(i - 1)]});
    for (int i = 1; i <= set.NumberFeeds; ++i) edit.After.push_back(set.Feeds(i).Identity);
    const std::vector<int32_t> before = edit.BeforeIdentities();
    const std::vector<std::vector<int32_t>> mixesNow = MixFeedsOfFeeds(set);
    for (int i = 1; i <= set.NumberFeeds; ++i)
        if (!Holds(before, set.Feeds(i).Identity))
            edit.Brought.push_back({set.Feeds(i), set.Values(i), mixesNow[size_t(i - 1)]});
    const std::vector<FeedBank> mixes = MixesOf(set);
    edit.MixesGone = MixesNotIn(pending.Mixes, mixes);
    edit.MixesCome = MixesNotIn(mixes, pending.Mixes);
    if (edit.BeforeIdentities() == edit.After && edit.MixesGone.empty() && edit.MixesCome.empty())
        return false;
    edit.MixesBefore = pending.Mixes;
    marks_.Touched(index, pending.Before);
    rows_.push_back(std::move(edit));
    return true;
}

bool OwnRowEdits::ChangedSince(const Row& brought, const FeedBank& set, int at) const {
    // Both as they would be without the window's own writes: a value it typed before the feed came
    // is in the row as it came, one it typed since is in the feed now, and neither is another's.
    FeedHeader header = set.Feeds(at);
    FeedValues values = set.Values(at);
    marks_.WithoutOwnWrites(header.Identity, header, values);
    FeedHeader came = brought.Header;
    FeedValues cameValues = brought.Values;
    marks_.WithoutOwnWrites(came.Identity, came, cameValues);
    return header.Name != came.Name || header.RefNumber != came.RefNumber ||
           std::memcmp(&values, &cameValues, sizeof values) != 0;
}

const OwnRowEdits::RowsEdit* OwnRowEdits::TakenFromAClash(const RowsEdit& edit, const Row& brought) const {
    const int32_t identity = brought.Header.Identity;
    for (const RowsEdit& from : rows_) {
        if (&from == &edit || Holds(from.After, identity)) continue;
        for (const Row& row : from.Before) {
            if (row.Header.Identity != identity) continue;
            const int16_t place = FollowFeedSet(from.Place, from.Set);
            if (from.Place > 0 && place == 0) return nullptr;
            if (NewNameClash(FeedSetAt(place), row.Header.Name, !row.Mix.empty(), from.Before) != 0)
                return &from;
            return nullptr;
        }
    }
    return nullptr;
}

void OwnRowEdits::PutRowsBack(const RowsEdit& edit) const {
    const int16_t place = FollowFeedSet(edit.Place, edit.Set);
    if (edit.Place > 0 && place == 0) return;
    FeedBank& set = FeedSetAt(place);
    const std::vector<int32_t> before = edit.BeforeIdentities();

    // What the change brought goes again, with the ingredient mixes that came with it; a feed
    // another window changed since stays, and so does a feed that could not go back to the list it
    // came from (a line there bears its name now).
    std::vector<int32_t> stayed;
    for (const Row& brought : edit.Brought)
        if (const int at = FeedOfIdentity(set, brought.Header.Identity)) {
            if (ChangedSince(brought, set, at)) {
                marks_.Note(NoteOf(PutBackNote::Kind::PastedStays, set.Feeds(at).Name, set));
            } else if (const RowsEdit* from = TakenFromAClash(edit, brought)) {
                PutBackNote note = NoteOf(PutBackNote::Kind::PastedStaysNameTaken, set.Feeds(at).Name, set);
                const FeedBank& source = FeedSetAt(FollowFeedSet(from->Place, from->Set));
                note.OtherType = source.FBType;
                note.OtherName = source.Name;
                marks_.Note(std::move(note));
            } else {
                RemoveFeedFromRecord(set, static_cast<int16_t>(at), "IM");
                continue;
            }
            stayed.push_back(brought.Header.Identity);
        }
    const auto standsForAFeedThatStayed = [&](int m) {
        for (int32_t identity : stayed)
            if (const int at = FeedOfIdentity(set, identity); at != 0 && IngredientMixOfFeed(set, at) == m)
                return true;
        return false;
    };
    for (const FeedBank& mix : edit.MixesCome)
        if (const int m = MixNow(set, mix); m != 0 && !standsForAFeedThatStayed(m))
            RemoveIngredientMix(static_cast<int16_t>(m));

    // What it took comes back beside the feed it followed (or the one it preceded), as it was; a
    // feed it moved that stays where it went (another window changed it there) stays there alone. A
    // feed that would come back beside a line of its name, where one of the two stands for an
    // ingredient mix, stays out, with its mix.
    std::vector<std::vector<int32_t>> leftOut;
    for (size_t i = 0; i < edit.Before.size(); ++i) {
        const Row& row = edit.Before[i];
        if (Holds(edit.After, row.Header.Identity)) continue;
        if (FeedHeldInMemory(row.Header.Identity)) {
            // It stays where it went, and its ingredient mix stays with it there.
            if (!row.Mix.empty()) leftOut.push_back(row.Mix);
            continue;
        }
        if (set.NumberFeeds >= kMaxFeeds) break;
        if (NewNameClash(set, row.Header.Name, !row.Mix.empty(), edit.Before) != 0) {
            marks_.Note(NoteOf(PutBackNote::Kind::LeftOut, row.Header.Name, set));
            if (!row.Mix.empty()) leftOut.push_back(row.Mix);
            continue;
        }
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
    // Each ingredient mix that went comes back in its place among the set's mixes, before the first
    // of those that followed it and are still there: lines take the mixes of their name in that
    // order, so each line gets its own mix back.
    for (FeedBank mix : edit.MixesGone) {
        if (std::find(leftOut.begin(), leftOut.end(), FeedsOf(mix)) != leftOut.end()) continue;
        int position = 0;
        const auto was = std::find_if(edit.MixesBefore.begin(), edit.MixesBefore.end(),
                                      [&](const FeedBank& m) { return SameMix(m, mix); });
        for (auto next = was == edit.MixesBefore.end() ? was : was + 1;
             next != edit.MixesBefore.end() && position == 0; ++next)
            position = MixNow(set, *next);
        mix.ParentID = set.ID;
        mix.ID = 0;
        const int added = g::IngMixBanks.Add(mix);
        if (position == 0 || position > added) position = added;
        for (int m = added; m > position; --m) std::swap(g::IngMixBanks(m), g::IngMixBanks(m - 1));
        FeedBank& back = g::IngMixBanks(position);
        back.FBIndex = static_cast<int16_t>(position);
        TakeFeedsIn(back);
        SaveFeedBank(back);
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
