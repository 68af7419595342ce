// The animal, farm, environment and management records: the shipped template rows, edited records
// stored and read back, the type conversions, the Null rules, the animal-type clamp and what a
// failing loader or saver leaves behind.
#include "records/globals.h"
#include "records_test_support.h"
#include "store/animal_records.h"
#include "store/databases.h"

using recordstest::ExpectSameElements;

namespace {

// The loaders and savers take no arguments: they move data between the g:: records and the rows
// whose IDs are in g::CurrentSession. An ID of 0 means that the session has no row yet, and the
// first save puts the new row's ID there.
class AnimalRecordsTest : public recordstest::RecordsTest {
protected:
    void UseTemplateRows() {
        g::CurrentSession.AnimalID = g::CurrentSession.EnvironmentID = g::CurrentSession.ManagementID =
            g::CurrentSession.FarmID = 1;
    }
    void LoadAll() {
        LoadFarmInfo();
        LoadAnimal();
        LoadEnvironment();
        LoadManagement();
    }
    void SaveAll() {
        SaveFarmInfo();
        SaveAnimal();
        SaveEnvironment();
        SaveManagement();
    }
    // Each row comes back as one text with its columns joined, so comparing two calls shows a
    // change in any column of the four template rows.
    std::vector<std::string> TemplateRows() {
        std::vector<std::string> rows;
        for (const char* table : {"tblAnimal", "tblEnvironment", "tblManagement", "tblFarm"})
            rows.push_back(Scalar(std::string("SELECT * FROM ") + table + " WHERE ID = 1"));
        return rows;
    }
};

Animal EditedAnimal() {
    // Value initialisation zeroes the record, including the unused bytes of the flags, which the
    // element comparison also reads.
    Animal a{};
    a.BreedType = 3;
    a.AnimalType = 1;
    a.CurrentAge = 14.5f;
    a.FirstCalvingAge = 23.25f;
    a.CalvingInterval = 12.75f;
    a.CurrentWeight = 412.3f;
    a.MatureWeight = 702.9f;
    a.CalfBirthWeight = 41.1f;
    a.DaysPregnant = 87;
    a.FleshCondition = 525;
    // The two flags hold opposite values, so a loader or saver that swapped them would be noticed.
    a.DefaultLWC.Value = 0;
    a.LiveWeightChange = -0.35f;
    a.MilkProduction = 0;
    a.MilkPrice = 0.387f;
    a.Butterfat = 4.15f;
    a.LactationNumber = 0;
    a.DaysInMilk = 0;
    a.TrueProteinSwitch.Value = -1;
    a.CrudeProtein = 3.31f;
    a.TrueProtein = 3.07f;
    a.AverageDailyGain = 780.5f;
    return a;
}

Environment EditedEnvironment() {
    // The values go by position, so they must follow the field order of Environment. The inner
    // braces fill a flag: its Value, then its Unused half.
    return Environment{-12.5f, -8.25f, 85.5f, 70.1f, -20.3f, 32.7f, 2.5f, {-1, 0}, 7.5f, 1.9f, 3, 1};
}

Management EditedManagement() {
    Management m{};
    m.Ionophore = 1;
    m.DistanceWalkedFlat = 2.75f;
    m.Activity = 3;
    m.TimeStanding = 14;
    m.BodyPositionChanges = 11;
    m.AddedFat = 1;
    m.DistanceWalkedSloped = 0.6f;
    m.PastureQuality = 2;
    return m;
}

TEST_F(AnimalRecordsTest, TemplateRowsLoadAndStoreAsRowsOfTheSessionsOwn) {
    UseTemplateRows();
    LoadAll();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(g::Animal.AnimalType, 2);
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 650);
    EXPECT_EQ(g::Animal.DaysInMilk, 120);
    EXPECT_EQ(g::Animal.DefaultLWC.Value, -1);
    EXPECT_EQ(g::Animal.TrueProteinSwitch.Value, -1);
    EXPECT_FLOAT_EQ(g::Environment.HairDepth, 0.6f);
    EXPECT_EQ(g::Environment.StormExposure.Value, 0);
    EXPECT_EQ(g::Environment.Hide, 1);
    EXPECT_EQ(g::Management.Activity, 1);
    EXPECT_EQ(g::Management.TimeStanding, 12);
    EXPECT_FLOAT_EQ(g::Management.DistanceWalkedFlat, 0.5f);
    EXPECT_EQ(g::FarmInfo, FarmInfo{});

