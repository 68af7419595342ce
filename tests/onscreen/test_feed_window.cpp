// The feed window on the screen: a lactating cow's ration of ten feeds, the Feed view from the
// toolbar on its first tab and on the quick entry, a mix in the left pane with the feed window
// following its current row, and Cancel after a feed above the edited one was deleted in the ration
// window, and a cell editor left open when another tab is clicked. Pictures of each step are kept
// for a look.
#include <QTabBar>
#include <cstring>

#include "feeds/copy_feed_form.h"
#include "feeds/feed_form.h"
#include "feeds/qt/feed_window.h"
#include "inputs/ration_form.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "platform/numbers.h"
#include "onscreen_program.h"
#include "onscreen_ration.h"

using onscreen::Fill;

class FeedOnScreen : public OnScreen {
protected:
    void OpenRation() {
        NewSession();
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.AsFed = kYes;
        ASSERT_NO_FATAL_FAILURE(Fill(g::RationBank, fixtures::LactatingCowRation()));
        DoCalc(g::RationBank);
        g::Forms.BroadcastRefresh(winkey::kMain);
        ASSERT_TRUE(onscreen::CaughtUp());
    }
    FeedWindowView* FeedView() { return dynamic_cast<FeedWindowView*>(Shown(winkey::kFeed)); }
    // The ration window's grid on the screen, or null.
    GridView* RationGrid() const {
        auto* ration = dynamic_cast<RationForm*>(g::Forms.Find(winkey::kRation));
        return ration ? ViewOfGrid(Shown(winkey::kRation), &ration->vsgRation[0]) : nullptr;
    }

    // A click on the tab of that key, until the window shows it.
    void ClickTab(const FeedForm& form, const std::string& key) {
        ASSERT_NE(FeedView(), nullptr);
        QTabBar* tabs = FeedView()->Tabs();
        int at = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString().toStdString() == key) at = i;
        ASSERT_GE(at, 0) << key;
        onscreen::Click(tabs, tabs->tabRect(at).center());
        ASSERT_TRUE(onscreen::WaitFor([&] { return form.CurrentTabKey == key; })) << key;
    }

    // Every label of the window's pieces has the room its text needs, and every piece lies inside
    // the window.
    void ExpectNothingCut(FeedWindowView* view) {
        for (QPushButton* b : {view->OkButton(), view->CancelButton()}) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_TRUE(view->rect().contains(b->geometry().translated(b->parentWidget()->mapTo(view, QPoint()))));
        }
        QTabBar* tabs = view->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << "tab " << tabs->tabText(i).toStdString();
        for (GridView* grid : {view->HeaderGrid(), view->TabGrid()}) {
            ASSERT_NE(grid, nullptr);
            const QRect inView = grid->geometry().translated(grid->parentWidget()->mapTo(view, QPoint()));
            EXPECT_TRUE(view->rect().contains(inView));
            EXPECT_GT(grid->height(), 30);
        }
        // The header grid shows its two rows whole.
        const Grid& header = view->HeaderGrid()->Model();
        EXPECT_LE(view->HeaderGrid()->CellRect(1, 0).bottom(), view->HeaderGrid()->viewport()->height());
        for (int c = 0; c < header.Cols(); ++c)
            EXPECT_FALSE(view->HeaderGrid()->CellRect(0, c).isEmpty()) << "header column " << c;
    }
};

TEST_F(FeedOnScreen, TheFeedViewShowsTheSelectedRationFeedOnEachTab) {
    ASSERT_NO_FATAL_FAILURE(OpenRation());
    QWidget* shown = OpenView("feed", winkey::kFeed);
    ASSERT_NE(shown, nullptr) << "the Feed view does not show the feed window";
    FeedWindowView* view = FeedView();
    ASSERT_NE(view, nullptr);
    auto* form = g::Forms.Find<FeedForm>(winkey::kFeed);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CurrentTabKey, "carb");
    EXPECT_EQ(form->vsgFeed[0].TextMatrix(1, 0), g::RationBank.Feeds(1).Name);
    onscreen::Shot("1-carb");
    ExpectNothingCut(view);

    ASSERT_NO_FATAL_FAILURE(ClickTab(*form, "qe"));
    onscreen::Shot("2-quick-entry");
    ExpectNothingCut(view);

    // OK without an edit hands the right pane back.
    onscreen::Click(view->OkButton());
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kFeed) == nullptr; }));
}

