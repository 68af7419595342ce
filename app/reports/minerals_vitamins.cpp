// The minerals and vitamins report: per mineral and vitamin the diet's concentration, the daily
// supply, the absorbed amount, the requirement and the absorbed amount as a share of it; then the
// cation-anion balance from the diet and from the absorbed amounts, and two notes.
#include <array>
#include <string>

#include "platform/grid_kit.h"
#include "records/globals.h"
#include "reports/evaluation_reports.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/dictionary.h"

namespace {

constexpr int kRows = 23;
constexpr int kCols = 10;

// The cation-anion balance (meq per 100 g) from sodium, potassium, sulfur and chlorine.
float CationAnionBalance(float na, float k, float s, float cl) {
    return (na / 0.023f + k / 0.0391f) - (s / 0.01605f + cl / 0.0355f);
}

}  // namespace

void BuildMineralVitaminReport() {
    Grid& grid = StartReport(kRows, 2, kCols, 1);
    if (g::MVShortNames(1).empty()) LoadMinVitNames(g::MVShortNames, g::MVLongNames);
    std::array<std::string, 19> names;
    for (int k = 1; k <= 17; ++k) names[static_cast<std::size_t>(k - 1)] = g::MVShortNames(k);
    ReportLabels labels("mv");
    names[17] = labels.Next();
    names[18] = labels.Next();

    MergeRows(grid, {0, 1, 19, 20, 21, 22});
    AlignColumns(grid, {0, 2, 4, 6, 8});
    grid.SetCellAlignment(0, 0, 1, kCols - 1, AlignCenterCenter);

    WriteSpanned(grid, 0, 1, 4, labels.Next());
    WriteSpanned(grid, 0, 5, 9, labels.Next());
    grid.SetTextMatrix(1, 0, labels.Next());
    for (int col : {1, 3, 5, 7}) WriteSpanned(grid, 1, col, col + 1, labels.Next());
    grid.SetTextMatrix(1, 9, labels.Next());

    const DietResult& d = RationDietResult();
    const float factor = d.SumOfDryMatter != 0 ? d.SumOfDryMatter / 1000 : 1.0f;
    const std::string& massUnit = UnitText(9);
    const float vitaminConcentration[] = {d.RationSumOfVitA, d.RationSumOfVitD, d.RationSumOfVitE};
    const float vitaminRequirement[] = {d.RqdVitA, d.RqdVitD, d.RqdVitE};
    const auto put = [&](int row, int col, float value, int decimals) {
        grid.SetTextMatrix(row, col, FormatFixed(value, decimals));
    };
    const auto percentOfRequirement = [](float amount, float requirement) {
        return requirement != 0 ? amount / requirement * 100 : 0.0f;
    };
    // The unit cells of a block's first row; its later rows repeat them.
    const auto units = [&](int row, const std::string& concentration, const std::string& amount) {
        grid.SetTextMatrix(row, 2, concentration);
        for (int col : {4, 6, 8}) grid.SetTextMatrix(row, col, amount);
    };
    const auto repeatUnits = [&](int row, int fromRow) {
        for (int col : {2, 4, 6, 8}) {
            const std::string text = grid.TextMatrix(fromRow, col);
            grid.SetTextMatrix(row, col, text);
        }
    };

    std::string balanceUnit;
    for (int k = 1; k <= 19; ++k) {
        const int row = k + 1;
        grid.SetTextMatrix(row, 0, names[static_cast<std::size_t>(k - 1)]);
        if (row == 2 || row == 9) {
            const std::string concentration = labels.Next();
            units(row, concentration, labels.Next());
        } else if (row == 16 || row == 18) {
            const std::string concentration = labels.Next() + massUnit;
            units(row, concentration, labels.Next());
        } else if (row == 19) {
            balanceUnit = labels.Next();
            for (int col : {4, 6, 7}) grid.SetTextMatrix(row, col, balanceUnit);
        } else if (row == 20) {
            grid.SetTextMatrix(row, 4, balanceUnit);
        } else {
            repeatUnits(row, row <= 8 ? 2 : row <= 15 ? 9 : 16);
        }

        const int m = k - 1;  // the mineral's or vitamin's place in the model's lists
        if (k <= kMacroMinerals) {
            const float c = d.RationSumOfMin[m], a = d.RationSumOfMinAbs[m], r = d.RqdMin[m];
            put(row, 1, c, 2);
            put(row, 3, c * 10 * factor, 0);
            put(row, 5, a, 0);
            put(row, 7, r, 0);
            put(row, 9, percentOfRequirement(a, r), 0);
        } else if (k <= kMinerals) {
            const float c = d.RationSumOfMin[m], a = d.RationSumOfMinAbs[m], r = d.RqdMin[m];
            const float supply = factor * c;
            // Small amounts of trace minerals need their decimals; the absorbed amount follows the supply.
            const int supplyDecimals = supply >= 15 ? 0 : 2;
            put(row, 1, c, 2);
            put(row, 3, supply, supplyDecimals);
            put(row, 5, a, supplyDecimals);
            put(row, 7, r, r >= 15 ? 0 : 2);
            put(row, 9, percentOfRequirement(a, r), 0);
        } else if (k <= 17) {
            const float c = vitaminConcentration[m - kMinerals], r = vitaminRequirement[m - kMinerals];
            const float supply = factor * c;
            put(row, 1, MetricSession() ? c : c / kKilogramsToPounds, 1);
            put(row, 3, supply, 0);
            put(row, 5, supply, 0);
            put(row, 7, r, 0);
            put(row, 9, percentOfRequirement(supply, r), 0);
        }
    }

    // The cation-anion balance from the diet, from the absorbed amounts brought back to
    // concentrations, and the extended form with calcium, magnesium and phosphorus.
    put(19, 3, CationAnionBalance(d.RationSumOfNa, d.RationSumOfK, d.RationSumOfS, d.RationSumOfCl), 0);
    const auto absorbed = [&](float amount) { return amount / factor / 10; };
    put(19, 5,
        CationAnionBalance(absorbed(d.RationSumOfNaAbs), absorbed(d.RationSumOfKAbs),
                           absorbed(d.RationSumOfSAbs), absorbed(d.RationSumOfClAbs)),
        0);
    const float extended =
        (d.RationSumOfNa / 0.023f + d.RationSumOfK / 0.0391f + 0.15f * d.RationSumOfCa / 0.02f +
         0.15f * d.RationSumOfMg / 0.012f) -
        (0.6f * d.RationSumOfS / 0.01605f + d.RationSumOfCl / 0.0355f + 0.5f * d.RationSumOfP / 0.017f);
    put(20, 3, extended, 0);

    // The notes under the table break into lines in their columns rather than run out of them.
    grid.SetWordWrap(true);
    WriteSpanned(grid, 21, 1, 4, labels.Next());
    WriteSpanned(grid, 22, 1, 4, labels.Next());
    grid.SetCellAlignment(21, 1, 22, 4, AlignLeftCenter);

    for (int row : {1, 8, 18, 20}) BottomLine(grid, row, 0, kCols - 1);
    LeftLine(grid, 1, 0, kRows - 3);
    LeftLine(grid, 5, 0, kRows - 3);
    FinishReport(grid);
}
