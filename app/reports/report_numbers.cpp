/*
 * Turns numbers into the text that report cells show, with empty text for infinity and NaN.
 * FormatFixed builds a pattern and passes through ReportNumber, while FormatByDecimalCode rounds
 * as its code asks before it formats. RoundHalfEven decides ties on seven decimal digits and not
 * on the binary value, so a float that prints as a tie is treated as one.
 */
#include "reports/report_numbers.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/numbers.h"
#include "records/globals.h"

namespace {

std::string FixedPattern(int decimals) {
    if (decimals <= 0) return "0";
    return "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// |value| as seven significant decimal digits: value = 0.digits x 10^point.
struct SevenDigits {
    std::string digits;
    int point = 0;
};

// One digit before the point and six after make seven. 12.345 is written as 1.234500e+01, which
// gives digits 1234500 and point 2.
SevenDigits DigitsOf(float value) {
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                    std::chars_format::scientific, 6);
    const std::string_view text(buffer, static_cast<std::size_t>(done.ptr - buffer));
    const std::size_t e = text.find('e');
    SevenDigits d;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') d.digits += c;
    int exponent = 0;
    std::string_view ex = text.substr(e + 1);
    // to_chars writes a plus sign before a positive exponent, but from_chars does not accept one,
    // so it has to go.
    if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    d.point = exponent + 1;
    return d;
}

// Codes -10, -15 and -20: a multiple of 10, 50 or 100.
float RoundToMultiple(float value, float multiple) {
    // Ties go to the even quotient: 25 by tens is 2.5 and gives 20, 35 is 3.5 and gives 40.
    const float quotient = value / multiple;
    return RoundHalfEven(quotient, 0) * multiple;
}

}  // namespace

std::string FormatFixed(float value, int decimals) {
    return ReportNumber(value, FixedPattern(decimals));
}

std::string ReportNumber(float value, const std::string& pattern) {
    if (!std::isfinite(value)) return "";
    return FormatNumber(value, pattern);
}

std::string ReportNumber(double value, const std::string& pattern) {
    if (!std::isfinite(value)) return "";
    return FormatNumber(value, pattern);
}

std::string ReportGeneral(float value) {
    if (!std::isfinite(value)) return "";
    return FormatGeneral(value);
}

float RoundHalfEven(float value, int decimals) {
    // Infinity and NaN must leave here, since their text has no exponent for DigitsOf to split at.
    if (value == 0 || !std::isfinite(value)) return value;
    const SevenDigits d = DigitsOf(value);
    // For 12.345 to 2 decimals, keep is 4: the first dropped digit is 5, only zeros follow and the
    // last kept digit 4 is even, so the result is 12.34. 12.355 ends in an odd 5 and becomes
    // 12.36.
    const int keep = d.point + decimals;  // digits that stay
    if (keep >= static_cast<int>(d.digits.size())) return value;
    // The value lies below a tenth of the last place, as 0.004 does at 1 decimal. A keep of 0 goes
    // on, because 0.06 must still round up to 0.1.
    if (keep < 0) return 0;
    const char first = d.digits[static_cast<std::size_t>(keep)];
    const bool restNonZero =
        d.digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
    const bool lastKeptOdd = keep > 0 && (d.digits[static_cast<std::size_t>(keep) - 1] - '0') % 2 == 1;
    const bool up = first > '5' || (first == '5' && (restNonZero || lastKeptOdd));
    double kept = 0;
    // At most six digits are kept, so the double holds them exactly as a whole number, even after
    // the carry.
    for (int i = 0; i < keep; ++i) kept = kept * 10 + (d.digits[static_cast<std::size_t>(i)] - '0');
    if (up) kept += 1;
    const double rounded = kept / std::pow(10.0, decimals);
    return static_cast<float>(value < 0 ? -rounded : rounded);
}

std::string FormatByDecimalCode(float value, int16_t code) {
    if (!std::isfinite(value)) return "";
    // Code 20 means 2 decimals. Rounding comes before formatting, so ties are settled by
    // RoundHalfEven; a code such as 25 falls through to the switch.
    if (code >= 0 && code <= 80 && code % 10 == 0) {
        const int decimals = code / 10;
        return FormatFixed(RoundHalfEven(value, decimals), decimals);
    }
    switch (code) {
        case -5: {
            // The last digit of the whole number decides: 3 to 7 become 5, the others go to the
            // nearest ten.
            const std::string whole = FormatFixed(RoundHalfEven(value, 0), 0);
            // Only the last character is replaced, so the sign stays: -13 becomes -15. For the
            // other digits, 12 gives 10 and 18 gives 20.
            const char last = whole.back();
            if (last >= '3' && last <= '7')
                return FormatFixed(ParseSingle(whole.substr(0, whole.size() - 1) + "5"), 0);
            return FormatFixed(RoundToMultiple(value, 10), 0);
        }
        case -10:
            return FormatFixed(RoundToMultiple(value, 10), 0);
        case -15:
            return FormatFixed(RoundToMultiple(value, 50), 0);
        case -20:
            return FormatFixed(RoundToMultiple(value, 100), 0);
        default:
            // Codes outside the cases above, such as 25 or 90, use the preferred feed pattern
            // without rounding here first.
            return FormatNumber(value, g::Prefs.FormatFeeds());
    }
}
