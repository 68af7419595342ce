// Values in documents: numbers, integers, yes/no, key lines, counts and version texts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "documents/doc_values.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace {

// Turns the outcome of a call into one number: 0 when it returns, the error's Number when it
// throws a RunTimeError. One EXPECT_EQ can then check both that a call fails and how. An exception
// of another type is not caught here and fails the test.
int ErrorOf(auto&& call) {
    try {
        call();
    } catch (const RunTimeError& error) {
        return error.Number;
    }
    return 0;
}

// The cases fix seven significant digits for a single: 12345678 is rounded to 1.234568E+07.
// 1234567 still fits and stays plain, while 1e7 takes an exponent. Below one, .0001 stays plain
// and 1E-05 does not; no zero stands before the point, and minus zero loses its sign.
TEST(DocNumbers, SinglesAsDocumentsWriteThem) {
    const std::pair<float, const char*> cases[] = {
        {0.077f, ".077"},
        {-0.5f, "-.5"},
        {1e-05f, "1E-05"},
        {0.0001f, ".0001"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {12.5f, "12.5"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {1.0f / 3, ".3333333"},
        {-2.5e-7f, "-2.5E-07"},
        {0.045f, ".045"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DocNumber(value), text) << value;
}

// 123456789012345 fills the fifteen digits and stays plain; 1e15 would need sixteen and takes an
// exponent.
TEST(DocNumbers, DoublesKeepFifteenDigits) {
    EXPECT_EQ(DocNumber(1.0 / 3), ".333333333333333");
    EXPECT_EQ(DocNumber(0.1), ".1");
    EXPECT_EQ(DocNumber(123456789012345.0), "123456789012345");
    EXPECT_EQ(DocNumber(1e15), "1E+15");
    EXPECT_EQ(DocNumber(-1e-20), "-1E-20");
}

// The separators are swapped to those of a user who writes 1.234,5, where "1.234" could pass for
// 1234.
TEST(DocNumbers, TheUsersDecimalSeparatorPlaysNoPart) {
    g::DecimalSeparator = ",";
    g::ThousandsSeparator = ".";
    EXPECT_EQ(DocNumber(1234.5f), "1234.5");
    EXPECT_FLOAT_EQ(ReadDocNumber("1234.5"), 1234.5f);
    EXPECT_EQ(ReadWholeDocNumber("1.234"), 1.234);
    // The separators are globals and outlive this test, so they are set back for the tests that
    // follow.
    g::DecimalSeparator = ".";
    g::ThousandsSeparator = ",";
}

// Not-a-number and both infinities throw in place of giving a text, in single and in double
// precision.
TEST(DocNumbers, AValueThatIsNotFiniteIsNeverWritten) {
    EXPECT_EQ(ErrorOf([] { DocNumber(std::numeric_limits<float>::quiet_NaN()); }), errOverflow);
    EXPECT_EQ(ErrorOf([] { DocNumber(std::numeric_limits<float>::infinity()); }), errOverflow);
    EXPECT_EQ(ErrorOf([] { DocNumber(-std::numeric_limits<double>::infinity()); }), errOverflow);
}

// Reading skips leading blanks, takes the longest number it can and ignores the rest; with no
// number there the result is 0. An exponent without digits is not part of the number, so "2E" is 2
// and "3e-" is 3. Too small a value becomes 0, too large a one is an overflow.
TEST(DocNumbers, TheNumberAtTheStartOfAValue) {
    const std::pair<const char*, double> cases[] = {
        {".077", 0.077},  {"0.077", 0.077},  {"0.077 kg", 0.077}, {"abc", 0},
        {"", 0},          {"-.5", -0.5},     {"+3", 3},           {"5.", 5},
        {"1E-05", 1e-05}, {"1.5e+3x", 1500}, {"2E", 2},           {"3e-", 3},
        {"-", 0},         {".", 0},          {"  12", 12},        {"12,5", 12},
        {"1E-400", 0},    {"- 4", 0},        {"0x10", 0},         {"7 / 100 out of 9", 7},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ReadDocNumber(text), value) << text;
    EXPECT_EQ(ErrorOf([] { ReadDocNumber("1E400"); }), errOverflow);
    // 1E39 fits a double but not a single, whose largest value is the one on the next line.
    EXPECT_EQ(ErrorOf([] { ReadDocSingle("1E39"); }), errOverflow);
    EXPECT_EQ(ReadDocSingle("3.402823E+38"), 3.402823E+38f);
}

// 2.5 goes down to 2 and 3.5 up to 4, but 2.51 is past the half and goes to 3. 3E9 is beyond 32
// bits and throws, whereas the lowest 32-bit value is still read.
TEST(DocNumbers, IntegersRoundHalvesToTheEvenNeighbour) {
    const std::pair<const char*, int32_t> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.51", 3}, {"0.5", 0}, {"1.5", 2}, {"7 days", 7}, {"abc", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ReadDocInteger(text), value) << text;
    EXPECT_EQ(ErrorOf([] { ReadDocInteger("3E9"); }), errOverflow);
    EXPECT_EQ(ReadDocInteger("-2147483648"), std::numeric_limits<int32_t>::min());
}

// Unlike ReadDocNumber, which makes 12 of "12a", this reader gives no value unless the whole text,
// apart from blanks around it, is a number.
TEST(DocNumbers, WholeNumbersOnly) {
    EXPECT_EQ(ReadWholeDocNumber(" 12 "), 12.0);
    EXPECT_EQ(ReadWholeDocNumber("-.5"), -0.5);
    EXPECT_EQ(ReadWholeDocNumber("1E-05"), 1e-05);
    for (const char* text : {"", " ", "12a", ".", "1E", "1,5", "0.9 kg", "--1"})
        EXPECT_FALSE(ReadWholeDocNumber(text).has_value()) << text;
}

// The texts are compared, not the singles: seven digits do not identify every single, so the value
// read back may differ slightly from the one written. Rounding to seven digits changes a value by
// at most 5 parts in 10 million, which is within the tolerance.
TEST(DocNumbers, WrittenNumbersReadBack) {
    for (float value : {0.077f, -0.5f, 1e-05f, 123.456f, 3.3333333f, 250000.0f, 1.2345678e-9f, 6.02e23f}) {
        const float back = ReadDocSingle(DocNumber(value));
        EXPECT_EQ(DocNumber(back), DocNumber(value)) << value;
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-6) << value;
    }
}

// Case and blanks count: "Yes" and "yes " both read as no.
TEST(DocYesNo, OnlyExactlyYesIsYes) {
    EXPECT_STREQ(DocYesNo(true), "yes");
    EXPECT_STREQ(DocYesNo(false), "no");
    EXPECT_TRUE(ReadDocYes("yes"));
    for (const char* value : {"Yes", "YES", "y", "1", "-1", "true", "", "yes "})
        EXPECT_FALSE(ReadDocYes(value)) << value;
}

// The split is at the first " = ", so a later one stays in the value. The value loses its outer
// blanks but keeps the double blank inside.
TEST(DocKeyLines, KeyBeforeTheFirstBlankEqualsBlank) {
    auto line = SplitKeyLine("FarmName =  Hillside  Dairy  ");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Key, "FarmName");
    EXPECT_EQ(line->Value, "Hillside  Dairy");

    line = SplitKeyLine("Animal Type = 2 = two");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Key, "Animal Type");
    EXPECT_EQ(line->Value, "2 = two");

    line = SplitKeyLine("Key  = v");  // the key keeps its blanks
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Key, "Key ");

    // An empty value still needs the blank after the equals sign; without it the line is no key
    // line.
    line = SplitKeyLine("PubertyAge = ");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Value, "");

    for (const char* notKey :
         {"Key=value", "Key= value", " = value at the start", "", "[Bovine]", "PubertyAge= "})
        EXPECT_FALSE(SplitKeyLine(notKey)) << notKey;
}

