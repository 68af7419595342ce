// Set-up of the preferences dialog's and the header and footer editor's tests without a display:
// fresh globals, boxes answered from the test's script, settings in memory holding a user's stored
// preferences, the built dictionary, and beside the two windows two stand-in windows loaded before
// them that log the words they get.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/printers.h"
#include "platform/settings_store.h"
#include "printing/pref_form.h"
#include "printing/text_form.h"
#include "records/globals.h"
#include "shell/preferences_store.h"
#include "shell/shell_document_windows.h"
#include "shell/window_registry.h"
#include "store/databases.h"
#include "store_test_support.h"

namespace preftest {

using WindowLog = std::vector<std::string>;

// A window that logs each word as "key word".
class RecordingWindow : public ChildWindow {
public:
    RecordingWindow(std::string key, WindowLog& log) : key_(std::move(key)), log_(log) {}
    std::string Key() const override { return key_; }
    void PassCmd(const std::string& word) override { log_.push_back(key_ + " " + word); }

private:
    std::string key_;
    WindowLog& log_;
};

class PrefTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        InstallShellWindows();
        SetSettings(&settings);
        SetPrinters(&printers);
        SetFonts(&fonts);
        printers.Printer = {"Office Laser", 1, 9, 7};
        fonts.Installed = {{"Tahoma", "Tahoma"}, {"Arial", "Arial"}, {"Verdana", "Verdana"}};
        g::AppFolder = KESTROVA_PROGRAM_FOLDER;
        g::DataFolder = folder + "data/";
        OpenDatabases(g::AppFolder, g::DataFolder);
        // A user's stored preferences.
        Store("settings", "FontName", "Verdana");
        Store("settings", "FontSize", "9");
        Store("settings", "Name", "Dana Whitfield");
        Store("settings", "FarmName", "Hillside Dairy");
        Store("settings", "Units", "2");
        Store("settings", "Basis", "1");
        Store("format", "FormatFeeds", "0.00");
        Store("mrulist", "MRUList", "3");
        Store("showmixes", "ShowMixes", "6");
        Store("print", "PrintDevice", "Office Laser");
        Store("print", "Header", "Hillside Dairy");
        CreatePreferences(g::Prefs);
        g::Forms.SetMakers({{winkey::kPref, {[] { return std::make_unique<PrefForm>(); }, PrefForm::kFormIndex}},
                            {winkey::kText, {[] { return std::make_unique<TextForm>(); }, TextForm::kFormIndex}},
                            {"first", [this] { return std::make_unique<RecordingWindow>("first", log); }},
                            {"second", [this] { return std::make_unique<RecordingWindow>("second", log); }}});
        g::Forms.Load("first");
        g::Forms.Load("second");
        settings.WriteLog.clear();
    }

    void Store(const std::string& section, const std::string& key, const std::string& value) {
        settings.Values["kestrova3"][section][key] = value;
    }
    std::string Stored(const std::string& section, const std::string& key) {
        return settings.GetSetting("kestrova3", section, key, "<none>");
    }

    static PrefForm& OpenPrefs() {
        g::Forms.Show(winkey::kPref);
        PrefForm* form = Prefs();
        if (!form) throw std::runtime_error("the preferences dialog did not load");
        return *form;
    }
    static PrefForm* Prefs() { return g::Forms.Find<PrefForm>(winkey::kPref); }
    static TextForm* Editor() { return g::Forms.Find<TextForm>(winkey::kText); }

    // The user picks or types the text in the value cell of the row, as the grid takes it: a list
    // row opens its list as the cell is entered.
    static void Enter(PrefForm& form, int row, const std::string& text) {
        Grid& grid = form.vsgPref;
        grid.Select(row, PrefForm::kValueCol);
        if (!grid.IsEditing()) {
            ASSERT_TRUE(grid.EditCell(row, PrefForm::kValueCol));
        }
        grid.UserEditText(text);
        ASSERT_TRUE(grid.CommitEdit());
    }
    static std::string Shown(PrefForm& form, int row) { return form.vsgPref.TextMatrix(row, PrefForm::kValueCol); }

    MemorySettings settings;
    FakePrinters printers;
    FakeFonts fonts;
    WindowLog log;
};

}  // namespace preftest
