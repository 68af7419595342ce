// What left the rumen, digested in the intestine: feed and bacterial protein, carbohydrate and fat,
// the fatty acids after biohydrogenation and bacterial synthesis, and the amino acids of the
// digested feed protein; then the amino acids and protein of mobilised body tissue.
#include <cmath>

#include "stages.h"

namespace vkt {

namespace {

// Body protein mobilised per kg of live weight lost, g.
constexpr double kTissueProteinPerKg = -187.5;

void DigestProteinFractions(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    diet.SumOfDigPA = 0;
    diet.SumOfDigPB1 = 0;
    diet.SumOfDigPB2 = 0;
    diet.SumOfDigPB3 = 0;
    diet.SumofDigFP = 0;
    diet.SumOfDigBTP = 0;
    diet.SumOfDigBNA = 0;
    if (feeds == nullptr || results == nullptr) return;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        r.DigPA = float(double(f.ProADig) * 0.01 * r.REPA);
        r.DigPB1 = float(double(f.ProB1Dig) * 0.01 * r.REPB1);
        r.DigPB2 = float(double(f.ProB2Dig) * 0.01 * r.REPB2);
        r.DigPB3 = float(double(f.ProB3Dig) * 0.01 * r.REPB3);
        // Escaped peptides and C protein are not digested.
        r.DigFP = float(double(r.DigPA) + r.DigPB1 + r.DigPB2 + r.DigPB3);
        r.DigBTP = r.REBTP;
        r.DigBNA = r.REBNA;
        r.DigP = float(double(r.DigBNA) + r.DigFP + r.DigBTP);

        Add(diet.SumOfDigPA, r.DigPA);
        Add(diet.SumOfDigPB1, r.DigPB1);
        Add(diet.SumOfDigPB2, r.DigPB2);
        Add(diet.SumOfDigPB3, r.DigPB3);
        Add(diet.SumofDigFP, r.DigFP);
        Add(diet.SumOfDigBTP, r.DigBTP);
        Add(diet.SumOfDigBNA, r.DigBNA);
    }
}

void DigestCarbohydrateFractions(const UserParameters& params, int32_t n, const FeedValues* feeds,
                                 DietResult& diet, FeedResult* results) {
    diet.SumOfDigCA1 = 0;
    diet.SumOfDigCA2 = 0;
    diet.SumOfDigCB1 = 0;
    diet.SumOfDigCB2 = 0;
    diet.SumOfDigCB3 = 0;
    if (feeds == nullptr || results == nullptr) return;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        r.DigCA1 = float(double(f.ChoA1Dig) * 0.01 * r.RECA1);
        r.DigCA2 = float(double(f.ChoA2Dig) * 0.01 * r.RECA2);
        r.DigCB1 = float(double(f.ChoB1Dig) * 0.01 * r.RECB1);
        r.DigCB2 = float(double(f.ChoB2Dig) * 0.01 * r.RECB2);
        r.DigCB3 = float(double(f.ChoB3Dig) * 0.01 * r.RECB3);
        r.DigBC = float(double(params.BactCarbRate) * 0.01 * r.REBC);
        // Escaped unavailable fibre is not digested.
        r.DigC = float(double(r.DigCA1) + r.DigCA2 + r.DigCB1 + r.DigCB2 + r.DigCB3 + r.DigBC);
        r.DigBF = float(double(params.BactFatRate) * 0.01 * r.REBFat);

        Add(diet.SumOfDigCA1, r.DigCA1);
        Add(diet.SumOfDigCA2, r.DigCA2);
        Add(diet.SumOfDigCB1, r.DigCB1);
        Add(diet.SumOfDigCB2, r.DigCB2);
        Add(diet.SumOfDigCB3, r.DigCB3);
    }
}

// Kilograms of dry matter in the diet, and the fatty acids released by lipolysis per kg of it.
double DietDryMatterKg(const DietResult& diet) {
    return double(diet.SumOfDryMatter) * 0.001;
}

double ReleasedFattyAcidsPerKg(const DietResult& diet) {
    // A diet without dry matter releases nothing to speak of; without this the rates below
    // would be 0/0 and every biohydrogenated fatty acid of the run not a number.
    return Quotient(diet.SumOfTotalNEFA, DietDryMatterKg(diet));
}

// Biohydrogenation rates, per cent per hour, which fall as the diet releases more fatty acids; the
// same for every feed of the diet.
struct BiohydrogenationRates {
    double c18_3, c18_1t, c16_1;
};

