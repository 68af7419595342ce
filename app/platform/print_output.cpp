/*
 * Keeps the installed painter in one file-local seam, so every caller reaches the same object.
 */
#include "platform/print_output.h"

#include "platform/seam.h"

namespace {
Seam<PrintOutput> seam("the painter of PDF and picture files (PrintOutputs)");
}  // namespace

PrintOutput& PrintOutputs() {
    return seam.Installed();
}

void SetPrintOutputs(PrintOutput* output) {
    seam.Install(output);
}
