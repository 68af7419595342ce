// A calculated ration turned into one mixed feed and fed back alone at the same dry matter.
//
// What comes back exactly: the mix's composition is each of the run's sums over its dry matter, so
// fed at that dry matter it gives every sum of the feed flows back (dry matter, crude protein and
// its fractions, fibre, carbohydrate fractions, fat and fatty acids, ash) and with them the rumen
// pH, which depends on the effective fibre alone; its minerals are the diet's concentrations with
// the intake-weighted absorbed share, so the mineral and vitamin supply comes back too. Only the
// float rounding of the quotients stands between the two runs. The carbohydrate fractions come
// back because the mix derives its NFC from its other values as the program does for every feed.
//
// What comes back only approximately, and why: the mix degrades each fraction at one worked-back
// rate and one passage rate for the whole mix. The ingredients lost kd / (kd + kp) of each fraction
// at their own rates and passage rates; that share is not linear in either, so one rate reproduces
// their sum only at the mix's passage rate, which is the dry-matter mean of the ingredients' fibre
// factors, while the mix fed alone passes at the factor of its mean fibre. Bacterial yield is not
// linear in the rates either, and the nitrogen and peptide corrections follow the growth. Degraded
// and escaped protein, microbial growth and so ME, NEl and MP move with these.
//
// And one difference of class: the mix is a forage (or a concentrate) through and through, so fed
// alone it raises the diet's forage share to 100 per cent (or drops it to 0), which changes the
// diet's passage rates themselves. Fed back with its forage share set to the ration's, the mix
// shows the precision of the mix calculation alone; fed back as made, it shows both.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "library_rations.h"
#include "model_records.h"

namespace {

struct RoundTrip {
    DietResult ration;  // the ration's run, as it stood before the mix calculation reused its sums
    FeedValues mix{};
    DietResult mixAlone;  // the mix fed alone
    float mixPassageRate = 0;

    RoundTrip(const Animal& animal, std::vector<FeedValues> feeds, bool keepForageShare) {
        fixtures::ModelRun run;
        run.animal = animal;
        run.feeds = std::move(feeds);
        run.Go(GenCalc);
        ration = run.diet;
        EXPECT_EQ(MixCalc(int32_t(run.feeds.size()), &run.params, run.feeds.data(), &run.diet,
                          run.results.data(), &mix),
                  0);
        EXPECT_FLOAT_EQ(mix.WeightFed, ration.SumOfWeightFed);
        if (keepForageShare) mix.Forage = ration.ForageInRation;

        fixtures::ModelRun back;
        back.animal = animal;
        back.feeds = {mix};
        back.Go(GenCalc);
        mixAlone = back.diet;
        mixPassageRate = back.results[0].RumenPassageRate;
    }

    double Relative(const char* name) const {
        const double was = records::Diet(ration, name), is = records::Diet(mixAlone, name);
        return was != 0 ? (is - was) / was : is;
    }
};

struct Case {
    const char* name;
    Animal animal;
    std::vector<FeedValues> feeds;
};

std::vector<Case> Cases() {
    Animal heifer = fixtures::GrowingHeifer();
    heifer.LiveWeightChange = 0;
    return {{"lactating cow, twenty feeds", fixtures::LactatingCow(), fixtures::LibraryRation(20)},
            {"growing heifer", heifer, fixtures::HeiferRation()},
            {"dry cow", fixtures::DryCow(), fixtures::DryCowRation()}};
}

// Float rounding of a quotient and a product or two, relative.
constexpr double kRounding = 2e-6;

TEST(MixRoundTrip, CompositionAndMineralSupplyComeBackExactly) {
    std::vector<std::string> exact = {
        "SumOfDryMatter",   "SumOfWeightFed",  "SumOfCostPerDay", "SumOfTotProt", "RationCP",
        "SumOfProtA",       "SumOfProtB1",     "SumOfProtB2",     "SumOfProtB3",  "SumOfProtC",
        "SumOfCarbA1",      "SumOfCarbA2",     "SumOfCarbB1",     "SumOfCarbB2",  "SumOfCarbB3",
        "SumOfCarbC",       "SumOfTotCarbNFC", "SumOfTotCarbFC",  "SumOfADF",     "SumOfNDF",
        "SumOfpeNDF",       "SumOfLignin",     "SumOfFat",        "SumOfAsh",     "SumOfpeNDFSupplied",
        "PredictedRumenPH", "SumOfREPC",       "SumOfREFat",      "SumOfDigFF",   "RationSumOfVitA",
        "RationSumOfVitD",  "RationSumOfVitE"};
    for (int k = 0; k < kFattyAcids; ++k) exact.push_back(DietResultFields[20 + k].Name);  // SumOfDietFA
    for (int i = 0; i < kMinerals; ++i) {
        exact.push_back(DietResultFields[193 + i].Name);  // RationSumOf{Min}
        exact.push_back(DietResultFields[207 + i].Name);  // RationSumOf{Min}Abs
    }
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RoundTrip trip(c.animal, c.feeds, false);
        for (const std::string& name : exact) EXPECT_NEAR(trip.Relative(name.c_str()), 0, kRounding) << name;
    }
}

