// The carbohydrate fermentation table: the carbohydrate fermented in the rumen by every ration feed
// and by the diet, in total and for the fibre, B1, B2 and A2 pools, each as a share of what is
// supplied and as an amount; the last row gives the diet's amounts as a share of its dry matter.
#include <array>

#include "records/globals.h"
#include "reports/ration_tables.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"

namespace {

constexpr int kCols = 11;

// Five pairs: a share (columns 1, 3, 5, 7, 9) and an amount (2, 4, 6, 8, 10), each held as a single.
struct Pairs {
    std::array<float, 5> share{};
    std::array<float, 5> amount{};
};

void WritePairs(Grid& grid, int row, Pairs p) {
    for (int k = 0; k < 5; ++k) {
        if (EnglishSession()) p.amount[k] *= kKilogramsToPounds;
        grid.SetTextMatrix(row, 2 * k + 1, FormatFixed(p.share[k], 2));
        grid.SetTextMatrix(row, 2 * k + 2, FormatFixed(p.amount[k], 2));
    }
}

// The feed's carbohydrate outside NFC and pools B3 and C, fermented at the available-NDF rate
// against passage.
float ResidualFermented(const FeedResult& f) {
    const float rates = f.ModAvailNDFRate + f.RumenPassageRate;
    if (rates == 0) return 0;
    return static_cast<float>((f.TotCarb - f.TotCarbNFC - f.CarbB3 - f.CarbC) * f.ModAvailNDFRate / rates);
}

// Fermented amount as a percentage of the feed's share of a pool of its NFC.
float PoolShare(float fermented, float poolPercent, float nfc) {
    return static_cast<float>(Quotient(fermented, poolPercent / 100 * nfc) * 100);
}

}  // namespace

void BuildCarbFermentationReport() {
    const int n = RationFeedCount();
    Grid& grid = StartReport(n + 4, 2, kCols, 1);
    const int lastCol = kCols - 1;
    AlignColumns(grid, {0});
    MergeRows(grid, {0});

    ReportLabels labels("carbferm");
    for (int col = 1; col < kCols; col += 2) {
        WriteSpanned(grid, 0, col, col + 1, labels.Next());
    }
    grid.SetCellAlignment(0, 1, 0, lastCol, AlignCenterCenter);
    grid.SetTextMatrix(1, 0, labels.Next());
    for (int col = 1; col < kCols; col += 2) grid.SetTextMatrix(1, col, labels.Next());
    for (int col = 2; col < kCols; col += 2) grid.SetTextMatrix(1, col, UnitText(9));
    grid.SetCellAlignment(1, 1, 1, lastCol, AlignRightCenter);

    float residualSum = 0;
    for (int j = 1; j <= n; ++j) {
        const FeedResult& f = RationFeedResult(j);
        const FeedValues& v = RationFeedValues(j);
        const float residual = ResidualFermented(f);
        residualSum += residual;
        const double total =
            static_cast<double>(f.RDCA2) + f.RDCA1 + f.RDCB1 + f.RDCB2 + f.RDCB3 + f.RDCC + residual;
        const float fibre = f.RDCC + f.RDCB3;
        Pairs p;
        p.share = {static_cast<float>(Quotient(total, f.DryMatter) * 100),
                   static_cast<float>(Quotient(fibre / 1000.0, (f.TotCarb - f.TotCarbNFC) / 1000.0) * 100),
                   PoolShare(f.RDCB1, v.ChoB1, f.TotCarbNFC), PoolShare(f.RDCB2, v.ChoB2, f.TotCarbNFC),
                   PoolShare(f.RDCA2, v.ChoA2, f.TotCarbNFC)};
        p.amount = {static_cast<float>(total / 1000), fibre / 1000, f.RDCB1 / 1000, f.RDCB2 / 1000,
                    f.RDCA2 / 1000};
        grid.SetTextMatrix(j + 1, 0, RationFeedName(j, 30, true));
        WritePairs(grid, j + 1, p);
    }

    BottomLine(grid, 1, 0, lastCol);
    BottomLine(grid, n + 1, 0, lastCol);
    BottomLine(grid, n + 2, 0, lastCol);

    const DietResult& d = RationDietResult();
    const double total = static_cast<double>(d.SumOfRDCA1) + d.SumOfRDCA2 + d.SumOfRDCB1 + d.SumOfRDCB2 +
                         d.SumOfRDCB3 + d.SumOfRDCC + residualSum;
    const float fibre = d.SumOfRDCC + d.SumOfRDCB3;
    Pairs diet;
    diet.share = {static_cast<float>(Quotient(total, d.SumOfDryMatter) * 100),
                  static_cast<float>(Quotient(fibre, d.SumOfNDF) * 100),
                  static_cast<float>(Quotient(d.SumOfRDCB1, d.SumOfCarbB1) * 100),
                  static_cast<float>(Quotient(d.SumOfRDCB2, d.SumOfCarbB2) * 100),
                  static_cast<float>(Quotient(d.SumOfRDCA2, d.SumOfCarbA2) * 100)};
    diet.amount = {static_cast<float>(total / 1000), fibre / 1000, d.SumOfRDCB1 / 1000, d.SumOfRDCB2 / 1000,
                   d.SumOfRDCA2 / 1000};
    grid.SetTextMatrix(n + 2, 0, labels.Next());
    WritePairs(grid, n + 2, diet);

    // The diet's amounts as a share of its dry matter, in the units the amounts are shown in.
    float dryMatter = d.SumOfDryMatter / 1000;
    if (EnglishSession()) dryMatter *= kKilogramsToPounds;
    grid.SetTextMatrix(n + 3, 0, labels.Next());
    for (int k = 0; k < 5; ++k) {
        float amount = diet.amount[k];
        if (EnglishSession()) amount *= kKilogramsToPounds;
        const float share = dryMatter != 0 ? amount / dryMatter * 100 : 0;
        grid.SetTextMatrix(n + 3, 2 * k + 2, FormatFixed(share, 2));
    }

    for (int col = 1; col < kCols; col += 2) LeftLine(grid, col, 0, grid.Rows() - 1);
    FinishReport(grid);
}
