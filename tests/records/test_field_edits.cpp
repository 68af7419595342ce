// A window's own writes put back field by field: a field that still holds what the window wrote goes
// back, one that another window wrote since stays as that window wrote it, and an eight-byte field of
// the optimiser's settings is one field, never two words of which one goes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "records/field_edits.h"

namespace {

// A double with one of its two words changed: the other word still holds what it held.
double WithWordFlipped(double value, int word) {
    uint32_t words[2];
    std::memcpy(words, &value, sizeof value);
    words[word] ^= 1u;
    std::memcpy(&value, words, sizeof value);
    return value;
}

TEST(FieldEdits, AnOptimiserParameterWrittenSinceByAnotherStaysWhole) {
    constexpr double kBefore = 1.0e-8, kMine = 2.5e-6;
    const struct {
        const char* name;
        bool another;  // another writer wrote the parameter after the window
        int word;      // the word of the window's value that the other writer changed
        double expected;
    } cases[] = {
        {"untouched since", false, 0, kBefore},
        {"another kept the high word", true, 0, WithWordFlipped(kMine, 0)},
        {"another kept the low word", true, 1, WithWordFlipped(kMine, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptimizerSettings settings{};
        settings.NLParameters.eps = kBefore;
        settings.NLConstraints[2].MaxPercent = 0.4f;
        FieldEdits<OptimizerSettings> edits;
        const OptimizerSettings before = settings;
        settings.NLParameters.eps = kMine;
        settings.NLConstraints[2].MaxPercent = 0.6f;
        EXPECT_TRUE(edits.Took(before, settings));
        if (c.another) settings.NLParameters.eps = WithWordFlipped(kMine, c.word);

        const auto outcome = edits.PutBack(settings);
        EXPECT_EQ(settings.NLParameters.eps, c.expected);
        EXPECT_FLOAT_EQ(settings.NLConstraints[2].MaxPercent, 0.4f) << "the bound the window wrote goes back";
        EXPECT_EQ(outcome.Whole, !c.another);
        EXPECT_TRUE(outcome.Any);
    }
}

// A field the window wrote, another then kept, and the window wrote again: the put-back gives back
// what the other kept, not what the field held before the window's first write.
TEST(FieldEdits, AValueAnotherKeptBetweenTwoOfTheWindowsWritesComesBack) {
    FeedValues values{};
    values.CP = 7.71f;
    values.NDF = 40;
    FieldEdits<FeedValues> edits;
    FeedValues before = values;
    values.CP = 20.08f;
    values.NDF = 42;
    ASSERT_TRUE(edits.Took(before, values));
    values.CP = 15;  // another's, kept
    before = values;
    values.CP = 21;
    ASSERT_TRUE(edits.Took(before, values));

    const auto outcome = edits.PutBack(values);
    EXPECT_FLOAT_EQ(values.CP, 15) << "the other's value";
    EXPECT_FLOAT_EQ(values.NDF, 40) << "a field the window alone wrote goes back to its first value";
    EXPECT_TRUE(outcome.Whole);
}

}  // namespace
