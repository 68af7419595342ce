// Numbers as the reports and sheets show them, with the user's decimal separator.
//
// Report tables use the fixed patterns "0" to "0.0000" (FormatFixed). A tie rounds half away from
// zero, decided on the value's decimal digits as the user would read them (seven significant
// digits for a single): 2.125 to two decimals is "2.13", 12.5 to none "13", -12.5 "-13".
//
// The batch-mix and feeding sheets round by a rounding code first (FormatByDecimalCode), with a
// tie going to the even neighbour, also on the value's decimal digits: 2.5 gives 2, 0.125 to two
// decimals 0.12.
//
// A value that is not finite (a model run out of reach, which says so itself) shows as an empty
// cell: no report shows "NaN" or "Infinity".
#pragma once

#include <cstdint>
#include <string>

// The value with 0 to 8 decimals ("0", "0.0", ... "0.00000000").
std::string FormatFixed(float value, int decimals);
// The value with a pattern of the windows (FormatNumber: 7 significant digits for a single, 15 for a
// double), or in the general form.
std::string ReportNumber(float value, const std::string& pattern);
std::string ReportNumber(double value, const std::string& pattern);
std::string ReportGeneral(float value);

// The value rounded to the decimals (0 or more), a tie to the even neighbour, held as a single.
float RoundHalfEven(float value, int decimals);

// A sheet amount by its rounding code: 0 and 10 to 80 round to 0 to 8 decimals; -5, -10, -15
// and -20 to multiples of 5, 10, 50 and 100; any other code shows the value unrounded with the
// preferred feed-amount pattern (Prefs.FormatFeeds).
std::string FormatByDecimalCode(float value, int16_t code);
