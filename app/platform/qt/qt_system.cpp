#include "platform/qt/qt_system.h"

#include <QFont>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include "platform/qt/qt_text.h"

// What a machine without any printer prints on: Qt writes PDF files without a printer, so a
// desktop with no printer set up (the usual case here) is not a failure to report at every start.
constexpr const char* kPdfPrinterName = "PDF";

PrinterSetup QtPrinters::DefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    QPrinter printer(info);
    if (info.isNull()) printer.setOutputFormat(QPrinter::PdfFormat);
    PrinterSetup setup;
    setup.DeviceName = info.isNull() ? kPdfPrinterName : info.printerName().toStdString();
    setup.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    const int paper = printer.pageLayout().pageSize().windowsId();
    setup.PaperSize = paper > 0 ? paper : 1;
    setup.PaperBin = PaperBinCode(printer.paperSource());
    return setup;
}

int32_t PaperBinCode(QPrinter::PaperSource source) {
    switch (source) {
        case QPrinter::Cassette:
            return 14;
        case QPrinter::FormSource:
            return 15;
        case QPrinter::CustomSource:
            return 1;
        default:
            // Only one (upper) 1, lower 2, middle 3, manual 4, envelope 5, envelope manual 6,
            // automatic 7, tractor 8, small format 9, large format 10, large capacity 11.
            return static_cast<int32_t>(source) + 1;
    }
}

std::string QtFonts::ResolvedFamily(const std::string& name, int) {
    const QFont font(Q(name));
    return QFontInfo(font).family().toStdString();
}
