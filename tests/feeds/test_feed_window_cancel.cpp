// The feed window's Cancel, and No at its close question, after the ration window or the feedbank
// and mix window changed the record's list while an edit was pending: the feed edited is put back
// wherever it now stands, a feed deleted meanwhile stays deleted, and no other feed is touched.
// Then a window that closes itself, and what a later window's Cancel does after it.
#include <cstring>

#include "feed_window_test_support.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/paste_ingredients.h"

namespace feedstest {
namespace {

enum class ListChange { Delete, Insert, Sort, Drop, Paste };

struct CancelCase {
    const char* name;
    bool feedbank;  // the record is a feedbank in the list window, else the ration
    ListChange change;
    int row;        // the row deleted, inserted at, dragged or copied
    int to;         // the row dropped on or pasted at
    int editedAt;   // where the edited feed stands after the change; 0 when it was deleted
    bool closeNo;   // No at the close question rather than Cancel
};

// The ration's ten feeds, or a feedbank of the same feeds; the third is edited.
constexpr int kEditedFeed = 3;
const char* const kEditedName = "Grass hay, mid-maturity";

bool SameFeedValues(const FeedValues& a, const FeedValues& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class FeedCancelAfterListChange : public FeedFormTest, public ::testing::WithParamInterface<CancelCase> {
protected:
    void Change(const CancelCase& c, Grid& grid, const std::string& windowKey) {
        switch (c.change) {
            case ListChange::Delete:
                PickRow(grid, c.row);
                Key(grid, KeyCodeDelete);
                break;
            case ListChange::Insert:
                PickRow(grid, c.row);
                Key(grid, KeyCodeInsert);
                break;
            case ListChange::Sort:
                grid.UserSortByColumn(1);
                break;
            case ListChange::Drop:
                PickRow(grid, c.row);
                ASSERT_NE(grid.OLEDrag(), 0);
                grid.UserDragDrop(MouseLeft, 0, 0, 0, c.to, 1, DropEffectMove);
                break;
            case ListChange::Paste:
                PickRow(grid, c.row);
                CopyIngredientsToClipboard(grid, windowKey);
                g::LastCommand = "copy";
                grid.SetRow(c.to);
                ASSERT_EQ(PasteIngredients(windowKey, "paste"), 1);
                break;
        }
    }
};

TEST_P(FeedCancelAfterListChange, PutsBackTheEditedFeedWhereItNowStandsAndNoOther) {
    const CancelCase& c = GetParam();
    std::vector<std::pair<std::string, float>> feeds = rationtest::LactatingCowRation();
    for (auto& feed : feeds) feed.second = 0;
    const int16_t bank = c.feedbank ? AddRecord("FB", "Mine", feeds) : 0;
    FeedForm& window = c.feedbank ? OpenOnSet(bank, kEditedFeed) : OpenOnRation(kEditedFeed);
    const FeedBank& record = c.feedbank ? g::Feedbanks(bank) : g::RationBank;
    ASSERT_EQ(record.Feeds(kEditedFeed).Name, kEditedName);
    const FeedHeader headerBefore = record.Feeds(kEditedFeed);
    const FeedValues valuesBefore = record.Values(kEditedFeed);
    ShowTab(window, "protein");
    ASSERT_TRUE(Type(window.vsgFeed[1], 1, 1, "14"));
    ASSERT_FLOAT_EQ(record.Values(kEditedFeed).CP, 14);

    const std::string listKey = c.feedbank ? winkey::kCopyFeed : winkey::kRation;
    Grid& list = c.feedbank ? g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed)->vsgCopyFeed : RationGrid();
    Change(c, list, listKey);
    ASSERT_FALSE(HasFailure());
    ui.Log.clear();
    const FeedBank changed = record;
    if (c.editedAt > 0) {
        ASSERT_EQ(changed.Feeds(c.editedAt).Name, kEditedName);
    }

    if (c.closeNo) {
        ui.AnswerMsgBox(ui::AnswerNo);
        DoCommand(cmdkey::kReports, -1);
        EXPECT_EQ(TakeTitles(), std::vector<std::string>{FeedTitle(16)});
    } else {
        window.CancelClick();
    }
    EXPECT_EQ(Shown(), nullptr);

    ASSERT_EQ(Names(record), Names(changed)) << "Cancel neither adds nor brings back a feed";
    for (int i = 1; i <= record.NumberFeeds; ++i) {
        if (i == c.editedAt) {
            EXPECT_FLOAT_EQ(record.Values(i).CP, valuesBefore.CP) << "the edited feed at " << i;
            EXPECT_EQ(record.Feeds(i).Changed, headerBefore.Changed);
            EXPECT_FLOAT_EQ(record.Values(i).WeightFed, changed.Values(i).WeightFed) << "its amount stays";
            EXPECT_EQ(record.Feeds(i).rowID, i);
        } else {
            EXPECT_EQ(record.Feeds(i), changed.Feeds(i)) << "feed " << i << " " << changed.Feeds(i).Name;
            EXPECT_TRUE(SameFeedValues(record.Values(i), changed.Values(i)))
                << "feed " << i << " " << changed.Feeds(i).Name;
        }
    }
    // What the working database holds is the record as it now is.
    std::vector<float> cp;
    for (int i = 1; i <= record.NumberFeeds; ++i) cp.push_back(record.Values(i).CP);
    EXPECT_EQ(Stored("CP", record.ID), cp);
    EXPECT_EQ(StoredNames(record.ID), Names(record));
}

// The edited feed is the third of ten: rows 1 and 5 lie above and below it.
const CancelCase kCancelCases[] = {
    {"DeleteAbove", false, ListChange::Delete, 1, 0, 2, false},
    {"DeleteBelow", false, ListChange::Delete, 5, 0, 3, false},
    {"DeleteTheEditedFeed", false, ListChange::Delete, 3, 0, 0, false},
    {"InsertAbove", false, ListChange::Insert, 2, 0, 4, false},
    {"InsertBelow", false, ListChange::Insert, 4, 0, 3, false},
    {"Sort", false, ListChange::Sort, 0, 0, 6, false},
    {"DropFromAboveToBelow", false, ListChange::Drop, 1, 5, 2, false},
    {"DropFromBelowToAbove", false, ListChange::Drop, 5, 1, 4, false},
    {"DropTheEditedFeed", false, ListChange::Drop, 3, 8, 8, false},
    {"PasteAbove", false, ListChange::Paste, 5, 1, 4, false},
    {"PasteBelow", false, ListChange::Paste, 1, 6, 3, false},
    // The copy is a feed of its own: it keeps the value it was copied with.
    {"PasteACopyOfTheEditedFeedAbove", false, ListChange::Paste, 3, 1, 4, false},
    {"NoAtTheCloseAfterADeleteAbove", false, ListChange::Delete, 1, 0, 2, true},
    {"NoAtTheCloseAfterASort", false, ListChange::Sort, 0, 0, 6, true},
    {"FeedbankDeleteAbove", true, ListChange::Delete, 1, 0, 2, false},
    {"FeedbankDeleteBelow", true, ListChange::Delete, 5, 0, 3, false},
    {"FeedbankDeleteTheEditedFeed", true, ListChange::Delete, 3, 0, 0, false},
    {"FeedbankInsertAbove", true, ListChange::Insert, 2, 0, 4, false},
    {"FeedbankInsertBelow", true, ListChange::Insert, 4, 0, 3, false},
    {"FeedbankSort", true, ListChange::Sort, 0, 0, 6, false},
    {"FeedbankDropFromAboveToBelow", true, ListChange::Drop, 1, 5, 2, false},
    {"FeedbankDropFromBelowToAbove", true, ListChange::Drop, 5, 1, 4, false},
    {"FeedbankPasteAbove", true, ListChange::Paste, 5, 1, 4, false},
    {"FeedbankPasteBelow", true, ListChange::Paste, 1, 6, 3, false},
    {"FeedbankPasteACopyOfTheEditedFeedAbove", true, ListChange::Paste, 3, 1, 4, false},
    {"FeedbankNoAtTheCloseAfterAnInsertAbove", true, ListChange::Insert, 2, 0, 4, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FeedCancelAfterListChange, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// A window that closes itself, its record emptied in the feedbank and mix window or removed with
// File > Remove, while an edit of a ration feed is pending: the edit is kept or put back as the user
// answers, never left half-kept, and no mark of the window stays for a later window's Cancel to take
// for its own.

enum class SelfClose { DeleteInList, FileRemove };

struct SelfCloseCase {
    const char* name;
    SelfClose how;
    int answer;  // to the close question
    bool kept;   // the pending edit is kept, else put back
};

class FeedWindowClosingItself : public FeedFormTest, public ::testing::WithParamInterface<SelfCloseCase> {};

TEST_P(FeedWindowClosingItself, SettlesItsEditsAndALaterCancelPutsBackOnlyItsOwnFeed) {
    const SelfCloseCase& c = GetParam();
    const int32_t ration = g::RationBank.ID;
    const FeedBank before = g::RationBank;
    ASSERT_EQ(before.Feeds(kEditedFeed).Name, kEditedName);
    ASSERT_EQ(before.Feeds(5).Name, "Soybean meal, 48% CP");

    FeedForm& first = OpenOnRation(kEditedFeed);
    ShowTab(first, "protein");
    ASSERT_TRUE(Type(first.vsgFeed[1], 1, 1, "14"));
    // The window follows the only feed of the user's feedbank, picked in its list.
    const int16_t mine = AddRecord("FB", "Mine", {{"Limestone", 0}});
    RebuildSaveMenus("fdb");
    CopyFeedForm& list = Open(mine);
    PickRow(list.vsgCopyFeed, 1);
    ASSERT_EQ(first.LoadedFBIndx(), mine);

    ui.AnswerMsgBox(c.answer);
    if (c.how == SelfClose::DeleteInList) {
        // The list window goes with the feed deleted, its grid too: no key comes up on it.
        list.vsgCopyFeed.UserKeyDown(KeyCodeDelete, 0);
        ASSERT_EQ(g::Feedbanks(mine).NumberFeeds, 0);
    } else {
        SelectForm* removal = RemoveListWithTicked(1, mine);
        ASSERT_NE(removal, nullptr);
        removal->RemoveClick();
        removal->OkClick();
        ASSERT_EQ(g::Forms.Find(winkey::kSelect), nullptr);
        ASSERT_LT(g::Feedbanks.UBound(), mine);
    }
    EXPECT_EQ(Shown(), nullptr);
    // The close question of a window emptied in its list offers no Cancel: the window cannot stay.
    // File > Remove asks before its list opens, where Cancel would stop the removal.
    std::vector<int> styles;
    for (const auto& asked : ui.Log) styles.push_back(asked.Style);
    const int style = c.how == SelfClose::DeleteInList ? ui::MsgYesNo : ui::MsgYesNoCancel;
    EXPECT_EQ(styles, std::vector<int>{style | ui::MsgQuestion});
    EXPECT_EQ(TakeTitles(), std::vector<std::string>{FeedTitle(16)});
    const float hayCP = c.kept ? 14 : before.Values(kEditedFeed).CP;
    EXPECT_FLOAT_EQ(g::RationBank.Values(kEditedFeed).CP, hayCP);
    EXPECT_FLOAT_EQ(Stored("CP", ration)[kEditedFeed - 1], hayCP);

    // A later window on soybean meal: its Cancel puts back soybean meal and nothing else.
    g::Forms.UnloadKey(winkey::kCopyFeed);
    FeedForm& later = OpenOnRation(5);
    ShowTab(later, "protein");
    ASSERT_TRUE(Type(later.vsgFeed[1], 1, 1, "20"));
    later.CancelClick();
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(Names(g::RationBank), Names(before));
    EXPECT_FLOAT_EQ(g::RationBank.Values(kEditedFeed).CP, hayCP);
    EXPECT_FLOAT_EQ(g::RationBank.Values(5).CP, before.Values(5).CP);
    EXPECT_EQ(StoredNames(ration), Names(before));
    EXPECT_FLOAT_EQ(Stored("CP", ration)[4], before.Values(5).CP);
}

const SelfCloseCase kSelfCloseCases[] = {
    {"ItsOnlyFeedDeletedInTheListThenNo", SelfClose::DeleteInList, ui::AnswerNo, false},
    {"ItsOnlyFeedDeletedInTheListThenYes", SelfClose::DeleteInList, ui::AnswerYes, true},
    {"ItsFeedbankRemovedWithFileRemoveThenNo", SelfClose::FileRemove, ui::AnswerNo, false},
    {"ItsFeedbankRemovedWithFileRemoveThenYes", SelfClose::FileRemove, ui::AnswerYes, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FeedWindowClosingItself, ::testing::ValuesIn(kSelfCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
