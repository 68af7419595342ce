#include "model/ingredient_mix_upkeep.h"

#include <algorithm>
#include <set>
#include <vector>

#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/model_runs.h"
#include "model/window_broadcast.h"
#include "platform/run_time_error.h"
#include "platform/showing_errors.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/feed_library_records.h"

namespace {

// The feed of the record that stands for the ingredient mix at index, when it bears the mix's name
// exactly (case and blanks count), or 0: a plain feed of the mix's name is never made from it.
int16_t FeedOfMix(const FeedBank& record, int16_t index) {
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(record);
    for (int i = 1; i <= record.NumberFeeds; ++i)
        if (mixes[size_t(i)] == index)
            return record.Feeds(i).Name == g::IngMixBanks(index).Name ? static_cast<int16_t>(i) : int16_t{0};
    return 0;
}

// What the ingredients bring from the run of the record they come from.
struct SourceRun {
    struct Ingredient {
        float undegProt = 0;
        float RumenPassageRate = 0;
        float DigFP = 0;
    };
    std::vector<Ingredient> Ingredients;  // in the mix record's order
    float ForagePassageRate = 0;
    float GrainPassageRate = 0;
    double SumofDigFP = 0;
    double SumOfRDFA[10] = {};
};

// Noted from the run held now; an ingredient whose rowID lies outside it is error 9.
SourceRun NoteSourceRun(const FeedBank& mixRecord) {
    SourceRun run;
    for (int i = 1; i <= mixRecord.NumberFeeds; ++i) {
        const FeedResult& source = g::FeedResults(mixRecord.Feeds(i).rowID);
        run.Ingredients.push_back({source.undegProt, source.RumenPassageRate, source.DigFP});
        run.SumofDigFP += source.DigFP;
        for (int k = 0; k < 10; ++k) run.SumOfRDFA[k] += source.RDFA[k];
    }
    run.ForagePassageRate = g::DietResult.ForagePassageRate;
    run.GrainPassageRate = g::DietResult.GrainPassageRate;
    return run;
}

// Over the mix's own run, which holds one result per ingredient in its order.
void WriteSourceRun(const SourceRun& run) {
    for (int i = 1; i <= static_cast<int>(run.Ingredients.size()); ++i) {
        FeedResult& result = g::FeedResults(i);
        const SourceRun::Ingredient& noted = run.Ingredients[static_cast<size_t>(i - 1)];
        result.undegProt = noted.undegProt;
        result.RumenPassageRate = noted.RumenPassageRate;
        result.DigFP = noted.DigFP;
    }
    g::DietResult.ForagePassageRate = run.ForagePassageRate;
    g::DietResult.GrainPassageRate = run.GrainPassageRate;
    g::DietResult.SumofDigFP = float(run.SumofDigFP);
    for (int k = 0; k < 10; ++k) g::DietResult.SumOfRDFA[k] = float(run.SumOfRDFA[k]);
}

// The ingredient mix's feeds point at their places in the owner's run only while it is mixed;
// on every way out they are its own again, without amounts.
class OwnPositionsAfterwards {
public:
    explicit OwnPositionsAfterwards(FeedBank& mix) : mix_(mix) {}
    ~OwnPositionsAfterwards() {
        for (int i = 1; i <= mix_.NumberFeeds && i <= mix_.Feeds.UBound() && i <= mix_.Values.UBound(); ++i) {
            mix_.Values(i).WeightFed = 0;
            mix_.Feeds(i).rowID = i;
        }
    }
    OwnPositionsAfterwards(const OwnPositionsAfterwards&) = delete;
    OwnPositionsAfterwards& operator=(const OwnPositionsAfterwards&) = delete;

private:
    FeedBank& mix_;
};

// An amount of 0 would give the ingredients nothing to be run on.
float MixingAmount(float amount) {
    return amount == 0 ? 0.001f : amount;
}

// One step of the climb: recomputes the feed that stands for the ingredient mix at index in its
// owner. Answers the index of the owning ingredient mix when that one's own feed must follow, else 0.
int16_t RefreshInOwner(int16_t index) {
    const int32_t owner = g::IngMixBanks(index).ParentID;

    if (owner == g::RationBank.ID) {
        const int16_t i = FeedOfMix(g::RationBank, index);
        if (i == 0) return 0;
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
        return 0;
    }
    // A list not yet stored (identity 0), a copied ingredient mix among them, owns nothing.
    if (owner == 0) return 0;

    for (int k = g::Feedbanks.LBound(); k <= g::Feedbanks.UBound(); ++k) {
        if (g::Feedbanks(k).ID != owner) continue;
        const int16_t j = FeedOfMix(g::Feedbanks(k), index);
        if (j == 0) return 0;
        FeedBank copy = g::Feedbanks(k);
        const bool recomputed = ReCalcIM(copy, index, j);
        if (recomputed) g::Feedbanks(k).Values(j) = copy.Values(j);
        DoCalc(g::RationBank);
        if (recomputed) g::Feedbanks(k).Changed = kYes;
        return 0;
    }

    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
        if (m == index || g::IngMixBanks(m).ID != owner) continue;
        const int16_t j = FeedOfMix(g::IngMixBanks(m), index);
        if (j == 0) return 0;
        FeedBank copy = g::IngMixBanks(m);
        const bool recomputed = ReCalcIM(copy, index, j);
        if (recomputed) g::IngMixBanks(m).Values(j) = copy.Values(j);
        DoCalc(g::RationBank);
        if (!recomputed) return 0;
        g::IngMixBanks(m).Changed = kYes;
        return static_cast<int16_t>(m);
    }
    return 0;
}

}  // namespace

