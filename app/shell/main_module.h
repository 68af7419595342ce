// Start-up: the steps that prepare the process-wide values every other part reads, hand a second
// start over to the copy already running, open the databases and load the main window. The exit
// is the main window's (shell/main_form.h).
#pragma once

#include <cstdint>
#include <string>

namespace g {
// The kernel's major version (0 when it cannot be read), and the system sizes in twips that the
// window layouts use: a vertical scroll bar's width, a horizontal one's height, a caption's height.
extern int32_t WindowsMajorVersion;
extern float VScrollWidth;
extern float HScrollHeight;
extern float CaptionHeight;
}  // namespace g

// What start-up needs of the windowing platform; the Qt program supplies it, tests a stand-in.
class StartUpHost {
public:
    virtual ~StartUpHost() = default;
    // True when another copy of the program runs for this user; a copy that is starting at this
    // moment is waited for until it answers (or for a while).
    virtual bool PrevInstance() = 0;
    // Asks the running copy to restore its main window and bring it to the front: nonzero when it
    // answered that it did, 0 otherwise (no answer, or no main window yet).
    virtual int32_t ActivatePrevInstance() = 0;
    // From now on this copy answers later starts (asked once the working database is this copy's
    // and its main window is loaded).
    virtual void AnswerLaterStarts() = 0;
    // "HScrollBar", "VScrollBar" or "CaptionHght" in twips; 0 for any other key.
    virtual float GetSystemMetricTwips(const std::string& key) = 0;
    // Creates the main window over g::frmMain and runs its load handler; errors reach the caller.
    virtual void LoadMainWindow() = 0;
};

// Runs the start-up steps in their order under one handler: a failing step shows "number -
// description" titled with the stage ("" at first, then "Setting Preferences", then "Opening
// Database"); under "Setting Preferences" start-up goes on with the next step, under any other
// stage the program ends. The program folder holds the dictionary, the data folder the working
// database and temporary files. True when the main window is loaded and the message loop is to
// run; false when the program ends (the running copy was brought to the front, or a step failed).
bool Main(StartUpHost& host, const std::string& programFolder, const std::string& dataFolder);

// The kernel's major version, 0 on failure.
int32_t GetWindowsMajorVersion();

// The text up to its first NUL character, or all of it when it has none.
std::string TrimAtNullChar(const std::string& text);

// The start-up values back to theirs before start-up (for ResetGlobals).
void ResetStartUp();
