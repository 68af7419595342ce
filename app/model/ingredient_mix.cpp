/*
 * Decides which feed of a list stands for which ingredient mix, and refuses names that would make
 * that tie ambiguous. IngredientMixesOfFeeds computes the whole assignment afresh from names,
 * owner IDs and the feeds' marks, and the clash checks, refusals and marking build on it. Refusals
 * are assembled from dictionary texts in JoinedRefusal. The mixes are read from the shared
 * IngMixBanks, so answers hold only until that array, the feed names or the marks change.
 */
#include "model/ingredient_mix.h"

#include <algorithm>

#include "model/names.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/dictionary.h"
#include "store/recordset.h"

int16_t FindIngredientMix(const std::string& feedName, const std::string& ownerID, int16_t mode) {
    const int16_t none = mode == kYes ? 0 : kNo;
    // Leaving here comes before ownerID is converted, so text that is no number raises no error
    // while there are no mixes.
    if (g::IngMixBanks.UBound() <= 0) return none;
    const double owner = store::Value(ownerID).AsDouble();
    const std::string name = TrimBlanks(feedName);
    for (int i = g::IngMixBanks.LBound(); i <= g::IngMixBanks.UBound(); ++i) {
        const FeedBank& mix = g::IngMixBanks(i);
        if (owner == mix.ParentID && EqualNoCase(TrimBlanks(mix.Name), name))
            return mode == kYes ? int16_t(i) : kYes;
    }
    return none;
}

std::vector<int16_t> IngredientMixesOfFeeds(const FeedBank& set) {
    const int n = set.NumberFeeds;
    // One entry more than there are feeds, so that feed numbers index it directly. The early
    // return below hands back the same size filled with zeros, which lets callers index it without
    // a check.
    std::vector<int16_t> mixes(size_t(n) + 1, 0);
    if (set.ID == 0 || g::IngMixBanks.Empty()) return mixes;
    std::vector<bool> taken(size_t(g::IngMixBanks.UBound()) + 1, false);
    // Marked feeds choose first, then the rest. If feed 1 is plain, feed 2 is marked, both are
    // named Premix and the only such mix is at index 3, the answer is 0 for feed 1 and 3 for feed
    // 2; a single pass would give the mix to feed 1.
    for (const bool marked : {true, false}) {
        for (int i = 1; i <= n; ++i) {
            if ((set.Feeds(i).IsIngredientMix == kYes) != marked) continue;
            const std::string name = TrimBlanks(set.Feeds(i).Name);
            for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
                const FeedBank& mix = g::IngMixBanks(m);
                if (taken[size_t(m)] || mix.ParentID != set.ID || !EqualNoCase(TrimBlanks(mix.Name), name))
                    continue;
                // Taking the mix out of play keeps it to one feed; a second feed of the same name
                // gets the next free mix or 0.
                taken[size_t(m)] = true;
                mixes[size_t(i)] = static_cast<int16_t>(m);
                break;
            }
        }
    }
    return mixes;
}

int16_t IngredientMixOfFeed(const FeedBank& set, int feed) {
    if (feed < 1 || feed > set.NumberFeeds) return 0;
    // The whole set is assigned even for one feed, because the answer depends on which mixes the
    // other feeds take.
    return IngredientMixesOfFeeds(set)[size_t(feed)];
}

int LineNameClash(const FeedBank& set, const std::string& name, bool standsForMix, int except) {
    // The default of 0 excludes nothing, since feeds are numbered from 1.
    return LineNameClash(set, name, standsForMix, std::vector<int>{except});
}

int LineNameClash(const FeedBank& set, const std::string& name, bool standsForMix,
                  const std::vector<int>& except) {
    const std::string wanted = TrimBlanks(name);
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(set);
    // Two plain feeds may share a name. For a plain newcomer only feeds holding a mix count; for
    // one that stands for a mix, every feed of the name does.
    for (int i = 1; i <= set.NumberFeeds; ++i)
        if (std::find(except.begin(), except.end(), i) == except.end() &&
            (standsForMix || mixes[size_t(i)] != 0) && EqualNoCase(TrimBlanks(set.Feeds(i).Name), wanted))
            return i;
    return 0;
}

namespace {

// The ingredient mix of the set of that name that none of the feeds but those in `except` stands for.
int16_t MixOfNameOutside(const FeedBank& set, const std::string& name, const std::vector<int>& except) {
    if (set.ID == 0 || g::IngMixBanks.Empty()) return 0;
    const std::string wanted = TrimBlanks(name);
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(set);
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
        const FeedBank& mix = g::IngMixBanks(m);
        if (mix.ParentID != set.ID || !EqualNoCase(TrimBlanks(mix.Name), wanted)) continue;
        bool standsOutside = false;
        for (int i = 1; i <= set.NumberFeeds; ++i)
            if (mixes[size_t(i)] == m && std::find(except.begin(), except.end(), i) == except.end())
                standsOutside = true;
        // A mix that a leaving feed stands for leaves with it.
        bool leaves = false;
        for (int i : except)
            if (i >= 1 && i <= set.NumberFeeds && mixes[size_t(i)] == m) leaves = true;
        // A mix counts as present if a remaining feed stands for it or if no feed does. It is
        // passed over only when its feed is among those leaving, and the search then goes on to a
        // further mix of the name.
        if (standsOutside || !leaves) return static_cast<int16_t>(m);
    }
    return 0;
}

constexpr int16_t kMixNameTaken = 401;
constexpr int16_t kLineNameTaken = 402;
constexpr int16_t kPastedNameTaken = 403;

