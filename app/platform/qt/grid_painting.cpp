// Painting the grid: colours, the rows and columns in view, cells, borders and pictures, for the
// view on screen and for pictures and printers. The view's input and cell editor are in
// grid_view.cpp.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/qt/grid_view.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace {

// Cell padding in pixels, as the model's auto-size counts it in twips.
constexpr int kPadX = 3;
constexpr int kPadY = 2;
// Side of the square that holds a cell's picture or check box, and the size the built-in images
// are drawn at, so those go into the box unscaled.
constexpr int kPicture = 16;
// Width given up at the left of the outline column, on subtotal rows and plain rows alike, so that
// the texts of the column stay in line.
constexpr int kOutline = 16;

// The model measures in twips and the layout in pixels; row heights and column widths pass through
// here before they are added up, so positions are sums of whole pixels.
int Px(int twipsValue) {
    return twips::ToPixels(twipsValue);
}

// ----- Colours and fonts ----------------------------------------------------------------------

QColor SystemColor(int index, const QPalette& pal) {
    // The selection colours name the Active group outright, so they stay the same when the
    // widget's palette is in its inactive state. An index without a case, such as 25, gets the
    // plain window colour.
    switch (index) {
        case 0:
            return pal.color(QPalette::Button);  // scroll bars
        case 1:
            return pal.color(QPalette::Dark);  // desktop
        case 2:
            return pal.color(QPalette::Active, QPalette::Highlight);  // active title bar
        case 3:
            return pal.color(QPalette::Dark);  // inactive title bar
        case 4:
            return pal.color(QPalette::Window);  // menu
        case 5:
            return pal.color(QPalette::Base);  // window background
        case 6:
            return pal.color(QPalette::Shadow);  // window frame
        case 7:
            return pal.color(QPalette::WindowText);  // menu text
        case 8:
            return pal.color(QPalette::Text);  // window text
        case 9:
            return pal.color(QPalette::Active, QPalette::HighlightedText);
        case 10:
        case 11:
            return pal.color(QPalette::Window);  // borders
        case 12:
            return pal.color(QPalette::Dark);  // application workspace
        case 13:
            return pal.color(QPalette::Active, QPalette::Highlight);
        case 14:
            return pal.color(QPalette::Active, QPalette::HighlightedText);
        case 15:
            return pal.color(QPalette::Button);  // button face
        case 16:
            return pal.color(QPalette::Mid);  // button shadow
        case 17:
            return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
        case 18:
            return pal.color(QPalette::ButtonText);
        case 19:
            return pal.color(QPalette::Light);  // inactive caption text
        case 20:
            return pal.color(QPalette::Light);
        case 21:
            return pal.color(QPalette::Shadow);
        case 22:
            return pal.color(QPalette::Midlight);
        case 23:
            return pal.color(QPalette::ToolTipText);
        case 24:
            return pal.color(QPalette::ToolTipBase);
        case 26:
            return pal.color(QPalette::Link);
        case 27:
            return pal.color(QPalette::Active, QPalette::Highlight);
        case 28:
            return pal.color(QPalette::Dark);
        case 29:
            return pal.color(QPalette::Active, QPalette::Highlight);
        case 30:
            return pal.color(QPalette::Window);  // menu bar
        default:
            return pal.color(QPalette::Window);
    }
}

// ----- Layout: the rows and columns in view, in screen order ------------------------------------

struct Band {
    // The row or column number in the model. Neighbouring bands need not have neighbouring
    // numbers: hidden ones are left out, and the numbers jump from the fixed part to the scrolled
    // part.
    int index;
    // Pixel position of the near edge, with the layout's origin already added in.
    int pos;
    int size;
};

