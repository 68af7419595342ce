// The feed window's tab strip through the grids' user calls: a cell editor left open when another
// tab is shown ends in its own cell (taken, or refused and put back) before the new tab takes the
// grid, so nothing of another cell or tab changes; and every tab opens on a value cell whose hint
// the status line shows.
#include <cstring>

#include "feed_window_test_support.h"
#include "platform/numbers.h"

namespace feedstest {
namespace {

bool SameFeeds(const FeedBank& a, const FeedBank& b, std::string& which) {
    if (a.NumberFeeds != b.NumberFeeds) {
        which = "the number of feeds";
        return false;
    }
    for (int i = 1; i <= a.NumberFeeds; ++i)
        if (!(a.Feeds(i) == b.Feeds(i)) || std::memcmp(&a.Values(i), &b.Values(i), sizeof(FeedValues)) != 0) {
            which = "feed " + std::to_string(i) + " (" + a.Feeds(i).Name + ")";
            return false;
        }
    return true;
}

// Grass hay (the ration's third feed): a cell clicked once on one tab, so that its editor opens,
// perhaps something typed, then the fat tab shown; whatever ends an edit later (the focus leaving
// the grid) finds nothing left open.
TEST_F(FeedFormTest, AnEditorOpenAtATabChangeEndsInItsOwnCellAndTheNewTabKeepsItsValues) {
    constexpr int kHay = 3;
    struct Case {
        const char* what;
        const char* tab;
        int row, col;
        const char* typed;  // null: nothing typed
        float adf;          // ADF the feed holds after; < 0: as before
        int message;        // the window's message shown, -1 none
    } cases[] = {
        {"ADF % of DM opened, nothing typed", "carb", 1, 2, nullptr, -1, -1},
        {"CP % of DM opened, nothing typed", "protein", 1, 1, nullptr, -1, -1},
        {"ADF typed: taken in its own cell", "carb", 1, 2, "36", 36, -1},
        {"ADF typed that is no number: refused and put back", "carb", 1, 2, "abc", -1, kFeedMsgNotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedForm& feed = OpenOnRation(kHay);
        ASSERT_EQ(g::RationBank.Feeds(kHay).Name, "Grass hay, mid-maturity");
        ShowTab(feed, c.tab);
        Grid& tab = feed.vsgFeed[1];
        const FeedBank before = g::RationBank;
        const float lipolysis = before.Values(kHay).LipolysisRate;
        ASSERT_NE(ParseSingle(tab.TextMatrix(c.row, c.col)), lipolysis);

        tab.UserMouseDown(MouseLeft, 0, 10, 10, c.row, c.col);
        if (!tab.IsEditing()) tab.UserMouseDown(MouseLeft, 0, 10, 10, c.row, c.col);
        ASSERT_TRUE(tab.IsEditing());
        if (c.typed) tab.UserEditText(c.typed);
        ui.Log.clear();
        if (c.message >= 0) ui.AnswerMsgBox(ui::AnswerOK);
        ShowTab(feed, "fat");
        tab.UserFocusOut();

        EXPECT_FALSE(tab.IsEditing()) << "the editor stayed open on the fat tab";
        EXPECT_FALSE(feed.vsgFeed[0].IsEditing());
        if (c.message < 0) {
            EXPECT_TRUE(ui.Log.empty()) << ui.Log.front().Prompt;
        } else {
            ASSERT_EQ(ui.Log.size(), 1u);
            EXPECT_EQ(ui.Log[0].Title, FeedTitle(c.message));
        }
        FeedBank expected = before;
        if (c.adf >= 0) {
            expected.Values(kHay).ADF = c.adf;
            // What a taken edit marks.
            expected.Feeds(kHay).Changed = g::RationBank.Feeds(kHay).Changed;
            expected.Feeds(kHay).Identity = g::RationBank.Feeds(kHay).Identity;
            EXPECT_TRUE(feed.EditsPending());
        } else {
            EXPECT_FALSE(feed.EditsPending());
        }
        std::string which;
        EXPECT_TRUE(SameFeeds(g::RationBank, expected, which)) << which << " changed";
        EXPECT_EQ(g::RationBank.Values(kHay).LipolysisRate, lipolysis);
        EXPECT_EQ(tab.TextMatrix(1, 5), FormatNumber(lipolysis, "0.000"));
        ui.Log.clear();
        feed.CancelClick();
        ASSERT_EQ(Shown(), nullptr);
    }
}

// Every tab opens on a value cell, the one the user types into first, and the status line shows
// its hint.
TEST_F(FeedFormTest, EveryTabOpensOnAValueCellWithItsHint) {
    FeedForm& feed = OpenOnRation(3);
    const std::vector<FeedTab> tabs = feed.Tabs;
    ASSERT_EQ(tabs.size(), 6u);
    for (const FeedTab& shown : tabs) {
        SCOPED_TRACE(shown.Key);
        ShowTab(feed, shown.Key);
        const Grid& tab = feed.vsgFeed[1];
        EXPECT_FALSE(feed.StatusText.empty()) << "no hint at (" << tab.Row() << ", " << tab.Col() << ")";
        EXPECT_EQ(feed.StatusText, FeedCellHint(tab, tab.Row(), tab.Col()));
        EXPECT_FALSE(tab.IsReadOnly(tab.Row(), tab.Col()));
        EXPECT_FALSE(tab.ColHidden(tab.Col()));
    }
    feed.CancelClick();
}

}  // namespace
}  // namespace feedstest
