/*
 * Checks vkt::CalcMineralsAndVitamins from two sides: the mineral and vitamin supply summed over a
 * diet's feeds, and the requirements worked out for the animal. Some tests call the stage directly
 * on a cleared DietResult; others go through fixtures::ModelRun, so that the dry matter comes from
 * the feeds given. Expected numbers travel as name, value and tolerance, and a name is resolved to
 * an element through the DietResultFields table. Dry matter must be in the records before the
 * stage runs, because the supply is weighted by it and several requirements scale with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "stages.h"

namespace {

// Looks the name up in the field table and reads the record as a plain array of floats at the same
// index. This holds only while table and record have the same order and the elements are four
// bytes wide with no gaps. An unknown name records a failure without stopping the test, and the
// NAN returned makes a following EXPECT_NEAR fail too.
float DietValue(const DietResult& d, const std::string& name) {
    // 331 is the element count of both the table and the record; if DietResult grows or shrinks,
    // this bound has to follow or the search misses elements or runs past the end.
    for (int i = 0; i < 331; ++i)
        if (name == DietResultFields[i].Name) return reinterpret_cast<const float*>(&d)[i];
    ADD_FAILURE() << "no DietResult element " << name;
    return NAN;
}

// The elements the mineral and vitamin stage writes.
std::vector<std::string> MineralAndVitaminElements() {
    // Two separate index ranges, both ends included: 193 to 228 gives 36 names and 298 to 314
    // gives 17, so 53 in all. The ranges are positions in DietResultFields and shift if an element
    // is inserted before them.
    std::vector<std::string> names;
    for (int i = 193; i <= 228; ++i) names.push_back(DietResultFields[i].Name);
    for (int i = 298; i <= 314; ++i) names.push_back(DietResultFields[i].Name);
    return names;
}

// Requirements only: no feeds, the diet's dry matter as given.
DietResult Requirements(const Animal& animal, double dryMatter, double temperature = 20, int activity = 2) {
    // The defaults, 20 degrees and activity 2, lie below the sweat threshold at 25 degrees and
    // below the activity threshold at 6, so a caller that leaves them out gets neither effect.
    Environment environment = fixtures::MildEnvironment();
    environment.CurrentTemperature = float(temperature);
    Management management = fixtures::HousedManagement();
    management.Activity = activity;
    DietResult d = fixtures::ClearedDiet();
    // Must come after the record is cleared. With no feeds passed, nothing else supplies the dry
    // matter that the sulphur requirement and others are computed from.
    d.SumOfDryMatter = float(dryMatter);
    vkt::CalcMineralsAndVitamins(animal, environment, management, 0, nullptr, d, nullptr);
    return d;
}

// The mature lactating cow and the pregnant heifer whose requirements are worked out in full.
Animal MatureCow() {
    // Age 60 is past first calving plus one interval, 24 + 13 = 37, and the lactation is the
    // third, so no growth allowance applies. Zero gain and zero days pregnant leave only
    // maintenance and milk terms in the expected values.
    Animal a = fixtures::LactatingCow();
    fixtures::Set(a, {{"AnimalType", 2},
                      {"CurrentWeight", 650},
                      {"CurrentAge", 60},
                      {"FirstCalvingAge", 24},
                      {"CalvingInterval", 13},
                      {"LactationNumber", 3},
                      {"DaysInMilk", 100},
                      {"MilkProduction", 35},
                      {"DaysPregnant", 0},
                      {"AverageDailyGain", 0}});
    return a;
}

// Day 250 is past day 190, where the late-pregnancy allowances begin, but short of day 260, where
// the vitamin A factor rises. The gain is in grams a day, so per-kilogram growth factors are
// multiplied by 0.7.
Animal PregnantHeifer() {
    Animal a = fixtures::GrowingHeifer();
    fixtures::Set(a, {{"AnimalType", 1},
                      {"CurrentWeight", 500},
                      {"MatureWeight", 650},
                      {"AverageDailyGain", 700},
                      {"LactationNumber", 0},
                      {"DaysInMilk", 0},
                      {"MilkProduction", 0},
                      {"DaysPregnant", 250}});
    return a;
}

// One expected element. The tolerance is absolute, so a tolerance of 0 demands exact equality; it
// is used where a term must not be added at all.
struct Expected {
    const char* name;
    double value;
    double tolerance;
};

// Uses non-fatal checks, so one wrong element doesn't hide the others, and the name is printed
// with each failure.
void ExpectValues(const DietResult& d, const std::vector<Expected>& expected) {
    for (const auto& e : expected) EXPECT_NEAR(DietValue(d, e.name), e.value, e.tolerance) << e.name;
}

// Both feeds supply 10,000 g of 20,000 g, a share of one half each. Calcium is 0.5 × 0.5 + 0.5 ×
// 1.0 = 0.75 per cent; absorbed calcium is 10,000 × 0.005 × 0.6 + 10,000 × 0.01 × 0.7 = 30 + 70 =
// 100 g. Iron is per kilogram, so its absorbed amount is 10 × 100 × 0.1 + 10 × 300 × 0.1 = 400.
TEST(MineralSupply, FeedsAreWeightedByTheirShareOfDryMatter) {
    FeedValues high{}, low{};
    high.Ca = 0.5f;
    high.CaAvail = 0.6f;
    high.Fe = 100;
    high.FeAvail = 0.1f;
    high.VitaminA = 10;
    high.VitaminD = 2;
    high.VitaminE = 40;
    low.Ca = 1.0f;
    low.CaAvail = 0.7f;
    low.Fe = 300;
    low.FeAvail = 0.1f;
    low.VitaminA = 30;
    low.VitaminE = 20;
    // The same totals are expected in either order, which would not hold if a later feed replaced
    // an earlier one's contribution or a value were paired with the wrong feed's dry matter.
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "feeds swapped" : "feeds in order");
        std::vector<FeedValues> feeds =
            swapped ? std::vector<FeedValues>{low, high} : std::vector<FeedValues>{high, low};
        // The vector value-initialises its records, so dry matter is the only result element that
        // is not 0 when the stage reads them.
        std::vector<FeedResult> results(2);
        results[0].DryMatter = results[1].DryMatter = 10000;
        DietResult d = fixtures::ClearedDiet();
        d.SumOfDryMatter = 20000;
        vkt::CalcMineralsAndVitamins(fixtures::LactatingCow(), fixtures::MildEnvironment(),
                                     fixtures::HousedManagement(), 2, feeds.data(), d, results.data());
        // Iron is the only trace mineral set, so MinTotalPPM equals it and leaves calcium out. The
        // low feed has no vitamin D, hence 2 × 0.5 = 1, and A plus D gives 21. Minerals that no
        // feed contains must come out as exactly 0.
        ExpectValues(d, {{"RationSumOfCa", 0.75, 1e-6},
                         {"RationSumOfCaAbs", 100, 1e-4},
                         {"RationSumOfFe", 200, 1e-4},
                         {"RationSumOfFeAbs", 400, 1e-4},
                         {"MinTotalPPM", 200, 1e-4},
                         {"RationSumOfP", 0, 0},
                         {"RationSumOfZnAbs", 0, 0},
                         {"RationSumOfVitA", 20, 1e-5},
                         {"RationSumOfVitD", 1, 1e-6},
                         {"VitTotalKIU", 21, 1e-5},
                         {"RationSumOfVitE", 30, 1e-5},
                         {"VitTotalIU", 30, 1e-5}});
    }
}

TEST(MineralSupply, TotalsAgreeWithTheirElementsOnTheTestRation) {
    fixtures::ModelRun run;
    run.Go();
    const DietResult& d = run.diet;
    // The total covers the seven trace minerals only; the macro minerals are held in per cent and
    // would not add up with them.
    EXPECT_NEAR(d.MinTotalPPM,
                d.RationSumOfFe + d.RationSumOfZn + d.RationSumOfCu + d.RationSumOfMn + d.RationSumOfSe +
                    d.RationSumOfCo + d.RationSumOfI,
                1e-3);
    EXPECT_NEAR(d.VitTotalKIU, d.RationSumOfVitA + d.RationSumOfVitD, 1e-4);
    EXPECT_FLOAT_EQ(d.VitTotalIU, d.RationSumOfVitE);
    // Calcium of the ration by hand: each feed's concentration times its dry matter.
    double ca = 0, caAbs = 0;
    // Ca is a per cent of dry matter, so the absorbed grams need the factor 0.01, whereas the
    // ration's concentration stays in per cent and is divided by the total dry matter instead.
    for (std::size_t j = 0; j < run.feeds.size(); ++j) {
        ca += run.feeds[j].Ca * run.results[j].DryMatter / d.SumOfDryMatter;
        caAbs += run.feeds[j].CaAvail * run.feeds[j].Ca * run.results[j].DryMatter * 0.01;
    }
    EXPECT_NEAR(d.RationSumOfCa, ca, 1e-5);
    EXPECT_NEAR(d.RationSumOfCaAbs, caAbs, 1e-3);
}

// Each case breaks one condition for computing a supply. The supply elements must then keep their
// incoming values rather than be zeroed, while the requirements are still written.
TEST(MineralSupply, NoDryMatterOrNoFeedsLeaveTheSupplyAsHandedIn) {
    struct Case {
        const char* what;
        int n;
        bool withFeeds;
        bool withResults;
        float dryMatter;
    };
    const Case cases[] = {
        {"diet without dry matter", 1, true, true, 0},   {"no feeds", 0, true, true, 5000},
        {"a negative feed count", -1, true, true, 5000}, {"no feed array", 1, false, true, 5000},
        {"no result array", 1, true, false, 5000},
    };
    FeedValues feed = fixtures::AlfalfaHaylage(10);
    FeedResult result{};
    result.DryMatter = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DietResult d = fixtures::ClearedDiet();
        d.SumOfDryMatter = c.dryMatter;
        // Distinct non-zero values show that the elements are left alone; a cleared record could
        // not tell an untouched element from one reset to 0. RationSumOfK is left at 0 to show
        // that nothing is added either.
        d.RationSumOfCa = 1.5f;
        d.RationSumOfFeAbs = 7;
        d.MinTotalPPM = 3;
        d.VitTotalIU = 4;
        vkt::CalcMineralsAndVitamins(fixtures::LactatingCow(), fixtures::MildEnvironment(),
                                     fixtures::HousedManagement(), c.n, c.withFeeds ? &feed : nullptr, d,
                                     c.withResults ? &result : nullptr);
        EXPECT_EQ(d.RationSumOfCa, 1.5f);
        EXPECT_EQ(d.RationSumOfFeAbs, 7);
        EXPECT_EQ(d.MinTotalPPM, 3);
        EXPECT_EQ(d.VitTotalIU, 4);
        EXPECT_EQ(d.RationSumOfK, 0);
        // The requirements are computed all the same.
        EXPECT_NEAR(d.RqdS, c.dryMatter * 0.002, 1e-4);
        // Positive even in the case with no dry matter, since calcium maintenance is tied to body
        // weight.
        EXPECT_GT(d.RqdCa, 0);
    }
}

// A whole model run: the requirements depend only on the animal and the diet's dry matter.
TEST(MineralRequirements, MatureLactatingCowThroughAModelRun) {
    fixtures::ModelRun run;
    run.animal = MatureCow();
    run.environment.CurrentTemperature = 20;
    run.management.Activity = 2;
    run.feeds = {fixtures::GroundCorn(25)};  // 88 % dry matter: 22,000 g
    // Fatal checks: if the run fails or the dry matter is off, the expected values below have no
    // basis. Some of them by hand: sulphur 22,000 × 0.002 = 44, sodium 650 × 0.038 + 35 × 0.63 =
    // 46.75, iodine 650 × 0.015 = 9.75, vitamin E 650 × 0.8 = 520.
    ASSERT_EQ(run.Go(), 1);
    ASSERT_FLOAT_EQ(run.diet.SumOfDryMatter, 22000);
    ExpectValues(run.diet, {{"RqdCa", 63.37, 1e-4},
                            {"RqdP", 54.8, 1e-4},
                            {"RqdMg", 7.2, 1e-5},
                            {"RqdK", 211.4, 1e-3},
                            {"RqdS", 44, 1e-4},
                            {"RqdNa", 46.75, 1e-4},
                            {"RqdCl", 54.875, 1e-4},
                            {"RqdFe", 35, 1e-4},
                            {"RqdZn", 169.25, 1e-3},
                            {"RqdCu", 9.865, 1e-5},
                            {"RqdMn", 2.35, 1e-5},
                            {"RqdSe", 6.6, 1e-5},
                            {"RqdCo", 2.42, 1e-5},
                            {"RqdI", 9.75, 1e-5},
                            {"RqdVitA", 71.5, 1e-4},
                            {"RqdVitD", 19.5, 1e-5},
                            {"RqdVitE", 520, 1e-3},
                            {"PregP", 0, 0},
                            {"GrowthP", 0, 0}});
}

// Combines growth, late pregnancy, light sweat at 28 degrees and activity 6 in one animal. Iron is
// 18 for pregnancy plus 34 × 0.7 for growth, 41.8; vitamin A is 500 × 0.08 = 40, as day 250 is
// before day 260; vitamin E is 500 × 0.26 = 130 because of the activity.
TEST(MineralRequirements, PregnantHeiferThroughAModelRun) {
    fixtures::ModelRun run;
    run.animal = PregnantHeifer();
    run.environment.CurrentTemperature = 28;
    run.management.Activity = 6;
    run.feeds = {fixtures::GroundCorn(12.5)};  // 11,000 g of dry matter
    ASSERT_EQ(run.Go(), 1);
    ASSERT_FLOAT_EQ(run.diet.SumOfDryMatter, 11000);
    // Worked to the digits given; half a unit of the last digit either way.
    ExpectValues(run.diet, {{"RqdCa", 22.72, 0.005},
                            {"RqdP", 20.75, 0.005},
                            {"RqdMg", 2.145, 0.0005},
                            {"RqdK", 49.947, 0.0005},
                            {"RqdNa", 10.37, 0.005},
                            {"RqdCl", 12.95, 0.005},
                            {"RqdFe", 41.8, 0.05},
                            {"RqdZn", 51.3, 0.05},
                            {"RqdCu", 6.355, 0.0005},
                            {"RqdMn", 1.79, 0.005},
                            {"RqdI", 3.0, 0.05},
                            {"RqdVitA", 40, 0.5},
                            {"RqdVitE", 130, 0.5},
                            {"PregP", 4.48, 0.005},
                            {"GrowthP", 4.28, 0.005},
                            {"RqdS", 22, 1e-4},
                            {"RqdSe", 3.3, 1e-5},
                            {"RqdCo", 1.21, 1e-5},
                            {"RqdVitD", 15, 1e-5}});
}

// Removes one cause at a time from the same heifer, so the drop in the requirement is that cause's
// share. The phosphorus differences, 4.48 and 4.28, are the values reported as PregP and GrowthP
// in the model run above.
TEST(MineralRequirements, HeiferCalciumAndPhosphorusSplitIntoGrowthAndPregnancy) {
    const Animal heifer = PregnantHeifer();
    Animal open = heifer;
    open.DaysPregnant = 0;
    Animal notGaining = heifer;
    notGaining.AverageDailyGain = 0;
    const DietResult full = Requirements(heifer, 11000, 28, 6);
    const DietResult withoutPregnancy = Requirements(open, 11000, 28, 6);
    const DietResult withoutGrowth = Requirements(notGaining, 11000, 28, 6);
    EXPECT_NEAR(full.RqdCa - withoutPregnancy.RqdCa, 7.33, 0.005);
    EXPECT_NEAR(full.RqdCa - withoutGrowth.RqdCa, 7.29, 0.005);
    EXPECT_NEAR(full.RqdP - withoutPregnancy.RqdP, 4.48, 0.005);
    EXPECT_NEAR(full.RqdP - withoutGrowth.RqdP, 4.28, 0.005);
}

// Each case sets one input of an open, mature, non-lactating dry cow and checks the change it
// makes to the named requirements against that cow.
struct ThresholdCase {
    std::string what;
    // Only the fields that differ from the base cow; an empty list leaves the animal alone and
    // varies the temperature.
    fixtures::NamedValues animal;
    double temperature;
    std::vector<Expected> change;  // requirement minus the base cow's
};

TEST(MineralRequirements, ThresholdsOfPregnancyTemperatureAndGrowth) {
    // Current and mature weight are equal, so the expected growth terms need no weight scale: a
    // 500 g gain adds 9.83 × 0.5 of calcium. Age 60 and lactation 3 keep growth allowances out
    // unless a case brings them in.
    Animal base = fixtures::DryCow();
    fixtures::Set(base, {{"DaysPregnant", 0},
                         {"CurrentWeight", 600},
                         {"MatureWeight", 600},
                         {"AverageDailyGain", 0},
                         {"CurrentAge", 60},
                         {"LactationNumber", 3},
                         {"DaysInMilk", 0},
                         {"MilkProduction", 0}});
    // Held constant across the cases so that terms driven by dry matter cancel in the difference,
    // except where the case changes their factor, as with potassium: 12,000 × (0.0061 - 0.0026) =
    // 42.
    const double dryMatter = 12000;
    const DietResult before = Requirements(base, dryMatter, 20);
    // Pairs of cases sit on both sides of a switch. At day 190 RqdP already contains pregnancy
    // phosphorus while the reported PregP is still 0; from day 191 both show it. GrowthP is
    // likewise reported at age 37, when RqdP no longer includes growth. A negative gain is cut off
    // at 0 for calcium and phosphorus but runs through the other growth terms with its sign.
    const std::vector<ThresholdCase> cases = {
        {"day 190: phosphorus only",
         {{"DaysPregnant", 190}},
         20,
         {{"RqdCa", 0, 1e-5},
          {"RqdP", 1.7623, 1e-3},
          {"PregP", 0, 0},
          {"RqdMg", 0, 0},
          {"RqdFe", 0, 0},
          {"RqdCu", 1.5, 1e-5}}},
        {"day 191: calcium and the fixed late-pregnancy allowances",
         {{"DaysPregnant", 191}},
         20,
         {{"RqdCa", 2.3378, 1e-3},
          {"RqdP", 1.8000, 1e-3},
          {"PregP", 1.8000, 1e-3},
          {"RqdMg", 0.33, 1e-5},
          {"RqdK", 1.027, 1e-4},
          {"RqdNa", 1.39, 1e-4},
          {"RqdCl", 1.0, 1e-4},
          {"RqdFe", 18, 1e-4},
          {"RqdZn", 12, 1e-4},
          {"RqdMn", 0.3, 1e-5}}},
        {"copper, day 1", {{"DaysPregnant", 1}}, 20, {{"RqdCu", 0.5, 1e-5}}},
        {"copper, day 99", {{"DaysPregnant", 99}}, 20, {{"RqdCu", 0.5, 1e-5}}},
        {"copper, day 100", {{"DaysPregnant", 100}}, 20, {{"RqdCu", 1.5, 1e-5}}},
        {"copper, day 225", {{"DaysPregnant", 225}}, 20, {{"RqdCu", 1.5, 1e-5}}},
        {"copper, day 226", {{"DaysPregnant", 226}}, 20, {{"RqdCu", 2.0, 1e-5}}},
        {"24.9 degrees: no sweat", {}, 24.9, {{"RqdK", 0, 0}, {"RqdNa", 0, 0}}},
        {"25 degrees: light sweat", {}, 25, {{"RqdK", 0.24, 1e-4}, {"RqdNa", 0.6, 1e-4}}},
        {"30 degrees: light sweat", {}, 30, {{"RqdK", 0.24, 1e-4}, {"RqdNa", 0.6, 1e-4}}},
        {"30.1 degrees: heavy sweat", {}, 30.1, {{"RqdK", 2.4, 1e-4}, {"RqdNa", 3.0, 1e-4}}},
        {"second lactation, younger than first calving plus one interval: growing",
         {{"LactationNumber", 2}, {"CurrentAge", 36}, {"AverageDailyGain", 500}},
         20,
         {{"RqdMg", 0.225, 1e-5},
          {"RqdK", 0.8, 1e-5},
          {"RqdFe", 17, 1e-4},
          {"RqdZn", 12, 1e-4},
          {"RqdCa", 9.83 * 0.5, 1e-4},
          {"RqdP", (1.2 + 4.635) * 0.5, 1e-4}}},
        {"second lactation at first calving plus one interval: not growing",
         {{"LactationNumber", 2}, {"CurrentAge", 37}, {"AverageDailyGain", 500}},
         20,
         {{"RqdMg", 0, 0},
          {"RqdK", 0, 0},
          {"RqdFe", 0, 0},
          {"RqdCa", 0, 0},
          {"RqdP", 0, 0},
          {"GrowthP", (1.2 + 4.635) * 0.5, 1e-4}}},
        {"first lactation is always growing",
         {{"LactationNumber", 1}, {"AverageDailyGain", 500}},
         20,
         {{"RqdMg", 0.225, 1e-5}, {"RqdCl", 0.5, 1e-5}}},
        {"a negative gain lowers all but calcium and phosphorus",
         {{"LactationNumber", 1}, {"AverageDailyGain", -500}},
         20,
         {{"RqdCa", 0, 0},
          {"RqdP", 0, 0},
          {"RqdMg", -0.225, 1e-5},
          {"RqdK", -0.8, 1e-5},
          {"RqdNa", -0.7, 1e-5},
          {"RqdCl", -0.5, 1e-5},
          {"RqdFe", -17, 1e-4},
          {"RqdZn", -12, 1e-4},
          {"RqdCu", -0.575, 1e-5},
          {"RqdMn", -0.35, 1e-5},
          {"GrowthP", -(1.2 + 4.635) * 0.5, 1e-4}}},
        {"milk without days in milk: only the unconditional lactation terms",
         {{"MilkProduction", 10}},
         20,
         {{"RqdCa", 0, 0},
          {"RqdP", 0, 0},
          {"RqdMg", 0, 0},
          {"RqdCu", 0, 0},
          {"RqdMn", 0, 0},
          {"RqdI", 0, 0},
          {"RqdK", 15, 1e-4},
          {"RqdNa", 6.3, 1e-4},
          {"RqdCl", 11.5, 1e-4},
          {"RqdFe", 10, 1e-4},
          {"RqdZn", 40, 1e-4}}},
        {"days in milk switch the maintenance factors of calcium and iodine",
         {{"DaysInMilk", 10}},
         20,
         {{"RqdCa", 600 * (0.031 - 0.0154), 1e-4}, {"RqdI", 600 * (0.015 - 0.006), 1e-4}, {"RqdK", 0, 0}}},
        {"a lactating cow's fecal potassium and sodium",
         {{"AnimalType", 2}},
         20,
         {{"RqdK", dryMatter * (0.0061 - 0.0026), 1e-3}, {"RqdNa", 600 * (0.038 - 0.015), 1e-4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that overrides do not pile up from one case to the next.
        Animal a = base;
        fixtures::Set(a, c.animal);
        const DietResult after = Requirements(a, dryMatter, c.temperature);
        for (const auto& e : c.change)
            EXPECT_NEAR(double(DietValue(after, e.name)) - DietValue(before, e.name), e.value, e.tolerance)
                << e.name;
    }
}

// Vitamins A and E are a factor times body weight: at 500 kg, 0.11 gives 55 and 1.6 gives 800.
// Activity 5 to 6 lowers the vitamin E factor, and day 259 to 260 raises the heifer's vitamin A
// factor.
TEST(VitaminRequirements, ActivityAndLatePregnancySwitchTheFactors) {
    struct Case {
        const char* what;
        int animalType;
        int daysPregnant;
        int activity;
        double vitA, vitE;  // per kg of body weight
    };
    const Case cases[] = {
        {"lactating cow, activity 5", 2, 0, 5, 0.11, 0.8}, {"lactating cow, activity 6", 2, 0, 6, 0.11, 0.26},
        {"dry cow, activity 5", 3, 240, 5, 0.11, 1.6},     {"dry cow, activity 6", 3, 240, 6, 0.11, 0.5},
        {"heifer on day 259", 1, 259, 1, 0.08, 0.8},       {"heifer on day 260", 1, 260, 1, 0.11, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting animal is the heifer for the cow cases too; only type, days pregnant and
        // weight are replaced.
        Animal a = fixtures::GrowingHeifer();
        a.AnimalType = c.animalType;
        a.DaysPregnant = c.daysPregnant;
        a.CurrentWeight = 500;
        const DietResult d = Requirements(a, 10000, 20, c.activity);
        EXPECT_NEAR(d.RqdVitA, 500 * c.vitA, 1e-4);
        // The same in every case: 500 × 0.03, independent of type, activity and pregnancy.
        EXPECT_NEAR(d.RqdVitD, 15, 1e-5);
        EXPECT_NEAR(d.RqdVitE, 500 * c.vitE, 1e-4);
    }
}

// Weights of 0 or below could lead to a division by 0 or a power of a negative number. Without a
// usable body weight GrowthP is 0; without a usable mature weight only the unscaled part stays,
// 1.2 × 0.8 kg = 0.96.
TEST(MineralRequirements, ImpossibleWeightsGiveFiniteRequirements) {
    struct Case {
        const char* what;
        double weight, mature;
        double growthP;
    };
    // A growing heifer gaining 800 g a day.
    const Case cases[] = {
        {"body weight 0", 0, 650, 0},
        {"negative body weight", -100, 650, 0},
        {"negative mature weight takes no weight scale", 400, -650, 1.2 * 0.8},
        {"mature weight 0", 400, 0, 1.2 * 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = fixtures::GrowingHeifer();
        a.CurrentWeight = float(c.weight);
        a.MatureWeight = float(c.mature);
        const DietResult d = Requirements(a, 8000);
        for (const auto& name : MineralAndVitaminElements())
            EXPECT_TRUE(std::isfinite(DietValue(d, name))) << name;
        EXPECT_NEAR(d.GrowthP, c.growthP, 1e-5);
    }
}

TEST(MineralsAndVitamins, FixturesGiveFiniteValuesInEveryElement) {
    const std::pair<const char*, Animal> animals[] = {{"lactating cow", fixtures::LactatingCow()},
                                                      {"heifer", fixtures::GrowingHeifer()},
                                                      {"dry cow", fixtures::DryCow()}};
    for (const auto& [what, animal] : animals) {
        SCOPED_TRACE(what);
        fixtures::ModelRun run;
        run.animal = animal;
        run.Go();
        for (const auto& name : MineralAndVitaminElements())
            EXPECT_TRUE(std::isfinite(DietValue(run.diet, name))) << name;
        // Zero is finite too, so these checks show that the stage has written requirements and
        // supply and not just left an empty record.
        EXPECT_GT(run.diet.RqdCa, 0);
        EXPECT_GT(run.diet.RationSumOfCa, 0);
        EXPECT_GT(run.diet.RqdVitE, 0);
    }
}

}  // namespace
