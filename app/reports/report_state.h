// The report build state and the name tables the reports share, process-wide like every global of
// the program. The entry points (report_framework.h) set the state before a builder runs; it keeps
// the values of the last build afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"
#include "platform/grid.h"

namespace g {
// The catalogue entry being built (index into ReportDefs) and the view it is built with: online
// the entry's current view, in print the view the preview asks for.
extern int16_t RptIndex;
extern int16_t RptViewIndex;
// The grid the report is built into: the results view's table grid or the preview's hidden grid.
// Owned by its window; valid while a build runs.
extern Grid* RptGrid;
// The results view's head grid, set only by ShowReportInTab; the sheets write their settings
// row into it.
extern Grid* RptHeadGrid;
// "online" (results view) or "print" (preview).
extern std::string RptMode;

// Names of the ten amino acids (1 to 10, the model's order) and of the 14 minerals and 3 vitamins
// (1 to 17), empty until a report first needs them (LoadAminoAcidNames, LoadMinVitNames), then
// kept for the run.
extern BoundedArray<std::string> AAShortNames;
extern BoundedArray<std::string> AALongNames;
extern BoundedArray<std::string> MVShortNames;
extern BoundedArray<std::string> MVLongNames;
}  // namespace g

inline constexpr const char* kRptModeOnline = "online";
inline constexpr const char* kRptModePrint = "print";