    // Copies to compare with later, since the globals are cleared and loaded again below.
    const Animal animal = g::Animal;
    const Environment environment = g::Environment;
    const Management management = g::Management;
    const FarmInfo farm = g::FarmInfo;
    const std::vector<std::string> templateRows = TemplateRows();

    // A new session owns no rows: each save adds one, the template rows stay as they were.
    g::CurrentSession = {};
    // The zero IDs make each saver add a row and store its ID in the session; with the old IDs it
    // would have edited the template rows.
    SaveAll();
    EXPECT_GT(g::CurrentSession.AnimalID, 1);
    EXPECT_GT(g::CurrentSession.EnvironmentID, 1);
    EXPECT_GT(g::CurrentSession.ManagementID, 1);
    EXPECT_GT(g::CurrentSession.FarmID, 1);
    EXPECT_EQ(TemplateRows(), templateRows);

    // Cleared so that the comparison cannot pass on values left over from before the load.
    g::Animal = {};
    g::Environment = {};
    g::Management = {};
    g::FarmInfo = {};
    LoadAll();
    EXPECT_TRUE(TakeBoxes().empty());
    ExpectSameElements(animal, g::Animal, AnimalFields);
    ExpectSameElements(environment, g::Environment, EnvironmentFields);
    ExpectSameElements(management, g::Management, ManagementFields);
    EXPECT_EQ(g::FarmInfo, farm);
}

TEST_F(AnimalRecordsTest, EditedRecordsStoreAndLoadBackEqual) {
    g::Animal = EditedAnimal();
    g::Environment = EditedEnvironment();
    g::Management = EditedManagement();
    g::FarmInfo = {"14 March 2025",     "J. O'Neill",      "Dairy Advice; North",
                   "Hill \"Top\" Farm", "Early lactation", "  Line one\nLine two, with 'quotes'\n  "};
    SaveAll();
    // Holds the IDs that the first save gave out; the second save must leave them unchanged.
    const SessionInfo stored = g::CurrentSession;

    // Saving again edits the same rows.
    SaveAll();
    EXPECT_EQ(g::CurrentSession, stored);
    // The template row and one of the session's own; a second save that added a row would make it
    // 3.
    EXPECT_EQ(Count("tblAnimal"), 2);
    EXPECT_EQ(Count("tblFarm"), 2);

    const Animal animal = g::Animal;
    const Environment environment = g::Environment;
    const Management management = g::Management;
    const FarmInfo farm = g::FarmInfo;
    g::Animal = {};
    g::Environment = {};
    g::Management = {};
    g::FarmInfo = {};
    LoadAll();
    EXPECT_TRUE(TakeBoxes().empty());
    ExpectSameElements(animal, g::Animal, AnimalFields);
    ExpectSameElements(environment, g::Environment, EnvironmentFields);
    ExpectSameElements(management, g::Management, ManagementFields);
    // Two leading and two trailing blanks are gone, but the line break before the trailing ones
    // stays.
    EXPECT_EQ(g::FarmInfo.Notes, "Line one\nLine two, with 'quotes'\n");  // trimmed of blanks only
    // The untrimmed notes are put back so that the next line can compare the remaining texts as a
    // whole record.
    g::FarmInfo.Notes = farm.Notes;
    EXPECT_EQ(g::FarmInfo, farm);

    // Booleans are stored as -1 and 0.
    EXPECT_EQ(Scalar("SELECT DefaultLWC, TrueProteinSwitch FROM tblAnimal WHERE ID = " +
                     std::to_string(g::CurrentSession.AnimalID)),
              "0|-1");
}

