// Everything that leaves the rumen towards the intestine: feed protein, carbohydrate, fat, fatty
// acids, glycerol, pigment, ash and amino acids that escape degradation, and the bacteria grown in
// the rumen split into their components. A fraction with degradation rate kd and passage rate kp
// escapes in the share kp / (kd + kp).
#include <cmath>
#include <limits>

#include "stages.h"

namespace vkt {

namespace {

// amount x kp / (rate + kp), 0 when the rates cancel.
double Escaped(double rate, double amount, double kp) {
    const double divisor = rate + kp;
    return divisor != 0 ? amount * kp / divisor : 0.0;
}

void CalcEscapeProtein(const UserParameters& params, int32_t n, const FeedValues* feeds, DietResult& diet,
                       FeedResult* results) {
    diet.SumOfREPA = diet.SumOfREPB1 = diet.SumOfREPB2 = diet.SumOfREPB3 = 0;
    diet.SumOfREPC = diet.SumOfREPep = diet.SumOfRETP = 0;
    if (feeds == nullptr || results == nullptr) return;

    const double passing = diet.PeptidePassagePerDay;
    const double peptides = diet.SumOfRDPep;
    const double liquidPassage = diet.PredictedLiquidPassageRate;
    // Mixes g of NFC bacteria with a rate on purpose; it leaves only a trace of peptides escaping.
    const double peptideDivisor = double(diet.SumOfBactGrowthNFC) * params.PeptideUptakeRate + liquidPassage;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        const double kp = r.RumenPassageRate;
        double a = Escaped(f.ProARate, r.ProtA, kp);
        double b1 = Escaped(f.ProB1Rate, r.ProtB1, kp);
        double b2 = Escaped(f.ProB2Rate, r.ProtB2, kp);
        double b3 = Escaped(f.ProB3Rate, r.ProtB3, kp);
        // Peptides that flow out, and the B3 protein a nitrogen deficit left undegraded.
        if (peptides > 0) {
            b1 += r.RDPB1 / peptides * passing;
            b2 += r.RDPB2 / peptides * passing;
            b3 += r.RDPB3 / peptides * passing + r.undegProtB3;
        }
        r.REPA = float(a);
        r.REPB1 = float(b1);
        r.REPB2 = float(b2);
        r.REPB3 = float(b3);
        r.REPC = r.ProtC;
        Add(diet.SumOfREPA, r.REPA);
        Add(diet.SumOfREPB1, r.REPB1);
        Add(diet.SumOfREPB2, r.REPB2);
        Add(diet.SumOfREPB3, r.REPB3);
        Add(diet.SumOfREPC, r.REPC);

        r.REPep = float(peptideDivisor != 0 ? double(r.RDPep) * liquidPassage / peptideDivisor : 0.0);
        Add(diet.SumOfREPep, r.REPep);
        r.RETP = float(double(r.REPA) + r.REPB1 + r.REPB2 + r.REPB3 + r.REPep);
        Add(diet.SumOfRETP, r.RETP);
        r.undegProt = float(r.TotProt != 0 ? (double(r.RETP) + r.REPC) / r.TotProt * 100.0 : 0.0);
    }
}

void CalcEscapeCarbohydrate(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    diet.SumOfRECA1 = diet.SumOfRECA2 = diet.SumOfRECB1 = diet.SumOfRECB2 = diet.SumOfRECB3 = 0;
    if (feeds == nullptr || results == nullptr) return;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        const double a1 = EscapeChoA1(f, r);
        const double a2 = EscapeChoA2(f, r);
        const double b1 = EscapeChoB1(f, r);
        const double b2 = EscapeChoB2(f, r);
        const double b3 = EscapeChoB3(r);
        EscapeChoC(r);
        r.REAsh = float(double(f.Ash) * r.DryMatter * 0.01);
        Add(diet.SumOfRECA1, a1);
        Add(diet.SumOfRECA2, a2);
        Add(diet.SumOfRECB1, b1);
        Add(diet.SumOfRECB2, b2);
        Add(diet.SumOfRECB3, b3);
    }
}