TEST_F(FeedOnScreen, TheFeedWindowFollowsTheCurrentRowOfAMix) {
    ASSERT_NO_FATAL_FAILURE(OpenRation());
    ASSERT_NE(OpenView("feed", winkey::kFeed), nullptr);
    const int16_t k = AddFeedbankRecord("Lactation Concentrate", "MX");
    ASSERT_NO_FATAL_FAILURE(Fill(g::Feedbanks(k), {{"Corn grain, ground", 6}, {"Soybean meal, 48% CP", 3},
                                                    {"Limestone", 1}}));
    GridView* grid = ShowFeedList(k);
    ASSERT_NE(grid, nullptr);
    onscreen::Click(grid, CellCentre(grid, 2, 1));
    auto* form = g::Forms.Find<FeedForm>(winkey::kFeed);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->PassFeedIndx() == 2 && form->LoadedFBIndx() == k; }));
    EXPECT_EQ(form->vsgFeed[0].TextMatrix(1, 0), "Soybean meal, 48% CP");
    onscreen::Shot("1-mix-and-feed");
    ExpectNothingCut(FeedView());
}

// A value typed for the ration's third feed, the first feed deleted in the ration window, then
// Cancel: the edited feed, now second, gets its value back, and the feed now third keeps its own.
TEST_F(FeedOnScreen, CancelAfterAFeedAboveWasDeletedPutsBackOnlyTheEditedFeed) {
    ASSERT_NO_FATAL_FAILURE(OpenRation());
    auto* ration = dynamic_cast<RationForm*>(g::Forms.Find(winkey::kRation));
    ASSERT_NE(ration, nullptr);
    GridView* rationGrid = ViewOfGrid(Shown(winkey::kRation), &ration->vsgRation[0]);
    ASSERT_NE(rationGrid, nullptr);
    const std::string hay = g::RationBank.Feeds(3).Name, corn = g::RationBank.Feeds(4).Name;
    const float hayCP = g::RationBank.Values(3).CP, cornCP = g::RationBank.Values(4).CP;
    ASSERT_NE(hayCP, 14.0f);

    ASSERT_NE(OpenView("feed", winkey::kFeed), nullptr);
    auto* form = g::Forms.Find<FeedForm>(winkey::kFeed);
    ASSERT_NE(form, nullptr);
    onscreen::Click(rationGrid, CellCentre(rationGrid, 3, 1));
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->PassFeedIndx() == 3; }));
    ASSERT_NO_FATAL_FAILURE(ClickTab(*form, "protein"));

    // CP, % of dry matter.
    GridView* tab = FeedView()->TabGrid();
    onscreen::Click(tab, CellCentre(tab, 1, 1));
    onscreen::Type("14");
    onscreen::Key("Return");
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::RationBank.Values(3).CP == 14.0f; }));
    onscreen::Shot("1-cp-typed");

    onscreen::Click(rationGrid, CellCentre(rationGrid, 1, 1));
    onscreen::Key("Delete");
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::RationBank.NumberFeeds == 9; })) << "the first feed stayed";
    ASSERT_EQ(g::RationBank.Feeds(2).Name, hay);
    ASSERT_EQ(g::RationBank.Feeds(3).Name, corn);
    onscreen::Shot("2-first-feed-deleted");

    onscreen::Click(FeedView()->CancelButton());
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kFeed) == nullptr; }));
    EXPECT_EQ(g::RationBank.NumberFeeds, 9);
    EXPECT_EQ(g::RationBank.Feeds(2).Name, hay);
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).CP, hayCP);
    EXPECT_EQ(g::RationBank.Feeds(3).Name, corn);
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).CP, cornCP);
    EXPECT_EQ(ration->vsgRation[0].TextMatrix(3, 1), corn);
    onscreen::Shot("3-after-cancel");

    // The hay shown again, as it was.
    onscreen::Click(rationGrid, CellCentre(rationGrid, 2, 1));
    ASSERT_NE(OpenView("feed", winkey::kFeed), nullptr);
    form = g::Forms.Find<FeedForm>(winkey::kFeed);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->PassFeedIndx() == 2 && form->CurrentTabKey == "carb"; }));
    ASSERT_NO_FATAL_FAILURE(ClickTab(*form, "protein"));
    EXPECT_EQ(form->vsgFeed[0].TextMatrix(1, 0), hay);
    EXPECT_EQ(form->vsgFeed[1].TextMatrix(1, 1), FormatNumber(hayCP, "0.000"));
    onscreen::Shot("4-hay-shown-again");
    onscreen::Click(FeedView()->CancelButton());
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kFeed) == nullptr; }));
}

