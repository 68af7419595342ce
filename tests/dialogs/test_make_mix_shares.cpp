// The share-out of one typed value over the four new mixes, as one table: the same rules hold for
// shares in percent (whole 100) and for amounts (whole the ingredient's amount).
#include <gtest/gtest.h>

#include <string>

#include "dialogs/make_mix_shares.h"

namespace {

// Columns count from 1, and a refusal of 0 means the value was taken. A fall goes wholly to the
// next mix. A rise is taken from the mixes to the right in turn, each down to 0 at most: with 10,
// 20, 30, 40, typing 50 in mix 1 needs 40, so mix 2 gives 20 and mix 3 gives 20.
TEST(MakeMixShares, ATypedValueIsMadeUpByTheMixesToItsRightOrRefused) {
    const struct {
        const char* what;
        MixRow shown;
        int column;
        float typed;
        int refusal;
        MixRow after;
    } cases[] = {
        {"a fall goes to the next mix", {100, 0, 0, 0}, 1, 60, 0, {60, 40, 0, 0}},
        {"a rise the mixes to the right cannot cover", {60, 40, 0, 0}, 2, 100, 11, {60, 40, 0, 0}},
        {"a rise taken from the right in turn", {10, 20, 30, 40}, 1, 50, 0, {50, 0, 10, 40}},
        {"a rise taking the right mixes to 0 exactly", {10, 20, 30, 40}, 1, 100, 0, {100, 0, 0, 0}},
        {"a lower value in mix 2 goes to mix 3 only", {10, 20, 30, 40}, 2, 5, 0, {10, 5, 45, 40}},
        {"a fall in mix 3 goes to mix 4", {10, 20, 30, 40}, 3, 0, 0, {10, 20, 0, 70}},
        {"the same value again changes nothing", {10, 20, 30, 40}, 2, 20, 0, {10, 20, 30, 40}},
        {"mix 4 can only change from its left: a fall", {10, 20, 30, 40}, 4, 39, 11, {10, 20, 30, 40}},
        {"mix 4 can only change from its left: a rise", {10, 20, 30, 40}, 4, 41, 11, {10, 20, 30, 40}},
        {"mix 4 typed as it is", {10, 20, 30, 40}, 4, 40, 0, {10, 20, 30, 40}},
        {"a negative value", {100, 0, 0, 0}, 2, -1, 10, {100, 0, 0, 0}},
        {"a negative value in mix 4", {0, 0, 0, 100}, 4, -5, 10, {0, 0, 0, 100}},
        // Amounts: the row's total amount is kept the same way.
        {"amounts: a fall", {12.5f, 0, 0, 0}, 1, 10, 0, {10, 2.5f, 0, 0}},
        {"amounts: a rise from the right", {3, 4, 5, 2.5f}, 2, 11, 0, {3, 11, 0, 0.5f}},
        {"an ingredient of amount 0 refuses any raise", {0, 0, 0, 0}, 1, 0.001f, 11, {0, 0, 0, 0}},
        {"an ingredient of amount 0 takes 0", {0, 0, 0, 0}, 3, 0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative value gives 10 and a change the right-hand mixes cannot cover gives 11. The
        // sign is judged first: -5 in mix 4 is 10, though mix 4 has nothing to its right.
        const ShareOut out = ShareOutEdit(c.shown, c.column, c.typed);
        EXPECT_EQ(out.Refusal, c.refusal);
        for (size_t k = 0; k < c.after.size(); ++k) EXPECT_FLOAT_EQ(out.Values[k], c.after[k]) << "mix " << k + 1;
        // A refused edit must return the row as shown, which the comparison above has already
        // checked, so the sum is tested only for values taken.
        if (out.Refusal == 0) {
            float before = 0, after = 0;
            for (size_t k = 0; k < c.after.size(); ++k) {
                before += c.shown[k];
                after += out.Values[k];
            }
            EXPECT_FLOAT_EQ(after, before) << "the row's whole stays";
        }
    }
}

}  // namespace
