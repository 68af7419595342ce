// Message, input and file boxes and the colour, font and folder dialogs behind one interface, so
// that the program's procedures can ask the user and tests can answer in their place. Qt-free:
// the Qt implementation lives in platform/qt, the scripted one here for the tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// Message-box styles and answers, with the values that session switches and window results store
// (6 yes, 7 no).
enum MsgStyle : int {
    MsgOKOnly = 0,
    MsgOKCancel = 1,
    MsgAbortRetryIgnore = 2,
    MsgYesNoCancel = 3,
    MsgYesNo = 4,
    MsgRetryCancel = 5,
    MsgCritical = 16,
    MsgQuestion = 32,
    MsgExclamation = 48,
    MsgInformation = 64,
    MsgDefaultButton2 = 256,
    MsgDefaultButton3 = 512,
};

enum MsgResult : int {
    AnswerOK = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7
};

inline constexpr int kButtonsMask = 7;
inline constexpr int kIconMask = 112;
inline constexpr int kDefaultButtonMask = 768;

// The title a box shows when the caller gives none.
inline constexpr const char* kProgramTitle = "Kestrova";

struct FileDialogRequest {
    std::string Title;
    std::string Filter;   // "Session Files (*.ssn)|*.ssn|All Files (*.*)|*.*"
    int FilterIndex = 1;  // 1-based, as the filter lists them
    std::string InitDir;
    std::string FileName;          // proposed name
    std::string DefaultExt;        // without the dot; added to a name typed without an ending (a save
                                   // dialog without one adds the chosen filter's ending)
    bool OverwritePrompt = false;  // save: ask before an existing file is replaced
};

// What a file dialog answers. Cancel is an outcome of its own, not an error.
struct FileDialogResult {
    bool Cancelled = true;
    std::string FileName;   // full path
    std::string FileTitle;  // the name without its folder
    int FilterIndex = 1;
};

// The sizes, in points, that the font dialog takes.
inline constexpr int kSmallestFontSize = 1;
inline constexpr int kLargestFontSize = 512;

struct FontChoice {
    std::string Name;
    float Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const FontChoice&) const = default;
};

// What the page set-up dialog starts from and answers: the printer's name, the orientation (1
// portrait, 2 landscape), the paper size and bin (the stored codes: 1 letter, 9 A4 ...; 1 upper,
// 7 automatic ...) and the four margins as measures ("1in", ".25in", "2cm", "15mm", "72pt", or a
// bare number of twips).
struct PageSetupChoice {
    std::string Device;
    int32_t Orientation = 1;
    int32_t PaperSize = 1;
    int32_t PaperBin = 1;
    std::string MarginLeft, MarginTop, MarginRight, MarginBottom;
    bool operator==(const PageSetupChoice&) const = default;
};

// A measure in twips (1440 to the inch); false when the text is not a measure.
bool MeasureTwips(const std::string& measure, double& twips);
// Twips as a measure in inches, as short as it goes: 1440 "1in", 360 "0.25in".
std::string InchMeasure(double twips);

// "Desc|*.ext|Desc2|*.a;*.b" as (description, patterns) pairs; a trailing description without
// patterns is dropped.
std::vector<std::pair<std::string, std::vector<std::string>>> ParseFileFilter(const std::string& filter);

class UIServices {
public:
    virtual ~UIServices() = default;
    // Shows a message box; returns the answer (AnswerOK ... AnswerNo). An empty title means the program's
    // name.
    virtual int MsgBox(const std::string& prompt, int style = MsgOKOnly, const std::string& title = "") = 0;
    // Asks for a line of text; returns "" when the user cancels.
    virtual std::string InputBox(const std::string& prompt, const std::string& title = "",
                                 const std::string& defaultText = "") = 0;
    virtual FileDialogResult ShowOpen(const FileDialogRequest& request) = 0;
    virtual FileDialogResult ShowSave(const FileDialogRequest& request) = 0;
    // Colour choice (0x00BBGGRR); false when the user cancels, the colour then unchanged.
    virtual bool ShowColor(uint32_t& color) = 0;
    // Font choice, starting from the given font; false when the user cancels.
    virtual bool ShowFont(FontChoice& font) = 0;
    // Folder choice; "" when the user cancels.
    virtual std::string BrowseForFolder(const std::string& title, const std::string& initialDir) = 0;
    // The page set-up dialog on the choice; false when the user cancels, the choice then unchanged.
    // Services that have no such dialog refuse it with error 91.
    virtual bool ShowPageSetup(PageSetupChoice& choice);
    // The printer dialog on the same choice: the printer and its paper; false when the user cancels.
    // Refused with error 91 as the page set-up is.
    virtual bool ShowPrinterDialog(PageSetupChoice& choice);

