// The rules the animal window applies to the Animal record, without the window: the units the
// values are shown in, the checks of a typed value and of confirming, the weight change that
// follows the growth targets and the average daily gain it gives, the milk protein pair, and the
// defaults when the animal type changes. Animal always holds kilograms, kilograms per day and
// grams per day; "imperial" means CurrentSession.Metric 7.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "inputs/whole_numbers.h"
#include "vktcalc.h"

// kg to lb, and lb to kg (not the exact reciprocal: both are the program's 4-byte constants).
inline constexpr float kAnimalKgToLb = 2.205f;
inline constexpr float kAnimalLbToKg = 0.45351472f;
// A weight change per day is 0.96 times the growth the average daily gain stands for.
inline constexpr double kWeightChangeShare = 0.96;
// True milk protein as a share of crude milk protein.
inline constexpr float kTrueProteinShare = 0.92948717f;
// The days pregnant a dry cow gets.
inline constexpr int32_t kDryCowDaysPregnant = 270;

// The window's grids.
enum AnimalGridIndex : int { kTypeGrid = 0, kDescriptionGrid = 1, kMilkGrid = 2, kTargetGrid = 3 };
// The window's messages by number (AnimalForm::Messages).
enum AnimalMessage : int {
    kMsgNotANumber = 0,
    kMsgOverflow = 1,
    kMsgWeightChangeZero = 2,
    kMsgNoMilk = 3,
    kMsgNoLactation = 4,
    kMsgAboveMature = 5,
    kMsgBelowCurrent = 6,
    kMsgOffTarget = 7,
    kMsgSaveQuestion = 8,
};

inline bool IsImperial(int16_t metric) {
    return metric == 7;
}
// A 2-byte switch of the record (-1 on, 0 off).
inline bool IsOn(const VKTFlag& flag) {
    return flag.Value != 0;
}

// ----- Units. A weight (or weight per day) as shown, and a shown one as stored.
float ShownWeight(float kg, bool imperial);
float StoredWeight(float shown, bool imperial);
// The current weight as its cell shows it: at least 45 kg, in imperial units at least 99.225 lb.
float ShownCurrentWeight(float kg, bool imperial);
// The milk price per kg or per lb, and a typed price per lb as the price per kg.
float ShownMilkPrice(float perKg, bool imperial);
float StoredMilkPrice(float shown, bool imperial);
// Condition score 1 to 5 from FleshCondition (score × 200 − 100), and back.
float ConditionScore(float fleshCondition);
float FleshConditionOf(float score);

// ----- Weight change and average daily gain.
// The weight change per day shown for an average daily gain (g/day): × 0.96 / 1000, in lb × 2.205.
float WeightChangeOfGain(float averageDailyGain, bool imperial);
// The average daily gain (g/day) of a weight change per day as shown: lb × 0.45351472 first, then
// / 0.96 × 1000.
float GainOfWeightChange(float shownWeightChange, bool imperial);

// ----- Milk protein pair.
float TrueProteinOf(float crudeProtein);
float CrudeProteinOf(float trueProtein);

// ----- Checks of a typed value, by grid and cell. The value is the number as read; the verdict
// either refuses it with a message or accepts it, perhaps raised or lowered. The weight
// comparisons are between the numbers as the description grid shows them, both in one unit.
struct AnimalEditContext {
    bool Imperial = false;
    bool DefaultGainTicked = false;
    int32_t AnimalType = 2;
    double ShownCurrentWeight = 0;
    double ShownMatureWeight = 0;
};
struct AnimalEditVerdict {
    bool Accepted = true;
    int Message = -1;  // the message of a refusal
    double Value = 0;  // the value to take when accepted
};
AnimalEditVerdict CheckAnimalEdit(int grid, int row, int col, double typed, const AnimalEditContext& context);

// ----- Checks on confirming, on the present record: the message of the first that fails and the
// cell that gets the focus, or none.
struct AnimalConfirmVerdict {
    int Message = -1;
    int Grid = 0, Row = 0, Col = 0;
    bool Passed() const { return Message < 0; }
};
AnimalConfirmVerdict CheckAnimalConfirm(const Animal& animal);

// ----- Animal types and their defaults.
// The milk inputs the window keeps to restore when the type goes back to lactating.
struct KeptMilkValues {
    float MilkProduction = 0, MilkPrice = 0, Butterfat = 0;
    int32_t DaysInMilk = 0;
    float CrudeProtein = 0, TrueProtein = 0;
    bool operator==(const KeptMilkValues&) const = default;
};
KeptMilkValues MilkValuesOf(const Animal& animal);
void SetMilkValues(Animal& animal, const KeptMilkValues& milk);
// The six milk inputs to 0.
void ClearMilkValues(Animal& animal);

// The type texts Type1 to Type3 (heifer, lactating, dry).
using AnimalTypeTexts = std::array<std::string, 3>;
// A type outside 1 to 3 is taken as a lactating cow, as the store's loader takes it.
int32_t KnownAnimalType(int32_t type);
// The text of a type; a type outside 1 to 3 never indexes the list.
const std::string& AnimalTypeText(const AnimalTypeTexts& texts, int32_t type);
// The type a chosen text makes: the heifer text 1, the literal "Lactating" 2, anything else 3.
int32_t AnimalTypeOfText(const std::string& chosen, const AnimalTypeTexts& texts);

// The record's part of a type change: the type, then in a new session the age, weight and days
// pregnant of the type; in an existing session a lactating cow gets back the kept days pregnant;
// a dry cow in every session keeps its days pregnant and gets 270; a lactating cow gets the kept
// milk inputs. The window's own steps (cells, milk grid, lactation number) are the caller's.
void ApplyAnimalTypeDefaults(Animal& animal, int32_t type, bool newSession, int32_t& keptDaysPregnant,
                             const KeptMilkValues& keptMilk);

// The days pregnant to keep before an edit replaces them: the old value, except the 270 a dry cow
// was given, so that the value from before the dry default survives.
void KeepDaysPregnantBeforeEdit(const Animal& before, int32_t& keptDaysPregnant);

// Every field of both records equal (a switch by its value).
bool SameAnimal(const Animal& a, const Animal& b);
