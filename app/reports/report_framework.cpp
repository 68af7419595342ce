/*
 * Takes a catalogued report from its index to a filled grid, on screen or for print.
 * ShowReportInTab and BuildReportForPrint record the report, mode, view and grid in globals, reset
 * the grid and call BuildReport, which finds the builder by key. Builders take no arguments and
 * learn what to build from those globals, so the state must be complete before BuildReport runs.
 * The work runs inside Guarded, which shows an error and turns painting back on. Feed-data tables
 * bypass the builders and go to the installed tables window.
 */
#include "reports/report_framework.h"

#include <functional>

#include "platform/grid_kit.h"
#include "platform/seam.h"
#include "platform/showing_errors.h"
#include "records/globals.h"
#include "reports/diet_sheets.h"
#include "reports/evaluation_reports.h"
#include "reports/ration_tables.h"
#include "reports/report_state.h"

namespace {

Seam<ReportTablesWindow> tablesSeam("the tables window of the reports (ReportTables)");

// The builders by report key, compared exactly in this order.
struct ReportBuilder {
    const char* key;
    void (*build)();
};
// A new report needs its key here as well as in the catalogue. A key without an entry raises no
// error: BuildReport finishes its walk and leaves the grid as the entry point reset it.
constexpr ReportBuilder kBuilders[] = {
    {"znrpt", BuildModelSummaryReport},  {"aa", BuildAminoAcidReport},
    {"mv", BuildMineralVitaminReport},   {"mep", BuildEnergyProteinReport},
    {"pe", BuildProteinEnergyReport},    {"dietsumm", BuildDietSummaryReport},
    {"protpools", BuildProteinPoolsReport}, {"carbpools", BuildCarbPoolsReport},
    {"carbferm", BuildCarbFermentationReport}, {"bacteval", BuildBacteriaReport},
    {"feeding", BuildFeedingSheet},      {"batchmix", BuildBatchMixSheet},
    {"kp", BuildPassageRateReport},
    {"fa", BuildFattyAcidReport},        {"pn", BuildPNPartitionReport},
};

bool IsSheet(const std::string& key) {
    return key == "feeding" || key == "batchmix";
}

// The name a failed build's box carries.
std::string ReportName(int16_t reportIndex) {
    // The bounds are tested here because the name is worked out before Guarded starts, where an
    // index error would not be shown in its box. Title comes first, then tab, then a text such as
    // "Report 12".
    if (reportIndex >= g::ReportDefs.LBound() && reportIndex <= g::ReportDefs.UBound()) {
        const ReportDef& def = g::ReportDefs(reportIndex);
        if (!def.title.empty()) return def.title;
        if (!def.tab.empty()) return def.tab;
    }
    return "Report " + std::to_string(reportIndex);
}

// Runs a build; an error ends the build where it happened and is shown, and the grid keeps what
// was written and paints again.
void Guarded(const std::string& name, Grid* grid, const std::function<void()>& build) {
    // A false result means that the build failed, perhaps while painting was off, so painting is
    // restored here; the lines after the failing step did not run.
    if (!ShowingErrors(name + " Error", build) && grid) grid->SetRedraw(true);
}

// The preview's grid made ready for a table: common set-up, no lines, the report font.
void PreparePreviewGrid(Grid& grid) {
    // The common set-up runs first so that the settings below replace what it chose for lines,
    // border and font.
    InitGrid(grid, GridLook(g::Prefs));
    grid.SetGridLines(GridLinesNone);
    grid.SetGridLinesFixed(GridLinesNone);
    grid.SetBorderStyle(BorderSingle);
    grid.SetFontName(g::Prefs.RptFontName());
    grid.SetFontSize(g::Prefs.RptFontSize());
}

}  // namespace

