// The feed window beside the ration stays on the feed it shows while the ration's rows move, and the
// ration grid's current row goes with the chosen feed: a sort by the ration's "Feed" heading leaves
// both on that feed, and a click on any feed's row shows that feed, whether or not the click
// changes what is chosen. A CP typed there reaches that feed, and only it, in the file Save As
// writes. With the real windows, dispatcher and writers and the lactating cow's session of the
// tests (ten feeds).
#include <map>
#include <string>

#include "exit_test_support.h"
#include "platform/text.h"

namespace feedstest {
namespace {

constexpr const char* kFollowedSilage = "Corn silage, well processed";
constexpr const char* kFirstDescending = "Whole cottonseed";

class FeedWindowBesideTheRation : public ExitTest {
protected:
    Grid& Ration() { return RationGrid(); }
    // A press and release of the left button on a cell, as the mouse makes them.
    static void Click(Grid& grid, int row, int col) {
        grid.UserMouseDown(MouseLeft, 0, 10, 10, row, col);
        grid.UserMouseUp(MouseLeft, 0, 10, 10);
    }
    static int PositionOf(const FeedBank& list, const std::string& name) {
        for (int i = 1; i <= list.NumberFeeds; ++i)
            if (TrimBlanks(list.Feeds(i).Name) == name) return i;
        ADD_FAILURE() << "no " << name;
        return 0;
    }
    static std::map<std::string, float> CpByName(const FeedBank& list) {
        std::map<std::string, float> cp;
        for (int i = 1; i <= list.NumberFeeds; ++i) cp[TrimBlanks(list.Feeds(i).Name)] = list.Values(i).CP;
        return cp;
    }
    static std::string ShownName(const FeedForm& feed) { return TrimBlanks(feed.WorkHeader.Name); }
};

// Whether the CP was typed in the feed window, and left open, before the two clicks on the heading.
class ASortOfTheRation : public FeedWindowBesideTheRation, public ::testing::WithParamInterface<bool> {};

TEST_P(ASortOfTheRation, LeavesTheFeedWindowAndTheCurrentRowOnTheFeedAndItsCpReachesIt) {
    const bool typedBefore = GetParam();
    // Another record holds a feed of its name: the feed window's OK offers the CP to it.
    const int16_t bank = AddUserRecord("FB", "Silage bank", {{kFollowedSilage, 1}});
    const float bankCp = g::Feedbanks(bank).Values(1).CP;
    std::map<std::string, float> cp = CpByName(g::RationBank);
    ASSERT_NE(cp[kFollowedSilage], 9.99f);

    // The corn silage's name clicked, then View > Current View > Feed.
    Click(Ration(), 2, 1);
    Click(Ration(), 1, 1);
    ASSERT_EQ(Ration().Row(), 1);
    DoCommand(cmdkey::kFeed, -1);
    FeedForm* feed = Shown();
    ASSERT_NE(feed, nullptr);
    ASSERT_EQ(ShownName(*feed), kFollowedSilage);
    ShowTab(*feed, "protein");
    Grid& values = feed->vsgFeed[1];
    if (typedBefore) {
        values.Select(1, 1);
        const std::string text = "9.99";
        ASSERT_TRUE(values.EditCell(1, 1, &text));
    }

    // The "Feed" heading clicked twice: the names in descending order.
    Click(Ration(), 0, 1);
    Click(Ration(), 0, 1);
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(1).Name), kFirstDescending) << "the ration is not sorted";
    const int silage = PositionOf(g::RationBank, kFollowedSilage);
    ASSERT_NE(silage, 1);
    EXPECT_FALSE(values.IsEditing()) << "the heading's click took the CP";
    EXPECT_EQ(ShownName(*feed), kFollowedSilage) << "the feed window went to another feed";
    EXPECT_EQ(Ration().Row(), silage) << "the current row stayed behind";

    // The corn silage's name clicked in its new row; 9.99 over its CP (where it is not there yet).
    Click(Ration(), silage, 1);
    EXPECT_EQ(ShownName(*feed), kFollowedSilage);
    if (!typedBefore) {
        ASSERT_TRUE(Type(values, 1, 1, "9.99"));
    }
    EXPECT_FLOAT_EQ(g::RationBank.Values(silage).CP, 9.99f);

