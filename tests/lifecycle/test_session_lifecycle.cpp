// A session's life in the working database: a new session from the template, its default
// parameters, storing it in order with the session row last, and removing it again so that the
// working database holds what it held before the session began.
#include <map>

#include "lifecycle_test_support.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "store/animal_records.h"
#include "store/model_constants.h"
#include "store/session_lifecycle.h"

using namespace lifecycletest;

namespace {

// Fixture for tests that judge a session by the rows it leaves in the working database. Contents()
// takes a full snapshot as text and Counts() reduces one to its sizes, so a test can compare the
// database before and after an action. The session itself lives in the g:: globals, which
// StartSessionWithRation() fills and the tests then edit directly.
class SessionLifecycleTest : public LifecycleTest {
protected:
    // Every table of the working database with all its rows, in identity order.
    std::map<std::string, std::vector<std::string>> Contents() {
        std::map<std::string, std::vector<std::string>> tables;
        // The table names come from the database's own catalogue, so a table added to the schema
        // is compared too, with no list to keep here. SQLite's internal tables are left out:
        // sqlite_sequence, where it exists, keeps its counters after rows are deleted and would
        // differ after a session is stored and removed.
        for (const std::string& table : Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                             "NOT LIKE 'sqlite%' ORDER BY name"))
            tables[table] = Rows("SELECT * FROM " + table + " ORDER BY 1");
        return tables;
    }
    // Only the number of rows per table, which makes a mismatch quick to read: it points to the
    // table with a row too many or too few, without printing every row.
    static std::map<std::string, size_t> Counts(
        const std::map<std::string, std::vector<std::string>>& tables) {
        std::map<std::string, size_t> counts;
        for (const auto& [table, rows] : tables) counts[table] = rows.size();
        return counts;
    }

    // A session started as the dispatcher starts one, with a ration of three feeds stored.
    void StartSessionWithRation() {
        // NewSession() leaves the name empty, so the name has to be set after it.
        NewSession();
        g::CurrentSession.Name = "Herd 4";
        InitSessionRation();
        FeedBank ration =
            FeedList("RA", "Herd 4", {"Corn silage", "Haylage", "Ground corn"},
                     {fixtures::CornSilage(20), fixtures::AlfalfaHaylage(8), fixtures::GroundCorn(6)});
        // The assignment below replaces the whole record, so the identity and time that
        // g::RationBank holds are first carried over. Without this the feeds would be saved under
        // whatever identity FeedList gave the new record.
        ration.ID = g::RationBank.ID;
        ration.LastModified = g::RationBank.LastModified;
        g::RationBank = ration;
        SaveFeedBank(g::RationBank);
    }

    // Reads a column from the stored session row, not from memory, which lets a test compare the
    // two. The session must have been saved first, since the row is found by g::CurrentSession.ID.
    // The column name goes into the SQL as it stands, and std::stoi throws if the result holds no
    // number.
    int32_t SessionColumn(const char* column) {
        return std::stoi(Scalar(std::string("SELECT ") + column +
                                " FROM tblSession WHERE ID = " + std::to_string(g::CurrentSession.ID)));
    }
};

