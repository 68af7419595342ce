/*
 * Converts numbers to and from the text of document lines, splits key lines and compares version
 * texts. Writing goes through Number, which sets out the digits for single and double values
 * alike. Reading goes through ScanNumber, which finds where a number ends and puts it in a plain
 * form, and Convert, which makes the double; the public readers differ in what they accept around
 * the number and which range they allow. Values out of range throw RunTimeError instead of being
 * cut to fit. Nothing is kept between calls.
 */
#include "documents/doc_values.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/text_codec.h"

namespace {

[[noreturn]] void Overflow() {
    throw RunTimeError(errOverflow, "Overflow");
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

std::string Number(double value, int significant) {
    if (!std::isfinite(value)) Overflow();
    // Minus zero equals 0 as well, so it is written without a sign.
    if (value == 0) return "0";
    char scientific[64];
    const std::to_chars_result res =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                      std::chars_format::scientific, significant - 1);
    const std::string_view s(scientific, static_cast<std::size_t>(res.ptr - scientific));
    const std::size_t e = s.find('e');
    // The significant digits without the point and without trailing zeros.
    char digitChars[32];
    std::size_t count = 0;
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(s[i])) digitChars[count++] = s[i];
    while (count > 1 && digitChars[count - 1] == '0') --count;
    const std::string_view digits(digitChars, count);
    int exponent = 0;
    // An integer from_chars accepts no plus sign, so the sign is skipped here and applied below:
    // "e-05" reads as 5 and becomes -5.
    std::from_chars(s.data() + e + 2, s.data() + s.size(), exponent);  // after "e+" or "e-"
    if (s[e + 1] == '-') exponent = -exponent;

    // Made in a buffer of its own: at most a sign, 15 digits, a point, four zeros or an exponent.
    char out[48];
    std::size_t n = 0;
    const auto put = [&](std::string_view text) {
        text.copy(out + n, text.size());
        n += text.size();
    };
    const auto zeros = [&](int many) {
        for (int z = 0; z < many; ++z) out[n++] = '0';
    };
    if (value < 0) put("-");
    if (exponent < -4 || exponent >= significant) {
        put(digits.substr(0, 1));
        if (digits.size() > 1) {
            put(".");
            put(digits.substr(1));
        }
        put(exponent < 0 ? "E-" : "E+");
        // The exponent has at least two digits: "E-05", but "E+100".
        if (std::abs(exponent) < 10) put("0");
        n = static_cast<std::size_t>(std::to_chars(out + n, out + sizeof out, std::abs(exponent)).ptr - out);
        return std::string(out, n);
    }
    const int before = exponent + 1;  // digits before the point
    const int digitCount = static_cast<int>(digits.size());
    // No zero is put before the point: 0.5 has exponent -1, so before is 0 and the text ".5";
    // 0.0012 has exponent -3, so before is -2 and two zeros give ".0012".
    if (before <= 0) {
        put(".");
        zeros(-before);
        put(digits);
    } else if (before >= digitCount) {
        put(digits);
        // 1500000 has the digits "15" and before 7, so five zeros complete it.
        zeros(before - digitCount);
    } else {
        put(digits.substr(0, static_cast<std::size_t>(before)));
        put(".");
        put(digits.substr(static_cast<std::size_t>(before)));
    }
    return std::string(out, n);
}

