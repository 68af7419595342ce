// The ration window's amounts without a window: shown for the session's units and basis from the
// stored kilograms as fed, and stored from what is typed, in 4-byte floats as the records keep them;
// the percent a relative-intake target asks for in each basis.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "inputs/ration_form.h"
#include "model/ration_amounts.h"
#include "model/relative_intake.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "reset_globals.h"

namespace {

// Sets just the two flags that the conversions take from the session; the other members keep the
// values a new SessionInfo starts with.
SessionInfo Session(int16_t metric, int16_t asFed) {
    SessionInfo s;
    s.Metric = metric;
    s.AsFed = asFed;
    return s;
}

// Stored amounts are kilograms as fed. At 50 % dry matter 10 kg shows as 10 * 50 / 100 = 5.000, or
// 5 * 2.205 = 11.025 in pounds, and typing runs the same steps backwards, so 6 kg dry is stored as
// 6 / 50 * 100 = 12. A feed with 0 % dry matter stores 0 on the dry-matter basis instead of
// dividing by zero; as fed, the percent plays no part.
TEST(RationAmounts, ShownAndStoredFollowTheUnitsAndTheBasis) {
    g::DecimalSeparator = ".";
    const struct {
        const char* what;
        int16_t metric, asFed;
        float dryMatter;
        float stored;
        const char* shown;  // with "0.000"
        float typed;
        float storedFromTyped;
    } cases[] = {
        {"metric, as fed", kYes, kYes, 35, 10, "10.000", 12.5f, 12.5f},
        {"pounds, as fed", kNo, kYes, 35, 10, "22.050", 22.05f, 22.05f * 0.45351472f},
        {"metric, dry matter", kYes, kNo, 50, 10, "5.000", 6, 12},
        {"pounds, dry matter", kNo, kNo, 50, 10, "11.025", 11.025f, 11.025f * 0.45351472f / 50 * 100},
        {"no dry matter, dry-matter basis", kYes, kNo, 0, 10, "0.000", 6, 0},
        {"no dry matter, as fed", kYes, kYes, 0, 10, "10.000", 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SessionInfo session = Session(c.metric, c.asFed);
        EXPECT_EQ(FormatNumber(ShownRationAmount(c.stored, c.dryMatter, session), "0.000"), c.shown);
        EXPECT_FLOAT_EQ(StoredRationAmount(c.typed, c.dryMatter, session), c.storedFromTyped);
    }
}

TEST(RationAmounts, PoundsBackToKilogramsUseTheirOwnConstant) {
    // 22.05 lb typed is 9.999999 kg in singles, not 10: 0.45351472 is not 1 / 2.205.
    const float stored = StoredRationAmount(22.05f, 35, Session(kNo, kYes));
    // Replacing the constant with the exact inverse of 2.205 would alter the amounts stored from
    // pounds, and these two checks would fail.
    EXPECT_NE(stored, 10.0f);
    EXPECT_EQ(FormatGeneral(stored), "9.999999");
    EXPECT_EQ(ShownRationAmount(10, 35, Session(kNo, kYes)), 10 * 2.205f);
}

// 1e37 / 0.001 * 100 is about 1e42, past the largest float of about 3.4e38. C++ leaves the
// conversion of such a double to float undefined, so ToSingle has to yield the infinity of the
// right sign itself, and let NaN through.
TEST(RationAmounts, AnAmountBeyondAFloatsRangeIsInfinityNotUndefined) {
    EXPECT_EQ(StoredRationAmount(1e37f, 0.001f, Session(kYes, kNo)), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToSingle(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToSingle(2.5), 2.5f);
    EXPECT_TRUE(std::isnan(ToSingle(std::nan(""))));
}

// The cut comes before the trailing trim: the third name's first 25 characters end in four of its
// five spaces, which are then dropped.
TEST(RationAmounts, NamesShowTheirFirstTwentyFiveCharactersTrimmed) {
    EXPECT_EQ(RationGridName("Distillers dried grains with solubles"), "Distillers dried grains w");
    EXPECT_EQ(RationGridName("  Corn silage  "), "Corn silage");
    EXPECT_EQ(RationGridName("Calcium salts of palm     fatty acids"), "Calcium salts of palm");
}

class IntakePercent : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        g::CurrentSession.Metric = kYes;
        // With 50 kg as fed and 25 kg of dry matter, a target of 55 as fed is 110 % and one of 20
        // dry is 80 %.
        g::DietResult.SumOfWeightFed = 50;
        g::DietResult.SumOfDryMatter = 25000;  // grams
    }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(IntakePercent, EachBasisTurnsTheTypedTargetIntoAPercent) {
    EXPECT_EQ(IntakePercentFor(IntakeBasis::Percent, 110), 110);
    EXPECT_FLOAT_EQ(IntakePercentFor(IntakeBasis::AsFed, 55), 110);
    EXPECT_FLOAT_EQ(IntakePercentFor(IntakeBasis::DryMatter, 20), 80);
    // A basis that is none of the three gives 100, whatever was typed, which leaves the ration as
    // it is.
    EXPECT_EQ(IntakePercentFor(IntakeBasis::Other, 20), 100);
    // The present values the basis shows.
    EXPECT_EQ(IntakeBasisValue(IntakeBasis::Percent, 121), 121);
    EXPECT_EQ(IntakeBasisValue(IntakeBasis::AsFed, 100), 50);
    EXPECT_EQ(IntakeBasisValue(IntakeBasis::DryMatter, 100), 25);
    g::CurrentSession.Metric = kNo;
    EXPECT_EQ(IntakeBasisValue(IntakeBasis::AsFed, 100), 50 * 2.205f);
    EXPECT_EQ(IntakeBasisValue(IntakeBasis::DryMatter, 100), 25 * 2.205f);
}

TEST_F(IntakePercent, PoundsOfDryMatterComeBackAsFourByteFloats) {
    g::CurrentSession.Metric = kNo;
    g::DietResult.SumOfDryMatter = 20000;
    // 44.1 lb of 20 kg: 100 % in exact arithmetic, 99.99998 % in singles.
    EXPECT_EQ(FormatGeneral(IntakePercentFor(IntakeBasis::DryMatter, 44.1f)), "99.99998");
}

// The 0 returned here is what the ration window refuses as a target not above zero.
TEST_F(IntakePercent, ATotalOfZeroGivesZeroNotADivisionByZero) {
    g::DietResult.SumOfWeightFed = 0;
    g::DietResult.SumOfDryMatter = 0;
    EXPECT_EQ(IntakePercentFor(IntakeBasis::AsFed, 30), 0);
    EXPECT_EQ(IntakePercentFor(IntakeBasis::DryMatter, 30), 0);
}

}  // namespace
