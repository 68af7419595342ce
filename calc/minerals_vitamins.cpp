// The diet's supply of minerals and vitamins, and the animal's factorial requirement for each:
// maintenance, growth, lactation and pregnancy terms.
#include <cmath>

#include "stages.h"

namespace vkt {
namespace {

// Supply: each feed's concentrations weighted by its share of the diet's dry matter, and what is
// absorbed of them. A diet without dry matter leaves the sums as they were handed in.

void SumMacroMinerals(const FeedValues& f, DietResult& diet, const FeedResult& r) {
    const double total = diet.SumOfDryMatter;
    if (total == 0) return;
    const double d = r.DryMatter;
    for (int k = 0; k < kMacroMinerals; ++k) {
        Add(diet.RationSumOfMin[k], f.Min[k] * d / total);
        // Per cent of grams gives grams.
        Add(diet.RationSumOfMinAbs[k], double(f.MinAvail[k]) * f.Min[k] * d * 0.01);
    }
}

void SumTraceMinerals(const FeedValues& f, DietResult& diet, const FeedResult& r) {
    const double total = diet.SumOfDryMatter;
    if (total == 0) return;
    const double d = r.DryMatter;
    for (int k = kMacroMinerals; k < kMinerals; ++k) {
        const double share = f.Min[k] * d / total;
        Add(diet.RationSumOfMin[k], share);
        // ppm of grams gives milligrams.
        Add(diet.RationSumOfMinAbs[k], double(f.MinAvail[k]) * f.Min[k] * d * 0.001);
        Add(diet.MinTotalPPM, share);
    }
}

void SumVitaminsAD(const FeedValues& f, DietResult& diet, const FeedResult& r) {
    const double total = diet.SumOfDryMatter;
    if (total == 0) return;
    const double d = r.DryMatter;
    const double a = f.VitaminA * d / total;
    Add(diet.RationSumOfVitA, a);
    Add(diet.VitTotalKIU, a);
    const double vd = f.VitaminD * d / total;
    Add(diet.RationSumOfVitD, vd);
    Add(diet.VitTotalKIU, vd);
}

void SumVitaminE(const FeedValues& f, DietResult& diet, const FeedResult& r) {
    const double total = diet.SumOfDryMatter;
    if (total == 0) return;
    const double e = f.VitaminE * double(r.DryMatter) / total;
    Add(diet.RationSumOfVitE, e);
    Add(diet.VitTotalIU, e);
}

void SumMineralSupply(int32_t n, const FeedValues* feeds, DietResult& diet, const FeedResult* results) {
    if (feeds == nullptr || results == nullptr || n <= 0) return;
    for (int32_t j = 0; j < n; ++j) {
        SumMacroMinerals(feeds[j], diet, results[j]);
        SumTraceMinerals(feeds[j], diet, results[j]);
        SumVitaminsAD(feeds[j], diet, results[j]);
        SumVitaminE(feeds[j], diet, results[j]);
    }
}

// Requirements. The terms every mineral shares, from the animal's description.
struct Terms {
    double bw;  // body weight, kg
    double mw;  // mature weight, kg
    double g;   // daily gain, kg
    double m;   // milk, kg per day
    int32_t t;  // days pregnant
    double dm;  // dry matter eaten, g per day
    bool growing;
    bool lactating;     // has days in milk
    bool lactatingCow;  // animal type 2
};

Terms TermsOf(const Animal& animal, const DietResult& diet) {
    Terms x{};
    x.bw = animal.CurrentWeight;
    x.mw = animal.MatureWeight;
    x.g = animal.AverageDailyGain * 0.001;
    x.m = animal.MilkProduction;
    x.t = animal.DaysPregnant;
    x.dm = diet.SumOfDryMatter;
    x.growing = double(animal.FirstCalvingAge) + animal.CalvingInterval > animal.CurrentAge ||
                animal.LactationNumber <= 1;
    x.lactating = animal.DaysInMilk > 0;
    x.lactatingCow = animal.AnimalType == 2;
    return x;
}

// Calcium and phosphorus in the conceptus on day x of pregnancy, g.
double CalciumInConceptus(double x) {
    return 0.02456 * std::exp((0.05581 - 0.00007 * x) * x);
}
double PhosphorusInConceptus(double x) {
    return 0.02743 * std::exp((0.05527 - 0.000075 * x) * x);
}

// MW^0.22 x BW^-0.22, the scale of the Ca and P growth terms; only for a positive body weight.
// A mature weight below 0 counts as 0, so the power stays finite.
double WeightScale(const Terms& x) {
    const double mature = x.mw > 0 ? x.mw : 0.0;
    return std::pow(mature, 0.22) * std::pow(x.bw, -0.22);
}

void CalcCaRequirement(const Animal& animal, DietResult& diet) {
    const Terms x = TermsOf(animal, diet);
    double ca = (x.lactating ? x.bw * 0.031 : x.bw * 0.0154) + x.bw * 0.01 * 0.08;
    if (x.growing && x.bw > 0 && x.g > 0) ca += 9.83 * WeightScale(x) * x.g;
    if (x.lactating) ca += x.m * 1.22;
    if (x.t > 190) ca += CalciumInConceptus(x.t) - CalciumInConceptus(x.t - 1.0);
    diet.RqdCa = float(ca);
}

void CalcPRequirement(const Animal& animal, DietResult& diet) {
    const Terms x = TermsOf(animal, diet);
    double p = x.dm * 0.001 + x.bw * 0.002;
    if (x.growing && x.bw > 0 && x.g > 0) p += (1.2 + 4.635 * WeightScale(x)) * x.g;
    if (x.lactating) p += x.m * 0.9;
    // Phosphorus alone starts on day 190.
    if (x.t >= 190) p += PhosphorusInConceptus(x.t) - PhosphorusInConceptus(x.t - 1.0);
    diet.RqdP = float(p);
}

// Phosphorus for pregnancy and for growth, as the phosphorus partition shows them.
void CalcPregnancyAndGrowthP(const Animal& animal, DietResult& diet) {
    const Terms x = TermsOf(animal, diet);
    diet.PregP = float(x.t > 190 ? PhosphorusInConceptus(x.t) - PhosphorusInConceptus(x.t - 1.0) : 0.0);
    // Without the growth condition and the sign of the gain; a body weight of 0 or below has no
    // weight scale and gets none.
    diet.GrowthP = float(x.bw > 0 ? (1.2 + 4.635 * WeightScale(x)) * x.g : 0.0);
}

void CalcMacroMineralRequirements(const Animal& animal, const Environment& environment, DietResult& diet) {
    const Terms x = TermsOf(animal, diet);
    const double gain = x.growing ? x.g : 0.0;
    const bool lateGestation = x.t > 190;
    const double temperature = environment.CurrentTemperature;
    const bool hot = temperature > 30;
    const bool warm = temperature >= 25 && temperature <= 30;

    double mg = x.bw * 0.003 + gain * 0.45;
    if (x.lactating) mg += x.m * 0.15;
    if (lateGestation) mg += 0.33;
    diet.RqdMg = float(mg);

    double k = (x.lactatingCow ? x.dm * 0.0061 : x.dm * 0.0026) + x.bw * 0.038;
    if (hot)
        k += x.bw * 0.004;
    else if (warm)
        k += x.bw * 0.0004;
    k += gain * 1.6 + x.m * 1.5;
    if (lateGestation) k += 1.027;
    diet.RqdK = float(k);

    diet.RqdS = float(x.dm * 0.002);

    double na = x.lactatingCow ? x.bw * 0.038 : x.bw * 0.015;
    if (hot)
        na += x.bw * 0.005;
    else if (warm)
        na += x.bw * 0.001;
    na += gain * 1.4 + x.m * 0.63;
    if (lateGestation) na += 1.39;
    diet.RqdNa = float(na);

    double cl = x.bw * 0.01 * 2.25 + gain * 1.0 + x.m * 1.15;
    if (lateGestation) cl += 1.0;
    diet.RqdCl = float(cl);
}

void CalcTraceMineralRequirements(const Animal& animal, DietResult& diet) {
    const Terms x = TermsOf(animal, diet);
    const double gain = x.growing ? x.g : 0.0;
    const bool lateGestation = x.t > 190;

    double fe = gain * 34 + x.m * 1.0;
    if (lateGestation) fe += 18;
    diet.RqdFe = float(fe);

    double zn = x.bw * 0.012 + x.bw * 0.033 + gain * 24 + x.m * 4.0;
    if (lateGestation) zn += 12;
    diet.RqdZn = float(zn);

    double cu = x.bw * 0.0071 + gain * 1.15;
    if (x.lactating) cu += x.m * 0.15;
    if (x.t > 225)
        cu += 2.0;
    else if (x.t >= 100)
        cu += 1.5;
    else if (x.t > 0)
        cu += 0.5;
    diet.RqdCu = float(cu);

    double mn = x.bw * 0.002 + gain * 0.7;
    if (x.lactating) mn += x.m * 0.03;
    if (lateGestation) mn += 0.3;
    diet.RqdMn = float(mn);

    diet.RqdSe = float(x.dm * 0.0003);
    diet.RqdCo = float(x.dm * 0.00011);
    diet.RqdI = float(x.lactating ? x.bw * 0.015 : x.bw * 0.006);
}

void CalcVitaminRequirements(const Animal& animal, const Management& management, DietResult& diet) {
    const double bw = animal.CurrentWeight;
    const bool dryCow = animal.AnimalType == 3;
    diet.RqdVitA = float(animal.AnimalType == 1 && animal.DaysPregnant <= 259 ? bw * 0.08 : bw * 0.11);
    diet.RqdVitD = float(bw * 0.03);
    const double factor = management.Activity <= 5 ? (dryCow ? 1.6 : 0.8) : (dryCow ? 0.5 : 0.26);
    diet.RqdVitE = float(bw * factor);
}

void CalcMineralRequirements(const Animal& animal, const Environment& environment,
                             const Management& management, DietResult& diet) {
    CalcCaRequirement(animal, diet);
    CalcPRequirement(animal, diet);
    CalcPregnancyAndGrowthP(animal, diet);
    CalcMacroMineralRequirements(animal, environment, diet);
    CalcTraceMineralRequirements(animal, diet);
    CalcVitaminRequirements(animal, management, diet);
}

}  // namespace

void CalcMineralsAndVitamins(const Animal& animal, const Environment& environment,
                             const Management& management, int32_t n, const FeedValues* feeds,
                             DietResult& diet, FeedResult* results) {
    SumMineralSupply(n, feeds, diet, results);
    CalcMineralRequirements(animal, environment, management, diet);
}

}  // namespace vkt
