// A ration feed cut and pasted into Make Mixes moves there as an edit of Make Mixes: its OK keeps
// the move, and its Cancel, which removes the four new mixes, gives the feed back to the ration
// where it was cut from, with its amount, in memory, in the working database and in the file a
// save then writes.
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/mixing_views.h"
#include "exit_test_support.h"

namespace feedstest {
namespace {

class CutIntoMakeMixes : public ExitTestWithDialog, public ::testing::WithParamInterface<bool> {
protected:
    // Edit > Cut on ration feed `feed`, Action > Make Mixes, Edit > Paste on the grid's first row.
    DialogForm& CutFeedIntoMakeMixes(int feed) {
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionMix", 2));
        auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
        EXPECT_NE(dialog, nullptr);
        ChooseRowsIn(*g::Forms.Find(winkey::kRation), RationGrid(), {feed});
        g::frmMain.ToolbarClick("cut", 0, 0);
        PasteOnMakeMixes(*dialog);
        return *dialog;
    }
    static int16_t MixNamed(const std::string& name) {
        for (int k = 1; k <= g::Feedbanks.UBound(); ++k)
            if (TrimBlanks(g::Feedbanks(k).Name) == name) return static_cast<int16_t>(k);
        return 0;
    }
    static std::vector<std::string> Names(const FeedBank& set) {
        std::vector<std::string> names;
        for (int i = 1; i <= set.NumberFeeds; ++i) names.push_back(TrimBlanks(set.Feeds(i).Name));
        return names;
    }
};

TEST_P(CutIntoMakeMixes, IsKeptByItsOkAndGivenBackByItsCancel) {
    const bool ok = GetParam();
    const int feed = 2;
    const std::vector<std::string> before = Names(g::RationBank);
    const std::string name = before[size_t(feed - 1)];
    const float amount = g::RationBank.Values(feed).WeightFed;
    ASSERT_GT(amount, 0);

    DialogForm& dialog = CutFeedIntoMakeMixes(feed);
    const std::vector<int16_t> mixes = dialog.MakeMixIndexes();
    ASSERT_EQ(mixes.size(), 4u);
    ASSERT_EQ(g::Feedbanks(mixes.front()).NumberFeeds, 1) << "the paste brought the feed";
    ASSERT_EQ(g::RationBank.NumberFeeds, int(before.size()) - 1) << "and the cut took it";

    std::vector<std::string> expected = before;
    if (ok) {
        ASSERT_TRUE(Type(dialog.vsgDialog[0], 0, 1, "Kept mix"));
        ASSERT_TRUE(dialog.ButtonClick(DialogClick::OK));
        expected.erase(expected.begin() + (feed - 1));
        const int16_t kept = MixNamed("Kept mix");
        ASSERT_GT(kept, 0);
        EXPECT_EQ(Names(g::Feedbanks(kept)), std::vector<std::string>{name}) << "the mix holds the feed";
    } else {
        dialog.ButtonClick(DialogClick::Cancel);
        EXPECT_EQ(MixNamed("Kept mix"), 0);
        EXPECT_FLOAT_EQ(g::RationBank.Values(feed).WeightFed, amount) << "the feed came back with its amount";
        EXPECT_FLOAT_EQ(Stored("WeightFed", g::RationBank.ID).at(size_t(feed - 1)), amount)
            << "in the working database too";
    }
    EXPECT_EQ(Names(g::RationBank), expected);

    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    const FeedBank saved = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    EXPECT_EQ(Names(saved), expected) << "the file holds the ration as memory does";
    if (!ok) {
        EXPECT_FLOAT_EQ(saved.Values(feed).WeightFed, amount);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CutIntoMakeMixes, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ok" : "Cancel"); });

// A feed cut from the ration into Make Mixes whose name a line that stands for an ingredient mix
// takes meanwhile: Make Mixes' Cancel removes the new mixes but brings no second line of that name
// into the ration, and one box says so.
TEST_F(CutIntoMakeMixes, ItsCancelBringsNoSecondLineOfAMixLinesNameAndSaysSo) {
    // Ration lines 1 and 2 mixed as Blend: the corn grain is line 3 then.
    ChooseRowsIn(*g::Forms.Find(winkey::kRation), RationGrid(), {1, 2});
    DoCommand(cmdkey::kIngMix, -1);
    auto* mixing = g::Forms.Find<DialogForm>(winkey::kDialog);
    ASSERT_NE(mixing, nullptr);
    const std::string blend = "Blend";
    ASSERT_TRUE(mixing->vsgDialog[0].EditCell(IngredientMixView::kNameRow, 0, &blend));
    ASSERT_TRUE(mixing->vsgDialog[0].CommitEdit());
    mixing->ButtonClick(DialogClick::OK);
    const std::string corn = "Corn grain, ground";
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), corn);
    std::vector<std::string> expected = Names(g::RationBank);

    DialogForm& dialog = CutFeedIntoMakeMixes(3);
    ASSERT_EQ(g::Feedbanks(dialog.MakeMixIndexes().front()).NumberFeeds, 1);
    ASSERT_TRUE(Type(RationGrid(), 1, 1, corn));
    expected[0] = corn;
    expected.erase(expected.begin() + 2);
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.ButtonClick(DialogClick::Cancel);
    EXPECT_EQ(TakePrompts(),
              std::vector<std::string>{"Some of the changes made in this window were kept:\r\n\r\n- " + corn +
                                       " was not put back into the ration Herd: another line there "
                                       "bears its name now, and the name of an ingredient mix is borne "
                                       "by its own line alone."});
    EXPECT_EQ(Names(g::RationBank), expected) << "one line of the name, the mix's own";
    EXPECT_EQ(MixNamed("Kept mix"), 0);
    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_EQ(Names(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA")), expected);
}

}  // namespace
}  // namespace feedstest