BiohydrogenationRates RatesOfBiohydrogenation(const DietResult& diet) {
    const double nefa = ReleasedFattyAcidsPerKg(diet);
    return {500.0 * std::exp(-0.018788438 * nefa), 54.461895 * std::exp(-0.022844773 * nefa),
            300.0 * std::exp(-0.030486193 * nefa)};
}

// The released fatty acids of one feed that pass on, after biohydrogenation in sequence
// (C18:3 to C18:2 to C18:1 trans to C18:0, C16:1 to C16:0). Starts the feed's de-novo synthesis
// at 0.
void PartitionBiohydrogenation(const BiohydrogenationRates& rates, FeedResult& r) {
    const double kp = r.RumenPassageRate;

    r.DeNovoFA = 0;
    r.DC12_0 = r.RDC12_0;
    r.DC14_0 = r.RDC14_0;
    r.DOther = r.RDOther;

    r.DC18_1C = float(Quotient(kp, kp + 27.345325) * r.RDC18_1C);

    const double e1 = rates.c18_3;
    r.DC18_3 = float(Quotient(kp, kp + e1) * r.RDC18_3);
    const double pool18_2 = kp + e1 != 0 ? e1 * r.RDC18_3 / (kp + e1) + r.RDC18_2 : 0.0;

    r.DC18_2 = float(Quotient(pool18_2 * kp, kp + 87.562416));
    const double pool18_1T = Quotient(pool18_2 * 87.562416, kp + 87.562416);

    const double e2 = rates.c18_1t;
    r.DC18_1T = float(Quotient((pool18_1T + r.RDC18_1T) * kp, kp + e2));

    const double e3 = rates.c16_1;
    r.DC16_1 = float(Quotient(kp, kp + e3) * r.RDC16_1);
    r.DC16_0 = float(double(r.RDC16_1) + r.RDC16_0 - r.DC16_1);

    // Every C18 that is biohydrogenated ends as C18:0.
    r.DC18_0 = float((double(r.RDC18_3) + r.RDC18_2 + r.RDC18_1C + r.RDC18_1T + r.RDC18_0) -
                     (double(r.DC18_3) + r.DC18_2 + r.DC18_1C + r.DC18_1T));
}

// How far the diet's own flow of each fatty acid damps the bacteria's synthesis of it; the same
// for every feed. Undefined for a diet without dry matter, which synthesises nothing.
struct DeNovoDamping {
    double c16_1, c16_0, c18_0, other;
};

DeNovoDamping DampingOfDeNovo(double kg, double sum16_1, double sum16_0, double sum18_0, double sumOther) {
    return {std::exp(-4.8913593 * sum16_1 / kg), std::exp(-0.4018229 * sum16_0 / kg),
            std::exp(-0.116927154 * sum18_0 / kg), std::exp(-0.33215076 * sumOther / kg)};
}

// Fatty acids the bacteria synthesise from the carbohydrate fermented on this feed; less of each
// the more of it the diet already passes on.
void AddDeNovoFattyAcids(const DeNovoDamping& damping, FeedResult& r) {
    const double fermented = (double(r.RDCC) + r.RDCB3 + r.RDCB2 + r.RDCB1 + r.RDCA2 + r.RDCA1) * 0.001;

    const double c16_1 = damping.c16_1 * fermented * 0.45513344;
    const double c16_0 = fermented * damping.c16_0 * 10.321301;
    const double c18_0 = fermented * damping.c18_0 * 27.264141;
    const double other = fermented * damping.other * 5.0240626;

    Add(r.DC16_1, c16_1);
    Add(r.DeNovoFA, c16_1);
    Add(r.DC16_0, c16_0);
    Add(r.DeNovoFA, c16_0);
    Add(r.DC18_0, c18_0);
    Add(r.DeNovoFA, c18_0);
    Add(r.DOther, other);
    Add(r.DeNovoFA, other);
}

double DigestFattyAcid(const FeedValues& f, FeedResult& r, int k) {
    r.DigFA[k] = float(double(f.DigRN[k]) * r.REFA[k] * 0.01 + double(f.DigRF[k]) * r.DFA[k] * 0.01);
    return r.DigFA[k];
}

