// Each feed's composition as daily flows of dry matter, protein, carbohydrate and fat, with the
// diet's sums of them.
#include "stages.h"

namespace vkt {

// Turns percentage analyses into grams per day, feed by feed, and adds them to the diet record.
// CalcFeedFlows drives the steps: dry matter comes first because the protein, carbohydrate and fat
// steps scale by it, and organic matter then adds up their totals. Soluble protein takes a
// separate path through the exported entry point and needs none of these flows.
void CalcDryMatterFlow(const FeedValues& f, double& dryMatterSum, FeedResult& r) {
    // Percent of kilograms to grams: 10 kg fed at 50 % dry matter gives 5000.
    r.DryMatter = float(double(f.DryMatter) * 0.01 * f.WeightFed * 1000.0);
    dryMatterSum += r.DryMatter;
}

void CalcProteinFractions(const FeedValues& f, DietResult& diet, FeedResult& r) {
    double tp = double(f.CP) * 0.01 * r.DryMatter;
    if (tp < 0) tp = 0;
    r.TotProt = float(tp);
    // Reading back the rounded float makes the fractions split the stored total.
    tp = r.TotProt;
    // The five shares add up to the total. With SP 30, NPN 40, NDIP 20 and ADIP 5 they are 12, 18,
    // 50, 15 and 5 %.
    r.ProtA = float(double(f.SP) * f.NPN * 0.01 * tp * 0.01);
    r.ProtB1 = float(tp * (1.0 - f.NPN * 0.01) * f.SP * 0.01);
    r.ProtB2 = float(tp * (100.0 - f.SP - f.NDIP) * 0.01);
    r.ProtB3 = float(tp * (double(f.NDIP) - f.ADIP) * 0.01);
    r.ProtC = float(tp * f.ADIP * 0.01);

    Add(diet.SumOfTotProt, r.TotProt);
    Add(diet.SumOfProtA, r.ProtA);
    Add(diet.SumOfProtB1, r.ProtB1);
    Add(diet.SumOfProtB2, r.ProtB2);
    Add(diet.SumOfProtB3, r.ProtB3);
    Add(diet.SumOfProtC, r.ProtC);
}

void CalcCarbohydrateFractions(const FeedValues& f, DietResult& diet, FeedResult& r) {
    const double d = r.DryMatter;
    const double ndfG = double(f.NDF) * d * 0.01;
    const double nfcG = double(f.NFC) * d * 0.01;

    double carbBasis = 100.0 - f.CP - f.EE - f.Ash;
    if (carbBasis < 0) carbBasis = 0;
    r.TotCarb = float(carbBasis * 0.01 * d);
    r.CarbC = float(double(f.NDF) * f.Lignin * 0.024 * d * 0.01);
    // NDIP is a percentage of CP, hence 0.0001. For 1000 g with NDF 40, lignin 5, NDIP 20 and CP
    // 15: 400 - 48 - 30 = 322.
    r.CarbB3 = float(ndfG - r.CarbC - double(f.NDIP) * d * f.CP * 0.0001);
    const double a1 = nfcG * f.ChoA1 * 0.01;
    const double a2 = nfcG * f.ChoA2 * 0.01;
    const double b1 = nfcG * f.ChoB1 * 0.01;
    const double b2 = nfcG * f.ChoB2 * 0.01;
    r.TotCarbNFC = float(a1 + a2 + b1 + b2);
    // Taken by difference, so it also absorbs whatever the four NFC shares leave out.
    r.TotCarbFC = float(double(r.TotCarb) - r.TotCarbNFC);

    Add(diet.SumOfCarbA1, a1);
    Add(diet.SumOfCarbA2, a2);
    Add(diet.SumOfCarbB1, b1);
    Add(diet.SumOfCarbB2, b2);
    Add(diet.SumOfCarbB3, r.CarbB3);
    Add(diet.SumOfCarbC, r.CarbC);
    Add(diet.SumOfTotCarbNFC, r.TotCarbNFC);
    Add(diet.SumOfTotCarbFC, r.TotCarbFC);
    Add(diet.SumOfADF, double(f.ADF) * d * 0.01);
    Add(diet.SumOfNDF, ndfG);
    Add(diet.SumOfpeNDF, ndfG * f.peNDF * 0.01);
    Add(diet.SumOfLignin, ndfG * f.Lignin * 0.01);
    Add(diet.SumOfAsh, d * f.Ash * 0.01);
}

void CalcFatFlows(const FeedValues& f, DietResult& diet, FeedResult& r) {
    const double d = r.DryMatter;
    double fat = double(f.EE) * 0.01 * d;
    if (fat < 0) fat = 0;
    r.Fat = float(fat);
    Add(diet.SumOfFat, r.Fat);
    for (int k = 0; k < kFattyAcids; ++k) {
        r.DietFA[k] = float(d * (f.FA[k] * 0.01) * (f.TFAdm * 0.01));
        Add(diet.SumOfDietFA[k], r.DietFA[k]);
    }
}

void CalcOrganicMatter(FeedResult& r) {
    r.TotOrganic = float(double(r.TotCarb) + r.TotProt + r.Fat);
}

void AddDietTotals(const FeedValues& f, DietResult& diet, const FeedResult& r) {
    Add(diet.SumOfWeightFed, f.WeightFed);
    Add(diet.SumOfCostPerDay, double(f.UnitPrice) * 0.001 * f.WeightFed);
    // Both percentages stay unscaled, so this sum is ten times the grams in SumOfpeNDF.
    Add(diet.SumOfpeNDFSupplied, double(f.peNDF) * f.NDF * (r.DryMatter * 0.001));
    // Grams again: 40 % left of 10 kg at 50 % dry matter gives 40 * 500 * 0.1 = 2000.
    Add(diet.SumOfLinearNFC,
        (100.0 - f.NDF - f.CP - f.EE - f.Ash) * (double(f.DryMatter) * f.WeightFed) * 0.1);
}

void CalcFeedFlows(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    // Cleared even when the arrays are null. The sums fed through Add continue from the caller's
    // values.
    for (float& sum : diet.SumOfDietFA) sum = 0;
    if (results == nullptr || feeds == nullptr) return;
    double dryMatterSum = 0;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        CalcDryMatterFlow(f, dryMatterSum, r);
        CalcProteinFractions(f, diet, r);
        CalcCarbohydrateFractions(f, diet, r);
        CalcFatFlows(f, diet, r);
        CalcOrganicMatter(r);
        AddDietTotals(f, diet, r);
    }
    diet.SumOfDryMatter = float(dryMatterSum);
}

void CalcSolubleProtein(const FeedValues& f, FeedResult& r) {
    // A fraction of dry matter, not a flow: SP 30 and CP 15 give 0.045.
    r.soluP = float(double(f.SP) * 0.01 * (double(f.CP) * 0.01));
}

}  // namespace vkt

extern "C" VKT_EXPORT void VeskOptiCalc(int32_t n, FeedValues* feeds, DietResult*, FeedResult* results) {
    if (results == nullptr || feeds == nullptr) return;
    for (int32_t j = 0; j < n; ++j) vkt::CalcSolubleProtein(feeds[j], results[j]);
}
