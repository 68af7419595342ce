/*
 * Puts process-wide state back to its defaults: the user's separators, the services installed
 * through the setters, and the registered pictures, so that none of it carries over.
 */
#include "platform/platform_layer.h"

#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/numbers.h"
#include "platform/print_output.h"
#include "platform/print_pictures.h"
#include "platform/printers.h"
#include "platform/settings_store.h"
#include "platform/ui_services.h"

void ResetPlatformLayer() {
    g::DecimalSeparator = ".";
    g::ThousandsSeparator = ",";
    ui::SetUI(nullptr);
    SetSettings(nullptr);
    SetPrinters(nullptr);
    SetFonts(nullptr);
    SetHelp(nullptr);
    SetPrintOutputs(nullptr);
    ClearRegisteredPictures();
}
