#include "platform/ui_services.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/run_time_error.h"

namespace ui {

namespace {

// What answers while nothing is installed: a box that nobody can see must not be answered on the
// user's behalf, so every box is refused with error 91.
class RefusingUI : public UIServices {
public:
    int MsgBox(const std::string& prompt, int, const std::string&) override { Refuse("message box", prompt); }
    std::string InputBox(const std::string& prompt, const std::string&, const std::string&) override {
        Refuse("input box", prompt);
    }
    FileDialogResult ShowOpen(const FileDialogRequest& request) override {
        Refuse("open dialog", request.Title);
    }
    FileDialogResult ShowSave(const FileDialogRequest& request) override {
        Refuse("save dialog", request.Title);
    }
    bool ShowColor(uint32_t&) override { Refuse("colour dialog", ""); }
    bool ShowFont(FontChoice&) override { Refuse("font dialog", ""); }
    std::string BrowseForFolder(const std::string& title, const std::string&) override {
        Refuse("folder dialog", title);
    }

private:
    // Because this never returns, the methods above need no return value of their own.
    [[noreturn]] static void Refuse(const char* kind, const std::string& text) {
        throw RunTimeError(errObjectNotSet, std::string("No UI services are installed to show the ") + kind +
                                                " \"" + text + "\"");
    }
};

RefusingUI defaultServices;
// Never null, so UI() can dereference it unchecked; SetUI(nullptr) brings the refusing services
// back.
UIServices* current = &defaultServices;

// The mask strips the icon and default-button bits: MsgYesNo + MsgQuestion is 36, and 36 & 7 is 4,
// which answers Yes. A default button named in the style has no influence.
int FirstButton(int style) {
    switch (style & kButtonsMask) {
        case MsgAbortRetryIgnore:
            return AnswerAbort;
        case MsgYesNoCancel:
        case MsgYesNo:
            return AnswerYes;
        case MsgRetryCancel:
            return AnswerRetry;
        default:
            return AnswerOK;
    }
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

UIServices& UI() {
    return *current;
}

// The services are not owned: whoever installs them must uninstall them before they are destroyed.
void SetUI(UIServices* services) {
    current = services ? services : &defaultServices;
}

// Has a body instead of being pure, so services without this dialog need not override it.
bool UIServices::ShowPageSetup(PageSetupChoice&) {
    throw RunTimeError(errObjectNotSet, "No page set-up dialog is installed");
}

bool UIServices::ShowPrinterDialog(PageSetupChoice&) {
    throw RunTimeError(errObjectNotSet, "No printer dialog is installed");
}

// Reads the number at the start and takes all that follows as the unit, so "2cm" gives about
// 1133.86 and "1 in" is refused for the blank inside. The result is written only on success.
bool MeasureTwips(const std::string& measure, double& twips) {
    size_t begin = measure.find_first_not_of(' ');
    size_t end = measure.find_last_not_of(' ');
    if (begin == std::string::npos) return false;
    const std::string text = measure.substr(begin, end - begin + 1);
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which are no measures.
    if (error != std::errc() || !std::isfinite(value)) return false;
    const std::string unit(stop, text.data() + text.size());
    // A factor of 0 marks an unknown unit.
    const double perUnit = unit.empty()   ? 1
                           : unit == "in" ? 1440
                           : unit == "cm" ? 1440 / 2.54
                           : unit == "mm" ? 144 / 2.54
                           : unit == "pt" ? 20
                                          : 0;
    if (perUnit == 0) return false;
    twips = value * perUnit;
    return true;
}

std::string InchMeasure(double twips) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", twips / 1440);
    std::string number = text;
    // "%.4f" always writes a decimal point, so this stops there at the latest and cannot eat zeros
    // of the whole number: 14400 twips go from "10.0000" to "10." and then to "10".
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    // A fresh string, not an assignment to number: GCC 12 with the sanitizers warns of an overlap
    // in the assignment that cannot happen.
    if (number == "-0") return "0in";
    return number + "in";
}

std::vector<std::pair<std::string, std::vector<std::string>>> ParseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : filter) {
        if (ch == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    // The last part has no "|" behind it to end it in the loop.
    parts.push_back(part);
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    // Steps over pairs, so "A|*.a|B" has three parts but yields one pair.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::vector<std::string> patterns;
        std::string p;
        // The added ";" ends the last pattern, so it is stored by the same branch as the others.
        // Blank patterns are dropped: "*.a; ;*.b" gives two.
        for (char ch : parts[i + 1] + ";") {
            if (ch == ';') {
                const size_t b = p.find_first_not_of(' '), e = p.find_last_not_of(' ');
                if (b != std::string::npos) patterns.push_back(p.substr(b, e - b + 1));
                p.clear();
            } else {
                p += ch;
            }
        }
        out.emplace_back(parts[i], patterns);
    }
    return out;
}

// Goes through the virtual ShowOpen, so every implementation gets this short form without writing
// it.
std::string UIServices::GetOpenFileName(const FileDialogRequest& request) {
    const FileDialogResult r = ShowOpen(request);
    return r.Cancelled ? "" : r.FileName;
}

std::string UIServices::GetSaveFileName(const FileDialogRequest& request) {
    const FileDialogResult r = ShowSave(request);
    return r.Cancelled ? "" : r.FileName;
}

// The box must be in the log before this is called, since the callback is handed the last entry.
void ScriptedUI::Miss() {
    ++Unanswered;
    if (OnUnanswered && !Log.empty()) OnUnanswered(Log.back());
}

int ScriptedUI::MsgBox(const std::string& prompt, int style, const std::string& title) {
    Log.push_back({"msgbox", prompt, title, style, "", ""});
    if (msgAnswers_.empty()) {
        Miss();
        // The box still gets an answer, so a test without a callback runs on and can check
        // Unanswered afterwards.
        return FirstButton(style);
    }
    const int answer = msgAnswers_.front();
    msgAnswers_.pop_front();
    return answer;
}

// Input boxes, file dialogs and folder choices all draw on this one queue, so a test must script
// their answers in the order in which the boxes will come up.
std::optional<ScriptedUI::TextAnswer> ScriptedUI::NextText() {
    if (textAnswers_.empty()) {
        Miss();
        return std::nullopt;
    }
    TextAnswer answer = textAnswers_.front();
    textAnswers_.pop_front();
    return answer;
}

std::string ScriptedUI::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    Log.push_back({"inputbox", prompt, title, 0, defaultText, ""});
    const auto answer = NextText();
    return answer ? answer->Text : "";
}

