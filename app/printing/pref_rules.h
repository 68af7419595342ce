// The preferences dialog's rules that need no window: the decimals of the feed amount format and
// back, the unit and basis choices and back, and the pairs of grid colours that must differ.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "records/preferences.h"

// The number of decimals a feed amount format shows: the characters after its period (the
// program's formats always use a period, whatever the user's decimal separator), 0 when it has
// none; never more than 8. The format for a number of decimals is FormatOfDecimals, beside the
// preferences it is stored in.
int DecimalsOfFormat(const std::string& format);

// The dialog's seven choice texts: 0 and 1 the mix marking (0 marks), 2 to 4 the unit systems,
// 5 and 6 the bases.
using PrefChoiceTexts = std::array<std::string, 7>;
inline constexpr int kUnitsChoice = 2, kBasisChoice = 5;
inline constexpr int kUnitsCount = 3, kBasisCount = 2;

// A drop-down list of the choices first to first + count - 1, joined with "|".
std::string ChoiceList(const PrefChoiceTexts& choices, int first, int count);
// The choice text shown for a units or basis value; a value without a choice shows as the
// default (units 1, basis 0).
const std::string& UnitsChoiceText(const PrefChoiceTexts& choices, int16_t units);
const std::string& BasisChoiceText(const PrefChoiceTexts& choices, int16_t basis);
// The units or basis a chosen text names; none when it names none.
std::optional<int16_t> UnitsOfChoice(const PrefChoiceTexts& choices, const std::string& text);
std::optional<int16_t> BasisOfChoice(const PrefChoiceTexts& choices, const std::string& text);

// A stored units or basis outside its choices reads as the default.
int16_t UnitsInRange(int16_t units);
int16_t BasisInRange(int16_t basis);

// The two rows of the preferences grid whose colours clash, or none: the first of the normal,
// fixed and selection pairs whose back and fore colours are equal, replaced by the normal and
// fixed back colours (rows 8 and 10) when those are equal.
std::optional<std::pair<int, int>> SameColorRows(const CPreferences& prefs);
// The warning for two rows' labels.
std::string SameColorsMessage(const std::string& first, const std::string& second);
