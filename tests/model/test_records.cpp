/*
 * Checks the array type and the settings record that the records header provides. The first test
 * takes one array through successive resizings, then tries arrays with a lower bound of 0; the
 * second pins the byte layout of OptimizerSettings.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "records/records.h"

namespace {

TEST(BoundedArray, CountsFromItsLowerBoundAndRefusesOtherIndices) {
    BoundedArray<FeedHeader> feeds;
    EXPECT_EQ(feeds.UBound(), 0);
    EXPECT_THROW(feeds(1), RunTimeError);

    feeds.ReDim(3);
    feeds(3).Name = "Corn silage";
    EXPECT_EQ(feeds.UBound(), 3);
    // data() points at the element of the lower bound, so with a base of 1 element 3 lies at
    // offset 2.
    EXPECT_EQ(feeds.data() + 2, &feeds(3));
    // Caught by hand because the error's number and text are checked too, not just its type.
    try {
        feeds(0);
        FAIL() << "index 0 of a 1-based array";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number, 9);
        EXPECT_EQ(e.Text(), "9 - Subscript out of range");
    }
    EXPECT_THROW(feeds(4), RunTimeError);

    feeds.ReDimPreserve(5);
    EXPECT_EQ(feeds(3).Name, "Corn silage");
    feeds.ReDim(2);
    EXPECT_EQ(feeds(2).Name, "");

    BoundedArray<SheetEntry, 0> entries;
    entries.ReDim(0);  // only index 0
    EXPECT_EQ(entries.UBound(), 0);
    EXPECT_NO_THROW(entries(0));
    EXPECT_THROW(entries(1), RunTimeError);

    BoundedArray<FeedResult> results;  // 1..n for a run, a single element 0 for a new session
    results.ReDim(0, 0);
    EXPECT_EQ(results.LBound(), 0);
    EXPECT_NO_THROW(results(0));
    results.ReDim(1, 4);
    EXPECT_EQ(results.UBound(), 4);
    EXPECT_THROW(results(0), RunTimeError);
}

TEST(OptimizerSettingsLayout, ConstraintEntriesSitAtTheSharedOffsets) {
    OptimizerSettings s{};
    const auto* base = reinterpret_cast<const unsigned char*>(&s);
    // k counts from 1 but the member arrays from 0, hence k - 1. Entries are 72 bytes apart: k = 1
    // sits at 88, k = 2 at 160.
    for (int k = 1; k <= kNutrientConstraints; ++k)
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&s.NLConstraints[k - 1]) - base, 88 + 72 * (k - 1));
    for (int k = 1; k <= kMineralVitaminConstraints; ++k)
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&s.MVConstraints[k - 1]) - base,
                  1168 + 72 * (k - 1));
    EXPECT_EQ(sizeof(OptimizerSettings), 2412u);
}

}  // namespace
