// Intestinal digestion, rumen biohydrogenation and de-novo fatty acids, tissue amino acids. The
// input records are built as the rumen stages leave them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "record_checks.h"
#include "stages.h"

namespace {

using fixtures::NamedValues;

using fixtures::Element;
using fixtures::ExpectElements;

// A diet of one or more feeds as the rumen stages leave it.
struct Diet {
    // One entry per feed in both vectors, matched by index.
    std::vector<FeedValues> feeds;
    std::vector<FeedResult> results;
    DietResult diet = fixtures::ClearedDiet();
    UserParameters params = fixtures::TypicalParameters();

    // Sizes both vectors from the same count. The result records are value-initialised, so
    // elements a test does not set start at 0.
    explicit Diet(std::size_t n) : feeds(n, fixtures::FeedDefaults()), results(n) {}
    // Only the feed count is passed along with the raw pointers, so a test that replaces feeds
    // must keep results at the same length.
    void Digest() {
        vkt::CalcIntestinalDigestion(params, int32_t(feeds.size()), feeds.data(), diet, results.data());
    }
};

// Elements are given by name, and only the ones listed in expected are compared, so a case can
// concentrate on the pools it is about.
struct FattyAcidCase {
    std::string what;
    double dietDryMatter;
    double releasedFattyAcids;  // SumOfTotalNEFA
    NamedValues feed;           // FeedResult elements of the one feed
    NamedValues expected;
};

// Runs each case on a one-feed diet, where the diet totals and the flows of the single feed belong
// together. SumOfDryMatter is in grams, and it turns the released fatty acids into a load per kg.
void RunFattyAcidCases(const std::vector<FattyAcidCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Diet d(1);
        d.diet.SumOfDryMatter = float(c.dietDryMatter);
        d.diet.SumOfTotalNEFA = float(c.releasedFattyAcids);
        fixtures::Set(d.results[0], FeedResultFields, c.feed);
        d.Digest();
        ExpectElements(d.results[0], c.expected);
    }
}

// At each step the share that escapes is kp / (kp + rate), and the rest moves to the next pool:
// C18:3 to C18:2 to C18:1 trans to C18:0, with C18:1 cis going to C18:0 and C16:1 to C16:0. A pool
// must receive its inflow before its own step is worked out. With kp 5 and rate 500, 0.990 of 100
// g of C18:3 escapes and 99.010 goes on to C18:2, of which 5.348 escapes. Nothing is lost: the
// four C18 results of that case add up to 100.
TEST(IntestinalDigestion, BiohydrogenationPassesTheUnsaturatedFattyAcidsOnInSequence) {
    // 20 kg of dry matter: 1000 g released fatty acids is 50 g per kg.
    RunFattyAcidCases({
        {"kp 5, nothing else released: C18:2 ends mostly as C18:0",
         20000,
         0,
         {{"RumenPassageRate", 5}, {"RDC18_2", 100}},
         {{"DC18_2", 5.40176},
          {"DC18_1T", 7.95453},
          {"DC18_0", 86.64371},
          {"DC18_3", 0},
          {"DC18_1C", 0},
          {"DeNovoFA", 0}}},
        {"C18:3 at rate 500 feeds the C18:2 and C18:1 trans pools",
         20000,
         0,
         {{"RumenPassageRate", 5}, {"RDC18_3", 100}},
         {{"DC18_3", 100 * 5 / 505.0}, {"DC18_2", 5.348278}, {"DC18_1T", 7.875768}, {"DC18_0", 85.785855}}},
        {"50 g/kg slows C18:3 to 195.427 %/h",
         20000,
         1000,
         {{"RumenPassageRate", 5}, {"RDC18_3", 100}},
         {{"DC18_3", 100 * 5 / (5 + 195.427)}}},
        {"50 g/kg slows C18:1 trans to 17.379 %/h",
         20000,
         1000,
         {{"RumenPassageRate", 5}, {"RDC18_1T", 100}},
         {{"DC18_1T", 100 * 5 / (5 + 17.379)}, {"DC18_0", 100 - 100 * 5 / (5 + 17.379)}}},
        {"50 g/kg slows C16:1 to 65.331 %/h; the rest becomes C16:0",
         20000,
         1000,
         {{"RumenPassageRate", 5}, {"RDC16_1", 100}, {"RDC16_0", 10}},
         {{"DC16_1", 100 * 5 / (5 + 65.331)}, {"DC16_0", 110 - 100 * 5 / (5 + 65.331)}}},
        {"C18:1 cis at its fixed rate; saturated and other fatty acids pass unchanged",
         20000,
         0,
         {{"RumenPassageRate", 5}, {"RDC18_1C", 100}, {"RDC12_0", 7}, {"RDC14_0", 8}, {"RDOther", 9}},
         {{"DC18_1C", 15.458184}, {"DC18_0", 84.541816}, {"DC12_0", 7}, {"DC14_0", 8}, {"DOther", 9}}},
        {"no passage: every unsaturated fatty acid is saturated",
         20000,
         0,
         {{"RDC18_3", 10},
          {"RDC18_2", 20},
          {"RDC18_1T", 30},
          {"RDC18_1C", 40},
          {"RDC18_0", 50},
          {"RDC16_1", 60},
          {"RDC16_0", 70}},
         {{"DC18_3", 0},
          {"DC18_2", 0},
          {"DC18_1T", 0},
          {"DC18_1C", 0},
          {"DC18_0", 150},
          {"DC16_1", 0},
          {"DC16_0", 130}}},
        {"a diet without dry matter biohydrogenates at the full rates and gives finite flows",
         0,
         0,
         {{"RumenPassageRate", 5}, {"RDC18_2", 100}, {"RDCA1", 1000}},
         {{"DC18_2", 5.40176}, {"DC18_1T", 7.95453}, {"DC18_0", 86.64371}, {"DeNovoFA", 0}}},
    });
}