// The same slowing of lipolysis as in the rumen's degradation: with no diet dry matter it is not a
// number and the caller writes nothing.
double LipolysisSlowing(const FeedResult& r, const FeedValues& f, double dietDryMatter) {
    if (dietDryMatter == 0) return std::numeric_limits<double>::quiet_NaN();
    return std::exp(-(double(r.DryMatter) / dietDryMatter) * f.AdjFactor * f.TFAdm);
}

float EscapeFattyAcid(const FeedValues& f, double slowing, FeedResult& r, int k) {
    const double kp = r.RumenPassageRate;
    const double rate = slowing * f.Lip[k];
    const double divisor = rate + kp;
    if (!std::isnan(divisor) && divisor != 0) r.REFA[k] = float(kp / divisor * r.DietFA[k]);
    return r.REFA[k];
}

void CalcEscapeFattyAcids(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    diet.SumOfREFat = 0;
    diet.SumOfREGlycerol = 0;
    diet.SumOfREPigment = 0;
    for (float& sum : diet.SumOfREFA) sum = 0;
    if (feeds == nullptr || results == nullptr) return;

    // Feed by feed; each sum takes the feeds in their order.
    float sums[kFattyAcids] = {};
    float fat = 0, glycerolSum = 0, pigmentSum = 0;
    const double dm = diet.SumOfDryMatter;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        const double slowing = LipolysisSlowing(r, f, dm);
        for (int k = 0; k < kFattyAcids; ++k) Add(sums[k], EscapeFattyAcid(f, slowing, r, k));

        // All feed fat leaves the rumen; lipolysis only changes its form.
        r.REFat = r.Fat;
        Add(fat, r.REFat);

        const double d = r.DryMatter;
        const double kp = r.RumenPassageRate;
        const double glycerol = d * f.Glycerol * 0.01;
        const double rate = dm != 0 ? std::exp(-(d / dm) * f.TFAdm * f.AdjFactor) * f.LipolysisRate : 0.0;
        r.REGlycerol = float(Escaped(rate, glycerol, kp));
        r.REPigment = float(double(f.Pigment) * d * 0.01);
        Add(glycerolSum, r.REGlycerol);
        Add(pigmentSum, r.REPigment);
    }
    for (int k = 0; k < kFattyAcids; ++k) diet.SumOfREFA[k] = sums[k];
    diet.SumOfREFat = fat;
    diet.SumOfREGlycerol = glycerolSum;
    diet.SumOfREPigment = pigmentSum;
}

float EscapeAminoAcid(const FeedValues& f, FeedResult& r, int k) {
    r.REAA[k] = float((double(r.REPC) + r.REPB3 + r.REPB2) * f.AA[k] * 0.01);
    return r.REAA[k];
}

void CalcEscapeAminoAcids(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    for (float& sum : diet.SumOfREAA) sum = 0;
    if (feeds == nullptr || results == nullptr) return;
    // Feed by feed; each amino acid's sum takes the feeds in their order.
    float sums[kAminoAcids] = {};
    for (int32_t j = 0; j < n; ++j)
        for (int k = 0; k < kAminoAcids; ++k) Add(sums[k], EscapeAminoAcid(feeds[j], results[j], k));
    for (int k = 0; k < kAminoAcids; ++k) diet.SumOfREAA[k] = sums[k];
}

