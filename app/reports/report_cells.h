// The common steps every report builder takes on RptGrid, and the values the per-feed tables read.
// Builders of the ration tables and of the evaluation reports use these; each names its own sizes,
// label positions, values, patterns, units and lines.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "records/dictionary_records.h"
#include "records/records.h"

// ----- The build

// The grid being built (error 91 when no entry point has named one).
Grid& ReportGrid();
// The catalogue entry being built, ReportDefs(RptIndex).
const ReportDef& ReportBeingBuilt();
// View name `view` of the entry being built; error 9 for a view the entry does not have.
const std::string& ReportViewName(int view);
// RptMode is "print".
bool PrintingReport();

// ----- Labels: the report's tblRptLabels rows, read afresh at every build

class ReportLabels {
public:
    // Reads the rows of the key. A query that fails is a run-time error: the build stops there.
    explicit ReportLabels(const std::string& rptkey);
    // The next label, label 1 first. Reading past the last row is error 3021, as a recordset
    // moved past its end would give.
    const std::string& Next();
    // Passes over a label without showing it.
    void Skip() { Next(); }
    // Every row has been read.
    bool AtEnd() const { return next_ >= rows_.size(); }

private:
    std::string key_;
    std::vector<std::string> rows_;
    std::size_t next_ = 0;
};

// ----- Shape, merging and lines

// Rows, then frozen rows, then columns, then frozen columns.
void SetReportShape(Grid& grid, int rows, int frozenRows, int cols, int frozenCols);
// The first steps of every builder: the ration's own results at hand (RequireRationResults), then
// the grid being built repainting and given its shape as SetReportShape takes it.
Grid& StartReport(int rows, int frozenRows, int cols, int frozenCols);
// Copies the text of (row, firstCol) into every cell up to lastCol, so that a merged row shows the
// span as one cell.
void SpanText(Grid& grid, int row, int firstCol, int lastCol);
// Writes text into (row, firstCol) and spans it to lastCol.
void WriteSpanned(Grid& grid, int row, int firstCol, int lastCol, const std::string& text);
// Cells of the same text merge within each of the given rows.
void MergeRows(Grid& grid, std::initializer_list<int> rows);
// Every column right-aligned, for the numbers, then the columns of names and labels left-aligned.
void AlignColumns(Grid& grid, std::initializer_list<int> textCols);
// A black one-pixel line under the row from firstCol to lastCol; no inner lines, the other sides
// as they were.
void BottomLine(Grid& grid, int row, int firstCol, int lastCol);
// A black one-pixel line left of the column from firstRow to lastRow; everything else as it was.
void LeftLine(Grid& grid, int col, int firstRow, int lastRow);
// The last steps: the preferred font style over the range from (fixed rows, fixed columns) to the
// last cell (the report style in print, the screen style otherwise), then the sizes fitted.
void FinishReport(Grid& grid);

// The first steps of a pool table of `cols` columns in the given view: StartReport with three
// heading rows, a row per ration feed and the diet's row, the names' column frozen; then its title,
// the report's title and the view's name (with the unit of the amounts in view 2), across row 0
// from column 1, the row merged and hidden in print. Error 9 for a view the table does not have
// (it has three).
Grid& StartPoolTable(int cols, int view);
// A row of a pool table, from column 1: each value by the view's divisor (view 0 the dry matter,
// view 1 the pool's whole, any other view 1000), amounts of view 2 in pounds in English units; all 0
// when the divisor is 0. Two decimals.
void WritePoolRow(Grid& grid, int row, int view, std::initializer_list<float> values, float dryMatter,
                  float whole);
// Bold and italic over a range by the grid's tag: "print" takes Prefs.RptFontType, any other tag
// Prefs.FontType; a range outside the grid is passed over.
void ApplyReportFontStyle(Grid& grid, int row1, int col1, int row2, int col2);

// ----- Units

inline constexpr float kKilogramsToPounds = 2.205f;
inline constexpr float kMegajoulesToMegacalories = 0.2389f;
inline constexpr float kMegacaloriesToMegajoules = 4.185f;

// CurrentSession.Metric is 6 (metric units), 7 (English units).
bool MetricSession();
bool EnglishSession();
// Unit text n: MetricUnitLabels(n) in a metric session, ImperialUnitLabels(n) otherwise.
const std::string& UnitText(int n);

// numerator / denominator, 0 when the denominator is 0.
double Quotient(double numerator, double denominator);

// ----- The ration and its results

// The per-feed tables show the ration's own results. When the results held are another list's (a
// mix being made, a feedbank, the batch-mix record), the ration is calculated again first; should
// that run fail (it reports itself), the tables show zeros, never another list's figures.
void RequireRationResults();
// Feeds in the ration.
int RationFeedCount();
// Ration feed i's name cut to its first `length` characters, then trimmed when asked.
std::string RationFeedName(int i, std::size_t length, bool trim);
// Ration feed i's composition. Error 9 outside the ration's feeds.
const FeedValues& RationFeedValues(int i);
// Ration feed i's results and the diet's (zeros when the ration has none). Error 9 outside the
// ration's feeds.
const FeedResult& RationFeedResult(int i);
const DietResult& RationDietResult();
