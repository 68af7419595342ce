// The session row and the template session: units and basis from the preferences, the record
// identities both ways, CalcID taken once, the name cut, a failed first save, and the sheets'
// defaults.
#include "records/globals.h"
#include "records_test_support.h"
#include "store/session_records.h"

namespace {

// Checks how LoadTemplateSession and SaveSessionRecord carry a session between tblSession and the
// globals, and how ResetSheetSettings restores the two sheets. The tests set up globals, make the
// call, then compare the globals or read the stored row back with SQL. For a load that fails,
// AnswerBoxes supplies the reply to its message box beforehand and TakeBoxes hands over the text
// shown. The table starts with one row, the template with ID 1, so the first save brings it to
// two.
class SessionRecordsTest : public recordstest::RecordsTest {};

TEST_F(SessionRecordsTest, TheTemplateTakesUnitsAndBasisFromThePreferences) {
    const struct {
        // Basis 0 gives AsFed kYes and the other values tried here, 1, 2 and -1, give kNo. Units
        // 0, 1 and 2 set Metric and MJoule together.
        int16_t units, basis;
        int16_t metric, mjoule, asFed;
    } cases[] = {
        {0, 0, kNo, kNo, kYes}, {1, 0, kYes, kNo, kYes}, {2, 0, kYes, kYes, kYes},
        {1, 1, kYes, kNo, kNo}, {2, 2, kYes, kYes, kNo}, {0, -1, kNo, kNo, kNo},
        {5, 0, 99, 98, kYes},   {-1, 1, 99, 98, kNo},  // other units leave both as they were
    };
    // The template row holds 6 in Metric, AsFed and MJoule; the preferences decide all the same.
    g::ProgramVersion = "9.8.7a";
    for (const auto& c : cases) {
        // None of these three is kYes or kNo, so a field that the load leaves alone can be told
        // from one it sets. Units 5 must keep 99 and 98, while 97 must be gone in each case
        // because the basis sets AsFed whatever the units are.
        g::TemplateSession.Metric = 99;
        g::TemplateSession.MJoule = 98;
        g::TemplateSession.AsFed = 97;
        g::Prefs.SetUnits(c.units);
        g::Prefs.SetBasis(c.basis);
        LoadTemplateSession(1);
        EXPECT_EQ(g::TemplateSession.Metric, c.metric) << c.units << "/" << c.basis;
        EXPECT_EQ(g::TemplateSession.MJoule, c.mjoule) << c.units << "/" << c.basis;
        EXPECT_EQ(g::TemplateSession.AsFed, c.asFed) << c.units << "/" << c.basis;
    }
    EXPECT_TRUE(TakeBoxes().empty());

    // The last case, units -1 and basis 1, is still in the global. That is why Metric and MJoule
    // are expected as 99 and 98 and AsFed as kNo; reordering the cases changes this record.
    SessionInfo expected;
    expected.Version = "9.8.7a";
    expected.Metric = 99;
    expected.MJoule = 98;
    expected.AsFed = kNo;
    expected.MilkZNRPTSwitch = kYes;
    expected.BacterialConstantsID = expected.MetabolicEfficiencyID = expected.AAConstantsID = 1;
    expected.FarmID = expected.AnimalID = expected.EnvironmentID = expected.ManagementID = 1;
    expected.NLConstraintsID = 1;
    EXPECT_EQ(g::TemplateSession, expected);  // no ID, folder or session flags; an empty name
}

TEST_F(SessionRecordsTest, AMissingOrBrokenTemplateRowShowsItsMessage) {
    g::TemplateSession.Name = "kept";
    g::TemplateSession.Metric = 42;
    AnswerBoxes(1);
    LoadTemplateSession(5);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Session record not found."});
    EXPECT_EQ(g::TemplateSession.Name, "kept");
    EXPECT_EQ(g::TemplateSession.Metric, 42);
    EXPECT_FALSE(g::rsData);

    // A Null identity stops the read there: the identities before it are the row's.
    Sql("UPDATE tblSession SET AAConstantsID = NULL, BacterialConstantsID = 7 WHERE ID = 1");
    // 55 marks fields the load should not reach. AAConstantsID is Null in the row and FarmID is
    // read after it, so both keep 55, while Name and the two identities read earlier are already
    // replaced. A load that fails halfway leaves a mixture, not the old record.
    g::TemplateSession.AAConstantsID = g::TemplateSession.FarmID = 55;
    AnswerBoxes(1);
    LoadTemplateSession(1);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Session record not found."});
    EXPECT_EQ(g::TemplateSession.Name, "");
    EXPECT_EQ(g::TemplateSession.BacterialConstantsID, 7);
    EXPECT_EQ(g::TemplateSession.MetabolicEfficiencyID, 1);
    EXPECT_EQ(g::TemplateSession.AAConstantsID, 55);
    EXPECT_EQ(g::TemplateSession.FarmID, 55);
}

TEST_F(SessionRecordsTest, TheFirstSaveAddsTheRowAndTakesCalcIdFromTheRation) {
    g::CurrentSession = {};
    g::CurrentSession.Name = std::string(60, 'n');
    g::CurrentSession.Version = "3.0.0a";
    g::CurrentSession.Metric = kYes;
    g::CurrentSession.AsFed = kNo;
    g::CurrentSession.MJoule = kYes;
    g::CurrentSession.MilkZNRPTSwitch = kNo;
    // Each identity has its own number from 11 to 19, so one that is mixed up with another on the
    // way in or on the way out shows in the comparison at the end of the test.
    g::CurrentSession.BacterialConstantsID = 11;
    g::CurrentSession.MetabolicEfficiencyID = 12;
    g::CurrentSession.AAConstantsID = 13;
    g::CurrentSession.FarmID = 14;
    g::CurrentSession.AnimalID = 15;
    g::CurrentSession.EnvironmentID = 16;
    g::CurrentSession.ManagementID = 17;
    g::CurrentSession.RationID = 18;
    g::CurrentSession.NLConstraintsID = 19;
    g::CurrentSession.CalcID = 0;

    SaveSessionRecord();
    const int32_t id = g::CurrentSession.ID;
    EXPECT_EQ(std::to_string(id), Scalar("SELECT max(ID) FROM tblSession"));
    // The new row must not take the place of the template row.
    EXPECT_NE(id, 1);
    EXPECT_EQ(g::CurrentSession.CalcID, 18);
    EXPECT_EQ(
        Scalar("SELECT Name, Version, Metric, AsFed, MJoule, MilkZNRPTSwitch FROM tblSession WHERE ID = " +
               std::to_string(id)),
        std::string(50, 'n') + "|3.0.0a|6|7|6|7");

    // A later save edits the same row and keeps CalcID.
    g::CurrentSession.RationID = 40;
    // RationID has just moved from 18 to 40. CalcID must still be 18 after the save, because it is
    // taken from the ration only once.
    g::CurrentSession.NLConstraintsID = 41;
    SaveSessionRecord();
    EXPECT_EQ(g::CurrentSession.ID, id);
    EXPECT_EQ(g::CurrentSession.CalcID, 18);
    EXPECT_EQ(Count("tblSession"), 2);

    // Every identity comes back through the template loader.
    LoadTemplateSession(id);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(g::TemplateSession.Name, std::string(50, 'n'));
    EXPECT_EQ(g::TemplateSession.MilkZNRPTSwitch, kNo);
    EXPECT_EQ(g::TemplateSession.BacterialConstantsID, 11);
    EXPECT_EQ(g::TemplateSession.MetabolicEfficiencyID, 12);
    EXPECT_EQ(g::TemplateSession.AAConstantsID, 13);
    EXPECT_EQ(g::TemplateSession.FarmID, 14);
    EXPECT_EQ(g::TemplateSession.AnimalID, 15);
    EXPECT_EQ(g::TemplateSession.EnvironmentID, 16);
    EXPECT_EQ(g::TemplateSession.ManagementID, 17);
    EXPECT_EQ(g::TemplateSession.RationID, 40);
    EXPECT_EQ(g::TemplateSession.NLConstraintsID, 41);
    EXPECT_EQ(g::TemplateSession.CalcID, 18);
}

TEST_F(SessionRecordsTest, NamesAreCutByCharactersNotBytes) {
    // 49 letters and then a two-byte letter: all 50 characters stay whole.
    g::CurrentSession.Name = std::string(49, 'a') + "\xC3\xA9" + "tail";
    SaveSessionRecord();
    // The kept name is 50 characters but 51 bytes. A cut at 50 bytes would store half of the last
    // letter.
    EXPECT_EQ(Scalar("SELECT Name FROM tblSession WHERE ID = " + std::to_string(g::CurrentSession.ID)),
              std::string(49, 'a') + "\xC3\xA9");
}

TEST_F(SessionRecordsTest, AFailedFirstSaveTakesNoIdentity) {
    RefuseUpdates("tblSession", "NEW.Name = 'refuse'");
    g::CurrentSession = {};
    g::CurrentSession.Name = "refuse";
    g::CurrentSession.RationID = 9;
    // CalcID 3 differs from RationID 9, so copying the ration's identity before the row is stored
    // would show as 9 after the failure.
    g::CurrentSession.CalcID = 3;
    EXPECT_THROW(SaveSessionRecord(), RunTimeError);
    EXPECT_EQ(g::CurrentSession.ID, 0);
    EXPECT_EQ(g::CurrentSession.CalcID, 3);
    EXPECT_EQ(Count("tblSession"), 1);
    EXPECT_FALSE(g::rsData);
}

TEST_F(SessionRecordsTest, ResettingTheSheetsGivesTheirDefaultsAndNoEntries) {
    for (BatchSheet* sheet : {&g::BatchMixSheet, &g::FeedingSheet}) {
        // The values set here differ from the defaults, so a field the reset misses is noticed.
        // Only id and SplitColumns are expected to keep theirs.
        sheet->id = 31;
        sheet->SplitColumns = kYes;
        sheet->Count = 2;
        sheet->RptBy = "Group";
        sheet->NumCows = sheet->Step = sheet->NumSteps = 9;
        sheet->Percent = sheet->TotAmt = 5;
        sheet->Entries.ReDim(0, 2);
        sheet->Entries(1).Name = "Hay";
    }
    ResetSheetSettings();

    const struct {
        const BatchSheet& sheet;
        const char* rptBy;
        int16_t numCows, step, numSteps;
        float percent;
    } cases[] = {{g::BatchMixSheet, " ", 0, 0, 0, 0}, {g::FeedingSheet, "Cow", 1, 5, 5, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.sheet.Count, 0);
        EXPECT_EQ(c.sheet.RptBy, c.rptBy);
        EXPECT_EQ(c.sheet.NumCows, c.numCows);
        EXPECT_EQ(c.sheet.Step, c.step);
        EXPECT_EQ(c.sheet.NumSteps, c.numSteps);
        EXPECT_EQ(c.sheet.Percent, c.percent);
        EXPECT_EQ(c.sheet.TotAmt, 1000);
        EXPECT_EQ(c.sheet.Entries.LBound(), 0);
        // Both bounds 0 mean one element is left, number 0, and it is blank. Used entries start at
        // 1, so the sheet is empty although the array is not.
        EXPECT_EQ(c.sheet.Entries.UBound(), 0);
        EXPECT_EQ(c.sheet.Entries(0), SheetEntry{});
        EXPECT_EQ(c.sheet.id, 31);
        EXPECT_EQ(c.sheet.SplitColumns, kYes);
    }
}

}  // namespace