// One pass of ComputeLayout, shared by painting, hit testing and cell rectangles, so the three
// agree on where a cell is. It is a snapshot: after a scroll, a resize or a change in the model it
// has to be computed again.
struct Layout {
    std::vector<Band> rows, cols;
    // The first pixel past the last column, not the last pixel inside it: a column at 40 that is
    // 25 wide gives 65. Without columns the answer is 0, whatever the origin was.
    int Right() const { return cols.empty() ? 0 : cols.back().pos + cols.back().size; }
    int Bottom() const { return rows.empty() ? 0 : rows.back().pos + rows.back().size; }
};

// `area` limits the bands to what fits (0: everything); `origin` offsets them.
Layout ComputeLayout(const Grid& g, int topRow, int leftCol, QSize area, QPoint origin, int firstRow = 0,
                     int lastRow = -1) {
    // Fixed and frozen bands come first, then the scrolled ones from the top row or left column
    // on. Both directions follow the same scheme, but the row range of the arguments has no
    // counterpart for columns.
    Layout l;
    const int fixedRows = g.FixedRows() + g.FrozenRows();
    const int fixedCols = g.FixedCols() + g.FrozenCols();
    // A negative last row stands for the end of the grid. With no rows this leaves -1, and the
    // loops below add nothing.
    if (lastRow < 0) lastRow = g.Rows() - 1;
    int y = origin.y();
    // Answers whether there is room for more. The band is added before the test, so one that is
    // cut by the edge is still included: with 40-pixel rows and a height of 100 the bottoms are
    // 40, 80 and 120, and the third row ends the loop.
    const auto addRow = [&](int r) {
        // A row that is skipped takes no space, so it answers true; false here would end the
        // layout at the first hidden row.
        if (r < firstRow || r > lastRow || !g.RowDisplayed(r)) return true;
        const int h = Px(g.RowHeight(r));
        l.rows.push_back({r, y, h});
        y += h;
        return area.height() <= 0 || y - origin.y() < area.height();
    };
    // The answer is ignored on purpose of the layout: fixed and frozen rows are laid out even when
    // they alone are taller than the area.
    for (int r = 0; r < fixedRows && r < g.Rows(); ++r) addRow(r);
    // Starting no earlier than the end of the fixed part keeps a row from being laid out twice.
    // With 2 fixed rows and a top row of 0, as the callers that draw the whole grid pass it,
    // scrolling rows begin at 2.
    for (int r = std::max(topRow, fixedRows); r < g.Rows(); ++r)
        if (!addRow(r)) break;
    int x = origin.x();
    const auto addCol = [&](int c) {
        if (g.ColHidden(c)) return true;
        const int w = Px(g.ColWidth(c));
        l.cols.push_back({c, x, w});
        x += w;
        return area.width() <= 0 || x - origin.x() < area.width();
    };
    for (int c = 0; c < fixedCols && c < g.Cols(); ++c) addCol(c);
    // As for the rows: a left column inside the fixed part is moved up to the first one that
    // scrolls.
    for (int c = std::max(leftCol, fixedCols); c < g.Cols(); ++c)
        if (!addCol(c)) break;
    // The last column reaches the right edge when the grid asks for it.
    if (g.ExtendLastCol() && area.width() > 0 && !l.cols.empty()) {
        // The last column that is not hidden, searched from the end. The loop above may have
        // stopped earlier at the right edge, and then its last band is some other column that must
        // keep its width.
        int lastShown = -1;
        for (int c = g.Cols() - 1; c >= 0; --c)
            if (!g.ColHidden(c)) {
                lastShown = c;
                break;
            }
        Band& last = l.cols.back();
        // Stretches and never shrinks: in an area 300 wide, a last column at 220 that is 50 wide
        // ends at 270 and becomes 80 wide; one that already reaches 300 is left alone.
        if (last.index == lastShown && last.pos + last.size - origin.x() < area.width())
            last.size = area.width() - (last.pos - origin.x());
    }
    return l;
}

