/*
 * Checks the requirement calculation as a whole: which diet elements it writes, what it reads, how
 * it hands the growth factors back to the parameters, and what it makes of input outside the
 * normal ranges. Some tests go through a full model run with GenCalc, others through Scenario::Run
 * on a prepared supply, and the last calls the body-condition stage directly. WrittenFor predicts
 * the written elements from the animal and parameters. The finiteness checks and the search for
 * stray writes both rest on that list, so an output added to a stage must be added there too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "requirements.h"
#include "requirements_support.h"

namespace {

using fixtures::Set;
using reqtest::Element;
using reqtest::Scenario;

// What the requirement driver writes on every run.
const char* const kAlwaysWritten[] = {"EQSW",
                                      "PredictedDryMatter",
                                      "OptimumDailyGain",
                                      "RateOfDailyGain",
                                      "GrowthProteinEffFactor",
                                      "LWCNE",
                                      "LWCME",
                                      "LWCAbsProt",
                                      "LWCMP",
                                      "CowSurfaceArea",
                                      "NERqdWoutStress",
                                      "FeedRqdWoutStress",
                                      "NEInDiet",
                                      "NEWithStress",
                                      "MetabolicFecalProtein",
                                      "MPRqd",
                                      "soluPRqd",
                                      "MEMammogenesis",
                                      "MPMammogenesis",
                                      "SWG",
                                      "NEGainRqd",
                                      "ProteinGain",
                                      "MPGainRqd",
                                      "TotMPRqd",
                                      "UreaCost",
                                      "MERqd",
                                      "MEGainRqd",
                                      "TotMERqd",
                                      "DaystoChange1CS",
                                      "ReserveWG",
                                      "MEPregAvail",
                                      "MPPregAvail",
                                      "MELactAvail",
                                      "MPLactAvail",
                                      "MEGainAvail",
                                      "MPGainAvail",
                                      "MEGainDiff",
                                      "MPGainDiff"};
// Written only when the animal has a day count of pregnancy; otherwise they keep what the caller
// left in them.
const char* const kPregnancy[] = {"NPPregRqd", "NEPregRqd", "MEPregRqd",
                                  "MPPregRqd", "ADGPreg",   "PregnancyWeight"};
// Written only for an animal with a lactation number other than 0.
const char* const kLactation[] = {"MELactRqd", "MPLactRqd"};

// The elements a run on this animal writes.
std::set<std::string> WrittenFor(const Animal& a, const UserParameters& p) {
    // Starts from the fixed list and adds names under the same conditions as the stages. The tests
    // are for not 0 rather than above 0, so an animal at -30 days pregnant is still expected to
    // get the pregnancy elements.
    std::set<std::string> names(std::begin(kAlwaysWritten), std::end(kAlwaysWritten));
    if (a.DaysPregnant != 0) names.insert(std::begin(kPregnancy), std::end(kPregnancy));
    if (a.LactationNumber != 0) names.insert(std::begin(kLactation), std::end(kLactation));
    if (a.AnimalType != 2 && a.AnimalType != 3) names.insert("DMIpForHeiferLP");
    // All four conditions must hold. Setting LactationEnergyFactor to 0, as one bad-input case
    // does, therefore takes MilkBalance off the list.
    if (a.AnimalType == 2 && a.LactationNumber != 0 && p.LactationEnergyFactor != 0 && a.MilkProduction != 0)
        names.insert("MilkBalance");
    return names;
}

void ExpectFinite(const DietResult& d, const std::set<std::string>& names) {
    // Both NaN and infinity fail here, and the streamed name tells which element it was.
    for (const auto& name : names) EXPECT_TRUE(std::isfinite(Element(d, name.c_str()))) << name;
}

struct Fixture {
    const char* what;
    Animal animal;
};

// Together they reach the optional stages: the cow has a lactation, the dry cow is in late
// pregnancy, and the heifer takes the heifer intake.
const Fixture kFixtures[] = {
    {"lactating cow", fixtures::LactatingCow()},
    {"growing heifer", fixtures::GrowingHeifer()},
    {"dry cow", fixtures::DryCow()},
};

TEST(RequirementsDriver, ModelRunWritesTheGrowthFactorsBackWhateverTheyHeld) {
    // Old contents chosen to show up if a stage read them before they are replaced: a NaN spreads
    // through arithmetic, and 3e38 is close to the largest float, so scaling it up overflows.
    const float before[] = {0, 50, -1, std::numeric_limits<float>::quiet_NaN(), 3e38f};
    for (const auto& f : kFixtures) {
        for (float old : before) {
            SCOPED_TRACE(std::string(f.what) + ", factors held " + std::to_string(old));
            fixtures::ModelRun run;
            run.animal = f.animal;
            run.params.GrowthProteinFactor = old;
            for (float& g : run.params.GainEffFactor) g = old;
            // Stops the test on a failed run, because the comparisons below would then say nothing
            // about the stages.
            ASSERT_EQ(run.Go(GenCalc), 1);
            EXPECT_EQ(run.params.GrowthProteinFactor, run.diet.GrowthProteinEffFactor);
            // The lowest efficiency there is, reached at an equivalent weight of 478: 83.4 - 0.114
            // * 478 = 28.908.
            EXPECT_GE(run.diet.GrowthProteinEffFactor, 28.908f);
            // The gain factors hold the same percentage as a fraction, so 28.908 becomes 0.28908
            // in each of them.
            for (float g : run.params.GainEffFactor)
                EXPECT_FLOAT_EQ(g, run.diet.GrowthProteinEffFactor * 0.01f);
        }
    }
}

TEST(RequirementsDriver, ModelRunOfEachFixtureGivesFiniteRequirements) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.what);
        fixtures::ModelRun run;
        run.animal = f.animal;
        ASSERT_EQ(run.Go(GenCalc), 1);
        // The names are worked out from the animal and parameters of this run, so the heifer is
        // not asked for lactation values.
        ExpectFinite(run.diet, WrittenFor(run.animal, run.params));
        EXPECT_GT(run.diet.EQSW, 0);
        EXPECT_GT(run.diet.NERqdWoutStress, 0);
        EXPECT_GT(run.diet.MPRqd, 0);
    }
    // The cow's intake needs nothing of the diet, so the model run shows the stage's own value.
    fixtures::ModelRun run;
    run.Go(GenCalc);
    reqtest::ExpectClose(run.diet.PredictedDryMatter, 22.254451751708984, "PredictedDryMatter");
}

// Every other element of the diet keeps what it held, down to the bit; the ones the stages write
// come out finite, so none of them read an element outside the supply they are meant to read (and
// the requirements of a skipped pregnancy or lactation stage, which the caller cleared).
TEST(RequirementsDriver, WritesItsOwnElementsAndReadsOnlyTheSupply) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.what);
        Scenario s;
        s.animal = f.animal;
        const uint32_t poison = 0x7fc0beef;  // a NaN no stage can produce
        // Fills the 331 four-byte elements one by one. Copying bytes keeps the exact NaN pattern.
        // A stage that read one of these elements would carry the NaN into its results, where
        // ExpectFinite finds it.
        for (int i = 0; i < 331; ++i) std::memcpy(reinterpret_cast<char*>(&s.diet) + 4 * i, &poison, 4);
        // Must come after the poison, which would otherwise wipe out the supply the stages need.
        reqtest::FillSupply(s.diet);
        // A skipped pregnancy or lactation stage leaves its elements as the model run cleared them.
        if (s.animal.DaysPregnant == 0)
            for (const char* name : kPregnancy) Element(s.diet, name) = 0;
        // Later stages read these requirements even when the lactation stage is skipped, so they
        // need a real 0 instead of the poison.
        if (s.animal.LactationNumber == 0)
            for (const char* name : kLactation) Element(s.diet, name) = 0;
        // Taken after all filling and right before the run, so that any difference found later was
        // made by the run.
        const DietResult before = s.diet;
        const UserParameters paramsBefore = s.params;
        s.Run();

        const std::set<std::string> written = WrittenFor(s.animal, s.params);
        ExpectFinite(s.diet, written);
        for (int i = 0; i < 331; ++i) {
            if (written.count(DietResultFields[i].Name)) continue;
            // Compares bytes, because a NaN is never equal to itself and a normal comparison would
            // fail on untouched elements. The offset 4 * i relies on DietResultFields listing the
            // elements in memory order.
            EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&s.diet) + 4 * i,
                                  reinterpret_cast<const char*>(&before) + 4 * i, 4),
                      0)
                << DietResultFields[i].Name << " was written";
        }
        // Only the growth factors may differ from the parameters before the run; everything else
        // is expected unchanged.
        UserParameters expected = paramsBefore;
        expected.GrowthProteinFactor = s.diet.GrowthProteinEffFactor;
        // Multiplies in double and rounds once to float. The comparison below is bit for bit, so a
        // product formed in float could miss by the last bit.
        for (float& g : expected.GainEffFactor) g = float(double(s.diet.GrowthProteinEffFactor) * 0.01);
        EXPECT_EQ(std::memcmp(&expected, &s.params, sizeof(UserParameters)), 0);
    }
}

// Every case must give finite results; check then adds what is special to that one case.
struct BadInput {
    std::string what;
    std::function<void(Scenario&)> setup;
    std::function<void(const Scenario&)> check;  // what the guard gives, beyond finite results
};

// Replaces the scenario's animal with the base and then applies the changes, leaving diet, weather
// and parameters at their defaults.
std::function<void(Scenario&)> AnimalWith(const Animal& base, fixtures::NamedValues changes) {
    return [=](Scenario& s) {
        s.animal = base;
        Set(s.animal, changes);
    };
}

// Input outside what the program's windows allow (a hand-edited session, a damaged record) still
// gives finite requirements: no division by 0, no NaN, no read outside a table.
TEST(RequirementsDriver, BadInputGivesFiniteRequirements) {
    // A function that does nothing, for cases where finite results are enough. An empty
    // std::function would throw when the loop calls it.
    const auto none = [](const Scenario&) {};
    // A weight of 0 or less counts as 1 kg for maintenance, and 1 kg has a surface of 0.09.
    // Without a usable mature weight the equivalent weight stays the shrunk weight, 340 * 0.96 =
    // 326.4 for the heifer.
    const std::vector<BadInput> cases = {
        {"cow of 0 kg", AnimalWith(fixtures::LactatingCow(), {{"CurrentWeight", 0}}),
         [](const Scenario& s) { EXPECT_FLOAT_EQ(s.diet.CowSurfaceArea, 0.09f); }},
        {"heifer of 0 kg", AnimalWith(fixtures::GrowingHeifer(), {{"CurrentWeight", 0}}),
         [](const Scenario& s) {
             EXPECT_EQ(s.diet.PredictedDryMatter, 0);
             EXPECT_EQ(s.diet.DMIpForHeiferLP, 0);
         }},
        {"heifer of -100 kg eats nothing and is taken as 1 kg for maintenance",
         AnimalWith(fixtures::GrowingHeifer(), {{"CurrentWeight", -100}}),
         [](const Scenario& s) {
             // A negative weight needs its own case beside 0, since a fractional power of a
             // negative number is NaN.
             EXPECT_EQ(s.diet.PredictedDryMatter, 0);
             EXPECT_EQ(s.diet.DMIpForHeiferLP, 0);
             EXPECT_FLOAT_EQ(s.diet.CowSurfaceArea, 0.09f);
         }},
        {"dry cow of -100 kg", AnimalWith(fixtures::DryCow(), {{"CurrentWeight", -100}}),
         [](const Scenario& s) { EXPECT_FLOAT_EQ(s.diet.CowSurfaceArea, 0.09f); }},
        {"no mature weight", AnimalWith(fixtures::GrowingHeifer(), {{"MatureWeight", 0}}),
         [](const Scenario& s) { EXPECT_FLOAT_EQ(s.diet.EQSW, 340 * 0.96f); }},
        {"negative mature weight", AnimalWith(fixtures::GrowingHeifer(), {{"MatureWeight", -680}}),
         [](const Scenario& s) { EXPECT_FLOAT_EQ(s.diet.EQSW, 340 * 0.96f); }},
        {"late pregnancy with no energy efficiency",
         [](Scenario& s) {
             s.animal = fixtures::DryCow();
             s.params.PregnancyEnergyFactor = 0;
         },
         [](const Scenario& s) {
             // Only the energy side drops to 0. The protein need stays above 0, which shows that
             // each efficiency has its own guard and that the pregnancy stage did run.
             EXPECT_EQ(s.diet.MEPregRqd, 0);
             EXPECT_GT(s.diet.MPPregRqd, 0);
         }},
        {"late pregnancy with no protein efficiency",
         [](Scenario& s) {
             s.animal = fixtures::DryCow();
             s.params.PregnancyProteinFactor = 0;
         },
         [](const Scenario& s) {
             // The mirror image of the case before: protein drops to 0 and energy stays.
             EXPECT_EQ(s.diet.MPPregRqd, 0);
             EXPECT_GT(s.diet.MEPregRqd, 0);
         }},
        {"no lactation efficiencies",
         [](Scenario& s) { s.params.LactationEnergyFactor = s.params.LactationProteinFactor = 0; },
         [](const Scenario& s) {
             EXPECT_EQ(s.diet.MELactRqd, 0);
             EXPECT_EQ(s.diet.MPLactRqd, 0);
         }},
        {"no maintenance protein efficiency", [](Scenario& s) { s.params.MaintProteinFactor = 0; },
         [](const Scenario& s) { EXPECT_EQ(s.diet.MPRqd, s.diet.MetabolicFecalProtein); }},
        {"empty diet: no energy values at all (cow)", [](Scenario& s) { s.diet = fixtures::ClearedDiet(); },
         none},
        {"empty diet: no energy values at all (heifer)",
         [](Scenario& s) {
             s.animal = fixtures::GrowingHeifer();
             s.diet = fixtures::ClearedDiet();
         },
         none},
        {"empty diet: no energy values at all (dry cow close to calving)",
         [](Scenario& s) {
             s.animal = fixtures::DryCow();
             // Day 270 lies past the start of mammogenesis at day 260, so the 0 expected below
             // comes from the missing energy values and not from a stage that was left out.
             s.animal.DaysPregnant = 270;
             s.diet = fixtures::ClearedDiet();
         },
         [](const Scenario& s) { EXPECT_EQ(s.diet.MEMammogenesis, 0); }},
        {"negative days pregnant", AnimalWith(fixtures::DryCow(), {{"DaysPregnant", -30}}), none},
        {"no calving interval",
         AnimalWith(fixtures::LactatingCow(), {{"CalvingInterval", 0}, {"CurrentAge", 30}}),
         [](const Scenario& s) { EXPECT_EQ(s.diet.OptimumDailyGain, 0); }},
        {"negative target gain", AnimalWith(fixtures::GrowingHeifer(), {{"AverageDailyGain", -300}}),
         [](const Scenario& s) { EXPECT_EQ(s.diet.NEGainRqd, 0); }},
        {"condition score below the table", AnimalWith(fixtures::DryCow(), {{"FleshCondition", 50}}), none},
        {"condition score of 0", AnimalWith(fixtures::GrowingHeifer(), {{"FleshCondition", 0}}), none},
        {"negative condition score", AnimalWith(fixtures::LactatingCow(), {{"FleshCondition", -300}}), none},
        {"condition score above the table", AnimalWith(fixtures::DryCow(), {{"FleshCondition", 1500}}), none},
        {"hair-coat code far out of range",
         [](Scenario& s) { s.environment.HairCoat = std::numeric_limits<int32_t>::max(); }, none},
        {"hide code far out of range",
         [](Scenario& s) { s.environment.Hide = std::numeric_limits<int32_t>::min(); }, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        c.setup(s);
        s.Run();
        // Uses the animal and parameters as the case changed them, because they decide which
        // elements get written.
        ExpectFinite(s.diet, WrittenFor(s.animal, s.params));
        // These lie in the parameters, outside the diet result, so ExpectFinite does not cover
        // them.
        for (float g : s.params.GainEffFactor) EXPECT_TRUE(std::isfinite(g));
        c.check(s);
    }
}

// The score table runs from 1 to 9; anything beyond is held to its ends.
TEST(RequirementsDriver, ConditionScoreOutsideTheTableIsHeldToItsEnds) {
    // A condition to try, and the end of the table, in hundredths of a score, that must give the
    // same result.
    struct Case {
        float fleshCondition, sameAs;
    };
    // Everything below 100 acts as score 1 and everything above 900 as score 9; a NaN goes to the
    // low end. NaN and 1e30 have no integer value, so they must be caught before any conversion to
    // a table index.
    const Case cases[] = {
        {50, 100},  {0, 100},    {-300, 100},  {std::numeric_limits<float>::quiet_NaN(), 100},
        {999, 900}, {1500, 900}, {1e30f, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fleshCondition);
        // Against a requirement of 200 these leave 50 short and 50 over, so both directions of the
        // table are tried.
        for (float sumOfME : {150.0f, 250.0f}) {  // losing and gaining
            Animal a = fixtures::DryCow();
            DietResult odd = fixtures::ClearedDiet();
            odd.SumOfME = sumOfME;
            odd.TotMERqd = 200;
            // Copied before either call, so the two runs differ in the condition score alone.
            DietResult edge = odd;
            a.FleshCondition = c.fleshCondition;
            vkt::CalcBodyCondition(a, odd);
            a.FleshCondition = c.sameAs;
            vkt::CalcBodyCondition(a, edge);
            EXPECT_EQ(odd.DaystoChange1CS, edge.DaystoChange1CS);
            EXPECT_EQ(odd.ReserveWG, edge.ReserveWG);
            // Two equal infinities would pass the comparisons above, so finiteness is checked
            // separately.
            EXPECT_TRUE(std::isfinite(odd.ReserveWG));
        }
    }
}

}  // namespace
