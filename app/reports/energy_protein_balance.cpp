// The energy and protein report: ME and MP by function (rows 2 to 7), intake and rumen nitrogen,
// allowable gain and milk, the first-limiting amino acids (a row that only exists when the model
// names one), pregnancy and weight change, the energy state, intake limits against body weight,
// the ration's energy concentrations and, for a lactating cow, two nitrogen estimates. Energy
// follows the session's MJ/Mcal switch, masses its metric/English switch.
#include <string>

#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "reports/evaluation_reports.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/dictionary.h"

namespace {

// Writes the balance from top to bottom and draws its labels in sequence from one list, so each
// Next() has to stay in its place even where its text goes unused. Supply is passed down rows 3 to
// 7, each use leaving a remainder for the next. One optional row for amino-acid names shifts all
// that follows by k, which is 0 or 1, and the grid is cut to its final height at the end.
constexpr int kCols = 10;
// The tallest layout: with the amino-acid row the last row is 30, without it 29, and SetRows then
// drops the spare one.
constexpr int kRows = 31;

// The long name of an amino acid by the model's 0-based index; no name outside the ten.
std::string LimitingAminoAcid(int index) {
    // The table counts from 1, so index 0 reads entry 1. An index outside the table gives an empty
    // text, which the callers test before writing brackets.
    if (index < 0 || index + 1 > g::AALongNames.UBound()) return "";
    return g::AALongNames(index + 1);
}

// The text of one cell written into another.
void CopyCell(Grid& grid, int fromRow, int fromCol, int row, int col) {
    const std::string text = grid.TextMatrix(fromRow, fromCol);
    grid.SetTextMatrix(row, col, text);
}

}  // namespace

