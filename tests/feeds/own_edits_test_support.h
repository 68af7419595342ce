// The own-edits tests' fixture: the exit fixture with the steps and read-backs that the tests of
// what a window's No and Cancel put back share: the tables' edits let go, rows chosen and commands
// given as the user gives them, and the names a set, the working database and a saved file hold.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/mixing_views.h"
#include "exit_test_support.h"

namespace feedstest {

constexpr int kRationAmountCol = 2;

// How the tables' edits are let go.
enum class LetGo { SaveAsNo, CloseNo, CancelButton };

class TablesOwnEditsTest : public ExitTest {
protected:
    static FeedBank& SetAt(int16_t set) { return set == 0 ? g::RationBank : g::Feedbanks(set); }
    // The tables' CP of feed 1 of the set shown, typed and taken; answers the CP from before.
    float TypeCp(TablesForm& tables, int16_t set, const std::string& text) {
        const float before = SetAt(set).Values(1).CP;
        EXPECT_TRUE(Type(tables.vsgTab[1], 1, CpColumnOf(tables.vsgTab[1]), text));
        EXPECT_FLOAT_EQ(SetAt(set).Values(1).CP, std::stof(text));
        EXPECT_TRUE(tables.ViewEdited());
        return before;
    }
    // The tables' edits let go as the case says; a save writes the session's file Herd.ssn. `kept`,
    // when not empty, is the box that tells what the put-back kept, answered OK.
    void LetGoOf(TablesForm& tables, LetGo how, const std::string& kept = "") {
        ui.Log.clear();
        const std::string question = tables.Messages(16).Msg;
        if (how != LetGo::CancelButton) ui.AnswerMsgBox(ui::AnswerNo);
        if (!kept.empty()) ui.AnswerMsgBox(ui::AnswerOK);
        switch (how) {
            case LetGo::SaveAsNo:
                ui.AnswerText(File("Herd.ssn"));
                g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
                break;
            case LetGo::CloseNo:
                DoCommand(cmdkey::kReports, -1);
                break;
            case LetGo::CancelButton:
                tables.ButtonClick(1);
                break;
        }
        std::vector<std::string> expected;
        if (how != LetGo::CancelButton) expected.push_back(question);
        if (!kept.empty()) expected.push_back(kept);
        EXPECT_EQ(TakePrompts(), expected) << "the tables' question, and what their put-back kept";
        if (how != LetGo::SaveAsNo) {
            ui.AnswerText(File("Herd.ssn"));
            g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
            EXPECT_TRUE(TakePrompts().empty()) << "nothing left to ask about";
        }
        ASSERT_TRUE(g::FileSystem.FileExists(File("Herd.ssn")));
    }
    // A window's command given while that window is the active one, its grid the active control.
    static void ActiveIn(ChildWindow& window, Grid& grid) {
        g::Forms.Activate(&window);
        window.SetActiveControlGrid(&grid);
    }
    // Those rows of a feed grid chosen, as the mouse chooses them.
    static void ChooseRows(Grid& grid, const std::vector<int>& rows) {
        grid.Select(rows.front(), 1);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const bool picked = std::find(rows.begin(), rows.end(), r) != rows.end();
            grid.SetIsSelected(r, picked);
            if (picked) grid.PaintCells(r, grid.FixedCols(), r, grid.Cols() - 1, CellRole::Selected);
        }
    }
    // The names of the ingredient mixes that stand behind feeds of the set, in memory and as the
    // working database keeps them.
    static std::vector<std::string> MixesOf(const FeedBank& set) {
        std::vector<std::string> names;
        for (int m = g::IngMixBanks.LBound(); !g::IngMixBanks.Empty() && m <= g::IngMixBanks.UBound(); ++m)
            if (g::IngMixBanks(m).ParentID == set.ID) names.push_back(g::IngMixBanks(m).Name);
        return names;
    }
    static std::vector<std::string> StoredMixesOf(const FeedBank& set) {
        return storetest::Rows(g::DataFolder + "VKTData.mdb",
                               "SELECT Name FROM tblFeedsParent WHERE FBType = 'IM' AND ParentID = " +
                                   std::to_string(set.ID) + " ORDER BY ID");
    }
    // A feedbank file's feed names and the ingredient mixes it names.
    static std::vector<std::string> FileFeedNames(const std::string& path) {
        const FeedBank saved = SavedFeeds(path, "", "FB");
        std::vector<std::string> names;
        for (int i = 1; i <= saved.NumberFeeds; ++i) names.push_back(TrimBlanks(saved.Feeds(i).Name));
        return names;
    }
    static int FileMixCount(const std::string& path) {
        const std::vector<std::string> lines = LinesOf(path);
        const size_t at = LineOf(lines, "[IngredientMixes]");
        return at + 1 < lines.size() ? std::stoi(lines[at + 1]) : -1;
    }
    static std::vector<float> Amounts(const FeedBank& set) {
        std::vector<float> amounts;
        for (int i = 1; i <= set.NumberFeeds; ++i) amounts.push_back(set.Values(i).WeightFed);
        return amounts;
    }
    // The box a put-back that kept something shows: one line for each case.
    static std::string KeptMessage(const std::vector<std::string>& cases) {
        std::string text = "Some of the changes made in this window were kept:\r\n";
        for (const std::string& line : cases) text += "\r\n- " + line;
        return text;
    }
    static std::string KeptBecauseChangedSince(const std::string& feed, const std::string& list) {
        return feed + " stays in the " + list + ", where it was pasted: another window has changed it since.";
    }
    static std::string KeptName(const std::string& feed, const std::string& list, const std::string& was) {
        return feed + " in the " + list + " keeps its new name: " + was +
               ", the name it had, is borne by another line or ingredient mix there now, and the name of an "
               "ingredient mix is borne by its own line alone.";
    }
    static std::vector<std::string> TrimmedNames(const FeedBank& set) {
        std::vector<std::string> names;
        for (const std::string& name : Names(set)) names.push_back(TrimBlanks(name));
        return names;
    }
};

