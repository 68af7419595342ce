// The system's default printer as the page set-up takes it over: device name, orientation, paper
// size and paper bin with the stored codes (orientation 1 portrait, 2 landscape; paper sizes 1
// letter, 9 A4 …; bins 1 upper or only one, 7 automatic …). Qt-free: the Qt query lives in
// platform/qt.
#pragma once

#include <cstdint>
#include <string>

struct PrinterSetup {
    std::string DeviceName;
    int32_t Orientation = 1;
    int32_t PaperSize = 1;
    int32_t PaperBin = 1;
};

class PrinterQuery {
public:
    virtual ~PrinterQuery() = default;
    // The current default printer; error 484 when it cannot be read. A system without any printer
    // answers the PDF output every system has.
    virtual PrinterSetup DefaultPrinter() = 0;
};

// The installed query; until one is installed every call is error 91.
PrinterQuery& Printers();
void SetPrinters(PrinterQuery* query);

// A fixed answer, for tests: the printer given, or error 484 while Present is false.
class FakePrinters : public PrinterQuery {
public:
    PrinterSetup DefaultPrinter() override;
    PrinterSetup Printer;
    bool Present = true;
    int Queries = 0;
};

// Error 484, as a machine without a usable default printer answers.
[[noreturn]] void NoPrinterError();
