// A value typed into a cell and not yet entered belongs to the feed it was typed for, from the
// keystroke to the file: a click on another window's heading, or the toolbar's Delete or Edit >
// Delete on the row being edited, takes it into that feed before anything moves; a value the
// window refuses stops the click or the command, its editor open with the text; and a window drawn
// again under an open editor keeps the editor with its feed. With the real windows, dispatcher and
// writers, the lactating cow's session of the tests (ten feeds), and every file read back.
#include <string>
#include <vector>

#include "exit_test_support.h"
#include "model/feed_lists.h"
#include "model/ration_changes.h"
#include "platform/text.h"

namespace feedstest {
namespace {

constexpr const char* kAlfalfa = "Alfalfa haylage, mid-bloom";
constexpr const char* kGrassHay = "Grass hay, mid-maturity";
constexpr const char* kCornGrain = "Corn grain, ground";
constexpr const char* kSoybean = "Soybean meal, 48% CP";
constexpr const char* kCalcium = "Calcium salts of palm fatty acids";

class ValuesReachTheirFeed : public ExitTest {
protected:
    void SetUp() override {
        ExitTest::SetUp();
        ASSERT_EQ(g::RationBank.Feeds(2).Name, kAlfalfa);
        ASSERT_EQ(g::RationBank.Feeds(3).Name, kGrassHay);
        ASSERT_EQ(g::RationBank.Feeds(5).Name, kSoybean);
    }

    // The position of the feed of that name in the list (trimmed), 0 when it holds none.
    static int Position(const FeedBank& list, const std::string& name) {
        for (int i = 1; i <= list.NumberFeeds; ++i)
            if (TrimBlanks(list.Feeds(i).Name) == name) return i;
        return 0;
    }
    static float Amount(const FeedBank& list, const std::string& name) {
        const int i = Position(list, name);
        EXPECT_NE(i, 0) << "no " << name;
        return i == 0 ? -1 : list.Values(i).WeightFed;
    }
    static float Cp(const FeedBank& list, const std::string& name) {
        const int i = Position(list, name);
        EXPECT_NE(i, 0) << "no " << name;
        return i == 0 ? -1 : list.Values(i).CP;
    }
    static std::vector<std::string> TrimmedNames(const FeedBank& list) {
        std::vector<std::string> names;
        for (int i = 1; i <= list.NumberFeeds; ++i) names.push_back(TrimBlanks(list.Feeds(i).Name));
        return names;
    }

    // The user types over the cell and presses no Enter.
    static void TypeWithoutEnter(Grid& grid, int row, int col, const std::string& text) {
        grid.Select(row, col);
        ASSERT_TRUE(grid.EditCell(row, col, &text));
        ASSERT_EQ(grid.EditText(), text);
    }
    // A click on the row's name chooses it alone.
    static void ChooseRow(Grid& grid, int row) {
        grid.Select(row, 1);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            grid.SetIsSelected(r, r == row);
            grid.PaintCells(r, grid.FixedCols(), r, grid.Cols() - 1,
                            r == row ? CellRole::Selected : CellRole::Normal);
        }
    }
    // Enter, where an editor is still open.
    static void Enter(Grid& grid) {
        if (grid.IsEditing()) grid.CommitEdit();
    }
    // A click on the heading of the grid's names column.
    static void ClickHeading(Grid& grid) {
        grid.UserMouseDown(MouseLeft, 0, 10, 10, 0, 1);
        grid.UserMouseUp(MouseLeft, 0, 10, 10);
    }
    // The window is the active one with its grid, as a click in the grid makes it.
    static void Use(ChildWindow& window, Grid& grid) {
        g::Forms.Activate(&window);
        window.SetActiveControlGrid(&grid);
    }
    RationForm& Ration() { return *g::Forms.Find<RationForm>(winkey::kRation); }

