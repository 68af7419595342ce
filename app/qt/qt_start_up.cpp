#include "qt/qt_start_up.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/system_metrics.h"
#include "qt/window_widgets.h"
#include "shell/program_identity.h"
#include "shell/window_registry.h"
#include "window_makers.h"

QtStartUpHost::QtStartUpHost() : instance_(Q(SettingsAppName())) {
    // The program's two tables, the forms and their widgets, before anything is loaded.
    InstallProgramWindows(KestrovaWindowMakers());
    InstallWindowViews(KestrovaWindowWidgets());
    instance_.Activate = [this] { return window_ && window_->RestoreAndRaise(); };
}

bool QtStartUpHost::PrevInstance() {
    // A copy starting at this moment is waited for (it holds the name's lock until it answers), so
    // that this one hands over to it rather than finding the working database in use.
    instance_.BeginStart(StartWaitMs);
    return instance_.OtherRunning();
}

int32_t QtStartUpHost::ActivatePrevInstance() {
    return instance_.ActivateOther(HandOverTimeoutMs);
}

void QtStartUpHost::AnswerLaterStarts() {
    // A live copy already on the name (one that keeps its working database elsewhere) keeps it,
    // and this one answers nobody.
    instance_.Listen();
}

float QtStartUpHost::GetSystemMetricTwips(const std::string& key) {
    return ::GetSystemMetricTwips(key);
}

void QtStartUpHost::LoadMainWindow() {
    window_ = std::make_unique<MainWindow>(g::frmMain);
    g::frmMain.Load();
}
