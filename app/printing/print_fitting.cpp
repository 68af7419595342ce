/*
 * Compares grid widths with the page body in twips and reduces the font where a grid is too wide.
 * The header and footer measurement builds on this: it fills the job's section grid with the text,
 * fits it and derives the lines to reserve. It therefore has to run while that grid holds no table
 * that is still needed.
 */
#include "printing/print_fitting.h"

#include <cmath>
#include <vector>

#include "platform/grid_kit.h"
#include "platform/print_document.h"
#include "platform/run_time_error.h"
#include "printing/print_job.h"
#include "records/globals.h"
#include "shell/grid_helpers.h"

namespace {

constexpr float kSmallestFitSize = 6;

}  // namespace

int AvailableWidth(const PrintDocument& document) {
    return document.Setup.BodyWidth();
}

int ShownGridWidth(const Grid& grid) {
    int width = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.ColHidden(c)) width += grid.ColWidth(c);
    return width;
}

int FitGridToPageWidth(Grid& grid, int available) {
    // Holds the last accepted size, to go back to when a step fails. A grid of 9 points that stays
    // too wide passes 8, 7 and 6; the try at 5 is undone and the result is 7 at 6 points.
    float lastGood = grid.Font().Size;
    try {
        int width = ShownGridWidth(grid);
        while (width > available) {
            grid.SetFontSize(grid.Font().Size - 1);
            const float size = grid.Font().Size;
            // An unchanged size means the font goes no smaller; without this test the loop would
            // not end.
            if (size == lastGood || size < kSmallestFitSize) {
                grid.SetFontSize(lastGood);
                return 7;
            }
            lastGood = size;
            if (grid.Rows() > 0 && grid.Cols() > 0)
                grid.SetCellFontSize(0, 0, grid.Rows() - 1, grid.Cols() - 1, size);
            // The columns must follow the smaller font before they are summed, or the loop would
            // test the old width.
            AutoSizeGrid(grid);
            width = ShownGridWidth(grid);
        }
    } catch (const RunTimeError&) {
        // What was reached stands; a grid that failed to shrink counts as not fitting.
        return 7;
    }
    return 6;
}

// Widths of 3000, 4000 and 5000 with 8000 available sum to 12000 at column 2, so the result is 1.
// When all fit, the result is one past the last index.
int LastFittingColumn(const Grid& grid, int available) {
    long long sum = 0;
    for (int c = 0; c < grid.Cols(); ++c) {
        sum += grid.ColWidth(c);
        if (sum > available) return c - 1;
    }
    return grid.Cols();
}

int PrintHeaderFooterText(PrintJob& job, const std::string& text, const std::string& which) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    // The rest after the last LF counts as a line even when empty: "" gives one line and "a\nb\n"
    // gives three.
    lines.push_back(text.substr(start));
    const int n = static_cast<int>(lines.size());

    Grid& grid = job.SectionGrid();
    InitGrid(grid);
    grid.SetRows(n);
    grid.SetCols(1);
    grid.SetFontName(g::Prefs.RptFontName());
    grid.SetFontSize(static_cast<float>(g::Prefs.RptFontSize()));
    for (int i = 0; i < n; ++i) grid.SetTextMatrix(i, 0, lines[static_cast<size_t>(i)]);
    AutoSizeGrid(grid);
    const int fit = FitGridToPageWidth(grid, AvailableWidth(job.Document));

    const int size = static_cast<int>(std::lround(grid.Font().Size));
    if (which == "header")
        job.HeaderFontSize = size;
    else
        job.FooterFontSize = size;
    return fit == 7 ? 2 * n : n;
}
