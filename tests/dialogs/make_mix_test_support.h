// Set-up of the Make Mixes tests: the mixing tests' session (stand-in ration, feedbank and results
// windows, the real store and model) with the real dialog window opened by the program's
// dispatcher, and the user's steps on its grid: dropping ration rows, typing into a cell, pressing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "mixing_test_support.h"
#include "shell/command_table.h"
#include "shell/ingredient_clipboard.h"
#include "store/dictionary_texts.h"

namespace makemixtest {

using namespace mixingtest;
using Texts = std::vector<std::string>;

class MakeMixTest : public MixingTest {
protected:
    void SetUp() override {
        MixingTest::SetUp();
        g::Forms.SetMakers({
            {"ration", [this] { return std::make_unique<FakeRationWindow>(windows); }},
            {"copyfeed", [this] { return std::make_unique<FakeCopyFeedWindow>(windows); }},
            {"tab", [this] { return std::make_unique<ResultsWindow>(&windows); }},
            {"dialog", [] { return std::make_unique<DialogForm>(); }},
        });
        InstallCommandDispatcher();
        g::Prefs.SetFormatFeeds("0.000");
    }
    void TearDown() override {
        SetCommandDispatcher(nullptr);
        MixingTest::TearDown();
    }

    // A metric, as-fed session on the ration's lines, then Make Mixes from the Action menu.
    DialogForm& Open(const std::vector<Line>& lines) {
        Start(lines);
        return OpenView();
    }
    void Start(const std::vector<Line>& lines) {
        StartRation(lines);
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
    }
    DialogForm& OpenView() {
        feedbanksBefore = g::Feedbanks.UBound();
        DoCommand("makemix", -1);
        DialogForm* dialog = Dialog();
        if (!dialog) throw std::runtime_error("no dialog window");
        g::Forms.Activate(dialog);
        windows.clear();
        return *dialog;
    }
    static DialogForm* Dialog() { return g::Forms.Find<DialogForm>("dialog"); }
    static Grid& MixGrid() { return Dialog()->vsgDialog[0]; }

    // The ration's rows dragged from the ration window and dropped on the grid's row.
    int DropRationRows(const std::vector<int>& rows, int at) {
        SelectRows(Ration().grid, rows);
        int effects = 0;
        StartIngredientDrag(Ration().grid, "ration", effects);
        return MixGrid().UserDragDrop(MouseLeft, 0, 0, 0, at, 0, DropEffectCopy);
    }

    // The user types into the cell and presses Enter: true when the value was taken; a refused
    // value closes the editor with the cell as it was, as Escape does.
    static bool Type(int row, int col, const std::string& text) {
        Grid& grid = MixGrid();
        grid.Select(row, col);
        if (!grid.EditCell(row, col, &text)) return false;
        if (grid.CommitEdit()) return true;
        grid.CancelEdit();
        return false;
    }

    // The texts of the grid's row in the four mix columns.
    static Texts Row(int row) {
        Texts texts;
        for (int c = 1; c <= 4; ++c) texts.push_back(MixGrid().TextMatrix(row, c));
        return texts;
    }
    static std::vector<float> Shares(int line) {
        std::vector<float> shares;
        for (int16_t k : Dialog()->MakeMixIndexes()) shares.push_back(g::Feedbanks(k).Feeds(line).Percent);
        return shares;
    }

    // The prompts of the boxes shown since the last call.
    Texts Boxes() {
        Texts prompts;
        for (const auto& asked : ui.Log) prompts.push_back(asked.Prompt);
        ui.Log.clear();
        return prompts;
    }
    static std::string Message(int n) { return DictionaryMessages({0, 21})(n).Msg; }

    std::vector<std::string> FeedbankNames() const {
        std::vector<std::string> names;
        for (const FeedBank& b : g::Feedbanks) names.push_back(b.Name);
        return names;
    }
    int StoredRecords(const std::string& type) {
        return Scalar("SELECT count(*) FROM tblFeedsParent WHERE FBType = '" + type + "'");
    }

    int feedbanksBefore = 0;
};

}  // namespace makemixtest
