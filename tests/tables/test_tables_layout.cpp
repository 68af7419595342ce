// Where the tables window's layout puts its controls in the inner area its widget measured: the
// top row of the constants view, the results' tab strip over the whole area, and the sheets'
// buttons stacked beside the settings row above the table.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tables_test_support.h"

namespace {

using tablestest::TablesTest;

// A 12000 x 8000 twips inner area; tabs 450 high, buttons and the status bar 360, OK needing 900.
TabMeasures Measures() {
    TabMeasures m;
    m.InnerWidth = 12000;
    m.InnerHeight = 8000;
    m.StatusHeight = 360;
    m.TabsHeight = 450;
    m.ControlHeight = 360;
    m.ButtonWidths = {900, 700, 1500};
    return m;
}

bool Inside(const TwipsRect& inner, const TwipsRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top &&
           inner.Left + inner.Width <= outer.Left + outer.Width &&
           inner.Top + inner.Height <= outer.Top + outer.Height;
}

TEST_F(TablesTest, TheConstantsViewHasItsButtonsOnTheTopRowAboveTheTabs) {
    auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
    tables.SetPassTabKey("bactgrowth");
    tables.SetPassViewKey("constants");
    tables.LayOut(Measures());
    const TwipsRect& ok = tables.cmdTab[0].Rect;
    const TwipsRect& cancel = tables.cmdTab[1].Rect;
    const TwipsRect& third = tables.cmdTab[2].Rect;
    EXPECT_EQ(cancel.Left + cancel.Width, 12000);
    EXPECT_EQ(cancel.Width, 855) << "the design width where the caption fits";
    EXPECT_EQ(ok.Width, 900) << "wider where the caption needs it";
    EXPECT_LT(ok.Left + ok.Width, cancel.Left);
    EXPECT_LT(third.Left + third.Width, ok.Left);
    EXPECT_EQ(third.Width, 2055);
    EXPECT_EQ(ok.Top, 0);
    EXPECT_EQ(tables.TabStripRect.Top, 360);
    EXPECT_EQ(tables.TabStripRect.Height, 8000 - 360 - 360) << "the top row and the status bar";
    EXPECT_EQ(tables.ClientRect.Top, 360 + 450);
    EXPECT_TRUE(Inside(tables.TableGridRect, tables.ClientRect));
}

TEST_F(TablesTest, TheResultsFillTheAreaAndTheSheetsStackTheirButtonsBesideTheSettings) {
    TablesForm& tables = OpenResults();
    tables.LayOut(Measures());
    EXPECT_EQ(tables.TabStripRect.Top, 0);
    EXPECT_EQ(tables.TabStripRect.Height, 8000) << "the summary shows no status bar";
    EXPECT_TRUE(Inside(tables.TableGridRect, tables.ClientRect));

    tables.TabClick(Index("batchmix"));
    ASSERT_TRUE(tables.HeadVisible);
    EXPECT_EQ(tables.TabStripRect.Height, 8000 - 360);
    const TwipsRect& cancel = tables.cmdTab[1].Rect;
    const TwipsRect& third = tables.cmdTab[2].Rect;
    EXPECT_EQ(cancel.Left + cancel.Width, tables.ClientRect.Width);
    EXPECT_EQ(third.Left, cancel.Left);
    EXPECT_EQ(third.Width, cancel.Width);
    EXPECT_GT(third.Top, cancel.Top);
    EXPECT_LE(tables.HeadFrameRect.Left + tables.HeadFrameRect.Width, cancel.Left);
    EXPECT_TRUE(Inside(tables.HeadGridRect, tables.HeadFrameRect));
    EXPECT_GE(tables.TableFrameRect.Top, tables.HeadFrameRect.Top + tables.HeadFrameRect.Height);
    EXPECT_TRUE(Inside(tables.TableGridRect, tables.ClientRect));
}

TEST_F(TablesTest, TheFeedSetBoxIsAsWideAsItsLongestNameAndStopsShortOfTheButtons) {
    auto& tables = g::Forms.Load<TablesForm>(TablesForm::kKey);
    tables.SetPassTabKey("protein");
    tables.SetPassViewKey("dict");
    ASSERT_TRUE(tables.ComboVisible);
    TabMeasures m = Measures();
    const int design = 1695;
    for (const auto& [needed, expected] : std::vector<std::pair<int, int>>{{1200, design}, {2800, 2800}}) {
        m.ComboWidth = needed;
        tables.LayOut(m);
        EXPECT_EQ(tables.ComboRect.Width, expected) << needed;
    }
    // A name longer than the room left of the buttons: the box stops before them.
    m.ComboWidth = 20000;
    tables.LayOut(m);
    const int firstButton = tables.cmdTab[2].Visible ? tables.cmdTab[2].Rect.Left : tables.cmdTab[0].Rect.Left;
    EXPECT_GT(tables.ComboRect.Width, design);
    EXPECT_LT(tables.ComboRect.Left + tables.ComboRect.Width, firstButton);
}

}  // namespace
