// The bacteria report: the rumen bacteria growing on non-fibre and on fibre carbohydrate and all
// of them, their growth and composition from the bacterial constants, and their yields per unit of
// carbohydrate (and protein) degraded in the rumen. Grams a day whatever the session's units.
#include <string>

#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "reports/evaluation_reports.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"

namespace {

// Row 0 holds the column headings, rows 2 to 10 growth and composition, rows 12 to 14 the yields;
// rows 1 and 11 get only a label in column 0.
constexpr int kRows = 15;
constexpr int kCols = 4;

}  // namespace

void BuildBacteriaReport() {
    Grid& grid = StartReport(kRows, 1, kCols, 1);
    AlignColumns(grid, {0});

    ReportLabels labels("bacteval");
    for (int col = 1; col <= 3; ++col) grid.SetTextMatrix(0, col, labels.Next());
    const std::string withUnit = " (" + g::MetricUnitLabels(13) + ")";
    for (int row = 1; row < kRows; ++row)
        grid.SetTextMatrix(row, 0, labels.Next() + (row >= 2 && row <= 10 ? withUnit : ""));

    const DietResult& d = RationDietResult();
    const UserParameters& params = g::UserParameters;
    // Element 0 is non-fibre, 1 fibre and 2 both together; carbohydrate below must keep the same
    // order, because column col reads element col - 1 of each.
    const float growth[] = {d.SumOfBactGrowthNFC, d.SumOfBactGrowthFC, d.SumOfTotBactGrowth};
    const float allCarbohydrate =
        d.SumOfRDCA2 + d.SumOfRDCA1 + d.SumOfRDCB1 + d.SumOfRDCB2 + d.SumOfRDCB3 + d.SumOfRDCC;
    const float carbohydrate[] = {d.SumOfRDCA2 + d.SumOfRDCA1 + d.SumOfRDCB1 + d.SumOfRDCB2,
                                  d.SumOfRDCC + d.SumOfRDCB3, allCarbohydrate};
    // Writes a percentage of an amount, multiplied in double before formatting: 60 percent of 500
    // gives 300.00.
    const auto share = [&](int row, int col, float percent, float of) {
        grid.SetTextMatrix(row, col, ReportNumber(static_cast<double>(percent) * of * 0.01, "0.00"));
    };

    for (int col = 1; col <= 3; ++col) {
        const float g = growth[col - 1];
        // Rows 4 to 7 are percentages of this crude protein, rows 8 to 10 of the whole growth.
        const float crudeProtein = params.CPBacteria * g * 0.01f;
        grid.SetTextMatrix(2, col, FormatFixed(g, 2));
        grid.SetTextMatrix(3, col, FormatFixed(crudeProtein, 2));
        share(4, col, params.BacteriaNucleicAcid, crudeProtein);
        share(5, col, params.BacteriaCellWall, crudeProtein);
        share(6, col, params.BacteriaTrueProtein, crudeProtein);
        share(7, col, params.BacteriaTrueProtein, crudeProtein);
        share(8, col, params.CHBacteria, g);
        share(9, col, params.FatBacteria, g);
        share(10, col, params.AshBacteria, g);
    }
    for (int col = 1; col <= 3; ++col) {
        const float c = carbohydrate[col - 1];
        // Growth per thousand of carbohydrate, or 0 when none was degraded: 1500 from 5000 gives
        // 300.00, and the next row shows a tenth of it, 30.00.
        const float yield = c != 0 ? growth[col - 1] / (c * 0.001f) : 0.0f;
        grid.SetTextMatrix(12, col, FormatFixed(yield, 2));
        grid.SetTextMatrix(13, col, ReportNumber(static_cast<double>(yield) * 0.1, "0.00"));
    }
    // Protein joins the carbohydrate only for the whole diet, so row 14 fills column 3 alone:
    // growth of 1500 over 7500 degraded gives 150 / 7.5 = 20.00.
    const float degraded = d.SumOfRumenDegradedProtein + allCarbohydrate;
    grid.SetTextMatrix(
        14, 3, FormatFixed(degraded != 0 ? d.SumOfTotBactGrowth * 0.1f / (degraded * 0.001f) : 0.0f, 2));

    BottomLine(grid, 0, 0, 3);
    BottomLine(grid, 10, 0, 3);
    BottomLine(grid, 14, 0, 3);
    LeftLine(grid, 1, 0, kRows - 1);
    LeftLine(grid, 3, 0, 14);
    ApplyReportFontStyle(grid, grid.FixedRows(), grid.FixedCols(), 14, 3);
    // Sizing follows the texts and the font style because both affect the width a column needs.
    AutoSizeGrid(grid);
}
