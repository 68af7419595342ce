/*
 * Works out a growth schedule from an animal's age, weight, mature weight and calving ages, and
 * derives from it the daily gain needed now. ComputeHeiferGrowthTargets does all the arithmetic;
 * the other functions write its result to a grid or turn it into grams for the animal record.
 * Boundary weights and ages are set first, because the stage gains, the off-target check and the
 * final result all read them.
 */
#include "model/growth_targets.h"

#include <cfloat>
#include <cmath>

#include "platform/numbers.h"
#include "records/globals.h"

namespace {
constexpr double kGestationDays = 280;
constexpr double kDaysPerMonth = 30.4;
// Indexed by boundary, with entry 0 unused. A mature weight of 700 kg gives 159.6, 385, 595, 644,
// 672 and 700 kg.
constexpr double kWeightShares[7] = {0, 0.228, 0.55, 0.85, 0.92, 0.96, 1.0};
// The daily gains shown fall a little short of the stage gains.
constexpr double kShownGainShare = 0.96;
}  // namespace

GrowthTargets ComputeHeiferGrowthTargets(const Animal& animal, int16_t metric, int16_t& stage) {
    GrowthTargets t;
    float bw = animal.CurrentWeight;
    float mw = animal.MatureWeight;
    // Both weights are converted together, since they are compared and subtracted below; every
    // target and gain then comes out in pounds.
    if (metric == 7) {
        bw = float(bw * 2.205);
        mw = float(mw * 2.205);
    }
    for (int k = 1; k <= 6; ++k) t.TargetWeight[k] = float(kWeightShares[k] * mw);

    const double age = animal.CurrentAge;
    // Boundary 2 is conception: first calving at 24 months gives 24 - 280 / 30.4, about 14.8
    // months.
    t.TargetAge[2] = float(animal.FirstCalvingAge - kGestationDays / kDaysPerMonth);
    // Past conception, stage 1 is a nominal one from 5 months. Before it, stage 1 starts at
    // today's age and weight, replacing the 0.228 share.
    if (age > t.TargetAge[2]) {
        t.TargetAge[1] = 5;
    } else {
        t.TargetAge[1] = animal.CurrentAge;
        t.TargetWeight[1] = bw;
    }
    t.TargetAge[3] = animal.FirstCalvingAge;
    for (int k = 4; k <= 6; ++k) t.TargetAge[k] = float(double(t.TargetAge[k - 1]) + animal.CalvingInterval);

    // An animal exactly at boundary 2 has a first stage of no length; its gain is set to 0 instead
    // of dividing by zero.
    const float firstSpan = float(double(t.TargetAge[2]) - t.TargetAge[1]);
    t.StageGain[1] = firstSpan == 0 ? 0.0f
                                    : float((double(t.TargetWeight[2]) - t.TargetWeight[1]) /
                                            ((double(t.TargetAge[2]) - t.TargetAge[1]) * kDaysPerMonth));

    // Finds the stage whose ages enclose the animal and reports it only if the weight lies outside
    // that stage's two boundary weights. In a stage 1 that starts today, only being too heavy can
    // count, because the lower weight is the animal's own.
    for (int k = 1; k <= 5; ++k) {
        if (t.TargetAge[k] <= age && age < t.TargetAge[k + 1] &&
            (bw < t.TargetWeight[k] || bw > t.TargetWeight[k + 1])) {
            stage = int16_t(k);
            break;
        }
    }

    // Stage 2 lasts exactly the gestation: from 385 to 595 kg is 210 / 280 = 0.75 kg a day.
    t.StageGain[2] = float((double(t.TargetWeight[3]) - t.TargetWeight[2]) / kGestationDays);
    for (int k = 3; k <= 5; ++k)
        t.StageGain[k] = animal.CalvingInterval == 0
                             ? 0.0f
                             : float((double(t.TargetWeight[k + 1]) - t.TargetWeight[k]) /
                                     (double(animal.CalvingInterval) * kDaysPerMonth));
    t.StageGain[6] = 0;
    // An animal already above boundary 2 would give a negative first stage. Result is set later
    // and is not clamped, so it can be negative.
    for (int k = 1; k <= 6; ++k)
        if (t.StageGain[k] < 0) t.StageGain[k] = 0;

    // Each call below is made only when age is under TargetAge[k], which keeps the divisor above
    // zero.
    auto gainTo = [&](int k) {
        return float((double(t.TargetWeight[k]) - bw) / ((double(t.TargetAge[k]) - age) * kDaysPerMonth));
    };
    // Type 1 aims at boundary 2, then 3; once past boundary 3 in age, it spreads the missing
    // weight over one month. At 12 months and 300 kg, 85 kg over about 85 days is roughly 1.0 kg a
    // day.
    if (animal.AnimalType == 1) {
        if (age < t.TargetAge[2])
            t.Result = gainTo(2);
        else if (age < t.TargetAge[3])
            t.Result = gainTo(3);
        else
            t.Result = float((double(t.TargetWeight[3]) - bw) / kDaysPerMonth);
    } else {
        // Other types aim no lower than boundary 4, even when younger than boundary 3, and need no
        // gain after boundary 6.
        if (age < t.TargetAge[4])
            t.Result = gainTo(4);
        else if (age < t.TargetAge[5])
            t.Result = gainTo(5);
        else if (age < t.TargetAge[6])
            t.Result = gainTo(6);
        else
            t.Result = t.StageGain[6];
    }
    return t;
}

