// Make Mixes on screen (offscreen): the tab strip with its two tabs around the grid of the four
// mixes, a click on a tab showing the amounts, and Cancel taking the four mixes away again.
#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
