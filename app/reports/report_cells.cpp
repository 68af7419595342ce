/*
 * Supplies the steps that report builders share, from sizing the grid to writing rows and fitting
 * the finished table. StartReport first sees to it that the results held belong to the ration,
 * then shapes the grid that RptGrid points at; the builder fills the cells and usually ends with
 * FinishReport. Which report, mode and grid are meant comes from globals, so these must be set
 * before a builder runs. The result getters check again at each call whose results are held and
 * hand out a cleared record when they are not the ration's.
 */
#include "reports/report_cells.h"

#include "model/model_runs.h"
#include "platform/grid_kit.h"
#include "platform/text.h"
#include "records/globals.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "store/record_columns.h"
#include "store/report_labels.h"

Grid& ReportGrid() {
    if (!g::RptGrid) ObjectNotSet();
    return *g::RptGrid;
}

const ReportDef& ReportBeingBuilt() {
    return g::ReportDefs(g::RptIndex);
}

const std::string& ReportViewName(int view) {
    const std::vector<std::string>& views = ReportBeingBuilt().views;
    // The range is checked while view is still signed, because the cast below would turn a
    // negative view into a huge index.
    if (view < 0 || view >= static_cast<int>(views.size())) SubscriptOutOfRange();
    return views[static_cast<std::size_t>(view)];
}

bool PrintingReport() {
    return g::RptMode == kRptModePrint;
}

ReportLabels::ReportLabels(const std::string& rptkey) : key_(rptkey), rows_(ReadReportLabels(rptkey)) {}

const std::string& ReportLabels::Next() {
    // The error counts labels from 1: with 12 rows read, the thirteenth call reports label 13. It
    // ends the build, so a table with too few label rows stops at the first missing one.
    if (next_ >= rows_.size())
        throw RunTimeError(errNoCurrentRecord,
                           "No current record (label " + std::to_string(next_ + 1) + " of \"" + key_ + "\")");
    return rows_[next_++];
}

void SetReportShape(Grid& grid, int rows, int frozenRows, int cols, int frozenCols) {
    grid.SetRows(rows);
    grid.SetFrozenRows(frozenRows);
    grid.SetCols(cols);
    grid.SetFrozenCols(frozenCols);
}

Grid& StartReport(int rows, int frozenRows, int cols, int frozenCols) {
    RequireRationResults();
    Grid& grid = ReportGrid();
    grid.SetRedraw(true);
    SetReportShape(grid, rows, frozenRows, cols, frozenCols);
    return grid;
}

void SpanText(Grid& grid, int row, int firstCol, int lastCol) {
    // The text is held as a copy, so it cannot change while the loop writes to the same grid.
    const std::string text = grid.TextMatrix(row, firstCol);
    for (int col = firstCol + 1; col <= lastCol; ++col) grid.SetTextMatrix(row, col, text);
}

void WriteSpanned(Grid& grid, int row, int firstCol, int lastCol, const std::string& text) {
    grid.SetTextMatrix(row, firstCol, text);
    SpanText(grid, row, firstCol, lastCol);
}

void MergeRows(Grid& grid, std::initializer_list<int> rows) {
    grid.SetMergeCells(MergeRestrictRows);
    for (const int row : rows) grid.SetMergeRow(row, true);
}

void AlignColumns(Grid& grid, std::initializer_list<int> textCols) {
    // Column -1 addresses the whole set of columns, so this call must come first; made later, it
    // would undo the left alignment of the text columns.
    grid.SetColAlignment(-1, AlignRightCenter);
    for (const int col : textCols) grid.SetColAlignment(col, AlignLeftCenter);
}

void BottomLine(Grid& grid, int row, int firstCol, int lastCol) {
    // A width of 1 draws a side, 0 clears the inner lines and -1 leaves a side alone, so lines
    // drawn earlier by LeftLine survive.
    grid.SetCellBorder(row, firstCol, row, lastCol, ColorBlack, -1, -1, -1, 1, 0, 0);
}

void LeftLine(Grid& grid, int col, int firstRow, int lastRow) {
    grid.SetCellBorder(firstRow, col, lastRow, col, ColorBlack, 1, -1, -1, -1, -1, -1);
}

