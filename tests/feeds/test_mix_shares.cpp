// A mix in the feedbank and mix window: the shares and total shown, shares and totals typed and
// turned into amounts, the closing check, the offer to remove a mix without feeds, and the export
// into the ration with its add-or-replace question.
#include <cmath>

#include "copy_feed_test_support.h"
#include "feeds/mix_shares.h"
#include "shell/command_dispatcher.h"
#include "shell/feed_list_operations.h"
#include "shell/ingredient_clipboard.h"

namespace feedstest {
namespace {

// The tests read amounts from the record in g::Feedbanks rather than from the grid, so a passing
// check means the typed value reached the mix itself and not just the cell.
class MixWindow : public CopyFeedTest {
protected:
    // Three feeds of 2 kg each as fed.
    int16_t EqualMix() {
        // The three amounts make 6 kg in all, so each share is 2 / 6, an endless 33.333...; the
        // tests on rounding lean on that.
        return AddRecord("MX", "Equal Mix",
                         {{"Corn grain, ground", 2}, {"Soybean meal, 48% CP", 2}, {"Limestone", 2}});
    }
    float Amount(int16_t mix, int feed) const { return g::Feedbanks(mix).Values(feed).WeightFed; }
};

TEST_F(MixWindow, EqualAmountsShowEqualSharesThatTotalOneHundred) {
    CopyFeedForm& window = Open(EqualMix());
    EXPECT_TRUE(window.FrameVisible);
    // Rows 1 to 3 are the feeds, and row 4, past the last feed, must show no share.
    EXPECT_EQ(Column(window.vsgCopyFeed, 2, 1, 4),
              (std::vector<std::string>{"33.333", "33.333", "33.333", ""}));
    EXPECT_EQ(window.PercentText, "100.000") << "the sum of the unrounded shares";
    EXPECT_EQ(window.TotalText, "6.000");
    EXPECT_EQ(window.UnitLabel, "kg");
}

TEST_F(MixWindow, ShownSharesThatMissOneHundredRefuseTheClose) {
    const int16_t mix = EqualMix();
    CopyFeedForm& window = Open(mix);
    ASSERT_TRUE(Type(window.vsgCopyFeed, 1, 2, "33.333"));
    EXPECT_EQ(window.PercentText, "99.999");
    // Answers are queued before the step that raises the message, as the box is answered while
    // Unload is still running.
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(g::Forms.Unload(window, CloseReason::CloseBox));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, Prompt(kCopyFeedMsgNotHundred));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    EXPECT_EQ(Shown(), &window);

    // Shares made to total 100 let it close, and the mix is stored with its amounts.
    ASSERT_TRUE(Type(window.vsgCopyFeed, 1, 2, "33.334"));
    // The shown shares 33.334 + 33.333 + 33.333 make exactly 100, though the amounts behind them
    // are a trifle off.
    EXPECT_EQ(window.PercentText, "100.000");
    EXPECT_TRUE(g::Forms.Unload(window, CloseReason::CloseBox));
    EXPECT_EQ(StoredNames(g::Feedbanks(mix).ID).size(), 3u);
}

// One text typed as the share of the mix's second feed, with what must come of it.
struct ShareCase {
    const char* typed;
    bool accepted;
    int message;  // shown when refused
};

class MixShareTyped : public MixWindow, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(MixShareTyped, AShareFromZeroToOneHundredIsTakenAndOnlyItsFeedChanges) {
    const ShareCase& c = GetParam();
    const int16_t mix = EqualMix();
    CopyFeedForm& window = Open(mix);
    if (!c.accepted) ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(Type(window.vsgCopyFeed, 2, 2, c.typed), c.accepted);
    if (c.accepted) {
        const float share = std::stof(c.typed);
        EXPECT_EQ(Amount(mix, 2), share * 6.0f / 100) << "the share of the total box's 6 kg";
        EXPECT_EQ(Amount(mix, 1), 2.0f);
        EXPECT_EQ(Amount(mix, 3), 2.0f);
        EXPECT_EQ(window.TotalText, "6.000") << "the total box keeps its value";
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        EXPECT_EQ(g::Feedbanks(mix).Changed, kYes);
    } else {
        // Once the refused edit is cancelled, the cell must show its old share again and the
        // amount must be untouched.
        window.vsgCopyFeed.CancelEdit();
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Prompt, Prompt(c.message));
        EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
        EXPECT_EQ(Amount(mix, 2), 2.0f);
        EXPECT_EQ(window.vsgCopyFeed.TextMatrix(2, 2), "33.333");
    }
}

