// The protein pools table: crude protein and its fractions A, B1, B2, B3 and C of every ration
// feed and of the diet, as % of dry matter (view 0), % of crude protein (view 1) or amounts (2).
#include "records/globals.h"
#include "reports/ration_tables.h"
#include "reports/report_cells.h"
#include "reports/report_state.h"

namespace {
constexpr int kCols = 7;
}  // namespace

void BuildProteinPoolsReport() {
    const int n = RationFeedCount();
    const int view = g::RptViewIndex;
    Grid& grid = StartPoolTable(kCols, view);
    const int last = grid.Rows() - 1;
    grid.SetTextMatrix(0, 0, "");

    AlignColumns(grid, {});
    grid.SetCellAlignment(1, 0, 1, 0, AlignRightCenter);
    grid.SetCellAlignment(2, 0, last, 0, AlignLeftCenter);
    grid.SetCellAlignment(0, 1, 0, kCols - 1, AlignCenterCenter);

    ReportLabels labels("protpools");
    grid.SetTextMatrix(1, 0, labels.Next());
    for (int col = 1; col < kCols; ++col) grid.SetTextMatrix(1, col, labels.Next());
    for (int col = 0; col < kCols; ++col) grid.SetTextMatrix(2, col, labels.Next());

    for (int i = 1; i <= n; ++i) {
        const FeedResult& f = RationFeedResult(i);
        grid.SetTextMatrix(i + 2, 0, RationFeedName(i, 30, true));
        WritePoolRow(grid, i + 2, view, {f.TotProt, f.ProtA, f.ProtB1, f.ProtB2, f.ProtB3, f.ProtC},
                     f.DryMatter, f.TotProt);
    }

    BottomLine(grid, 2, 0, kCols - 1);
    BottomLine(grid, n + 2, 0, kCols - 1);

    const DietResult& d = RationDietResult();
    grid.SetTextMatrix(last, 0, labels.Next());
    WritePoolRow(grid, last, view,
                 {d.SumOfTotProt, d.SumOfProtA, d.SumOfProtB1, d.SumOfProtB2, d.SumOfProtB3, d.SumOfProtC},
                 d.SumOfDryMatter, d.SumOfTotProt);

    LeftLine(grid, 1, 0, last);
    LeftLine(grid, 2, 2, last);
    FinishReport(grid);
}
