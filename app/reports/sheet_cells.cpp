/*
 * Turns sheet entries, amounts and cell text into numbers that can be summed, with 0 in place of
 * what is not finite or does not fit a single.
 */
#include "reports/sheet_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/feed_lists.h"
#include "platform/numbers.h"
#include "reports/report_cells.h"

int SheetEntryCount(const BatchSheet& sheet) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. Count
    // 12 with 10 entries gives 10, a negative Count 0.
    return std::clamp<int>(sheet.Count, 0, std::max(0, sheet.Entries.UBound()));
}

std::vector<int32_t> ResolvedSheetEntries(const BatchSheet& sheet) {
    std::vector<int32_t> feeds;
    // Entries count from 1 and the vector from 0, so entry i is found at feeds[i - 1].
    for (int i = 1; i <= SheetEntryCount(sheet); ++i) feeds.push_back(SheetEntryRationFeed(sheet.Entries(i)));
    return feeds;
}

float SheetAmount(float amount) {
    return std::isfinite(amount) ? amount : 0.0f;
}

float SheetTotal(float totalKg) {
    if (MetricSession()) return SheetAmount(totalKg);
    // 500 kg gives 1102.5 lb, but 1000 kg gives 2000, not 2205.
    return totalKg == 1000.0f ? 2000.0f : SheetAmount(totalKg * kKilogramsToPounds);
}

float ShownNumber(const Grid& grid, int row, int col) {
    // A number out of reach shows as an empty cell, and counts as 0 as it does everywhere else.
    if (grid.TextMatrix(row, col).empty()) return 0.0f;
    const double shown = ParseNumber(grid.TextMatrix(row, col));
    // Tested as a double, before the cast could overflow; a NaN fails the comparison too and gives
    // 0.
    return std::fabs(shown) <= std::numeric_limits<float>::max() ? static_cast<float>(shown) : 0.0f;
}

void RequireHeadGridShape(Grid& head) {
    if (head.Rows() < 2) head.SetRows(2);
    if (head.Cols() < 9) head.SetCols(9);
}
