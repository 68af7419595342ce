// The feeding sheet: how much of each entry to load for a group of animals, for several group
// sizes (per head) or several load sizes (by total) side by side, each amount rounded by the
// entry's code and the running load added as the loader reads it off the scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "records/globals.h"
#include "reports/diet_sheets.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "reports/sheet_cells.h"
#include "store/record_columns.h"

namespace {

// Turns one feeding sheet into loading plans side by side, each taking two columns: the amount to
// load and the running load. The step values are written into the grid first, and the amounts are
// then worked out from the text shown there, so they agree with what the loader reads. Entries go
// in order, since each running figure builds on the row above and the total row on the last entry.
// FeedingSettingsMessage stands apart and picks the message for the first setting that fails.
constexpr int kFirstStepCol = 3;

// A text other than exactly "Cow" means that the sheet goes by total load.
bool PerHead(const BatchSheet& sheet) {
    return sheet.RptBy == "Cow";
}

// The settings row above the sheet.
void FillFeedingHead(Grid& head, const BatchSheet& sheet, float total) {
    RequireHeadGridShape(head);
    const bool perHead = PerHead(sheet);
    head.SetMergeCells(MergeSpill);
    head.SetFixedCols(0);
    head.SetTextMatrix(1, 0, sheet.RptBy);
    head.SetTextMatrix(1, 1, std::to_string(sheet.NumCows));
    head.SetTextMatrix(1, 2, ReportGeneral(sheet.Percent));
    head.SetTextMatrix(1, 3, FormatFixed(total, 0));
    head.SetTextMatrix(1, 4, std::to_string(sheet.Step));
    head.SetTextMatrix(1, 5, std::to_string(sheet.NumSteps));
    for (int col : {0, 4, 5}) head.SetColHidden(col, false);
    for (int col : {6, 7}) head.SetColHidden(col, true);
    // Head count and percentage show only per head, the total only by load. Each flag is set both
    // ways, so switching the sheet brings hidden columns back.
    head.SetColHidden(1, !perHead);
    head.SetColHidden(2, !perHead);
    head.SetColHidden(3, perHead);
    ApplyReportFontStyle(head, head.FixedRows(), head.FixedCols(), head.Rows() - 1, head.Cols() - 1);
    head.SetColAlignment(-1, AlignRightCenter);
    head.SetColAlignment(0, AlignLeftCenter);
    AutoSizeGrid(head);
}

}  // namespace

// Places the base in the middle of the steps. Base 100, step 10 and five steps give 80, 90, 100,
// 110, 120; four steps give 80 to 110, the extra one falling below the base. With base 15 and five
// steps the first value would be -5, so the series moves up to run from 5 to 45.
std::vector<double> FeedingSheetSteps(bool perHead, double base, int step, int numSteps) {
    const int n = std::clamp(numSteps, 1, kMaxFeedingSteps);
    if (!std::isfinite(base)) base = 0;
    // Animals are counted whole, so a head count loses its fraction while a load keeps it.
    if (perHead) base = std::trunc(base);
    // The first step is lowered until its value is above 0; only a step above 0 gets there, and
    // within the 16-bit step indexes the sheet has always counted in.
    int first = n / 2;
    const auto value = [&](int k) { return base - static_cast<double>(step) * k; };
    if (step > 0)
        while (value(first) <= 0 && first > std::numeric_limits<int16_t>::min()) --first;
    std::vector<double> steps;
    for (int j = 0; j < n; ++j) steps.push_back(value(first - j));
    return steps;
}

