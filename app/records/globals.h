// The program's global records, declared once, data only. ResetRecords() puts every one of them
// back into its start-up state; the program-wide ResetGlobals() (reset_globals.h) calls it with the
// other layers' resets.
#pragma once

#include <string>

#include "platform/bounded_array.h"
#include "records/dictionary_records.h"
#include "records/preferences.h"
#include "records/records.h"

// Every process-wide global lives in namespace g: g::Animal is the session's animal, Animal its type.
namespace g {
extern ::Animal Animal;
extern ::Management Management;
extern ::Environment Environment;
extern ::UserParameters UserParameters;
extern ::DietResult DietResult;
extern ::FarmInfo FarmInfo;
extern ::MilkEfficiencySets MilkEfficiencySets;
extern ::OptimizerSettings OptimizerSettings;

// The results of the feed list calculated last, one per feed, 1 to n (a single element 0 after a
// new session's ration is started).
extern BoundedArray<FeedResult> FeedResults;

// The session's ration, the loaded feedbanks and mixes, and the ingredient mixes.
extern FeedBank RationBank;
extern BoundedArray<FeedBank> Feedbanks;
extern BoundedArray<FeedBank> IngMixBanks;

// The open session and the template session (row 1 of tblSession).
extern SessionInfo CurrentSession;
extern SessionInfo TemplateSession;

// The feeding sheet and the batch-mix sheet.
extern BatchSheet FeedingSheet;
extern BatchSheet BatchMixSheet;

// The preferences store.
extern CPreferences Prefs;

// The program's version label: major, minor and revision joined by points, then "a".
extern std::string ProgramVersion;

// Where the program's files are, each with a trailing "/": the program folder (the dictionary and
// the model and optimiser libraries) and the per-user data folder (the working database, the
// optimiser's trace file, temporary files). Set at start-up; tests set their own.
extern std::string AppFolder;
extern std::string DataFolder;

// Unit labels, metric and imperial (filled once while the main window loads).
extern UnitLabels MetricUnitLabels;
extern UnitLabels ImperialUnitLabels;

// The report catalogue, entries 1 to n in tblReports ID order.
extern BoundedArray<ReportDef> ReportDefs;

// The feed-data tabs, entries 1 to n in tabindx order.
extern BoundedArray<FBDataType> FBDataTypes;

// The command layer's messages and message-box titles, entries 0 to 35 (tblMessages, FrmIndx 200).
extern ZeroBased<std::string, 36> FormMessages;
extern ZeroBased<std::string, 36> FormTitles;

// The optimiser constraint names behind GetConstraintName, filled on first use: the 16 nutrient
// constraint names and the short and long names of the 17 minerals and vitamins.
extern BoundedArray<std::string> ConstraintNLNames;
extern BoundedArray<std::string> ConstraintMVShortNames;
extern BoundedArray<std::string> ConstraintMVLongNames;

// 1 once the first new session of the run has loaded the feed library into Feedbanks, else 0.
extern int16_t FeedLibraryLoaded;
}  // namespace g

// Every record above back to its start-up state.
void ResetRecords();
