// A mix's amounts are worked out from its shares only when the user types a share or a new total:
// the total box left as it was (the focus passing through it), or the total it shows typed again,
// leaves every amount exactly as it was, through a Delete and into the mix's file. With the mix
// fixture of the document tests (22.5 and 2.25 kg), opened with File > Open > Mix.
#include <string>
#include <vector>

#include "exit_test_support.h"

namespace feedstest {
namespace {

class ForagesTotalBox : public ExitTest {
protected:
    void SetUp() override {
        ExitTest::SetUp();
        ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "Forages.mix");
        DoCommand(cmdkey::kOpenMix, -1);
        window = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        ASSERT_NE(window, nullptr);
        k = window->PassFBIndx();
        ASSERT_EQ(g::Feedbanks(k).Name, "Forages");
        ASSERT_EQ(Amounts(), (std::vector<float>{22.5f, 2.25f}));
        ui.Log.clear();
    }
    std::vector<float> Amounts() const {
        std::vector<float> amounts;
        for (int i = 1; i <= g::Feedbanks(k).NumberFeeds; ++i)
            amounts.push_back(g::Feedbanks(k).Values(i).WeightFed);
        return amounts;
    }
    // File > Save As > Mix into that file: its lines.
    std::vector<std::string> SavedLines(const std::string& name) {
        ui.AnswerText(File(name));
        DoCommand(cmdkey::kSaveMixAs, k);
        EXPECT_TRUE(g::FileSystem.FileExists(File(name))) << "no file " << name;
        return LinesOf(File(name));
    }
    // The feed lines of a saved mix that begin with the amount as written.
    static int LinesBeginningWith(const std::vector<std::string>& lines, const std::string& start) {
        int n = 0;
        for (const std::string& line : lines) n += line.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }

    CopyFeedForm* window = nullptr;
    int16_t k = 0;
};

// The box's text as it shows it, and the same total typed with other decimals.
class ATotalLeftAsItWas : public ForagesTotalBox, public ::testing::WithParamInterface<bool> {};

TEST_P(ATotalLeftAsItWas, ChangesNoAmountInMemoryOrInTheFile) {
    const std::string shown = window->TotalText;
    ASSERT_EQ(shown, "24.750");
    const int16_t changed = g::Feedbanks(k).Changed;
    ASSERT_TRUE(window->LeaveTotalBox(GetParam() ? shown : "24.75"));
    EXPECT_EQ(window->TotalText, shown);
    EXPECT_EQ(Amounts(), (std::vector<float>{22.5f, 2.25f})) << "bit for bit";
    EXPECT_EQ(g::Feedbanks(k).Changed, changed) << "nothing was changed";
    EXPECT_TRUE(ui.Log.empty());

    const std::vector<std::string> lines = SavedLines("Left.mix");
    EXPECT_EQ(LinesBeginningWith(lines, " 22.5 "), 1);
    EXPECT_EQ(LinesBeginningWith(lines, " 2.25 "), 1);
}

INSTANTIATE_TEST_SUITE_P(ShownOrRetyped, ATotalLeftAsItWas, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AsShown" : "Retyped"); });

// A name typed over the first feed's name, the total box passed through, then the toolbar's Delete
// on the first feed: the feed left keeps its 2.25, in memory and in the file.
TEST_F(ForagesTotalBox, ADeleteAfterTheBoxWasPassedThroughKeepsTheOtherAmount) {
    Grid& grid = window->vsgCopyFeed;
    grid.Select(1, 1);
    grid.SetIsSelected(1, true);
    const std::string name = "Maize";
    ASSERT_TRUE(grid.EditCell(1, 1, &name));
    ASSERT_TRUE(window->LeaveTotalBox(window->TotalText));
    g::Forms.Activate(window);
    window->SetActiveControlGrid(&grid);
    g::frmMain.ToolbarClick("delete", 0, 0);
    EXPECT_TRUE(TakePrompts().empty());
    ASSERT_EQ(g::Feedbanks(k).NumberFeeds, 1);
    EXPECT_EQ(Amounts(), std::vector<float>{2.25f});

    const std::vector<std::string> lines = SavedLines("Deleted.mix");
    EXPECT_EQ(LinesBeginningWith(lines, " 2.25 "), 1) << "the feed left is not written as 2.25";
    EXPECT_EQ(LinesBeginningWith(lines, " 2.250"), 0);
}

// A new total scales every amount by the new total over the old one, so the amounts add up to the
// total typed and the old total typed back gives the old amounts, in memory and in the file read back;
// a share typed sets its own feed's amount from the total, and a later total keeps it that share.
TEST_F(ForagesTotalBox, ANewTotalScalesTheAmountsAndTheOldTotalGivesThemBack) {
    ASSERT_TRUE(window->LeaveTotalBox("49.5"));
    EXPECT_EQ(window->TotalText, "49.500");
    EXPECT_EQ(Amounts(), (std::vector<float>{45.0f, 4.5f}));
    EXPECT_EQ(g::Feedbanks(k).Changed, kYes);
    ASSERT_TRUE(window->LeaveTotalBox("24.75"));
    EXPECT_EQ(Amounts(), (std::vector<float>{22.5f, 2.25f})) << "bit for bit";

    ASSERT_TRUE(window->LeaveTotalBox("45"));
    const std::vector<float> amounts = Amounts();
    EXPECT_NEAR(double(amounts[0]) + amounts[1], 45.0, 1e-5);
    EXPECT_FLOAT_EQ(amounts[0] / amounts[1], 10.0f) << "the mix keeps its proportions";

    // File > Save As, the mix removed from memory and its file opened again.
    const std::vector<std::string> lines = SavedLines("Scaled.mix");
    ASSERT_TRUE(window->LeaveTotalBox("24.75"));
    const std::vector<std::string> back = SavedLines("Back.mix");
    ASSERT_TRUE(g::Forms.UnloadKey(winkey::kCopyFeed));
    RemoveFeedbank(k);
    ui.AnswerText(File("Back.mix"));
    DoCommand(cmdkey::kOpenMix, -1);
    window = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(window, nullptr);
    k = window->PassFBIndx();
    EXPECT_EQ(Amounts(), (std::vector<float>{22.5f, 2.25f})) << "read back from the file";
    EXPECT_EQ(window->TotalText, "24.750");
}

TEST_F(ForagesTotalBox, ATypedShareKeepsItsShareOfALaterTotal) {
    Grid& grid = window->vsgCopyFeed;
    ASSERT_TRUE(Type(grid, 2, 2, "20"));
    EXPECT_EQ(Amounts(), (std::vector<float>{22.5f, 20 * 24.75f / 100}));
    ASSERT_TRUE(window->LeaveTotalBox("49.5"));
    EXPECT_EQ(Amounts(), (std::vector<float>{45.0f, 20 * 49.5f / 100}))
        << "the first feed scaled, the second its typed share of the total";
}

}  // namespace
}  // namespace feedstest