// Synthesis follows the grams of carbohydrate fermented, summed over the six fractions: 200 + 100
// + 300 + 100 + 250 + 50 gives the same 43.06 g as 1000 g of sugar. It is added to the flows after
// biohydrogenation. Each product is damped only by the diet's flow of the same fatty acid per kg
// of dry matter, so in the last case C16:0 at 10 g per kg drops from 10.32 to 0.19 g while C18:0
// stays at 27.26 g.
TEST(IntestinalDigestion, BacteriaSynthesiseFattyAcidsFromFermentedCarbohydrate) {
    RunFattyAcidCases({
        {"1000 g of fermented sugar in a diet without D flows",
         20000,
         0,
         {{"RumenPassageRate", 5}, {"RDCA1", 1000}},
         {{"DeNovoFA", 43.06464},
          {"DC16_1", 0.45513},
          {"DC16_0", 10.32130},
          {"DC18_0", 27.26414},
          {"DOther", 5.02406}}},
        {"every fermented fraction counts",
         20000,
         0,
         {{"RumenPassageRate", 5},
          {"RDCA1", 200},
          {"RDCA2", 100},
          {"RDCB1", 300},
          {"RDCB2", 100},
          {"RDCB3", 250},
          {"RDCC", 50}},
         {{"DeNovoFA", 43.06464}}},
        {"the diet's own C16:0 and Other damp their synthesis (10 kg of dry matter)",
         10000,
         0,
         {{"RumenPassageRate", 5}, {"RDCA1", 1000}, {"RDC16_0", 100}, {"RDOther", 50}},
         {{"DC16_0", 100 + 0.185626},
          {"DOther", 50 + 0.954550},
          {"DC18_0", 27.264141},
          {"DC16_1", 0.455133},
          {"DeNovoFA", 0.185626 + 0.954550 + 27.264141 + 0.455133}}},
    });
}

// The flows of all feeds have to be summed before any feed synthesises, otherwise the result would
// depend on the order of the feeds.
TEST(IntestinalDigestion, DeNovoSynthesisIsDampedByTheWholeDietsFlows) {
    // The sugar-fermenting feed comes first; the C18:0 of the second feed still damps it.
    Diet d(2);
    d.diet.SumOfDryMatter = 20000;
    fixtures::Set(d.results[0], FeedResultFields, {{"RumenPassageRate", 5}, {"RDCA1", 1000}});
    fixtures::Set(d.results[1], FeedResultFields, {{"RumenPassageRate", 5}, {"RDC18_0", 200}});
    d.Digest();
    // 200 g of C18:0 in 20 kg of dry matter is 10 g per kg, which cuts the undamped 27.26 g to
    // about 8.47 g.
    ExpectElements(d.results[0], {{"DC18_0", 27.264141 * std::exp(-0.116927154 * 10)}});
    ExpectElements(d.results[1], {{"DC18_0", 200}, {"DeNovoFA", 0}});
    // The diet sum includes the synthesised part, so it is taken after synthesis: 200 + 8.47 g.
    ExpectElements(d.diet, {{"SumOfDC18_0", 200 + 27.264141 * std::exp(-0.116927154 * 10)}});
}