// A missing answer and an empty one both return the result as it starts out, cancelled and with
// the request's filter. Only the missing one counts as unanswered.
FileDialogResult ScriptedUI::NextFile(const FileDialogRequest& request) {
    FileDialogResult result;
    result.FilterIndex = request.FilterIndex;
    const auto answer = NextText();
    if (!answer || answer->Text.empty()) return result;
    result.Cancelled = false;
    result.FileName = answer->Text;
    result.FileTitle = BaseName(answer->Text);
    // AnswerText queues index 0, which keeps the request's filter.
    if (answer->FilterIndex > 0) result.FilterIndex = answer->FilterIndex;
    return result;
}

FileDialogResult ScriptedUI::ShowOpen(const FileDialogRequest& request) {
    Log.push_back({"open", request.Filter, request.Title, 0, request.FileName, request.InitDir});
    return NextFile(request);
}

FileDialogResult ScriptedUI::ShowSave(const FileDialogRequest& request) {
    // The style field is 2 when the dialog was to ask before overwriting, so a test can check that
    // from the log.
    Log.push_back({"save", request.Filter, request.Title, request.OverwritePrompt ? 2 : 0, request.FileName,
                   request.InitDir});
    return NextFile(request);
}

bool ScriptedUI::ShowColor(uint32_t& color) {
    // Logs the colour the dialog started from, before an answer replaces it.
    Log.push_back({"color", "", "", 0, std::to_string(color), ""});
    if (colorAnswers_.empty()) {
        Miss();
        return false;
    }
    const auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    // A queued nullopt is a scripted cancel: it is used up but not counted as unanswered, unlike
    // an empty queue.
    if (!answer) return false;
    color = *answer;
    return true;
}

// Serves both printer dialogs, each with its own queue, so their answers may be scripted
// independently. The choice is replaced whole, and stays untouched on a cancel.
bool ScriptedUI::NextChoice(const char* kind, std::deque<std::optional<PageSetupChoice>>& answers,
                            PageSetupChoice& choice) {
    Log.push_back({kind, "", "", 0, choice.Device, ""});
    if (answers.empty()) {
        Miss();
        return false;
    }
    const auto answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    choice = *answer;
    return true;
}

bool ScriptedUI::ShowPageSetup(PageSetupChoice& choice) {
    return NextChoice("pagesetup", pageAnswers_, choice);
}

bool ScriptedUI::ShowPrinterDialog(PageSetupChoice& choice) {
    return NextChoice("printer", printerAnswers_, choice);
}

bool ScriptedUI::ShowFont(FontChoice& font) {
    Log.push_back({"font", "", "", 0, font.Name, ""});
    if (fontAnswers_.empty()) {
        Miss();
        return false;
    }
    // Copied out, because pop_front destroys the element that front() refers to.
    const auto answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    if (!answer) return false;
    font = *answer;
    return true;
}

std::string ScriptedUI::BrowseForFolder(const std::string& title, const std::string& initialDir) {
    // The start folder is logged both as the default and as the folder, so a test may look at
    // either.
    Log.push_back({"folder", "", title, 0, initialDir, initialDir});
    const auto answer = NextText();
    return answer ? answer->Text : "";
}

}  // namespace ui
