/*
 * Checks how a feed's amount and percentage composition become gram flows and how these add into
 * the diet record. Hand-worked feeds go through CalcFeedFlows and then VeskOptiCalc, and a whole
 * ration is compared with sums recomputed in the test. The other tests fix the rules for state:
 * dry matter and fatty acid sums are rebuilt on each call, while sums such as protein and weight
 * fed keep adding, so a caller has to clear the diet record first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "record_checks.h"
#include "stages.h"

namespace {

struct FlowCase {
    std::string what;
    fixtures::NamedValues feed;
    fixtures::NamedValues expected;  // FeedResult elements by name
};

TEST(FeedFlows, WorkedFlowsOfOneFeed) {
    // First case: 10 kg at 50 % is 5000 g with 1000 g protein; the soluble 300 g splits in half
    // into A and B1, and NDIP 100 g less ADIP 40 g leaves 60 g of B3. Lignin is a share of NDF:
    // 400 x 5 % x 2.4 = 48 g is CarbC, and 400 - 20 - 48 = 332 g is CarbB3. In the fourth case
    // organic matter is 600 + 300 + 0 = 900 g, the sum of its parts, not dry matter less ash.
    const std::vector<FlowCase> cases = {
        {"protein fractions of 10 kg at 50% dry matter",
         {{"WeightFed", 10}, {"DryMatter", 50}, {"CP", 20}, {"SP", 30}, {"NPN", 50}, {"NDIP", 10}, {"ADIP", 4}},
         {{"DryMatter", 5000}, {"TotProt", 1000}, {"ProtA", 150}, {"ProtB1", 150}, {"ProtB2", 600},
          {"ProtB3", 60}, {"ProtC", 40}, {"soluP", 0.06}}},
        {"unavailable and available fibre at 1000 g dry matter",
         {{"WeightFed", 1}, {"DryMatter", 100}, {"NDF", 40}, {"Lignin", 5}, {"CP", 10}, {"NDIP", 20}},
         {{"DryMatter", 1000}, {"CarbC", 48}, {"CarbB3", 332}}},
        {"carbohydrate by difference and its non-fibre fractions",
         {{"WeightFed", 2}, {"DryMatter", 50}, {"CP", 15}, {"EE", 5}, {"Ash", 10}, {"NFC", 40}, {"ChoA1", 10},
          {"ChoA2", 20}, {"ChoB1", 60}, {"ChoB2", 10}, {"NDF", 30}},
         {{"TotCarb", 700}, {"TotCarbNFC", 400}, {"TotCarbFC", 300}, {"Fat", 50}, {"TotOrganic", 900}}},
        {"protein, fat and ash above 100 leave no carbohydrate",
         {{"WeightFed", 1}, {"DryMatter", 100}, {"CP", 60}, {"EE", 30}, {"Ash", 20}},
         {{"TotCarb", 0}, {"TotProt", 600}, {"Fat", 300}, {"TotOrganic", 900}}},
        {"a negative amount gives negative dry matter but no protein or fat",
         {{"WeightFed", -2}, {"DryMatter", 50}, {"CP", 20}, {"EE", 4}, {"SP", 30}},
         {{"DryMatter", -1000}, {"TotProt", 0}, {"ProtA", 0}, {"ProtB2", 0}, {"Fat", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FeedValues f{};
        fixtures::Set(f, c.feed);
        FeedResult r{};
        DietResult d = fixtures::ClearedDiet();
        vkt::CalcFeedFlows(1, &f, d, &r);
        VeskOptiCalc(1, &f, &d, &r);
        fixtures::ExpectElements(r, c.expected, 1e-3);
    }
}

TEST(FeedFlows, DietSumsAddEachFeed) {
    std::vector<FeedValues> feeds = fixtures::LactatingRation();
    std::vector<FeedResult> results(feeds.size());
    DietResult d = fixtures::ClearedDiet();
    vkt::CalcFeedFlows(int32_t(feeds.size()), feeds.data(), d, results.data());

    double dm = 0, cp = 0, weight = 0, cost = 0, ndf = 0, fa = 0, linearNfc = 0;
    for (std::size_t j = 0; j < feeds.size(); ++j) {
        const FeedValues& f = feeds[j];
        dm += results[j].DryMatter;
        cp += results[j].TotProt;
        weight += f.WeightFed;
        cost += f.UnitPrice * 0.001 * f.WeightFed;
        ndf += f.NDF * 0.01 * results[j].DryMatter;
        fa += results[j].DietFA[2];
        // Percent x percent x kilograms x 0.1 gives grams: 40 % of 10 kg at 50 % dry matter is 40
        // x 50 x 10 x 0.1 = 2000 g.
        linearNfc += (100.0 - f.NDF - f.CP - f.EE - f.Ash) * f.DryMatter * f.WeightFed * 0.1;
    }
    EXPECT_NEAR(d.SumOfDryMatter, dm, 0.01);
    EXPECT_NEAR(d.SumOfTotProt, cp, 0.01);
    EXPECT_NEAR(d.SumOfWeightFed, weight, 1e-4);
    EXPECT_NEAR(d.SumOfCostPerDay, cost, 1e-4);
    EXPECT_NEAR(d.SumOfNDF, ndf, 0.01);
    EXPECT_NEAR(d.SumOfDietFAC16_0, fa, 0.01);
    EXPECT_NEAR(d.SumOfLinearNFC, linearNfc, 0.5);
    // A realistic ration of about 24 kg dry matter
    EXPECT_GT(d.SumOfDryMatter, 20000);
    EXPECT_LT(d.SumOfDryMatter, 28000);
}

TEST(FeedFlows, NoFeedsClearsOnlyDryMatterAndFattyAcids) {
    FeedValues f{};
    FeedResult r{};
    DietResult d = fixtures::ClearedDiet();
    d.SumOfDryMatter = 123;
    d.SumOfTotProt = 45;
    d.SumOfDietFAC18_2 = 9;
    vkt::CalcFeedFlows(0, &f, d, &r);
    EXPECT_EQ(d.SumOfDryMatter, 0);
    EXPECT_EQ(d.SumOfDietFAC18_2, 0);
    EXPECT_EQ(d.SumOfTotProt, 45);
}

TEST(FeedFlows, SumsAddToAnUnclearedRecordButFattyAcidsAreRebuilt) {
    FeedValues f = fixtures::GroundCorn(5);
    FeedResult r{};
    DietResult d = fixtures::ClearedDiet();
    vkt::CalcFeedFlows(1, &f, d, &r);
    const DietResult once = d;
    // The same record goes in again without clearing, which separates the sums that double from
    // those that are rebuilt.
    vkt::CalcFeedFlows(1, &f, d, &r);
    EXPECT_FLOAT_EQ(d.SumOfTotProt, 2 * once.SumOfTotProt);
    EXPECT_FLOAT_EQ(d.SumOfWeightFed, 2 * once.SumOfWeightFed);
    EXPECT_FLOAT_EQ(d.SumOfDryMatter, once.SumOfDryMatter);
    for (int k = 0; k < kFattyAcids; ++k) EXPECT_FLOAT_EQ(d.SumOfDietFA[k], once.SumOfDietFA[k]);
}

TEST(FeedFlows, NullFeedOrResultAddressesWriteOnlyFattyAcidSums) {
    FeedValues f = fixtures::GroundCorn(5);
    FeedResult r{};
    DietResult d = fixtures::ClearedDiet();
    d.SumOfDietFAC16_0 = 7;
    vkt::CalcFeedFlows(1, &f, d, nullptr);
    // The first call has already cleared the 7, so this one shows that a missing feed array leaves
    // the result record at zero.
    vkt::CalcFeedFlows(1, nullptr, d, &r);
    EXPECT_EQ(d.SumOfDietFAC16_0, 0);
    EXPECT_EQ(d.SumOfDryMatter, 0);
    EXPECT_EQ(r.DryMatter, 0);
}

}  // namespace
