#include "store/session_records.h"

#include "model/globals.h"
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
        SqlText = WithId(kSessionQuery, row);
        OpenSharedRecordset("data", SqlText);
        if (rsData->Eof()) {
            records::NotFound(message);
            return;
        }
        rsData->MoveFirst();
        SessionInfo& t = TemplateSession;
        // Units: 0 imperial, 1 metric with megacalories, 2 metric with megajoules; others leave both.
        if (Prefs.Units >= 0 && Prefs.Units <= 2) {
            t.Metric = Prefs.Units == 0 ? kNo : kYes;
            t.MJoule = Prefs.Units == 2 ? kYes : kNo;
        }
        t.AsFed = Prefs.Basis == 0 ? kYes : kNo;
        t.Version = ProgramVersion;
        t.Name = rsData->Fields("Name").AsText();
        t.MilkZNRPTSwitch = rsData->Fields("MilkZNRPTSwitch").AsInteger();
        for (const IdentityColumn& column : kIdentities)
            t.*column.Field = rsData->Fields(column.Name).AsLong();
    });
}

void SaveSessionRecord() {
    records::Closing([] {
        SessionInfo& s = CurrentSession;
        SqlText = WithId(kSessionQuery, s.ID);
        OpenSharedRecordset("data", SqlText);
        const int32_t newId = records::EditFirstOrAddRow();
        const bool adding = newId != 0;
        // The result rows of a session are known by its ration from its first store on.
        const int32_t calcId = adding ? s.RationID : s.CalcID;
        rsData->Fields("Name") = records::LeftChars(s.Name, 50);
        rsData->Fields("Version") = s.Version;
        rsData->Fields("Metric") = s.Metric;
        rsData->Fields("AsFed") = s.AsFed;
        rsData->Fields("MJoule") = s.MJoule;
        rsData->Fields("MilkZNRPTSwitch") = s.MilkZNRPTSwitch;
        for (const IdentityColumn& column : kIdentities) {
            rsData->Fields(column.Name) = column.Field == &SessionInfo::CalcID ? calcId : s.*column.Field;
        }
        rsData->Update();
        if (adding) {
            s.ID = newId;
            s.CalcID = calcId;
        }
    });
}

void ResetSheetSettings() {
    ResetSheet(BatchMixSheet, " ", 0, 0, 0, 0);
    ResetSheet(FeedingSheet, "Cow", 1, 5, 5, 100);
}
