/*
 * Fills the heading grid of a print job from the session, the farm record and the animal.
 * PrintPageHeading picks one of two layouts by the job's section code, so that code has to be set
 * before the call. Both layouts size the grid first, then write texts, and leave borders and
 * column widths to the end. The cell positions of the report layout are a contract: the report
 * style page header reads columns 0, 1 and 5 to 10 back by number.
 */
#include "printing/page_headings.h"

#include <charconv>

#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "printing/print_job.h"
#include "records/globals.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"

namespace {

constexpr float kKgToLbFactor = 2.205f;

bool Metric() {
    return g::CurrentSession.Metric == 6;
}

const std::string& MassLabel() {
    return Metric() ? g::MetricUnitLabels(9) : g::ImperialUnitLabels(9);
}

// What both headings start with: a cleared grid in the report font, no lines but a single border.
void SetUpHeadingGrid(Grid& grid, int rows, int cols) {
    InitGrid(grid);
    grid.SetGridLines(GridLinesNone);
    grid.SetGridLinesFixed(GridLinesNone);
    grid.SetAppearance(AppearanceFlat);
    grid.SetBorderStyle(BorderSingle);
    grid.SetFontName(g::Prefs.RptFontName());
    grid.SetFontSize(static_cast<float>(g::Prefs.RptFontSize()));
    grid.SetCols(cols);
    grid.SetRows(rows);
}

// The report font's style over the whole grid, a black line under its last row, then the sizes.
void FinishHeadingGrid(Grid& grid) {
    const int lastRow = grid.Rows() - 1;
    const int lastCol = grid.Cols() - 1;
    ApplyCellFontStyle("print", grid, 0, 0, lastRow, lastCol);
    grid.SetCellBorder(lastRow, 0, lastRow, lastCol, ColorBlack, -1, -1, -1, 1, 0, 0);
    // Comes last, since the widths depend on the texts and on the font style applied above.
    AutoSizeGrid(grid);
}

// Fills rows 1 to 4 of columns 5 to 10 as two groups of label, value and unit. Masses are shown in
// kilograms or multiplied by 2.205: a weight of 600 reads 600 or 1323.
void AnimalLine(Grid& grid) {
    const Animal& a = g::Animal;
    const float toShown = Metric() ? 1.0f : kKgToLbFactor;
    const std::string& mass = MassLabel();
    const std::string& percent = g::MetricUnitLabels(24);
    // Switches the label, TP or CP, together with the value, so the two can't disagree.
    const bool trueProtein = a.TrueProteinSwitch.Value != 0;
    // The condition score is rescaled by (x + 100) / 200, so a stored 500 shows as 3.00. Growth
    // takes 0.96 of the daily gain and divides it by 1000: 800 gives 0.77, or 1.69 in pounds.
    const struct {
        const char* label1;
        std::string value1;
        std::string unit1;
        const char* label2;
        std::string value2;
        std::string unit2;
    } rows[4] = {
        {"BW: ", FormatNumber(a.CurrentWeight * toShown, "0"), mass, "DIM: ", FormatNumber(a.DaysInMilk, "0"), ""},
        {"BCS: ", FormatNumber((double(a.FleshCondition) + 100) / 200, "0.00"), "", "Milk: ",
         FormatNumber(a.MilkProduction * toShown, "0.00"), mass},
        {"Growth: ", FormatNumber(double(a.AverageDailyGain) * 0.96 / 1000 * toShown, "0.00"), mass + "/d",
         "Fat: ", FormatNumber(a.Butterfat, "0.00"), percent},
        {"Lact#: ", FormatNumber(a.LactationNumber, "0"), "", trueProtein ? "TP: " : "CP: ",
         FormatNumber(trueProtein ? a.TrueProtein : a.CrudeProtein, "0.00"), percent},
    };
    for (int r = 1; r <= 4; ++r) {
        // Grid row 0 belongs to the file path, hence the shift by one.
        const auto& row = rows[r - 1];
        grid.SetTextMatrix(r, 5, row.label1);
        grid.SetTextMatrix(r, 6, row.value1);
        grid.SetTextMatrix(r, 7, row.unit1);
        grid.SetTextMatrix(r, 8, row.label2);
        grid.SetTextMatrix(r, 9, row.value2);
        grid.SetTextMatrix(r, 10, row.unit2);
    }
    for (int c : {7, 10}) grid.SetCellAlignment(0, c, 4, c, AlignLeftCenter);
    for (int c : {5, 6, 8, 9}) grid.SetCellAlignment(0, c, 4, c, AlignRightCenter);
}

void BatchMixDisclaimer(Grid& grid) {
    // A dry matter sum of 24000 gives 24.0, or 52.9 when the session is not metric. The text goes
    // into columns 9 and 10, which AnimalLine also uses, so a heading gets one or the other.
    double intake = double(g::DietResult.SumOfDryMatter) / 1000;
    if (!Metric()) intake *= kKgToLbFactor;
    grid.SetCellAlignment(1, 5, 4, 10, AlignLeftCenter);
    grid.SetTextMatrix(2, 9, "DISCLAIMER:");
    grid.SetTextMatrix(2, 10, "  Undegraded Protein and Energy values ");
    grid.SetTextMatrix(3, 10, "  are valid only when the Batch Mix is part ");
    grid.SetTextMatrix(4, 10, "  of a Ration that provides " + FormatNumber(intake, "0.0") + " " + MassLabel() +
                                  "/d DMI.");
}

}  // namespace

