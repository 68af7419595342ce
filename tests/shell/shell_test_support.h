// Shared set-up of the shell tests: fresh globals, boxes answered from the test's script, settings
// in memory, a fake default printer and font table, a recording help viewer, the program folder as
// the build makes it (the dictionary and the help pages beside the program) and a data folder of
// the test's own.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/printers.h"
#include "platform/settings_store.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "scripted_ui_fixture.h"

namespace shelltest {

inline std::string MakeTempFolder() {
    char pattern[] = "/tmp/kestrova-shell-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp failed");
    return std::string(made) + "/";
}

// The folder of the built program, with a trailing "/".
inline std::string ProgramFolder() {
    return std::string(KESTROVA_PROGRAM_FOLDER) + "/";
}

class ShellTest : public ScriptedUITest {
protected:
    void SetUp() override {
        ResetGlobals();
        ScriptedUITest::SetUp();
        SetSettings(&settings);
        SetPrinters(&printers);
        SetFonts(&fonts);
        SetHelp(&help);
        printers.Printer = {"Office Laser", 1, 9, 7};
        fonts.Installed = {{"Tahoma", "Tahoma"}, {"Arial", "Arial"}};
        dataFolder = MakeTempFolder();
        g::AppFolder = ProgramFolder();
        g::DataFolder = dataFolder;
    }
    void TearDown() override {
        ResetGlobals();
        ScriptedUITest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    // The value stored under the program's current name.
    std::string Stored(const std::string& section, const std::string& key,
                       const std::string& app = "kestrova3") {
        return settings.GetSetting(app, section, key, "<none>");
    }

    MemorySettings settings;
    FakePrinters printers;
    FakeFonts fonts;
    RecordingHelpViewer help;
    std::string dataFolder;
};

}  // namespace shelltest
