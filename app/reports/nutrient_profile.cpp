// The nutrient profile block: the diet's dry matter, forage, protein, energy, fibre, carbohydrate,
// fat and ash, its minerals, vitamins and cation-anion differences, and its cost, each per kilogram
// of dry matter and as fed. The diet summary places it beside the ration's feeds, the batch-mix
// sheet beside its entries.
#include <string>

#include "records/globals.h"
#include "reports/diet_sheets.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/dictionary.h"

namespace {

// Fills a six-column block of an existing grid with two groups of label, dry-matter value and
// as-fed value. Units, the dry-matter fraction and guarded percentage helpers are set up first,
// then one pass over the feeds gathers what the diet totals are not used for: forage and fat by
// type. A small row writer formats each line and derives the as-fed figure. The second group
// copies finished text from the first, so the first must be complete before it. A batch mix has no
// title row and no daily cost, which moves the last rows up by one.
constexpr int kProfileMinerals = 14;

// Cation-anion differences in meq per 100 g of dry matter, from the minerals' percentages.
double CationAnionDifference(const DietResult& d) {
    // Each divisor is the grams of the ion that carry one milliequivalent, and a percentage is
    // grams per 100 g. Sodium at 0.23 per cent thus adds 0.23 / 0.023 = 10; sulfur and chlorine
    // are subtracted.
    return (d.RationSumOfNa / 0.023 + d.RationSumOfK / 0.0391) - (d.RationSumOfS / 0.01605 + d.RationSumOfCl / 0.0355);
}

// Adds calcium, magnesium and phosphorus and weights them and sulfur by fixed factors, while
// sodium, potassium and chlorine count in full. Calcium at 0.8 per cent adds 0.15 x 0.8 / 0.02 =
// 6.
double ExtendedCationAnionDifference(const DietResult& d) {
    return (d.RationSumOfNa / 0.023 + d.RationSumOfK / 0.0391 + 0.15 * d.RationSumOfCa / 0.02 +
            0.15 * d.RationSumOfMg / 0.012) -
           (0.6 * d.RationSumOfS / 0.01605 + d.RationSumOfCl / 0.0355 + 0.5 * d.RationSumOfP / 0.017);
}

// One row of a group: the label, the value per kilogram of dry matter and, unless the as-fed text
// is given, the value as fed (the dry-matter value times the dry-matter fraction).
class ProfileRows {
public:
    // Keeps a reference to the grid, so the grid must outlive this object.
    ProfileRows(Grid& grid, float asFedFraction) : grid_(grid), f_(asFedFraction) {}
    // Scales the unrounded value, not the text shown: 16 at a fraction of 0.5 gives 16.00 and
    // 8.00.
    void Row(int row, int col, const std::string& label, float dryMatterValue) {
        Row(row, col, label, dryMatterValue, FormatFixed(f_ * dryMatterValue, 2));
    }
    void Row(int row, int col, const std::string& label, float dryMatterValue, const std::string& asFed) {
        grid_.SetTextMatrix(row, col, label);
        grid_.SetTextMatrix(row, col + 1, FormatFixed(dryMatterValue, 2));
        grid_.SetTextMatrix(row, col + 2, asFed);
    }
    // The same value on both bases: shares of crude protein, money.
    void SameOnBothBases(int row, int col, const std::string& label, float value) {
        Row(row, col, label, value, FormatFixed(value, 2));
    }
    // Copies the three cells as text, without formatting again, so the source row has to be
    // written first.
    void CopyRow(int toRow, int toCol, int fromRow, int fromCol) {
        for (int k = 0; k < 3; ++k) grid_.SetTextMatrix(toRow, toCol + k, grid_.TextMatrix(fromRow, fromCol + k));
    }

private:
    Grid& grid_;
    float f_;
};

}  // namespace