    // File > Save of the session, and its ration read back.
    FeedBank SavedRation() {
        SaveSession("Herd.ssn");
        return SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    }
    // File > Save As > Feedbank or Mix of Feedbanks(k) into that file, read back.
    FeedBank SavedList(int16_t k, const std::string& name) {
        const bool mix = g::Feedbanks(k).FBType == fbtype::kMix;
        const std::string path = File(name);
        ui.AnswerText(path);
        for (MenuItem* item : g::frmMain.Menus.Array(mix ? "mnuSaveMix" : "mnuSaveFB"))
            if (item->Caption == g::Feedbanks(k).Name) {
                g::frmMain.MenuClick(*item);
                break;
            }
        EXPECT_TRUE(g::FileSystem.FileExists(path)) << "no file " << name;
        return SavedFeeds(path, "", mix ? "MX" : "FB");
    }
};

// ---------------------------------------------------------------------------------------------------
// A click on another window's heading

// View > Feed Tables on the ration; 33.25 typed over the alfalfa's amount, no Enter; a click on the
// tables' "Feed" heading sorts the ration by name, and the ration window follows. The tables' OK or
// Cancel, then File > Save.
class AnAmountTypedThenAClickOnTheTablesHeading : public ValuesReachTheirFeed,
                                                  public ::testing::WithParamInterface<int> {};

TEST_P(AnAmountTypedThenAClickOnTheTablesHeading, GoesToTheAlfalfaAndTheCalciumSaltsKeepTheirs) {
    TablesForm& tables = ShowFeedTablesOn(0);
    Grid& table = tables.vsgTab[1];
    ASSERT_TRUE(table.SortOnHeaderClick());
    TypeWithoutEnter(RationGrid(), 2, 2, "33.25");
    ClickHeading(table);
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(1).Name), kAlfalfa) << "the ration is not sorted by name";
    Enter(RationGrid());
    EXPECT_FLOAT_EQ(Amount(g::RationBank, kAlfalfa), 33.25f);
    EXPECT_FLOAT_EQ(Amount(g::RationBank, kCalcium), 0.3f);

    tables.ButtonClick(GetParam());
    const FeedBank saved = SavedRation();
    EXPECT_FLOAT_EQ(Amount(saved, kAlfalfa), 33.25f);
    EXPECT_FLOAT_EQ(Amount(saved, kCalcium), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(TablesOkAndCancel, AnAmountTypedThenAClickOnTheTablesHeading,
                         ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "Ok" : "Cancel"); });

// The feed window on the grass hay (ration row 3): 16.78 typed over its CP, no Enter, then a click
// on the ration window's "Feed" heading; the feed window's OK, then File > Save.
TEST_F(ValuesReachTheirFeed, ACpTypedInTheFeedWindowThenAClickOnTheRationsHeadingGoesToTheGrassHay) {
    FeedForm& feed = OpenOnRation(3);
    ShowTab(feed, "protein");
    const float cornGrain = Cp(g::RationBank, kCornGrain);
    ASSERT_NE(cornGrain, 16.78f);
    TypeWithoutEnter(feed.vsgFeed[1], 1, 1, "16.78");
    ClickHeading(RationGrid());
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(1).Name), kAlfalfa) << "the ration is not sorted by name";
    Enter(feed.vsgFeed[1]);
    EXPECT_FLOAT_EQ(Cp(g::RationBank, kGrassHay), 16.78f);
    EXPECT_FLOAT_EQ(Cp(g::RationBank, kCornGrain), cornGrain);

    feed.OkClick();
    EXPECT_TRUE(TakePrompts().empty());
    const FeedBank saved = SavedRation();
    EXPECT_FLOAT_EQ(Cp(saved, kGrassHay), 16.78f);
    EXPECT_FLOAT_EQ(Cp(saved, kCornGrain), cornGrain);
}

// 41.5 typed over the soybean meal's CP in the feed tables, no Enter, then a click on the heading of
// the list on the left: the ration window's, or with the tables on a feedbank, that feedbank's list.
TEST_F(ValuesReachTheirFeed, ACpTypedInTheTablesThenAClickOnTheRationsHeadingIsKept) {
    TablesForm& tables = ShowFeedTablesOn(0);
    Grid& table = tables.vsgTab[1];
    TypeWithoutEnter(table, 5, CpColumnOf(table), "41.5");
    ClickHeading(RationGrid());
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(1).Name), kAlfalfa) << "the ration is not sorted by name";
    Enter(table);
    EXPECT_FLOAT_EQ(Cp(g::RationBank, kSoybean), 41.5f);
    EXPECT_TRUE(TakePrompts().empty()) << "a word where none was due";

    tables.ButtonClick(0);
    EXPECT_FLOAT_EQ(Cp(SavedRation(), kSoybean), 41.5f);
}

