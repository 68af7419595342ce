// Shares typed in a mix's list that do not total 100 stay as typed while the feed tables change
// another feed set: the list drawn again for that change keeps them, the mix's box still stops the
// exit, and the mix's file is written with the amounts of the shares typed once they total 100.
#include <string>
#include <vector>

#include "exit_test_support.h"
#include "feeds/mix_shares.h"
#include "platform/numbers.h"

namespace feedstest {
namespace {

constexpr int kShareCol = 2;

// The feed set whose CP the feed tables change while the mix's shares do not total 100.
struct OtherSetCase {
    const char* name;
    // The library's New Feed Template, the list drawn again for the value typed; else the ration,
    // the tables' edit kept by their OK (the ration's run draws every window again).
    bool theTemplate;
};

class SharesTypedInTheList : public ExitTest, public ::testing::WithParamInterface<OtherSetCase> {
protected:
    static std::string SharesBox() { return DictionaryMessages({0, 7})(kCopyFeedMsgNotHundred).Msg; }
    static std::vector<std::string> Shares(const CopyFeedForm& list) {
        return {list.vsgCopyFeed.TextMatrix(1, kShareCol), list.vsgCopyFeed.TextMatrix(2, kShareCol)};
    }
};

TEST_P(SharesTypedInTheList, StayThroughAChangeOfAnotherSetAndStopTheExit) {
    const OtherSetCase& c = GetParam();
    // File > New > Mix "Shares", ration feeds 1 and 2 dragged in, 68.167 typed as feed 1's share.
    const int16_t mix = NewMix("Shares");
    DropTwoRationFeeds(mix);
    CopyFeedForm& list = Open(mix);
    ASSERT_TRUE(Type(list.vsgCopyFeed, 1, kShareCol, "68.167"));
    ASSERT_EQ(list.PercentText, "101.500");
    ASSERT_EQ(list.TotalText, "30.000");
    const std::vector<std::string> shares = Shares(list);
    const float amount1 = g::Feedbanks(mix).Values(1).WeightFed,
                amount2 = g::Feedbanks(mix).Values(2).WeightFed;
    ASSERT_FLOAT_EQ(amount1, 68.167f * 30 / 100);

    // View > Feed Tables on the other set: 42.37 typed as its first feed's CP.
    const int16_t set = c.theTemplate ? 1 : 0;
    TablesForm& tables = ShowFeedTablesOn(set);
    if (c.theTemplate) {
        ASSERT_EQ(g::Feedbanks(set).Name, "New Feed Template");
    }
    Grid& table = tables.vsgTab[1];
    ASSERT_TRUE(Type(table, 1, CpColumnOf(table), "42.37"));
    ASSERT_FLOAT_EQ((set == 0 ? g::RationBank : g::Feedbanks(set)).Values(1).CP, 42.37f);
    if (!c.theTemplate) {
        // OK, No to both offers to the mix's same-named feeds; the results view's taking of the
        // panes then meets the mix's box, and the list stays.
        ui.Log.clear();
        ui.AnswerMsgBox(ui::AnswerNo);
        ui.AnswerMsgBox(ui::AnswerNo);
        ui.AnswerMsgBox(ui::AnswerOK);
        tables.ButtonClick(0);
        EXPECT_EQ(TakePrompts().back(), SharesBox());
    }

    ASSERT_EQ(g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed), &list) << "the mix's list went";
    EXPECT_EQ(list.PercentText, "101.500") << "the shares were worked out again from the amounts";
    EXPECT_EQ(Shares(list), shares);
    EXPECT_EQ(list.TotalText, "30.000");
    EXPECT_EQ(g::Feedbanks(mix).Values(1).WeightFed, amount1);
    EXPECT_EQ(g::Feedbanks(mix).Values(2).WeightFed, amount2);

    // File > Exit: the mix's box stops it before any other question, and no file is written.
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(Exit(), UnloadAnswer::Stay);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SharesBox()}));
    EXPECT_FALSE(g::FileSystem.FileExists(File("Shares.mix")));
    ASSERT_EQ(g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed), &list) << "the mix's list went";
    EXPECT_EQ(list.PercentText, "101.500");

    // Feed 2's share made 31.833, the shares total 100 and the exit goes on: Yes to the tables'
    // edits, No to the session and to the template, Yes to the mix. Its file holds the amounts of
    // the shares typed, of the total of 30 kg.
    ASSERT_TRUE(Type(list.vsgCopyFeed, 2, kShareCol, "31.833"));
    ASSERT_EQ(list.PercentText, "100.000");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);  // the exit
    std::vector<std::string> asked{ExitQuestion()};
    if (c.theTemplate) {
        ui.AnswerMsgBox(ui::AnswerYes);
        asked.push_back(FeedWindowQuestion());  // the tables ask it too
    }
    ui.AnswerMsgBox(ui::AnswerNo);
    asked.push_back(SessionQuestion());
    if (c.theTemplate) {
        ui.AnswerMsgBox(ui::AnswerNo);
        asked.push_back(FeedbankQuestion("New Feed Template"));
    }
    ui.AnswerMsgBox(ui::AnswerYes);
    asked.push_back(SessionMixQuestion("Shares"));
    ui.AnswerText(File("Shares.mix"));
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), asked);
    ASSERT_TRUE(g::FileSystem.FileExists(File("Shares.mix")));
    const FeedBank saved = SavedFeeds(File("Shares.mix"), "", "MX");
    ASSERT_EQ(saved.NumberFeeds, 2);
    EXPECT_FLOAT_EQ(saved.Values(1).WeightFed, amount1);
    EXPECT_NEAR(saved.Values(1).WeightFed, 20.45, 0.001);
    EXPECT_NEAR(saved.Values(2).WeightFed, 31.833 * 30 / 100, 0.001);
}

// A feed dropped into the mix changes what the shares are of: the list works them out again from
// the amounts, as every fill does.
TEST_F(SharesTypedInTheList, GiveWayToSharesOfTheAmountsOnceTheMixItselfChanges) {
    const int16_t mix = NewMix("Shares");
    DropTwoRationFeeds(mix);
    CopyFeedForm& list = Open(mix);
    ASSERT_TRUE(Type(list.vsgCopyFeed, 1, kShareCol, "68.167"));
    ASSERT_EQ(list.PercentText, "101.500");
    DropRationFeeds(mix, {3});
    ASSERT_EQ(g::Feedbanks(mix).NumberFeeds, 3);
    const MixShares derived = ComputeMixShares(g::Feedbanks(mix), g::CurrentSession);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(list.vsgCopyFeed.TextMatrix(r, kShareCol),
                  FormatNumber(derived.Shares[size_t(r - 1)], "0.000"));
    EXPECT_EQ(list.PercentText, "100.000");
    EXPECT_EQ(list.TotalText, FormatNumber(derived.Total, "0.000"));
}

const OtherSetCase kOtherSets[] = {{"TheTemplate", true}, {"TheRationKept", false}};
INSTANTIATE_TEST_SUITE_P(Sets, SharesTypedInTheList, ::testing::ValuesIn(kOtherSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
