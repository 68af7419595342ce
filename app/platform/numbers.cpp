/*
 * Converts between numbers and the text the user sees or types, with the separators held in g.
 * Formatting goes through decimal digits: DecimalDigits writes the value to 15 or 7 significant
 * digits, RoundDigits shortens them, and Format lays them into the pattern that ParsePattern has
 * taken apart, while General builds the form without a pattern. Parsing runs the other way:
 * TryParse checks the typed text, rewrites it with a period and without group separators, and
 * hands it to from_chars. The public functions choose the precision and turn parse failures into
 * run-time errors.
 */
#include "platform/numbers.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/run_time_error.h"

std::string g::DecimalSeparator = ".";
std::string g::ThousandsSeparator = ",";

namespace {

std::string LocaleItem(nl_item item) {
    // An empty name takes the locale from the environment; a locale object of its own leaves the
    // process's global locale unchanged.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return "";
    const char* value = nl_langinfo_l(item, loc);
    // The text must be copied before freelocale, because the pointer refers to data of loc.
    std::string text = value ? value : "";
    freelocale(loc);
    return text;
}

const std::string& DecimalPoint() {
    static const std::string period = ".";
    return g::DecimalSeparator.empty() ? period : g::DecimalSeparator;
}

// The decimal digits of |value| rounded to `significant` digits: value = 0.digits * 10^pointPos.
struct Digits {
    std::string digits;  // no leading zeros, at least one digit
    int pointPos = 0;    // digits before the decimal point (may be <= 0 or > digits.size())
    bool zero = true;
};

// Scientific form with significant - 1 decimals yields exactly the wanted digits. 2.675 at 15
// digits becomes "2.67500000000000e+00", so digits is "267500000000000" and pointPos 1; the binary
// value just below 2.675 no longer shows, and RoundDigits sees a true 5.
Digits DecimalDigits(double value, int significant) {
    Digits d;
    value = std::fabs(value);
    if (value == 0.0) {
        d.digits = "0";
        d.pointPos = 1;
        return d;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::stoi(s.substr(e + 1));
    for (char ch : mantissa)
        if (ch >= '0' && ch <= '9') d.digits += ch;
    d.pointPos = exponent + 1;
    d.zero = false;
    return d;
}

// Rounds the digits half away from zero so that `decimals` digits follow the point.
void RoundDigits(Digits& d, int decimals) {
    if (d.zero) return;
    const int keep = d.pointPos + decimals;  // digits to keep
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies more than one place beyond the last one kept: 0.004 to one decimal has
    // pointPos -2 and keep -1, and is zero.
    if (keep < 0) {
        d.digits = "0";
        d.pointPos = 1;
        d.zero = true;
        return;
    }
    // With keep 0 the first digit alone decides: 0.07 to one decimal leaves no digits, then the
    // carry puts in a 1 and raises pointPos to 0, giving 0.1.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        // The carry runs left through the nines; past the first digit it adds a place: 9.99 to one
        // decimal turns 99 into 00 and then 100 with pointPos 2, which is 10.0.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    // Nothing left, as for -0.04 to one decimal, is marked zero so that Format writes no minus
    // sign.
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.pointPos = 1;
        d.zero = true;
    }
}

struct Pattern {
    std::string prefix, suffix;
    int minInt = 0;      // "0" placeholders before the point
    int minDec = 0;      // "0" placeholders after the point
    int maxDec = 0;      // all placeholders after the point
    bool point = false;  // the pattern shows a decimal point
    bool group = false;
    bool valid = false;
};

// Splits a pattern into the text before the first placeholder, the number part and the text after
// it: "##,##0.00 kg" gives minInt 1, minDec 2, maxDec 2, point and group set, and the suffix "
// kg".
Pattern ParsePattern(const std::string& p) {
    Pattern pat;
    const auto isPlaceholder = [](char ch) { return ch == '0' || ch == '#'; };
    size_t first = std::string::npos, last = std::string::npos;
    for (size_t i = 0; i < p.size(); ++i) {
        if (isPlaceholder(p[i]) || (p[i] == '.' && first == std::string::npos)) {
            if (first == std::string::npos) first = i;
            if (isPlaceholder(p[i])) last = i;
        }
    }
    if (last == std::string::npos) return pat;
    pat.valid = true;
    // A point right after the last placeholder still belongs to the number ("0." shows "2.").
    size_t end = last + 1;
    if (end < p.size() && p[end] == '.' && p.find('.', first) >= end) ++end;
    pat.prefix = p.substr(0, first);
    pat.suffix = p.substr(end);
    bool afterPoint = false;
    bool seenIntPlaceholder = false;
    for (size_t i = first; i < end; ++i) {
        const char ch = p[i];
        if (ch == '.' && !afterPoint) {
            afterPoint = true;
            pat.point = true;
        } else if (ch == '0' || ch == '#') {
            if (afterPoint) {
                ++pat.maxDec;
                // The last "0" sets the minimum, so "0.#0" forces two decimals and "0.0#" one.
                if (ch == '0') pat.minDec = pat.maxDec;
            } else {
                seenIntPlaceholder = true;
                if (ch == '0') ++pat.minInt;
            }
        } else if (ch == ',' && !afterPoint && seenIntPlaceholder) {
            pat.group = true;
        }
    }
    // A "0" after a "#" in the integer part still forces the digits to its right only; counting
    // the zeros is the same for the patterns in use ("#0", "###0", "##,##0").
    return pat;
}

std::string Format(double value, int significant, const std::string& pattern) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    const Pattern pat = ParsePattern(pattern);
    if (!pat.valid) return FormatGeneral(value, DecimalPoint());
    Digits d = DecimalDigits(value, significant);
    RoundDigits(d, pat.maxDec);