void ApplyReportFontStyle(Grid& grid, int row1, int col1, int row2, int col2) {
    const std::string& style = grid.Tag() == kRptModePrint ? g::Prefs.RptFontType() : g::Prefs.FontType();
    // "BoldItalic" sets both flags. A style text that matches none of the three names clears both,
    // so the range goes back to regular type.
    const bool bold = style == "BoldItalic" || style == "Bold";
    const bool italic = style == "BoldItalic" || style == "Italic";
    try {
        grid.SetCellFontBold(row1, col1, row2, col2, bold);
        grid.SetCellFontItalic(row1, col1, row2, col2, italic);
    } catch (const RunTimeError&) {
        // A table without cells has no style to take.
    }
}

void FinishReport(Grid& grid) {
    ApplyReportFontStyle(grid, grid.FixedRows(), grid.FixedCols(), grid.Rows() - 1, grid.Cols() - 1);
    AutoSizeGrid(grid);
}

bool MetricSession() {
    return g::CurrentSession.Metric == kYes;
}

bool EnglishSession() {
    // This tests for kNo instead of negating MetricSession, so a setting that is neither value
    // makes both functions false.
    return g::CurrentSession.Metric == kNo;
}

const std::string& UnitText(int n) {
    return MetricSession() ? g::MetricUnitLabels(n) : g::ImperialUnitLabels(n);
}

double Quotient(double numerator, double denominator) {
    return denominator == 0 ? 0 : numerator / denominator;
}

void RequireRationResults() {
    // An empty ration is not calculated; the getters below then return cleared records unless the
    // held results already count as the ration's.
    if (!HeldResultsAreRation() && g::RationBank.NumberFeeds > 0) DoCalc(g::RationBank);
}

int RationFeedCount() {
    return g::RationBank.NumberFeeds;
}

namespace {

void RequireRationFeed(int i) {
    if (i < 1 || i > g::RationBank.NumberFeeds) SubscriptOutOfRange();
}

}  // namespace

std::string RationFeedName(int i, std::size_t length, bool trim) {
    RequireRationFeed(i);
    // The cut comes before the trim, so blanks at the front count towards the length, and a blank
    // left at the end by the cut is removed too.
    std::string name = records::LeftChars(g::RationBank.Feeds(i).Name, length);
    return trim ? TrimBlanks(name) : name;
}

const FeedValues& RationFeedValues(int i) {
    RequireRationFeed(i);
    return g::RationBank.Values(i);
}

const FeedResult& RationFeedResult(int i) {
    RequireRationFeed(i);
    // The record is static because the function returns a reference, which must stay valid after
    // the call.
    static const FeedResult none{};
    return HeldResultsAreRation() ? g::FeedResults(i) : none;
}

const DietResult& RationDietResult() {
    // Built once, on first use. The two indexes hold -2, not 0, so a caller that reads them can
    // tell this record from one with an index of 0.
    static const DietResult none = [] {
        DietResult cleared{};
        cleared.AAIndx = -2;
        cleared.AAMilkIndx = -2;
        return cleared;
    }();
    return HeldResultsAreRation() ? g::DietResult : none;
}

Grid& StartPoolTable(int cols, int view) {
    // Three heading rows, the feeds and the diet's row. With 5 feeds that is 9 rows: feeds in rows
    // 3 to 7, the diet in row 8.
    Grid& grid = StartReport(RationFeedCount() + 4, 3, cols, 1);
    MergeRows(grid, {0});
    std::string title = ReportBeingBuilt().title + " - " + ReportViewName(view);
    // ReportViewName has already checked the view against the catalogue entry; this check also
    // stops an entry that lists more than the three views a pool table can show.
    if (view < 0 || view > 2) SubscriptOutOfRange();
    if (view == 2) title += " (" + UnitText(10) + ")";
    WriteSpanned(grid, 0, 1, cols - 1, title);
    if (PrintingReport()) grid.SetRowHidden(0, true);
    return grid;
}

void WritePoolRow(Grid& grid, int row, int view, std::initializer_list<float> values, float dryMatter,
                  float whole) {
    // For a value of 150 with dry matter 1000 and whole 600, view 0 divides by 10 and shows 15.00,
    // view 1 divides by 6 and shows 25.00, and view 2 shows 0.15, or 0.33 in English units.
    float divisor = 1000;
    if (view == 0) divisor = dryMatter / 100;
    if (view == 1) divisor = whole / 100;
    int col = 1;
    for (const float value : values) {
        float v = 0;
        if (divisor != 0) {
            v = value / divisor;
            if (view == 2 && EnglishSession()) v *= kKilogramsToPounds;
        }
        grid.SetTextMatrix(row, col++, FormatFixed(v, 2));
    }
}
