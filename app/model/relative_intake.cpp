/*
 * Turns a typed intake target into a percent and scales the stored feed and mix amounts in place.
 * The totals are read from g::DietResult as it stands; nothing here recalculates them. Each
 * scaling takes a snapshot first and is rolled back from it when an amount is no longer finite.
 * IntakeScaling keeps two snapshots, the amounts before the first apply and those after the last,
 * to tell its own changes from others.
 */
#include "model/relative_intake.h"

#include <cmath>

#include "model/ration_amounts.h"
#include "records/globals.h"

namespace {

bool Imperial() {
    return g::CurrentSession.Metric != kYes;
}

// A typed target over a present total, in per cent; 0 for a total of 0.
float PercentOfTotal(float typed, float total) {
    if (total == 0) return 0;
    float t = typed;
    if (Imperial()) t = t * kLbToKg;
    return t / total * 100.0f;
}

// Expects as many feeds and mix ingredients as when the snapshot was taken: the vectors are
// indexed without a check, from 0 where the banks count from 1.
void PutRationAmounts(const RationAmounts& amounts) {
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
        g::RationBank.Values(i).WeightFed = amounts.Feeds[static_cast<size_t>(i - 1)];
    for (const auto& [m, ingredients] : amounts.Mixes) {
        FeedBank& mix = g::IngMixBanks(m);
        for (int i = 1; i <= mix.NumberFeeds; ++i)
            mix.Values(i).WeightFed = ingredients[static_cast<size_t>(i - 1)];
    }
}

}  // namespace

float IntakePercentFor(IntakeBasis basis, float typed) {
    switch (basis) {
        case IntakeBasis::Percent:
            return typed;
        case IntakeBasis::AsFed:
            return PercentOfTotal(typed, g::DietResult.SumOfWeightFed);
        case IntakeBasis::DryMatter:
            // The sum is divided by 1000 to match the typed value's unit: a sum of 20000 counts as
            // 20, so a typed 15 in a metric session gives 75 per cent.
            return PercentOfTotal(typed, g::DietResult.SumOfDryMatter / 1000.0f);
        case IntakeBasis::Other:
            break;
    }
    return 100;
}

float IntakeBasisValue(IntakeBasis basis, float intakePercent) {
    float total = 0;
    switch (basis) {
        case IntakeBasis::Percent:
            return intakePercent;
        case IntakeBasis::AsFed:
            total = g::DietResult.SumOfWeightFed;
            break;
        case IntakeBasis::DryMatter:
            total = g::DietResult.SumOfDryMatter / 1000.0f;
            break;
        case IntakeBasis::Other:
            return 0;
    }
    return Imperial() ? total * kKgToLb : total;
}

RationAmounts TakeRationAmounts() {
    RationAmounts amounts;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
        amounts.Feeds.push_back(g::RationBank.Values(i).WeightFed);
    for (int m = g::IngMixBanks.LBound(); m <= g::IngMixBanks.UBound(); ++m) {
        const FeedBank& mix = g::IngMixBanks(m);
        if (mix.ParentID != g::RationBank.ID) continue;
        std::vector<float> ingredients;
        for (int i = 1; i <= mix.NumberFeeds; ++i) ingredients.push_back(mix.Values(i).WeightFed);
        amounts.Mixes.emplace_back(m, std::move(ingredients));
    }
    return amounts;
}

bool MultiplyRationAmounts(double factor) {
    const RationAmounts before = TakeRationAmounts();
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        float& amount = g::RationBank.Values(i).WeightFed;
        amount = ToSingle(double(amount) * factor);
        ScaleMixIngredients(ToSingle(factor), i);
    }
    const RationAmounts after = TakeRationAmounts();
    bool finite = true;
    for (float a : after.Feeds) finite = finite && std::isfinite(a);
    for (const auto& mix : after.Mixes)
        for (float a : mix.second) finite = finite && std::isfinite(a);
    if (!finite) PutRationAmounts(before);
    return finite;
}

bool IntakeScaling::Apply(double percent, double factorBefore, double factorAfter) {
    const RationAmounts now = TakeRationAmounts();
    if (factorBefore <= 0)
        before_ = now;
    else if (!after_ || now != *after_)
        before_.reset();
    bool scaled;
    if (before_) {
        PutRationAmounts(*before_);
        // Scaling the kept amounts once avoids piling up rounding: 50 per cent applied twice
        // arrives as factorAfter 25, and the originals are multiplied by 0.25.
        scaled = MultiplyRationAmounts(factorAfter / 100.0);
        // The failed call went back only to the kept amounts, so those present on entry are put
        // back here.
        if (!scaled) PutRationAmounts(now);
    } else {
        scaled = MultiplyRationAmounts(percent / 100.0);
    }
    if (!scaled) {
        if (factorBefore <= 0) before_.reset();
        return false;
    }
    after_ = TakeRationAmounts();
    return true;
}

bool IntakeScaling::Undo(double factor) {
    // Amounts changed since the last apply fail this comparison, and the product is then divided
    // out: a factor of 25 multiplies them by 4.
    const bool exact = before_ && after_ && TakeRationAmounts() == *after_;
    bool undone = true;
    if (exact)
        PutRationAmounts(*before_);
    else if (factor != 0)
        undone = MultiplyRationAmounts(100.0 / factor);
    before_.reset();
    after_.reset();
    return undone;
}
