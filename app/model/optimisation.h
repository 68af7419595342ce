// The optimisation run: the ration's feeds that take part are copied into a working list, started
// from a dry-matter intake the model can predict, handed to the optimiser (CalcEngine mode 3) and,
// while it leaves feeds at negligible amounts, run again without them. The outcome is shown; an
// accepted result goes into the ration, which is recalculated, redrawn and stored, and anything
// else puts the ration's results and OptimizerSettings back as they were.
#pragma once

#include <cstdint>
#include <string>

#include "records/records.h"

// The mode the optimiser dialog runs with; any other mode runs nothing.
inline constexpr int16_t kOptimiseMode = 2;
// The start point is this factor times each feed's maximum, lowered in steps of 0.01.
inline constexpr float kStartFactor = 1.01f;

// The whole run, as the optimiser dialog starts it ("znrptopt", 2). Returns 6 when the optimised
// amounts went into the ration, 7 when they did not (no start point, declined, or an outcome that
// cannot be applied), 0 when the optimiser could not be run at all.
int16_t PrepareToOptimize(const std::string& viewKey, int16_t mode);

// Mode 2: CalcEngine(feedList, 3), the optimiser's outcome code; 0 for any other mode. A run-time
// error of its own is shown ("DoOptimize Error") and answers 1000, as a failed optimiser call.
int16_t DoOptimize(FeedBank& feedList, const std::string& viewKey, int16_t mode);

// Shows the outcome of the last optimiser call with its statistics (mode 2 only). Outcomes that
// leave amounts worth having (0 to 4 and 8) ask "Do you want to apply this change?" and answer 6
// for Yes; any other outcome, negative and unknown codes included, is shown with OK only and
// answers 7, as does any mode but 2.
int16_t ShowOptimizerOutcome(int16_t mode, int16_t code);

// Lowers the factor (its own copy) by 0.01 at a time, setting every amount to factor x MaxAmt and
// running the model, until the last run's PredictedDryMatter is 0 or more: 6. 7 when the factor
// reaches 0 first.
int16_t ShrinkToFeasibleIntake(FeedBank& feedList, float factor);

// Sets every amount below its feed's threshold (0.0005 for a forage or a concentrate, 5e-9
// otherwise) to 0: 6 when there was one, else 7.
int16_t ZeroNegligibleAmounts(FeedBank& feedList);

// Sets every feed's WeightFed to factor x MaxAmt.
void ScaleAmountsToMax(FeedBank& feedList, float factor);

// Removes the feeds that are not selected or whose limits are both 0; removed feeds leave no gap
// and the others keep their rowID, their place in the ration.
void DropUnselectedFeeds(FeedBank& feedList);

// Removes the feeds whose amount is exactly 0, as DropUnselectedFeeds.
void DropZeroAmountFeeds(FeedBank& feedList);

// Each feed of full takes the amount of the working list's feed with its position as rowID, or 0
// when no such feed is left there. Nothing else of full changes.
void CopyBackOptimizedAmounts(const FeedBank& working, FeedBank& full);