bool MixFeeds(FeedBank& mixRecord, FeedValues& mixedFeed) {
    bool mixed = false;
    ShowingErrors("MixFeeds", [&] {
        const SourceRun source = NoteSourceRun(mixRecord);
        // A failed run or mix calculation has shown its own error.
        if (!DoCalc(mixRecord)) return;
        WriteSourceRun(source);
        mixed = CalcMix(mixRecord, mixedFeed) == 0;
    });
    return mixed;
}

bool UnmixIngredientMix(FeedBank& record, int16_t mixIndex, int16_t position) {
    const FeedBank mix = g::IngMixBanks(mixIndex);
    const int n = mix.NumberFeeds;
    const float amount = MixingAmount(record.Values(position).WeightFed);
    const float minAmt = record.Values(position).MinAmt;
    const float maxAmt = record.Values(position).MaxAmt;

    int16_t after = static_cast<int16_t>(position + 1);
    InsertFeedSlots(record, after, static_cast<int16_t>(n - 1));
    for (int i = 1; i <= n; ++i) {
        const int l = position + i - 1;
        const float share = mix.Feeds(i).Percent;
        record.Feeds(l) = mix.Feeds(i);
        TakeFeedIn(record, l);
        record.Values(l) = mix.Values(i);
        record.Values(l).WeightFed = amount * share;
        record.Values(l).MinAmt = minAmt * share;
        record.Values(l).MaxAmt = maxAmt * share;
    }
    return DoCalc(record);
}

bool ReCalcIM(FeedBank& ownerCopy, int16_t mixIndex, int16_t position) {
    bool mixed = false;
    ShowingErrors("ReCalcIM", [&] {
        const FeedValues before = ownerCopy.Values(position);
        FeedBank& mix = g::IngMixBanks(mixIndex);
        const OwnPositionsAfterwards restore(mix);
        const float amount = MixingAmount(before.WeightFed);
        // The unmixing puts the first ingredient in the feed's place: whatever fails from here on,
        // the feed keeps the values it had.
        struct KeepFeed {
            FeedBank& record;
            int16_t position;
            const FeedValues& before;
            const bool& mixed;
            ~KeepFeed() {
                if (!mixed && position <= record.Values.UBound()) record.Values(position) = before;
            }
        } keep{ownerCopy, position, before, mixed};

        if (!UnmixIngredientMix(ownerCopy, mixIndex, position)) return;
        for (int i = 1; i <= mix.NumberFeeds; ++i) {
            mix.Feeds(i).rowID = position + i - 1;
            mix.Values(i).WeightFed = amount * mix.Feeds(i).Percent;
        }
        mixed = MixFeeds(mix, ownerCopy.Values(position));
    });
    return mixed;
}

