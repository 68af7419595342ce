// frmAbout, as a Qt-free form: the dictionary's About texts (form index 15), the version label and
// the program's icon; OK (Enter or Esc) closes it. It takes no command words. The Qt window is
// shell/qt/about_window.h.
#pragma once

#include <string>

class AboutForm {
public:
    std::string Caption;
    std::string Title;        // lblTitle
    std::string Version;      // lblVersion
    std::string Description;  // lblDescription
    std::string Disclaimer;   // lblDisclaimer

    // When it loads: the four message rows of form index 15 in ID order.
    void Load();
    // System Info: the system-information tool of the original platform does not exist here, so
    // this always says that it is unavailable; nothing is started.
    void StartSysInfo();
};

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";
