/*
 * Checks the exported entry points as a whole: which records they write, what they return and how
 * they treat a ration without intake. Complete runs go through fixtures::ModelRun, which owns the
 * input and output records, and comparisons are mostly made byte by byte so that a stray write to
 * an element shows up. GuardIntake and VeskOptiCalc are also called on their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "calc_fixtures.h"
#include "record_checks.h"
#include "stages.h"

namespace {

using fixtures::SameBytes;

TEST(Driver, GenCalcAndCalcLeaveIdenticalRecords) {
    fixtures::ModelRun viaGen, viaCalc;
    EXPECT_EQ(viaGen.Go(GenCalc), 1);
    EXPECT_EQ(viaCalc.Go(Calc), 1);
    EXPECT_TRUE(SameBytes(&viaGen.diet, &viaCalc.diet, sizeof(DietResult)));
    EXPECT_TRUE(SameBytes(viaGen.results.data(), viaCalc.results.data(), viaGen.results.size() * sizeof(FeedResult)));
    EXPECT_TRUE(SameBytes(&viaGen.params, &viaCalc.params, sizeof(UserParameters)));
    // Two runs that did nothing would also match, so this makes sure that a diet was really
    // calculated.
    EXPECT_GT(viaGen.diet.SumOfDryMatter, 0);
}

TEST(Driver, InputRecordsOtherThanParametersAreNotWritten) {
    fixtures::ModelRun run;
    // Copies must be taken before the run. The feeds stay unchanged only while the ration has a
    // positive amount, since the intake guard writes to the first feed otherwise.
    const Animal animal = run.animal;
    const Management management = run.management;
    const Environment environment = run.environment;
    const std::vector<FeedValues> feeds = run.feeds;
    run.Go(GenCalc);
    EXPECT_TRUE(SameBytes(&animal, &run.animal, sizeof(Animal)));
    EXPECT_TRUE(SameBytes(&management, &run.management, sizeof(Management)));
    EXPECT_TRUE(SameBytes(&environment, &run.environment, sizeof(Environment)));
    EXPECT_TRUE(SameBytes(feeds.data(), run.feeds.data(), feeds.size() * sizeof(FeedValues)));
}

TEST(Driver, IntakeGuardGivesAnEmptyDietATraceOfItsFirstFeed) {
    struct Case {
        const char* what;
        std::vector<float> amounts;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"all amounts 0", {0, 0, 0}, {0.00001f, 0, 0}},
        {"one positive amount leaves the list alone", {0, 2.5f, 0}, {0, 2.5f, 0}},
        {"negative amounts only still count as no intake", {-1, 0, -3}, {0.00001f, 0, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FeedValues> feeds(c.amounts.size(), fixtures::GroundCorn(0));
        for (std::size_t j = 0; j < feeds.size(); ++j) feeds[j].WeightFed = c.amounts[j];
        // Only the first feed is ever changed: -1 becomes 0.00001 while the later -3 stays. The
        // result is 1 whether or not the guard had to act.
        EXPECT_EQ(vkt::GuardIntake(int32_t(feeds.size()), feeds.data()), 1);
        for (std::size_t j = 0; j < feeds.size(); ++j) EXPECT_FLOAT_EQ(feeds[j].WeightFed, c.expected[j]);
    }
}

TEST(Driver, AllAmountsZeroRunsOnATraceDiet) {
    fixtures::ModelRun run;
    for (auto& f : run.feeds) f.WeightFed = 0;
    EXPECT_EQ(run.Go(GenCalc), 1);
    EXPECT_FLOAT_EQ(run.feeds[0].WeightFed, 0.00001f);
    EXPECT_FLOAT_EQ(run.diet.SumOfWeightFed, 0.00001f);
    // Kilograms times percent times 10 gives grams, so a feed at 90 % dry matter would add 0.009
    // g.
    EXPECT_NEAR(run.diet.SumOfDryMatter, 0.00001 * run.feeds[0].DryMatter * 10, 1e-6);
}

TEST(Driver, NoFeedsWritesRecordZeroAndReturnsOne) {
    fixtures::ModelRun run;
    // One element is needed even at a count of 0, because the guard still writes to feeds[0]. The
    // dry matter sum stays 0, so that trace is not counted.
    run.feeds.assign(1, fixtures::GroundCorn(0));
    run.results.assign(1, FeedResult{});
    EXPECT_EQ(Calc(&run.animal, &run.management, &run.environment, &run.params, 0, run.feeds.data(), &run.diet,
                   run.results.data()),
              1);
    EXPECT_FLOAT_EQ(run.feeds[0].WeightFed, 0.00001f);
    EXPECT_EQ(run.diet.SumOfDryMatter, 0);
    EXPECT_EQ(run.results[0].DryMatter, 0);
}

TEST(Driver, VeskOptiCalcWritesOnlySolubleProtein) {
    std::vector<FeedValues> feeds = fixtures::LactatingRation();
    std::vector<FeedResult> results(feeds.size());
    for (auto& r : results) std::memset(&r, 0x7f, sizeof r);  // anything but soluP must survive
    const std::vector<FeedResult> before = results;
    DietResult diet{};
    VeskOptiCalc(int32_t(feeds.size()), feeds.data(), &diet, results.data());
    for (std::size_t j = 0; j < feeds.size(); ++j) {
        EXPECT_FLOAT_EQ(results[j].soluP, feeds[j].SP * 0.01f * feeds[j].CP * 0.01f);
        // Takes over only the new soluP, so a change to another byte of the record breaks the
        // comparison.
        FeedResult expected = before[j];
        expected.soluP = results[j].soluP;
        EXPECT_TRUE(SameBytes(&expected, &results[j], sizeof(FeedResult)));
    }
    const std::vector<FeedResult> after = results;
    // A null feed list or result list must be accepted and leave the earlier results as they were.
    VeskOptiCalc(int32_t(feeds.size()), nullptr, &diet, results.data());
    VeskOptiCalc(int32_t(feeds.size()), feeds.data(), &diet, nullptr);
    EXPECT_TRUE(SameBytes(after.data(), results.data(), after.size() * sizeof(FeedResult)));
}

}  // namespace
