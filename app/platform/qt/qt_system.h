// The Qt answers of the platform's system queries: the default printer and the font probe.
#pragma once

#include <QPrinter>

#include "platform/fonts.h"
#include "platform/printers.h"

class QtPrinters : public PrinterQuery {
public:
    PrinterSetup DefaultPrinter() override;
};

// The stored paper-bin code of a Qt paper source (1 upper or only one … 15 form source).
int32_t PaperBinCode(QPrinter::PaperSource source);

class QtFonts : public FontProbe {
public:
    // The family a QFont of that name resolves to; the character set has no say in Qt.
    std::string ResolvedFamily(const std::string& name, int charset) override;
};
