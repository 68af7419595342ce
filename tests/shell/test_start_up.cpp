/*
 * Runs Main from start to end against a scripted host and checks what it asked, in which order,
 * and what state and message boxes it left. FakeHost puts a word in calls for every request, so a
 * test can see where start-up stopped: "answer" comes last and is reached only when the earlier
 * steps allow it. The StartUp fixture adds the real dictionary folder and a data folder of the
 * test's own, while ui, settings, printers and fonts come from ShellTest. A failing test scripts
 * one answer for each box it expects. The final test needs no fixture and checks two string
 * helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/system_info.h"
#include "records/globals.h"
#include "shell/main_form.h"
#include "shell/main_module.h"
#include "shell_test_support.h"
#include "store/databases.h"

namespace {

using shelltest::ShellTest;

// The platform side of start-up: records what start-up asked, in order.
struct FakeHost : StartUpHost {
    bool prevInstance = false;
    int32_t activated = 0;
    std::string failingMetric;
    // Replaceable, so a test can make the main window's load throw; by default the real global
    // form loads.
    std::function<void()> load = [] { g::frmMain.Load(); };
    std::vector<std::string> calls;

    bool PrevInstance() override {
        calls.push_back("prev");
        return prevInstance;
    }
    int32_t ActivatePrevInstance() override {
        calls.push_back("activate");
        return activated;
    }
    void AnswerLaterStarts() override { calls.push_back("answer"); }
    float GetSystemMetricTwips(const std::string& key) override {
        calls.push_back(key);
        // The key is already in calls when this throws, so a measure that fails still counts as
        // asked for.
        if (key == failingMetric) throw RunTimeError(errOverflow, "Overflow");
        // The caption's number differs from the scroll bars', so a measure stored in the wrong
        // global would show.
        return key == "CaptionHght" ? 330 : 255;
    }
    void LoadMainWindow() override {
        calls.push_back("load");
        load();
    }
};

class StartUp : public ShellTest {
protected:
    // The data folder is passed without a closing slash; the first test expects g::DataFolder to
    // end in one, so Main has to add it.
    bool Start(const std::string& programFolder) { return Main(host, programFolder, dataFolder + "data"); }
    bool Start() { return Start(shelltest::ProgramFolder()); }
    FakeHost host;
};

TEST_F(StartUp, TheStepsRunInTheirOrderAndTheMainWindowLoads) {
    // A marker that start-up must overwrite; without it, a separator that was never read could
    // pass unnoticed.
    g::DecimalSeparator = "?";
    ASSERT_TRUE(Start());
    // Later starts are answered only once the working database is this copy's.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"prev", "VScrollBar", "HScrollBar", "CaptionHght",
                                                    "load", "answer"}));
    EXPECT_EQ(g::ProgramVersion, "3.0.7a");
    EXPECT_EQ(g::AppFolder, shelltest::ProgramFolder());
    EXPECT_EQ(g::DataFolder, dataFolder + "data/");
    EXPECT_EQ(g::DecimalSeparator, GetLocaleDecimalSeparator());
    EXPECT_EQ(g::WindowsMajorVersion, KernelMajorVersion());
    EXPECT_GT(g::WindowsMajorVersion, 0);
    EXPECT_EQ(g::VScrollWidth, 255);
    EXPECT_EQ(g::CaptionHeight, 330);
    // The preferences were created (and saved) before the databases opened.
    EXPECT_EQ(Stored("mrulist", "MRUList"), "4");
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "data/VKTData.mdb"));
    EXPECT_EQ(g::frmMain.Caption, "Kestrova 3.0.7a");
    EXPECT_EQ(g::frmMain.MainMessages(0), "Do you want to exit Kestrova?");
    EXPECT_EQ(g::ReportDefs.Count(), 15);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(StartUp, ARunningCopyThatAnswersIsBroughtUpAndThisOneEndsShowingNothing) {
    host.prevInstance = true;
    host.activated = 1;
    EXPECT_FALSE(Start());
    // No measure, no load and no "answer" after "activate": start-up returns before it touches
    // anything else.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"prev", "activate"}));
    EXPECT_TRUE(settings.Values.empty());  // nothing read or written
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "data"));
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(StartUp, ARunningCopyThatCannotBeBroughtUpLetsThisOneStartOnItsOwn) {
    host.prevInstance = true;
    // Zero means the other copy could not be brought up, and start-up then takes the normal path
    // to its end.
    host.activated = 0;
    EXPECT_TRUE(Start());
    EXPECT_EQ(host.calls.front(), "prev");
    EXPECT_EQ(host.calls[1], "activate");
    EXPECT_EQ(host.calls.back(), "answer");
}

TEST_F(StartUp, AMissingOrUnreadableDictionaryIsOneOpeningDatabaseBoxAndTheEnd) {
    // The first folder has no dictionary file at all, the second has a file that is no database.
    const std::string empty = dataFolder + "program/";
    std::filesystem::create_directories(empty);
    const std::string broken = dataFolder + "broken/";
    std::filesystem::create_directories(broken);
    std::ofstream(broken + "VKTDict.mdb") << "this is not a database";
    for (const std::string& folder : {empty, broken}) {
        // Both folders run in one test body, so the second round needs fresh globals, and the
        // test's own services must be installed again after the reset.
        ResetGlobals();
        ui::SetUI(&ui);
        SetSettings(&settings);
        SetPrinters(&printers);
        SetFonts(&fonts);
        host.calls.clear();
        ui.Log.clear();
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Start(folder)) << folder;
        ASSERT_EQ(ui.Log.size(), 1u) << folder;
        EXPECT_EQ(ui.Log[0].Title, "Opening Database");
        EXPECT_EQ(ui.Log[0].Style, ui::MsgOKOnly);
        // Only the separator between number and description is checked, so the two failures may
        // carry different numbers.
        EXPECT_NE(ui.Log[0].Prompt.find(" - "), std::string::npos);
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "load"), 0) << folder;
        // A copy without its working database never takes the name of the running copy.
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "answer"), 0) << folder;
    }
}

TEST_F(StartUp, AFailingPreferencesStoreIsShownAndStartUpGoesOn) {
    settings.Unreachable = true;
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(Start());
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Setting Preferences");
    // Five characters hold the two digits of the number and the separator: "75 - ".
    EXPECT_EQ(ui.Log[0].Prompt.substr(0, 5), "75 - ");
    EXPECT_EQ(host.calls.back(), "answer");
    // The preferences keep their values before creation; every getter still answers.
    EXPECT_EQ(g::Prefs.FontSize(), 10);
    EXPECT_EQ(g::Prefs.Units(), 1);
}

TEST_F(StartUp, AFailingScreenMeasureIsShownUnderSettingPreferencesAndTheNextRuns) {
    host.failingMetric = "HScrollBar";
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(Start());
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Setting Preferences");
    // The throw comes before a value is stored, so the height stays 0, while the caption, measured
    // afterwards, still gets its 330.
    EXPECT_EQ(g::HScrollHeight, 0);
    EXPECT_EQ(g::CaptionHeight, 330);
}

TEST_F(StartUp, AMainWindowThatFailsToLoadEndsTheProgramUnderOpeningDatabase) {
    host.load = [] { throw RunTimeError(errNoCurrentRecord, "No current record."); };
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Start());
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Opening Database");
    EXPECT_EQ(ui.Log[0].Prompt, "3021 - No current record.");
    // A copy without its main window answers no later start.
    EXPECT_EQ(host.calls.back(), "load");
}

TEST(StartUpHelpers, KernelReleaseAndNulTrimming) {
    EXPECT_EQ(LeadingNumber("6.1.0-18-amd64"), 6);
    EXPECT_EQ(LeadingNumber("10.2"), 10);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
    // Eleven digits exceed the 32-bit range; the answer is 0, as for text with no leading digit,
    // not a cut-off number.
    EXPECT_EQ(LeadingNumber("99999999999"), 0);
    // The explicit length keeps the three NULs in the string; built from the bare literal it would
    // end at the first one.
    EXPECT_EQ(TrimAtNullChar(std::string("1,5\0\0\0", 6)), "1,5");
    EXPECT_EQ(TrimAtNullChar("no nul"), "no nul");
    EXPECT_EQ(TrimAtNullChar(std::string("\0x", 2)), "");
}

}  // namespace
