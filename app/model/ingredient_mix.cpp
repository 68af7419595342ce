#include "model/ingredient_mix.h"

#include "model/names.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/dictionary.h"
#include "store/recordset.h"

int16_t FindIngredientMix(const std::string& feedName, const std::string& ownerID, int16_t mode) {
    const int16_t none = mode == kYes ? 0 : kNo;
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
    std::vector<int16_t> mixes(size_t(n) + 1, 0);
    if (set.ID == 0 || g::IngMixBanks.Empty()) return mixes;
    std::vector<bool> taken(size_t(g::IngMixBanks.UBound()) + 1, false);
    for (const bool marked : {true, false}) {
        for (int i = 1; i <= n; ++i) {
            if ((set.Feeds(i).IsIngredientMix == kYes) != marked) continue;
            const std::string name = TrimBlanks(set.Feeds(i).Name);
            for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
                const FeedBank& mix = g::IngMixBanks(m);
                if (taken[size_t(m)] || mix.ParentID != set.ID || !EqualNoCase(TrimBlanks(mix.Name), name))
                    continue;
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
    return IngredientMixesOfFeeds(set)[size_t(feed)];
}

int LineNameClash(const FeedBank& set, const std::string& name, bool standsForMix, int except) {
    const std::string wanted = TrimBlanks(name);
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(set);
    for (int i = 1; i <= set.NumberFeeds; ++i)
        if (i != except && (standsForMix || mixes[size_t(i)] != 0) &&
            EqualNoCase(TrimBlanks(set.Feeds(i).Name), wanted))
            return i;
    return 0;
}

void MarkIngredientMixFeeds(FeedBank& set) {
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(set);
    for (int i = 1; i <= set.NumberFeeds; ++i)
        set.Feeds(i).IsIngredientMix = mixes[size_t(i)] != 0 ? kYes : kNo;
}

std::optional<MessageText> IngredientMixRenameRefusal(const FeedBank& set, int feed,
                                                      const std::string& name) {
    const int16_t own = IngredientMixOfFeed(set, feed);
    if (own == 0) return std::nullopt;
    const std::string wanted = TrimName(name);
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
        const FeedBank& mix = g::IngMixBanks(m);
        if (m == own || mix.ParentID != set.ID || !EqualNoCase(TrimBlanks(mix.Name), wanted)) continue;
        constexpr int16_t kMixNameTakenMessages = 401;
        const TextList<MessageText> texts = DictionaryMessages({kMixNameTakenMessages});
        if (g::FormMessages(0).empty()) LoadFormMessages();
        MessageText message = texts(0);
        message.Msg += TrimBlanks(mix.Name) + texts(1).Msg + RecordKindLabel(set.FBType) + texts(2).Msg;
        return message;
    }
    return std::nullopt;
}

bool IngredientMixDecidesLipolysis(const FeedHeader& feed, int32_t ownerID) {
    return feed.IsIngredientMix == kYes && FindIngredientMix(feed.Name, std::to_string(ownerID), kYes) != 0;
}

MessageText IngredientMixDecidesLipolysisMessage() {
    return DictionaryMessages({kFeedLaterMessages})(0);
}
