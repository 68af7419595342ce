// The rounding codes a sheet row can be given in the rounding dialog: the list of units it offers
// ("100" to ".00000001", the fractions with the user's decimal separator) and the code of each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The code that rounds to the ration's own amount pattern (Prefs.FormatFeeds).
inline constexpr int16_t kRoundLikeRation = 100;
inline constexpr int kRoundingUnits = 13;

// The code of list entry index (0 "100" … 12 ".00000001"); error 9 outside 0 to 12.
int16_t RoundingCodeOf(int index);
// The list entry of a code, -1 for a code the list has not (100 among them).
int RoundingIndexOf(int16_t code);
// The 13 entries as the list shows them, the fractions written with that decimal separator and no
// leading zero.
std::vector<std::string> RoundingUnitTexts(const std::string& decimalSeparator);
