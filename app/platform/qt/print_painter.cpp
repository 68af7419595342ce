/*
 * Turns a print document into output through QPainter. PDF file and printer runs share one path:
 * the device gets the first page's size, the painter begins, and a common loop scales twips to
 * device units and paints each page. Each later page has its layout set before the new page
 * starts. Page items are placed in twips, so fonts and grid slices, which have other units, are
 * rescaled on the way. A separate routine saves a grid as a bitmap without this path.
 */
#include "platform/qt/print_painter.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPen>

#include "platform/print_pictures.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_text.h"
#include "platform/run_time_error.h"
#include "platform/twips.h"

namespace {

// Twips become inches: 12240 by 15840 gives 8.5 by 11. ExactMatch keeps Qt from snapping a near
// size to a standard one.
QPageSize PageSizeOf(const PageSetup& setup) {
    return QPageSize(QSizeF(setup.PageWidth() / 1440.0, setup.PageHeight() / 1440.0), QPageSize::Inch,
                     QString(), QPageSize::ExactMatch);
}

// A non-empty raster wins; otherwise the grid's image of the same number is used. Pixels lie row
// by row, so in a raster 10 wide, x 3, y 2 is index 23.
QImage PictureImage(int number) {
    const Raster raster = PictureRaster(number);
    if (!raster.Empty()) {
        QImage image(raster.Width, raster.Height, QImage::Format_ARGB32);
        for (int y = 0; y < raster.Height; ++y)
            for (int x = 0; x < raster.Width; ++x)
                image.setPixel(x, y, raster.Pixels[static_cast<size_t>(y * raster.Width + x)]);
        return image;
    }
    return GridImage(number).toImage();
}

// Paints every page onto a device that starts a new page with `newPage`.
template <class NewPage>
void PaintPages(QPainter& painter, const PrintDocument& document, double dpi, NewPage newPage) {
    for (int i = 0; i < document.PageCount(); ++i) {
        // The device already has its first page once the painter begins, so only later pages ask
        // for one.
        if (i > 0) newPage(document.Page(i).Setup);
        painter.save();
        // At 1200 dpi, 1440 twips become 1200 device units. The save and restore around it keep
        // the scale from multiplying page after page.
        painter.scale(dpi / 1440.0, dpi / 1440.0);
        PaintPrintPage(painter, document, i);
        painter.restore();
    }
}

}  // namespace

void PaintPrintPage(QPainter& painter, const PrintDocument& document, int index) {
    const PrintPage& page = document.Page(index);
    const QPaintDevice* device = painter.device();
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    // A point size that the twips scale would otherwise enlarge along with the coordinates.
    const double pointFactor = 1440.0 / dpi;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PlacedItem& item : page.Items) {
        switch (item.Type) {
            case PlacedItem::Kind::Text: {
                QFont font = GridQFont(item.Font);
                // At 1200 dpi the factor is 1.2: a 10 point font is set as 12, and the page scale
                // of 1200/1440 brings it back to 10.
                font.setPointSizeF(font.pointSizeF() * pointFactor);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(QRectF(item.X, item.Y, item.Width, item.Height),
                                 QtAlignment(item.Align) | Qt::TextDontClip, Q(item.Text));
                break;
            }
            case PlacedItem::Kind::Line:
                // The pen width is in twips too and shrinks or grows with the page scale.
                painter.setPen(QPen(Qt::black, 15));
                painter.drawLine(QPointF(item.X, item.Y), QPointF(item.X + item.Width, item.Y + item.Height));
                break;
            case PlacedItem::Kind::Picture:
                painter.drawImage(QRectF(item.X, item.Y, item.Width, item.Height),
                                  PictureImage(item.Picture));
                break;
            case PlacedItem::Kind::GridSlice:
                if (item.Source) {
                    painter.save();
                    painter.translate(item.X, item.Y);
                    // Takes the slice from grid pixels to twips, times the item's own scale. The
                    // inner save and restore confine this and the shift to the one item.
                    const double scale = twips::TwipsPerPixel() * item.Scale;
                    painter.scale(scale, scale);
                    RenderGrid(painter, *item.Source, QPoint(0, 0), item.FirstRow, item.LastRow);
                    painter.restore();
                }
                break;
        }
    }
    painter.restore();
}

void WritePdfFile(const PrintDocument& document, const std::string& path) {
    QPdfWriter writer(Q(path));
    writer.setCreator("Kestrova");
    // A document without pages still needs a paper size, so its own setup stands in.
    const PageSetup first = document.PageCount() > 0 ? document.Page(0).Setup : document.Setup;
    writer.setPageLayout(QPageLayout(PageSizeOf(first), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) throw RunTimeError(errPathFileAccess, "Path/File access error: " + path);
    const double dpi = writer.resolution();
    PaintPages(painter, document, dpi, [&](const PageSetup& setup) {
        // The layout must come before newPage, since a changed layout holds from the next page on.
        writer.setPageLayout(QPageLayout(PageSizeOf(setup), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.newPage();
    });
    // Ending the painter finishes the file, so a failure here is reported as a file error as well.
    if (!painter.end()) throw RunTimeError(errPathFileAccess, "Path/File access error: " + path);
}

void PrintOnPrinter(const PrintDocument& document, QPrinter& printer) {
    // Full page puts the origin at the paper's corner, not at the printable area's, which is where
    // item positions count from.
    printer.setFullPage(true);
    const PageSetup first = document.PageCount() > 0 ? document.Page(0).Setup : document.Setup;
    printer.setPageLayout(QPageLayout(PageSizeOf(first), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&printer)) throw RunTimeError(errPathFileAccess, "The printer could not be started");
    const double dpi = printer.resolution();
    PaintPages(painter, document, dpi, [&](const PageSetup& setup) {
        printer.setPageLayout(QPageLayout(PageSizeOf(setup), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        printer.newPage();
    });
    painter.end();
}

void QtPrintOutput::WritePdf(const PrintDocument& document, const std::string& path) {
    WritePdfFile(document, path);
}

void QtPrintOutput::WriteGridBitmap(const Grid& grid, const std::string& path) {
    // The format is named outright, so the path's ending does not decide it.
    if (!GridPicture(grid).save(Q(path), "BMP"))
        throw RunTimeError(errPathFileAccess, "Path/File access error: " + path);
}
