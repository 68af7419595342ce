/*
 * Converts ration amounts between stored kilograms as fed and the session's units and basis, and
 * carries edits into the shared records in g. A ration feed and its ingredient mix are tied only
 * by the ration's ID and the feed's name, so a rename must reach both, and a new amount scales the
 * mix found by that name. Inserting a feed relies on the refusal check passing before anything
 * changes.
 */
#include "inputs/ration_rules.h"

#include <cmath>
#include <limits>

#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "model/records/globals.h"
#include "platform/run_time_error.h"
#include "platform/text.h"

float ToSingle(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN passes through the cast as NaN; only values beyond the float range, infinities included,
    // go on to the sign test.
    if (std::isnan(value) || std::fabs(value) <= kMax) return static_cast<float>(value);
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// PercentOf and ToPercentBasis, computed alike, with a result beyond a float's range as infinity.
float ShownRationAmount(float weightFed, float dryMatter, const SessionInfo& session) {
    // Pounds first, then dry matter: 10 kg at 50 per cent dry matter shows as 22.05 lb as fed, or
    // 11.025 lb dry.
    float shown = weightFed;
    if (session.Metric != kYes) shown = shown * kKgToLb;
    if (session.AsFed != kYes) shown = ToSingle(double(shown) * dryMatter / 100.0);
    return shown;
}

float StoredRationAmount(float typed, float dryMatter, const SessionInfo& session) {
    float stored = typed;
    if (session.Metric != kYes) stored = stored * kLbToKg;
    // Undoes the dry-matter share: 11.025 lb is about 5 kg dry, and at 50 per cent that stores
    // about 10 kg. The zero test avoids a division by zero.
    if (session.AsFed != kYes)
        stored = dryMatter == 0 || std::isnan(dryMatter) ? 0 : ToSingle(double(stored) / dryMatter * 100.0);
    return stored;
}

std::string RationGridName(const std::string& name) {
    // The cut comes before the trim, so the result can be shorter than 25 characters.
    return TrimBlanks(name.substr(0, 25));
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

void RenameRationFeed(int feed, const std::string& name) {
    const std::string newName = TrimBlanks(name);
    FeedHeader& header = g::RationBank.Feeds(feed);
    if (newName.empty()) throw RunTimeError(errInvalidProcedureCall, "A feed must have a name");
    if (HasControlCharacters(newName))
        throw RunTimeError(errInvalidProcedureCall, "A feed name cannot hold control characters");
    // Looked up before the header changes, because the old name is the only way to find the mix.
    if (const int m = FindRationIngredientMix(header.Name, true)) g::IngMixBanks(m).Name = newName;
    header.Name = newName;
}

bool SetRationAmount(int feed, float typed) {
    FeedValues& values = g::RationBank.Values(feed);
    const float amount = StoredRationAmount(typed, values.DryMatter, g::CurrentSession);
    // Taken before WeightFed is overwritten: 4 to 6 gives 1.5. A ratio of 0 means no scaling, so
    // typing 0 leaves the ingredients' amounts as they were.
    const float ratio = values.WeightFed == 0 ? 0 : ToSingle(double(amount) / values.WeightFed);
    values.WeightFed = amount;
    const bool ran = DoCalc(g::RationBank);
    // Runs even when the model run failed; `ran` is only reported back.
    if (ratio != 0 && std::isfinite(ratio)) ScaleMixIngredients(ratio, feed);
    return ran;
}

NewFeedRefusal WhyNoNewRationFeed() {
    if (g::RationBank.NumberFeeds >= kMaxFeeds) return NewFeedRefusal::RationFull;
    // The order matters: bounds and entry 1 are read only once the list is known not to be empty.
    if (g::Feedbanks.Empty() || g::Feedbanks.LBound() > 1 || g::Feedbanks(1).NumberFeeds < 1)
        return NewFeedRefusal::NoTemplate;
    return NewFeedRefusal::None;
}

void InsertTemplateFeed(int16_t& position, const std::string& suppliedName) {
    if (WhyNoNewRationFeed() != NewFeedRefusal::None) SubscriptOutOfRange();
    // Copied first: the template stays as it is whatever happens to the ration.
    const FeedHeader header = g::Feedbanks(1).Feeds(1);
    const FeedValues values = g::Feedbanks(1).Values(1);
    if (position > g::RationBank.NumberFeeds + 1)
        position = static_cast<int16_t>(g::RationBank.NumberFeeds + 1);
    InsertFeedSlots(g::RationBank, position, 1);
    FeedHeader& added = g::RationBank.Feeds(position);
    added = header;
    // Replaces the row number copied from the template.
    added.rowID = position;
    // Blanking comes before trimming, so a name of control characters alone counts as empty.
    if (const std::string name = TrimBlanks(ControlCharactersAsBlanks(suppliedName)); !name.empty())
        added.Name = name;
    FeedValues& addedValues = g::RationBank.Values(position);
    addedValues = values;
    addedValues.WeightFed = 0;
}
