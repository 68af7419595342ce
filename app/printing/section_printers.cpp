/*
 * Builds the titles of printed sections, fills a grid with the ration's feeds and amounts, and
 * prints a wide feeding sheet in several column blocks. The title functions return text and draw
 * nothing. The table builder leaves a finished grid to its caller, while the split renders
 * straight into the job's document, hiding and showing columns of the job's section grid between
 * renders.
 */
#include "printing/section_printers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "model/ration_amounts.h"
#include "platform/numbers.h"
#include "printing/print_fitting.h"
#include "printing/print_job.h"
#include "records/globals.h"
#include "shell/grid_helpers.h"
#include "store/dictionary_texts.h"

// ----- Titles ------------------------------------------------------------------------------------

std::string ReportSectionTitle(int16_t report, int16_t view) {
    const ReportDef& def = g::ReportDefs(report);
    const std::string& t = def.title;
    // A view number outside the list, negative ones included, gives an empty name, and the title
    // is then returned alone.
    const std::string v = view >= 0 && view < static_cast<int>(def.views.size())
                              ? def.views[static_cast<size_t>(view)]
                              : std::string();
    const std::string& k = def.key;
    if (v.empty()) return t;
    // A view that is itself a percentage takes no unit label; its sign is printed once, as the
    // document prints the header as it stands.
    if (v.front() == '%') return t + " - " + v;
    if (k == "protpools" || k == "carbpools") {
        if (view == 2) {
            const UnitLabels& units =
                g::CurrentSession.Metric == 6 ? g::MetricUnitLabels : g::ImperialUnitLabels;
            return t + " - " + v + " (" + units(10) + ")";
        }
        return t + " - " + v;
    }
    if (k == "fa") {
        if (view == 5) {
            const std::string view2 = def.views.size() > 2 ? def.views[2] : std::string();
            // The digestibility: a percentage of the flow to the intestine, as the results view
            // titles it.
            return t + " - " + v + " ( " + g::MetricUnitLabels(24) + view2 + ")";
        }
        if (view == 6) return t + " - " + v;
        return t + " - " + v + " (" + g::MetricUnitLabels(13) + ")";
    }
    if (k == "batchmix" && view == 2) return t;
    return t + " - " + v;
}

std::string FeedSectionTitle(const PrintJob& job, const std::string& screenKey, int16_t feed) {
    const std::string tail = job.Label(6) + " - " + g::RationBank.Feeds(feed).Name;
    if (screenKey == "qe") return tail;
    std::string key = screenKey;
    // The C function toupper is defined for unsigned char values and EOF, so each char is
    // converted before the call; a negative one would be undefined.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return key + " " + tail;
}

std::string FeedbankSectionTitle(const PrintJob& job, int16_t feedbank, int16_t tableIndex) {
    const bool ration = feedbank == g::Feedbanks.LBound();
    const std::string& name = ration ? g::RationBank.Name : g::Feedbanks(feedbank).Name;
    const std::string& label = job.Label(ration ? 7 : 8);
    return name + " " + label + " " + g::FBDataTypes(tableIndex).tab;
}

// ----- The ration's table -------------------------------------------------------------------------

void BuildRationTableForPrint(Grid& grid) {
    const int n = std::max(0, static_cast<int>(g::RationBank.NumberFeeds));
    InitGrid(grid);
    grid.SetFontName(g::Prefs.RptFontName());
    grid.SetFontSize(static_cast<float>(g::Prefs.RptFontSize()));
    grid.SetGridLines(GridLinesNone);
    grid.SetGridLinesFixed(GridLinesNone);
    grid.SetBorderStyle(BorderSingle);
    grid.SetCols(2);
    grid.SetRows(n + 1);
    grid.SetFixedRows(1);

    // The ration window's headings over its name and amount columns.
    const TextList<LabelText> labels = DictionaryLabels(6);
    for (int c = 0; c < 2; ++c)
        if (c + 1 <= labels.UBound()) grid.SetTextMatrix(0, c, labels(c + 1).GrdLbl);
    const std::string& format = g::Prefs.FormatFeeds();
    for (int i = 1; i <= n; ++i) {
        const FeedValues& values = g::RationBank.Values(i);
        grid.SetTextMatrix(i, 0, RationGridName(g::RationBank.Feeds(i).Name));
        grid.SetTextMatrix(
            i, 1,
            FormatNumber(ShownRationAmount(values.WeightFed, values.DryMatter, g::CurrentSession), format));
    }
    grid.SetColAlignment(0, AlignLeftCenter);
    grid.SetColAlignment(1, AlignRightCenter);
    grid.SetCellAlignment(0, 0, 0, 1, AlignCenterCenter);
    grid.SetCellFontBold(0, 0, 0, 1, true);

    // AutoSize works on widths or heights by the mode set, so the grid's own mode is kept here and
    // put back after both passes.
    const int mode = grid.AutoSizeMode();
    grid.SetAutoSizeMode(AutoSizeColWidth);
    grid.AutoSize(0, 1, 500);
    grid.SetAutoSizeMode(AutoSizeRowHeight);
    grid.AutoSize(0, 1);
    grid.SetAutoSizeMode(mode);
    grid.SetCellBorder(0, 0, 0, 1, ColorBlack, -1, -1, -1, 1, 0, 0);
}

// ----- The feeding sheet's split ------------------------------------------------------------------

int FeedingSheetBlockSteps(int lastFitting) {
    // (b - 3) / 2, halves to the even neighbour.
    return static_cast<int>(std::nearbyint((lastFitting - 3) / 2.0));
}

bool PrintFeedingSheetSplit(PrintJob& job) {
    Grid& grid = job.SectionGrid();
    PrintDocument& doc = job.Document;
    if (grid.Cols() < 3) return false;
    // When column 10 is the last to fit, (10 - 3) / 2 is 3.5, which rounds to 4 steps, and a block
    // spans columns 3 to 10.
    const int steps = FeedingSheetBlockSteps(LastFittingColumn(grid, AvailableWidth(doc)));
    if (steps == g::FeedingSheet.NumSteps) return false;
    // Too narrow for the lead columns and one step: the blocks would never move on.
    if (steps <= 0) return false;

    const int lastCol = grid.Cols() - 1;
    // Takes every row to be as high as row 0. The cast comes before the product, so the
    // multiplication is done in long long and not in int.
    const long long blockHeight =
        static_cast<long long>(grid.Rows() > 0 ? grid.RowHeight(0) : 0) * grid.Rows();
    // Each step takes two columns, from column 3 on. With 4 steps and a last column of 14, the
    // passes show columns 3 to 10, then 11 to 14, and k ends at 19.
    for (int k = 3;;) {
        // Hiding everything first clears the previous block; columns 1 and 2 then come back beside
        // each new one. The grid is left showing the last block.
        grid.SetColHidden(-1, true);
        grid.SetColHidden(1, false);
        grid.SetColHidden(2, false);
        for (int c = k; c <= k + 2 * steps - 1 && c <= lastCol; ++c) grid.SetColHidden(c, false);
        k += 2 * steps;
        doc.RenderGrid(grid);
        doc.Paragraph("");
        if (k > lastCol) break;
        // Tested after the break, so the last block is not followed by a new, empty page.
        if (blockHeight > doc.Setup.PageHeight() - doc.CurrentY() - doc.Setup.MarginBottom) doc.NewPage();
    }
    return true;
}
