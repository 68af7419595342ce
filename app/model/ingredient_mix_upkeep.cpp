#include "model/ingredient_mix_upkeep.h"

#include <vector>

#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "model/records/globals.h"
#include "platform/run_time_error.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"

namespace {

// The first feed of the record named exactly so (case and blanks count), or 0.
int16_t FeedNamed(const FeedBank& record, const std::string& name) {
    for (int i = 1; i <= record.NumberFeeds; ++i)
        if (record.Feeds(i).Name == name) return static_cast<int16_t>(i);
    return 0;
}

// What an ingredient keeps from the run of the record it comes from.
struct SourceValues {
    float undegProt = 0;
    float RumenPassageRate = 0;
    float DigFP = 0;
};

}  // namespace

bool MixFeeds(FeedBank& mixRecord, FeedValues& mixedFeed) {
    const char* title = "MixFeeds";
    const int n = mixRecord.NumberFeeds;
    std::vector<SourceValues> kept(n > 0 ? n + 1 : 1);
    double sumDigFP = 0;
    double sumRD[10] = {};
    for (int i = 1; i <= n; ++i) {
        ShowingErrors(title, [&] {
            const FeedResult& source = g::FeedResults(mixRecord.Feeds(i).rowID);
            kept[i] = {source.undegProt, source.RumenPassageRate, source.DigFP};
            sumDigFP += source.DigFP;
            for (int k = 0; k < 10; ++k) sumRD[k] += source.RDFA[k];
        });
    }
    const float foragePassageRate = g::DietResult.ForagePassageRate;
    const float grainPassageRate = g::DietResult.GrainPassageRate;

    ShowingErrors(title, [&] { DoCalc(mixRecord); });

    for (int i = 1; i <= n; ++i) {
        ShowingErrors(title, [&] {
            FeedResult& result = g::FeedResults(i);
            result.undegProt = kept[i].undegProt;
            result.RumenPassageRate = kept[i].RumenPassageRate;
            result.DigFP = kept[i].DigFP;
        });
    }
    g::DietResult.ForagePassageRate = foragePassageRate;
    g::DietResult.GrainPassageRate = grainPassageRate;
    g::DietResult.SumofDigFP = float(sumDigFP);
    for (int k = 0; k < 10; ++k) g::DietResult.SumOfRDFA[k] = float(sumRD[k]);

    int16_t mixed = 1;
    ShowingErrors(title, [&] { mixed = CalcMix(mixRecord, mixedFeed); });
    return mixed == 0;
}

void UnmixIngredientMix(FeedBank& record, int16_t mixIndex, int16_t position) {
    const FeedBank mix = g::IngMixBanks(mixIndex);
    const int n = mix.NumberFeeds;
    float amount = record.Values(position).WeightFed;
    if (amount == 0) amount = 0.001f;
    const float minAmt = record.Values(position).MinAmt;
    const float maxAmt = record.Values(position).MaxAmt;

    int16_t after = static_cast<int16_t>(position + 1);
    InsertFeedSlots(record, after, static_cast<int16_t>(n - 1));
    for (int i = 1; i <= n; ++i) {
        const int l = position + i - 1;
        const float share = mix.Feeds(i).Percent;
        record.Feeds(l) = mix.Feeds(i);
        record.Values(l) = mix.Values(i);
        record.Values(l).WeightFed = amount * share;
        record.Values(l).MinAmt = minAmt * share;
        record.Values(l).MaxAmt = maxAmt * share;
    }
    DoCalc(record);
}

bool ReCalcIM(FeedBank& ownerCopy, int16_t mixIndex, int16_t position) {
    const char* title = "ReCalcIM";
    FeedValues before{};
    ShowingErrors(title, [&] { before = ownerCopy.Values(position); });
    float amount = 0;
    ShowingErrors(title, [&] {
        amount = ownerCopy.Values(position).WeightFed;
        if (amount == 0) amount = 0.001f;
    });
    ShowingErrors(title, [&] { UnmixIngredientMix(ownerCopy, mixIndex, position); });
    // While it is mixed, the ingredient mix's feeds point at their places in the owner copy's run.
    ShowingErrors(title, [&] {
        FeedBank& mix = g::IngMixBanks(mixIndex);
        for (int i = 1; i <= mix.NumberFeeds; ++i) {
            mix.Feeds(i).rowID = position + i - 1;
            mix.Values(i).WeightFed = amount * mix.Feeds(i).Percent;
        }
    });
    bool mixed = false;
    ShowingErrors(title, [&] { mixed = MixFeeds(g::IngMixBanks(mixIndex), ownerCopy.Values(position)); });
    ShowingErrors(title, [&] {
        FeedBank& mix = g::IngMixBanks(mixIndex);
        for (int i = 1; i <= mix.NumberFeeds; ++i) {
            mix.Values(i).WeightFed = 0;
            mix.Feeds(i).rowID = i;
        }
    });
    // The unmixing left the first ingredient in the feed's place: a mix that could not be
    // calculated keeps the feed it had instead.
    if (!mixed) ShowingErrors(title, [&] { ownerCopy.Values(position) = before; });
    return mixed;
}

void RefreshIngredientMixFeed(int16_t index) {
    const std::string name = g::IngMixBanks(index).Name;
    const int32_t owner = g::IngMixBanks(index).ParentID;

    if (owner == g::RationBank.ID) {
        const int16_t i = FeedNamed(g::RationBank, name);
        if (i == 0) return;
        const FeedValues before = g::RationBank.Values(i);
        FeedBank copy = g::RationBank;
        const bool recomputed = ReCalcIM(copy, index, i);
        if (recomputed) {
            FeedValues& feed = g::RationBank.Values(i);
            feed = copy.Values(i);
            feed.WeightFed = before.WeightFed;
            feed.MinAmt = before.MinAmt;
            feed.MaxAmt = before.MaxAmt;
            feed.Selected = before.Selected;
            feed.RelationType = before.RelationType;
        }
        DoCalc(g::RationBank);
        if (recomputed) g::RationBank.Changed = kYes;
        return;
    }

    for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound(); ++k) {
        if (g::Feedbanks(k).ID != owner) continue;
        const int16_t j = FeedNamed(g::Feedbanks(k), name);
        if (j == 0) return;
        FeedBank copy = g::Feedbanks(k);
        const bool recomputed = ReCalcIM(copy, index, j);
        if (recomputed) g::Feedbanks(k).Values(j) = copy.Values(j);
        DoCalc(g::RationBank);
        if (recomputed) g::Feedbanks(k).Changed = kYes;
        return;
    }

    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
        if (m == index || g::IngMixBanks(m).ID != owner) continue;
        const int16_t j = FeedNamed(g::IngMixBanks(m), name);
        if (j == 0) return;
        FeedBank copy = g::IngMixBanks(m);
        const bool recomputed = ReCalcIM(copy, index, j);
        if (recomputed) g::IngMixBanks(m).Values(j) = copy.Values(j);
        DoCalc(g::RationBank);
        if (!recomputed) return;
        g::IngMixBanks(m).Changed = kYes;
        RefreshIngredientMixFeed(static_cast<int16_t>(m));
        return;
    }
}
