/*
 * Supplies the layouts and fills with their labels and hints, with number cells that can be read
 * back, and with lines, fonts and column widths. A fill makes one FeedCells on its grid, puts the
 * stored values, reads the rounded texts back through Shown to derive further cells, and then
 * applies the value area's style. Column fitting comes after all of that, because it measures the
 * finished texts in their final fonts.
 */
#include "feeds/feed_grid_cells.h"

#include "platform/colors.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/fonts_colours.h"

namespace feedgrid {

FeedLabels::FeedLabels(int16_t grdIndx, int keep) {
    const TextList<LabelText> rows = DictionaryLabels(kFeedFrmIndx, grdIndx);
    // Entry 0 is the first row read, whatever the list's lower bound, and copying stops at keep
    // entries.
    for (int i = rows.LBound(); i <= rows.UBound() && static_cast<int>(entries_.size()) < keep; ++i)
        entries_.push_back(rows(i));
}

// Returns a reference, so an index outside the entries gets a static empty string that outlives
// the call.
const std::string& FeedLabels::L(int k) const {
    static const std::string none;
    return k >= 0 && k < static_cast<int>(entries_.size()) ? entries_[static_cast<size_t>(k)].GrdLbl : none;
}

const std::string& FeedLabels::S(int k) const {
    static const std::string none;
    return k >= 0 && k < static_cast<int>(entries_.size()) ? entries_[static_cast<size_t>(k)].sbrmsg : none;
}

void PaintReadOnly(Grid& grid, std::initializer_list<Cells> ranges) {
    for (const Cells& c : ranges) grid.PaintCells(c.Row1, c.Col1, c.Row2, c.Col2, CellRole::ReadOnly);
}

void MakeBold(Grid& grid, std::initializer_list<Cells> ranges) {
    for (const Cells& c : ranges) grid.SetCellFontBold(c.Row1, c.Col1, c.Row2, c.Col2, true);
}

void LineBelow(Grid& grid, const Cells& c) {
    grid.SetCellBorder(c.Row1, c.Col1, c.Row2, c.Col2, ColorBlack, -1, -1, -1, 1, -1, 1);
}

void LineLeft(Grid& grid, const Cells& c) {
    grid.SetCellBorder(c.Row1, c.Col1, c.Row2, c.Col2, ColorBlack, 1, -1, -1, -1, 1, -1);
}

void AlignAll(Grid& grid, int align) {
    if (grid.Rows() > 0 && grid.Cols() > 0)
        grid.SetCellAlignment(0, 0, grid.Rows() - 1, grid.Cols() - 1, align);
}

FeedCells::FeedCells(Grid& grid) : grid_(grid), format_(g::Prefs.FormatFeeds()) {}

void FeedCells::Put(int row, int col, float value) {
    grid_.SetTextMatrix(row, col, FormatNumber(value, format_));
}

void FeedCells::Put(int row, int col, double value) {
    grid_.SetTextMatrix(row, col, FormatNumber(value, format_));
}

void FeedCells::PutText(int row, int col, const std::string& text) {
    grid_.SetTextMatrix(row, col, text);
}

// Gives the rounded value: in a format with one decimal, 12.34 put in a cell comes back as 12.3.
float FeedCells::Shown(int row, int col) const {
    return ParseSingle(grid_.TextMatrix(row, col));
}

void AutoSizeFeedGrid(Grid& grid) {
    // Room beside a text over several columns, as the kit leaves beside any text (twips).
    constexpr int kSpanPadding = 120;
    AutoSizeGrid(grid);
    for (const CellRange& span : grid.MergedRanges()) {
        if (span.Col1 == span.Col2) continue;
        // A text of 1500 twips needs 1620; if the span's shown columns total 1400 and the first is
        // 700 wide, that one becomes 920. Hidden columns add no width and are not widened.
        const int needed = grid.Metrics().TextWidth(grid.TextMatrix(span.Row1, span.Col1),
                                                    grid.CellFont(span.Row1, span.Col1)) +
                           kSpanPadding;
        int have = 0, first = -1;
        for (int c = span.Col1; c <= span.Col2; ++c) {
            if (grid.ColHidden(c)) continue;
            have += grid.ColWidth(c);
            if (first < 0) first = c;
        }
        if (first >= 0 && needed > have) grid.SetColWidth(first, grid.ColWidth(first) + needed - have);
    }
}

void ApplyValueAreaStyle(Grid& grid) {
    // A tab key without a layout leaves no value cells, and the range would then end before it
    // starts.
    if (grid.Rows() <= grid.FixedRows() || grid.Cols() <= grid.FixedCols()) return;
    ApplyCellFontStyle(grid.Tag(), grid, grid.FixedRows(), grid.FixedCols(), grid.Rows() - 1,
                       grid.Cols() - 1);
}

float ShownVitamin(float stored) {
    // A stored 2205 per kg shows as 1000 per lb.
    return g::CurrentSession.Metric == kYes ? stored : static_cast<float>(stored / 2.205);
}

}  // namespace feedgrid