void RefreshIngredientMixFeed(int16_t index) {
    // Owners can be made to own each other; each ingredient mix is recomputed at most once.
    std::set<int16_t> done;
    for (int16_t m = index; m != 0 && done.insert(m).second;) m = RefreshInOwner(m);
}

namespace {

// The ingredient mixes that the feeds of the mix at index stand for in the list `source` came from,
// feed by feed (0 for a plain feed).
std::vector<int16_t> NestedMixesOf(int16_t index, const FeedBank& source) {
    const FeedBank& mix = g::IngMixBanks(index);
    std::vector<int16_t> nested = IngredientMixesOfFeeds(mix);
    for (int j = 1; j <= mix.NumberFeeds; ++j) {
        if (nested[size_t(j)] != 0 || mix.Feeds(j).IsIngredientMix != kYes) continue;
        const int16_t m = UnclaimedIngredientMix(source, mix.Feeds(j).Name);
        if (m != 0 && std::find(nested.begin(), nested.end(), m) == nested.end()) nested[size_t(j)] = m;
    }
    return nested;
}

// A copy of the ingredient mix at index for the owner, with copies of the mixes nested in it; each
// source mix once. Answers the copy's index.
int CopyMixTree(int16_t index, int32_t ownerID, const FeedBank& source, std::set<int16_t>& copied) {
    copied.insert(index);
    std::vector<int16_t> nested;
    for (int16_t m : NestedMixesOf(index, source))
        if (m != 0 && copied.count(m) == 0) nested.push_back(m);
    FeedBank copy = g::IngMixBanks(index);
    copy.ParentID = ownerID;
    copy.ID = 0;
    copy.FBIndex = static_cast<int16_t>(g::IngMixBanks.UBound() + 1);
    const int added = g::IngMixBanks.Add(std::move(copy));
    TakeFeedsIn(g::IngMixBanks(added));
    if (nested.empty()) return added;
    // Stored, the copy has the identity its own nested copies belong to.
    SaveFeedBank(g::IngMixBanks(added));
    const int32_t id = g::IngMixBanks(added).ID;
    for (int16_t m : nested) CopyMixTree(m, id, source, copied);
    return added;
}

}  // namespace

int16_t CopyIngredientMixToOwner(const FeedBank& target, const FeedBank& source, int sourceFeed) {
    const int16_t found = IngredientMixOfFeed(source, sourceFeed);
    if (found == 0) return kNo;
    std::set<int16_t> copied;
    CopyMixTree(found, target.ID, source, copied);
    Windows().SetUnmixEnabled(true);
    return kYes;
}

void RemoveIngredientMixesOwnedBy(int32_t ownerID) {
    if (ownerID == 0) return;
    std::vector<int32_t> owners{ownerID};
    for (size_t k = 0; k < owners.size(); ++k) {
        for (int m = g::IngMixBanks.Empty() ? 0 : g::IngMixBanks.UBound(); m >= 1; --m) {
            const FeedBank& mix = g::IngMixBanks(m);
            if (mix.ParentID != owners[k]) continue;
            if (mix.ID != 0 && std::find(owners.begin(), owners.end(), mix.ID) == owners.end())
                owners.push_back(mix.ID);
            RemoveIngredientMix(static_cast<int16_t>(m));
        }
    }
}