float BuildHeiferGrowthTargets(const std::string& view, Grid* grid, int16_t& stage) {
    // Computed before the view is looked at, so the result and stage are delivered without a grid
    // too.
    const GrowthTargets t = ComputeHeiferGrowthTargets(g::Animal, g::CurrentSession.Metric, stage);
    if (view.empty() || grid == nullptr) return t.Result;
    for (int k = 1; k <= 6; ++k) {
        const int row = k + 1;
        const int end = k < 6 ? k + 1 : 6;  // the mature animal starts and ends at maturity
        // Boundary 2 is the one age shown with a decimal, here as the start of stage 2 and in the
        // next column as the end of stage 1.
        grid->SetTextMatrix(row, 1, FormatNumber(t.TargetAge[k], k == 2 ? "0.0" : "0"));
        grid->SetTextMatrix(row, 2, FormatNumber(t.TargetAge[end], k == 1 ? "0.0" : "0"));
        grid->SetTextMatrix(row, 3, FormatNumber(t.TargetWeight[k], "0"));
        grid->SetTextMatrix(row, 4, FormatNumber(t.TargetWeight[end], "0"));
        grid->SetTextMatrix(row, 5, FormatNumber(kShownGainShare * t.StageGain[k], "0.000"));
    }
    return t.Result;
}

std::optional<float> TargetAverageDailyGain(const Animal& animal) {
    int16_t stage = 0;
    // Any metric value but 7 leaves the weights in kilograms; 6 is passed here whatever the
    // session uses. A gain of 0.75 kg becomes 750 g.
    const double gain = double(ComputeHeiferGrowthTargets(animal, 6, stage).Result) * 1000.0;
    // Checked while still a double, because converting a value beyond the range of float is
    // undefined.
    if (!std::isfinite(gain) || std::fabs(gain) > FLT_MAX) return std::nullopt;
    return float(gain);
}

void FollowDefaultWeightChange(Animal& animal) {
    // With the default switched off, the gain already in the record stays as it is.
    if (animal.DefaultLWC.Value == 0) return;
    // No target gain is a gain of 0, for which the model works out the animal's gain itself; never
    // the gain an earlier age or another animal left behind.
    animal.AverageDailyGain = TargetAverageDailyGain(animal).value_or(0.0f);
}
