/*
 * Draws one feed-data table into a grid for a print job. The printer object given to the report
 * framework passes each request to DrawFeedTableForPrint, which checks the tab and the feed set
 * before the grid code shared with the tables window runs, so that code gets positions that exist.
 */
#include "tables/feed_table_print.h"

#include <charconv>

#include "platform/run_time_error.h"
#include "records/globals.h"
#include "reports/report_framework.h"
#include "tables/feed_tables_view.h"

namespace {

class FeedTablePrinter : public ReportTablesWindow {
public:
    void PrintFeedTable(Grid& previewGrid, int16_t printTabIndex, const std::string& viewKey) override {
        DrawFeedTableForPrint(previewGrid, printTabIndex, viewKey);
    }
};

}  // namespace

void DrawFeedTableForPrint(Grid& grid, int16_t printTabIndex, const std::string& feedSetText) {
    if (g::FBDataTypes.Empty() || printTabIndex < g::FBDataTypes.LBound() ||
        printTabIndex > g::FBDataTypes.UBound())
        throw RunTimeError(errSubscriptOutOfRange,
                           "There is no feed table " + std::to_string(printTabIndex) + " to print");
    int feedSet = 0;
    const char* first = feedSetText.data();
    const char* last = first + feedSetText.size();
    const auto [end, error] = std::from_chars(first, last, feedSet);
    // The number must use up the whole text: from "3x" from_chars reads 3 and stops at the x, so
    // end differs from last.
    if (feedSetText.empty() || error != std::errc() || end != last)
        throw RunTimeError(errTypeMismatch, "\"" + feedSetText + "\" is not a feed set");
    if (feedSet < 0 || (feedSet > 0 && (g::Feedbanks.Empty() || feedSet > g::Feedbanks.UBound())))
        throw RunTimeError(errSubscriptOutOfRange, "There is no feed set " + feedSetText + " to print");
    SetUpFeedAnalysisGrid(grid, g::FBDataTypes(printTabIndex).tabkey, static_cast<int16_t>(feedSet));
}

void InstallFeedTablePrinting() {
    // Static, as the framework is handed its address and uses it after this call.
    static FeedTablePrinter printer;
    SetReportTables(&printer);
}