// The number that text begins with, from position i on: its length, 0 when there is none. The
// digits, point and exponent go into plain in a form from_chars reads.
std::size_t ScanNumber(std::string_view text, std::size_t i, std::string& plain, bool& negative) {
    const std::size_t start = i;
    negative = false;
    // The sign goes to `negative` and not into plain, because from_chars rejects a leading plus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t end = from;
        while (end < text.size() && IsDigit(text[end])) ++end;
        return text.substr(from, end - from);
    };
    const std::string_view intDigits = digitsFrom(i);
    i += intDigits.size();
    std::string_view fracDigits;
    if (i < text.size() && text[i] == '.') {
        fracDigits = digitsFrom(++i);
        i += fracDigits.size();
    }
    if (intDigits.empty() && fracDigits.empty()) return 0;
    // Both sides of the point get a digit: ".5" becomes "0.5" and "5." becomes "5.0".
    plain.assign(intDigits.empty() ? std::string_view("0") : intDigits);
    plain += '.';
    plain.append(fracDigits.empty() ? std::string_view("0") : fracDigits);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool signed_ = j < text.size() && (text[j] == '+' || text[j] == '-');
        if (signed_) ++j;
        const std::string_view power = digitsFrom(j);
        // An "e" without digits after it is not part of the number: "12e" has length 2, while
        // "1.5E+3x" has length 6 and the plain form "1.5e+3".
        if (!power.empty()) {
            plain += 'e';
            if (signed_) plain += text[j - 1];
            plain.append(power);
            i = j + power.size();
        }
    }
    return i - start;
}

double Convert(const std::string& plain, bool negative) {
    double v = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // A tiny value is 0; only a large one is out of range.
        const std::size_t e = plain.find('e');
        // from_chars reports too large and too small alike, so the exponent's sign tells them
        // apart: 1e-400 gives 0, 1e400 throws.
        if (e != std::string::npos && plain[e + 1] == '-') return 0;
        Overflow();
    }
    if (res.ec != std::errc() || !std::isfinite(v)) Overflow();
    return negative ? -v : v;
}

// Only a to z are raised; accented letters keep their codes, so they still differ by case.
std::string Cp1252Upper(std::string_view text) {
    std::string bytes = Utf8ToCp1252(std::string(text));
    for (char& ch : bytes)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return bytes;
}

int Compare(const std::string& a, const std::string& b) {
    const int c = a.compare(b);  // byte by byte, as unsigned codes
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The next number of a version from position `at` on: the digits at the start of that part (the
// text up to the next period), without their leading zeros. `at` moves to the next part, or to npos
// after the last, where every further number is "".
std::string_view NextVersionNumber(std::string_view version, std::size_t& at) {
    if (at == std::string_view::npos) return {};
    std::size_t end = at;
    while (end < version.size() && IsDigit(version[end])) ++end;
    // Without leading zeros a longer number is a larger one, which VersionIsNewer relies on. A
    // part "0" becomes "", the same as a part that is absent.
    std::size_t first = at;
    while (first < end && version[first] == '0') ++first;
    // Text after the digits is passed over up to the period, so "3b.1" gives "3" and then "1".
    const std::size_t dot = version.find('.', end);
    at = dot == std::string_view::npos ? dot : dot + 1;
    return version.substr(first, end - first);
}

// Whether some part of the version starts with a digit.
bool HasVersionNumber(std::string_view version) {
    for (std::size_t i = 0; i < version.size(); ++i)
        if (IsDigit(version[i]) && (i == 0 || version[i - 1] == '.')) return true;
    return false;
}

}  // namespace

std::string DocNumber(float value) {
    // Seven digits hide the noise of widening a float to double: 0.1f is written ".1".
    return Number(value, 7);
}

std::string DocNumber(double value) {
    return Number(value, 15);
}

std::string DocInteger(int64_t value) {
    return std::to_string(value);
}

double ReadDocNumber(std::string_view text) {
    // Text that begins with no number reads as 0; ReadLeadingDocNumber lets a caller tell the two
    // apart.
    return ReadLeadingDocNumber(text).value_or(0);
}

std::optional<double> ReadLeadingDocNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string plain;
    bool negative = false;
    // What follows the number is ignored, so "12 kg" reads as 12.
    if (ScanNumber(text, i, plain, negative) == 0) return std::nullopt;
    return Convert(plain, negative);
}

float ReadDocSingle(std::string_view text) {
    const double v = ReadDocNumber(text);
    // Tested before the cast, since converting a double beyond float's range is undefined.
    if (std::fabs(v) > FLT_MAX) Overflow();
    return static_cast<float>(v);
}

