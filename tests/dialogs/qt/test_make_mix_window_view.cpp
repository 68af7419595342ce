// Make Mixes on screen (offscreen): the tab strip with its two tabs around the grid of the four
// mixes, a click on a tab showing the amounts, Cancel taking the four mixes away again, and the
// keys the status hint gives for naming a mix.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "dialog_view_support.h"

namespace {

using dialogview::DialogOnScreen;

TEST_F(DialogOnScreen, MakeMixesShowsItsTabsAroundTheGridAndCancelTakesItsMixesAway) {
    const int feedbanks = g::Feedbanks.UBound();
    ASSERT_NO_FATAL_FAILURE(ShareFiveFeedsOverThreeMixes({"Early lactation", "Late lactation", "Fresh cows"}));
    DialogWindowView* view = DialogView();
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(), "Make Mixes");
    QTabBar* tabs = view->TabStrip();
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Percent");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "Amount");
    const QRect grid = view->MainGridView()->geometry();
    EXPECT_GT(grid.top(), tabs->geometry().bottom());
    EXPECT_LE(grid.bottom(), view->StatusLine()->geometry().top());
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanks + 4);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(Dialog()->PassTabKey(), "amount");
    const Grid& shares = Dialog()->vsgDialog[0];
    EXPECT_FALSE(shares.RowHidden(shares.Rows() - 1)) << "the total row";
    EXPECT_EQ(shares.TextMatrix(shares.Rows() - 1, 0), "Total");

    QTest::mouseClick(view->Button(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanks);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
}

// A press on a mix's heading does nothing; the hint of the mix columns says which key leads there
// from the mix's cells, and those keys, then typing, name the mix.
TEST_F(DialogOnScreen, TheHintOfTheMixesSaysHowTheKeyboardReachesAHeading) {
    ASSERT_NO_FATAL_FAILURE(ShareFiveFeedsOverThreeMixes({"Early lactation", "Late lactation", "Fresh cows"}));
    DialogWindowView* view = DialogView();
    GridView* grid = view->MainGridView();
    const Grid& mixes = Dialog()->vsgDialog[0];
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, 4).center());
    QApplication::processEvents();
    ASSERT_EQ(mixes.Row(), 3);
    ASSERT_EQ(mixes.Col(), 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 4).center());
    QApplication::processEvents();
    EXPECT_EQ(mixes.Row(), 3) << "a press on a heading is no way there";

    const QString hint = view->StatusPanel()->text();
    ASSERT_TRUE(hint.contains("Up arrow")) << hint.toStdString();
    for (int presses = 0; presses < 3; ++presses) QTest::keyClick(grid, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(mixes.Row(), 0);
    EXPECT_EQ(mixes.Col(), 4);
    QTest::keyClicks(grid, "Dry cows");
    QApplication::processEvents();
    ASSERT_TRUE(grid->Editor()) << "typing on the heading opens its editor";
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(mixes.TextMatrix(0, 4), "Dry cows");
    EXPECT_EQ(g::Feedbanks(Dialog()->MakeMixIndexes()[3]).Name, "Dry cows");
    EXPECT_TRUE(ui.Log.empty()) << "no Invalid Number";
}

}  // namespace
