// What the feed window takes as a typed value or name: a number whose stored or shown values would
// not be finite is refused with the window's overflow message and the feed stays as it was; a name
// the shared name check refuses is refused with the window's name message; the status line follows
// the cell of the tab shown.
#include <cfloat>
#include <cmath>

#include "feed_window_test_support.h"
#include "name_cases.h"
#include "record_checks.h"
#include "platform/numbers.h"
#include "vktcalc_fields.h"

namespace feedstest {
namespace {

// The ration feed the cases edit: soybean meal, with protein, fibre, fat and NFC of its own.
constexpr int16_t kValuesFeed = 5;

// Every single-precision value of the feed is a number.
bool EveryFeedValueFinite(const FeedValues& values, std::string& which) {
    for (int i = 0; i < static_cast<int>(std::size(FeedValuesFields)); ++i)
        if (FeedValuesFields[i].Type == VKTFieldType::Float && !std::isfinite(VKTSlot<float>(values, i))) {
            which = FeedValuesFields[i].Name;
            return false;
        }
    return true;
}

// A cell that shows no finite single: "Infinity", "NaN", or digits beyond a single's range.
std::string FirstNonFiniteCell(const Grid& grid) {
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const std::string& text = grid.TextMatrix(r, c);
            const bool bad = text.find("Infinity") != std::string::npos || text.find("NaN") != std::string::npos ||
                             (IsNumeric(text) && !(std::fabs(ParseNumber(text)) <= FLT_MAX));
            if (bad) return "(" + std::to_string(r) + ", " + std::to_string(c) + ") " + text;
        }
    return "";
}

class FeedValuesTest : public FeedFormTest {
protected:
    // The tab of the window drawn afresh from the feed as the ration holds it.
    static std::string FreshTab(const FeedForm& feed) {
        FeedHeader header = g::RationBank.Feeds(feed.PassFeedIndx());
        FeedValues values = g::RationBank.Values(feed.PassFeedIndx());
        FeedTypeNames names = feed.TypeNames;
        FeedOnGrid shown{header, values, feed.CurrentTabKey, names, false};
        Grid fresh;
        LayoutFeedGrid(fresh, 1, shown);
        return fresh.TabText(true);
    }
};

TEST_F(FeedValuesTest, AValueThatWouldOverflowAStoredOrShownValueIsRefusedAndTheFeedKept) {
    struct Case {
        const char* what;
        const char* tab;
        int row, col;
        const char* typed;
    };
    const Case cases[] = {
        {"total fatty acids: EE overflows", "fat", 3, 1, "3.4e38"},
        {"NPN of the dry matter: its share of SP overflows", "protein", 3, 1, "3.4e38"},
        {"SP of the dry matter: its share of CP overflows", "protein", 2, 1, "-3.4e38"},
        {"lignin of NDF: the unavailable fibre overflows", "carb", 4, 3, "-3.4e38"},
        {"sugars of the dry matter: the share of NFC overflows", "carb", 12, 2, "-3.4e38"},
        {"quick entry, sugars of the dry matter", "qe", 14, 2, "-3.4e38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedForm& feed = OpenOnRation(kValuesFeed);
        ShowTab(feed, c.tab);
        Grid& tab = feed.vsgFeed[1];
        const FeedBank before = g::RationBank;
        const std::string drawn = tab.TabText(true);
        // Any check on the way answers OK, so that the value goes as far as it can.
        ui.OnUnanswered = nullptr;
        EXPECT_FALSE(Type(tab, c.row, c.col, c.typed));
        ui.OnUnanswered = FailOnUnexpected;
        EXPECT_FALSE(ui.Log.empty());
        if (!ui.Log.empty()) {
            EXPECT_EQ(ui.Log.back().Title, FeedTitle(kFeedMsgOverflow));
            EXPECT_EQ(ui.Log.back().Style & ui::MsgExclamation, ui::MsgExclamation);
        }
        ui.Log.clear();
        tab.CancelEdit();
        EXPECT_FALSE(feed.EditsPending());
        EXPECT_TRUE(fixtures::SameBytes(g::RationBank.Values(kValuesFeed), before.Values(kValuesFeed)));
        EXPECT_EQ(tab.TabText(true), drawn);
        EXPECT_EQ(tab.TabText(true), FreshTab(feed));
        // OK then keeps an edit made since.
        ASSERT_TRUE(Type(feed.vsgFeed[0], 1, 1, "321"));
        feed.OkClick();
        EXPECT_TRUE(ui.Log.empty()) << ui.Log.front().Prompt;
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_FLOAT_EQ(Stored("UnitPrice", g::RationBank.ID)[kValuesFeed - 1], 321);
    }
}

// Every cell the user can type into, on every tab and in the header, in both unit systems, with the
// largest numbers a single holds: whatever is taken leaves the feed and the screen in numbers, what
// is refused leaves them as they were, and no error escapes a grid handler.
TEST_F(FeedValuesTest, NoTypedNumberLeavesAValueThatIsNoNumberInTheFeedOrOnTheScreen) {
    ui.OnUnanswered = nullptr;  // every check answers OK
    for (const int16_t units : {kYes, kNo}) {
        g::CurrentSession.Metric = units;
        FeedForm& feed = OpenOnRation(kValuesFeed);
        const FeedHeader keptHeader = g::RationBank.Feeds(kValuesFeed);
        const FeedValues keptValues = g::RationBank.Values(kValuesFeed);
        std::vector<std::pair<int, std::string>> grids = {{0, "header"}};
        for (const FeedTab& t : feed.Tabs) grids.emplace_back(1, t.Key);
        int tried = 0, refused = 0;
        for (const auto& [k, key] : grids) {
            if (k == 1) ShowTab(feed, key);
            Grid& grid = feed.vsgFeed[static_cast<size_t>(k)];
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
                for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
                    // The name, the reference number and the type take texts.
                    if (grid.IsReadOnly(r, c) || grid.ColHidden(c) || (k == 0 && c != 1 && c != 2)) continue;
                    for (const char* typed : {"3.4e38", "-3.4e38", "1e38"}) {
                        SCOPED_TRACE(key + " (" + std::to_string(r) + ", " + std::to_string(c) + ") " + typed +
                                     (units == kYes ? " metric" : " imperial"));
                        ++tried;
                        const FeedValues before = g::RationBank.Values(kValuesFeed);
                        bool taken = false;
                        ASSERT_NO_THROW(taken = Type(grid, r, c, typed));
                        if (!taken) {
                            ++refused;
                            // One of the window's number messages, or the dry matter's range.
                            ASSERT_FALSE(ui.Log.empty());
                            const std::string& title = ui.Log.back().Title;
                            EXPECT_TRUE(title == FeedTitle(kFeedMsgOverflow) ||
                                        title == FeedTitle(kFeedMsgNotANumber) ||
                                        (k == 0 && c == 2 && title == "Dry Matter"))
                                << title;
                            grid.CancelEdit();
                            EXPECT_TRUE(fixtures::SameBytes(g::RationBank.Values(kValuesFeed), before));
                        }
                        ui.Log.clear();
                        std::string which;
                        EXPECT_TRUE(EveryFeedValueFinite(g::RationBank.Values(kValuesFeed), which)) << which;
                        EXPECT_EQ(FirstNonFiniteCell(feed.vsgFeed[0]), "");
                        EXPECT_EQ(FirstNonFiniteCell(feed.vsgFeed[1]), "");
                        EXPECT_EQ(feed.vsgFeed[1].TabText(true), FreshTab(feed));
                        // The next value meets the feed as it was.
                        g::RationBank.Feeds(kValuesFeed) = keptHeader;
                        g::RationBank.Values(kValuesFeed) = keptValues;
                        feed.SetPassFeedIndx(kValuesFeed);
                    }
                }
        }
        // Each tab and the header has cells, and some values of each kind are taken and refused.
        EXPECT_GT(tried, 400);
        EXPECT_GT(refused, 10);
        EXPECT_LT(refused, tried);
        ui.Log.clear();
        feed.CancelClick();
        ui.Log.clear();
    }
}

// Names the shared check refuses elsewhere are refused here with the window's name message.
TEST_F(FeedValuesTest, ANameNoFileCanCarryIsRefusedWithTheNameMessage) {
    FeedForm& feed = OpenOnRation(4);
    Grid& header = feed.vsgFeed[0];
    const std::string name = g::RationBank.Feeds(4).Name;
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) {
        SCOPED_TRACE(c.what);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(header, 1, 0, c.name));
        header.CancelEdit();
        EXPECT_EQ(TakeTitles(), std::vector<std::string>{FeedTitle(kFeedMsgEmptyName)});
        EXPECT_EQ(g::RationBank.Feeds(4).Name, name);
        EXPECT_EQ(RationGrid().TextMatrix(4, 1), name);
    }
    EXPECT_FALSE(feed.EditsPending());
    feed.CancelClick();
}

// The status line shows the hint of the cell of the tab shown, not one of the tab left.
TEST_F(FeedValuesTest, TheStatusLineFollowsTheCellOfTheTabShown) {
    FeedForm& feed = OpenOnRation(2);
    for (const FeedTab& from : feed.Tabs)
        for (const FeedTab& to : feed.Tabs) {
            if (from.Key == to.Key) continue;
            SCOPED_TRACE(from.Key + " to " + to.Key);
            ShowTab(feed, from.Key);
            Grid& tab = feed.vsgFeed[1];
            tab.Select(1, tab.FixedCols());
            ShowTab(feed, to.Key);
            EXPECT_EQ(feed.StatusText, FeedCellHint(tab, tab.Row(), tab.Col()));
        }
    feed.CancelClick();
}

}  // namespace
}  // namespace feedstest