TEST_F(SessionLifecycleTest, ANewSessionIsTheTemplateWithItsInputsAndOwnsNoRow) {
    // Version, units and basis are set before NewSession() because it derives the session's fields
    // from them: units 2 gives Metric and MJoule yes, and basis 1 gives AsFed no.
    g::ProgramVersion = "3.2.1a";
    g::Prefs.SetUnits(2);
    g::Prefs.SetBasis(1);
    NewSession();
    EXPECT_TRUE(ui.Log.empty());

    const SessionInfo& s = g::CurrentSession;
    EXPECT_EQ(s.Name, "");
    EXPECT_EQ(s.Version, "3.2.1a");
    EXPECT_EQ(s.Metric, kYes);
    EXPECT_EQ(s.MJoule, kYes);
    EXPECT_EQ(s.AsFed, kNo);
    EXPECT_EQ(s.MilkZNRPTSwitch, kYes);
    EXPECT_EQ(s.SessionChanged, 0);
    EXPECT_EQ(s.SessionIsNew, 0);
    // Identity 0 means that the session has no row of its own yet. Had an identity of the template
    // stayed here, a later save could write over the template's row.
    for (int32_t id : {s.ID, s.BacterialConstantsID, s.MetabolicEfficiencyID, s.AAConstantsID, s.FarmID,
                       s.AnimalID, s.EnvironmentID, s.ManagementID, s.RationID, s.NLConstraintsID, s.CalcID})
        EXPECT_EQ(id, 0);
    EXPECT_EQ(g::TemplateSession.AnimalID, 1) << "the template keeps its rows";

    // The inputs of the template's rows.
    EXPECT_EQ(g::Animal.CurrentWeight, 650);
    EXPECT_EQ(g::Environment.CurrentTemperature, 18);
    EXPECT_EQ(g::Management.TimeStanding, 12);
    EXPECT_EQ(g::UserParameters.FCBacteriaMaintRate, 0.05f);
    EXPECT_EQ(g::UserParameters.MaintProteinFactor, 67);
    EXPECT_EQ(g::UserParameters.TissueComposition[0], 0.0197f);
    EXPECT_EQ(g::UserParameters.LactationEffFactor[0], 1.0f) << "the first set of milk efficiencies";
    EXPECT_EQ(g::OptimizerSettings.NLParameters.mode, 100);
    EXPECT_EQ(g::OptimizerSettings.NLConstraints[0].MinPercent, 0.97f);
    EXPECT_EQ(g::OptimizerSettings.MVConstraints[0].MaxPercent, 2.0f);
    EXPECT_EQ(g::FeedingSheet.RptBy, "Cow");
    EXPECT_EQ(g::FeedingSheet.NumCows, 1);
    EXPECT_EQ(g::FeedLibraryLoaded, 1);
    EXPECT_EQ(g::Feedbanks.UBound(), 7);
}

TEST_F(SessionLifecycleTest, TheDefaultParametersAreFixedValuesAroundTheSessionsConstants) {
    NewSession();
    // Values looked up by field name through UserParametersFields, so a failure can report which
    // parameter differs.
    const struct {
        const char* name;
        float value;
    } defaults[] = {{"AshIntDig", 0.5f},     {"SugarRate", 100},
                    {"StarchRate", 75},      {"NDFRate", 20},
                    {"ProteinB1Rate", 100},  {"ProteinB2Rate", 100},
                    {"ProteinB3Rate", 80},   {"PeptideRate", 100},
                    {"FeedFatRate", 95},     {"FecalProtein", 2.86f},
                    {"FecalFat", 1.19f},     {"FecalAsh", 1.7f},
                    {"ma", 1.56f},           {"ReservedCoefficient", 0.077f},
                    {"CalcParameter", 1.23f}};
    for (const auto& d : defaults)
        EXPECT_EQ(fixtures::Element(g::UserParameters, UserParametersFields, d.name), d.value) << d.name;

    // Stored as the session's own, then edited and dropped: the constants come back from its rows.
    g::UserParameters.FCBacteriaMaintRate = 0.07f;
    g::UserParameters.MaintProteinFactor = 70;
    SaveBacterialConstants();
    SaveMetabolicEfficiency();
    SaveAAConstants();
    // 9 is neither a stored nor a default value, so each field checked below must have been
    // written again by LoadDefaultParameters(): the first two from the session's rows (0.07 and
    // 70), the other two from fixed values (0.5 and 1.23).
    g::UserParameters.FCBacteriaMaintRate = 9;
    g::UserParameters.MaintProteinFactor = 9;
    g::UserParameters.AshIntDig = 9;
    g::UserParameters.CalcParameter = 9;
    LoadDefaultParameters();
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(g::UserParameters.FCBacteriaMaintRate, 0.07f);
    EXPECT_EQ(g::UserParameters.MaintProteinFactor, 70);
    EXPECT_EQ(g::UserParameters.AshIntDig, 0.5f);
    EXPECT_EQ(g::UserParameters.CalcParameter, 1.23f);
}

