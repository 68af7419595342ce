// The optimiser's settings: the default parameters byte for byte, the shipped constraint set, the
// Boolean columns, sets with too many or too few rows, and the set identity of a new session.
#include <cmath>
#include <cstring>

#include "optimiser_fixtures.h"
#include "records/globals.h"
#include "records_test_support.h"
#include "store/optimizer_records.h"

namespace {

// Checks how the optimiser's settings travel between g::OptimizerSettings and two tables: one
// options row per set and the constraint rows that share its ID, marked NL or MV. One session
// field, NLConstraintsID, names the set for both kinds, so whichever saver runs first creates the
// set and the other joins it. Many tests fill the settings with a byte pattern or known entries
// first, so that a field the loader should leave alone can be told from one it wrote. Others save,
// wipe the settings and load them back.
class OptimizerRecordsTest : public recordstest::RecordsTest {
protected:
    // The shipped set as text, its constraint rows and its options row, for a comparison before
    // and after a save.
    std::vector<std::string> TemplateRows() {
        std::vector<std::string> rows =
            Rows("SELECT * FROM tblNutrientConstraints WHERE TypeID = 1 ORDER BY ID");
        rows.push_back(Scalar("SELECT * FROM tblNLConstraints WHERE ID = 1"));
        return rows;
    }
    // ConstraintType runs from 1 to count and so tells a row's place in the set; the other columns
    // are the same in each row.
    void AddConstraintRows(int set, const char* type, int count) {
        for (int k = 1; k <= count; ++k)
            Sql("INSERT INTO tblNutrientConstraints (TypeID, Type, ConstraintType, EquationType, "
                "PercentType, "
                "Selected, MinPercent, MaxPercent) VALUES (" +
                std::to_string(set) + ", '" + type + "', " + std::to_string(k) + ", 1, 2, 0, 0.5, 1.5)");
    }
};

// Reads a value at a byte offset. The copy through memcpy avoids a cast to T*, which would depend
// on alignment and break the aliasing rules.
template <typename T>
T At(const OptimizerSettings& s, std::size_t offset) {
    T v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&s) + offset, sizeof v);
    return v;
}

ConstraintEntry Entry(int32_t constraintType, int32_t equationType, int32_t percentType, int32_t selected,
                      float minPercent, float maxPercent) {
    // The fields that are not passed in, such as the reserved ones and the Violated flags, start
    // at zero.
    ConstraintEntry e{};
    e.ConstraintType = constraintType;
    e.EquationType = equationType;
    e.PercentType = percentType;
    e.Selected = selected;
    e.MinPercent = minPercent;
    e.MaxPercent = maxPercent;
    return e;
}

// Compares the six fields that are stored in the table. The reserved fields and the Violated flags
// are left out, because an entry that went through the database need not match there.
void ExpectSameEntry(const ConstraintEntry& expected, const ConstraintEntry& actual,
                     const std::string& what) {
    EXPECT_EQ(actual.ConstraintType, expected.ConstraintType) << what;
    EXPECT_EQ(actual.EquationType, expected.EquationType) << what;
    EXPECT_EQ(actual.PercentType, expected.PercentType) << what;
    EXPECT_EQ(actual.Selected, expected.Selected) << what;
    EXPECT_EQ(actual.MinPercent, expected.MinPercent) << what;
    EXPECT_EQ(actual.MaxPercent, expected.MaxPercent) << what;
}

