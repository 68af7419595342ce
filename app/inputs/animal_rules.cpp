/*
 * Converts the animal window's numbers between shown and stored units, checks typed values, and
 * changes the Animal record when its type changes. Nothing is remembered here: what has to outlast
 * a call, such as the kept days pregnant, belongs to the caller and is passed in. A typed value
 * goes through CheckAnimalEdit in the unit it was typed in, and only the value of an accepted
 * verdict is meant for the Stored functions. CheckAnimalConfirm then looks at the finished record,
 * because some conditions depend on several cells together.
 */
#include "inputs/animal_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Display minima and the lowest values a typed one is raised to.
constexpr float kLowestShownKg = 45;
// This is 45 × 2.205, so the floor is the same weight in both units.
constexpr float kLowestShownLb = 99.225f;
constexpr double kLowestAge = 3, kLowestFirstCalvingAge = 15, kLowestCalvingInterval = 9;
// Each minimum is in the unit typed and the pairs are rounded, not converted: 45 kg would be
// 99.225 lb, while the typed minimum in pounds is 99.
constexpr double kLowestCurrentKg = 45, kLowestCurrentLb = 99;
constexpr double kLowestMatureKg = 67, kLowestMatureLb = 147;

// The defaults of a type change in a new session.
constexpr float kHeiferAge = 5, kCowAge = 37;
// Kilograms, as the record holds them; × 2.205 they show as about 330 lb and 1334 lb.
constexpr float kHeiferWeight = 149.6598f, kCowWeight = 604.9886f;

// Description rows and milk rows that hold whole numbers.
bool WholeNumberCell(int grid, int row) {
    // These cells end up in 32-bit integers, so CheckAnimalEdit gives them a smaller upper limit
    // than the float cells.
    return (grid == kDescriptionGrid && (row == 0 || row == 7)) || (grid == kMilkGrid && row == 3);
}

AnimalEditVerdict Refused(int message) {
    AnimalEditVerdict verdict;
    verdict.Accepted = false;
    verdict.Message = message;
    return verdict;
}

}  // namespace

float ShownWeight(float kg, bool imperial) {
    return imperial ? kg * kAnimalKgToLb : kg;
}

float StoredWeight(float shown, bool imperial) {
    return imperial ? shown * kAnimalLbToKg : shown;
}

// The floor is tested in kilograms before converting and affects only what is shown: a stored 40
// kg gives 45 or 99.225, and the record keeps its 40.
float ShownCurrentWeight(float kg, bool imperial) {
    if (kg < kLowestShownKg) return imperial ? kLowestShownLb : kLowestShownKg;
    return ShownWeight(kg, imperial);
}

float ShownMilkPrice(float perKg, bool imperial) {
    return imperial ? perKg / kAnimalKgToLb : perKg;
}

float StoredMilkPrice(float shown, bool imperial) {
    return imperial ? shown / kAnimalLbToKg : shown;
}

// A flesh condition of 500 gives (5 − 1) / 2 + 1 = 3, and FleshConditionOf(3) gives 500 again.
// Outside 100 to 900 the score is clamped, so such a value does not survive the way there and
// back.
float ConditionScore(float fleshCondition) {
    const double score = (double(fleshCondition) / 100 - 1) / 2 + 1;
    return float(std::min(5.0, std::max(1.0, score)));
}

float FleshConditionOf(float score) {
    return float(double(score) * 200 - 100);
}

// A gain of 1000 g/day shows as 0.96 kg or about 2.117 lb per day. GainOfWeightChange undoes the
// steps in reverse order, so both must use the same share.
float WeightChangeOfGain(float averageDailyGain, bool imperial) {
    const float kgPerDay = float(double(averageDailyGain) * kWeightChangeShare / 1000);
    return imperial ? kgPerDay * kAnimalKgToLb : kgPerDay;
}

float GainOfWeightChange(float shownWeightChange, bool imperial) {
    const float kgPerDay = imperial ? shownWeightChange * kAnimalLbToKg : shownWeightChange;
    return float(double(kgPerDay) / kWeightChangeShare * 1000);
}

float TrueProteinOf(float crudeProtein) {
    return crudeProtein * kTrueProteinShare;
}

float CrudeProteinOf(float trueProtein) {
    return trueProtein / kTrueProteinShare;
}

