// The feedbank and mix window on screen, offscreen: the program started as main.cpp starts it, a
// session with a lactating cow's ration, the window over the ration window in the left pane for a
// feedbank and for a mix, its total box typed into and its close box pressed. Pictures are kept for
// a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "feeds/copy_feed_form.h"
#include "feeds/qt/copy_feed_window.h"
#include "input_view_support.h"
#include "inputs/qt/ration_window.h"
#include "model/feed_lists.h"
#include "platform/settings_store.h"
#include "ration_test_support.h"
#include "records/globals.h"
#include "shell/window_registry.h"
#include "store/feed_library_records.h"
#include "store/session_lifecycle.h"
#include "user_records.h"

namespace {

// These tests open the copy-feed window on a feedbank and on a mix inside the whole running
// program, and check what the user sees and what reaches the records. Setup starts a lactating cow
// session, whose ration window the tests expect back in the left pane. Each test adds a record,
// passes its index to Open and works on the view returned. Events are processed after each step
// that changes windows, so that the checks read the settled screen.
class CopyFeedOnScreen : public inputview::ProgramOnScreen<MemorySettings> {
protected:
    CopyFeedOnScreen() : ProgramOnScreen(inputview::GridMeasures::Estimated) {}

    void SetUp() override {
        // A fatal failure in a called function ends only that function, so the macro is needed to
        // stop here before a session is started on a half-built program.
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        QApplication::processEvents();
        rationtest::StartLactatingCowSession("Holstein group 2");
        QApplication::processEvents();
    }

    static int16_t AddRecord(const std::string& type, const std::string& name,
                             const std::vector<std::pair<std::string, float>>& feeds) {
        return feedstest::AddUserRecord(type, name, feeds);
    }

    // The index is the record's position in g::Feedbanks and is set before the form is shown. The
    // answer is null when the main window has no view of this type for the form, so callers assert
    // it first.
    CopyFeedWindowView* Open(int16_t index) {
        auto& form = g::Forms.Load<CopyFeedForm>("copyfeed");
        form.SetPassFBIndx(index);
        g::Forms.Show(form);
        QApplication::processEvents();
        return dynamic_cast<CopyFeedWindowView*>(main->ViewOf(form));
    }
    // Find answers null for a form that is not loaded, so the ration window must still be
    // registered when this is called.
    QWidget* RationView() { return main->ViewOf(*g::Forms.Find("ration")); }
};

TEST_F(CopyFeedOnScreen, AFeedbankCoversTheRationWindowUntilItCloses) {
    const int16_t k = AddRecord("FB", "Grains and Minerals",
                                {{"Corn grain, ground", 0}, {"Soybean meal, 48% CP", 0}, {"Limestone", 0}});
    CopyFeedWindowView* view = Open(k);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(RationView()->isVisible()) << "the ration window is underneath";
    EXPECT_FALSE(view->Frame()->isVisible()) << "a feedbank has no mix frame";
    // With the mix frame hidden the grid starts right under the caption bar: a bar 24 pixels high
    // fills rows 0 to 23, and the grid's top is 24.
    EXPECT_EQ(view->FeedGrid()->geometry().top(), view->CaptionLabel()->parentWidget()->height());
    ASSERT_TRUE(main->grab().save(QString::fromStdString(inputview::PictureFolder() + "feedbank-window.png")));

    // No object name is given, so this takes the first tool button found in the view, which must
    // be the close box.
    QToolButton* close = view->findChild<QToolButton*>();
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g::Forms.Find("copyfeed"), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
    EXPECT_TRUE(RationView()->isVisible()) << "the ration window shows again";
}

TEST_F(CopyFeedOnScreen, AMixShowsItsFrameAndTakesATypedTotal) {
    const int16_t k = AddRecord("MX", "Lactation Concentrate",
                                {{"Corn grain, ground", 6}, {"Soybean meal, 48% CP", 3}, {"Limestone", 1}});
    CopyFeedWindowView* view = Open(k);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->Frame()->isVisible());
    // The total is the sum of the amounts added above, 6 + 3 + 1 = 10, shown with three decimals.
    EXPECT_EQ(view->TotalBox()->text(), "10.000");
    EXPECT_EQ(view->PercentBox()->text(), "100.000");
    EXPECT_FALSE(view->PercentBox()->isEnabled());
    EXPECT_EQ(view->UnitLabel()->text(), "kg");
    EXPECT_FALSE(view->ExportButton()->text().isEmpty());
    EXPECT_TRUE(view->TotalBox()->alignment() & Qt::AlignRight);
    // Nothing of the frame lies outside it, nor the frame below the window.
    for (QWidget* child : {static_cast<QWidget*>(view->TotalBox()), static_cast<QWidget*>(view->UnitLabel()),
                           static_cast<QWidget*>(view->PercentBox()), static_cast<QWidget*>(view->PercentLabel()),
                           static_cast<QWidget*>(view->ExportButton())})
        EXPECT_TRUE(view->Frame()->rect().contains(child->geometry())) << child->metaObject()->className();
    EXPECT_LE(view->Frame()->geometry().bottom(), view->height());
    ASSERT_TRUE(main->grab().save(QString::fromStdString(inputview::PictureFolder() + "mix-window.png")));

    view->TotalBox()->setFocus();
    // Selecting the old text makes the typed digits replace "10.000" instead of joining it.
    view->TotalBox()->selectAll();
    QTest::keyClicks(view->TotalBox(), "20");
    QTest::keyClick(view->TotalBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(view->TotalBox()->text(), "20.000");
    // Doubling the total from 10 to 20 doubles each share, so the first feed goes from 6 to 12.
    EXPECT_FLOAT_EQ(g::Feedbanks(k).Values(1).WeightFed, 12.0f);
}

}  // namespace