// 100 and 0 are the ends of the range and are taken, while 100.001 and -0.001 lie just past them.
// 1e40 is a number but beyond a float's largest value, about 3.4e38, so it gets the overflow
// message and not the one on the range. The cases are named by index because a test name may not
// hold signs or points.
INSTANTIATE_TEST_SUITE_P(Cases, MixShareTyped,
                         ::testing::Values(ShareCase{"100", true, 0}, ShareCase{"0", true, 0},
                                           ShareCase{"12.5", true, 0},
                                           ShareCase{"100.001", false, kCopyFeedMsgShareRange},
                                           ShareCase{"-0.001", false, kCopyFeedMsgShareRange},
                                           ShareCase{"abc", false, kCopyFeedMsgNotANumber},
                                           ShareCase{"1e40", false, kCopyFeedMsgOverflow}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// One text left in the total box; the message counts only where the text is refused.
struct TotalCase {
    const char* typed;
    bool accepted;
    int message;
};

class MixTotalTyped : public MixWindow, public ::testing::WithParamInterface<TotalCase> {};

// A refused total must leave no trace: the box goes back to 6.000 and no amount is scaled, not
// even the first.
TEST_P(MixTotalTyped, ATotalThatIsNotAFiniteNumberOfNoLessThanZeroIsRefused) {
    const TotalCase& c = GetParam();
    const int16_t mix = EqualMix();
    CopyFeedForm& window = Open(mix);
    if (!c.accepted) ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(window.LeaveTotalBox(c.typed), c.accepted);
    if (!c.accepted) {
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Prompt, Prompt(c.message));
        EXPECT_EQ(window.TotalText, "6.000");
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(Amount(mix, i), 2.0f);
    }
}

// 1e39 is past a float's largest value, about 3.4e38, and 3e38 is still below it, so the two stand
// on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Cases, MixTotalTyped,
                         ::testing::Values(TotalCase{"9", true, 0},
                                           TotalCase{"x9", false, kCopyFeedMsgNotANumber},
                                           TotalCase{"-1", false, kCopyFeedMsgNegativeTotal},
                                           TotalCase{"1e39", false, kCopyFeedMsgOverflow},
                                           // Each amount is a part of it: a float too.
                                           TotalCase{"3e38", true, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A new total multiplies each amount by new total / old total, so 9 on a mix of 6 kg turns 2 kg
// into 3 kg and leaves the shares alone.
TEST_F(MixWindow, ATypedTotalScalesEveryAmountAndATotalOfZeroCountsAsATiny) {
    const int16_t mix = EqualMix();
    CopyFeedForm& window = Open(mix);
    ASSERT_TRUE(window.LeaveTotalBox("9"));
    EXPECT_EQ(window.TotalText, "9.000");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Amount(mix, i), 3.0f);
    EXPECT_EQ(g::Feedbanks(mix).Changed, kYes);

    // Zero is shown as typed but reckoned as 0.001 kg. Amounts of a true zero would lose their
    // proportions, and no later total could bring them back; here each feed keeps 2 x 0.001 / 6,
    // about 0.00033 kg, from which a total of 6 restores 2 kg.
    ASSERT_TRUE(window.LeaveTotalBox("0"));
    EXPECT_EQ(window.TotalText, "0.000");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Amount(mix, i), float(2 * 0.001 / 6));
    ASSERT_TRUE(window.LeaveTotalBox("6"));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Amount(mix, i), 2.0f) << "the old total gives the old amounts";
}

// Only the box is in pounds; the record stays in kilograms. At 2.205 lb to the kg, 10 kg shows as
// 22.050, and 44.100 typed is 20 kg, which doubles each feed from 5 to 10 kg.
TEST_F(MixWindow, InPoundsTheTotalIsShownAndTypedInPounds) {
    // Set before the window opens, so that its first total and its unit label already come in
    // pounds.
    g::CurrentSession.Metric = kNo;
    const int16_t mix = AddRecord("MX", "Ten", {{"Corn grain, ground", 5}, {"Limestone", 5}});
    CopyFeedForm& window = Open(mix);
    EXPECT_EQ(window.TotalText, "22.050");
    EXPECT_EQ(window.UnitLabel, "lb");
    ASSERT_TRUE(window.LeaveTotalBox("44.100"));
    EXPECT_EQ(window.TotalText, "44.100");
    EXPECT_FLOAT_EQ(Amount(mix, 1), 10.0f);
    EXPECT_FLOAT_EQ(Amount(mix, 2), 10.0f);
}

