// The batch-mix sheet: how much of each entry goes into one batch, rounded the way the entry's
// rounding code asks, with the running load and the batch total as the loader reads them off the
// scale (the shown numbers added), and the nutrient profile of the mix the entries' feeds make up.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "records/globals.h"
#include "reports/column_groups.h"
#include "reports/diet_sheets.h"
#include "reports/report_cells.h"
#include "reports/report_numbers.h"
#include "reports/report_state.h"
#include "reports/sheet_cells.h"

namespace {

constexpr int kCols = 11;
constexpr int kProfileCol = 5;

// The mix of the entries' ration feeds at their ration amounts, in sheet order.
FeedBank BatchMixRecord(const std::vector<int32_t>& feeds) {
    FeedBank record;
    record.FBType = "BM";
    record.Custom = kYes;
    record.ResizeFeeds(static_cast<int>(feeds.size()));
    for (int i = 1; i <= record.NumberFeeds; ++i) {
        const int32_t k = feeds[static_cast<std::size_t>(i - 1)];
        record.Feeds(i) = g::RationBank.Feeds(k);
        record.Values(i) = g::RationBank.Values(k);
    }
    return record;
}

// The profile of the entries' feeds, from their own model run; the results held before are held
// again after it, bit for bit. The escape protein of the mix leaves out the unavailable pool.
void FillBatchMixProfile(const std::vector<int32_t>& feeds) {
    HeldResults held;
    float escapedAndTotal = 0;
    for (const int32_t k : feeds) {
        const FeedResult& f = RationFeedResult(k);
        escapedAndTotal += f.RETP + f.REPC;
    }
    FeedBank record = BatchMixRecord(feeds);
    DoCalc(record);
    DietResult diet = g::DietResult;
    diet.SumOfRETP = escapedAndTotal;
    diet.SumOfREPC = 0;
    const auto feedResult = [](int i) -> const FeedResult& {
        static const FeedResult none{};
        return i >= g::FeedResults.LBound() && i <= g::FeedResults.UBound() ? g::FeedResults(i) : none;
    };
    FillNutrientProfile(record, diet, feedResult, 0, kProfileCol);
}

}  // namespace

void BuildBatchMixSheet() {
    Grid& grid = ReportGrid();
    const BatchSheet& sheet = g::BatchMixSheet;
    const std::string pattern = g::Prefs.FormatFeeds();
    const std::vector<int32_t> entryFeeds = ResolvedSheetEntries(sheet);
    const int n = static_cast<int>(entryFeeds.size());
    std::vector<int32_t> feeds;  // the feeds of the entries still in the ration
    float amountSum = 0;
    for (int i = 1; i <= n; ++i)
        if (entryFeeds[static_cast<std::size_t>(i - 1)] != 0) {
            feeds.push_back(entryFeeds[static_cast<std::size_t>(i - 1)]);
            amountSum += SheetAmount(sheet.Entries(i).Amount);
        }
    const float total = SheetTotal(sheet.TotAmt);
    const std::string& unit = UnitText(9);
    const ReportDef& def = ReportBeingBuilt();

    ReportLabels labels("batchmix");
    const std::string& batchLabel = labels.Next();
    if (!PrintingReport() && g::RptHeadGrid) {
        Grid& head = *g::RptHeadGrid;
        RequireHeadGridShape(head);
        head.SetFixedCols(1);
        head.SetTextMatrix(1, 0, batchLabel);
        head.SetTextMatrix(1, 3, ReportNumber(total, pattern));
        head.SetTextMatrix(0, 7, ReportViewName(0));
        head.SetTextMatrix(1, 7, ReportViewName(1));
        head.SetTextMatrix(0, 8, ReportViewName(2));
        head.SetTextMatrix(1, 8, ReportViewName(3));
        for (int col : {1, 2, 4, 5}) head.SetColHidden(col, true);
        head.SetColHidden(3, false);
        for (int col : {6, 7, 8}) head.SetColHidden(col, def.show != 0);
        AutoSizeGrid(head);
    }

    grid.Clear(ClearEverything);
    grid.SetMergeCells(MergeSpill);
    grid.SetRows(n >= 1 ? n + 2 : 3);
    grid.SetFixedRows(1);
    grid.SetCols(kCols);
    grid.SetColHidden(0, true);
    grid.SetFrozenCols(0);
    grid.SetTextMatrix(0, 0, "");
    grid.SetTextMatrix(0, 1, labels.Next());
    grid.SetTextMatrix(0, 2, labels.Next());
    grid.SetTextMatrix(0, 3, labels.Next() + " " + unit);
    grid.SetTextMatrix(0, 4, labels.Next() + " " + unit);
    grid.SetColAlignment(-1, AlignRightCenter);
    grid.SetColAlignment(1, AlignLeftCenter);
    grid.SetCellFontBold(0, 0, 0, kCols - 1, true);

    const std::string& totalLabel = labels.Next();
    const std::string& goneLabel = labels.Next();
    int16_t totalsCode = -20;
    float running = 0;
    const int shares = static_cast<int>(feeds.size());
    if (n < 1) grid.SetTextMatrix(1, 1, "");
    for (int i = 1; i <= n; ++i) {
        const SheetEntry& entry = sheet.Entries(i);
        grid.SetTextMatrix(i, 0, std::to_string(i));
        grid.SetTextMatrix(i, 1, TrimBlanks(entry.Name));
        if (entryFeeds[static_cast<std::size_t>(i - 1)] == 0) {
            // Its feed has left the ration: listed, so that it can be deleted, and counted in nothing.
            grid.SetTextMatrix(i, 2, goneLabel);
            continue;
        }
        const float share = amountSum > 0 ? SheetAmount(entry.Amount) / amountSum * 100.0f
                                          : 100.0f / static_cast<float>(shares);
        grid.SetTextMatrix(i, 2, ReportNumber(share, pattern));
        grid.SetTextMatrix(i, 3, FormatByDecimalCode(SheetAmount(total * share / 100.0f), entry.Decimals));
        running = SheetAmount(running + ShownNumber(grid, i, 3));
        grid.SetTextMatrix(i, 4, FormatByDecimalCode(running, entry.Decimals));
        totalsCode = std::max(totalsCode, entry.Decimals);
    }

    BottomLine(grid, 0, 0, kCols - 1);
    const int totalRow = n >= 1 ? n + 1 : 2;
    BottomLine(grid, totalRow - 1, 0, 4);
    grid.SetTextMatrix(totalRow, 0, "");
    grid.SetTextMatrix(totalRow, 1, totalLabel);
    grid.SetTextMatrix(totalRow, 2, ReportNumber(100.0f, pattern));
    grid.SetTextMatrix(totalRow, 3, shares >= 1 ? FormatByDecimalCode(running, totalsCode) : "");
    BottomLine(grid, grid.Rows() - 1, 0, 4);
    LeftLine(grid, 3, 0, grid.Rows() - 1);

    // A sheet without feeds has no mix to profile; a print of neither group needs none.
    if (!(PrintingReport() && g::RptViewIndex == 3)) {
        grid.SetRowHidden(-1, false);
        if (shares >= 1) {
            FillBatchMixProfile(feeds);
            LeftLine(grid, kProfileCol, 0, grid.Rows() - 1);
            LeftLine(grid, kProfileCol + 3, 0, grid.Rows() - 1);
        }
    }

    FinishReport(grid);
    grid.SetRow(1);
    grid.SetCol(0);
    ShowColumnGroups(grid, g::RptViewIndex, kProfileCol);
}
