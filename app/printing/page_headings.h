// The page heading grid of a print job: the report heading (file, farm, ration, author and
// organisation beside the animal line, or the batch-mix disclaimer) for notes and result reports,
// and the session heading for every other section. Its texts feed the report-style page header,
// its row count and first row's height the room above every page's body, and an export copies it
// as a table below a section's title block.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"

class PrintJob;

// The catalogue position of the batch-mix sheet, whose heading shows the disclaimer.
inline constexpr int16_t kBatchMixReport = 12;

// The session's folder and name joined by "/", as they stand.
std::string SessionPath();

// The report heading, 5 rows by 11 columns, for report index `report` (0 for the notes).
void BuildReportHeadingGrid(int16_t report, Grid& grid);
// The session heading, 3 rows by 6 columns, with the preview's labels 1 to 5.
void BuildSessionHeadingGrid(Grid& grid, const PrintJob& job);

// True when the section code ("Not", "Rpt3", "Fed", ...) takes the report heading; report is then
// the report index (0 for the notes).
bool IsReportSectionCode(const std::string& code, int16_t& report);

// The heading grid of the job for its current section code.
void PrintPageHeading(PrintJob& job);