int32_t ReadDocInteger(std::string_view text) {
    // 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range test, so 2147483647.4 still
    // fits.
    const double v = std::nearbyint(ReadDocNumber(text));  // halves to the even neighbour
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) Overflow();
    return static_cast<int32_t>(v);
}

std::optional<double> ReadWholeDocNumber(std::string_view text) {
    const std::string_view trimmed = TrimBlanksView(text);
    std::string plain;
    bool negative = false;
    const std::size_t n = ScanNumber(trimmed, 0, plain, negative);
    // The number must fill the trimmed text: "12 kg" scans 2 of 5 characters and gives no value.
    // The test for 0 is needed for empty text, where both lengths are equal.
    if (n == 0 || n != trimmed.size()) return std::nullopt;
    return Convert(plain, negative);
}

int32_t ReadDocCount(std::string_view text, int32_t maximum) {
    // Lenient, unlike ReadWholeDocCount: "2.5" counts as 2, and text without a number as 0.
    const double v = std::nearbyint(ReadDocNumber(text));
    if (v < 0 || v > maximum) {
        throw RunTimeError(errSubscriptOutOfRange,
                           "The count " + TrimBlanks(text) + " is outside 0 to " + std::to_string(maximum));
    }
    return static_cast<int32_t>(v);
}

int32_t ReadWholeDocCount(std::string_view text, int32_t maximum) {
    const std::optional<double> v = ReadWholeDocNumber(text);
    // Empty text, "2.5" and "3 feeds" are refused here, while "3.0" passes as 3.
    if (!v || *v != std::floor(*v) || *v < 0 || *v > maximum) {
        throw RunTimeError(
            errSubscriptOutOfRange,
            "The count \"" + TrimBlanks(text) + "\" is no whole number from 0 to " + std::to_string(maximum));
    }
    return static_cast<int32_t>(*v);
}

// Answers the value unchanged when it lies in first to last, both included; the key serves only
// the message.
int32_t CheckDocCode(int32_t value, int32_t first, int32_t last, std::string_view key) {
    if (value < first || value > last) {
        throw RunTimeError(errSubscriptOutOfRange, "The value " + std::to_string(value) + " of \"" +
                                                       std::string(key) + "\" is outside " +
                                                       std::to_string(first) + " to " + std::to_string(last));
    }
    return value;
}

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
    const std::size_t p = line.find(" = ");
    // The first " = " divides the line, so "a = b = c" has key "a" and value "b = c". A line that
    // starts with " = " has no key and is refused, but an empty value is accepted.
    if (p == std::string_view::npos || p == 0) return std::nullopt;
    return KeyLine{line.substr(0, p), TrimBlanksView(line.substr(p + 3))};
}

int CompareVersionText(std::string_view a, std::string_view b) {
    // Plain text order, not number order: "10" sorts before "9". The Windows-1252 codes decide,
    // which can order characters beyond ASCII differently from UTF-8.
    return Compare(Utf8ToCp1252(std::string(a)), Utf8ToCp1252(std::string(b)));
}

int CompareVersionTextUpper(std::string_view a, std::string_view b) {
    return Compare(Cp1252Upper(a), Cp1252Upper(b));
}

bool VersionIsNewer(std::string_view version, std::string_view programVersion) {
    // A version without a number is never newer, whatever the program's version is.
    if (!HasVersionNumber(version)) return false;
    std::size_t mine = 0;
    std::size_t program = 0;
    // Runs until both versions have no parts left; the shorter one supplies "", so "2.0" equals
    // "2" and "2.0.1" is newer than "2".
    while (mine != std::string_view::npos || program != std::string_view::npos) {
        const std::string_view a = NextVersionNumber(version, mine);
        const std::string_view b = NextVersionNumber(programVersion, program);
        // Numbers are compared as digits, so their length cannot overflow an integer: in "2.10"
        // against "2.9" the first parts match, then "10" is longer than "9" and the answer is
        // true. Equal lengths make the text comparison below a numeric one.
        if (a.size() != b.size()) return a.size() > b.size();
        if (a != b) return a > b;
    }
    return false;
}
