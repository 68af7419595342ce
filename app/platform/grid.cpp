/*
 * Holds a table of cells with their formats, sizes, borders, merges and outline, and works out how
 * each cell is shown. The lasting data sits in s_; Changed, called after writes to it, marks the
 * caches stale and tells the observer. Row visibility and merged spans are caches, rebuilt by
 * ComputeCaches when RowDisplayed, MergedSpan or MergedRanges next needs them. Sizes are in twips
 * and rest on text measures from a GridMetrics object. When row or column counts change,
 * ClampCurrent brings the current cell and the scroll position back into the grid.
 */
#include "platform/grid.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace {

// Cell padding in twips: 4 pixels left and right (the view's text margin and grid line), 2 above
// and below.
constexpr int kPadX = 60;
constexpr int kPadY = 30;
// A check box or picture: 16 pixels and a 2-pixel gap.
constexpr int kPictureSize = 240;
constexpr int kPictureGap = 30;
// A pixel kept back when a text is broken into lines.
constexpr int kWrapMargin = 15;

// Created on first use, so a grid built during static initialization finds it ready. The reference
// lets SetDefaultMetrics replace the pointer in place.
std::shared_ptr<const GridMetrics>& DefaultMetrics() {
    static std::shared_ptr<const GridMetrics> metrics = std::make_shared<EstimatedGridMetrics>();
    return metrics;
}

// Counts UTF-8 characters by leaving out continuation bytes, whose top two bits are 10: a two-byte
// "é" counts once.
int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// Splits at line feeds and drops carriage returns, so "a\r\nb" gives "a" and "b". The last piece
// is added even when empty: "" gives one empty line and "a\n" gives two lines, so callers can
// count on at least one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (ch != '\r') {
            line += ch;
        }
    }
    lines.push_back(line);
    return lines;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void Grid::ThrowBadIndex() {
    throw RunTimeError(errSubscriptOutOfRange, "Subscript out of range");
}

// A point is 20 twips, and a character is taken as 0.55 of the font size, or 0.6 in bold. Five
// characters at 10 points give 5 * 110 = 550 twips, in bold 600.
int EstimatedGridMetrics::TextWidth(const std::string& text, const GridFont& font) const {
    const double perChar = font.Size * 20.0 * (font.Bold ? 0.6 : 0.55);
    return static_cast<int>(std::lround(CodePoints(text) * perChar));
}

// At 10 points a line is 10 * 20 * 1.25 = 250 twips high.
int EstimatedGridMetrics::LineHeight(const GridFont& font) const {
    return static_cast<int>(std::lround(font.Size * 20.0 * 1.25));
}

// Takes its own share of the default metrics as they are now. Serial numbers start at 1 and grow
// with each grid made this way.
Grid::Grid() : metrics_(DefaultMetrics()) {
    static uint64_t made = 0;
    serial_ = ++made;
}

Grid::~Grid() {
    if (editing_) SetEditing(false);
}

// Grids already made keep the metrics they hold; the new default reaches grids made later and
// those passed null in SetMetrics. Null here brings back the estimate, so the default is never
// empty.
void Grid::SetDefaultMetrics(std::shared_ptr<const GridMetrics> metrics) {
    DefaultMetrics() = metrics ? std::move(metrics) : std::make_shared<EstimatedGridMetrics>();
}

std::shared_ptr<const GridMetrics> Grid::DefaultGridMetrics() {
    return DefaultMetrics();
}

// metrics_ must never be null, because Metrics() dereferences it without a test. New metrics
// change text widths and with them the spilled spans, hence Changed.
void Grid::SetMetrics(std::shared_ptr<const GridMetrics> metrics) {
    metrics_ = metrics ? std::move(metrics) : DefaultMetrics();
    Changed();
}

const GridMetrics& Grid::Metrics() const {
    return *metrics_;
}

// The caches are marked before the observer is called, so an observer that reads the grid at once
// gets fresh spans and visibility.
void Grid::Changed() {
    cacheDirty_ = true;
    if (observer_) observer_->GridChanged();
}

void Grid::CheckCell(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) ThrowBadIndex();
}

