// Growth of the rumen bacteria on the degraded carbohydrate, and the nitrogen they need against the
// nitrogen the rumen offers. Fibre (FC) bacteria grow on degraded available NDF; non-fibre (NFC)
// bacteria grow on the degraded sugar, starch and soluble fibre, helped by the peptides they take
// up. Peptides not taken up flow out of the rumen. When nitrogen runs short, growth is cut back
// feed by feed and the fibre the lost growth would have fermented stays undegraded.
#include <cmath>

#include "stages.h"

namespace vkt {

namespace {

// The factor by which a diet low in effective fibre reduces the bacteria's maximum yield: close
// to 1 above about 20 per cent effective NDF, falling steeply below.
double MaxYieldFactor(int32_t n, const FeedValues* feeds, const DietResult& diet, const FeedResult* results) {
    double p = 0;
    if (feeds != nullptr && results != nullptr)
        for (int32_t j = 0; j < n; ++j) p += double(feeds[j].peNDF) * feeds[j].NDF * results[j].DryMatter;
    const double dm = diet.SumOfDryMatter;
    if (dm != 0) p = p / (dm * 100.0);
    const double x = p * 0.01;
    const double c = 1.0 / (1.0 + std::exp(-100.0 * (x - 0.1965127)));
    return c + (1.0 - (0.2036872 - x) * 2.390715) * (1.0 - c);
}

double AdjustFcMaxYield(const UserParameters& params, double factor) {
    return factor * params.FCBacteriaMaxYield;
}

double AdjustNfcMaxYield(const UserParameters& params, double factor) {
    return factor * params.NFCBacteriaMaxYield;
}

// Yield with maintenance: 1 / (KM / kd + 1 / Y), kd as a fraction per hour.
double BacterialYield(double maintRate, double maxYield, double kd) {
    if (maintRate == 0 || kd == 0 || maxYield == 0) return 0;
    const double divisor = maintRate / kd + 1.0 / maxYield;
    return divisor != 0 ? 1.0 / divisor : 0.0;
}

double FcBacterialYield(const UserParameters& params, double maxYield, double kd) {
    return BacterialYield(params.FCBacteriaMaintRate, maxYield, kd);
}

double NfcBacterialYield(const UserParameters& params, double maxYield, double kd) {
    return BacterialYield(params.NFCBacteriaMaintRate, maxYield, kd);
}

// Percentage by which peptides raise the growth of NFC bacteria.
double PeptideImprovement(const DietResult& diet) {
    const double ratio = diet.RumenDegradedRatio;
    if (ratio == 0) return 0;
    return std::exp(0.404 * std::log(ratio) + 1.942);
}

}  // namespace

void CalcBacterialGrowth(const UserParameters& params, int32_t n, const FeedValues* feeds, DietResult& diet,
                         FeedResult* results) {
    diet.SumOfTotBactGrowth = 0;
    diet.SumOfBactGrowthNFC = 0;
    diet.SumOfBactGrowthFC = 0;
    const double factor = MaxYieldFactor(n, feeds, diet, results);
    const double maxYieldFc = AdjustFcMaxYield(params, factor);
    const double maxYieldNfc = AdjustNfcMaxYield(params, factor);
    if (results == nullptr || feeds == nullptr) return;

    const double peptideGain = 1.0 + PeptideImprovement(diet) * 0.01;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        const double yFc = FcBacterialYield(params, maxYieldFc, double(r.ModAvailNDFRate) * 0.01);
        const double yA1 = NfcBacterialYield(params, maxYieldNfc, double(f.ChoA1Rate) * 0.01);
        const double yA2 = NfcBacterialYield(params, maxYieldNfc, double(f.ChoA2Rate) * 0.01);
        const double yB1 = NfcBacterialYield(params, maxYieldNfc, double(f.ChoB1Rate) * 0.01);
        const double yB2 = NfcBacterialYield(params, maxYieldNfc, double(f.ChoB2Rate) * 0.01);

        r.BactGrowthFC = float(yFc * r.RDCB3);
        Add(diet.SumOfBactGrowthFC, r.BactGrowthFC);
        r.BactGrowthNFC = float(peptideGain * (yB2 * r.RDCB2 + yB1 * r.RDCB1 + yA2 * r.RDCA2 + yA1 * r.RDCA1));
        Add(diet.SumOfBactGrowthNFC, r.BactGrowthNFC);
        r.TotBactGrowth = float(double(r.BactGrowthFC) + r.BactGrowthNFC);
        Add(diet.SumOfTotBactGrowth, r.TotBactGrowth);
    }
}

