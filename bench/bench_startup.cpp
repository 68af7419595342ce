// Start-up to the main window shown, offscreen: the preferences read and saved, the working
// database rebuilt from the dictionary, the main window loaded with its splash and painted once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>

#include "model/model_layer.h"
#include "platform/file_system.h"
#include "platform/help_viewer.h"
#include "platform/printers.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_system.h"
#include "platform/ui_services.h"
#include "reset_globals.h"
#include "shell/main_module.h"
#include "qt/qt_start_up.h"
#include "shell/shell_document_windows.h"
#include "store/databases.h"

namespace {

// Times the whole start-up of the program, repeated within one process. The main function makes a
// temporary folder, points Qt at it and creates the one QApplication; the benchmark then installs
// fresh services, runs Main and paints the window. The folder's path is shared through this
// variable, which must be set before the benchmarks run.
std::string root;

void BM_StartUpToMainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        ResetGlobals();
        ui::ScriptedUI boxes;
        ui::SetUI(&boxes);
        QtSettingsStore settings;
        SetSettings(&settings);
        FakePrinters printers;  // this machine has no printer: no box in the way
        printers.Printer = {"Bench Printer", 1, 9, 7};
        SetPrinters(&printers);
        QtFonts fonts;
        SetFonts(&fonts);
        RecordingHelpViewer help;
        SetHelp(&help);
        InstallModelProcedures();
        InstallShellWindows();
        {
            // The inner scope destroys the host while the clock is stopped and before the globals
            // are reset.
            QtStartUpHost host;
            if (!Main(host, ProgramFolder(), root + "data")) state.SkipWithError("start-up ended");
            host.Window()->repaint();
            QApplication::processEvents();
            state.PauseTiming();
            CloseDatabases();
            settings.Sync();
        }
        ResetGlobals();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is constructed, so this has to come first; a value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
    // array.
    char pattern[] = "/tmp/kestrova-bench-XXXXXX";
    root = std::string(::mkdtemp(pattern)) + "/";
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(root));
    QApplication app(argc, argv);
    // The path applies only to QSettings objects created afterwards, so it is set before any
    // benchmark makes its store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(root + "config"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    return 0;
}
