/*
 * Turns stored preference values into what the preferences dialog shows and back again, with no
 * state of its own. Stored units and basis numbers pass through a range check before they index
 * the choice texts, and a chosen text is searched for in the same slice of the array to get its
 * number back. The colour check returns grid rows, which a caller can turn into labels for the
 * warning text.
 */
#include "printing/pref_rules.h"

#include <algorithm>

int DecimalsOfFormat(const std::string& format) {
    // "0.00" has 4 characters and its period at index 1, so 4 - 1 - 1 gives 2.
    const std::size_t period = format.find('.');
    if (period == std::string::npos) return 0;
    return static_cast<int>(std::min<std::size_t>(format.size() - period - 1, kMostFeedDecimals));
}

std::string ChoiceList(const PrefChoiceTexts& choices, int first, int count) {
    std::string list;
    for (int i = first; i < first + count; ++i) {
        if (i > first) list += "|";
        list += choices.at(static_cast<std::size_t>(i));
    }
    return list;
}

// -1 or 3 becomes 1, which keeps the index in UnitsChoiceText within the unit texts.
int16_t UnitsInRange(int16_t units) {
    return units >= 0 && units < kUnitsCount ? units : 1;
}

int16_t BasisInRange(int16_t basis) {
    return basis >= 0 && basis < kBasisCount ? basis : 0;
}

const std::string& UnitsChoiceText(const PrefChoiceTexts& choices, int16_t units) {
    return choices.at(static_cast<std::size_t>(kUnitsChoice + UnitsInRange(units)));
}

const std::string& BasisChoiceText(const PrefChoiceTexts& choices, int16_t basis) {
    return choices.at(static_cast<std::size_t>(kBasisChoice + BasisInRange(basis)));
}

namespace {

// The result counts from first, not from the start of the array: a match at index 4 among the
// units gives 4 - 2 = 2. If two texts are equal, the earlier one wins.
std::optional<int16_t> ChoiceOf(const PrefChoiceTexts& choices, int first, int count, const std::string& text) {
    for (int i = first; i < first + count; ++i)
        if (choices.at(static_cast<std::size_t>(i)) == text) return static_cast<int16_t>(i - first);
    return std::nullopt;
}

}  // namespace

std::optional<int16_t> UnitsOfChoice(const PrefChoiceTexts& choices, const std::string& text) {
    return ChoiceOf(choices, kUnitsChoice, kUnitsCount, text);
}

std::optional<int16_t> BasisOfChoice(const PrefChoiceTexts& choices, const std::string& text) {
    return ChoiceOf(choices, kBasisChoice, kBasisCount, text);
}

std::optional<std::pair<int, int>> SameColorRows(const CPreferences& prefs) {
    std::optional<std::pair<int, int>> rows;
    if (prefs.BackColor() == prefs.ForeColor())
        rows = {8, 9};
    else if (prefs.BackColorFixed() == prefs.ForeColorFixed())
        rows = {10, 11};
    else if (prefs.BackColorSelect() == prefs.ForeColorSelect())
        rows = {12, 13};
    // Tested last and without else, so it overrides a pair found above.
    if (prefs.BackColor() == prefs.BackColorFixed()) rows = {8, 10};
    return rows;
}

std::string SameColorsMessage(const std::string& first, const std::string& second) {
    return first + " and " + second + " must be different.";
}