void CalcPeptideUptake(const Animal& animal, const Management& management, const UserParameters& params,
                       DietResult& diet) {
    const double shrunkWeight = animal.CurrentWeight > 0 ? double(animal.CurrentWeight) * 0.96 : 1.0;
    const double liquidPassage = double(diet.SumOfDryMatter) * 0.191 / shrunkWeight + 4.413;
    const double z = 100.0 - liquidPassage != 0 ? 100.0 / (100.0 - liquidPassage) * 100.0 : 0.0;
    const double h = diet.ForagePassageRate != 0 ? diet.SumOfBactGrowthNFC / (double(diet.ForagePassageRate) * 0.24)
                                                 : 0.0;
    // An ionophore slows the peptide uptake by a third.
    const double uptakeRate =
        management.Ionophore != 0 ? double(params.PeptideUptakeRate) * 0.6666667 : double(params.PeptideUptakeRate);

    const double maxUptake = uptakeRate * h * 0.01;               // per hour
    const double degraded = diet.SumOfRDPep * 0.041666668;        // per hour
    const double q = (z * 0.01 - 1.0) * 0.00027777778;
    double t = 0;
    if (degraded > 0 && maxUptake > 0 && q > 0)
        t = std::log(q * degraded / (maxUptake * 0.00027777778) + 1.0) / std::log(q + 1.0) * 0.00027777778;
    double uptake = maxUptake * t;
    if (uptake > degraded) uptake = degraded;

    diet.PeptideUptakePerDay = float(uptake * 24.0);
    diet.PeptidePassagePerDay = float(degraded - uptake != 0 ? (degraded - uptake) * 24.0 : 0.0);
}

void CalcRumenNitrogenBalance(const UserParameters&, int32_t n, DietResult& diet, FeedResult* results) {
    diet.SumOfNitrogenNFCBact = 0;
    diet.SumOfNitrogenFCBact = 0;
    if (results != nullptr) {
        for (int32_t j = 0; j < n; ++j) {
            Add(diet.SumOfNitrogenNFCBact, double(results[j].BactGrowthNFC) * 0.1);
            Add(diet.SumOfNitrogenFCBact, double(results[j].BactGrowthFC) * 0.1);
        }
    }

    diet.PeptideUptakeN = float(double(diet.PeptideUptakePerDay) * 0.16);
    diet.PeptideRqdN = float(double(diet.SumOfBactGrowthNFC) * 0.4166667 * 0.16);
    const double peptides = double(diet.PeptideUptakeN) - diet.PeptideRqdN;
    diet.Peptides = float(peptides < 0 ? 0.0 : peptides);
    diet.DietAmmonia = float(double(diet.SumOfRDPA) * 0.16);

    const double dm = diet.SumOfDryMatter;
    diet.RationCP = float(dm != 0 ? double(diet.SumOfTotProt) * 100.0 / dm : 0.0);
    const double cp = diet.RationCP;
    diet.RecycledAmmonia =
        float((cp * cp * 0.3235 + 121.7 - cp * 12.01) * 0.01 * (double(diet.SumOfTotProt) * 0.16));

    const double ammoniaNfc = double(diet.SumOfBactGrowthNFC) * 0.2125 * 0.16;
    const double ammoniaFc = double(diet.SumOfBactGrowthFC) * 0.625 * 0.16;
    double beforeFc = double(diet.RecycledAmmonia) + diet.DietAmmonia + diet.Peptides - ammoniaNfc;
    if (beforeFc < 0) beforeFc = 0;
    diet.FCRumDiffNH3 = float(beforeFc - ammoniaFc);
    diet.BactNAvail = float(double(diet.PeptideUptakeN) + diet.RecycledAmmonia + diet.DietAmmonia);
    diet.BactNBalance = float(double(diet.BactNAvail) - (ammoniaNfc + diet.PeptideRqdN + ammoniaFc));
}