// On this basis shares and total count dry matter, while the record keeps amounts as fed. With a
// first feed of 80% dry matter, say, 4 kg would show a total of 3.200, and a total of 10 would
// make it 10 / 80 x 100 = 12.5 kg as fed.
TEST_F(MixWindow, OnTheDryMatterBasisAFeedWithoutDryMatterHasNoShareAndKeepsItsPartOfTheMix) {
    g::CurrentSession.AsFed = kNo;
    const int16_t mix = AddRecord("MX", "Dry", {{"Corn grain, ground", 4}, {"Limestone", 4}});
    // Without dry matter this feed adds nothing to the total or the shares, which leaves the corn
    // at 100 percent.
    g::Feedbanks(mix).Values(2).DryMatter = 0;
    CopyFeedForm& window = Open(mix);
    EXPECT_EQ(window.vsgCopyFeed.TextMatrix(1, 2), "100.000");
    EXPECT_EQ(window.vsgCopyFeed.TextMatrix(2, 2), "0.000");
    EXPECT_EQ(window.TotalText, FormatNumber(4 * g::Feedbanks(mix).Values(1).DryMatter / 100, "0.000"));
    ASSERT_TRUE(window.LeaveTotalBox("10"));
    EXPECT_FLOAT_EQ(Amount(mix, 1), 10.0f / g::Feedbanks(mix).Values(1).DryMatter * 100);
    // The feed is scaled by the same factor as the others. Working its amount out from its share
    // of 0 would wipe it from the mix whenever a total is typed.
    EXPECT_EQ(Amount(mix, 2), Amount(mix, 1)) << "scaled with the rest of the mix";
    // Its share typed: its amount is worked out from it.
    ASSERT_TRUE(Type(window.vsgCopyFeed, 2, 2, "0"));
    // An amount cannot be found by dividing by a dry matter of zero, so it becomes 0 and the 4 kg
    // scaled before are gone.
    EXPECT_EQ(Amount(mix, 2), 0.0f);
}

// ---------------------------------------------------------------------------------------------------
// A mix without feeds

TEST_F(MixWindow, AMixWithoutFeedsIsOfferedForRemovalWhenItCloses) {
    const int16_t empty = AddRecord("MX", "Empty Mix", {});
    const int16_t after = AddRecord("FB", "After", {{"Limestone", 0}});
    // The ID is kept because the index will not do: removing the empty mix moves this record down
    // by one.
    const int32_t afterID = g::Feedbanks(after).ID;
    CopyFeedForm& window = Open(empty);

    // Cancel refuses the removal and the close together, so the window stays open with its empty
    // mix.
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_FALSE(g::Forms.Unload(window, CloseReason::CloseBox));
    EXPECT_EQ(ui.Log.back().Style, ui::MsgOKCancel);
    EXPECT_EQ(g::Feedbanks(empty).Name, "Empty Mix");

    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_TRUE(g::Forms.Unload(window, CloseReason::CloseBox));
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g::Feedbanks.UBound(), after - 1);
    EXPECT_EQ(g::Feedbanks(after - 1).ID, afterID) << "the next record moved down and stays";
    // One question for each of the two attempts to close, and none from the removal itself.
    EXPECT_EQ(ui.Log.size(), 2u);
}

// Closing an empty mix offers its removal, and removing a mix closes its window, so the two could
// call on each other. A second removal at the same index would take the record that had just moved
// down into it, which is why the record named After is looked for in memory and in the store.
TEST_F(MixWindow, RemovingTheShownEmptyMixFromTheMenuRemovesItOnce) {
    const int16_t empty = AddRecord("MX", "Empty Mix", {});
    const int16_t after = AddRecord("FB", "After", {{"Limestone", 0}});
    const int32_t afterID = g::Feedbanks(after).ID;
    Open(empty);
    // The removal asked for already: the window closes without its own offer to remove the mix.
    RemoveFeedbank(empty);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(Shown(), nullptr);
    ASSERT_EQ(g::Feedbanks.UBound(), after - 1);
    EXPECT_EQ(g::Feedbanks(after - 1).ID, afterID);
    EXPECT_EQ(StoredNames(afterID).size(), 1u);
}

