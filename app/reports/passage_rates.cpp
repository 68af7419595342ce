// The passage rates table: every ration feed's rumen passage rate, the degradation rate of its
// fibre (B3) as entered and as the rumen model modified it, and its microbial yield without and
// with the diet's relative-yield factor; below, the diet's relative yield, the two pH-dependent
// coefficients of fibre bacteria and the predicted rumen pH. Values as the model holds them.
#include "records/globals.h"
#include "reports/ration_tables.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"

namespace {

constexpr int kCols = 6;
constexpr int kDecimals = 4;

}  // namespace

void BuildPassageRateReport() {
    const int n = RationFeedCount();
    Grid& grid = StartReport(n + 7, 2, kCols, 1);
    AlignColumns(grid, {0});
    MergeRows(grid, {0});

    ReportLabels labels("kp");
    WriteSpanned(grid, 0, 2, 3, labels.Next());
    for (int col = 0; col < kCols; ++col) grid.SetTextMatrix(1, col, labels.Next());

    const DietResult& d = RationDietResult();
    for (int i = 1; i <= n; ++i) {
        const FeedResult& f = RationFeedResult(i);
        const int row = i + 1;
        grid.SetTextMatrix(row, 0, RationFeedName(i, 25, true));
        grid.SetTextMatrix(row, 1, FormatFixed(f.RumenPassageRate, kDecimals));
        grid.SetTextMatrix(row, 2, FormatFixed(RationFeedValues(i).ChoB3Rate, kDecimals));
        grid.SetTextMatrix(row, 3, FormatFixed(f.ModAvailNDFRate, kDecimals));
        grid.SetTextMatrix(row, 4, FormatFixed(d.relY_SC != 0 ? f.YPrime / d.relY_SC : 0, kDecimals));
        grid.SetTextMatrix(row, 5, FormatFixed(f.YPrime, kDecimals));
    }

    const float dietValues[4] = {d.relY_SC, d.mPrime, d.YgPrime, d.PredictedRumenPH};
    for (int k = 0; k < 4; ++k) {
        grid.SetTextMatrix(n + 3 + k, 0, labels.Next());
        grid.SetTextMatrix(n + 3 + k, 1, FormatFixed(dietValues[k], kDecimals));
    }

    const int last = grid.Rows() - 1, lastFeed = n + 1;
    BottomLine(grid, 0, 2, 3);
    BottomLine(grid, 1, 0, kCols - 1);
    BottomLine(grid, lastFeed, 0, kCols - 1);
    LeftLine(grid, 1, 0, last);
    LeftLine(grid, 2, 0, lastFeed);
    LeftLine(grid, 3, 1, lastFeed);
    LeftLine(grid, 4, 0, lastFeed);
    LeftLine(grid, 5, 0, lastFeed);
    FinishReport(grid);
}
