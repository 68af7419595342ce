// Both sides of every threshold of the requirement stages, each through a whole requirement run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "requirements.h"
#include "requirements_support.h"

namespace {

using fixtures::Set;
using reqtest::Scenario;

// The reciprocal of 4.185 (1 / 4.185 = 0.2389486). Dividing by it undoes the conversion that the
// stage applies to the insulation sum.
constexpr double kMJToMcal = 0.23894863;

// A dry cow neither in late pregnancy nor in mud eats 2 % of its shrunk weight times the
// temperature factor (times the pregnancy factor from day 260).
double IntakeFactor(const Scenario& s) {
    // Dividing by the base intake leaves only the product of the factors. A lactating cow or a
    // heifer has another base, so their rows read the intake itself.
    return s.diet.PredictedDryMatter / (0.96 * s.animal.CurrentWeight * 0.02);
}

// Mirrors the stage's heat factor so that ColdStress can take it out again. The switch looks at
// the plain temperature, with 20 C still giving 1, while the curve runs on the effective
// temperature.
double HeatStressFactor(const Environment& e) {
    if (e.CurrentTemperature <= 20) return 1;
    const double ceti = vkt::CurrentEffectiveTemperature(e);
    return 1.09857 - 0.01343 * ceti + 0.000457 * ceti * ceti;
}

// The run adds the cold stress to the maintenance need and multiplies the sum by the heat factor.
// Undoing that takes the reverse order: divide first, then subtract.
double ColdStress(const Scenario& s) {
    return s.diet.NEWithStress / HeatStressFactor(s.environment) - s.diet.NERqdWoutStress;
}

// A heifer that eats nothing has no heat of its own to spare, so its lower critical temperature
// is 39 C; below 20 C the cold stress then gives the insulation back.
void ColdHeifer(Scenario& s) {
    // Replaces the whole animal and sets -10 C, so a case that wants another animal value or
    // temperature must change it after this call.
    s.animal = fixtures::GrowingHeifer();
    s.diet.SumOfME = 0;
    s.diet.SumOfDryMatter = 0;
    s.environment.CurrentTemperature = -10;
}

// The cold stress is the temperature gap times surface, 4.185 and energy efficiency, divided by
// the insulation; this solves it for the insulation. At -10 C the gap is 39 - (-10) = 49. It needs
// a cold stress other than 0, so the temperature must stay below 39 C.
double ImpliedInsulation(const Scenario& s) {
    return (39 - s.environment.CurrentTemperature) * s.diet.CowSurfaceArea * 4.185 * s.diet.RationEnergyEff /
           ColdStress(s);
}

// The coat's share before the mud and hide factors. Wind lowers it and hair depth raises it; with
// both at 0 it is 7.36 * 4.185 = 30.8.
double CoatInsulation(const Environment& e) {
    return (7.36 - 0.296 * e.WindSpeed + 2.55 * e.HairDepth) * 4.185;
}

// The hair coat and hide factors together, from the insulation the cold heifer shows.
double ImpliedCoatAndHide(const Scenario& s) {
    // Age is held in months and the score in hundredths, while TissueInsulation takes days and
    // whole scores: 12 months become 364.8 days, and 500 becomes score 5.
    const double tissue = vkt::TissueInsulation(s.animal.CurrentAge * 30.4, s.animal.FleshCondition * 0.01);
    return (ImpliedInsulation(s) / kMJToMcal - tissue * 4.185) / CoatInsulation(s.environment);
}

// The tissue insulation the cold heifer shows, with the mild day's coat (0.8) and hide (1.0).
double ImpliedTissueInsulation(const Scenario& s) {
    // Solves the same sum for its other part. It holds only while the case leaves the scenario's
    // hair coat and hide alone, because 0.8 is fixed here.
    return (ImpliedInsulation(s) / kMJToMcal - CoatInsulation(s.environment) * 0.8) / 4.185;
}

// One row of the table: setup alters a fresh scenario, the run follows, and observe then reads the
// one value that shows which side of the threshold was taken.
struct Boundary {
    std::string what;
    std::function<void(Scenario&)> setup;
    std::function<double(const Scenario&)> observe;
    double expected;
    // Rows that work back from a cold stress allow 1e-5 or 1e-4, because subtracting two stored
    // floats magnifies their rounding.
    double tolerance = 2e-6;  // relative
};

// The returned function runs later, from the case table, so it captures its arguments by value;
// references would dangle by then.
std::function<void(Scenario&)> DryCowWith(fixtures::NamedValues animal,
                                          fixtures::NamedValues environment = {}) {
    return [=](Scenario& s) {
        s.animal = fixtures::DryCow();
        Set(s.animal, animal);
        Set(s.environment, environment);
    };
}

// RationNE moves the energy density of the diet, which the heifer's intake depends on: 7 in most
// intake rows, 4 to get down to 1 Mcal/kg.
std::function<void(Scenario&)> HeiferWith(fixtures::NamedValues animal, float rationNE) {
    return [=](Scenario& s) {
        s.animal = fixtures::GrowingHeifer();
        Set(s.animal, animal);
        s.diet.RationNE = rationNE;
    };
}

// The changes come after ColdHeifer, which would otherwise overwrite them.
std::function<void(Scenario&)> ColdHeiferWith(fixtures::NamedValues animal,
                                              fixtures::NamedValues environment) {
    return [=](Scenario& s) {
        ColdHeifer(s);
        Set(s.animal, animal);
        Set(s.environment, environment);
    };
}

double Intake(const Scenario& s) {
    return s.diet.PredictedDryMatter;
}
double DaysToChangeScore(const Scenario& s) {
    return s.diet.DaystoChange1CS;
}
// Calls the table directly at score 5, so the rows using it take nothing from the scenario that
// was run.
double TissueInsulationAt(double days) {
    return vkt::TissueInsulation(days, 5);
}

// Equivalent weight is the shrunk weight scaled by 478 / (0.96 * mature weight), or the shrunk
// weight itself without a mature weight. So 402 kg gives 402 * 0.96 = 385.92, 600 kg at a mature
// weight of 600 gives 478, and 496.875 kg gives 477. The protein efficiency is 83.4 - 0.114 *
// weight there: 28.908 at 478 and 29.022 at 477.
TEST(RequirementBoundaries, EachThresholdFromBothSides) {
    // The cold-weather intake curve is 0.0001 * T * T - 0.0044 * T + 1.0433. It gives 0.0169 -
    // 0.0572 + 1.0433 = 1.003 at 13 C, 0.9953 at 20 C and 1.1713 at -20 C. Both ends of the curve
    // belong to it, so the neighbouring rows step 0.1 degree outside.
    const std::vector<Boundary> cases = {
        // Intake against temperature (dry cow: the factor itself)
        {"storm below 13 C keeps intake",
         DryCowWith({}, {{"StormExposure", -1}, {"CurrentTemperature", 12.9}}), IntakeFactor, 1.0},
        {"storm at 13 C: the cold-weather curve",
         DryCowWith({}, {{"StormExposure", -1}, {"CurrentTemperature", 13}}), IntakeFactor,
         0.0001 * 169 + 1.0433 - 0.0572},
        {"20 C: still the curve", DryCowWith({}, {{"CurrentTemperature", 20}}), IntakeFactor, 0.9953},
        {"20.1 C: heat, relieved by cool nights", DryCowWith({}, {{"CurrentTemperature", 20.1}}),
         IntakeFactor, 0.9924301501502991},
        {"20.1 C with nights at 20 C: no relief",
         DryCowWith({}, {{"CurrentTemperature", 20.1}, {"MinNightTemp", 20}}), IntakeFactor,
         0.9697206006011964},
        {"-20 C: still the curve", DryCowWith({}, {{"CurrentTemperature", -20}}), IntakeFactor, 1.1713},
        {"below -20 C: fixed 1.16", DryCowWith({}, {{"CurrentTemperature", -20.1}}), IntakeFactor, 1.16},
        // Intake in late pregnancy (storm in the cold: temperature factor 1)
        {"259 days pregnant: full intake",
         DryCowWith({{"DaysPregnant", 259}}, {{"StormExposure", -1}, {"CurrentTemperature", 12}}),
         IntakeFactor, 1.0},
        {"260 days pregnant: 80 %",
         DryCowWith({{"DaysPregnant", 260}}, {{"StormExposure", -1}, {"CurrentTemperature", 12}}),
         IntakeFactor, 0.8},
        {"a lactating cow's intake ignores late pregnancy",
         [](Scenario& s) {
             // The default animal is the lactating cow, so only the day count changes. The
             // expected value is the full intake, without the 80 % a dry cow gets on the same day.
             s.animal.DaysPregnant = 260;
             Set(s.environment, {{"StormExposure", -1}, {"CurrentTemperature", 12}});
         },
         Intake, 22.33261489868164},
        // Heifer intake: equivalent weight, age and energy density
        {"equivalent weight 385.92: factor 1.0", HeiferWith({{"MatureWeight", 0}, {"CurrentWeight", 402}}, 7),
         Intake, 8.642605781555176},
        {"equivalent weight 386.02: factor 0.99",
         HeiferWith({{"MatureWeight", 0}, {"CurrentWeight", 402.1}}, 7), Intake, 8.557775497436523},
        {"12 months old: 0.1128", HeiferWith({{"CurrentAge", 12}}, 7), Intake, 7.622270107269287},
        {"12.1 months old: 0.0869", HeiferWith({{"CurrentAge", 12.1}}, 7), Intake, 8.8251953125},
        {"diet of 1 Mcal/kg or less divides by 0.95", HeiferWith({}, 4), Intake, 6.326472759246826},
        // Growth protein efficiency by equivalent weight
        {"equivalent weight 478", HeiferWith({{"CurrentWeight", 600}, {"MatureWeight", 600}}, 6.8f),
         [](const Scenario& s) { return s.diet.GrowthProteinEffFactor; }, 28.908},
        {"equivalent weight 478: gain efficiencies",
         HeiferWith({{"CurrentWeight", 600}, {"MatureWeight", 600}}, 6.8f),
         [](const Scenario& s) { return s.params.GainEffFactor[9]; }, 0.28908},
        {"equivalent weight 477", HeiferWith({{"CurrentWeight", 496.875}, {"MatureWeight", 0}}, 6.8f),
         [](const Scenario& s) { return s.diet.GrowthProteinEffFactor; }, 29.022},
        // Pregnancy formulas
        {"190 days pregnant: early formulas", DryCowWith({{"DaysPregnant", 190}}),
         [](const Scenario& s) { return s.diet.MEPregRqd; }, 9.457921028137207},
        {"190 days pregnant: no calf gain yet", DryCowWith({{"DaysPregnant", 190}}),
         [](const Scenario& s) { return s.diet.ADGPreg; }, 0},
        {"191 days pregnant: late formulas", DryCowWith({{"DaysPregnant", 191}}),
         [](const Scenario& s) { return s.diet.MEPregRqd; }, 16.343914031982422},
        {"191 days pregnant: calf gain", DryCowWith({{"DaysPregnant", 191}}),
         [](const Scenario& s) { return s.diet.ADGPreg; }, 635.4444580078125},
        // Target gain ends at 60 months
        {"59.9 months: the set gain",
         [](Scenario& s) {
             // The gain must be set to something other than 0, or the row at 60 months could not
             // tell the cut-off from a missing target.
             Set(s.animal, {{"CurrentAge", 59.9}, {"AverageDailyGain", 500}});
         },
         [](const Scenario& s) { return s.diet.RateOfDailyGain; }, 500},
        {"60 months: no gain",
         [](Scenario& s) {
             // Age 60 itself already falls on the side without gain.
             Set(s.animal, {{"CurrentAge", 60}, {"AverageDailyGain", 500}});
         },
         [](const Scenario& s) { return s.diet.RateOfDailyGain; }, 0},
        // Heat and cold stress
        {"20 C: no heat stress", [](Scenario& s) { s.environment.CurrentTemperature = 20; },
         [](const Scenario& s) { return s.diet.NEWithStress / s.diet.NERqdWoutStress; }, 1.0},
        {"20.1 C: heat stress", [](Scenario& s) { s.environment.CurrentTemperature = 20.1f; },
         [](const Scenario& s) { return s.diet.NEWithStress / s.diet.NERqdWoutStress; }, 1.0339814271580865},
        {"at the lower critical temperature: no cold stress",
         [](Scenario& s) {
             ColdHeifer(s);
             // With the temperature equal to the critical one the gap is 0, and so is the stress.
             s.environment.CurrentTemperature = 39;
         },
         ColdStress, 0},
        {"just below it: cold stress",
         [](Scenario& s) {
             ColdHeifer(s);
             // A gap of 0.1 degree is enough to start the cold stress, which shows that no dead
             // band lies below 39 C.
             s.environment.CurrentTemperature = 38.9f;
         },
         ColdStress, 0.0768215134608213, 1e-4},
        // Mammogenesis in the last three weeks before calving
        {"dry cow 259 days pregnant: no mammogenesis", DryCowWith({{"DaysPregnant", 259}}),
         [](const Scenario& s) { return s.diet.MPGainRqd; }, 0},
        {"dry cow 260 days pregnant: mammogenesis protein", DryCowWith({{"DaysPregnant", 260}}),
         [](const Scenario& s) { return s.diet.MPGainRqd; }, 276.74002},
        {"lactating cow 260 days pregnant: never", [](Scenario& s) { s.animal.DaysPregnant = 260; },
         [](const Scenario& s) { return s.diet.MPMammogenesis; }, 0},
        {"heifer 260 days pregnant: mammogenesis",
         [](Scenario& s) {
             s.animal = fixtures::GrowingHeifer();
             // The heifer gets the same 276.74 as the dry cow. It is read from MPMammogenesis, so
             // protein for her own growth cannot blur the comparison.
             s.animal.DaysPregnant = 260;
         },
         [](const Scenario& s) { return s.diet.MPMammogenesis; }, 276.74002},
        // Hair coat and hide
        {"clean coat", ColdHeiferWith({}, {{"HairCoat", 0}, {"Hide", 2}}), ImpliedCoatAndHide, 1.0, 1e-5},
        {"some mud", ColdHeiferWith({}, {{"HairCoat", 1}, {"Hide", 2}}), ImpliedCoatAndHide, 0.8, 1e-5},
        {"mud", ColdHeiferWith({}, {{"HairCoat", 2}, {"Hide", 2}}), ImpliedCoatAndHide, 0.5, 1e-5},
        {"heavy mud", ColdHeiferWith({}, {{"HairCoat", 3}, {"Hide", 2}}), ImpliedCoatAndHide, 0.2, 1e-5},
        {"thin hide", ColdHeiferWith({}, {{"HairCoat", 0}, {"Hide", 1}}), ImpliedCoatAndHide, 0.8, 1e-5},
        {"average hide", ColdHeiferWith({}, {{"HairCoat", 0}, {"Hide", 2}}), ImpliedCoatAndHide, 1.0, 1e-5},
        {"thick hide", ColdHeiferWith({}, {{"HairCoat", 0}, {"Hide", 3}}), ImpliedCoatAndHide, 1.2, 1e-5},
        {"hide of any other code counts as thick", ColdHeiferWith({}, {{"HairCoat", 0}, {"Hide", 0}}),
         ImpliedCoatAndHide, 1.2, 1e-5},
        // Tissue insulation by age in days (score 5)
        {"30 days", [](Scenario&) {}, [](const Scenario&) { return TissueInsulationAt(30); }, 2.5},
        {"31 days", [](Scenario&) {}, [](const Scenario&) { return TissueInsulationAt(31); }, 6.5},
        {"183 days", [](Scenario&) {}, [](const Scenario&) { return TissueInsulationAt(183); }, 6.5},
        {"184 days", [](Scenario&) {}, [](const Scenario&) { return TissueInsulationAt(184); },
         5.1875 + 0.3125 * 5},
        {"363 days", [](Scenario&) {}, [](const Scenario&) { return TissueInsulationAt(363); },
         5.1875 + 0.3125 * 5},
        {"364 days", [](Scenario&) {}, [](const Scenario&) { return TissueInsulationAt(364); },
         5.25 + 0.75 * 5},
        {"a calf of 0.98 months (29.8 days)", ColdHeiferWith({{"CurrentAge", 0.98}}, {}),
         ImpliedTissueInsulation, 2.5, 1e-5},
        {"a calf of 1 month (30.4 days)", ColdHeiferWith({{"CurrentAge", 1}}, {}), ImpliedTissueInsulation,
         6.5, 1e-5},
        {"a yearling at score 3", ColdHeiferWith({{"FleshCondition", 300}}, {}), ImpliedTissueInsulation,
         5.25 + 0.75 * 3, 1e-5},
        // Body condition: the ends of the score table
        {"score 7 gains towards 9", DryCowWith({{"FleshCondition", 750}}), DaysToChangeScore,
         28.491439819335938, 1e-5},
        {"score 8 can only gain to 9", DryCowWith({{"FleshCondition", 850}}), DaysToChangeScore,
         13.851311683654785, 1e-5},
        {"score 3 loses towards 1",
         [](Scenario& s) {
             DryCowWith({{"FleshCondition", 350}})(s);
             // An energy supply this low puts the cow below her requirement, so she loses
             // condition; the rows above keep the default supply and gain. The 350 set before
             // counts as score 3, because the part below a whole score is dropped.
             s.diet.SumOfME = 50;
         },
         DaysToChangeScore, 22.239316940307617, 1e-5},
        {"score 2 can only lose to 1",
         [](Scenario& s) {
             DryCowWith({{"FleshCondition", 250}})(s);
             // From score 2 only one step down is left in the table, against the two steps that
             // score 3 has.
             s.diet.SumOfME = 50;
         },
         DaysToChangeScore, 11.169328689575195, 1e-5},
        {"score 1 has nothing to lose",
         [](Scenario& s) {
             DryCowWith({{"FleshCondition", 150}})(s);
             // The cow is short of energy here too, so the 0 days come from the end of the table
             // and not from a balanced diet.
             s.diet.SumOfME = 50;
         },
         DaysToChangeScore, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scenario for each row keeps one case's animal, weather and written-back parameters
        // out of the next.
        Scenario s;
        c.setup(s);
        s.Run();
        reqtest::ExpectClose(c.observe(s), c.expected, c.what, c.tolerance);
    }
}

}  // namespace
