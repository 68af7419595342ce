#include "platform/ui_services.h"

namespace ui {

namespace {
ScriptedUI defaultServices;
UIServices* current = &defaultServices;

int FirstButton(int style) {
    switch (style & kButtonsMask) {
        case vbAbortRetryIgnore: return vbAbort;
        case vbYesNoCancel:
        case vbYesNo: return vbYes;
        case vbRetryCancel: return vbRetry;
        default: return vbOK;
    }
}
}  // namespace

UIServices& UI() { return *current; }

void SetUI(UIServices* services) { current = services ? services : &defaultServices; }

int ScriptedUI::MsgBox(const std::string& prompt, int style, const std::string& title) {
    Log.push_back({"msgbox", prompt, title, style});
    if (msgAnswers_.empty()) {
        ++Unanswered;
        return FirstButton(style);
    }
    const int answer = msgAnswers_.front();
    msgAnswers_.pop_front();
    return answer;
}

std::string ScriptedUI::NextText() {
    if (textAnswers_.empty()) {
        ++Unanswered;
        return "";
    }
    std::string text = textAnswers_.front();
    textAnswers_.pop_front();
    return text;
}

std::string ScriptedUI::InputBox(const std::string& prompt, const std::string& title, const std::string&) {
    Log.push_back({"inputbox", prompt, title, 0});
    return NextText();
}

std::string ScriptedUI::GetOpenFileName(const FileDialogRequest& request) {
    Log.push_back({"open", request.Filter, request.Title, 0});
    return NextText();
}

std::string ScriptedUI::GetSaveFileName(const FileDialogRequest& request) {
    Log.push_back({"save", request.Filter, request.Title, 0});
    return NextText();
}

}  // namespace ui
