// Dry-matter intake with its environmental corrections, the effective temperature index, the
// target gain (which also sets the growth protein efficiency the caller keeps), and the energy
// and protein needs of pregnancy, lactation and body-reserve change.
#include <cmath>

#include "requirements.h"
#include "stages.h"

namespace vkt {

namespace {

constexpr double kMcalToMJ = 4.185;
constexpr double kMJToMcal = 0.23894863;
constexpr double kDaysPerMonth = 30.4;

constexpr int kHeifer = 1;
constexpr int kLactatingCow = 2;
constexpr int kDryCow = 3;

// Intake falls as the animal nears its mature size: factor by equivalent shrunk weight.
double EquivalentWeightFactor(double eqsw) {
    static constexpr double kBelow[] = {386, 409, 432, 454, 477, 2000};
    static constexpr double kFactor[] = {1.0, 0.99, 0.98, 0.97, 0.95, 0.93, 0.9};
    int i = 0;
    while (i < 6 && !(eqsw < kBelow[i])) ++i;
    return kFactor[i];
}

// Intake against temperature: storms in the cold keep it as it is, heat depresses it (less so
// when the nights cool down), hard frost raises it.
double TemperatureFactor(const Environment& e) {
    const double t = e.CurrentTemperature;
    if (e.StormExposure.Value != 0 && t < 13) return 1.0;
    if (t > 20) {
        double h = (119.62 - 0.9708 * CurrentEffectiveTemperature(e)) * 0.01;
        if (e.MinNightTemp < 20) h = h + (1.0 - h) * 0.75;
        return h;
    }
    if (t < -20) return 1.16;
    return 0.0001 * t * t + (1.0433 - 0.0044 * t);
}

// Metabolic weight. A weight below 0 can only come from a damaged record; it eats nothing, as a
// weight of 0 does, rather than turning the intake into NaN.
double MetabolicWeight(double weight) {
    return weight > 0 ? std::pow(weight, 0.75) : 0.0;
}

double EffectiveTemperature(double t, double rh, const Environment& e) {
    const double ws = double(e.WindSpeed) * 0.2777778;
    const double hrs = e.HoursInSunlight;
    return 27.88 - 0.456 * t + 0.010754 * t * t - 0.4905 * rh + 0.00088 * rh * rh + 1.1507 * ws -
           0.126447 * ws * ws + 0.019876 * t * rh - 0.046313 * t * ws + 0.4167 * hrs;
}

}  // namespace

float CurrentEffectiveTemperature(const Environment& environment) {
    return float(
        EffectiveTemperature(environment.CurrentTemperature, environment.CurrentHumidity, environment));
}

float PreviousEffectiveTemperature(const Environment& environment) {
    return float(
        EffectiveTemperature(environment.PreviousTemperature, environment.PreviousHumidity, environment));
}

void PredictDryMatterIntake(const Animal& animal, const Environment& environment, DietResult& diet) {
    const double sbw = double(animal.CurrentWeight) * 0.96;
    diet.EQSW = float(animal.MatureWeight > 0 ? 478.0 / (double(animal.MatureWeight) * 0.96) * sbw : sbw);

    const double d = EquivalentWeightFactor(diet.EQSW);
    const double g = 1.0 - std::exp(-0.316 * (animal.DaysInMilk * 0.14285715 + 2.36));
    const double h = TemperatureFactor(environment);
    const double m = 1.0 - double(environment.MudDepth) * 0.01;
    const double o = animal.DaysPregnant > 259 ? 0.8 : 1.0;

    if (animal.AnimalType == kLactatingCow) {
        diet.PredictedDryMatter = float(((animal.Butterfat * 0.15 + 0.4) * animal.MilkProduction * 0.305 +
                                         double(animal.CurrentWeight) * 0.0185) *
                                        m * h * g);
        return;
    }
    if (animal.AnimalType == kDryCow) {
        diet.PredictedDryMatter = float(sbw * 0.02 * o * m * h);
        return;
    }
    // Heifers: intake from the diet's maintenance energy density; a thin diet still divides by
    // 0.95 but keeps its own density in the numerator.
    const double nema = double(diet.RationNE) * kMJToMcal;
    const double divisor = nema > 1 ? nema : 0.95;
    const double a = o * m * h * d * 1.0152;
    const double c = animal.CurrentAge > 12 ? 0.0869 : 0.1128;
    diet.PredictedDryMatter =
        float(MetabolicWeight(sbw) * (0.2435 * nema - 0.0466 * nema * nema - c) / divisor * a);
    diet.DMIpForHeiferLP =
        float(MetabolicWeight(animal.CurrentWeight) * (0.36525 - 0.0466 * 1.5 * 1.5 - c) * 0.6666667 * a);
}

void CalcTargetGain(const Animal& animal, const Environment&, const Management&, UserParameters& params,
                    DietResult& diet) {
    const double age = animal.CurrentAge;
    const double mw = animal.MatureWeight;
    const double cw = animal.CurrentWeight;
    const double fca = animal.FirstCalvingAge;
    const double ci = animal.CalvingInterval;

    // Each division runs only while the age is below the bound it divides by.
    double gain = 0;
    if (animal.AnimalType == kHeifer) {
        const double conception = fca - 9.210526;
        if (age < conception)
            gain = (0.55 * mw - cw) / ((conception - age) * kDaysPerMonth);
        else if (age < fca)
            gain = (0.85 * mw - cw) / ((fca - age) * kDaysPerMonth);
        else
            gain = (0.85 * mw - cw) * 0.032894738;
    } else {
        if (age < fca + ci)
            gain = (0.92 * mw - cw) / ((fca + ci - age) * kDaysPerMonth);
        else if (age < fca + 2 * ci)
            gain = (0.96 * mw - cw) / ((fca + 2 * ci - age) * kDaysPerMonth);
        else if (age < fca + 3 * ci)
            gain = (mw - cw) / ((fca + 3 * ci - age) * kDaysPerMonth);
    }
    if (gain < 0) gain = 0;
    diet.OptimumDailyGain = float(gain);

    if (age >= 60)
        diet.RateOfDailyGain = 0;
    else
        diet.RateOfDailyGain = animal.AverageDailyGain != 0 ? animal.AverageDailyGain
                                                            : float(double(diet.OptimumDailyGain) * 1000.0);

    diet.GrowthProteinEffFactor = float(diet.EQSW < 478 ? 83.4 - 0.114 * diet.EQSW : 28.908);

    // The caller keeps these: its constants carry the efficiency of the last run.
    params.GrowthProteinFactor = diet.GrowthProteinEffFactor;
    for (float& factor : params.GainEffFactor) factor = float(double(params.GrowthProteinFactor) * 0.01);
}

void CalcPregnancyRequirements(const Animal& animal, const UserParameters& params, DietResult& diet) {
    const double dp = animal.DaysPregnant;
    const double birthWeight = animal.CalfBirthWeight;
    const double c = birthWeight * 0.022222223;
    double np;
    if (dp > 190) {
        const double ne = (dp * 0.00318 - 0.0352) * kMcalToMJ * c;
        np = (dp * 0.69 - 69.2) * c;
        diet.NEPregRqd = float(ne);
        diet.ADGPreg = float(c * 665);
        diet.PregnancyWeight = float(((dp - 190) * 0.665 + 18) * c);
        // An efficiency of 0 gives no requirement, as it does for lactation.
        const double energyEff = double(params.PregnancyEnergyFactor) * 0.01;
        const double proteinEff = double(params.PregnancyProteinFactor) * 0.01;
        diet.MEPregRqd = float(energyEff != 0 ? ne / energyEff : 0.0);
        diet.MPPregRqd = float(proteinEff != 0 ? np / proteinEff : 0.0);
    } else {
        // Early pregnancy: the fixed efficiencies 0.13 for energy and 0.5 for protein.
        diet.ADGPreg = 0;
        diet.PregnancyWeight = 0;
        const double ne = std::exp(dp * (0.03233 - dp * 0.0000275)) * (0.05855 - dp * 0.0000996) *
                          birthWeight * 0.001 * kMcalToMJ;
        np = std::exp(dp * (0.0278 - dp * 0.0000176)) * (0.001669 - dp * 0.00000211) * birthWeight * 6.25;
        diet.NEPregRqd = float(ne);
        diet.MEPregRqd = float(ne * 7.692308);
        diet.MPPregRqd = float(np * 2);
    }
    diet.NPPregRqd = float(np);
}

void CalcLactationRequirements(const Animal& animal, const UserParameters& params, DietResult& diet) {
    const double milk = animal.AnimalType == kLactatingCow ? animal.MilkProduction : 0.0;
    const double energyEff = double(params.LactationEnergyFactor) * 0.01;
    const double proteinEff = double(params.LactationProteinFactor) * 0.01;
    diet.MELactRqd = float(params.LactationEnergyFactor != 0
                               ? milk * (animal.Butterfat * 0.0962 + 0.3512) / energyEff * kMcalToMJ
                               : 0.0);
    diet.MPLactRqd =
        float(params.LactationProteinFactor != 0 ? milk * animal.TrueProtein * 10 / proteinEff : 0.0);
}

void CalcReserveChange(const Animal& animal, DietResult& diet) {
    const double lwc = animal.LiveWeightChange;
    const bool gaining = lwc > 0;
    diet.LWCNE = float(lwc * (gaining ? 5.12 : 4.92));
    diet.LWCME = float(lwc * (gaining ? 8.55 : 8.25));
    const float protein = float(lwc * (gaining ? 0.256 : 0.1875));
    diet.LWCAbsProt = protein;
    diet.LWCMP = protein;
}

}  // namespace vkt
