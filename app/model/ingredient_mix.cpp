#include "model/ingredient_mix.h"

#include "model/globals.h"
#include "store/recordset.h"
#include "store/text.h"

int16_t FindIngredientMix(const std::string& feedName, const std::string& ownerID, int16_t mode) {
    const int16_t none = mode == kYes ? 0 : kNo;
    if (IngMixBanks.UBound() <= 0) return none;
    const double owner = store::Value(ownerID).AsDouble();
    const std::string name = TrimBlanks(feedName);
    for (int i = IngMixBanks.LBound(); i <= IngMixBanks.UBound(); ++i) {
        const FeedBank& mix = IngMixBanks(i);
        if (owner == mix.ParentID && EqualNoCase(TrimBlanks(mix.Name), name))
            return mode == kYes ? int16_t(i) : kYes;
    }
    return none;
}
