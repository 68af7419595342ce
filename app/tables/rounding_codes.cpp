/*
 * Pairs the units offered for rounding with their codes by list position. The texts and kCodes
 * must keep the same order: entry 5 is one decimal, code 10.
 */
#include "tables/rounding_codes.h"

#include <iterator>

#include "platform/bounded_array.h"

namespace {

// Multiples of 100, 50, 10 and 5, whole numbers, then 1 to 8 decimals.
constexpr int16_t kCodes[kRoundingUnits] = {-20, -15, -10, -5, 0, 10, 20, 30, 40, 50, 60, 70, 80};
constexpr const char* kWholeUnits[] = {"100", "50", "10", "5", "1"};

}  // namespace

int16_t RoundingCodeOf(int index) {
    if (index < 0 || index >= kRoundingUnits) SubscriptOutOfRange();
    return kCodes[index];
}

int RoundingIndexOf(int16_t code) {
    for (int i = 0; i < kRoundingUnits; ++i)
        if (kCodes[i] == code) return i;
    return -1;
}

// The five whole units, then eight fractions, 13 in all to match kRoundingUnits. Three decimals
// give the separator, two zeros and "1": ".001".
std::vector<std::string> RoundingUnitTexts(const std::string& decimalSeparator) {
    std::vector<std::string> texts(std::begin(kWholeUnits), std::end(kWholeUnits));
    for (int decimals = 1; decimals <= 8; ++decimals)
        texts.push_back(decimalSeparator + std::string(static_cast<size_t>(decimals - 1), '0') + "1");
    return texts;
}
