// The feed-update window on screen, offscreen: the program started as main.cpp starts it, an old
// session's ration handed to the window through the readers' seam, which waits modally over the main
// window while the user keeps the values and presses OK, and the close box as Cancel. A picture of
// the differences is kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "documents/feed_update_window.h"
#include "feeds/qt/upd_feeds_window.h"
#include "feeds/upd_feeds_form.h"
#include "input_view_support.h"
#include "platform/settings_store.h"
#include "ration_test_support.h"
#include "records/globals.h"
#include "shell/window_registry.h"
#include "store/session_lifecycle.h"

namespace {

class UpdFeedsOnScreen : public inputview::ProgramOnScreen<MemorySettings> {
protected:
    UpdFeedsOnScreen() : ProgramOnScreen(inputview::GridMeasures::Estimated) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        QApplication::processEvents();
        rationtest::StartLactatingCowSession("Holstein group 2");
        QApplication::processEvents();
    }

    // The ration's first feeds as a reader of an old file hands them over, with values of their own.
    static FeedBank OldRation() {
        FeedBank record;
        record.FBType = "RA";
        record.Name = "Holstein group 2";
        record.ResizeFeeds(3);
        for (int i = 1; i <= 3; ++i) {
            record.Feeds(i) = g::RationBank.Feeds(i);
            record.Feeds(i).rowID = 0;
            record.Values(i) = g::RationBank.Values(i);
            record.Values(i).CP += 1.5f;
            record.Values(i).NDF -= 2;
            record.Values(i).TFAdm = 0;
        }
        return record;
    }

    // The user's part runs on the window once it waits.
    FeedUpdateAnswer Update(FeedBank& record, const std::function<void(UpdFeedsDialog&)>& user) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<UpdFeedsDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            user(*dialog);
        });
        const FeedUpdateAnswer answer = frmUpdFeeds().UpdateFeeds({"RA", 0, record});
        EXPECT_TRUE(seen) << "the window did not wait modally";
        EXPECT_EQ(g::Forms.Find("updfeeds"), nullptr) << "the window closed";
        return answer;
    }
};

TEST_F(UpdFeedsOnScreen, TheWindowWaitsOverTheMainWindowUntilOK) {
    FeedBank record = OldRation();
    const std::string rightPane = g::frmMain.ChildOnRight;
    ASSERT_TRUE(frmUpdFeeds().CanUpdate());
    const FeedUpdateAnswer answer = Update(record, [&](UpdFeedsDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        EXPECT_FALSE(dialog.KeepButton()->text().isEmpty());
        EXPECT_TRUE(dialog.KeepButton()->font().bold());
        EXPECT_FALSE(dialog.Picker()->isVisible());
        for (QWidget* w :
             {static_cast<QWidget*>(dialog.Header()), static_cast<QWidget*>(dialog.Compare()),
              static_cast<QWidget*>(dialog.OkButton()), static_cast<QWidget*>(dialog.CancelButton()),
              static_cast<QWidget*>(dialog.KeepButton()), static_cast<QWidget*>(dialog.ToggleButton())})
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->metaObject()->className();
        EXPECT_LE(dialog.Header()->geometry().bottom(), dialog.Compare()->geometry().top());
        EXPECT_EQ(g::frmMain.ChildOnRight, "updfeeds");

        // Only the rows that differ, and a picture of them.
        QTest::mouseClick(dialog.ToggleButton(), Qt::LeftButton);
        QApplication::processEvents();
        const Grid& compare = dialog.Compare()->Model();
        EXPECT_FALSE(compare.RowHidden(13)) << "CP differs";
        EXPECT_TRUE(compare.RowHidden(1)) << "the concentrate share does not";
        const QString picture = QString::fromStdString(inputview::PictureFolder() + "updfeeds-window.png");
        EXPECT_TRUE(dialog.grab().save(picture));

        // The file-feed cell opens the picker under it; a pick closes it again.
        Grid& head = dialog.Header()->Model();
        head.Select(2, 2);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.Picker()->isVisible());
        EXPECT_EQ(dialog.Picker()->Model().Rows(), 3);
        EXPECT_GE(dialog.Picker()->geometry().top(), dialog.Header()->geometry().top());
        QTest::keyClick(dialog.Picker()->viewport(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(dialog.Picker()->isVisible());

        ui.AnswerMsgBox(ui::AnswerOK);  // every feed done
        for (int i = 0; i < 3; ++i) QTest::mouseClick(dialog.KeepButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(answer, kFeedsUpdated);
    EXPECT_EQ(record.Values(1).CP, g::RationBank.Values(1).CP) << "the library's value";
    EXPECT_EQ(g::frmMain.ChildOnRight, rightPane) << "the right pane's key back";
}

TEST_F(UpdFeedsOnScreen, TheCloseBoxIsCancel) {
    FeedBank record = OldRation();
    const FeedBank read = record;
    EXPECT_EQ(Update(record, [](UpdFeedsDialog& dialog) { dialog.reject(); }), kUpdateCancelled);
    EXPECT_EQ(record.Values(2).CP, read.Values(2).CP);
    EXPECT_EQ(record.Feeds(2).rowID, 0);
}

}  // namespace
