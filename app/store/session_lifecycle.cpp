#include "store/session_lifecycle.h"

#include "records/globals.h"
#include "store/animal_records.h"
#include "store/databases.h"
#include "store/feed_library_records.h"
#include "store/feed_queries.h"
#include "store/model_constants.h"
#include "store/optimizer_records.h"
#include "store/ration_upkeep.h"
#include "store/record_columns.h"
#include "store/session_records.h"

using records::WithId;

namespace {

void DeleteRows(const char* query, int32_t id) {
    DeleteAllRecords(WithId(query, id));
}

// The rows of one of the session's own records; a record without a row of its own (0), or still on
// the template's row, has none to delete.
void DeleteOwnRows(const char* query, int32_t id, int32_t templateId) {
    if (id == 0 || id == templateId) return;
    DeleteRows(query, id);
}

// The rows a session holds of its other records, those not shared with the template session.
void DeleteOwnRecordRows(const SessionInfo& rows) {
    const SessionInfo& t = g::TemplateSession;
    DeleteOwnRows("Select * from tblAnimal where ID = ", rows.AnimalID, t.AnimalID);
    DeleteOwnRows("Select * from tblFarm where ID = ", rows.FarmID, t.FarmID);
    DeleteOwnRows("Select * from tblEnvironment where ID = ", rows.EnvironmentID, t.EnvironmentID);
    DeleteOwnRows("Select * from tblManagement where ID = ", rows.ManagementID, t.ManagementID);
    DeleteOwnRows("Select * from tblBacterialConstants where ID = ", rows.BacterialConstantsID,
                  t.BacterialConstantsID);
    DeleteOwnRows("Select * from tblMetabolicEfficiency where ID = ", rows.MetabolicEfficiencyID,
                  t.MetabolicEfficiencyID);
    DeleteOwnRows("Select * from tblAAConstants where AAConstantsID = ", rows.AAConstantsID, t.AAConstantsID);
    DeleteOwnRows("Select * from tblNutrientConstraints where TypeID = ", rows.NLConstraintsID,
                  t.NLConstraintsID);
    DeleteOwnRows("Select * from tblNLConstraints where ID = ", rows.NLConstraintsID, t.NLConstraintsID);
}

}  // namespace

void NewSession() {
    LoadTemplateSession(1);
    g::CurrentSession = g::TemplateSession;
    LoadDefaultParameters();
    SetDefaultNLParameters();
    LoadFarmInfo();
    LoadAnimal();
    // The template's gain stands for no animal in particular; the default follows this one's targets.
    Upkeep().FollowDefaultWeightChange();
    LoadEnvironment();
    LoadManagement();
    LoadNLConstraints();
    LoadMVConstraints();
    if (g::FeedLibraryLoaded == 0) {
        g::FeedLibraryLoaded = 1;
        LoadAllFeedBanks();
    }
    ResetSheetSettings();
    ForgetWaitsPassedOver();

    SessionInfo& s = g::CurrentSession;
    s.BacterialConstantsID = 0;
    s.MetabolicEfficiencyID = 0;
    s.AAConstantsID = 0;
    s.FarmID = 0;
    s.AnimalID = 0;
    s.EnvironmentID = 0;
    s.ManagementID = 0;
    s.RationID = 0;
    s.NLConstraintsID = 0;
    s.CalcID = 0;
    s.ID = 0;
}

void LoadDefaultParameters() {
    LoadBacterialConstants(g::CurrentSession.BacterialConstantsID, "all");
    UserParameters& p = g::UserParameters;
    p.AshIntDig = 0.5f;
    p.SugarRate = 100;
    p.StarchRate = 75;
    p.NDFRate = 20;
    p.ProteinB1Rate = 100;
    p.ProteinB2Rate = 100;
    p.ProteinB3Rate = 80;
    p.PeptideRate = 100;
    p.FeedFatRate = 95;
    p.FecalProtein = 2.86f;
    p.FecalFat = 1.19f;
    p.FecalAsh = 1.7f;
    p.ma = 1.56f;
    p.ReservedCoefficient = 0.077f;
    LoadMetabolicEfficiency(g::CurrentSession.MetabolicEfficiencyID);
    LoadAminoAcidConstants(g::CurrentSession.AAConstantsID, "all");
    p.CalcParameter = 1.23f;
}

void SaveSessionToDatabase() {
    SaveBacterialConstants();
    SaveMetabolicEfficiency();
    SaveAAConstants();
    SaveFarmInfo();
    SaveAnimal();
    SaveEnvironment();
    SaveManagement();
    SaveNLConstraints();
    SaveMVConstraints();
    SaveFeedBank(g::RationBank);
    Upkeep().SaveRationResults();
    // Last, with the identities the savers above have just taken.
    SaveSessionRecord();
}

void DeleteSessionRecords() {
    const SessionInfo& s = g::CurrentSession;
    DeleteRows("Select * from tblFeedsParent where ID = ", s.RationID);
    DeleteRows("Select * from tblFeeds where ParentID = ", s.RationID);
    DeleteRows("Select * from tblCalcFeed where CalcID = ", s.CalcID);
    DeleteRows("Select * from tblCalcSum where CalcID = ", s.CalcID);
    DeleteRows("Select * from tblCalcRequirements where CalcID = ", s.CalcID);
    DeleteRows("Select * from tblSession where ID = ", s.ID);

    // Results written before the session had its row carry CalcID 0; they are this session's too,
    // since the result tables hold one session's results at a time.
    if (s.CalcID != 0) {
        DeleteRows("Select * from tblCalcFeed where CalcID = ", 0);
        DeleteRows("Select * from tblCalcSum where CalcID = ", 0);
        DeleteRows("Select * from tblCalcRequirements where CalcID = ", 0);
    }

    // The session's own rows of its other records: nothing else refers to them once the session
    // row is gone.
    DeleteOwnRecordRows(s);
}

