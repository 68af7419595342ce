#include "platform/printers.h"

#include "platform/run_time_error.h"

namespace {
PrinterQuery* current = nullptr;
}

PrinterQuery& Printers() {
    if (!current) ObjectNotSet();
    return *current;
}

void SetPrinters(PrinterQuery* query) {
    current = query;
}

void NoPrinterError() {
    throw RunTimeError(
        484,
        "Problem getting printer information from the system. Make sure the printer is set up correctly.");
}

PrinterSetup FakePrinters::DefaultPrinter() {
    ++Queries;
    if (!Present) NoPrinterError();
    return Printer;
}