// Joins the rectangles of those cells of the span that the layout holds. Rows or columns scrolled
// out add nothing, so the result is the visible part of a merged block, and it is empty when no
// cell of the span is in view.
QRect SpanRect(const Layout& l, const CellRange& span) {
    QRect rect;
    for (const Band& rb : l.rows) {
        if (rb.index < span.Row1 || rb.index > span.Row2) continue;
        for (const Band& cb : l.cols) {
            if (cb.index < span.Col1 || cb.index > span.Col2) continue;
            rect = rect.united(QRect(cb.pos, rb.pos, cb.size, rb.size));
        }
    }
    return rect;
}

// ----- Painting ---------------------------------------------------------------------------------

struct PaintOptions {
    bool highlight = false;  // draw the grid's own selection (HighLight always / while focused)
    bool focus = false;      // draw the focus rectangle
    // System colours and the light edges of raised cells are taken from here, so the caller
    // decides whether the view's palette or the application's applies.
    QPalette palette;
    // Fonts are sized for the screen; on a device of another resolution that the painter's scale
    // maps screen pixels onto, their point sizes are corrected by this factor.
    double fontScale = 1;
};

// Fixed cells keep their own colours even when the current range runs through their row. In the
// two row-wise modes the model's row selection decides and the column range plays no part.
bool InSelection(const Grid& g, int r, int c) {
    if (g.IsFixedCell(r, c)) return false;
    if (g.SelectionMode() == SelectionListBox || g.SelectionMode() == SelectionByRow) return g.IsSelected(r);
    // The current cell and the other end of the selection can lie either way round: Row 5 with
    // RowSel 2 selects rows 2 to 5, hence the sorting of both pairs.
    const int r1 = std::min(g.Row(), g.RowSel()), r2 = std::max(g.Row(), g.RowSel());
    const int c1 = std::min(g.Col(), g.ColSel()), c2 = std::max(g.Col(), g.ColSel());
    return r >= r1 && r <= r2 && c >= c1 && c <= c2;
}

// An alignment counts three vertical places for each horizontal one, so dividing by 3 gives the
// side and the remainder gives the height: 7 is right and centred. AlignGeneral has no place in
// that scheme, and PaintCell replaces it before calling.
QRect PlaceBox(const QRect& area, int align, int size) {
    int x = area.left(), y = area.top() + (area.height() - size) / 2;
    const int h = align / 3;  // 0 left, 1 centre, 2 right
    const int v = align % 3;  // 0 top, 1 centre, 2 bottom
    if (h == 1) x = area.left() + (area.width() - size) / 2;
    // QRect's right and bottom are the last pixels inside, which is why 1 is added back: an area
    // from 10 to 49 and a size of 16 give x = 34, covering 34 to 49.
    if (h == 2) x = area.right() - size + 1;
    if (v == 0) y = area.top();
    if (v == 2) y = area.bottom() - size + 1;
    return QRect(x, y, size, size);
}

// The check box is white in every cell, so its frame and tick take the cell's text colour only
// where that shows on white: the selection's text colour (white, or near it) or a light text the
// user chose would leave a ticked box looking empty.
QColor CheckInk(const QColor& fore) {
    // The weighted grey of white is 255 and that of yellow 215, so both turn black; pure red comes
    // to 87 and is kept.
    return qGray(fore.rgb()) > 160 ? QColor(Qt::black) : fore;
}

// Draws a tick for CheckChecked alone; any other state that gets here shows the empty frame. The
// painter is saved and restored, so the hint and the pens set below do not reach the caller's
// later drawing.
void DrawCheck(QPainter& p, const QRect& box, int state, const QColor& fore) {
    const QRect r = box.adjusted(2, 2, -2, -2);
    const QColor ink = CheckInk(fore);
    p.save();
    // The straight frame is drawn without smoothing, so that its one-pixel lines stay sharp; only
    // the slanted tick is smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, Qt::white);
    p.setPen(QPen(ink, 1));
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's right and
    // bottom, so the rectangle is made that much smaller to end on the white square's edge.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (state == CheckChecked) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(ink, 2));
        // The three points follow the inner square and scale with it. For a 16-pixel box at 0,0
        // the square runs from 2 to 13, and the tick goes from (4.5, 7.5) down to about (7, 10.5)
        // and up to (10.5, 4.5).
        const QPointF a(r.left() + 2.5, r.center().y() + 0.5),
            b(r.left() + r.width() * 0.42, r.bottom() - 2.5), c(r.right() - 2.5, r.top() + 2.5);
        p.drawPolyline(QVector<QPointF>{a, b, c});
    }
    p.restore();
}

