// The fatty acid tables. Views 0 to 5, one row per ration feed and the diet's total row, one column
// per fatty acid and the row's total: intake (0), degraded in the rumen (1), flow to the intestine
// (2), digested in the intestine (3), not digested (4) and intestinal digestibility in percent (5).
// View 6 sums up the diet: one row per fatty acid, one column per quantity of views 0 to 5.
// Amounts are grams per day whatever the session's units.
#include <array>

#include "records/globals.h"
#include "reports/ration_tables.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"

namespace {

constexpr int kSummaryView = 6;
constexpr int kDigestibilityView = 5;

// The quantities of one fatty acid: I intake, R degraded, P to the intestine, G digested,
// N not digested, Q digestibility.
struct FattyAcid {
    float I, R, P, G, N, Q;
};

FattyAcid Quantities(float intake, float degraded, float escaped, float biohydrogenated, float digested) {
    FattyAcid a{};
    a.I = intake;
    a.R = degraded;
    a.P = escaped + biohydrogenated;
    a.G = digested;
    a.N = a.P - a.G;
    a.Q = a.P != 0 ? a.G / a.P * 100 : 0;
    return a;
}

FattyAcid FeedAcid(const FeedResult& f, int k) {
    return Quantities(f.DietFA[k], f.RDFA[k], f.REFA[k], f.DFA[k], f.DigFA[k]);
}

FattyAcid DietAcid(const DietResult& d, int k) {
    return Quantities(d.SumOfDietFA[k], d.SumOfRDFA[k], d.SumOfREFA[k], d.SumOfDFA[k], d.SumOfDigFA[k]);
}

float ByView(const FattyAcid& a, int view) {
    switch (view) {
        case 0:
            return a.I;
        case 1:
            return a.R;
        case 2:
            return a.P;
        case 3:
            return a.G;
        case 4:
            return a.N;
        default:
            return a.Q;
    }
}

// One row of views 0 to 5: the ten fatty acids, then the row's total (in view 5 the digestibility
// of the row's whole flow).
template <typename AcidOf>
void WriteAcidRow(Grid& grid, int row, int view, AcidOf acidOf) {
    float sum = 0, digested = 0;
    for (int k = 0; k < kFattyAcids; ++k) {
        const FattyAcid a = acidOf(k);
        if (view == kDigestibilityView) {
            grid.SetTextMatrix(row, k + 1, FormatFixed(a.Q, 0));
            sum += a.P;
            digested += a.G;
        } else {
            const float v = ByView(a, view);
            grid.SetTextMatrix(row, k + 1, FormatFixed(v, 2));
            sum += v;
        }
    }
    if (view == kDigestibilityView)
        grid.SetTextMatrix(row, kFattyAcids + 1, FormatFixed(sum != 0 ? digested / sum * 100 : 0, 0));
    else
        grid.SetTextMatrix(row, kFattyAcids + 1, FormatFixed(sum, 2));
}

}  // namespace

void BuildFattyAcidReport() {
    const int view = g::RptViewIndex;
    const int n = RationFeedCount();
    // The summary is a table of the diet's acids; the other views one of the ration's feeds.
    const bool summary = view == kSummaryView;
    Grid& grid = summary ? StartReport(14, 3, 7, 1) : StartReport(n + 3, 2, 12, 1);

    std::string viewName = ReportViewName(view);
    if (view < 0 || view > kSummaryView) SubscriptOutOfRange();  // the tables have seven views
    if (view == kDigestibilityView)
        viewName += " ( " + g::MetricUnitLabels(24) + ReportViewName(2) + ")";
    else if (view != kSummaryView)
        viewName += " (" + g::MetricUnitLabels(13) + ")";
    const std::string title = ReportBeingBuilt().title + " - " + viewName;

    ReportLabels labels("fa");
    if (summary) {
        grid.SetTextMatrix(0, 1, title);
        if (PrintingReport()) grid.SetRowHidden(0, true);
        SpanText(grid, 0, 1, 6);
        for (int col = 1; col <= 6; ++col) grid.SetTextMatrix(1, col, ReportViewName(col - 1));
        for (int col = 1; col <= 5; ++col) grid.SetTextMatrix(2, col, g::MetricUnitLabels(13));
        grid.SetTextMatrix(2, 6, labels.Next());
        for (int row = 3; row <= 12; ++row) grid.SetTextMatrix(row, 0, labels.Next());
        labels.Skip();  // the heading of the row-total column belongs to the per-feed views
    } else {
        WriteSpanned(grid, 0, 1, 11, title);
        if (PrintingReport()) grid.SetRowHidden(0, true);
        labels.Skip();  // the digestibility heading belongs to the summary
        for (int col = 1; col <= 11; ++col) grid.SetTextMatrix(1, col, labels.Next());
        for (int i = 1; i <= n; ++i) grid.SetTextMatrix(i + 1, 0, RationFeedName(i, 25, true));
    }
    const int last = grid.Rows() - 1, lastCol = grid.Cols() - 1;
    grid.SetTextMatrix(last, 0, labels.Next());

    AlignColumns(grid, {0});
    grid.SetCellAlignment(0, 1, 0, lastCol, AlignCenterCenter);
    MergeRows(grid, {0});

    const DietResult& d = RationDietResult();
    if (view == kSummaryView) {
        std::array<float, 5> sums{};
        for (int k = 0; k < kFattyAcids; ++k) {
            const FattyAcid a = DietAcid(d, k);
            for (int q = 0; q < 5; ++q) {
                const float v = ByView(a, q);
                grid.SetTextMatrix(k + 3, q + 1, FormatFixed(v, 2));
                sums[static_cast<std::size_t>(q)] += v;
            }
            grid.SetTextMatrix(k + 3, 6, FormatFixed(a.Q, 0));
        }
        for (int q = 0; q < 5; ++q)
            grid.SetTextMatrix(last, q + 1, FormatFixed(sums[static_cast<std::size_t>(q)], 2));
        grid.SetTextMatrix(last, 6, FormatFixed(sums[2] != 0 ? sums[3] / sums[2] * 100 : 0, 0));
    } else {
        for (int i = 1; i <= n; ++i) {
            const FeedResult& f = RationFeedResult(i);
            WriteAcidRow(grid, i + 1, view, [&](int k) { return FeedAcid(f, k); });
        }
        WriteAcidRow(grid, last, view, [&](int k) { return DietAcid(d, k); });
    }

    BottomLine(grid, grid.FrozenRows() - 1, 0, lastCol);
    BottomLine(grid, last - 1, 0, lastCol);
    LeftLine(grid, 1, 0, last);
    if (view != kSummaryView) LeftLine(grid, lastCol, 0, last);
    FinishReport(grid);
}
