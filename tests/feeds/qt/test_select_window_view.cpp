// The check-list window on screen, offscreen: the program started as main.cpp starts it, the list
// shown modally by File, Remove Feedbank, a row ticked with the mouse, Remove and OK pressed; and
// Escape as Cancel. A picture is kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "feeds/qt/select_window.h"
#include "feeds/select_form.h"
#include "input_view_support.h"
#include "platform/settings_store.h"
#include "ration_test_support.h"
#include "records/globals.h"
#include "shell/menu_state.h"
#include "shell/window_registry.h"
#include "store/feed_library_records.h"
#include "store/select_window.h"
#include "store/session_lifecycle.h"
#include "user_records.h"

namespace {

// These tests drive the modal check list that removes the user's feedbanks or mixes, and compare
// g::Feedbanks before and after. Because showing the list blocks the caller, ShowRemoval takes the
// user's actions as a function and runs them from a timer inside the dialog's own event loop. One
// test ticks a row, presses Remove and then OK; the other ticks everything and leaves with Escape.
class SelectOnScreen : public inputview::ProgramOnScreen<MemorySettings> {
protected:
    SelectOnScreen() : ProgramOnScreen(inputview::GridMeasures::Estimated) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        QApplication::processEvents();
        g::Forms.UnloadKey("splash");
        NewSession();
        InitSessionRation();
        // The ration is put in place before its window is shown, so the window opens on the
        // lactating cow's feeds.
        rationtest::UseRation(rationtest::LactatingCowRation());
        g::Forms.Show("ration");
        QApplication::processEvents();
    }

    // Shows the list for removal; the user's part runs on the dialog once it waits. Answers the
    // list's answer.
    DialogAnswer ShowRemoval(const std::string& type, const std::function<void(SelectDialog&)>& user) {
        bool seen = false;
        // The timer is set before the list is shown, since ShowCheckList returns only once the
        // dialog has closed; a zero delay fires as soon as the dialog's event loop runs.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<SelectDialog*>(QApplication::activeModalWidget());
            // With no modal list waiting, the user's part is skipped and seen stays false, which
            // the check after the call reports.
            if (!dialog) return;
            seen = true;
            user(*dialog);
        });
        CheckListRequest request;
        request.FBType = type;
        const DialogAnswer answer = frmSelect().ShowCheckList(request);
        EXPECT_TRUE(seen) << "the list did not wait modally";
        EXPECT_EQ(g::Forms.Find("Select"), nullptr) << "the list closed";
        return answer;
    }
};

TEST_F(SelectOnScreen, ARowTickedWithTheMouseIsRemovedByRemoveAndOk) {
    const int16_t a = feedstest::AddUserRecord("FB", "Grains and Minerals", {{"Limestone", 0}});
    const int16_t b = feedstest::AddUserRecord("FB", "Forages", {{"Corn silage, well processed", 0}});
    RebuildSaveMenus("fdb");
    const DialogAnswer answer = ShowRemoval("FB", [&](SelectDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint) << "no close box";
        EXPECT_FALSE(dialog.OkButton()->text().isEmpty());
        // OK and Remove take turns: OK is open at first, a ticked row closes it and opens Remove,
        // and pressing Remove opens OK again.
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        EXPECT_FALSE(dialog.RemoveButton()->isEnabled());
        EXPECT_TRUE(dialog.CheckAllButton()->font().bold());
        // Every control inside the dialog, the list inside its frame.
        for (QWidget* w : {static_cast<QWidget*>(dialog.Frame()), static_cast<QWidget*>(dialog.CheckAllButton()),
                           static_cast<QWidget*>(dialog.RemoveButton()), static_cast<QWidget*>(dialog.OkButton()),
                           static_cast<QWidget*>(dialog.CancelButton())})
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->metaObject()->className();
        // A geometry is in its parent's coordinates, so the list is measured against the frame,
        // while the controls above are measured against the dialog.
        EXPECT_TRUE(dialog.Frame()->rect().contains(dialog.List()->geometry()));

        GridView* list = dialog.List();
        // Grid rows count from 0 and records from LBound: with a lower bound of 1, record 5 stands
        // in row 4.
        const int row = a - g::Feedbanks.LBound();
        // The row is scrolled into view first, because a mouse click needs a cell rectangle on the
        // visible part of the grid.
        list->Model().ShowCell(row, 0);
        QApplication::processEvents();
        const QRect cell = list->CellRect(row, 0);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        EXPECT_EQ(list->Model().CellChecked(row, 0), CheckChecked);
        EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        dialog.grab().save(QString::fromStdString(inputview::PictureFolder() + "remove-feedbank-list.png"));
        QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        // This click ends the dialog and lets ShowCheckList return, so it comes last.
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // Removing a moves the later record down one place: with a = 5 and b = 6 the upper bound
    // becomes 5, and Forages now answers at 5. The bound is asserted first so that reading index a
    // is valid.
    ASSERT_EQ(g::Feedbanks.UBound(), b - 1);
    EXPECT_EQ(g::Feedbanks(a).Name, "Forages");
    EXPECT_EQ(answer, DialogAnswer::OK);
}

TEST_F(SelectOnScreen, EscapeIsCancel) {
    feedstest::AddUserRecord("MX", "Heifer Mix", {{"Limestone", 1}});
    // Counted after the mix is added, so an unchanged count means that the mix survived too.
    const int count = g::Feedbanks.Count();
    const DialogAnswer answer = ShowRemoval("MX", [](SelectDialog& dialog) {
        // Ticking alone must not remove anything; Remove is never pressed, and Escape drops the
        // ticks.
        dialog.CheckAllButton()->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(g::Feedbanks.Count(), count);
    EXPECT_EQ(answer, DialogAnswer::Cancel);
}

}  // namespace