// ---------------------------------------------------------------------------------------------------
// The export into the ration

TEST_F(MixWindow, TheExportAddsNewFeedsAndAsksOnceAboutFeedsTheRationHas) {
    // Corn grain is in the ration as "Corn grain, ground"; the mix spells it otherwise.
    const int16_t mix = AddRecord("MX", "Export", {{"Corn grain, ground", 3}, {"Salt", 1}, {"Limestone", 4}});
    // Other capitals and trailing blanks must not hide that this is the ration's corn, or it would
    // be added as a second feed.
    g::Feedbanks(mix).Feeds(1).Name = "CORN GRAIN, GROUND   ";
    CopyFeedForm& window = Open(mix);
    // The typed shares match the amounts, 3, 1 and 4 of 8 kg, so the kilograms stay as they are
    // and the total of 100 lets the export through.
    ASSERT_TRUE(Type(window.vsgCopyFeed, 1, 2, "37.500"));
    ASSERT_TRUE(Type(window.vsgCopyFeed, 2, 2, "12.500"));
    ASSERT_TRUE(Type(window.vsgCopyFeed, 3, 2, "50.000"));
    const int before = g::RationBank.NumberFeeds;
    int corn = 0, limestone = 0;
    for (int i = 1; i <= before; ++i) {
        if (g::RationBank.Feeds(i).Name == "Corn grain, ground") corn = i;
        if (g::RationBank.Feeds(i).Name == "Limestone") limestone = i;
    }
    ASSERT_GT(corn, 0);
    ASSERT_GT(limestone, 0);
    const float cornBefore = g::RationBank.Values(corn).WeightFed;
    // Typing the shares marked the session as changed; cleared here, the mark found later can only
    // come from the export.
    g::CurrentSession.SessionChanged = kNo;

    ui.AnswerText("r");  // replace, in lower case
    window.ExportMixToRation();
    ASSERT_EQ(ui.Log.size(), 1u) << "one question for both same-named feeds";
    EXPECT_EQ(ui.Log[0].Kind, "inputbox");
    EXPECT_EQ(ui.Log[0].Default, DictionaryForm(7).Fra3);
    // Had the ration held 3 kg of corn already, the next check would pass without any replacing.
    EXPECT_NE(cornBefore, 3.0f);
    EXPECT_EQ(g::RationBank.Values(corn).WeightFed, 3.0f);
    EXPECT_EQ(g::RationBank.Values(limestone).WeightFed, 4.0f);
    ASSERT_EQ(g::RationBank.NumberFeeds, before + 1) << "only salt was added";
    EXPECT_EQ(TrimBlanks(g::RationBank.Feeds(before + 1).Name), "Salt");
    EXPECT_EQ(g::RationBank.Values(before + 1).WeightFed, 1.0f);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(Shown(), nullptr) << "the export closes the window";
    EXPECT_EQ(StoredNames(g::RationBank.ID).size(), size_t(before + 1));
    EXPECT_EQ(StoredNames(g::Feedbanks(mix).ID).size(), 3u) << "the mix stored as it closed";
}

// With the model run as the program runs it: the diet's dry matter grows by the mix's.
TEST_F(MixWindow, AMixOfThreeLibraryFeedsExportedRaisesTheDietsDryMatterByTheMixs) {
    // None of these feeds is in the ration, so the export has nothing to ask and no reply is
    // queued.
    const int16_t mix = AddRecord(
        "MX", "Three", {{"Barley grain, ground", 2}, {"Canola meal", 1}, {"Beet pulp, dried", 1.5f}});
    float mixDryMatter = 0;
    for (int i = 1; i <= 3; ++i) {
        const FeedValues& feed = g::Feedbanks(mix).Values(i);
        ASSERT_GT(feed.DryMatter, 50) << g::Feedbanks(mix).Feeds(i).Name;
        // Amounts are as fed and dry matter is a percentage: 2 kg at 88%, say, would add 1.76 kg.
        mixDryMatter += feed.WeightFed * feed.DryMatter / 100;
    }
    // The diet's dry matter is kept in grams a day.
    const float before = g::DietResult.SumOfDryMatter / 1000;
    ASSERT_GT(before, 15);
    const int feeds = g::RationBank.NumberFeeds;
    // The test runs no model by itself, so the new diet result must come from the export.
    Open(mix).ExportMixToRation();
    ASSERT_EQ(g::RationBank.NumberFeeds, feeds + 3) << "none of the three was in the ration";
    EXPECT_NEAR(g::DietResult.SumOfDryMatter / 1000 - before, mixDryMatter, 1e-3);
}

