/*
 * Tests how feed fractions are broken down in the rumen while passage carries them away, and how
 * lipolysis releases fatty acids. The Rumen helper first derives the feed flows and then runs the
 * degradation stage on the same feeds, results and diet; tests without feeds fill the diet sums by
 * hand and skip the flows. Expected shares follow rate / (rate + passage rate). Several tests set
 * the body weight to 0, which stops the passage of forages and turns those shares into exactly 1.
 * Lipolysis drives the fatty-acid stage alone with a single feed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "record_checks.h"
#include "stages.h"

namespace {

using fixtures::ExpectClose;

// Feeds with their flows, as the feed-flow stage leaves them for the rumen.
struct Rumen {
    Animal animal = fixtures::LactatingCow();
    UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedValues> feeds;
    std::vector<FeedResult> results;
    DietResult diet = fixtures::ClearedDiet();

    // Gives results one cleared entry for each feed. With feeds present this must run before
    // Degrade, which hands the stage a pointer into results together with the feed count.
    void Flows() {
        results.assign(feeds.size(), FeedResult{});
        vkt::CalcFeedFlows(int32_t(feeds.size()), feeds.data(), diet, results.data());
    }
    // Can run without Flows when there are no feeds; the count is then 0 and only the diet values
    // matter.
    void Degrade() {
        vkt::CalcRumenDegradation(animal, params, int32_t(feeds.size()), feeds.data(), diet, results.data());
    }
};

// 10 kg of dry matter of a feed with only what the passage rate reads.
FeedValues PassageFeed(double forage, double peNdf, double ndf) {
    FeedValues f{};
    // 10 kg at 100 % dry matter makes 10000 g, so two such feeds give a diet of 20000 g. Fields
    // not named here stay 0.
    fixtures::Set(f, {{"WeightFed", 10}, {"DryMatter", 100}, {"Forage", forage}, {"peNDF", peNdf}, {"NDF", ndf}});
    return f;
}

TEST(RumenDegradation, PassageRatesOfForagesAndConcentrates) {
    struct Case {
        const char* what;
        double weight;
        double forageRate, grainRate, forageFeedRate, concentrateFeedRate;
    };
    // The forage rate is 0.38 + 0.022 * grams of dry matter per kg of weight to the power 0.75 +
    // 0.0002 * forage % squared: 0.38 + 0.022 * 164.97 + 0.5 = 4.509. The grain rate is 1.45 times
    // that less 0.424, so 6.115. Each feed then gets its own adjustment: 4.5094368 * 100 / 110 =
    // 4.0994880 for the forage and 6.1146834 * 100 / 90 = 6.7940926 for the concentrate.
    const Case cases[] = {
        {"600 kg cow on 20 kg of dry matter, half forage", 600, 4.5094368, 6.1146834, 4.0994880, 6.7940926},
        // No weight: forages stop passing, concentrates take the negative grain rate.
        {"no body weight", 0, 0, -0.424, 0, -0.424 * 100 / 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rumen rumen;
        rumen.animal.CurrentWeight = float(c.weight);
        // One pure forage and one pure concentrate of equal dry matter, which makes the forage
        // share 50 %.
        rumen.feeds = {PassageFeed(100, 80, 50), PassageFeed(0, 0, 30)};
        rumen.Flows();
        rumen.Degrade();
        ExpectClose(rumen.diet.SumOfDryMatter, 20000);
        ExpectClose(rumen.diet.ForageInRation, 50);
        ExpectClose(rumen.diet.ForagePassageRate, c.forageRate);
        ExpectClose(rumen.diet.GrainPassageRate, c.grainRate);
        ExpectClose(rumen.results[0].RumenPassageRate, c.forageFeedRate);
        ExpectClose(rumen.results[1].RumenPassageRate, c.concentrateFeedRate);
    }
}

TEST(RumenDegradation, PhAndItsGrowthTermsFollowEffectiveFibre) {
    struct Case {
        double e;  // physically effective NDF as a fraction of dry matter
        double ph, mPrime, ygPrime, relY;
    };
    // From 0.15 to 0.30 of effective fibre the pH rises from 6.06 to 6.46; mPrime falls while
    // YgPrime and relY_SC rise.
    const Case cases[] = {
        {0.15, 6.057475, 0.059124087, 0.34972212, 0.870073},
        {0.30, 6.459806, 0.053692619, 0.37997741, 0.989232},
        {0.2429614, 6.456655, 0.053735160, 0.37974044, 0.988982},  // midpoint of the switch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        Rumen rumen;
        rumen.diet.SumOfDryMatter = 20000;
        // The sum carries a factor of 10 over grams, so a fraction of 0.15 in 20000 g is stored as
        // 30000. No feed flows are run, so nothing replaces these two values.
        rumen.diet.SumOfpeNDFSupplied = float(c.e * 20000 * 10);
        rumen.Degrade();
        ExpectClose(rumen.diet.PredictedRumenPH, c.ph);
        ExpectClose(rumen.diet.mPrime, c.mPrime, 1e-5);
        ExpectClose(rumen.diet.YgPrime, c.ygPrime, 1e-5);
        ExpectClose(rumen.diet.relY_SC, c.relY, 1e-5);
    }
}

TEST(RumenDegradation, DietWithoutDryMatterGetsTheFloorValues) {
    Rumen rumen;
    rumen.diet.SumOfpeNDFSupplied = 5000;  // ignored without dry matter
    rumen.Degrade();
    EXPECT_EQ(rumen.diet.ForageInRation, 0);
    // With neither intake nor forage only the constant term of the passage rate is left.
    ExpectClose(rumen.diet.ForagePassageRate, 0.38);
    ExpectClose(rumen.diet.PredictedRumenPH, 5.418454);
    EXPECT_EQ(rumen.diet.RumenDegradedRatio, 0);
}

// A forage while the animal has no weight does not pass: every fraction with a rate is degraded.
TEST(RumenDegradation, NoPassageDegradesEveryFractionWithARate) {
    Rumen rumen;
    // Without weight a forage has a passage rate of 0, so each share rate / (rate + 0) is 1,
    // whatever the rate is.
    rumen.animal.CurrentWeight = 0;
    FeedValues f = fixtures::AlfalfaHaylage(10);
    f.LipolysisRate = 0;  // no glycerol joining the sugars
    rumen.feeds = {f};
    rumen.Flows();
    rumen.Degrade();
    const FeedResult& r = rumen.results[0];
    // Grams of non-fibre carbohydrate; the four fractions below are percentages of this amount.
    const double nfc = f.NFC * r.DryMatter * 0.01;
    EXPECT_EQ(r.RumenPassageRate, 0);
    ExpectClose(r.RDPA, r.ProtA);
    ExpectClose(r.RDPB1, r.ProtB1);
    ExpectClose(r.RDPB2, r.ProtB2);
    ExpectClose(r.RDPB3, r.ProtB3);
    // The peptides are the degraded B fractions together, and the degraded protein adds fraction A
    // to them.
    ExpectClose(r.RDPep, double(r.ProtB1) + r.ProtB2 + r.ProtB3);
    ExpectClose(r.RumenDegradedProtein, double(r.RDPep) + r.RDPA);
    ExpectClose(r.RDCA1, nfc * f.ChoA1 * 0.01);
    ExpectClose(r.RDCA2, nfc * f.ChoA2 * 0.01);
    ExpectClose(r.RDCB1, nfc * f.ChoB1 * 0.01);
    ExpectClose(r.RDCB2, nfc * f.ChoB2 * 0.01);
    // A rate of 0 would make the share 0 / 0, so the comparison of the fibre below only means
    // something with a rate above 0.
    ASSERT_GT(r.ModAvailNDFRate, 0);
    ExpectClose(r.RDCB3, r.CarbB3);
    ExpectClose(rumen.diet.SumOfRDCB3ForMix, r.CarbB3);
}

TEST(RumenDegradation, DegradedShareCompetesWithPassage) {
    Rumen rumen;
    rumen.feeds = {fixtures::GroundCorn(5)};
    rumen.Flows();
    rumen.Degrade();
    const FeedValues& f = rumen.feeds[0];
    const FeedResult& r = rumen.results[0];
    const double kp = r.RumenPassageRate;
    const double nfc = f.NFC * r.DryMatter * 0.01;
    // Glycerol has to be released by lipolysis first, so it competes with passage at the lipolysis
    // rate.
    const double glycerol = r.DryMatter * f.Glycerol * 0.01 * f.LipolysisRate / (f.LipolysisRate + kp);
    // With no passage every share would be 1, and the checks below could not tell the competition
    // from plain copying.
    ASSERT_GT(kp, 0);
    ExpectClose(r.RDPB2, f.ProB2Rate * r.ProtB2 / (f.ProB2Rate + kp));
    ExpectClose(r.RDPB3, f.ProB3Rate * r.ProtB3 / (f.ProB3Rate + kp));
    ExpectClose(r.RFGlycerol, glycerol);
    ExpectClose(r.RDCA2, f.ChoA2Rate * nfc * f.ChoA2 * 0.01 / (f.ChoA2Rate + kp));
    ExpectClose(r.RDCB1, f.ChoB1Rate * nfc * f.ChoB1 * 0.01 / (f.ChoB1Rate + kp));
    // Fibre degrades at the pH-slowed rate; the mix sum keeps the feed's own rate.
    ExpectClose(r.RDCB3, r.ModAvailNDFRate * r.CarbB3 / (r.ModAvailNDFRate + kp));
    ExpectClose(rumen.diet.SumOfRDCB3ForMix, f.ChoB3Rate * r.CarbB3 / (f.ChoB3Rate + kp));
}

TEST(RumenDegradation, PeptideRatioIsCappedAt18) {
    struct Case {
        double protB1, nfc, ratio;
    };
    // The ratio is peptides as a percentage of peptides plus sugars. 10 and 90 give 10 / 100 = 10
    // %, 30 and 70 would give 30 % and are held at 18, and nothing at all gives 0 instead of 0 /
    // 0.
    const Case cases[] = {{10, 90, 10}, {30, 70, 18}, {0, 90, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.protB1);
        // Without passage every peptide and sugar is degraded, so the ratio is exact.
        Rumen rumen;
        rumen.animal.CurrentWeight = 0;
        FeedValues f{};
        // 0.1 kg of dry matter is 100 g, so each percentage is also a number of grams. All protein
        // is soluble and all carbohydrate is ChoA1, which leaves only the two amounts the ratio
        // compares.
        fixtures::Set(f, {{"WeightFed", 0.1}, {"DryMatter", 100}, {"Forage", 100}, {"CP", c.protB1}, {"SP", 100},
                          {"NFC", c.nfc}, {"ChoA1", 100}, {"ChoA1Rate", 5}, {"ProB1Rate", 200}});
        rumen.feeds = {f};
        rumen.Flows();
        rumen.Degrade();
        ExpectClose(rumen.diet.RumenDegradedRatio, c.ratio);
    }
}

TEST(RumenDegradation, FibreYieldAndRateAtThePh) {
    struct Case {
        const char* what;
        double maint, maxYield, b3Rate;
        double yPrimeOverRelY;  // YPrime / relY_SC
    };
    // The yield is 1 / (maintenance / (rate - maximum yield * maintenance) + 1 / maximum yield),
    // with the rate as a fraction. The typical row gives 1 / (0.05 / (0.05 - 0.4 * 0.05) + 2.5) =
    // 0.24. With 0.5, 0.5 and a rate of 0.25 the inner difference is 0, and the yield is set to 0
    // instead of dividing by it.
    const Case cases[] = {
        {"typical fibre bacteria", 0.05, 0.4, 5, 1 / (0.05 / (0.05 - 0.02) + 2.5)},
        {"no maximum yield: the rate alone", 0.05, 0, 5, 1 / 0.05},
        {"rate equal to yield times maintenance", 0.5, 0.5, 25, 0},
        {"no fibre rate", 0.05, 0.4, 0, 0},
        {"slow fibre below the maintenance need", 0.05, 0.4, 1, 1 / (0.05 / (0.01 - 0.02) + 2.5)},
        {"fast fibre", 0.05, 0.4, 60, 1 / (0.05 / (0.6 - 0.02) + 2.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rumen rumen;
        rumen.params.FCBacteriaMaintRate = float(c.maint);
        rumen.params.FCBacteriaMaxYield = float(c.maxYield);
        FeedValues f = fixtures::CornSilage(40);
        f.ChoB3Rate = float(c.b3Rate);
        rumen.feeds = {f};
        rumen.Flows();
        rumen.Degrade();
        const FeedResult& r = rumen.results[0];
        // relY_SC carries the effect of the pH, so it is taken from the run and the table can hold
        // the yield without it.
        ExpectClose(r.YPrime, c.yPrimeOverRelY * rumen.diet.relY_SC, 1e-5);
        // A low pH only slows the fibre rate, never past the feed's own rate.
        EXPECT_LE(r.ModAvailNDFRate, f.ChoB3Rate);
        if (c.b3Rate == 0) {
            EXPECT_EQ(r.ModAvailNDFRate, 0);
        }
    }
}

TEST(RumenDegradation, SumsAreClearedExceptTheMixFibreSum) {
    Rumen rumen;
    rumen.feeds = fixtures::LactatingRation();
    rumen.Flows();
    // The old values go in after the flows and before the degradation, so only the stage under
    // test can remove them.
    rumen.diet.SumOfRDPA = rumen.diet.SumOfRDPB3 = rumen.diet.SumOfRDPep = 999;
    rumen.diet.SumOfRumenDegradedProtein = rumen.diet.SumOfRDCA1 = rumen.diet.SumOfRDCB3 = 999;
    rumen.diet.SumOfRDCC = 999;
    // This sum is added to and not cleared, so the caller has to clear it before a new
    // calculation.
    rumen.diet.SumOfRDCB3ForMix = 1000;
    rumen.Degrade();

    double rdpa = 0, rdpb3 = 0, rdpep = 0, rdp = 0, rdca1 = 0, rdcb3 = 0, forMix = 0;
    for (std::size_t j = 0; j < rumen.feeds.size(); ++j) {
        const FeedResult& r = rumen.results[j];
        rdpa += r.RDPA;
        rdpb3 += r.RDPB3;
        rdpep += r.RDPep;
        rdp += r.RumenDegradedProtein;
        rdca1 += r.RDCA1;
        rdcb3 += r.RDCB3;
        const double rate = rumen.feeds[j].ChoB3Rate;
        // Uses the feed's own fibre rate, unlike RDCB3, which follows the rate slowed by the pH.
        forMix += rate * r.CarbB3 / (rate + r.RumenPassageRate);
        EXPECT_EQ(r.RDCC, 0);
    }
    ExpectClose(rumen.diet.SumOfRDPA, rdpa, 1e-5);
    ExpectClose(rumen.diet.SumOfRDPB3, rdpb3, 1e-5);
    ExpectClose(rumen.diet.SumOfRDPep, rdpep, 1e-5);
    ExpectClose(rumen.diet.SumOfRumenDegradedProtein, rdp, 1e-5);
    ExpectClose(rumen.diet.SumOfRDCA1, rdca1, 1e-5);
    ExpectClose(rumen.diet.SumOfRDCB3, rdcb3, 1e-5);
    EXPECT_EQ(rumen.diet.SumOfRDCC, 0);
    // The starting 1000 is still there, with the shares of all feeds added on top.
    ExpectClose(rumen.diet.SumOfRDCB3ForMix, 1000 + forMix, 1e-5);
}

// One feed's fatty acids with only what lipolysis reads.
struct Lipolysis {
    FeedValues f{};
    FeedResult r{};
    DietResult diet = fixtures::ClearedDiet();

    // The feed's dry matter and the diet's are given separately, so a feed can be any part of a
    // diet without building the other feeds.
    Lipolysis(double feedDm, double dietDm, double kp) {
        f.AdjFactor = 1;
        f.TFAdm = 2;
        for (int k = 0; k < kFattyAcids; ++k) {
            f.Lip[k] = 10;
            r.DietFA[k] = 100;
        }
        r.DryMatter = float(feedDm);
        r.RumenPassageRate = float(kp);
        diet.SumOfDryMatter = float(dietDm);
    }
    void Run() { vkt::CalcRumenFattyAcidDegradation(1, &f, diet, &r); }
};

TEST(RumenDegradation, LipolysisSlowsForFatFeeds) {
    struct Case {
        const char* what;
        double feedDm, dietDm, kp, released;
    };
    // The lipolysis rate 10 shrinks by exp(-TFAdm * the feed's part of the diet). TFAdm is 2, so a
    // feed that is the whole diet gives exp(-2) and one that is a quarter gives exp(-0.5).
    const double rateAlone = 10 * std::exp(-2.0);
    const double rateQuarter = 10 * std::exp(-0.5);
    const Case cases[] = {
        {"the only feed of the diet", 1000, 1000, 5, rateAlone * 100 / (rateAlone + 5)},
        {"a quarter of the diet", 1000, 4000, 5, rateQuarter * 100 / (rateQuarter + 5)},
        {"a feed without dry matter in a diet with some", 0, 4000, 5, 10 * 100 / (10 + 5.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lipolysis lip(c.feedDm, c.dietDm, c.kp);
        // Old sums that must disappear, since the sums are expected to equal the one feed's
        // release.
        lip.diet.SumOfRDFA[3] = 999;
        lip.diet.SumOfTotalNEFA = 999;
        lip.Run();
        for (int k = 0; k < kFattyAcids; ++k) {
            ExpectClose(lip.r.RDFA[k], c.released);
            ExpectClose(lip.diet.SumOfRDFA[k], c.released);
        }
        ExpectClose(lip.diet.SumOfTotalNEFA, 10 * c.released);
    }
    // Ties the formula used for the expected values to a fixed number: the rate is 1.3534, and
    // 135.34 / 6.3534 = 21.3014.
    ExpectClose(10 * std::exp(-2.0) * 100 / (10 * std::exp(-2.0) + 5), 21.301396);
}

// Where the rate cannot be formed the released fatty acids are left as the caller cleared them.
TEST(RumenDegradation, LipolysisLeavesReleasedFattyAcidsUnwrittenWithoutARate) {
    struct Case {
        const char* what;
        double feedDm, dietDm, kp, lip;
    };
    // A diet without dry matter leaves the feed's share undefined, and a rate of 0 beside no
    // passage would be 0 / 0.
    const Case cases[] = {
        {"diet without dry matter", 0, 0, 5, 10},
        {"diet without dry matter but a feed with some", 500, 0, 5, 10},
        {"no lipolysis and no passage", 1000, 1000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lipolysis lip(c.feedDm, c.dietDm, c.kp);
        for (int k = 0; k < kFattyAcids; ++k) {
            lip.f.Lip[k] = float(c.lip);
            lip.r.RDFA[k] = 0.5f;  // stands for what the caller left
        }
        lip.Run();
        for (int k = 0; k < kFattyAcids; ++k) {
            EXPECT_EQ(lip.r.RDFA[k], 0.5f);
            // The sums still take in whatever the result holds, so leftovers from an earlier
            // calculation would be counted unless the caller clears them.
            EXPECT_EQ(lip.diet.SumOfRDFA[k], 0.5f);
        }
        // Ten fatty acids at 0.5 each.
        ExpectClose(lip.diet.SumOfTotalNEFA, 5);
    }
}

}  // namespace