// One passage rate for the mix against the ingredients' own: ME and MP within 1 per cent,
// degraded protein within 2, escaped protein (a smaller pool, moved by the same grams) within 4.
constexpr double kEnergyPrecision = 0.01;
constexpr double kMetabolisableProteinPrecision = 0.015;
constexpr double kDegradedProteinPrecision = 0.02;
constexpr double kEscapedProteinPrecision = 0.04;
constexpr double kMicrobialGrowthPrecision = 0.02;

TEST(MixRoundTrip, EnergyAndProteinComeBackWithinThePrecisionOfOnePassageRate) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RoundTrip trip(c.animal, c.feeds, true);
        // The diet's passage rates are those of the ration again.
        EXPECT_FLOAT_EQ(trip.mixAlone.ForagePassageRate, trip.ration.ForagePassageRate);
        EXPECT_NEAR(trip.Relative("SumOfME"), 0, kEnergyPrecision);
        EXPECT_NEAR(trip.Relative("RationNEl"), 0, kEnergyPrecision);
        EXPECT_NEAR(trip.Relative("SumOfMP"), 0, kMetabolisableProteinPrecision);
        EXPECT_NEAR(trip.Relative("SumOfRumenDegradedProtein"), 0, kDegradedProteinPrecision);
        EXPECT_NEAR(trip.Relative("SumOfRETP"), 0, kEscapedProteinPrecision);
        EXPECT_NEAR(trip.Relative("SumOfTotBactGrowth"), 0, kMicrobialGrowthPrecision);
        // Protein A degrades almost wholly at any passage rate: only rounding and the share lost
        // to passage stand between the two.
        EXPECT_NEAR(trip.Relative("SumOfRDPA"), 0, 1e-4);
    }
}

// As made, the mix counts as all forage: the diet's forage passage rate rises with the forage share
// (by ForageInRation squared x 0.0002), so the mix leaves the rumen faster, less of its protein is
// degraded and more escapes. ME and MP still come back within 5 per cent.
constexpr double kAsMadeEnergyPrecision = 0.05;
constexpr double kAsMadeProteinPrecision = 0.05;
constexpr double kAsMadeDegradedProteinPrecision = 0.08;
constexpr double kAsMadeEscapedProteinPrecision = 0.15;

TEST(MixRoundTrip, AsMadeTheMixPassesAsAForageAndDegradesLess) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RoundTrip trip(c.animal, c.feeds, false);
        ASSERT_EQ(trip.mix.Forage, 100);
        ASSERT_LT(trip.ration.ForageInRation, 100);
        EXPECT_EQ(trip.mixAlone.ForageInRation, 100);
        const double shareRise =
            100.0 * 100.0 - double(trip.ration.ForageInRation) * trip.ration.ForageInRation;
        EXPECT_NEAR(trip.mixAlone.ForagePassageRate - trip.ration.ForagePassageRate, shareRise * 0.0002,
                    1e-5);

        EXPECT_LT(trip.Relative("SumOfRumenDegradedProtein"), 0);
        EXPECT_GT(trip.Relative("SumOfRETP"), 0);
        EXPECT_NEAR(trip.Relative("SumOfRumenDegradedProtein"), 0, kAsMadeDegradedProteinPrecision);
        EXPECT_NEAR(trip.Relative("SumOfRETP"), 0, kAsMadeEscapedProteinPrecision);
        EXPECT_NEAR(trip.Relative("SumOfME"), 0, kAsMadeEnergyPrecision);
        EXPECT_NEAR(trip.Relative("RationNEl"), 0, kAsMadeEnergyPrecision);
        EXPECT_NEAR(trip.Relative("SumOfMP"), 0, kAsMadeProteinPrecision);
        // The composition does not depend on the passage rate.
        EXPECT_NEAR(trip.Relative("SumOfTotProt"), 0, kRounding);
    }
}

}  // namespace
