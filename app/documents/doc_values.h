// How documents write and read their values, whatever the user's locale: numbers with a period and
// no zero before it, integers, yes/no words, key lines ("key = value"), counts, and the version
// texts of the first line.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/records.h"  // kMaxFeeds, the most feeds a record holds

// A number as documents write it: a period, no group separators or blanks, no zero before the
// point (.077, -.5), at most 7 significant digits for a single and 15 for a double, exponent form
// below 1E-04 and from 1E+07 (single) or 1E+15 (double) on (1E-05, 1.5E+07). A value that is not
// finite cannot be written (error 6), so that no document is written that cannot be read back.
std::string DocNumber(float value);
std::string DocNumber(double value);
std::string DocInteger(int64_t value);

// The number at the start of a value: a sign, digits, a period and digits, an exponent; what follows
// is ignored, and a value that does not start with a number reads 0 (".077", "0.077 kg" and
// "0.077" read .077; "abc" reads 0). Beyond the range of a double is error 6.
double ReadDocNumber(std::string_view text);
// The same number, or nothing when the value does not start with one ("abc", "nan", "").
std::optional<double> ReadLeadingDocNumber(std::string_view text);
// The same, held in a single; beyond its range is error 6.
float ReadDocSingle(std::string_view text);
// The number rounded to the nearest integer, halves to the even one (2.5 reads 2, 3.5 reads 4);
// beyond the range of a 4-byte integer is error 6.
int32_t ReadDocInteger(std::string_view text);
// A number that is the whole text (blanks around it allowed), with a period whatever the locale;
// nothing when the text is anything else, the empty text included.
std::optional<double> ReadWholeDocNumber(std::string_view text);

// "yes" or "no"; only exactly "yes" reads as yes.
inline const char* DocYesNo(bool yes) {
    return yes ? "yes" : "no";
}
inline bool ReadDocYes(std::string_view value) {
    return value == "yes";
}

// A count read from a document: the number rounded as an integer, 0 to maximum; any other value is
// a read error (9), before it sizes anything.
int32_t ReadDocCount(std::string_view text, int32_t maximum = kMaxFeeds);
// A count that is the whole text (blanks around it aside): a whole number from 0 to maximum. Any
// other text ("abc", "nan", "2.5", "-1", "2 feeds", none) is a read error (9).
int32_t ReadWholeDocCount(std::string_view text, int32_t maximum = kMaxFeeds);
// A code read from a document that indexes a list of texts or choices: first to last, else a read
// error (9) that names the key.
int32_t CheckDocCode(int32_t value, int32_t first, int32_t last, std::string_view key);

// A line split into its key, the text before the first " = ", and its value, the text after it with
// the blanks around it removed. Nothing when " = " does not occur or stands at the very start.
// Both are views into the line: a reader parses them before it reads the next line into it, and
// copies what it keeps.
struct KeyLine {
    std::string_view Key;
    std::string_view Value;
};
std::optional<KeyLine> SplitKeyLine(std::string_view line);
// A temporary line would be gone before its key and value are read.
template <typename Line>
    requires(!std::is_lvalue_reference_v<Line> && std::same_as<std::remove_cv_t<Line>, std::string>)
std::optional<KeyLine> SplitKeyLine(Line&& line) = delete;

// Version texts compared as text, character by character by their code in the documents' code page,
// a text that begins a longer one being the smaller: "3.0.0" < "3.0.0K" < "3.0.0R" < "3.0.1", and
// "10.0" < "3.0.0". Answers <0, 0 or >0. The thresholds of the old layouts depend on exactly this.
int CompareVersionText(std::string_view a, std::string_view b);
// The same after both texts are upper-cased.
int CompareVersionTextUpper(std::string_view a, std::string_view b);
// True when the version's numbers (major, minor, revision..., each the digits at the start of its
// part between periods) are greater than the program's: 3.0.10a is newer than 3.0.7a, 10.0 newer
// than 3.0.7a. A version without numbers is never newer.
bool VersionIsNewer(std::string_view version, std::string_view programVersion);
