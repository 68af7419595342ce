// The program as main.cpp starts it, with a stand-in default printer (so that no printer box
// stops it), for the test of the running copy. It reports on standard output: "ended" when
// start-up ended it because another copy was brought up, "failed: " and the box's text when
// start-up ended it with an error box, "ready" once its main window shows (it then minimises it),
// and "restored" when a later start brought that window up again.
#include <stdio.h>

#include <QApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <string>

#include "model/model_layer.h"
#include "platform/file_system.h"
#include "platform/help_viewer.h"
#include "platform/printers.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_system.h"
#include "platform/ui_services.h"
#include "shell/main_module.h"
#include "shell/qt/qt_start_up.h"
#include "shell/shell_document_windows.h"

namespace {

void Say(const char* what) {
    printf("%s\n", what);
    fflush(stdout);
}

class RestoreWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a minimised window coming up counts, not the platform settling the first show.
        if (event->type() == QEvent::WindowStateChange &&
            (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
            !static_cast<QWidget*>(watched)->isMinimized())
            Say("restored");
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::ScriptedUI boxes;  // any box gets its first button
    ui::SetUI(&boxes);
    QtSettingsStore settings;
    SetSettings(&settings);
    FakePrinters printers;
    printers.Printer = {"Probe Printer", 1, 9, 7};
    SetPrinters(&printers);
    QtFonts fonts;
    SetFonts(&fonts);
    RecordingHelpViewer help;
    SetHelp(&help);
    InstallModelProcedures();
    InstallShellWindows();

    QtStartUpHost host;
    // The copies of the test start side by side on a busy machine (and under the sanitizers): the
    // running copy may take longer than a person's desktop to answer.
    host.HandOverTimeoutMs = 20000;
    if (!Main(host, ProgramFolder(), UserDataFolder())) {
        Say(boxes.Log.empty() ? "ended" : ("failed: " + boxes.Log.front().Prompt).c_str());
        return 0;
    }
    QApplication::processEvents();  // the first show settled before the window is minimised
    RestoreWatch watch;
    host.Window()->installEventFilter(&watch);
    host.Window()->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    Say("ready");
    return QApplication::exec();
}