std::string SessionPath() {
    return g::CurrentSession.SessionFolder + "/" + g::CurrentSession.Name;
}

void BuildReportHeadingGrid(int16_t report, Grid& grid) {
    SetUpHeadingGrid(grid, 5, 11);
    grid.SetMergeCells(MergeFree);
    grid.SetMergeRow(-1, true);

    const FarmInfo& farm = g::FarmInfo;
    grid.SetTextMatrix(0, 0, "File: ");
    // The same text is written to the whole range, and free merging then joins the equal
    // neighbours into one wide cell.
    grid.SetTextRange(0, 1, 0, 10, SessionPath());
    const struct {
        const char* label;
        const std::string& value;
    } block[4] = {{"Farm:", farm.FarmName}, {"Ration:", farm.RationName}, {"Ration By:", farm.Contact},
                  {"Organization:", farm.OrgName}};
    for (int r = 1; r <= 4; ++r) {
        grid.SetTextMatrix(r, 0, block[r - 1].label);
        grid.SetTextRange(r, 1, r, 4, block[r - 1].value);
    }
    grid.SetCellAlignment(0, 0, 4, 4, AlignLeftCenter);

    // The notes come in as report 0 and so get the animal line. The batch-mix sheet gets the
    // disclaimer while its show value is 0; otherwise columns 5 to 10 stay empty.
    if (report != kBatchMixReport)
        AnimalLine(grid);
    else if (g::ReportDefs(kBatchMixReport).show == 0)
        BatchMixDisclaimer(grid);
    FinishHeadingGrid(grid);
}

void BuildSessionHeadingGrid(Grid& grid, const PrintJob& job) {
    SetUpHeadingGrid(grid, 3, 6);
    grid.SetMergeCells(MergeFree);
    // Row -1 stands for all rows, so it has to be set before row 0 is switched on again. Just the
    // path row merges; equal texts in the other rows stay in their own cells.
    grid.SetMergeRow(-1, false);
    grid.SetMergeRow(0, true);

    const FarmInfo& farm = g::FarmInfo;
    grid.SetTextMatrix(0, 0, job.Label(1));
    grid.SetTextRange(0, 1, 0, 5, SessionPath());
    grid.SetTextMatrix(1, 0, job.Label(2));
    grid.SetTextMatrix(1, 1, farm.FarmName);
    grid.SetTextMatrix(1, 4, job.Label(3));
    grid.SetTextMatrix(1, 5, farm.OrgName);
    grid.SetTextMatrix(2, 0, job.Label(4));
    grid.SetTextMatrix(2, 1, farm.RationName);
    grid.SetTextMatrix(2, 4, job.Label(5));
    grid.SetTextMatrix(2, 5, farm.Contact);
    grid.SetCellAlignment(0, 0, 2, 5, AlignLeftCenter);
    FinishHeadingGrid(grid);
}

// "Rpt3" gives true and 3, "Not" gives true and 0, "Fed" gives false. The report is set to 0 in
// the last case too, so the caller never sees a stale number.
bool IsReportSectionCode(const std::string& code, int16_t& report) {
    report = 0;
    const std::string head = code.substr(0, 3);
    if (head == "Not") return true;
    if (head != "Rpt") return false;
    // The start and new-section words are the job's own; a code without a number reads as 0.
    const char* first = code.data() + 3;
    // The test for "Rpt" above ensures at least three characters, so the start is within the text
    // or at its end.
    const char* last = code.data() + code.size();
    int16_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must reach the end of the code: "Rpt3x", a bare "Rpt" and a number too large for
    // 16 bits leave the report at 0.
    if (error == std::errc() && end == last) report = number;
    return true;
}

void PrintPageHeading(PrintJob& job) {
    int16_t report = 0;
    if (IsReportSectionCode(job.SectionCode, report))
        BuildReportHeadingGrid(report, job.HeadingGrid());
    else
        BuildSessionHeadingGrid(job.HeadingGrid(), job);
}
