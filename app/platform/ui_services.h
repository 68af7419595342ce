// Message, input and file boxes behind one interface, so that the program's procedures can ask
// the user and tests can answer in their place. Qt-free: the Qt implementation lives with the
// windows, the scripted one with the tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace ui {

// Message-box styles and answers, with the classic values that session switches and window
// results store (6 yes, 7 no).
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline constexpr int kButtonsMask = 7;

struct FileDialogRequest {
    std::string Title;
    std::string Filter;       // "Session Files (*.ssn)|*.ssn|All Files (*.*)|*.*"
    int FilterIndex = 1;      // 1-based, as the filter lists them
    std::string InitDir;
    std::string FileName;     // proposed name
    std::string DefaultExt;   // without the dot
};

class UIServices {
public:
    virtual ~UIServices() = default;
    // Shows a message box; returns the answer (vbOK ... vbNo). An empty title means the program's name.
    virtual int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "") = 0;
    // Asks for a line of text; returns "" when the user cancels.
    virtual std::string InputBox(const std::string& prompt, const std::string& title = "",
                                 const std::string& defaultText = "") = 0;
    // File choice; returns the chosen path, or "" when the user cancels.
    virtual std::string GetOpenFileName(const FileDialogRequest& request) = 0;
    virtual std::string GetSaveFileName(const FileDialogRequest& request) = 0;
};

// The process-wide services; the program installs the Qt ones at start-up, tests a ScriptedUI.
UIServices& UI();
void SetUI(UIServices* services);

// Answers boxes from a script and keeps a log of every box asked, for tests.
class ScriptedUI : public UIServices {
public:
    struct Asked {
        std::string Kind;  // "msgbox", "inputbox", "open", "save"
        std::string Prompt;
        std::string Title;
        int Style = 0;
    };

    void AnswerMsgBox(int answer) { msgAnswers_.push_back(answer); }
    void AnswerText(const std::string& text) { textAnswers_.push_back(text); }

    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::string GetOpenFileName(const FileDialogRequest& request) override;
    std::string GetSaveFileName(const FileDialogRequest& request) override;

    std::vector<Asked> Log;
    // Boxes asked with no scripted answer left; they got the box's first button, or "" for text.
    int Unanswered = 0;

private:
    std::string NextText();
    std::deque<int> msgAnswers_;
    std::deque<std::string> textAnswers_;
};

}  // namespace ui
