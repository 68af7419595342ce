// Kestrova: installs the Qt services of the platform and runs the start-up, then the message loop.
#include <QApplication>
#include <QScreen>
#include <memory>

#include "documents/documents_layer.h"
#include "model/model_layer.h"
#include "platform/file_system.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/help_viewer.h"
#include "platform/numbers.h"
#include "platform/printers.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/help_browser.h"
#include "platform/qt/print_painter.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "qt/qt_start_up.h"
#include "shell/command_table.h"
#include "shell/main_module.h"
#include "shell/qt/app_icon.h"
#include "shell/shell_document_windows.h"
#include "tables/feed_table_print.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrova");
    QApplication::setWindowIcon(KestrovaIcon());
    // The exit questions decide when the program ends, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    // Read once: the group separator and the screen's twips per pixel (start-up reads the decimal
    // separator).
    g::ThousandsSeparator = GetLocaleThousandsSeparator();
    if (QScreen* screen = QApplication::primaryScreen()) twips::SetLogicalDpi(screen->logicalDotsPerInchY());
    Grid::SetDefaultMetrics(std::make_shared<QtGridMetrics>());

    ui::QtUIServices services;
    ui::SetUI(&services);
    QtSettingsStore settings;
    SetSettings(&settings);
    QtPrinters printers;
    SetPrinters(&printers);
    QtFonts fonts;
    SetFonts(&fonts);
    QtHelpViewer help;
    SetHelp(&help);
    QtPrintOutput printOutput;
    SetPrintOutputs(&printOutput);
    InstallModelProcedures();
    InstallDocumentsProcedures();
    InstallShellWindows();
    InstallCommandDispatcher();
    InstallFeedTablePrinting();

    int result = 0;
    {
        QtStartUpHost host;
        if (Main(host, ProgramFolder(), UserDataFolder())) result = QApplication::exec();
        settings.Sync();
    }
    SetPrintOutputs(nullptr);
    SetHelp(nullptr);
    SetFonts(nullptr);
    SetPrinters(nullptr);
    SetSettings(nullptr);
    ui::SetUI(nullptr);
    return result;
}
