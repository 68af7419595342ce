// One feedbank shown in the list on the left and in the feed tables on the right: a change made in
// either window, whichever way it is made (an Edit command, the Delete key, a paste, a drop, a typed
// name, a sort), is drawn in the other; the ration window, covered by the list, follows a sort of
// the ration in the feed tables; and a row of the list drawn before its record changed takes no
// feed: the command is refused and the list drawn again.
#include <utility>

#include "exit_test_support.h"
#include "shell/ingredient_clipboard.h"
#include "shell/ingredient_window_steps.h"
#include "tables/tables_form.h"

namespace feedstest {
namespace {

// The Grains document (corn silage, soybean meal 48 and the premix, which stands for an ingredient
// mix) opened from its file: its list on the left, the feed tables showing it on the right.
class GrainsInBothWindows : public ExitTest {
public:
    using CopyFeedTest::Key;
    using CopyFeedTest::RationGrid;
    using CopyFeedTest::Type;
    using FeedFormTest::PickRow;

    void SetUp() override {
        ExitTest::SetUp();
        k = OpenGrains();
        tables = g::Forms.Find<TablesForm>(winkey::kTables);
        list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        ASSERT_NE(tables, nullptr);
        ASSERT_NE(list, nullptr);
        tables->ComboClick(tablestest::TablesTest::ItemOf(*tables, k));
        ASSERT_EQ(tables->ShownFeedBank, k);
        ASSERT_EQ(Feeds(), (std::vector<std::string>{"Corn silage", "Soybean  meal 48", "Premix"}));
        ASSERT_EQ(Rows(List()), Feeds());
        ASSERT_EQ(Rows(Table()), Feeds());
    }

    Grid& Table() { return tables->vsgTab[1]; }
    Grid& List() { return list->vsgCopyFeed; }
    // The window becomes the active one with its grid, as a click in the grid makes it.
    static void Use(ChildWindow& window, Grid& grid) {
        g::Forms.Activate(&window);
        window.SetActiveControlGrid(&grid);
    }
    // The names a feed grid shows, from its first row down to the first empty one.
    static std::vector<std::string> Rows(const Grid& grid) {
        std::vector<std::string> names;
        for (int r = grid.FixedRows(); r < grid.Rows() && !TrimBlanks(grid.TextMatrix(r, 1)).empty(); ++r)
            names.push_back(TrimBlanks(grid.TextMatrix(r, 1)));
        return names;
    }
    // The names of the feedbank's feeds.
    std::vector<std::string> Feeds() const {
        std::vector<std::string> names;
        for (int f = 1; f <= g::Feedbanks(k).NumberFeeds; ++f)
            names.push_back(TrimBlanks(g::Feedbanks(k).Feeds(f).Name));
        return names;
    }
    // Copy of that row of the feed tables, through the Edit menu.
    void CopyTableRow(int row) {
        Use(*tables, Table());
        PickRow(Table(), row);
        DoCommand(cmdkey::kCopy, -1);
    }