// Works from the back forward: fill, grid lines, outline button, check box or picture, then text.
// `area` shrinks on the way, so each part keeps clear of the ones before it, and moving a step
// changes the room the later ones get. For a merged block, row and col name its first cell and
// rect its visible part.
void PaintCell(QPainter& p, const Grid& g, int row, int col, const QRect& rect, const PaintOptions& o) {
    const GridCell& cell = g.Cell(row, col);
    const bool fixed = g.IsFixedCell(row, col);
    QColor back = ResolveColor(g.CellBackColor(row, col), o.palette);
    QColor fore = ResolveColor(g.CellForeColor(row, col), o.palette);
    // The selection replaces both colours together, overriding what the cell has of its own; the
    // outline button, the check box and the text below then use the replaced text colour.
    if (o.highlight && InSelection(g, row, col)) {
        back = ResolveColor(g.BackColorSel(), o.palette);
        fore = ResolveColor(g.ForeColorSel(), o.palette);
    }
    p.fillRect(rect, back);

    // Grid lines along the right and bottom edges.
    const int lines = fixed ? g.GridLinesFixed() : g.GridLines();
    if (lines != GridLinesNone) {
        // A width of 0 or less still gives a line of one pixel; a grid without lines has to say so
        // through GridLinesNone.
        const int w = std::max(1, g.GridLineWidth());
        const QColor lineColor = ResolveColor(fixed ? g.GridColorFixed() : g.GridColor(), o.palette);
        // The lines lie inside the cell's own rectangle, so painting the next cell does not wipe
        // them out. With a width of 2 they take the last two pixels, right - 1 and right.
        p.fillRect(QRect(rect.right() - w + 1, rect.top(), w, rect.height()), lineColor);
        p.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), lineColor);
        if (lines == GridLinesInset || lines == GridLinesRaised) {
            const QColor light = o.palette.color(QPalette::Light);
            // The lit top edge stops short of the right-hand line by that line's width, so it does
            // not paint over its upper end.
            p.fillRect(QRect(rect.left(), rect.top(), rect.width() - w, 1),
                       lines == GridLinesRaised ? light : lineColor.lighter(130));
        }
    }

    // The additional pixel on the right and at the bottom is room for the grid line. A cell of 60
    // by 20 leaves 53 by 15 for its contents.
    QRect area = rect.adjusted(kPadX, kPadY, -kPadX - 1, -kPadY - 1);
    if (g.OutlineBar() && col == g.OutlineCol()) {
        if (g.IsSubtotal(row)) {
            // The button of a subtotal row, nine pixels square so that the two strokes have a
            // middle pixel to cross on.
            const QRect box(area.left(), area.top() + (area.height() - 9) / 2, 9, 9);
            p.save();
            p.setPen(fore);
            p.fillRect(box, Qt::white);
            p.drawRect(box.adjusted(0, 0, -1, -1));
            p.setPen(fore);
            // The level stroke is there in both states and the upright one is added for a
            // collapsed row, which makes a minus while the group is open and a plus while it is
            // closed.
            p.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
            if (g.IsCollapsed(row))
                p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
            p.restore();
        }
        area.setLeft(area.left() + kOutline);
    }

    // A check box, else a picture, at the picture alignment; text keeps clear of it.
    const bool check = cell.Check != CheckNone;
    // A check box wins over a picture in the same cell, and picture number 0 means none. A number
    // with no image comes back as a null pixmap, and the text then keeps the whole width.
    const QPixmap picture = !check && cell.Picture != 0 ? GridImage(cell.Picture) : QPixmap();
    if (check || !picture.isNull()) {
        const int align = cell.PictureAlign;
        const QRect box = PlaceBox(area, align == AlignGeneral ? AlignLeftCenter : align, kPicture);
        if (check)
            DrawCheck(p, box, cell.Check, fore);
        else
            p.drawPixmap(box, picture);
        // The same side as PlaceBox worked out. Text gives way to a box at the left or right, with
        // two free pixels between them; a centred box takes no room away, so text may run across
        // it.
        const int h = (align == AlignGeneral ? AlignLeftCenter : align) / 3;
        if (h == 0) area.setLeft(box.right() + 3);
        if (h == 2) area.setRight(box.left() - 3);
    }

    // The stored text decides whether anything is drawn, but what appears is ShownText. A cell
    // whose stored text is empty therefore shows none, whatever ShownText would answer.
    if (!cell.Text.empty()) {
        const std::string shown = g.ShownText(row, col);
        p.save();
        QFont font = GridQFont(g.CellFont(row, col));
        // Done on the local font for this cell only; the model's font, which the auto-size
        // measures with, is not touched.
        if (o.fontScale != 1) font.setPointSizeF(font.pointSizeF() * o.fontScale);
        p.setFont(font);
        p.setPen(fore);
        // Text too long for the cell is cut off before the grid line. Intersecting keeps a clip
        // that the painter already had, which matters when the caller draws the grid into a part
        // of a larger picture.
        p.setClipRect(rect.adjusted(0, 0, -1, -1), Qt::IntersectClip);
        int flags = QtAlignment(g.EffectiveAlignment(row, col));
        if (g.WordWrap()) flags |= Qt::TextWordWrap;
        p.drawText(area, flags, Q(shown));
        p.restore();
    }
}

