// The tables window's widget on screen (offscreen): the results view in the right pane with one
// tab per report, a tab click and a view click in the head grid reaching the form, and a widget
// that outlives its form left safe.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "inputs/qt/ration_window.h"
#include "reports/report_framework.h"
#include "tables/qt/options_dialog.h"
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
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(), Form()->Results().BuildReportCaption());
    // The ration window holds the left pane, the results the right.
    const RationWindowView* ration = main->findChild<RationWindowView*>();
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

// The third button on the batch-mix sheet opens the rounding dialog modally on the first selected
// row's code; the user's choice reaches the selected rows through OK, and the close box changes
// nothing.
TEST_F(ResultsOnScreen, TheRoundingDialogRoundsTheSelectedSheetRows) {
    BatchSheet& sheet = g::BatchMixSheet;
    sheet.Count = 2;
    sheet.Entries.ReDim(0, 2);
    for (int i = 1; i <= 2; ++i) {
        sheet.Entries(i) = {g::RationBank.Feeds(i).Name, -20, 100.0f * float(i), static_cast<int16_t>(i)};
    }
    View()->TabStrip()->setCurrentIndex(Index("batchmix") - 1);
    QApplication::processEvents();
    Grid& table = Form()->vsgTab[1];
    ASSERT_GT(table.Rows(), 2);
    table.SetIsSelected(1, true);

    struct Seen {
        bool nearest = false;
        std::string unit;
    } seen;
    const auto answer = [&seen](bool ok) {
        QTimer::singleShot(0, [&seen, ok] {
            auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen.nearest = dialog->Option(1)->isChecked();
            seen.unit = dialog->Units()->currentText().toStdString();
            if (ok) {
                dialog->Units()->setCurrentIndex(6);
                dialog->OkButton()->click();
            } else {
                dialog->reject();
            }
        });
    };

    answer(false);
    View()->Button(2)->click();
    EXPECT_TRUE(seen.nearest) << "the row's code -20 is a unit of the list";
    EXPECT_EQ(seen.unit, "100");
    EXPECT_EQ(sheet.Entries(1).Decimals, -20);
    EXPECT_EQ(g::Forms.Find(winkey::kOptions), nullptr);

    answer(true);
    table.SetIsSelected(1, true);
    View()->Button(2)->click();
    EXPECT_EQ(sheet.Entries(1).Decimals, 20) << "\".01\" is code 20";
    EXPECT_EQ(sheet.Entries(2).Decimals, -20) << "not selected";
    EXPECT_EQ(g::Forms.Find(winkey::kOptions), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same widget serves the feed tables: the feed set box at the left of the top row, OK and
// Cancel at its right, the ration's feeds in the table.
TEST_F(ResultsOnScreen, TheFeedTablesShowTheFeedSetBoxAndTheRationsFeeds) {
    DoCommand(cmdkey::kDict, -1);
    QApplication::processEvents();
    TablesWindowView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Form()->PassViewKey(), "dict");
    EXPECT_TRUE(view->Combo()->isVisible());
    EXPECT_EQ(view->Combo()->currentText().toStdString(), Form()->ComboText);
    EXPECT_TRUE(view->Button(0)->isVisible());
    EXPECT_TRUE(view->Button(1)->isVisible());
    EXPECT_LT(view->Combo()->geometry().right(), view->Button(0)->geometry().left());
    EXPECT_LT(view->Combo()->geometry().bottom(), view->TabStrip()->geometry().top() + 1);
    EXPECT_TRUE(view->TableGrid()->isVisible());
    EXPECT_GT(view->TableGrid()->height(), view->height() / 2);
    EXPECT_GT(Form()->vsgTab[1].Rows(), g::RationBank.NumberFeeds);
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
