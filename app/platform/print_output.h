// The outputs of a print document and of a grid's picture that need the Qt painter: a PDF file
// and a bitmap file. The Qt layer installs them when the program starts (platform/qt/
// print_painter.h); until then, and in Qt-free tests, writing them is error 91 naming the seam. RTF
// and HTML need no painter (platform/rtf_writer.h, platform/html_writer.h).
#pragma once

#include <string>

#include "platform/grid.h"
#include "platform/print_document.h"

class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // The document's pages as a PDF file at the path (the file is created or replaced).
    virtual void WritePdf(const PrintDocument& document, const std::string& path) = 0;
    // The picture of the whole grid, every shown row and column, as a bitmap file at the path.
    virtual void WriteGridBitmap(const Grid& grid, const std::string& path) = 0;
};

// The installed outputs (error 91 while none are) and their installation.
PrintOutput& PrintOutputs();
void SetPrintOutputs(PrintOutput* output);
