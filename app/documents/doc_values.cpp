#include "documents/doc_values.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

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
    if (value == 0) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   significant - 1);
    const std::string s(buf, res.ptr);
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(s[i])) digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::stoi(s.substr(e + 1));

    std::string out = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= significant) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) power.insert(0, "0");
        return out + (exponent < 0 ? "E-" : "E+") + power;
    }
    const int before = exponent + 1;  // digits before the point
    if (before <= 0) return out + "." + std::string(-before, '0') + digits;
    if (before >= static_cast<int>(digits.size()))
        return out + digits + std::string(before - digits.size(), '0');
    return out + digits.substr(0, before) + "." + digits.substr(before);
}

// The number that text begins with, from position i on: its length, 0 when there is none. The
// digits, point and exponent go into plain in a form from_chars reads.
std::size_t ScanNumber(std::string_view text, std::size_t i, std::string& plain, bool& negative) {
    const std::size_t start = i;
    negative = false;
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
    plain.assign(intDigits.empty() ? std::string_view("0") : intDigits);
    plain += '.';
    plain.append(fracDigits.empty() ? std::string_view("0") : fracDigits);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool signed_ = j < text.size() && (text[j] == '+' || text[j] == '-');
        if (signed_) ++j;
        const std::string_view power = digitsFrom(j);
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
        if (e != std::string::npos && plain[e + 1] == '-') return 0;
        Overflow();
    }
    if (res.ec != std::errc() || !std::isfinite(v)) Overflow();
    return negative ? -v : v;
}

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

// The numbers of a version: the digits at the start of each part between periods, without their
// leading zeros; empty when no part starts with a digit.
std::vector<std::string> VersionNumbers(std::string_view version) {
    std::vector<std::string> numbers;
    bool any = false;
    std::size_t i = 0;
    for (;;) {
        std::string digits;
        while (i < version.size() && IsDigit(version[i])) digits += version[i++];
        if (!digits.empty()) any = true;
        const std::size_t nonZero = digits.find_first_not_of('0');
        numbers.push_back(nonZero == std::string::npos ? "" : digits.substr(nonZero));
        const std::size_t dot = version.find('.', i);
        if (dot == std::string_view::npos) break;
        i = dot + 1;
    }
    if (!any) numbers.clear();
    return numbers;
}

}  // namespace

std::string DocNumber(float value) {
    return Number(value, 7);
}

std::string DocNumber(double value) {
    return Number(value, 15);
}

std::string DocInteger(int64_t value) {
    return std::to_string(value);
}

double ReadDocNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string plain;
    bool negative = false;
    if (ScanNumber(text, i, plain, negative) == 0) return 0;
    return Convert(plain, negative);
}

float ReadDocSingle(std::string_view text) {
    const double v = ReadDocNumber(text);
    if (std::fabs(v) > FLT_MAX) Overflow();
    return static_cast<float>(v);
}

int32_t ReadDocInteger(std::string_view text) {
    const double v = std::nearbyint(ReadDocNumber(text));  // halves to the even neighbour
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) Overflow();
    return static_cast<int32_t>(v);
}

std::optional<double> ReadWholeDocNumber(std::string_view text) {
    const std::string trimmed = TrimBlanks(text);
    std::string plain;
    bool negative = false;
    const std::size_t n = ScanNumber(trimmed, 0, plain, negative);
    if (n == 0 || n != trimmed.size()) return std::nullopt;
    return Convert(plain, negative);
}

int32_t ReadDocCount(std::string_view text, int32_t maximum) {
    const double v = std::nearbyint(ReadDocNumber(text));
    if (v < 0 || v > maximum) {
        throw RunTimeError(errSubscriptOutOfRange,
                           "The count " + TrimBlanks(text) + " is outside 0 to " + std::to_string(maximum));
    }
    return static_cast<int32_t>(v);
}

int32_t CheckDocCode(int32_t value, int32_t first, int32_t last, const std::string& key) {
    if (value < first || value > last) {
        throw RunTimeError(errSubscriptOutOfRange, "The value " + std::to_string(value) + " of \"" + key +
                                                       "\" is outside " + std::to_string(first) + " to " +
                                                       std::to_string(last));
    }
    return value;
}

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
    const std::size_t p = line.find(" = ");
    if (p == std::string_view::npos || p == 0) return std::nullopt;
    return KeyLine{std::string(line.substr(0, p)), TrimBlanks(line.substr(p + 3))};
}

std::string DocKeyLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += " = ";
    line += value;
    return line;
}

int CompareVersionText(std::string_view a, std::string_view b) {
    return Compare(Utf8ToCp1252(std::string(a)), Utf8ToCp1252(std::string(b)));
}

int CompareVersionTextUpper(std::string_view a, std::string_view b) {
    return Compare(Cp1252Upper(a), Cp1252Upper(b));
}

bool VersionIsNewer(std::string_view version, std::string_view programVersion) {
    const std::vector<std::string> mine = VersionNumbers(version);
    if (mine.empty()) return false;
    const std::vector<std::string> program = VersionNumbers(programVersion);
    const std::size_t n = std::max(mine.size(), program.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::string a = k < mine.size() ? mine[k] : "";
        const std::string b = k < program.size() ? program[k] : "";
        if (a.size() != b.size()) return a.size() > b.size();
        if (a != b) return a > b;
    }
    return false;
}
