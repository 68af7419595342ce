// Every seam of the program, installed in one place (README, "Seams"): made first in main, it
// installs the Qt services of the platform (the boxes, the settings, printers, fonts, help and the
// print painter), then the model's and the documents' procedures, the shell's windows, the
// dispatcher and the feed tables drawn for print; as it goes it takes the Qt services out again.
#pragma once

#include "platform/qt/help_browser.h"
#include "platform/qt/print_painter.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_ui_services.h"

class ProgramSeams {
public:
    ProgramSeams();
    ~ProgramSeams();
    ProgramSeams(const ProgramSeams&) = delete;
    ProgramSeams& operator=(const ProgramSeams&) = delete;

    // The preferences written out before the program ends.
    void SyncSettings() { settings_.Sync(); }

private:
    ui::QtUIServices services_;
    QtSettingsStore settings_;
    QtPrinters printers_;
    QtFonts fonts_;
    QtHelpViewer help_;
    QtPrintOutput printOutput_;
};
