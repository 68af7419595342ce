/*
 * Builds a print document in two forms at once: the blocks in the order they were given, and pages
 * of items placed in twips. StartDoc opens the first page; after it a paragraph, table or grid is
 * recorded as a block and laid out from currentY_ downward, and what Fits refuses makes FinishPage
 * and OpenPage start a new page. EndDoc completes the last page and closes the document for
 * further content. The PageStarted and PageEnding callbacks run inside these steps. TableFromGrid
 * stands apart: it turns a grid into a table for output made of cells.
 */
#include "platform/print_document.h"

#include <algorithm>
#include <cmath>

#include "platform/bounded_array.h"
#include "platform/run_time_error.h"

namespace {

// Room between a table cell's edge and its text.
constexpr int kCellPadX = 60;
constexpr int kCellPadY = 30;
// The size of a picture in a table cell (16 pixels at 96 per inch).
constexpr int kPictureSize = 240;

// Throws on negative counts, which the constructor's clamps let through to here; two negative
// counts would otherwise multiply to a positive size.
int CellCount(int rows, int cols) {
    if (rows < 0 || cols < 0) throw RunTimeError(errSubscriptOutOfRange, "Subscript out of range");
    return rows * cols;
}

int HorizontalOf(int align) {
    return align == AlignGeneral ? 0 : align / 3;
}

int VerticalOf(int align) {
    return align == AlignGeneral ? 0 : align % 3;
}

// One line of text across the page's body at y, aligned within it.
PlacedItem BodyTextLine(const PageSetup& s, int y, int height, const std::string& text, const GridFont& font,
                        int align) {
    PlacedItem item;
    item.Type = PlacedItem::Kind::Text;
    item.X = s.BodyLeft();
    item.Y = y;
    item.Width = s.BodyWidth();
    item.Height = height;
    item.Text = text;
    item.Font = font;
    item.Align = align;
    return item;
}

// A line from (x1, y1) to (x2, y2).
PlacedItem LineItem(int x1, int y1, int x2, int y2) {
    PlacedItem item;
    item.Type = PlacedItem::Kind::Line;
    item.X = x1;
    item.Y = y1;
    item.Width = x2 - x1;
    item.Height = y2 - y1;
    return item;
}

}  // namespace

// A new table has one-inch columns (1440 twips) and row heights of 0, which leave the height to
// the contents.
PrintTable::PrintTable(int rows, int cols)
    : Rows(rows),
      Cols(cols),
      RowHeights(static_cast<size_t>(std::max(rows, 0)), 0),
      ColWidths(static_cast<size_t>(std::max(cols, 0)), 1440),
      Cells(static_cast<size_t>(CellCount(rows, cols))) {}

// Rows and columns count from 1 and cells lie row by row: in a table of 4 columns Cell(2, 3) is
// Cells[6].
PrintTableCell& PrintTable::Cell(int row, int col) {
    if (row < 1 || row > Rows || col < 1 || col > Cols) SubscriptOutOfRange();
    return Cells[static_cast<size_t>((row - 1) * Cols + (col - 1))];
}

const PrintTableCell& PrintTable::Cell(int row, int col) const {
    if (row < 1 || row > Rows || col < 1 || col > Cols) SubscriptOutOfRange();
    return Cells[static_cast<size_t>((row - 1) * Cols + (col - 1))];
}

// Spans n cells from col on: SpanColumns(1, 2, 3) sets ColSpan 3 in column 2 and 0 in columns 3
// and 4, which the writers then pass over. Their text stays in place. A row or column below 1 is
// caught by Cell.
void PrintTable::SpanColumns(int row, int col, int n) {
    if (n < 1 || col + n - 1 > Cols) SubscriptOutOfRange();
    Cell(row, col).ColSpan = n;
    for (int c = col + 1; c < col + n; ++c) Cell(row, c).ColSpan = 0;
}

// Gives at least one line, and an empty last one after a closing break: "a\r\n" gives "a" and "".
std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

// Fills lines word by word. A word wider than the line is kept whole on a line of its own, and a
// width of 0 or less turns wrapping off.
std::vector<std::string> WrapTextLine(const std::string& line, int width, const GridFont& font,
                                      const GridMetrics& metrics) {
    std::vector<std::string> out;
    if (width <= 0 || metrics.TextWidth(line, font) <= width) return {line};
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        // The next word with the blanks before it.
        size_t j = i;
        while (j < line.size() && line[j] == ' ') ++j;
        while (j < line.size() && line[j] != ' ') ++j;
        const std::string piece = line.substr(i, j - i);
        if (!current.empty() && metrics.TextWidth(current + piece, font) > width) {
            out.push_back(current);
            const size_t start = piece.find_first_not_of(' ');
            current = start == std::string::npos ? "" : piece.substr(start);
        } else {
            current += piece;
        }
        i = j;
    }
    out.push_back(current);
    return out;
}