    std::string intDigits, decDigits;
    for (int i = 0; i < d.pointPos && i < static_cast<int>(d.digits.size()); ++i) intDigits += d.digits[i];
    // Places beyond the significant digits are filled with zeros: the single 12345678 has 7
    // digits, 1234568, and shows as 12345680.
    if (d.pointPos > static_cast<int>(d.digits.size())) intDigits.append(d.pointPos - d.digits.size(), '0');
    for (int i = 0; i < pat.maxDec; ++i) {
        // k is negative for the zeros between the point and the first digit: 0.05 has pointPos -1,
        // so k is -1 and then 0, giving "05".
        const int k = d.pointPos + i;
        decDigits += (k >= 0 && k < static_cast<int>(d.digits.size())) ? d.digits[k] : '0';
    }
    // Leading zeros go first and minInt puts back the ones the pattern demands, so 0 shows nothing
    // under "#" and 7 shows "007" under "000".
    const size_t nonZero = intDigits.find_first_not_of('0');
    intDigits = nonZero == std::string::npos ? "" : intDigits.substr(nonZero);
    if (static_cast<int>(intDigits.size()) < pat.minInt)
        intDigits.insert(0, pat.minInt - intDigits.size(), '0');
    while (static_cast<int>(decDigits.size()) > pat.minDec && decDigits.back() == '0') decDigits.pop_back();

    if (pat.group && !g::ThousandsSeparator.empty()) {
        std::string grouped;
        const int n = static_cast<int>(intDigits.size());
        for (int i = 0; i < n; ++i) {
            // A separator goes in where the digits still to come are a multiple of three: with 7
            // digits before i = 1 and i = 4, as in 1,234,567.
            if (i > 0 && (n - i) % 3 == 0) grouped += g::ThousandsSeparator;
            grouped += intDigits[i];
        }
        intDigits = grouped;
    }

    std::string out;
    if (!d.zero && value < 0) out += '-';
    out += pat.prefix;
    out += intDigits;
    if (pat.point) out += DecimalPoint();
    out += decDigits;
    out += pat.suffix;
    return out;
}

std::string General(double value, int significant, const std::string& sep) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    Digits d = DecimalDigits(value, significant);
    if (d.zero) return "0";
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    const int exponent = d.pointPos - 1;
    if (exponent < -4 || exponent >= significant) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += sep + d.digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(0, "0");
        return out + e;
    }
    if (d.pointPos <= 0) {
        out += "0" + sep + std::string(-d.pointPos, '0') + d.digits;
    } else if (d.pointPos >= static_cast<int>(d.digits.size())) {
        out += d.digits + std::string(d.pointPos - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, d.pointPos) + sep + d.digits.substr(d.pointPos);
    }
    return out;
}

// An empty separator must not match, or it would be found at every position of the text.
bool StartsWithAt(const std::string& s, size_t pos, const std::string& what) {
    return !what.empty() && s.compare(pos, what.size(), what) == 0;
}

