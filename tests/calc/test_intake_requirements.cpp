/*
 * Checks the intake and requirement stages against fixed expected values, mostly one vkt function
 * at a time. A case starts from a fixture animal or environment, overrides a few elements, runs
 * the stage on a fresh DietResult and compares the elements it wrote within a tolerance. Stages
 * hand results on through DietResult, so a test that calls one stage alone first fills in what an
 * earlier stage would have left, such as EQSW before CalcTargetGain. The last test runs the whole
 * sequence instead, to see which stages are skipped for which animal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "requirements.h"
#include "requirements_support.h"

namespace {

using fixtures::Set;
using reqtest::ExpectClose;

// The second case gives both periods the same temperature of 30 and humidity of 80 with no hours
// of sun, so the current and the previous index must come out as the same number. The first case
// keeps the fixture environment, where the two periods differ.
TEST(IntakeRequirements, EffectiveTemperatureIndex) {
    struct Case {
        const char* what;
        fixtures::NamedValues environment;
        double current, previous;
    };
    const Case cases[] = {
        {"mild day after a cooler one", {}, 21.057027616573073, 18.981282849087073},
        {"hot, humid and windy, no sun",
         {{"CurrentTemperature", 30},
          {"CurrentHumidity", 80},
          {"WindSpeed", 10},
          {"HoursInSunlight", 0},
          {"PreviousTemperature", 30},
          {"PreviousHumidity", 80}},
         36.3343007167763,
         36.3343007167763},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so the overrides of one case cannot reach the next.
        Environment e = fixtures::MildEnvironment();
        Set(e, c.environment);
        ExpectClose(vkt::CurrentEffectiveTemperature(e), c.current, std::string(c.what) + ": current");
        ExpectClose(vkt::PreviousEffectiveTemperature(e), c.previous, std::string(c.what) + ": previous");
    }
}

// EQSW scales the weight to a mature weight standing for 478: the lactating cow gets 478 x 650 /
// 680 = 456.91, the heifer 478 x 340 / 680 = 239. Without a mature weight there is nothing to
// divide by, and 0.96 of the weight is used, 402 x 0.96 = 385.92. The dry cow eats 2 % of her 672
// kg, times the temperature factor. Mud multiplies the result last, taking off 1 % per cm in these
// cases, so 20 cm leaves 0.8 and 10 cm leaves 0.9.
TEST(IntakeRequirements, PredictedIntake) {
    struct Case {
        const char* what;
        Animal animal;
        fixtures::NamedValues animalChanges, environmentChanges;
        float rationNE;
        double eqsw, intake;
        double heiferIntake;  // NaN: not written
    };
    // NaN marks the cow cases because no finite result can be mistaken for it.
    const double notWritten = NAN;
    // At 18 C the temperature factor is 0.0324 + 1.0433 - 0.0792 = 0.9965; at 120 days in milk
    // the lactation lag is 0.99789387.
    const Case cases[] = {
        {"lactating cow", fixtures::LactatingCow(), {}, {}, 6.8f, 456.91177, 22.254451751708984, notWritten},
        {"lactating cow in 20 cm of mud",
         fixtures::LactatingCow(),
         {},
         {{"MudDepth", 20}},
         6.8f,
         456.91177,
         22.254451751708984 * 0.8,
         notWritten},
        {"dry cow", fixtures::DryCow(), {}, {}, 6.8f, 478, 672 * 0.02 * 0.9965, notWritten},
        {"dry cow in 10 cm of mud",
         fixtures::DryCow(),
         {},
         {{"MudDepth", 10}},
         6.8f,
         478,
         672 * 0.02 * 0.9965 * 0.9,
         notWritten},
        {"growing heifer",
         fixtures::GrowingHeifer(),
         {},
         {},
         7.0f,
         239,
         7.622270114369936,
         7.881941733315933},
        {"heifer without a mature weight takes the shrunk weight as equivalent weight",
         fixtures::GrowingHeifer(),
         {{"MatureWeight", 0}, {"CurrentWeight", 402}},
         {},
         7.0f,
         385.92,
         8.64260544817665,
         8.937037331980992},
        {"heifer of no known kind is taken as a heifer",
         fixtures::GrowingHeifer(),
         {{"AnimalType", 0}},
         {},
         7.0f,
         239,
         7.622270114369936,
         7.881941733315933},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = c.animal;
        Set(a, c.animalChanges);
        Environment e = fixtures::MildEnvironment();
        Set(e, c.environmentChanges);
        DietResult d = fixtures::ClearedDiet();
        d.RationNE = c.rationNE;
        // Starts as NaN so that a cow run that leaves the element alone can be told from one that
        // writes any number, 0 included.
        d.DMIpForHeiferLP = NAN;
        vkt::PredictDryMatterIntake(a, e, d);
        ExpectClose(d.EQSW, c.eqsw, "EQSW");
        ExpectClose(d.PredictedDryMatter, c.intake, "PredictedDryMatter");
        // NaN compares unequal even to itself, so both the choice of branch and the check for an
        // untouched element have to go through isnan.
        if (std::isnan(c.heiferIntake))
            EXPECT_TRUE(std::isnan(d.DMIpForHeiferLP)) << "DMIpForHeiferLP written for a cow";
        else
            ExpectClose(d.DMIpForHeiferLP, c.heiferIntake, "DMIpForHeiferLP");
    }
}

// Pins the missing floor: a very low RationNE gives a negative intake, and callers receive it as
// it is. Only the sign is checked, so a clamp to 0 would fail here while a small change of a
// coefficient would not.
TEST(IntakeRequirements, HeiferOnAThinDietEatsLessThanNothing) {
    Animal a = fixtures::GrowingHeifer();
    DietResult d = fixtures::ClearedDiet();
    d.RationNE = 1.5f;  // 0.36 Mcal/kg: the numerator is below 0 and the value is not floored
    vkt::PredictDryMatterIntake(a, fixtures::MildEnvironment(), d);
    EXPECT_LT(d.PredictedDryMatter, 0);
}

// The optimum is the weight still missing, spread over the days left at 30.4 days a month. The
// 12-month heifer of 340 kg lacks 0.55 x 680 - 340 = 34 kg with 2.789 months to conception, so 34
// / (2.789 x 30.4) = 0.4009 kg a day. For the cows the targets fall due at 37, 50 and 63 months.
// OptimumDailyGain is in kg, RateOfDailyGain in g: the rate is the gain set on the animal or, when
// that is 0, the optimum times 1000.
TEST(IntakeRequirements, TargetGain) {
    struct Case {
        const char* what;
        Animal animal;
        fixtures::NamedValues changes;
        double optimum, rate;
    };
    // Heifer: calving at 24 months, so conception at 14.789474; 680 kg mature.
    const Case cases[] = {
        {"heifer before conception grows to 55% of mature weight",
         fixtures::GrowingHeifer(),
         {},
         0.40094335,
         800},
        {"heifer without a set gain takes the optimum",
         fixtures::GrowingHeifer(),
         {{"AverageDailyGain", 0}},
         0.40094335,
         400.94335},
        {"heifer in calf grows to 85%",
         fixtures::GrowingHeifer(),
         {{"CurrentAge", 20}},
         238 / (4 * 30.4),
         800},
        {"heifer past calving age: a month to reach 85%",
         fixtures::GrowingHeifer(),
         {{"CurrentAge", 26}},
         238 * 0.032894738,
         800},
        {"heifer above the line does not lose", fixtures::GrowingHeifer(), {{"CurrentWeight", 450}}, 0, 800},
        {"cow in first lactation grows to 92%",
         fixtures::LactatingCow(),
         {{"CurrentAge", 30}, {"CurrentWeight", 600}},
         25.6 / (7 * 30.4),
         25.6 / (7 * 30.4) * 1000},
        {"cow in second lactation grows to 96%",
         fixtures::LactatingCow(),
         {{"CurrentWeight", 600}},
         52.8 / 304,
         52.8 / 304 * 1000},
        {"cow in third lactation grows to mature weight",
         fixtures::LactatingCow(),
         {{"CurrentAge", 55}, {"CurrentWeight", 600}},
         80 / (8 * 30.4),
         80 / (8 * 30.4) * 1000},
        {"older cow has no target",
         fixtures::LactatingCow(),
         {{"CurrentAge", 63}, {"CurrentWeight", 600}},
         0,
         0},
        {"from 60 months no gain even when one is set",
         fixtures::LactatingCow(),
         {{"CurrentAge", 60}, {"AverageDailyGain", 500}},
         30 / (3 * 30.4),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = c.animal;
        Set(a, c.changes);
        UserParameters p = fixtures::TypicalParameters();
        DietResult d = fixtures::ClearedDiet();
        // CalcTargetGain also derives the growth protein efficiency from EQSW, which
        // PredictDryMatterIntake would normally have written. The value has no effect on the two
        // gains checked here.
        d.EQSW = 400;
        vkt::CalcTargetGain(a, fixtures::MildEnvironment(), fixtures::HousedManagement(), p, d);
        ExpectClose(d.OptimumDailyGain, c.optimum, "OptimumDailyGain");
        ExpectClose(d.RateOfDailyGain, c.rate, "RateOfDailyGain", 1e-5);
    }
}

// The efficiency falls in a straight line, 83.4 - 0.114 x EQSW, and stays at its value for 478
// beyond that weight. 400 gives 83.4 - 45.6 = 37.8 and 477 gives 29.022, while 478 and 900 both
// give 28.908. Weight 0 shows the intercept.
TEST(IntakeRequirements, GrowthProteinEfficiencyFollowsEquivalentWeight) {
    struct Case {
        float eqsw;
        double efficiency;
    };
    const Case cases[] = {{478, 28.908}, {477, 29.022}, {400, 37.8}, {900, 28.908}, {0, 83.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eqsw);
        // A fresh copy per case is needed because CalcTargetGain writes its result back into the
        // parameters too.
        UserParameters p = fixtures::TypicalParameters();
        DietResult d = fixtures::ClearedDiet();
        d.EQSW = c.eqsw;
        vkt::CalcTargetGain(fixtures::GrowingHeifer(), fixtures::MildEnvironment(),
                            fixtures::HousedManagement(), p, d);
        ExpectClose(d.GrowthProteinEffFactor, c.efficiency, "GrowthProteinEffFactor");
        // The percentage is stored unchanged in both records, hence the exact comparison;
        // GainEffFactor holds it as a fraction in each of its elements.
        EXPECT_EQ(p.GrowthProteinFactor, d.GrowthProteinEffFactor);
        for (float gain : p.GainEffFactor) ExpectClose(gain, c.efficiency * 0.01, "GainEffFactor");
    }
}

// The formulas change after day 190, and the cases at 190 and 191 hold that edge from both sides.
// Beyond it the weight is 18 + 0.665 x (days - 190), so day 200 gives 24.65 kg and day 191 gives
// 18.665 kg, with a constant gain of 665 g. Net protein is 0.69 x days - 69.2, which is 68.8 g at
// day 200. Up to day 190 gain and weight are 0 and the efficiencies in the parameters are ignored.
TEST(IntakeRequirements, Pregnancy) {
    struct Case {
        const char* what;
        int32_t daysPregnant;
        float energyFactor, proteinFactor;
        double ne, me, np, mp, gain, weight;
    };
    // Calf of 45 kg: c = 1. Late pregnancy takes the efficiencies of the constants (14 and 33 %).
    const Case cases[] = {
        {"200 days", 200, 14, 33, 2.514348088, 2.514348088 / 0.14, 68.8, 68.8 / 0.33, 665, 24.65},
        {"191 days", 191, 14, 33, 2.394573384, 2.394573384 / 0.14, 62.59, 62.59 / 0.33, 665, 18.665},
        {"190 days: fixed efficiencies 0.13 and 0.5", 190, 14, 33, 1.286717117, 9.897824374, 37.175442365,
         74.35088473, 0, 0},
        {"100 days", 100, 14, 33, 0.1762373495, 1.355671973, 5.543102201, 11.0862044, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = fixtures::DryCow();
        a.DaysPregnant = c.daysPregnant;
        a.CalfBirthWeight = 45;
        UserParameters p = fixtures::TypicalParameters();
        p.PregnancyEnergyFactor = c.energyFactor;
        p.PregnancyProteinFactor = c.proteinFactor;
        DietResult d = fixtures::ClearedDiet();
        // Non-zero on entry, so the zeros expected up to day 190 prove that the stage writes them.
        d.ADGPreg = d.PregnancyWeight = 99;
        vkt::CalcPregnancyRequirements(a, p, d);
        ExpectClose(d.NEPregRqd, c.ne, "NEPregRqd");
        ExpectClose(d.MEPregRqd, c.me, "MEPregRqd");
        ExpectClose(d.NPPregRqd, c.np, "NPPregRqd");
        ExpectClose(d.MPPregRqd, c.mp, "MPPregRqd");
        ExpectClose(d.ADGPreg, c.gain, "ADGPreg");
        ExpectClose(d.PregnancyWeight, c.weight, "PregnancyWeight");
    }
}

// An efficiency is a divisor, so 0 must give a requirement of 0 and not an infinity, and each of
// the two is handled without touching the other. The factor 4.185 turns Mcal into MJ; the full
// energy case comes to 164.04 MJ and the protein case to 1615.4 g.
TEST(IntakeRequirements, Lactation) {
    struct Case {
        const char* what;
        Animal animal;
        float energyFactor, proteinFactor;
        double me, mp;
    };
    // 35 kg of milk at 3.8 % fat and 3.0 % true protein, efficiencies 64 and 65 %.
    const Case cases[] = {
        {"lactating cow", fixtures::LactatingCow(), 64, 65, 35 * (3.8 * 0.0962 + 0.3512) / 0.64 * 4.185,
         35 * 3.0 * 10 / 0.65},
        {"dry cow gives no milk", fixtures::DryCow(), 64, 65, 0, 0},
        {"no energy efficiency: no energy requirement", fixtures::LactatingCow(), 0, 65, 0,
         35 * 3.0 * 10 / 0.65},
        {"no protein efficiency: no protein requirement", fixtures::LactatingCow(), 64, 0,
         35 * (3.8 * 0.0962 + 0.3512) / 0.64 * 4.185, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserParameters p = fixtures::TypicalParameters();
        p.LactationEnergyFactor = c.energyFactor;
        p.LactationProteinFactor = c.proteinFactor;
        DietResult d = fixtures::ClearedDiet();
        // Non-zero on entry, so the cases that expect 0 show that it is written and not left over.
        d.MELactRqd = d.MPLactRqd = 99;
        vkt::CalcLactationRequirements(c.animal, p, d);
        ExpectClose(d.MELactRqd, c.me, "MELactRqd");
        ExpectClose(d.MPLactRqd, c.mp, "MPLactRqd");
    }
}

// Gain and loss use different values per kg. A kg gained costs 5.12 net, 8.55 metabolizable and
// 0.256 kg of protein, while a kg lost returns 4.92, 8.25 and 0.1875; 0.5 x 5.12 = 2.56 and -0.4 x
// 4.92 = -1.968. The sign of the change carries through to all four results.
TEST(IntakeRequirements, ReserveChange) {
    struct Case {
        float change;
        double ne, me, protein;
    };
    const Case cases[] = {
        {0.5f, 2.56, 4.275, 0.128},
        {0, 0, 0, 0},
        {-0.4f, -1.968, -3.3, -0.075},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Animal a = fixtures::LactatingCow();
        a.LiveWeightChange = c.change;
        DietResult d = fixtures::ClearedDiet();
        vkt::CalcReserveChange(a, d);
        ExpectClose(d.LWCNE, c.ne, "LWCNE");
        ExpectClose(d.LWCME, c.me, "LWCME");
        ExpectClose(d.LWCAbsProt, c.protein, "LWCAbsProt");
        ExpectClose(d.LWCMP, c.protein, "LWCMP");
    }
}

// Pregnancy runs only for a pregnant animal and lactation only for one that has calved; what they
// skip keeps what the caller left.
TEST(IntakeRequirements, DriverSkipsPregnancyAndLactationWhenThereIsNone) {
    struct Case {
        const char* what;
        Animal animal;
        bool pregnancyWritten, lactationWritten;
    };
    const Case cases[] = {
        {"open lactating cow", fixtures::LactatingCow(), false, true},
        {"heifer, open and never calved", fixtures::GrowingHeifer(), false, false},
        {"dry cow in calf: lactation writes 0", fixtures::DryCow(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reqtest::Scenario s;
        s.animal = c.animal;
        // 7 is a marker: a stage counts as run when the value has changed. This works only while
        // no case computes exactly 7.
        s.diet.NEPregRqd = s.diet.MPPregRqd = s.diet.ADGPreg = 7;
        s.diet.MELactRqd = s.diet.MPLactRqd = 7;
        s.Run();
        EXPECT_EQ(s.diet.NEPregRqd != 7, c.pregnancyWritten);
        EXPECT_EQ(s.diet.MPPregRqd != 7, c.pregnancyWritten);
        EXPECT_EQ(s.diet.MELactRqd != 7, c.lactationWritten);
        EXPECT_EQ(s.diet.MPLactRqd != 7, c.lactationWritten);
        // Type 3 is the dry cow. She has calved, so the lactation stage does run for her, and its
        // result is 0 where the heifer keeps the marker.
        if (c.animal.AnimalType == 3) {
            EXPECT_EQ(s.diet.MELactRqd, 0);
        }
    }
}

}  // namespace