TEST_F(SessionLifecycleTest, ASecondNewSessionReadsTheTemplateAgainButNotTheLibrary) {
    g::Prefs.SetUnits(2);
    NewSession();
    // Two marks made in memory only. Reading the template again takes the weight from 500 back to
    // 650, while the feedbank keeps its new name because the library is not read a second time.
    g::Feedbanks(2).Name = "Renamed in memory";
    g::Animal.CurrentWeight = 500;
    g::CurrentSession.Name = "First";

    // Units change from 2 to 0, so Metric and MJoule must turn from yes to no and cannot pass as
    // leftovers of the first session.
    g::Prefs.SetUnits(0);
    g::Prefs.SetBasis(0);
    NewSession();
    EXPECT_EQ(g::CurrentSession.Metric, kNo);
    EXPECT_EQ(g::CurrentSession.MJoule, kNo);
    EXPECT_EQ(g::CurrentSession.AsFed, kYes);
    EXPECT_EQ(g::CurrentSession.Name, "");
    EXPECT_EQ(g::Animal.CurrentWeight, 650);
    EXPECT_EQ(g::Feedbanks.UBound(), 7);
    EXPECT_EQ(g::Feedbanks(2).Name, "Renamed in memory");
}

TEST_F(SessionLifecycleTest, TheFirstSaveOfARecordAddsARowOfTheSessionsOwn) {
    const std::vector<std::string> templateAnimal = Rows("SELECT * FROM tblAnimal WHERE ID = 1");
    NewSession();
    g::Animal.CurrentWeight = 555;
    SaveAnimal();
    // The template's animal is row 1 and the session started with AnimalID 0, so the save has to
    // insert. A count of 2 shows that exactly one row was added.
    EXPECT_GT(g::CurrentSession.AnimalID, 1);
    EXPECT_EQ(Count("tblAnimal"), 2);
    EXPECT_EQ(Rows("SELECT * FROM tblAnimal WHERE ID = 1"), templateAnimal);
}

TEST_F(SessionLifecycleTest, StoringASessionWritesItsRowLastWithTheIdentitiesJustTaken) {
    StartSessionWithRation();
    // The run comes before the save so that there are results to count below: one tblCalcFeed row
    // for each of the three feeds, and one row each of sums and requirements.
    ReCalcRation();
    SaveSessionToDatabase();
    EXPECT_TRUE(ui.Log.empty());

    const SessionInfo& s = g::CurrentSession;
    EXPECT_GT(s.ID, 1);
    for (int32_t id : {s.BacterialConstantsID, s.MetabolicEfficiencyID, s.AAConstantsID, s.FarmID, s.AnimalID,
                       s.EnvironmentID, s.ManagementID, s.NLConstraintsID})
        EXPECT_GT(id, 1) << "rows of the session's own";
    EXPECT_EQ(s.RationID, g::RationBank.ID);
    // Results are filed under the ration's identity, so CalcID and RationID must agree.
    EXPECT_EQ(s.CalcID, s.RationID);
    const struct {
        const char* column;
        int32_t value;
    } stored[] = {{"BacterialConstantsID", s.BacterialConstantsID},
                  {"MetabolicEfficiencyID", s.MetabolicEfficiencyID},
                  {"AAConstantsID", s.AAConstantsID},
                  {"FarmID", s.FarmID},
                  {"AnimalID", s.AnimalID},
                  {"EnvironmentID", s.EnvironmentID},
                  {"ManagementID", s.ManagementID},
                  {"RationID", s.RationID},
                  {"NLConstraintsID", s.NLConstraintsID},
                  {"CalcID", s.CalcID}};
    // Had the session row been written before the other records, these columns would still hold
    // the zeros that NewSession() left.
    for (const auto& column : stored) EXPECT_EQ(SessionColumn(column.column), column.value) << column.column;
    EXPECT_EQ(Count("tblCalcFeed"), 3);
    EXPECT_EQ(Count("tblCalcSum"), 1);
    EXPECT_EQ(Count("tblCalcRequirements"), 1);
}

