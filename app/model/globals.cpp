/*
 * Holds the single copy of the program's shared state: unit labels, catalogues, message texts,
 * feed banks, sessions and preferences. ResetGlobals returns that state to its starting values,
 * beginning with the database and model-run state that other modules own. AppFolder and DataFolder
 * keep their values through a reset.
 */
#include "model/globals.h"

#include "model/model_runs.h"
#include "store/databases.h"

UnitLabels MetricUnitLabels;
UnitLabels ImperialUnitLabels;
BoundedArray<ReportDef> ReportDefs;
BoundedArray<FBDataType> FBDataTypes;
ZeroBased<std::string, 36> FormMessages;
ZeroBased<std::string, 36> FormTitles;
// The sizes 16 and 17 appear again in ResetGlobals, so a change here must be made there too.
BoundedArray<std::string> ConstraintNLNames(16);
BoundedArray<std::string> ConstraintMVShortNames(17);
BoundedArray<std::string> ConstraintMVLongNames(17);

namespace g {
::Animal Animal;
::Management Management;
::Environment Environment;
::UserParameters UserParameters;
::DietResult DietResult;
::FarmInfo FarmInfo;
::MilkEfficiencySets MilkEfficiencySets;
::OptimizerSettings OptimizerSettings;
}  // namespace g

BoundedArray<FeedResult> FeedResults;
FeedBank RationBank;
BoundedArray<FeedBank> Feedbanks;
BoundedArray<FeedBank> IngMixBanks;
SessionInfo CurrentSession;
SessionInfo TemplateSession;
BatchSheet FeedingSheet;
BatchSheet BatchMixSheet;
CPreferences Prefs;
// ResetGlobals assigns the same text again, so both places must change together.
std::string ProgramVersion = "3.0.0a";
std::string AppFolder;
std::string DataFolder;
int16_t FeedLibraryLoaded = 0;

void ResetGlobals() {
    ResetDatabaseState();
    ResetModelRuns();
    MetricUnitLabels = UnitLabels();
    ImperialUnitLabels = UnitLabels();
    ReportDefs.Clear();
    FBDataTypes.Clear();
    FormMessages.Clear();
    FormTitles.Clear();
    // These three get their starting sizes back, where the lists above are simply emptied.
    ConstraintNLNames.ReDim(16);
    ConstraintMVShortNames.ReDim(17);
    ConstraintMVLongNames.ReDim(17);

    // Assigning empty braces gives each record its default member values.
    g::Animal = {};
    g::Management = {};
    g::Environment = {};
    g::UserParameters = {};
    g::DietResult = {};
    g::FarmInfo = {};
    g::MilkEfficiencySets = {};
    g::OptimizerSettings = {};
    FeedResults = {};
    RationBank = {};
    Feedbanks = {};
    IngMixBanks = {};
    CurrentSession = {};
    TemplateSession = {};
    FeedingSheet = {};
    BatchMixSheet = {};
    Prefs = {};
    ProgramVersion = "3.0.0a";
    FeedLibraryLoaded = 0;
}
