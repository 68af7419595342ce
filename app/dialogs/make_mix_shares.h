// How one typed share or amount of an ingredient is shared out over the four new mixes of Make
// Mixes: the row's total never changes, so what one mix gains or loses is made up by the mixes to
// its right. Works on the values as the grid shows them, held as singles as the grid reads them.
#pragma once

#include <array>

inline constexpr int kMakeMixColumns = 4;

using MixRow = std::array<float, kMakeMixColumns>;

struct ShareOut {
    // 0 accepted; otherwise the dialog's message that refuses it: 10 a value below 0, 11 a change
    // the mixes to the right cannot make up (quoting the row's whole).
    int Refusal = 0;
    // The row with the typed value in place and the others made up; the row as it was when refused.
    MixRow Values{};
};

inline constexpr int kShareRefusedNegative = 10;
inline constexpr int kShareRefusedUnbalanced = 11;

// The row as shown, the mix column edited (1 to 4) and the value typed there. A fall goes whole to
// the next mix; a rise is taken from the mixes to the right in turn, each down to 0 at most; the
// last mix can only change through the mixes left of it.
ShareOut ShareOutEdit(const MixRow& shown, int column, float typed);
