/*
 * Prints the sections of a print job: a section method has its grid built, opens the section with
 * its heading and puts the grid out. The grids, the document and the choice of path live in the
 * shared PrintJob. On the print path the heading goes into the page header and the grid is
 * rendered; on the export path a title block is written and the grids are copied as tables. Notes
 * and reports open in the report style, which reads the heading grid, so PrintPageHeading has to
 * fill that grid first.
 */
#include <vector>

#include "documents/grid_export.h"
#include "platform/date_time.h"
#include "platform/run_time_error.h"
#include "printing/page_header.h"
#include "printing/page_headings.h"
#include "printing/print_fitting.h"
#include "printing/print_job.h"
#include "printing/section_printers.h"
#include "records/globals.h"
#include "reports/report_framework.h"

namespace {

bool FitToPage() {
    return g::Prefs.FitToPage() == 1;
}

// The date and time a section is printed at, in the user's formats.
struct Stamp {
    std::string Date;
    std::string Time;
};

// The clock is read once for both texts; two readings around midnight could pair the old date with
// the new time.
Stamp SectionStamp() {
    const double now = Now();
    return {LongDateText(now), MediumTimeText(now)};
}

void Fit(PrintJob& job, Grid& grid) {
    if (FitToPage()) FitGridToPageWidth(grid, AvailableWidth(job.Document));
}

void CopyAsTable(PrintJob& job, const Grid& grid) {
    CopyGridToPrinterTable(job.Document, grid, grid.Rows());
}

// The page header on the print path, or the title block on the export path.
void Open(PrintJob& job, const std::string& title, int16_t style) {
    const Stamp stamp = SectionStamp();
    if (job.ExportPath())
        PrintTitleBlock(job, stamp.Date, stamp.Time, title);
    else
        SetSectionPageHeader(job, stamp.Date, stamp.Time, title, style);
}

// On the export path: the text font not bold, an empty line, the heading table, an empty line.
void ExportHeadingLead(PrintJob& job) {
    job.Document.Font.Bold = false;
    job.Document.Paragraph("");
    CopyAsTable(job, job.HeadingGrid());
    job.Document.Paragraph("");
}

// The section's table under its heading: in an export both as tables; in print only the table is
// drawn, the heading standing in the page header of every page.
void PutHeadingAndTable(PrintJob& job) {
    if (job.ExportPath()) {
        CopyAsTable(job, job.HeadingGrid());
        job.Document.Paragraph("");
        CopyAsTable(job, job.SectionGrid());
    } else {
        job.Document.RenderGrid(job.SectionGrid());
    }
}

}  // namespace

// Lives as long as the printers object, so the type names handed to the feed screen builder carry
// over from one feed section to the next.
struct JobSectionPrinters::Cache {
    SectionBuilders::FeedTypeNames TypeNames;
};

JobSectionPrinters::JobSectionPrinters(PrintJob& job) : job_(job), cache_(std::make_unique<Cache>()) {}

// Defaulted here rather than in the class, because destroying cache_ needs the complete Cache
// type.
JobSectionPrinters::~JobSectionPrinters() = default;

// The leading :: reaches the free function, which the member of the same name would hide.
void JobSectionPrinters::PrintPageHeading() {
    ::PrintPageHeading(job_);
}

int JobSectionPrinters::PrintHeaderFooterText(const std::string& text, const std::string& which) {
    return ::PrintHeaderFooterText(job_, text, which);
}

void JobSectionPrinters::PrintNotesSection(const std::string& title) {
    Open(job_, title, kReportHeaderStyle);
    if (job_.ExportPath()) CopyAsTable(job_, job_.HeadingGrid());
    PrintDocument& doc = job_.Document;
    doc.Paragraph("");
    // The report font is set after Open, because the title block of an export is measured in the
    // document's font as it stands at that moment.
    doc.Font.Name = g::Prefs.RptFontName();
    doc.Font.Size = static_cast<float>(g::Prefs.RptFontSize());
    doc.Paragraph(g::FarmInfo.Notes);
}

void JobSectionPrinters::PrintRationSection(const std::string& title) {
    BuildRationTableForPrint(job_.SectionGrid());
    Open(job_, title, kSessionHeaderStyle);
    PutHeadingAndTable(job_);
}

