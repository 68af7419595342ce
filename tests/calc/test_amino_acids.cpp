/*
 * Checks the stages that turn an animal, its parameters and a diet record into amino-acid
 * requirements, duodenal flow and allowable milk and gain, mostly against values worked out by
 * hand. A typical case starts from a cleared diet, writes its inputs by element name or through a
 * small function, runs vkt::CalcAminoAcidRequirements or vkt::CalcBalances and reads the results
 * back from the same record. Requirements run before balances, because the balances weigh supply
 * against the RqdAA values left in the diet. Amino acids go by index, from methionine at 0 to
 * tryptophan at 9, and that order decides ties between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "stages.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The place of a name in DietResultFields is also the place of its element in the record, counted
// in floats. This suits float elements only: an integer element would come back as its bit pattern
// read as a float.
float DietValue(const DietResult& d, const std::string& name) {
    for (int i = 0; i < 331; ++i)
        if (name == DietResultFields[i].Name) return reinterpret_cast<const float*>(&d)[i];
    // An unknown name fails the test here, and the NaN returned also fails the caller's
    // EXPECT_NEAR or isfinite check, so a misspelt element cannot pass unnoticed.
    ADD_FAILURE() << "no DietResult element " << name;
    return NAN;
}

// Writes the named elements and leaves the others as they are, so a second call can lay a case's
// values over a shared base.
void SetDiet(DietResult& d, const fixtures::NamedValues& values) {
    fixtures::Set(d, DietResultFields, values);
}

// Constants whose ten amino acids are all alike, so each case can single one out.
UserParameters EvenParameters() {
    UserParameters p = fixtures::TypicalParameters();
    fixtures::Set(p, {{"MaintProteinFactor", 67},
                      {"PregnancyProteinFactor", 33},
                      {"LactationProteinFactor", 65},
                      {"LactationEnergyFactor", 64}});
    // Pregnancy and lactation efficiencies equal the matching percentages above (0.33 and 33, 0.65
    // and 65), so they cancel: 300 g MP for pregnancy needs 300 x 0.02 = 6 g of an amino acid and
    // 1000 g MP for lactation needs 1000 x 0.03 = 30 g. Changing one of a pair without the other
    // shifts the expected values of the requirement test.
    for (int k = 0; k < kAminoAcids; ++k) {
        p.TissueComposition[k] = 0.02f;
        p.MilkComposition[k] = 0.03f;
        p.MaintEffFactor[k] = 0.8f;
        p.PregnancyEffFactor[k] = 0.33f;
        p.LactationEffFactor[k] = 0.65f;
    }
    return p;
}

// The elements that the balances write (the amino-acid indices are checked on their own).
const char* const kBalanceElements[] = {"MEMilk",      "MPMilk",     "AAMilk",
                                        "MEGain",      "MPGain",     "AAGain",
                                        "NETotalRqd",  "AbsProtRqd", "AbsProtRqdCorrectedForLP",
                                        "APETotalRqd", "APNTotalRqd"};

// Requirement inputs of 1000 g MP for maintenance with 200 g of it metabolic fecal protein, 300 g
// MP for pregnancy, 1000 g MP for lactation and a gain of 0.8 kg at 15 % protein: per amino acid
// 17.4 g for maintenance, 6 g for pregnancy, 30 g for lactation, 4.8 g for growth, and 2.56 g for
// a reserve gain of 0.5 kg.
struct RequirementCase {
    const char* what;
    // Laid over the base values of the test, so an entry here replaces the base entry of the same
    // name.
    fixtures::NamedValues diet;
    double liveWeightChange;
    int zeroEfficiency;  // 0 none, 1 maintenance, 2 pregnancy, 3 lactation of amino acid 4
    double required;     // of amino acid 4 (leucine)
    double reserves;
    double methionine;  // whose efficiencies are never 0
};

TEST(AminoAcidRequirements, SumOfTheFactorialTerms) {
    // Maintenance comes to 800 x 0.67 x 0.02 / 0.8 = 13.4 g plus 200 x 0.02 = 4 g for the
    // metabolic fecal protein. Growth comes to 800 x 0.15 x 0.02 / 0.5 = 4.8 g and reserves to 0.5
    // x 256 x 0.02 = 2.56 g. With 6 g for pregnancy and 30 g for lactation the total is 60.76 g.
    const fixtures::NamedValues base = {{"MPRqd", 1000},       {"MetabolicFecalProtein", 200},
                                        {"MPPregRqd", 300},    {"MPLactRqd", 1000},
                                        {"ProteinGain", 15},   {"SWG", 0.8},
                                        {"MPMammogenesis", 0}, {"GrowthProteinEffFactor", 50}};
    // Expected values are written as the full total with one term taken off or added, which shows
    // what the case changes. Growth efficiency is one figure shared by the ten amino acids, so
    // methionine moves with leucine there. A zero in a per-amino-acid efficiency must leave
    // methionine at 60.76, which proves that the dropped term stays confined to leucine.
    const std::vector<RequirementCase> cases = {
        {"all five terms", {}, 0.5, 0, 60.76, 2.56, 60.76},
        {"no maintenance efficiency drops maintenance", {}, 0.5, 1, 60.76 - 17.4, 2.56, 60.76},
        {"no pregnancy efficiency drops pregnancy", {}, 0.5, 2, 60.76 - 6, 2.56, 60.76},
        {"no lactation efficiency drops lactation", {}, 0.5, 3, 60.76 - 30, 2.56, 60.76},
        {"no growth efficiency drops growth",
         {{"GrowthProteinEffFactor", 0}},
         0.5,
         0,
         60.76 - 4.8,
         2.56,
         60.76 - 4.8},
        {"mammogenesis adds 80 g of gain protein",
         {{"MPMammogenesis", 276.74002}},
         0.5,
         0,
         60.76 + 3.2,
         2.56,
         60.76 + 3.2},
        {"no weight change, no reserve term", {}, 0, 0, 60.76 - 2.56, 0, 60.76 - 2.56},
        {"losing weight, no reserve term", {}, -0.4, 0, 60.76 - 2.56, 0, 60.76 - 2.56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserParameters p = EvenParameters();
        // A zero efficiency is expected to remove its whole term instead of dividing by zero; for
        // maintenance that is the full 17.4 g, the 4 g of fecal protein included.
        if (c.zeroEfficiency == 1) p.MaintEffFactor[4] = 0;
        if (c.zeroEfficiency == 2) p.PregnancyEffFactor[4] = 0;
        if (c.zeroEfficiency == 3) p.LactationEffFactor[4] = 0;
        Animal a = fixtures::LactatingCow();
        a.LiveWeightChange = float(c.liveWeightChange);
        DietResult d = fixtures::ClearedDiet();
        // The base has to go in first, otherwise it would undo the case's own
        // GrowthProteinEffFactor or MPMammogenesis.
        SetDiet(d, base);
        SetDiet(d, c.diet);
        vkt::CalcAminoAcidRequirements(a, p, d);
        EXPECT_NEAR(d.RqdLeucine, c.required, 1e-4);
        EXPECT_NEAR(d.LWCRqdLeucine, c.reserves, 1e-5);
        EXPECT_NEAR(d.RqdMethionine, c.methionine, 1e-4);
    }
}

// Covers loss, no change and gain, because only a gain adds to the requirement; mobilised tissue
// must not come out as a negative one.
TEST(AminoAcidRequirements, ReserveGainFollowsTissueComposition) {
    const UserParameters p = fixtures::TypicalParameters();
    for (double change : {-0.4, 0.0, 0.3}) {
        SCOPED_TRACE(change);
        Animal a = fixtures::GrowingHeifer();
        a.LiveWeightChange = float(change);
        DietResult d = fixtures::ClearedDiet();
        vkt::CalcAminoAcidRequirements(a, p, d);
        for (int k = 0; k < kAminoAcids; ++k) {
            const double expected = change > 0 ? p.TissueComposition[k] * change * 256 : 0;
            EXPECT_NEAR(d.LWCRqdAA[k], expected, 1e-5);
            EXPECT_NEAR(d.RqdAA[k], expected, 1e-5);  // nothing else is required of an empty record
        }
    }
}

// 100 g of bacterial cell-wall and 1000 g of bacterial true protein escape at 5 % and 6 % of each
// amino acid, with 10, 20, ... 90 g of methionine to phenylalanine in escaping feed protein:
// 9 x (5 + 60) + 450 = 1035 g.
DietResult EscapingProtein(UserParameters& p) {
    // Replaces the caller's parameters as a whole, so a case must make its own changes to p after
    // this call.
    p = fixtures::TypicalParameters();
    DietResult d = fixtures::ClearedDiet();
    d.SumOfREBCW = 100;
    d.SumOfREBTP = 1000;
    for (int k = 0; k < kAminoAcids; ++k) {
        p.BCWPComposition[k] = 0.05f;
        p.TPComposition[k] = 0.06f;
        // Tryptophan, at index 9, gets 100 g here. Its 5 + 60 + 100 = 165 g are left out of the
        // expected 1035 g, so a sum that ran over all ten would show up as 1200 g.
        d.SumOfREAA[k] = float(10 * (k + 1));
    }
    return d;
}

TEST(DuodenalAminoAcids, SumOfMethionineToPhenylalanine) {
    struct Case {
        const char* what;
        void (*change)(UserParameters&, DietResult&);
        double expected;
    };
    // The tryptophan cases must leave the sum at 1035, while phenylalanine, at index 8 the last
    // one counted, passes its extra gram on in full. Raising methionine from 6 to 7 % of 1000 g of
    // bacterial true protein adds 10 g.
    const Case cases[] = {
        {"as given", [](UserParameters&, DietResult&) {}, 1035},
        {"tryptophan flow", [](UserParameters&, DietResult& d) { d.SumOfRETryptophan = 500; }, 1035},
        {"tryptophan in bacterial protein",
         [](UserParameters& p, DietResult&) {
             p.TPComposition[9] = 0.5f;
             p.BCWPComposition[9] = 0.5f;
         },
         1035},
        {"phenylalanine flow", [](UserParameters&, DietResult& d) { d.SumOfREPhenylalanine = 91; }, 1036},
        {"methionine in bacterial true protein",
         [](UserParameters& p, DietResult&) { p.TPComposition[0] = 0.07f; }, 1045},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserParameters p;
        DietResult d = EscapingProtein(p);
        c.change(p, d);
        // Copied after the case's change, so a difference in the byte comparison can only come
        // from the export. The stage called afterwards must store the same sum in the record,
        // which holds both routes to one value.
        const DietResult before = d;
        EXPECT_NEAR(SumOfDuodnlTotalAA(&p, &d), c.expected, 1e-3);
        EXPECT_EQ(std::memcmp(&before, &d, sizeof d), 0) << "the export only reads";
        vkt::CalcAminoAcidRequirements(fixtures::LactatingCow(), p, d);
        EXPECT_NEAR(d.SumOfDuodnlTotalAA, c.expected, 1e-3);
    }
}

struct BalanceCase {
    std::string what;
    // 1 is a heifer, 2 a lactating cow and 3 a dry cow.
    int animalType;
    fixtures::NamedValues animal;
    fixtures::NamedValues diet;
    // Only the elements listed here are compared, so a case says nothing about the rest of the
    // record.
    std::vector<std::pair<const char*, double>> expected;
};

// The animal is the lactating cow with its type changed, so a heifer or dry cow keeps the cow's
// other inputs unless the case overrides them. The tolerance is relative but never below 1e-5:
// about 0.025 for an expected 2486, and 1e-5 for an expected 0.
void RunBalances(const BalanceCase& c) {
    SCOPED_TRACE(c.what);
    Animal a = fixtures::LactatingCow();
    a.AnimalType = c.animalType;
    fixtures::Set(a, c.animal);
    DietResult d = fixtures::ClearedDiet();
    SetDiet(d, c.diet);
    vkt::CalcBalances(a, EvenParameters(), d);
    for (const auto& [name, value] : c.expected)
        EXPECT_NEAR(DietValue(d, name), value, 1e-5 * std::max(1.0, std::fabs(value))) << name;
}

TEST(Balances, EnergyAndProteinAllowableMilk) {
    const fixtures::NamedValues energy = {{"SumOfME", 300}, {"MELactRqd", 100}, {"TotMERqd", 320}};
    // LWCMP is in kg while the other three are in g, so its 0.1 is the second 100 g taken off in
    // the MP milk case.
    const fixtures::NamedValues protein = {
        {"MPGainAvail", 500}, {"MPLactRqd", 1000}, {"MPGainRqd", 100}, {"LWCMP", 0.1}};
    // Allowable milk is what is left for milk divided by the requirement per kg, so a case without
    // milk or without a lactation requirement has no usable divisor and must give 0. The dry cow
    // and the heifer still carry 30 kg of milk, so their zeros have to come from the animal type.
    const std::vector<BalanceCase> cases = {
        // (300 + 100 - 320) MJ over 100/30 MJ per kg of milk
        {"ME milk", 2, {{"MilkProduction", 30}}, energy, {{"MEMilk", 24}}},
        {"ME milk without milk", 2, {{"MilkProduction", 0}}, energy, {{"MEMilk", 0}}},
        {"ME milk without a lactation requirement",
         2,
         {{"MilkProduction", 30}},
         {{"SumOfME", 300}},
         {{"MEMilk", 0}}},
        // (500 + 1000 - 100 - 100) g over 1000/30 g per kg of milk
        {"MP milk", 2, {{"MilkProduction", 30}}, protein, {{"MPMilk", 39}}},
        {"MP milk without a lactation requirement",
         2,
         {{"MilkProduction", 30}},
         {{"MPGainAvail", 500}},
         {{"MPMilk", 0}}},
        {"a dry cow has no milk",
         3,
         {{"MilkProduction", 30}},
         energy,
         {{"MEMilk", 0}, {"MPMilk", 0}, {"AAMilk", 0}}},
        {"a heifer has no milk",
         1,
         {{"MilkProduction", 30}},
         protein,
         {{"MEMilk", 0}, {"MPMilk", 0}, {"AAMilk", 0}}},
    };
    for (const auto& c : cases) RunBalances(c);
}

TEST(Balances, EnergyAndProteinAllowableGain) {
    // Heifer: X = (40 MJ x 0.23894863 - 0.2) x 0.5 = 4.6789726 Mcal; at EQSW 400 the ME gain is
    // 400^-0.6837 x X^0.9116 x 13.91 = 0.944513 kg, 12.2357 % protein, 288.919 g MP at a 40 %
    // efficiency, so 300 g MP allow 0.980738 kg.
    const fixtures::NamedValues heifer = {{"EQSW", 400},
                                          {"MEGainAvail", 40},
                                          {"LWCME", 0.2},
                                          {"RationGainEnergyEff", 0.5},
                                          {"GrowthProteinEffFactor", 40},
                                          {"MPGainAvail", 300}};
    // Cow: the target gain of 0.8 kg holds 20 MJ of net energy: 9.23728 % protein, 147.796 g MP
    // at 50 %, so 300 g MP allow 1.62386 kg.
    const fixtures::NamedValues cow = {
        {"NEGainRqd", 20}, {"GrowthProteinEffFactor", 50}, {"MPGainAvail", 300}};
    // MP gain scales the ME gain by the protein on hand: 0.944513 x 300 / 288.919 = 0.980738 kg
    // for the heifer and 0.8 x 300 / 147.796 = 1.62386 kg for the cow. It therefore falls to 0
    // with the ME gain, even when 300 g MP is available. Reserves of 10 Mcal exceed the 9.558 Mcal
    // supplied, and 276 g MP is just under the mammogenesis need; both must stop at 0 and not go
    // negative.
    const std::vector<BalanceCase> cases = {
        {"heifer", 1, {}, heifer, {{"MEGain", 0.9445129}, {"MPGain", 0.9807375}}},
        {"heifer without ME for gain",
         1,
         {},
         fixtures::NamedValues{{"EQSW", 400},
                               {"MEGainAvail", 0},
                               {"MPGainAvail", 300},
                               {"RationGainEnergyEff", 0.5},
                               {"GrowthProteinEffFactor", 40}},
         {{"MEGain", 0}, {"MPGain", 0}}},
        {"heifer whose reserves take all the energy",
         1,
         {},
         fixtures::NamedValues{{"EQSW", 400},
                               {"MEGainAvail", 40},
                               {"LWCME", 10},
                               {"RationGainEnergyEff", 0.5},
                               {"GrowthProteinEffFactor", 40},
                               {"MPGainAvail", 300}},
         {{"MEGain", 0}, {"MPGain", 0}}},
        {"cow at its target gain",
         3,
         {{"AverageDailyGain", 800}},
         cow,
         {{"MEGain", 0.8}, {"MPGain", 1.6238554}}},
        {"MP no more than mammogenesis needs",
         3,
         {{"AverageDailyGain", 800}},
         fixtures::NamedValues{{"NEGainRqd", 20},
                               {"GrowthProteinEffFactor", 50},
                               {"MPGainAvail", 276},
                               {"MPMammogenesis", 276.74002}},
         {{"MEGain", 0.8}, {"MPGain", 0}}},
        {"no target gain", 3, {{"AverageDailyGain", 0}}, cow, {{"MEGain", 0}, {"MPGain", 0}}},
    };
    for (const auto& c : cases) RunBalances(c);
}

TEST(Balances, NetEnergyAndAbsorbedProtein) {
    // Heifer and cow get these same energy inputs, so the difference between their two totals
    // comes from the animal type alone.
    const fixtures::NamedValues energy = {{"NEGainRqd", 20},    {"LWCNE", 0.5},     {"NEPregRqd", 4},
                                          {"NEWithStress", 40}, {"MELactRqd", 100}, {"MEPregRqd", 30}};
    // F = (0.0002 x 600^0.6 + 0.00276 x 600^0.5) / 0.67 = 0.114767 kg; I = F + 0.6 kg;
    // H = 3.2 % of 30 kg of milk / 0.7 = 1.371429 kg.
    const fixtures::NamedValues protein = {
        {"SumOfDryMatter", 20000}, {"MPGainRqd", 100}, {"MPPregRqd", 200}, {"LWCAbsProt", 0.1}};
    const fixtures::NamedValues cow = {{"CurrentWeight", 600}, {"CrudeProtein", 3.2}, {"MilkProduction", 30}};
    const std::vector<BalanceCase> cases = {
        {"heifer net energy", 1, {}, energy, {{"NETotalRqd", 11.8019655}}},
        {"cow net energy", 2, {}, energy, {{"NETotalRqd", 29.9671451}}},
        {"absorbed protein",
         2,
         cow,
         protein,
         {{"AbsProtRqd", 2.4861956},
          {"AbsProtRqdCorrectedForLP", 1.7861956},
          {"APETotalRqd", 2486.1956},
          {"APNTotalRqd", 2486.1956}}},
    };
    for (const auto& c : cases) RunBalances(c);
}

// A lactating cow of 30 kg milk at 3 % true protein, every amino acid 3 % of milk protein at a
// lactation efficiency of 1: 0.9 g per kg of milk, 27 g in the milk. With 60 g digested and 60 g
// required of each, every amino acid allows 27 / 0.9 = 30 kg of milk. In gain, at 0.8 kg a day with
// 200 g MP for gain and 4 % of each amino acid in tissue, 10 g per kg: each allows 0.8 kg, plus
// 0.1 kg of the conceptus. A gram short costs 1/0.9 kg of milk and 0.1 kg of gain.
struct SearchCase {
    std::string what;
    // Runs after the even baseline is filled in, so it only needs to set what makes the case
    // differ.
    void (*change)(UserParameters&, DietResult&, Animal&);
    double aaMilk;
    // Kept apart from aaIndx because milk and gain are searched separately and can be limited by
    // different amino acids.
    int aaMilkIndx;
    double aaGain;
    int aaIndx;
};

TEST(Balances, FirstLimitingAminoAcids) {
    const std::vector<SearchCase> cases = {
        {"all alike: methionine comes first", [](UserParameters&, DietResult&, Animal&) {}, 30, 0, 0.9, 0},
        {"threonine limits milk, leucine gain",
         [](UserParameters&, DietResult& d, Animal&) {
             d.SumofDigThreonine = 51;       // 9 g short
             d.SumOfTissueThreonine = -4.5;  // mobilised tissue counts for milk only
             // In milk, threonine is left with 27 - 9 - 4.5 = 13.5 g, or 15 kg, against 17 / 0.9 =
             // 18.9 kg for leucine. In gain the tissue term is ignored, so threonine allows 0.8 -
             // 0.9 + 0.1 = 0 kg and leucine, a gram shorter, allows -0.1 kg.
             d.SumofDigLeucine = 50;         // 10 g short
         },
         15, 3, -0.1, 4},
        {"a tie goes to the earlier amino acid",
         [](UserParameters&, DietResult& d, Animal&) {
             // Valine is set first although arginine has the lower index, and both allow (27 - 9)
             // / 0.9 = 20 kg of milk, so index 2 must win on its place in the order.
             d.SumofDigValine = 51;
             d.SumofDigArginine = 51;
         },
         20, 2, 0.0, 2},
        {"not a number never limits",
         [](UserParameters&, DietResult& d, Animal&) {
             // Methionine is first in order, and a NaN taken as the starting minimum would never
             // be replaced, since comparisons with it are false. Histidine must win instead, with
             // 24 / 0.9 = 26.67 kg of milk.
             d.SumofDigMethionine = float(kNaN);
             d.SumofDigHistidine = 57;
         },
         26.666667, 7, 0.6, 7},
        {"bacterial true protein adds to the supply",
         [](UserParameters& p, DietResult& d, Animal&) {
             // Methionine gains 100 x 0.05 = 5 g and the others 10 g, so methionine stays the
             // lowest: 5 / 0.9 kg more milk and 0.5 kg more gain.
             d.SumOfDigBTP = 100;
             for (int k = 1; k < kAminoAcids; ++k) p.TPComposition[k] = 0.1f;
             p.TPComposition[0] = 0.05f;
         },
         30 + 5 / 0.9, 0, 1.4, 0},
        {"no lactation efficiency: zero milk limits",
         [](UserParameters& p, DietResult&, Animal&) { p.LactationEffFactor[6] = 0; }, 0, 6, 0.9, 0},
        {"a negative allowance beats the zero of a missing efficiency",
         [](UserParameters& p, DietResult& d, Animal&) {
             // The missing efficiency makes amino acid 6 allow 0 kg of milk. Tryptophan allows (27
             // - 60) / 0.9 = -36.7 kg, so the search has to go below zero and not stop at the
             // first 0.
             p.LactationEffFactor[6] = 0;
             d.SumofDigTryptophan = 0;
         },
         30 - 60 / 0.9, 9, 0.9 - 6, 9},
        {"no amino acid in milk protein: zero milk limits",
         [](UserParameters& p, DietResult&, Animal&) { p.MilkComposition[8] = 0; }, 0, 8, 0.9, 0},
        {"no MP for gain: every amino acid allows 0 and methionine limits",
         [](UserParameters&, DietResult& d, Animal&) { d.MPGainRqd = 0; }, 30, 0, 0.1, 0},
        {"no target gain: almost only the conceptus",
         [](UserParameters&, DietResult& d, Animal& a) {
             a.AverageDailyGain = 0;
             d.SumofDigLysine = 50;  // a shortfall spread over a huge requirement per kg
         },
         30 - 10 / 0.9, 1, 0.1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserParameters p = EvenParameters();
        Animal a = fixtures::LactatingCow();
        fixtures::Set(a, {{"MilkProduction", 30}, {"TrueProtein", 3}, {"AverageDailyGain", 800}});
        DietResult d = fixtures::ClearedDiet();
        SetDiet(d, {{"MPGainRqd", 200}, {"ADGPreg", 100}});
        // A zero TPComposition keeps bacterial protein out of the supply until a case puts it
        // back. With supply equal to requirement there is no surplus or shortfall, so the
        // allowances rest on the requirement figures alone.
        for (int k = 0; k < kAminoAcids; ++k) {
            p.MilkComposition[k] = 0.03f;
            p.LactationEffFactor[k] = 1;
            p.TissueComposition[k] = 0.04f;
            p.TPComposition[k] = 0;
            d.SumofDigAA[k] = 60;
            d.RqdAA[k] = 60;
        }
        // Must follow the loop above, which would otherwise overwrite the case's supplies and
        // compositions.
        c.change(p, d, a);
        vkt::CalcBalances(a, p, d);
        EXPECT_NEAR(d.AAMilk, c.aaMilk, 1e-4);
        EXPECT_EQ(d.AAMilkIndx, c.aaMilkIndx);
        EXPECT_NEAR(d.AAGain, c.aaGain, 1e-5);
        EXPECT_EQ(d.AAIndx, c.aaIndx);
    }
}

// Starts from stale results to show that they do not carry over from one animal to the next. Even
// when no amino acid has a usable supply the indices must become 0, because a leftover -2 would
// not be a valid array index.
TEST(Balances, IndicesAreRewrittenForEveryAnimal) {
    for (int type : {1, 2, 3}) {
        for (bool unknownSupply : {false, true}) {
            SCOPED_TRACE(std::to_string(type) + (unknownSupply ? ", no amino acid a number" : ""));
            Animal a = fixtures::LactatingCow();
            a.AnimalType = type;
            a.AverageDailyGain = 800;
            DietResult d = fixtures::ClearedDiet();  // the indices come in at -2
            d.AAMilk = 5;
            d.AAGain = 5;
            d.MPGainRqd = 200;
            if (unknownSupply) {
                for (int k = 0; k < kAminoAcids; ++k) d.SumofDigAA[k] = float(kNaN);
            }
            vkt::CalcBalances(a, EvenParameters(), d);
            EXPECT_EQ(d.AAIndx, 0);
            EXPECT_EQ(d.AAMilkIndx, 0);
            // A lactating cow's AAMilk depends on her supply, so only the other types are held to
            // exactly 0.
            if (type != 2) {
                EXPECT_EQ(d.AAMilk, 0);
            }
        }
    }
}

// Inputs that no animal has: every balance stays a number.
TEST(Balances, ImpossibleInputsGiveFiniteBalances) {
    struct Case {
        const char* what;
        int animalType;
        fixtures::NamedValues animal;
        fixtures::NamedValues diet;
        std::vector<std::pair<const char*, double>> expected;
    };
    // A weight of 0 raised to a negative power is infinite, and a negative weight raised to a
    // fractional power is NaN, so weight terms must be caught before they spread. For the cow of
    // negative weight only the dry-matter part remains: 3 % of 10 kg is 0.3 kg.
    const std::vector<Case> cases = {
        {"heifer of no weight",
         1,
         {{"CurrentWeight", 0}},
         {{"EQSW", 0},
          {"MEGainAvail", 40},
          {"RationGainEnergyEff", 0.5},
          {"GrowthProteinEffFactor", 40},
          {"MPGainAvail", 300}},
         {{"MEGain", 0}, {"MPGain", 0}}},
        {"heifer of negative weight",
         1,
         {{"CurrentWeight", -300}, {"MilkProduction", 0}},
         {{"EQSW", -300},
          {"MEGainAvail", 40},
          {"RationGainEnergyEff", 0.5},
          {"GrowthProteinEffFactor", 40},
          {"MPGainAvail", 300}},
         {{"MEGain", 0}, {"MPGain", 0}, {"AbsProtRqdCorrectedForLP", 0}}},
        {"cow of negative weight",
         2,
         {{"CurrentWeight", -650}, {"MilkProduction", 0}},
         {{"SumOfDryMatter", 10000}},
         {{"AbsProtRqd", 0.3}, {"AbsProtRqdCorrectedForLP", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = fixtures::LactatingCow();
        a.AnimalType = c.animalType;
        fixtures::Set(a, c.animal);
        DietResult d = fixtures::ClearedDiet();
        SetDiet(d, c.diet);
        const UserParameters p = fixtures::TypicalParameters();
        // Run before the balances so that a bad requirement would also reach them through RqdAA.
        vkt::CalcAminoAcidRequirements(a, p, d);
        vkt::CalcBalances(a, p, d);
        for (const char* name : kBalanceElements) EXPECT_TRUE(std::isfinite(DietValue(d, name))) << name;
        for (int k = 0; k < kAminoAcids; ++k) EXPECT_TRUE(std::isfinite(d.RqdAA[k])) << k;
        for (const auto& [name, value] : c.expected) EXPECT_NEAR(DietValue(d, name), value, 1e-6) << name;
    }
}

TEST(AminoAcidsAndBalances, FixturesGiveFiniteValuesInEveryElement) {
    const std::pair<const char*, Animal> animals[] = {{"lactating cow", fixtures::LactatingCow()},
                                                      {"heifer", fixtures::GrowingHeifer()},
                                                      {"dry cow", fixtures::DryCow()}};
    for (const auto& [what, animal] : animals) {
        SCOPED_TRACE(what);
        // Each animal gets a new run, so no results or changed parameters pass from one to the
        // next; feeds and surroundings stay at the fixture's defaults.
        fixtures::ModelRun run;
        run.animal = animal;
        run.Go();
        const DietResult& d = run.diet;
        for (int k = 0; k < kAminoAcids; ++k) {
            EXPECT_TRUE(std::isfinite(d.LWCRqdAA[k])) << k;
            EXPECT_TRUE(std::isfinite(d.RqdAA[k])) << k;
        }
        EXPECT_TRUE(std::isfinite(d.SumOfDuodnlTotalAA));
        for (const char* name : kBalanceElements) EXPECT_TRUE(std::isfinite(DietValue(d, name))) << name;
        EXPECT_GE(d.AAIndx, 0);
        EXPECT_LE(d.AAIndx, 9);
        EXPECT_GE(d.AAMilkIndx, 0);
        EXPECT_LE(d.AAMilkIndx, 9);
        // Compared exactly, without a tolerance, because both elements must hold the very same
        // number.
        EXPECT_EQ(d.APETotalRqd, d.APNTotalRqd);
        EXPECT_GT(d.AbsProtRqd, 0);
        if (animal.AnimalType != 2) {
            EXPECT_EQ(d.AAMilkIndx, 0);
        }
    }
}

}  // namespace