TEST_F(OptimizerRecordsTest, DefaultParametersFillTheirBytesAndNothingElse) {
    // The filler makes a write outside the expected bytes visible, which a block of zeros could
    // hide if the stray value were zero.
    std::memset(&g::OptimizerSettings, 0xAB, sizeof g::OptimizerSettings);
    const OptimizerSettings before = g::OptimizerSettings;
    SetDefaultNLParameters();
    const OptimizerSettings& s = g::OptimizerSettings;
    // The parameters lie without gaps: three integers at 16, 20 and 24, a float at 28, and seven
    // doubles from 32 to 80. The last one ends at 80 + 8 = 88, where the second memcmp below
    // starts.
    EXPECT_EQ(At<int32_t>(s, 16), 100);
    EXPECT_EQ(At<int32_t>(s, 20), 3);
    EXPECT_EQ(At<int32_t>(s, 24), 500);
    EXPECT_EQ(At<float>(s, 28), 2.384185791015625e-07f);
    // The same float as above, written as the power of two it equals, 2 to the power -22.
    EXPECT_EQ(At<float>(s, 28), std::ldexp(1.0f, -22));
    EXPECT_EQ(At<double>(s, 32), 1e10);
    EXPECT_EQ(At<double>(s, 40), 0.01);
    EXPECT_EQ(At<double>(s, 48), 0.001);
    EXPECT_EQ(At<double>(s, 56), 0.1);
    EXPECT_EQ(At<double>(s, 64), -1);
    EXPECT_EQ(At<double>(s, 72), -1);
    EXPECT_EQ(At<double>(s, 80), -1);
    const auto* a = reinterpret_cast<const unsigned char*>(&before);
    const auto* b = reinterpret_cast<const unsigned char*>(&s);
    EXPECT_EQ(std::memcmp(a, b, 16), 0);
    EXPECT_EQ(std::memcmp(a + 88, b + 88, sizeof s - 88), 0);
}

TEST_F(OptimizerRecordsTest, TheShippedSetLoads) {
    OptimizerSettings& s = g::OptimizerSettings;
    // A filler that is neither 0 nor 1, so the flags and options checked below must have been
    // written by the loaders.
    std::memset(&s, 0x11, sizeof s);
    s.bPercentNL = 1;
    g::CurrentSession.NLConstraintsID = 1;
    LoadNLConstraints();
    LoadMVConstraints();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(s.bAmountAA, 0);
    EXPECT_EQ(s.Ratio, 1);
    EXPECT_EQ(s.bPercentNL, 0);
    EXPECT_EQ(s.bNutrientsNL, 1);
    // The shipped rows are the ones the optimiser's contract and its tests are written for.
    const OptimizerSettings shipped = fixtures::NewSessionSettings();
    for (int k = 0; k < kNutrientConstraints; ++k)
        ExpectSameEntry(shipped.NLConstraints[k], s.NLConstraints[k], "NL " + std::to_string(k + 1));
    for (int k = 0; k < kMineralVitaminConstraints; ++k)
        ExpectSameEntry(shipped.MVConstraints[k], s.MVConstraints[k], "MV " + std::to_string(k + 1));
    // Phosphorus: nutrient 13 and mineral 2 agree.
    EXPECT_EQ(s.NLConstraints[12].Selected, s.MVConstraints[1].Selected);
    EXPECT_EQ(s.NLConstraints[12].MinPercent, s.MVConstraints[1].MinPercent);
    EXPECT_EQ(s.NLConstraints[12].MaxPercent, s.MVConstraints[1].MaxPercent);
    for (const ConstraintEntry* entries : {s.NLConstraints, s.MVConstraints}) {
        // The array name turns into a pointer to its first entry, so the comparison tells which of
        // the two arrays this pass walks: 15 nutrient entries or 17 mineral and vitamin ones.
        const int count = entries == s.NLConstraints ? 15 : 17;
        for (int k = 0; k < count; ++k) {
            // The filler is gone from the reserved fields, so the loader sets them to zero itself.
            EXPECT_EQ(entries[k].Reserved2, 0);
            EXPECT_EQ(entries[k].Reserved3, 0.0f);
            EXPECT_EQ(entries[k].Violated[0], 0x11111111) << "the optimiser's flags are not the loader's";
        }
    }
}

