// What happens to each feed in the rumen before the bacteria grow: passage rates, the rumen pH
// with its effect on fibre digestion, and the share of every protein, carbohydrate and fatty-acid
// fraction degraded there. A fraction with degradation rate kd and passage rate kp is degraded in
// the share kd / (kd + kp).
#include <cmath>
#include <limits>

#include "stages.h"

namespace vkt {

namespace {

// rate x amount / (rate + kp), 0 when the rates cancel.
double Degraded(double rate, double amount, double kp) {
    const double divisor = rate + kp;
    return divisor != 0 ? rate * amount / divisor : 0.0;
}

double FloorAtZero(double value) { return value < 0 ? 0.0 : value; }

double SumForageDryMatter(int32_t n, const FeedValues* feeds, const FeedResult* results) {
    if (feeds == nullptr || results == nullptr || n <= 0) return 0;
    double sum = 0;
    for (int32_t j = 0; j < n; ++j) sum += double(results[j].DryMatter) * feeds[j].Forage;
    return sum;
}

double CalcPassageRate(const FeedValues& f, FeedResult& r, double foragePassageRate, double grainPassageRate) {
    const double effectiveNdf = double(f.peNDF) * f.NDF * 0.01;
    if (f.Forage != 0) {
        const double divisor = effectiveNdf + 70;
        r.RumenPassageRate = float(divisor != 0 ? 100.0 / divisor * foragePassageRate : 0.0);
    } else if (grainPassageRate != 0) {
        const double divisor = effectiveNdf + 90;
        r.RumenPassageRate = float(divisor != 0 ? grainPassageRate * 100.0 / divisor : 0.0);
    }
    // Otherwise the passage rate keeps the caller's cleared value.
    return r.RumenPassageRate;
}

// Yield of the fibre bacteria at the diet's pH (relY_SC scales their maximum yield).
double FibreBacteriaYieldAtPh(const FeedValues& f, const UserParameters& params, const DietResult& diet) {
    if (f.ChoB3Rate == 0) return 0;
    const double kd = double(f.ChoB3Rate) * 0.01;
    const double km = params.FCBacteriaMaintRate;
    const double yg = params.FCBacteriaMaxYield;
    double v = kd - yg * km;
    if (v == 0) return 0;
    if (yg != 0) v = km / v + 1.0 / yg;
    return v != 0 ? diet.relY_SC / v : 0.0;
}

// The divisor by which a low pH slows fibre digestion; the same for every feed of the diet.
double PhSlowing(const DietResult& diet) {
    const double ph = diet.PredictedRumenPH;
    return 1.0 + std::exp(-35.0 * (ph - 5.6992));
}

void CalcModifiedNdfRate(const FeedValues& f, const DietResult& diet, double phSlowing, FeedResult& r) {
    const double mPrime = diet.mPrime;
    const double ygPrime = diet.YgPrime;
    const double yPrime = r.YPrime;
    const double g = ygPrime - yPrime;
    const double c = g != 0 ? (mPrime * ygPrime + mPrime * ygPrime * yPrime / g) * 100.0 : 0.0;
    if (f.ChoB3Rate == 0) {
        r.ModAvailNDFRate = 0;
    } else {
        r.ModAvailNDFRate = float(c / phSlowing);
    }
    // A low pH only slows fibre digestion, never speeds it beyond the feed's own rate.
    if (r.ModAvailNDFRate > f.ChoB3Rate) r.ModAvailNDFRate = f.ChoB3Rate;
}

void CalcDegradedProtein(const FeedValues& f, DietResult& diet, FeedResult& r) {
    const double kp = r.RumenPassageRate;
    r.RDPA = float(FloorAtZero(Degraded(f.ProARate, r.ProtA, kp)));
    r.RDPB1 = float(FloorAtZero(Degraded(f.ProB1Rate, r.ProtB1, kp)));
    r.RDPB2 = float(FloorAtZero(Degraded(f.ProB2Rate, r.ProtB2, kp)));
    r.RDPB3 = float(FloorAtZero(Degraded(f.ProB3Rate, r.ProtB3, kp)));
    Add(diet.SumOfRDPA, r.RDPA);
    Add(diet.SumOfRDPB1, r.RDPB1);
    Add(diet.SumOfRDPB2, r.RDPB2);
    Add(diet.SumOfRDPB3, r.RDPB3);
    r.RDPep = float(double(r.RDPB1) + r.RDPB2 + r.RDPB3);
    Add(diet.SumOfRDPep, r.RDPep);
    r.RumenDegradedProtein = float(double(r.RDPep) + r.RDPA);
    Add(diet.SumOfRumenDegradedProtein, r.RumenDegradedProtein);
}

// Lipolysis slows in a feed that brings much fat into the diet: each fatty acid's rate is its own
// times this factor. The share divides by the diet's dry matter unguarded: with none the factor is
// not a number and the caller writes nothing.
double LipolysisSlowing(const FeedResult& r, const FeedValues& f, double dietDryMatter) {
    if (dietDryMatter == 0) return std::numeric_limits<double>::quiet_NaN();
    return std::exp(-(double(r.DryMatter) / dietDryMatter) * f.AdjFactor * f.TFAdm);
}

float DegradeFattyAcid(const FeedValues& f, double slowing, FeedResult& r, int k) {
    const double rate = slowing * f.Lip[k];
    const double divisor = rate + r.RumenPassageRate;
    if (!std::isnan(divisor) && divisor != 0) r.RDFA[k] = float(rate * r.DietFA[k] / divisor);
    return r.RDFA[k];
}

}  // namespace

void CalcDegradedCarbohydrate(const FeedValues& f, DietResult& diet, FeedResult& r) {
    const double kp = r.RumenPassageRate;
    const double d = r.DryMatter;
    const double nfcG = double(f.NFC) * d * 0.01;

    const double glycerol = d * f.Glycerol * 0.01;
    r.RFGlycerol = float(Degraded(f.LipolysisRate, glycerol, kp));
    // Glycerol fermented in the rumen joins the sugars.
    r.RDCA1 = float(FloorAtZero(Degraded(f.ChoA1Rate, nfcG * f.ChoA1 * 0.01 + r.RFGlycerol, kp)));
    r.RDCA2 = float(FloorAtZero(Degraded(f.ChoA2Rate, nfcG * f.ChoA2 * 0.01, kp)));
    r.RDCB1 = float(FloorAtZero(Degraded(f.ChoB1Rate, nfcG * f.ChoB1 * 0.01, kp)));
    r.RDCB2 = float(FloorAtZero(Degraded(f.ChoB2Rate, nfcG * f.ChoB2 * 0.01, kp)));
    r.RDCB3 = float(FloorAtZero(Degraded(r.ModAvailNDFRate, r.CarbB3, kp)));
    r.RDCC = 0;

    // The mix calculation needs the fibre degraded at the feed's own rate, before the pH slows it.
    if (double(f.ChoB3Rate) + kp != 0) Add(diet.SumOfRDCB3ForMix, Degraded(f.ChoB3Rate, r.CarbB3, kp));
    Add(diet.SumOfRDCA1, r.RDCA1);
    Add(diet.SumOfRDCA2, r.RDCA2);
    Add(diet.SumOfRDCB1, r.RDCB1);
    Add(diet.SumOfRDCB2, r.RDCB2);
    Add(diet.SumOfRDCB3, r.RDCB3);
    Add(diet.SumOfRDCC, r.RDCC);
}

void CalcRumenDegradation(const Animal& animal, const UserParameters& params, int32_t n, const FeedValues* feeds,
                          DietResult& diet, FeedResult* results) {
    diet.SumOfRDPA = diet.SumOfRDPB1 = diet.SumOfRDPB2 = diet.SumOfRDPB3 = diet.SumOfRDPep = 0;
    diet.SumOfRumenDegradedProtein = 0;
    diet.SumOfRDCA1 = diet.SumOfRDCA2 = diet.SumOfRDCB1 = diet.SumOfRDCB2 = diet.SumOfRDCB3 = diet.SumOfRDCC = 0;
    // SumOfRDCB3ForMix is only added to: the caller's cleared record starts it.

    const double dm = diet.SumOfDryMatter;
    diet.ForageInRation = float(dm != 0 ? SumForageDryMatter(n, feeds, results) / dm : 0.0);

    const double forageShare = diet.ForageInRation;
    const double metabolicWeight = std::pow(double(animal.CurrentWeight), 0.75);
    diet.ForagePassageRate =
        float(metabolicWeight != 0 ? dm * 0.022 / metabolicWeight + forageShare * forageShare * 0.0002 + 0.38 : 0.0);
    diet.GrainPassageRate = float(double(diet.ForagePassageRate) * 1.45 - 0.424);

    // Physically effective NDF as a fraction of the diet's dry matter sets the rumen pH.
    const double e = dm != 0 ? diet.SumOfpeNDFSupplied / (dm * 10.0) : 0.0;
    const double l = 1.0 / (1.0 + std::exp(-282.77726 * (e - 0.2429614)));
    diet.PredictedRumenPH = float((4.26014 * e + 5.418454) * (1.0 - l) + 6.459806 * l);

    const double ph = diet.PredictedRumenPH;
    diet.mPrime = float(0.1409 - 0.0135 * ph);
    diet.YgPrime = float(0.0752 * ph - 0.1058);
    const double a = (1.0 - std::exp(-5.624 * (ph - 5.7))) * 1.0032102728731942;
    const double m = 1.0 / (1.0 + std::exp(-8.9094 * (ph - 5.5832)));
    const double p = 1.0 / (1.0 + std::exp(-20.0 * (ph - 5.6988)));
    diet.relY_SC = float(p * (m * a + 1.0 - m));

    if (feeds != nullptr && results != nullptr) {
        const double phSlowing = PhSlowing(diet);
        for (int32_t j = 0; j < n; ++j) {
            const FeedValues& f = feeds[j];
            FeedResult& r = results[j];
            CalcPassageRate(f, r, diet.ForagePassageRate, diet.GrainPassageRate);
            r.YPrime = float(FibreBacteriaYieldAtPh(f, params, diet));
            CalcModifiedNdfRate(f, diet, phSlowing, r);
            CalcDegradedProtein(f, diet, r);
            CalcDegradedCarbohydrate(f, diet, r);
        }
    }

    // Peptides against peptides plus degraded non-fibre carbohydrate; the benefit levels off at 18.
    const double s = double(diet.SumOfRDCB2) + diet.SumOfRDCA2 + diet.SumOfRDCB1 + diet.SumOfRDCA1 + diet.SumOfRDPep;
    double ratio = s != 0 ? diet.SumOfRDPep / s * 100.0 : 0.0;
    if (ratio > 18) ratio = 18;
    diet.RumenDegradedRatio = float(ratio);
}

void CalcRumenFattyAcidDegradation(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    diet.SumOfTotalNEFA = 0;
    for (float& sum : diet.SumOfRDFA) sum = 0;
    if (feeds == nullptr || results == nullptr) return;

    // Feed by feed, each fatty acid's sum still takes the feeds in their order.
    float sums[kFattyAcids] = {};
    const double dm = diet.SumOfDryMatter;
    for (int32_t j = 0; j < n; ++j) {
        const double slowing = LipolysisSlowing(results[j], feeds[j], dm);
        for (int k = 0; k < kFattyAcids; ++k) Add(sums[k], DegradeFattyAcid(feeds[j], slowing, results[j], k));
    }
    // The total takes them fatty acid by fatty acid, each over the feeds.
    float total = 0;
    for (int k = 0; k < kFattyAcids; ++k) {
        diet.SumOfRDFA[k] = sums[k];
        for (int32_t j = 0; j < n; ++j) Add(total, results[j].RDFA[k]);
    }
    diet.SumOfTotalNEFA = total;
}

}  // namespace vkt
