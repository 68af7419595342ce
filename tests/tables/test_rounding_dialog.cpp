// The rounding dialog: the state it opens on, the code its OK hands to the tables window, and its
// list in the user's locale.
#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "tables/rounding_codes.h"
#include "tables_test_support.h"

namespace {

using tablestest::TablesTest;

struct PresetCase {
    // The listed codes rise as the units get finer: -20 is "100", -5 is "5", 0 is "1", 20 is ".01"
    // and 80 the last entry.
    int16_t code;
    // 0 rounds like the ration, 1 by the unit chosen in the list.
    int option;
    int listIndex;
};

class RoundingPreset : public TablesTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(RoundingPreset, OpensOnTheCodesState) {
    const PresetCase& c = GetParam();
    auto& dialog = g::Forms.Load<OptionsForm>(OptionsForm::kKey);
    // Set before Load, which turns the code into the option and the list position.
    dialog.SetPassOption(c.code);
    dialog.Load();
    EXPECT_EQ(dialog.Option, c.option);
    EXPECT_EQ(dialog.ListIndex, c.listIndex);
    // Opening must not alter the code. Even 25, which falls back to option 0, reads back as 25.
    EXPECT_EQ(dialog.PassOption(), c.code);
}

INSTANTIATE_TEST_SUITE_P(Codes, RoundingPreset,
                         ::testing::Values(PresetCase{100, 0, 0},   // like the ration, list on "100"
                                           PresetCase{-20, 1, 0},   // "100"
                                           PresetCase{0, 1, 4},     // "1"
                                           PresetCase{80, 1, 12},   // the last entry
                                           PresetCase{25, 0, 0}));  // no code of the list

struct ChoiceCase {
    int option;
    // Counts from 0, with -1 for no choice. It is ignored under option 0, so position 6 still
    // gives 100; under option 1, -1 gives 0, the code of "1".
    int listIndex;
    int16_t code;
};

class RoundingChoice : public TablesTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RoundingChoice, OkHandsTheCodeToTheTablesWindow) {
    const ChoiceCase& c = GetParam();
    TablesForm& tables = OpenResults("batchmix");
    auto& dialog = g::Forms.Load<OptionsForm>(OptionsForm::kKey);
    dialog.SetPassOption(100);
    dialog.Load();
    dialog.ChooseOption(c.option);
    dialog.ChooseUnit(c.listIndex);
    // OK also unloads the dialog, so the reference must not be used after this.
    dialog.OkClick();
    EXPECT_EQ(tables.PassDecimals(), c.code);
    EXPECT_EQ(g::Forms.Find(OptionsForm::kKey), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Units, RoundingChoice,
                         ::testing::Values(ChoiceCase{1, 3, -5},    // "5"
                                           ChoiceCase{1, 6, 20},    // ".01"
                                           ChoiceCase{0, 6, 100},   // like the ration
                                           ChoiceCase{1, -1, 0}));  // no unit chosen

TEST_F(TablesTest, CancelPassesNothing) {
    TablesForm& tables = OpenResults("batchmix");
    tables.SetPassDecimals(30);
    auto& dialog = g::Forms.Load<OptionsForm>(OptionsForm::kKey);
    dialog.SetPassOption(30);
    dialog.Load();
    // Would give -20 on OK, so the 30 still held afterwards shows that the choice was dropped.
    dialog.ChooseUnit(0);
    dialog.CancelClick();
    EXPECT_EQ(tables.PassDecimals(), 30);
    EXPECT_EQ(g::Forms.Find(OptionsForm::kKey), nullptr);
}

TEST_F(TablesTest, TheListTakesTheUsersDecimalSeparator) {
    // Set before Load, which fills the list. The whole units stay as they are, and the fractions
    // have no leading zero.
    g::DecimalSeparator = ",";
    auto& dialog = g::Forms.Load<OptionsForm>(OptionsForm::kKey);
    dialog.Load();
    const std::vector<std::string> expected = {"100",     "50",       "10",       "5",     "1",
                                               ",1",      ",01",      ",001",     ",0001", ",00001",
                                               ",000001", ",0000001", ",00000001"};
    EXPECT_EQ(dialog.Units, expected);
    EXPECT_EQ(dialog.Caption(), "Rounding Options");
}

TEST(RoundingCodes, EveryListedCodeFindsItsEntryAgain) {
    // The round trip also proves that no two entries share a code. Rounding like the ration is no
    // list entry, hence -1, and the position just past the end throws.
    for (int i = 0; i < kRoundingUnits; ++i) EXPECT_EQ(RoundingIndexOf(RoundingCodeOf(i)), i);
    EXPECT_EQ(RoundingIndexOf(kRoundLikeRation), -1);
    EXPECT_THROW(RoundingCodeOf(kRoundingUnits), RunTimeError);
}

}  // namespace