PrintDocument::PrintDocument() : metrics_(Grid::DefaultGridMetrics()) {}

void PrintDocument::SetMetrics(std::shared_ptr<const GridMetrics> metrics) {
    metrics_ = metrics ? std::move(metrics) : Grid::DefaultGridMetrics();
}

void PrintDocument::RequireOpen() const {
    if (!open_)
        throw RunTimeError(errInvalidProcedureCall,
                           "Invalid procedure call or argument: no document is being built");
}

void PrintDocument::StartDoc() {
    blocks_.clear();
    pages_.clear();
    // Set before OpenPage, because a PageStarted handler may add content and that requires an open
    // document.
    open_ = true;
    OpenPage();
}

void PrintDocument::EndDoc() {
    RequireOpen();
    FinishPage();
    open_ = false;
}

void PrintDocument::OpenPage() {
    pages_.push_back(PrintPage{Setup, {}});
    // Set before the callback, so what a handler adds starts at the top of the body and moves
    // currentY_ on for the rest of the page.
    currentY_ = Setup.BodyTop();
    if (PageStarted) PageStarted();
}

void PrintDocument::FinishPage() {
    if (PageEnding) PageEnding();
    // Header and footer come last, so a PageEnding handler can still change them for this page.
    PlaceHeaderAndFooter(pages_.back());
}

void PrintDocument::NewPage() {
    RequireOpen();
    // Just the breaks asked for here become blocks. Those made when a page runs full stay out, so
    // the HTML form does not show them.
    blocks_.emplace_back(PrintPageBreak{});
    FinishPage();
    OpenPage();
}

const PrintPage& PrintDocument::Page(int index) const {
    if (index < 0 || index >= PageCount()) SubscriptOutOfRange();
    return pages_[static_cast<size_t>(index)];
}

int PrintDocument::TextWidth(const std::string& text) const {
    int width = 0;
    for (const std::string& line : SplitTextLines(text))
        width = std::max(width, metrics_->TextWidth(line, Font));
    return width;
}

// Counts the line breaks in the text and does not wrap, so a paragraph of long lines can take more
// room.
int PrintDocument::TextHeight(const std::string& text) const {
    return static_cast<int>(SplitTextLines(text).size()) * metrics_->LineHeight(Font);
}

// While currentY_ is still at the top of the body, Fits accepts whatever the height; without that
// PlaceGrid would go on opening pages for a row taller than the body.
bool PrintDocument::Fits(int height) const {
    const PageSetup& page = pages_.back().Setup;
    // Content taller than a whole page goes where it is rather than onto page after page.
    return currentY_ + height <= page.BodyBottom() || currentY_ <= page.BodyTop();
}

void PrintDocument::PlaceHeaderAndFooter(PrintPage& page) {
    const PageSetup& s = page.Setup;
    const auto place = [&](const HeaderParts& parts, const GridFont& font, bool footer) {
        const int lineHeight = metrics_->LineHeight(font);
        const std::string* texts[] = {&parts.Left, &parts.Centre, &parts.Right};
        const int aligns[] = {AlignLeftTop, AlignCenterTop, AlignRightTop};
        for (int k = 0; k < 3; ++k) {
            if (texts[k]->empty()) continue;
            const std::vector<std::string> lines = SplitTextLines(*texts[k]);
            const int n = static_cast<int>(lines.size());
            // A footer grows upward: its last line ends MarginFooter above the page's lower edge
            // however many lines it has. A header grows downward from MarginHeader.
            int y = footer ? s.PageHeight() - s.MarginFooter - n * lineHeight : s.MarginHeader;
            for (const std::string& line : lines) {
                if (!line.empty())
                    page.Items.push_back(BodyTextLine(s, y, lineHeight, line, font, aligns[k]));
                y += lineHeight;
            }
        }
    };
    place(Header, HeaderFont, false);
    place(Footer, FooterFont, true);
}

void PrintDocument::Paragraph(const std::string& text) {
    RequireOpen();
    // The block takes the font and alignment of this moment, so later changes to them do not reach
    // back to it.
    PrintParagraph paragraph{text, Font, TextAlign};
    blocks_.emplace_back(paragraph);
    PlaceParagraph(paragraph);
}