// Every digestibility is a percentage of what reaches the intestine. Feed protein gives 100 + 180
// + 240 + 200 = 720 g, and bacterial protein and nucleic acids are added in full, 720 + 375 + 94 =
// 1189. Methionine and lysine are taken from the feed protein alone, 720 x 2 % = 14.4 g. With two
// identical feeds the diet sums must be twice the values per feed.
TEST(IntestinalDigestion, DigestsEscapedFeedAndBacteria) {
    Diet d(2);
    for (FeedValues& f : d.feeds) {
        fixtures::Set(f, {{"ProADig", 100},
                          {"ProB1Dig", 90},
                          {"ProB2Dig", 80},
                          {"ProB3Dig", 50},
                          {"ChoA1Dig", 90},
                          {"ChoA2Dig", 80},
                          {"ChoB1Dig", 70},
                          {"ChoB2Dig", 60},
                          {"ChoB3Dig", 20},
                          {"Met", 2},
                          {"Lys", 6}});
        // Escaped and released fatty acids have separate digestibilities, set apart here so that a
        // mix-up of the two tables would show in DigC12_0.
        for (int k = 0; k < kFattyAcids; ++k) {
            f.DigRN[k] = 80;
            f.DigRF[k] = 90;
        }
        f.DigRNOther = 40;
    }
    d.params.BactCarbRate = 95;
    d.params.BactFatRate = 90;
    d.diet.SumOfDryMatter = 20000;
    // Two feeds with a REFat of 40 each; a total the rumen stages hand over, which has to agree
    // with the feeds.
    d.diet.SumOfREFat = 80;
    // REPC, REPep and RECC carry amounts that no expected total contains: 720 g of feed protein
    // and 485 g of carbohydrate are reached without them. The escaped fatty acids are 10 g of
    // C12:0 at 80 % and 30 g of other at 40 %, so 20 of 40 g are digested, which is the half that
    // the glycerol takes over.
    const NamedValues escaped = {
        {"REPA", 100},   {"REPB1", 200},  {"REPB2", 300},    {"REPB3", 400}, {"REPC", 55},   {"REPep", 66},
        {"REBTP", 375},  {"REBNA", 94},   {"RECA1", 100},    {"RECA2", 50},  {"RECB1", 200}, {"RECB2", 100},
        {"RECB3", 300},  {"RECC", 77},    {"REBC", 100},     {"REBFat", 50}, {"REFat", 40},  {"REC12_0", 10},
        {"RDC12_0", 20}, {"REOther", 30}, {"REGlycerol", 30}};
    for (FeedResult& r : d.results) fixtures::Set(r, FeedResultFields, escaped);
    d.Digest();

    const NamedValues perFeed = {
        {"DigPA", 100},
        {"DigPB1", 180},
        {"DigPB2", 240},
        {"DigPB3", 200},
        {"DigFP", 720},
        {"DigBTP", 375},
        {"DigBNA", 94},
        {"DigP", 1189},
        {"DigCA1", 90},
        {"DigCA2", 40},
        {"DigCB1", 140},
        {"DigCB2", 60},
        {"DigCB3", 60},
        {"DigBC", 95},
        {"DigC", 485},
        {"DigBF", 45},
        {"DigFF", 38},
        // C12:0 passes biohydrogenation unchanged: 80 % of the escaped and 90 % of the released.
        {"DigC12_0", 8 + 18},
        {"DigOther", 12},
        {"DigC16_0", 0},
        // The escaped fatty acids are half digestible, and so is the glycerol they carried.
        {"DigGlycerol", 0.9 * 30 * 0.5},
        {"DigPigment", 0},
        {"DigMethionine", 14.4},
        {"DigLysine", 43.2},
        {"DigTryptophan", 0}};
    for (const FeedResult& r : d.results) ExpectElements(r, perFeed);
    ExpectElements(d.diet, {{"SumOfDigPA", 200},          {"SumOfDigPB1", 360},     {"SumOfDigPB2", 480},
                            {"SumOfDigPB3", 400},         {"SumofDigFP", 1440},     {"SumOfDigBTP", 750},
                            {"SumOfDigBNA", 188},         {"SumOfDigCA1", 180},     {"SumOfDigCA2", 80},
                            {"SumOfDigCB1", 280},         {"SumOfDigCB2", 120},     {"SumOfDigCB3", 120},
                            {"SumOfDigFF", 0.95 * 80},    {"SumOfDigC12_0", 52},    {"SumOfDigOther", 24},
                            {"SumOfDC12_0", 40},          {"SumOfDigGlycerol", 27}, {"SumOfDigPigment", 0},
                            {"SumofDigMethionine", 28.8}, {"SumofDigLysine", 86.4}});
}

