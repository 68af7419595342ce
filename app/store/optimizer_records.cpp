#include "store/optimizer_records.h"

#include "records/globals.h"
#include "store/record_columns.h"

using records::WithId;

namespace {

const char* const kOptionsQuery = "Select * from tblNLConstraints where ID = ";

// The set's constraint rows of one type in the order they were stored, made in g::SqlText as WithId
// makes its queries.
const store::SqlQuery& ConstraintQuery(int32_t set, const char* type) {
    g::SqlText.Text.assign("Select * from tblNutrientConstraints where TypeID = ? and Type = ? order by ID");
    g::SqlText.Params.assign({store::Value(set), store::Value(type)});
    return g::SqlText;
}

// A Boolean column as the optimiser's 1/0 switch.
int32_t Switch(const store::Field& field) {
    return field.AsBoolean() ? 1 : 0;
}

void LoadConstraints(const char* type, ConstraintEntry* entries, int count, const char* message) {
    if (!records::OpenFirstRow(ConstraintQuery(g::CurrentSession.NLConstraintsID, type), message)) return;
    for (int k = 1; k <= count; ++k) {
        ConstraintEntry& entry = entries[k - 1];
        entry.ConstraintType = g::rsData->Fields("ConstraintType").AsLong();
        entry.EquationType = g::rsData->Fields("EquationType").AsLong();
        entry.PercentType = g::rsData->Fields("PercentType").AsLong();
        entry.Selected = Switch(g::rsData->Fields("Selected"));
        entry.Reserved2 = 0;
        entry.Reserved3 = 0.0f;
        entry.MinPercent = g::rsData->Fields("MinPercent").AsSingle();
        entry.MaxPercent = g::rsData->Fields("MaxPercent").AsSingle();
        g::rsData->MoveNext();
        if (g::rsData->Eof()) break;
    }
}

// Writes the options row of the set; a set without a row gets one and its identity.
void SaveOptions() {
    const OptimizerSettings& s = g::OptimizerSettings;
    records::SaveRow(kOptionsQuery, g::CurrentSession.NLConstraintsID, [&](bool) {
        g::rsData->Fields("AmountAA") = s.bAmountAA == 1;
        g::rsData->Fields("Ratio") = s.Ratio;
        g::rsData->Fields("Percent") = s.bPercentNL == 1;
        g::rsData->Fields("ByNutrients") = s.bNutrientsNL;
    });
}

// Rewrites the set's rows of one type position by position, adding rows at the end as needed;
// rows beyond the count stay as they are.
void SaveConstraints(const char* type, const ConstraintEntry* entries, int count) {
    records::Saving([&] {
        const int32_t set = g::CurrentSession.NLConstraintsID;
        OpenSharedRecordset("data", ConstraintQuery(set, type));
        records::EditFirstOrAddRow();
        for (int k = 1; k <= count; ++k) {
            const ConstraintEntry& entry = entries[k - 1];
            g::rsData->Fields("TypeID") = set;
            g::rsData->Fields("Type") = type;
            g::rsData->Fields("ConstraintType") = entry.ConstraintType;
            g::rsData->Fields("EquationType") = entry.EquationType;
            g::rsData->Fields("PercentType") = entry.PercentType;
            g::rsData->Fields("Selected") = entry.Selected == 1;
            g::rsData->Fields("MinPercent") = entry.MinPercent;
            g::rsData->Fields("MaxPercent") = entry.MaxPercent;
            g::rsData->Update();
            if (k == count) break;
            records::NextRowForWriting();
        }
    });
}

}  // namespace

void SetDefaultNLParameters() {
    NLParameterSet& p = g::OptimizerSettings.NLParameters;
    p.mode = 100;
    p.iprint = 3;
    p.miter = 500;
    p.mach = 2.384185791015625e-07f;  // 2 to the power -22
    p.bigbnd = 1e10;
    p.eps = 0.01;
    p.epseqn = 0.001;
    p.udelta = 0.1;
    p.objeps = -1;
    p.objrep = -1;
    p.gLgeps = -1;
}

void LoadNLConstraints() {
    const char* message = "NL Constraints record not found.";
    records::Loading(message, [&] {
        OptimizerSettings& s = g::OptimizerSettings;
        if (!records::OpenFirstRow(WithId(kOptionsQuery, g::CurrentSession.NLConstraintsID), message)) return;
        s.bAmountAA = Switch(g::rsData->Fields("AmountAA"));
        s.Ratio = g::rsData->Fields("Ratio").AsLong();
        s.bPercentNL = 0;
        s.bNutrientsNL = g::rsData->Fields("ByNutrients").AsLong();
        CloseSharedRecordset("data");
        LoadConstraints("NL", s.NLConstraints, kNutrientConstraints, message);
    });
}

void LoadMVConstraints() {
    const char* message = "MV Constraints record not found.";
    records::Loading(message, [&] {
        LoadConstraints("MV", g::OptimizerSettings.MVConstraints, kMineralVitaminConstraints, message);
    });
}

// The options row and the constraint rows are stored together or not at all; a set that got its
// identity on the way keeps none after a failure.
template <typename Work>
void SaveConstraintSet(Work work) {
    const int32_t id = g::CurrentSession.NLConstraintsID;
    try {
        records::Saving(work);
    } catch (const std::exception&) {
        // The identity went with the rolled-back rows; the error goes on.
        g::CurrentSession.NLConstraintsID = id;
        throw;
    }
}

void SaveNLConstraints() {
    SaveConstraintSet([] {
        SaveOptions();
        SaveConstraints("NL", g::OptimizerSettings.NLConstraints, kNutrientConstraints);
    });
}

void SaveMVConstraints() {
    SaveConstraintSet([] {
        if (g::CurrentSession.NLConstraintsID == 0) SaveOptions();
        SaveConstraints("MV", g::OptimizerSettings.MVConstraints, kMineralVitaminConstraints);
    });
}