TEST_F(OptimizerRecordsTest, BooleanColumnsLoadAsOneAndZero) {
    Sql("INSERT INTO tblNLConstraints (ID, AmountAA, Ratio, Percent, ByNutrients) VALUES (30, -1, 3, -1, 2)");
    Sql("INSERT INTO tblNutrientConstraints (TypeID, Type, ConstraintType, EquationType, PercentType, "
        "Selected, "
        "MinPercent, MaxPercent) VALUES (30, 'NL', 1, 1, 1, -1, 0, 1), (30, 'NL', 2, 1, 1, 0, 0, 1), "
        "(30, 'NL', 3, 1, 1, 1, 0, 1)");
    g::CurrentSession.NLConstraintsID = 30;
    // Set to 1 so that the 0 expected after the load has to come from the loader, although the row
    // holds -1 in Percent.
    g::OptimizerSettings.bPercentNL = 1;
    LoadNLConstraints();
    const OptimizerSettings& s = g::OptimizerSettings;
    EXPECT_EQ(s.bAmountAA, 1);
    EXPECT_EQ(s.Ratio, 3);
    // ByNutrients is a number and not a Boolean, so its 2 comes through as it is.
    EXPECT_EQ(s.bNutrientsNL, 2);
    EXPECT_EQ(s.bPercentNL, 0) << "Percent is never read";
    // Both -1 and 1 in the table load as 1. The saver writes a set flag as -1, so the third row,
    // stored as 1, reads -1 after the save below.
    EXPECT_EQ(s.NLConstraints[0].Selected, 1);
    EXPECT_EQ(s.NLConstraints[1].Selected, 0);
    EXPECT_EQ(s.NLConstraints[2].Selected, 1);

    // Saving writes Percent from bPercentNL, now 0.
    SaveNLConstraints();
    EXPECT_EQ(g::CurrentSession.NLConstraintsID, 30);
    EXPECT_EQ(Scalar("SELECT AmountAA, Ratio, Percent, ByNutrients FROM tblNLConstraints WHERE ID = 30"),
              "-1|3|0|2");
    EXPECT_EQ(Rows("SELECT Selected FROM tblNutrientConstraints WHERE TypeID = 30 AND Type = 'NL' ORDER BY "
                   "ID LIMIT 3"),
              (std::vector<std::string>{"-1", "0", "-1"}));
}

TEST_F(OptimizerRecordsTest, SetsWithMoreOrFewerRowsThanEntries) {
    Sql("INSERT INTO tblNLConstraints (ID, AmountAA, Ratio, Percent, ByNutrients) VALUES (40, 0, 1, 0, 0)");
    Sql("INSERT INTO tblNLConstraints (ID, AmountAA, Ratio, Percent, ByNutrients) VALUES (41, 0, 1, 0, 0)");
    AddConstraintRows(40, "NL", 20);
    AddConstraintRows(41, "NL", 10);
    OptimizerSettings& s = g::OptimizerSettings;

    // Twenty rows: the first fifteen load; saving leaves the other five alone.
    g::CurrentSession.NLConstraintsID = 40;
    LoadNLConstraints();
    EXPECT_EQ(s.NLConstraints[14].ConstraintType, 15);
    // Skips the fifteen rows that have an entry in memory and picks the five beyond them.
    const std::string lastFive =
        "SELECT * FROM tblNutrientConstraints WHERE TypeID = 40 ORDER BY ID LIMIT 5 OFFSET 15";
    const std::vector<std::string> before = Rows(lastFive);
    // No row was added with a MaxPercent of 9, so counting the nines after the save gives the
    // number of rows it wrote.
    for (ConstraintEntry& e : s.NLConstraints) e.MaxPercent = 9;
    SaveNLConstraints();
    EXPECT_EQ(Rows(lastFive), before);
    EXPECT_EQ(Count("tblNutrientConstraints WHERE TypeID = 40 AND MaxPercent = 9"), 15);

    // Ten rows: entries 11 to 15 keep their values; saving edits the ten rows and adds five.
    for (int k = 0; k < 15; ++k) s.NLConstraints[k] = Entry(100 + k, 3, 4, 1, 0.25f, 0.75f);
    g::CurrentSession.NLConstraintsID = 41;
    LoadNLConstraints();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(s.NLConstraints[9].ConstraintType, 10);
    // Entry 11 has no row and keeps the value set above, 100 + 10 = 110, while entry 10 was
    // overwritten with the 10 of its row.
    EXPECT_EQ(s.NLConstraints[10].ConstraintType, 110);
    EXPECT_EQ(s.NLConstraints[14].ConstraintType, 114);
    const std::vector<std::string> ids =
        Rows("SELECT ID FROM tblNutrientConstraints WHERE TypeID = 41 ORDER BY ID");
    SaveNLConstraints();
    std::vector<std::string> after =
        Rows("SELECT ID FROM tblNutrientConstraints WHERE TypeID = 41 ORDER BY ID");
    ASSERT_EQ(after.size(), 15u);
    // Cut to the first ten, the IDs must be the old ones: the existing rows are edited in place
    // and the new ones come after them.
    after.resize(10);
    EXPECT_EQ(after, ids);
    EXPECT_EQ(Rows("SELECT ConstraintType FROM tblNutrientConstraints WHERE TypeID = 41 ORDER BY ID LIMIT 5 "
                   "OFFSET 10"),
              (std::vector<std::string>{"110", "111", "112", "113", "114"}));
}

