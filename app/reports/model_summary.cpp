// The model summary: up to three label and value pairs a row (label in columns 0-1, 3 or 5, value
// beside it), a small milk table in rows 15 to 21, and a side panel of the ration's feeds in
// columns 7 and 8 that is hidden on screen and shows in print for the first catalogue entries.
#include <algorithm>
#include <cmath>

#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "reports/evaluation_reports.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/dictionary.h"

namespace {

// Turns the evaluated diet and the animal's inputs into display text in a fixed grid, working
// almost from top to bottom. Shared amounts such as dry matter in grams, intake in kilograms, milk
// and the two amino acid shares are worked out first and reused by later rows. Labels are drawn
// one after another from a single list, so the order of the statements decides which text lands in
// which cell. Two cells of the upper table wait for the pass over the feeds, which also sums their
// forage fibre. The milk allowed by amino acids comes from a separate function with external
// linkage.
constexpr int kCols = 9;
// Rows 0 to 23 hold the main table. The side panel needs feeds + 3 rows, so the grid grows beyond
// this from the 22nd feed on.
constexpr int kMainRows = 24;

// Takes kilograms and gives pounds in a session that is not metric. Convert only for display: the
// ratios below use the unconverted amounts or two amounts converted alike.
float Mass(float value) {
    return MetricSession() ? value : value * kKilogramsToPounds;
}

// A field as a percentage of the diet's dry matter; 0 without dry matter.
float PercentOfDM(float field, float dryMatter) {
    return dryMatter == 0 ? 0.0f : field / dryMatter * 100;
}

// numerator / divisor x 100, 0 when the divisor is 0.
float Percent(float numerator, float divisor) {
    return divisor == 0 ? 0.0f : numerator / divisor * 100;
}

}  // namespace

// Sums a lysine and a methionine term, each driven by that amino acid's percentage of
// metabolizable protein, and divides by the milk's true protein as a fraction. The last factor
// brings the result to kilograms, which the caller passes through Mass. With lysShare 7.0,
// metShare 2.85 and trueProtein 3.0, lysine gives 0 and methionine about 25.9, so the result is
// 25.9 / 0.03 x 0.001, about 0.86. Zero true protein returns 0 instead of dividing.
float AminoAcidAllowableMilk(float lysShare, float metShare, float trueProtein) {
    if (trueProtein == 0) return 0;
    const float lysine =
        static_cast<float>(21.0 * (1 - std::exp(-1.15 * (static_cast<double>(lysShare) - 7.0))));
    float methionine;
    // The straight line applies only when lysine is below 6.5 and methionine above 2.2; otherwise
    // the curve is used. At 6.0 and 3.0 the line gives 20 x 3.0 - 57 = 3.
    if (lysShare >= 6.5f || metShare <= 2.2f)
        methionine = static_cast<float>(34.1 * (1 - std::exp(-1.9 * (static_cast<double>(metShare) - 2.1))));
    else
        methionine = static_cast<float>(20.0 * static_cast<double>(metShare) - 57.0);
    return (methionine + lysine) / (trueProtein * 0.01f) * 0.001f;
}