// The corners may come in any order: (3, 2) to (1, 5) becomes rows 1 to 3, columns 2 to 5. Testing
// the lowest and highest values is enough to cover all four. An index of -1 does not stand for all
// rows here; it throws.
CellRange Grid::NormalizeRange(int row1, int col1, int row2, int col2) const {
    CellRange r{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
    if (r.Row1 < 0 || r.Col1 < 0 || r.Row2 >= Rows() || r.Col2 >= Cols()) ThrowBadIndex();
    return r;
}

// The range is checked before f touches a cell, so a bad index changes nothing. Changed runs once
// for the whole range, not once for each cell.
template <class F>
void Grid::ForRange(int row1, int col1, int row2, int col2, F f) {
    const CellRange r = NormalizeRange(row1, col1, row2, col2);
    for (int i = r.Row1; i <= r.Row2; ++i)
        for (int j = r.Col1; j <= r.Col2; ++j) f(s_.RowList[i].Cells[j]);
    Changed();
}

// ----- Structure ------------------------------------------------------------------------------

void Grid::SetRows(int rows) {
    if (rows < 0) ThrowBadIndex();
    // Closed before the resize, while the edited cell still exists.
    if (editing_ && editRow_ >= rows) CloseEditorSilently();
    // Added rows are copies of this one, so they start with as many cells as the grid has columns;
    // existing rows keep their contents.
    GridRow blank;
    blank.Cells.resize(s_.Cols);
    s_.RowList.resize(rows, blank);
    // Fixed rows are limited first, since frozen rows may use only what they leave. With 2 fixed
    // and 3 frozen rows, going down to 4 rows keeps 2 fixed and leaves 2 frozen.
    s_.FixedRows = std::min(s_.FixedRows, rows);
    s_.FrozenRows = std::min(s_.FrozenRows, rows - s_.FixedRows);
    ClampCurrent();
    Changed();
}

void Grid::SetCols(int cols) {
    if (cols < 0) ThrowBadIndex();
    if (editing_ && editCol_ >= cols) CloseEditorSilently();
    // Cols, ColList and the cells of each row must stay the same length, because the other methods
    // check an index against Cols() alone before using it on them.
    s_.Cols = cols;
    s_.ColList.resize(cols);
    for (auto& row : s_.RowList) row.Cells.resize(cols);
    s_.FixedCols = std::min(s_.FixedCols, cols);
    s_.FrozenCols = std::min(s_.FrozenCols, cols - s_.FixedCols);
    ClampCurrent();
    Changed();
}

void Grid::SetFixedRows(int n) {
    if (n < 0 || n > Rows()) ThrowBadIndex();
    // Read before FixedRows changes, since FirstScrollRow() moves with it; afterwards nothing
    // would tell whether the grid stood at its top.
    const bool atTop = s_.TopRow <= FirstScrollRow();
    s_.FixedRows = n;
    // Frozen rows follow the fixed ones, so more fixed rows can squeeze them out.
    s_.FrozenRows = std::min(s_.FrozenRows, Rows() - n);
    KeepAtStart(atTop, s_.LeftCol <= FirstScrollCol());
}

void Grid::SetFixedCols(int n) {
    if (n < 0 || n > Cols()) ThrowBadIndex();
    const bool atLeft = s_.LeftCol <= FirstScrollCol();
    s_.FixedCols = n;
    s_.FrozenCols = std::min(s_.FrozenCols, Cols() - n);
    KeepAtStart(s_.TopRow <= FirstScrollRow(), atLeft);
}

void Grid::SetFrozenRows(int n) {
    // Added in 64 bits, so that a very large n cannot overflow and slip past the test.
    if (n < 0 || int64_t{s_.FixedRows} + n > Rows()) ThrowBadIndex();
    const bool atTop = s_.TopRow <= FirstScrollRow();
    s_.FrozenRows = n;
    KeepAtStart(atTop, s_.LeftCol <= FirstScrollCol());
}

void Grid::SetFrozenCols(int n) {
    if (n < 0 || int64_t{s_.FixedCols} + n > Cols()) ThrowBadIndex();
    const bool atLeft = s_.LeftCol <= FirstScrollCol();
    s_.FrozenCols = n;
    KeepAtStart(s_.TopRow <= FirstScrollRow(), atLeft);
}

// A grid scrolled to its first rows (or columns) stays there when the fixed or frozen ones change:
// fewer of them would otherwise leave the rows they freed scrolled out of view above.
void Grid::KeepAtStart(bool atTop, bool atLeft) {
    if (atTop) s_.TopRow = FirstScrollRow();
    if (atLeft) s_.LeftCol = FirstScrollCol();
    ClampCurrent();
    Changed();
}

// Run after counts change, before Changed. It moves the current cell, the other end of the
// selection and the scroll position, and forgets an anchor row that is gone.
void Grid::ClampCurrent() {
    // With nothing to point at the position is -1. When all rows are fixed the lower bound drops
    // to 0, so the current cell may then sit in a fixed row: count 2, lo 2 and v 5 give 1.
    const auto clamp = [](int v, int lo, int count) {
        if (count <= 0) return -1;
        if (lo >= count) lo = 0;
        return std::clamp(v, lo, count - 1);
    };
    s_.Row = clamp(s_.Row, s_.FixedRows, Rows());
    s_.RowSel = clamp(s_.RowSel, s_.FixedRows, Rows());
    s_.Col = clamp(s_.Col, s_.FixedCols, Cols());
    s_.ColSel = clamp(s_.ColSel, s_.FixedCols, Cols());
    // std::clamp needs its lower bound not above its upper one. When no row is left to scroll,
    // FirstScrollRow() can lie past the last row, and the inner max keeps the bounds in order.
    s_.TopRow =
        Rows() == 0 ? 0 : std::clamp(s_.TopRow, FirstScrollRow(), std::max(FirstScrollRow(), Rows() - 1));
    s_.LeftCol =
        Cols() == 0 ? 0 : std::clamp(s_.LeftCol, FirstScrollCol(), std::max(FirstScrollCol(), Cols() - 1));
    if (anchorRow_ >= Rows()) anchorRow_ = -1;
}

// ----- Contents -------------------------------------------------------------------------------

const std::string& Grid::TextMatrix(int row, int col) const {
    // The returned reference points into the cell itself, so it must not be kept across a change
    // of the rows or columns.
    CheckCell(row, col);
    return s_.RowList[row].Cells[col].Text;
}

void Grid::SetTextMatrix(int row, int col, const std::string& text) {
    CheckCell(row, col);
    s_.RowList[row].Cells[col].Text = text;
    Changed();
}

void Grid::SetTextRange(int row1, int col1, int row2, int col2, const std::string& text) {
    ForRange(row1, col1, row2, col2, [&](GridCell& c) { c.Text = text; });
}

const std::string& Grid::CellData(int row, int col) const {
    CheckCell(row, col);
    return s_.RowList[row].Cells[col].Data;
}

// Does not call Changed: the observer is not told and the caches stay valid, as they do not depend
// on Data. The range form does notify, through ForRange.
void Grid::SetCellData(int row, int col, const std::string& data) {
    CheckCell(row, col);
    s_.RowList[row].Cells[col].Data = data;
}

void Grid::SetCellDataRange(int row1, int col1, int row2, int col2, const std::string& data) {
    ForRange(row1, col1, row2, col2, [&](GridCell& c) { c.Data = data; });
}

void Grid::Clear(int what) {
    // An empty grid has no valid corners: ClearRange would get -1 as its last row or column and
    // throw.
    if (Rows() == 0 || Cols() == 0) return;
    ClearRange(0, 0, Rows() - 1, Cols() - 1, what);
}

void Grid::ClearRange(int row1, int col1, int row2, int col2, int what) {
    // Clearing the text takes Data with it. Clearing the formatting swaps in a blank cell and
    // carries over just Text and Data, so role, check mark, picture, borders and colors go too.
    // For everything, the text is emptied first and the empty strings are carried over.
    ForRange(row1, col1, row2, col2, [&](GridCell& c) {
        if (what == ClearEverything || what == ClearText) {
            c.Text.clear();
            c.Data.clear();
        }
        if (what == ClearEverything || what == ClearFormatting) {
            GridCell blank;
            blank.Text = std::move(c.Text);
            blank.Data = std::move(c.Data);
            c = std::move(blank);
        }
    });
}

// ----- Hidden rows and columns, outline ---------------------------------------------------------

bool Grid::RowHidden(int row) const {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    return s_.RowList[row].State.Hidden;
}

void Grid::SetRowHidden(int row, bool hidden) {
    // Row -1 stands for all rows. It works in an empty grid too, where there is nothing to set.
    if (row == -1) {
        for (auto& r : s_.RowList) r.State.Hidden = hidden;
    } else {
        if (row < 0 || row >= Rows()) ThrowBadIndex();
        s_.RowList[row].State.Hidden = hidden;
    }
    Changed();
}

bool Grid::ColHidden(int col) const {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    return s_.ColList[col].Hidden;
}

void Grid::SetColHidden(int col, bool hidden) {
    if (col == -1) {
        for (auto& c : s_.ColList) c.Hidden = hidden;
    } else {
        if (col < 0 || col >= Cols()) ThrowBadIndex();
        s_.ColList[col].Hidden = hidden;
    }
    Changed();
}

// Unlike RowHidden, which gives the row's own flag, this also counts collapsed nodes above it. A
// row outside the grid is not displayed, rather than an error.
bool Grid::RowDisplayed(int row) const {
    if (row < 0 || row >= Rows()) return false;
    ComputeCaches();
    return displayed_[row] != 0;
}

int Grid::RowOutlineLevel(int row) const {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    return s_.RowList[row].State.OutlineLevel;
}

void Grid::SetRowOutlineLevel(int row, int level) {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    s_.RowList[row].State.OutlineLevel = level;
    Changed();
}

bool Grid::IsSubtotal(int row) const {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    return s_.RowList[row].State.Subtotal;
}

void Grid::SetIsSubtotal(int row, bool node) {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    s_.RowList[row].State.Subtotal = node;
    Changed();
}

bool Grid::IsCollapsed(int row) const {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    return s_.RowList[row].State.Collapsed;
}

// The flag is stored on any row but takes effect only while the row is a subtotal, as
// ComputeDisplayed looks at it just there.
void Grid::SetIsCollapsed(int row, bool collapsed) {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    s_.RowList[row].State.Collapsed = collapsed;
    Changed();
}

// Opens the nodes but leaves the Hidden flags, so a row hidden by itself stays hidden.
void Grid::ShowAllLevels() {
    for (auto& r : s_.RowList) r.State.Collapsed = false;
    Changed();
}

void Grid::SetOutlineBar(bool on) {
    s_.OutlineBar = on;
    Changed();
}

// The column is not checked; one outside the grid matches no cell when CellContentWidth adds room
// for the outline bar.
void Grid::SetOutlineCol(int col) {
    s_.OutlineCol = col;
    Changed();
}

// A click on a row that is no node is ignored without an error. An open edit is committed first,
// and when it is refused the node stays as it is.
void Grid::UserToggleOutline(int row) {
    if (row < 0 || row >= Rows() || !s_.RowList[row].State.Subtotal) return;
    if (editing_ && !CommitEdit()) return;
    SetIsCollapsed(row, !s_.RowList[row].State.Collapsed);
}

// ----- Geometry ---------------------------------------------------------------------------------

int Grid::DefaultRowHeight() const {
    return Metrics().LineHeight(s_.Font) + 2 * kPadY;
}

int Grid::ColWidth(int col) const {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    // A negative stored width means the default; 0 is a real width. SetColWidth turns negative
    // input into -1.
    const int w = s_.ColList[col].Width;
    return w < 0 ? DefaultColWidth() : w;
}

void Grid::SetColWidth(int col, int twips) {
    if (col == -1) {
        for (auto& c : s_.ColList) c.Width = twips < 0 ? -1 : twips;
    } else {
        if (col < 0 || col >= Cols()) ThrowBadIndex();
        s_.ColList[col].Width = twips < 0 ? -1 : twips;
    }
    Changed();
}

int Grid::RowHeight(int row) const {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    // As for widths, a negative stored height follows the default, so such rows grow or shrink
    // with the grid's font.
    const int h = s_.RowList[row].State.Height;
    return h < 0 ? DefaultRowHeight() : h;
}

void Grid::SetRowHeight(int row, int twips) {
    if (row == -1) {
        for (auto& r : s_.RowList) r.State.Height = twips < 0 ? -1 : twips;
    } else {
        if (row < 0 || row >= Rows()) ThrowBadIndex();
        s_.RowList[row].State.Height = twips < 0 ? -1 : twips;
    }
    Changed();
}

// Positions are summed without overflow; past the largest int they stay there.
int Grid::ColPos(int col) const {
    // A col equal to Cols() is allowed and gives the right edge of the last column, which
    // TotalWidth uses.
    if (col < 0 || col > Cols()) ThrowBadIndex();
    long long x = 0;
    for (int c = 0; c < col; ++c)
        if (!s_.ColList[c].Hidden) x += ColWidth(c);
    return static_cast<int>(std::min<long long>(x, INT_MAX));
}

int Grid::RowPos(int row) const {
    if (row < 0 || row > Rows()) ThrowBadIndex();
    long long y = 0;
    // Collapsed rows add no height. The sum runs from the top on each call, so its cost grows with
    // the row number.
    for (int r = 0; r < row; ++r)
        if (RowDisplayed(r)) y += RowHeight(r);
    return static_cast<int>(std::min<long long>(y, INT_MAX));
}

int Grid::TotalWidth() const {
    return ColPos(Cols());
}
int Grid::TotalHeight() const {
    return RowPos(Rows());
}

// The client size is kept outside s_, so Restore leaves it alone.
void Grid::SetClientSize(int widthTwips, int heightTwips) {
    clientWidth_ = widthTwips;
    clientHeight_ = heightTwips;
}

void Grid::SetExtendLastCol(bool on) {
    s_.ExtendLastCol = on;
    Changed();
}

void Grid::SetAutoSizeMode(int mode) {
    s_.AutoSizeMode = mode;
}

// The widest line, plus room for a check box or picture, the outline bar and the padding; a cell
// showing nothing gives 0. "Total" at an estimated 10 points with a check box takes 550 + 240 + 30
// + 120 = 940 twips. ComputeMerges calls this while the caches are being rebuilt, so it must not
// ask for merged spans.
int Grid::CellContentWidth(int row, int col) const {
    const GridCell& cell = s_.RowList[row].Cells[col];
    int w = 0;
    const GridFont font = CellFont(row, col);
    // A column with a format is as wide as its numbers show, not as they are held.
    const bool formatted = !s_.ColList[col].Format.empty();
    for (const auto& line : Lines(formatted ? ShownText(row, col) : cell.Text))
        w = std::max(w, Metrics().TextWidth(line, font));
    if (cell.Check != CheckNone || cell.Picture != 0) w += kPictureSize + (w > 0 ? kPictureGap : 0);
    if (s_.OutlineBar && col == s_.OutlineCol) w += kPictureSize;
    return w == 0 ? 0 : w + 2 * kPadX;
}

// The caller passes the width, because a merged text has the room of several columns. Of 1000
// twips, 865 are left for text after padding and margin, or 595 beside a picture. An empty text
// still counts as one line, so the height is never less than one line and its padding.
int Grid::CellContentHeight(int row, int col, int width) const {
    const GridCell& cell = s_.RowList[row].Cells[col];
    const GridFont font = CellFont(row, col);
    const bool picture = cell.Check != CheckNone || cell.Picture != 0;
    // The painter keeps a little more room than this, so a line measured to fit is never cut.
    int avail = width - 2 * kPadX - kWrapMargin;
    if (picture) avail -= kPictureSize + kPictureGap;
    avail = std::max(1, avail);
    int lines = 0;
    for (const auto& line : Lines(cell.Text)) lines += s_.WordWrap ? WrappedLineCount(line, font, avail) : 1;
    int h = lines * Metrics().LineHeight(font);
    if (picture) h = std::max(h, kPictureSize);
    return h + 2 * kPadY;
}

// The lines a line of text takes when it is broken at blanks to fit the width, as the painter
// breaks it: each line takes as many whole words as fit, and a word wider than the width stands
// alone on its line.
int Grid::WrappedLineCount(const std::string& line, const GridFont& font, int width) const {
    int count = 1;
    std::string shown;
    size_t at = 0;
    while (at < line.size()) {
        const size_t blank = line.find(' ', at);
        const size_t end = blank == std::string::npos ? line.size() : blank;
        const std::string word = line.substr(at, end - at);
        // Steps over the blank that ended the word; at the end of the line there is none to step
        // over.
        at = end == line.size() ? end : end + 1;
        // Two blanks in a row give an empty word. The extra blank is kept in the measured text,
        // except at the start of a line, where nothing is shown yet.
        if (word.empty()) {
            if (!shown.empty()) shown += ' ';
            continue;
        }
        const std::string longer = shown.empty() ? word : shown + " " + word;
        // The test for an empty line lets a word wider than the column stand there without adding
        // a line before it.
        if (!shown.empty() && Metrics().TextWidth(longer, font) > width) {
            ++count;
            shown = word;
        } else {
            shown = longer;
        }
    }
    return count;
}

// A negative col2 means col1 alone, and the two may come in either order. Depending on the mode
// this sets column widths or row heights; extraSpace is added to the result.
void Grid::AutoSize(int col1, int col2, int extraSpace) {
    if (Cols() == 0) return;
    if (col2 < 0) col2 = col1;
    if (col1 > col2) std::swap(col1, col2);
    if (col1 < 0 || col2 >= Cols()) ThrowBadIndex();
    if (s_.AutoSizeMode == AutoSizeColWidth) {
        for (int c = col1; c <= col2; ++c) {
            int w = 0;
            for (int r = 0; r < Rows(); ++r) {
                // Rows hidden or inside a collapsed node do not widen a column.
                if (!RowDisplayed(r)) continue;
                const CellRange span = MergedSpan(r, c);
                if (span.Col1 != span.Col2) continue;  // a heading over several columns sizes none
                w = std::max(w, CellContentWidth(r, c));
            }
            // At least the padding of 120 twips is kept, so a column of empty cells does not
            // shrink to nothing.
            s_.ColList[c].Width = std::max(w, 2 * kPadX) + extraSpace;
        }
        // A text spilling into empty neighbours that, sized now, are too narrow for it sizes its
        // own column, so that it is never cut.
        if (s_.MergeCells == MergeSpill) {
            // The widths just set make the cached spans stale; marking them makes MergedSpan below
            // spread the texts over the new widths.
            cacheDirty_ = true;
            for (int c = col1; c <= col2; ++c) {
                for (int r = 0; r < Rows(); ++r) {
                    if (!RowDisplayed(r)) continue;
                    const CellRange span = MergedSpan(r, c);
                    // Passes over cells covered by a text from the left and texts that stay in
                    // their own column.
                    if (span.Col1 != c || span.Col2 == c) continue;
                    long long room = 0;
                    for (int k = span.Col1; k <= span.Col2; ++k)
                        if (!s_.ColList[k].Hidden) room += ColWidth(k);
                    const int need = CellContentWidth(r, c);
                    // A text needing 900 twips over columns of 300 and 400 has 700 of room, so its
                    // own column becomes 900 plus the extra. The max keeps a later, shorter text
                    // from narrowing it again.
                    if (room < need) s_.ColList[c].Width = std::max(s_.ColList[c].Width, need + extraSpace);
                }
            }
            cacheDirty_ = true;
        }
    } else {
        for (int r = 0; r < Rows(); ++r) {
            // The default height is the floor. Rows that are not displayed are sized as well, so
            // they have their height when a node opens.
            int h = DefaultRowHeight();
            // Starts at -1 so that column 0 is measured; later it marks the last column covered by
            // a merged text already measured.
            int measuredTo = -1;
            for (int c = col1; c <= col2; ++c) {
                if (s_.ColList[c].Hidden || c <= measuredTo) continue;
                const CellRange span = MergedSpan(r, c);
                // A cell merged over several rows does not set the height of any single one.
                if (span.Row1 != span.Row2) continue;
                // A text over several columns is measured once, in the width of them all.
                if (span.Col1 != span.Col2) {
                    measuredTo = span.Col2;
                    long long width = 0;
                    // The span may reach beyond col1 to col2; its full width counts, since the
                    // text is laid out in all of it.
                    for (int k = span.Col1; k <= span.Col2; ++k)
                        if (!s_.ColList[k].Hidden) width += ColWidth(k);
                    const int spanWidth = static_cast<int>(std::min<long long>(width, INT_MAX));
                    h = std::max(h, CellContentHeight(r, span.Col1, spanWidth));
                    continue;
                }
                h = std::max(h, CellContentHeight(r, c, ColWidth(c)));
            }
            s_.RowList[r].State.Height = h + extraSpace;
        }
    }
    Changed();
}

// ----- Columns ----------------------------------------------------------------------------------

int Grid::ColAlignment(int col) const {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    return s_.ColList[col].Align;
}

void Grid::SetColAlignment(int col, int align) {
    if (col == -1) {
        for (auto& c : s_.ColList) c.Align = align;
    } else {
        if (col < 0 || col >= Cols()) ThrowBadIndex();
        s_.ColList[col].Align = align;
    }
    Changed();
}

int Grid::ColDataType(int col) const {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    return s_.ColList[col].DataType;
}

void Grid::SetColDataType(int col, int type) {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    s_.ColList[col].DataType = type;
}

const std::string& Grid::ColFormat(int col) const {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    return s_.ColList[col].Format;
}

std::string Grid::ShownText(int row, int col) const {
    const std::string& text = TextMatrix(row, col);
    const std::string& format = s_.ColList[col].Format;
    // TextMatrix has checked both indexes by now. Headings in fixed rows and texts that are not
    // numbers are shown as typed, so a format never alters them.
    if (format.empty() || row < s_.FixedRows || !IsNumeric(text)) return text;
    return FormatNumber(ParseNumber(text), format);
}

void Grid::SetColFormat(int col, const std::string& format) {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    s_.ColList[col].Format = format;
}

const std::string& Grid::ColComboList(int col) const {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    return s_.ColList[col].ComboList;
}

void Grid::SetColComboList(int col, const std::string& list) {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    s_.ColList[col].ComboList = list;
}

// ----- Cell formats -----------------------------------------------------------------------------

void Grid::SetCellBackColor(int r1, int c1, int r2, int c2, PackedColor color) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.BackColor = color; });
}
void Grid::SetCellForeColor(int r1, int c1, int r2, int c2, PackedColor color) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.ForeColor = color; });
}
void Grid::SetCellFontName(int r1, int c1, int r2, int c2, const std::string& name) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.FontName = name; });
}
void Grid::SetCellFontSize(int r1, int c1, int r2, int c2, float size) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.FontSize = size; });
}
void Grid::SetCellFontBold(int r1, int c1, int r2, int c2, bool bold) {
    // Stores 0 for false, which overrides a bold grid font; a negative value, as CellFont reads
    // it, follows the grid.
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.Bold = bold ? 1 : 0; });
}
void Grid::SetCellFontItalic(int r1, int c1, int r2, int c2, bool italic) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.Italic = italic ? 1 : 0; });
}
void Grid::SetCellAlignment(int r1, int c1, int r2, int c2, int align) {
    // Stored in 8 bits, so the value must fit from -128 to 127; the check state and picture
    // alignment are held likewise.
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.Align = static_cast<int8_t>(align); });
}
void Grid::SetCellPicture(int r1, int c1, int r2, int c2, int picture) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.Picture = static_cast<int16_t>(picture); });
}
void Grid::SetCellPictureAlignment(int r1, int c1, int r2, int c2, int align) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.PictureAlign = static_cast<int8_t>(align); });
}
void Grid::SetCellChecked(int r1, int c1, int r2, int c2, int state) {
    ForRange(r1, c1, r2, c2, [&](GridCell& c) { c.Check = static_cast<int8_t>(state); });
}

