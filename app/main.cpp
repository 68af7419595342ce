// Kestrova: starts the application and shows the main window.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <memory>

#include "model/model_layer.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/print_painter.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/twips.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrova");

    // Read once: the user's separators and the screen's twips per pixel.
    g::DecimalSeparator = GetLocaleDecimalSeparator();
    g::ThousandsSeparator = GetLocaleThousandsSeparator();
    if (QScreen* screen = QApplication::primaryScreen()) twips::SetLogicalDpi(screen->logicalDotsPerInchY());
    Grid::SetDefaultMetrics(std::make_shared<QtGridMetrics>());

    ui::QtUIServices services;
    ui::SetUI(&services);
    QtPrintOutput printOutput;
    SetPrintOutput(&printOutput);
    InstallModelProcedures();

    QMainWindow window;
    window.setWindowTitle("Kestrova");
    window.resize(1024, 700);
    window.show();
    const int result = QApplication::exec();
    SetPrintOutput(nullptr);
    ui::SetUI(nullptr);
    return result;
}