void ShowReportInTab(int16_t reportIndex, Grid& tableGrid, Grid& headGrid) {
    Guarded(ReportName(reportIndex), &tableGrid, [&] {
        // The state is set inside the guarded build, so an index that ReportDefs rejects is shown
        // as an error like any other.
        g::RptIndex = reportIndex;
        g::RptMode = kRptModeOnline;
        g::RptViewIndex = g::ReportDefs(reportIndex).view;
        g::RptGrid = &tableGrid;
        g::RptHeadGrid = &headGrid;

        // Painting is off while the old table is cleared. A builder that calls StartReport turns
        // it on again before writing its cells.
        tableGrid.SetRedraw(false);
        tableGrid.Clear(ClearEverything);
        // Hiding left by the previous report is undone while its rows and columns still exist.
        // Index -1 stands for the whole set, and the count check skips the call on a grid that has
        // none.
        if (tableGrid.Rows() > 0) tableGrid.SetRowHidden(-1, false);
        if (tableGrid.Cols() > 0) tableGrid.SetColHidden(-1, false);
        tableGrid.SetRows(0);
        tableGrid.SetCols(0);
        tableGrid.SetGridLines(GridLinesNone);
        tableGrid.SetBorderStyle(BorderSingle);
        tableGrid.SetFontName(g::Prefs.FontName());
        tableGrid.SetFontSize(g::Prefs.FontSize());
        ApplyGridColors(tableGrid, GridLook(g::Prefs));

        BuildReport(reportIndex);
        tableGrid.SetRedraw(true);
    });
}

void BuildReportForPrint(int16_t reportIndex, int16_t view, Grid& previewGrid) {
    // The mode is set ahead of the test for index 0, so that call still switches to print before
    // it returns.
    g::RptMode = kRptModePrint;
    if (reportIndex == 0) return;
    Guarded(ReportName(reportIndex), &previewGrid, [&] {
        g::RptIndex = reportIndex;
        g::RptViewIndex = view;
        g::RptGrid = &previewGrid;
        PreparePreviewGrid(previewGrid);
        previewGrid.SetRows(0);
        previewGrid.SetCols(0);

        BuildReport(reportIndex);
        // Rows and columns a report hides (its title row) show in print for the first two entries.
        if (reportIndex < 3) {
            if (previewGrid.Cols() > 0) previewGrid.SetColHidden(-1, false);
            if (previewGrid.Rows() > 0) previewGrid.SetRowHidden(-1, false);
        }
    });
}

void BuildFeedbankTableForPrint(int16_t feedbankIndex, int16_t printTabIndex, Grid& previewGrid) {
    // As in ReportName, the index is tested outside the guard; one without a tab entry keeps this
    // general name, and the build itself still goes ahead.
    std::string name = "Feed Table";
    if (printTabIndex >= g::FBDataTypes.LBound() && printTabIndex <= g::FBDataTypes.UBound())
        name = g::FBDataTypes(printTabIndex).tab;
    Guarded(name, &previewGrid, [&] {
        // RptIndex, RptMode and RptViewIndex keep their values here; the window gets the grid and
        // both indexes as arguments.
        g::RptGrid = &previewGrid;
        PreparePreviewGrid(previewGrid);
        ReportTables().PrintFeedTable(previewGrid, printTabIndex, std::to_string(feedbankIndex));
    });
}

void BuildReport(int16_t reportIndex) {
    const std::string key = g::ReportDefs(reportIndex).key;
    // The first matching key wins and the function returns after its builder, so a duplicate
    // further down the table would not be reached.
    for (const ReportBuilder& builder : kBuilders) {
        if (key != builder.key) continue;
        builder.build();
        // A sheet has written its settings row into the head grid; its colours are reset after.
        if (IsSheet(key) && g::RptMode == kRptModeOnline && g::RptHeadGrid)
            ApplyGridColors(*g::RptHeadGrid, GridLook(g::Prefs));
        return;
    }
}

void SetReportView(int16_t reportIndex, int view) {
    ReportDef& def = g::ReportDefs(reportIndex);
    // The choice changes no grid by itself. ShowReportInTab reads it at its next build, while
    // BuildReportForPrint uses the view its caller passes.
    def.view = def.ValidView(view);
}

ReportTablesWindow& ReportTables() {
    return tablesSeam.Installed();
}

void SetReportTables(ReportTablesWindow* window) {
    tablesSeam.Install(window);
}
