// The growth schedule of a heifer or cow from its present age to maturity: six stage boundaries
// at fixed shares of the mature weight, the daily gain of each stage, and the gain the animal
// needs to reach its next target.
#pragma once

#include <cstdint>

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
