// frmAbout, as a Qt-free form: the dictionary's About texts (form index 15: the buttons' captions
// and four message rows), the version label and the program's icon, each where Placed puts it; OK
// (Enter or Esc) closes it. It takes no command words. The Qt window is shell/qt/about_window.h.
#pragma once

#include <string>

#include "shell/child_window.h"
#include "shell/window_form.h"

// Where the About window's pieces go (twips), as it was designed.
struct AboutLayout {
    TwipsRect Window{0, 0, 6030, 5100};
    TwipsRect Picture{240, 240, 540, 540};
    TwipsRect Title{1050, 240, 3885, 480};
    TwipsRect Version{1050, 780, 3885, 225};
    TwipsRect Description{1050, 1125, 3885, 1410};
    // The etched line across the window: its upper, dark edge; the light one lies below it.
    TwipsRect Line{0, 2760, 6030, 15};
    TwipsRect Disclaimer{135, 3000, 3990, 1920};
    TwipsRect Ok{4365, 3225, 1250, 345};
    TwipsRect SysInfo{4380, 3675, 1250, 345};
};

class AboutForm : public WindowForm<ChildWindow, FormWidget> {
public:
    // No key, no command words; a fixed dialog beside the main window.
    std::string Key() const override { return ""; }
    bool HasPassCmd() const override { return false; }
    bool IsFixedDialog() const override { return true; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    std::string Caption() const override { return CaptionText; }

    std::string CaptionText;
    std::string Title;           // lblTitle
    std::string Version;         // lblVersion
    std::string Description;     // lblDescription
    std::string Disclaimer;      // lblDisclaimer
    std::string OkCaption;       // cmdOK
    std::string SysInfoCaption;  // cmdSysInfo
    AboutLayout Placed;

    // When it loads: the buttons' captions and the four message rows of form index 15 in ID order.
    void Load() override;
    // System Info: the program has no system-information tool to start, so this always says that
    // it is unavailable; nothing is started.
    void StartSysInfo();
};

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";
