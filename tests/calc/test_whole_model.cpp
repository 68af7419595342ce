// The whole model on realistic animals and rations: every result finite, and the diet's supply
// set against the animal's needs in ranges a nutritionist would accept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "library_rations.h"
#include "model_records.h"

namespace {

struct Accepted {
    double low, high;
};

// Dry matter fed against the predicted intake: a ration much above it is left in the bunk, one
// much below it leaves the animal hungry.
constexpr Accepted kIntakeOfPredicted{0.85, 1.20};
// Milk that energy and protein allow from a ration designed for about 35 kg.
constexpr Accepted kAllowedMilk{25, 45};
// ME and MP supply against the total requirement: a few per cent short is carried by the body's
// reserves; rations are balanced with a margin, wider for protein.
constexpr Accepted kMESupplyOfRequirement{0.95, 1.25};
constexpr Accepted kMPSupplyOfRequirement{0.95, 1.35};
// Below 5.8 the rumen is acidotic; a rumen on a fibre-rich ration sits between 6.2 and 6.6.
constexpr Accepted kRumenPH{5.8, 6.8};
// Microbial crude protein, g per kg of dry matter eaten: commonly 80 to 130.
constexpr Accepted kMicrobialProteinPerKg{60, 140};
// NEl density, MJ per kg of dry matter: 1.45 to 1.8 Mcal for a milking ration; 1.1 to 1.6 Mcal
// for heifers and dry cows.
constexpr Accepted kLactatingNEl{6.0, 7.5};
constexpr Accepted kGrowingOrDryNEl{4.6, 6.7};
// Gain that energy and protein allow a heifer fed for some 0.8 kg a day.
constexpr Accepted kHeiferGain{0.6, 1.5};
// Mineral and vitamin supply against the requirement: never much under it; forages bring
// potassium, magnesium, chlorine, iron and manganese far above need, but beyond these factors the
// supply points to a unit mistaken (per cent for ppm, thousand IU for IU).
constexpr Accepted kMacroMineralOfRequirement{0.9, 6};
constexpr Accepted kTraceMineralOfRequirement{0.9, 20};
constexpr Accepted kVitaminOfRequirement{0.9, 10};

// Which requirements are absorbed amounts (the factorial ones) and which are amounts in the diet
// (sulfur, selenium and cobalt from dry matter eaten, iodine from body weight); in Min order.
constexpr bool kAbsorbedRequirement[kMinerals] = {true, true, true, true, false, true,  true,
                                                  true, true, true, true, false, false, false};
constexpr const char* kMineralNames[kMinerals] = {"Ca", "P",  "Mg", "K",  "S",  "Na", "Cl",
                                                  "Fe", "Zn", "Cu", "Mn", "Se", "Co", "I"};

void ExpectWithin(const std::string& what, double value, Accepted range) {
    EXPECT_GE(value, range.low) << what;
    EXPECT_LE(value, range.high) << what;
}

struct FedAnimal {
    const char* name;
    Animal animal;
    std::vector<FeedValues> feeds;
};

fixtures::ModelRun RunFed(const FedAnimal& s) {
    fixtures::ModelRun run;
    run.animal = s.animal;
    run.feeds = s.feeds;
    EXPECT_EQ(run.Go(GenCalc), 1);
    return run;
}

// The fixture's lactating ration carries no salt, which every milking ration gets.
std::vector<FeedValues> LactatingRationWithSalt() {
    std::vector<FeedValues> feeds = fixtures::LactatingRation();
    feeds.push_back(fixtures::FedAsDryMatter(fixtures::Salt(), 0.12));
    return feeds;
}

// The animal window keeps a heifer's weight change at 0: her growth is the target gain alone.
Animal HeiferAsTheWindowKeepsHer() {
    Animal a = fixtures::GrowingHeifer();
    a.LiveWeightChange = 0;
    return a;
}

std::vector<FedAnimal> FedAnimals() {
    return {{"lactating cow", fixtures::LactatingCow(), LactatingRationWithSalt()},
            {"growing heifer", HeiferAsTheWindowKeepsHer(), fixtures::HeiferRation()},
            {"dry cow", fixtures::DryCow(), fixtures::DryCowRation()}};
}

void ExpectEveryElementFinite(const fixtures::ModelRun& run) {
    const auto bad = records::NonFiniteElements(run.diet, run.results.data(), int(run.results.size()));
    EXPECT_TRUE(bad.empty()) << records::Joined(bad);
}

TEST(WholeModel, EveryResultOfTheThreeAnimalsIsFinite) {
    for (const FedAnimal& s : FedAnimals()) {
        SCOPED_TRACE(s.name);
        ExpectEveryElementFinite(RunFed(s));
    }
}

TEST(WholeModel, LibraryRationsOfEverySizeGiveFiniteResults) {
    for (int n : {3, 5, 20, 50, int(fixtures::FeedLibrary().size())}) {
        SCOPED_TRACE(n);
        ExpectEveryElementFinite(
            RunFed({"library", fixtures::LactatingCow(), fixtures::LibraryRation(n)}));
    }
}

TEST(WholeModel, SupplyMeetsTheNeedsOfEachAnimal) {
    for (const FedAnimal& s : FedAnimals()) {
        SCOPED_TRACE(s.name);
        const fixtures::ModelRun run = RunFed(s);
        const DietResult& d = run.diet;
        const double kgEaten = d.SumOfDryMatter * 0.001;

        ExpectWithin("intake of predicted", kgEaten / d.PredictedDryMatter, kIntakeOfPredicted);
        ExpectWithin("ME supply of requirement", d.SumOfME / d.TotMERqd, kMESupplyOfRequirement);
        ExpectWithin("MP supply of requirement", d.SumOfMP / d.TotMPRqd, kMPSupplyOfRequirement);
        ExpectWithin("rumen pH", d.PredictedRumenPH, kRumenPH);
        ExpectWithin("microbial protein per kg",
                     d.SumOfTotBactGrowth * run.params.CPBacteria * 0.01 / kgEaten, kMicrobialProteinPerKg);

        if (s.animal.AnimalType == 2) {
            ExpectWithin("NEl", d.RationNEl, kLactatingNEl);
            ExpectWithin("ME-allowable milk", d.MEMilk, kAllowedMilk);
            ExpectWithin("MP-allowable milk", d.MPMilk, kAllowedMilk);
        } else {
            ExpectWithin("NEl", d.RationNEl, kGrowingOrDryNEl);
            EXPECT_EQ(d.MEMilk, 0);
            EXPECT_EQ(d.MPMilk, 0);
        }
        if (s.animal.AnimalType == 1) {
            ExpectWithin("ME-allowable gain", d.MEGain, kHeiferGain);
            ExpectWithin("MP-allowable gain", d.MPGain, kHeiferGain);
        }

        for (int i = 0; i < kMinerals; ++i) {
            const double fed = d.RationSumOfMin[i] * d.SumOfDryMatter * (i < kMacroMinerals ? 0.01 : 0.001);
            const double supply = kAbsorbedRequirement[i] ? d.RationSumOfMinAbs[i] : fed;
            ExpectWithin(kMineralNames[i], supply / d.RqdMin[i],
                         i < kMacroMinerals ? kMacroMineralOfRequirement : kTraceMineralOfRequirement);
        }
        ExpectWithin("vitamin A", d.RationSumOfVitA * kgEaten / d.RqdVitA, kVitaminOfRequirement);
        ExpectWithin("vitamin D", d.RationSumOfVitD * kgEaten / d.RqdVitD, kVitaminOfRequirement);
        ExpectWithin("vitamin E", d.RationSumOfVitE * kgEaten / d.RqdVitE, kVitaminOfRequirement);
    }
}

}  // namespace