void BuildFeedingSheet() {
    Grid& grid = ReportGrid();
    const BatchSheet& sheet = g::FeedingSheet;
    const std::string pattern = g::Prefs.FormatFeeds();
    const bool perHead = PerHead(sheet);
    const bool metric = MetricSession();
    const int n = SheetEntryCount(sheet);
    std::vector<float> amounts;  // A(i), in the session's units
    float amountSum = 0;
    for (int i = 1; i <= n; ++i) {
        const float a = SheetAmount(sheet.Entries(i).Amount);
        amounts.push_back(metric ? a : SheetAmount(a * kKilogramsToPounds));
    }
    for (const float a : amounts) amountSum = SheetAmount(amountSum + a);
    const float total = SheetTotal(sheet.TotAmt);
    const float percent = SheetAmount(sheet.Percent);
    const std::vector<double> steps =
        FeedingSheetSteps(perHead, perHead ? sheet.NumCows : total, sheet.Step, sheet.NumSteps);
    const int stepCount = static_cast<int>(steps.size());
    const std::string& massUnit = UnitText(9);
    const std::string& rateUnit = UnitText(10);

    if (!PrintingReport() && g::RptHeadGrid) FillFeedingHead(*g::RptHeadGrid, sheet, total);

    grid.Clear(ClearEverything);
    grid.SetRedraw(true);
    const int cols = 2 * stepCount + kFirstStepCol;
    const int lastCol = cols - 1;
    grid.SetCols(cols);
    // Two heading rows, the entries and the total. An empty sheet keeps one blank row, which puts
    // the total on row 3.
    grid.SetRows(n >= 1 ? n + 3 : 4);
    const int totalRow = grid.Rows() - 1;
    grid.SetFixedRows(2);
    grid.SetFrozenCols(3);
    grid.SetCellFontBold(0, 0, 1, lastCol, true);
    grid.SetMergeCells(MergeFixedOnly);
    grid.SetColHidden(0, true);
    grid.SetMergeRow(0, true);
    grid.SetMergeRow(1, true);

    ReportLabels labels("feeding");
    grid.SetTextMatrix(0, 0, "");
    if (perHead) {
        grid.SetTextMatrix(0, 1, ReportGeneral(percent) + labels.Next());
        const std::string& amount = labels.Next();
        const std::string& running = labels.Next();
        for (int j = 0; j < stepCount; ++j) {
            const int c = kFirstStepCol + 2 * j;
            grid.SetTextMatrix(0, c, amount);
            grid.SetTextMatrix(0, c + 1, amount);
            grid.SetTextMatrix(1, c, FormatFixed(static_cast<float>(steps[static_cast<std::size_t>(j)]), 0));
            grid.SetTextMatrix(1, c + 1, running);
        }
        // Both branches go past the same five labels, so the shared ones after them stay in step.
        labels.Skip();
        labels.Skip();
    } else {
        labels.Skip();
        labels.Skip();
        labels.Skip();
        const std::string load = labels.Next() + massUnit + ")";
        const std::string& running = labels.Next();
        for (int j = 0; j < stepCount; ++j) {
            const int c = kFirstStepCol + 2 * j;
            grid.SetTextMatrix(0, c, load);
            grid.SetTextMatrix(0, c + 1, load);
            grid.SetTextMatrix(1, c, massUnit);
            grid.SetTextMatrix(1, c + 1, running);
            // The load is parked in the total row, where the entry loop reads it back; the last
            // loop then replaces it with the sum reached.
            grid.SetTextMatrix(totalRow, c, ReportGeneral(static_cast<float>(steps[static_cast<std::size_t>(j)])));
        }
    }
    grid.SetTextMatrix(0, 2, labels.Next());
    grid.SetTextMatrix(1, 0, "");
    grid.SetTextMatrix(1, 1, labels.Next());
    grid.SetTextMatrix(1, 2, rateUnit);
    grid.SetCellAlignment(0, kFirstStepCol, 0, lastCol, AlignCenterCenter);

    grid.SetBackColorFrozen(grid.BackColor());
    grid.SetGridLinesFixed(grid.GridLines());
    BottomLine(grid, 1, 0, lastCol);
    grid.SetColAlignment(-1, AlignRightCenter);
    grid.SetColAlignment(1, AlignLeftCenter);

    int16_t totalsCode = -20;
    for (int i = 1; i <= n; ++i) {
        const SheetEntry& entry = sheet.Entries(i);
        const float a = amounts[static_cast<std::size_t>(i - 1)];
        // Per head, 10 kg at 105 percent is 10.5 for each animal, so 50 animals take 525. By load,
        // the factor is the entry's share: 10 of 40 is 0.25, so a load of 2000 takes 500.
        float factor = perHead ? a * percent / 100.0f : (amountSum != 0 ? a / amountSum : a);
        factor = SheetAmount(factor);
        const int row = i + 1;
        for (int j = 0; j < stepCount; ++j) {
            const int c = kFirstStepCol + 2 * j;
            const float h = ShownNumber(grid, perHead ? 1 : totalRow, c);
            grid.SetTextMatrix(row, c, FormatByDecimalCode(SheetAmount(h * factor), entry.Decimals));
            // The running load adds the amounts as shown, not as calculated: if 12.4 is shown as
            // 12, the next sum goes on from 12. The first entry starts from 0.
            const float before = i == 1 ? 0.0f : ShownNumber(grid, row - 1, c + 1);
            const float running = SheetAmount(before + ShownNumber(grid, row, c));
            grid.SetTextMatrix(row, c + 1, FormatByDecimalCode(running, entry.Decimals));
        }
        grid.SetTextMatrix(row, 0, std::to_string(i));
        grid.SetTextMatrix(row, 1, TrimBlanks(records::LeftChars(entry.Name, 25)));
        grid.SetTextMatrix(row, 2, ReportNumber(a, pattern));
        // The total row is formatted with the largest code among the entries.
        totalsCode = std::max(totalsCode, entry.Decimals);
    }
    BottomLine(grid, n >= 1 ? n + 1 : 2, 0, lastCol);

    grid.SetTextMatrix(totalRow, 0, "");
    grid.SetTextMatrix(totalRow, 1, labels.Next());
    grid.SetTextMatrix(totalRow, 2, ReportNumber(amountSum, pattern));
    for (int j = 0; j < stepCount; ++j) {
        const int c = kFirstStepCol + 2 * j;
        // The last entry's running load is the total. This must wait until the entries are done,
        // since in a sheet by load it overwrites the figure they were worked out from.
        grid.SetTextMatrix(totalRow, c,
                           n >= 1 ? FormatByDecimalCode(ShownNumber(grid, totalRow - 1, c + 1), totalsCode) : "");
    }
    BottomLine(grid, totalRow, 0, lastCol);
    LeftLine(grid, kFirstStepCol, 0, totalRow);
    // These lines begin at row 1 because the heading in row 0 spans all the steps.
    for (int c = kFirstStepCol + 2; c < cols; c += 2) LeftLine(grid, c, 1, totalRow);

    FinishReport(grid);
    grid.SetRow(2);
    grid.SetCol(1);
}