// A refusal's text: the lead's first piece, the name, its second piece, the set's kind and the
// reason's third piece, under the reason's title. 401 leads where an ingredient mix bears the name,
// 402 where a feed bears it; 403 is a feed that cannot join a set.
MessageText JoinedRefusal(int16_t lead, int16_t reason, const std::string& name, const std::string& fbType) {
    const TextList<MessageText> leads = DictionaryMessages({lead});
    // When lead and reason are the same number, the texts already read are used again.
    const TextList<MessageText> reasons = reason == lead ? leads : DictionaryMessages({reason});
    // An empty first entry is taken to mean that the form messages are not loaded yet, as after
    // ResetGlobals.
    if (g::FormMessages(0).empty()) LoadFormMessages();
    // Starting from the reason's third entry keeps its other fields, the title among them; only
    // the text is replaced.
    MessageText message = reasons(2);
    message.Msg = leads(0).Msg + TrimBlanks(name) + leads(1).Msg + RecordKindLabel(fbType) + reasons(2).Msg;
    return message;
}

}  // namespace

int16_t UnclaimedIngredientMix(const FeedBank& set, const std::string& name) {
    if (set.ID == 0 || g::IngMixBanks.Empty()) return 0;
    const std::string wanted = TrimBlanks(name);
    // A mix can share its name with a feed and still be unclaimed, so the test is on the assigned
    // indexes, not on names.
    const std::vector<int16_t> claimed = IngredientMixesOfFeeds(set);
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
        const FeedBank& mix = g::IngMixBanks(m);
        if (mix.ParentID == set.ID && EqualNoCase(TrimBlanks(mix.Name), wanted) &&
            std::find(claimed.begin(), claimed.end(), m) == claimed.end())
            return static_cast<int16_t>(m);
    }
    return 0;
}

void MarkIngredientMixFeeds(FeedBank& set) {
    // The assignment must be complete before the loop starts, because it reads the very marks that
    // the loop overwrites.
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(set);
    for (int i = 1; i <= set.NumberFeeds; ++i)
        set.Feeds(i).IsIngredientMix = mixes[size_t(i)] != 0 ? kYes : kNo;
}

std::optional<MessageText> IngredientMixRenameRefusal(const FeedBank& set, int feed,
                                                      const std::string& name) {
    const int16_t own = IngredientMixOfFeed(set, feed);
    const std::string wanted = TrimName(name);
    // The feed's own mix is skipped, so changing only the letter case of a name is not refused by
    // this check.
    if (own != 0) {
        for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
            const FeedBank& mix = g::IngMixBanks(m);
            if (m == own || mix.ParentID != set.ID || !EqualNoCase(TrimBlanks(mix.Name), wanted)) continue;
            return JoinedRefusal(kMixNameTaken, kMixNameTaken, mix.Name, set.FBType);
        }
    }
    if (const int other = LineNameClash(set, wanted, own != 0, feed))
        return JoinedRefusal(kLineNameTaken, kLineNameTaken, set.Feeds(other).Name, set.FBType);
    // Only a plain feed needs this step; for a feed with a mix, the loop above has already
    // compared every other mix of the set. The text leads with the mix wording of 401 but gives
    // the reason of 402.
    if (own == 0)
        if (const int16_t m = UnclaimedIngredientMix(set, wanted))
            return JoinedRefusal(kMixNameTaken, kLineNameTaken, g::IngMixBanks(m).Name, set.FBType);
    return std::nullopt;
}

std::optional<MessageText> NewLineNameRefusal(const FeedBank& set, const std::string& name, bool standsForMix,
                                              const std::vector<int>& except) {
    const std::string wanted = TrimName(name);
    // Feeds are checked before mixes, so when both bear the name the message names the feed.
    if (const int other = LineNameClash(set, wanted, standsForMix, except))
        return JoinedRefusal(kLineNameTaken, kLineNameTaken, set.Feeds(other).Name, set.FBType);
    if (const int16_t m = MixOfNameOutside(set, wanted, except))
        return JoinedRefusal(kMixNameTaken, kLineNameTaken, g::IngMixBanks(m).Name, set.FBType);
    return std::nullopt;
}

std::optional<std::string> JoiningLineClash(const FeedBank& set, const std::vector<JoiningLine>& joining,
                                            const std::vector<int>& leaving) {
    for (size_t r = 0; r < joining.size(); ++r) {
        const JoiningLine& line = joining[r];
        // Each joining feed is first tested against what the set keeps; the refusal's text is
        // dropped, as only the name is wanted.
        if (NewLineNameRefusal(set, line.Name, line.StandsForMix, leaving)) return TrimBlanks(line.Name);
        // Then it is compared with the other joining feeds, before and after it. A plain Corn and
        // a mix feed corn joining together return Corn, the earlier of the two; two plain feeds of
        // one name pass.
        for (size_t o = 0; o < joining.size(); ++o)
            if (o != r && (line.StandsForMix || joining[o].StandsForMix) &&
                EqualNoCase(TrimBlanks(joining[o].Name), TrimBlanks(line.Name)))
                return TrimBlanks(line.Name);
    }
    return std::nullopt;
}

MessageText PastedLineNameRefusal(const FeedBank& target, const std::string& name) {
    return JoinedRefusal(kPastedNameTaken, kPastedNameTaken, name, target.FBType);
}

bool IngredientMixDecidesLipolysis(const FeedHeader& feed, int32_t ownerID) {
    // The mark alone is not enough; the mix must also be found under this owner. Mode kYes
    // matters, because other modes answer 6 or 7, never 0, and the comparison would then always
    // hold.
    return feed.IsIngredientMix == kYes && FindIngredientMix(feed.Name, std::to_string(ownerID), kYes) != 0;
}

MessageText IngredientMixDecidesLipolysisMessage() {
    return DictionaryMessages({kFeedLaterMessages})(0);
}
