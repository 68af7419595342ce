/*
 * Checks the small formulas that derive one feed value from others: carbohydrate and fat
 * fractions, the remaining fatty acid, and amounts on two bases. Each test fills a zeroed feed,
 * calls the function and compares the result with hand-worked numbers. The edge cases pin which
 * results stop at 0 and which may go negative.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc_fixtures.h"
#include "records/feed_derivations.h"

namespace {

TEST(FeedDerivations, NonFibreCarbohydrateAndItsLastFraction) {
    struct Case {
        const char* what;
        fixtures::NamedValues feed;
        float nfc;
        float choB2;
    };
    // In the worked feed the protein bound to fibre is 10 % of CP 20, so 2, and it is counted
    // once: 100 - (40 - 2) - 20 - 5 - 8 = 29. ChoB2 is 100 - 10 - 20 - 50 = 20.
    const Case cases[] = {
        {"worked feed",
         {{"NDF", 40},
          {"CP", 20},
          {"EE", 5},
          {"Ash", 8},
          {"NDIP", 10},
          {"ChoA1", 10},
          {"ChoA2", 20},
          {"ChoB1", 50}},
         29,
         20},
        {"components above 100 give 0, never negative",
         {{"NDF", 70}, {"CP", 30}, {"EE", 10}, {"Ash", 10}, {"ChoA1", 50}, {"ChoA2", 40}, {"ChoB1", 30}},
         0,
         0},
        {"NaN inputs give 0", {{"NDF", std::nan("")}, {"ChoA1", std::nan("")}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FeedValues f{};
        fixtures::Set(f, c.feed);
        EXPECT_FLOAT_EQ(CalcNFC(f), c.nfc);
        SetChoB2ByDifference(f);
        EXPECT_FLOAT_EQ(f.ChoB2, c.choB2);
    }
}

TEST(FeedDerivations, FatSplitsIntoGlycerolAndPigment) {
    struct Case {
        float tfaee, ee, tfadm, glycerol, pigment;
    };
    // The two parts add up to EE - TFAdm. At 80 that is 1 = 0.22 + 0.78; from 90 on glycerol takes
    // the whole difference and pigment is 0.
    const Case cases[] = {
        {80, 3, 2, 0.22f, 0.78f},
        {90, 3, 2, 1, 0},                     // 90 takes the first branch
        {95, 1, 2, -1, 0},                    // nothing is limited at 0
        {50, 1, 2, 0.22f, -1.22f},            // EE below TFAdm: negative pigment
        {std::nanf(""), 3, 2, 0.22f, 0.78f},  // NaN share takes the second branch
    };
    for (const auto& c : cases) {
        FeedValues f{};
        f.TFAee = c.tfaee;
        f.EE = c.ee;
        f.TFAdm = c.tfadm;
        SplitFatFractions(f);
        EXPECT_NEAR(f.Glycerol, c.glycerol, 1e-6) << c.tfaee;
        EXPECT_NEAR(f.Pigment, c.pigment, 1e-6) << c.tfaee;
    }
}

TEST(FeedDerivations, OtherFattyAcidIsTheRestOfOneHundred) {
    FeedValues f{};
    const float named[9] = {0.1f, 0.8f, 24, 0.6f, 2.4f, 0.2f, 15, 55, 0.3f};
    for (int k = 0; k < 9; ++k) f.FA[k] = named[k];
    // A leftover value must not enter the sum. The nine named acids make 98.4, which leaves 1.6.
    f.Other = 42;
    SetOtherFattyAcid(f);
    EXPECT_NEAR(f.Other, 1.6, 1e-4);
    // C18_2 shares storage with the element of FA holding 55, so the sum rises by 25 to 123.4.
    f.C18_2 = 80;  // above 100 together: negative
    SetOtherFattyAcid(f);
    EXPECT_NEAR(f.Other, -23.4, 1e-4);
}

TEST(FeedDerivations, AmountsBetweenAsFedAndDryMatter) {
    EXPECT_FLOAT_EQ(PercentOf(20, 35), 7);
    EXPECT_FLOAT_EQ(ToPercentBasis(7, 35), 20);
    // A basis of 0 or NaN answers 0 instead of dividing by it.
    EXPECT_EQ(ToPercentBasis(7, 0), 0);
    EXPECT_EQ(ToPercentBasis(7, std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
