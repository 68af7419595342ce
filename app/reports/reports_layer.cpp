/*
 * Repeats by hand the start values and the table bounds 10 and 17 of report_state.cpp, so a change
 * to either must be made in both places.
 */
#include "reports/reports_layer.h"

#include "reports/report_framework.h"
#include "reports/report_state.h"

void ResetReportsLayer() {
    g::RptIndex = 0;
    g::RptViewIndex = 0;
    g::RptGrid = nullptr;
    g::RptHeadGrid = nullptr;
    g::RptMode.clear();
    g::AAShortNames.ReDim(10);
    g::AALongNames.ReDim(10);
    g::MVShortNames.ReDim(17);
    g::MVLongNames.ReDim(17);
    SetReportTables(nullptr);
}