TEST_F(AnimalRecordsTest, ManagementColumnsGoToTheFieldsOfTheirNames) {
    // Each column gets a different value, so two columns read into each other's fields cannot go
    // unnoticed.
    Sql("INSERT INTO tblManagement (ID, Ionophore, AddedFat, Activity, TimeStanding, BodyPositionChanges, "
        "DistanceWalkedFlat, DistanceWalkedSloped, PastureQuality) VALUES (40, 1, 0, 4, 16, 22, 3.5, 1.25, "
        "3)");
    g::CurrentSession.ManagementID = 40;
    LoadManagement();
    EXPECT_EQ(g::Management.Ionophore, 1);
    EXPECT_EQ(g::Management.AddedFat, 0);
    EXPECT_EQ(g::Management.Activity, 4);
    EXPECT_EQ(g::Management.TimeStanding, 16);
    EXPECT_EQ(g::Management.BodyPositionChanges, 22);
    EXPECT_FLOAT_EQ(g::Management.DistanceWalkedFlat, 3.5f);
    EXPECT_FLOAT_EQ(g::Management.DistanceWalkedSloped, 1.25f);
    EXPECT_EQ(g::Management.PastureQuality, 3);
}

TEST_F(AnimalRecordsTest, AnAnimalTypeOutsideOneToThreeLoadsAsALactatingCow) {
    // Rounding to the even neighbour comes before the range check: 2.5 becomes 2 and is kept, 3.5
    // becomes 4 and 0.5 becomes 0, and both of those are out of range and load as 2.
    const struct {
        const char* stored;
        int32_t loaded;
    } cases[] = {{"0", 2}, {"4", 2},   {"-1", 2},  {"1", 1},  {"2", 2},
                 {"3", 3}, {"2.5", 2}, {"3.5", 2}, {"0.5", 2}};
    g::CurrentSession.AnimalID = 1;
    for (const auto& c : cases) {
        Sql(std::string("UPDATE tblAnimal SET AnimalType = ") + c.stored + " WHERE ID = 1");
        // A value that no case expects, so a load that leaves the field alone fails the check.
        g::Animal.AnimalType = 77;
        LoadAnimal();
        EXPECT_EQ(g::Animal.AnimalType, c.loaded) << c.stored;
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(AnimalRecordsTest, NumbersConvertToTheFieldsTypes) {
    // Integers round halves to the even neighbour; any non-zero Boolean loads as -1 in the flag's
    // two bytes and leaves the other two alone.
    Sql("UPDATE tblAnimal SET DaysPregnant = 140.5, DaysInMilk = 141.5, LactationNumber = '3', DefaultLWC = "
        "5, "
        "TrueProteinSwitch = 0 WHERE ID = 1");
    Sql("UPDATE tblEnvironment SET StormExposure = 1, HairCoat = 2.4 WHERE ID = 1");
    g::CurrentSession.AnimalID = g::CurrentSession.EnvironmentID = 1;
    // Marks the unused half of the flag, to show that loading writes only the Value half.
    g::Animal.DefaultLWC.Unused = 0x1234;
    // Starts as true because the stored value is 0, so the load has to change it.
    g::Animal.TrueProteinSwitch = {-1, 0x55};
    LoadAnimal();
    LoadEnvironment();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(g::Animal.DaysPregnant, 140);
    EXPECT_EQ(g::Animal.DaysInMilk, 142);
    EXPECT_EQ(g::Animal.LactationNumber, 3);
    EXPECT_EQ(g::Animal.DefaultLWC.Value, -1);
    EXPECT_EQ(g::Animal.DefaultLWC.Unused, 0x1234);
    EXPECT_EQ(g::Animal.TrueProteinSwitch.Value, 0);
    EXPECT_EQ(g::Animal.TrueProteinSwitch.Unused, 0x55);
    EXPECT_EQ(g::Environment.StormExposure.Value, -1);
    EXPECT_EQ(g::Environment.HairCoat, 2);
}

TEST_F(AnimalRecordsTest, WithoutARowTheLoaderShowsItsMessageAndTheSaverAddsOne) {
    // The session has no row IDs in this test, so each loader looks for a row that does not exist
    // and shows its own message.
    const struct {
        const char* message;
        void (*load)();
    } loaders[] = {{"Animal record not found.", LoadAnimal},
                   {"Environment record not found.", LoadEnvironment},
                   {"Management record not found.", LoadManagement},
                   {"Farm record not found.", LoadFarmInfo}};
    // Known contents, so that the checks after the loop can show that a failed load changes
    // nothing.
    g::Animal = EditedAnimal();
    g::Environment = EditedEnvironment();
    g::Management = EditedManagement();
    g::FarmInfo.Contact = "kept";
    for (const auto& loader : loaders) {
        // One answer for each loader; TakeBoxes then empties the log, so a box cannot be counted
        // for the next one.
        AnswerBoxes(1);
        loader.load();
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{loader.message});
        EXPECT_FALSE(g::rsData) << "the recordset is closed after a failed load";
    }
    ExpectSameElements(EditedAnimal(), g::Animal, AnimalFields);
    ExpectSameElements(EditedEnvironment(), g::Environment, EnvironmentFields);
    ExpectSameElements(EditedManagement(), g::Management, ManagementFields);
    EXPECT_EQ(g::FarmInfo.Contact, "kept");

    SaveAnimal();
    const int32_t id = g::CurrentSession.AnimalID;
    // The ID put into the session is that of the row just added, which has the highest number.
    EXPECT_EQ(std::to_string(id), Scalar("SELECT max(ID) FROM tblAnimal"));
    g::Animal.MilkProduction = 41;
    SaveAnimal();
    EXPECT_EQ(g::CurrentSession.AnimalID, id);
    // The second save found the ID in the session and edited that row, leaving the template and
    // one other.
    EXPECT_EQ(Count("tblAnimal"), 2);
    EXPECT_EQ(Scalar("SELECT MilkProduction FROM tblAnimal WHERE ID = " + std::to_string(id)), "41.0");
}

TEST_F(AnimalRecordsTest, NullTextsOfDateAndRationLoadEmptyOthersStopTheLoad) {
    g::CurrentSession.FarmID = 1;
    Sql("UPDATE tblFarm SET DateInfo = NULL, Contact = '  Ann  ', OrgName = 'Org', FarmName = '  Hill Farm "
        "', "
        "RationName = NULL, Notes = 'n' WHERE ID = 1");
    g::FarmInfo = {"old date", "old contact", "old org", "old farm", "old ration", "old notes"};
    LoadFarmInfo();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(g::FarmInfo, (FarmInfo{"", "Ann", "Org", "Hill Farm", "", "n"}));

    // The trimmed name is what the next save writes.
    g::CurrentSession.FarmID = 0;
    SaveFarmInfo();
    EXPECT_EQ(Scalar("SELECT FarmName FROM tblFarm WHERE ID = " + std::to_string(g::CurrentSession.FarmID)),
              "Hill Farm");

    g::CurrentSession.FarmID = 1;
    // The date can be read and the contact cannot, which shows how far a load gets before it
    // stops.
    Sql("UPDATE tblFarm SET DateInfo = ' 1 May ', Contact = NULL WHERE ID = 1");
    g::FarmInfo = {"old date", "old contact", "old org", "old farm", "old ration", "old notes"};
    AnswerBoxes(1);
    LoadFarmInfo();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Farm record not found."});
    // The load is not undone: the date read before the Null stays, and the contact and the texts
    // after it keep their old values.
    EXPECT_EQ(g::FarmInfo,
              (FarmInfo{"1 May", "old contact", "old org", "old farm", "old ration", "old notes"}));
}

TEST_F(AnimalRecordsTest, ANullNumberStopsTheLoadAtItsColumn) {
    g::CurrentSession.AnimalID = 1;
    Sql("UPDATE tblAnimal SET DaysPregnant = NULL WHERE ID = 1");
    // These values differ from the row's, so each field shows whether it came from the row or was
    // left alone.
    g::Animal = EditedAnimal();
    AnswerBoxes(1);
    LoadAnimal();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Animal record not found."});
    // BreedType to CalfBirthWeight from the row; DaysPregnant and after as they were.
    EXPECT_EQ(g::Animal.BreedType, 1);
    EXPECT_EQ(g::Animal.AnimalType, 2);
    EXPECT_FLOAT_EQ(g::Animal.CurrentAge, 40);
    EXPECT_FLOAT_EQ(g::Animal.CalfBirthWeight, 43);
    const Animal edited = EditedAnimal();
    EXPECT_EQ(g::Animal.DaysPregnant, edited.DaysPregnant);
    EXPECT_FLOAT_EQ(g::Animal.FleshCondition, edited.FleshCondition);
    EXPECT_FLOAT_EQ(g::Animal.AverageDailyGain, edited.AverageDailyGain);
    EXPECT_FALSE(g::rsData);
}

TEST_F(AnimalRecordsTest, AFailedFirstSaveLeavesTheSessionWithoutARow) {
    // The triggers fire on UPDATE and not on INSERT, so a row may already have been added when the
    // save is refused. The counts below check that no such row stays behind.
    RefuseUpdates("tblAnimal", "NEW.MilkProduction < 0");
    RefuseUpdates("tblFarm", "NEW.Notes = 'refuse'");
    const int animals = Count("tblAnimal");
    const int farms = Count("tblFarm");
    g::Animal = EditedAnimal();
    g::Animal.MilkProduction = -1;
    g::FarmInfo.Notes = "refuse";
    EXPECT_THROW(SaveAnimal(), RunTimeError);
    EXPECT_THROW(SaveFarmInfo(), RunTimeError);
    // An ID kept after the failure would make the next save look for a row that is not there.
    EXPECT_EQ(g::CurrentSession.AnimalID, 0);
    EXPECT_EQ(g::CurrentSession.FarmID, 0);
    EXPECT_EQ(Count("tblAnimal"), animals);
    EXPECT_EQ(Count("tblFarm"), farms);
    EXPECT_FALSE(g::rsData);

    // Once the record can be stored it gets a row of its own.
    g::Animal.MilkProduction = 30;
    SaveAnimal();
    EXPECT_GT(g::CurrentSession.AnimalID, 0);
    EXPECT_EQ(Count("tblAnimal"), animals + 1);
}

// A loader or saver run inside another procedure's walk of the shared recordset: refused with its
// own error, neither taken for a missing record nor closing the walk, and nothing stored.
TEST_F(AnimalRecordsTest, ALoaderOrSaverInsideAWalkOfTheSharedRecordsetIsRefusedAndTheWalkGoesOn) {
    // The IDs are valid, so a refusal cannot be mistaken for a record that was not found.
    UseTemplateRows();
    OpenSharedRecordset("data", "Select * from tblFeedsParent order by ID");
    g::rsData->MoveFirst();
    // A second reference, to check afterwards that the global still holds this very recordset.
    const store::RecordsetRef walked = g::rsData;
    const int animals = Count("tblAnimal");
    const Animal before = g::Animal;
    g::FarmInfo.Notes = "changed";

    for (const auto& nested : {LoadAnimal, SaveAnimal, LoadFarmInfo, SaveFarmInfo}) {
        // Stays 0 if the call does not throw, which then fails the comparison with the error
        // number.
        int number = 0;
        try {
            nested();
        } catch (const RunTimeError& error) {
            number = error.Number;
        }
        EXPECT_EQ(number, errRecordsetInUse);
    }

    // No box was shown, so the loaders let this error through and did not turn it into their
    // message for a missing record.
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_TRUE(g::rsData == walked);
    EXPECT_TRUE(g::rsData->IsOpen());
    // The walk still stands on its first row, so the refused calls did not move it.
    EXPECT_EQ(g::rsData->Fields("ID").AsLong(), 1);
    EXPECT_EQ(Count("tblAnimal"), animals);
    EXPECT_NE(Scalar("SELECT Notes FROM tblFarm WHERE ID = 1"), "changed");
    ExpectSameElements(before, g::Animal, AnimalFields);
    // The walk belongs to the test, so the test has to close it; the refused calls must not.
    CloseSharedRecordset("data");
}

TEST_F(AnimalRecordsTest, FarmTextsAreStoredAsValuesNeverAsQueryText) {
    // The quotes and semicolons would end a statement if the texts were pasted into one. As values
    // they must come back character for character.
    g::FarmInfo = {"", "x'); DELETE FROM tblAnimal; --", "", "Robert'); DROP TABLE tblFarm;--", "", ""};
    const int animals = Count("tblAnimal");
    // The session has no farm row, so this adds one and keeps its ID, which the load below uses to
    // find it.
    SaveFarmInfo();
    g::FarmInfo = {};
    LoadFarmInfo();
    EXPECT_EQ(g::FarmInfo.Contact, "x'); DELETE FROM tblAnimal; --");
    EXPECT_EQ(g::FarmInfo.FarmName, "Robert'); DROP TABLE tblFarm;--");
    // The animal rows are still there, so the text in Contact was not run as a statement.
    EXPECT_EQ(Count("tblAnimal"), animals);
}

}  // namespace
