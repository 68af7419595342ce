// The feed window's Cancel, and No at its question when the right pane goes to the results, after a
// name was typed in the feedbank and mix window's list over the feed the window holds a CP of: the
// CP goes back, the name typed in the list stays, in memory, in the working database and in the
// file that File > Save As then writes for the mix or feedbank.
#include <string>
#include <vector>

#include "exit_test_support.h"

namespace feedstest {
namespace {

struct ListNameCase {
    const char* name;
    bool feedbank;  // a feedbank of the user's own, else a mix made in the run
    bool closeNo;   // View > Results and No at the feed window's question, rather than its Cancel
};

class FeedWindowAfterAListName : public ExitTest, public ::testing::WithParamInterface<ListNameCase> {};

TEST_P(FeedWindowAfterAListName, PutsBackItsCpAndKeepsTheName) {
    const ListNameCase& c = GetParam();
    int16_t set = 0;
    if (c.feedbank) {
        ui.AnswerText("Bank1");
        DoCommand(cmdkey::kNewFeedbank, -1);
        set = static_cast<int16_t>(g::Feedbanks.UBound());
        ASSERT_EQ(g::Feedbanks(set).Name, "Bank1");
        DropTwoRationFeeds(set);
    } else {
        set = NewMix("MixZ");
        DropTwoRationFeeds(set);
    }
    const FeedBank& record = g::Feedbanks(set);
    const std::string oldName = record.Feeds(2).Name;
    const float cp = record.Values(2).CP;

    // Feed 2 picked in the list; the feed window follows it.
    FeedForm& window = OpenOnSet(set, 2);
    ASSERT_EQ(window.LoadedFBIndx(), set);
    ShowTab(window, "protein");
    ASSERT_TRUE(Type(window.vsgFeed[1], 1, 1, FormatNumber(cp + 3, "0.0")));
    ASSERT_NEAR(record.Values(2).CP, cp + 3, 0.05f);

    CopyFeedForm* list = CopyFeedTest::Shown();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Type(list->vsgCopyFeed, 2, 1, "Renamed feed"));
    ASSERT_EQ(record.Feeds(2).Name, "Renamed feed");
    ASSERT_EQ(FeedFormTest::Shown(), &window) << "the feed window stays open";
    ui.Log.clear();

    if (c.closeNo) {
        ui.AnswerMsgBox(ui::AnswerNo);
        DoCommand(cmdkey::kReports, -1);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{FeedWindowQuestion()});
    } else {
        window.CancelClick();
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{});
    }
    EXPECT_EQ(FeedFormTest::Shown(), nullptr);

    EXPECT_FLOAT_EQ(record.Values(2).CP, cp) << "the CP goes back";
    EXPECT_EQ(record.Feeds(2).Name, "Renamed feed") << "the name typed in the list stays";
    EXPECT_NE(oldName, "Renamed feed");
    EXPECT_EQ(StoredNames(record.ID), Names(record));
    EXPECT_FLOAT_EQ(Stored("CP", record.ID)[1], cp);

    // File > Save As for the mix or the feedbank: its own file.
    const std::string path = File(c.feedbank ? "Bank1.fdb" : "MixZ.mix");
    ui.AnswerText(path);
    DoCommand(c.feedbank ? cmdkey::kSaveFeedbankAs : cmdkey::kSaveMixAs, set);
    ASSERT_TRUE(g::FileSystem.FileExists(path));
    const FeedBank saved = SavedFeeds(path, "", c.feedbank ? "FB" : "MX");
    ASSERT_EQ(saved.NumberFeeds, 2);
    EXPECT_EQ(saved.Feeds(2).Name, "Renamed feed");
    EXPECT_FLOAT_EQ(saved.Values(2).CP, cp);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedWindowAfterAListName,
                         ::testing::Values(ListNameCase{"MixCancel", false, false},
                                           ListNameCase{"MixNoAtTheClose", false, true},
                                           ListNameCase{"FeedbankCancel", true, false},
                                           ListNameCase{"FeedbankNoAtTheClose", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
