/*
 * Checks maintenance, growth, body condition and the supply left for production, both as full
 * requirement runs and stage by stage. A Scenario bundles animal, environment, management and
 * diet; Run takes them through the stages, which pass results on inside the diet record. Tests of
 * a single stage call the vkt function directly and first write the elements that earlier stages
 * would have supplied. The same relations tie both kinds together: maintenance, pregnancy,
 * lactation and gain add up to the totals, and are taken off the supply in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "requirements.h"
#include "requirements_support.h"

namespace {

using fixtures::Set;
using reqtest::Element;
using reqtest::ExpectClose;
using reqtest::Scenario;

// setup changes a default Scenario, which holds a lactating cow, before the run. An empty setup
// therefore tests the defaults.
struct WorkedScenario {
    std::string what;
    std::function<void(Scenario&)> setup;
    fixtures::NamedValues expected;  // DietResult elements by name
};

// Whole requirement runs on a typical supplied diet, every element worked out separately from the
// formulas, for each kind of animal and for cold stress, heat stress, early and late pregnancy,
// a body-weight loss and an ionophore.
TEST(MaintenanceGrowth, WorkedRequirementRuns) {
    // The expected values hang together and can be checked by hand. For the lactating cow MERqd is
    // 44.728 / 0.63 + 1.621 urea cost = 72.618, and with 164.043 for milk TotMERqd is 236.661. Of
    // 260 MJ supplied, 187.382 are left after maintenance and 23.339 after milk, which is worth
    // 23.339 x 35 / 164.043 = 4.98 kg of milk. For the heifer, TotMPRqd is 713.77 + 234.48 +
    // 204.80, the last being LWCMP turned from kg into g.
    const std::vector<WorkedScenario> cases = {
        {"lactating cow",
         [](Scenario&) {},
         {{"EQSW", 456.9117736816406},
          {"PredictedDryMatter", 22.254451751708984},
          {"OptimumDailyGain", 0.009210526011884212},
          {"RateOfDailyGain", 9.210526466369629},
          {"GrowthProteinEffFactor", 31.312057495117188},
          {"NPPregRqd", 0.0},
          {"NEPregRqd", 0.0},
          {"MEPregRqd", 0.0},
          {"MPPregRqd", 0.0},
          {"ADGPreg", 0.0},
          {"MELactRqd", 164.0428466796875},
          {"MPLactRqd", 1615.3846435546875},
          {"LWCNE", 0.0},
          {"LWCME", 0.0},
          {"LWCAbsProt", 0.0},
          {"LWCMP", 0.0},
          {"CowSurfaceArea", 6.71453857421875},
          {"NERqdWoutStress", 44.72822189331055},
          {"FeedRqdWoutStress", 6.577679634094238},
          {"NEInDiet", 118.4717788696289},
          {"NEWithStress", 44.72822189331055},
          {"MetabolicFecalProtein", 630.0},
          {"MPRqd", 746.7225341796875},
          {"soluPRqd", 4.0},
          {"MEMammogenesis", 0.0},
          {"MPMammogenesis", 0.0},
          {"SWG", 0.0},
          {"NEGainRqd", 0.0},
          {"ProteinGain", 0.0},
          {"MPGainRqd", 0.0},
          {"TotMPRqd", 2362.107177734375},
          {"UreaCost", 1.6210966110229492},
          {"MERqd", 72.61827850341797},
          {"MEGainRqd", 0.0},
          {"TotMERqd", 236.6611328125},
          {"DaystoChange1CS", 138.69247436523438},
          {"ReserveWG", 0.699898362159729},
          {"MEPregAvail", 187.3817138671875},
          {"MPPregAvail", 1853.2774658203125},
          {"MELactAvail", 187.3817138671875},
          {"MPLactAvail", 1853.2774658203125},
          {"MEGainAvail", 23.3388671875},
          {"MPGainAvail", 237.892822265625},
          {"MEGainDiff", 23.3388671875},
          {"MPGainDiff", 237.892822265625},
          {"MilkBalance", 4.979554653167725}}},
        {"growing heifer",
         [](Scenario& s) { s.animal = fixtures::GrowingHeifer(); },
         {{"EQSW", 239.0},
          {"PredictedDryMatter", 7.641188144683838},
          {"DMIpForHeiferLP", 7.881941795349121},
          {"OptimumDailyGain", 0.4009433388710022},
          {"RateOfDailyGain", 800.0},
          {"GrowthProteinEffFactor", 56.15399932861328},
          {"NPPregRqd", 0.0},
          {"NEPregRqd", 0.0},
          {"MEPregRqd", 0.0},
          {"MPPregRqd", 0.0},
          {"ADGPreg", 0.0},
          {"MELactRqd", 0.0},
          {"MPLactRqd", 0.0},
          {"LWCNE", 4.0960001945495605},
          {"LWCME", 6.840000152587891},
          {"LWCAbsProt", 0.20480000972747803},
          {"LWCMP", 0.20480000972747803},
          {"CowSurfaceArea", 4.349658012390137},
          {"NERqdWoutStress", 28.588624954223633},
          {"FeedRqdWoutStress", 4.204209327697754},
          {"NEInDiet", 85.12190246582031},
          {"NEWithStress", 28.588624954223633},
          {"MetabolicFecalProtein", 630.0},
          {"MPRqd", 713.7744140625},
          {"soluPRqd", 4.0},
          {"MEMammogenesis", 0.0},
          {"MPMammogenesis", 0.0},
          {"SWG", 0.7680000066757202},
          {"NEGainRqd", 10.555516242980957},
          {"ProteinGain", 17.144603729248047},
          {"MPGainRqd", 234.48117065429688},
          {"TotMPRqd", 1153.0555419921875},
          {"UreaCost", 7.5310378074646},
          {"MERqd", 52.90980911254883},
          {"MEGainRqd", 26.51152801513672},
          {"TotMERqd", 108.04673767089844},
          {"DaystoChange1CS", 17.967811584472656},
          {"ReserveWG", 2.958737373352051},
          {"MEPregAvail", 207.09019470214844},
          {"MPPregAvail", 1886.2255859375},
          {"MELactAvail", 207.09019470214844},
          {"MPLactAvail", 1886.2255859375},
          {"MEGainAvail", 207.09019470214844},
          {"MPGainAvail", 1886.2255859375},
          {"MEGainDiff", 180.57867431640625},
          {"MPGainDiff", 1651.744384765625}}},
        {"dry cow",
         [](Scenario& s) { s.animal = fixtures::DryCow(); },
         {{"EQSW", 478.0},
          {"PredictedDryMatter", 13.392959594726562},
          {"OptimumDailyGain", 0.0},
          {"RateOfDailyGain", 0.0},
          {"GrowthProteinEffFactor", 28.908000946044922},
          {"NPPregRqd", 92.11556243896484},
          {"NEPregRqd", 2.9112720489501953},
          {"MEPregRqd", 20.7947998046875},
          {"MPPregRqd", 279.1380615234375},
          {"ADGPreg", 635.4444580078125},
          {"PregnancyWeight", 48.972225189208984},
          {"MELactRqd", 0.0},
          {"MPLactRqd", 0.0},
          {"LWCNE", 0.0},
          {"LWCME", 0.0},
          {"LWCAbsProt", 0.0},
          {"LWCMP", 0.0},
          {"CowSurfaceArea", 7.056346893310547},
          {"NERqdWoutStress", 47.39588165283203},
          {"FeedRqdWoutStress", 6.969982624053955},
          {"NEInDiet", 115.80412292480469},
          {"NEWithStress", 47.39588165283203},
          {"MetabolicFecalProtein", 630.0},
          {"MPRqd", 751.23828125},
          {"soluPRqd", 4.0},
          {"MEMammogenesis", 0.0},
          {"MPMammogenesis", 0.0},
          {"SWG", 0.0},
          {"NEGainRqd", 0.0},
          {"ProteinGain", 0.0},
          {"MPGainRqd", 0.0},
          {"TotMPRqd", 1030.3763427734375},
          {"UreaCost", 8.130703926086426},
          {"MERqd", 83.36225891113281},
          {"MEGainRqd", 0.0},
          {"TotMERqd", 104.15705871582031},
          {"DaystoChange1CS", 27.96019744873047},
          {"ReserveWG", 3.7388010025024414},
          {"MEPregAvail", 176.6377410888672},
          {"MPPregAvail", 1848.76171875},
          {"MELactAvail", 155.8429412841797},
          {"MPLactAvail", 1569.6236572265625},
          {"MEGainAvail", 155.8429412841797},
          {"MPGainAvail", 1569.6236572265625},
          {"MEGainDiff", 155.8429412841797},
          {"MPGainDiff", 1569.6236572265625}}},
        {"heifer in the cold, wet and windy, with an ionophore",
         [](Scenario& s) {
             s.animal = fixtures::GrowingHeifer();
             // The warm previous period lowers NERqdWoutStress from 28.59 to 27.60, while the
             // present cold raises NEWithStress to 35.50. Only the second enters MERqd;
             // FeedRqdWoutStress and NEInDiet keep to the value without stress.
             Set(s.environment, {{"CurrentTemperature", -15},
                                 {"PreviousTemperature", 25},
                                 {"PreviousHumidity", 70},
                                 {"WindSpeed", 20},
                                 {"HairCoat", 2},
                                 {"Hide", 1}});
             // The ionophore factor covers the urea cost as well: (35.504 / 0.63 + 7.531) x 0.88 =
             // 56.22 MJ.
             s.management.Ionophore = 1;
             // A smaller supply than the default: 120 - 56.22 leaves 63.78 MJ, and 9 kg less the
             // 4.059 kg for maintenance, at 4.3 MJ per kg, gives the NEInDiet of 21.25.
             s.diet.SumOfME = 120;
             s.diet.SumOfDryMatter = 9000;
         },
         {{"EQSW", 239.0},
          {"PredictedDryMatter", 8.678671836853027},
          {"DMIpForHeiferLP", 8.95211410522461},
          {"OptimumDailyGain", 0.4009433388710022},
          {"RateOfDailyGain", 800.0},
          {"GrowthProteinEffFactor", 56.15399932861328},
          {"NPPregRqd", 0.0},
          {"NEPregRqd", 0.0},
          {"MEPregRqd", 0.0},
          {"MPPregRqd", 0.0},
          {"ADGPreg", 0.0},
          {"MELactRqd", 0.0},
          {"MPLactRqd", 0.0},
          {"LWCNE", 4.0960001945495605},
          {"LWCME", 6.840000152587891},
          {"LWCAbsProt", 0.20480000972747803},
          {"LWCMP", 0.20480000972747803},
          {"CowSurfaceArea", 4.349658012390137},
          {"NERqdWoutStress", 27.602251052856445},
          {"FeedRqdWoutStress", 4.059154510498047},
          {"NEInDiet", 21.245635986328125},
          {"NEWithStress", 35.50421905517578},
          {"MetabolicFecalProtein", 630.0},
          {"MPRqd", 713.7744140625},
          {"soluPRqd", 4.0},
          {"MEMammogenesis", 0.0},
          {"MPMammogenesis", 0.0},
          {"SWG", 0.7680000066757202},
          {"NEGainRqd", 10.555516242980957},
          {"ProteinGain", 17.144603729248047},
          {"MPGainRqd", 234.48117065429688},
          {"TotMPRqd", 1153.0555419921875},
          {"UreaCost", 7.5310378074646},
          {"MERqd", 56.22050857543945},
          {"MEGainRqd", 26.51152801513672},
          {"TotMERqd", 111.35743713378906},
          {"DaystoChange1CS", 93.30399322509766},
          {"ReserveWG", -0.4794047772884369},
          {"MEPregAvail", 63.77949142456055},
          {"MPPregAvail", 1886.2255859375},
          {"MELactAvail", 63.77949142456055},
          {"MPLactAvail", 1886.2255859375},
          {"MEGainAvail", 63.77949142456055},
          {"MPGainAvail", 1886.2255859375},
          {"MEGainDiff", 37.26796340942383},
          {"MPGainDiff", 1651.744384765625}}},
        {"cow in the heat, early pregnant and losing weight",
         [](Scenario& s) {
             // The weight loss lowers the totals. LWCMP of -0.09375 kg takes 93.75 g off, so
             // TotMPRqd is 746.72 + 1615.38 + 10.59 - 93.75 = 2278.95. LWCME is in Mcal, so -4.125
             // x 4.185 = -17.26 MJ goes into TotMERqd. Day 100 is early pregnancy, hence a
             // requirement but no gain or weight of the calf.
             Set(s.animal, {{"DaysPregnant", 100}, {"LiveWeightChange", -0.5}, {"FleshCondition", 300}});
             Set(s.environment, {{"CurrentTemperature", 32},
                                 {"CurrentHumidity", 70},
                                 {"PreviousTemperature", 30},
                                 {"MinNightTemp", 22}});
         },
         {{"EQSW", 456.9117736816406},
          {"PredictedDryMatter", 17.912975311279297},
          {"OptimumDailyGain", 0.009210526011884212},
          {"RateOfDailyGain", 9.210526466369629},
          {"GrowthProteinEffFactor", 31.312057495117188},
          {"NPPregRqd", 5.296741962432861},
          {"NEPregRqd", 0.16840457916259766},
          {"MEPregRqd", 1.2954199314117432},
          {"MPPregRqd", 10.593483924865723},
          {"ADGPreg", 0.0},
          {"PregnancyWeight", 0.0},
          {"MELactRqd", 164.0428466796875},
          {"MPLactRqd", 1615.3846435546875},
          {"LWCNE", -2.4600000381469727},
          {"LWCME", -4.125},
          {"LWCAbsProt", -0.09375},
          {"LWCMP", -0.09375},
          {"CowSurfaceArea", 6.71453857421875},
          {"NERqdWoutStress", 42.813358306884766},
          {"FeedRqdWoutStress", 6.296082019805908},
          {"NEInDiet", 120.38664245605469},
          {"NEWithStress", 55.93586349487305},
          {"MetabolicFecalProtein", 630.0},
          {"MPRqd", 746.7225341796875},
          {"soluPRqd", 4.0},
          {"MEMammogenesis", 0.0},
          {"MPMammogenesis", 0.0},
          {"SWG", 0.0},
          {"NEGainRqd", 0.0},
          {"ProteinGain", 0.0},
          {"MPGainRqd", 0.0},
          {"TotMPRqd", 2278.95068359375},
          {"UreaCost", 2.0275721549987793},
          {"MERqd", 90.81465911865234},
          {"MEGainRqd", 0.0},
          {"TotMERqd", 238.88980102539062},
          {"DaystoChange1CS", 82.24195861816406},
          {"ReserveWG", 1.4035143852233887},
          {"MEPregAvail", 169.18533325195312},
          {"MPPregAvail", 1853.2774658203125},
          {"MELactAvail", 167.88990783691406},
          {"MPLactAvail", 1842.6839599609375},
          {"MEGainAvail", 3.8470611572265625},
          {"MPGainAvail", 227.29931640625},
          {"MEGainDiff", 3.8470611572265625},
          {"MPGainDiff", 227.29931640625},
          {"MilkBalance", 0.8208047151565552}}},
        {"dry cow close to calving",
         [](Scenario& s) {
             s.animal = fixtures::DryCow();
             // So close to calving, predicted intake drops to 0.8 of the dry cow's, 10.71 instead
             // of 13.39 kg, and mammogenesis sets in. Its 4.07 MJ and 276.74 g make up the whole
             // gain requirement, since SWG stays 0.
             s.animal.DaysPregnant = 270;
         },
         {{"EQSW", 478.0},
          {"PredictedDryMatter", 10.714367866516113},
          {"OptimumDailyGain", 0.0},
          {"RateOfDailyGain", 0.0},
          {"GrowthProteinEffFactor", 28.908000946044922},
          {"NPPregRqd", 111.89556121826172},
          {"NEPregRqd", 3.2927768230438232},
          {"MEPregRqd", 23.519834518432617},
          {"MPPregRqd", 339.07745361328125},
          {"ADGPreg", 635.4444580078125},
          {"PregnancyWeight", 68.03556060791016},
          {"MELactRqd", 0.0},
          {"MPLactRqd", 0.0},
          {"LWCNE", 0.0},
          {"LWCME", 0.0},
          {"LWCAbsProt", 0.0},
          {"LWCMP", 0.0},
          {"CowSurfaceArea", 7.056346893310547},
          {"NERqdWoutStress", 47.39588165283203},
          {"FeedRqdWoutStress", 6.969982624053955},
          {"NEInDiet", 115.80412292480469},
          {"NEWithStress", 47.39588165283203},
          {"MetabolicFecalProtein", 630.0},
          {"MPRqd", 751.23828125},
          {"soluPRqd", 4.0},
          {"MEMammogenesis", 4.073075294494629},
          {"MPMammogenesis", 276.7400207519531},
          {"SWG", 0.0},
          {"NEGainRqd", 0.0},
          {"ProteinGain", 0.0},
          {"MPGainRqd", 276.7400207519531},
          {"TotMPRqd", 1367.0557861328125},
          {"UreaCost", 6.484987258911133},
          {"MERqd", 81.71654510498047},
          {"MEGainRqd", 4.073075294494629},
          {"TotMERqd", 109.30945587158203},
          {"DaystoChange1CS", 28.916210174560547},
          {"ReserveWG", 3.6151907444000244},
          {"MEPregAvail", 178.283447265625},
          {"MPPregAvail", 1848.76171875},
          {"MELactAvail", 154.76361083984375},
          {"MPLactAvail", 1509.684326171875},
          {"MEGainAvail", 154.76361083984375},
          {"MPGainAvail", 1509.684326171875},
          {"MEGainDiff", 150.69053649902344},
          {"MPGainDiff", 1232.9443359375}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        c.setup(s);
        s.Run();
        // The element name serves both for the lookup and as the label of a failure. Elements a
        // scenario does not list are not checked.
        for (const auto& [name, value] : c.expected) ExpectClose(Element(s.diet, name), value, name, 1e-5);
    }
}

TEST(MaintenanceGrowth, BodyWeightZeroIsTakenAsOneKilogram) {
    Scenario s;
    s.animal.CurrentWeight = 0;
    s.environment.PreviousTemperature = 20;  // acclimatisation term (88.426 - 15.7 + 4.64 - 77) / 1000
    s.Run();
    ExpectClose(s.diet.CowSurfaceArea, 0.09, "surface area of 1 kg");
    // Metabolic weight 1; the activity term works on the unshrunk weight of 0.
    ExpectClose(s.diet.NERqdWoutStress, (0.073 + 0.000366) * 4.185, "maintenance energy");
    // 630 is the metabolic fecal protein, which does not depend on weight; the other two terms add
    // 2.95 / 0.67 = 4.40 g.
    ExpectClose(s.diet.MPRqd, 630 + (0.2 + 2.75) / 0.67, "maintenance protein");
    // A NaN or infinity from an earlier stage would carry through to these two, so they stand for
    // the whole chain.
    EXPECT_TRUE(std::isfinite(s.diet.NEWithStress));
    EXPECT_TRUE(std::isfinite(s.diet.TotMERqd));
}

// Cows and heifers follow different rules. For a cow, NEInDiet is all the energy eaten less
// maintenance and may go negative: 34 - 44.73 = -10.73 MJ at 5 kg. For a heifer the feed for
// maintenance is taken off in kg, the rest counts at 4.3 MJ per kg, and a shortage gives 0. At 24
// kg she has 24 - 4.204 = 19.796 kg left, worth 85.12 MJ.
TEST(MaintenanceGrowth, DryMatterBeyondMaintenance) {
    struct Case {
        const char* what;
        Animal animal;
        float dryMatter;
        double neInDiet;
    };
    // Cow: 44.728222 MJ maintenance at 6.8 MJ/kg leaves 5 - 6.577680 kg, worth 5 x 6.8 - 44.728222 MJ.
    const Case cases[] = {
        {"cow short of maintenance gets a negative value", fixtures::LactatingCow(), 5000,
         5 * 6.8 - 44.728222},
        {"cow beyond maintenance", fixtures::LactatingCow(), 24000, 24 * 6.8 - 44.728222},
        {"heifer short of maintenance gets none", fixtures::GrowingHeifer(), 1000, 0},
        {"heifer beyond maintenance counts gain energy", fixtures::GrowingHeifer(), 24000,
         (24 - 28.588625 / 6.8) * 4.3},
    };
    for (const auto& c : cases) {
        Scenario s;
        s.animal = c.animal;
        s.diet.SumOfDryMatter = c.dryMatter;
        s.Run();
        ExpectClose(s.diet.NEInDiet, c.neInDiet, c.what, 1e-5);
    }
}

// Urea cost adds two nitrogen surpluses, each counted only when positive: BactNBalance less
// RecycledAmmonia, and 16 % of the protein supplied above TotMPRqd. The first case gives 15 +
// (2000 - 1700) x 0.16 = 63 g, and 63 x 0.0073 x 4.185 = 1.92 MJ. Mammogenesis raises TotMPRqd to
// 1976.74 and so shrinks the second surplus to 3.72 g. A shortage on one side must not offset a
// surplus on the other.
TEST(MaintenanceGrowth, GainAndUreaCost) {
    struct Case {
        const char* what;
        float averageDailyGain, mpMammogenesis, bactNBalance, recycledAmmonia, sumOfMP;
        double mpGainRqd, ureaCost;
    };
    // MPRqd 700 + MPLactRqd 1000 = TotMPRqd 1700 when there is no gain.
    const Case cases[] = {
        {"no gain: no gain protein; both nitrogen surpluses cost urea", 0, 0, 40, 25, 2000, 0,
         63 * 0.0073 * 4.185},
        {"no gain but mammogenesis", 0, 276.74002f, 40, 25, 2000, 276.74002,
         (15 + (2000 - 1976.74002) * 0.16) * 0.0073 * 4.185},
        {"rumen nitrogen short: only the protein surplus", 0, 0, 20, 25, 2000, 0, 48 * 0.0073 * 4.185},
        {"protein short: only the rumen surplus", 0, 0, 40, 25, 1500, 0, 15 * 0.0073 * 4.185},
        {"both short: no cost", 0, 0, 20, 25, 1500, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = fixtures::GrowingHeifer();
        a.AverageDailyGain = c.averageDailyGain;
        DietResult d = reqtest::SuppliedDiet();
        d.EQSW = 400;
        // Set although the animal gains nothing: growth has to follow AverageDailyGain, so an
        // optimum above 0 may not produce any SWG.
        d.OptimumDailyGain = 0.5f;
        d.GrowthProteinEffFactor = 37.8f;
        // Maintenance and milk protein are given directly, as the stages that work them out do not
        // run here. The growth stage adds them to its own gain requirement before it looks for a
        // surplus.
        d.MPRqd = 700;
        d.MPLactRqd = 1000;
        d.MPMammogenesis = c.mpMammogenesis;
        d.BactNBalance = c.bactNBalance;
        d.RecycledAmmonia = c.recycledAmmonia;
        d.SumOfMP = c.sumOfMP;
        vkt::CalcGrowthRequirements(a, fixtures::HousedManagement(), d);
        EXPECT_EQ(d.SWG, 0);
        EXPECT_EQ(d.NEGainRqd, 0);
        EXPECT_EQ(d.ProteinGain, 0);
        ExpectClose(d.MPGainRqd, c.mpGainRqd, "MPGainRqd");
        ExpectClose(d.UreaCost, c.ureaCost, "UreaCost");
    }
}

// Traces the growth chain for one animal. The energy comes to about 15.53 MJ or 3.71 Mcal, which
// is 4.83 Mcal per kg of gain. The protein share is then (268 - 4.83 x 29.4) x 0.1 = 12.59 %, and
// 12.59 % of 768 g at an efficiency of 0.378 needs about 256 g of MP. More energy per kg of gain
// means fatter gain and less protein in it.
TEST(MaintenanceGrowth, GrowthOfAHeifer) {
    // 800 g a day at an equivalent weight of 400 kg: SWG 0.768, empty gain 0.734208, EQEBW 356.4.
    Animal a = fixtures::GrowingHeifer();
    DietResult d = reqtest::SuppliedDiet();
    d.EQSW = 400;
    d.GrowthProteinEffFactor = 37.8f;
    vkt::CalcGrowthRequirements(a, fixtures::HousedManagement(), d);
    const double ne = std::pow(0.734208, 1.097) * std::pow(356.4, 0.75) * 0.0635 * 4.185;
    // The factor 0.23894863 is 1 / 4.185 and takes the energy back from MJ to Mcal, the unit that
    // 29.4 applies to.
    const double proteinGain = (268 - ne * 0.23894863 / 0.768 * 29.4) * 0.1;
    ExpectClose(d.SWG, 0.768, "SWG");
    ExpectClose(d.NEGainRqd, ne, "NEGainRqd");
    ExpectClose(d.ProteinGain, proteinGain, "ProteinGain");
    ExpectClose(d.MPGainRqd, proteinGain * 0.01 * 768 / 0.378, "MPGainRqd");
}

// The cow is the control: her ratio must be exactly 1, since the cut applies to type 1 only. The
// ratio is taken on MERqd, urea cost included, so it would not be 0.88 if only the maintenance
// part were cut.
TEST(MaintenanceGrowth, IonophoreCutsTheHeifersMaintenanceEnergyByTwelvePerCent) {
    for (const Animal& animal : {fixtures::GrowingHeifer(), fixtures::LactatingCow()}) {
        DietResult without = reqtest::SuppliedDiet();
        without.NEWithStress = 30;
        without.EQSW = 400;
        without.GrowthProteinEffFactor = 37.8f;
        // Copied before the first call, because the stage writes its results into the record it
        // reads from. Both runs thus start from the same input.
        DietResult with = without;
        Management m = fixtures::HousedManagement();
        vkt::CalcGrowthRequirements(animal, m, without);
        m.Ionophore = 1;
        vkt::CalcGrowthRequirements(animal, m, with);
        const double expected = animal.AnimalType == 1 ? 0.88 : 1.0;
        ExpectClose(with.MERqd / without.MERqd, expected, "MERqd ratio", 1e-6);
    }
}

// FleshCondition is a hundred times the score and is cut down to a whole score, so 850 counts as 8
// and 150 as 1. The balance is turned into Mcal, scaled by an efficiency, and then divided into
// the energy of one score for the days, or by 0.5381 x score + 3.2855 for the kg. First case: 20 /
// 4.185 x 0.75 = 3.584 Mcal a day, so 535.47 takes 149.4 days, and 3.584 / 5.976 is 0.60 kg a day.
TEST(MaintenanceGrowth, BodyCondition) {
    struct Case {
        const char* what;
        int32_t animalType;
        // Energies are in MJ except lwcME, which is in Mcal and is taken off the balance after the
        // conversion. For the heifer 10 / 4.185 - 1.0 = 1.389, times 0.6 and divided by 6.5141
        // gives 0.128 kg.
        float weight, fleshCondition, sumOfME, totMERqd, lwcME;
        double days, reserveGain;
    };
    // Lactating cow of 600 kg at score 5: empty body 490.176 kg; to gain a score takes E(7) - E(5)
    // = 535.47 Mcal, to lose one E(5) - E(3) = 450.54 Mcal.
    const Case cases[] = {
        {"cow in positive balance", 2, 600, 500, 250, 230, 0, 535.47153 / (4.7789726 * 0.75),
         4.7789726 * 0.75 / 5.976},
        {"cow in negative balance", 2, 600, 500, 200, 230, 0, 450.54418 / (7.1684589 * 0.7853659),
         -7.1684589 * 0.7853659 / 5.976},
        {"heifer gaining reserves", 1, 400, 600, 150, 140, 1.0, 452.76126, 0.12798265},
        {"dry cow at score 8 gains towards 9", 3, 700, 850, 200, 180, 0, 107.93146, 0.37776947},
        {"score 1 has nothing to lose", 3, 700, 150, 150, 180, 0, 0,
         -7.1684589 * 0.6 / (1 * 0.5381 + 3.2855)},
        {"balance exactly 0", 2, 600, 500, 230, 230, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = fixtures::LactatingCow();
        a.AnimalType = c.animalType;
        a.CurrentWeight = c.weight;
        a.FleshCondition = c.fleshCondition;
        DietResult d = fixtures::ClearedDiet();
        d.SumOfME = c.sumOfME;
        d.TotMERqd = c.totMERqd;
        d.LWCME = c.lwcME;
        vkt::CalcBodyCondition(a, d);
        ExpectClose(d.DaystoChange1CS, c.days, "DaystoChange1CS", 1e-5);
        ExpectClose(d.ReserveWG, c.reserveGain, "ReserveWG", 1e-5);
    }
}

// Each Avail element is what remains before its own purpose is charged, so the order maintenance,
// pregnancy, lactation, gain is part of the result. For protein it runs 2600 - 750 = 1850, - 280 =
// 1570, - 1200 = 370, and - 150 leaves the MPGainDiff of 220.
TEST(MaintenanceGrowth, SupplyLeftForProduction) {
    struct Case {
        const char* what;
        int32_t animalType;
        float meLactRqd;
        bool writesMilkBalance;
    };
    const Case cases[] = {
        {"lactating cow", 2, 150, true},
        {"lactating cow with no lactation requirement", 2, 0, false},
        {"dry cow", 3, 150, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = fixtures::LactatingCow();
        a.AnimalType = c.animalType;
        DietResult d = fixtures::ClearedDiet();
        d.SumOfME = 260;
        d.SumOfMP = 2600;
        d.MERqd = 70;
        d.MPRqd = 750;
        d.MEPregRqd = 20;
        d.MPPregRqd = 280;
        d.MELactRqd = c.meLactRqd;
        d.MPLactRqd = 1200;
        d.MEGainRqd = 10;
        d.MPGainRqd = 150;
        // A marker for the cases that must not write it. The milk balance divides by MELactRqd, so
        // it is left alone when that is 0, and for a dry cow even when a requirement is present.
        d.MilkBalance = 123;
        vkt::CalcAvailableForProduction(a, d);
        EXPECT_FLOAT_EQ(d.MEPregAvail, 190);
        EXPECT_FLOAT_EQ(d.MPPregAvail, 1850);
        EXPECT_FLOAT_EQ(d.MELactAvail, 170);
        EXPECT_FLOAT_EQ(d.MPLactAvail, 1570);
        EXPECT_FLOAT_EQ(d.MEGainAvail, 170 - c.meLactRqd);
        EXPECT_FLOAT_EQ(d.MPGainAvail, 370);
        EXPECT_FLOAT_EQ(d.MEGainDiff, 160 - c.meLactRqd);
        EXPECT_FLOAT_EQ(d.MPGainDiff, 220);
        // 10 MJ left after everything, at 150 MJ for 35 kg of milk.
        EXPECT_FLOAT_EQ(d.MilkBalance, c.writesMilkBalance ? 10 * 35 / 150.0f : 123);
    }
}

}  // namespace