    // OK, No to the offer, then File > Save As.
    ui.AnswerMsgBox(ui::AnswerNo);
    feed->OkClick();
    const std::string offer = g::FormMessages(0) + " " + kFollowedSilage + ".\r\n" + g::FormMessages(1) +
                              "\r\n\r\nThe values come from the " + RationRecord() + ".";
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{offer}) << "the offer of the corn silage's CP alone";
    ui.AnswerText(File("Sorted.ssn"));
    DoCommand(cmdkey::kSaveSessionAs, -1);
    const FeedBank saved = SavedFeeds(File("Sorted.ssn"), "[Ration]", "RA");
    ASSERT_EQ(saved.NumberFeeds, 10);
    cp[kFollowedSilage] = 9.99f;
    const std::map<std::string, float> inFile = CpByName(saved);
    for (const auto& [name, expected] : cp) EXPECT_FLOAT_EQ(inFile.at(name), expected) << name;
    EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).CP, bankCp) << "No to the offer gave the bank nothing";
}

INSTANTIATE_TEST_SUITE_P(CpTypedAfterOrBefore, ASortOfTheRation, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "CpOpenAtTheHeadingsClick" : "CpTypedAfterTheClickOnItsRow");
});

// Insert on the corn silage's row: the feed window stays on the corn silage, now a row further
// down, and the new feed takes the current row, which stays chosen. A click on that row, which
// chooses nothing new, shows the new feed; a click on the corn silage's row shows it again.
TEST_F(FeedWindowBesideTheRation, AClickOnTheCurrentRowShowsItsFeedThoughItChoosesNothingNew) {
    Click(Ration(), 2, 1);
    Click(Ration(), 1, 1);
    DoCommand(cmdkey::kFeed, -1);
    FeedForm* feed = Shown();
    ASSERT_NE(feed, nullptr);
    ASSERT_EQ(ShownName(*feed), kFollowedSilage);

    Key(Ration(), KeyCodeInsert);
    ASSERT_EQ(g::RationBank.NumberFeeds, 11);
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(2).Name), kFollowedSilage);
    EXPECT_EQ(ShownName(*feed), kFollowedSilage) << "the feed window went to the new feed";
    ASSERT_EQ(Ration().Row(), 1);
    const std::string inserted = TrimBlanks(g::RationBank.Feeds(1).Name);
    ASSERT_NE(inserted, kFollowedSilage);

    Click(Ration(), 1, 1);
    EXPECT_EQ(ShownName(*feed), inserted);
    Click(Ration(), 2, 1);
    EXPECT_EQ(ShownName(*feed), kFollowedSilage);
}

// The same beside a feedbank's list: sorted by its "Feed" heading, the list keeps the feed window
// and its current row on the corn grain; a click on the row now first, which the feed window was
// last shown from, shows the feed standing there.
TEST_F(FeedWindowBesideTheRation, ASortOfAFeedbanksListLeavesTheFeedWindowOnItsFeed) {
    const int16_t bank = AddUserRecord(
        "FB", "Bank1", {{"Corn grain, ground", 0}, {"Soybean meal, 48% CP", 0}, {"Limestone", 0}});
    FeedForm& feed = OpenOnSet(bank, 1);
    ASSERT_EQ(ShownName(feed), "Corn grain, ground");
    CopyFeedForm* window = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(window, nullptr);
    Grid& list = window->vsgCopyFeed;
    Click(list, 0, 1);
    Click(list, 0, 1);
    ASSERT_EQ(TrimBlanks(g::Feedbanks(bank).Feeds(1).Name), "Soybean meal, 48% CP")
        << "the list is not sorted";
    EXPECT_EQ(ShownName(feed), "Corn grain, ground") << "the feed window went to another feed";
    EXPECT_EQ(list.Row(), 3) << "the current row stayed behind";

    Click(list, 1, 1);
    EXPECT_EQ(ShownName(feed), "Soybean meal, 48% CP");
    Click(list, 3, 1);
    EXPECT_EQ(ShownName(feed), "Corn grain, ground");
}

}  // namespace
}  // namespace feedstest
