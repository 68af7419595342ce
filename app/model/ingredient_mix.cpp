#include "model/ingredient_mix.h"

#include "platform/text.h"
#include "records/globals.h"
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

bool IngredientMixDecidesLipolysis(const FeedHeader& feed, int32_t ownerID) {
    return feed.IsIngredientMix == kYes && FindIngredientMix(feed.Name, std::to_string(ownerID), kYes) != 0;
}

MessageText IngredientMixDecidesLipolysisMessage() {
    return DictionaryMessages({kFeedLaterMessages})(0);
}
