// The animal window's rules without the window: the checks of a typed value and of confirming,
// the units, the weight change and gain, the milk protein pair and the type-change defaults.
#include <gtest/gtest.h>

#include <string>

#include "calc_fixtures.h"
#include "inputs/animal_rules.h"

namespace {

// The defaults describe a lactating cow (type 2) whose window shows 650 and 680 kg, so a test row
// names just what it changes. The two weights are the figures on screen, because a typed weight is
// compared with the other one as shown. A heifer's row passes type 1 as the third argument.
AnimalEditContext Metric(double shownCurrent = 650, double shownMature = 680, int32_t type = 2) {
    AnimalEditContext c;
    c.Imperial = false;
    c.AnimalType = type;
    c.ShownCurrentWeight = shownCurrent;
    c.ShownMatureWeight = shownMature;
    return c;
}

// Built on the metric context, so the type stays 2. The weights have to be given in pounds as the
// window would show them: 680 kg times 2.205 is 1499.4 lb.
AnimalEditContext Imperial(double shownCurrent = 1433.3, double shownMature = 1499.4) {
    AnimalEditContext c = Metric(shownCurrent, shownMature);
    c.Imperial = true;
    return c;
}

// The rows fix three outcomes: a value taken as typed, a value moved to a limit and then taken,
// and a value refused with a message. They also fix an order: 30 kg typed beside a mature weight
// of 40 kg is raised to 45 and accepted, although 45 is above 40, while 700 beside 650 is refused.
TEST(AnimalEditChecks, RaiseLowerOrRefuseByCell) {
    struct Case {
        const char* what;
        int grid, row, col;
        double typed;
        AnimalEditContext context;
        int message;   // -1: accepted
        double value;  // the value taken when accepted
    };
    // The two contexts differ in the tick alone, because a weight change of 0 is refused with the
    // default gain off and accepted with it on.
    AnimalEditContext unticked = Metric();
    AnimalEditContext ticked = Metric();
    ticked.DefaultGainTicked = true;
    const Case cases[] = {
        {"age of 2 becomes 3", kDescriptionGrid, 1, 1, 2, Metric(), -1, 3},
        {"first calving age of 12 becomes 15", kDescriptionGrid, 2, 1, 12, Metric(), -1, 15},
        {"calving interval of 8 becomes 9", kDescriptionGrid, 3, 1, 8, Metric(), -1, 9},
        {"score of 7 becomes 5", kDescriptionGrid, 8, 1, 7, Metric(), -1, 5},
        {"score of 0.5 becomes 1", kDescriptionGrid, 8, 1, 0.5, Metric(), -1, 1},
        {"an age above the lowest stays", kDescriptionGrid, 1, 1, 3.5, Metric(), -1, 3.5},
        {"metric current weight 30 becomes 45 even above the mature 40", kDescriptionGrid, 4, 1, 30,
         Metric(650, 40), -1, 45},
        {"current weight 700 above the mature 650 shown", kDescriptionGrid, 4, 1, 700, Metric(600, 650),
         kMsgAboveMature, 0},
        {"current weight equal to the mature weight", kDescriptionGrid, 4, 1, 650, Metric(600, 650), -1, 650},
        {"metric mature weight 60 becomes 67", kDescriptionGrid, 5, 1, 60, Metric(), -1, 67},
        {"mature weight below the current 650 shown", kDescriptionGrid, 5, 1, 600, Metric(650, 680),
         kMsgBelowCurrent, 0},
        {"imperial current weight 80 becomes 99", kDescriptionGrid, 4, 1, 80, Imperial(), -1, 99},
        {"imperial current weight 120 stays", kDescriptionGrid, 4, 1, 120, Imperial(), -1, 120},
        {"imperial mature weight 100 becomes 147", kDescriptionGrid, 5, 1, 100, Imperial(), -1, 147},
        {"a heifer's live-weight change is 0", kDescriptionGrid, 9, 1, 0.3, Metric(650, 680, 1), -1, 0},
        {"a cow's live-weight change stays", kDescriptionGrid, 9, 1, -0.3, Metric(), -1, -0.3},
        {"lactation number 0", kDescriptionGrid, 0, 1, 0, Metric(), kMsgNoLactation, 0},
        {"lactation number 3", kDescriptionGrid, 0, 1, 3, Metric(), -1, 3},
        {"calf birth weight 0 stays", kDescriptionGrid, 6, 1, 0, Metric(), -1, 0},
        {"calf birth weight below 0", kDescriptionGrid, 6, 1, -5, Metric(), kMsgNotANumber, 0},
        {"days pregnant below 0", kDescriptionGrid, 7, 1, -1, Metric(), kMsgNotANumber, 0},
        {"days pregnant 0 stays", kDescriptionGrid, 7, 1, 0, Metric(), -1, 0},
        {"days in milk below 0", kMilkGrid, 3, 2, -10, Metric(), kMsgNotANumber, 0},
        {"milk price below 0", kMilkGrid, 1, 1, -0.01, Metric(), kMsgNotANumber, 0},
        {"butterfat below 0", kMilkGrid, 2, 2, -3.5, Metric(), kMsgNotANumber, 0},
        {"milk protein below 0", kMilkGrid, 4, 2, -3, Metric(), kMsgNotANumber, 0},
        {"a weight loss typed as the weight change stays", kTypeGrid, 1, 2, -0.5, unticked, -1, -0.5},
        {"an age below 0 becomes 3", kDescriptionGrid, 1, 1, -4, Metric(), -1, 3},
        {"milk production 0 in the first value column", kMilkGrid, 0, 1, 0, Metric(), kMsgNoMilk, 0},
        {"milk production below 0 in the second", kMilkGrid, 0, 2, -1, Metric(), kMsgNoMilk, 0},
        {"milk production 38.5", kMilkGrid, 0, 1, 38.5, Metric(), -1, 38.5},
        {"butterfat 0 is not checked", kMilkGrid, 2, 1, 0, Metric(), -1, 0},
        {"weight change 0 with the default gain off", kTypeGrid, 1, 2, 0, unticked, kMsgWeightChangeZero, 0},
        {"weight change 0 with the default gain on", kTypeGrid, 1, 2, 0, ticked, -1, 0},
        {"days pregnant beyond a long integer", kDescriptionGrid, 7, 1, 3e9, Metric(), kMsgOverflow, 0},
        {"days in milk beyond a long integer", kMilkGrid, 3, 2, -3e9, Metric(), kMsgOverflow, 0},
        {"an age beyond a single", kDescriptionGrid, 1, 1, 1e39, Metric(), kMsgOverflow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AnimalEditVerdict verdict = CheckAnimalEdit(c.grid, c.row, c.col, c.typed, c.context);
        // An accepted value carries message -1, so a negative message in the row stands for
        // acceptance. For a refused value the row's 0 is a filler and the verdict's value is not
        // compared.
        EXPECT_EQ(verdict.Accepted, c.message < 0);
        EXPECT_EQ(verdict.Message, c.message);
        if (c.message < 0) {
            EXPECT_DOUBLE_EQ(verdict.Value, c.value);
        }
    }
}

// The rows vary the type, the default gain, the milk, the lactation number and the gain. Heifers
// and dry cows pass without milk or lactation number, while a gain of 0 with the default off is
// refused for a heifer as well as for a cow.
TEST(AnimalConfirmChecks, TheFirstFailureAndItsCell) {
    struct Case {
        const char* what;
        int32_t type;
        int16_t defaultGain;
        float milk;
        int32_t lactation;
        float gain;
        AnimalConfirmVerdict expected;
    };
    // A verdict made without arguments is the passing one, so the rows that expect success share
    // it.
    const AnimalConfirmVerdict pass;
    const Case cases[] = {
        {"default gain, heifer without milk", 1, -1, 0, 0, 0, pass},
        {"default gain, dry cow without milk", 3, -1, 0, 0, 0, pass},
        {"default gain, lactating cow without milk", 2, -1, 0, 2, 0, {kMsgNoMilk, kMilkGrid, 0, 1}},
        {"default gain, lactating cow with milk and lactation 0",
         2,
         -1,
         30,
         0,
         0,
         {kMsgNoLactation, kDescriptionGrid, 0, 1}},
        {"default gain, lactating cow with milk and lactation 2", 2, -1, 30, 2, 0, pass},
        {"own gain of 0, heifer", 1, 0, 0, 0, 0, {kMsgWeightChangeZero, kTypeGrid, 1, 2}},
        {"own gain of 0, lactating cow", 2, 0, 30, 2, 0, {kMsgWeightChangeZero, kTypeGrid, 1, 2}},
        {"own gain above 0, lactating cow", 2, 0, 30, 2, 200, pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a complete cow and overwriting five fields keeps the other fields from
        // deciding the verdict.
        Animal a = fixtures::LactatingCow();
        a.AnimalType = c.type;
        a.DefaultLWC.Value = c.defaultGain;
        a.MilkProduction = c.milk;
        a.LactationNumber = c.lactation;
        a.AverageDailyGain = c.gain;
        const AnimalConfirmVerdict v = CheckAnimalConfirm(a);
        EXPECT_EQ(v.Passed(), c.expected.Passed());
        EXPECT_EQ(v.Message, c.expected.Message);
        // The grid, row and column tell the window which cell to select, so they have a meaning
        // only when a check failed.
        if (!v.Passed()) {
            EXPECT_EQ(v.Grid, c.expected.Grid);
            EXPECT_EQ(v.Row, c.expected.Row);
            EXPECT_EQ(v.Col, c.expected.Col);
        }
    }
}

TEST(AnimalUnits, WeightsGainsScoresAndProtein) {
    // Pounds become kilograms by the factor 0.45351472: 99 times that is 44.898. In metric units
    // the number passes through unchanged.
    EXPECT_NEAR(StoredWeight(99, true), 44.898, 5e-4);
    EXPECT_FLOAT_EQ(StoredWeight(99, false), 99);
    EXPECT_NEAR(ShownWeight(604.9886f, true), 1334.0, 0.05);
    // Below 45 kg the current weight shows as 45 kg, or 99.225 lb.
    EXPECT_FLOAT_EQ(ShownCurrentWeight(30, false), 45);
    EXPECT_FLOAT_EQ(ShownCurrentWeight(30, true), 99.225f);
    EXPECT_FLOAT_EQ(ShownCurrentWeight(300, false), 300);
    // A price per lb is the price per kg over 2.205; a typed one goes back over 0.45351472.
    EXPECT_NEAR(ShownMilkPrice(0.441f, true), 0.2, 1e-6);
    // The price is divided where a weight is multiplied: 0.2 per lb over 0.45351472 is 0.441 per
    // kg.
    EXPECT_NEAR(StoredMilkPrice(0.2f, true), 0.441, 1e-4);

    // The gain is in grams a day and the weight change is 0.96 of it: 0.8 / 0.96 * 1000 = 833.333.
    // In imperial units the same step is followed by the factor 0.45351472, which gives 377.93.
    EXPECT_NEAR(GainOfWeightChange(0.8f, false), 833.333, 1e-3);
    EXPECT_NEAR(GainOfWeightChange(0.8f, true), 377.93, 5e-3);
    // The way back multiplies by 0.96: 833.333 g is 0.8 kg, and 0.8 times 2.205 is 1.764 lb.
    EXPECT_NEAR(WeightChangeOfGain(833.333f, false), 0.8, 1e-6);
    EXPECT_NEAR(WeightChangeOfGain(833.333f, true), 1.764, 1e-4);

    // The stored condition runs from 100 at score 1 in steps of 200 per point, so 300 is score 2
    // and 800 is 4.5. Beyond the scale the result is cut: 1200 would be 6.5 and becomes 5, and
    // -500 would be -2 and becomes 1.
    EXPECT_FLOAT_EQ(ConditionScore(300), 2);
    EXPECT_FLOAT_EQ(ConditionScore(1200), 5);  // limited to the scale
    EXPECT_FLOAT_EQ(ConditionScore(-500), 1);
    EXPECT_FLOAT_EQ(FleshConditionOf(4.5f), 800);

    // The two conversions have to lead back to each other at two decimals, 3.12 to 2.90 and 2.90
    // to 3.12, or the pair would drift when the user types first one protein and then the other.
    EXPECT_NEAR(TrueProteinOf(3.12f), 2.90, 5e-5);
    EXPECT_NEAR(CrudeProteinOf(2.90f), 3.12, 5e-5);

    // Whole numbers round half to even.
    EXPECT_EQ(WholeNumber(2.5), 2);
    // Rounding halves up would give 4 here too, so it is the 2.5 above that tells the two rules
    // apart. The -0.6 below rules out cutting off the fraction, which would give 0.
    EXPECT_EQ(WholeNumber(3.5), 4);
    EXPECT_EQ(WholeNumber(-0.6), -1);
}

// Each row applies one type to the same cow. A new session takes the type's age, weight and days
// pregnant; an existing session keeps age and weight. The dry type sets 270 days in both and first
// puts the cow's own 120 aside in the kept value, which the lactating type of an existing session
// reads back.
TEST(AnimalTypeChange, DefaultsInNewAndExistingSessions) {
    // Each of these differs from the fixture cow's own milk values, so the comparison at the end
    // shows which set the record holds.
    const KeptMilkValues kept{31, 0.38f, 4.1f, 88, 3.3f, 3.07f};
    struct Case {
        const char* what;
        int32_t type;
        bool newSession;
        float age, weight;
        int32_t daysPregnant, keptAfter;
        bool milkFromKept;
    };
    // The cow starts at 40 months, 650 kg, 120 days pregnant, kept days pregnant 95.
    const Case cases[] = {
        {"heifer, new session", 1, true, 5, 149.6598f, 0, 95, false},
        {"heifer, existing session", 1, false, 40, 650, 120, 95, false},
        {"lactating, new session", 2, true, 37, 604.9886f, 0, 95, true},
        {"lactating, existing session: the kept days pregnant", 2, false, 40, 650, 95, 95, true},
        {"dry, new session", 3, true, 37, 604.9886f, 270, 120, false},
        {"dry, existing session", 3, false, 40, 650, 270, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animal a = fixtures::LactatingCow();
        a.DaysPregnant = 120;
        // The function may change this value, so each row starts again from 95. Only the dry rows
        // are expected to leave another number, the cow's 120.
        int32_t keptDays = 95;
        ApplyAnimalTypeDefaults(a, c.type, c.newSession, keptDays, kept);
        EXPECT_EQ(a.AnimalType, c.type);
        EXPECT_FLOAT_EQ(a.CurrentAge, c.age);
        EXPECT_FLOAT_EQ(a.CurrentWeight, c.weight);
        EXPECT_EQ(a.DaysPregnant, c.daysPregnant);
        EXPECT_EQ(keptDays, c.keptAfter);
        // For a heifer or a dry cow this rule leaves the record's milk as it was. Clearing the
        // milk is seen in the window's tests, not here.
        EXPECT_EQ(MilkValuesOf(a), c.milkFromKept ? kept : MilkValuesOf(fixtures::LactatingCow()));
    }
    // A heifer weighs 330.0 lb, a cow 1334.0 lb.
    EXPECT_NEAR(ShownWeight(149.6598f, true), 330.0, 0.05);
}

// One kept value is carried through the whole sequence, as the window carries it between type
// changes, so each step depends on the one before.
TEST(AnimalTypeChange, DaysPregnantSurviveTheDryDefault) {
    // Lactating with 120 days, then dry (270), then lactating again: 120.
    Animal a = fixtures::LactatingCow();
    a.DaysPregnant = 120;
    int32_t kept = 120;
    ApplyAnimalTypeDefaults(a, 3, false, kept, MilkValuesOf(a));
    EXPECT_EQ(a.DaysPregnant, 270);
    // Editing the dry cow's 270 keeps the 120 from before it.
    KeepDaysPregnantBeforeEdit(a, kept);
    // The record holds the dry cow's default 270 at this point. Keeping that number would lose the
    // 120 that the next change to lactating has to bring back.
    EXPECT_EQ(kept, 120);
    ApplyAnimalTypeDefaults(a, 2, false, kept, MilkValuesOf(a));
    EXPECT_EQ(a.DaysPregnant, 120);
    // Any other old value is kept before an edit.
    a.DaysPregnant = 150;
    KeepDaysPregnantBeforeEdit(a, kept);
    EXPECT_EQ(kept, 150);
}

TEST(AnimalTypes, TextsAndTypesOutsideTheList) {
    // The order of the texts gives the type number: the first is 1, the second 2, the third 3.
    const AnimalTypeTexts texts = {"Heifer", "Lactating", "Dry"};
    EXPECT_EQ(AnimalTypeOfText("Heifer", texts), 1);
    EXPECT_EQ(AnimalTypeOfText("Lactating", texts), 2);
    EXPECT_EQ(AnimalTypeOfText("Dry", texts), 3);
    // The comparison is case-sensitive, and a text that matches neither of the first two comes out
    // as 3.
    EXPECT_EQ(AnimalTypeOfText("lactating", texts), 3);  // the literal, as it stands
    // Numbers outside 1 to 3 are read as a lactating cow. Without that, a stored type such as
    // 1000000 would index far beyond the three texts.
    for (int32_t type : {0, 4, -1, 1000000}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(AnimalTypeText(texts, type), "Lactating");
        EXPECT_EQ(KnownAnimalType(type), 2);
    }
    EXPECT_EQ(AnimalTypeText(texts, 3), "Dry");
}

}  // namespace
