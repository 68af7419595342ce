/*
 * Moves session data between tblSession rows and the global session structures, and puts the two
 * sheets back to their defaults. Loading fills the template session and saving stores the current
 * one; both go through the shared recordset rsData and the same table of identity columns.
 */
#include "store/session_records.h"

#include "records/globals.h"
#include "store/record_columns.h"

using records::WithId;

namespace {

const char* const kSessionQuery = "Select * from tblSession where ID = ";

struct IdentityColumn {
    const char* Name;
    int32_t SessionInfo::*Field;
};
// Loading and saving both loop over this table, so a new identity is added here once and the count
// raised with it. A count larger than the list would leave entries with null pointers, which both
// loops would use.
constexpr IdentityColumn kIdentities[10] = {{"BacterialConstantsID", &SessionInfo::BacterialConstantsID},
                                            {"MetabolicEfficiencyID", &SessionInfo::MetabolicEfficiencyID},
                                            {"AAConstantsID", &SessionInfo::AAConstantsID},
                                            {"FarmID", &SessionInfo::FarmID},
                                            {"AnimalID", &SessionInfo::AnimalID},
                                            {"EnvironmentID", &SessionInfo::EnvironmentID},
                                            {"ManagementID", &SessionInfo::ManagementID},
                                            {"RationID", &SessionInfo::RationID},
                                            {"NLConstraintsID", &SessionInfo::NLConstraintsID},
                                            {"CalcID", &SessionInfo::CalcID}};

// Count and Entries are emptied together, so no count outlives its entries.
void ResetSheet(BatchSheet& sheet, const char* rptBy, int16_t numCows, int16_t step, int16_t numSteps,
                float percent) {
    sheet.Count = 0;
    sheet.RptBy = rptBy;
    sheet.NumCows = numCows;
    sheet.Step = step;
    sheet.NumSteps = numSteps;
    sheet.Percent = percent;
    sheet.TotAmt = 1000;
    sheet.Entries.ReDim(0);
}

}  // namespace

void LoadTemplateSession(int32_t row) {
    const char* message = "Session record not found.";
    records::Loading(message, [&] {
        // Leaving here keeps the template as it was: even the preferences are applied only once
        // the row is found.
        if (!records::OpenFirstRow(WithId(kSessionQuery, row), message)) return;
        SessionInfo& t = g::TemplateSession;
        // Units: 0 imperial, 1 metric with megacalories, 2 metric with megajoules; others leave both.
        if (g::Prefs.Units() >= 0 && g::Prefs.Units() <= 2) {
            t.Metric = g::Prefs.Units() == 0 ? kNo : kYes;
            t.MJoule = g::Prefs.Units() == 2 ? kYes : kNo;
        }
        t.AsFed = g::Prefs.Basis() == 0 ? kYes : kNo;
        t.Version = g::ProgramVersion;
        t.Name = g::rsData->Fields("Name").AsText();
        t.MilkZNRPTSwitch = g::rsData->Fields("MilkZNRPTSwitch").AsInteger();
        for (const IdentityColumn& column : kIdentities)
            t.*column.Field = g::rsData->Fields(column.Name).AsLong();
    });
}

void SaveSessionRecord() {
    SessionInfo& s = g::CurrentSession;
    // The result rows of a session are known by its ration from its first store on.
    const int32_t rationId = s.RationID;
    // A first store writes the ration's ID as CalcID: with RationID 42 and CalcID 0, the row gets
    // 42, and CurrentSession follows only after SaveRow has returned. A later store writes the
    // CalcID the session already has.
    const bool added = records::SaveRow(kSessionQuery, s.ID, [&](bool adding) {
        const int32_t calcId = adding ? rationId : s.CalcID;
        g::rsData->Fields("Name") = records::LeftChars(s.Name, 50);
        g::rsData->Fields("Version") = s.Version;
        g::rsData->Fields("Metric") = s.Metric;
        g::rsData->Fields("AsFed") = s.AsFed;
        g::rsData->Fields("MJoule") = s.MJoule;
        g::rsData->Fields("MilkZNRPTSwitch") = s.MilkZNRPTSwitch;
        for (const IdentityColumn& column : kIdentities) {
            // CalcID is picked out by its member pointer, because on a first store the value
            // written is not yet the one in the session.
            g::rsData->Fields(column.Name) = column.Field == &SessionInfo::CalcID ? calcId : s.*column.Field;
        }
    });
    if (added) s.CalcID = rationId;
}

void ResetSheetSettings() {
    ResetSheet(g::BatchMixSheet, " ", 0, 0, 0, 0);
    ResetSheet(g::FeedingSheet, "Cow", 1, 5, 5, 100);
}