const GridCell& Grid::Cell(int row, int col) const {
    CheckCell(row, col);
    return s_.RowList[row].Cells[col];
}

// Frozen cells lie before the first scrolling row or column without being fixed, so fixed cells
// are ruled out first.
bool Grid::IsFrozenCell(int row, int col) const {
    if (IsFixedCell(row, col)) return false;
    return row < FirstScrollRow() || col < FirstScrollCol();
}

// The first rule that applies wins: the cell's own color, its role, fixed, frozen, alternate, then
// the plain background.
PackedColor Grid::CellBackColor(int row, int col) const {
    const GridCell& cell = Cell(row, col);
    if (cell.BackColor != kNoColor) return cell.BackColor;
    switch (cell.Role) {
        case CellRole::ReadOnly:
            return s_.BackColorFixed;
        case CellRole::Selected:
            return s_.BackColorSel;
        case CellRole::Marked:
            return SysInactiveTitleBar;
        case CellRole::Normal:
            break;
    }
    if (IsFixedCell(row, col)) return s_.BackColorFixed;
    if (IsFrozenCell(row, col)) return s_.BackColorFrozen != kNoColor ? s_.BackColorFrozen : s_.BackColor;
    // Fixed and frozen cells have returned by now, so the difference is not negative. If scrolling
    // starts at row 2, row 2 is plain and row 3 is alternate. Rows count by index, so a hidden row
    // still takes its turn.
    if (s_.BackColorAlternate != kNoColor && (row - FirstScrollRow()) % 2 == 1) return s_.BackColorAlternate;
    return s_.BackColor;
}

