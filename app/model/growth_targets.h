// The growth schedule of a heifer or cow from its present age to maturity: six stage boundaries
// at fixed shares of the mature weight, the daily gain of each stage, and the gain the animal
// needs to reach its next target.
#pragma once

#include <cstdint>
#include <string>

#include "vktcalc.h"

struct GrowthTargets {
    // Indexed 1..6 by stage boundary; index 0 unused.
    float TargetWeight[7] = {};  // kg, or lb when the session is in English units
    float TargetAge[7] = {};     // months
    float StageGain[7] = {};     // per day, between boundary k and k + 1; never negative
    float Result = 0;            // the gain needed from today to the next target
};

// metric: CurrentSession.Metric (7 = English units). stage receives the off-target stage (1..5)
// and keeps its value when there is none.
GrowthTargets ComputeHeiferGrowthTargets(const Animal& animal, int16_t metric, int16_t& stage);

// The schedule as the animal window's target table shows it, without the grid: the texts of grid
// rows 2 to 7 (stage k in row k + 1, the mature animal last) and columns 1 to 5 (start age, end
// age, start weight, end weight, and the daily gain shown as 0.96 times the stage's gain), with
// the user's decimal separator. Rows 0 and 1 and column 0 belong to the window.
struct GrowthTargetTable {
    static constexpr int kFirstRow = 2;
    static constexpr int kLastRow = 7;
    static constexpr int kColumns = 5;
    std::string Cells[kLastRow + 1][kColumns + 1];  // [row][column]
};

// For the animal of the open session (Animal, CurrentSession.Metric): the gain it needs from today
// to its next target, in kg per day (lb per day in English units). A non-empty view also fills the
// table; an empty one leaves it untouched (it may then be null). stage receives the off-target
// stage (1 to 5) and keeps its value when there is none.
float BuildHeiferGrowthTargets(const std::string& view, GrowthTargetTable* table, int16_t& stage);
