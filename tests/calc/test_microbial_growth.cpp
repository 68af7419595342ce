/*
 * Exercises the rumen bacteria steps of the feed calculation: growth per feed, peptide uptake,
 * nitrogen balance, the cut for lacking nitrogen and the removal of passing peptides. The steps
 * hand values on through the shared DietResult: growth sums feed the peptide uptake, uptake feeds
 * the nitrogen balance, and BactNAvail and BactNBalance drive the cut. Most tests call a single
 * step, so they fill in by hand the diet sums an earlier step would have left. Those sums have to
 * agree with the per-feed records wherever a step uses both, and the steps write their results
 * back into the same records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "calc_fixtures.h"
#include "record_checks.h"
#include "stages.h"

namespace {

using fixtures::ExpectClose;

// One feed of 1000 g dry matter as the rumen stage leaves it for the bacteria: effective fibre
// peNDF x NDF / 10000 of the diet, and degraded fibre and sugar at the given rates.
struct Growth {
    UserParameters params = fixtures::TypicalParameters();
    // Zero-initialised, so a pool or rate that a test doesn't set contributes nothing to the
    // growth.
    FeedValues f{};
    FeedResult r{};
    DietResult diet = fixtures::ClearedDiet();

    // Both arguments are percentages: 100 and 15 give an effective-fibre fraction of 100 x 15 /
    // 10000 = 0.15. The diet's dry matter equals that of the single feed, so the feed's fibre is
    // also the diet's.
    Growth(double peNdf, double ndf) {
        f.peNDF = float(peNdf);
        f.NDF = float(ndf);
        r.DryMatter = 1000;
        diet.SumOfDryMatter = 1000;
    }
    // Rewrites both r and diet, so a test that compares two runs needs a separate Growth for each.
    void Run() { vkt::CalcBacterialGrowth(params, 1, &f, diet, &r); }
};

// Growth is degraded carbohydrate times 1 / (maintenance / rate + 1 / 0.4), with the rate as a
// fraction per hour. Fibre bacteria at 5 per cent get 1 / (0.05 / 0.05 + 2.5) = 0.285714, the
// others at 10 per cent get 1 / (1.5 + 2.5) = 0.25. A zero rate must give zero growth instead of a
// division by zero, and zero maintenance is also expected to give none, not the maximum yield.
TEST(MicrobialGrowth, YieldWithMaintenance) {
    struct Case {
        const char* what;
        double fcMaint, nfcMaint, fibreRate, sugarRate;
        double fcYield, nfcYield;
    };
    const Case cases[] = {
        {"typical bacteria", 0.05, 0.15, 5, 10, 0.285714, 1 / (0.15 / 0.10 + 2.5)},
        {"no degradation rate", 0.05, 0.15, 0, 0, 0, 0},
        {"no maintenance", 0, 0, 5, 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Growth g(100, 100);  // fibre-rich: the full maximum yield
        g.params.FCBacteriaMaintRate = float(c.fcMaint);
        g.params.NFCBacteriaMaintRate = float(c.nfcMaint);
        g.r.ModAvailNDFRate = float(c.fibreRate);
        g.f.ChoA1Rate = float(c.sugarRate);
        // With 1000 g degraded in each pool, the typical case grows 285.714 g and 250 g, 535.714 g
        // in all. As there is one feed, the diet sum has to equal the feed's total.
        g.r.RDCB3 = 1000;
        g.r.RDCA1 = 1000;
        g.Run();
        ExpectClose(g.r.BactGrowthFC, 1000 * c.fcYield);
        ExpectClose(g.r.BactGrowthNFC, 1000 * c.nfcYield);
        ExpectClose(g.r.TotBactGrowth, 1000 * (c.fcYield + c.nfcYield));
        ExpectClose(g.diet.SumOfTotBactGrowth, 1000 * (c.fcYield + c.nfcYield));
    }
}

// The maximum yield recovered from a growth: y = 1 / (KM / kd + 1 / (factor x Ymax)).
double YieldFactor(double growth, double degraded, double maint, double kd, double maxYield) {
    // y is the yield actually reached. For y = 1 / 3.5 with maintenance and rate both 0.05, 1 / y
    // - 1 = 2.5, and 1 / (0.4 x 2.5) gives a factor of 1. Growth, degraded and kd must not be
    // zero.
    const double y = growth / degraded;
    return 1 / (maxYield * (1 / y - maint / kd));
}

TEST(MicrobialGrowth, LowEffectiveFibreCutsBothMaximumYields) {
    struct Case {
        double ndf;  // with peNDF 100 the diet's effective-NDF fraction is ndf / 100
        double factor;
    };
    // The factor climbs with effective fibre, from 0.752129 at a fraction of 0.10 to 0.991424 at
    // about 0.197, and at 1 nothing is cut.
    const Case cases[] = {{15, 0.872863}, {19.65127, 0.991424}, {10, 0.752129}, {100, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ndf);
        Growth g(100, c.ndf);
        g.r.ModAvailNDFRate = 5;
        g.f.ChoB2Rate = 10;
        g.r.RDCB3 = 1000;
        g.r.RDCB2 = 1000;
        g.Run();
        // The rates of 5 and 10 set above enter here as 0.05 and 0.10. Taking maintenance out
        // first shows that the same factor lowers the maximum yield of both groups, although their
        // final yields differ.
        ExpectClose(YieldFactor(g.r.BactGrowthFC, 1000, 0.05, 0.05, 0.4), c.factor, 1e-5);
        ExpectClose(YieldFactor(g.r.BactGrowthNFC, 1000, 0.15, 0.10, 0.4), c.factor, 1e-5);
    }
}

TEST(MicrobialGrowth, PeptidesRaiseNonFibreGrowth) {
    struct Case {
        double ratio, factor;
    };
    // The gain flattens as the ratio rises: going from 0 to 1 adds about 7 per cent, from 10 to 18
    // less than 5. A ratio of 0 must leave growth unchanged.
    const Case cases[] = {{18, 1.224145}, {10, 1.176766}, {1, 1.069727}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        Growth g(100, 100);
        // Four non-fibre pools with different rates and amounts, so the peptide factor has to
        // apply to their combined growth and not to one pool alone.
        g.f.ChoA1Rate = 5;
        g.f.ChoA2Rate = 200;
        g.f.ChoB1Rate = 25;
        g.f.ChoB2Rate = 30;
        g.r.RDCA1 = 100;
        g.r.RDCA2 = 200;
        g.r.RDCB1 = 300;
        g.r.RDCB2 = 400;
        g.r.ModAvailNDFRate = 5;
        g.r.RDCB3 = 500;
        // Copied before the ratio is set, so the two runs differ in nothing else and the quotient
        // of their growths is the peptide factor itself.
        Growth without = g;
        g.diet.RumenDegradedRatio = float(c.ratio);
        g.Run();
        without.Run();
        // Guards the division below; a failed ASSERT ends the whole test, including the remaining
        // cases.
        ASSERT_GT(without.r.BactGrowthNFC, 0);
        ExpectClose(g.r.BactGrowthNFC / without.r.BactGrowthNFC, c.factor);
        EXPECT_EQ(g.r.BactGrowthFC, without.r.BactGrowthFC);  // fibre bacteria take no peptides
    }
}

TEST(MicrobialGrowth, GrowthSumsAreRebuiltEveryRun) {
    fixtures::ModelRun run;
    run.Go();
    // A second pass over the same records must not add to the old sums.
    vkt::CalcBacterialGrowth(run.params, int32_t(run.feeds.size()), run.feeds.data(), run.diet, run.results.data());
    // Added up in double after the second pass. Sums that were not reset first would come out
    // larger than the feeds' growth, and the tolerance of 1e-5 leaves room for rounding in the
    // float sums.
    double fc = 0, nfc = 0, total = 0;
    for (const FeedResult& r : run.results) {
        fc += r.BactGrowthFC;
        nfc += r.BactGrowthNFC;
        total += r.TotBactGrowth;
        ExpectClose(r.TotBactGrowth, double(r.BactGrowthFC) + r.BactGrowthNFC);
    }
    ExpectClose(run.diet.SumOfBactGrowthFC, fc, 1e-5);
    ExpectClose(run.diet.SumOfBactGrowthNFC, nfc, 1e-5);
    ExpectClose(run.diet.SumOfTotBactGrowth, total, 1e-5);
}

// Uptake and passage split the degraded peptides, so in each row the two add up to
// degradedPeptides apart from rounding: 1758.2566 + 41.743501 is 1800.
struct PeptideCase {
    const char* what;
    double weight, nfcGrowth, foragePassage, uptakeRate;
    int ionophore;
    double degradedPeptides, uptake, passage;
};

TEST(MicrobialGrowth, PeptideUptakeAndPassage) {
    const PeptideCase cases[] = {
        {"lactating cow", 600, 3000, 4.5, 7, 0, 1800, 1758.2566, 41.743501},
        {"less NFC growth takes up less", 600, 300, 4.5, 7, 0, 1800, 1470.7574, 329.24263},
        {"an ionophore slows the uptake", 600, 3000, 4.5, 7, 1, 1800, 1738.3151, 61.684999},
        {"no forage passage: nothing taken up", 600, 3000, 0, 7, 0, 1800, 0, 1800},
        {"no NFC growth: nothing taken up", 600, 0, 4.5, 7, 0, 1800, 0, 1800},
        // Without weight the liquid passage exceeds 100 per cent per hour and uptake stops.
        {"no body weight", 0, 3000, 4.5, 7, 0, 1800, 0, 1800},
        {"scarce peptides are all taken up", 600, 3000, 4.5, 7, 0, 0.18, 0.18, 0},
        {"no peptides", 600, 3000, 4.5, 7, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal animal = fixtures::LactatingCow();
        animal.CurrentWeight = float(c.weight);
        Management management = fixtures::HousedManagement();
        management.Ionophore = c.ionophore;
        UserParameters params = fixtures::TypicalParameters();
        params.PeptideUptakeRate = float(c.uptakeRate);
        DietResult diet = fixtures::ClearedDiet();
        diet.SumOfDryMatter = 20000;
        // Stands in for the growth step, which normally fills this sum; less growth means fewer
        // bacteria to take peptides up, so passage rises from about 42 to 329 g when growth falls
        // from 3000 to 300 g.
        diet.SumOfBactGrowthNFC = float(c.nfcGrowth);
        diet.ForagePassageRate = float(c.foragePassage);
        diet.SumOfRDPep = float(c.degradedPeptides);
        vkt::CalcPeptideUptake(animal, management, params, diet);
        ExpectClose(diet.PeptideUptakePerDay, c.uptake, 1e-5);
        ExpectClose(diet.PeptidePassagePerDay, c.passage, 1e-5);
        EXPECT_GE(diet.PeptidePassagePerDay, 0);  // no more taken up than degraded
    }
}

TEST(MicrobialGrowth, IonophoreActsAsTwoThirdsOfTheUptakeRate) {
    const Animal animal = fixtures::LactatingCow();
    // The copy is made before the ionophore is switched on, so only the first management carries
    // it.
    Management with = fixtures::HousedManagement(), without = with;
    with.Ionophore = 1;
    UserParameters full = fixtures::TypicalParameters(), twoThirds = full;
    twoThirds.PeptideUptakeRate = float(full.PeptideUptakeRate * 0.6666667);
    DietResult a = fixtures::ClearedDiet();
    a.SumOfDryMatter = 24000;
    a.SumOfBactGrowthNFC = 2500;
    a.ForagePassageRate = 5;
    a.SumOfRDPep = 1600;
    // Copied before either call, because the uptake step writes its results into the diet it is
    // given.
    DietResult b = a;
    vkt::CalcPeptideUptake(animal, with, full, a);
    vkt::CalcPeptideUptake(animal, without, twoThirds, b);
    ExpectClose(a.PeptideUptakePerDay, b.PeptideUptakePerDay, 1e-6);
    ExpectClose(a.PeptidePassagePerDay, b.PeptidePassagePerDay, 1e-5);
}

// NFC bacteria need 100 g of nitrogen for 1000 g of growth, two thirds of it from peptides and, as
// the figures work out, 0.34 of it from ammonia. In the first case 63.63136 g of ammonia less 34
// leaves 29.63136 for fibre bacteria, which need 50. The balance adds the peptide shortfall of 64
// - 66.666672 to that, giving -23.035312. Peptides beyond the need join the ammonia left for fibre
// bacteria.
TEST(MicrobialGrowth, RumenNitrogenBalance) {
    struct Case {
        const char* what;
        double nfcGrowth, fcGrowth, uptake;
        double peptideRqdN, peptides, fcDiff, available, balance;
    };
    // 1600 g protein in 10 kg dry matter (16 per cent recycles 12.356 per cent of its nitrogen:
    // 31.63136 g), 200 g of degraded A protein (32 g of ammonia nitrogen).
    const Case cases[] = {
        {"short of nitrogen", 1000, 500, 400, 66.666672, 0, 29.63136 - 50, 127.63136, -23.035312},
        {"peptides beyond the need", 1000, 500, 600, 66.666672, 29.333328, 58.964688 - 50, 159.63136,
         8.964688},
        {"NFC bacteria take all the ammonia", 5000, 500, 400, 333.33336, 0, -50, 127.63136, -425.70200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DietResult diet = fixtures::ClearedDiet();
        diet.SumOfDryMatter = 10000;
        diet.SumOfTotProt = 1600;
        diet.SumOfRDPA = 200;
        diet.SumOfBactGrowthNFC = float(c.nfcGrowth);
        diet.SumOfBactGrowthFC = float(c.fcGrowth);
        diet.PeptideUptakePerDay = float(c.uptake);
        // Leftover values that must be overwritten; a step that added to them would miss the
        // expected sums.
        diet.SumOfNitrogenNFCBact = diet.SumOfNitrogenFCBact = 999;
        FeedResult results[2]{};
        // The two feeds' shares add up to the diet sums set above, so records and sums tell the
        // same story.
        results[0].BactGrowthNFC = float(c.nfcGrowth * 0.25);
        results[0].BactGrowthFC = float(c.fcGrowth);
        results[1].BactGrowthNFC = float(c.nfcGrowth * 0.75);
        vkt::CalcRumenNitrogenBalance(fixtures::TypicalParameters(), 2, diet, results);

        ExpectClose(diet.SumOfNitrogenNFCBact, c.nfcGrowth * 0.1);
        ExpectClose(diet.SumOfNitrogenFCBact, c.fcGrowth * 0.1);
        ExpectClose(diet.PeptideUptakeN, c.uptake * 0.16);
        ExpectClose(diet.PeptideRqdN, c.peptideRqdN);
        ExpectClose(diet.Peptides, c.peptides, 1e-5);
        ExpectClose(diet.DietAmmonia, 32);
        ExpectClose(diet.RationCP, 16);
        ExpectClose(diet.RecycledAmmonia, 31.63136);
        ExpectClose(diet.FCRumDiffNH3, c.fcDiff, 1e-5);
        ExpectClose(diet.BactNAvail, c.available);
        ExpectClose(diet.BactNBalance, c.balance, 1e-5);
    }
}

TEST(MicrobialGrowth, DietWithoutDryMatterHasNoProteinPercentage) {
    DietResult diet = fixtures::ClearedDiet();
    diet.SumOfTotProt = 100;
    // With a count of zero the null results pointer must not be read. The protein percentage falls
    // back to 0, where the recycled share is 121.7 per cent: 100 g of protein holds 16 g of
    // nitrogen, giving 19.472 g.
    vkt::CalcRumenNitrogenBalance(fixtures::TypicalParameters(), 0, diet, nullptr);
    EXPECT_EQ(diet.RationCP, 0);
    ExpectClose(diet.RecycledAmmonia, 1.217 * 16);
}

// Three feeds as growth and degradation leave them: a fibre-and-sugar feed, a sugar feed and a
// feed without growth, with 1500 g of growth in all.
struct Deficit {
    UserParameters params = fixtures::TypicalParameters();
    DietResult diet = fixtures::ClearedDiet();
    FeedResult results[3]{};

    // The diet sums are typed in to match the three feeds: 600 + 0 + 100 g of fibre is 700 and 20
    // + 5 + 7 g of B3 protein is 32. Change a feed and its sum has to change too.
    explicit Deficit(double available, double balance) {
        Set(results[0], 300, 700, 600, 50, 5000, 20);
        Set(results[1], 0, 500, 0, 10, 1000, 5);
        Set(results[2], 0, 0, 100, 30, 2000, 7);
        diet.SumOfBactGrowthFC = 300;
        diet.SumOfBactGrowthNFC = 1200;
        diet.SumOfTotBactGrowth = 1500;
        diet.SumOfRDCB3 = 700;
        diet.SumOfRDPB3 = 32;
        diet.SumOfNitrogenFCBact = 30;
        diet.SumOfNitrogenNFCBact = 120;
        diet.BactNAvail = float(available);
        diet.BactNBalance = float(balance);
    }
    static void Set(FeedResult& r, double fc, double nfc, double rdcb3, double protB3, double dm, double rdpb3) {
        r.BactGrowthFC = float(fc);
        r.BactGrowthNFC = float(nfc);
        r.TotBactGrowth = float(fc + nfc);
        r.RDCB3 = float(rdcb3);
        r.ProtB3 = float(protB3);
        r.DryMatter = float(dm);
        r.RDPB3 = float(rdpb3);
    }
    void Run() { vkt::CorrectForNitrogenDeficiency(params, 3, diet, results); }
};

TEST(MicrobialGrowth, NitrogenSurplusLeavesGrowthAlone) {
    // A balance of exactly 0 is the boundary and counts as no deficit.
    for (double balance : {0.0, 12.5}) {
        SCOPED_TRACE(balance);
        Deficit d(120, balance);
        const Deficit before = d;
        d.Run();
        // Comparing whole records byte by byte also catches a write to a field no expectation
        // names.
        EXPECT_EQ(std::memcmp(&d.diet, &before.diet, sizeof(DietResult)), 0);
        EXPECT_EQ(std::memcmp(d.results, before.results, sizeof d.results), 0);
        EXPECT_EQ(d.results[0].undegProtB3, 0);
    }
}

TEST(MicrobialGrowth, NitrogenDeficitCutsGrowthAndLeavesFibreUndegraded) {
    // 120 g of nitrogen support 1200 g of bacteria at 62.5 per cent protein: 300 g too many.
    Deficit d(120, -30);
    d.Run();
    const FeedResult& a = d.results[0];
    // Feed 0 grows two thirds of the bacteria: 200 g beyond its share, 30 per cent of it fibre bacteria.
    ExpectClose(a.BactGrowthFC, 240);
    ExpectClose(a.BactGrowthNFC, 560);
    ExpectClose(a.TotBactGrowth, 800);
    // 60 g fewer fibre bacteria at 0.4 g per g leave 150 g of fibre and its share of B3 protein.
    ExpectClose(a.RDCB3, 450);
    // 150 g of fibre is 3 per cent of the feed's 5000 g dry matter, and 3 per cent of ProtB3 at 50
    // is 1.5, which also comes off RDPB3: 20 - 1.5 = 18.5.
    ExpectClose(a.undegProtB3, 1.5);
    ExpectClose(a.RDPB3, 18.5);
    const FeedResult& b = d.results[1];
    ExpectClose(b.BactGrowthFC, 0);
    // A third of the growth bears a third of the excess, 100 g. Without fibre bacteria no fibre is
    // given back, so RDPB3 keeps its 5.
    ExpectClose(b.BactGrowthNFC, 400);
    EXPECT_EQ(b.RDCB3, 0);
    EXPECT_EQ(b.undegProtB3, 0);
    ExpectClose(b.RDPB3, 5);
    // The feed without growth keeps its values and stays out of the rebuilt sums.
    EXPECT_EQ(d.results[2].RDCB3, 100);
    EXPECT_EQ(d.results[2].RDPB3, 7);

    ExpectClose(d.diet.SumOfBactGrowthFC, 240);
    ExpectClose(d.diet.SumOfBactGrowthNFC, 960);
    ExpectClose(d.diet.SumOfTotBactGrowth, 1200);
    ExpectClose(d.diet.SumOfNitrogenFCBact, 24);
    // Feed 0 alone, since the 100 g of the feed without growth is left out; likewise RDPB3 below
    // is 18.5 + 5 without that feed's 7.
    ExpectClose(d.diet.SumOfRDCB3, 450);
    ExpectClose(d.diet.SumOfRDPB3, 23.5);
    EXPECT_EQ(d.diet.SumOfNitrogenNFCBact, 120);  // not recomputed after the cut
}

TEST(MicrobialGrowth, NitrogenDeficitWithoutBacterialProteinRemovesAllGrowth) {
    Deficit d(120, -30);
    // Bacteria without protein give no finite growth per gram of nitrogen; the expected outcome is
    // that none is supported, so the whole 1500 g is cut.
    d.params.CPBacteria = 0;
    d.Run();
    EXPECT_EQ(d.results[0].TotBactGrowth, 0);
    EXPECT_EQ(d.results[1].TotBactGrowth, 0);
    EXPECT_EQ(d.diet.SumOfTotBactGrowth, 0);
    // With no fibre bacteria left there is no yield to convert, so the fibre stays degraded.
    EXPECT_EQ(d.results[0].RDCB3, 600);
    EXPECT_EQ(d.results[0].undegProtB3, 0);
}

TEST(MicrobialGrowth, PassingPeptidesLeaveTheDegradedProtein) {
    struct Case {
        const char* what;
        double passage, sumB3;
        double b1, b2, b3, other;  // feed 0's values after, and the protein-free feed's
    };
    // With 20 of 100 g passing, each fraction keeps 80 per cent: 60 becomes 48, 30 becomes 24 and
    // 10 becomes 8. Where nothing would remain, 0.001 takes its place. In the second case feed 0
    // still holds 10 g of B3, yet a diet sum of zero brings it down to the trace.
    const Case cases[] = {
        {"a fifth of the peptides pass", 20, 10, 48, 24, 8, 0.001},
        {"no B3 in the diet before: a trace in every feed", 20, 0, 48, 24, 0.001, 0.001},
        {"more passing than degraded leaves a trace", 150, 10, 0.001, 0.001, 0.001, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DietResult diet = fixtures::ClearedDiet();
        diet.PeptidePassagePerDay = float(c.passage);
        // The sum of the three fractions, 60 + 30 + 10, is the base the passing share is taken
        // from.
        diet.SumOfRDPep = 100;
        diet.SumOfRDPB1 = 60;
        diet.SumOfRDPB2 = 30;
        diet.SumOfRDPB3 = float(c.sumB3);
        FeedResult results[2]{};
        results[0].RDPB1 = 60;
        results[0].RDPB2 = 30;
        results[0].RDPB3 = 10;
        results[0].RDPep = 100;
        vkt::RemovePeptidePassage(2, diet, results);
        ExpectClose(results[0].RDPB1, c.b1);
        ExpectClose(results[0].RDPB2, c.b2);
        ExpectClose(results[0].RDPB3, c.b3);
        for (float v : {results[1].RDPB1, results[1].RDPB2, results[1].RDPB3}) ExpectClose(v, c.other);
        // The sums are rebuilt from the corrected feeds, traces included: 48 + 0.001 for B1 in the
        // first case.
        ExpectClose(diet.SumOfRDPB1, c.b1 + c.other);
        ExpectClose(diet.SumOfRDPB2, c.b2 + c.other);
        ExpectClose(diet.SumOfRDPB3, c.b3 + c.other);
        EXPECT_EQ(results[0].RDPep, 100);  // peptides as degraded stay
        EXPECT_EQ(diet.SumOfRDPep, 100);
    }
}

TEST(MicrobialGrowth, PeptidePassageOverNoFeeds) {
    DietResult diet = fixtures::ClearedDiet();
    // Non-zero at the start, so a result of zero shows that the sums are reset even when there is
    // no feed to add.
    diet.SumOfRDPB1 = diet.SumOfRDPB2 = diet.SumOfRDPB3 = 5;
    FeedResult unused{};
    vkt::RemovePeptidePassage(0, diet, &unused);
    EXPECT_EQ(diet.SumOfRDPB1, 0);
    EXPECT_EQ(diet.SumOfRDPB2, 0);
    EXPECT_EQ(diet.SumOfRDPB3, 0);
}

}  // namespace
