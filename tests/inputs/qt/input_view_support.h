// Set-up shared by the input windows' widget tests: the program started as main.cpp starts it,
// offscreen, with the settings, printers, fonts, help, model procedures and shell windows installed
// and the user's data in a temporary folder of the test's own; pictures are kept in the build tree
// for a look.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/model_layer.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "platform/help_viewer.h"
#include "platform/printers.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_system.h"
#include "platform/settings_store.h"
#include "qt/qt_start_up.h"
#include "reset_globals.h"
#include "scripted_ui_fixture.h"
#include "shell/main_module.h"
#include "shell/qt/main_window.h"
#include "shell/shell_document_windows.h"

namespace inputview {

// Where the pictures are kept, made when missing.
inline std::string PictureFolder() {
    std::filesystem::create_directories(INPUTS_PICTURE_FOLDER);
    return INPUTS_PICTURE_FOLDER;
}

// How the grids measure their text: by the screen's fonts, as the program does, or by the estimate
// the tests without a display use.
enum class GridMeasures { Screen, Estimated };

// The program on screen with Settings as its settings store; the main window is `main`.
template <class Settings>
class ProgramOnScreen : public ScriptedUITest {
protected:
    explicit ProgramOnScreen(GridMeasures measures = GridMeasures::Screen) : measures_(measures) {}

    void SetUp() override {
        ResetGlobals();
        ScriptedUITest::SetUp();
        if (measures_ == GridMeasures::Screen) Grid::SetDefaultMetrics(std::make_shared<QtGridMetrics>());
        SetSettings(&settings);
        printers.Printer = {"Office Laser", 1, 9, 7};
        SetPrinters(&printers);
        SetFonts(&fonts);
        SetHelp(&help);
        InstallModelProcedures();
        InstallShellWindows();
        char pattern[] = "/tmp/kestrova-inputs-view-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_TRUE(made);
        data = std::string(made) + "/";
        host = std::make_unique<QtStartUpHost>();
        ASSERT_TRUE(Main(*host, KESTROVA_PROGRAM_FOLDER, data));
        main = host->Window();
    }
    void TearDown() override {
        host.reset();
        ResetGlobals();
        Grid::SetDefaultMetrics(nullptr);
        ScriptedUITest::TearDown();
        std::error_code ignored;
        if (!data.empty()) std::filesystem::remove_all(data, ignored);
    }

    Settings settings;
    FakePrinters printers;
    QtFonts fonts;
    RecordingHelpViewer help;
    std::string data;
    std::unique_ptr<QtStartUpHost> host;
    MainWindow* main = nullptr;

private:
    GridMeasures measures_;
};

}  // namespace inputview
