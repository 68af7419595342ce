#include "store/session_records.h"

#include "model/records/globals.h"
#include "store/record_columns.h"

using records::WithId;

namespace {

const char* const kSessionQuery = "Select * from tblSession where ID = ";

struct IdentityColumn {
    const char* Name;
    int32_t SessionInfo::*Field;
};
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
        g::SqlText = WithId(kSessionQuery, row);
        OpenSharedRecordset("data", g::SqlText);
        if (g::rsData->Eof()) {
            records::NotFound(message);
            return;
        }
        g::rsData->MoveFirst();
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
    records::Closing([] {
        SessionInfo& s = g::CurrentSession;
        g::SqlText = WithId(kSessionQuery, s.ID);
        OpenSharedRecordset("data", g::SqlText);
        const int32_t newId = records::EditFirstOrAddRow();
        const bool adding = newId != 0;
        // The result rows of a session are known by its ration from its first store on.
        const int32_t calcId = adding ? s.RationID : s.CalcID;
        g::rsData->Fields("Name") = records::LeftChars(s.Name, 50);
        g::rsData->Fields("Version") = s.Version;
        g::rsData->Fields("Metric") = s.Metric;
        g::rsData->Fields("AsFed") = s.AsFed;
        g::rsData->Fields("MJoule") = s.MJoule;
        g::rsData->Fields("MilkZNRPTSwitch") = s.MilkZNRPTSwitch;
        for (const IdentityColumn& column : kIdentities) {
            g::rsData->Fields(column.Name) = column.Field == &SessionInfo::CalcID ? calcId : s.*column.Field;
        }
        g::rsData->Update();
        if (adding) {
            s.ID = newId;
            s.CalcID = calcId;
        }
    });
}

void ResetSheetSettings() {
    ResetSheet(g::BatchMixSheet, " ", 0, 0, 0, 0);
    ResetSheet(g::FeedingSheet, "Cow", 1, 5, 5, 100);
}