    // The chosen path, or "" when the user cancels.
    std::string GetOpenFileName(const FileDialogRequest& request);
    std::string GetSaveFileName(const FileDialogRequest& request);
};

// The process-wide services; the program installs the Qt ones at start-up, tests a ScriptedUI.
// While none are installed (SetUI(nullptr)), every box is refused with run-time error 91.
UIServices& UI();
void SetUI(UIServices* services);

// Answers boxes from a script and keeps a log of every box asked, for tests.
class ScriptedUI : public UIServices {
public:
    struct Asked {
        std::string Kind;  // "msgbox", "inputbox", "open", "save", "color", "font", "folder", "pagesetup",
                           // "printer"
        std::string Prompt;
        std::string Title;
        int Style = 0;
        std::string Default;  // the input box's default, the proposed file name, the start folder
        std::string Folder;   // a file dialog's start folder
    };

    void AnswerMsgBox(int answer) { msgAnswers_.push_back(answer); }
    // Answers the next input box, file dialog or folder choice; "" is a cancel.
    void AnswerText(const std::string& text) { textAnswers_.push_back({text, 0}); }
    // Answers the next file dialog with a file and the filter the user picked.
    void AnswerFile(const std::string& path, int filterIndex) { textAnswers_.push_back({path, filterIndex}); }
    void AnswerColor(std::optional<uint32_t> color) { colorAnswers_.push_back(color); }  // nullopt: cancel
    void AnswerFont(std::optional<FontChoice> font) { fontAnswers_.push_back(std::move(font)); }
    void AnswerPageSetup(std::optional<PageSetupChoice> choice) { pageAnswers_.push_back(std::move(choice)); }
    void AnswerPrinter(std::optional<PageSetupChoice> choice) { printerAnswers_.push_back(std::move(choice)); }

    int MsgBox(const std::string& prompt, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogResult ShowOpen(const FileDialogRequest& request) override;
    FileDialogResult ShowSave(const FileDialogRequest& request) override;
    bool ShowColor(uint32_t& color) override;
    bool ShowFont(FontChoice& font) override;
    std::string BrowseForFolder(const std::string& title, const std::string& initialDir) override;
    bool ShowPageSetup(PageSetupChoice& choice) override;
    bool ShowPrinterDialog(PageSetupChoice& choice) override;

    // Answers scripted but not asked for.
    size_t PendingAnswers() const {
        return msgAnswers_.size() + textAnswers_.size() + colorAnswers_.size() + fontAnswers_.size() +
               pageAnswers_.size() + printerAnswers_.size();
    }

    std::vector<Asked> Log;
    // Boxes asked with no scripted answer left; they got the box's first button, or "" for text,
    // or a cancel for a dialog.
    int Unanswered = 0;
    // Called for every box that had no scripted answer: a test fixture installs one that fails the
    // test (tests/fixtures/scripted_ui_fixture.h).
    std::function<void(const Asked&)> OnUnanswered;

private:
    struct TextAnswer {
        std::string Text;
        int FilterIndex = 0;  // 0: the request's
    };
    std::optional<TextAnswer> NextText();
    void Miss();
    FileDialogResult NextFile(const FileDialogRequest& request);
    std::deque<int> msgAnswers_;
    std::deque<TextAnswer> textAnswers_;
    std::deque<std::optional<uint32_t>> colorAnswers_;
    std::deque<std::optional<FontChoice>> fontAnswers_;
    std::deque<std::optional<PageSetupChoice>> pageAnswers_;
    std::deque<std::optional<PageSetupChoice>> printerAnswers_;
    bool NextChoice(const char* kind, std::deque<std::optional<PageSetupChoice>>& answers, PageSetupChoice& choice);
};

}  // namespace ui
