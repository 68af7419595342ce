// Clicks and drags in the lists of feeds on the screen: a click on a feed whose row shows chosen
// makes the clicked cell current and takes what is typed next, and the first drag from a feed table
// brings the feed into the ration without opening an editor.
#include "feeds/feed_form.h"
#include "feeds/qt/feed_window.h"
#include "inputs/ration_form.h"
#include "model/model_runs.h"
#include "onscreen_program.h"
#include "onscreen_ration.h"
#include "platform/text.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"

class GridClicksOnScreen : public OnScreen {
protected:
    RationForm* Ration() const { return dynamic_cast<RationForm*>(g::Forms.Find(winkey::kRation)); }
    GridView* RationGrid() const { return ViewOfGrid(Shown(winkey::kRation), &Ration()->vsgRation[0]); }
};

TEST_F(GridClicksOnScreen, AfterTheFeedWindowsCancelAClickOnTheAmountTakesTheAmountTyped) {
    ASSERT_NO_FATAL_FAILURE(NewSession());
    g::CurrentSession.Metric = kYes;
    g::CurrentSession.AsFed = kYes;
    ASSERT_NO_FATAL_FAILURE(onscreen::Fill(g::RationBank, fixtures::LactatingCowRation()));
    DoCalc(g::RationBank);
    g::Forms.BroadcastRefresh(winkey::kMain);
    ASSERT_TRUE(onscreen::CaughtUp());
    GridView* ration = RationGrid();
    ASSERT_NE(ration, nullptr);
    const Grid& grid = Ration()->vsgRation[0];
    const std::string name = g::RationBank.Feeds(3).Name;
    const std::string shownName = grid.TextMatrix(3, 1);

    // The third feed in the feed window, its name clicked again in the ration (which shows its row
    // chosen), then the feed window's Cancel.
    onscreen::Click(ration, CellCentre(ration, 3, 1));
    ASSERT_NE(OpenView("feed", winkey::kFeed), nullptr) << "the Feed view does not show the feed window";
    auto* feedView = dynamic_cast<FeedWindowView*>(Shown(winkey::kFeed));
    ASSERT_NE(feedView, nullptr);
    auto* feed = g::Forms.Find<FeedForm>(winkey::kFeed);
    ASSERT_TRUE(onscreen::WaitFor([&] { return feed->PassFeedIndx() == 3; }));
    onscreen::Click(ration, CellCentre(ration, 3, 1));
    onscreen::Shot("1-feed-window");
    onscreen::Click(feedView->CancelButton());
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kFeed) == nullptr; }));
    onscreen::Shot("2-after-cancel");
    ASSERT_TRUE(grid.IsCellPainted(3, 2)) << "the third feed's row does not show chosen";
    ASSERT_EQ(grid.Col(), 1);

    onscreen::Click(ration, CellCentre(ration, 3, 2));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2) << "the click on the amount left the name current";
    onscreen::Type("5");
    onscreen::Key("Return");
    onscreen::Shot("3-amount-typed");
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).WeightFed, 5) << "the amount typed was not taken";
    EXPECT_EQ(g::RationBank.Feeds(3).Name, name) << "the amount typed renamed the feed";
    EXPECT_EQ(grid.TextMatrix(3, 1), shownName);
}

// The feed tables open on a library feedbank with its first feed's name current; the first press
// there, dragged onto the ration, brings that feed into the ration and opens no editor.
TEST_F(GridClicksOnScreen, TheFirstDragFromAFeedTableReachesTheRation) {
    ASSERT_NO_FATAL_FAILURE(NewSession());
    onscreen::ChooseFromMenuBar(window, {"View", "Current View", "Feed Dictionaries"});
    auto* tables = dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables));
    ASSERT_TRUE(onscreen::WaitFor([&] {
        tables = dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables));
        return tables && tables->PassViewKey() == TablesForm::kDict && Shown(winkey::kTables);
    })) << "the feed tables did not open";
    auto* view = dynamic_cast<TablesWindowView*>(Shown(winkey::kTables));
    ASSERT_NE(view, nullptr);
    // The library's first feedbank of feeds, chosen in the feed set box's list.
    QComboBox* combo = view->Combo();
    int item = 1;
    while (item + 1 < combo->count() && g::Feedbanks(tables->ComboFeedSets[size_t(item)]).NumberFeeds < 2)
        ++item;
    const int16_t library = tables->ComboFeedSets[size_t(item)];
    onscreen::Click(combo, QPoint(combo->width() - 8, combo->height() / 2));
    ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(combo) != nullptr; }))
        << "the list did not open";
    ASSERT_TRUE(onscreen::Painted());
    QAbstractItemView* list = combo->view();
    onscreen::Click(list->viewport(), list->visualRect(list->model()->index(item, 0)).center());
    ASSERT_TRUE(onscreen::WaitFor([&] { return tables->ShownFeedBank == library; }))
        << "the feedbank is not shown";
    ASSERT_TRUE(onscreen::CaughtUp());
    const Grid& table = tables->vsgTab[1];
    ASSERT_EQ(table.Row(), 1);
    ASSERT_EQ(table.Col(), 1);
    const std::string feed = g::Feedbanks(library).Feeds(1).Name;
    const std::string shownName = table.TextMatrix(1, 1);
    onscreen::Shot("1-feed-table");

    // Pressed on the first feed's name, moved in steps onto the ration's blank row, released: the
    // drag's loop runs until the button comes up, so the gesture is one run of the tool.
    GridView* from = view->TableGrid();
    GridView* ration = RationGrid();
    ASSERT_NE(ration, nullptr);
    const int before = g::RationBank.NumberFeeds;
    const QPoint a = from->mapToGlobal(CellCentre(from, 1, 1));
    const QPoint b = ration->mapToGlobal(CellCentre(ration, before + 1, 1));
    onscreen::Xdo({"mousemove", "--sync", QString::number(a.x()), QString::number(a.y())});
    QStringList gesture{"mousedown", "1", "sleep", "0.3"};
    for (int step = 1; step <= 8; ++step) {
        const QPoint p = a + (b - a) * step / 8;
        gesture += {"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.15"};
    }
    gesture += {"sleep", "0.3", "mouseup", "1"};
    onscreen::Xdo(gesture);
    onscreen::Shot("2-dragged");
    EXPECT_FALSE(table.IsEditing()) << "the press opened the name editor";
    EXPECT_EQ(table.TextMatrix(1, 1), shownName);
    ASSERT_EQ(g::RationBank.NumberFeeds, before + 1) << "the first drag did not reach the ration";
    EXPECT_EQ(g::RationBank.Feeds(before + 1).Name, feed);
}
