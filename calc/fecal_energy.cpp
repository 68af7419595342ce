// What each feed leaves in the feces, its apparent digestibility and energy values, and the
// diet's metabolisable and net energy concentrations.
#include "stages.h"

namespace vkt {

namespace {

// Works out the fecal losses of each feed, then its digestible, metabolisable and net energy, and
// last the energy values of the whole diet. CalcFecalOutput must run before CalcEnergyValues,
// which subtracts the fecal protein from the protein fed; CalcDietNetEnergy comes last, as it
// starts from the diet's mean ME. Results travel through the FeedResult of each feed and the sums
// in DietResult. Feed amounts are in grams and energy concentrations in MJ per kg of dry matter.
constexpr double kMcalToMJ = 4.185;
constexpr double kMJToMcal = 0.23894863;  // 1/4.185 as the float constant the model always used
constexpr double kTdnMcalPerGram = 0.0044090003;
constexpr double kFatTdnFactor = 2.25;
constexpr double kIonophoreGain = 1.12;

// Floors at 0; a value that is not a number is floored too.
double AtLeastZero(double value) {
    return value >= 0 ? value : 0.0;
}

bool IsLactating(const Animal& animal) {
    return animal.AnimalType == 2;
}

// Fecal B3 is what escaped the rumen less what was digested after it; the C fraction has no
// digested part and passes out whole.
void FecalProteinFractions(FeedResult& r) {
    r.FePB3 = float(double(r.REPB3) - r.DigPB3);
    r.FePC = r.REPC;
    r.FeFP = float(double(r.FePB3) + r.FePC);
}

void FecalCarbohydrateFractions(FeedResult& r) {
    r.FeCB1 = float(double(r.RECB1) - r.DigCB1);
    r.FeCB2 = float(double(r.RECB2) - r.DigCB2);
    r.FeCC = r.RECC;
    // The B3 remainder has no field of its own and is worked out inside the total.
    r.FeFC = float(double(r.FeCB1) + r.FeCB2 + r.FeCC + (double(r.RECB3) - r.DigCB3));
}

void FecalAshAndEndogenousAsh(const UserParameters& params, const FeedValues& f, FeedResult& r) {
    r.FeFAsh = float((1.0 - params.AshIntDig) * (double(f.Ash) * r.DryMatter * 0.01));
    r.FeEngA = float(AtLeastZero(double(params.FecalAsh) * 0.01 * r.DryMatter));
}

void FecalFatFractions(const UserParameters& params, const FeedValues& f, FeedResult& r) {
    r.FeFF = float(double(r.REFat) - r.DigFF);
    r.FeEngF = float(AtLeastZero(double(params.FecalFat) * 0.01 * r.DryMatter));
    r.FePigment = 0;
    r.FeGlycerol = float((1.0 - f.ChoA1Dig * 0.01) * r.REGlycerol);
    // The two fatty-acid pools each have their own digestibility in percent: at 80 and 60, a fifth
    // of REFA and two fifths of DFA are lost.
    for (int k = 0; k < kFattyAcids; ++k)
        r.FeFA[k] = float((1.0 - f.DigRN[k] * 0.01) * r.REFA[k] + (1.0 - f.DigRF[k] * 0.01) * r.DFA[k]);
}

// Needs the protein, carbohydrate, ash and fat losses of the same feed, so it runs after the four
// functions that set them.
void FecalBacterialAndEndogenous(const UserParameters& params, FeedResult& r, DietResult& diet) {
    r.FeBCW = r.REBCW;
    r.FeBC = float((1.0 - params.BactCarbRate * 0.01) * r.REBC);
    r.FeBF = float(double(r.REBFat) - r.DigBF);
    r.FeBAsh = float((1.0 - params.AshIntDig) * r.REBAsh);
    r.FeBact = float(double(r.FeBAsh) + r.FeBF + r.FeBCW + r.FeBC);

    // Endogenous protein makes up 9 % of the indigestible dry matter, hence the 1/0.91.
    const double indigestible = AtLeastZero((double(r.FeBF) + r.FeEngF + r.FeFF + r.FeEngA + r.FeFAsh +
                                             r.FeBAsh + r.FeBCW + r.FeFP + r.FeBC + r.FeFC) *
                                            1.098901);
    // With 91 g of other losses the indigestible dry matter is 100 g, and 9 g of it is endogenous
    // protein.
    r.FeEngP = float(indigestible * 0.09);
    Add(diet.SumOfIDM, indigestible);
}

// Each of the four totals is floored at 0. When no floor applies, FeTotal equals the indigestible
// dry matter already added to SumOfIDM, as in 91 + 9 = 100 g.
void FecalTotals(FeedResult& r) {
    r.FeProt = float(AtLeastZero(double(r.FeEngP) + r.FeBCW + r.FeFP));
    r.FeCho = float(AtLeastZero(double(r.FeBC) + r.FeFC));
    r.FeFat = float(AtLeastZero(double(r.FeEngF) + r.FeBF + r.FeFF));
    r.FeAsh = float(AtLeastZero(double(r.FeBAsh) + r.FeEngA + r.FeFAsh));
    r.FeTotal = float(double(r.FeProt) + r.FeCho + r.FeFat + r.FeAsh);
}

// Digestible protein may come out negative when the fecal loss exceeds the protein fed; it is not
// floored and goes into the TDN and energy as it is.
void CalcApparentDigestibility(const FeedValues& f, FeedResult& r) {
    double digestedFA = 0, fedFA = 0;
    for (int k = 0; k < kFattyAcids; ++k) {
        digestedFA += r.DigFA[k];
        fedFA += r.DietFA[k];
    }
    // Protein-equivalent nitrogen sources (CP above 100) count as no digestible protein.
    if (f.CP > 100)
        r.AppDigProt = 0;
    else
        r.AppDigProt = r.TotProt > 0 ? float(double(r.TotProt) - r.FeProt) : 0.0f;
    // Fatty acids made in the rumen came from fermented carbohydrate: take their TDN off it.
    r.AppDigCho = r.TotCarb > 0 ? float(double(r.RDCA1) + r.RDCA2 + r.RDCB1 + r.RDCB2 + r.RDCB3 + r.RDCC -
                                        r.REBC + r.DigGlycerol + r.DigC - r.DeNovoFA * kFatTdnFactor)
                                : 0.0f;
    // The fat factor is already in this value, so the TDN sum below adds it without weighting it
    // again.
    r.AppDigFA = fedFA > 0 ? float(digestedFA * kFatTdnFactor) : 0.0f;
    // For 1000 g of dry matter with 100 g protein, 90 g weighted fat and 500 g carbohydrate, TDN
    // is 69 percent.
    r.AppTDNPercentDM = r.DryMatter != 0
                            ? float((double(r.AppDigProt) + r.AppDigFA + r.AppDigCho) / r.DryMatter * 100.0)
                            : 0.0f;
}

void CalcDigestibleEnergy(FeedResult& r) {
    const double kg = double(r.DryMatter) * 0.001;
    // Without dry matter there is nothing to divide by, so the concentrations are set to 0 instead
    // of keeping old values.
    if (kg == 0) {
        r.DEConcProt = 0;
        r.DEConcCho = 0;
        r.DEConcFA = 0;
        return;
    }
    // 1000 g of digestible protein in 10 kg of dry matter gives 1000 * 0.004409 * 4.185 / 10,
    // about 1.85 MJ per kg.
    r.DEConcProt = float(r.AppDigProt * kTdnMcalPerGram * kMcalToMJ / kg);
    r.DEConcCho = float(r.AppDigCho * kTdnMcalPerGram * kMcalToMJ / kg);
    r.DEConcFA = float(r.AppDigFA * kTdnMcalPerGram * kMcalToMJ / kg);
}

// ME concentration, MJ/kg; the fat of high-fat feeds is weighted by the calculation parameter.
double MetabolizableEnergyConc(const Animal& animal, const UserParameters& params, const FeedValues& f,
                               const FeedResult& r) {
    if (!(r.DryMatter > 0)) return 0;
    const double p = r.DEConcProt, c = r.DEConcCho, fa = r.DEConcFA, ee = f.EE;
    double me;
    // The lactating equation works in Mcal and converts back: 13 MJ of digestible energy at 4
    // percent fat is 3.106 Mcal, becomes 2.687 and ends as about 11.25 MJ. Above 5 percent fat the
    // extra term counts from 3, so 6 percent adds 0.0138 Mcal.
    if (IsLactating(animal)) {
        if (ee > 5)
            me = ((fa * kMJToMcal * params.CalcParameter + (p + c) * kMJToMcal) * 1.01 - 0.45 +
                  (ee - 3) * 0.0046) *
                 kMcalToMJ;
        else
            me = ((p + c + fa) * kMJToMcal * 1.01 - 0.45) * kMcalToMJ;
    } else {
        if (ee > 5)
            me = (params.CalcParameter * fa + p + c) * 0.82;
        else
            me = (p + c + fa) * 0.82;
    }
    // The fixed 0.45 deduction would make a lactating cow's ME negative for feeds below about 1.86
    // MJ of digestible energy per kg.
    return AtLeastZero(me);
}

// 10 MJ of ME gives about 3.83 MJ. Only an ME of 0 or less, or NaN, returns 0; a low positive ME,
// such as 4 MJ, still gives a negative result.
double NEgFromME(double me) {
    if (!(me > 0)) return 0;
    const double a = me * kMJToMcal;
    return (1.42 * a - 0.174 * a * a + 0.0122 * a * a * a - 1.65) * kMcalToMJ;
}

// There is no guard here: an ME of 0 gives -1.12 Mcal, about -4.69 MJ, so a caller that wants 0
// has to test for it.
double NEmFromME(double me) {
    const double a = me * kMJToMcal;
    return (1.37 * a - 0.138 * a * a + 0.0105 * a * a * a - 1.12) * kMcalToMJ;
}

double NElFromME(const UserParameters& params, double me) {
    return me * params.LactationEnergyFactor * 0.01;
}

double CalcMetabolizableProtein(FeedResult& r) {
    r.MP = float(double(r.DigP) - r.DigBNA);
    return r.MP;
}

// Repeats only the diet step, from the SumOfDryMatter and SumOfMEConc already in the diet, and
// returns 0 where Calc returns 1.
int BMixCalcBody(const Animal& animal, const Management& management, const UserParameters& params,
                 DietResult& diet) {
    CalcDietNetEnergy(animal, management, params, diet);
    return 0;
}

}  // namespace

void CalcFecalOutput(const UserParameters& params, int32_t n, DietResult& diet, const FeedValues* feeds,
                     FeedResult* results) {
    if (results == nullptr || feeds == nullptr) return;
    diet.SumOfFecalTotalDryMatter = 0;
    diet.SumOfIDM = 0;
    for (int32_t j = 0; j < n; ++j) {
        const FeedValues& f = feeds[j];
        FeedResult& r = results[j];
        FecalProteinFractions(r);
        FecalCarbohydrateFractions(r);
        FecalAshAndEndogenousAsh(params, f, r);
        FecalFatFractions(params, f, r);
        FecalBacterialAndEndogenous(params, r, diet);
        FecalTotals(r);
        Add(diet.SumOfFecalTotalDryMatter, r.FeTotal);
    }
}

void CalcEnergyValues(const Animal& animal, const UserParameters& params, int32_t n, const FeedValues* feeds,
                      DietResult& diet, FeedResult* results) {
    diet.SumOfAppDigProt = 0;
    diet.SumOfAppDigCho = 0;
    diet.SumOfAppDigFA = 0;
    diet.SumOfME = 0;
    diet.SumOfMEConc = 0;
    diet.SumOfMP = 0;
    // The sums are cleared before this test, so missing arrays leave them at 0; CalcFecalOutput
    // instead returns with its sums untouched.
    if (feeds != nullptr && results != nullptr) {
        for (int32_t j = 0; j < n; ++j) {
            const FeedValues& f = feeds[j];
            FeedResult& r = results[j];
            CalcApparentDigestibility(f, r);
            Add(diet.SumOfAppDigProt, r.AppDigProt);
            Add(diet.SumOfAppDigCho, r.AppDigCho);
            Add(diet.SumOfAppDigFA, r.AppDigFA);

            CalcDigestibleEnergy(r);
            r.MEConc = float(MetabolizableEnergyConc(animal, params, f, r));
            r.Me = float(double(r.DryMatter) * r.MEConc * 0.001);
            Add(diet.SumOfME, r.Me);

            r.NElConc = float(NElFromME(params, r.MEConc));
            r.NEgConc = float(NEgFromME(r.MEConc));
            if (IsLactating(animal))
                r.NEmConc = r.NElConc;
            else
                r.NEmConc = r.MEConc == 0 ? 0.0f : float(NEmFromME(r.MEConc));

            Add(diet.SumOfMP, CalcMetabolizableProtein(r));
        }
    }
    // The mean is weighted by dry matter: 220 MJ over 20000 g is 11 MJ per kg. An empty diet keeps
    // the 0 set above.
    if (diet.SumOfDryMatter > 0)
        diet.SumOfMEConc = float(double(diet.SumOfME) / diet.SumOfDryMatter * 1000.0);
}

void CalcDietNetEnergy(const Animal& animal, const Management& management, const UserParameters& params,
                       DietResult& diet) {
    if (diet.SumOfDryMatter > 0) {
        const double me = diet.SumOfMEConc;
        diet.RationME = diet.SumOfMEConc;
        diet.RationNEl = float(NElFromME(params, me));
        diet.RationNEg = float(NEgFromME(me));
        // Heifers and dry cows are valued by their NEm, even for a diet without energy.
        diet.RationNE = IsLactating(animal) ? diet.RationNEl : float(NEmFromME(me));
    } else {
        diet.RationME = 0;
        diet.RationNEl = 0;
        diet.RationNEg = 0;
        diet.RationNE = 0;
    }
    // Applied after RationNE is set afresh, so repeated calls do not compound it, and before the
    // efficiencies, so RationEnergyEff rises by 12 percent too. RationNEl, RationNEg and the gain
    // efficiency stay as they were.
    if (management.Ionophore > 0) diet.RationNE = float(double(diet.RationNE) * kIonophoreGain);
    if (diet.RationME > 0) {
        diet.RationEnergyEff = float(double(diet.RationNE) / diet.RationME);
        diet.RationGainEnergyEff = float(double(diet.RationNEg) / diet.RationME);
    } else {
        diet.RationEnergyEff = 0;
        diet.RationGainEnergyEff = 0;
    }
}

}  // namespace vkt

extern "C" VKT_EXPORT int32_t BMixCalc(Animal* animal, Management* management, UserParameters* params,
                                       DietResult* diet) {
    return vkt::BMixCalcBody(*animal, *management, *params, *diet);
}
