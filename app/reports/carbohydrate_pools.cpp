// The carbohydrate pools table: total carbohydrate, the non-fibre fractions A1, A2, B1 and B2, the
// fibre fractions B3 and C, and the non-fibre and fibre totals of every ration feed and of the
// diet, as % of dry matter (view 0), % of carbohydrate (view 1) or amounts (view 2).
#include "records/globals.h"
#include "reports/ration_tables.h"
#include "reports/report_cells.h"
#include "reports/report_state.h"

namespace {
constexpr int kCols = 10;
}  // namespace

void BuildCarbPoolsReport() {
    const int view = g::RptViewIndex;
    Grid& grid = StartPoolTable(kCols, view);
    const int n = RationFeedCount(), last = grid.Rows() - 1, lastCol = kCols - 1;

    AlignColumns(grid, {0});
    grid.SetCellAlignment(0, 1, 1, lastCol, AlignCenterCenter);
    grid.SetMergeRow(1, true);
    grid.SetTextMatrix(1, 0, "");
    grid.SetTextMatrix(1, 1, "");

    // Group headings over the non-fibre, fibre and total columns, then one heading per column.
    ReportLabels labels("carbpools");
    WriteSpanned(grid, 1, 2, 5, labels.Next());
    WriteSpanned(grid, 1, 6, 7, labels.Next());
    WriteSpanned(grid, 1, 8, 9, labels.Next());
    for (int col = 0; col < kCols; ++col) grid.SetTextMatrix(2, col, labels.Next());

    for (int i = 1; i <= n; ++i) {
        const FeedResult& f = RationFeedResult(i);
        const FeedValues& v = RationFeedValues(i);
        const float nfc = f.TotCarbNFC;
        grid.SetTextMatrix(i + 2, 0, RationFeedName(i, 30, true));
        WritePoolRow(grid, i + 2, view,
                     {f.TotCarb, v.ChoA1 / 100 * nfc, v.ChoA2 / 100 * nfc, v.ChoB1 / 100 * nfc,
                      v.ChoB2 / 100 * nfc, f.CarbB3, f.CarbC, f.TotCarbNFC, f.CarbC + f.CarbB3},
                     f.DryMatter, f.TotCarb);
    }

    BottomLine(grid, 2, 0, lastCol);
    BottomLine(grid, n + 2, 0, lastCol);

    const DietResult& d = RationDietResult();
    const float total = d.SumOfTotCarbNFC + d.SumOfTotCarbFC;
    grid.SetTextMatrix(last, 0, labels.Next());
    WritePoolRow(grid, last, view,
                 {total, d.SumOfCarbA1, d.SumOfCarbA2, d.SumOfCarbB1, d.SumOfCarbB2, d.SumOfCarbB3,
                  d.SumOfCarbC, d.SumOfTotCarbNFC, d.SumOfCarbC + d.SumOfCarbB3},
                 d.SumOfDryMatter, total);

    LeftLine(grid, 1, 0, last);
    for (int col : {2, 6, 8}) LeftLine(grid, col, 1, last);
    FinishReport(grid);
}