// Follows the order of CellBackColor, so text and background come from the same rule, save that
// alternate rows have no text color of their own.
PackedColor Grid::CellForeColor(int row, int col) const {
    const GridCell& cell = Cell(row, col);
    if (cell.ForeColor != kNoColor) return cell.ForeColor;
    switch (cell.Role) {
        case CellRole::ReadOnly:
            return s_.ForeColorFixed;
        case CellRole::Selected:
            return s_.ForeColorSel;
        case CellRole::Marked:
            return SysInactiveCaptionText;
        case CellRole::Normal:
            break;
    }
    if (IsFixedCell(row, col)) return s_.ForeColorFixed;
    if (IsFrozenCell(row, col)) return s_.ForeColorFrozen != kNoColor ? s_.ForeColorFrozen : s_.ForeColor;
    return s_.ForeColor;
}

// Starts from the grid's font and replaces just what the cell sets: an empty name, a size of 0 or
// less, or a negative flag leaves the grid's value.
GridFont Grid::CellFont(int row, int col) const {
    const GridCell& cell = Cell(row, col);
    GridFont f = s_.Font;
    if (!cell.FontName.empty()) f.Name = cell.FontName;
    if (cell.FontSize > 0) f.Size = cell.FontSize;
    if (cell.Bold >= 0) f.Bold = cell.Bold != 0;
    if (cell.Italic >= 0) f.Italic = cell.Italic != 0;
    return f;
}

