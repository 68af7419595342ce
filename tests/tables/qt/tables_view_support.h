// Set-up shared by the tables window's widget tests and its screenshots: the program started as
// main.cpp starts it with the program's dispatcher, a new session whose lactating cow eats a
// ten-feed ration of the shipped library, and the results view shown in the right pane.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "input_view_support.h"
#include "platform/qt/qt_settings_store.h"
#include "ration_test_support.h"
#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "shell/window_registry.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"

namespace tablesview {

class ResultsOnScreen : public inputview::ProgramOnScreen<QtSettingsStore> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        InstallCommandDispatcher();
        Operations().OpenOrNewDocument = [](const std::string&, int16_t, double&, int16_t) {
            return std::string("High group, summer");
        };
        main->resize(1500, 900);
        main->show();
        DoCommand(cmdkey::kNewSession, -1);
        // The name the new-session dialog would have given.
        g::CurrentSession.Name = "High group, summer";
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        rationtest::UseRation(rationtest::LactatingCowRation());
        g::Forms.BroadcastRefresh(winkey::kRation);
        QApplication::processEvents();
        ASSERT_NE(Form(), nullptr);
        ASSERT_NE(View(), nullptr);
    }
    void TearDown() override {
        SetCommandDispatcher(nullptr);
        ProgramOnScreen::TearDown();
    }

    static TablesForm* Form() { return g::Forms.Find<TablesForm>(TablesForm::kKey); }
    // The widget of the window loaded now (one whose form went may wait for its deletion).
    TablesWindowView* View() const {
        for (TablesWindowView* view : main->findChildren<TablesWindowView*>())
            if (view->FormAlive()) return view;
        return nullptr;
    }

    static int16_t Index(const std::string& key) {
        for (int i = 1; i <= g::ReportDefs.UBound(); ++i)
            if (g::ReportDefs(i).key == key) return static_cast<int16_t>(i);
        ADD_FAILURE() << "no report " << key;
        return 0;
    }
};

}  // namespace tablesview
