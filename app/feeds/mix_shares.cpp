/*
 * Converts between the amounts of a mix's feeds and their shares of its total, in both directions.
 * ComputeMixShares goes from amounts to shares; MixTotalInKg and MixAmountFromShare go back, the
 * total first because the second needs it in kilograms. ScaledMixAmount skips the shares and
 * scales an amount directly.
 */
#include "feeds/mix_shares.h"

#include "model/ration_amounts.h"
#include "records/feed_derivations.h"

MixShares ComputeMixShares(const FeedBank& mix, const SessionInfo& session) {
    MixShares shown;
    const bool asFed = session.AsFed == kYes;
    float af = 0, dm = 0;
    for (int r = 1; r <= mix.NumberFeeds; ++r) {
        af += mix.Values(r).WeightFed;
        dm += PercentOf(mix.Values(r).WeightFed, mix.Values(r).DryMatter);
    }
    for (int r = 1; r <= mix.NumberFeeds; ++r) {
        const FeedValues& feed = mix.Values(r);
        float share = 0;
        // 60 kg at 90 % dry matter and 40 kg at 50 % are 60 and 40 % as fed, but 54 and 20 of 74
        // kg dry matter, about 73 and 27 %.
        if (asFed && af != 0)
            share = feed.WeightFed / af * 100;
        else if (!asFed && dm != 0)
            share = PercentOf(feed.WeightFed, feed.DryMatter) / dm * 100;
        shown.Shares.push_back(share);
        shown.Sum += share;
    }
    // Converted only after the shares, which need both sides in kilograms.
    if (session.Metric != kYes) {
        af *= kKgToLb;
        dm *= kKgToLb;
    }
    shown.Total = asFed ? af : dm;
    return shown;
}

float MixTotalInKg(float typed, const SessionInfo& session) {
    float total = typed == 0 ? 0.001f : typed;
    if (session.Metric != kYes) total *= kLbToKg;
    return total;
}

float MixAmountFromShare(float share, float totalKg, float dryMatter, const SessionInfo& session) {
    const float amount = share * totalKg / 100;
    if (session.AsFed == kYes) return amount;
    // ToPercentBasis, with a result beyond a float's range as infinity.
    if (dryMatter == 0 || dryMatter != dryMatter) return 0;
    return ToSingle(double(amount) / dryMatter * 100.0);
}

MixShareInputs ShareInputsOf(const FeedBank& mix, const SessionInfo& session) {
    MixShareInputs inputs;
    inputs.Metric = session.Metric;
    inputs.AsFed = session.AsFed;
    for (int r = 1; r <= mix.NumberFeeds; ++r) {
        inputs.Feeds.push_back(mix.Feeds(r).Identity);
        inputs.Amounts.push_back(mix.Values(r).WeightFed);
        // Left out as fed, where a changed dry matter does not affect the shares.
        if (session.AsFed != kYes) inputs.DryMatters.push_back(mix.Values(r).DryMatter);
    }
    return inputs;
}

float ScaledMixAmount(float from, float fromTotal, float typed) {
    const double total = typed == 0 ? 0.001 : double(typed);
    // Returned untouched, since multiplying and dividing could change the last bit.
    if (total == double(fromTotal)) return from;
    return ToSingle(double(from) * total / double(fromTotal));
}
