// A calculated mix of ingredients as one feed. Composition comes from the sums of a run on the
// ingredients, digestibilities from what was digested of what escaped, and degradation rates are
// worked back from the share of each fraction the ingredients lost in the rumen, at one passage
// rate for the whole mix. The run's protein and carbohydrate degradation, escape and digestion
// elements are rebuilt here as working sums.
#include "stages.h"

namespace {

using vkt::Add;

// Ingredients whose dry matter is at least this share of the mix make a forage mix.
constexpr double kForageMixPercent = 50;
// Effective-fibre constants of the passage rate of a forage and of a concentrate.
constexpr double kForageFibreConstant = 70;
constexpr double kConcentrateFibreConstant = 90;
// A mix's optimiser minimum starts here and only comes down to its ingredients' smallest minimum.
constexpr float kStartMinAmt = 150;

double ForagePercentOfMix(int32_t n, const FeedValues* ingredients, const DietResult& diet,
                          const FeedResult* results) {
    if (n <= 0 || ingredients == nullptr || results == nullptr) return 0;
    double forage = 0;
    for (int32_t j = 0; j < n; ++j)
        if (ingredients[j].Forage != 0) forage += results[j].DryMatter;
    if (forage == 0 || diet.SumOfDryMatter == 0) return forage;
    return forage * 100.0 / diet.SumOfDryMatter;
}

double EscapedShare(double rate, double kp, double amount) {
    if (rate + kp == 0) return 0;
    return kp * amount / (rate + kp);
}

double DegradedShare(double rate, double kp, double amount) {
    if (rate + kp == 0) return 0;
    return rate * amount / (rate + kp);
}

double ScaleByPercent(double x, double y) {
    return x * y * 0.01;
}

double PercentOfTotal(double a, double b) {
    if (b == 0) return 0;
    return a / b * 100.0;
}

// The rate at which a fraction must be degraded to lose the share degraded/total at passage rate kp.
double BackCalcRate(double kp, double degraded, double total) {
    if (total == 0) return 0;
    const double d = degraded / total;
    if (d == 1) return 0;
    return d * kp / (1.0 - d);
}

// What the ingredient loop gathers for the mix beyond the DietResult sums.
struct MixAccumulators {
    int fatTypeCount[3] = {};
    double passageFactor = 0;                           // Aw: dry-matter-weighted 100 / (effective NDF + c)
    double lastPassageFactor = 0;                       // Af
    double digestedAfterLipolysis[kFattyAcids] = {};    // XF
    double digestedWithoutLipolysis[kFattyAcids] = {};  // XN
    double fermentedGlycerol = 0;
};

struct ProteinFraction {
    float FeedValues::*rate;
    float FeedValues::*digestibility;
    float FeedResult::*amount;
    float FeedResult::*degraded;
    float FeedResult::*escaped;
    float FeedResult::*digested;
    float DietResult::*degradedSum;
    float DietResult::*escapedSum;
    float DietResult::*digestedSum;
};

constexpr ProteinFraction kProteinFractions[] = {
    {&FeedValues::ProARate, &FeedValues::ProADig, &FeedResult::ProtA, &FeedResult::RDPA, &FeedResult::REPA,
     &FeedResult::DigPA, &DietResult::SumOfRDPA, &DietResult::SumOfREPA, &DietResult::SumOfDigPA},
    {&FeedValues::ProB1Rate, &FeedValues::ProB1Dig, &FeedResult::ProtB1, &FeedResult::RDPB1,
     &FeedResult::REPB1, &FeedResult::DigPB1, &DietResult::SumOfRDPB1, &DietResult::SumOfREPB1,
     &DietResult::SumOfDigPB1},
    {&FeedValues::ProB2Rate, &FeedValues::ProB2Dig, &FeedResult::ProtB2, &FeedResult::RDPB2,
     &FeedResult::REPB2, &FeedResult::DigPB2, &DietResult::SumOfRDPB2, &DietResult::SumOfREPB2,
     &DietResult::SumOfDigPB2},
    {&FeedValues::ProB3Rate, &FeedValues::ProB3Dig, &FeedResult::ProtB3, &FeedResult::RDPB3,
     &FeedResult::REPB3, &FeedResult::DigPB3, &DietResult::SumOfRDPB3, &DietResult::SumOfREPB3,
     &DietResult::SumOfDigPB3},
};

// Sums of the run that the ingredient loop rebuilds from rate and passage alone.
constexpr float DietResult::*kWorkingSums[] = {
    &DietResult::SumOfREPA,   &DietResult::SumOfREPB1,       &DietResult::SumOfREPB2,
    &DietResult::SumOfREPB3,  &DietResult::SumOfREPC,        &DietResult::SumOfRDPA,
    &DietResult::SumOfRDPB1,  &DietResult::SumOfRDPB2,       &DietResult::SumOfRDPB3,
    &DietResult::SumOfRECA1,  &DietResult::SumOfRECA2,       &DietResult::SumOfRECB1,
    &DietResult::SumOfRECB2,  &DietResult::SumOfRECB3,       &DietResult::SumOfRDCA1,
    &DietResult::SumOfRDCA2,  &DietResult::SumOfRDCB1,       &DietResult::SumOfRDCB2,
    &DietResult::SumOfRDCB3,  &DietResult::SumOfRDCB3ForMix, &DietResult::SumOfRDCC,
    &DietResult::SumOfDigPA,  &DietResult::SumOfDigPB1,      &DietResult::SumOfDigPB2,
    &DietResult::SumOfDigPB3, &DietResult::SumOfDigCA1,      &DietResult::SumOfDigCA2,
    &DietResult::SumOfDigCB1, &DietResult::SumOfDigCB2,      &DietResult::SumOfDigCB3,
};

// Amount, price and composition from the diet sums.
void SetComposition(const DietResult& diet, double& totalFA, double& totalRD, FeedValues& mix) {
    const double dm = diet.SumOfDryMatter;
    const double weight = diet.SumOfWeightFed;

    mix.WeightFed = diet.SumOfWeightFed;
    if (weight != 0) {
        mix.UnitPrice = float(double(diet.SumOfCostPerDay) * 1000.0 / weight);
        mix.DryMatter = float(dm / (weight * 10.0));
    } else {
        mix.UnitPrice = 0;
        mix.DryMatter = 0;
    }

    totalFA = 0;
    totalRD = 0;
    if (dm != 0) {
        for (int k = 0; k < kFattyAcids; ++k) {
            totalFA += diet.SumOfDietFA[k];
            totalRD += diet.SumOfRDFA[k];
        }
        mix.CP = float(diet.SumOfTotProt / dm * 100.0);
        mix.EE = float(diet.SumOfFat / dm * 100.0);
        mix.TFAdm = float(totalFA / dm * 100.0);
        mix.ADF = float(diet.SumOfADF / dm * 100.0);
        mix.NDF = float(diet.SumOfNDF / dm * 100.0);
        mix.Ash = float(diet.SumOfAsh / dm * 100.0);
    } else {
        mix.CP = mix.EE = mix.TFAdm = mix.ADF = mix.NDF = mix.Ash = 0;
    }

    mix.TFAee = mix.EE != 0 ? float(double(mix.TFAdm) / mix.EE * 100.0) : 0;
    // Fat that is nearly all fatty acids leaves the rest as glycerol; otherwise glycerol is a fixed
    // share of the fatty acids and the remainder counts as pigment.
    if (mix.TFAee >= 90)
        mix.Glycerol = float(double(mix.EE) - mix.TFAdm);
    else
        mix.Glycerol = float(double(mix.TFAdm) * 0.11);
    mix.Pigment = float(double(mix.EE) - mix.TFAdm - mix.Glycerol);

    const double solubleProtein = double(diet.SumOfProtA) + diet.SumOfProtB1;
    mix.NPN = float(PercentOfTotal(diet.SumOfProtA, solubleProtein));
    if (diet.SumOfTotProt != 0) {
        mix.SP = float(solubleProtein / diet.SumOfTotProt * 100.0);
        mix.ADIP = float(double(diet.SumOfProtC) / diet.SumOfTotProt * 100.0);
        mix.NDIP = float((double(diet.SumOfProtB3) + diet.SumOfProtC) / diet.SumOfTotProt * 100.0);
    } else {
        mix.SP = mix.ADIP = mix.NDIP = 0;
    }

    double nfc = 100.0 - (double(mix.EE) + mix.NDF + mix.Ash + mix.CP - double(mix.NDIP) * mix.CP * 0.01);
    if (!(nfc > 0)) nfc = 0;
    mix.NFC = float(nfc);

    const double nfcSum = double(diet.SumOfCarbA1) + diet.SumOfCarbA2 + diet.SumOfCarbB1 + diet.SumOfCarbB2;
    mix.ChoA1 = float(PercentOfTotal(diet.SumOfCarbA1, nfcSum));
    mix.ChoA2 = float(PercentOfTotal(diet.SumOfCarbA2, nfcSum));
    mix.ChoB1 = float(PercentOfTotal(diet.SumOfCarbB1, nfcSum));
    mix.ChoB2 = float(PercentOfTotal(diet.SumOfCarbB2, nfcSum));

    if (diet.SumOfNDF != 0) {
        mix.peNDF = float(double(diet.SumOfpeNDF) / diet.SumOfNDF * 100.0);
        mix.Lignin = float(double(diet.SumOfLignin) / diet.SumOfNDF * 100.0);
    } else {
        mix.peNDF = mix.Lignin = 0;
    }
}

// The escaped amount of one carbohydrate fraction, and what of it is digested, into the sums.
void AddEscapedCarbohydrate(double escaped, float digestibility, float& digested, float& escapedSum,
                            float& digestedSum) {
    Add(escapedSum, escaped);
    digested = float(ScaleByPercent(digestibility, escaped));
    Add(digestedSum, digested);
}

// One ingredient: its passage factor, fat type, fatty-acid digestion, and the protein and
// carbohydrate fractions degraded, escaped and digested at the ingredient's own rates.
void AddIngredient(const FeedValues& f, DietResult& diet, FeedResult& r, double fibreConstant,
                   MixAccumulators& acc, FeedValues& mix) {
    const double kp = r.RumenPassageRate;
    const double dm = diet.SumOfDryMatter;

    const double effectiveFibre = double(f.peNDF) * f.NDF * 0.01 + fibreConstant;
    if (effectiveFibre != 0) acc.lastPassageFactor = 100.0 / effectiveFibre;
    if (dm != 0) acc.passageFactor += r.DryMatter / dm * acc.lastPassageFactor;

    if (f.FatType == 1 || f.FatType == 2 || f.FatType == 3) ++acc.fatTypeCount[int(f.FatType) - 1];

    for (int k = 0; k < kFattyAcids; ++k) {
        if (diet.SumOfDFA[k] != 0)
            acc.digestedAfterLipolysis[k] += double(r.DFA[k]) * f.DigRF[k] * 0.01;
        else
            acc.digestedAfterLipolysis[k] += f.DigRF[k] * 0.01;
        if (diet.SumOfREFA[k] != 0)
            acc.digestedWithoutLipolysis[k] += double(r.REFA[k]) * f.DigRN[k] * 0.01;
        else
            acc.digestedWithoutLipolysis[k] += f.DigRN[k] * 0.01;
    }

    for (const ProteinFraction& p : kProteinFractions) {
        const double rate = f.*p.rate;
        const double amount = r.*p.amount;
        r.*p.degraded = float(DegradedShare(rate, kp, amount));
        Add(diet.*p.degradedSum, r.*p.degraded);
        r.*p.escaped = float(EscapedShare(rate, kp, amount));
        Add(diet.*p.escapedSum, r.*p.escaped);
        r.*p.digested = float(ScaleByPercent(f.*p.digestibility, r.*p.escaped));
        Add(diet.*p.digestedSum, r.*p.digested);
    }
    r.REPC = r.ProtC;
    Add(diet.SumOfREPC, r.REPC);

    vkt::CalcDegradedCarbohydrate(f, diet, r);
    acc.fermentedGlycerol += r.RFGlycerol;

    AddEscapedCarbohydrate(vkt::EscapeChoA1(f, r), f.ChoA1Dig, r.DigCA1, diet.SumOfRECA1, diet.SumOfDigCA1);
    AddEscapedCarbohydrate(vkt::EscapeChoA2(f, r), f.ChoA2Dig, r.DigCA2, diet.SumOfRECA2, diet.SumOfDigCA2);
    AddEscapedCarbohydrate(vkt::EscapeChoB1(f, r), f.ChoB1Dig, r.DigCB1, diet.SumOfRECB1, diet.SumOfDigCB1);
    AddEscapedCarbohydrate(vkt::EscapeChoB2(f, r), f.ChoB2Dig, r.DigCB2, diet.SumOfRECB2, diet.SumOfDigCB2);
    AddEscapedCarbohydrate(vkt::EscapeChoB3(r), f.ChoB3Dig, r.DigCB3, diet.SumOfRECB3, diet.SumOfDigCB3);
    vkt::EscapeChoC(r);

    if (f.MinAmt < mix.MinAmt) mix.MinAmt = f.MinAmt;
    if (f.MaxAmt > mix.MaxAmt) mix.MaxAmt = f.MaxAmt;
    if (f.Selected != 0) mix.Selected = 1;
}

void SetDigestibilities(const DietResult& diet, FeedValues& mix) {
    mix.ProADig = float(PercentOfTotal(diet.SumOfDigPA, diet.SumOfREPA));
    mix.ProB1Dig = float(PercentOfTotal(diet.SumOfDigPB1, diet.SumOfREPB1));
    mix.ProB2Dig = float(PercentOfTotal(diet.SumOfDigPB2, diet.SumOfREPB2));
    mix.ProB3Dig = float(PercentOfTotal(diet.SumOfDigPB3, diet.SumOfREPB3));
    mix.ProCDig = 0;
    mix.ChoA1Dig = float(PercentOfTotal(diet.SumOfDigCA1, diet.SumOfRECA1));
    mix.ChoA2Dig = float(PercentOfTotal(diet.SumOfDigCA2, diet.SumOfRECA2));
    mix.ChoB1Dig = float(PercentOfTotal(diet.SumOfDigCB1, diet.SumOfRECB1));
    mix.ChoB2Dig = float(PercentOfTotal(diet.SumOfDigCB2, diet.SumOfRECB2));
    mix.ChoB3Dig = float(PercentOfTotal(diet.SumOfDigCB3, diet.SumOfRECB3));
    mix.ChoCDig = 0;
    mix.DigFat = float(PercentOfTotal(diet.SumOfDigFF, diet.SumOfREFat));
}

void SetRates(const DietResult& diet, double kp, double totalFA, double totalRD, double fermentedGlycerol,
              FeedValues& mix) {
    mix.ProARate = float(BackCalcRate(kp, diet.SumOfRDPA, diet.SumOfProtA));
    mix.ProB1Rate = float(BackCalcRate(kp, diet.SumOfRDPB1, diet.SumOfProtB1));
    mix.ProB2Rate = float(BackCalcRate(kp, diet.SumOfRDPB2, diet.SumOfProtB2));
    mix.ProB3Rate = float(BackCalcRate(kp, diet.SumOfRDPB3, diet.SumOfProtB3));
    // The glycerol released by lipolysis is fermented with the A1 sugars, so it belongs to the pool
    // whose degraded share sets the A1 rate; without it a fatty mix comes out above 100 per cent
    // degraded and gets a negative rate.
    mix.ChoA1Rate = float(BackCalcRate(kp, diet.SumOfRDCA1, double(diet.SumOfCarbA1) + fermentedGlycerol));
    mix.ChoA2Rate = float(BackCalcRate(kp, diet.SumOfRDCA2, diet.SumOfCarbA2));
    mix.ChoB1Rate = float(BackCalcRate(kp, diet.SumOfRDCB1, diet.SumOfCarbB1));
    mix.ChoB2Rate = float(BackCalcRate(kp, diet.SumOfRDCB2, diet.SumOfCarbB2));
    mix.ChoB3Rate = float(BackCalcRate(kp, diet.SumOfRDCB3ForMix, diet.SumOfCarbB3));
    mix.LipolysisRate = float(BackCalcRate(kp, totalRD, totalFA));
    for (int k = 0; k < kFattyAcids; ++k)
        mix.Lip[k] = float(BackCalcRate(kp, diet.SumOfRDFA[k], diet.SumOfDietFA[k]));
    mix.AdjFactor = 0;
}

// Ties go to the lower type; a mix of no typed ingredient is type 1.
float MixFatType(const int (&count)[3]) {
    if (count[0] >= count[1] && count[0] >= count[2]) return 1;
    if (count[1] >= count[2]) return 2;
    return 3;
}

void SetFattyAcids(int32_t n, const DietResult& diet, const MixAccumulators& acc, FeedValues& mix) {
    const double total = double(diet.SumOfDryMatter) * mix.TFAdm;
    for (int k = 0; k < kFattyAcids; ++k) {
        mix.FA[k] = total != 0 ? float(diet.SumOfDietFA[k] / total * 10000.0) : 0;
        // Without a flow to weight by, the plain mean of the ingredients' values.
        if (diet.SumOfDFA[k] != 0)
            mix.DigRF[k] = float(acc.digestedAfterLipolysis[k] / diet.SumOfDFA[k] * 100.0);
        else
            mix.DigRF[k] = float(acc.digestedAfterLipolysis[k] * 100.0 / n);
        if (diet.SumOfREFA[k] != 0)
            mix.DigRN[k] = float(acc.digestedWithoutLipolysis[k] / diet.SumOfREFA[k] * 100.0);
        else
            mix.DigRN[k] = float(acc.digestedWithoutLipolysis[k] * 100.0 / n);
    }
}

// Concentrations as the diet's, availabilities as the intake-weighted absorbed fraction: absorbed
// macro minerals are in g and trace minerals in mg, against % and ppm of g of dry matter.
void SetMineralsAndVitamins(const DietResult& diet, FeedValues& mix) {
    const double dm = diet.SumOfDryMatter;
    for (int i = 0; i < kMinerals; ++i) {
        const double m = diet.RationSumOfMin[i];
        if (m != 0 && dm != 0) {
            const double scale = i < kMacroMinerals ? 100.0 : 1000.0;
            mix.Min[i] = diet.RationSumOfMin[i];
            mix.MinAvail[i] = float(diet.RationSumOfMinAbs[i] / m / dm * scale);
        } else {
            mix.Min[i] = 0;
            mix.MinAvail[i] = 0;
        }
    }
    mix.VitaminA = diet.RationSumOfVitA;
    mix.VitaminD = diet.RationSumOfVitD;
    mix.VitaminE = diet.RationSumOfVitE;
}

}  // namespace

