// The mix calculation, on the records of a model run on the mix's own ingredients.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#include "calc_fixtures.h"
#include "stages.h"

namespace {

using fixtures::NamedValues;


// A run on the mix's ingredients as the program hands it to the mix calculation.
struct MixRun {
    // Holds the parameters, diet and feed results that the mix calculation reads and partly
    // rewrites, so a test can compare them before and after.
    fixtures::ModelRun run;
    FeedValues mix{};

    // The model run has to come first: the mix calculation takes dry matter, passage rates and the
    // fractions of each ingredient from its results. Tests that alter those records do so between
    // construction and Mix().
    explicit MixRun(std::vector<FeedValues> ingredients) {
        run.feeds = std::move(ingredients);
        run.Go(GenCalc);
    }

    // Returns MixCalc's own code; the tests expect 0 when a mix was made and 1 for an empty list.
    // The call works in place on this object's diet and results, so later reads of them see the
    // rebuilt elements.
    int Mix() {
        return MixCalc(int32_t(run.feeds.size()), &run.params, run.feeds.data(), &run.diet,
                       run.results.data(), &mix);
    }
};

// The passage rate of the whole mix: each ingredient's fibre factor weighted by its dry matter.
double MixPassageRate(const MixRun& m, double fibreConstant, bool forage) {
    // Sums share in per cent / (peNDF × NDF / 100 + constant), then multiplies by the diet's rate
    // for the class. A single ingredient without fibre gives 100 / 90 = 1.11 times the grain rate
    // with the concentrate constant. Callers pass 70 with forage and 90 without; a mismatched pair
    // gives a wrong rate. The diet's dry matter must not be 0.
    double factor = 0;
    for (std::size_t j = 0; j < m.run.feeds.size(); ++j) {
        const FeedValues& f = m.run.feeds[j];
        factor += m.run.results[j].DryMatter / m.run.diet.SumOfDryMatter * 100 /
                  (double(f.peNDF) * f.NDF * 0.01 + fibreConstant);
    }
    return factor * (forage ? m.run.diet.ForagePassageRate : m.run.diet.GrainPassageRate);
}

// A rate worked back from a degraded share is ill-conditioned as the share nears 1: float rounding
// of the share is magnified by (kd + kp) / kp.
double RateTolerance(double kd, double kp) {
    // With share s = kd / (kd + kp), the rate is kd = kp × s / (1 - s), so a relative error of
    // 1e-6 in s grows to 1e-6 × kd × (kd + kp) / kp. For kd 300 and kp 5 that is about 0.018. The
    // added 1e-5 keeps a usable margin when the expected rate is 0. Callers need kp above 0.
    return 1e-6 * std::fabs(kd) * (std::fabs(kd) + kp) / kp + 1e-5;
}

void ExpectNear(const char* what, double actual, double expected, double relative = 1e-5) {
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected))) << what;
}