// Guards the contract on which elements the stage owns. It fills both records completely, runs the
// stage twice and then compares each element outside the written ranges with its value before the
// run.
TEST(IntestinalDigestion, ClearsItsSumsAndLeavesEverythingElseAlone) {
    fixtures::ModelRun run;
    Diet d(run.feeds.size());
    d.feeds = run.feeds;
    // Distinct values everywhere, as if the rumen stages had filled every element.
    for (std::size_t j = 0; j < d.results.size(); ++j) {
        // Views the record as a plain array of floats. The 206 here and the 329 for the diet
        // record are the element counts, and have to follow any change of the structs.
        float* r = reinterpret_cast<float*>(&d.results[j]);
        for (int i = 0; i < 206; ++i) r[i] = float(1 + 0.01 * i + j);
    }
    float* diet = reinterpret_cast<float*>(&d.diet);
    for (int i = 0; i < 329; ++i) diet[i] = float(20000 + i);
    // Copies taken before the first run, as the stage overwrites the records in place.
    const std::vector<FeedResult> before = d.results;
    const DietResult dietBefore = d.diet;

    d.Digest();
    const std::vector<FeedResult> once = d.results;
    const DietResult dietOnce = d.diet;
    d.Digest();
    // Compared byte for byte: the second run starts from the sums of the first, so equality needs
    // each sum to be cleared first and no input to be changed.
    EXPECT_EQ(std::memcmp(&dietOnce, &d.diet, sizeof(DietResult)), 0)
        << "a second run must not add to its sums";
    EXPECT_EQ(std::memcmp(once.data(), d.results.data(), once.size() * sizeof(FeedResult)), 0);

    // Turns two member references into element indices by their distance from the start of the
    // record, both ends included. The base must point into the same record as the references,
    // which is why the callers pass now and not old.
    auto inRange = [](const float* base, const float& first, const float& last, int i) {
        return i >= &first - base && i <= &last - base;
    };
    for (std::size_t j = 0; j < d.results.size(); ++j) {
        const FeedResult& r = d.results[j];
        const float* now = reinterpret_cast<const float*>(&r);
        const float* old = reinterpret_cast<const float*>(&before[j]);
        for (int i = 0; i < 206; ++i) {
            // These ranges rely on the order in which the struct declares its members. A new
            // output placed outside them is reported as an unexpected write.
            const bool written = inRange(now, r.DC12_0, r.DOther, i) ||
                                 inRange(now, r.DeNovoFA, r.DeNovoFA, i) ||
                                 inRange(now, r.DigPA, r.DigTryptophan, i);
            if (!written) {
                EXPECT_EQ(now[i], old[i]) << "feed " << j << " element " << FeedResultFields[i].Name;
            }
        }
    }
    const float* now = reinterpret_cast<const float*>(&d.diet);
    const float* old = reinterpret_cast<const float*>(&dietBefore);
    for (int i = 0; i < 329; ++i) {
        const bool written = inRange(now, d.diet.SumOfDC12_0, d.diet.SumOfDOther, i) ||
                             inRange(now, d.diet.SumOfDigPA, d.diet.SumofDigTryptophan, i);
        if (!written) {
            EXPECT_EQ(now[i], old[i]) << DietResultFields[i].Name;
        }
    }
}

// A loss frees 187.5 g of protein per kg, so 0.4 kg gives 75 g; with a gain or no change the
// amount is 0 and not negative. The two functions treat the record differently: CalcTissueProtein
// replaces its total, AddTissueAminoAcids adds to sums already there.
TEST(TissueAminoAcids, MobilisedTissueAddsProteinAndAminoAcids) {
    struct Case {
        const char* what;
        double liveWeightChange;
        double tissueProtein;
    };
    const Case cases[] = {
        {"losing 0.4 kg a day mobilises 75 g of protein", -0.4, 75},
        {"a gaining animal mobilises nothing", 0.5, 0},
        {"a steady animal mobilises nothing", 0, 0},
    };
    const UserParameters params = fixtures::TypicalParameters();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal animal = fixtures::LactatingCow();
        animal.LiveWeightChange = float(c.liveWeightChange);
        DietResult diet = fixtures::ClearedDiet();
        diet.SumOfMetTissueProtein = 999;  // replaced, not added to
        // A different start for each amino acid, so that both a reset and a shifted index would
        // show.
        for (int k = 0; k < kAminoAcids; ++k) diet.SumOfTissueAA[k] = float(k);
        vkt::AddTissueAminoAcids(animal, params, diet);
        vkt::CalcTissueProtein(animal, diet);
        EXPECT_NEAR(diet.SumOfMetTissueProtein, c.tissueProtein, 1e-4);
        // The amino-acid sums add to what the record holds.
        for (int k = 0; k < kAminoAcids; ++k)
            EXPECT_NEAR(diet.SumOfTissueAA[k], k + c.tissueProtein * params.TissueComposition[k], 1e-4) << k;
    }
    // Methionine of 75 g of tissue protein.
    Animal losing = fixtures::LactatingCow();
    losing.LiveWeightChange = -0.4f;
    DietResult diet = fixtures::ClearedDiet();
    // Run without CalcTissueProtein, so the amino acids must follow from the weight change itself.
    // The named element gives 75 x 0.0197 = 1.4775 g.
    vkt::AddTissueAminoAcids(losing, params, diet);
    EXPECT_NEAR(diet.SumOfTissueMethionine, 75 * 0.0197, 1e-4);
}

}  // namespace
