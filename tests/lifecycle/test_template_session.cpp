// A whole session from the shipped template: a new session takes every record from the template
// rows, storing it gives it rows of its own, and its records read back equal through its session
// row, with the template rows untouched and nothing stored under identity 0.
#include <cstring>

#include "lifecycle_test_support.h"
#include "records/globals.h"
#include "store/animal_records.h"
#include "store/feed_library_records.h"
#include "store/model_constants.h"
#include "store/optimizer_records.h"
#include "store/session_lifecycle.h"
#include "store/session_records.h"

using recordstest::ExpectSameElements;

namespace {

// Drives one session through its life using only the program's shared globals in g::, with the
// database in between. The fixture's helper turns the template's rows into plain text, and the
// test takes that text before and after its work to compare the two. The test then creates a
// session, fills a ration from the feed banks, saves, copies the globals into locals, clears them
// and loads them again. Order matters: the copies must follow the save, and the session row must
// be back in g::CurrentSession before the loaders run.
class TemplateSessionTest : public lifecycletest::LifecycleTest {
protected:
    // Every row the template session points to, and the library's.
    std::vector<std::string> TemplateRows() {
        // All rows go into one flat list, so comparing two calls catches a changed, added or
        // missing row within the queried ranges. The queries that can match several rows sort by
        // ID, which keeps the list's order repeatable.
        std::vector<std::string> rows;
        for (const char* query :
             {"SELECT * FROM tblSession WHERE ID = 1", "SELECT * FROM tblAnimal WHERE ID = 1",
              "SELECT * FROM tblFarm WHERE ID = 1", "SELECT * FROM tblEnvironment WHERE ID = 1",
              "SELECT * FROM tblManagement WHERE ID = 1", "SELECT * FROM tblBacterialConstants WHERE ID = 1",
              "SELECT * FROM tblMetabolicEfficiency WHERE ID = 1",
              "SELECT * FROM tblAAConstants WHERE AAConstantsID = 1 ORDER BY ID",
              "SELECT * FROM tblNLConstraints WHERE ID = 1",
              "SELECT * FROM tblNutrientConstraints WHERE TypeID = 1 ORDER BY ID",
              "SELECT * FROM tblFeedsParent WHERE ID <= 6 ORDER BY ID",
              "SELECT * FROM tblFeeds WHERE ParentID <= 6 ORDER BY ID"}) {
            for (const std::string& row : Rows(query)) rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(TemplateSessionTest, ASessionFromTheTemplateStoresAndLoadsBackEqual) {
    g::ProgramVersion = "3.1.4a";
    g::Prefs.SetUnits(2);
    g::Prefs.SetBasis(1);
    // Taken before NewSession, so the later comparison covers writes made while creating the
    // session as well as while saving it.
    const std::vector<std::string> templateRows = TemplateRows();
    NewSession();
    EXPECT_TRUE(TakeBoxes().empty());
    // An assertion that stops the test, because the ration below indexes into these banks.
    ASSERT_EQ(g::Feedbanks.UBound(), 7);

    // A ration of three library feeds with optimiser limits.
    g::RationBank = {};
    g::RationBank.FBType = "RA";
    g::RationBank.Name = "Template ration";
    g::RationBank.Custom = kYes;
    g::RationBank.LastModified = 45720.25;
    g::RationBank.ResizeFeeds(3);
    // Each pair is a feed bank and a feed's position in it, both counted from 1: {3, 4} is the
    // fourth feed of bank 3. The array itself counts from 0, hence i - 1.
    const int picks[3][2] = {{1, 1}, {2, 2}, {3, 4}};
    for (int i = 1; i <= 3; ++i) {
        const FeedBank& source = g::Feedbanks(picks[i - 1][0]);
        g::RationBank.Feeds(i) = source.Feeds(picks[i - 1][1]);
        // The copied feed still carries the row number of its source bank, so it is renumbered to
        // its place in the ration.
        g::RationBank.Feeds(i).rowID = i;
        g::RationBank.Values(i) = source.Values(picks[i - 1][1]);
        // The amounts scale with i so that feeds stored in the wrong order would show: feed 2 gets
        // 8 fed, a minimum of 2 and a maximum of 20. Small whole numbers are exact as floats, so
        // they can be compared for equality later.
        g::RationBank.Values(i).WeightFed = 4.0f * i;
        g::RationBank.Values(i).MinAmt = 1.0f * i;
        g::RationBank.Values(i).MaxAmt = 10.0f * i;
        g::RationBank.Values(i).Selected = 1;
        g::RationBank.Values(i).RelationType = i - 1;
    }

    SaveSessionToDatabase();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(TemplateRows(), templateRows) << "the template rows are never written";
    for (const char* unset :
         {"tblAAConstants WHERE AAConstantsID = 0", "tblNutrientConstraints WHERE TypeID = 0"})
        EXPECT_EQ(Count(unset), 0) << unset;
    const SessionInfo stored = g::CurrentSession;
    // The template session is row 1, so a larger ID means the save made a separate row.
    EXPECT_GT(stored.ID, 1);
    for (int32_t id : {stored.BacterialConstantsID, stored.MetabolicEfficiencyID, stored.AAConstantsID,
                       stored.FarmID, stored.AnimalID, stored.EnvironmentID, stored.ManagementID,
                       stored.RationID, stored.NLConstraintsID})
        EXPECT_GT(id, 1);
    EXPECT_EQ(stored.CalcID, stored.RationID);

    // Keep what was stored, clear the records, and read the session back through its row.
    const Animal animal = g::Animal;
    const Environment environment = g::Environment;
    const Management management = g::Management;
    const FarmInfo farm = g::FarmInfo;
    const UserParameters parameters = g::UserParameters;
    const OptimizerSettings settings = g::OptimizerSettings;
    const FeedBank ration = g::RationBank;
    // Without this clearing, a loader that did nothing would still pass, since the saved values
    // would be left in the globals.
    g::Animal = {};
    g::Environment = {};
    g::Management = {};
    g::FarmInfo = {};
    g::UserParameters = {};
    g::MilkEfficiencySets = {};
    // Sets every byte, padding included, because this record is later compared with memcmp.
    std::memset(&g::OptimizerSettings, 0, sizeof g::OptimizerSettings);
    g::RationBank.Feeds.ReDim(0);
    g::RationBank.Values.ReDim(0);

    g::TemplateSession = {};
    // Reads the session just stored, not row 1, into g::TemplateSession; the result is then copied
    // to g::CurrentSession.
    LoadTemplateSession(stored.ID);
    g::CurrentSession = g::TemplateSession;
    // Set by hand, so the whole-record comparison below tests the other fields and not the ID.
    g::CurrentSession.ID = stored.ID;
    EXPECT_EQ(g::CurrentSession, stored);
    LoadDefaultParameters();
    LoadFarmInfo();
    LoadAnimal();
    LoadEnvironment();
    LoadManagement();
    LoadNLConstraints();
    LoadMVConstraints();
    LoadFeedBank(g::RationBank);
    EXPECT_TRUE(TakeBoxes().empty());

    ExpectSameElements(animal, g::Animal, AnimalFields);
    ExpectSameElements(environment, g::Environment, EnvironmentFields);
    ExpectSameElements(management, g::Management, ManagementFields);
    EXPECT_EQ(g::FarmInfo, farm);
    ExpectSameElements(parameters, g::UserParameters, UserParametersFields);
    // Options and constraints as stored, byte for byte up to each entry's bounds; the parameters
    // have no table.
    EXPECT_EQ(std::memcmp(&g::OptimizerSettings, &settings, 16), 0);
    // Ends just after MaxPercent, so bytes behind it in an entry don't count.
    const std::size_t entryBytes = offsetof(ConstraintEntry, MaxPercent) + sizeof(float);
    for (int k = 0; k < kNutrientConstraints; ++k)
        EXPECT_EQ(std::memcmp(&g::OptimizerSettings.NLConstraints[k], &settings.NLConstraints[k], entryBytes),
                  0)
            << k;
    for (int k = 0; k < kMineralVitaminConstraints; ++k)
        EXPECT_EQ(std::memcmp(&g::OptimizerSettings.MVConstraints[k], &settings.MVConstraints[k], entryBytes),
                  0)
            << k;
    // Stops here on a wrong count, before the loop indexes three feeds.
    ASSERT_EQ(g::RationBank.NumberFeeds, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g::RationBank.Feeds(i), ration.Feeds(i));
        ExpectSameElements(ration.Values(i), g::RationBank.Values(i), FeedValuesFields, ration.Feeds(i).Name);
    }
}

}  // namespace