void BuildEnergyProteinReport() {
    Grid& grid = StartReport(kRows, 0, kCols, 0);
    const DietResult& d = RationDietResult();
    const Animal& animal = g::Animal;
    const bool megajoules = g::CurrentSession.MJoule == kYes;
    const bool metric = MetricSession();
    const bool lactating = animal.AnimalType == 2;
    const bool heifer = animal.AnimalType == 1;

    // E converts energies held in megajoules, M masses held in kilograms, and P amounts per
    // kilogram, which is why P divides: 10 kg is about 22.05 lb, but 10 per kg is about 4.54 per
    // lb.
    const auto E = [&](float x) { return megajoules ? x : x * kMegajoulesToMegacalories; };
    const auto M = [&](float x) { return metric ? x : x * kKilogramsToPounds; };
    const auto P = [&](float x) { return metric ? x : x / kKilogramsToPounds; };
    const std::string& u2 = megajoules ? g::MetricUnitLabels(2) : g::ImperialUnitLabels(2);
    const std::string& u3 = megajoules ? g::MetricUnitLabels(3) : g::ImperialUnitLabels(3);
    const std::string& u9 = UnitText(9);
    const std::string& u10 = UnitText(10);
    const std::string& gramsPerDay = g::MetricUnitLabels(13);
    const std::string& percent = g::MetricUnitLabels(24);
    // LWCME alone is held in megacalories.
    const float reserves = megajoules ? d.LWCME * kMegacaloriesToMegajoules : d.LWCME;
    const float lactationBalance = d.MELactAvail - d.MELactRqd;

    AlignColumns(grid, {0});
    grid.SetMergeCells(MergeRestrictRows);
    grid.SetMergeRow(-1, true);
    // Neighbouring cells with equal text merge in the rows just switched on. Two equal figures
    // side by side would run together, so merging goes off again for the table in rows 1 to 7.
    for (int row = 1; row <= 7; ++row) grid.SetMergeRow(row, false);

    // The name tables are filled by the first report that needs them; an empty one would show
    // empty brackets in the amino-acid row.
    if (g::AALongNames(1).empty()) LoadAminoAcidNames(g::AAShortNames, g::AALongNames);

    const auto put = [&](int row, int col, float value, int decimals) {
        grid.SetTextMatrix(row, col, FormatFixed(value, decimals));
    };

    ReportLabels labels("mep");
    WriteSpanned(grid, 0, 1, 4, labels.Next() + " (" + u3 + ")");
    WriteSpanned(grid, 0, 5, 7, labels.Next() + " (" + gramsPerDay + ")");
    for (int col = 2; col <= 4; ++col) {
        const std::string& heading = labels.Next();
        grid.SetTextMatrix(1, col, heading);
        grid.SetTextMatrix(1, col + 3, heading);
    }
    BottomLine(grid, 1, 0, 7);

    // Energy and protein, function by function; each row starts from the remainder above it.
    for (int row = 2; row <= 7; ++row) grid.SetTextMatrix(row, 0, labels.Next());
    // Decides which pair of texts describes the energy state further down; exactly 0 counts as a
    // deficit.
    const bool surplus = E(d.SumOfME) - E(d.TotMERqd) > 0;
    const auto energyRow = [&](int row, float available, float required, float remaining) {
        put(row, 2, available, 2);
        put(row, 3, required, 2);
        put(row, 4, remaining, 2);
    };
    const auto proteinRow = [&](int row, float available, float required, float remaining) {
        put(row, 5, available, 0);
        put(row, 6, required, 0);
        put(row, 7, remaining, 0);
    };
    // Column 4 of this row stays empty for now and takes its text from row 7 once the chain is
    // worked out. Protein gets its overall remainder at once.
    put(2, 2, E(d.SumOfME), 2);
    put(2, 3, E(d.TotMERqd), 2);
    proteinRow(2, d.SumOfMP, d.TotMPRqd, d.SumOfMP - d.TotMPRqd);
    energyRow(3, E(d.SumOfME), E(d.MERqd), E(d.MEPregAvail));
    proteinRow(3, d.SumOfMP, d.MPRqd, d.MPPregAvail);
    energyRow(4, E(d.MEPregAvail), E(d.MEPregRqd), E(d.MELactAvail));
    proteinRow(4, d.MPPregAvail, d.MPPregRqd, d.MPLactAvail);
    const float afterLactation = E(lactationBalance);
    const float mpAfterLactation = d.MPLactAvail - d.MPLactRqd;
    energyRow(5, E(d.MELactAvail), E(d.MELactRqd), afterLactation);
    proteinRow(5, d.MPLactAvail, d.MPLactRqd, mpAfterLactation);
    // Rows 3 and 4 take their remainders from the model; from row 5 on they are worked out here.
    // With 30 left after lactation and 20 needed for gain, row 7 starts from 10.
    const float afterGrowth = afterLactation - E(d.MEGainRqd);
    const float mpAfterGrowth = mpAfterLactation - d.MPGainRqd;
    energyRow(6, afterLactation, E(d.MEGainRqd), afterGrowth);
    proteinRow(6, mpAfterLactation, d.MPGainRqd, mpAfterGrowth);
    const float mpReserves = d.LWCMP * 1000;
    energyRow(7, afterGrowth, reserves, afterGrowth - reserves);
    proteinRow(7, mpAfterGrowth, mpReserves, mpAfterGrowth - mpReserves);
    CopyCell(grid, 7, 4, 2, 4);
    BottomLine(grid, 7, 0, 9);

    // Intake and rumen nitrogen: a label over columns 0-2 and one over 5-6 in each row.
    for (int row = 8; row <= 10; ++row) {
        WriteSpanned(grid, row, 0, 2, labels.Next());
        WriteSpanned(grid, row, 5, 6, labels.Next());
    }
    put(8, 3, M(d.PredictedDryMatter), 1);
    grid.SetTextMatrix(8, 4, u10);
    put(8, 7, d.BactNBalance, 0);
    grid.SetTextMatrix(8, 8, gramsPerDay);
    // Supply less balance gives back the requirement: 250 g available with 50 g to spare means 200
    // g required, so the share shown is 125 percent. A requirement of 0 shows 0.
    const float bacterialDivisor = d.BactNAvail - d.BactNBalance;
    grid.SetTextMatrix(
        8, 9,
        FormatFixed(bacterialDivisor == 0 ? 0.0f : d.BactNAvail / bacterialDivisor * 100, 0) + " " + percent);
    put(9, 3, M(d.SumOfDryMatter / 1000), 1);
    grid.SetTextMatrix(9, 4, u10);
    put(9, 7, d.PeptideUptakeN - d.PeptideRqdN, 0);
    grid.SetTextMatrix(9, 8, gramsPerDay);
    grid.SetTextMatrix(
        9, 9,
        FormatFixed(d.PeptideRqdN == 0 ? 0.0f : d.PeptideUptakeN * 100 / d.PeptideRqdN, 0) + " " + percent);
    put(10, 3, d.PredictedRumenPH, 2);
    put(10, 7, E(d.UreaCost), 3);
    grid.SetTextMatrix(10, 8, u3);
    BottomLine(grid, 10, 0, 9);

    // Allowable gain (all animals) and milk (lactating cows only).
    for (int row = 11; row <= 15; ++row) {
        WriteSpanned(grid, row, 0, 2, labels.Next());
        // The right label is drawn even for an animal without milk; leaving out the call would
        // shift the labels after it.
        const std::string& right = labels.Next();
        if (lactating) WriteSpanned(grid, row, 5, 6, right);
    }
    // Both arrays follow the order of rows 11 to 15. The average daily gain is held in grams, so
    // 1000 becomes 0.96 kg. The 0 among the milk figures only holds the place of row 12, which
    // shows none.
    const float gains[] = {M(d.OptimumDailyGain * 0.96f), M(animal.AverageDailyGain * 0.96f / 1000),
                           M(d.MEGain), M(d.MPGain), M(d.AAGain)};
    const float milks[] = {M(animal.MilkProduction), 0, M(d.MEMilk), M(d.MPMilk), M(d.AAMilk)};
    for (int k = 0; k < 5; ++k) {
        const int row = 11 + k;
        put(row, 3, gains[k], 2);
        grid.SetTextMatrix(row, 4, u10);
        if (lactating && row != 12) {
            put(row, 7, milks[k], 1);
            grid.SetTextMatrix(row, 8, u10);
        }
    }

    // The first-limiting amino acids for gain and for milk, when the model names one.
    int row = 15;
    // Row 16 is taken as soon as an index is 0 or more, even when its name turns out empty. Both
    // names share that one row, gain on the left and milk on the right.
    if (d.AAIndx >= 0) {
        row = 16;
        const std::string name = LimitingAminoAcid(d.AAIndx);
        if (!name.empty()) WriteSpanned(grid, row, 0, 1, "    (" + name + ")");
    }
    if (lactating && d.AAMilkIndx >= 0) {
        row = 16;
        const std::string name = LimitingAminoAcid(d.AAMilkIndx);
        if (!name.empty()) WriteSpanned(grid, row, 5, 6, "    (" + name + ")");
    }
    // The later row numbers include this shift: the block on intake limits starts at row 21
    // without the extra row and at row 22 with it.
    const int k = row - 15;

    // Pregnancy and weight change.
    for (int r = 16 + k; r <= 18 + k; ++r) WriteSpanned(grid, r, 0, 2, labels.Next());
    put(16 + k, 3, M(d.PregnancyWeight), 2);
    grid.SetTextMatrix(16 + k, 4, u9);
    // Held in grams a day. With less than one day of pregnancy the row shows 0 whatever the model
    // gives.
    put(17 + k, 3, animal.DaysPregnant >= 1 ? M(d.ADGPreg / 1000) : 0.0f, 2);
    grid.SetTextMatrix(17 + k, 4, u10);
    put(18 + k, 3, M(animal.LiveWeightChange), 2);
    grid.SetTextMatrix(18 + k, 4, u10);
    BottomLine(grid, 18 + k, 0, 9);
    for (int col : {4, 5, 8}) grid.SetCellAlignment(8, col, 18 + k, col, AlignLeftCenter);
    // Between row 10 and the end of this block the right-hand columns are filled only for a
    // lactating cow, so for others the dividing line stops at row 10.
    LeftLine(grid, 5, 0, lactating ? 18 + k : 10);

    // Reserves and the energy state, each one text over the whole row.
    WriteSpanned(grid, 19 + k, 0, kCols - 1,
                 labels.Next() + " " + FormatFixed(M(d.ReserveWG), 2) + " " + u10);
    // All four texts are drawn before two are picked, so the labels that follow are the same in
    // both states.
    const std::string surplusFirst = labels.Next();
    const std::string surplusSecond = labels.Next();
    const std::string deficitFirst = labels.Next();
    const std::string deficitSecond = labels.Next();
    const std::string& first = surplus ? surplusFirst : deficitFirst;
    const std::string& second = surplus ? surplusSecond : deficitSecond;
    std::string state = first + "   " + FormatFixed(d.DaystoChange1CS, 0);
    if (lactating) {
        float milk = 0;
        // Energy becomes milk at the cow's own rate: if 30 kg of milk needs 150 MJ, then 15 MJ is
        // worth 3 kg. Both branches give kilograms, because the energy unit cancels out. Without
        // an energy requirement for milk there is no rate, and the estimate stays 0.
        if (d.MELactRqd != 0) {
            if (megajoules)
                milk = (lactationBalance - (d.MEGainRqd - d.LWCME * kMegacaloriesToMegajoules)) *
                       animal.MilkProduction / d.MELactRqd;
            else
                milk = (lactationBalance * kMegajoulesToMegacalories -
                        (d.MEGainRqd * kMegajoulesToMegacalories - d.LWCME)) *
                       animal.MilkProduction / (d.MELactRqd * kMegajoulesToMegacalories);
        }
        state += second + "   " + FormatFixed(M(milk), 0) + " " + u10;
    }
    WriteSpanned(grid, 20 + k, 0, kCols - 1, state);
    BottomLine(grid, 20 + k, 0, 9);

    // Intake limits against body weight, and the diet's fibre, carbohydrate and protein.
    const int b1 = 21 + k;
    grid.SetTextMatrix(b1, 0, labels.Next());
    grid.SetTextMatrix(b1, 5, labels.Next());
    WriteSpanned(grid, b1, 6, 7, labels.Next());
    grid.SetTextMatrix(b1 + 1, 0, labels.Next());
    // One text serves three rows, each copied from the row above, so the copies must follow the
    // first write.
    CopyCell(grid, b1, 5, b1 + 1, 5);
    WriteSpanned(grid, b1 + 1, 6, 7, labels.Next());
    grid.SetTextMatrix(b1 + 2, 0, labels.Next());
    CopyCell(grid, b1 + 1, 5, b1 + 2, 5);
    WriteSpanned(grid, b1 + 2, 6, 7, labels.Next());
    grid.SetTextMatrix(b1 + 3, 0, labels.Next());
    grid.SetTextMatrix(b1 + 3, 5, labels.Next());
    grid.SetTextMatrix(b1 + 3, 6, labels.Next());
    grid.SetTextMatrix(b1 + 4, 0, labels.Next());
    CopyCell(grid, b1 + 3, 5, b1 + 4, 5);
    grid.SetTextMatrix(b1 + 4, 6, labels.Next());
    grid.SetTextMatrix(b1 + 4, 9, labels.Next());

    const float weight = animal.CurrentWeight;
    float ndfCapacity;
    // A heifer gets 0.8 percent of body weight. Otherwise the share climbs in a straight line from
    // 0.8 percent at day 0 to 1.05 percent at day 100 and then stays there without a jump: 600 kg
    // at day 40 gives 0.9 percent, or 5.4 kg.
    if (heifer)
        ndfCapacity = weight * 0.008f;
    else if (animal.DaysInMilk <= 100)
        ndfCapacity = (animal.DaysInMilk * 0.25f / 100 + 0.8f) * weight / 100;
    else
        ndfCapacity = weight * 1.05f / 100;
    const float limits[] = {d.SumOfDryMatter * 0.23f / 1000, d.SumOfpeNDFSupplied / 10000, ndfCapacity};
    for (int r = 0; r < 3; ++r) {
        // The limits stay in kilograms until shown, because the share beside them divides by the
        // unconverted body weight: 5.4 of 600 is 0.90 percent.
        put(b1 + r, 2, M(limits[r]), 2);
        grid.SetTextMatrix(b1 + r, 3, u10);
        put(b1 + r, 4, weight == 0 ? 0.0f : limits[r] / weight * 100, 2);
    }
    put(b1, 8, d.SumOfDigBTP, 0);
    grid.SetTextMatrix(b1, 9, gramsPerDay);
    put(b1 + 1, 8, d.SumofDigFP, 0);
    grid.SetTextMatrix(b1 + 1, 9, gramsPerDay);

    // Without dry matter the shares fall back to their numerators x 100.
    const float dryMatter = d.SumOfDryMatter;
    const auto ofDryMatter = [&](float field) {
        return dryMatter == 0 ? field * 100 : field * 100 / dryMatter;
    };
    put(b1 + 3, 4, ofDryMatter(d.SumOfNDF), 2);
    const float crudeProtein = ofDryMatter(d.SumOfTotProt);
    put(b1 + 3, 8, crudeProtein, 1);
    CopyCell(grid, b1 + 3, 5, b1 + 3, 9);
    put(b1 + 4, 4, ofDryMatter(d.SumOfCarbA1 + d.SumOfCarbA2 + d.SumOfCarbB1 + d.SumOfCarbB2), 2);
    const float escaped =
        d.SumOfREPA + d.SumOfREPB1 + d.SumOfREPB2 + d.SumOfREPB3 + d.SumOfREPep + d.SumOfREPC;
    // What does not escape counts as degraded: 1200 g escaping out of 3000 g leaves 60 percent.
    // Without protein the result is set to 0, as the formula would divide by zero.
    const double degraded =
        d.SumOfTotProt == 0 ? 0.0 : 100.0 - static_cast<double>(escaped) / d.SumOfTotProt * 100.0;
    grid.SetTextMatrix(b1 + 4, 8, ReportNumber(degraded, "0.0"));

    // Energy concentrations of the ration, and the nitrogen estimates of a lactating cow.
    const int c1 = b1 + 5;
    const std::string concentrationUnit = u2 + "/" + u9 + labels.Next();
    for (int r = c1; r <= c1 + 3; ++r) {
        grid.SetTextMatrix(r, 0, labels.Next());
        WriteSpanned(grid, r, 6, 7, labels.Next());
    }
    const float energies[] = {d.RationME, d.RationNEl, d.RationNE, d.RationNEg};
    for (int r = 0; r < 4; ++r) {
        // Energy per kilogram needs both conversions, the energy unit first and then the mass it
        // is divided by. The unit text goes into three cells alike so that they merge into one.
        put(c1 + r, 2, P(E(energies[r])), 2);
        for (int col = 3; col <= 5; ++col) grid.SetTextMatrix(c1 + r, col, concentrationUnit);
    }
    // A share of a share: 16 percent protein in dry matter, 60 percent of it degraded, is 9.6
    // percent of dry matter.
    grid.SetTextMatrix(c1, 8, ReportNumber(crudeProtein * degraded / 100, "0.0"));
    CopyCell(grid, b1 + 3, 9, c1, 9);
    const float soluble = d.SumOfProtA + d.SumOfProtB1;
    put(c1 + 1, 8, d.SumOfTotProt == 0 ? soluble : soluble * 100 / d.SumOfTotProt, 1);
    CopyCell(grid, b1 + 4, 9, c1 + 1, 9);
    if (lactating) {
        const float q = dryMatter != 0 ? d.RationNE * kMegajoulesToMegacalories * dryMatter
                                       : d.RationNE * kKilogramsToPounds;
        // The protein terms raise the estimate and energy intake lowers it. With 1000 g in the
        // first term, 2000 g in the second and 30 Mcal it is 11.96 + 14.98 + 5 - 17.7 = 14.24,
        // shown as 14.
        const float bloodUrea = (d.SumOfRETP + d.SumOfREPC) * 11.96f / 1000 +
                                (d.SumOfRumenDegradedProtein / 1000 * 7.49f + 5) - q / 1000 * 0.59f;
        // Urea N is a concentration: its unit alone, no percent sign after it.
        const std::string& unit = g::MetricUnitLabels(14);
        put(c1 + 2, 8, bloodUrea, 0);
        grid.SetTextMatrix(c1 + 2, 9, unit);
        // Starts from the unrounded estimate above: 14.24 gives 11.21, shown as 11.
        put(c1 + 3, 8, bloodUrea * 0.88f - 1.32f, 0);
        grid.SetTextMatrix(c1 + 3, 9, unit);
    }

    const int last = c1 + 3;
    BottomLine(grid, last, 0, 9);
    for (int col : {3, 5, 6, 9}) grid.SetCellAlignment(b1, col, last, col, AlignLeftCenter);
    grid.SetRows(last + 1);
    LeftLine(grid, 6, b1, last);
    FinishReport(grid);
}