void DigestFatAndFattyAcids(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    diet.SumOfDigFF = 0;
    diet.SumOfDigGlycerol = 0;
    diet.SumOfDigPigment = 0;
    for (int k = 0; k < kFattyAcids; ++k) {
        diet.SumOfDFA[k] = 0;
        diet.SumOfDigFA[k] = 0;
    }
    if (feeds == nullptr || results == nullptr) return;

    const BiohydrogenationRates rates = RatesOfBiohydrogenation(diet);
    float digestedFat = 0;
    for (int32_t j = 0; j < n; ++j) {
        FeedResult& r = results[j];
        r.DigFF = float(double(r.REFat) * 0.95);
        Add(digestedFat, r.DigFF);
        PartitionBiohydrogenation(rates, r);
    }
    diet.SumOfDigFF = digestedFat;

    // Synthesis is damped by what the whole diet passes on, so it waits for every feed.
    double sum16_1 = 0, sum16_0 = 0, sum18_0 = 0, sumOther = 0;
    for (int32_t j = 0; j < n; ++j) {
        sum16_1 += results[j].DC16_1;
        sum16_0 += results[j].DC16_0;
        sum18_0 += results[j].DC18_0;
        sumOther += results[j].DOther;
    }
    const double kg = DietDryMatterKg(diet);
    if (kg != 0) {
        const DeNovoDamping damping = DampingOfDeNovo(kg, sum16_1, sum16_0, sum18_0, sumOther);
        for (int32_t j = 0; j < n; ++j) AddDeNovoFattyAcids(damping, results[j]);
    }

    // Feed by feed; each sum takes the feeds in their order.
    float digested[kFattyAcids] = {}, passed[kFattyAcids] = {};
    float glycerolSum = 0, pigmentSum = 0;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        for (int k = 0; k < kFattyAcids; ++k) {
            Add(digested[k], DigestFattyAcid(f, r, k));
            Add(passed[k], r.DFA[k]);
        }
        // Glycerol is digested as far as the escaping fatty acids it carried are.
        double escaped = 0, digestible = 0;
        for (int k = 0; k < kFattyAcids; ++k) {
            escaped += r.REFA[k];
            digestible += double(r.REFA[k]) * f.DigRN[k] * 0.01;
        }
        r.DigGlycerol =
            escaped != 0 ? float(double(f.ChoA1Dig) * (r.REGlycerol * digestible / escaped) * 0.01) : 0.0f;
        r.DigPigment = 0;
        Add(glycerolSum, r.DigGlycerol);
        Add(pigmentSum, r.DigPigment);
    }
    for (int k = 0; k < kFattyAcids; ++k) {
        diet.SumOfDigFA[k] = digested[k];
        diet.SumOfDFA[k] = passed[k];
    }
    diet.SumOfDigGlycerol = glycerolSum;
    diet.SumOfDigPigment = pigmentSum;
}

double DigestAminoAcid(const FeedValues& f, FeedResult& r, int k) {
    r.DigAA[k] = float(double(f.AA[k]) * r.DigFP * 0.01);
    return r.DigAA[k];
}

}  // namespace

void CalcDigestedAminoAcids(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results) {
    for (float& sum : diet.SumofDigAA) sum = 0;
    if (feeds == nullptr || results == nullptr) return;
    // Feed by feed; each amino acid's sum takes the feeds in their order.
    float sums[kAminoAcids] = {};
    for (int32_t j = 0; j < n; ++j)
        for (int k = 0; k < kAminoAcids; ++k) Add(sums[k], DigestAminoAcid(feeds[j], results[j], k));
    for (int k = 0; k < kAminoAcids; ++k) diet.SumofDigAA[k] = sums[k];
}

void CalcIntestinalDigestion(const UserParameters& params, int32_t n, const FeedValues* feeds,
                             DietResult& diet, FeedResult* results) {
    DigestProteinFractions(n, feeds, diet, results);
    DigestCarbohydrateFractions(params, n, feeds, diet, results);
    DigestFatAndFattyAcids(n, feeds, diet, results);
    CalcDigestedAminoAcids(n, feeds, diet, results);
}

// Not cleared here: the sums start from the run's cleared record.
void AddTissueAminoAcids(const Animal& animal, const UserParameters& params, DietResult& diet) {
    for (int k = 0; k < kAminoAcids; ++k) {
        const double mobilised =
            animal.LiveWeightChange <= 0
                ? double(animal.LiveWeightChange) * params.TissueComposition[k] * kTissueProteinPerKg
                : 0.0;
        Add(diet.SumOfTissueAA[k], mobilised);
    }
}

void CalcTissueProtein(const Animal& animal, DietResult& diet) {
    diet.SumOfMetTissueProtein =
        animal.LiveWeightChange <= 0 ? float(double(animal.LiveWeightChange) * kTissueProteinPerKg) : 0.0f;
}

}  // namespace vkt
