// The requirement driver, then maintenance (with surface area, insulation, cold and heat stress
// and activity), growth, the energy cost of surplus nitrogen, the total ME and MP requirements,
// body condition, and what the diet leaves for pregnancy, lactation and gain.
#include <cmath>

#include "requirements.h"
#include "stages.h"

namespace vkt {

namespace {

constexpr double kMcalToMJ = 4.185;
constexpr double kMJToMcal = 0.23894863;

constexpr int kHeifer = 1;
constexpr int kLactatingCow = 2;

// Empty body weight at each condition score of the 1-9 scale, relative to score 5.
constexpr double kRelativeWeight[10] = {0, 0.726, 0.794, 0.863, 0.931, 1.0, 1.069, 1.137, 1.206, 1.274};

// The whole score the table is indexed by. The animal window keeps the condition between 100 and
// 900; anything else (a hand-edited session) is held to the ends of the table.
int ConditionScore(double fleshCondition) {
    const double score = fleshCondition * 0.01;
    if (!(score >= 1)) return 1;
    if (score >= 9) return 9;
    return int(score);
}

// Body energy (Mcal) at score f, from the protein and fat shares of the empty body.
double BodyEnergy(double emptyWeightAtFive, int f) {
    const double w = emptyWeightAtFive * kRelativeWeight[f];
    return (0.200886 - 0.0066762 * f) * w * 5.7 + 0.037683 * f * w * 9.4;
}

// A wet or muddy coat insulates less: codes 0 to 3 give 1.0, 0.8, 0.5 and 0.2.
double CoatFactor(int32_t hairCoat) {
    const double c = double(hairCoat) + 1;
    return c > 2 ? 0.8 - (c - 2) * 0.3 : 1 - (c - 1) * 0.2;
}

double HideFactor(int32_t hide) {
    if (hide == 1) return 0.8;
    if (hide == 2) return 1.0;
    return 1.2;
}

}  // namespace

void CalcRequirements(const Animal& animal, const Environment& environment, const Management& management,
                      UserParameters& params, DietResult& diet) {
    PredictDryMatterIntake(animal, environment, diet);
    CalcTargetGain(animal, environment, management, params, diet);
    if (animal.DaysPregnant != 0) CalcPregnancyRequirements(animal, params, diet);
    if (animal.LactationNumber != 0) CalcLactationRequirements(animal, params, diet);
    CalcReserveChange(animal, diet);
    CalcMaintenanceRequirements(animal, environment, management, params, diet);
    CalcBodyCondition(animal, diet);
    CalcAvailableForProduction(animal, diet);
}

double TissueInsulation(double ageInDays, double conditionScore) {
    if (ageInDays <= 30) return 2.5;
    if (ageInDays <= 183) return 6.5;
    if (ageInDays <= 363) return 5.1875 + 0.3125 * conditionScore;
    return 5.25 + 0.75 * conditionScore;
}

void CalcMaintenanceRequirements(const Animal& animal, const Environment& environment,
                                 const Management& management, const UserParameters& params,
                                 DietResult& diet) {
    const bool heifer = animal.AnimalType == kHeifer;
    const double cs9 = double(animal.FleshCondition) * 0.01;
    const double ageInDays = double(animal.CurrentAge) * 30.4;
    // A weight of 0 is taken as 1 kg; so is a weight below 0, which would otherwise turn every
    // power of it into NaN.
    double sbw = double(animal.CurrentWeight) * 0.96;
    if (!(sbw > 0)) sbw = 1;

    diet.CowSurfaceArea = float(0.09 * std::pow(sbw, 0.67));

    const double ceti = CurrentEffectiveTemperature(environment);
    const double peti = PreviousEffectiveTemperature(environment);
    const double tp = environment.PreviousTemperature > 20 ? peti : double(environment.PreviousTemperature);

    const double a1 = heifer ? ((cs9 - 1) * 0.05 + 0.8) * 0.07796399 : 0.073;
    // Acclimatisation to the previous period's temperature, plus the activity of the day (on the
    // full body weight).
    const double activity = management.BodyPositionChanges * 0.062 + management.TimeStanding * 0.1 +
                            double(management.DistanceWalkedSloped) * 6.69 +
                            double(management.DistanceWalkedFlat) * 0.621;
    diet.NERqdWoutStress =
        float((std::pow(sbw, 0.75) * (a1 + (88.426 - 0.785 * tp + 0.0116 * tp * tp - 77) * 0.001) +
               activity * animal.CurrentWeight * 0.001) *
              kMcalToMJ);

    diet.FeedRqdWoutStress = float(diet.RationNE > 0 ? double(diet.NERqdWoutStress) / diet.RationNE : 0.0);

    // Dry matter beyond maintenance and the energy it brings.
    const double beyond = double(diet.SumOfDryMatter) * 0.001 - diet.FeedRqdWoutStress;
    if (heifer)
        diet.NEInDiet = float(beyond > 0 ? beyond * diet.RationNEg : 0.0);
    else
        diet.NEInDiet = float(beyond * diet.RationNE);

    // Insulation of tissue, hair and hide; the wind enters in km/h.
    const double coat = CoatFactor(environment.HairCoat);
    const double hide = HideFactor(environment.Hide);
    const double j =
        TissueInsulation(ageInDays, cs9) * kMcalToMJ +
        (7.36 - 0.296 * environment.WindSpeed + 2.55 * environment.HairDepth) * hide * coat * kMcalToMJ;
    const double insulation = j * kMJToMcal;

    const double area = diet.CowSurfaceArea;
    const double heatPerArea = area > 0 ? (double(diet.SumOfME) - diet.NEInDiet) / area : 0.0;
    const double lowerCritical = 39 - heatPerArea * kMJToMcal * insulation * 0.85;

    const double t = environment.CurrentTemperature;
    const double coldStressME =
        t < lowerCritical && j != 0 ? (lowerCritical - t) * area / insulation * kMcalToMJ : 0.0;
    const double coldStressNE = coldStressME * diet.RationEnergyEff;
    const double heatStress = t > 20 ? 1.09857 - 0.01343 * ceti + 0.000457 * ceti * ceti : 1.0;
    diet.NEWithStress = float((coldStressNE + diet.NERqdWoutStress) * heatStress);

    diet.MetabolicFecalProtein = float(double(diet.SumOfIDM) * 0.09);
    diet.MPRqd =
        float(params.MaintProteinFactor != 0
                  ? diet.MetabolicFecalProtein + (0.2 * std::pow(sbw, 0.6) + 2.75 * std::pow(sbw, 0.5)) /
                                                     (double(params.MaintProteinFactor) * 0.01)
                  : double(diet.MetabolicFecalProtein));

    diet.soluPRqd = float(
        (double(diet.SumOfProtA) + diet.SumOfProtB1 + diet.SumOfProtB2 + diet.SumOfProtB3 + diet.SumOfProtC) *
        0.001);

    // The udder grows in the last three weeks before calving of an animal not in milk.
    if (animal.AnimalType == kLactatingCow || animal.DaysPregnant <= 259) {
        diet.MEMammogenesis = 0;
        diet.MPMammogenesis = 0;
    } else {
        diet.MPMammogenesis = 276.74002f;
        diet.MEMammogenesis =
            float(diet.RationNEg != 0 ? kMcalToMJ / (double(diet.RationNEg) * kMJToMcal) : 0.0);
    }

    CalcGrowthRequirements(animal, management, diet);

    diet.MEGainRqd = float(diet.RationNEg > 0
                               ? double(diet.RationME) / diet.RationNEg * diet.NEGainRqd + diet.MEMammogenesis
                               : double(diet.MEMammogenesis));
    diet.TotMERqd =
        float(double(diet.LWCME) * kMcalToMJ + diet.MERqd + diet.MELactRqd + diet.MEPregRqd + diet.MEGainRqd);
}

void CalcGrowthRequirements(const Animal& animal, const Management& management, DietResult& diet) {
    diet.SWG = float(double(animal.AverageDailyGain) * 0.96 * 0.001);
    double emptyGain = double(diet.SWG) * 0.956;
    if (!(emptyGain >= 0)) emptyGain = 0;
    const double equivalentEmptyWeight = double(diet.EQSW) * 0.891;
    diet.NEGainRqd =
        float(equivalentEmptyWeight > 0
                  ? std::pow(emptyGain, 1.097) * std::pow(equivalentEmptyWeight, 0.75) * 0.0635 * kMcalToMJ
                  : 0.0);
    diet.ProteinGain =
        float(diet.SWG != 0 ? (268 - double(diet.NEGainRqd) * kMJToMcal / diet.SWG * 29.4) * 0.1 : 0.0);

    const double gain = animal.AverageDailyGain != 0 ? double(animal.AverageDailyGain) * 0.96 * 0.001
                                                     : double(diet.OptimumDailyGain) * 0.96;
    diet.MPGainRqd =
        float(diet.GrowthProteinEffFactor != 0 ? double(diet.ProteinGain) * 0.01 * gain * 1000 /
                                                         (double(diet.GrowthProteinEffFactor) * 0.01) +
                                                     diet.MPMammogenesis
                                               : double(diet.MPMammogenesis));

    diet.TotMPRqd =
        float(double(diet.LWCMP) * 1000 + diet.MPRqd + diet.MPLactRqd + diet.MPPregRqd + diet.MPGainRqd);

    // Surplus nitrogen, in the rumen and beyond the MP needed, costs energy to excrete as urea.
    const double rumenSurplus = double(diet.BactNBalance) - diet.RecycledAmmonia;
    const double proteinSurplus = (double(diet.SumOfMP) - diet.TotMPRqd) * 0.16;
    const double p1 = rumenSurplus > 0 ? rumenSurplus : 0.0;
    const double p2 = proteinSurplus > 0 ? proteinSurplus : 0.0;
    diet.UreaCost = float((p1 + p2) * 0.0073 * kMcalToMJ);

    const double u = diet.RationEnergyEff > 0 ? double(diet.NEWithStress) / diet.RationEnergyEff : 0.0;
    if (animal.AnimalType == kHeifer && management.Ionophore != 0)
        diet.MERqd = float((u + diet.UreaCost) * kMJToMcal * 0.88 * kMcalToMJ);
    else
        diet.MERqd = float(u + diet.UreaCost);
}

void CalcBodyCondition(const Animal& animal, DietResult& diet) {
    const double emptyWeight =
        double(animal.CurrentWeight) * 0.96 * (animal.AnimalType == kHeifer ? 0.891 : 0.851);
    const int k = ConditionScore(animal.FleshCondition);
    const double atFive = emptyWeight / kRelativeWeight[k];

    // One score of the 1-5 scale is two steps of the 1-9 scale.
    const double down = k <= 2 ? BodyEnergy(atFive, k) - BodyEnergy(atFive, 1)
                               : BodyEnergy(atFive, k) - BodyEnergy(atFive, k - 2);
    const double up = k >= 8 ? BodyEnergy(atFive, 9) - BodyEnergy(atFive, k)
                             : BodyEnergy(atFive, k + 2) - BodyEnergy(atFive, k);

    const double balance = double(diet.SumOfME) * kMJToMcal - double(diet.TotMERqd) * kMJToMcal - diet.LWCME;
    const double efficiency = animal.AnimalType == kLactatingCow ? (balance < 0 ? 0.7853659 : 0.75) : 0.6;

    if (balance < 0)
        diet.DaystoChange1CS = float(down / (std::fabs(balance) * efficiency));
    else if (balance > 0)
        diet.DaystoChange1CS = float(up / (std::fabs(balance) * efficiency));
    else
        diet.DaystoChange1CS = 0;

    const double r = k * 0.5381 + 3.2855;
    diet.ReserveWG = float(r > 0 ? balance * efficiency / r : 0.0);
}

void CalcAvailableForProduction(const Animal& animal, DietResult& diet) {
    diet.MEPregAvail = float(double(diet.SumOfME) - diet.MERqd);
    diet.MPPregAvail = float(double(diet.SumOfMP) - diet.MPRqd);
    diet.MELactAvail = float(double(diet.MEPregAvail) - diet.MEPregRqd);
    diet.MPLactAvail = float(double(diet.MPPregAvail) - diet.MPPregRqd);
    diet.MEGainAvail = float(double(diet.MELactAvail) - diet.MELactRqd);
    diet.MPGainAvail = float(double(diet.MPLactAvail) - diet.MPLactRqd);
    diet.MEGainDiff = float(double(diet.MEGainAvail) - diet.MEGainRqd);
    diet.MPGainDiff = float(double(diet.MPGainAvail) - diet.MPGainRqd);
    if (animal.AnimalType == kLactatingCow && diet.MELactRqd != 0)
        diet.MilkBalance = float(double(diet.MEGainDiff) * animal.MilkProduction / diet.MELactRqd);
}

}  // namespace vkt
