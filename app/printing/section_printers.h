// The pieces of the section printers that stand on their own: the section titles, the ration's
// table and the feeding sheet's split into blocks of columns.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"

class PrintJob;

// The title of report `report` (index into ReportDefs) in view `view`.
std::string ReportSectionTitle(int16_t report, int16_t view);
// "CARB <label 6> - <feed's name>"; the "qe" screen without its key.
std::string FeedSectionTitle(const PrintJob& job, const std::string& screenKey, int16_t feed);
// "<name> <label> <tab caption>": the ration's name and label 7 for the list's first entry, else
// the feedbank's name and label 8.
std::string FeedbankSectionTitle(const PrintJob& job, int16_t feedbank, int16_t tableIndex);

// The ration's feeds and amounts, as the ration window shows them, into the grid.
void BuildRationTableForPrint(Grid& grid);

// Steps of the feeding sheet per block of columns when the columns up to `lastFitting` fit
// (halves to even).
int FeedingSheetBlockSteps(int lastFitting);

// Prints the feeding sheet in the section grid as blocks of steps beside its lead columns, a new
// page when the next block would not fit below. False, with nothing printed, when the sheet is not
// to be split: every step fits, or the page is too narrow for the lead columns and one step.
bool PrintFeedingSheetSplit(PrintJob& job);
