// The dialog window's widget on screen (offscreen): Mix Ingredients beside the ration with its
// caption, buttons, instructions and hint in place, OK through the button mixing the selected
// rows, and the close box handing the right pane back to the results.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "dialog_view_support.h"
#include "inputs/qt/ration_window.h"
#include "platform/twips.h"

namespace {

using dialogview::DialogOnScreen;

// Checks the layout by comparing widget edges, then presses OK and reads the outcome from the
// global ration and mixes.
TEST_F(DialogOnScreen, MixIngredientsStandsBesideTheRationAndItsOkMixesTheSelectedRows) {
    ASSERT_NO_FATAL_FAILURE(OpenOnRationRows("ingmix", {1, 2, 3}));
    DialogWindowView* view = DialogView();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(), "Mix Ingredients");
    EXPECT_EQ(view->Button(0)->text().toStdString(), "OK");
    EXPECT_EQ(view->Button(1)->text().toStdString(), "Cancel");
    EXPECT_NE(view->CloseButton(), nullptr);
    // Mix Ingredients has no tabs, so the strip has to stay out of sight.
    EXPECT_FALSE(view->TabStrip()->isVisible());
    const RationWindowView* ration = main->findChild<RationWindowView*>();
    ASSERT_NE(ration, nullptr);
    // The two widgets can have different parents, so both edges are mapped to the main window
    // before they are compared.
    EXPECT_LE(ration->mapTo(main, QPoint(ration->width(), 0)).x(), view->mapTo(main, QPoint(0, 0)).x());
    // The buttons, the grid and the status line inside the window, one below the other.
    const QRect ok = view->Button(0)->geometry(), cancel = view->Button(1)->geometry();
    const QRect grid = view->MainGridView()->geometry();
    // QRect's right and bottom are the last pixel inside, so touching neighbours still pass the
    // strict comparison: a button over 0 to 79 beside one starting at 80 gives 79 < 80.
    EXPECT_LT(ok.right(), cancel.left());
    EXPECT_LE(cancel.right(), view->width());
    EXPECT_GE(ok.top(), view->CaptionStrip()->geometry().bottom());
    EXPECT_GT(grid.top(), ok.bottom());
    EXPECT_LE(grid.bottom(), view->StatusLine()->geometry().top());
    EXPECT_TRUE(view->StatusLine()->isVisible());
    EXPECT_EQ(view->StatusPanel()->text().toStdString(), "The name of the new ingredient mix");
    // Each instruction shown whole: its row as tall as its wrapped lines need.
    const Grid& instructions = Dialog()->vsgDialog[0];
    // Grid column widths are in twips and widget widths in pixels, hence the conversion.
    EXPECT_LE(instructions.ColWidth(0), twips::FromPixels(grid.width()));

    // Read before the click, because the new mix takes over row 1.
    const std::string first = g::RationBank.Feeds(1).Name;
    const int feeds = g::RationBank.NumberFeeds;
    // OK closes the form, so the view and grid references taken above must not be used after this;
    // the checks below look the dialog up again.
    QTest::mouseClick(view->Button(0), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    // Three lines become one, so the ration is two lines shorter.
    EXPECT_EQ(g::RationBank.NumberFeeds, feeds - 2);
    // No name was typed, so the suggested one is used.
    EXPECT_EQ(g::RationBank.Feeds(1).Name, "New Ingredient Mix");
    ASSERT_EQ(g::IngMixBanks.Count(), 1);
    EXPECT_EQ(g::IngMixBanks(1).Feeds(1).Name, first);
}

TEST_F(DialogOnScreen, TheCloseBoxOfUnmixHandsThePaneBackToTheResults) {
    ASSERT_NO_FATAL_FAILURE(OpenOnRationRows("unmix", {2}));
    DialogWindowView* view = DialogView();
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(), "UnMix Ingredients");
    // Nothing was edited, so no question is expected and no answer is queued.
    QTest::mouseClick(view->CloseButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->isVisible());
}

// Walks through the tabs by the strip's 0-based index, while the form's SelectedTab counts from 1.
TEST_F(DialogOnScreen, TheOptimiserShowsItsTabsWithTheParametersUnderTheFirstTwo) {
    ASSERT_NO_FATAL_FAILURE(OpenOnRationRows("znrptopt", {}));
    DialogWindowView* view = DialogView();
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(), "Optimizer");
    QTabBar* tabs = view->TabStrip();
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1).toStdString(), "Minerals and Vitamins");
    const GridView* parameters = view->ParameterGridView();
    // The grid's place on the opening tab, kept for comparison; the name hides the fixture's main
    // window within this test.
    const QRect main = view->MainGridView()->geometry();
    for (int tab : {0, 1}) {
        // QTabBar signals only a real change of index, so if the first tab is already current this
        // pass checks the view as it opened.
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_EQ(Dialog()->SelectedTab, tab + 1);
        ASSERT_TRUE(parameters->isVisible()) << tab;
        const QRect below = parameters->geometry();
        // The main grid's geometry is read afresh, since a tab change may lay the window out
        // again.
        EXPECT_GT(below.top(), view->MainGridView()->geometry().bottom());
        EXPECT_EQ(below.left(), main.left());
        EXPECT_LE(below.bottom(), view->StatusLine()->geometry().top());
    }
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(Dialog()->PassTabKey(), "ingredients");
    EXPECT_FALSE(parameters->isVisible());
    // With the parameter grid hidden, the main grid must grow beyond its height on the opening
    // tab.
    EXPECT_GT(view->MainGridView()->geometry().height(), main.height()) << "the table takes the room";

    // Cancel after nothing but tab changes; a prompt here would mean that switching tabs had been
    // counted as an edit.
    QTest::mouseClick(view->Button(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(ui.Log.empty()) << "tab changes are no edits";
    EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