// The power of ten of a plain number's first significant digit ("0.05" -2, "120e3" 5), its digits
// not all 0; an exponent of any length counts, held within a billion either way.
long long DecimalMagnitude(const std::string& plain) {
    const std::size_t e = plain.find('e');
    const std::string mantissa = plain.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        std::size_t i = e + 1;
        const bool negative = i < plain.size() && plain[i] == '-';
        if (i < plain.size() && (plain[i] == '-' || plain[i] == '+')) ++i;
        for (; i < plain.size(); ++i) exponent = std::min(exponent * 10 + (plain[i] - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    const long long position =
        first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
    return position + exponent;
}

// Parses the number; false when the text is not one. `overflow` is set for a number out of range.
bool TryParse(const std::string& text, double& value, bool& overflow) {
    overflow = false;
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    const std::string& dec = DecimalPoint();
    // When both separators are the same the decimal one wins and grouping is off.
    const std::string& grp = g::ThousandsSeparator == dec ? std::string() : g::ThousandsSeparator;
    std::string plain;  // what from_chars reads: digits, '.', exponent
    size_t i = b;
    bool negative = false;
    // The sign is kept apart and applied at the end, since from_chars does not take a leading
    // plus.
    if (i < e && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int digits = 0, groupDigits = 0, groups = 0;
    bool firstGroupOk = true;
    while (i < e) {
        if (text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            ++digits;
            ++groupDigits;
        } else if (StartsWithAt(text, i, grp)) {
            // Groups after a separator hold exactly three digits; the first one one to three.
            if (groups == 0)
                firstGroupOk = groupDigits >= 1 && groupDigits <= 3;
            else if (groupDigits != 3)
                return false;
            if (!firstGroupOk) return false;
            ++groups;
            groupDigits = 0;
            i += grp.size();
        } else {
            break;
        }
    }
    // The last group has no separator behind it to trigger the check in the loop, so "1,23" is
    // refused here.
    if (groups > 0 && groupDigits != 3) return false;
    if (i < e && StartsWithAt(text, i, dec)) {
        i += dec.size();
        plain += '.';
        while (i < e && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            ++digits;
        }
    }
    // Refuses an empty text, a lone sign and a lone separator; ".5" and "5." pass.
    if (digits == 0) return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < e && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        const size_t start = j;
        while (j < e && text[j] >= '0' && text[j] <= '9') exp += text[j++];
        if (j == start) return false;
        plain += exp;
        i = j;
    }
    if (i != e) return false;
    double v = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    // from_chars reports numbers too large and too small alike and leaves v alone; the magnitude
    // tells them apart: "1e400" overflows, "1e-400" is 0. On overflow value is not set, so callers
    // must test overflow before using it.
    if (res.ec == std::errc::result_out_of_range) {
        // Tiny values underflow to zero; only large ones overflow.
        if (DecimalMagnitude(plain) < 0)
            value = 0;
        else
            overflow = true;
        return true;
    }
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return false;
    value = negative ? -v : v;
    return true;
}

}  // namespace

std::string GetLocaleDecimalSeparator() {
    return LocaleItem(RADIXCHAR);
}
std::string GetLocaleThousandsSeparator() {
    return LocaleItem(THOUSEP);
}

std::string FormatNumber(double value, const std::string& pattern) {
    return Format(value, 15, pattern);
}
std::string FormatNumber(float value, const std::string& pattern) {
    // A single widened to double shows its binary error beyond the seventh digit (0.1f is
    // 0.100000001...), hence 7 digits.
    return Format(value, 7, pattern);
}

std::string FormatGeneral(double value) {
    return General(value, 15, DecimalPoint());
}
std::string FormatGeneral(float value) {
    return General(value, 7, DecimalPoint());
}
std::string FormatGeneral(double value, const std::string& decimalSeparator) {
    return General(value, 15, decimalSeparator);
}

double ParseNumber(const std::string& text) {
    double v = 0;
    bool overflow = false;
    if (!TryParse(text, v, overflow)) throw RunTimeError(errTypeMismatch, "Type mismatch");
    if (overflow) throw RunTimeError(errOverflow, "Overflow");
    return v;
}

float ParseSingle(const std::string& text) {
    const double v = ParseNumber(text);
    // Tested before the cast, because converting a double outside float's range is undefined.
    if (std::fabs(v) > FLT_MAX) throw RunTimeError(errOverflow, "Overflow");
    return static_cast<float>(v);
}

bool IsNumeric(const std::string& text) {
    double v = 0;
    bool overflow = false;
    // A number out of range still counts as numeric, though ParseNumber throws Overflow for it.
    return TryParse(text, v, overflow);
}

std::string MakeNumberMask(const std::string& shown) {
    std::string rest = shown;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.erase(0, 1);
    if (!IsNumeric(rest)) return rest;
    if (g::DecimalSeparator.empty()) return "0";
    const size_t p = rest.find(g::DecimalSeparator);
    if (p == std::string::npos) return "0";
    std::string mask = rest.substr(0, p) + "." + rest.substr(p + g::DecimalSeparator.size());
    const size_t point = p;  // position of "." in the mask
    // The last integer digit becomes "0" and the ones before it "#"; other characters stay, so
    // "1,234.5" gives "#,##0.0" under the default separators.
    size_t lastIntDigit = std::string::npos;
    for (size_t i = 0; i < point; ++i)
        if (mask[i] >= '0' && mask[i] <= '9') lastIntDigit = i;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] < '0' || mask[i] > '9') continue;
        mask[i] = (i < point && i != lastIntDigit) ? '#' : '0';
    }
    return mask;
}

int16_t CountDecimals(const std::string& text) {
    if (g::DecimalSeparator.empty()) return 0;
    const size_t p = text.find(g::DecimalSeparator);
    if (p == std::string::npos) return 0;
    // Counts the bytes behind the separator, so the text has to end with its decimals: "0.000"
    // gives 5 - 1 - 1 = 3.
    return static_cast<int16_t>(text.size() - p - g::DecimalSeparator.size());
}
