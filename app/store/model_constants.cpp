/*
 * Moves three groups of model constants between database rows and the global g::UserParameters.
 * Constant tables pair each column name with a pointer to member, so loading and saving walk the
 * same list and cannot drift apart. The bacterial and efficiency constants take one row each,
 * while an amino acid set spreads over ten rows, one per amino acid. Loads take the record id from
 * the caller and can be limited to a named part, whereas saves take the id from g::CurrentSession
 * and write every column.
 */
#include "store/model_constants.h"

#include "records/globals.h"
#include "store/record_columns.h"

using records::WithId;

namespace {

// The values are bits tested with &, so kAllOnly, being 0, matches no mask: a column tagged with
// it loads only when every part is asked for.
enum BacterialPart : int { kGrowth = 1, kDigest = 2, kComposition = 4, kAllOnly = 0 };

struct ConstantColumn {
    const char* Name;
    float UserParameters::*Field;
    // Consulted only when loading; a save writes the column whatever its part.
    int Parts;
};

// The bound must equal the number of entries: with one too few, the last element would hold a null
// name and a null member pointer, which the loops would then use.
constexpr ConstantColumn kBacterialColumns[16] = {
    {"FCBactMaintRate", &UserParameters::FCBacteriaMaintRate, kGrowth},
    {"NFCBactMaintRate", &UserParameters::NFCBacteriaMaintRate, kGrowth},
    {"FCBactMaxYield", &UserParameters::FCBacteriaMaxYield, kGrowth},
    {"NFCBactMaxYield", &UserParameters::NFCBacteriaMaxYield, kGrowth},
    {"BactTPRate", &UserParameters::BactTPRate, kDigest},
    {"PeptideUptakeRate", &UserParameters::PeptideUptakeRate, kAllOnly},
    {"BactNARate", &UserParameters::BactNARate, kDigest},
    {"BactCarbRate", &UserParameters::BactCarbRate, kDigest},
    {"BactFatRate", &UserParameters::BactFatRate, kDigest},
    {"BacterialCrudeProtein", &UserParameters::CPBacteria, kComposition},
    {"BacterialNucleicAcid", &UserParameters::BacteriaNucleicAcid, kComposition},
    {"BacterialTrueProtein", &UserParameters::BacteriaTrueProtein, kComposition},
    {"BacterialCellWallProtein", &UserParameters::BacteriaCellWall, kComposition},
    {"BacterialCarbohydrate", &UserParameters::CHBacteria, kComposition},
    {"BacterialFat", &UserParameters::FatBacteria, kComposition},
    {"BacterialAsh", &UserParameters::AshBacteria, kComposition}};

// The zero part is harmless here because these columns are loaded with kEveryPart only.
constexpr ConstantColumn kEfficiencyColumns[9] = {
    {"MaintenanceProtein", &UserParameters::MaintProteinFactor, 0},
    {"MaintenanceEnergy", &UserParameters::MaintEnergyFactor, 0},
    {"LactationProtein", &UserParameters::LactationProteinFactor, 0},
    {"LactationEnergy", &UserParameters::LactationEnergyFactor, 0},
    {"GrowthProtein", &UserParameters::GrowthProteinFactor, 0},
    {"GrowthEnergy", &UserParameters::GrowthEnergyFactor, 0},
    {"PregnancyProtein", &UserParameters::PregnancyProteinFactor, 0},
    {"PregnancyEnergy", &UserParameters::PregnancyEnergyFactor, 0},
    {"TDNFat", &UserParameters::TDNFat, 0}};

using AminoAcidArray = float (UserParameters::*)[10];

struct AminoAcidColumn {
    const char* Name;
    AminoAcidArray Field;
};

// The compositions that "aacomp" loads, then BCWP and the efficiencies that "aaeff" loads.
constexpr AminoAcidColumn kCompositionColumns[3] = {{"TissueComposition", &UserParameters::TissueComposition},
                                                    {"MilkComposition", &UserParameters::MilkComposition},
                                                    {"BacterialTP", &UserParameters::TPComposition}};
constexpr AminoAcidColumn kCellWallColumn = {"BCWP", &UserParameters::BCWPComposition};
constexpr AminoAcidColumn kEfficiencyArrays[3] = {
    {"MaintEfficiency", &UserParameters::MaintEffFactor},
    {"GainEfficiency", &UserParameters::GainEffFactor},
    {"PregnancyEfficiency", &UserParameters::PregnancyEffFactor}};

const char* const kBacterialQuery = "Select * from tblBacterialConstants where ID = ";
const char* const kEfficiencyQuery = "Select * from tblMetabolicEfficiency where ID = ";
const char* const kAminoAcidQuery = "Select * from tblAAConstants where AAConstantsID = ";

// The rows of a set in the order they were stored (made in g::SqlText, as WithId makes it).
const store::SqlQuery& AminoAcidSetQuery(int32_t set) {
    // Loading and saving both depend on this order: a save reuses rows by position, and a load
    // expects the amino acid numbers to rise from row to row.
    return WithId(kAminoAcidQuery, set, " order by ID");
}

// Amino acids count from 1 but these arrays from 0, so amino acid 3 goes to element 2.
void ReadAminoAcidColumn(const AminoAcidColumn& column, int k) {
    (g::UserParameters.*column.Field)[k - 1] = g::rsData->Fields(column.Name).AsSingle();
}

// Both milk efficiency sets are kept, and the session's switch picks which one becomes
// LactationEffFactor. The sets are indexed by k itself, the factor by k - 1: amino acid 3 fills
// MilkZNRPT[3] and LactationEffFactor[2]. The choice is made at load time, and a save stores the
// two sets, not the factor derived from them.
void ReadEfficiencies(int k) {
    for (const AminoAcidColumn& column : kEfficiencyArrays) ReadAminoAcidColumn(column, k);
    MilkEfficiencySets& sets = g::MilkEfficiencySets;
    sets.MilkZNRPT[k] = g::rsData->Fields("MilkZNRPT").AsSingle();
    sets.MilkOvarel[k] = g::rsData->Fields("MilkOvarel").AsSingle();
    g::UserParameters.LactationEffFactor[k - 1] =
        g::CurrentSession.MilkZNRPTSwitch == kYes ? sets.MilkZNRPT[k] : sets.MilkOvarel[k];
}

// Loads the current row's columns of the part for amino acid k.
void ReadAminoAcidRow(const std::string& part, int k) {
    const bool all = part == "all";
    if (all || part == "aacomp") {
        for (const AminoAcidColumn& column : kCompositionColumns) ReadAminoAcidColumn(column, k);
    }
    if (all || part == "aaeff") {
        ReadAminoAcidColumn(kCellWallColumn, k);
        ReadEfficiencies(k);
    }
}

template <std::size_t N>
void LoadConstantRow(const char* query, int32_t id, const char* message, const ConstantColumn (&columns)[N],
                     int parts) {
    records::Loading(message, [&] {
        // Without a row the parameters keep the values they had.
        if (!records::OpenFirstRow(WithId(query, id), message)) return;
        for (const ConstantColumn& column : columns) {
            if (parts < 0 || (column.Parts & parts) != 0)
                g::UserParameters.*column.Field = g::rsData->Fields(column.Name).AsSingle();
        }
    });
}

template <std::size_t N>
void SaveConstantRow(const char* query, int32_t& id, const ConstantColumn (&columns)[N]) {
    // The id is the session's own field, passed by reference, so whatever SaveRow assigns to it
    // reaches the session directly. The flag it hands back is ignored, since the same columns are
    // written either way.
    records::SaveRow(query, id, [&](bool) {
        for (const ConstantColumn& column : columns)
            g::rsData->Fields(column.Name) = g::UserParameters.*column.Field;
    });
}

// Recognised by its sign, not its bits: -1 & kAllOnly is still 0, so the mask test alone would
// miss PeptideUptakeRate.
constexpr int kEveryPart = -1;

}  // namespace

