// Numbers as the user sees them: shown and typed in the grids with the user's decimal separator,
// formatted with the number patterns the windows and reports use ("0", "0.000", "##,##0", and the
// masks that MakeNumberMask builds). Documents do not use these; they always write a period.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace g {
// The user's decimal and group separators. Start-up reads them once from the locale
// (GetLocaleDecimalSeparator); tests set them. Until then a period and a comma.
extern std::string DecimalSeparator;
extern std::string ThousandsSeparator;
}  // namespace g

// The separators of the user's locale, "" when the locale cannot be read.
std::string GetLocaleDecimalSeparator();
std::string GetLocaleThousandsSeparator();

// Formats a number with a pattern: "0" placeholders always show a digit, "#" only a significant
// one, the first "." stands for the user's decimal separator and a "," between integer
// placeholders for grouping; text before the first and after the last placeholder is kept.
// The value is rounded half away from zero on its decimal digits as shown (15 significant digits
// for a double, 7 for a single), so 2.675 with "0.00" gives 2.68. A value that rounds to zero
// shows no minus sign. A pattern with no placeholder gives the general number form.
std::string FormatNumber(double value, const std::string& pattern);
std::string FormatNumber(float value, const std::string& pattern);
template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
std::string FormatNumber(T value, const std::string& pattern) {
    return FormatNumber(static_cast<double>(value), pattern);
}

// The general number form: up to 15 (double) or 7 (single) significant digits, no trailing zeros,
// exponent form below 1E-04 and from 1E+15 (single: 1E+07) on, as in "1E-05" and "1.5E+15".
// The separator defaults to the user's.
std::string FormatGeneral(double value);
std::string FormatGeneral(float value);
std::string FormatGeneral(double value, const std::string& decimalSeparator);

// Reads a number as the user types it: blanks around it, a sign, digits with correctly placed
// group separators, the user's decimal separator, an exponent. Throws RunTimeError 13 (type
// mismatch) when the text is not a number, 6 (overflow) when it is too large.
double ParseNumber(const std::string& text);
// The same, held as a single: 6 (overflow) beyond its range.
float ParseSingle(const std::string& text);
bool IsNumeric(const std::string& text);

// A pattern that formats other numbers with as many decimals as the number as shown:
// 1234.567 gives ###0.000, -3.25 gives 0.00, 12 gives 0, abc gives abc.
std::string MakeNumberMask(const std::string& shown);
// Digits after the first decimal separator of a pattern or a number as shown; 0 when none.
int16_t CountDecimals(const std::string& text);