void CorrectForNitrogenDeficiency(const UserParameters& params, int32_t n, DietResult& diet, FeedResult* results) {
    if (!(diet.BactNBalance < 0)) return;

    // Bacterial mass that the available nitrogen supports.
    const double supported =
        params.CPBacteria != 0 ? double(diet.BactNAvail) * 6.25 / (double(params.CPBacteria) * 0.01) : 0.0;
    const double growthBefore = diet.SumOfTotBactGrowth;

    diet.SumOfBactGrowthFC = 0;
    diet.SumOfBactGrowthNFC = 0;
    diet.SumOfTotBactGrowth = 0;
    diet.SumOfNitrogenFCBact = 0;
    diet.SumOfRDCB3 = 0;
    diet.SumOfRDPB3 = 0;
    if (results == nullptr) return;

    for (int32_t j = 0; j < n; ++j) {
        FeedResult& r = results[j];
        // Feeds without growth keep their values and stay out of the rebuilt sums.
        if (!(r.TotBactGrowth > 0)) continue;
        const double share = growthBefore != 0 ? r.TotBactGrowth / growthBefore : 0.0;
        const double excess = r.TotBactGrowth - supported * share;
        const double fcShare = double(r.BactGrowthFC) / r.TotBactGrowth;

        const double lostFc = excess * fcShare;
        r.BactGrowthFC = float(r.BactGrowthFC - lostFc);
        Add(diet.SumOfBactGrowthFC, r.BactGrowthFC);
        r.BactGrowthNFC = float(r.BactGrowthNFC - excess * (1.0 - fcShare));
        Add(diet.SumOfBactGrowthNFC, r.BactGrowthNFC);
        r.TotBactGrowth = float(double(r.BactGrowthFC) + r.BactGrowthNFC);
        Add(diet.SumOfTotBactGrowth, r.TotBactGrowth);
        Add(diet.SumOfNitrogenFCBact, double(r.BactGrowthFC) * 0.1);

        // Fibre the lost FC growth would have fermented at the feed's remaining yield.
        double lostB3 = 0;
        if (r.RDCB3 != 0) {
            const double yield = double(r.BactGrowthFC) / r.RDCB3;
            if (yield > 0) lostB3 = lostFc / yield;
        }
        r.RDCB3 = float(r.RDCB3 - lostB3);
        Add(diet.SumOfRDCB3, r.RDCB3);
        r.undegProtB3 = float(r.DryMatter > 0 ? double(r.ProtB3) / r.DryMatter * lostB3 : 0.0);
        const double b3 = double(r.RDPB3) - r.undegProtB3;
        r.RDPB3 = float(b3 > 0 ? b3 : 0.0);
        Add(diet.SumOfRDPB3, r.RDPB3);
    }
}

void RemovePeptidePassage(int32_t n, DietResult& diet, FeedResult* results) {
    if (results == nullptr) {
        diet.SumOfRDPB1 = diet.SumOfRDPB2 = diet.SumOfRDPB3 = 0;
        return;
    }
    const double passing = diet.PeptidePassagePerDay;
    const double peptides = diet.SumOfRDPep;
    const bool hasB1 = diet.SumOfRDPB1 > 0, hasB2 = diet.SumOfRDPB2 > 0, hasB3 = diet.SumOfRDPB3 > 0;

    // Each feed loses passing peptides in proportion to its share; a trace stays in every feed.
    auto remaining = [&](float degraded, bool hasAny) {
        double v = hasAny && peptides != 0 ? degraded - degraded / peptides * passing : 0.0;
        return float(v > 0 ? v : 0.001);
    };
    double b1 = 0, b2 = 0, b3 = 0;
    for (int32_t j = 0; j < n; ++j) {
        FeedResult& r = results[j];
        r.RDPB1 = remaining(r.RDPB1, hasB1);
        r.RDPB2 = remaining(r.RDPB2, hasB2);
        r.RDPB3 = remaining(r.RDPB3, hasB3);
        b1 += r.RDPB1;
        b2 += r.RDPB2;
        b3 += r.RDPB3;
    }
    diet.SumOfRDPB1 = float(b1);
    diet.SumOfRDPB2 = float(b2);
    diet.SumOfRDPB3 = float(b3);
}

}  // namespace vkt