int Grid::CellAlignment(int row, int col) const {
    return Cell(row, col).Align;
}

int Grid::EffectiveAlignment(int row, int col) const {
    int a = Cell(row, col).Align;
    // The cell's alignment goes before the column's. When both are general the content decides:
    // numbers go right, other text left, and fixed cells go left even when they hold a number.
    if (a == AlignGeneral) a = s_.ColList[col].Align;
    if (a == AlignGeneral) {
        const std::string& text = Cell(row, col).Text;
        a = !IsFixedCell(row, col) && !text.empty() && IsNumeric(text) ? AlignRightCenter : AlignLeftCenter;
    }
    return a;
}

int Grid::CellPicture(int row, int col) const {
    return Cell(row, col).Picture;
}
int Grid::CellPictureAlignment(int row, int col) const {
    return Cell(row, col).PictureAlign;
}
int Grid::CellChecked(int row, int col) const {
    return Cell(row, col).Check;
}

// ----- Roles --------------------------------------------------------------------------------------

void Grid::PaintCells(int row1, int col1, int row2, int col2, CellRole role) {
    ForRange(row1, col1, row2, col2, [&](GridCell& c) {
        c.Role = role;
        // A cell's own colors would win over the role in CellBackColor and CellForeColor, so they
        // are removed for the role to show.
        c.BackColor = kNoColor;
        c.ForeColor = kNoColor;
    });
}

