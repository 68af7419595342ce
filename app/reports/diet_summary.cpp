// The diet summary: every ration feed with its price, dry matter, daily amount as fed and as dry
// matter and the shares of both in the day's totals, and the ration's nutrient profile beside them,
// whose two column groups follow the report's view.
#include "records/globals.h"
#include "reports/column_groups.h"
#include "reports/diet_sheets.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"

namespace {

// Fills the report grid in one pass: headings, one row per ration feed, a total row, then the
// nutrient profile from column 7 on. The feed rows show shares of the day's totals, so the totals
// are worked out first, with the same mass factor as the feeds. The row count is read again once
// the profile is in place, because the closing lines run down to the grid's last row.
constexpr int kCols = 13;
constexpr int kProfileCol = 7;
// A price of 200 per 1000 kg shows as 181.41 per 2000 lb.
constexpr float kPricePerTonneToPerTon = 0.90702945f;  // per 1000 kg to per 2000 lb

}  // namespace

void BuildDietSummaryReport() {
    RequireRationResults();
    Grid& grid = ReportGrid();
    const int n = RationFeedCount();
    const bool metric = MetricSession();
    const float mass = metric ? 1.0f : kKilogramsToPounds;
    grid.SetRedraw(true);
    SetReportShape(grid, n + 3, 2, kCols, 1);
    const bool hidePrices = ReportBeingBuilt().show != 0;
    grid.SetColHidden(1, hidePrices);
    grid.SetColHidden(2, hidePrices);
    grid.SetColAlignment(-1, AlignRightCenter);
    // Column -1 stands for the whole grid, so the text columns are set back to the left after it.
    for (int col : {0, 7, 8}) grid.SetColAlignment(col, AlignLeftCenter);

    const DietResult& d = RationDietResult();
    const float totalAsFed = d.SumOfWeightFed * mass;
    // Dry matter is held in grams and the weight fed in kilograms: 20000 g become 20 kg before the
    // unit factor applies.
    const float totalDryMatter = d.SumOfDryMatter / 1000.0f * mass;

    ReportLabels labels("dietsumm");
    grid.SetTextMatrix(0, 1, labels.Next());
    grid.SetTextMatrix(0, 3, labels.Next());
    grid.SetTextMatrix(0, 4, labels.Next());
    for (int col = 0; col <= 6; ++col) grid.SetTextMatrix(1, col, labels.Next());
    // Units are joined to labels already in the cells, so this has to follow the loop that writes
    // row 1.
    grid.SetTextMatrix(1, 1, grid.TextMatrix(1, 1) + " " + UnitText(16));
    for (int col : {3, 4}) grid.SetTextMatrix(1, col, UnitText(9) + grid.TextMatrix(1, col));

    for (int i = 1; i <= n; ++i) {
        const FeedValues& v = RationFeedValues(i);
        const float asFed = v.WeightFed * mass;
        const float dryMatter = RationFeedResult(i).DryMatter / 1000.0f * mass;
        const int row = i + 1;
        grid.SetTextMatrix(row, 0, g::RationBank.Feeds(i).Name);
        grid.SetTextMatrix(row, 1, FormatFixed(metric ? v.UnitPrice : v.UnitPrice * kPricePerTonneToPerTon, 2));
        grid.SetTextMatrix(row, 2, FormatFixed(v.DryMatter, 2));
        grid.SetTextMatrix(row, 3, FormatFixed(asFed, 2));
        grid.SetTextMatrix(row, 4, FormatFixed(dryMatter, 2));
        // The shares come from unrounded amounts and the mass factor cancels out: 12 of 48 gives
        // 25.00 in either unit. A zero total gives 0 instead of a division by zero.
        grid.SetTextMatrix(row, 5, FormatFixed(totalAsFed != 0 ? asFed / totalAsFed * 100.0f : 0.0f, 2));
        grid.SetTextMatrix(row, 6, FormatFixed(totalDryMatter != 0 ? dryMatter / totalDryMatter * 100.0f : 0.0f, 2));
    }

    BottomLine(grid, 1, 0, kCols - 1);
    BottomLine(grid, n + 1, 0, 6);
    const int total = n + 2;
    grid.SetTextMatrix(total, 0, labels.Next());
    grid.SetTextMatrix(total, 3, FormatFixed(totalAsFed, 2));
    grid.SetTextMatrix(total, 4, FormatFixed(totalDryMatter, 2));
    BottomLine(grid, total, 0, 6);

    FillNutrientProfile(
        g::RationBank, d, [](int i) -> const FeedResult& { return RationFeedResult(i); }, 1, kProfileCol);

    const int last = grid.Rows() - 1;
    LeftLine(grid, 3, 0, last);
    LeftLine(grid, 1, 0, n + 1);
    LeftLine(grid, kProfileCol, 0, last);
    LeftLine(grid, kProfileCol + 3, 0, last);
    FinishReport(grid);
    ShowColumnGroups(grid, g::RptViewIndex, kProfileCol);
}
