// The rumen-degradation, escape and digestion operations that the mix calculation runs again on its
// ingredients. They are weak definitions: where the stage files that own these operations are linked
// in, theirs are used and these drop out, so one set of formulas serves both the model run and the mix.
#include "stages.h"

#define VKT_WEAK __attribute__((weak))

namespace vkt {

namespace {

double Quotient(double a, double b) {
    return b != 0 ? a / b : 0;
}

double NonFibreGrams(const FeedValues& f, const FeedResult& r) {
    return double(f.NFC) * r.DryMatter * 0.01;
}

float DigestAminoAcid(const FeedValues& f, FeedResult& r, int k) {
    r.DigAA[k] = float(double(f.AA[k]) * r.DigFP * 0.01);
    return r.DigAA[k];
}

// An escaped fraction: written only when rate + kp is not 0; returns the element either way.
float Escape(float& element, double kp, double amount, double rate) {
    if (rate + kp != 0) element = float(kp * amount / (rate + kp));
    return element;
}

}  // namespace

VKT_WEAK void CalcDegradedCarbohydrate(const FeedValues& f, DietResult& diet, FeedResult& r) {
    const double kp = r.RumenPassageRate;
    const double nfcG = NonFibreGrams(f, r);
    const auto degraded = [kp](double rate, double amount) {
        const double v = Quotient(rate * amount, rate + kp);
        return float(v < 0 ? 0 : v);
    };

    r.RFGlycerol =
        float(Quotient(double(r.DryMatter) * f.Glycerol * 0.01 * f.LipolysisRate, f.LipolysisRate + kp));
    r.RDCA1 = degraded(f.ChoA1Rate, nfcG * f.ChoA1 * 0.01 + r.RFGlycerol);
    r.RDCA2 = degraded(f.ChoA2Rate, nfcG * f.ChoA2 * 0.01);
    r.RDCB1 = degraded(f.ChoB1Rate, nfcG * f.ChoB1 * 0.01);
    r.RDCB2 = degraded(f.ChoB2Rate, nfcG * f.ChoB2 * 0.01);
    r.RDCB3 = degraded(r.ModAvailNDFRate, r.CarbB3);
    r.RDCC = 0;

    if (double(f.ChoB3Rate) + kp != 0)
        diet.SumOfRDCB3ForMix =
            float(diet.SumOfRDCB3ForMix + double(f.ChoB3Rate) * r.CarbB3 / (double(f.ChoB3Rate) + kp));
    diet.SumOfRDCA1 = float(double(diet.SumOfRDCA1) + r.RDCA1);
    diet.SumOfRDCA2 = float(double(diet.SumOfRDCA2) + r.RDCA2);
    diet.SumOfRDCB1 = float(double(diet.SumOfRDCB1) + r.RDCB1);
    diet.SumOfRDCB2 = float(double(diet.SumOfRDCB2) + r.RDCB2);
    diet.SumOfRDCB3 = float(double(diet.SumOfRDCB3) + r.RDCB3);
    diet.SumOfRDCC = float(double(diet.SumOfRDCC) + r.RDCC);
}

VKT_WEAK float EscapeChoA1(const FeedValues& f, FeedResult& r) {
    return Escape(r.RECA1, r.RumenPassageRate, NonFibreGrams(f, r) * f.ChoA1 * 0.01 + r.RFGlycerol,
                  f.ChoA1Rate);
}

VKT_WEAK float EscapeChoA2(const FeedValues& f, FeedResult& r) {
    return Escape(r.RECA2, r.RumenPassageRate, NonFibreGrams(f, r) * f.ChoA2 * 0.01, f.ChoA2Rate);
}

VKT_WEAK float EscapeChoB1(const FeedValues& f, FeedResult& r) {
    return Escape(r.RECB1, r.RumenPassageRate, NonFibreGrams(f, r) * f.ChoB1 * 0.01, f.ChoB1Rate);
}

VKT_WEAK float EscapeChoB2(const FeedValues& f, FeedResult& r) {
    return Escape(r.RECB2, r.RumenPassageRate, NonFibreGrams(f, r) * f.ChoB2 * 0.01, f.ChoB2Rate);
}

// Available NDF passing out, plus what a nitrogen deficit left undegraded.
VKT_WEAK float EscapeChoB3(FeedResult& r) {
    const double kp = r.RumenPassageRate;
    const double divisor = double(r.ModAvailNDFRate) + kp;
    if (divisor != 0) {
        const double undegraded = Quotient(double(r.undegProtB3) * r.DryMatter, r.ProtB3);
        r.RECB3 = float(undegraded + kp * r.CarbB3 / divisor);
    }
    return r.RECB3;
}

VKT_WEAK float EscapeChoC(FeedResult& r) {
    r.RECC = r.CarbC;
    return r.RECC;
}

VKT_WEAK void CalcDigestedAminoAcids(int32_t n, const FeedValues* feeds, DietResult& diet,
                                     FeedResult* results) {
    for (int k = 0; k < kAminoAcids; ++k) {
        diet.SumofDigAA[k] = 0;
        if (feeds == nullptr || results == nullptr) continue;
        for (int32_t j = 0; j < n; ++j)
            diet.SumofDigAA[k] = float(double(diet.SumofDigAA[k]) + DigestAminoAcid(feeds[j], results[j], k));
    }
}

}  // namespace vkt
