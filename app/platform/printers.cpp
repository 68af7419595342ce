/*
 * Hands out the installed printer query from a file-local seam, and answers for the fake one,
 * which counts failed queries too.
 */
#include "platform/printers.h"

#include "platform/run_time_error.h"
#include "platform/seam.h"

namespace {
Seam<PrinterQuery> seam("the printer query (Printers)");
}

PrinterQuery& Printers() {
    return seam.Installed();
}

void SetPrinters(PrinterQuery* query) {
    seam.Install(query);
}

void NoPrinterError() {
    throw RunTimeError(errPrinter);
}

PrinterSetup FakePrinters::DefaultPrinter() {
    ++Queries;
    if (!Present) NoPrinterError();
    return Printer;
}
