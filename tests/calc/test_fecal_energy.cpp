// Fecal output, energy values and the diet's net energy, with BMixCalc; the input records are
// built as intestinal digestion leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "record_checks.h"
#include "stages.h"

namespace {

using fixtures::NamedValues;

using fixtures::Element;
using fixtures::ExpectElements;

// Escaped and digested flows of a 1000 g feed with 8 % ash.
const NamedValues kDigestedFeed = {
    {"DryMatter", 1000}, {"REPB3", 40},      {"DigPB3", 30}, {"REPC", 20},   {"RECB1", 50},  {"DigCB1", 40},
    {"RECB2", 60},       {"DigCB2", 45},     {"RECC", 30},   {"RECB3", 200}, {"DigCB3", 40}, {"REFat", 40},
    {"DigFF", 38},       {"REGlycerol", 10}, {"REC16_0", 5}, {"DC16_0", 20}, {"REC18_0", 3}, {"DC18_0", 30},
    {"REBCW", 50},       {"REBC", 80},       {"REBFat", 40}, {"DigBF", 38},  {"REBAsh", 20}};

// One scenario for the fecal stage. The flows are set by field name on a zeroed FeedResult, and
// the expected list names the elements compared afterwards, so an element missing from that list
// is not checked.
struct FecalCase {
    std::string what;
    NamedValues flows;
    NamedValues expected;
};

// Takes the list by value, so shared constants such as kDigestedFeed stay unchanged. The old entry
// remains in the list, which relies on entries being applied in order.
NamedValues With(NamedValues values, const NamedValues& changes) {
    for (const auto& change : changes) values.push_back(change);  // later entries win
    return values;
}

// Indigestible dry matter contains its own endogenous protein, 9 % of the whole, so the other
// fractions are divided by 0.91. In the worked feed protein 80, carbohydrate 219, fat 34 and ash
// 65 make 398 g; the total becomes 437.36 g, of which 39.36 g is endogenous protein.
TEST(FecalOutput, WhatIsNotDigestedPlusEndogenousLosses) {
    // Indigestible dry matter of the worked feed: 398 g of fractions / 0.91.
    const double idm = 398 * 1.098901;
    // Carbohydrate left is 10 + 15 + 30 plus the 160 g of undigested B3, 215 g. Feed ash is 1000 x
    // 8 % x (1 - 0.5) = 40 g; endogenous fat is 3 % and endogenous ash 1.5 % of dry matter.
    // Bacteria leave 50 g of cell wall, 4 of 80 g carbohydrate, 2 g fat and 10 g ash, 66 g
    // together. In the last case the fat total drops to 0, so the feed's total is 80 + 219 + 65 =
    // 364 g with no endogenous protein.
    const std::vector<FecalCase> cases = {
        {"worked feed",
         kDigestedFeed,
         {{"FePB3", 10},
          {"FePC", 20},
          {"FeFP", 30},
          {"FeCB1", 10},
          {"FeCB2", 15},
          {"FeCC", 30},
          {"FeFC", 215},
          {"FeFAsh", 40},
          {"FeEngA", 15},
          {"FeFF", 2},
          {"FeEngF", 30},
          {"FePigment", 0},
          {"FeGlycerol", 1},
          {"FeC16_0", 0.2 * 5 + 0.1 * 20},
          {"FeC18_0", 0.2 * 3 + 0.1 * 30},
          {"FeC12_0", 0},
          {"FeBCW", 50},
          {"FeBC", 4},
          {"FeBF", 2},
          {"FeBAsh", 10},
          {"FeBact", 66},
          {"FeEngP", idm * 0.09},
          {"FeProt", idm * 0.09 + 80},
          {"FeCho", 219},
          {"FeFat", 34},
          {"FeAsh", 65},
          {"FeTotal", idm}}},
        {"more digested than escaped stays negative; the totals are floored",
         {{"REPB3", 40}, {"DigPB3", 50}},
         {{"FePB3", -10}, {"FeFP", -10}, {"FeEngP", 0}, {"FeProt", 0}, {"FeTotal", 0}}},
        {"negative dry matter: no endogenous ash or fat, fecal ash floored",
         {{"DryMatter", -1000}},
         {{"FeFAsh", -40}, {"FeEngA", 0}, {"FeEngF", 0}, {"FeAsh", 0}, {"FeEngP", 0}, {"FeTotal", 0}}},
        {"a flow that is not a number counts as none where a total is floored",
         With(kDigestedFeed, {{"REBFat", NAN}}),
         {{"FeEngP", 0}, {"FeFat", 0}, {"FeProt", 80}, {"FeCho", 219}, {"FeAsh", 65}, {"FeTotal", 364}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FeedValues f = fixtures::FeedDefaults();
        fixtures::Set(f, {{"Ash", 8}, {"ChoA1Dig", 90}});
        // DigRN applies to the RE flows and DigRF to the DC flows: C16_0 leaves 20 % of 5 g and 10
        // % of 20 g, 3 g in all. The two values differ so that swapping them would show.
        for (int k = 0; k < kFattyAcids; ++k) {
            f.DigRN[k] = 80;
            f.DigRF[k] = 90;
        }
        FeedResult r{};
        fixtures::Set(r, FeedResultFields, c.flows);
        UserParameters params = fixtures::TypicalParameters();
        fixtures::Set(params, {{"AshIntDig", 0.5}, {"FecalFat", 3}, {"FecalAsh", 1.5}, {"BactCarbRate", 95}});
        DietResult diet = fixtures::ClearedDiet();
        vkt::CalcFecalOutput(params, 1, diet, &f, &r);
        ExpectElements(r, c.expected);
        // With a single feed the diet sum is that feed's total. The IDM sum is checked for being
        // finite because one case has a NaN flow, which must not spread into the diet.
        EXPECT_FLOAT_EQ(diet.SumOfFecalTotalDryMatter, r.FeTotal);
        EXPECT_TRUE(std::isfinite(diet.SumOfIDM));
    }
}

TEST(FecalOutput, GlycerolLeftByItsDigestibility) {
    // What remains is 10 x (1 - dig / 100), so 75 leaves 2.5 g; 0 and 100 pin both ends of the
    // range.
    for (const auto& [dig, expected] : {std::pair{0.0, 10.0}, {100.0, 0.0}, {75.0, 2.5}}) {
        FeedValues f = fixtures::FeedDefaults();
        f.ChoA1Dig = float(dig);
        FeedResult r{};
        r.REGlycerol = 10;
        DietResult diet = fixtures::ClearedDiet();
        vkt::CalcFecalOutput(fixtures::TypicalParameters(), 1, diet, &f, &r);
        EXPECT_NEAR(r.FeGlycerol, expected, 1e-5) << dig;
    }
}

TEST(FecalOutput, DietSumsAreRebuiltOverTheFeeds) {
    std::vector<FeedResult> results(3);
    std::vector<FeedValues> feeds(3, fixtures::FeedDefaults());
    // The feeds share their flows but have 1, 2 and 3 kg of dry matter, so their ash and
    // endogenous losses differ. Dry matter is set after the flows, because kDigestedFeed itself
    // sets it to 1000.
    for (std::size_t j = 0; j < results.size(); ++j) {
        fixtures::Set(results[j], FeedResultFields, kDigestedFeed);
        results[j].DryMatter = float(1000 * (j + 1));
        feeds[j].Ash = 8;
    }
    DietResult diet = fixtures::ClearedDiet();
    diet.SumOfIDM = 5e5f;  // left over from an earlier run
    diet.SumOfFecalTotalDryMatter = 5e5f;
    const UserParameters params = fixtures::TypicalParameters();
    vkt::CalcFecalOutput(params, 3, diet, feeds.data(), results.data());
    double total = 0, idm = 0;
    for (const FeedResult& r : results) {
        total += r.FeTotal;
        // IDM is worked back from the endogenous protein, which is 9 % of it.
        idm += r.FeEngP / 0.09;
    }
    EXPECT_NEAR(diet.SumOfFecalTotalDryMatter, total, 1e-3);
    EXPECT_NEAR(diet.SumOfIDM, idm, 1e-2);
    // Each feed's total equals its indigestible dry matter, endogenous protein included.
    for (const FeedResult& r : results) EXPECT_NEAR(r.FeTotal, r.FeEngP / 0.09, 1e-3);
}

// Flows of a 1000 g feed: 150 g apparently digested protein, 462.5 g carbohydrate, 24 g fatty acids.
const NamedValues kEnergyFeed = {
    {"DryMatter", 1000}, {"TotProt", 200},   {"FeProt", 50}, {"TotCarb", 600}, {"RDCA1", 100},
    {"RDCA2", 50},       {"RDCB1", 150},     {"RDCB2", 50},  {"RDCB3", 40},    {"RDCC", 10},
    {"REBC", 20},        {"DigGlycerol", 5}, {"DigC", 100},  {"DeNovoFA", 10}, {"DietFAC16_0", 30},
    {"DigC16_0", 14},    {"DigC18_0", 10},   {"DigP", 500},  {"DigBNA", 60}};

// One feed in one energy scenario. The feed list overrides the default composition, the flows fill
// the FeedResult, and animalType picks the formulas: the cases use 1 for a heifer, 2 for a
// lactating cow and 3 for a dry cow.
struct EnergyCase {
    std::string what;
    int animalType;
    NamedValues feed;
    NamedValues flows;
    NamedValues expected;
};

TEST(EnergyValues, DigestibleMetabolisableAndNetEnergyOfAFeed) {
    // The 24 g of digested fatty acids count 2.25 times, as 54 g, and (150 + 462.5 + 54) / 1000 is
    // 66.65 %. MP is 500 - 60. Heifer and lactating cow share this list, since these values are
    // the same for both types.
    const NamedValues apparent = {
        {"AppDigProt", 150},      {"AppDigCho", 462.5},    {"AppDigFA", 54},       {"AppTDNPercentDM", 66.65},
        {"DEConcProt", 2.767750}, {"DEConcCho", 8.533896}, {"DEConcFA", 0.996390}, {"MP", 440}};
    // Heifers and dry cows get 0.82 of the digestible energy as ME: 12.298036 x 0.82 = 10.084389.
    // Above 5 % fat, but not at exactly 5 %, the fat part is first multiplied by 1.5, which adds
    // 0.5 x 0.996390 x 0.82 = 0.408520. NEl is 64 % of ME, and for the lactating cow it also
    // serves as NEm. A feed without dry matter gets 0 for its concentrations instead of a division
    // by zero.
    const std::vector<EnergyCase> cases = {
        {"heifer, ordinary fat",
         1,
         {{"EE", 3}},
         kEnergyFeed,
         With(apparent, {{"MEConc", 10.084389},
                         {"Me", 10.084389},
                         {"NElConc", 6.454009},
                         {"NEgConc", 3.900768},
                         {"NEmConc", 6.389852}})},
        {"dry cow at exactly 5 % fat: no calculation parameter",
         3,
         {{"EE", 5}},
         kEnergyFeed,
         {{"MEConc", 10.084389}, {"NEmConc", 6.389852}}},
        {"dry cow just above 5 % fat: fat energy times the calculation parameter",
         3,
         {{"EE", 5.01}},
         kEnergyFeed,
         {{"MEConc", 10.492909}, {"NEgConc", 4.221741}, {"NEmConc", 6.750116}}},
        {"lactating cow, ordinary fat; NEm is the NEl",
         2,
         {{"EE", 3}},
         kEnergyFeed,
         With(apparent,
              {{"MEConc", 10.537766}, {"NElConc", 6.744170}, {"NEgConc", 4.256580}, {"NEmConc", 6.744170}})},
        {"lactating cow at exactly 5 % fat", 2, {{"EE", 5}}, kEnergyFeed, {{"MEConc", 10.537766}}},
        {"lactating cow just above 5 % fat",
         2,
         {{"EE", 5.01}},
         kEnergyFeed,
         {{"MEConc", 11.079638}, {"NElConc", 7.090968}, {"NEmConc", 7.090968}, {"NEgConc", 4.671330}}},
        {"a nitrogen source above 100 % CP digests no protein",
         1,
         {{"CP", 250}},
         kEnergyFeed,
         {{"AppDigProt", 0}, {"AppDigCho", 462.5}}},
        {"no protein, carbohydrate or fatty acids fed: nothing apparently digested",
         1,
         {},
         With(kEnergyFeed, {{"TotProt", 0}, {"TotCarb", 0}, {"DietFAC16_0", 0}}),
         {{"AppDigProt", 0},
          {"AppDigCho", 0},
          {"AppDigFA", 0},
          {"AppTDNPercentDM", 0},
          {"MEConc", 0},
          {"NEmConc", 0},
          {"NEgConc", 0},
          {"MP", 440}}},
        {"no dry matter: no concentrations at all",
         2,
         {{"EE", 6}},
         With(kEnergyFeed, {{"DryMatter", 0}}),
         {{"MEConc", 0},
          {"Me", 0},
          {"DEConcProt", 0},
          {"DEConcCho", 0},
          {"DEConcFA", 0},
          {"AppTDNPercentDM", 0},
          {"NEgConc", 0},
          {"NElConc", 0},
          {"NEmConc", 0}}},
        {"no dry matter, heifer: NEm is not taken from an ME of 0",
         1,
         {},
         With(kEnergyFeed, {{"DryMatter", 0}}),
         {{"MEConc", 0}, {"NEmConc", 0}}},
        {"a negative ME becomes 0",
         2,
         {},
         With(kEnergyFeed, {{"TotProt", 0}, {"TotCarb", 0}, {"DietFAC16_0", 0}}),
         {{"MEConc", 0}, {"Me", 0}, {"NElConc", 0}, {"NEgConc", 0}, {"NEmConc", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal animal = fixtures::LactatingCow();
        // Changing just the type keeps the rest of the lactating cow, so differences between cases
        // come from the formulas and the feed, not from other animal data.
        animal.AnimalType = c.animalType;
        UserParameters params = fixtures::TypicalParameters();
        params.LactationEnergyFactor = 64;
        params.CalcParameter = 1.5;
        FeedValues f = fixtures::FeedDefaults();
        fixtures::Set(f, {{"CP", 20}, {"EE", 3}});
        // Has to follow the defaults above so that a case's own CP or EE wins; a case with an
        // empty list runs on CP 20 and EE 3.
        fixtures::Set(f, c.feed);
        FeedResult r{};
        fixtures::Set(r, FeedResultFields, c.flows);
        DietResult diet = fixtures::ClearedDiet();
        // The stage takes the diet's dry matter from this record and does not add it up itself, so
        // it must be filled beforehand.
        diet.SumOfDryMatter = r.DryMatter;
        vkt::CalcEnergyValues(animal, params, 1, &f, diet, &r);
        ExpectElements(r, c.expected);
    }
}

TEST(EnergyValues, DietSumsAndMEConcentration) {
    const Animal animal = fixtures::DryCow();
    const UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedValues> feeds(2, fixtures::FeedDefaults());
    std::vector<FeedResult> results(2);
    fixtures::Set(results[0], FeedResultFields, kEnergyFeed);
    fixtures::Set(results[1], FeedResultFields, With(kEnergyFeed, {{"DryMatter", 3000}}));
    for (FeedValues& f : feeds) fixtures::Set(f, {{"CP", 20}, {"EE", 3}});

    DietResult diet = fixtures::ClearedDiet();
    diet.SumOfDryMatter = 4000;
    // Sums are cleared first: what an earlier run left must not count.
    for (float* sum : {&diet.SumOfAppDigProt, &diet.SumOfAppDigCho, &diet.SumOfAppDigFA, &diet.SumOfME,
                       &diet.SumOfMEConc, &diet.SumOfMP})
        *sum = 1e4f;
    vkt::CalcEnergyValues(animal, params, 2, feeds.data(), diet, results.data());
    // The 3000 g feed has the same flows in three times the dry matter: a third of the concentration.
    const double me0 = 10.084389, me1 = (2.767750 + 8.533896 + 0.996390) / 3 * 0.82;
    EXPECT_NEAR(results[1].MEConc, me1, 1e-4);
    // ME is summed as concentration times kilograms of dry matter: 10.084389 x 1 + 3.361463 x 3 =
    // 20.168778, which over 4 kg is 5.042195. The digested amounts and MP are twice those of one
    // feed, as both have the same flows.
    ExpectElements(diet, {{"SumOfAppDigProt", 300},
                          {"SumOfAppDigCho", 925},
                          {"SumOfAppDigFA", 108},
                          {"SumOfMP", 880},
                          {"SumOfME", me0 + me1 * 3},
                          {"SumOfMEConc", (me0 + me1 * 3) / 4000 * 1000}});

    // Both feeds keep their dry matter here; the divisor of the diet's concentration is the sum in
    // the diet record, so a 0 there is enough to reach the empty-diet branch.
    diet.SumOfDryMatter = 0;
    vkt::CalcEnergyValues(animal, params, 2, feeds.data(), diet, results.data());
    EXPECT_EQ(diet.SumOfMEConc, 0) << "an empty diet has no ME concentration";
    diet.SumOfDryMatter = 4000;
    // With no feeds the sums must still be cleared, because the runs before have left values in
    // them.
    vkt::CalcEnergyValues(animal, params, 0, feeds.data(), diet, results.data());
    ExpectElements(diet, {{"SumOfME", 0}, {"SumOfMEConc", 0}, {"SumOfMP", 0}, {"SumOfAppDigProt", 0}});
}

// A diet reduced to the inputs its net energy is tested on: dry matter in grams, ME per kilogram
// of dry matter, animal type and ionophore use.
struct NetEnergyCase {
    std::string what;
    int animalType;
    int ionophore;
    double dryMatter;
    double meConc;
    NamedValues expected;
};

// Built once and shared by the tests of the internal stage and of BMixCalc, which holds both to
// the same figures. NEl is 0.64 x 11 = 7.04. An ionophore raises RationNE and its efficiency but
// not RationNEl: 7.04 x 1.12 = 7.8848, and 7.8848 / 11 = 0.7168. At an ME of 0 the NEm formula
// leaves its constant, -4.6872, or -5.249664 after the factor 1.12, while NEg and the efficiencies
// are 0. Without dry matter the results are 0 even though an ME of 11 is given.
const std::vector<NetEnergyCase>& NetEnergyCases() {
    static const std::vector<NetEnergyCase> cases = {
        {"lactating cow: NE is the NEl",
         2,
         0,
         20000,
         11,
         {{"RationME", 11},
          {"RationNEl", 7.04},
          {"RationNEg", 4.611069},
          {"RationNE", 7.04},
          {"RationEnergyEff", 0.64},
          {"RationGainEnergyEff", 0.419188}}},
        {"lactating cow with an ionophore",
         2,
         1,
         20000,
         11,
         {{"RationNEl", 7.04}, {"RationNE", 7.04 * 1.12}, {"RationEnergyEff", 0.7168}}},
        {"dry cow: NE is the NEm",
         3,
         0,
         12000,
         10,
         {{"RationME", 10},
          {"RationNEl", 6.4},
          {"RationNEg", 3.833621},
          {"RationNE", 6.314822},
          {"RationEnergyEff", 0.631482},
          {"RationGainEnergyEff", 0.383362}}},
        {"heifer with an ionophore",
         1,
         1,
         7000,
         10,
         {{"RationNE", 6.314822 * 1.12}, {"RationEnergyEff", 0.707260}}},
        {"heifer on a diet without ME: NEm of nothing",
         1,
         0,
         7000,
         0,
         {{"RationME", 0},
          {"RationNE", -4.6872},
          {"RationNEg", 0},
          {"RationNEl", 0},
          {"RationEnergyEff", 0},
          {"RationGainEnergyEff", 0}}},
        {"dry cow on a diet without ME, with an ionophore",
         3,
         1,
         7000,
         0,
         {{"RationNE", -5.249664}, {"RationNEg", 0}, {"RationEnergyEff", 0}, {"RationGainEnergyEff", 0}}},
        {"an empty diet has no energy values",
         1,
         1,
         0,
         11,
         {{"RationME", 0},
          {"RationNEl", 0},
          {"RationNEg", 0},
          {"RationNE", 0},
          {"RationEnergyEff", 0},
          {"RationGainEnergyEff", 0}}},
    };
    return cases;
}

TEST(DietNetEnergy, FromTheDietsMEConcentration) {
    for (const auto& c : NetEnergyCases()) {
        SCOPED_TRACE(c.what);
        Animal animal = fixtures::LactatingCow();
        animal.AnimalType = c.animalType;
        Management management = fixtures::HousedManagement();
        management.Ionophore = c.ionophore;
        UserParameters params = fixtures::TypicalParameters();
        params.LactationEnergyFactor = 64;
        DietResult diet = fixtures::ClearedDiet();
        diet.SumOfDryMatter = float(c.dryMatter);
        diet.SumOfMEConc = float(c.meConc);
        diet.RationNE = 55;  // rebuilt, never scaled again
        vkt::CalcDietNetEnergy(animal, management, params, diet);
        ExpectElements(diet, c.expected);
    }
}

using fixtures::SameBytes;

// Fills both records with nonzero values and runs the three stages twice. The second run must
// reproduce the first byte for byte, and elements outside the blocks the stages write must still
// hold their starting values.
TEST(FecalOutputAndEnergy, RebuildTheirSumsAndLeaveEverythingElseAlone) {
    fixtures::ModelRun run;
    run.management.Ionophore = 1;
    std::vector<FeedResult> results(run.feeds.size());
    // Distinct values everywhere, as if the earlier stages had filled every element.
    for (std::size_t j = 0; j < results.size(); ++j) {
        float* r = reinterpret_cast<float*>(&results[j]);
        // The records are handled as plain runs of floats, 206 in a FeedResult and 329 in a
        // DietResult. The counts must follow the records when elements are added, or the new ones
        // are left out of both the fill and the comparison.
        for (int i = 0; i < 206; ++i) r[i] = float(1 + 0.01 * i + j);
        results[j].DryMatter = float(1000 * (j + 1));
    }
    DietResult diet = fixtures::ClearedDiet();
    float* d = reinterpret_cast<float*>(&diet);
    for (int i = 0; i < 329; ++i) d[i] = float(20000 + i);
    const std::vector<FeedResult> before = results;
    const DietResult dietBefore = diet;

    // The order matters: the energy stage subtracts the FeProt written by the fecal stage, and the
    // net energy stage starts from the SumOfMEConc written by the energy stage.
    auto runStages = [&] {
        const int32_t n = int32_t(run.feeds.size());
        vkt::CalcFecalOutput(run.params, n, diet, run.feeds.data(), results.data());
        vkt::CalcEnergyValues(run.animal, run.params, n, run.feeds.data(), diet, results.data());
        vkt::CalcDietNetEnergy(run.animal, run.management, run.params, diet);
    };
    runStages();
    const std::vector<FeedResult> once = results;
    const DietResult dietOnce = diet;
    runStages();
    EXPECT_TRUE(SameBytes(&dietOnce, &diet, sizeof(DietResult))) << "a second run must not add to its sums";
    EXPECT_TRUE(SameBytes(once.data(), results.data(), once.size() * sizeof(FeedResult)));

    for (std::size_t j = 0; j < results.size(); ++j) {
        const float* now = reinterpret_cast<const float*>(&results[j]);
        const float* old = reinterpret_cast<const float*>(&before[j]);
        // The stages' output is treated as one block of the feed record, FePB3 through NElConc in
        // declaration order. Moving a field into or out of that span changes what this test
        // protects.
        const long first = &results[j].FePB3 - now, last = &results[j].NElConc - now;
        for (long i = 0; i < 206; ++i) {
            if (i < first || i > last) {
                EXPECT_EQ(now[i], old[i]) << "feed " << j << " element " << FeedResultFields[i].Name;
            }
        }
    }
    const float* now = reinterpret_cast<const float*>(&diet);
    const float* old = reinterpret_cast<const float*>(&dietBefore);
    // The diet record has two written blocks, the fecal and energy sums up to SumOfMP and the
    // ration values. What lies between them must stay as it was.
    for (long i = 0; i < 329; ++i) {
        const bool written = (i >= &diet.SumOfFecalTotalDryMatter - now && i <= &diet.SumOfMP - now) ||
                             (i >= &diet.RationME - now && i <= &diet.RationGainEnergyEff - now);
        if (!written) {
            EXPECT_EQ(now[i], old[i]) << DietResultFields[i].Name;
        }
    }
}

// Gives BMixCalc a cleared diet holding just the dry matter and ME concentration of a full run.
// The results must be exactly equal, with no tolerance, so both paths have to do the same
// arithmetic.
TEST(BMixCalc, GivesTheNetEnergyOfTheFullRunFromItsTwoInputs) {
    struct Case {
        const char* what;
        Animal animal;
        int ionophore;
    };
    const Case cases[] = {{"lactating cow", fixtures::LactatingCow(), 0},
                          {"lactating cow with an ionophore", fixtures::LactatingCow(), 1},
                          {"heifer", fixtures::GrowingHeifer(), 0},
                          {"dry cow with an ionophore", fixtures::DryCow(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ModelRun run;
        run.animal = c.animal;
        run.management.Ionophore = c.ionophore;
        ASSERT_EQ(run.Go(), 1);
        // An ME of 0 would make much of the comparison below one of zeros.
        ASSERT_GT(run.diet.SumOfMEConc, 0);

        DietResult diet = fixtures::ClearedDiet();
        diet.SumOfDryMatter = run.diet.SumOfDryMatter;
        diet.SumOfMEConc = run.diet.SumOfMEConc;
        DietResult untouched = diet;
        EXPECT_EQ(BMixCalc(&run.animal, &run.management, &run.params, &diet), 0);
        for (auto field :
             {&DietResult::RationME, &DietResult::RationNEg, &DietResult::RationNEl, &DietResult::RationNE,
              &DietResult::RationEnergyEff, &DietResult::RationGainEnergyEff}) {
            EXPECT_EQ(diet.*field, run.diet.*field);
            // Copies the accepted value into the reference record, so that the byte comparison
            // after the loop can fail only on other elements.
            untouched.*field = diet.*field;
        }
        EXPECT_TRUE(SameBytes(&untouched, &diet, sizeof(DietResult)))
            << "writes only the six net-energy values";
    }
}

// Runs the NetEnergyCases table through BMixCalc, which must return 0 for the diets without ME or
// dry matter as well.
TEST(BMixCalc, WorkedNetEnergyValues) {
    for (const auto& c : NetEnergyCases()) {
        SCOPED_TRACE(c.what);
        Animal animal = fixtures::LactatingCow();
        animal.AnimalType = c.animalType;
        Management management = fixtures::HousedManagement();
        management.Ionophore = c.ionophore;
        UserParameters params = fixtures::TypicalParameters();
        params.LactationEnergyFactor = 64;
        DietResult diet = fixtures::ClearedDiet();
        diet.SumOfDryMatter = float(c.dryMatter);
        diet.SumOfMEConc = float(c.meConc);
        EXPECT_EQ(BMixCalc(&animal, &management, &params, &diet), 0);
        ExpectElements(diet, c.expected);
    }
}

// Everything the intestinal, fecal and energy stages write, for the fixture animals and some
// diets a nutritionist can enter, must be a number.
TEST(FeedFlowStages, ModelRunGivesFiniteDigestionFecalAndEnergyValues) {
    struct Case {
        const char* what;
        Animal animal;
        // A plain function pointer, to which a lambda converts only while it captures nothing.
        void (*change)(fixtures::ModelRun&);
    };
    // The last three cases bring dry matter to zero in different ways, by composition, by amount
    // and by both, so that ratios to dry matter meet a zero divisor.
    const Case cases[] = {
        {"lactating ration", fixtures::LactatingCow(), [](fixtures::ModelRun&) {}},
        {"heifer losing weight", fixtures::GrowingHeifer(),
         [](fixtures::ModelRun& run) { run.animal.LiveWeightChange = -0.3f; }},
        {"dry cow with an ionophore", fixtures::DryCow(),
         [](fixtures::ModelRun& run) { run.management.Ionophore = 1; }},
        {"every feed without dry matter", fixtures::LactatingCow(),
         [](fixtures::ModelRun& run) {
             for (auto& f : run.feeds) f.DryMatter = 0;
         }},
        {"nothing fed", fixtures::DryCow(),
         [](fixtures::ModelRun& run) {
             for (auto& f : run.feeds) f.WeightFed = 0;
         }},
        {"one feed without dry matter, nothing fed", fixtures::GrowingHeifer(),
         [](fixtures::ModelRun& run) {
             run.feeds.assign(1, fixtures::WholeCottonseed(0));
             run.feeds[0].DryMatter = 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ModelRun run;
        run.animal = c.animal;
        // Comes after the animal is set, because a change may edit run.animal; in the other order
        // the heifer's weight loss would be overwritten.
        c.change(run);
        ASSERT_EQ(run.Go(), 1);
        // Walks the floats from first to last inclusive, so both must belong to the same record
        // with first declared no later than last; otherwise the loop checks nothing. The element
        // number in a message counts from first, not from the start of the record.
        auto expectFinite = [](const float& first, const float& last, const char* record, std::size_t j) {
            for (const float* v = &first; v <= &last; ++v)
                EXPECT_TRUE(std::isfinite(*v)) << record << " " << j << " element " << (v - &first);
        };
        for (std::size_t j = 0; j < run.results.size(); ++j) {
            const FeedResult& r = run.results[j];
            expectFinite(r.DC12_0, r.DOther, "feed D", j);
            expectFinite(r.DeNovoFA, r.DeNovoFA, "feed DeNovoFA", j);
            expectFinite(r.DigPA, r.DigTryptophan, "feed Dig", j);
            expectFinite(r.FePB3, r.NElConc, "feed Fe/energy", j);
        }
        const DietResult& d = run.diet;
        expectFinite(d.SumOfDC12_0, d.SumOfDOther, "diet D", 0);
        expectFinite(d.SumOfDigPA, d.SumOfMetTissueProtein, "diet Dig/Fe/energy", 0);
        expectFinite(d.RationME, d.RationGainEnergyEff, "diet NE", 0);
    }
}

}  // namespace