// A nearly pure fat for the cases where lipolysis matters. The parts are consistent: fatty acids
// 90 plus glycerol 9 plus pigment 0 make the ether extract of 99, so nothing is left over when the
// mix derives them again.
FeedValues Tallow(double kgAsFed) {
    FeedValues f = fixtures::FeedDefaults();
    fixtures::Set(f, {{"WeightFed", kgAsFed},
                      {"UnitPrice", 700},
                      {"Concentrate", 100},
                      {"Forage", 0},
                      {"DryMatter", 99},
                      {"EE", 99},
                      {"TFAdm", 90},
                      {"TFAee", 91},
                      {"Glycerol", 9},
                      {"Pigment", 0},
                      {"FatType", 2}});
    // The first list adds up to 100, so it can be read as a complete percentage profile.
    fixtures::SetProfile(f, {0.5, 3, 25, 3, 20, 2, 38, 5, 1, 2.5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return f;
}

// ---------------------------------------------------------------------------------------------

TEST(MixCalc, EmptyListReturnsOneAndWritesNothing) {
    MixRun m(fixtures::LactatingRation());
    // Fills the record with a non-zero byte pattern, so that even writing zeros into it would show
    // up in the comparison.
    std::memset(&m.mix, 0xA5, sizeof m.mix);
    // All four record sets are copied before the call and compared byte for byte afterwards, which
    // covers every element without naming any.
    const FeedValues mixBefore = m.mix;
    const DietResult dietBefore = m.run.diet;
    const std::vector<FeedResult> resultsBefore = m.run.results;
    const std::vector<FeedValues> feedsBefore = m.run.feeds;

    // Valid pointers with a count of 0, so the count alone decides the early return and its code
    // 1.
    EXPECT_EQ(MixCalc(0, &m.run.params, m.run.feeds.data(), &m.run.diet, m.run.results.data(), &m.mix), 1);
    EXPECT_EQ(std::memcmp(&mixBefore, &m.mix, sizeof m.mix), 0);
    EXPECT_EQ(std::memcmp(&dietBefore, &m.run.diet, sizeof dietBefore), 0);
    EXPECT_EQ(
        std::memcmp(resultsBefore.data(), m.run.results.data(), resultsBefore.size() * sizeof(FeedResult)),
        0);
    EXPECT_EQ(std::memcmp(feedsBefore.data(), m.run.feeds.data(), feedsBefore.size() * sizeof(FeedValues)),
              0);
}

// With one ingredient a weighted average is the ingredient's own value and a rate worked back from
// its degraded share is its own rate. That checks the whole round trip of composition,
// digestibility and rates against known inputs.
TEST(MixCalc, OneIngredientGivesBackItsFeed) {
    const std::vector<std::pair<const char*, FeedValues>> cases = {
        {"corn silage", fixtures::CornSilage(20)},
        {"alfalfa haylage", fixtures::AlfalfaHaylage(8)},
        {"ground corn", fixtures::GroundCorn(6)},
        {"soybean meal", fixtures::SoybeanMeal(3)},
        {"whole cottonseed with its own lipolysis rate", fixtures::WholeCottonseed(2)},
        {"mineral premix without protein, fibre or fat", fixtures::MineralPremix(0.3)},
        {"tallow, glycerol and no sugar", Tallow(0.5)},
    };
    for (const auto& [what, feed] : cases) {
        SCOPED_TRACE(what);
        // A new run for each feed, so passage rates and fractions belong to that feed as the only
        // one in the diet.
        MixRun m({feed});
        ASSERT_EQ(m.Mix(), 0);
        const FeedValues& f = feed;
        const FeedValues& o = m.mix;
        const FeedResult& r = m.run.results[0];
        // The ingredient's passage rate in this run, used to scale the tolerance of the rates
        // worked back further down.
        const double kp = r.RumenPassageRate;

        // The class is all or nothing: a feed with any forage value other than 0 gives 100 forage
        // and 0 concentrate, and the other way round.
        EXPECT_EQ(o.Forage, f.Forage != 0 ? 100 : 0);
        EXPECT_EQ(o.Concentrate, f.Forage != 0 ? 0 : 100);
        EXPECT_EQ(o.FatType, f.FatType);
        // peNDF and lignin are shares of NDF. For a feed with no NDF there is nothing to average
        // them over, so the mix gets 0 even if the feed carries a value.
        const std::vector<std::pair<const char*, std::pair<float, float>>> composition = {
            {"WeightFed", {o.WeightFed, f.WeightFed}},
            {"UnitPrice", {o.UnitPrice, f.UnitPrice}},
            {"DryMatter", {o.DryMatter, f.DryMatter}},
            {"CP", {o.CP, f.CP}},
            {"SP", {o.SP, f.SP}},
            {"NPN", {o.NPN, f.NPN}},
            {"ADIP", {o.ADIP, f.ADIP}},
            {"NDIP", {o.NDIP, f.NDIP}},
            {"ADF", {o.ADF, f.ADF}},
            {"NDF", {o.NDF, f.NDF}},
            {"Ash", {o.Ash, f.Ash}},
            {"EE", {o.EE, f.EE}},
            {"TFAdm", {o.TFAdm, f.TFAdm}},
            {"peNDF", {o.peNDF, f.NDF != 0 ? f.peNDF : 0}},
            {"Lignin", {o.Lignin, f.NDF != 0 ? f.Lignin : 0}},
            {"ChoA1", {o.ChoA1, f.ChoA1}},
            {"ChoA2", {o.ChoA2, f.ChoA2}},
            {"ChoB1", {o.ChoB1, f.ChoB1}},
            {"ChoB2", {o.ChoB2, f.ChoB2}},
            {"VitaminA", {o.VitaminA, f.VitaminA}},
            {"VitaminD", {o.VitaminD, f.VitaminD}},
            {"VitaminE", {o.VitaminE, f.VitaminE}},
            {"MinAmt", {o.MinAmt, f.MinAmt}},
            {"MaxAmt", {o.MaxAmt, f.MaxAmt}},
        };
        for (const auto& [name, values] : composition) ExpectNear(name, values.first, values.second);
        EXPECT_EQ(o.Selected, f.Selected);
        for (int k = 0; k < kFattyAcids; ++k) {
            ExpectNear("fatty acid", o.FA[k], f.FA[k]);
            ExpectNear("DigRF", o.DigRF[k], f.DigRF[k]);
            ExpectNear("DigRN", o.DigRN[k], f.DigRN[k]);
        }
        for (int k = 0; k < kAminoAcids; ++k) ExpectNear("amino acid", o.AA[k], f.AA[k]);
        // Availability is averaged over the amount of the mineral, so for a mineral the feed does
        // not contain the mix has 0, whatever availability the feed lists.
        for (int i = 0; i < kMinerals; ++i) {
            ExpectNear("mineral", o.Min[i], f.Min[i]);
            ExpectNear("availability", o.MinAvail[i], f.Min[i] != 0 ? f.MinAvail[i] : 0);
        }

        // Digestibilities of the fractions that escape.
        const std::vector<std::pair<const char*, std::pair<float, float>>> digestibility = {
            {"ProADig", {o.ProADig, r.ProtA != 0 ? f.ProADig : 0}},
            {"ProB1Dig", {o.ProB1Dig, r.ProtB1 != 0 ? f.ProB1Dig : 0}},
            {"ProB2Dig", {o.ProB2Dig, r.ProtB2 != 0 ? f.ProB2Dig : 0}},
            {"ProB3Dig", {o.ProB3Dig, r.ProtB3 != 0 ? f.ProB3Dig : 0}},
            {"ChoA1Dig", {o.ChoA1Dig, r.RECA1 != 0 ? f.ChoA1Dig : 0}},
            {"ChoA2Dig", {o.ChoA2Dig, r.RECA2 != 0 ? f.ChoA2Dig : 0}},
            {"ChoB1Dig", {o.ChoB1Dig, r.RECB1 != 0 ? f.ChoB1Dig : 0}},
            {"ChoB2Dig", {o.ChoB2Dig, r.RECB2 != 0 ? f.ChoB2Dig : 0}},
            {"ChoB3Dig", {o.ChoB3Dig, r.RECB3 != 0 ? f.ChoB3Dig : 0}},
            {"DigFat", {o.DigFat, r.Fat != 0 ? 95 : 0}},
        };
        // These are weighted by what escapes the rumen. Where the fraction itself is 0, nothing
        // escapes and the expected digestibility is 0 rather than the feed's figure.
        for (const auto& [name, values] : digestibility) ExpectNear(name, values.first, values.second);

        // Rates, where the fraction exists; the A1 pool includes the glycerol released by lipolysis.
        const double nfc = f.NFC * r.DryMatter * 0.01;
        // ChoA1 is a per cent of NFC and NFC a per cent of dry matter, hence two factors of 0.01.
        // Tallow has no sugar, yet its released glycerol makes this pool non-zero, so its A1 rate
        // must still come back.
        const double a1Pool = nfc * f.ChoA1 * 0.01 + r.RFGlycerol;
        // The flag says whether the fraction exists in the run. Without any amount no degraded
        // share can be formed, and the expected rate is 0 instead of the feed's.
        struct Rate {
            const char* name;
            float actual, expected;
            bool present;
        };
        const Rate rates[] = {
            {"ProARate", o.ProARate, f.ProARate, r.ProtA != 0},
            {"ProB1Rate", o.ProB1Rate, f.ProB1Rate, r.ProtB1 != 0},
            {"ProB2Rate", o.ProB2Rate, f.ProB2Rate, r.ProtB2 != 0},
            {"ProB3Rate", o.ProB3Rate, f.ProB3Rate, r.ProtB3 != 0},
            {"ChoA1Rate", o.ChoA1Rate, f.ChoA1Rate, a1Pool != 0},
            {"ChoA2Rate", o.ChoA2Rate, f.ChoA2Rate, nfc * f.ChoA2 != 0},
            {"ChoB1Rate", o.ChoB1Rate, f.ChoB1Rate, nfc * f.ChoB1 != 0},
            {"ChoB2Rate", o.ChoB2Rate, f.ChoB2Rate, nfc * f.ChoB2 != 0},
            {"ChoB3Rate", o.ChoB3Rate, f.ChoB3Rate, r.CarbB3 != 0},
        };
        for (const Rate& rate : rates) {
            const double expected = rate.present ? rate.expected : 0;
            // Fast fractions are almost fully degraded, so their rates get the wider margin
            // computed from the expected rate and passage rate rather than the fixed relative one.
            EXPECT_NEAR(rate.actual, expected, RateTolerance(expected, kp)) << rate.name;
        }
        // The mix lipolyses at the rate the ingredient had in this diet, with no further adjustment.
        const double slowing = std::exp(-f.AdjFactor * double(f.TFAdm));
        // The expected rate is the feed's own one times exp(-AdjFactor × TFAdm); an AdjFactor of 0
        // leaves it unchanged. A fatty acid that is absent from the diet has no flow to work a
        // rate back from and gives 0.
        for (int k = 0; k < kFattyAcids; ++k) {
            const double expected = r.DietFA[k] != 0 ? slowing * f.Lip[k] : 0;
            EXPECT_NEAR(o.Lip[k], expected, RateTolerance(expected, kp)) << "Lip " << k;
        }
        const double lipolysis = f.TFAdm != 0 ? slowing * f.Lip[0] : 0;  // the fixtures' Lip are all alike
        EXPECT_NEAR(o.LipolysisRate, lipolysis, RateTolerance(lipolysis, kp));
        // The slowing is already contained in the mix's lipolysis rates. A factor other than 0
        // here would slow them a second time when the mix is used as a feed.
        EXPECT_EQ(o.AdjFactor, 0);
        EXPECT_EQ(o.ProCDig, 0);
        EXPECT_EQ(o.ChoCDig, 0);
    }
}

// Recomputes each average from the input feeds alone, without the run's results, and so checks
// which weight belongs to which component.
TEST(MixCalc, CompositionIsTheIngredientsAverageByDryMatter) {
    const std::vector<std::pair<const char*, std::vector<FeedValues>>> cases = {
        {"silage and corn", {fixtures::CornSilage(20), fixtures::GroundCorn(5)}},
        {"haylage, soybean meal and cottonseed",
         {fixtures::AlfalfaHaylage(10), fixtures::SoybeanMeal(2), fixtures::WholeCottonseed(1.5)}},
        {"corn, soybean meal and premix",
         {fixtures::GroundCorn(4), fixtures::SoybeanMeal(2), fixtures::MineralPremix(0.4)}},
    };
    for (const auto& [what, ingredients] : cases) {
        SCOPED_TRACE(what);
        MixRun m(ingredients);
        ASSERT_EQ(m.Mix(), 0);
        const FeedValues& o = m.mix;

        // Weighted averages: by = weight of each ingredient; of = its value.
        const auto average = [&](const std::function<double(const FeedValues&)>& by,
                                 const std::function<double(const FeedValues&)>& of) {
            // Divides by the summed weight without a guard. A new case therefore needs at least
            // one ingredient with each component that serves as a weight, or the expected value
            // becomes NaN and the check fails.
            double sum = 0, weight = 0;
            for (const FeedValues& f : ingredients) {
                sum += by(f) * of(f);
                weight += by(f);
            }
            return sum / weight;
        };
        // Per cent times kilograms; the missing factor of 0.01 is the same for all ingredients and
        // cancels in the average. The weights below build on this one.
        const auto dryMatter = [](const FeedValues& f) { return double(f.DryMatter) * f.WeightFed; };
        const auto asFed = [](const FeedValues& f) { return double(f.WeightFed); };
        const auto protein = [&](const FeedValues& f) { return dryMatter(f) * f.CP; };
        const auto fibre = [&](const FeedValues& f) { return dryMatter(f) * f.NDF; };
        const auto fattyAcids = [&](const FeedValues& f) { return dryMatter(f) * f.TFAdm; };

        ExpectNear("CP", o.CP, average(dryMatter, [](const FeedValues& f) { return f.CP; }));
        ExpectNear("EE", o.EE, average(dryMatter, [](const FeedValues& f) { return f.EE; }));
        ExpectNear("TFAdm", o.TFAdm, average(dryMatter, [](const FeedValues& f) { return f.TFAdm; }));
        ExpectNear("ADF", o.ADF, average(dryMatter, [](const FeedValues& f) { return f.ADF; }));
        ExpectNear("NDF", o.NDF, average(dryMatter, [](const FeedValues& f) { return f.NDF; }));
        ExpectNear("Ash", o.Ash, average(dryMatter, [](const FeedValues& f) { return f.Ash; }));
        ExpectNear("VitaminA", o.VitaminA,
                   average(dryMatter, [](const FeedValues& f) { return f.VitaminA; }));
        ExpectNear("VitaminE", o.VitaminE,
                   average(dryMatter, [](const FeedValues& f) { return f.VitaminE; }));
        for (int i = 0; i < kMinerals; ++i) {
            ExpectNear("mineral", o.Min[i],
                       average(dryMatter, [i](const FeedValues& f) { return f.Min[i]; }));
            // The weight is the mineral supplied, not the dry matter: an ingredient rich in a
            // mineral decides its availability even when little of it is fed.
            const auto mineral = [&](const FeedValues& f) { return dryMatter(f) * f.Min[i]; };
            ExpectNear("availability", o.MinAvail[i],
                       average(mineral, [i](const FeedValues& f) { return f.MinAvail[i]; }));
        }
        // Per cent as fed and price per tonne as fed go by the amount as fed; the shares of a
        // component by that component.
        ExpectNear("DryMatter", o.DryMatter, average(asFed, [](const FeedValues& f) { return f.DryMatter; }));
        // As-fed weighting matters for wet feeds. For 20 kg of silage at 35 per cent and 5 kg of
        // corn at 88, the mix's dry matter is (20 × 35 + 5 × 88) / 25 = 45.6 per cent; weighting
        // by dry matter would give a higher figure.
        ExpectNear("UnitPrice", o.UnitPrice, average(asFed, [](const FeedValues& f) { return f.UnitPrice; }));
        // SP, NDIP and ADIP are per cents of crude protein, so they are averaged over the protein
        // each ingredient brings. Weighting by dry matter would give a low-protein feed too much
        // say.
        ExpectNear("SP", o.SP, average(protein, [](const FeedValues& f) { return f.SP; }));
        ExpectNear("NDIP", o.NDIP, average(protein, [](const FeedValues& f) { return f.NDIP; }));
        ExpectNear("ADIP", o.ADIP, average(protein, [](const FeedValues& f) { return f.ADIP; }));
        ExpectNear("peNDF", o.peNDF, average(fibre, [](const FeedValues& f) { return f.peNDF; }));
        ExpectNear("Lignin", o.Lignin, average(fibre, [](const FeedValues& f) { return f.Lignin; }));
        // The profile is a per cent of the fatty acids, so a feed with hardly any fat barely moves
        // it.
        for (int k = 0; k < kFattyAcids; ++k)
            ExpectNear("fatty acid", o.FA[k],
                       average(fattyAcids, [k](const FeedValues& f) { return f.FA[k]; }));
    }
}

// Degraded at its back-calculated rate and at the mix's passage rate, the mix loses the same share
// of each fraction as its ingredients lost at their own rates and passage rates.
TEST(MixCalc, RatesDegradeTheIngredientsShareAtTheMixPassageRate) {
    // Silage brings 18 × 0.35 = 6.3 kg of dry matter and corn 6 × 0.88 = 5.28 kg; with the meal
    // and the tallow the concentrates outweigh it. The tallow adds glycerol, which makes the A1
    // case differ from plain sugars.
    MixRun m({fixtures::CornSilage(18), fixtures::GroundCorn(6), fixtures::SoybeanMeal(2.5), Tallow(0.4)});
    ASSERT_EQ(m.Mix(), 0);
    ASSERT_EQ(m.mix.Forage, 0);  // silage is under half the dry matter
    // The constant 90 and the grain rate go with a concentrate mix, which is why the class is
    // asserted just before.
    const double k = MixPassageRate(m, 90, false);

    struct Fraction {
        // Gives both the pool a fraction is degraded from and the ingredient's own rate, so that
        // one loop can treat protein and carbohydrate fractions alike.
        const char* name;
        float mixRate;
        std::function<double(const FeedValues&, const FeedResult&)> amount, rate;
    };
    // Grams of NFC in an ingredient; the carbohydrate fractions A1 to B2 are per cents of it,
    // whereas B3 is taken directly from the result.
    const auto nfc = [](const FeedValues& f, const FeedResult& r) { return f.NFC * r.DryMatter * 0.01; };
    const Fraction fractions[] = {
        {"ProB1Rate", m.mix.ProB1Rate, [](auto&, auto& r) { return r.ProtB1; },
         [](auto& f, auto&) { return f.ProB1Rate; }},
        {"ProB2Rate", m.mix.ProB2Rate, [](auto&, auto& r) { return r.ProtB2; },
         [](auto& f, auto&) { return f.ProB2Rate; }},
        {"ProB3Rate", m.mix.ProB3Rate, [](auto&, auto& r) { return r.ProtB3; },
         [](auto& f, auto&) { return f.ProB3Rate; }},
        {"ChoA1Rate", m.mix.ChoA1Rate,
         [&](auto& f, auto& r) { return nfc(f, r) * f.ChoA1 * 0.01 + r.RFGlycerol; },
         [](auto& f, auto&) { return f.ChoA1Rate; }},
        {"ChoA2Rate", m.mix.ChoA2Rate, [&](auto& f, auto& r) { return nfc(f, r) * f.ChoA2 * 0.01; },
         [](auto& f, auto&) { return f.ChoA2Rate; }},
        {"ChoB1Rate", m.mix.ChoB1Rate, [&](auto& f, auto& r) { return nfc(f, r) * f.ChoB1 * 0.01; },
         [](auto& f, auto&) { return f.ChoB1Rate; }},
        {"ChoB2Rate", m.mix.ChoB2Rate, [&](auto& f, auto& r) { return nfc(f, r) * f.ChoB2 * 0.01; },
         [](auto& f, auto&) { return f.ChoB2Rate; }},
        {"ChoB3Rate", m.mix.ChoB3Rate, [](auto&, auto& r) { return r.CarbB3; },
         [](auto& f, auto&) { return f.ChoB3Rate; }},
    };
    for (const Fraction& x : fractions) {
        double degraded = 0, total = 0;
        for (std::size_t j = 0; j < m.run.feeds.size(); ++j) {
            const FeedValues& f = m.run.feeds[j];
            const FeedResult& r = m.run.results[j];
            const double rate = x.rate(f, r), amount = x.amount(f, r);
            // The degraded amount is rate / (rate + passage) of the pool: 100 g at rate 10 and
            // passage 5 lose 66.7 g. Each ingredient uses its own passage rate here, while the mix
            // has a single one.
            degraded += rate * amount / (rate + r.RumenPassageRate);
            total += amount;
        }
        const double share = degraded / total;
        // Compares shares rather than rates. A share near 1 is stable, while the rate behind it
        // would need the wide margin of RateTolerance.
        EXPECT_NEAR(x.mixRate / (x.mixRate + k), share, 1e-5) << x.name;
        EXPECT_GT(x.mixRate, 0) << x.name;
    }
}

// Released glycerol is fermented with the A1 sugars. Counting it as degraded A1 but not as part of
// the A1 pool put a fatty mix above 100 per cent degraded and gave it a negative A1 rate.
TEST(MixCalc, FattyMixWithLittleSugarKeepsAPositiveA1Rate) {
    // 990 g of tallow dry matter against 175 g from silage: much glycerol and little sugar, and a
    // concentrate mix, which fixes the constants used below.
    MixRun m({Tallow(1.0), fixtures::CornSilage(0.5)});
    ASSERT_EQ(m.Mix(), 0);
    // The degraded A1 alone exceeds the sugars of the ingredients.
    double sugars = 0, degraded = 0, glycerol = 0;
    for (std::size_t j = 0; j < m.run.feeds.size(); ++j) {
        const FeedValues& f = m.run.feeds[j];
        const FeedResult& r = m.run.results[j];
        // Counts sugar alone and leaves glycerol out, so that the two can be told apart in the
        // check that follows.
        sugars += f.NFC * r.DryMatter * 0.01 * f.ChoA1 * 0.01;
        degraded += r.RDCA1;
        glycerol += r.RFGlycerol;
    }
    // Confirms that the list really produces the situation under test. If fixtures changed so that
    // sugar exceeded the degraded amount, the remaining checks would pass without exercising it.
    ASSERT_GT(degraded, sugars);
    EXPECT_GT(m.mix.ChoA1Rate, 0);
    const double k = MixPassageRate(m, 90, false);
    // The divisor is sugar plus glycerol, the same pool the degraded amount came from, which keeps
    // the share below 1 and the rate positive.
    EXPECT_NEAR(m.mix.ChoA1Rate / (m.mix.ChoA1Rate + k), degraded / (sugars + glycerol), 1e-5);
}

// The cases of a mix list: class, optimiser limits, fat type, glycerol and pigment, minerals.
TEST(MixCalc, MixListCases) {
    // The expectations show the starting points of the searches: 150 for the minimum, which only
    // smaller values replace, and 0 for the maximum, which only larger ones replace. Among fat
    // types the most frequent wins, a tie goes to the lower number, and a list with none of the
    // types 1 to 3 gives 1.
    struct Case {
        const char* what;
        std::vector<FeedValues> ingredients;
        std::function<void(const MixRun&)> check;
    };
    // Ground corn with just the tested fields replaced. In the NFC case, for example, EE 40, NDF
    // 50, Ash 10 and CP 20 add up to 120; taking off the 2 of protein bound in NDF still leaves
    // 118, so NFC stops at 0.
    const auto corn = [](const NamedValues& v) {
        FeedValues f = fixtures::GroundCorn(5);
        fixtures::Set(f, v);
        return f;
    };
    // Equal dry matter: 8.8 kg of silage at 35 per cent and 3.5 kg of corn at 88 per cent.
    const Case cases[] = {
        {"forage with exactly half the dry matter makes a forage mix",
         {fixtures::CornSilage(8.8), fixtures::GroundCorn(3.5)},
         [](const MixRun& m) {
             // 8.8 × 35 and 3.5 × 88 are both 308. The comparison is exact on purpose: if rounding
             // made the two differ, this would no longer be the boundary case.
             EXPECT_EQ(m.run.results[0].DryMatter, m.run.results[1].DryMatter);
             EXPECT_EQ(m.mix.Forage, 100);
             EXPECT_EQ(m.mix.Concentrate, 0);
             // Passage at the forage rate with the forage fibre constant.
             const double k = MixPassageRate(m, 70, true);
             // The degraded share of B2 protein reveals which passage rate was used. The forage
             // and concentrate constants give different rates, so the wrong class would miss the
             // share.
             double degraded = 0, total = 0;
             for (const FeedResult& r : m.run.results) {
                 degraded += r.RDPB2;
                 total += r.ProtB2;
             }
             EXPECT_NEAR(m.mix.ProB2Rate / (m.mix.ProB2Rate + k), degraded / total, 1e-5);
         }},
        {"forage with a little under half makes a concentrate mix",
         {fixtures::CornSilage(8.7), fixtures::GroundCorn(3.5)},
         [](const MixRun& m) {
             // 8.7 × 35 = 304.5 against 308, just under half, and the whole mix changes class;
             // there is no proportional split.
             EXPECT_EQ(m.mix.Forage, 0);
             EXPECT_EQ(m.mix.Concentrate, 100);
             const double k = MixPassageRate(m, 90, false);
             double degraded = 0, total = 0;
             for (const FeedResult& r : m.run.results) {
                 degraded += r.RDPB2;
                 total += r.ProtB2;
             }
             EXPECT_NEAR(m.mix.ProB2Rate / (m.mix.ProB2Rate + k), degraded / total, 1e-5);
         }},
        {"minimums above the start value give the start value",
         {corn({{"MinAmt", 200}}), corn({{"MinAmt", 300}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.MinAmt, 150); }},
        {"the smallest minimum below the start value",
         {corn({{"MinAmt", 20}}), corn({{"MinAmt", 300}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.MinAmt, 20); }},
        {"the largest maximum",
         {corn({{"MaxAmt", 4}}), corn({{"MaxAmt", 12}}), corn({{"MaxAmt", 7}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.MaxAmt, 12); }},
        {"no positive maximum gives 0",
         {corn({{"MaxAmt", -5}}), corn({{"MaxAmt", 0}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.MaxAmt, 0); }},
        {"one selected ingredient selects the mix",
         {corn({{"Selected", 0}}), corn({{"Selected", 1}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.Selected, 1); }},
        {"no selected ingredient",
         {corn({{"Selected", 0}}), corn({{"Selected", 0}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.Selected, 0); }},
        {"fat types 1 and 2 give 1",
         {corn({{"FatType", 1}}), corn({{"FatType", 2}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.FatType, 1); }},
        {"fat types 2 and 3 give 2",
         {corn({{"FatType", 2}}), corn({{"FatType", 3}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.FatType, 2); }},
        {"only an unknown fat type gives 1",
         {corn({{"FatType", 4}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.FatType, 1); }},
        {"the commonest fat type",
         {corn({{"FatType", 3}}), corn({{"FatType", 1}}), corn({{"FatType", 3}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.FatType, 3); }},
        {"EE 5 and TFAdm 3: glycerol a share of the fatty acids, the rest pigment",
         {corn({{"EE", 5}, {"TFAdm", 3}})},
         [](const MixRun& m) {
             // Fatty acids are 3 / 5 = 60 per cent of the ether extract. Glycerol is 0.11 × 3 =
             // 0.33 and the pigment is what remains, 5 - 3 - 0.33 = 1.67.
             ExpectNear("TFAee", m.mix.TFAee, 60);
             ExpectNear("Glycerol", m.mix.Glycerol, 0.33);
             ExpectNear("Pigment", m.mix.Pigment, 1.67);
         }},
        {"TFAee 95: all that is not fatty acid is glycerol",
         {corn({{"EE", 5}, {"TFAdm", 4.75}})},
         [](const MixRun& m) {
             // 4.75 / 5 = 95 per cent. The share used in the previous case would give 0.11 × 4.75
             // = 0.52 of glycerol, more than the 0.25 left over, and the pigment would turn
             // negative.
             ExpectNear("TFAee", m.mix.TFAee, 95);
             ExpectNear("Glycerol", m.mix.Glycerol, 0.25);
             EXPECT_NEAR(m.mix.Pigment, 0, 1e-6);
         }},
        {"a macro and a trace mineral with their availabilities",
         {corn({{"Ca", 0.8}, {"CaAvail", 0.5}, {"Zn", 120}, {"ZnAvail", 0.2}})},
         [](const MixRun& m) {
             ExpectNear("Ca", m.mix.Ca, 0.8);
             ExpectNear("CaAvail", m.mix.CaAvail, 0.5);
             ExpectNear("Zn", m.mix.Zn, 120);
             ExpectNear("ZnAvail", m.mix.ZnAvail, 0.2);
         }},
        {"NFC by difference, and none when the rest exceeds 100",
         {corn({{"EE", 40}, {"NDF", 50}, {"Ash", 10}, {"CP", 20}, {"NDIP", 10}})},
         [](const MixRun& m) { EXPECT_EQ(m.mix.NFC, 0); }},
        {"carbohydrate C and protein C digestibilities 0, adjustment 0, fat digested at 95",
         {fixtures::CornSilage(10), fixtures::SoybeanMeal(2)},
         [](const MixRun& m) {
             // These stay 0 whatever the ingredients list, since they are set by rule and not
             // averaged; the same goes for the fixed 95 of the fat digestibility.
             EXPECT_EQ(m.mix.ProCDig, 0);
             EXPECT_EQ(m.mix.ChoCDig, 0);
             EXPECT_EQ(m.mix.AdjFactor, 0);
             ExpectNear("DigFat", m.mix.DigFat, 95);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MixRun m(c.ingredients);
        // Fatal, so that a check never runs on a mix record that was not filled.
        ASSERT_EQ(m.Mix(), 0);
        c.check(m);
    }
}

// Quotients whose divisor a user's list can make 0 give 0, as the neighbouring quotients do.
TEST(MixCalc, EmptyQuotientsGiveZero) {
    struct Case {
        const char* what;
        std::vector<FeedValues> ingredients;
        // Runs on the finished model run and before the mix calculation, for states that no
        // ingredient list produces by itself.
        std::function<void(MixRun&)> prepare;
        std::function<void(const MixRun&)> check;
    };
    const auto corn = [](const NamedValues& v) {
        FeedValues f = fixtures::GroundCorn(5);
        fixtures::Set(f, v);
        return f;
    };
    const auto none = [](MixRun&) {};
    const Case cases[] = {
        {"ingredients without dry matter",
         {corn({{"DryMatter", 0}}), fixtures::CornSilage(0)},
         none,
         [](const MixRun& m) {
             // Corn with its dry matter set to 0 still weighs 5 kg as fed, and the silage weighs
             // nothing. Every average over dry matter or a component then has a divisor of 0,
             // whereas the average over the amount as fed does not.
             const FeedValues& o = m.mix;
             for (float v :
                  {o.DryMatter, o.CP,     o.EE,        o.TFAdm,     o.ADF,       o.NDF,           o.Ash,
                   o.TFAee,     o.SP,     o.NPN,       o.ADIP,      o.NDIP,      o.peNDF,         o.Lignin,
                   o.ChoA1,     o.ChoB1,  o.ProB2Rate, o.ChoB1Rate, o.ChoB3Rate, o.LipolysisRate, o.ProB2Dig,
                   o.ChoB1Dig,  o.DigFat, o.Ca,        o.CaAvail,   o.Fe,        o.VitaminE})
                 EXPECT_EQ(v, 0);
             for (int k = 0; k < kAminoAcids; ++k) EXPECT_EQ(o.AA[k], 0);
             for (int k = 0; k < kFattyAcids; ++k) {
                 EXPECT_EQ(o.FA[k], 0);
                 EXPECT_EQ(o.Lip[k], 0);
                 // Digestibilities of fatty acids are the exception to the zeros: with no flow to
                 // weight by, the ingredients count equally.
                 ExpectNear("DigRF", o.DigRF[k], 80);  // the plain mean
             }
             // Priced by the amount as fed, which is not 0.
             ExpectNear("UnitPrice", o.UnitPrice, (200.0 * 5 + 45.0 * 0) / 5);
             // By difference from nothing.
             EXPECT_EQ(o.NFC, 100);
         }},
        {"amounts that cancel out",
         {fixtures::GroundCorn(2), fixtures::GroundCorn(-2)},
         none,
         [](const MixRun& m) {
             // 2 kg and -2 kg add up to 0 as fed and in dry matter, so here even the price has no
             // divisor left.
             EXPECT_EQ(m.mix.WeightFed, 0);
             EXPECT_EQ(m.mix.UnitPrice, 0);
             EXPECT_EQ(m.mix.DryMatter, 0);
             EXPECT_EQ(m.mix.CP, 0);
         }},
        {"no B3 protein and no fat",
         {corn({{"NDIP", 5}, {"ADIP", 5}, {"EE", 0}, {"TFAdm", 0}}),
          corn({{"NDIP", 2}, {"ADIP", 2}, {"EE", 0}, {"TFAdm", 0}})},
         none,
         [](const MixRun& m) {
             // B3 protein is the part of NDIP that is not ADIP, so equal values leave none. The B2
             // rate is still expected to be positive, which shows that one empty fraction does not
             // blank the others.
             EXPECT_EQ(m.mix.ProB3Rate, 0);
             EXPECT_EQ(m.mix.ProB3Dig, 0);
             EXPECT_EQ(m.mix.LipolysisRate, 0);
             EXPECT_EQ(m.mix.TFAee, 0);
             EXPECT_GT(m.mix.ProB2Rate, 0);
         }},
        {"no flow of a fatty acid: the plain mean of the digestibilities",
         {corn({{"EE", 0}, {"TFAdm", 0}, {"DigRFC18_2", 70}, {"DigRNC18_2", 60}}),
          corn({{"EE", 0}, {"TFAdm", 0}, {"DigRFC18_2", 90}, {"DigRNC18_2", 100}})},
         none,
         [](const MixRun& m) {
             // Without fat both ingredients weigh the same: (70 + 90) / 2 and (60 + 100) / 2 are
             // both 80.
             ExpectNear("DigRFC18_2", m.mix.DigRFC18_2, 80);
             ExpectNear("DigRNC18_2", m.mix.DigRNC18_2, 80);
         }},
        {"a run without passage degrades everything: the rates cannot be worked back",
         {fixtures::GroundCorn(5), fixtures::SoybeanMeal(2)},
         [](MixRun& m) {
             // With a passage rate of 0 the degraded share is kd / (kd + 0) = 1, and working the
             // rate back divides by 1 - 1. The rates of the diet and of each result are cleared
             // together, since the shares use one and the mix's passage the other.
             m.run.diet.ForagePassageRate = m.run.diet.GrainPassageRate = 0;
             for (FeedResult& r : m.run.results) r.RumenPassageRate = 0;
         },
         [](const MixRun& m) {
             const FeedValues& o = m.mix;
             for (float v : {o.ProARate, o.ProB1Rate, o.ProB2Rate, o.ProB3Rate, o.ChoA2Rate, o.ChoB1Rate,
                             o.ChoB2Rate, o.ChoB3Rate})
                 EXPECT_EQ(v, 0);
             // Nothing escapes, so nothing is digested.
             EXPECT_EQ(o.ProB2Dig, 0);
             EXPECT_EQ(o.ChoB1Dig, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MixRun m(c.ingredients);
        // Has to stand between the run and Mix(): earlier, the run would overwrite the change;
        // later, the mix would not see it.
        c.prepare(m);
        ASSERT_EQ(m.Mix(), 0);
        for (int i = 0; i < 134; ++i) {
            // The record is read as an array of four-byte elements, and only those typed as float
            // can be tested for being finite; the bits of others would be misread.
            if (FeedValuesFields[i].Type != VKTFieldType::Float) continue;
            EXPECT_TRUE(std::isfinite(reinterpret_cast<const float*>(&m.mix)[i])) << FeedValuesFields[i].Name;
        }
        c.check(m);
    }
}

TEST(MixCalc, WritesEveryElementButRelationTypeAndNoIngredient) {
    MixRun m(fixtures::LactatingRation());
    // A NaN payload that no arithmetic produces.
    const uint32_t sentinel = 0x7FA5A5A5u;
    // Copies the bits rather than assigning a float, which on some platforms could alter the
    // payload of a signalling NaN and make the later comparison meaningless.
    for (int i = 0; i < 134; ++i) std::memcpy(reinterpret_cast<char*>(&m.mix) + 4 * i, &sentinel, 4);
    // Set after the fill, or the pattern would replace it. The value must survive the call
    // unchanged.
    m.mix.RelationType = 4711;
    const std::vector<FeedValues> ingredients = m.run.feeds;

    ASSERT_EQ(m.Mix(), 0);
    for (int i = 0; i < 134; ++i) {
        // The one element left out of the sweep; RelationType is checked by its value after the
        // loop.
        if (i == 122) continue;
        uint32_t bits;
        // Compares as an integer, because a NaN never equals anything as a float and each element
        // would look as if it had been written.
        std::memcpy(&bits, reinterpret_cast<const char*>(&m.mix) + 4 * i, 4);
        EXPECT_NE(bits, sentinel) << FeedValuesFields[i].Name << " was not written";
    }
    EXPECT_EQ(m.mix.RelationType, 4711);
    EXPECT_EQ(std::memcmp(ingredients.data(), m.run.feeds.data(), ingredients.size() * sizeof(FeedValues)),
              0);
}

// Element indices [first, last] of a record, by member.
template <typename Record>
int IndexOf(const float Record::*member) {
    // Takes the distance in bytes between a member and the start of a record and divides by the
    // element size of 4. The result matches the field tables and the index loops, so ranges can be
    // named by member instead of by number.
    static const Record probe{};
    return int((reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe)) / 4);
}

TEST(MixCalc, RebuildsOnlyTheRunsDegradationEscapeAndDigestionElements) {
    MixRun m(fixtures::LactatingRation());
    // Sums as a full run leaves them, with peptide and nitrogen corrections the mix does not make.
    DietResult& d = m.run.diet;
    // A large false total in each. If the calculation added to the old sums instead of starting
    // again from 0, the comparison with the ingredients' totals would be far off.
    for (float* sum : {&d.SumOfRDPA, &d.SumOfRDPB3, &d.SumOfREPB1, &d.SumOfREPC, &d.SumOfRECA1, &d.SumOfRECB3,
                       &d.SumOfRDCB3, &d.SumOfRDCB3ForMix, &d.SumOfDigPB2, &d.SumOfDigCB3, &d.SumofDigLysine})
        *sum = 123456;
    // Taken after the false totals are written, so that the comparison covers only what the mix
    // calculation itself changes.
    const DietResult dietBefore = d;
    const std::vector<FeedResult> resultsBefore = m.run.results;

    ASSERT_EQ(m.Mix(), 0);

    // What may change.
    std::vector<bool> dietMay(331, false), resultMay(206, false);
    // Both ends are included. The ranges rely on the members lying in declaration order between
    // the two named ones; a member inserted inside a range is silently allowed to change.
    const auto allow = [](std::vector<bool>& may, int first, int last) {
        for (int i = first; i <= last; ++i) may[i] = true;
    };
    allow(dietMay, IndexOf(&DietResult::SumOfRDPA), IndexOf(&DietResult::SumOfRDPB3));
    allow(dietMay, IndexOf(&DietResult::SumOfRDCA1), IndexOf(&DietResult::SumOfRDCC));
    allow(dietMay, IndexOf(&DietResult::SumOfREPA), IndexOf(&DietResult::SumOfREPC));
    allow(dietMay, IndexOf(&DietResult::SumOfRECA1), IndexOf(&DietResult::SumOfRECB3));
    allow(dietMay, IndexOf(&DietResult::SumOfDigPA), IndexOf(&DietResult::SumOfDigPB3));
    allow(dietMay, IndexOf(&DietResult::SumOfDigCA1), IndexOf(&DietResult::SumOfDigCB3));
    allow(dietMay, IndexOf(&DietResult::SumofDigMethionine), IndexOf(&DietResult::SumofDigTryptophan));
    allow(resultMay, IndexOf(&FeedResult::RDPA), IndexOf(&FeedResult::RDPB3));
    allow(resultMay, IndexOf(&FeedResult::RDCA1), IndexOf(&FeedResult::RDCC));
    // A range of one element: glycerol is released along with the fat and is rebuilt although its
    // neighbours must stay as they were.
    allow(resultMay, IndexOf(&FeedResult::RFGlycerol), IndexOf(&FeedResult::RFGlycerol));
    allow(resultMay, IndexOf(&FeedResult::REPA), IndexOf(&FeedResult::REPC));
    allow(resultMay, IndexOf(&FeedResult::RECA1), IndexOf(&FeedResult::RECC));
    allow(resultMay, IndexOf(&FeedResult::DigPA), IndexOf(&FeedResult::DigPB3));
    allow(resultMay, IndexOf(&FeedResult::DigCA1), IndexOf(&FeedResult::DigCB3));
    allow(resultMay, IndexOf(&FeedResult::DigMethionine), IndexOf(&FeedResult::DigTryptophan));

    const auto bytes = [](const void* record, int i) {
        return reinterpret_cast<const char*>(record) + 4 * i;
    };
    for (int i = 0; i < 331; ++i) {
        if (dietMay[i]) continue;
        // Compares four raw bytes, so integer elements and NaN values count as unchanged when
        // their bits are, with no rounding margin.
        EXPECT_EQ(std::memcmp(bytes(&dietBefore, i), bytes(&d, i), 4), 0)
            << "DietResult." << DietResultFields[i].Name;
    }
    for (std::size_t j = 0; j < resultsBefore.size(); ++j) {
        // Walks the 206 elements of each ingredient's result, so a stray write shows with the
        // ingredient's position and the element's name.
        for (int i = 0; i < 206; ++i) {
            if (resultMay[i]) continue;
            EXPECT_EQ(std::memcmp(bytes(&resultsBefore[j], i), bytes(&m.run.results[j], i), 4), 0)
                << "FeedResult " << j << "." << FeedResultFields[i].Name;
        }
    }

    // The rebuilt sums start from 0: each is the sum of its ingredients' elements.
    struct Sum {
        // Pairs a diet total with the ingredient element it is made of, as pointers to members, so
        // one loop can check them all.
        float DietResult::*sum;
        float FeedResult::*element;
    };
    const Sum sums[] = {
        {&DietResult::SumOfRDPA, &FeedResult::RDPA},
        {&DietResult::SumOfRDPB3, &FeedResult::RDPB3},
        {&DietResult::SumOfREPB1, &FeedResult::REPB1},
        {&DietResult::SumOfREPC, &FeedResult::REPC},
        {&DietResult::SumOfRECA1, &FeedResult::RECA1},
        {&DietResult::SumOfRECB3, &FeedResult::RECB3},
        {&DietResult::SumOfRDCB3, &FeedResult::RDCB3},
        {&DietResult::SumOfDigPB2, &FeedResult::DigPB2},
        {&DietResult::SumOfDigCB3, &FeedResult::DigCB3},
        {&DietResult::SumofDigLysine, &FeedResult::DigLysine},
    };
    for (const Sum& s : sums) {
        double total = 0;
        // Added in double from the rebuilt results, so both sides reflect the same call and not
        // the earlier run.
        for (const FeedResult& r : m.run.results) total += r.*s.element;
        ExpectNear(DietResultFields[IndexOf(s.sum)].Name, d.*s.sum, total);
    }
    double ownRate = 0;
    for (std::size_t j = 0; j < m.run.feeds.size(); ++j) {
        const FeedValues& f = m.run.feeds[j];
        const FeedResult& r = m.run.results[j];
        // Computed from the feed's own B3 rate and its passage rate, separately from the
        // SumOfRDCB3 check, which adds up the RDCB3 elements stored in the results.
        ownRate += f.ChoB3Rate * double(r.CarbB3) / (f.ChoB3Rate + r.RumenPassageRate);
    }
    ExpectNear("SumOfRDCB3ForMix", d.SumOfRDCB3ForMix, ownRate);
    // Degraded protein from rate and passage alone.
    const FeedValues& f = m.run.feeds[2];
    const FeedResult& r = m.run.results[2];
    // Degraded and escaped parts share the divisor and add up to the whole fraction: 90 g at rate
    // 10 and passage 5 gives 60 g degraded and 30 g escaping.
    ExpectNear("RDPB2", r.RDPB2, f.ProB2Rate * double(r.ProtB2) / (f.ProB2Rate + r.RumenPassageRate));
    ExpectNear("REPB2", r.REPB2, r.RumenPassageRate * double(r.ProtB2) / (f.ProB2Rate + r.RumenPassageRate));
    // Digestion applies to the escaped part only; with 30 g escaping and a digestibility of 80, 24
    // g are digested.
    ExpectNear("DigPB2", r.DigPB2, f.ProB2Dig * 0.01 * r.REPB2);
}

}  // namespace
