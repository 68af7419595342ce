// frmAbout, as a Qt-free form: the dictionary's About texts (form index 15), the version label and
// the program's icon; OK (Enter or Esc) closes it. It takes no command words. The Qt window is
// shell/qt/about_window.h.
#pragma once

#include <string>

#include "shell/child_window.h"
#include "shell/window_form.h"

class AboutForm : public WindowForm<ChildWindow, FormWidget> {
public:
    // No key, no command words; a fixed dialog beside the main window.
    std::string Key() const override { return ""; }
    bool HasPassCmd() const override { return false; }
    bool IsFixedDialog() const override { return true; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    std::string Caption() const override { return CaptionText; }

    std::string CaptionText;
    std::string Title;        // lblTitle
    std::string Version;      // lblVersion
    std::string Description;  // lblDescription
    std::string Disclaimer;   // lblDisclaimer

    // When it loads: the four message rows of form index 15 in ID order.
    void Load() override;
    // System Info: the program has no system-information tool to start, so this always says that
    // it is unavailable; nothing is started.
    void StartSysInfo();
};

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";
