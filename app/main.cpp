// Kestrova: installs every seam of the program and runs the start-up, then the message loop.
#include <QApplication>
#include <QScreen>
#include <memory>

#include "platform/file_system.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/qt/grid_view.h"
#include "platform/twips.h"
#include "qt/program_seams.h"
#include "qt/qt_start_up.h"
#include "shell/main_module.h"
#include "shell/qt/app_icon.h"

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

    ProgramSeams seams;
    int result = 0;
    {
        QtStartUpHost host;
        if (Main(host, ProgramFolder(), UserDataFolder())) result = QApplication::exec();
        seams.SyncSettings();
    }
    return result;
}
