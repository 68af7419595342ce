// The program's global records, declared once. ResetGlobals() puts every one of them back into
// its start-up state; each test calls it first.
#pragma once

#include <string>

#include "model/dictionary_records.h"
#include "platform/vb_array.h"

// Unit labels, metric and imperial (filled once while the main window loads).
extern UnitLabels MetricUnitLabels;
extern UnitLabels ImperialUnitLabels;

// The report catalogue, entries 1 to n in tblReports ID order.
extern VBArray<ReportDef> ReportDefs;

// The feed-data tabs, entries 1 to n in tabindx order.
extern VBArray<FBDataType> FBDataTypes;

// The command layer's messages and message-box titles, entries 0 to 35 (tblMessages, FrmIndx 200).
extern ZeroBased<std::string, 36> FormMessages;
extern ZeroBased<std::string, 36> FormTitles;

// The optimiser constraint names behind GetConstraintName, filled on first use: the 16 nutrient
// constraint names and the short and long names of the 17 minerals and vitamins.
extern VBArray<std::string> ConstraintNLNames;
extern VBArray<std::string> ConstraintMVShortNames;
extern VBArray<std::string> ConstraintMVLongNames;

void ResetGlobals();
