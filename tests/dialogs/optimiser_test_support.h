// Set-up of the optimiser view's tests: the mixing tests' session (working database over the built
// dictionary, real model, stand-in ration window) with the dialog window opened by the dispatcher,
// the optimiser settings of a new session stored, and the user's typing and clicking on its grids.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/optimiser_grids.h"
#include "dialogs/optimiser_view.h"
#include "mixing_test_support.h"
#include "optimiser_fixtures.h"
#include "shell/command_table.h"
#include "store/dictionary.h"
#include "store/optimizer_records.h"

namespace optviewtest {

using namespace mixingtest;
using fixtures::MineralVitamin;
using fixtures::Nutrient;

class OptimiserViewTest : public MixingTest {
protected:
    void SetUp() override {
        MixingTest::SetUp();
        g::Forms.SetMakers({
            {"ration", [this] { return std::make_unique<FakeRationWindow>(windows); }},
            {"copyfeed", [this] { return std::make_unique<FakeCopyFeedWindow>(windows); }},
            {"tab", [] { return std::make_unique<ResultsWindow>(); }},
            {"dialog", [] { return std::make_unique<DialogForm>(); }},
        });
        InstallCommandDispatcher();
        LoadUnitLabels();
    }
    void TearDown() override {
        SetCommandDispatcher(nullptr);
        MixingTest::TearDown();
    }

    // A session of the lines whose optimiser settings are those of a new session, stored.
    void StartOptimiserSession(const std::vector<Line>& lines, int32_t openingTab = 1) {
        StartRation(lines);
        const NLParameterSet parameters = g::OptimizerSettings.NLParameters;
        g::OptimizerSettings = fixtures::NewSessionSettings();
        g::OptimizerSettings.NLParameters = parameters;
        g::OptimizerSettings.bNutrientsNL = openingTab;
        SaveNLConstraints();
        SaveMVConstraints();
    }

    DialogForm* Dialog() { return g::Forms.Find<DialogForm>("dialog"); }

    DialogForm& Open() {
        DoCommand(cmdkey::kOptimiser, -1);
        DialogForm* dialog = Dialog();
        if (!dialog) throw std::runtime_error("no dialog window");
        g::Forms.Activate(dialog);
        return *dialog;
    }
    DialogForm& OpenOn(const std::string& tab) {
        DialogForm& dialog = Open();
        dialog.TabClick(Position(dialog, tab));
        return dialog;
    }
    static int Position(const DialogForm& dialog, const std::string& key) {
        for (size_t i = 0; i < dialog.Tabs.size(); ++i)
            if (dialog.Tabs[i].Key == key) return int(i) + 1;
        return 0;
    }

    // Types the text into the cell and commits it; false when the edit did not open.
    static bool Type(Grid& grid, int row, int col, const std::string& text) {
        if (!grid.EditCell(row, col)) return false;
        grid.UserEditText(text);
        grid.CommitEdit();
        return true;
    }
    static bool Type(DialogForm& dialog, int row, int col, const std::string& text) {
        return Type(dialog.vsgDialog[0], row, col, text);
    }
    static std::vector<std::string> Row(const Grid& grid, int row) {
        std::vector<std::string> texts;
        for (int c = 0; c < grid.Cols(); ++c) texts.push_back(grid.TextMatrix(row, c));
        return texts;
    }
};

}  // namespace optviewtest
