// The tables window's widget on screen (offscreen): the results view in the right pane with one
// tab per report, a tab click and a view click in the head grid reaching the form, and a widget
// that outlives its form left safe.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "inputs/qt/ration_window.h"
#include "reports/report_framework.h"
#include "reports/report_state.h"
#include "tables_view_support.h"

namespace {

using tablesview::ResultsOnScreen;

// The report built afresh from the results held now, as tab text.
std::string FreshBuild(int16_t index) {
    Grid table, head;
    ShowReportInTab(index, table, head);
    g::RptGrid = g::RptHeadGrid = nullptr;
    return table.TabText(true);
}

TEST_F(ResultsOnScreen, TheResultsShowOneTabPerReportBesideTheRation) {
    TablesWindowView* view = View();
    QTabBar* tabs = view->TabStrip();
    ASSERT_EQ(tabs->count(), g::ReportDefs.UBound());
    // "Energy & Protein" shows its ampersand rather than a shortcut.
    for (int i = 1; i <= g::ReportDefs.UBound(); ++i)
        EXPECT_EQ(tabs->tabText(i - 1).replace("&&", "&").toStdString(), g::ReportDefs(i).tab);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->StatusLine()->isVisible()) << "the summary has no hints";
    EXPECT_FALSE(view->HeadGrid()->isVisible());
    EXPECT_TRUE(view->TableGrid()->isVisible());
    EXPECT_GT(view->TableGrid()->height(), view->height() / 2)
        << view->width() << "x" << view->height() << " table " << Form()->TableGridRect.Width << "x"
        << Form()->TableGridRect.Height << " client " << Form()->ClientRect.Width << "x" << Form()->ClientRect.Height
        << " strip " << Form()->TabStripRect.Height;
    EXPECT_LE(view->TableGrid()->geometry().bottom(), view->height());
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(), Form()->BuildReportCaption());
    // The ration window holds the left pane, the results the right.
    const RationWidget* ration = main->findChild<RationWidget*>();
    ASSERT_NE(ration, nullptr);
    EXPECT_TRUE(ration->isVisible());
    EXPECT_LT(ration->mapTo(main, QPoint(0, 0)).x(), view->mapTo(main, QPoint(0, 0)).x());
    EXPECT_EQ(Form()->vsgTab[1].TabText(true), FreshBuild(1));
}

TEST_F(ResultsOnScreen, ATabClickBuildsThatReportOnce) {
    TablesForm* form = Form();
    const int builds = form->ReportBuilds;
    const int16_t mep = Index("mep");
    View()->TabStrip()->setCurrentIndex(mep - 1);
    EXPECT_EQ(form->PassTabKey(), "mep");
    EXPECT_EQ(form->ReportBuilds, builds + 1);
    EXPECT_EQ(form->vsgTab[1].TabText(true), FreshBuild(mep));
    // The sheets show their buttons and hints.
    View()->TabStrip()->setCurrentIndex(Index("batchmix") - 1);
    QApplication::processEvents();
    EXPECT_TRUE(View()->Button(1)->isVisible());
    EXPECT_TRUE(View()->Button(2)->isVisible());
    EXPECT_FALSE(View()->Button(0)->isVisible());
    EXPECT_TRUE(View()->StatusLine()->isVisible());
    EXPECT_EQ(View()->Button(2)->text().toStdString(), form->Texts.Fra0);
}

TEST_F(ResultsOnScreen, AClickOnAViewOfTheHeadGridSwitchesTheReport) {
    const int16_t pools = Index("protpools");
    View()->TabStrip()->setCurrentIndex(pools - 1);
    QApplication::processEvents();
    GridView* head = View()->HeadGrid();
    ASSERT_TRUE(head->isVisible());
    ASSERT_EQ(g::ReportDefs(pools).view, 0);
    const std::string before = Form()->vsgTab[1].TabText(true);

    QTest::mouseClick(head->viewport(), Qt::LeftButton, Qt::NoModifier, head->CellRect(0, 2).center());

    EXPECT_EQ(g::ReportDefs(pools).view, 2);
    EXPECT_EQ(Form()->vsgTab[0].CellChecked(0, 2), CheckChecked);
    EXPECT_NE(Form()->vsgTab[1].TabText(true), before);
    EXPECT_EQ(Form()->vsgTab[1].TabText(true), FreshBuild(pools));
}

TEST_F(ResultsOnScreen, AWidgetWhoseFormWentFirstIsLeftSafe) {
    QPointer<TablesWindowView> view = View();
    TablesForm* form = Form();
    // The form goes while its widget is still there (the widget is deleted later).
    ASSERT_TRUE(g::Forms.Unload(*form, CloseReason::Code));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->TableGrid(), nullptr);
    EXPECT_EQ(view->HeadGrid(), nullptr);
    view->resize(view->width() - 40, view->height() - 40);
    view->FormChanged();
    view->TabStrip()->setCurrentIndex(3);
    view->Button(0)->click();
    view->Button(2)->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);
}

}  // namespace
