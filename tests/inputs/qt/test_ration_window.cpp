// The ration window on screen, offscreen: the program started as main.cpp starts it, a session with a
// lactating cow's ration of ten library feeds, the window in the main window's left pane, typed into
// and its button pressed with the mouse and the keyboard. A picture of it is kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <filesystem>

#include "input_view_support.h"
#include "inputs/qt/ration_window.h"
#include "model/feed_lists.h"
#include "model/model_runs.h"
#include "platform/settings_store.h"
#include "ration_test_support.h"
#include "records/globals.h"
#include "shell/window_registry.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"

namespace {

// Settings in memory, and the grids measured by the estimate.
class RationOnScreen : public inputview::ProgramOnScreen<MemorySettings> {
protected:
    RationOnScreen() : ProgramOnScreen(inputview::GridMeasures::Estimated) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        QApplication::processEvents();

        rationtest::StartLactatingCowSession("Holstein group 2");
        QApplication::processEvents();
        form = g::Forms.Find<RationForm>("ration");
        ASSERT_TRUE(form);
        widget = dynamic_cast<RationWindowView*>(main->ViewOf(*form));
        ASSERT_TRUE(widget);
    }
    // Clicks a cell of a grid view and types over it.
    static void TypeInto(GridView& view, int row, int col, const QString& text) {
        const QPoint at = view.CellRect(row, col).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QTest::keyClicks(&view, text);
        QApplication::processEvents();
        ASSERT_TRUE(view.Editor()) << "typing opens the editor";
        QTest::keyClick(view.Editor(), Qt::Key_Return);
        QApplication::processEvents();
    }

    RationForm* form = nullptr;
    RationWindowView* widget = nullptr;
};

TEST_F(RationOnScreen, ShowsALactatingCowsRationInTheLeftPaneAndKeepsAPicture) {
    ASSERT_TRUE(widget->isVisible());
    EXPECT_TRUE(main->LeftPane()->isAncestorOf(widget));
    EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
    EXPECT_EQ(widget->CaptionLabel()->text().toStdString(), "Session: Holstein group 2");
    EXPECT_EQ(widget->Frame()->title().toStdString(), "Relative Intake");
    EXPECT_EQ(widget->Button()->text().toStdString(), "Apply");
    EXPECT_FALSE(widget->Button()->isEnabled());

    // The grid above the frame, both as wide as the window; the button over the intake grid's
    // third column.
    const QRect grid = widget->RationGrid()->geometry(), frame = widget->Frame()->geometry();
    EXPECT_EQ(grid.bottom() + 1, frame.top());
    EXPECT_EQ(grid.width(), widget->width());
    EXPECT_EQ(frame.width(), widget->width());
    EXPECT_LE(frame.bottom(), widget->height());
    const QRect column = widget->IntakeGrid()->CellRect(0, 2).translated(
        widget->IntakeGrid()->viewport()->pos() + widget->IntakeGrid()->pos());
    EXPECT_NEAR(widget->Button()->geometry().left(), column.left(), 2);
    EXPECT_NEAR(widget->Button()->geometry().width(), column.width(), 2);
    // Every feed's name and amount in view.
    const Grid& model = form->vsgRation[0];
    EXPECT_EQ(model.TextMatrix(10, 1), "Trace mineral premix");
    EXPECT_EQ(model.TextMatrix(1, 2), "20.000");
    EXPECT_TRUE(widget->RationGrid()->viewport()->rect().contains(widget->RationGrid()->CellRect(11, 1)));
    EXPECT_GE(widget->RationGrid()->CellRect(7, 1).width(),
              QFontMetrics(widget->RationGrid()->font()).horizontalAdvance("Distillers dried grains w"));

    const std::string picture = inputview::PictureFolder() + "ration-window-lactating-cow.png";
    ASSERT_TRUE(main->grab().save(QString::fromStdString(picture)));
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST_F(RationOnScreen, TypingAnAmountAndPressingTheButtonChangeTheRation) {
    TypeInto(*widget->RationGrid(), 4, 2, "8.5");
    EXPECT_EQ(g::RationBank.Values(4).WeightFed, 8.5f);
    EXPECT_EQ(form->vsgRation[0].TextMatrix(4, 2), "8.500");
    const float silage = g::RationBank.Values(1).WeightFed;

    TypeInto(*widget->IntakeGrid(), 0, 0, "110");
    EXPECT_TRUE(widget->Button()->isEnabled());
    QTest::mouseClick(widget->Button(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, float(double(silage) * 1.1));
    EXPECT_EQ(widget->Button()->text().toStdString(), "Undo");
    EXPECT_TRUE(widget->Button()->isEnabled());
    QTest::mouseClick(widget->Button(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, silage);
    EXPECT_EQ(widget->Button()->text().toStdString(), "Apply");
    EXPECT_FALSE(widget->Button()->isEnabled());
}

TEST_F(RationOnScreen, ClosingTheWindowTakesItsWidgetAlongAfterTheForm) {
    QPointer<RationWindowView> view(widget);
    // The form goes at once, its widget once the event loop gets to it.
    ASSERT_TRUE(g::Forms.UnloadKey("ration"));
    EXPECT_EQ(g::frmMain.ChildOnLeft, "");
    EXPECT_FALSE(g::Forms.Find("ration"));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
    // And a window shown again starts afresh.
    g::Forms.Show("ration");
    QApplication::processEvents();
    ASSERT_TRUE(g::Forms.Find<RationForm>("ration"));
    EXPECT_EQ(g::Forms.Find<RationForm>("ration")->vsgRation[0].TextMatrix(1, 1),
              "Corn silage, well process");
}

}  // namespace
