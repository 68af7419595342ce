// Feed-data tables for print, drawn without a window: the report framework's seam
// (ReportTablesWindow) installed at start-up, so that a print job never makes a tables window that
// could later be shown unconfigured.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"

// The table of FBDataTypes(printTabIndex) of the feed set whose index is feedSetText (decimal text,
// 0 the ration, else a position in Feedbanks) into the grid. A tab or feed set that does not exist
// is error 9, a text that is not a whole number error 13, each naming what it was given.
void DrawFeedTableForPrint(Grid& grid, int16_t printTabIndex, const std::string& feedSetText);

// Installs DrawFeedTableForPrint for the report framework; part of the program's start-up.
void InstallFeedTablePrinting();