TEST_F(OptimizerRecordsTest, EditedSettingsStoreUnderANewSetAndLoadBackEqual) {
    const std::vector<std::string> templateRows = TemplateRows();
    OptimizerSettings& s = g::OptimizerSettings;
    s.bAmountAA = 1;
    s.Ratio = 3;
    s.bNutrientsNL = 2;
    for (int k = 0; k < 15; ++k)
        s.NLConstraints[k] = Entry(k + 1, k % 3, 1 + k % 4, k % 2, 0.01f * k, 1.5f + k);
    for (int k = 0; k < 17; ++k) s.MVConstraints[k] = Entry(k + 1, 2, 1, (k + 1) % 2, 1.0f, 2.0f + 0.25f * k);
    // The copy is taken before the save, because the settings are wiped afterwards and loaded into
    // the same global.
    const OptimizerSettings saved = s;

    g::CurrentSession.NLConstraintsID = 0;
    SaveNLConstraints();
    const int32_t set = g::CurrentSession.NLConstraintsID;
    EXPECT_EQ(std::to_string(set), Scalar("SELECT max(ID) FROM tblNLConstraints"));
    // The set now exists, so this save must add its rows to it and leave the session's ID alone.
    SaveMVConstraints();
    EXPECT_EQ(g::CurrentSession.NLConstraintsID, set);
    EXPECT_EQ(Count("tblNutrientConstraints WHERE TypeID = " + std::to_string(set) + " AND Type = 'NL'"), 15);
    EXPECT_EQ(Count("tblNutrientConstraints WHERE TypeID = " + std::to_string(set) + " AND Type = 'MV'"), 17);
    EXPECT_EQ(TemplateRows(), templateRows);

    // After the wipe, an entry that matches the saved copy can only have come from the tables.
    std::memset(&s, 0, sizeof s);
    LoadNLConstraints();
    LoadMVConstraints();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(s.bAmountAA, 1);
    EXPECT_EQ(s.Ratio, 3);
    EXPECT_EQ(s.bNutrientsNL, 2);
    for (int k = 0; k < 15; ++k) ExpectSameEntry(saved.NLConstraints[k], s.NLConstraints[k], "NL");
    for (int k = 0; k < 17; ++k) ExpectSameEntry(saved.MVConstraints[k], s.MVConstraints[k], "MV");
}

TEST_F(OptimizerRecordsTest, MineralConstraintsSavedFirstStillGetASetOfTheSessionsOwn) {
    // A session file may give the mineral and vitamin constraints before the nutrient ones.
    const std::vector<std::string> templateRows = TemplateRows();
    OptimizerSettings& s = g::OptimizerSettings;
    s.Ratio = 3;
    for (int k = 0; k < 17; ++k) s.MVConstraints[k] = Entry(k + 1, 2, 1, 1, 1.0f, 4.0f);
    g::CurrentSession.NLConstraintsID = 0;
    // With no set yet, this saver has to create the options row as well, since that row is where
    // the set gets its ID.
    SaveMVConstraints();
    const int32_t set = g::CurrentSession.NLConstraintsID;
    EXPECT_GT(set, 1);
    // Rows under 0 would belong to no session and be picked up by the next one that has no set.
    EXPECT_EQ(Count("tblNutrientConstraints WHERE TypeID = 0"), 0);
    EXPECT_EQ(Count("tblNutrientConstraints WHERE TypeID = " + std::to_string(set) + " AND Type = 'MV'"), 17);
    SaveNLConstraints();
    EXPECT_EQ(g::CurrentSession.NLConstraintsID, set);
    // The shipped row and the one made for this session: the nutrient save edited the row that the
    // mineral save had created.
    EXPECT_EQ(Count("tblNLConstraints"), 2);
    EXPECT_EQ(TemplateRows(), templateRows);

    // Another new session reloading before it saves finds no set under 0 and keeps its values.
    g::CurrentSession.NLConstraintsID = 0;
    for (int k = 0; k < 17; ++k) s.MVConstraints[k].MaxPercent = 7;
    AnswerBoxes(2);
    LoadNLConstraints();
    LoadMVConstraints();
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"NL Constraints record not found.",
                                                     "MV Constraints record not found."}));
    // The 7 was set in memory and never saved. A load that found the first session's rows would
    // have brought back 4.
    EXPECT_EQ(s.MVConstraints[16].MaxPercent, 7);
    EXPECT_EQ(s.Ratio, 3);
}