void PrintDocument::PlaceParagraph(const PrintParagraph& paragraph) {
    const int lineHeight = metrics_->LineHeight(paragraph.Font);
    for (const std::string& line : SplitTextLines(paragraph.Text)) {
        const int width = pages_.back().Setup.BodyWidth();
        for (const std::string& piece : WrapTextLine(line, width, paragraph.Font, *metrics_)) {
            if (!Fits(lineHeight)) {
                FinishPage();
                OpenPage();
            }
            const PageSetup& s = pages_.back().Setup;
            if (!piece.empty())
                pages_.back().Items.push_back(
                    BodyTextLine(s, currentY_, lineHeight, piece, paragraph.Font, paragraph.Align));
            currentY_ += lineHeight;
        }
    }
}

void PrintDocument::AddTable(const PrintTable& table) {
    RequireOpen();
    // The fields are public and can fall out of step with Rows and Cols; PlaceTable indexes the
    // lists without checks and relies on this one.
    if (table.Rows < 0 || table.Cols < 0 ||
        table.Cells.size() != static_cast<size_t>(table.Rows * table.Cols) ||
        table.RowHeights.size() != static_cast<size_t>(table.Rows) ||
        table.ColWidths.size() != static_cast<size_t>(table.Cols))
        SubscriptOutOfRange();
    blocks_.emplace_back(table);
    PlaceTable(table);
}