// A cell clicked once, so that its editor opens with nothing typed, then the fat tab clicked: the
// editor ends in its own cell, none is drawn on the fat tab, and the hay keeps its lipolysis rate
// through OK.
TEST_F(FeedOnScreen, AnEditorOpenWhenAnotherTabIsClickedStaysWithItsOwnCell) {
    ASSERT_NO_FATAL_FAILURE(OpenRation());
    GridView* rationGrid = RationGrid();
    ASSERT_NE(rationGrid, nullptr);
    constexpr int kHay = 3;
    ASSERT_EQ(g::RationBank.Feeds(kHay).Name, "Grass hay, mid-maturity");
    const FeedValues before = g::RationBank.Values(kHay);

    struct Case {
        const char* tab;
        int row, col;  // ADF and CP, % of DM
    };
    for (const Case& c : {Case{"carb", 1, 2}, Case{"protein", 1, 1}}) {
        SCOPED_TRACE(c.tab);
        ASSERT_NE(OpenView("feed", winkey::kFeed), nullptr);
        auto* form = g::Forms.Find<FeedForm>(winkey::kFeed);
        ASSERT_NE(form, nullptr);
        onscreen::Click(rationGrid, CellCentre(rationGrid, kHay, 1));
        ASSERT_TRUE(onscreen::WaitFor([&] { return form->PassFeedIndx() == kHay; }));
        ASSERT_NO_FATAL_FAILURE(ClickTab(*form, c.tab));
        GridView* tab = FeedView()->TabGrid();
        const std::string shown = form->vsgFeed[1].TextMatrix(c.row, c.col);
        onscreen::Click(tab, CellCentre(tab, c.row, c.col));
        if (!form->vsgFeed[1].IsEditing()) onscreen::Click(tab, CellCentre(tab, c.row, c.col));
        ASSERT_TRUE(form->vsgFeed[1].IsEditing()) << "no editor opened";
        ASSERT_TRUE(onscreen::WaitFor([&] { return tab->Editor() && tab->Editor()->isVisible(); }));
        onscreen::Shot(std::string("1-") + c.tab + "-editor-open");

        ASSERT_NO_FATAL_FAILURE(ClickTab(*form, "fat"));
        ASSERT_TRUE(onscreen::CaughtUp());
        onscreen::Shot(std::string("2-fat-after-") + c.tab);
        EXPECT_FALSE(form->vsgFeed[1].IsEditing());
        EXPECT_TRUE(!tab->Editor() || !tab->Editor()->isVisible()) << "an editor is drawn on the fat tab";
        EXPECT_EQ(form->vsgFeed[1].TextMatrix(1, 5), FormatNumber(before.LipolysisRate, "0.000"));
        EXPECT_NE(form->vsgFeed[1].TextMatrix(1, 5), shown);
        EXPECT_FALSE(form->EditsPending());

        onscreen::Click(FeedView()->OkButton());
        ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kFeed) == nullptr; }));
        EXPECT_EQ(std::memcmp(&g::RationBank.Values(kHay), &before, sizeof(FeedValues)), 0)
            << "the hay's lipolysis rate is " << g::RationBank.Values(kHay).LipolysisRate;
    }
}