extern "C" VKT_EXPORT int32_t MixCalc(int32_t n, UserParameters*, FeedValues* ingredients,
                                      DietResult* dietResult, FeedResult* results, FeedValues* mixResult) {
    if (n == 0) return 1;
    DietResult& diet = *dietResult;
    FeedValues& mix = *mixResult;

    double fibreConstant;
    if (ForagePercentOfMix(n, ingredients, diet, results) >= kForageMixPercent) {
        mix.Forage = 100;
        mix.Concentrate = 0;
        fibreConstant = kForageFibreConstant;
    } else {
        mix.Forage = 0;
        mix.Concentrate = 100;
        fibreConstant = kConcentrateFibreConstant;
    }

    double totalFA, totalRD;
    SetComposition(diet, totalFA, totalRD, mix);

    for (float DietResult::*sum : kWorkingSums) diet.*sum = 0;

    mix.MinAmt = kStartMinAmt;
    mix.MaxAmt = 0;
    mix.Selected = 0;
    MixAccumulators acc;
    if (results != nullptr && ingredients != nullptr)
        for (int32_t j = 0; j < n; ++j)
            AddIngredient(ingredients[j], diet, results[j], fibreConstant, acc, mix);

    SetDigestibilities(diet, mix);

    const double passageRate =
        acc.passageFactor * (mix.Forage != 0 ? diet.ForagePassageRate : diet.GrainPassageRate);
    SetRates(diet, passageRate, totalFA, totalRD, acc.fermentedGlycerol, mix);

    mix.FatType = MixFatType(acc.fatTypeCount);
    SetFattyAcids(n, diet, acc, mix);

    vkt::CalcDigestedAminoAcids(n, ingredients, diet, results);
    for (int k = 0; k < kAminoAcids; ++k)
        mix.AA[k] = float(PercentOfTotal(diet.SumofDigAA[k], diet.SumofDigFP));

    SetMineralsAndVitamins(diet, mix);
    return 0;
}
