// The feed-list operations the store and the model call: opening slots, closing a removed feed's
// gap with or without its ingredient mix, removing ingredient mixes, a new session's ration, and
// the recalculation of the ration after a change.
#include "lifecycle_test_support.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "platform/date_time.h"
#include "store/session_lifecycle.h"

using namespace lifecycletest;

namespace {

using FeedListTest = LifecycleTest;

// Walks the array's own bounds and not NumberFeeds, so an array that disagrees with the count
// shows up beside the separate NumberFeeds checks.
std::vector<std::string> Names(const FeedBank& b) {
    std::vector<std::string> names;
    for (int i = b.Feeds.LBound(); i <= b.Feeds.UBound(); ++i) names.push_back(b.Feeds(i).Name);
    return names;
}
// The rowID is stored with each feed and is not worked out from its place, so these ids tell
// whether a call renumbered the feeds it moved.
std::vector<int32_t> RowIds(const FeedBank& b) {
    std::vector<int32_t> ids;
    for (int i = b.Feeds.LBound(); i <= b.Feeds.UBound(); ++i) ids.push_back(b.Feeds(i).rowID);
    return ids;
}

// Each case compares the position handed back, the names, the row ids and the sizes. New slots
// have empty names, and the whole list is numbered again from 1: with two slots put in at 2, "B"
// moves from row 2 to row 4 and takes rowID 4.
TEST_F(FeedListTest, InsertingSlotsMovesTheLaterFeedsUpAndCountsTheNewFeeds) {
    const struct {
        std::vector<std::string> feeds;
        int16_t position, count;
        // The call writes the position back. 0 and -3 come back as 1, but 9 in a list of three
        // stays 9 although the new slot is the fourth, so the answer is not always a valid index.
        int16_t positionAfter;
        std::vector<std::string> names;
        std::vector<int32_t> rowIds;
    } cases[] = {
        {{}, 0, 2, 1, {"", ""}, {1, 2}},
        {{"A", "B", "C", "D"}, 2, 2, 2, {"A", "", "", "B", "C", "D"}, {1, 2, 3, 4, 5, 6}},
        {{"A", "B", "C"}, 4, 1, 4, {"A", "B", "C", ""}, {1, 2, 3, 4}},
        {{"A", "B", "C"}, 9, 1, 9, {"A", "B", "C", ""}, {1, 2, 3, 4}},
        {{"A", "B"}, -3, 1, 1, {"", "A", "B"}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        FeedBank b = FeedList("FB", "Bank", c.feeds);
        // A copy, because the cases are const and InsertFeedSlots changes its argument.
        int16_t position = c.position;
        InsertFeedSlots(b, position, c.count);
        EXPECT_EQ(position, c.positionAfter);
        EXPECT_EQ(Names(b), c.names) << c.feeds.size() << " feeds at " << c.position;
        EXPECT_EQ(RowIds(b), c.rowIds) << c.feeds.size() << " feeds at " << c.position;
        // Feeds and Values are parallel arrays, so both must grow with NumberFeeds: four feeds and
        // two slots give 6 in all three.
        EXPECT_EQ(b.Values.UBound(), int(c.feeds.size()) + c.count);
        EXPECT_EQ(b.Feeds.UBound(), int(c.feeds.size()) + c.count);
        EXPECT_EQ(b.NumberFeeds, int(c.feeds.size()) + c.count);
    }
}

// Feed 2 of four is removed under each mode. The empty mode also deletes its ingredient mix from
// the list and the database; "IM" and "OPT" leave the mix.
TEST_F(FeedListTest, RemovingAFeedClosesTheGapAndTakesItsIngredientMixUnlessTheModeKeepsIt) {
    const struct {
        // "OPT" also leaves the row ids as they were, so the remaining feeds keep 1, 3, 4; the
        // other two modes number them 1, 2, 3.
        const char* mode;
        std::vector<int32_t> rowIds;
        bool mixRemoved;
    } cases[] = {{"", {1, 2, 3}, true}, {"IM", {1, 2, 3}, false}, {"OPT", {1, 3, 4}, false}};
    for (const auto& c : cases) {
        // Only the lists in memory are emptied. Rows stored in earlier rounds are not cleared
        // here, which is why the database counts below go by ownId.
        g::Feedbanks.Clear();
        g::IngMixBanks.Clear();
        // " premix  " must find the mix "PREMIX": case and outer spaces do not count in the match.
        const int k = AddStored(FeedList("FB", "Bank", {"Hay", " premix  ", "Corn", "Soy"}));
        FeedBank ownMix = FeedList("IM", "PREMIX", {"Corn", "Soy"});
        ownMix.ParentID = g::Feedbanks(k).ID;
        const int own = AddStored(ownMix);
        // Read before the removal, since afterwards the mix may be gone and another one may stand
        // at its position.
        const int32_t ownId = g::IngMixBanks(own).ID;
        FeedBank otherMix = FeedList("IM", "Premix", {"Corn"});
        // The name matches but the parent is another record, so this mix must stay under every
        // mode.
        otherMix.ParentID = g::Feedbanks(k).ID + 100;
        AddStored(otherMix);

        FeedBank& bank = g::Feedbanks(k);
        RemoveFeedFromRecord(bank, 2, c.mode);
        EXPECT_EQ(Names(bank), (std::vector<std::string>{"Hay", "Corn", "Soy"})) << c.mode;
        EXPECT_EQ(RowIds(bank), c.rowIds) << c.mode;
        EXPECT_EQ(bank.NumberFeeds, 3) << c.mode;
        EXPECT_EQ(bank.Values.UBound(), 3) << c.mode;
        EXPECT_EQ(g::IngMixBanks.Count(), c.mixRemoved ? 1 : 2) << c.mode;
        // When the own mix goes, the other one moves down from position 2 to 1.
        EXPECT_EQ(g::IngMixBanks(1).Name, c.mixRemoved ? "Premix" : "PREMIX") << c.mode;
        EXPECT_EQ(Count("tblFeedsParent WHERE ID = " + std::to_string(ownId)), c.mixRemoved ? 0 : 1)
            << c.mode;
        EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(ownId)), c.mixRemoved ? 0 : 2)
            << c.mode;
    }
    EXPECT_TRUE(windows.Calls.empty()) << "an ingredient mix is left each time";
}