void LoadBacterialConstants(int32_t id, const std::string& part) {
    // An unknown part name leaves this at 0, which selects no column at all.
    int parts = 0;
    if (part == "all")
        parts = kEveryPart;
    else if (part == "bactgrowth")
        parts = kGrowth;
    else if (part == "bactdigest")
        parts = kDigest;
    else if (part == "bactcomp")
        parts = kComposition;
    LoadConstantRow(kBacterialQuery, id, "Bacterial Constants record not found.", kBacterialColumns, parts);
}

void LoadMetabolicEfficiency(int32_t id) {
    LoadConstantRow(kEfficiencyQuery, id, "Metabolic Efficiency record not found.", kEfficiencyColumns,
                    kEveryPart);
}

void LoadAminoAcidConstants(int32_t id, const std::string& part) {
    const char* message = "Amino Acid Constants record not found.";
    records::Loading(message, [&] {
        if (!records::OpenFirstRow(AminoAcidSetQuery(id), message)) return;
        // Rows are matched to amino acids 1 to 10 in the order they come: an amino acid without a
        // row keeps its values, a row of an amino acid already passed is skipped.
        for (int k = 1; k <= 10; ++k) {
            // With rows numbered 1, 3, 3, 4, amino acid 1 is read, 2 finds row 3 ahead of it and
            // keeps its values, 3 takes the first row 3, and 4 skips the second before reading its
            // own. The first of two duplicates therefore wins.
            const int16_t aaid = g::rsData->Fields("AAID").AsInteger();
            if (aaid == k) {
                ReadAminoAcidRow(part, k);
                g::rsData->MoveNext();
                if (g::rsData->Eof()) break;
            } else if (k > aaid) {
                g::rsData->MoveNext();
                if (g::rsData->Eof()) break;
                // Cancels the loop's increment, so the same amino acid is tried against the next
                // row.
                --k;
            }
        }
    });
}

