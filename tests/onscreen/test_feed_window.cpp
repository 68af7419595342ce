// The feed window on the screen: a lactating cow's ration of ten feeds, the Feed view from the
// toolbar on its first tab and on the quick entry, and a mix in the left pane with the feed window
// following its current row. Pictures of each step are kept for a look.
#include <QTabBar>

#include "feeds/copy_feed_form.h"
#include "feeds/feed_form.h"
#include "feeds/qt/feed_window.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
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

    QTabBar* tabs = view->Tabs();
    int qe = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == "qe") qe = i;
    ASSERT_GE(qe, 0);
    onscreen::Click(tabs, tabs->tabRect(qe).center());
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->CurrentTabKey == "qe"; }));
    ASSERT_TRUE(onscreen::CaughtUp());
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
    auto& list = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
    list.SetPassFBIndx(k);
    g::Forms.Show(list);
    ASSERT_TRUE(onscreen::Painted());
    GridView* grid = ViewOfGrid(Shown(winkey::kCopyFeed), &list.vsgCopyFeed);
    ASSERT_NE(grid, nullptr);
    onscreen::Click(grid, CellCentre(grid, 2, 1));
    auto* form = g::Forms.Find<FeedForm>(winkey::kFeed);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->PassFeedIndx() == 2 && form->LoadedFBIndx() == k; }));
    EXPECT_EQ(form->vsgFeed[0].TextMatrix(1, 0), "Soybean meal, 48% CP");
    onscreen::Shot("1-mix-and-feed");
    ExpectNothingCut(FeedView());
}