CellRole Grid::Role(int row, int col) const {
    return Cell(row, col).Role;
}

bool Grid::IsReadOnly(int row, int col) const {
    return IsFixedCell(row, col) || Cell(row, col).Role == CellRole::ReadOnly;
}

bool Grid::IsCellPainted(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return false;
    return s_.RowList[row].Cells[col].Role == CellRole::Selected;
}

bool Grid::IsRowPainted(int row) const {
    // With no column beyond the fixed ones the loop would find nothing wrong and return true, so
    // that case is ruled out here.
    if (row < 0 || row >= Rows() || s_.FixedCols >= Cols()) return false;
    for (int c = s_.FixedCols; c < Cols(); ++c)
        if (s_.RowList[row].Cells[c].Role != CellRole::Selected) return false;
    return true;
}

// ----- Borders ----------------------------------------------------------------------------------

void Grid::SetSide(int row, int col, BorderSide side, int value, PackedColor color) {
    // A negative value leaves the side as it is, so SetCellBorder can change some sides and not
    // others.
    if (value < 0) return;
    const auto bit = static_cast<uint8_t>(side);
    GridCell& cell = s_.RowList[row].Cells[col];
    // The neighbour that shares this edge.
    GridCell* other = nullptr;
    uint8_t otherBit = 0;
    switch (side) {
        case BorderSide::Left:
            if (col > 0)
                other = &s_.RowList[row].Cells[col - 1], otherBit = static_cast<uint8_t>(BorderSide::Right);
            break;
        case BorderSide::Right:
            if (col + 1 < Cols())
                other = &s_.RowList[row].Cells[col + 1], otherBit = static_cast<uint8_t>(BorderSide::Left);
            break;
        case BorderSide::Top:
            if (row > 0)
                other = &s_.RowList[row - 1].Cells[col], otherBit = static_cast<uint8_t>(BorderSide::Bottom);
            break;
        case BorderSide::Bottom:
            if (row + 1 < Rows())
                other = &s_.RowList[row + 1].Cells[col], otherBit = static_cast<uint8_t>(BorderSide::Top);
            break;
    }
    if (value > 0) {
        cell.Borders |= bit;
        // A cell has one border color for its four sides, so drawing one side recolors those
        // already there.
        cell.BorderColor = color;
    } else {
        // HasBorder also looks at the neighbour's matching side, so the line goes away only when
        // both bits are cleared. Drawing needs just one of them.
        cell.Borders &= static_cast<uint8_t>(~bit);
        if (other) other->Borders &= static_cast<uint8_t>(~otherBit);
    }
}

