/*
 * Checks how much of each feed fraction the escape stage lets out of the rumen, with numbers that
 * can be worked by hand. Each test builds an Escape, changes feed 0, the animal or the diet, runs
 * the stage, then reads the feed's results and the diet sums. The usual pattern is amount *
 * passage rate / (passage rate + degradation rate), with a passage rate of 5. Feed 1 carries no
 * amounts, so a diet sum has to equal feed 0's own value. Several tests first put stale numbers
 * into the sums to prove that the stage restarts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc_fixtures.h"
#include "record_checks.h"
#include "stages.h"

namespace {

using fixtures::ExpectClose;

// Two feeds at a passage rate of 5 per cent per hour, as the earlier rumen stages leave them:
// feed 0 as each test sets it up, feed 1 without any flow.
struct Escape {
    Animal animal = fixtures::LactatingCow();
    UserParameters params = fixtures::TypicalParameters();
    FeedValues feeds[2]{};
    FeedResult results[2]{};
    DietResult diet = fixtures::ClearedDiet();

    Escape() {
        animal.CurrentWeight = 600;
        diet.SumOfDryMatter = 20000;
        // The passage rate is part of the denominator of the escaped share. Feed 1 has no
        // degradation rates, so without a passage rate its share would be 0 / 0.
        results[0].RumenPassageRate = 5;
        results[1].RumenPassageRate = 5;
    }
    void Run() { vkt::CalcRumenEscape(animal, params, 2, feeds, diet, results); }
};

TEST(RumenEscape, LiquidPassageRate) {
    struct Case {
        double weight, rate;
    };
    // A weight of 0 has to give a plain rate of 0, not an infinite or undefined one.
    for (const Case& c : {Case{600, 11.04494}, Case{0, 0}}) {
        SCOPED_TRACE(c.weight);
        Escape e;
        e.animal.CurrentWeight = float(c.weight);
        e.Run();
        ExpectClose(e.diet.PredictedLiquidPassageRate, c.rate);
    }
}

// Expected values for A: 150 * 5 / (5 + 200) = 3.6585. B1 starts at 100 * 5 / 205 = 2.4390, and
// passing peptides return a fifth (20 / 100) of the 48 g degraded, which gives 12.0390. B3 gets 40
// * 5 / 5.5 = 36.3636, then 8 * 0.2 = 1.6, then the 1.5 left undegraded, 39.4636 in all.
TEST(RumenEscape, ProteinEscapesWithPassingPeptidesAndUndegradedB3) {
    struct Case {
        const char* what;
        // Also the divisor of the peptide share. At 0 no share can be formed, and the expected B3
        // then lacks the 1.5 of undegProtB3 too.
        double degradedPeptides;  // SumOfRDPep
        double a, b1, b2, b3, pep, total, undegraded;
    };
    const Case cases[] = {
        {"a fifth of the peptides pass", 100, 3.6585366, 12.039024, 120.18462, 39.463636, 0.15753635, 175.50335,
         32.049729},
        {"no peptides degraded: nothing joins the B fractions", 0, 3.6585366, 2.4390244, 115.38462, 36.363636,
         0.15753635, 158.00335, 29.180877},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Escape e;
        fixtures::Set(e.feeds[0], {{"ProARate", 200}, {"ProB1Rate", 200}, {"ProB2Rate", 8}, {"ProB3Rate", 0.5}});
        // Amino acid k makes up k + 1 per cent, so a mixed-up index shows as a wrong amount.
        for (int k = 0; k < kAminoAcids; ++k) e.feeds[0].AA[k] = float(k + 1);
        FeedResult& r = e.results[0];
        r.TotProt = 610;
        r.ProtA = 150;
        r.ProtB1 = 100;
        r.ProtB2 = 300;
        r.ProtB3 = 40;
        r.ProtC = 20;
        r.RDPB1 = 48;  // after the peptide passage
        r.RDPB2 = 24;
        r.RDPB3 = 8;
        r.RDPep = 100;  // as degraded
        r.undegProtB3 = 1.5;
        e.diet.SumOfRDPep = float(c.degradedPeptides);
        e.diet.PeptidePassagePerDay = 20;
        e.diet.SumOfBactGrowthNFC = 1000;
        // Stale totals: adding to them instead of starting again from 0 would miss the expected
        // sums by 999.
        e.diet.SumOfREPA = e.diet.SumOfRETP = 999;
        e.Run();

        ExpectClose(r.REPA, c.a);
        ExpectClose(r.REPB1, c.b1);
        ExpectClose(r.REPB2, c.b2);
        ExpectClose(r.REPB3, c.b3);
        EXPECT_EQ(r.REPC, 20);  // all C protein escapes
        ExpectClose(r.REPep, c.pep, 1e-5);
        // The total holds A, B1, B2, B3 and the peptides but not the 20 g of C.
        ExpectClose(r.RETP, c.total);
        // Here C is counted, as a percentage of all protein: (175.50335 + 20) / 610 = 32.05.
        ExpectClose(r.undegProt, c.undegraded);
        ExpectClose(e.diet.SumOfREPA, c.a);
        ExpectClose(e.diet.SumOfREPC, 20);
        ExpectClose(e.diet.SumOfRETP, c.total);
        // Amino acids ride on the escaped B2, B3 and C protein.
        for (int k = 0; k < kAminoAcids; ++k) {
            // B1 is left out of the base. In the first case amino acid 0 gets (20 + 39.4636 +
            // 120.1846) * 0.01 = 1.596 g.
            ExpectClose(r.REAA[k], (20 + c.b3 + c.b2) * (k + 1) * 0.01);
            ExpectClose(e.diet.SumOfREAA[k], r.REAA[k]);
        }
        // A feed without protein escapes none.
        EXPECT_EQ(e.results[1].REPA, 0);
        EXPECT_EQ(e.results[1].RETP, 0);
        EXPECT_EQ(e.results[1].undegProt, 0);
    }
}

// Feed 0: 1000 g dry matter with 400 g NFC in four equal fractions, 10 g fermented glycerol,
// 300 g available and 50 g unavailable NDF.
void CarbohydrateFeed(Escape& e) {
    // NFC is a percentage of dry matter and the four fractions are percentages of NFC, so each one
    // weighs 1000 * 0.40 * 0.25 = 100 g.
    fixtures::Set(e.feeds[0], {{"NFC", 40}, {"ChoA1", 25}, {"ChoA2", 25}, {"ChoB1", 25}, {"ChoB2", 25},
                               {"ChoA1Rate", 5}, {"ChoA2Rate", 200}, {"ChoB1Rate", 25}, {"ChoB2Rate", 30},
                               {"Ash", 8}});
    FeedResult& r = e.results[0];
    r.DryMatter = 1000;
    r.RFGlycerol = 10;
    r.CarbB3 = 300;
    r.CarbC = 50;
    r.ModAvailNDFRate = 5;
    r.ProtB3 = 50;
}

// Sugars and glycerol share one rate: (100 + 10) * 5 / (5 + 5) = 55. Available fibre passes as 300
// * 5 / 10 = 150, and a deficit of 1.5 on 50 g of B3 protein adds 30. When ProtB3 is 0 that ratio
// does not exist, and only the 150 may remain.
TEST(RumenEscape, CarbohydrateEscape) {
    struct Case {
        const char* what;
        double protB3, undegProtB3, b3;
    };
    const Case cases[] = {
        {"fibre only by passage", 50, 0, 150},
        {"plus the fibre a nitrogen deficit left", 50, 1.5, 180},
        {"no B3 protein to scale the deficit by", 0, 1.5, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Escape e;
        CarbohydrateFeed(e);
        e.results[0].ProtB3 = float(c.protB3);
        e.results[0].undegProtB3 = float(c.undegProtB3);
        e.diet.SumOfRECA1 = e.diet.SumOfRECB3 = 999;
        e.Run();
        const FeedResult& r = e.results[0];
        ExpectClose(r.RECA1, 55);  // glycerol escapes with the sugars
        ExpectClose(r.RECA2, 500.0 / 205);
        ExpectClose(r.RECB1, 500.0 / 30);
        ExpectClose(r.RECB2, 500.0 / 35);
        ExpectClose(r.RECB3, c.b3);
        EXPECT_EQ(r.RECC, 50);
        ExpectClose(r.REAsh, 80);
        ExpectClose(e.diet.SumOfRECA1, 55);
        ExpectClose(e.diet.SumOfRECB3, c.b3);
    }
}

// With the passage and degradation rates all 0 the share is 0 / 0, and the stage has to skip the
// write instead of storing a NaN. The sums still pick up the 0.5 kept in the record, while the C
// fraction, which needs no rate, is written as usual.
TEST(RumenEscape, CarbohydrateLeftUnwrittenWhenRatesCancel) {
    Escape e;
    CarbohydrateFeed(e);
    FeedValues& f = e.feeds[0];
    f.ChoA1Rate = f.ChoA2Rate = f.ChoB1Rate = f.ChoB2Rate = 0;
    FeedResult& r = e.results[0];
    r.ModAvailNDFRate = 0;
    r.RumenPassageRate = 0;
    r.RECA1 = r.RECA2 = r.RECB1 = r.RECB2 = r.RECB3 = 0.5f;  // stands for what the caller left
    e.Run();
    for (float v : {r.RECA1, r.RECA2, r.RECB1, r.RECB2, r.RECB3}) EXPECT_EQ(v, 0.5f);
    EXPECT_EQ(r.RECC, 50);
    for (float sum : {e.diet.SumOfRECA1, e.diet.SumOfRECA2, e.diet.SumOfRECB1, e.diet.SumOfRECB2,
                      e.diet.SumOfRECB3})
        EXPECT_EQ(sum, 0.5f);
}

// Feed 0 is the whole diet of 1000 g dry matter with 2 per cent fatty acids.
void FatFeed(Escape& e) {
    fixtures::Set(e.feeds[0], {{"AdjFactor", 1}, {"TFAdm", 2}, {"LipolysisRate", 10}, {"Glycerol", 0.3},
                               {"Pigment", 0.1}});
    FeedResult& r = e.results[0];
    r.DryMatter = 1000;
    r.Fat = 40;
    for (int k = 0; k < kFattyAcids; ++k) {
        e.feeds[0].Lip[k] = 10;
        r.DietFA[k] = 100;
    }
    e.diet.SumOfDryMatter = 1000;
}

TEST(RumenEscape, FatAndFattyAcidsEscape) {
    Escape e;
    FatFeed(e);
    e.diet.SumOfREFat = e.diet.SumOfREC16_0 = 999;
    // Fills RDFA, which the balance check below needs: released plus escaped must give back the
    // 100 g in the diet.
    vkt::CalcRumenFattyAcidDegradation(2, e.feeds, e.diet, e.results);
    e.Run();
    const FeedResult& r = e.results[0];
    for (int k = 0; k < kFattyAcids; ++k) {
        ExpectClose(r.REFA[k], 78.698604);
        ExpectClose(double(r.REFA[k]) + r.RDFA[k], r.DietFA[k]);
        ExpectClose(e.diet.SumOfREFA[k], 78.698604);
    }
    EXPECT_EQ(r.REFat, 40);  // all fat leaves the rumen
    ExpectClose(e.diet.SumOfREFat, 40);
    // Glycerol is 0.3 per cent of 1000 g, so 3 g, and escapes in the same share as the fatty
    // acids: 3 * 0.78698604. Pigment, 0.1 per cent, escapes whole.
    ExpectClose(r.REGlycerol, 2.3609581);
    ExpectClose(r.REPigment, 1);
    ExpectClose(e.diet.SumOfREGlycerol, 2.3609581);
    ExpectClose(e.diet.SumOfREPigment, 1);
}

// Without diet dry matter the fatty-acid rate is not a number: the escaped fatty acids stay as the
// caller cleared them, while glycerol, whose rate is guarded, escapes whole.
TEST(RumenEscape, DietWithoutDryMatterLeavesEscapedFattyAcidsUnwritten) {
    Escape e;
    FatFeed(e);
    e.diet.SumOfDryMatter = 0;
    e.Run();
    const FeedResult& r = e.results[0];
    for (int k = 0; k < kFattyAcids; ++k) {
        EXPECT_EQ(r.REFA[k], 0);
        EXPECT_EQ(e.diet.SumOfREFA[k], 0);
    }
    EXPECT_EQ(r.REFat, 40);
    ExpectClose(r.REGlycerol, 3);
    // What is left of the rate when no dry matter is eaten. The cast matters: the field is a
    // float, and the double 4.413 would not compare equal to it.
    EXPECT_EQ(e.diet.PredictedLiquidPassageRate, float(4.413));
}

TEST(RumenEscape, BacterialComposition) {
    Escape e;
    e.results[0].BactGrowthFC = 400;
    e.results[0].BactGrowthNFC = 600;
    e.results[0].TotBactGrowth = 1000;
    e.diet.SumOfREBTP = e.diet.SumOfREBCW = 999;
    e.Run();
    const FeedResult& r = e.results[0];
    // 1000 g of bacteria at 62.5 per cent crude protein, 60 per cent of it true protein.
    ExpectClose(r.REBTP, 375);
    // True protein, nucleic acid and cell wall split the 625 g of crude protein 60 : 15 : 25. With
    // 211 g carbohydrate, 120 g fat and 44 g ash they add up to the 1000 g grown.
    ExpectClose(r.REBNA, 93.75);
    ExpectClose(r.REBCW, 156.25);
    ExpectClose(r.REBC, 211);
    ExpectClose(r.REBFat, 120);
    ExpectClose(r.REBAsh, 44);
    ExpectClose(e.diet.SumOfREBTP, 375);
    // The true protein is also split by the source of growth: 400 * 0.375 from FC and 600 * 0.375
    // from NFC.
    ExpectClose(e.diet.SumOfREBTPFromFC, 150);
    ExpectClose(e.diet.SumOfREBTPFromNFC, 225);
    ExpectClose(e.diet.SumOfREBCW, 156.25);
    EXPECT_EQ(e.results[1].REBTP, 0);
}

TEST(RumenEscape, NoFeedsClearsTheEscapeSums) {
    Escape e;
    e.diet.SumOfREPA = e.diet.SumOfRECA1 = e.diet.SumOfREFat = e.diet.SumOfREC18_2 = 9;
    e.diet.SumOfREGlycerol = e.diet.SumOfRELysine = e.diet.SumOfREBTP = e.diet.SumOfREBCW = 9;
    // Called directly because Run always passes two feeds. With a count of 0 the sums must still
    // be cleared, not left at 9.
    vkt::CalcRumenEscape(e.animal, e.params, 0, e.feeds, e.diet, e.results);
    for (float sum : {e.diet.SumOfREPA, e.diet.SumOfRECA1, e.diet.SumOfREFat, e.diet.SumOfREC18_2,
                      e.diet.SumOfREGlycerol, e.diet.SumOfRELysine, e.diet.SumOfREBTP, e.diet.SumOfREBCW})
        EXPECT_EQ(sum, 0);
}

}  // namespace
