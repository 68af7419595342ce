/*
 * Holds the shared records as process-wide objects and returns them to start-up values by
 * assigning fresh ones in place, so references to the objects themselves stay valid across a
 * reset.
 */
#include "records/globals.h"

namespace g {
UnitLabels MetricUnitLabels;
UnitLabels ImperialUnitLabels;
BoundedArray<ReportDef> ReportDefs;
BoundedArray<FBDataType> FBDataTypes;
ZeroBased<std::string, 36> FormMessages;
ZeroBased<std::string, 36> FormTitles;
// Sized from the start, unlike the lists above, because the names are filled in later by index.
BoundedArray<std::string> ConstraintNLNames(16);
BoundedArray<std::string> ConstraintMVShortNames(17);
BoundedArray<std::string> ConstraintMVLongNames(17);
::Animal Animal;
::Management Management;
::Environment Environment;
::UserParameters UserParameters;
::DietResult DietResult;
::FarmInfo FarmInfo;
::MilkEfficiencySets MilkEfficiencySets;
::OptimizerSettings OptimizerSettings;
BoundedArray<FeedResult> FeedResults;
FeedBank RationBank;
BoundedArray<FeedBank> Feedbanks;
BoundedArray<FeedBank> IngMixBanks;
SessionInfo CurrentSession;
SessionInfo TemplateSession;
BatchSheet FeedingSheet;
BatchSheet BatchMixSheet;
CPreferences Prefs;
std::string ProgramVersion = KESTROVA_PROGRAM_VERSION;
std::string AppFolder;
std::string DataFolder;
int16_t FeedLibraryLoaded = 0;
}  // namespace g

void ResetRecords() {
    g::MetricUnitLabels = UnitLabels();
    g::ImperialUnitLabels = UnitLabels();
    g::ReportDefs.Clear();
    g::FBDataTypes.Clear();
    g::FormMessages.Clear();
    g::FormTitles.Clear();
    // ReDim rather than Clear: these start out with 16 and 17 elements, so an emptied array would
    // not be their start-up state.
    g::ConstraintNLNames.ReDim(16);
    g::ConstraintMVShortNames.ReDim(17);
    g::ConstraintMVLongNames.ReDim(17);

    g::Animal = {};
    g::Management = {};
    g::Environment = {};
    g::UserParameters = {};
    g::DietResult = {};
    g::FarmInfo = {};
    g::MilkEfficiencySets = {};
    g::OptimizerSettings = {};
    g::FeedResults = {};
    // Leaves NumberFeeds at 0 with both feed arrays empty, the pair FeedBank keeps in step.
    g::RationBank = {};
    g::Feedbanks = {};
    g::IngMixBanks = {};
    g::CurrentSession = {};
    g::TemplateSession = {};
    g::FeedingSheet = {};
    g::BatchMixSheet = {};
    g::Prefs = {};
    g::ProgramVersion = KESTROVA_PROGRAM_VERSION;
    // Goes with the emptied Feedbanks above: left at 1, the flag would claim a library that is no
    // longer loaded.
    g::FeedLibraryLoaded = 0;
}
