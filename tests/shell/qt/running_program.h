// The program started as main.cpp starts it, offscreen, with a stand-in printer, for the shell's
// window tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "model/model_layer.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/printers.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_system.h"
#include "qt/qt_start_up.h"
#include "reset_globals.h"
#include "scripted_ui_fixture.h"
#include "shell/main_module.h"
#include "shell/shell_document_windows.h"
#include "shell_view_support.h"

class RunningProgram : public ScriptedUITest {
protected:
    void SetUp() override {
        ResetGlobals();
        ScriptedUITest::SetUp();
        SetSettings(&settings);
        printers.Printer = {"Office Laser", 1, 9, 7};
        SetPrinters(&printers);
        SetFonts(&fonts);
        SetHelp(&help);
        InstallModelProcedures();
        // The test's own layers go in before the shell's windows, as the program installs them: the
        // documents layer's stand-ins must not replace the shell's feed-update and check-list windows.
        BeforeStart();
        InstallShellWindows();
        data = shellview::Root() + "data-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        host = std::make_unique<QtStartUpHost>();
        ASSERT_TRUE(Main(*host, shellview::ProgramFolder(), data));
        window = host->Window();
        AfterStart();
        QApplication::processEvents();
    }
    void TearDown() override {
        host.reset();
        ResetGlobals();
        ScriptedUITest::TearDown();
    }
    // What a test installs before the program starts (ahead of the shell's windows), and sets on its
    // main window after.
    virtual void BeforeStart() {}
    virtual void AfterStart() {}

    QtSettingsStore settings;
    FakePrinters printers;
    QtFonts fonts;
    RecordingHelpViewer help;
    std::string data;
    std::unique_ptr<QtStartUpHost> host;
    MainWindow* window = nullptr;
};