void Grid::SetCellBorder(int row1, int col1, int row2, int col2, PackedColor color, int left, int top,
                         int right, int bottom, int innerVert, int innerHorz) {
    const CellRange r = NormalizeRange(row1, col1, row2, col2);
    for (int i = r.Row1; i <= r.Row2; ++i) {
        SetSide(i, r.Col1, BorderSide::Left, left, color);
        SetSide(i, r.Col2, BorderSide::Right, right, color);
        // Inner lines are held as the right side of the cell on their left: for columns 1 to 3
        // that is columns 1 and 2. A single column has no inner lines and the loop does not run.
        for (int j = r.Col1; j < r.Col2; ++j) SetSide(i, j, BorderSide::Right, innerVert, color);
    }
    for (int j = r.Col1; j <= r.Col2; ++j) {
        SetSide(r.Row1, j, BorderSide::Top, top, color);
        SetSide(r.Row2, j, BorderSide::Bottom, bottom, color);
        for (int i = r.Row1; i < r.Row2; ++i) SetSide(i, j, BorderSide::Bottom, innerHorz, color);
    }
    Changed();
}

// An edge may be recorded on either of the two cells that share it, so both are asked, with the
// neighbour left out at the grid's border.
bool Grid::HasBorder(int row, int col, BorderSide side) const {
    const GridCell& cell = Cell(row, col);
    if (cell.Borders & static_cast<uint8_t>(side)) return true;
    switch (side) {
        case BorderSide::Left:
            return col > 0 && (Cell(row, col - 1).Borders & static_cast<uint8_t>(BorderSide::Right));
        case BorderSide::Right:
            return col + 1 < Cols() && (Cell(row, col + 1).Borders & static_cast<uint8_t>(BorderSide::Left));
        case BorderSide::Top:
            return row > 0 && (Cell(row - 1, col).Borders & static_cast<uint8_t>(BorderSide::Bottom));
        case BorderSide::Bottom:
            return row + 1 < Rows() && (Cell(row + 1, col).Borders & static_cast<uint8_t>(BorderSide::Top));
    }
    return false;
}

// ----- Merging ----------------------------------------------------------------------------------

void Grid::SetMergeCells(int mode) {
    s_.MergeCells = mode;
    Changed();
}

bool Grid::MergeRow(int row) const {
    if (row < 0 || row >= Rows()) ThrowBadIndex();
    return s_.RowList[row].State.Merge;
}

void Grid::SetMergeRow(int row, bool merge) {
    if (row == -1) {
        for (auto& r : s_.RowList) r.State.Merge = merge;
    } else {
        if (row < 0 || row >= Rows()) ThrowBadIndex();
        s_.RowList[row].State.Merge = merge;
    }
    Changed();
}

bool Grid::MergeCol(int col) const {
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    return s_.ColList[col].Merge;
}

void Grid::SetMergeCol(int col, bool merge) {
    if (col == -1) {
        for (auto& c : s_.ColList) c.Merge = merge;
    } else {
        if (col < 0 || col >= Cols()) ThrowBadIndex();
        s_.ColList[col].Merge = merge;
    }
    Changed();
}

// Data is not looked at: a cell that holds only Data can be spilled over.
bool Grid::SpillTarget(int row, int col) const {
    const GridCell& c = s_.RowList[row].Cells[col];
    return c.Text.empty() && c.Check == CheckNone && c.Picture == 0;
}

void Grid::ComputeDisplayed() const {
    // A row is shown unless hidden or inside a collapsed node; a node covers the rows after it up
    // to the next node of its level or above (a lower number).
    struct Open {
        int level;
        // True also when an enclosing node is collapsed, so a look at the innermost open node is
        // enough.
        bool collapsed;
    };
    std::vector<Open> open;
    displayed_.assign(Rows(), 1);
    for (int i = 0; i < Rows(); ++i) {
        const GridRowState& st = s_.RowList[i].State;
        // Ends the nodes this one does not belong to before its own visibility is decided. The
        // level of a row that is no node plays no part.
        if (st.Subtotal)
            while (!open.empty() && open.back().level >= st.OutlineLevel) open.pop_back();
        // Tested before the row's own node is added, so a collapsed node stays visible and hides
        // only what follows. Example: a collapsed node of level 1, a node of level 2 and a plain
        // row, then another node of level 1: the first and last are shown, the two between are
        // not.
        displayed_[i] = !st.Hidden && (open.empty() || !open.back().collapsed);
        if (st.Subtotal) {
            const bool inside = !open.empty() && open.back().collapsed;
            open.push_back({st.OutlineLevel, st.Collapsed || inside});
        }
    }
}