// The windows are told "unmix off" only when the list becomes empty, not at the first removal.
// "Two" moves down to position 1 after that removal, so the second call passes 1 again.
TEST_F(FeedListTest, RemovingTheLastIngredientMixDisablesUnmixing) {
    const int first = AddStored(FeedList("IM", "One", {"Corn"}));
    AddStored(FeedList("IM", "Two", {"Soy"}));
    const int32_t firstId = g::IngMixBanks(first).ID;
    RemoveIngredientMix(int16_t(first));
    EXPECT_TRUE(windows.Calls.empty());
    ASSERT_EQ(g::IngMixBanks.Count(), 1);
    EXPECT_EQ(g::IngMixBanks(1).Name, "Two");
    EXPECT_EQ(Count("tblFeeds WHERE ParentID = " + std::to_string(firstId)), 0);
    RemoveIngredientMix(1);
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_EQ(windows.Calls, (std::vector<std::string>{"unmix off"}));
    EXPECT_EQ(Count("tblFeedsParent WHERE FBType = 'IM'"), 0);
}

TEST_F(FeedListTest, ANewSessionsRationIsEmptyAndKeepsItsIdentity) {
    g::CurrentSession.Name = "Spring herd";
    g::RationBank = FeedList("FB", "Old", {"Hay", "Corn"});
    // The identity fields get values other than zero, so that keeping them can be told from
    // resetting them.
    g::RationBank.ID = 12;
    g::RationBank.ParentID = 3;
    g::RationBank.FBIndex = 4;
    g::RationBank.Custom = kNo;
    g::RationBank.Changed = kYes;
    g::RationBank.FeedChanged = kYes;
    // Bounds 1 to 2 here, so that 0 to 0 afterwards proves the array was dimensioned anew.
    g::FeedResults.ReDim(1, 2);
    g::DietResult.SumOfWeightFed = 20;

    // The exact time stamp cannot be known, so it is held between two clock readings taken around
    // the call.
    const double before = Now();
    InitSessionRation();
    const double after = Now();
    EXPECT_EQ(g::RationBank.Name, "Spring herd");
    EXPECT_EQ(g::RationBank.FBType, "RA");
    EXPECT_EQ(g::RationBank.FBIndex, 0);
    EXPECT_EQ(g::RationBank.Custom, kYes);
    EXPECT_EQ(g::RationBank.Changed, kNo);
    EXPECT_EQ(g::RationBank.FeedChanged, kNo);
    EXPECT_EQ(g::RationBank.NumberFeeds, 0);
    EXPECT_TRUE(g::RationBank.Feeds.Empty());
    EXPECT_TRUE(g::RationBank.Values.Empty());
    EXPECT_EQ(g::RationBank.ID, 12);
    EXPECT_EQ(g::RationBank.ParentID, 3);
    EXPECT_GE(g::RationBank.LastModified, before);
    EXPECT_LE(g::RationBank.LastModified, after);
    EXPECT_EQ(g::FeedResults.LBound(), 0);
    EXPECT_EQ(g::FeedResults.UBound(), 0);
    EXPECT_EQ(g::DietResult.SumOfWeightFed, 0);
    // An emptied result is not all zeros: AAIndx is set to -2.
    EXPECT_EQ(g::DietResult.AAIndx, -2);
}

TEST_F(FeedListTest, RecalculatingTheRationDropsALastFeedWithoutANameAndTellsTheWindows) {
    NewSession();
    const struct {
        std::vector<std::string> feeds;
        int left;
        bool runs;
    } cases[] = {{{"Corn silage", "Haylage"}, 2, true}, {{"Corn silage", ""}, 1, true}, {{""}, 0, false}};
    for (const auto& c : cases) {
        g::RationBank =
            FeedList("RA", "Herd", c.feeds, {fixtures::CornSilage(20), fixtures::AlfalfaHaylage(8)});
        // Results are emptied before each run, so that those of the previous case cannot pass for
        // this one's.
        g::FeedResults.ReDim(0, 0);
        ClearDietResult();
        windows.Calls.clear();
        ReCalcRation();
        EXPECT_EQ(g::RationBank.NumberFeeds, c.left) << c.feeds.size();
        EXPECT_EQ(g::RationBank.Feeds.Count(), c.left);
        EXPECT_EQ(g::RationBank.Values.Count(), c.left);
        EXPECT_EQ(HeldResultsAreRation(), c.runs) << c.feeds.size();
        EXPECT_EQ(g::DietResult.SumOfWeightFed > 0, c.runs) << c.feeds.size();
        // The main window is refreshed once in each case, even when no feed is left and the model
        // does not run.
        EXPECT_EQ(windows.Calls, (std::vector<std::string>{"refresh main"}));
    }
    EXPECT_TRUE(ui.Log.empty());
}

}  // namespace
