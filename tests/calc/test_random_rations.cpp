// Thousands of random rations and animals inside the ranges the program's records hold: no result
// that a report shows may be infinite or not a number. Every case has its own seed; a failure
// prints it with every input of the case.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model_records.h"
#include "random_model_inputs.h"

namespace {

constexpr uint64_t kFirstSeed = 20240611;
constexpr int kCases = 4000;

TEST(RandomRations, EveryResultElementIsFinite) {
    int failed = 0;
    for (int i = 0; i < kCases; ++i) {
        randomized::Case c = randomized::MakeCase(kFirstSeed + uint64_t(i));
        const std::vector<FeedValues> inputs = c.feeds;
        std::vector<FeedResult> results(c.feeds.size());
        DietResult diet = fixtures::ClearedDiet();
        GenCalc(&c.animal, &c.management, &c.environment, &c.params, int32_t(c.feeds.size()), c.feeds.data(),
                &diet, results.data());
        const auto bad = records::NonFiniteElements(diet, results.data(), int(results.size()));
        if (!bad.empty() && ++failed <= 3) {
            c.feeds = inputs;  // as generated, before the run's intake guard
            ADD_FAILURE() << "case " << i << ", " << randomized::Describe(c)
                          << "not finite: " << records::Joined(bad);
        }
    }
    EXPECT_EQ(failed, 0) << "of " << kCases << " cases from seed " << kFirstSeed;
}

// The generator covers what it should: all three animals, empty and one-feed lists, feeds without
// dry matter, diets that end with no dry matter at all, and urea-like protein above 100 per cent.
TEST(RandomRations, CasesReachTheEdgesOfTheRanges) {
    int animals[4] = {}, oneFeed = 0, nothingFed = 0, noDryMatter = 0, feedsWithoutDryMatter = 0, urea = 0;
    for (int i = 0; i < kCases; ++i) {
        randomized::Case c = randomized::MakeCase(kFirstSeed + uint64_t(i));
        ++animals[c.animal.AnimalType];
        oneFeed += c.feeds.size() == 1;
        bool anyFed = false;
        for (const FeedValues& f : c.feeds) {
            anyFed = anyFed || f.WeightFed > 0;
            feedsWithoutDryMatter += f.DryMatter == 0;
            urea += f.CP > 100;
        }
        nothingFed += !anyFed;
        std::vector<FeedResult> results(c.feeds.size());
        DietResult diet = fixtures::ClearedDiet();
        GenCalc(&c.animal, &c.management, &c.environment, &c.params, int32_t(c.feeds.size()), c.feeds.data(),
                &diet, results.data());
        noDryMatter += diet.SumOfDryMatter == 0;
    }
    for (int type = 1; type <= 3; ++type) EXPECT_GT(animals[type], kCases / 4) << "animal type " << type;
    EXPECT_GT(oneFeed, 100);
    EXPECT_GT(nothingFed, 50);
    EXPECT_GT(noDryMatter, 2);
    EXPECT_GT(feedsWithoutDryMatter, 300);
    EXPECT_GT(urea, 50);
}

}  // namespace
