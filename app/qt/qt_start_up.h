// Start-up on Qt, in the composition root: the single running copy through a local socket, the
// style's system sizes, and the main window. Made first, it installs the program's tables of
// forms and widgets.
#pragma once

#include <memory>

#include "platform/qt/single_instance.h"
#include "shell/main_module.h"
#include "shell/qt/main_window.h"

class QtStartUpHost : public StartUpHost {
public:
    QtStartUpHost();
    bool PrevInstance() override;
    int32_t ActivatePrevInstance() override;
    void AnswerLaterStarts() override;
    float GetSystemMetricTwips(const std::string& key) override;
    void LoadMainWindow() override;

    MainWindow* Window() const { return window_.get(); }
    // How long a start waits on the running copy at each step of the hand-over before it starts
    // on its own.
    int HandOverTimeoutMs = 3000;
    // How long a start waits for a copy that is starting at the same moment to be up.
    int StartWaitMs = 10000;

private:
    SingleInstance instance_;
    std::unique_ptr<MainWindow> window_;
};
