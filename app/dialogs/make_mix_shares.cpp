/*
 * Works out a whole replacement row from the shown one, touching no grid or record, so a refused
 * edit leaves nothing to undo.
 */
#include "dialogs/make_mix_shares.h"

#include <cstddef>

using std::size_t;

ShareOut ShareOutEdit(const MixRow& shown, int column, float typed) {
    ShareOut out{0, shown};
    if (column < 1 || column > kMakeMixColumns) return out;
    if (typed < 0) {
        out.Refusal = kShareRefusedNegative;
        return out;
    }
    const int c = column - 1;
    float d = shown[size_t(c)] - typed;  // a fall is positive, a rise negative
    // Tested before the last-mix refusal, so retyping that mix's own value is accepted.
    if (d == 0) {
        out.Values[size_t(c)] = typed;
        return out;
    }
    if (column == kMakeMixColumns) {
        out.Refusal = kShareRefusedUnbalanced;
        return out;
    }
    MixRow values = shown;
    values[size_t(c)] = typed;
    if (d > 0) {
        // Stays inside the row because the last column has already returned.
        values[size_t(c + 1)] += d;
    } else {
        float right = 0;
        for (int k = c + 1; k < kMakeMixColumns; ++k) right += shown[size_t(k)];
        if (right < -d) {
            out.Refusal = kShareRefusedUnbalanced;
            return out;
        }
        // From 40, 30, 20, 10 with 80 typed first, d runs -40, -10, 0 and the row becomes 80, 0,
        // 10, 10.
        for (int k = c + 1; k < kMakeMixColumns && d < 0; ++k) {
            const float before = values[size_t(k)];
            if (before + d >= 0) {
                values[size_t(k)] = before + d;
                d = 0;
            } else {
                values[size_t(k)] = 0;
                d += before;
            }
        }
    }
    out.Values = values;
    return out;
}