AnimalEditVerdict CheckAnimalEdit(int grid, int row, int col, double typed,
                                  const AnimalEditContext& context) {
    // A value the record cannot hold is an overflow, whatever the cell.
    const double limit = WholeNumberCell(grid, row) ? double(std::numeric_limits<int32_t>::max())
                                                    : double(FLT_MAX) * kAnimalLbToKg;
    // This comes before the cell rules, so they see finite numbers only. The float limit is
    // FLT_MAX × 0.45351472 because StoredMilkPrice divides by that factor, and a larger price
    // would leave the float range. Typing 3000000000 is refused for days in milk, which is a whole
    // number, but passes this test for butterfat.
    if (!std::isfinite(typed) || std::fabs(typed) > limit) return Refused(kMsgOverflow);

    AnimalEditVerdict verdict;
    verdict.Value = typed;
    double& v = verdict.Value;
    switch (grid) {
        case kTypeGrid:
            // Zero is refused only while the default gain is off, when the weight change is the
            // user's own entry.
            if (row == 1 && col == 2 && !context.DefaultGainTicked && typed == 0)
                return Refused(kMsgWeightChangeZero);
            break;
        case kDescriptionGrid:
            switch (row) {
                case 0:
                    if (!(typed > 0)) return Refused(kMsgNoLactation);
                    break;
                case 1:
                    v = std::max(v, kLowestAge);
                    break;
                case 2:
                    v = std::max(v, kLowestFirstCalvingAge);
                    break;
                case 3:
                    v = std::max(v, kLowestCalvingInterval);
                    break;
                case 4: {
                    // With a mature weight of 600 kg shown, 40 is raised to 45, 600 is accepted
                    // and 650 is refused. A value below the minimum is corrected silently; one
                    // above the mature weight is left for the user to settle.
                    const double lowest = context.Imperial ? kLowestCurrentLb : kLowestCurrentKg;
                    if (v < lowest)
                        v = lowest;
                    else if (v > context.ShownMatureWeight)
                        return Refused(kMsgAboveMature);
                    break;
                }
                case 5: {
                    const double lowest = context.Imperial ? kLowestMatureLb : kLowestMatureKg;
                    if (v < lowest)
                        v = lowest;
                    else if (context.ShownCurrentWeight > v)
                        return Refused(kMsgBelowCurrent);
                    break;
                }
                case 6:
                case 7:
                    // A calf's birth weight and the days pregnant are never below 0.
                    if (typed < 0) return Refused(kMsgNotANumber);
                    break;
                case 8:
                    v = std::min(5.0, std::max(1.0, v));
                    break;
                case 9:
                    // For a heifer, whatever is typed in this row is accepted as 0.
                    if (context.AnimalType == 1) v = 0;
                    break;
                default:
                    break;
            }
            break;
        case kMilkGrid:
            // Tested before the general rule, so a negative milk production gets the message about
            // milk and not the one about numbers.
            if (row == 0 && !(typed > 0)) return Refused(kMsgNoMilk);
            // Price, butterfat, days in milk and milk protein are never below 0.
            if (typed < 0) return Refused(kMsgNotANumber);
            break;
        default:
            break;
    }
    return verdict;
}

AnimalConfirmVerdict CheckAnimalConfirm(const Animal& animal) {
    AnimalConfirmVerdict verdict;
    // With the default weight change on, only a lactating cow has more to satisfy: milk production
    // first, then lactation number. With it off, those two are not looked at, and the gain itself
    // must not be zero.
    if (IsOn(animal.DefaultLWC)) {
        if (animal.AnimalType != 2) return verdict;
        if (!(animal.MilkProduction > 0)) return {kMsgNoMilk, kMilkGrid, 0, 1};
        if (animal.LactationNumber <= 0) return {kMsgNoLactation, kDescriptionGrid, 0, 1};
        return verdict;
    }
    if (animal.AverageDailyGain == 0) return {kMsgWeightChangeZero, kTypeGrid, 1, 2};
    return verdict;
}

KeptMilkValues MilkValuesOf(const Animal& animal) {
    // The values are matched to KeptMilkValues by position. Swapping two of the floats would still
    // compile and would restore the wrong inputs later.
    return {animal.MilkProduction, animal.MilkPrice,    animal.Butterfat,
            animal.DaysInMilk,     animal.CrudeProtein, animal.TrueProtein};
}