TEST_F(OptimizerRecordsTest, MissingRowsShowTheLoadersMessagesAndChangeNothing) {
    OptimizerSettings& s = g::OptimizerSettings;
    // Four bytes of 0x22 make an ordinary float, not a NaN, so the untouched fields can still be
    // compared with ==.
    std::memset(&s, 0x22, sizeof s);
    const OptimizerSettings before = s;

    g::CurrentSession.NLConstraintsID = 99;  // no options row
    AnswerBoxes(2);
    LoadNLConstraints();
    LoadMVConstraints();
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"NL Constraints record not found.",
                                                     "MV Constraints record not found."}));
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);

    // An options row without constraint rows: the options load, the entries stay.
    Sql("INSERT INTO tblNLConstraints (ID, AmountAA, Ratio, Percent, ByNutrients) VALUES (99, 0, 3, 0, 1)");
    AnswerBoxes(1);
    LoadNLConstraints();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"NL Constraints record not found."});
    // The options are read before the constraint rows and stay loaded when those are missing. The
    // message is the same as for a missing options row, so it does not tell which of the two was
    // absent.
    EXPECT_EQ(s.Ratio, 3);
    EXPECT_EQ(s.bPercentNL, 0);
    EXPECT_EQ(std::memcmp(s.NLConstraints, before.NLConstraints, sizeof s.NLConstraints), 0);

    // A Null stops the load in the middle of an entry.
    AddConstraintRows(99, "MV", 17);
    Sql("UPDATE tblNutrientConstraints SET MinPercent = NULL WHERE TypeID = 99 AND ConstraintType = 3");
    AnswerBoxes(1);
    LoadMVConstraints();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"MV Constraints record not found."});
    EXPECT_EQ(s.MVConstraints[1].ConstraintType, 2);
    // Row 3 has its ConstraintType loaded but stops at the Null MinPercent. Entry 2 is complete,
    // entry 3 is partly new, and entry 4 still holds the filler.
    EXPECT_EQ(s.MVConstraints[2].ConstraintType, 3);
    EXPECT_EQ(s.MVConstraints[2].MinPercent, before.MVConstraints[2].MinPercent);
    EXPECT_EQ(s.MVConstraints[3].ConstraintType, before.MVConstraints[3].ConstraintType);
    EXPECT_FALSE(g::rsData);
}

TEST_F(OptimizerRecordsTest, AFailedOptionsSaveTakesNoIdentity) {
    // Ratio 2 is the value the database now refuses, so an options row with the settings below
    // cannot be stored.
    RefuseUpdates("tblNLConstraints", "NEW.Ratio = 2");
    g::OptimizerSettings.Ratio = 2;
    EXPECT_THROW(SaveNLConstraints(), RunTimeError);
    // The mineral saver fails as well, because without a set it must first store an options row
    // with the same refused Ratio.
    EXPECT_THROW(SaveMVConstraints(), RunTimeError);
    EXPECT_EQ(g::CurrentSession.NLConstraintsID, 0);
    EXPECT_EQ(Count("tblNLConstraints"), 1);
    // The failure comes before the constraint rows are written, so none are left behind under the
    // session's 0.
    EXPECT_EQ(Count("tblNutrientConstraints WHERE TypeID = 0"), 0);
    EXPECT_FALSE(g::rsData);
}

}  // namespace
