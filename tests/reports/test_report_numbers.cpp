// The numbers of the reports and sheets: the fixed patterns with their tie rule, the sheets'
// rounding codes with halves to the even neighbour, and the two column groups of the nutrient
// profile.
#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "records/globals.h"
#include "reports/column_groups.h"
#include "reports/report_numbers.h"
#include "reset_globals.h"

namespace {

// Checks how numbers become report text and how the column groups are shown or hidden. Two tie
// rules are kept apart: FormatFixed rounds a half away from zero, so 0.125 gives 0.13 at two
// decimals, while FormatByDecimalCode goes to the even neighbour and gives 0.12 for code 20. Most
// tests loop over a table of cases and add the failing case to the message. The separators and the
// feed pattern are globals that some tests change, so they are reset before and after each test.
class ReportNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

struct Fixed {
    float value;
    int decimals;
    const char* text;
};

// The tie is judged on the decimal digits, not on the stored binary value: 2.675f is held as
// slightly less than 2.675 and still gives 2.68. A negative value that rounds to zero loses its
// sign, so -0.004 gives 0.00.
TEST_F(ReportNumbersTest, FixedPatternsRoundTiesAwayFromZeroOnTheDigitsAsShown) {
    const Fixed cases[] = {
        {2.125f, 2, "2.13"},  {0.125f, 2, "0.13"},  {-2.125f, 2, "-2.13"},      {12.5f, 0, "13"},
        {-12.5f, 0, "-13"},   {13.5f, 0, "14"},     {2.675f, 2, "2.68"},        {1.00005f, 4, "1.0001"},
        {0.004f, 2, "0.00"},  {-0.004f, 2, "0.00"}, {1234.5678f, 2, "1234.57"}, {7.0f, 4, "7.0000"},
        {99.95f, 1, "100.0"}, {0.0f, 0, "0"},
    };
    for (const Fixed& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST_F(ReportNumbersTest, FixedPatternsUseTheUsersDecimalSeparator) {
    // Both separators are swapped, so a grouped result would show up as "12.345,6".
    g::DecimalSeparator = ",";
    g::ThousandsSeparator = ".";
    EXPECT_EQ(FormatFixed(2.125f, 2), "2,13");
    EXPECT_EQ(FormatFixed(12345.6f, 1), "12345,6") << "no grouping in the report patterns";
    EXPECT_EQ(FormatFixed(12.5f, 0), "13");
}

struct Coded {
    float value;
    // For the plain decimal codes in these tests, a tenth of the code is the number of decimals:
    // 20 gives two, 80 gives eight.
    int16_t code;
    const char* text;
};

TEST_F(ReportNumbersTest, RoundingCodesRoundHalvesToTheEvenNeighbour) {
    const Coded cases[] = {
        // multiples of 100 and of 50 (code -15 is fifty, not fifteen)
        {1250, -20, "1200"},
        {1350, -20, "1400"},
        {1251, -20, "1300"},
        {125, -15, "100"},
        {175, -15, "200"},
        {130, -15, "150"},
        // multiples of 10
        {25, -10, "20"},
        {35, -10, "40"},
        {-25, -10, "-20"},
        // multiples of 5 by the last digit of the whole number
        {-13, -5, "-15"},
        {-18, -5, "-20"},
        {13, -5, "15"},
        {15, -5, "15"},
        {17, -5, "15"},
        {12, -5, "10"},
        {18, -5, "20"},
        {2.6f, -5, "5"},
        {2.5f, -5, "0"},
        {1007, -5, "1005"},
        // decimals
        {2.5f, 0, "2"},
        {3.5f, 0, "4"},
        {3, 0, "3"},
        {0.5f, 10, "0.5"},
        {0.25f, 10, "0.2"},
        {0.35f, 10, "0.4"},
        {0.125f, 20, "0.12"},
        {0.135f, 20, "0.14"},
        {1234.5678f, 20, "1234.57"},
        {1.5f, 30, "1.500"},
        {0.00001234f, 80, "0.00001234"},
        {-2.5f, 0, "-2"},
    };
    for (const Coded& c : cases)
        EXPECT_EQ(FormatByDecimalCode(c.value, c.code), c.text) << c.value << " " << c.code;
}

TEST_F(ReportNumbersTest, RoundingCodesShowTheUsersDecimalSeparator) {
    g::DecimalSeparator = ",";
    g::ThousandsSeparator = ".";
    EXPECT_EQ(FormatByDecimalCode(1234.5678f, 20), "1234,57");
    EXPECT_EQ(FormatByDecimalCode(0.5f, 10), "0,5");
    // A value rounded to hundreds gets neither a decimal separator nor grouping.
    EXPECT_EQ(FormatByDecimalCode(1350, -20), "1400");
}

TEST_F(ReportNumbersTest, AnyOtherCodeShowsTheUnroundedValueWithTheFeedAmountPattern) {
    EXPECT_EQ(FormatByDecimalCode(1.23456f, 100), "1.235");
    EXPECT_EQ(FormatByDecimalCode(2.5f, 5), "2.500") << "5 is no code of the dialog";
    // Set only now, since the checks above rely on the default pattern with three decimals.
    g::Prefs.SetFormatFeeds("0.0");
    EXPECT_EQ(FormatByDecimalCode(1.25f, 100), "1.3") << "not rounded first, so no tie to the even neighbour";
    EXPECT_EQ(FormatByDecimalCode(1.25f, -1), "1.3");
}

TEST_F(ReportNumbersTest, ColumnGroupsFollowTheView) {
    struct Case {
        int16_t view;
        std::vector<bool> hidden;  // columns 2 to 7
    };
    // Column 2 starts hidden and column 5 shown, so "unchanged" can be told from a reset.
    const std::vector<bool> before = {true, false, false, false, false, false};
    const Case cases[] = {
        {0, {false, false, false, true, true, true}},
        {1, {true, true, true, false, false, false}},
        {2, {false, false, false, false, false, false}},
        {3, {true, true, true, true, true, true}},
        {4, before},
        {-1, before},
    };
    for (const Case& c : cases) {
        // A new grid for each case, because the views that change nothing need the known starting
        // state.
        Grid grid;
        grid.SetRows(2);
        grid.SetCols(9);
        grid.SetColHidden(2, true);
        grid.SetColHidden(8, true);
        // The last argument is the first of six columns: 2 to 4 form one group, 5 to 7 the other.
        ShowColumnGroups(grid, c.view, 2);
        for (int col = 2; col <= 7; ++col)
            EXPECT_EQ(grid.ColHidden(col), c.hidden[static_cast<std::size_t>(col - 2)])
                << "view " << c.view << " col " << col;
        EXPECT_FALSE(grid.ColHidden(1)) << "columns outside the groups stay as they were";
        EXPECT_TRUE(grid.ColHidden(8));
    }
}

TEST_F(ReportNumbersTest, ColumnGroupsNeedSixColumns) {
    Grid grid;
    grid.SetRows(1);
    // Seven columns are numbered 0 to 6, while groups starting at 2 reach column 7.
    grid.SetCols(7);
    // Caught by hand rather than with EXPECT_THROW, so that the error number can be checked as
    // well.
    try {
        ShowColumnGroups(grid, 2, 2);
        FAIL() << "column 7 does not exist";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errSubscriptOutOfRange);
    }
    EXPECT_THROW(ShowColumnGroups(grid, 0, -1), RunTimeError) << "-1 is no column, not every column";
    EXPECT_FALSE(grid.ColHidden(0));
    // Groups from column 5 would reach column 10, yet view 4 raises no error.
    EXPECT_NO_THROW(ShowColumnGroups(grid, 4, 5)) << "a view that changes nothing touches no column";
}

}  // namespace