// The key and value are views into the line: a line that is gone at the end of the statement
// cannot be split.
template <typename Line>
concept Splittable = requires(Line&& line) {
    SplitKeyLine(std::forward<Line>(line));
};
// The characters of these arguments are held outside the argument itself or by a named string, so
// the views can outlive the call.
static_assert(Splittable<std::string&> && Splittable<const std::string&> && Splittable<std::string_view> &&
              Splittable<const char (&)[6]>);
static_assert(!Splittable<std::string> && !Splittable<const std::string>);

// Without a second argument the highest count is 200. Rounding comes first, so 2.5 is 2, and an
// empty text counts as 0. Numbers beyond 32 bits give the subscript error too, not an overflow.
TEST(DocCounts, CountsAndCodesAreCheckedBeforeTheyAreUsed) {
    EXPECT_EQ(ReadDocCount("200"), 200);
    EXPECT_EQ(ReadDocCount(" 2.5"), 2);
    EXPECT_EQ(ReadDocCount(""), 0);
    for (const char* bad : {"201", "-1", "99999999999", "1E300"})
        EXPECT_EQ(ErrorOf([&] { ReadDocCount(bad); }), errSubscriptOutOfRange) << bad;
    EXPECT_EQ(ReadDocCount("12", 12), 12);
    EXPECT_EQ(ErrorOf([] { ReadDocCount("13", 12); }), errSubscriptOutOfRange);

    EXPECT_EQ(CheckDocCode(3, 1, 3, "Animal Type"), 3);
    try {
        CheckDocCode(4, 1, 3, "Animal Type");
        FAIL();
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errSubscriptOutOfRange);
        // The message has to name the value that was out of range, as the error number alone does
        // not tell which it was.
        EXPECT_NE(error.Description.find("Animal Type"), std::string::npos) << error.Description;
    }
}