// One reply to the add-or-replace question, and the corn it must leave in the ration.
struct ReplyCase {
    const char* reply;
    float expected;  // the ration's corn grain after the export, with 6.5 kg before and 2 kg in the mix
};

class MixExportReply : public MixWindow, public ::testing::WithParamInterface<ReplyCase> {};

// Only the first letter counts, in either case: A adds, 6.5 + 2 = 8.5 kg, and R replaces, 2 kg. A
// reply such as x, which begins with neither, leaves the ration's 6.5 kg alone and still does not
// add the feed as a new line.
TEST_P(MixExportReply, TheReplysFirstLetterAddsReplacesOrLeavesTheRationFeed) {
    const ReplyCase& c = GetParam();
    const int16_t mix = AddRecord("MX", "One", {{"Corn grain, ground", 2}});
    CopyFeedForm& window = Open(mix);
    const int before = g::RationBank.NumberFeeds;
    ui.AnswerText(c.reply);
    window.ExportMixToRation();
    int corn = 0;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
        if (g::RationBank.Feeds(i).Name == "Corn grain, ground") corn = i;
    ASSERT_GT(corn, 0);
    EXPECT_EQ(g::RationBank.Values(corn).WeightFed, c.expected);
    EXPECT_EQ(g::RationBank.NumberFeeds, before) << "a found feed is never added";
}