// Returns an empty text when the settings pass. Only those of the chosen kind are checked: a sheet
// per head may hold any total, and one by load any head count or percentage.
std::string FeedingSettingsMessage(const std::string& rptBy, double numCows, double percent, double total,
                                   double step, double numSteps) {
    const auto whole = [](double v, double low, double high) {
        return std::isfinite(v) && v >= low && v <= high;
    };
    constexpr double kMaxWhole = std::numeric_limits<int16_t>::max();
    int failed = 0;
    if (rptBy == "Cow") {
        if (!whole(numCows, 1, kMaxWhole))
            failed = 1;
        else if (!(std::isfinite(percent) && percent > 0))
            failed = 2;
    } else if (!(std::isfinite(total) && total > 0 && total <= std::numeric_limits<float>::max())) {
        failed = 3;
    }
    // A step below 1 is refused; FeedingSheetSteps can raise its first value only with a step
    // above 0.
    if (failed == 0 && !whole(step, 1, kMaxWhole)) failed = 4;
    if (failed == 0 && !whole(numSteps, 1, kMaxFeedingSteps)) failed = 5;
    if (failed == 0) return "";
    ReportLabels messages("feedcheck");
    // The messages stand in the order of the failure numbers: 4 skips three and returns the
    // fourth.
    for (int k = 1; k < failed; ++k) messages.Skip();
    return messages.Next();
}
