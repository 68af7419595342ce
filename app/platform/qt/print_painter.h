// The Qt painter of print documents: one routine paints a page onto any paint device (a PDF
// writer, a printer, later the preview), and the program's PDF and bitmap outputs stand on it.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <string>

#include "platform/grid.h"
#include "platform/print_document.h"
#include "platform/print_output.h"

// Paints page `index` (from 0) of the document. The painter's transform maps twips to the
// device (the page's top-left corner at the origin); fonts keep their point sizes on the device.
void PaintPrintPage(QPainter& painter, const PrintDocument& document, int index);

// The whole document as a PDF file, each page the size of its page setup. Error 75 when the file
// cannot be written.
void WritePdfFile(const PrintDocument& document, const std::string& path);

// The whole document on the printer, page by page (the printer's page size is set from each
// page's setup). Error 75 when the printer cannot start.
void PrintOnPrinter(const PrintDocument& document, QPrinter& printer);

// The outputs the program installs at start-up (SetPrintOutputs).
class QtPrintOutput : public PrintOutput {
public:
    void WritePdf(const PrintDocument& document, const std::string& path) override;
    void WriteGridBitmap(const Grid& grid, const std::string& path) override;
};
