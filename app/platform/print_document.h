// The print document: what printing, the print preview and the RTF, HTML and PDF exports are built
// into. A builder puts paragraphs, tables and rendered grids into it one after the other, as a
// print control is driven; the document lays them out on pages as they come (so the builder can
// ask where it stands and how many pages there are), keeps the flow for the RTF and HTML writers,
// and keeps the pages as placed items for the Qt painter (platform/qt/print_painter.h), which
// draws them onto a printer, a PDF or the preview. No widget: it builds and lays out without a
// display, measuring texts through the grids' text measures.
//
// Lengths are in twips (1440 to the inch), from the page's top-left corner. Alignments are the
// grid's codes (GridAlign): code / 3 horizontal (left, centre, right), code % 3 vertical (top,
// centre, bottom).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/grid.h"

struct PageSetup {
    int PaperWidth = 12240;  // the paper as it comes, portrait (US Letter)
    int PaperHeight = 15840;
    bool Landscape = false;
    int MarginLeft = 1440;
    int MarginTop = 1440;
    int MarginRight = 1440;
    int MarginBottom = 1440;
    int MarginHeader = 720;  // from the paper's top edge to the header's first line
    int MarginFooter = 720;  // from the footer's last line to the paper's bottom edge

    int PageWidth() const { return Landscape ? PaperHeight : PaperWidth; }
    int PageHeight() const { return Landscape ? PaperWidth : PaperHeight; }
    int BodyLeft() const { return MarginLeft; }
    int BodyRight() const { return PageWidth() - MarginRight; }
    int BodyWidth() const { return BodyRight() - BodyLeft(); }
    int BodyTop() const { return MarginTop; }
    int BodyBottom() const { return PageHeight() - MarginBottom; }
    bool operator==(const PageSetup&) const = default;
};

struct PrintTableCell {
    std::string Text;
    GridFont Font;
    // 1 for a cell of its own, n > 1 for a cell that spans n columns, 0 for a cell that a span
    // from its left covers.
    int ColSpan = 1;
    int Align = AlignGeneral;  // AlignGeneral: the table's default, left and top
    int Picture = 0;           // an image number (platform/print_pictures.h), 0 none
    int PictureAlign = AlignLeftCenter;
};

struct PrintTable {
    int Rows = 0;
    int Cols = 0;
    std::vector<int> RowHeights;        // per row, at least this high (the text may need more)
    std::vector<int> ColWidths;         // per column; 0 hides the column
    std::vector<PrintTableCell> Cells;  // row by row
    bool Border = false;                // a frame round the whole table
    // Rules between heading and body: under the row of each number here (1 to Rows), and to the
    // right of the column of each number (1 to Cols).
    std::vector<int> RuleBelowRows;
    std::vector<int> RuleAfterCols;

    PrintTable() = default;
    PrintTable(int rows, int cols);
    // Row and column from 1, as the builders count them.
    PrintTableCell& Cell(int row, int col);
    const PrintTableCell& Cell(int row, int col) const;
    // Makes the cell at (row, col) span n columns, covering the ones to its right.
    void SpanColumns(int row, int col, int n);
};

struct PrintParagraph {
    std::string Text;  // lines separated by CR LF, LF or CR; "" is one empty line
    GridFont Font;
    int Align = AlignLeftTop;
};

// A grid drawn as it looks, from a copy taken when it was rendered.
struct PrintGridBlock {
    std::shared_ptr<const Grid> Source;
};

struct PrintPageBreak {};

// A page header or footer: three parts printed left-aligned, centred and right-aligned, each as it
// stands ("|" is text like any other); lines within a part are separated by LF (or CR LF).
struct HeaderParts {
    std::string Left, Centre, Right;
    bool Empty() const { return Left.empty() && Centre.empty() && Right.empty(); }
    bool operator==(const HeaderParts&) const = default;
};

using PrintBlock = std::variant<PrintParagraph, PrintTable, PrintGridBlock, PrintPageBreak>;