void BuildModelSummaryReport() {
    const int feeds = RationFeedCount();
    // The feeds' side panel may run below the main table.
    Grid& grid = StartReport(std::max(feeds + 3, kMainRows), 0, kCols, 0);
    const std::string feedPattern = g::Prefs.FormatFeeds();
    MergeRows(grid, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 20, 22, 23});
    AlignColumns(grid, {0, 3, 5, 7});

    // The names are loaded once and then kept in the globals. This has to happen before the
    // references below are used for labels.
    if (g::AAShortNames(1).empty()) LoadAminoAcidNames(g::AAShortNames, g::AALongNames);
    const std::string& met = g::AAShortNames(1);
    const std::string& lys = g::AAShortNames(2);

    const DietResult& d = RationDietResult();
    const Animal& animal = g::Animal;
    const UserParameters& params = g::UserParameters;
    const bool asFed = g::CurrentSession.AsFed == kYes;
    const bool megajoules = g::CurrentSession.MJoule == kYes;
    grid.SetTextMatrix(0, 8, asFed ? "AF" : "DM");
    const std::string intakeUnit = "(" + UnitText(10) + ")";
    const std::string milkUnit = "(" + UnitText(9) + ")";
    // Milk income less feed cost for a day, from the unconverted production, so the price is taken
    // per kilogram in either unit system.
    const float income = animal.MilkPrice * animal.MilkProduction - d.SumOfCostPerDay;

    const float dryMatter = d.SumOfDryMatter;
    const float intake = dryMatter / 1000;
    const float milk = Mass(animal.MilkProduction);
    const float fat = animal.Butterfat;
    // The protein shown in the milk table follows the switch, while the efficiency in row 5 and
    // the amino acid milk in row 21 use TrueProtein whatever the switch says.
    const float protein = animal.TrueProteinSwitch.Value != 0 ? animal.TrueProtein : animal.CrudeProtein;
    // TPComposition counts from 0, methionine then lysine, whereas the short names above count
    // from 1 in the same order.
    const float metSupply =
        d.SumOfDigBTP * params.TPComposition[0] + d.SumofDigMethionine + d.SumOfTissueMethionine;
    const float lysSupply = d.SumOfDigBTP * params.TPComposition[1] + d.SumofDigLysine + d.SumOfTissueLysine;
    const float mpWithTissue = d.SumOfMetTissueProtein + d.SumOfMP;
    const float metShare =
        mpWithTissue == 0
            ? 0.0f
            : (d.SumOfDigBTP * params.TPComposition[0] + d.SumofDigMethionine) * 100 / mpWithTissue;
    const float lysShare =
        mpWithTissue == 0 ? 0.0f
                          : (d.SumOfDigBTP * params.TPComposition[1] + d.SumofDigLysine) * 100 / mpWithTissue;

    // Each Next() moves on in the list, so adding, removing or reordering a call shifts every
    // later label. A text needed twice is therefore held in a variable rather than fetched again.
    ReportLabels labels("znrpt");
    const auto pairA = [&](int row, const std::string& text) { WriteSpanned(grid, row, 0, 1, text); };
    const auto heading = [&](int row, int lastCol, const std::string& text) {
        WriteSpanned(grid, row, 0, lastCol, text);
    };
    const auto put = [&](int row, int col, float value, int decimals) {
        grid.SetTextMatrix(row, col, FormatFixed(value, decimals));
    };

    // Cost and intake.
    pairA(1, labels.Next());
    put(1, 2, d.SumOfCostPerDay, 2);
    grid.SetTextMatrix(1, 3, labels.Next());
    put(1, 4, income, 2);
    grid.SetTextMatrix(1, 7, " " + labels.Next());
    grid.SetTextMatrix(1, 8, intakeUnit);
    BottomLine(grid, 1, 0, 8);
    LeftLine(grid, 3, 1, 1);

    pairA(2, labels.Next() + " " + intakeUnit);
    put(2, 2, Mass(intake), 1);
    grid.SetTextMatrix(2, 3, labels.Next());
    put(2, 4, Mass(d.PredictedDryMatter), 1);
    grid.SetTextMatrix(2, 5, labels.Next());
    put(2, 6, Percent(intake, d.PredictedDryMatter), 1);
    BottomLine(grid, 2, 0, 6);

    // Balances and the diet's make-up.
    const std::string& energyUnit = megajoules ? g::MetricUnitLabels(2) : g::ImperialUnitLabels(2);
    pairA(3, labels.Next() + " (" + energyUnit + ")");
    // The model's energy is in megajoules. The balance goes to megacalories first and back again
    // if the session shows megajoules, to match energyUnit.
    float energyBalance = (d.SumOfME - d.TotMERqd) * kMegajoulesToMegacalories;
    if (megajoules) energyBalance = energyBalance * kMegacaloriesToMegajoules;
    put(3, 2, energyBalance, 1);
    grid.SetTextMatrix(3, 3, labels.Next());
    put(3, 4, PercentOfDM(d.SumOfTotProt, dryMatter), 1);
    grid.SetTextMatrix(3, 5, labels.Next());
    put(3, 6, PercentOfDM(d.SumOfNDF, dryMatter), 1);

    pairA(4, labels.Next());
    put(4, 2, d.SumOfMP - d.TotMPRqd, 1);
    grid.SetTextMatrix(4, 3, labels.Next());
    const float escaped =
        d.SumOfREPB1 + d.SumOfREPA + d.SumOfREPB2 + d.SumOfREPB3 + d.SumOfREPep + d.SumOfREPC;
    put(4, 4, Percent(escaped, d.SumOfTotProt), 1);
    // Only the label is written here; the value beside it needs the forage fibre summed over the
    // feeds and is filled in near the end. The same goes for column 5 of the next row.
    grid.SetTextMatrix(4, 5, labels.Next());

    pairA(5, labels.Next());
    // What is left of the protein supply for milk once the three other requirements are taken off;
    // it can be zero or negative.
    const float mpForMilk = d.SumOfMP - (d.MPPregRqd + d.MPGainRqd + d.MPRqd);
    float milkProteinEfficiency = 0;
    // Kilograms x 10 x per cent gives grams of milk protein. With 30 kg at 3.0 per cent and 1500 g
    // left for milk, 900 x 100 / 1500 shows 60.0. No milk, no true protein or nothing left shows
    // 0.
    if (animal.TrueProtein * animal.MilkProduction != 0 && mpForMilk != 0)
        milkProteinEfficiency = animal.MilkProduction * 10 * animal.TrueProtein * 100 / mpForMilk;
    put(5, 2, milkProteinEfficiency, 1);
    grid.SetTextMatrix(5, 3, labels.Next());
    float fattyAcids = 0;
    for (float acid : d.SumOfDietFA) fattyAcids += acid;
    put(5, 4, PercentOfDM(fattyAcids, dryMatter), 1);
    grid.SetTextMatrix(5, 5, labels.Next());

    pairA(6, labels.Next());
    put(6, 2, Percent(d.SumOfDigBTP, d.SumOfMP), 1);
    grid.SetTextMatrix(6, 3, labels.Next());
    put(6, 4, PercentOfDM(d.SumOfFat, dryMatter), 1);
    BottomLine(grid, 6, 0, 4);
    LeftLine(grid, 3, 3, 6);
    LeftLine(grid, 5, 3, 6);
    grid.SetTextMatrix(6, 5, labels.Next());
    // peNDF supplied is held ten thousand times its kilograms: x 10 over grams gives per cent.
    put(6, 6, dryMatter == 0 ? 0.0f : d.SumOfpeNDFSupplied / dryMatter * 10, 1);

    // Rumen nitrogen.
    heading(7, 3, labels.Next());
    grid.SetTextMatrix(7, 5, labels.Next());
    put(7, 6, PercentOfDM(d.SumOfLignin, dryMatter), 1);

    pairA(8, labels.Next());
    put(8, 2, d.PeptideUptakeN - d.PeptideRqdN, 0);
    grid.SetTextMatrix(8, 3, labels.Next());
    put(8, 4, d.BactNBalance, 0);
    grid.SetTextMatrix(8, 5, labels.Next());
    put(8, 6, PercentOfDM(d.SumOfTotCarbNFC, dryMatter), 1);

    const std::string& ofSupply = labels.Next();
    pairA(9, ofSupply);
    grid.SetTextMatrix(9, 3, ofSupply);
    put(9, 2, Percent(d.PeptideUptakeN, d.PeptideRqdN), 0);
    // The balance is availability less requirement, so subtracting it from availability gives the
    // requirement back: 300 available with a balance of 50 means 250 required, shown as 120.
    put(9, 4, Percent(d.BactNAvail, d.BactNAvail - d.BactNBalance), 0);
    grid.SetTextMatrix(9, 5, labels.Next());
    BottomLine(grid, 9, 0, 4);
    LeftLine(grid, 3, 7, 9);
    LeftLine(grid, 5, 5, 9);
    put(9, 6, PercentOfDM(d.SumOfCarbA1, dryMatter), 1);

    // Methionine and lysine.
    heading(10, 3, labels.Next());
    grid.SetTextMatrix(10, 5, labels.Next());
    put(10, 6, PercentOfDM(d.SumOfCarbA2, dryMatter), 1);

    const std::string& balance = labels.Next();
    pairA(11, met + " " + balance);
    put(11, 2, metSupply - d.RqdMethionine, 1);
    grid.SetTextMatrix(11, 3, lys + " " + balance);
    put(11, 4, lysSupply - d.RqdLysine, 1);
    grid.SetTextMatrix(11, 5, labels.Next());
    put(11, 6, PercentOfDM(d.SumOfCarbB1, dryMatter), 1);

    const std::string& ofRequirement = labels.Next();
    pairA(12, met + " " + ofRequirement);
    put(12, 2, Percent(metSupply, d.RqdMethionine), 0);
    grid.SetTextMatrix(12, 3, lys + " " + ofRequirement);
    put(12, 4, Percent(lysSupply, d.RqdLysine), 0);
    grid.SetTextMatrix(12, 5, labels.Next());
    put(12, 6, PercentOfDM(d.SumOfCarbB2, dryMatter), 1);
    BottomLine(grid, 12, 5, 6);

    const std::string& ofMP = labels.Next();
    pairA(13, met + " " + ofMP);
    put(13, 2, metShare, 2);
    grid.SetTextMatrix(13, 3, lys + " " + ofMP);
    put(13, 4, lysShare, 2);
    // The ratio divides by the methionine share, so both cells are left unwritten when it is 0.
    // Shares of 6.6 and 2.2 show as 3.00:1.
    if (metShare != 0) {
        grid.SetTextMatrix(13, 5, lys + ":" + met);
        grid.SetTextMatrix(13, 6, FormatFixed(lysShare / metShare, 2) + ":1");
    }
    BottomLine(grid, 13, 0, 6);
    LeftLine(grid, 3, 11, 13);
    LeftLine(grid, 5, 10, 13);

    // Milk: as entered, and as energy, protein and amino acids allow.
    heading(14, 6, labels.Next());
    const std::string milkHeading = labels.Next() + milkUnit;
    grid.SetTextMatrix(15, 1, milkHeading);
    grid.SetTextMatrix(15, 4, milkHeading);
    const std::string& fatHeading = labels.Next();
    grid.SetTextMatrix(15, 2, fatHeading);
    grid.SetTextMatrix(15, 5, fatHeading);
    std::string proteinHeading;
    // The list holds one heading for true and one for crude protein. Both branches consume both
    // entries, so the labels that follow stay in step.
    if (animal.TrueProteinSwitch.Value != 0) {
        proteinHeading = labels.Next();
        labels.Skip();
    } else {
        labels.Skip();
        proteinHeading = labels.Next();
    }
    grid.SetTextMatrix(15, 3, proteinHeading);
    grid.SetTextMatrix(15, 6, proteinHeading);
    BottomLine(grid, 15, 1, 6);

    grid.SetTextMatrix(16, 0, labels.Next());
    // The entered milk fills both halves of the table, columns 1 to 3 and 4 to 6, as the starting
    // point for the rows below.
    for (int col : {1, 4}) {
        put(16, col, milk, 1);
        put(16, col + 1, fat, 2);
        put(16, col + 2, protein, 2);
    }
    grid.SetCellAlignment(15, 0, 16, 6, AlignRightCenter);

    WriteSpanned(grid, 17, 1, 3, labels.Next());
    WriteSpanned(grid, 17, 4, 6, labels.Next());
    grid.SetCellAlignment(17, 1, 17, 6, AlignCenterCenter);

    grid.SetTextMatrix(18, 0, labels.Next());
    put(18, 1, milk, 1);
    const std::string& noValue = labels.Next();
    // The energy row changes only the milk amount, so the cells without a figure of their own get
    // the placeholder text, which the rows below reuse in column 2.
    for (int col : {2, 3, 6}) grid.SetTextMatrix(18, col, noValue);
    put(18, 4, Mass(d.MEMilk), 1);
    put(18, 5, fat, 2);

    // A row of the milk that a supply (metabolizable protein, amino acids) allows.
    const auto allowedMilkRow = [&](int row, float allowed) {
        put(row, 1, milk, 1);
        grid.SetTextMatrix(row, 2, noValue);
        // Spreads the protein of the allowed milk over the milk actually produced: 33 allowed at
        // 3.2 per cent against 30 produced gives 3.52. Both amounts went through Mass, so the unit
        // cancels out.
        put(row, 3, milk == 0 ? 0.0f : allowed * protein / milk, 2);
        put(row, 4, allowed, 1);
        put(row, 5, fat, 2);
        put(row, 6, protein, 2);
        BottomLine(grid, row, 0, 6);
    };

    grid.SetTextMatrix(19, 0, labels.Next());
    allowedMilkRow(19, Mass(d.MPMilk));
    LeftLine(grid, 1, 15, 19);
    LeftLine(grid, 4, 15, 19);
    grid.SetCellAlignment(18, 0, 19, 6, AlignRightCenter);

    heading(20, 6, labels.Next());
    allowedMilkRow(21, Mass(AminoAcidAllowableMilk(lysShare, metShare, animal.TrueProtein)));
    LeftLine(grid, 4, 20, 21);
    grid.SetCellAlignment(21, 1, 21, 6, AlignRightCenter);

    // The ration as fed.
    heading(22, 6, labels.Next());
    BottomLine(grid, 22, 0, 6);
    pairA(23, labels.Next());
    put(23, 2, Percent(intake, d.SumOfWeightFed), 2);
    WriteSpanned(grid, 23, 3, 4, labels.Next());
    put(23, 5, d.ForageInRation, 2);
    grid.SetCellAlignment(21, 2, 23, 6, AlignRightCenter);
    BottomLine(grid, 23, 0, 6);

    // Side panel: the ration's feeds as fed or as dry matter, and the forage NDF on the way.
    float forageNDF = 0;
    // Feed i goes to row i + 1, below the panel's heading in row 1. With 3 feeds they fill rows 2
    // to 4 and the total stands in row 5.
    for (int i = 1; i <= feeds; ++i) {
        const FeedValues& values = RationFeedValues(i);
        // Per cent x kilograms x per cent / 10 gives grams: 10 kg at 40 per cent dry matter and 50
        // per cent NDF adds 50 x 10 x 4 = 2000 g. Feeds without forage are left out.
        if (values.Forage > 0) forageNDF += values.NDF * values.WeightFed * (values.DryMatter / 10);
        const float amount = asFed ? values.WeightFed : RationFeedResult(i).DryMatter / 1000;
        grid.SetTextMatrix(i + 1, 7, " " + RationFeedName(i, 25, true));
        grid.SetTextMatrix(i + 1, 8, ReportNumber(Mass(amount), feedPattern));
    }
    // The total must use the same basis as the feed amounts above, in kilograms until Mass
    // converts it.
    const float total = asFed ? d.SumOfWeightFed : d.SumOfDryMatter / 1000;
    BottomLine(grid, feeds + 1, 7, 8);
    grid.SetTextMatrix(feeds + 2, 7, " " + labels.Next());
    grid.SetTextMatrix(feeds + 2, 8, ReportNumber(Mass(total), feedPattern));
    BottomLine(grid, feeds + 2, 7, 8);
    LeftLine(grid, 7, 0, grid.Rows() - 1);
    // These two values belong to labels written in rows 4 and 5. Grams of forage NDF are set
    // against the diet's NDF and against its dry matter, for which intake goes back to grams: 5000
    // of 20000 shows 25.0.
    put(4, 6, Percent(forageNDF, d.SumOfNDF), 1);
    put(5, 6, Percent(forageNDF, intake * 1000), 1);

    AutoSizeGrid(grid);
    // Adds to the fitted width, so it has to come after the automatic sizing.
    grid.SetColWidth(1, grid.ColWidth(1) + 100);
    ApplyReportFontStyle(grid, grid.FixedRows(), grid.FixedCols(), grid.Rows() - 1, grid.Cols() - 1);
    // The side panel and the top row are for print; the framework shows them there.
    grid.SetColHidden(7, true);
    grid.SetColHidden(8, true);
    grid.SetRowHidden(0, true);
}
