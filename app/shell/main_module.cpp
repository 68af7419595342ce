#include "shell/main_module.h"

#include <functional>

#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/showing_errors.h"
#include "platform/system_info.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/preferences_store.h"
#include "shell/program_identity.h"
#include "store/databases.h"

namespace g {
int32_t WindowsMajorVersion = 0;
float VScrollWidth = 0;
float HScrollHeight = 0;
float CaptionHeight = 0;
}  // namespace g

namespace {

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The one handler of start-up: true when start-up goes on after the step.
class StartUpHandler {
public:
    std::string Stage;
    bool Step(const std::function<void()>& step) {
        return ShowingErrors(Stage, ui::MsgOKOnly, step) || Stage == "Setting Preferences";
    }
};

}  // namespace

int32_t GetWindowsMajorVersion() {
    return KernelMajorVersion();
}

std::string TrimAtNullChar(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

bool Main(StartUpHost& host, const std::string& programFolder, const std::string& dataFolder) {
    StartUpHandler handler;
    if (!handler.Step([&] {
            g::AppFolder = WithSlash(programFolder);
            g::DataFolder = WithSlash(dataFolder);
        }))
        return false;
    if (!handler.Step([&] {
            g::ProgramVersion =
                BuildProgramVersion(ProgramMajorVersion(), ProgramMinorVersion(), ProgramRevision());
        }))
        return false;
    // A copy that runs already is brought to the front, and this one ends; when it cannot be
    // brought up, this one starts as a copy of its own.
    bool handedOver = false;
    if (!handler.Step([&] { handedOver = host.PrevInstance() && host.ActivatePrevInstance() != 0; }) ||
        handedOver)
        return false;
    if (!handler.Step([&] { g::WindowsMajorVersion = GetWindowsMajorVersion(); })) return false;
    if (!handler.Step([&] { g::DecimalSeparator = GetLocaleDecimalSeparator(); })) return false;

    handler.Stage = "Setting Preferences";
    handler.Step([&] { CreatePreferences(g::Prefs); });
    handler.Step([&] { g::VScrollWidth = host.GetSystemMetricTwips("VScrollBar"); });
    handler.Step([&] { g::HScrollHeight = host.GetSystemMetricTwips("HScrollBar"); });
    handler.Step([&] { g::CaptionHeight = host.GetSystemMetricTwips("CaptionHght"); });

    handler.Stage = "Opening Database";
    if (!handler.Step([&] { OpenDatabases(g::AppFolder, g::DataFolder); })) return false;
    if (!handler.Step([&] { host.LoadMainWindow(); })) return false;
    // Only the copy that holds the working database answers later starts, and only once its main
    // window is there to bring up: a copy started meanwhile waits for this moment and hands over.
    return handler.Step([&] { host.AnswerLaterStarts(); });
}

void ResetStartUp() {
    g::WindowsMajorVersion = 0;
    g::VScrollWidth = 0;
    g::HScrollHeight = 0;
    g::CaptionHeight = 0;
}