INSTANTIATE_TEST_SUITE_P(Cases, MixExportReply,
                         ::testing::Values(ReplyCase{"A", 8.5f}, ReplyCase{"add", 8.5f},
                                           ReplyCase{"Replace", 2}, ReplyCase{"", 6.5f},
                                           ReplyCase{"x", 6.5f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Feeds are looked up in the ration as it stands at their turn, new lines included. The first salt
// goes in as a line of 1 kg, the second then finds that line and asks, and A makes it 1 + 3 = 4
// kg.
TEST_F(MixWindow, TwoFeedsOfOneNameExportedAddTheFirstAndAskAboutTheSecond) {
    const int16_t mix = AddRecord("MX", "Twice", {{"Salt", 1}, {"Salt", 3}});
    CopyFeedForm& window = Open(mix);
    const int before = g::RationBank.NumberFeeds;
    ui.AnswerText("A");
    window.ExportMixToRation();
    ASSERT_EQ(ui.Log.size(), 1u);
    ASSERT_EQ(g::RationBank.NumberFeeds, before + 1);
    EXPECT_EQ(g::RationBank.Values(before + 1).WeightFed, 4.0f);
}

TEST_F(MixWindow, AnExportOfSharesNotTotallingOneHundredIsRefusedOnce) {
    const int16_t mix = EqualMix();
    CopyFeedForm& window = Open(mix);
    // The shown shares now make 32.334 + 33.333 + 33.333 = 99.000.
    ASSERT_TRUE(Type(window.vsgCopyFeed, 1, 2, "32.334"));
    const FeedBank ration = g::RationBank;
    ui.AnswerMsgBox(ui::AnswerOK);
    window.ExportMixToRation();
    // The export closes the window, which checks the shares as well, so a second message for the
    // same fault must not follow.
    EXPECT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(Shown(), &window);
    EXPECT_EQ(g::RationBank.NumberFeeds, ration.NumberFeeds);
    EXPECT_FALSE(window.ExportDone);
}

// An empty mix gets the same offer from the export as from a close, and OK removes it, the last
// record here, along with its window.
TEST_F(MixWindow, AnExportOfAMixWithoutFeedsOffersItsRemoval) {
    const int16_t empty = AddRecord("MX", "Empty Mix", {});
    CopyFeedForm& window = Open(empty);
    ui.AnswerMsgBox(ui::AnswerOK);
    window.ExportMixToRation();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(g::Feedbanks.UBound(), empty - 1);
}

TEST_F(MixWindow, TheExportCopiesEvenRowsTheLastCutTookFromTheMix) {
    const int16_t mix = AddRecord("MX", "Cut", {{"Salt", 1}});
    CopyFeedForm& window = Open(mix);
    Grid& grid = window.vsgCopyFeed;
    grid.Select(1, 1);
    grid.SetIsSelected(1, true);
    CopyIngredientsToClipboard(grid, "copyfeed");
    // Set by hand, this makes the copied row a pending cut, the state in which moving rows to
    // another list would take them from this one.
    g::LastCommand = "cut";
    window.ExportMixToRation();
    EXPECT_EQ(TrimBlanks(g::RationBank.Feeds(g::RationBank.NumberFeeds).Name), "Salt");
    EXPECT_EQ(g::Feedbanks(mix).NumberFeeds, 1) << "the mix keeps its feed";
    EXPECT_EQ(g::LastCommand, "cut");
}

// Salt needs a new line and finds no room, which costs one message. Limestone needs none: R
// replaces the amount in the first line of that name, 0.01 to 3 kg, so a full ration must not end
// the export early.
TEST_F(MixWindow, AFeedTheFullRationCannotTakeIsLeftOutAndTheExportGoesOn) {
    rationtest::UseRation(
        std::vector<std::pair<std::string, float>>(size_t(kMaxFeeds), {"Limestone", 0.01f}));
    const int16_t mix = AddRecord("MX", "Late", {{"Salt", 1}, {"Limestone", 3}});
    CopyFeedForm& window = Open(mix);
    ui.AnswerMsgBox(ui::AnswerOK);  // the ration is full
    ui.AnswerText("R");
    window.ExportMixToRation();
    EXPECT_EQ(g::RationBank.NumberFeeds, kMaxFeeds);
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, 3.0f) << "the next feed was still exported";
    EXPECT_EQ(Shown(), nullptr);
}

TEST(MixShareArithmetic, AmountsFromSharesOverflowToInfinityNeverBeyond) {
    SessionInfo session;
    session.Metric = kYes;
    session.AsFed = kNo;
    // No dry matter gives an amount of 0 instead of a division by zero.
    EXPECT_EQ(MixAmountFromShare(50, 10, 0, session), 0.0f);
    // 3e38 kg of dry matter at 0.001% would be 3e43 kg as fed, past a float's range; the result
    // must be infinity, which a caller can test for.
    EXPECT_TRUE(std::isinf(MixAmountFromShare(100, 3e38f, 1e-3f, session)));
    EXPECT_EQ(MixTotalInKg(0, session), 0.001f);
    // Scaled: beyond a float's range on a dry-matter total far below the amounts.
    EXPECT_TRUE(std::isinf(ScaledMixAmount(2, 1e-3f, 3e38f)));
    EXPECT_EQ(ScaledMixAmount(2, 6, 0), float(2 * 0.001 / 6));
}

// The export adds the mix's feeds by itself: what the user cut or copied before stays on the
// ingredient clipboard, and a pending cut of the mix's own rows takes nothing from the mix.
TEST_F(MixWindow, TheExportLeavesTheIngredientClipboardAsItWas) {
    // Two rounds on one mix: first with a ration row copied beforehand, then with a pending cut of
    // the mix's own first row.
    const int16_t mix = AddRecord("MX", "Export", {{"Salt", 1}, {"Limestone", 4}, {"Corn grain, ground", 3}});
    Grid& ration = RationGrid();
    ration.Select(1, 1);
    CopyIngredientsToClipboard(ration, "ration");
    g::LastCommand = "copy";
    const std::string copied = g::DragBuffer;
    // Makes sure the buffer was filled, since two empty buffers would also compare equal.
    ASSERT_EQ(copied.substr(0, 1), "r");
    ui.AnswerText("a");
    Open(mix).ExportMixToRation();
    EXPECT_EQ(g::DragBuffer, copied);
    EXPECT_TRUE(ClipboardHoldsEditCommandRows());

    // The first export closed the window, so the mix is opened again; its feeds are all in the
    // ration by now, and one reply answers for the three.
    CopyFeedForm& window = Open(mix);
    window.vsgCopyFeed.Select(1, 1);
    CopyIngredientsToClipboard(window.vsgCopyFeed, "copyfeed");
    g::LastCommand = "cut";
    const std::string cut = g::DragBuffer;
    ui.AnswerText("a");
    window.ExportMixToRation();
    EXPECT_EQ(g::DragBuffer, cut);
    EXPECT_EQ(g::LastCommand, "cut");
    EXPECT_TRUE(ClipboardHoldsEditCommandRows());
    EXPECT_EQ(g::Feedbanks(mix).NumberFeeds, 3) << "the mix stays whole";
}

}  // namespace
}  // namespace feedstest
