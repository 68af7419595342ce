/*
 * Moves four records of the session between global structs and their rows in the working database,
 * through the shared recordset g::rsData. Three of them share a pair of templates driven by a
 * field table and a list of field indexes, so loading and saving touch the same columns; the farm
 * texts have a table of names and members instead. The identities in g::CurrentSession choose the
 * rows, and savers pass them by reference so that a new row's identity comes back to the session.
 */
#include "store/animal_records.h"

#include <array>
#include <string>

#include "platform/text.h"
#include "records/globals.h"
#include "store/record_columns.h"

using records::ElementValue;
using records::FieldIndex;
using records::ReadElement;
using records::SaveRow;
using records::WithId;

namespace {

// The management table's columns come in an order of their own; each goes to the field of its name.
constexpr std::array<int, 8> kManagementColumns = {FieldIndex(ManagementFields, "Ionophore"),
                                                   FieldIndex(ManagementFields, "AddedFat"),
                                                   FieldIndex(ManagementFields, "Activity"),
                                                   FieldIndex(ManagementFields, "TimeStanding"),
                                                   FieldIndex(ManagementFields, "BodyPositionChanges"),
                                                   FieldIndex(ManagementFields, "DistanceWalkedFlat"),
                                                   FieldIndex(ManagementFields, "DistanceWalkedSloped"),
                                                   FieldIndex(ManagementFields, "PastureQuality")};
// Stops the build when the field order of ManagementFields shifts: AddedFat, at position 1 here,
// must be field 5, and DistanceWalkedFlat, at position 5, must be field 1.
static_assert(kManagementColumns[1] == 5 && kManagementColumns[5] == 1);

// Position and field index agree here. A field whose index is not listed is neither loaded nor
// saved.
constexpr std::array<int, 21> kAnimalColumns = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr std::array<int, 12> kEnvironmentColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

constexpr int kAnimalType = FieldIndex(AnimalFields, "AnimalType");

// Fields are overwritten one at a time, so a failure at the third column leaves two new values and
// the rest old. afterColumn gets the index of the field just stored, so a correction is made
// before a later column can fail.
template <typename Record, std::size_t N, typename AfterColumn>
void LoadModelRecord(const char* query, int32_t id, const char* message, Record& record,
                     const VKTField* fields, const std::array<int, N>& columns, AfterColumn afterColumn) {
    records::Loading(message, [&] {
        // This return leaves only the lambda, before any field of the record has been touched.
        if (!records::OpenFirstRow(WithId(query, id), message)) return;
        for (int i : columns) {
            ReadElement(record, fields, i, g::rsData->Fields(fields[i].Name));
            afterColumn(i);
        }
    });
}

template <typename Record, std::size_t N>
void SaveModelRecord(const char* query, int32_t& id, const Record& record, const VKTField* fields,
                     const std::array<int, N>& columns) {
    SaveRow(query, id, [&](bool) {
        // Columns are addressed by name, so their order in the table does not matter.
        for (int i : columns) g::rsData->Fields(fields[i].Name) = ElementValue(record, fields, i);
    });
}

const char* const kAnimalQuery = "Select * from tblAnimal where ID = ";
const char* const kEnvironmentQuery = "Select * from tblEnvironment where ID = ";
const char* const kManagementQuery = "Select * from tblManagement where ID = ";
const char* const kFarmQuery = "Select * from tblFarm where ID = ";

// Field points to a member of FarmInfo, which lets one loop serve all the texts.
struct FarmColumn {
    const char* Name;
    std::string FarmInfo::*Field;
    bool MayBeNull;
};
constexpr FarmColumn kFarmColumns[6] = {
    {"DateInfo", &FarmInfo::DateInfo, true},     {"Contact", &FarmInfo::Contact, false},
    {"OrgName", &FarmInfo::OrgName, false},      {"FarmName", &FarmInfo::FarmName, false},
    {"RationName", &FarmInfo::RationName, true}, {"Notes", &FarmInfo::Notes, false}};

}  // namespace

void LoadAnimal() {
    LoadModelRecord(kAnimalQuery, g::CurrentSession.AnimalID, "Animal record not found.", g::Animal,
                    AnimalFields, kAnimalColumns, [](int i) {
                        // The test runs only once AnimalType itself has been read: 0 or 4 becomes
                        // 2, while 1, 2 and 3 stay.
                        if (i == kAnimalType && (g::Animal.AnimalType < 1 || g::Animal.AnimalType > 3))
                            g::Animal.AnimalType = 2;
                    });
}

void SaveAnimal() {
    SaveModelRecord(kAnimalQuery, g::CurrentSession.AnimalID, g::Animal, AnimalFields, kAnimalColumns);
}

void LoadEnvironment() {
    LoadModelRecord(kEnvironmentQuery, g::CurrentSession.EnvironmentID, "Environment record not found.",
                    g::Environment, EnvironmentFields, kEnvironmentColumns, [](int) {});
}

void SaveEnvironment() {
    SaveModelRecord(kEnvironmentQuery, g::CurrentSession.EnvironmentID, g::Environment, EnvironmentFields,
                    kEnvironmentColumns);
}

void LoadManagement() {
    LoadModelRecord(kManagementQuery, g::CurrentSession.ManagementID, "Management record not found.",
                    g::Management, ManagementFields, kManagementColumns, [](int) {});
}

void SaveManagement() {
    SaveModelRecord(kManagementQuery, g::CurrentSession.ManagementID, g::Management, ManagementFields,
                    kManagementColumns);
}

void LoadFarmInfo() {
    const char* message = "Farm record not found.";
    records::Loading(message, [&] {
        if (!records::OpenFirstRow(WithId(kFarmQuery, g::CurrentSession.FarmID), message)) return;
        for (const FarmColumn& column : kFarmColumns) {
            const store::Value value = g::rsData->Fields(column.Name).Get();
            // Only a column marked MayBeNull has its Null turned into an empty text here; the
            // value of an unmarked column goes to AsText whatever it holds.
            g::FarmInfo.*column.Field =
                column.MayBeNull && value.IsNull() ? std::string() : TrimBlanks(value.AsText());
        }
    });
}

void SaveFarmInfo() {
    // MayBeNull plays no part in saving: all six texts are assigned as they stand.
    SaveRow(kFarmQuery, g::CurrentSession.FarmID, [](bool) {
        for (const FarmColumn& column : kFarmColumns)
            g::rsData->Fields(column.Name) = g::FarmInfo.*column.Field;
    });
}
