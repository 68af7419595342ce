// The benchmarks' user interface: every box answered with OK and counted, no dialog shown. A run
// that asks the user anything is not the one measured.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui_services.h"

class QuietUI : public ui::UIServices {
public:
    int MsgBox(const std::string&, int, const std::string&) override {
        ++Asked;
        return ui::AnswerOK;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
    ui::FileDialogResult ShowOpen(const ui::FileDialogRequest&) override { return {}; }
    ui::FileDialogResult ShowSave(const ui::FileDialogRequest&) override { return {}; }
    bool ShowColor(uint32_t&) override { return false; }
    bool ShowFont(ui::FontChoice&) override { return false; }
    std::string BrowseForFolder(const std::string&, const std::string&) override { return ""; }
    int Asked = 0;
};
