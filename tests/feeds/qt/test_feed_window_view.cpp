// The feed window on screen, offscreen: the program started as main.cpp starts it, a session with a
// lactating cow's ration, the Feed view asked for, its tabs clicked, its buttons and grids where the
// form puts them and clear of each other, its Cancel, and the status line following the cell of the
// tab shown. Pictures are kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "feeds/feed_form.h"
#include "feeds/qt/feed_window.h"
#include "input_view_support.h"
#include "platform/settings_store.h"
#include "ration_test_support.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/command_table.h"
#include "shell/window_registry.h"

namespace {

class FeedOnScreen : public inputview::ProgramOnScreen<MemorySettings> {
protected:
    FeedOnScreen() : ProgramOnScreen(inputview::GridMeasures::Estimated) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        InstallCommandDispatcher();
        QApplication::processEvents();
        rationtest::StartLactatingCowSession("Holstein group 2");
        QApplication::processEvents();
    }

    // The Feed view asked for, with room for both panes as on a screen.
    void OpenFeedView() {
        main->resize(1400, 900);
        QApplication::processEvents();
        DoCommand(cmdkey::kFeed, -1);
        QApplication::processEvents();
        form = g::Forms.Find<FeedForm>(winkey::kFeed);
        ASSERT_TRUE(form);
        view = dynamic_cast<FeedWindowView*>(main->ViewOf(*form));
        ASSERT_TRUE(view);
    }

    static QRect InWindow(QWidget* window, QWidget* child) {
        return child->geometry().translated(child->parentWidget()->mapTo(window, QPoint()));
    }

    FeedForm* form = nullptr;
    FeedWindowView* view = nullptr;
};

TEST_F(FeedOnScreen, TheFeedViewShowsItsGridsTabsAndButtonsAndCancelHandsThePaneBack) {
    ASSERT_NO_FATAL_FAILURE(OpenFeedView());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(), form->Texts.Caption);
    EXPECT_EQ(view->OkButton()->text().toStdString(), form->Texts.Cmd0);
    EXPECT_EQ(view->CancelButton()->toolTip().toStdString(), form->Texts.TT1);
    ASSERT_EQ(view->Tabs()->count(), 6);
    EXPECT_EQ(view->Tabs()->currentIndex(), 0);
    // A caption's "&" shows as itself.
    EXPECT_EQ(view->Tabs()->tabText(0).replace("&&", "&").toStdString(), form->Tabs[0].Caption);

    // The header grid stops before the buttons, the tab grid lies below the tab strip, and all lie
    // inside the window.
    const QRect header = InWindow(view, view->HeaderGrid());
    const QRect tabs = InWindow(view, view->Tabs());
    const QRect tabGrid = InWindow(view, view->TabGrid());
    EXPECT_LT(header.right(), InWindow(view, view->OkButton()).left());
    EXPECT_GT(tabs.top(), InWindow(view, view->CancelButton()).bottom());
    EXPECT_GE(tabGrid.top(), tabs.bottom());
    for (const QRect& r : {header, tabs, tabGrid}) EXPECT_TRUE(view->rect().contains(r));
    EXPECT_EQ(view->HeaderGrid()->Model().TextMatrix(1, 0), g::RationBank.Feeds(1).Name);
    ASSERT_TRUE(main->grab().save(QString::fromStdString(inputview::PictureFolder() + "feed-window-carb.png")));
    ASSERT_TRUE(view->grab().save(QString::fromStdString(inputview::PictureFolder() + "feed-window-alone.png")));

    QTest::mouseClick(view->Tabs(), Qt::LeftButton, {}, view->Tabs()->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(form->CurrentTabKey, "protein");
    EXPECT_EQ(&view->TabGrid()->Model(), &form->vsgFeed[1]);
    ASSERT_TRUE(main->grab().save(QString::fromStdString(inputview::PictureFolder() + "feed-window-protein.png")));

    // The ration's selection moves the window to another feed.
    g::Forms.Find<RationForm>("ration")->vsgRation[0].Select(3, 1);
    QApplication::processEvents();
    EXPECT_EQ(form->PassFeedIndx(), 3);
    EXPECT_EQ(view->HeaderGrid()->Model().TextMatrix(1, 0), g::RationBank.Feeds(3).Name);

    QTest::mouseClick(view->CancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g::Forms.Find(winkey::kFeed), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kTables);
}

// A cell clicked on one tab, then another tab: the status line shows the hint of the new tab's
// current cell, not the old tab's, though the two cells stand at the same place.
TEST_F(FeedOnScreen, TheStatusLineFollowsTheCellOfTheTabShown) {
    ASSERT_NO_FATAL_FAILURE(OpenFeedView());
    const auto tabAt = [&](const std::string& key) {
        for (int i = 0; i < view->Tabs()->count(); ++i)
            if (view->Tabs()->tabData(i).toString().toStdString() == key) return i;
        return -1;
    };
    const auto clickTab = [&](const std::string& key) {
        QTest::mouseClick(view->Tabs(), Qt::LeftButton, {}, view->Tabs()->tabRect(tabAt(key)).center());
        QApplication::processEvents();
        ASSERT_EQ(form->CurrentTabKey, key);
    };
    ASSERT_NO_FATAL_FAILURE(clickTab("protein"));
    // Crude protein, % of DM: the first value cell of the tab.
    GridView* grid = view->TabGrid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 1).center());
    QApplication::processEvents();
    const std::string protein = FeedCellHint(form->vsgFeed[1], 1, 1);
    ASSERT_FALSE(protein.empty());
    EXPECT_EQ(view->StatusPanel()->text().toStdString(), protein);

    // The fat tab starts on its own first value cell, the lipolysis rate (its first row opens with
    // headings), and shows its hint.
    ASSERT_NO_FATAL_FAILURE(clickTab("fat"));
    const Grid& fat = form->vsgFeed[1];
    ASSERT_EQ(fat.Row(), 1);
    ASSERT_EQ(fat.Col(), 5);
    EXPECT_EQ(view->StatusPanel()->text().toStdString(), FeedCellHint(fat, 1, 5));
    EXPECT_FALSE(view->StatusPanel()->text().isEmpty());
    EXPECT_NE(view->StatusPanel()->text().toStdString(), protein);
    ASSERT_TRUE(main->grab().save(QString::fromStdString(inputview::PictureFolder() + "feed-window-fat-hint.png")));

    // A cell clicked there shows its own hint.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 1).center());
    QApplication::processEvents();
    EXPECT_EQ(view->StatusPanel()->text().toStdString(), FeedCellHint(fat, 2, 1));
    EXPECT_FALSE(view->StatusPanel()->text().isEmpty());
    ASSERT_TRUE(main->grab().save(QString::fromStdString(inputview::PictureFolder() + "feed-window-fat-ee.png")));

    QTest::mouseClick(view->CancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g::Forms.Find(winkey::kFeed), nullptr);
}

}  // namespace