TEST_F(ValuesReachTheirFeed, ACpTypedInTheTablesThenAClickOnTheHeadingOfTheFeedbanksListIsKept) {
    const int16_t k = OpenGrains();
    CopyFeedForm* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(list, nullptr);
    TablesForm& tables = ShowFeedTablesOn(k);
    Grid& table = tables.vsgTab[1];
    ASSERT_EQ(TrimBlanks(table.TextMatrix(2, 1)), "Soybean  meal 48");
    TypeWithoutEnter(table, 2, CpColumnOf(table), "41.5");
    ClickHeading(list->vsgCopyFeed);
    ASSERT_EQ(TrimmedNames(g::Feedbanks(k)),
              (std::vector<std::string>{"Corn silage", "Premix", "Soybean  meal 48"}));
    Enter(table);
    EXPECT_FLOAT_EQ(Cp(g::Feedbanks(k), "Soybean  meal 48"), 41.5f);

    // The offers to give the same-named feeds the values changed in Grains take their first answer:
    // no other list holds a feed of those names.
    ui.OnUnanswered = nullptr;
    tables.ButtonClick(0);
    ui.OnUnanswered = FailOnUnexpected;
    ui.Log.clear();
    const FeedBank saved = SavedList(k, "Grains.fdb");
    EXPECT_FLOAT_EQ(Cp(saved, "Soybean  meal 48"), 41.5f);
    EXPECT_NE(Cp(saved, "Premix"), 41.5f);
}

// ---------------------------------------------------------------------------------------------------
// The toolbar's Delete, or Edit > Delete, on the row being edited

enum class RowEdited { RationAmount, MixName, MixShare, FeedbankName };
enum class DeleteFrom { Toolbar, EditMenu };

