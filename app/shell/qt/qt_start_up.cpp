#include "shell/qt/qt_start_up.h"

#include "platform/qt/system_metrics.h"
#include "shell/program_identity.h"

QtStartUpHost::QtStartUpHost() : instance_(QString::fromStdString(SettingsAppName())) {
    instance_.Activate = [this] { return window_ && window_->RestoreAndRaise(); };
}

bool QtStartUpHost::PrevInstance() {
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
