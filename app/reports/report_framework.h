// The report framework: the entry points that build a catalogued report into the results view's
// table or the preview's hidden grid, the dispatcher that picks the builder by report key, and the
// view choice. A build error (a missing label row, an index outside the ration) never ends the
// program: the entry points show it in a box titled with the report's name, leave the grid as far
// as it was built and switch its repainting back on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/grid.h"

// Builds ReportDefs(reportIndex) with its current view into the results view's table grid, from
// scratch; headGrid is the results view's head grid above it (the sheets write their settings
// row there). Repainting of the table is off while it is reset and on again at the end.
void ShowReportInTab(int16_t reportIndex, Grid& tableGrid, Grid& headGrid);

// Builds ReportDefs(reportIndex) with the given view into the preview's hidden grid (Tag "print")
// with the report font. Index 0 only sets RptMode to "print". The first two catalogue entries show
// their hidden rows and columns in print.
void BuildReportForPrint(int16_t reportIndex, int16_t view, Grid& previewGrid);

// Prepares the preview's grid and has the tables window draw feed-data tab printTabIndex (an index
// into FBDataTypes) of feedbank feedbankIndex into it. The build state stays as it was.
void BuildFeedbankTableForPrint(int16_t feedbankIndex, int16_t printTabIndex, Grid& previewGrid);

// Runs the builder of ReportDefs(reportIndex).key, compared exactly, into RptGrid; a key of no
// builder builds nothing. Called by the entry points after they set the build state.
void BuildReport(int16_t reportIndex);

// The user's choice of a view for a report: stored in the entry, clamped to the entry's views.
void SetReportView(int16_t reportIndex, int view);

// What the framework needs of the tables window: drawing a feed-data tab of a feedbank into the
// preview's grid. The window does it as its PassPrintTabIndx (the tab) followed by its
// PassViewKey (the feedbank index as decimal text) would.
class ReportTablesWindow {
public:
    virtual ~ReportTablesWindow() = default;
    virtual void PrintFeedTable(Grid& previewGrid, int16_t printTabIndex, const std::string& viewKey) = 0;
};
// The installed window and its installation, by the tables window at start-up. Without one,
// printing a feed-data table is error 91, which the entry point reports.
ReportTablesWindow& ReportTables();
void SetReportTables(ReportTablesWindow* window);