void JobSectionPrinters::PrintReportSection(int16_t report, int16_t view) {
    Grid& grid = job_.SectionGrid();
    BuildReportForPrint(report, view, grid);
    const std::string title = ReportSectionTitle(report, view);
    Fit(job_, job_.HeadingGrid());
    Open(job_, title, kReportHeaderStyle);
    if (job_.ExportPath()) CopyAsTable(job_, job_.HeadingGrid());

    // The split moves the sheet's columns about; they are put back as built.
    std::vector<bool> hidden(static_cast<size_t>(grid.Cols()));
    // The flags are kept by column position, so the split must not leave the grid with more
    // columns than it had here.
    for (int c = 0; c < grid.Cols(); ++c) hidden[static_cast<size_t>(c)] = grid.ColHidden(c);
    // Stays false when no split is tried or when the split declines; the sheet is then drawn whole
    // below.
    bool split = false;
    // An export writes the whole sheet as one table; blocks beside it would print it twice.
    if (!job_.ExportPath() && g::ReportDefs(report).key == "feeding" && g::FeedingSheet.SplitColumns == 6)
        split = PrintFeedingSheetSplit(job_);
    for (int c = 0; c < grid.Cols(); ++c) grid.SetColHidden(c, hidden[static_cast<size_t>(c)]);

    // Fitting comes after the hidden flags are back, so that the widths are worked out for the
    // columns as built.
    if (!split) {
        Fit(job_, grid);
        if (!job_.ExportPath()) job_.Document.RenderGrid(grid);
    }
    if (job_.ExportPath()) CopyAsTable(job_, grid);
}

void JobSectionPrinters::PrintFeedSection(const std::string& screenKey, int16_t feed) {
    const SectionBuilders& builders = InstalledSectionBuilders();
    if (!builders.FeedScreen) throw RunTimeError(errObjectNotSet, "No feed screen can be drawn for print");
    // The builder fills both grids, so the heading grid now holds the feed screen's own heading.
    // The session style page header does not suffer from that: it takes its texts from the labels
    // and the farm record. It is also why the print path below draws the heading grid in the body.
    builders.FeedScreen(job_.HeadingGrid(), job_.SectionGrid(), screenKey, feed, cache_->TypeNames);
    const std::string title = FeedSectionTitle(job_, screenKey, feed);
    Fit(job_, job_.HeadingGrid());
    Fit(job_, job_.SectionGrid());
    Open(job_, title, kSessionHeaderStyle);
    if (job_.ExportPath()) {
        ExportHeadingLead(job_);
        CopyAsTable(job_, job_.SectionGrid());
    } else {
        job_.Document.RenderGrid(job_.HeadingGrid());
        job_.Document.Paragraph("");
        job_.Document.RenderGrid(job_.SectionGrid());
    }
}

void JobSectionPrinters::PrintOptimizationSection(const std::string& title, const std::string& tableKey) {
    const SectionBuilders& builders = InstalledSectionBuilders();
    if (!builders.OptimiserTable)
        throw RunTimeError(errObjectNotSet, "No optimiser table can be drawn for print");
    // A missing builder has thrown by now, before a grid was touched or a heading written.
    builders.OptimiserTable(job_.SectionGrid(), tableKey);
    Fit(job_, job_.HeadingGrid());
    Fit(job_, job_.SectionGrid());
    Open(job_, title, kSessionHeaderStyle);
    if (job_.ExportPath()) {
        ExportHeadingLead(job_);
        CopyAsTable(job_, job_.SectionGrid());
    } else {
        // Done on the print path only, just before the grid is drawn; the export copies the cells
        // without this step.
        ShowCheckBoxesAsPictures(job_.SectionGrid());
        job_.Document.RenderGrid(job_.SectionGrid());
    }
}

void JobSectionPrinters::PrintFeedbankSection(int16_t feedbank, int16_t tableIndex) {
    BuildFeedbankTableForPrint(feedbank, tableIndex, job_.SectionGrid());
    const std::string title = FeedbankSectionTitle(job_, feedbank, tableIndex);
    Fit(job_, job_.HeadingGrid());
    Fit(job_, job_.SectionGrid());
    Open(job_, title, kSessionHeaderStyle);
    PutHeadingAndTable(job_);
}
