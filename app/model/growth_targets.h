// The growth schedule of a heifer or cow from its present age to maturity: six stage boundaries
// at fixed shares of the mature weight, the daily gain of each stage, and the gain the animal
// needs to reach its next target.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/grid.h"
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

// For the animal of the open session (Animal, CurrentSession.Metric): the gain it needs from today
// to its next target, in kg per day (lb per day in English units). A non-empty view also writes the
// schedule into the grid, which needs at least 8 rows and 6 columns: rows 2 to 7 (stage k in row
// k + 1, the mature animal last), columns 1 to 5 (start age, end age, start weight, end weight, and
// the daily gain shown as 0.96 times the stage's gain), with the user's decimal separator. Every
// other cell (headings, row labels) is the caller's. An empty view leaves the grid alone (it may
// then be null). stage receives the off-target stage (1 to 5) and keeps its value when there is
// none. Handles no errors: a grid too small is error 9.
inline constexpr int kGrowthTargetFirstRow = 2;
inline constexpr int kGrowthTargetLastRow = 7;
inline constexpr int kGrowthTargetLastCol = 5;
float BuildHeiferGrowthTargets(const std::string& view, Grid* grid, int16_t& stage);

// The average daily gain (g/day) the growth targets ask of the animal from today, worked out in
// kilograms whatever units the session shows, so that a switch of units changes no result; none
// when the targets leave no time to reach the next one (a gain no single holds).
std::optional<float> TargetAverageDailyGain(const Animal& animal);
// With the animal's default weight change on, its AverageDailyGain becomes the targets' gain; with
// none, 0 (the animal window shows a weight change of 0 then). A new session, the animal window and
// a session file read all set the default this one way, so that the same animal gives the same
// results whichever set it.
void FollowDefaultWeightChange(Animal& animal);
