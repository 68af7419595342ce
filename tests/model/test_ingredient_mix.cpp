/*
 * Checks the search for an ingredient mix by name and owner among the global mixes.
 * FindIngredientMix takes the owner as text and a mode that decides whether it answers a position
 * or a yes or no. The tests fill the global list through a small builder and reset the globals
 * around each test.
 */
#include <gtest/gtest.h>

#include "model/ingredient_mix.h"
#include "records/globals.h"
#include "reset_globals.h"

namespace {

FeedBank IngredientMix(const std::string& name, int32_t owner) {
    FeedBank mix;
    mix.FBType = "IM";
    mix.Name = name;
    mix.ParentID = owner;
    return mix;
}

class IngredientMixLookup : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(IngredientMixLookup, FindsTheFirstMixOfTheOwnerByItsTrimmedNameInAnyCase) {
    g::IngMixBanks.Add(IngredientMix("Dairy Blend", 5));
    g::IngMixBanks.Add(IngredientMix("Dairy Blend", 7));
    g::IngMixBanks.Add(IngredientMix(" dairy blend ", 5));
    g::IngMixBanks.Add(IngredientMix("Heifer Mix", 7));
    struct Case {
        const char* name;
        const char* owner;
        int16_t mode;
        int16_t found;
    };
    // In mode 6 the answer is the position counted from 1, and 0 for no match. In the other modes
    // tried it is 6 for found and 7 for not found. Spaces around the name and the owner do not
    // matter, but the whole name must match: "Heifer" does not find "Heifer Mix".
    const Case cases[] = {
        {"  DAIRY blend ", "5", 6, 1},  // the first of two with the same owner and name
        {"dairy BLEND", "5", 7, 6},
        {"Dairy Blend", "7", 6, 2},  // the same name under another owner is
                                     // that owner's
        {"Heifer Mix", "5", 6, 0},   // another owner's mix does not match
        {"Heifer Mix", "5", 7, 7},
        {"Heifer Mix", " 7 ", 6, 4},
        {"Heifer", "7", 6, 0},
        {"Dairy Blend", "9", 3, 7},  // any mode but 6 answers yes or no
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindIngredientMix(c.name, c.owner, c.mode), c.found)
            << c.name << " / " << c.owner << " / " << c.mode;
}

TEST_F(IngredientMixLookup, WithoutIngredientMixesAnswersNothingWithoutLookingAtTheOwner) {
    EXPECT_EQ(FindIngredientMix("Dairy Blend", "5", 6), 0);
    EXPECT_EQ(FindIngredientMix("Dairy Blend", "5", 7), 7);
    EXPECT_EQ(FindIngredientMix("Dairy Blend", "no number", 6), 0);

    // One mix in the list is enough for the owner text to be read as a number, and the same call
    // that answered 0 above now raises a type mismatch.
    g::IngMixBanks.Add(IngredientMix("Dairy Blend", 5));
    try {
        FindIngredientMix("Dairy Blend", "no number", 6);
        FAIL() << "an owner that is no number";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errTypeMismatch);
    }
}

}  // namespace