void PrintDocument::PlaceTable(const PrintTable& table) {
    if (table.Rows == 0 || table.Cols == 0) return;
    // left[c] is where column c starts and the extra last entry is the table's width: widths 1000,
    // 500 and 0 give 0, 1000, 1500, 1500.
    std::vector<int> left(static_cast<size_t>(table.Cols) + 1, 0);
    for (int c = 0; c < table.Cols; ++c)
        left[static_cast<size_t>(c) + 1] =
            left[static_cast<size_t>(c)] + std::max(0, table.ColWidths[static_cast<size_t>(c)]);
    const auto spanWidth = [&](int c, int span) {
        return left[static_cast<size_t>(std::min(table.Cols, c + span))] - left[static_cast<size_t>(c)];
    };
    const auto isRule = [](const std::vector<int>& list, int n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    const auto line = [&](int x1, int y1, int x2, int y2) {
        pages_.back().Items.push_back(LineItem(x1, y1, x2, y2));
    };

    int pieceTop = currentY_;
    // The vertical rules and the frame of the part of the table on the current page.
    const auto closePiece = [&](int x0) {
        if (currentY_ <= pieceTop) return;
        for (int c = 1; c <= table.Cols; ++c)
            if (isRule(table.RuleAfterCols, c))
                line(x0 + left[static_cast<size_t>(c)], pieceTop, x0 + left[static_cast<size_t>(c)],
                     currentY_);
        if (table.Border) {
            const int x1 = x0 + left.back();
            line(x0, pieceTop, x1, pieceTop);
            line(x0, currentY_, x1, currentY_);
            line(x0, pieceTop, x0, currentY_);
            line(x1, pieceTop, x1, currentY_);
        }
    };

    for (int r = 0; r < table.Rows; ++r) {
        // The row is as high as asked, or as its tallest cell needs.
        int height = std::max(0, table.RowHeights[static_cast<size_t>(r)]);
        // Text is wrapped and measured for the whole row before anything is placed, because a row
        // is not split over pages and its height decides the page.
        std::vector<std::vector<std::string>> lines(static_cast<size_t>(table.Cols));
        for (int c = 0; c < table.Cols; ++c) {
            const PrintTableCell& cell = table.Cells[static_cast<size_t>(r * table.Cols + c)];
            if (cell.ColSpan < 1) continue;
            const int width = spanWidth(c, cell.ColSpan);
            if (width <= 0) continue;
            std::vector<std::string>& wrapped = lines[static_cast<size_t>(c)];
            for (const std::string& text : SplitTextLines(cell.Text))
                for (std::string& piece : WrapTextLine(text, width - 2 * kCellPadX, cell.Font, *metrics_))
                    wrapped.push_back(std::move(piece));
            int need = static_cast<int>(wrapped.size()) * metrics_->LineHeight(cell.Font) + 2 * kCellPadY;
            if (cell.Picture != 0) need = std::max(need, kPictureSize + 2 * kCellPadY);
            height = std::max(height, need);
        }
        if (!Fits(height)) {
            // Must come before the break: it draws on the last page, from pieceTop down to the
            // currentY_ of that page.
            closePiece(pages_.back().Setup.BodyLeft());
            FinishPage();
            OpenPage();
            pieceTop = currentY_;
        }
        const int x0 = pages_.back().Setup.BodyLeft();
        for (int c = 0; c < table.Cols; ++c) {
            const PrintTableCell& cell = table.Cells[static_cast<size_t>(r * table.Cols + c)];
            if (cell.ColSpan < 1) continue;
            const int width = spanWidth(c, cell.ColSpan);
            if (width <= 0) continue;
            const int x = x0 + left[static_cast<size_t>(c)];
            if (cell.Picture != 0) {
                const int h = HorizontalOf(cell.PictureAlign);
                const int v = VerticalOf(cell.PictureAlign);
                PlacedItem picture;
                picture.Type = PlacedItem::Kind::Picture;
                picture.Picture = cell.Picture;
                picture.Width = kPictureSize;
                picture.Height = kPictureSize;
                // In a cell 1440 wide the picture starts 60 from its left edge when left, 600 when
                // centred and 1140 when right.
                picture.X = h == 0   ? x + kCellPadX
                            : h == 1 ? x + (width - kPictureSize) / 2
                                     : x + width - kCellPadX - kPictureSize;
                picture.Y = v == 0   ? currentY_ + kCellPadY
                            : v == 1 ? currentY_ + (height - kPictureSize) / 2
                                     : currentY_ + height - kCellPadY - kPictureSize;
                pages_.back().Items.push_back(std::move(picture));
            }
            const std::vector<std::string>& wrapped = lines[static_cast<size_t>(c)];
            const int lineHeight = metrics_->LineHeight(cell.Font);
            const int textHeight = static_cast<int>(wrapped.size()) * lineHeight;
            const int v = VerticalOf(cell.Align);
            // The lines are placed as one block: one line of 240 in a row of 540 starts 150 down
            // when centred and 270 when at the bottom.
            int y = v == 0   ? currentY_ + kCellPadY
                    : v == 1 ? currentY_ + (height - textHeight) / 2
                             : currentY_ + height - kCellPadY - textHeight;
            for (const std::string& piece : wrapped) {
                if (!piece.empty()) {
                    PlacedItem text;
                    text.Type = PlacedItem::Kind::Text;
                    text.X = x + kCellPadX;
                    text.Y = y;
                    text.Width = width - 2 * kCellPadX;
                    text.Height = lineHeight;
                    text.Text = piece;
                    text.Font = cell.Font;
                    // y already holds the vertical position, so just the horizontal part is passed
                    // on, in its top form: 8 becomes 8 / 3 * 3 = 6.
                    text.Align = HorizontalOf(cell.Align) * 3;
                    pages_.back().Items.push_back(std::move(text));
                }
                y += lineHeight;
            }
        }
        currentY_ += height;
        if (isRule(table.RuleBelowRows, r + 1)) line(x0, currentY_, x0 + left.back(), currentY_);
    }
    closePiece(pages_.back().Setup.BodyLeft());
}

void PrintDocument::RenderGrid(const Grid& grid) {
    RequireOpen();
    // The document keeps a grid of its own, so later changes to the caller's grid do not reach it.
    // The block and its page slices share this copy.
    auto copy = std::make_shared<Grid>();
    copy->SetMetrics(std::shared_ptr<const GridMetrics>(metrics_));
    copy->Restore(grid.Snapshot());
    blocks_.emplace_back(PrintGridBlock{copy});
    PlaceGrid(copy);
}

void PrintDocument::PlaceGrid(const std::shared_ptr<const Grid>& grid) {
    const Grid& g = *grid;
    int width = 0;
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.ColHidden(c)) width += g.ColWidth(c);
    if (width <= 0) return;
    // Shrinks a grid too wide for the body and does not enlarge a narrow one: 12000 on a body of
    // 9000 gives 0.75. The factor of the first page serves for the whole grid.
    const double scale = std::min(1.0, static_cast<double>(pages_.back().Setup.BodyWidth()) / width);
    const auto nextShown = [&](int row) {
        while (row < g.Rows() && !g.RowDisplayed(row)) ++row;
        return row;
    };
    int first = nextShown(0);
    while (first < g.Rows()) {
        // As many rows as fit on this page; on a fresh page at least one.
        int height = 0;
        int last = -1;
        for (int k = first; k < g.Rows(); ++k) {
            if (!g.RowDisplayed(k)) continue;
            const int h = static_cast<int>(std::lround(g.RowHeight(k) * scale));
            // The first row goes through Fits, which lets an oversized one stay on a fresh page;
            // the rows after it must end within the body.
            const bool fits = last < 0 ? Fits(h) : currentY_ + height + h <= pages_.back().Setup.BodyBottom();
            if (!fits) break;
            height += h;
            last = k;
        }
        if (last < 0) {
            FinishPage();
            OpenPage();
            continue;
        }
        PlacedItem slice;
        slice.Type = PlacedItem::Kind::GridSlice;
        slice.Source = grid;
        // The range can include hidden rows between the two; Height leaves them out.
        slice.FirstRow = first;
        slice.LastRow = last;
        slice.Scale = scale;
        slice.X = pages_.back().Setup.BodyLeft();
        slice.Y = currentY_;
        slice.Width = static_cast<int>(std::lround(width * scale));
        slice.Height = height;
        pages_.back().Items.push_back(std::move(slice));
        currentY_ += height;
        first = nextShown(last + 1);
        // The page is left only while rows remain, so content after the grid can follow on its
        // last page.
        if (first < g.Rows()) {
            FinishPage();
            OpenPage();
        }
    }
}