struct DeleteCase {
    const char* name;
    RowEdited row;
    DeleteFrom from;
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class ARowDeletedWhileItsValueIsTyped : public ValuesReachTheirFeed,
                                        public ::testing::WithParamInterface<DeleteCase> {};

// Typed over the first row's cell, the row deleted, then Enter: the value goes with its feed, the
// next feed keeps its own name and amount, and the file written afterwards says the same.
TEST_P(ARowDeletedWhileItsValueIsTyped, TakesTheValueAwayWithItsFeed) {
    const DeleteCase& c = GetParam();
    int16_t k = 0;  // the list shown on the left; 0 the ration
    ChildWindow* window = &Ration();
    Grid* grid = &RationGrid();
    int row = 2;
    std::string next;  // the feed after the one deleted
    float nextAmount = 0;
    switch (c.row) {
        case RowEdited::RationAmount:
            next = kGrassHay;
            nextAmount = 1.5f;
            break;
        case RowEdited::MixName:
        case RowEdited::MixShare:
            k = NewMix("MixZ");
            DropTwoRationFeeds(k);
            row = 1;
            next = kAlfalfa;
            nextAmount = 10;
            break;
        case RowEdited::FeedbankName:
            k = OpenGrains();
            row = 2;
            next = "Premix";
            nextAmount = -1;  // a feedbank's file keeps no amounts
            break;
    }
    if (k != 0) {
        window = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        ASSERT_NE(window, nullptr);
        grid = &static_cast<CopyFeedForm*>(window)->vsgCopyFeed;
    }
    const FeedBank& feeds = k == 0 ? g::RationBank : g::Feedbanks(k);
    const std::string deleted = TrimBlanks(feeds.Feeds(row).Name);
    ASSERT_EQ(TrimBlanks(feeds.Feeds(row + 1).Name), next);
    ChooseRow(*grid, row);
    const bool name = c.row == RowEdited::MixName || c.row == RowEdited::FeedbankName;
    TypeWithoutEnter(*grid, row, name ? 1 : 2,
                     name                           ? "Home blend"
                     : c.row == RowEdited::MixShare ? "50"
                                                    : "33.25");
    Use(*window, *grid);
    if (c.from == DeleteFrom::Toolbar)
        g::frmMain.ToolbarClick("delete", 0, 0);
    else
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuEdit", 5));
    Enter(*grid);
    EXPECT_TRUE(TakePrompts().empty());

    const auto check = [&](const FeedBank& list, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(Position(list, deleted), 0) << "the feed deleted is still there";
        EXPECT_EQ(Position(list, "Home blend"), 0) << "the name typed went to another feed";
        EXPECT_NE(Position(list, next), 0) << "the next feed lost its name";
        if (nextAmount >= 0) {
            EXPECT_FLOAT_EQ(Amount(list, next), nextAmount);
        }
    };
    check(feeds, "in memory");
    if (k == 0) {
        check(SavedRation(), "in the session's file");
    } else {
        const bool mix = g::Feedbanks(k).FBType == fbtype::kMix;
        check(SavedList(k, g::Feedbanks(k).Name + (mix ? ".mix" : ".fdb")), "in the list's file");
    }
}

const DeleteCase kDeleteCases[] = {
    {"RationAmountThenToolbarDelete", RowEdited::RationAmount, DeleteFrom::Toolbar},
    {"RationAmountThenEditDelete", RowEdited::RationAmount, DeleteFrom::EditMenu},
    {"MixNameThenToolbarDelete", RowEdited::MixName, DeleteFrom::Toolbar},
    {"MixShareThenEditDelete", RowEdited::MixShare, DeleteFrom::EditMenu},
    {"FeedbankNameThenToolbarDelete", RowEdited::FeedbankName, DeleteFrom::Toolbar},
};

INSTANTIATE_TEST_SUITE_P(Cases, ARowDeletedWhileItsValueIsTyped, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// A value the ration window refuses stops what is pressed

class AValueRefused;

struct RefusedCase {
    const char* name;
    void (*act)(AValueRefused& t, TablesForm& tables);
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class AValueRefused : public ValuesReachTheirFeed, public ::testing::WithParamInterface<RefusedCase> {
public:
    using CopyFeedTest::RationGrid;
    using ExitTest::CpColumnOf;
    using ValuesReachTheirFeed::ClickHeading;
    using ValuesReachTheirFeed::Ration;
    using ValuesReachTheirFeed::Use;
};

// "33,2x" over the alfalfa's amount: the ration window's word once; nothing moves or goes; the
// editor stays open with the text.
TEST_P(AValueRefused, StopsTheClickOrTheCommandWithItsEditorOpen) {
    TablesForm& tables = ShowFeedTablesOn(0);
    const std::vector<std::string> order = TrimmedNames(g::RationBank);
    ChooseRow(RationGrid(), 2);
    TypeWithoutEnter(RationGrid(), 2, 2, "33,2x");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    GetParam().act(*this, tables);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{Ration().Messages(kRationMsgNotANumber).Msg});
    EXPECT_EQ(TrimmedNames(g::RationBank), order);
    ASSERT_TRUE(RationGrid().IsEditing());
    EXPECT_EQ(RationGrid().EditRow(), 2);
    EXPECT_EQ(RationGrid().EditText(), "33,2x");
    EXPECT_FALSE(tables.vsgTab[1].IsEditing()) << "a second editor opened";
    EXPECT_FLOAT_EQ(Amount(g::RationBank, kAlfalfa), 10);
    RationGrid().CancelEdit();
}

const RefusedCase kRefusedCases[] = {
    {"ClickOnTheTablesHeading",
     [](AValueRefused&, TablesForm& tables) { AValueRefused::ClickHeading(tables.vsgTab[1]); }},
    {"ClickOnACellOfTheTables",
     [](AValueRefused&, TablesForm& tables) {
         tables.vsgTab[1].UserMouseDown(MouseLeft, 0, 10, 10, 3, 1);
         tables.vsgTab[1].UserMouseUp(MouseLeft, 0, 10, 10);
     }},
    {"CpTypedInTheTables",
     [](AValueRefused&, TablesForm& tables) {
         const std::string cp = "41.5";
         tables.vsgTab[1].EditCell(5, AValueRefused::CpColumnOf(tables.vsgTab[1]), &cp);
     }},
    {"ToolbarDelete",
     [](AValueRefused& t, TablesForm&) {
         AValueRefused::Use(t.Ration(), t.RationGrid());
         g::frmMain.ToolbarClick("delete", 0, 0);
     }},
    {"EditDelete",
     [](AValueRefused& t, TablesForm&) {
         AValueRefused::Use(t.Ration(), t.RationGrid());
         g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuEdit", 5));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, AValueRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// A window drawn again under an open editor

// The ration's feeds put in another order, or one of them taken out, by no window's doing, while an
// amount typed for the alfalfa waits in its editor: the editor goes with the alfalfa and the value
// is taken into it there; with the alfalfa gone, its text goes too, and no other feed changes.
TEST_F(ValuesReachTheirFeed, AnAmountWaitingInTheRationWindowFollowsItsFeedThroughARedraw) {
    TypeWithoutEnter(RationGrid(), 2, 2, "33.25");
    ReorderRationFeeds({2, 1, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_FALSE(RationGrid().IsEditing());
    EXPECT_FLOAT_EQ(Amount(g::RationBank, kAlfalfa), 33.25f);
    EXPECT_FLOAT_EQ(Amount(g::RationBank, "Corn silage, well processed"), 20);

    const FeedBank before = g::RationBank;
    TypeWithoutEnter(RationGrid(), 1, 2, "44");
    RemoveFeedFromRecord(g::RationBank, 1, "");
    RationFeedsChanged();
    EXPECT_FALSE(RationGrid().IsEditing());
    ASSERT_EQ(g::RationBank.NumberFeeds, before.NumberFeeds - 1);
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
        EXPECT_FLOAT_EQ(g::RationBank.Values(i).WeightFed, before.Values(i + 1).WeightFed) << i;
}

// The same in the feed window: a CP typed for the grass hay stays with the grass hay when the ration
// is put in another order under it.
TEST_F(ValuesReachTheirFeed, ACpWaitingInTheFeedWindowFollowsItsFeedThroughARedraw) {
    FeedForm& feed = OpenOnRation(3);
    ShowTab(feed, "protein");
    const float cornGrain = Cp(g::RationBank, kCornGrain);
    TypeWithoutEnter(feed.vsgFeed[1], 1, 1, "16.78");
    ReorderRationFeeds({1, 2, 4, 3, 5, 6, 7, 8, 9, 10});
    Enter(feed.vsgFeed[1]);
    EXPECT_FLOAT_EQ(Cp(g::RationBank, kGrassHay), 16.78f);
    EXPECT_FLOAT_EQ(Cp(g::RationBank, kCornGrain), cornGrain);
    feed.OkClick();
    EXPECT_FLOAT_EQ(Cp(SavedRation(), kGrassHay), 16.78f);
}

// And in the list on the left: a name typed for Grains' corn silage stays with it when the feedbank's
// first two feeds change places by no window's doing.
TEST_F(ValuesReachTheirFeed, ANameWaitingInTheListFollowsItsFeedThroughARedraw) {
    const int16_t k = OpenGrains();
    CopyFeedForm* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(list, nullptr);
    TypeWithoutEnter(list->vsgCopyFeed, 1, 1, "Home-grown corn silage");
    FeedBank& grains = g::Feedbanks(k);
    std::swap(grains.Feeds(1), grains.Feeds(2));
    std::swap(grains.Values(1), grains.Values(2));
    grains.Feeds(1).rowID = 1;
    grains.Feeds(2).rowID = 2;
    list->PassCmd("refresh");
    Enter(list->vsgCopyFeed);
    EXPECT_EQ(TrimmedNames(grains),
              (std::vector<std::string>{"Soybean  meal 48", "Home-grown corn silage", "Premix"}));
}

}  // namespace
}  // namespace feedstest