// Something placed on a page.
struct PlacedItem {
    enum class Kind { Text, Line, Picture, GridSlice };
    Kind Type = Kind::Text;
    // The item's box; a line runs from (X, Y) to (X + Width, Y + Height).
    int X = 0, Y = 0, Width = 0, Height = 0;
    std::string Text;  // one line of text
    GridFont Font;
    int Align = AlignLeftTop;
    int Picture = 0;
    // A slice of a rendered grid: its rows FirstRow..LastRow, drawn at Scale (1: the grid's own size).
    std::shared_ptr<const Grid> Source;
    int FirstRow = 0, LastRow = -1;
    double Scale = 1;
};

struct PrintPage {
    PageSetup Setup;  // the page's size and margins as the page was started
    std::vector<PlacedItem> Items;
};

class PrintDocument {
public:
    PrintDocument();

    // Settings in force from now on: the page setup for the pages started after it changes (a
    // page-end handler may change the margins of the next page), the text font and alignment for
    // paragraphs, and the header and footer with their fonts, drawn on each page when it ends.
    PageSetup Setup;
    GridFont Font{"", 10, false, false};
    int TextAlign = AlignLeftTop;
    HeaderParts Header;
    HeaderParts Footer;
    GridFont HeaderFont{"", 10, false, false};
    GridFont FooterFont{"", 10, false, false};

    // Page events: PageStarted right after a page is opened (it may draw on it); PageEnding
    // before the page is finished, also for the last page when the document ends.
    std::function<void()> PageStarted;
    std::function<void()> PageEnding;

    // Text measures (twips); without one, the grids' default measures.
    void SetMetrics(std::shared_ptr<const GridMetrics> metrics);
    const GridMetrics& Metrics() const { return *metrics_; }

    // Starts a new document over anything held; page 1 opens.
    void StartDoc();
    // Finishes the last page. Adding after it is error 5.
    void EndDoc();
    bool IsOpen() const { return open_; }
    // Starts a new page.
    void NewPage();

    // A paragraph in the text font and alignment, wrapped to the page width; "" is an empty line.
    void Paragraph(const std::string& text);
    void AddTable(const PrintTable& table);
    // Draws the whole grid as it looks (from a copy): scaled down to the page width when wider,
    // split between rows across pages.
    void RenderGrid(const Grid& grid);
    // A line on the current page.
    void DrawLine(int x1, int y1, int x2, int y2);

    // Where the next content goes on the current page.
    int CurrentY() const { return currentY_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const PrintPage& Page(int index) const;  // from 0
    const std::vector<PrintPage>& Pages() const { return pages_; }
    // The content in the order it was added, for the writers of flowing documents.
    const std::vector<PrintBlock>& Blocks() const { return blocks_; }

    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

private:
    void RequireOpen() const;
    void OpenPage();
    void FinishPage();
    bool Fits(int height) const;
    void PlaceHeaderAndFooter(PrintPage& page);
    void PlaceParagraph(const PrintParagraph& paragraph);
    void PlaceTable(const PrintTable& table);
    void PlaceGrid(const std::shared_ptr<const Grid>& grid);

    std::shared_ptr<const GridMetrics> metrics_;
    std::vector<PrintBlock> blocks_;
    std::vector<PrintPage> pages_;
    int currentY_ = 0;
    bool open_ = false;
};

// The lines of a text: split at CR LF, LF or CR.
std::vector<std::string> SplitTextLines(const std::string& text);
// A line broken at blanks into pieces no wider than width (a word wider than width stands alone).
std::vector<std::string> WrapTextLine(const std::string& line, int width, const GridFont& font,
                                      const GridMetrics& metrics);

// A table of the grid's first rows that are shown (a hidden row is left out), cell for cell:
// texts, fonts, column widths (0 for a hidden column) and row heights; on a row whose merge flag is on, a run of equal texts becomes one cell
// spanning the run; left-, centre- and right-centre alignments carry over (a general one takes
// its column's first), others set none; a checked or unchecked cell gets the picture given for
// its state, at the cell's picture alignment, with three blanks before its text when that is left-
// centre. A rule runs under the fixed and frozen rows when some rows follow them, and right of the
// fixed and frozen columns when there are any. The table has no frame.
PrintTable TableFromGrid(const Grid& grid, int rows, int checkedPicture, int uncheckedPicture);