TEST_F(SessionLifecycleTest, AFailedStepEndsTheSaveWithTheStepsBeforeItDone) {
    StartSessionWithRation();
    g::RationBank.NumberFeeds = 4;
    g::RationBank.Feeds.ReDimPreserve(4);
    g::RationBank.Values.ReDimPreserve(4);
    g::RationBank.Feeds(4).Name = "Soybean meal";
    g::RationBank.Values(4) = fixtures::SoybeanMeal(2);
    // The fourth feed exists only in memory, so storing the ration needs an insert into tblFeeds,
    // which this trigger makes fail.
    Sql("CREATE TRIGGER refuse_new_feeds BEFORE INSERT ON tblFeeds BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END;");
    const int sessions = Count("tblSession");

    EXPECT_THROW(SaveSessionToDatabase(), RunTimeError);
    // Animal and constraints already have their own identities, so they were stored before the
    // ration failed, and the error does not take those identities back.
    EXPECT_GT(g::CurrentSession.AnimalID, 1);
    EXPECT_GT(g::CurrentSession.NLConstraintsID, 1);
    EXPECT_EQ(g::CurrentSession.ID, 0) << "the session row comes last";
    EXPECT_EQ(Count("tblSession"), sessions);
    // The shared recordset must be released even when the error leaves the save halfway.
    EXPECT_FALSE(g::rsData);
}

TEST_F(SessionLifecycleTest, DeletingASessionWithoutRowsOfItsOwnTakesOnlyTheResultsStoredWithoutOne) {
    NewSession();
    const auto before = Contents();
    // The session's CalcID is 0, so rows with 0 match it, while 99 stands for the results of
    // another session, which must survive.
    Sql("INSERT INTO tblCalcFeed (CalcID) VALUES (0), (0), (99);"
        "INSERT INTO tblCalcSum (CalcID) VALUES (0), (99);"
        "INSERT INTO tblCalcRequirements (CalcID) VALUES (0), (99);");
    DeleteSessionRecords();
    EXPECT_EQ(Count("tblCalcFeed WHERE CalcID = 0") + Count("tblCalcSum WHERE CalcID = 0") +
                  Count("tblCalcRequirements WHERE CalcID = 0"),
              0);
    EXPECT_EQ(Count("tblCalcFeed WHERE CalcID = 99") + Count("tblCalcSum WHERE CalcID = 99") +
                  Count("tblCalcRequirements WHERE CalcID = 99"),
              3);
    // Emptying the three tables restores the snapshot, as they held no rows when it was taken.
    Sql("DELETE FROM tblCalcFeed; DELETE FROM tblCalcSum; DELETE FROM tblCalcRequirements;");
    EXPECT_EQ(Contents(), before) << "no template row, library row or session row goes";

    // A session still on the template's rows deletes none of them.
    g::CurrentSession = g::TemplateSession;
    // Without a template identity in the session, the deletion below would prove nothing.
    ASSERT_EQ(g::CurrentSession.AnimalID, 1);
    DeleteSessionRecords();
    EXPECT_EQ(Contents(), before);
}