TEST(DocVersions, ComparedAsTextCharacterByCharacter) {
    // Each smaller than the next.
    const char* ordered[] = {"10.0",  "2.0.23",  "2.0.3", "3.0.0",  "3.0.0K", "3.0.0R", "3.0.0a",
                             "3.0.1", "3.0.10a", "3.0.5", "3.0.5a", "3.0.7a", "3.1"};
    // Each pair of neighbours is compared both ways round, so the sign must turn with the order of
    // the arguments.
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(CompareVersionText(ordered[i], ordered[i + 1]), 0) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(CompareVersionText(ordered[i + 1], ordered[i]), 0);
    }
    EXPECT_EQ(CompareVersionText("3.0.5", "3.0.5"), 0);
    EXPECT_GT(CompareVersionText("3.0.0k", "3.0.0R"), 0);  // a lower-case letter has the higher code
    EXPECT_LT(CompareVersionTextUpper("3.0.0k", "3.0.0R"), 0);
    EXPECT_EQ(CompareVersionTextUpper("3.0.5a", "3.0.5A"), 0);
    // Letters beyond ASCII by their code-page code: é (0xE9) after every ASCII letter.
    EXPECT_GT(CompareVersionText("3.0.0\xC3\xA9", "3.0.0z"), 0);
}

TEST(DocVersions, NewerThanTheProgramByTheirNumbers) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"3.0.10a", "3.0.7a", true}, {"10.0", "3.0.7a", true},
        {"3.1", "3.0.7a", true},     {"4", "3.0.7a", true},
        {"3.0.7a", "3.0.7a", false}, {"3.0.7b", "3.0.7a", false},
        {"3.0.7.1", "3.0.7a", true}, {"3.0.5", "3.0.7a", false},
        {"2.0.23", "3.0.7a", false}, {"0.16", "3.0.7a", false},
        {"abc", "3.0.7a", false},    {"", "3.0.7a", false},
        {"003.0.8", "3.0.7a", true}, {"99999999999999999999.0", "3.0.7a", true},
        {"3.0.7.0", "3.0.7a", false}, {"3.00.08", "3.0.7a", true},
        {"x.4", "3.0.7a", false},    {"3.0.7a", "", true},
    };
    for (const auto& [version, program, newer] : cases)
        EXPECT_EQ(VersionIsNewer(version, program), newer) << version << " against " << program;
}

}  // namespace