// Border lines of the cells in view: right and bottom of every cell (they hold the neighbour's
// left and top too), left and top where the neighbour is not drawn beside it.
void PaintBorders(QPainter& p, const Grid& g, const Layout& l, const PaintOptions& o) {
    // The position in the layout and the number in the model are both needed here: the first finds
    // what is drawn beside a cell, the second what belongs to it.
    for (size_t ri = 0; ri < l.rows.size(); ++ri) {
        const Band& rb = l.rows[ri];
        for (size_t ci = 0; ci < l.cols.size(); ++ci) {
            const Band& cb = l.cols[ci];
            const int r = rb.index, c = cb.index;
            const GridCell& cell = g.Cell(r, c);
            const QColor color = ResolveColor(cell.BorderColor, o.palette);
            const CellRange span = g.MergedSpan(r, c);
            const QRect rect(cb.pos, rb.pos, cb.size, rb.size);
            // Inside a merged block the line is left out unless this is the block's last column,
            // or the borders of covered cells would cut through it. For a block over columns 2 to
            // 4, only column 4 can draw a right border.
            if (g.HasBorder(r, c, BorderSide::Right) && !(c + 1 <= span.Col2))
                p.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
            if (g.HasBorder(r, c, BorderSide::Bottom) && !(r + 1 <= span.Row2))
                p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
            // Asks whether the previous band is really the neighbouring column. If columns 0 and 4
            // stand side by side after scrolling, column 3 is not there to draw the shared line,
            // so column 4 draws its own left border.
            const bool leftDrawnBeside = ci > 0 && l.cols[ci - 1].index == c - 1;
            if (g.HasBorder(r, c, BorderSide::Left) && !leftDrawnBeside && c == span.Col1)
                p.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
            // The same question for rows: after a hidden or scrolled-out row, the row below has to
            // draw its top border itself.
            const bool topDrawnBeside = ri > 0 && l.rows[ri - 1].index == r - 1;
            if (g.HasBorder(r, c, BorderSide::Top) && !topDrawnBeside && r == span.Row1)
                p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
        }
    }
}