void Grid::ComputeCaches() const {
    if (!cacheDirty_) return;
    // Cleared before the work, so a call that comes back here while the caches are being built
    // returns instead of recursing.
    cacheDirty_ = false;
    ComputeDisplayed();
    ComputeMerges();
}

void Grid::ComputeMerges() const {
    merges_.clear();
    const int rows = Rows(), cols = Cols();
    // One entry for each cell, row after row, with -1 for a cell in no range. It is filled before
    // the early return for MergeNever, because MergedSpan reads it in that mode too. The size is
    // multiplied as size_t to avoid int overflow.
    mergeIndex_.assign(static_cast<size_t>(rows) * cols, -1);
    const auto text = [&](int r, int c) -> const std::string& { return s_.RowList[r].Cells[c].Text; };
    const auto add = [&](CellRange range) {
        const int index = static_cast<int>(merges_.size());
        merges_.push_back(range);
        for (int r = range.Row1; r <= range.Row2; ++r)
            for (int c = range.Col1; c <= range.Col2; ++c)
                mergeIndex_[static_cast<size_t>(r) * cols + c] = index;
    };
    const int mode = s_.MergeCells;
    if (mode == MergeNever) return;
    // A text wider than its column takes the empty cells to its right until it fits or meets an
    // occupied cell. The Merge flags of rows and columns are not used in this mode.
    if (mode == MergeSpill) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols;) {
                if (text(r, c).empty()) {
                    ++c;
                    continue;
                }
                const int need = CellContentWidth(r, c);
                long long have = s_.ColList[c].Hidden ? 0 : ColWidth(c);
                int c2 = c;
                // With 900 twips needed and columns of 400, 300 and 300, the room goes 400, 700,
                // 1000, and the span ends at the third. Hidden columns are taken into the span but
                // add no room.
                while (have < need && c2 + 1 < cols && SpillTarget(r, c2 + 1)) {
                    ++c2;
                    if (!s_.ColList[c2].Hidden) have += ColWidth(c2);
                }
                if (c2 > c) add({r, c, r, c2});
                // Goes on after the span, so ranges in a row never overlap.
                c = c2 + 1;
            }
        }
        return;
    }
    // In this mode both ends of a merge must be fixed cells, so headings merge while equal values
    // in the body stay apart.
    const bool fixedOnly = mode == MergeFixedOnly;
    const auto mergeable = [&](int r, int c) { return !fixedOnly || IsFixedCell(r, c); };
    for (int r = 0; r < rows; ++r) {
        if (!s_.RowList[r].State.Merge) continue;
        for (int c = 0; c < cols;) {
            // Empty cells are never merged, even next to other empty ones.
            if (text(r, c).empty() || !mergeable(r, c)) {
                ++c;
                continue;
            }
            int c2 = c;
            while (c2 + 1 < cols && mergeable(r, c2 + 1) && text(r, c2 + 1) == text(r, c)) ++c2;
            if (c2 > c) add({r, c, r, c2});
            c = c2 + 1;
        }
    }
    // Row merges are made first and win. The column pass stops at cells they hold, since
    // mergeIndex_ can name just one range for a cell. Ranges are therefore one row high or one
    // column wide, never blocks.
    const auto inSpan = [&](int r, int c) { return mergeIndex_[static_cast<size_t>(r) * cols + c] >= 0; };
    for (int c = 0; c < cols; ++c) {
        if (!s_.ColList[c].Merge) continue;
        for (int r = 0; r < rows;) {
            if (text(r, c).empty() || !mergeable(r, c) || inSpan(r, c)) {
                ++r;
                continue;
            }
            int r2 = r;
            while (r2 + 1 < rows && mergeable(r2 + 1, c) && !inSpan(r2 + 1, c) &&
                   text(r2 + 1, c) == text(r, c))
                ++r2;
            if (r2 > r) add({r, c, r2, c});
            r = r2 + 1;
        }
    }
}

CellRange Grid::MergedSpan(int row, int col) const {
    CheckCell(row, col);
    ComputeCaches();
    const int index = mergeIndex_[static_cast<size_t>(row) * Cols() + col];
    // A cell in no range is its own span, so callers need no special case for it.
    return index < 0 ? CellRange{row, col, row, col} : merges_[index];
}

const std::vector<CellRange>& Grid::MergedRanges() const {
    // The returned list is the cache itself; its contents are replaced when the caches are next
    // rebuilt, so it should not be held across a change.
    ComputeCaches();
    return merges_;
}

// ----- Appearance ---------------------------------------------------------------------------------

void Grid::SetFontName(const std::string& name) {
    s_.Font.Name = name;
    Changed();
}
void Grid::SetFontSize(float size) {
    // A size of 0 or less becomes 10, which keeps the measured line height above zero.
    s_.Font.Size = size > 0 ? size : 10;
    Changed();
}
void Grid::SetFontBold(bool bold) {
    s_.Font.Bold = bold;
    Changed();
}
void Grid::SetFontItalic(bool italic) {
    s_.Font.Italic = italic;
    Changed();
}

// The flag does not hold back Changed, so the observer is called while redraw is off as well as on
// each switch.
void Grid::SetRedraw(bool on) {
    redraw_ = on;
    Changed();
}

// ----- Restoring a saved state (files: grid_files.cpp) -----------------------------------------

void Grid::Restore(const GridState& state) {
    CloseEditorSilently();
    s_ = state;
    ClampCurrent();
    Changed();
}
