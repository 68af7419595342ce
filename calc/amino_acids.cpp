// Amino-acid requirements, the amino acids reaching the duodenum, and supply set against demand:
// the milk and gain that energy, protein and the first-limiting amino acid allow.
#include <cmath>

#include "stages.h"

namespace vkt {
namespace {

constexpr double kMJToMcal = 0.23894863;
// The largest single-precision value: every allowable amount of a search starts below it.
constexpr double kNoLimit = 3.4028235e38;

double DuodenalAminoAcids(const UserParameters& params, const DietResult& diet) {
    // Tryptophan is not part of the duodenal total.
    double sum = 0;
    for (int k = 0; k < kAminoAcids - 1; ++k)
        sum += double(params.BCWPComposition[k]) * diet.SumOfREBCW +
               double(diet.SumOfREBTP) * params.TPComposition[k] + diet.SumOfREAA[k];
    return sum;
}

double AminoAcidForMaintenance(const UserParameters& params, const DietResult& diet, int k) {
    if (params.MaintEffFactor[k] == 0) return 0;
    const double w0 = double(diet.MPRqd) - diet.MetabolicFecalProtein;
    return (params.MaintProteinFactor * 0.01 * w0 / params.MaintEffFactor[k] + diet.MetabolicFecalProtein) *
           params.TissueComposition[k];
}

double AminoAcidForPregnancy(const UserParameters& params, const DietResult& diet, int k) {
    if (params.PregnancyEffFactor[k] == 0) return 0;
    return params.PregnancyProteinFactor * 0.01 * diet.MPPregRqd * params.TissueComposition[k] /
           params.PregnancyEffFactor[k];
}

double AminoAcidForLactation(const UserParameters& params, const DietResult& diet, int k) {
    if (params.LactationEffFactor[k] == 0) return 0;
    return params.LactationProteinFactor * 0.01 * diet.MPLactRqd * params.MilkComposition[k] /
           params.LactationEffFactor[k];
}

double AminoAcidForGrowth(const UserParameters& params, const DietResult& diet, int k) {
    if (!(diet.GrowthProteinEffFactor > 0)) return 0;
    return (double(diet.ProteinGain) * diet.SWG * 10 + diet.MPMammogenesis * 0.28908) *
           params.TissueComposition[k] / (diet.GrowthProteinEffFactor * 0.01);
}

// ME-allowable milk, kg per day; only a lactating cow with a lactation requirement has any.
void CalcMEMilk(const Animal& animal, DietResult& diet) {
    double milk = 0;
    if (animal.AnimalType == 2 && diet.MELactRqd != 0 && animal.MilkProduction != 0)
        milk = ((double(diet.SumOfME) + diet.MELactRqd - diet.TotMERqd) * kMJToMcal) /
               (diet.MELactRqd * kMJToMcal / animal.MilkProduction);
    diet.MEMilk = float(milk);
}

// ME-allowable gain, kg per day. Returns X, the gain energy in Mcal that the protein of the gain
// is derived from.
double CalcMEGain(const Animal& animal, DietResult& diet) {
    double gain = 0;
    double x;
    if (animal.AnimalType == 1) {
        x = (diet.MEGainAvail * kMJToMcal - diet.LWCME - diet.MEMammogenesis) * diet.RationGainEnergyEff;
        // An equivalent weight of 0 or below (a heifer of no weight) has no finite power.
        if (diet.MEGainAvail > 0 && x > 0 && diet.EQSW > 0)
            gain = std::pow(double(diet.EQSW), -0.6837) * std::pow(x, 0.9116) * 13.91;
    } else {
        gain = animal.AverageDailyGain * 0.001;
        x = diet.NEGainRqd * kMJToMcal;
    }
    diet.MEGain = float(gain);
    return x;
}

void CalcMPMilk(const Animal& animal, DietResult& diet) {
    double milk = 0;
    if (animal.AnimalType == 2 && diet.MPLactRqd != 0)
        milk = (double(diet.MPGainAvail) + diet.MPLactRqd - diet.MPGainRqd - diet.LWCMP * 1000.0) *
               animal.MilkProduction / diet.MPLactRqd;
    diet.MPMilk = float(milk);
}

// MP-allowable gain from the protein content of the ME-allowable gain.
void CalcMPGain(double x, DietResult& diet) {
    const double meGain = diet.MEGain;
    const double pg = meGain != 0 ? (268 - x * 29.4 / meGain) * 0.1 : 0;
    // No guard on the efficiency: the target-gain stage always leaves it at 28.908 or more.
    const double q = meGain * 1000 * (pg * 0.01) / (diet.GrowthProteinEffFactor * 0.01);
    const double s = double(diet.MPGainAvail) - diet.MPMammogenesis;
    double gain = 0;
    if (diet.MPGainAvail > diet.MPMammogenesis && s != 0 && meGain != 0 && q != 0) gain = s / (q / meGain);
    diet.MPGain = float(gain);
}

// Total net energy requirement, Mcal per day.
void CalcNetEnergyTotal(const Animal& animal, const UserParameters& params, DietResult& diet) {
    double ne;
    if (animal.AnimalType == 1)
        ne = diet.NEGainRqd * kMJToMcal + diet.LWCNE + diet.NEPregRqd * kMJToMcal * 0.6666667 +
             diet.NEWithStress * kMJToMcal * 0.61580145;
    else
        ne = diet.LWCNE + diet.MELactRqd * kMJToMcal * params.LactationEnergyFactor * 0.01 +
             diet.MEPregRqd * kMJToMcal * 0.644 + diet.NEWithStress * kMJToMcal;
    diet.NETotalRqd = float(ne);
}

void CalcAbsorbedProtein(const Animal& animal, DietResult& diet) {
    // A weight below 0 has no fractional power; it needs no maintenance protein.
    const double weight = animal.CurrentWeight > 0 ? double(animal.CurrentWeight) : 0.0;
    const double f = (0.0002 * std::pow(weight, 0.6) + 0.00276 * std::pow(weight, 0.5)) * 1.4925373;
    const double i = f + diet.SumOfDryMatter * 0.001 * 0.03;
    const double h = double(animal.CrudeProtein) * animal.MilkProduction * 0.01 * 1.4285715;
    const double g = diet.MPGainRqd * 0.001 + diet.MPPregRqd * 0.001;
    diet.AbsProtRqd = float(g + diet.LWCAbsProt + h + i);
    diet.AbsProtRqdCorrectedForLP = float(g + h + f);
    const double total = diet.LWCAbsProt * 1000.0 + h * 1000 + i * 1000 + diet.MPPregRqd + diet.MPGainRqd;
    diet.APETotalRqd = float(total);
    diet.APNTotalRqd = float(total);
}

// Milk allowed by each amino acid; the lowest sets AAMilk and AAMilkIndx.
void FindLimitingAminoAcidForMilk(const Animal& animal, const UserParameters& params, DietResult& diet) {
    double lowest = kNoLimit;
    for (int k = 0; k < kAminoAcids; ++k) {
        const double lef = params.LactationEffFactor[k];
        double allowed = 0;
        if (lef != 0) {
            const double m = double(animal.TrueProtein) * params.MilkComposition[k];
            const double perKg = m * 10 / lef;
            if (perKg != 0)
                allowed = (double(params.TPComposition[k]) * diet.SumOfDigBTP + diet.SumOfTissueAA[k] +
                           diet.SumofDigAA[k] - diet.RqdAA[k] + m * animal.MilkProduction * 10 / lef) /
                          perKg;
        }
        // Strictly below: on a tie the earlier amino acid keeps the place, and NaN never takes it.
        if (allowed < lowest) {
            lowest = allowed;
            diet.AAMilkIndx = k;
        }
    }
    diet.AAMilk = float(lowest);
}

// Gain allowed by each amino acid; the lowest, with the pregnancy gain, sets AAGain and AAIndx.
void FindLimitingAminoAcidForGain(const Animal& animal, const UserParameters& params, DietResult& diet) {
    const double gk = animal.AverageDailyGain != 0 ? animal.AverageDailyGain * 0.001 : 0.00000001;
    double lowest = kNoLimit;
    for (int k = 0; k < kAminoAcids; ++k) {
        const double perKg = double(params.TissueComposition[k]) * diet.MPGainRqd / gk;
        double allowed = 0;
        if (perKg != 0)
            allowed = gk + (double(diet.SumOfDigBTP) * params.TPComposition[k] + diet.SumofDigAA[k] -
                            diet.RqdAA[k]) /
                               perKg;
        if (allowed < lowest) {
            lowest = allowed;
            diet.AAIndx = k;
        }
    }
    diet.AAGain = float(lowest + diet.ADGPreg * 0.001);
}

}  // namespace

void CalcAminoAcidRequirements(const Animal& animal, const UserParameters& params, DietResult& diet) {
    const double change = animal.LiveWeightChange;
    for (int k = 0; k < kAminoAcids; ++k) {
        const double maintenance = AminoAcidForMaintenance(params, diet, k);
        const double pregnancy = AminoAcidForPregnancy(params, diet, k);
        const double lactation = AminoAcidForLactation(params, diet, k);
        const double growth = AminoAcidForGrowth(params, diet, k);
        // Mobilised tissue is counted on the supply side, so only a gain adds a requirement.
        const double reserves = change >= 0 ? double(params.TissueComposition[k]) * change * 256 : 0;
        diet.LWCRqdAA[k] = float(reserves);
        diet.RqdAA[k] = float(reserves + growth + lactation + pregnancy + maintenance);
    }
    diet.SumOfDuodnlTotalAA = float(DuodenalAminoAcids(params, diet));
}

void CalcBalances(const Animal& animal, const UserParameters& params, DietResult& diet) {
    CalcMEMilk(animal, diet);
    const double x = CalcMEGain(animal, diet);
    CalcMPMilk(animal, diet);
    CalcMPGain(x, diet);
    CalcNetEnergyTotal(animal, params, diet);

    diet.AAMilk = 0;
    diet.AAGain = 0;
    diet.AAIndx = 0;
    diet.AAMilkIndx = 0;
    CalcAbsorbedProtein(animal, diet);
    if (animal.AnimalType == 2) FindLimitingAminoAcidForMilk(animal, params, diet);
    FindLimitingAminoAcidForGain(animal, params, diet);
}

}  // namespace vkt

extern "C" VKT_EXPORT float SumOfDuodnlTotalAA(UserParameters* params, DietResult* diet) {
    return float(vkt::DuodenalAminoAcids(*params, *diet));
}
