// What each constraint entry of the settings measures, and the constraint rows a run is made of.
// opt/README.md holds the same contract as a table; keep the two in step.
#pragma once

#include <string>
#include <vector>

#include "vktopt.h"

namespace vktopt {

// Entries are numbered 0 to 31 here: the 15 nutrient entries, then the 17 mineral and vitamin ones.
inline constexpr int kEntries = kNutrientConstraints + kMineralVitaminConstraints;
// Nutrient entry 13 and mineral entry 2 are the one phosphorus constraint, kept in both lists.
inline constexpr int kNutrientPhosphorus = 12;
inline constexpr int kMineralPhosphorus = kNutrientConstraints + 1;
inline constexpr int kNutrientIntake = 0;
inline constexpr int kNutrientRumenN = 11;

inline constexpr int32_t kLinear = 1;
inline constexpr int32_t kNonlinear = 2;
inline constexpr int32_t kRange = 1;     // MinPercent <= value <= MaxPercent
inline constexpr int32_t kEquality = 2;  // value = MinPercent

// The supply of an entry and the reference it is measured against, from one model run. The
// entry's value is supply / reference, a fraction like its bounds.
struct Measure {
    double supply = 0;
    double reference = 0;
};

Measure MeasureEntry(int entry, const DietResult& diet, const UserParameters& params, int32_t ratio);

ConstraintEntry& EntryOf(OptimizerSettings& settings, int entry);
// "NL 1 DM intake", "MV 2 P": for the trace file.
std::string EntryLabel(int entry);

// One selected entry as the solver sees it. With its value v = S / R, its functions in the
// solver's "<= 0" form are lower - v and v - upper, or v - lower = 0 for an equality.
struct Row {
    int entry = 0;
    int twin = -1;  // the other list's phosphorus entry when both stand for this row
    bool linear = false;
    bool equality = false;
    bool hasLower = false;
    bool hasUpper = false;
    double lower = 0;
    double upper = 0;
    double scale = 1;  // the reference at the start point
    // The search's own row, of no entry: the side of the rumen's nitrogen balance of 0 it holds
    // (entry is the rumen N entry, whose value is 1 where the balance is 0).
    bool hidden = false;
};

}  // namespace vktopt