TEST_F(SessionLifecycleTest, AWholeSessionStoredAndDeletedLeavesNoRowBehind) {
    // Taken before the session starts, so that every row it adds counts.
    const auto before = Contents();

    // Template, edits, a ration with an ingredient mix, a feedbank and a mix kept with the session,
    // and an ingredient mix of the feedbank.
    StartSessionWithRation();
    g::Animal.MilkProduction = 41;
    g::FarmInfo.FarmName = "Hillside";
    g::Environment.CurrentTemperature = 25;
    g::Management.TimeStanding = 10;
    g::UserParameters.MaintProteinFactor = 66;
    g::OptimizerSettings.NLConstraints[0].Selected = 0;
    g::RationBank.NumberFeeds = 4;
    g::RationBank.Feeds.ReDimPreserve(4);
    g::RationBank.Values.ReDimPreserve(4);
    g::RationBank.Feeds(4).Name = "Premix";
    g::RationBank.Feeds(4).rowID = 4;
    g::RationBank.Values(4) = fixtures::SoybeanMeal(2);
    SaveFeedBank(g::RationBank);
    FeedBank premix =
        FeedList("IM", "Premix", {"Soy", "Corn"}, {fixtures::SoybeanMeal(0), fixtures::GroundCorn(0)});
    premix.ParentID = g::RationBank.ID;
    AddStored(premix);
    FeedBank bank = FeedList("FB", "Own feeds", {"Hay", "Blend"});
    bank.ParentID = g::RationBank.ID;
    const int b = AddStored(bank);
    FeedBank mix = FeedList("MX", "Own mix", {"Hay", "Corn"});
    mix.ParentID = g::RationBank.ID;
    AddStored(mix);
    FeedBank blend = FeedList("IM", "Blend", {"Hay", "Corn"});
    // Blend hangs from the feedbank, not from the ration, so closing has to reach it through its
    // parent's identity.
    blend.ParentID = g::Feedbanks(b).ID;
    AddStored(blend);

    // Runs of the ration, a save, a smaller ration and a second save.
    ReCalcRation();
    SaveSessionToDatabase();
    RemoveFeedFromRecord(g::RationBank, 2, "");
    // The count and both arrays are cut from 4 to 3 here by the test, after the removal, so that
    // the second save stores a smaller ration than the first.
    g::RationBank.NumberFeeds = 3;
    g::RationBank.Feeds.ReDimPreserve(3);
    g::RationBank.Values.ReDimPreserve(3);
    ReCalcRation();
    SaveSessionToDatabase();
    EXPECT_TRUE(ui.Log.empty());
    // Shows that the session really left rows behind, since otherwise the final comparison would
    // pass with nothing deleted.
    EXPECT_GT(Count("tblSession"), int(before.at("tblSession").size()));
    EXPECT_GT(Count("tblCalcFeed"), 0);

    // Closing: the ingredient mixes, feedbanks and mixes of the session go, then the ration's rows
    // and the session's.
    for (int m = g::IngMixBanks.UBound(); m >= 1; --m)
        if (g::IngMixBanks(m).ParentID == g::RationBank.ID) RemoveIngredientMix(int16_t(m));
    for (int k = g::Feedbanks.UBound(); k >= 1; --k) {
        if (g::Feedbanks(k).ParentID != g::RationBank.ID) continue;
        // The feedbank's own mixes go before its rows, while its identity is still at hand to find
        // them. Counting down means that a removal does not shift entries still to be visited.
        for (int m = g::IngMixBanks.UBound(); m >= 1; --m)
            if (g::IngMixBanks(m).ParentID == g::Feedbanks(k).ID) RemoveIngredientMix(int16_t(m));
        DeleteFeedBankRecords(g::Feedbanks(k).ID);
    }
    DeleteFeedBankRecords(g::RationBank.ID);
    DeleteSessionRecords();

    const auto after = Contents();
    // Compared first because both checks run even if this one fails, and the counts show at once
    // which table kept or lost a row.
    EXPECT_EQ(Counts(after), Counts(before));
    EXPECT_EQ(after, before) << "the template and library rows as they were";
    EXPECT_FALSE(g::rsData);
}

}  // namespace