    int16_t k = 0;
    TablesForm* tables = nullptr;
    CopyFeedForm* list = nullptr;
};

struct FollowCase {
    const char* name;
    void (*act)(GrainsInBothWindows&);
    std::vector<std::string> feeds;  // the feedbank's feeds afterwards
};

class AChangeInOneWindow : public GrainsInBothWindows, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(AChangeInOneWindow, IsDrawnInTheOtherWindowThatShowsTheFeedbank) {
    const FollowCase& c = GetParam();
    c.act(*this);
    ASSERT_EQ(Feeds(), c.feeds);
    EXPECT_EQ(Rows(List()), c.feeds) << "the list on the left";
    EXPECT_EQ(Rows(Table()), c.feeds) << "the feed tables";
}

const FollowCase kFollowCases[] = {
    {"EditDeleteInTheFeedTables",
     [](GrainsInBothWindows& t) {
         t.Use(*t.tables, t.Table());
         t.PickRow(t.Table(), 1);
         DoCommand(cmdkey::kDelete, -1);
     },
     {"Soybean  meal 48", "Premix"}},
    {"EditDeleteInTheList",
     [](GrainsInBothWindows& t) {
         t.Use(*t.list, t.List());
         t.PickRow(t.List(), 1);
         DoCommand(cmdkey::kDelete, -1);
     },
     {"Soybean  meal 48", "Premix"}},
    {"EditPasteIntoTheFeedTables",
     [](GrainsInBothWindows& t) {
         t.CopyTableRow(1);
         t.Table().Select(3, 1);
         DoCommand(cmdkey::kPaste, -1);
     },
     {"Corn silage", "Soybean  meal 48", "Corn silage", "Premix"}},
    {"EditPasteIntoTheList",
     [](GrainsInBothWindows& t) {
         t.CopyTableRow(1);
         t.Use(*t.list, t.List());
         t.List().Select(3, 1);
         DoCommand(cmdkey::kPaste, -1);
     },
     {"Corn silage", "Soybean  meal 48", "Corn silage", "Premix"}},
    {"DropFromTheListOntoTheFeedTables",
     [](GrainsInBothWindows& t) {
         t.PickRow(t.List(), 1);
         ASSERT_NE(t.List().OLEDrag(), 0);
         t.Table().UserDragDrop(MouseLeft, 0, 0, 0, 3, 1, DropEffectCopy);
     },
     {"Corn silage", "Soybean  meal 48", "Corn silage", "Premix"}},
    {"NameTypedInTheFeedTables",
     [](GrainsInBothWindows& t) { ASSERT_TRUE(t.Type(t.Table(), 1, 1, "Home-grown corn silage")); },
     {"Home-grown corn silage", "Soybean  meal 48", "Premix"}},
    {"SortInTheFeedTables",
     [](GrainsInBothWindows& t) { t.Table().UserSortByColumn(1); },
     {"Corn silage", "Premix", "Soybean  meal 48"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AChangeInOneWindow, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ration sorted in the feed tables while the list of Grains covers the ration window: the
// ration window, shown again when the list goes, lists the feeds in their new order.
TEST_F(GrainsInBothWindows, TheRationWindowUnderTheListFollowsASortOfTheRationInTheFeedTables) {
    tables->ComboClick(tablestest::TablesTest::ItemOf(*tables, 0));
    ASSERT_EQ(tables->ShownFeedBank, 0);
    Table().UserSortByColumn(1);
    ASSERT_EQ(g::MainPanes().ChildOnLeft, winkey::kCopyFeed);
    const Grid& ration = RationGrid();
    for (int f = 1; f <= g::RationBank.NumberFeeds; ++f) {
        const std::string shown = TrimBlanks(ration.TextMatrix(f, 1));
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(g::RationBank.Feeds(f).Name.rfind(shown, 0), 0u)
            << "row " << f << " shows " << shown << ", the ration's feed there is "
            << g::RationBank.Feeds(f).Name;
    }
}

// ---------------------------------------------------------------------------------------------------
// A row of the list drawn before its record changed

// The first two feeds of Grains change places by no window's doing: the list still shows corn
// silage in its first row, and the record holds the soybean meal there.
class AListDrawnBeforeItsRecordChanged : public GrainsInBothWindows {
public:
    void SetUp() override {
        GrainsInBothWindows::SetUp();
        FeedBank& grains = g::Feedbanks(k);
        std::swap(grains.Feeds(1), grains.Feeds(2));
        std::swap(grains.Values(1), grains.Values(2));
        grains.Feeds(1).rowID = 1;
        grains.Feeds(2).rowID = 2;
        ASSERT_EQ(TrimBlanks(List().TextMatrix(1, 1)), "Corn silage");
        swapped = Feeds();
        ui.Log.clear();
    }
    std::string Refusal() const { return DictionaryMessages({201})(kRefusalRowsChanged).Msg; }

    std::vector<std::string> swapped;
};

struct StaleRowCase {
    const char* name;
    void (*act)(AListDrawnBeforeItsRecordChanged&);
};

class ACommandOnAStaleRow : public AListDrawnBeforeItsRecordChanged,
                            public ::testing::WithParamInterface<StaleRowCase> {};

TEST_P(ACommandOnAStaleRow, IsRefusedAndTheListIsDrawnAgain) {
    ui.AnswerMsgBox(ui::AnswerOK);
    GetParam().act(*this);
    EXPECT_EQ(Feeds(), swapped) << "the feedbank changed";
    EXPECT_EQ(g::DragBuffer, "") << "rows went onto the clipboard";
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Refusal()}));
    EXPECT_EQ(Rows(List()), swapped) << "the list is not drawn again";
}

const StaleRowCase kStaleRowCases[] = {
    {"EditDelete",
     [](AListDrawnBeforeItsRecordChanged& t) {
         t.Use(*t.list, t.List());
         t.PickRow(t.List(), 1);
         DoCommand(cmdkey::kDelete, -1);
     }},
    {"DeleteKey",
     [](AListDrawnBeforeItsRecordChanged& t) {
         t.PickRow(t.List(), 1);
         t.Key(t.List(), KeyCodeDelete);
     }},
    {"NameTyped",
     [](AListDrawnBeforeItsRecordChanged& t) { t.Type(t.List(), 1, 1, "Home-grown corn silage"); }},
    {"SortByTheHeading", [](AListDrawnBeforeItsRecordChanged& t) { t.List().UserSortByColumn(1); }},
    {"Drag",
     [](AListDrawnBeforeItsRecordChanged& t) {
         t.PickRow(t.List(), 1);
         t.List().OLEDrag();
     }},
    {"InsertKey",
     [](AListDrawnBeforeItsRecordChanged& t) {
         t.List().Select(1, 1);
         t.Key(t.List(), KeyCodeInsert);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ACommandOnAStaleRow, ::testing::ValuesIn(kStaleRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Once drawn again, the row shows the feed the record holds there, and the Delete takes that feed.
TEST_F(AListDrawnBeforeItsRecordChanged, TheRowDrawnAgainTakesTheFeedItShows) {
    ui.AnswerMsgBox(ui::AnswerOK);
    Use(*list, List());
    PickRow(List(), 1);
    DoCommand(cmdkey::kDelete, -1);
    ASSERT_EQ(Feeds(), swapped);
    ASSERT_EQ(TrimBlanks(List().TextMatrix(1, 1)), "Soybean  meal 48");
    PickRow(List(), 1);
    DoCommand(cmdkey::kDelete, -1);
    EXPECT_EQ(Feeds(), (std::vector<std::string>{"Corn silage", "Premix"}));
    EXPECT_EQ(Rows(List()), Feeds());
    EXPECT_EQ(Rows(Table()), Feeds());
}

}  // namespace
}  // namespace feedstest