// Writes into the current report grid at the given corner and adds rows if needed, but no columns:
// the caller must provide six from firstCol. Unless the record is a batch mix, the row above
// firstRow is overwritten by the group titles, so firstRow must be at least 1. The result d has to
// belong to the record's feeds, and feedResult is called with feed numbers counted from 1.
void FillNutrientProfile(const FeedBank& record, const DietResult& d,
                         const std::function<const FeedResult&(int)>& feedResult, int16_t firstRow,
                         int16_t firstCol) {
    Grid& grid = ReportGrid();
    const bool batchMix = record.FBType == "BM";
    const int r = firstRow, c = firstCol;
    const int lastRow = batchMix ? r + 29 : r + 30;
    // Grows the grid only when it is too short, so a longer list of feeds beside the block keeps
    // its rows.
    if (grid.Rows() < lastRow + 1) grid.SetRows(lastRow + 1);

    // Derived amounts and units.
    const bool metric = MetricSession();
    const bool megajoules = g::CurrentSession.MJoule == kYes;
    const float dryMatterKg = d.SumOfDryMatter / 1000.0f;
    // Dry matter as a fraction of the weight fed: 20 kg in 40 kg gives 0.5. It is 0 when nothing
    // is fed, which makes the derived as-fed values 0 as well.
    const float f = d.SumOfWeightFed != 0 ? dryMatterKg / d.SumOfWeightFed : 0.0f;
    const float shownDryMatter = metric ? dryMatterKg : dryMatterKg * kKilogramsToPounds;
    const float shownWeightFed = metric ? d.SumOfWeightFed : d.SumOfWeightFed * kKilogramsToPounds;
    const std::string& massUnit = metric ? g::MetricUnitLabels(9) : g::ImperialUnitLabels(9);
    const std::string& energyUnit = megajoules ? g::MetricUnitLabels(2) : g::ImperialUnitLabels(2);
    const auto energy = [&](float x) {
        if (megajoules) return x;
        // A pound holds less than a kilogram, so a concentration per kilogram is divided by the
        // factor that would multiply a mass.
        return metric ? x * kMegajoulesToMegacalories : x * kMegajoulesToMegacalories / kKilogramsToPounds;
    };
    const auto vitamin = [&](float x) { return megajoules || metric ? x : x / kKilogramsToPounds; };
    const auto ofDryMatter = [&](float x) { return d.SumOfDryMatter != 0 ? x / d.SumOfDryMatter * 100.0f : 0.0f; };
    const auto ofProtein = [&](float x) { return d.SumOfTotProt != 0 ? x / d.SumOfTotProt * 100.0f : 0.0f; };
    const float perTonne = metric ? 1000.0f : 2000.0f;  // 1000 kg, or 2000 lb
    // A daily cost of 5 for 20 kg of dry matter gives 5 / 20 x 1000 = 250 per tonne. The shown
    // mass and perTonne switch units together, so they must stay paired.
    const float costDryMatter = d.SumOfDryMatter != 0 ? d.SumOfCostPerDay / shownDryMatter * perTonne : 0.0f;
    const float costAsFed = d.SumOfWeightFed != 0 ? d.SumOfCostPerDay / shownWeightFed * perTonne : 0.0f;

    if (g::MVLongNames(1).empty()) LoadMinVitNames(g::MVShortNames, g::MVLongNames);

    // The ration's block carries a title over each group.
    if (!batchMix) {
        grid.SetMergeCells(MergeRestrictRows);
        grid.SetMergeRow(-1, false);
        grid.SetMergeRow(r - 1, true);
        for (int k = 0; k < 3; ++k) {
            // The same text goes into three neighbouring cells, so the merged row shows it as one
            // title over each group.
            grid.SetTextMatrix(r - 1, c + k, ReportViewName(0));
            grid.SetTextMatrix(r - 1, c + 3 + k, ReportViewName(1));
        }
        grid.SetCellAlignment(r - 1, c, r - 1, c + 5, AlignCenterCenter);
    }

    ReportLabels labels("nutrprof");
    for (int k = 0; k < 3; ++k) {
        const std::string& label = labels.Next();
        grid.SetTextMatrix(r, c + k, label);
        grid.SetTextMatrix(r, c + 3 + k, label);
    }

    // Forage and its fibre, and the fat of each fat type, from the record's feeds.
    float forageWeight = 0, forageFibre = 0;
    float fatOfType[3] = {0, 0, 0};
    for (int i = 1; i <= record.NumberFeeds; ++i) {
        const FeedValues& v = record.Values(i);
        // Weighting by the weight fed gives the as-fed forage percentage after division by the
        // total: 15 kg at 100 and 15 kg at 0 gives 1500 / 30 = 50.
        forageWeight += v.Forage * v.WeightFed;
        if (v.Forage > 0) forageFibre += v.NDF * v.WeightFed * (v.DryMatter / 10.0f);
        // A feed counts towards at most one type; a fat type other than 1, 2 or 3 adds to none of
        // the three rows.
        for (int k = 1; k <= 3; ++k)
            if (v.FatType == static_cast<float>(k)) fatOfType[k - 1] += feedResult(i).Fat;
    }

    ProfileRows rows(grid, f);
    const float crudeProtein = ofDryMatter(d.SumOfTotProt);
    const float escaped =
        ofProtein(d.SumOfREPB1 + d.SumOfREPA + d.SumOfREPB2 + d.SumOfREPB3 + d.SumOfREPep + d.SumOfREPC);
    const std::string energyLabel = " (" + energyUnit + "/" + massUnit + ")";
    float fattyAcids = 0;
    for (const float acid : d.SumOfDietFA) fattyAcids += acid;

    // Dry matter is 100 per cent of itself, so the as-fed column shows the diet's dry-matter
    // percentage, 50.00 for a fraction of 0.5.
    rows.Row(r + 1, c, labels.Next(), 100.0f);
    // The as-fed forage comes from the feeds' own weights, since scaling by the overall dry-matter
    // fraction would ignore that feeds differ in moisture.
    rows.Row(r + 2, c, labels.Next(), d.ForageInRation,
             d.SumOfWeightFed != 0 ? FormatFixed(forageWeight / d.SumOfWeightFed, 2) : "0");
    rows.Row(r + 3, c, labels.Next(), crudeProtein);
    rows.SameOnBothBases(r + 4, c, labels.Next(), escaped);
    rows.SameOnBothBases(r + 5, c, labels.Next(), 100.0f - escaped);
    // Turns the part of the protein that does not escape into a share of dry matter: 35 per cent
    // escaped from 16 per cent protein leaves 65 x 16 / 100 = 10.40.
    rows.Row(r + 6, c, labels.Next(), (100.0f - escaped) * crudeProtein / 100.0f);
    rows.SameOnBothBases(r + 7, c, labels.Next(), ofProtein(d.SumOfProtB1 + d.SumOfProtA));
    rows.Row(r + 8, c, labels.Next() + energyLabel, energy(d.RationME));
    rows.Row(r + 9, c, labels.Next() + energyLabel, energy(d.RationNEl));
    rows.Row(r + 10, c, labels.Next() + energyLabel, energy(d.RationNE));
    rows.Row(r + 11, c, labels.Next() + energyLabel, energy(d.RationNEg));
    rows.Row(r + 12, c, labels.Next(), ofDryMatter(d.SumOfADF));
    rows.Row(r + 13, c, labels.Next(), ofDryMatter(d.SumOfNDF));
    rows.Row(r + 14, c, labels.Next(), d.SumOfNDF != 0 ? forageFibre / d.SumOfNDF * 100.0f : 0.0f);
    rows.Row(r + 15, c, labels.Next(), ofDryMatter(forageFibre));
    rows.Row(r + 16, c, labels.Next(),
             d.SumOfDryMatter != 0 ? d.SumOfpeNDFSupplied * 10.0f / d.SumOfDryMatter : 0.0f);
    rows.Row(r + 17, c, labels.Next(), ofDryMatter(d.SumOfLignin));
    rows.Row(r + 18, c, labels.Next(), ofDryMatter(d.SumOfCarbA2 + d.SumOfCarbA1 + d.SumOfCarbB1 + d.SumOfCarbB2));
    rows.Row(r + 19, c, labels.Next(), ofDryMatter(d.SumOfCarbA1));
    rows.Row(r + 20, c, labels.Next(), ofDryMatter(d.SumOfCarbA2));
    rows.Row(r + 21, c, labels.Next(), ofDryMatter(d.SumOfCarbB1));
    rows.Row(r + 22, c, labels.Next(), ofDryMatter(d.SumOfCarbB2));
    rows.Row(r + 23, c, labels.Next(), ofDryMatter(d.SumOfFat));
    for (int k = 0; k < 3; ++k) rows.Row(r + 24 + k, c, labels.Next(), ofDryMatter(fatOfType[k]));
    rows.Row(r + 27, c, labels.Next(), ofDryMatter(fattyAcids));
    rows.Row(r + 28, c, labels.Next(), ofDryMatter(d.SumOfAsh));

    // Cost: a day's and a tonne's for the ration; the batch mix has no day.
    const std::string& costPerDay = labels.Next();
    if (!batchMix) rows.SameOnBothBases(r + 29, c, costPerDay, d.SumOfCostPerDay);
    rows.Row(lastRow, c, labels.Next(), costDryMatter, FormatFixed(costAsFed, 2));

    // The second group.
    const int c2 = c + 3;
    rows.CopyRow(r + 1, c2, r + 1, c);
    // Names count from 1 and the amounts from 0. The 14 minerals fill rows r + 2 to r + 15, and
    // the unit changes after the seventh.
    for (int k = 1; k <= kProfileMinerals; ++k) {
        const std::string& unit = g::MetricUnitLabels(k <= 7 ? 24 : 22);
        rows.Row(r + 1 + k, c2, " " + g::MVLongNames(k) + " (" + unit + ")", d.RationSumOfMin[k - 1]);
    }
    const float vitamins[3] = {d.RationSumOfVitA, d.RationSumOfVitD, d.RationSumOfVitE};
    const int vitaminUnits[3] = {17, 17, 19};
    // The vitamins follow the minerals in the name list, as entries 15 to 17, and fill rows r + 16
    // to r + 18.
    for (int k = 0; k < 3; ++k)
        rows.Row(r + 16 + k, c2,
                 " " + g::MVLongNames(15 + k) + " (" + g::MetricUnitLabels(vitaminUnits[k]) + "/" + massUnit + ")",
                 vitamin(vitamins[k]));
    const std::string balanceUnit = " (" + g::MetricUnitLabels(21) + ")";
    rows.Row(r + 19, c2, labels.Next() + balanceUnit, static_cast<float>(CationAnionDifference(d)));
    rows.Row(r + 20, c2, labels.Next() + balanceUnit, static_cast<float>(ExtendedCationAnionDifference(d)));
    // Row r + 29 holds the daily cost for a ration but the cost per tonne for a batch mix, which
    // therefore needs only this copy. A ration's cost per tonne follows from r + 30.
    rows.CopyRow(r + 21, c2, r + 29, c);
    if (!batchMix) rows.CopyRow(r + 22, c2, r + 30, c);

    grid.SetColAlignment(c, AlignLeftCenter);
    grid.SetColAlignment(c2, AlignLeftCenter);
    BottomLine(grid, lastRow, c, c + 2);
    // The second group is shorter than the first, so its closing line sits at its own last row,
    // one higher for a batch mix.
    BottomLine(grid, batchMix ? r + 21 : r + 22, c2, grid.Cols() - 1);
}