void SaveBacterialConstants() {
    SaveConstantRow(kBacterialQuery, g::CurrentSession.BacterialConstantsID, kBacterialColumns);
}

void SaveMetabolicEfficiency() {
    SaveConstantRow(kEfficiencyQuery, g::CurrentSession.MetabolicEfficiencyID, kEfficiencyColumns);
}

void SaveAAConstants() {
    int32_t set = g::CurrentSession.AAConstantsID;
    records::Saving([&] {
        OpenSharedRecordset("data", AminoAcidSetQuery(set));
        // Set 0 belongs to no session: a session without a set of its own starts a new one rather
        // than share (and later load) the rows of whichever session stored there last.
        const bool newSet = set == 0;
        // Makes the next row ready for writing, reusing stored rows before adding any: a set
        // holding six rows has those edited and rows for amino acids 7 to 10 added.
        auto nextRow = [&](bool first) {
            if (newSet || g::rsData->Eof()) {
                g::rsData->AddNew();
            } else {
                if (first)
                    g::rsData->MoveFirst();
                else
                    g::rsData->MoveNext();
                // The move may have run past the last stored row.
                if (g::rsData->Eof())
                    g::rsData->AddNew();
                else
                    g::rsData->Edit();
            }
        };
        nextRow(true);
        // A new set is numbered after its first row's ID, read before any field is written; all
        // ten rows then carry that number in AAConstantsID.
        if (newSet) set = g::rsData->Fields("ID").AsLong();
        const MilkEfficiencySets& sets = g::MilkEfficiencySets;
        const UserParameters& p = g::UserParameters;
        for (int k = 1; k <= 10; ++k) {
            g::rsData->Fields("AAConstantsID") = set;
            g::rsData->Fields("AAID") = static_cast<int16_t>(k);
            for (const AminoAcidColumn& column : kCompositionColumns)
                g::rsData->Fields(column.Name) = (p.*column.Field)[k - 1];
            g::rsData->Fields(kCellWallColumn.Name) = (p.*kCellWallColumn.Field)[k - 1];
            for (const AminoAcidColumn& column : kEfficiencyArrays)
                g::rsData->Fields(column.Name) = (p.*column.Field)[k - 1];
            g::rsData->Fields("MilkZNRPT") = sets.MilkZNRPT[k];
            g::rsData->Fields("MilkOvarel") = sets.MilkOvarel[k];
            g::rsData->Update();
            // No row is prepared after the tenth, as nothing would fill or update it.
            if (k < 10) nextRow(false);
        }
    });
    g::CurrentSession.AAConstantsID = set;
}
