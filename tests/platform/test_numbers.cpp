/*
 * Checks the conversion between numbers and text in both directions under chosen decimal and
 * thousands separators. SeparatorScope sets the pair that the calls after it use, so it has to be
 * alive while they run. Patterns are written with a period and a comma whatever the pair is, while
 * shown and typed text follows the pair. MakeNumberMask joins the two sides by turning shown text
 * into a pattern that FormatNumber accepts.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "separators.h"

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* decimal;
    const char* thousands;
    const char* expected;
};

TEST(FormatNumber, RoundsHalfAwayFromZeroOnTheDecimalValueShown) {
    // Rounding works on the decimal digits and may carry into a new one, as 9.9996 becomes 10.000.
    // The pattern decides the rest: "0." keeps a bare separator, ".0" shows no leading zero, and a
    // minus sign goes before literal text, giving -$1.50.
    const FormatCase cases[] = {
        {2.675, "0.00", ".", ",", "2.68"},  // binary 2.67499999... shows as 2.675
        {1.005, "0.00", ".", ",", "1.01"},
        {0.125, "0.00", ".", ",", "0.13"},
        {-0.125, "0.00", ".", ",", "-0.13"},
        {2.5, "0", ".", ",", "3"},
        {-2.5, "0", ".", ",", "-3"},
        {0.5, "0", ".", ",", "1"},
        {12.3456, "#0.000", ".", ",", "12.346"},
        {0.5, "#0.000", ".", ",", "0.500"},
        {5, "###0.000", ".", ",", "5.000"},
        {9.9996, "0.000", ".", ",", "10.000"},
        {1.0 / 3.0, "0.00000000", ".", ",", "0.33333333"},
        {0.000001234, "0.00000000", ".", ",", "0.00000123"},
        {1.5, "0.", ".", ",", "2."},
        {1234.5678, "0.00", ",", ".", "1234,57"},
        {0.25, ".0", ".", ",", ".3"},
        {1.5, "$0.00", ".", ",", "$1.50"},
        {-1.5, "$0.00", ".", ",", "-$1.50"},
    };
    for (const auto& c : cases) {
        SeparatorScope seps(c.decimal, c.thousands);
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
    }
}

TEST(FormatNumber, NegativeZeroAndValuesThatRoundToZeroShowNoSign) {
    SeparatorScope seps(".", ",");
    EXPECT_EQ(FormatNumber(-0.0, "0.0"), "0.0");
    EXPECT_EQ(FormatNumber(-0.001, "0.00"), "0.00");
    EXPECT_EQ(FormatNumber(-0.4, "0"), "0");
    // The sign depends on the rounded result: -0.4 becomes 0 and loses it, while -0.5 rounds away
    // from zero to -1 and keeps it.
    EXPECT_EQ(FormatNumber(-0.5, "0"), "-1");
}

TEST(FormatNumber, LargeValuesAndGroupSeparators) {
    {
        SeparatorScope seps(".", ",");
        // One comma in the pattern groups the whole number, however many digits it has beyond the
        // placeholders.
        EXPECT_EQ(FormatNumber(10000000000.0, "##,##0"), "10,000,000,000");
        // Grouping comes after rounding: 999.5 has three whole digits, but the 1000 it rounds to
        // needs a separator.
        EXPECT_EQ(FormatNumber(999.5, "##,##0"), "1,000");
        EXPECT_EQ(FormatNumber(-1234567.0, "##,##0"), "-1,234,567");
        EXPECT_EQ(FormatNumber(12.0, "##,##0"), "12");
        EXPECT_EQ(FormatNumber(1e20, "0"), "100000000000000000000");
        // Beyond 15 significant digits a double shows zeros.
        EXPECT_EQ(FormatNumber(123456789012345678.0, "0"), "123456789012346000");
        EXPECT_EQ(FormatNumber(1234567.891, "0.00"), "1234567.89");  // no grouping without ","
    }
    SeparatorScope seps(",", ".");
    EXPECT_EQ(FormatNumber(10000000000.0, "##,##0"), "10.000.000.000");
    EXPECT_EQ(FormatNumber(-1234.5, "0.0"), "-1234,5");
}

TEST(FormatNumber, SinglesRoundOnTheirSevenDigitsAndIntegersFormat) {
    SeparatorScope seps(".", ",");
    // The nearest single lies just below 2.675. Seven significant digits give 2.675000, which then
    // rounds up to 2.68.
    EXPECT_EQ(FormatNumber(2.675f, "0.00"), "2.68");
    EXPECT_EQ(FormatNumber(1.2345f, "0.000"), "1.235");
    // 22.05 typed in pounds, stored in kilograms: a single just below 10.
    EXPECT_EQ(FormatNumber(22.05f * 0.45351472f, "0.000"), "10.000");
    EXPECT_EQ(FormatNumber(7, "0.0"), "7.0");
    EXPECT_EQ(FormatNumber(static_cast<int16_t>(-3), "0"), "-3");
}

TEST(FormatNumber, WithoutPlaceholdersGivesTheGeneralForm) {
    SeparatorScope seps(",", ".");
    EXPECT_EQ(FormatNumber(1234.5, ""), "1234,5");
    // Letters without a digit placeholder are not copied to the result; the pattern counts as
    // none.
    EXPECT_EQ(FormatNumber(2.0, "abc"), "2");
}

TEST(FormatGeneral, FifteenDigitsForDoublesSevenForSinglesExponentOutsideTheRange) {
    SeparatorScope seps(".", ",");
    EXPECT_EQ(FormatGeneral(2345.6 / 1000), "2.3456");
    EXPECT_EQ(FormatGeneral(0.0001), "0.0001");
    EXPECT_EQ(FormatGeneral(0.00001), "1E-05");
    EXPECT_EQ(FormatGeneral(123456789012345.0), "123456789012345");
    EXPECT_EQ(FormatGeneral(1e15), "1E+15");
    EXPECT_EQ(FormatGeneral(-1.5e15), "-1.5E+15");
    EXPECT_EQ(FormatGeneral(-0.5), "-0.5");
    EXPECT_EQ(FormatGeneral(-0.0), "0");
    // The sum is slightly more than 0.3 in binary, and fifteen digits hide the difference.
    EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatGeneral(0.1f), "0.1");
    // Eight whole digits are more than a single shows, so it is rounded to seven and takes an
    // exponent.
    EXPECT_EQ(FormatGeneral(12345678.0f), "1.234568E+07");
    EXPECT_EQ(FormatGeneral(2.5, "."), "2.5");
    SeparatorScope comma(",", ".");
    EXPECT_EQ(FormatGeneral(2.5), "2,5");
    // A separator passed as an argument wins over the one in force.
    EXPECT_EQ(FormatGeneral(2.5, "."), "2.5");
}

struct ParseCase {
    std::string text;
    const char* decimal;
    const char* thousands;
    double value;
    // When this is not 0, the call must throw and value is not looked at.
    int error;  // 0 for none
};

TEST(ParseNumber, ReadsWithTheUsersSeparatorsAndRefusesWhatIsNoNumber) {
    // Size is judged on the whole number. A 1 with 310 zeros and e-1 is 1E+309, above the largest
    // double of about 1.8E+308, so it overflows despite the negative exponent. Numbers too small
    // for a double read as 0 without an error, and exponents too long for an integer type must
    // still fall on the right side.
    const ParseCase cases[] = {
        {"1.5", ".", ",", 1.5, 0},
        {" 12 ", ".", ",", 12, 0},
        {"+.5", ".", ",", 0.5, 0},
        {"5.", ".", ",", 5, 0},
        {"-3,25", ",", ".", -3.25, 0},
        {"1,234.5", ".", ",", 1234.5, 0},
        {"1.234,5", ",", ".", 1234.5, 0},
        {"1e3", ".", ",", 1000, 0},
        {"2.5E-2", ".", ",", 0.025, 0},
        {"1,23", ".", ",", 0, errTypeMismatch},  // a group of two digits is no grouping
        {"1.5", ",", ".", 0, errTypeMismatch},   // a period where the comma is the separator
        {"1.2.3", ".", ",", 0, errTypeMismatch},
        {"abc", ".", ",", 0, errTypeMismatch},
        {"", ".", ",", 0, errTypeMismatch},
        {"-", ".", ",", 0, errTypeMismatch},
        {"12abc", ".", ",", 0, errTypeMismatch},
        {"1e400", ".", ",", 0, errOverflow},
        // Beyond the engine's range: the number's size decides, not its exponent's sign.
        {"1" + std::string(310, '0') + "e-1", ".", ",", 0, errOverflow},
        {"0." + std::string(400, '0') + "1", ".", ",", 0, 0},
        {"-1e-400", ".", ",", 0, 0},
        {"0.001e99999999999999999999", ".", ",", 0, errOverflow},
        {"1000e-99999999999999999999", ".", ",", 0, 0},
    };
    for (const auto& c : cases) {
        SeparatorScope seps(c.decimal, c.thousands);
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.value) << c.text;
            EXPECT_TRUE(IsNumeric(c.text)) << c.text;
        } else {
            try {
                ParseNumber(c.text);
                // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
                // remaining cases still run.
                ADD_FAILURE() << c.text << " was read as a number";
            } catch (const RunTimeError& e) {
                EXPECT_EQ(e.Number, c.error) << c.text;
            }
        }
    }
}

TEST(ParseNumber, ASingleOverflowsBeyondItsRange) {
    SeparatorScope seps(".", ",");
    EXPECT_FLOAT_EQ(ParseSingle("3.5"), 3.5f);
    try {
        // 1e39 fits a double but exceeds the largest single, about 3.4E+38, so the range has to be
        // checked for the narrower type.
        ParseSingle("1e39");
        ADD_FAILURE() << "1e39 fits no single";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number, errOverflow);
    }
}

TEST(MakeNumberMask, KeepsTheDecimalsOfTheNumberAsShown) {
    {
        SeparatorScope seps(".", ",");
        // Each decimal becomes a 0 and the whole part keeps one 0 with # before it, so 1234.567
        // gives ###0.000. A sign is dropped, grouping is kept, and text that is no number comes
        // back unchanged.
        const std::pair<const char*, const char*> cases[] = {
            {"1234.567", "###0.000"},
            {"10.500", "#0.000"},
            {"-3.25", "0.00"},
            {"+0.5", "0.0"},
            {"12", "0"},
            {"abc", "abc"},
            {"", ""},
            {"1,234.5", "#,##0.0"},
        };
        for (const auto& [shown, mask] : cases) EXPECT_EQ(MakeNumberMask(shown), mask) << shown;
        // The mask formats a typed value with the decimals the cell showed.
        EXPECT_EQ(FormatNumber(12.3456, MakeNumberMask("10.500")), "12.346");
        EXPECT_EQ(FormatNumber(2.3456, MakeNumberMask("1.20")), "2.35");
    }
    SeparatorScope seps(",", ".");
    // The shown comma becomes a period in the mask, because FormatNumber reads patterns in that
    // form and puts the comma back.
    EXPECT_EQ(MakeNumberMask("12,50"), "#0.00");
    EXPECT_EQ(FormatNumber(3.14159, MakeNumberMask("12,50")), "3,14");
}

TEST(CountDecimals, CountsAfterTheFirstSeparator) {
    {
        SeparatorScope seps(".", ",");
        EXPECT_EQ(CountDecimals("0.000"), 3);
        EXPECT_EQ(CountDecimals("0"), 0);
        EXPECT_EQ(CountDecimals("12.5"), 1);
    }
    SeparatorScope seps(",", ".");
    EXPECT_EQ(CountDecimals("0,00"), 2);
    // Here the period is not the decimal separator, so no decimals are counted.
    EXPECT_EQ(CountDecimals("0.000"), 0);
}

TEST(LocaleSeparators, TheCLocaleUsesAPeriod) {
    const char* old = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // LC_ALL takes precedence over LC_NUMERIC and LANG, so the result does not depend on the
    // machine's settings.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(GetLocaleDecimalSeparator(), ".");
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
