// The phosphorus and nitrogen partition: the day's intake of each and how it divides into growth,
// pregnancy, milk, urine and feces, each with its share of the intake.
#include <cmath>
#include <limits>
#include <string>

#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "reports/evaluation_reports.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"

namespace {

constexpr int kRows = 9;
constexpr int kCols = 5;
constexpr int kFirstAmountRow = 2;

// A column of amounts, intake first, and beside it each amount as shown as a share of the
// unrounded intake; all shares 0 without intake.
void WriteColumn(Grid& grid, int col, const float (&amounts)[7]) {
    for (int k = 0; k < 7; ++k) grid.SetTextMatrix(kFirstAmountRow + k, col, FormatFixed(amounts[k], 1));
    const float intake = amounts[0];
    for (int row = kFirstAmountRow; row < kRows; ++row) {
        // An amount out of reach shows empty, and so does its share.
        const std::string& shown = grid.TextMatrix(row, col);
        float share = 0;
        if (intake != 0) {
            const double exact = shown.empty() ? NAN : ParseNumber(shown) / intake * 100;
            share = std::fabs(exact) <= std::numeric_limits<float>::max() ? static_cast<float>(exact) : NAN;
        }
        grid.SetTextMatrix(row, col + 1, FormatFixed(share, 1));
    }
}

}  // namespace

void BuildPNPartitionReport() {
    Grid& grid = StartReport(kRows, 2, kCols, 1);
    MergeRows(grid, {0});
    AlignColumns(grid, {0});
    grid.SetCellAlignment(0, 0, 0, kCols - 1, AlignCenterCenter);

    ReportLabels labels("pn");
    WriteSpanned(grid, 0, 1, 2, labels.Next());
    WriteSpanned(grid, 0, 3, 4, labels.Next());
    grid.SetTextMatrix(1, 0, labels.Next());
    const std::string amount = labels.Next();
    grid.SetTextMatrix(1, 1, amount);
    grid.SetTextMatrix(1, 3, amount);
    const std::string share = labels.Next();
    grid.SetTextMatrix(1, 2, share);
    grid.SetTextMatrix(1, 4, share);
    // The row names run to the end of the list, but never below the table.
    for (int row = kFirstAmountRow; !labels.AtEnd() && row < kRows; ++row)
        grid.SetTextMatrix(row, 0, labels.Next());

    const DietResult& d = RationDietResult();
    const Animal& animal = g::Animal;

    // Phosphorus, grams a day. The milk row is the milk yield itself, with no factor for the
    // phosphorus content of milk.
    const float pIntake = d.RationSumOfP * d.SumOfDryMatter / 100;
    const float pMilk = animal.MilkProduction;
    const float pUrine = animal.CurrentWeight * 0.002f;
    const float pFeces = pIntake - (((pMilk + pUrine) + d.PregP) + d.GrowthP);
    WriteColumn(grid, 1, {pIntake, d.GrowthP, d.PregP, pMilk, pUrine, pFeces, pFeces + pUrine});

    // Nitrogen, grams a day.
    const float nIntake = d.SumOfTotProt / 6.25f;
    const float nGrowth = d.GrowthProteinEffFactor / 100 * d.MPGainRqd / 6.25f;
    const float nPregnancy = d.NPPregRqd / 6.25f;
    const float nMilk = animal.CrudeProtein * animal.MilkProduction / 100 / 6.38f * 1000;
    const float nFeces =
        ((((d.SumOfREPB3 - d.SumOfDigPB3) + d.SumOfREPC) + d.SumOfREBCW) + d.MetabolicFecalProtein) / 6.25f;
    const float nUrine = nIntake - (((nPregnancy + nMilk) + nGrowth) + nFeces);
    WriteColumn(grid, 3, {nIntake, nGrowth, nPregnancy, nMilk, nUrine, nFeces, nFeces + nUrine});

    LeftLine(grid, 1, 0, kRows - 1);
    LeftLine(grid, 3, 0, kRows - 1);
    ApplyReportFontStyle(grid, grid.FrozenRows(), grid.FrozenCols(), kRows - 1, kCols - 1);
    AutoSizeGrid(grid);
}
