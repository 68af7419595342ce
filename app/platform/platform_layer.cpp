#include "platform/platform_layer.h"

#include "platform/numbers.h"
#include "platform/print_output.h"
#include "platform/print_pictures.h"
#include "platform/ui_services.h"

void ResetPlatformLayer() {
    g::DecimalSeparator = ".";
    g::ThousandsSeparator = ",";
    ui::SetUI(nullptr);
    SetPrintOutput(nullptr);
    ClearRegisteredPictures();
}
