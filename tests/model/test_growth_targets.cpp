#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/growth_targets.h"
#include "model/records/globals.h"
#include "platform/numbers.h"
#include "reset_globals.h"

namespace {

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
    const double ages[7] = {0, 10, 14.7895, 24, 37, 50, 63};
    const double weights[7] = {0, 250, 330, 510, 552, 576, 600};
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
    EXPECT_FLOAT_EQ(t.TargetAge[1], 5);
    EXPECT_NEAR(t.TargetWeight[1], 136.8, 1e-3);
}

TEST(HeiferGrowthTargets, NoCalvingIntervalStopsTheLaterStages) {
    int16_t stage = 0;
    const GrowthTargets t = ComputeHeiferGrowthTargets(Heifer(30, 700, 2, 0), 6, stage);
    for (int k = 3; k <= 6; ++k) EXPECT_FLOAT_EQ(t.TargetAge[k], 24) << k;
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(t.StageGain[k], 0) << k;
    EXPECT_EQ(stage, 0);  // no stage from 3 to 5 has an age range
    EXPECT_TRUE(std::isfinite(t.Result));
}

// The animal window's target table from the session's animal, as texts with the user's separator.
class HeiferTargetTable : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        g::CurrentSession.Metric = 6;
        g::DecimalSeparator = ",";
    }
    void TearDown() override {
        g::DecimalSeparator = ".";
        ResetGlobals();
    }

    static std::vector<std::vector<std::string>> Rows(const GrowthTargetTable& table) {
        std::vector<std::vector<std::string>> rows;
        for (int r = GrowthTargetTable::kFirstRow; r <= GrowthTargetTable::kLastRow; ++r)
            rows.emplace_back(table.Cells[r] + 1, table.Cells[r] + 1 + GrowthTargetTable::kColumns);
        return rows;
    }
};

TEST_F(HeiferTargetTable, ShowsTheScheduleOfTheTenMonthHeifer) {
    g::Animal = Heifer(10, 250);
    GrowthTargetTable table;
    int16_t stage = 0;
    EXPECT_NEAR(BuildHeiferGrowthTargets("animal", &table, stage), 0.54945, 5e-5);
    EXPECT_EQ(stage, 0);
    const std::vector<std::vector<std::string>> expected = {
        {"10", "14,8", "250", "330", "0,527"}, {"14,8", "24", "330", "510", "0,617"},
        {"24", "37", "510", "552", "0,102"},   {"37", "50", "552", "576", "0,058"},
        {"50", "63", "576", "600", "0,058"},   {"63", "63", "600", "600", "0,000"},
    };
    EXPECT_EQ(Rows(table), expected);
    // Everything outside rows 2 to 7 and columns 1 to 5 is the window's.
    for (int c = 0; c <= GrowthTargetTable::kColumns; ++c) EXPECT_EQ(table.Cells[1][c], "") << c;
    for (int r = 0; r <= GrowthTargetTable::kLastRow; ++r) EXPECT_EQ(table.Cells[r][0], "") << r;
}

TEST_F(HeiferTargetTable, AboveItsTargetTheStageIsReportedAndItsNegativeGainShowsAsZero) {
    g::Animal = Heifer(10, 400);
    GrowthTargetTable table;
    int16_t stage = 0;
    EXPECT_NEAR(BuildHeiferGrowthTargets("animal", &table, stage), -0.48077, 5e-5);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(Rows(table)[0], (std::vector<std::string>{"10", "14,8", "400", "330", "0,000"}));
}

TEST_F(HeiferTargetTable, EnglishUnitsShowPounds) {
    g::Animal = Heifer(10, 250);
    g::CurrentSession.Metric = 7;
    GrowthTargetTable table;
    int16_t stage = 0;
    EXPECT_NEAR(BuildHeiferGrowthTargets("animal", &table, stage), 1.21154, 5e-5);
    std::vector<std::string> weights;
    for (const auto& row : Rows(table)) weights.push_back(row[3]);
    EXPECT_EQ(weights, (std::vector<std::string>{"728", "1125", "1217", "1270", "1323", "1323"}));
    EXPECT_EQ(Rows(table)[0][2], "551");
}

TEST_F(HeiferTargetTable, AnEmptyViewLeavesTheTableAloneButAnswersTheSame) {
    for (const Animal& animal : {Heifer(10, 250), Heifer(18, 300), Heifer(40, 560, 2)}) {
        g::Animal = animal;
        GrowthTargetTable table;
        table.Cells[2][1] = "untouched";
        int16_t withView = 0, without = 0;
        const float shown = BuildHeiferGrowthTargets("animal", nullptr, withView);
        const float value = BuildHeiferGrowthTargets("", &table, without);
        EXPECT_EQ(value, shown);
        EXPECT_EQ(without, withView);
        EXPECT_EQ(table.Cells[2][1], "untouched");
        EXPECT_EQ(BuildHeiferGrowthTargets("", nullptr, without), value);
    }
}

}  // namespace