void SetMilkValues(Animal& animal, const KeptMilkValues& milk) {
    animal.MilkProduction = milk.MilkProduction;
    animal.MilkPrice = milk.MilkPrice;
    animal.Butterfat = milk.Butterfat;
    animal.DaysInMilk = milk.DaysInMilk;
    animal.CrudeProtein = milk.CrudeProtein;
    animal.TrueProtein = milk.TrueProtein;
}

void ClearMilkValues(Animal& animal) {
    SetMilkValues(animal, KeptMilkValues{});
}

int32_t KnownAnimalType(int32_t type) {
    // So 0, 4 or −1 becomes 2, which also keeps the index in AnimalTypeText within 0 to 2.
    return type >= 1 && type <= 3 ? type : 2;
}

const std::string& AnimalTypeText(const AnimalTypeTexts& texts, int32_t type) {
    // The result refers into the caller's list and is valid only as long as that list.
    return texts[std::size_t(KnownAnimalType(type) - 1)];
}

int32_t AnimalTypeOfText(const std::string& chosen, const AnimalTypeTexts& texts) {
    if (chosen == texts[0]) return 1;
    if (chosen == "Lactating") return 2;
    return 3;
}

void ApplyAnimalTypeDefaults(Animal& animal, int32_t type, bool newSession, int32_t& keptDaysPregnant,
                             const KeptMilkValues& keptMilk) {
    // Only a change to lactating touches the milk inputs; for the other types clearing them is
    // left to the caller. In an existing session a change to heifer sets nothing but the type.
    animal.AnimalType = type;
    switch (type) {
        case 1:
            if (newSession) {
                animal.CurrentAge = kHeiferAge;
                animal.CurrentWeight = kHeiferWeight;
                animal.DaysPregnant = 0;
            }
            break;
        case 2:
            if (newSession) {
                animal.CurrentAge = kCowAge;
                animal.CurrentWeight = kCowWeight;
                animal.DaysPregnant = 0;
            } else {
                animal.DaysPregnant = keptDaysPregnant;
            }
            SetMilkValues(animal, keptMilk);
            break;
        default:
            if (newSession) {
                animal.CurrentAge = kCowAge;
                animal.CurrentWeight = kCowWeight;
            }
            // The old value must be saved before 270 replaces it. A cow at 120 days that is made
            // dry shows 270, and made lactating again in an existing session gets her 120 back.
            keptDaysPregnant = animal.DaysPregnant;
            animal.DaysPregnant = kDryCowDaysPregnant;
            break;
    }
}

void KeepDaysPregnantBeforeEdit(const Animal& before, int32_t& keptDaysPregnant) {
    // A dry cow at 270 leaves the kept value alone, while a dry cow whose days were changed to 250
    // has 250 kept.
    if (before.AnimalType == 3 && before.DaysPregnant == kDryCowDaysPregnant) return;
    keptDaysPregnant = before.DaysPregnant;
}

bool SameAnimal(const Animal& a, const Animal& b) {
    // A field added to Animal has to be added here as well, or a change to it goes unnoticed. The
    // floats compare with ==, so a record holding a NaN differs even from itself.
    return a.BreedType == b.BreedType && a.AnimalType == b.AnimalType && a.CurrentAge == b.CurrentAge &&
           a.FirstCalvingAge == b.FirstCalvingAge && a.CalvingInterval == b.CalvingInterval &&
           a.CurrentWeight == b.CurrentWeight && a.MatureWeight == b.MatureWeight &&
           a.CalfBirthWeight == b.CalfBirthWeight && a.DaysPregnant == b.DaysPregnant &&
           a.FleshCondition == b.FleshCondition && a.DefaultLWC.Value == b.DefaultLWC.Value &&
           a.LiveWeightChange == b.LiveWeightChange && a.MilkProduction == b.MilkProduction &&
           a.MilkPrice == b.MilkPrice && a.Butterfat == b.Butterfat &&
           a.LactationNumber == b.LactationNumber && a.DaysInMilk == b.DaysInMilk &&
           a.TrueProteinSwitch.Value == b.TrueProteinSwitch.Value && a.CrudeProtein == b.CrudeProtein &&
           a.TrueProtein == b.TrueProtein && a.AverageDailyGain == b.AverageDailyGain;
}
