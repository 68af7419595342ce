// The two panes on the screen: the ration window on the left at its own width, the right-hand
// window beside it with the rest of the main window, from the first right-hand window of a run on.
#include "onscreen_program.h"

namespace {

// The right-hand window fills the main window's panes from the ration window's right edge, less
// one scroll-bar width; a few pixels of slack for the frame and the divider.
void ExpectBesideTheRation(QWidget* panes, QWidget* ration, QWidget* right) {
    ASSERT_NE(right, nullptr);
    const QRect r = ration->geometry().translated(ration->parentWidget()->mapTo(panes, QPoint()));
    const QRect w = right->geometry().translated(right->parentWidget()->mapTo(panes, QPoint()));
    EXPECT_GT(w.width(), panes->width() / 3) << "the right-hand window is squeezed";
    EXPECT_LE(w.right(), panes->width()) << "the right-hand window is cut off";
    EXPECT_GE(w.left(), r.right()) << "the right-hand window covers the ration window";
    EXPECT_LE(w.left() - r.right(), 12) << "a gap between the ration window and the right-hand window";
    EXPECT_GE(w.right(), panes->width() - 40) << "the right-hand window does not reach the right";
}

}  // namespace

TEST_F(OnScreen, TheFarmWindowOpenedFirstInARunShowsBesideTheRationWindow) {
    NewSession();
    onscreen::Shot("1-new-session");
    QWidget* farm = OpenView("farm", winkey::kMisc);
    onscreen::Shot("2-farm-window-first");
    ASSERT_NE(farm, nullptr) << "the farm window does not show";
    ExpectBesideTheRation(window->centralWidget(), Shown(winkey::kRation), farm);
}

TEST_F(OnScreen, EveryRightHandWindowInTurnGetsTheSameWidth) {
    NewSession();
    QWidget* panes = window->centralWidget();
    int width = -1;
    for (const auto& [button, key] : {std::pair{"farm", winkey::kMisc}, std::pair{"animal", winkey::kAnimal},
                                      std::pair{"env", winkey::kMisc}, std::pair{"animal", winkey::kAnimal},
                                      std::pair{"mgmt", winkey::kMisc}}) {
        // A window still open asks whether to keep its changes: none were made.
        QWidget* view = OpenView(button, key);
        onscreen::Shot(std::string("view-") + button);
        ASSERT_NE(view, nullptr) << button;
        ExpectBesideTheRation(panes, Shown(winkey::kRation), view);
        const int right = view->parentWidget()->width();
        if (width >= 0) {
            EXPECT_NEAR(right, width, 2) << button << ": the right pane moved";
        }
        width = right;
    }
}