// Places the line on the current page without a block and without moving currentY_, so the HTML
// form does not contain it.
void PrintDocument::DrawLine(int x1, int y1, int x2, int y2) {
    RequireOpen();
    pages_.back().Items.push_back(LineItem(x1, y1, x2, y2));
}

PrintTable TableFromGrid(const Grid& grid, int rows, int checkedPicture, int uncheckedPicture) {
    rows = std::clamp(rows, 0, grid.Rows());
    // A hidden row is left out, as the preview, the print and a PDF leave it out.
    std::vector<int> shown;
    for (int r = 0; r < rows; ++r)
        if (grid.RowDisplayed(r)) shown.push_back(r);
    const int cols = grid.Cols();
    PrintTable table(static_cast<int>(shown.size()), cols);
    // Hidden columns stay in the table with width 0, which keeps column numbers aligned with the
    // grid's; layout and HTML skip them.
    for (int c = 1; c <= cols; ++c)
        table.ColWidths[static_cast<size_t>(c - 1)] = grid.ColHidden(c - 1) ? 0 : grid.ColWidth(c - 1);
    for (int r = 1; r <= table.Rows; ++r) {
        const int src = shown[static_cast<size_t>(r - 1)];
        table.RowHeights[static_cast<size_t>(r - 1)] = grid.RowHeight(src);
        int run = 1;
        for (int c = 1; c <= cols; ++c) {
            PrintTableCell& cell = table.Cell(r, c);
            cell.Font = grid.CellFont(src, c - 1);
            cell.Text = grid.TextMatrix(src, c - 1);
            if (grid.MergeRow(src) && c > 1 && table.Cell(r, c - 1).Text == cell.Text) {
                // run is the number of equal cells so far. With A, A, A the second column sets a
                // span of 2 from column 1 and the third widens it to 3.
                table.SpanColumns(r, c - run, run + 1);
                ++run;
            } else {
                run = 1;
            }
            int align = grid.CellAlignment(src, c - 1);
            if (align == AlignGeneral) align = grid.ColAlignment(c - 1);
            if (align == AlignLeftCenter || align == AlignCenterCenter || align == AlignRightCenter)
                cell.Align = align;
            const int check = grid.CellChecked(src, c - 1);
            if (check == CheckChecked || check == CheckUnchecked) {
                cell.Picture = check == CheckChecked ? checkedPicture : uncheckedPicture;
                int pictureAlign = grid.CellPictureAlignment(src, c - 1);
                if (pictureAlign == AlignGeneral) pictureAlign = grid.ColAlignment(c - 1);
                if (pictureAlign == AlignLeftCenter || pictureAlign == AlignCenterCenter ||
                    pictureAlign == AlignRightCenter)
                    cell.PictureAlign = pictureAlign;
                // Layout does not move text aside for a picture, so the blanks make room for one
                // at the left.
                if (pictureAlign == AlignLeftCenter) cell.Text = "   " + cell.Text;
            }
        }
    }
    // The rule under the heading rows falls under the last of them that is shown.
    const int headingRows = grid.FixedRows() + grid.FrozenRows();
    // With three heading rows of which one is hidden, the rule goes under table row 2.
    const auto shownHeading =
        static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](int r) { return r < headingRows; }));
    if (shownHeading > 0 && headingRows < grid.Rows()) table.RuleBelowRows.push_back(shownHeading);
    const int headingCols = grid.FixedCols() + grid.FrozenCols();
    if (headingCols > 0) table.RuleAfterCols.push_back(headingCols);
    return table;
}
