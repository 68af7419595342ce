/*
 * Converts a feed's stored kilograms as fed to what the session shows and back, and scales the mix
 * behind a ration feed. Both conversions change the unit first and the dry-matter basis second,
 * and narrow the second step through ToSingle. The mix functions work on the global ration and mix
 * banks, where only ParentID and the trimmed name tie a mix to its feed.
 */
#include "model/ration_amounts.h"

#include <cmath>
#include <limits>

#include "platform/text.h"
#include "records/globals.h"

float ToSingle(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN is tested by itself because it fails every comparison and would otherwise come out as
    // minus infinity.
    if (std::isnan(value) || std::fabs(value) <= kMax) return static_cast<float>(value);
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

std::string RationGridName(const std::string& name) {
    return TrimBlanks(name.substr(0, 25));
}

// PercentOf and ToPercentBasis, computed alike, with a result beyond a float's range as infinity.
float ShownRationAmount(float weightFed, float dryMatter, const SessionInfo& session) {
    float shown = weightFed;
    if (session.Metric != kYes) shown = shown * kKgToLb;
    // In pounds, 10 kg at 88 per cent dry matter is 22.05, shown as 19.404.
    if (session.AsFed != kYes) shown = ToSingle(double(shown) * dryMatter / 100.0);
    return shown;
}

float StoredRationAmount(float typed, float dryMatter, const SessionInfo& session) {
    float stored = typed;
    if (session.Metric != kYes) stored = stored * kLbToKg;
    if (session.AsFed != kYes)
        stored = dryMatter == 0 || std::isnan(dryMatter) ? 0 : ToSingle(double(stored) / dryMatter * 100.0);
    return stored;
}

int FindRationIngredientMix(const std::string& feedName, bool ignoreCase) {
    const std::string name = TrimBlanks(feedName);
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
        const FeedBank& mix = g::IngMixBanks(m);
        if (mix.ParentID != g::RationBank.ID) continue;
        const std::string mixName = TrimBlanks(mix.Name);
        if (ignoreCase ? EqualNoCase(mixName, name) : mixName == name) return m;
    }
    return 0;
}

void ScaleMixIngredients(float factor, int feed) {
    const int m = FindRationIngredientMix(g::RationBank.Feeds(feed).Name, false);
    if (m == 0) return;
    FeedBank& mix = g::IngMixBanks(m);
    for (int i = 1; i <= mix.NumberFeeds; ++i) mix.Values(i).WeightFed = mix.Values(i).WeightFed * factor;
}