// The lactating cow's ration of the exit fixture, by name, in its order.
inline const std::vector<std::string> kCowRationNames = {"Corn silage, well processed",
                                                         "Alfalfa haylage, mid-bloom",
                                                         "Grass hay, mid-maturity",
                                                         "Corn grain, ground",
                                                         "Soybean meal, 48% CP",
                                                         "Whole cottonseed",
                                                         "Distillers dried grains with solubles",
                                                         "Calcium salts of palm fatty acids",
                                                         "Limestone",
                                                         "Trace mineral premix"};

// The own-edits fixture with the mix and optimiser window among the windows it makes, and the steps
// of Mix Ingredients and UnMix as the user takes them.
class MixingOwnEditsTest : public TablesOwnEditsTest {
protected:
    void SetUp() override {
        TablesOwnEditsTest::SetUp();
        MakeDialogsToo();
    }
    // Action > Mix Ingredients on those rows of the window's grid (the ration or the feedbank and mix
    // window), the name typed, OK.
    void MixRowsAs(ChildWindow& window, Grid& grid, const std::vector<int>& rows, const std::string& name) {
        ChooseRowsIn(window, grid, rows);
        DoCommand(cmdkey::kIngMix, -1);
        auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
        ASSERT_NE(dialog, nullptr);
        Grid& names = dialog->vsgDialog[0];
        ASSERT_TRUE(names.EditCell(IngredientMixView::kNameRow, 0, &name));
        ASSERT_TRUE(names.CommitEdit());
        dialog->ButtonClick(DialogClick::OK);
        ASSERT_TRUE(TakePrompts().empty());
    }
    void MixRationRowsAs(const std::vector<int>& rows, const std::string& name) {
        MixRowsAs(*g::Forms.Find(winkey::kRation), RationGrid(), rows, name);
    }
    // Action > UnMix Ingredients on that row of the window's grid.
    void UnmixRow(ChildWindow& window, Grid& grid, int row) {
        ChooseRowsIn(window, grid, {row});
        DoCommand(cmdkey::kUnmix, -1);
        auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
        ASSERT_NE(dialog, nullptr);
        dialog->ButtonClick(DialogClick::OK);
    }
    // The names of every ingredient mix of a session, feedbank or mix file, in its order.
    static std::vector<std::string> AllFileMixNames(const std::string& path) {
        const std::vector<std::string> lines = LinesOf(path);
        std::vector<std::string> names;
        size_t at = LineOf(lines, "[IngredientMixes]") + 1;
        if (at >= lines.size()) return names;
        const int count = std::stoi(lines[at++]);
        for (int m = 0; m < count && at + 1 < lines.size(); ++m) {
            names.push_back(TrimBlanks(lines[at]));
            at += 2 + 2 * size_t(std::stoi(lines[at + 1]));
        }
        return names;
    }
};

}  // namespace feedstest