void CalcBacterialComposition(const UserParameters& params, int32_t n, DietResult& diet,
                              FeedResult* results) {
    diet.SumOfREBTP = diet.SumOfREBTPFromFC = diet.SumOfREBTPFromNFC = diet.SumOfREBCW = 0;
    if (results == nullptr || n <= 0) return;
    for (int32_t j = 0; j < n; ++j) {
        FeedResult& r = results[j];
        const double growth = r.TotBactGrowth;
        const double crudeProtein = growth * params.CPBacteria * 0.01;
        r.REBTP = float(crudeProtein * params.BacteriaTrueProtein * 0.01);
        r.REBNA = float(crudeProtein * params.BacteriaNucleicAcid * 0.01);
        r.REBCW = float(crudeProtein * params.BacteriaCellWall * 0.01);
        r.REBC = float(double(params.CHBacteria) * 0.01 * growth);
        r.REBFat = float(double(params.FatBacteria) * 0.01 * growth);
        r.REBAsh = float(double(params.AshBacteria) * 0.01 * growth);
        Add(diet.SumOfREBTP, r.REBTP);
        Add(diet.SumOfREBTPFromFC,
            double(params.BacteriaTrueProtein) * r.BactGrowthFC * params.CPBacteria * 0.0001);
        Add(diet.SumOfREBTPFromNFC,
            double(r.BactGrowthNFC) * params.BacteriaTrueProtein * params.CPBacteria * 0.0001);
        Add(diet.SumOfREBCW, r.REBCW);
    }
}

}  // namespace

// Each escape operation writes its fraction only when its divisor is not 0 and returns the
// fraction as it then stands; the mix calculation reuses them.

namespace {

// kp x NFCg x share x 0.01 / (rate + kp) into the fraction; with glycerol, the glycerol freed in
// the rumen escapes with the fraction at its rate: kp x (NFCg x share x 0.01 + glycerol) / (rate + kp).
float EscapeNfcFraction(const FeedValues& f, FeedResult& r, float share, float rate, float& fraction,
                        const float* glycerol = nullptr) {
    const double kp = r.RumenPassageRate;
    const double divisor = double(rate) + kp;
    const double nfcG = double(f.NFC) * r.DryMatter * 0.01;
    if (divisor == 0) return fraction;
    fraction = float(glycerol ? kp * (nfcG * share * 0.01 + *glycerol) / divisor
                              : kp * nfcG * share * 0.01 / divisor);
    return fraction;
}

}  // namespace

float EscapeChoA1(const FeedValues& f, FeedResult& r) {
    return EscapeNfcFraction(f, r, f.ChoA1, f.ChoA1Rate, r.RECA1, &r.RFGlycerol);
}

float EscapeChoA2(const FeedValues& f, FeedResult& r) {
    return EscapeNfcFraction(f, r, f.ChoA2, f.ChoA2Rate, r.RECA2);
}

float EscapeChoB1(const FeedValues& f, FeedResult& r) {
    return EscapeNfcFraction(f, r, f.ChoB1, f.ChoB1Rate, r.RECB1);
}

float EscapeChoB2(const FeedValues& f, FeedResult& r) {
    return EscapeNfcFraction(f, r, f.ChoB2, f.ChoB2Rate, r.RECB2);
}

float EscapeChoB3(FeedResult& r) {
    const double kp = r.RumenPassageRate;
    const double divisor = double(r.ModAvailNDFRate) + kp;
    // Available NDF that a nitrogen deficit left undegraded.
    const double undegraded = r.ProtB3 != 0 ? double(r.undegProtB3) * r.DryMatter / r.ProtB3 : 0.0;
    if (divisor != 0) r.RECB3 = float(undegraded + kp * r.CarbB3 / divisor);
    return r.RECB3;
}

float EscapeChoC(FeedResult& r) {
    r.RECC = r.CarbC;
    return r.RECC;
}

void CalcRumenEscape(const Animal& animal, const UserParameters& params, int32_t n, const FeedValues* feeds,
                     DietResult& diet, FeedResult* results) {
    const double shrunkWeight = double(animal.CurrentWeight) * 0.96;
    diet.PredictedLiquidPassageRate =
        float(shrunkWeight != 0 ? double(diet.SumOfDryMatter) * 0.191 / shrunkWeight + 4.413 : 0.0);

    CalcEscapeProtein(params, n, feeds, diet, results);
    CalcEscapeCarbohydrate(n, feeds, diet, results);
    CalcEscapeFattyAcids(n, feeds, diet, results);
    CalcEscapeAminoAcids(n, feeds, diet, results);
    CalcBacterialComposition(params, n, diet, results);
}

}  // namespace vkt
