/*
 * Checks the growth schedule that leads an animal from its present weight to mature weight, and
 * the daily gain needed to reach the next target. ComputeHeiferGrowthTargets is tested on plain
 * numbers; BuildHeiferGrowthTargets is tested through the global animal, the session's units and a
 * grid. Both also report through a reference the stage in which the animal is off its target. The
 * grid tests therefore set the globals first and put them back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/growth_targets.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "records/globals.h"
#include "reset_globals.h"

namespace {

// With a mature weight of 600 and first calving at 24 months the targets are round numbers: 330,
// 510, 552, 576 and 600 kg, the last three one calving interval apart at 37, 50 and 63 months.
Animal Heifer(float age, float weight, int type = 1, float interval = 13) {
    Animal a{};
    a.AnimalType = type;
    a.CurrentAge = age;
    a.CurrentWeight = weight;
    a.MatureWeight = 600;
    a.FirstCalvingAge = 24;
    a.CalvingInterval = interval;
    return a;
}

TEST(HeiferGrowthTargets, GainToTheNextTargetAndTheOffTargetStage) {
    struct Case {
        const char* what;
        Animal animal;
        int16_t metric;
        double result;
        int16_t stage;  // after the call, from 0
    };
    // A month counts 30.4 days. The first heifer has 330 - 250 = 80 kg to gain in 4.7895 months,
    // or 145.6 days: 0.54945 kg a day. At 18 months the next target is 510 kg at 24 months, so 210
    // / 182.4 = 1.15132. Past the first calving age the heifer is still held to 510 kg, over one
    // month: -10 / 30.4 = -0.32895. Pounds are kilograms x 2.205.
    const Case cases[] = {
        {"heifer of 10 months at 250 kg", Heifer(10, 250), 6, 0.54945, 0},
        {"the same heifer at 400 kg is above its breeding target", Heifer(10, 400), 6, -0.48077, 1},
        {"heifer of 18 months at 300 kg is below the breeding target", Heifer(18, 300), 6, 1.15132, 2},
        {"heifer past its first calving age", Heifer(30, 520), 6, -0.32895, 0},
        {"lactating cow of 40 months at 560 kg", Heifer(40, 560, 2), 6, 0.05263, 0},
        {"a cow at 63 months or more needs no gain", Heifer(70, 600, 3), 6, 0, 0},
        {"English units give pounds per day", Heifer(10, 250), 7, 1.21154, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int16_t stage = 0;
        const GrowthTargets t = ComputeHeiferGrowthTargets(c.animal, c.metric, stage);
        EXPECT_NEAR(t.Result, c.result, 5e-5);
        EXPECT_EQ(stage, c.stage);
    }
}

TEST(HeiferGrowthTargets, ScheduleOfTheTenMonthHeifer) {
    int16_t stage = 0;
    const GrowthTargets t = ComputeHeiferGrowthTargets(Heifer(10, 250), 6, stage);
    // Breeding lies 280 days before first calving: 24 - 280 / 30.4 = 14.7895 months.
    const double ages[7] = {0, 10, 14.7895, 24, 37, 50, 63};
    const double weights[7] = {0, 250, 330, 510, 552, 576, 600};
    // Stage 2 runs from 330 to 510 kg in 280 days, 0.643 a day, and 0.96 of that is 0.617.
    const double shownGains[7] = {0, 0.527, 0.617, 0.102, 0.058, 0.058, 0};  // 0.96 x stage gain
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(t.TargetAge[k], ages[k], 1e-3) << k;
        EXPECT_NEAR(t.TargetWeight[k], weights[k], 1e-3) << k;
        EXPECT_NEAR(0.96 * t.StageGain[k], shownGains[k], 5e-4) << k;
    }

    const GrowthTargets pounds = ComputeHeiferGrowthTargets(Heifer(10, 250), 7, stage);
    const double lb[7] = {0, 551, 728, 1125, 1217, 1270, 1323};
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(std::round(pounds.TargetWeight[k]), lb[k], 0.5) << k;
}

TEST(HeiferGrowthTargets, OlderHeiferStartsItsFirstStageAtFiveMonths) {
    int16_t stage = 0;
    const GrowthTargets t = ComputeHeiferGrowthTargets(Heifer(18, 300), 6, stage);
    // The first target is a fixed starting point here, not the animal's own 18 months and 300 kg
    // as it is for the ten-month heifer.
    EXPECT_FLOAT_EQ(t.TargetAge[1], 5);
    EXPECT_NEAR(t.TargetWeight[1], 136.8, 1e-3);
}

TEST(HeiferGrowthTargets, NoCalvingIntervalStopsTheLaterStages) {
    int16_t stage = 0;
    const GrowthTargets t = ComputeHeiferGrowthTargets(Heifer(30, 700, 2, 0), 6, stage);
    // With an interval of 0 each later age is 24 + 0, so stages 3 to 5 last no time. Their gain
    // has to be 0, since dividing by their length would give an infinite or undefined number.
    for (int k = 3; k <= 6; ++k) EXPECT_FLOAT_EQ(t.TargetAge[k], 24) << k;
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(t.StageGain[k], 0) << k;
    EXPECT_EQ(stage, 0);  // no stage from 3 to 5 has an age range
    EXPECT_TRUE(std::isfinite(t.Result));
}

// The animal window's target grid from the session's animal, as texts with the user's separator.
class HeiferTargetGrid : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // The tests use 6 for metric units and 7 for English ones.
        g::CurrentSession.Metric = 6;
        g::DecimalSeparator = ",";
        grid.SetRows(8);
        grid.SetCols(6);
    }
    void TearDown() override {
        // The separator is put back so that a later test in the same process does not format
        // numbers with a comma.
        g::DecimalSeparator = ".";
        ResetGlobals();
    }

    // Rows 2 to 7, columns 1 to 5.
    std::vector<std::vector<std::string>> Rows() const {
        std::vector<std::vector<std::string>> rows;
        for (int r = kGrowthTargetFirstRow; r <= kGrowthTargetLastRow; ++r) {
            std::vector<std::string> row;
            for (int c = 1; c <= kGrowthTargetLastCol; ++c) row.push_back(grid.TextMatrix(r, c));
            rows.push_back(row);
        }
        return rows;
    }

    Grid grid;
};

TEST_F(HeiferTargetGrid, ShowsTheScheduleOfTheTenMonthHeifer) {
    g::Animal = Heifer(10, 250);
    // The caller's headings and labels stay as they are.
    grid.SetTextMatrix(0, 3, "Weight (kg)");
    grid.SetTextMatrix(2, 0, "months to breeding");
    int16_t stage = 0;
    // The returned gain is the full 0.54945, while the grid shows 0.96 of it, 0,527.
    EXPECT_NEAR(BuildHeiferGrowthTargets("animal", &grid, stage), 0.54945, 5e-5);
    EXPECT_EQ(stage, 0);
    // Each row holds start age, end age, start weight, end weight and gain, and starts where the
    // row above ended. The last row starts and ends at 63 months and 600 kg, so its gain is 0.
    const std::vector<std::vector<std::string>> expected = {
        {"10", "14,8", "250", "330", "0,527"}, {"14,8", "24", "330", "510", "0,617"},
        {"24", "37", "510", "552", "0,102"},   {"37", "50", "552", "576", "0,058"},
        {"50", "63", "576", "600", "0,058"},   {"63", "63", "600", "600", "0,000"},
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(grid.TextMatrix(0, 3), "Weight (kg)");
    EXPECT_EQ(grid.TextMatrix(2, 0), "months to breeding");
    for (int c = 0; c <= kGrowthTargetLastCol; ++c) EXPECT_EQ(grid.TextMatrix(1, c), "") << c;
}

TEST_F(HeiferTargetGrid, AboveItsTargetTheStageIsReportedAndItsNegativeGainShowsAsZero) {
    g::Animal = Heifer(10, 400);
    int16_t stage = 0;
    EXPECT_NEAR(BuildHeiferGrowthTargets("animal", &grid, stage), -0.48077, 5e-5);
    EXPECT_EQ(stage, 1);
    // The return value keeps the sign, so a caller can tell a gain of zero from an animal that is
    // too heavy; the grid text cannot.
    EXPECT_EQ(Rows()[0], (std::vector<std::string>{"10", "14,8", "400", "330", "0,000"}));
}

TEST_F(HeiferTargetGrid, EnglishUnitsShowPounds) {
    g::Animal = Heifer(10, 250);
    g::CurrentSession.Metric = 7;
    int16_t stage = 0;
    EXPECT_NEAR(BuildHeiferGrowthTargets("animal", &grid, stage), 1.21154, 5e-5);
    std::vector<std::string> weights;
    // row[3] is grid column 4, the weight at the end of the stage. The last weight appears twice
    // because the final row repeats it.
    for (const auto& row : Rows()) weights.push_back(row[3]);
    EXPECT_EQ(weights, (std::vector<std::string>{"728", "1125", "1217", "1270", "1323", "1323"}));
    EXPECT_EQ(Rows()[0][2], "551");
}

TEST_F(HeiferTargetGrid, AnEmptyViewLeavesTheGridAloneButAnswersTheSame) {
    for (const Animal& animal : {Heifer(10, 250), Heifer(18, 300), Heifer(40, 560, 2)}) {
        g::Animal = animal;
        grid.SetTextMatrix(2, 1, "untouched");
        // The call with a view writes to a grid of its own, so the marker in the fixture's grid
        // can change only through the call with an empty view.
        Grid other;
        other.SetRows(8);
        other.SetCols(6);
        int16_t withView = 0, without = 0;
        const float shown = BuildHeiferGrowthTargets("animal", &other, withView);
        const float value = BuildHeiferGrowthTargets("", &grid, without);
        EXPECT_EQ(value, shown);
        EXPECT_EQ(without, withView);
        EXPECT_EQ(grid.TextMatrix(2, 1), "untouched");
        // With an empty view the grid pointer may be null.
        EXPECT_EQ(BuildHeiferGrowthTargets("", nullptr, without), value);
    }
}

TEST_F(HeiferTargetGrid, AGridTooSmallIsSubscriptOutOfRange) {
    g::Animal = Heifer(10, 250);
    Grid small;
    // Seven rows end at index 6, but the schedule needs row 7, so the write of the last row fails.
    small.SetRows(7);
    small.SetCols(6);
    int16_t stage = 0;
    try {
        BuildHeiferGrowthTargets("animal", &small, stage);
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errSubscriptOutOfRange);
    }
}

}  // namespace
