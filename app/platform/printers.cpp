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
    throw RunTimeError(errPrinter);
}

PrinterSetup FakePrinters::DefaultPrinter() {
    ++Queries;
    if (!Present) NoPrinterError();
    return Printer;
}