// Walks the cells in view and paints a merged block when its first visible cell comes up, even if
// the block's own top-left cell has been scrolled away.
void PaintLayout(QPainter& p, const Grid& g, const Layout& l, const PaintOptions& o) {
    // Blocks already painted, known by their first row and column. Without this a block of six
    // visible cells would be painted six times over.
    std::set<std::pair<int, int>> spansDone;
    for (const Band& rb : l.rows) {
        for (const Band& cb : l.cols) {
            const CellRange span = g.MergedSpan(rb.index, cb.index);
            if (span.IsSingle()) {
                PaintCell(p, g, rb.index, cb.index, QRect(cb.pos, rb.pos, cb.size, rb.size), o);
            } else if (spansDone.insert({span.Row1, span.Col1}).second) {
                PaintCell(p, g, span.Row1, span.Col1, SpanRect(l, span), o);
            }
        }
    }
    // Borders come last because they share their pixels with the grid lines; drawn earlier, they
    // would be covered by the fills of the cells.
    PaintBorders(p, g, l, o);
}

// Images drawn here until the program registers its own.
std::map<int, QPixmap>& Images() {
    // One table for all grids of the program, made on first use. It holds registered images as
    // well as the built-in ones that have been asked for.
    static std::map<int, QPixmap> images;
    return images;
}

// Draws the image for a few known numbers and returns a null pixmap for any other, which the
// callers take as "no picture".
QPixmap BuiltInImage(int number) {
    QPixmap pm(kPicture, kPicture);
    // A new pixmap has undefined contents, so it is cleared first; the cell's colour then shows
    // around the drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (number) {
        case 29: {  // drop-down arrow
            p.setBrush(Qt::black);
            p.setPen(Qt::NoPen);
            // A triangle that points down: an upper edge from 4 to 12, and the tip in the middle
            // at 8.
            p.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(12, 6), QPointF(8, 11)}));
            break;
        }
        case 32:
        case 33:
            // Uses the routine that draws the cells' own check boxes, so a picture of a box and a
            // real one look the same.
            DrawCheck(p, QRect(0, 0, kPicture, kPicture), number == 32 ? CheckChecked : CheckUnchecked,
                      Qt::black);
            break;
        case 30: {  // a hand-ish drag mark
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(3, 5, 10, 9), 3, 3);
            p.drawLine(QPointF(5, 5), QPointF(5, 2));
            p.drawLine(QPointF(8, 5), QPointF(8, 1));
            p.drawLine(QPointF(11, 5), QPointF(11, 2));
            break;
        }
        default:
            return QPixmap();
    }
    return pm;
}

}  // namespace

// ----- Free functions ---------------------------------------------------------------------------

