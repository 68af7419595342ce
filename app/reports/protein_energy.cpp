// The protein and energy table: crude and undegraded protein, apparent TDN and the energy
// densities ME, NEg, NEm and NEl of every ration feed and of the diet, in the session's energy unit
// per unit of mass.
#include "records/globals.h"
#include "reports/ration_tables.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"

namespace {

// Column 0 names the feed and columns 1 to 8 carry the headings that the builder draws from the
// labels.
constexpr int kCols = 9;

// Megajoules per kilogram of dry matter as the session shows energy.
float Energy(float megajoulesPerKg) {
    float v = megajoulesPerKg;
    // Energy is converted first and mass second, as two independent steps. With MJoule off in an
    // English session, 10 becomes 2.389 Mcal per kg and then 2.389 / 2.205 = 1.083 per pound.
    if (g::CurrentSession.MJoule != kYes) v *= kMegajoulesToMegacalories;
    // This is a density, so going to the smaller mass unit divides by the factor, whereas
    // WritePoolRow multiplies amounts by the same factor.
    if (EnglishSession()) v /= kKilogramsToPounds;
    return v;
}

// "MJ/kg", "Mcal/kg" or "Mcal/lb".
std::string EnergyUnit() {
    if (!MetricSession()) return g::ImperialUnitLabels(2) + "/" + g::ImperialUnitLabels(9);
    const std::string& energy =
        g::CurrentSession.MJoule == kYes ? g::MetricUnitLabels(2) : g::ImperialUnitLabels(2);
    return energy + "/" + g::MetricUnitLabels(9);
}

}  // namespace

void BuildProteinEnergyReport() {
    const int n = RationFeedCount();
    // Two heading rows, n feeds and the diet's row. With 3 feeds the grid has 6 rows: feeds in
    // rows 2 to 4, the diet in row 5.
    Grid& grid = StartReport(n + 3, 2, kCols, 1);
    const std::string unit = EnergyUnit();
    const int lastCol = kCols - 1;
    AlignColumns(grid, {0});

    ReportLabels labels("pe");
    // Labels are taken strictly by position: eight for row 0, three for row 1, and the diet's name
    // after the feed loop. An added, dropped or moved Next() shifts the texts that follow it.
    for (int col = 1; col < kCols; ++col) grid.SetTextMatrix(0, col, labels.Next());
    for (int col = 0; col <= 2; ++col) grid.SetTextMatrix(1, col, labels.Next());
    grid.SetTextMatrix(1, 3, grid.TextMatrix(1, 1));
    grid.SetTextMatrix(1, 4, grid.TextMatrix(1, 1));
    for (int col = 5; col < kCols; ++col) grid.SetTextMatrix(1, col, unit);

    for (int j = 1; j <= n; ++j) {
        const FeedResult& f = RationFeedResult(j);
        const int row = j + 1;
        grid.SetTextMatrix(row, 0, RationFeedName(j, 25, false));
        grid.SetTextMatrix(row, 1, FormatFixed(RationFeedValues(j).CP, 2));
        grid.SetTextMatrix(row, 2, FormatFixed(f.undegProt, 2));
        grid.SetTextMatrix(row, 4, FormatFixed(f.AppTDNPercentDM, 2));
        grid.SetTextMatrix(row, 5, FormatFixed(Energy(f.MEConc), 2));
        grid.SetTextMatrix(row, 6, FormatFixed(Energy(f.NEgConc), 2));
        grid.SetTextMatrix(row, 7, FormatFixed(Energy(f.NEmConc), 2));
        grid.SetTextMatrix(row, 8, FormatFixed(Energy(f.NElConc), 2));
    }

    const DietResult& d = RationDietResult();
    const int total = n + 2;
    const bool dryMatter = d.SumOfDryMatter != 0;
    // The two divisions by 1000 cancel out, so 3200 of protein in 20000 of dry matter gives 16.00.
    // Quotient turns an empty diet into 0 instead of a division by zero.
    const float crudeProtein =
        static_cast<float>(Quotient(d.SumOfTotProt / 1000.0, d.SumOfDryMatter / 1000.0) * 100);
    // The cast on the first term makes the whole left-to-right sum run in double, so float
    // rounding does not build up over the six terms.
    const double escaped = static_cast<double>(d.SumOfREPB1) + d.SumOfREPA + d.SumOfREPB2 + d.SumOfREPB3 +
                           d.SumOfREPep + d.SumOfREPC;
    grid.SetTextMatrix(total, 0, labels.Next());
    grid.SetTextMatrix(total, 1, FormatFixed(crudeProtein, 2));
    grid.SetTextMatrix(total, 2, FormatFixed(static_cast<float>(Quotient(escaped, d.SumOfTotProt) * 100), 2));
    // The diet's densities go through the same conversion as the feeds', but a diet without dry
    // matter shows 0 whatever the result record holds.
    grid.SetTextMatrix(total, 5, FormatFixed(dryMatter ? Energy(d.RationME) : 0, 2));
    grid.SetTextMatrix(total, 6, FormatFixed(dryMatter ? Energy(d.RationNEg) : 0, 2));
    grid.SetTextMatrix(total, 7, FormatFixed(dryMatter ? Energy(d.RationNE) : 0, 2));
    grid.SetTextMatrix(total, 8, FormatFixed(dryMatter ? Energy(d.RationNEl) : 0, 2));

    BottomLine(grid, 1, 0, lastCol);
    // This line parts the feeds from the diet's row. In a ration without feeds it falls on row 1,
    // the same row as the heading line.
    BottomLine(grid, n + 1, 0, lastCol);
    LeftLine(grid, 1, 0, grid.Rows() - 1);
    FinishReport(grid);
}
