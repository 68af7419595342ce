// The rumen stages inside a whole model run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "stages.h"

namespace {

// Searches the field table by name. An unknown name fails the test but does not stop it; the 0
// returned is a valid index, so the caller can go on reading without leaving the array.
template <std::size_t N>
int IndexOf(const VKTField (&fields)[N], const char* name) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::strcmp(fields[i].Name, name) == 0) return int(i);
    ADD_FAILURE() << "no element " << name;
    return 0;
}

// Both ends are included, and the span follows the order of the field table. A field placed
// between the two names is checked without any change here, while renaming an end makes IndexOf
// report a failure.
struct Range {
    const char* first;
    const char* last;
};

// The elements the rumen stages write.
const Range kFeedElements[] = {{"YPrime", "RFGlycerol"}, {"RDC12_0", "RDOther"}, {"REPA", "undegProt"}};
const Range kDietElements[] = {{"ForageInRation", "RumenDegradedRatio"},
                               {"SumOfRDC12_0", "SumOfREBCW"},
                               {"PeptideUptakePerDay", "BactNBalance"}};

// Reads the records as plain float arrays, so element i must belong to entry i of the field table.
// This holds only while the records consist of floats alone, in table order; a member of another
// type or size would shift the values after it.
void ExpectRumenValuesFinite(const fixtures::ModelRun& run) {
    const float* diet = reinterpret_cast<const float*>(&run.diet);
    for (const Range& range : kDietElements)
        for (int i = IndexOf(DietResultFields, range.first); i <= IndexOf(DietResultFields, range.last); ++i)
            EXPECT_TRUE(std::isfinite(diet[i])) << DietResultFields[i].Name << " = " << diet[i];
    for (std::size_t j = 0; j < run.results.size(); ++j) {
        const float* feed = reinterpret_cast<const float*>(&run.results[j]);
        for (const Range& range : kFeedElements)
            for (int i = IndexOf(FeedResultFields, range.first); i <= IndexOf(FeedResultFields, range.last); ++i)
                EXPECT_TRUE(std::isfinite(feed[i])) << "feed " << j << " " << FeedResultFields[i].Name << " = "
                                                    << feed[i];
    }
}

// Each case aims at a possible division by zero: no dry matter in the diet or in one feed, no
// amounts fed, no body weight. The run must still return 1 and leave no NaN or infinity in the
// rumen fields.
TEST(RumenRun, RationsGiveFiniteRumenValues) {
    struct Case {
        const char* what;
        Animal animal;
        std::vector<FeedValues> feeds;
    };
    FeedValues water = fixtures::FeedDefaults();
    water.WeightFed = 20;  // no dry matter at all
    FeedValues emptyFeed = fixtures::CornSilage(0);
    const Case cases[] = {
        {"lactating cow", fixtures::LactatingCow(), fixtures::LactatingRation()},
        {"growing heifer", fixtures::GrowingHeifer(), {fixtures::CornSilage(12), fixtures::SoybeanMeal(1)}},
        {"dry cow", fixtures::DryCow(), {fixtures::AlfalfaHaylage(14), fixtures::MineralPremix(0.2)}},
        {"a diet without dry matter", fixtures::LactatingCow(), {water}},
        {"no amounts: a trace of the first feed", fixtures::LactatingCow(), {emptyFeed, emptyFeed}},
        {"a feed without dry matter beside others", fixtures::LactatingCow(), {water, fixtures::CornSilage(30)}},
        {"no body weight", [] {
             Animal a = fixtures::LactatingCow();
             a.CurrentWeight = 0;
             return a;
         }(), fixtures::LactatingRation()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ModelRun run;
        run.animal = c.animal;
        run.feeds = c.feeds;
        EXPECT_EQ(run.Go(), 1);
        ExpectRumenValuesFinite(run);
    }
}

// Checks relations that must hold whatever the exact numbers: the C fractions and fat leave the
// rumen whole, the adjusted fibre rate never exceeds the feed's own, and fatty acids balance.
// Bounds are used where the value depends on the whole model.
TEST(RumenRun, LactatingRationLooksLikeARumen) {
    fixtures::ModelRun run;
    run.Go();
    const DietResult& d = run.diet;
    EXPECT_GT(d.PredictedRumenPH, 5.4);
    EXPECT_LT(d.PredictedRumenPH, 6.5);
    EXPECT_GT(d.SumOfTotBactGrowth, 0);
    EXPECT_GT(d.PeptideUptakePerDay, 0);
    EXPECT_LT(d.RumenDegradedRatio, 18.0001);
    // The tolerance is relative because the totals are floats added up over the feeds.
    EXPECT_NEAR(d.SumOfREFat, d.SumOfFat, 1e-3 * d.SumOfFat);
    for (std::size_t j = 0; j < run.feeds.size(); ++j) {
        SCOPED_TRACE(j);
        const FeedResult& r = run.results[j];
        EXPECT_EQ(r.REPC, r.ProtC);
        EXPECT_EQ(r.RECC, r.CarbC);
        EXPECT_EQ(r.REFat, r.Fat);
        EXPECT_LE(r.ModAvailNDFRate, run.feeds[j].ChoB3Rate);
        EXPECT_EQ(r.RDCC, 0);
        // Every fatty acid either is released in the rumen or escapes it.
        for (int k = 0; k < kFattyAcids; ++k)
            EXPECT_NEAR(double(r.RDFA[k]) + r.REFA[k], r.DietFA[k], 1e-5 * std::max(1.0f, r.DietFA[k]));
        // Passing peptides always leave a trace of degraded B protein.
        EXPECT_GT(r.RDPB1, 0);
        EXPECT_GT(r.RDPB2, 0);
        EXPECT_GT(r.RDPB3, 0);
    }
    EXPECT_EQ(d.SumOfRDCC, 0);
}

// A ration short of degradable protein runs into the nitrogen correction.
TEST(RumenRun, NitrogenShortRationCutsGrowth) {
    fixtures::ModelRun run;
    run.feeds = {fixtures::CornSilage(40), fixtures::GroundCorn(8)};
    run.Go();
    // Stops the test here if the ration is not short of nitrogen, since the checks below mean
    // nothing without the correction.
    ASSERT_LT(run.diet.BactNBalance, 0);
    double growth = 0, undegraded = 0;
    for (const FeedResult& r : run.results) {
        growth += r.TotBactGrowth;
        undegraded += r.undegProtB3;
    }
    // The correction has to reach the feeds and the diet total alike; cutting only one of them
    // would break this equality.
    EXPECT_NEAR(run.diet.SumOfTotBactGrowth, growth, 1e-3);
    // Growth cut for lack of nitrogen leaves some B3 protein undegraded. The check that follows
    // turns nitrogen into bacteria: at 62.5 per cent crude protein, 100 g of nitrogen is 625 g of
    // protein and supports 1000 g of growth.
    EXPECT_GT(undegraded, 0);
    // The growth left is what the available nitrogen supports.
    EXPECT_NEAR(run.diet.SumOfTotBactGrowth, run.diet.BactNAvail * 6.25 / (run.params.CPBacteria * 0.01),
                1e-3 * run.diet.SumOfTotBactGrowth);
}

}  // namespace
