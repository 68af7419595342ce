// The diet's own reports: the nutrient profile block, the diet summary, and the two working sheets
// that go to the farm (the batch mix and the feeding sheet), built into RptGrid by the dispatcher
// (report_framework.h). The tables window rebuilds a sheet after an edit through ShowReportInTab,
// which sets the build state first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/records.h"

// The diet's composition on a dry-matter and an as-fed basis, in six columns from (firstRow,
// firstCol) of RptGrid: the general profile in the first three, minerals, vitamins, the
// cation-anion differences and the cost again in the second three. `diet` and `feedResult(i)` are
// the results of the record's own run (feed i of the record). A ration record ("BM" is the batch
// mix) gets a title row at firstRow - 1 with the report's first two view names, and a cost-per-day
// row. Raises the grid's row count when the block needs more; leaves columns, font and sizes to the
// caller.
void FillNutrientProfile(const FeedBank& record, const DietResult& diet,
                         const std::function<const FeedResult&(int)>& feedResult, int16_t firstRow,
                         int16_t firstCol);

// "dietsumm": every ration feed with its price, dry matter, amounts as fed and as dry matter and
// their shares, a totals row, and the ration's nutrient profile beside them.
void BuildDietSummaryReport();

// "batchmix": each entry's share of one batch of BatchMixSheet.TotAmt, its amount and the running
// load, rounded by the entry's code, and the profile of the mix the entries' ration feeds make up.
// An entry whose feed has left the ration is listed as such and counts in nothing. The results
// held before the build are held again after it, exactly.
void BuildBatchMixSheet();

// "feeding": each entry's amount per step and the running load, for group sizes around NumCows
// (per head, RptBy "Cow") or loads around TotAmt (by total), NumSteps steps of Step.
void BuildFeedingSheet();

// At most this many steps; the sheet takes 1 to this many whatever its settings hold.
inline constexpr int kMaxFeedingSteps = 50;

// The feeding sheet's step values, left to right: group sizes per head (base NumCows), loads by
// total (base the total in the session's units). The first is the lowest above 0 that the step
// reaches, when the step reaches one above 0 within 16-bit step indexes; otherwise the steps stand
// around the base as they fall. numSteps is taken within 1 to kMaxFeedingSteps.
std::vector<double> FeedingSheetSteps(bool perHead, double base, int step, int numSteps);

// What a typed setting of the feeding sheet must be before it is stored: per head a head count of
// at least 1 and a percent above 0, by total a total above 0; in both a step of at least 1 and 1
// to kMaxFeedingSteps steps. The message to show for the first setting that is not, or "" when
// all are.
std::string FeedingSettingsMessage(const std::string& rptBy, double numCows, double percent, double total,
                                   double step, double numSteps);
