// Lookups in the dictionary database: unit labels, the report catalogue, the feed-data tabs and the
// name tables of amino acids, minerals and vitamins and optimiser constraints, plus the command
// layer's messages and the constraint-name lookup built on them.
//
// Each loader runs one query on a dictionary recordset of its own, so it may run while rsDict is
// being walked; a query without rows or any error while reading shows the loader's message ("...
// record not found.") and leaves what it had not yet written as it was.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"

// MetricUnitLabels and ImperialUnitLabels from the 24 rows of tblMeasures.
void LoadUnitLabels();
// ReportDefs from tblReports in ID order; the views column is split at ";".
void LoadReportDefs();
// FBDataTypes from the tblHeadings rows of FrmIndx 9, in tabindx order.
void LoadFBDataTypes();
// Short and long names of the ten amino acids, at the index each row's AAIndex gives.
void LoadAminoAcidNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames);
// Short and long names of the 14 minerals and 3 vitamins, entries 1 to 17 in ID order.
void LoadMinVitNames(BoundedArray<std::string>& shortNames, BoundedArray<std::string>& longNames);
// The nutrient-constraint names, entries 1 to 16 in NLIndex order.
void LoadNLConstraintNames(BoundedArray<std::string>& names);

// FormMessages and FormTitles from the tblMessages rows of FrmIndx 200, in ID order, read through
// the dictionary texts (dictionary_texts.h), so the shared recordsets are not touched. Handles no
// errors.
void LoadFormMessages();

// The kind of a record as the questions name it: "RA" message 13, "FB" message 14, "MX" title 14,
// "IM" message 15 (of FormMessages and FormTitles); any other type "".
std::string RecordKindLabel(const std::string& fbType);

// Kind 2: the name of nutrient constraint number (1 to 15); kind 3: the short name of mineral or
// vitamin constraint number (1 to 17). The names are read from the dictionary the first time they
// are needed. A number outside the list is error 9; any other kind answers "".
std::string GetConstraintName(int16_t number, int16_t kind);