int QtAlignment(int align) {
    // The general alignment has to be caught first, because it is not one of the nine places that
    // the two tables can express.
    if (align == AlignGeneral) return Qt::AlignLeft | Qt::AlignTop;
    static constexpr int kAcross[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr int kDown[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Value 5 gives 1 and 2, so centred across and at the bottom. The clamps keep a number outside
    // 0 to 8 from reading past the tables.
    return kAcross[std::clamp(align / 3, 0, 2)] | kDown[std::clamp(align % 3, 0, 2)];
}

// Three kinds of value: no colour becomes the palette's base colour, a system colour is looked up
// by its index, and the rest is taken apart into red, green and blue. Calling it at paint time
// lets a changed palette take effect without touching the model.
QColor ResolveColor(PackedColor color, const QPalette& palette) {
    if (color == kNoColor) return palette.color(QPalette::Base);
    if (IsSystemColor(color)) return SystemColor(SystemColorIndex(color), palette);
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QFont GridQFont(const GridFont& font) {
    // Starting from the application's font means that a grid font without a name keeps the
    // program's family. A size of 0 or less becomes 10 points.
    QFont f = QApplication::font();
    if (!font.Name.empty()) f.setFamily(Q(font.Name));
    f.setPointSizeF(font.Size > 0 ? font.Size : 10);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    return f;
}

// Measures with the same GridQFont that PaintCell draws with, and hands the result back in twips.
// If the two used different fonts, columns sized to their text would cut it off or stand too wide.
int QtGridMetrics::TextWidth(const std::string& text, const GridFont& font) const {
    return twips::FromPixels(QFontMetrics(GridQFont(font)).horizontalAdvance(Q(text)));
}

// Line spacing includes the gap between lines, so a multiple of it is the height of a text of
// several lines.
int QtGridMetrics::LineHeight(const GridFont& font) const {
    return twips::FromPixels(QFontMetrics(GridQFont(font)).lineSpacing());
}

// Replaces what is stored under the number, be it a built-in image or an empty result from an
// earlier search. No repaint is asked for, so a view shows the new image the next time it paints.
void SetGridImage(int number, const QPixmap& image) {
    Images()[number] = image;
}

QPixmap GridImage(int number) {
    auto& images = Images();
    auto it = images.find(number);
    // The outcome is stored even when it is a null pixmap, so an unknown number is tried once;
    // SetGridImage can still fill the place later.
    if (it == images.end()) it = images.emplace(number, BuiltInImage(number)).first;
    return it->second;
}

QSize GridPixelSize(const Grid& grid) {
    // A default QSize has negative sides, which ComputeLayout takes as "no limit". The whole grid
    // is measured, and the last column is not stretched because there is no edge to reach.
    const Layout l = ComputeLayout(grid, 0, 0, QSize(), QPoint());
    return QSize(l.Right(), l.Bottom());
}

// Draws rows firstRow to lastRow with all their columns, without selection or focus rectangle. The
// range holds for fixed rows too: a call for rows 50 to 99 has no headings unless they are drawn
// by a call of their own.
void RenderGrid(QPainter& painter, const Grid& grid, QPoint origin, int firstRow, int lastRow) {
    const Layout l = ComputeLayout(grid, 0, 0, QSize(), origin, firstRow, lastRow);
    PaintOptions o;
    o.palette = QApplication::palette();
    if (const QPaintDevice* device = painter.device(); device && device->logicalDpiY() > 0) {
        const double scale = twips::LogicalDpi() / device->logicalDpiY();
        // A difference of up to one per cent counts as the same resolution, so rounding alone does
        // not alter the font sizes.
        if (std::abs(scale - 1) > 0.01) o.fontScale = scale;
    }
    painter.save();
    PaintLayout(painter, grid, l, o);
    if (grid.BorderStyle() == BorderSingle && !l.rows.empty() && !l.cols.empty()) {
        painter.setPen(ResolveColor(grid.SheetBorder(), o.palette));
        painter.drawRect(QRect(origin, QPoint(l.Right() - 1, l.Bottom() - 1)));
    }
    painter.restore();
}

QImage GridPicture(const Grid& grid) {
    // At least one pixel each way: a painter cannot work on the null image that a grid without
    // rows or columns would otherwise give.
    const QSize size = GridPixelSize(grid).expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be laid down before the cells.
    image.fill(ResolveColor(grid.BackColorBkg(), QApplication::palette()));
    QPainter p(&image);
    RenderGrid(p, grid, QPoint(0, 0));
    return image;
}

// ----- The view's cells on screen ----------------------------------------------------------------

QRect GridView::CellRect(int row, int col) const {
    const Grid& g = *model_;
    if (row < 0 || col < 0 || row >= g.Rows() || col >= g.Cols()) return QRect();
    const Layout l = ComputeLayout(g, g.TopRow(), g.LeftCol(), viewport()->size(), QPoint());
    return SpanRect(l, g.MergedSpan(row, col));
}

// Finds the row and the column apart from each other, then reports both or neither. In a merged
// block the answer is the cell under the pointer, not the block's first cell.
bool GridView::HitTest(QPoint pos, int& row, int& col) const {
    const Grid& g = *model_;
    const Layout l = ComputeLayout(g, g.TopRow(), g.LeftCol(), viewport()->size(), QPoint());
    row = col = -1;
    // The far edge belongs to the next band: a row at 20 that is 17 high takes 20 to 36, and 37 is
    // the next row's. A band without size is never hit.
    for (const Band& b : l.rows)
        if (pos.y() >= b.pos && pos.y() < b.pos + b.size) row = b.index;
    for (const Band& b : l.cols)
        if (pos.x() >= b.pos && pos.x() < b.pos + b.size) col = b.index;
    if (row < 0 || col < 0) {
        // A point beside the last column can still match a row. Clearing both spares the callers a
        // half-valid cell.
        row = col = -1;
        return false;
    }
    return true;
}

// Repaints the whole viewport whatever part was asked for. The order matters: background, cells,
// then the sort mark and the focus rectangle, which lie over the cells.
void GridView::paintEvent(QPaintEvent*) {
    const Grid& g = *model_;
    if (!g.Redraw()) return;
    QPainter p(viewport());
    const QPalette pal = palette();
    p.fillRect(viewport()->rect(), ResolveColor(g.BackColorBkg(), pal));
    const Layout l = ComputeLayout(g, g.TopRow(), g.LeftCol(), viewport()->size(), QPoint());
    PaintOptions o;
    o.palette = pal;
    // The model is asked about the focus, not the widget. focusOutEvent does not report focus that
    // went to the grid's own editor, so the highlight can outlast that step.
    o.highlight = g.HighLight() == HighlightAlways || (g.HighLight() == HighlightWithFocus && g.HasFocus());
    PaintLayout(p, g, l, o);
    // The sort mark in the heading of the sorted column.
    if (g.SortOnHeaderClick() && g.SortCol() >= 0 && g.SortCol() < g.Cols() && g.FixedRows() > 0) {
        // The mark goes into the lowest fixed row, the heading closest to the data. If the column
        // is scrolled out the rectangle is empty and nothing is drawn.
        const QRect r = CellRect(g.FixedRows() - 1, g.SortCol());
        if (!r.isEmpty()) {
            // The triangle is seven pixels wide and starts ten from the right: a cell whose last
            // pixel is 100 has it from 90 to 96. Its tip points up for ascending order and down
            // otherwise.
            const int x = r.right() - 10, y = r.center().y();
            QPolygon tri;
            if (g.SortOrder() == SortAscending)
                tri << QPoint(x, y + 3) << QPoint(x + 6, y + 3) << QPoint(x + 3, y - 2);
            else
                tri << QPoint(x, y - 2) << QPoint(x + 6, y - 2) << QPoint(x + 3, y + 3);
            p.setPen(Qt::NoPen);
            p.setBrush(ResolveColor(g.ForeColorFixed(), pal));
            p.drawPolygon(tri);
        }
    }
    // The focus rectangle around the current cell.
    if (g.HasFocus() && g.FocusRect() != FocusRectNone && !g.IsEditing() && g.Row() >= 0 && g.Col() >= 0) {
        const QRect r = CellRect(g.Row(), g.Col());
        if (!r.isEmpty()) {
            QPen pen(ResolveColor(g.CellForeColor(g.Row(), g.Col()), pal));
            pen.setWidth(g.FocusRect() == FocusRectHeavy ? 2 : 1);
            if (g.FocusRect() == FocusRectLight) pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // Two less, because a one-pixel outline reaches one beyond its rectangle: in a cell
            // over pixels 0 to 59 the lines fall on 0 and 58, and the grid line on 59 stays
            // visible.
            p.drawRect(r.adjusted(0, 0, -2, -2));
        }
    }
}
