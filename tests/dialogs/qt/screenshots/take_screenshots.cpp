// Pictures of the dialog window for a look, never compared: Mix Ingredients beside the ration with
// three rows selected, Make Mixes sharing five feeds over three mixes, and UnMix Ingredients. Run
// on an X server with a window manager (tests/tables/qt/screenshots/on_x_server.sh); each picture
// is written to the screenshots folder of the build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <iostream>

#include "dialog_view_support.h"

namespace {

// Lets the window manager place and paint the windows.
void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

class Screenshots : public dialogview::DialogOnScreen {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DialogOnScreen::SetUp());
        main->showMaximized();
        Settle();
    }

    // The whole screen, and the dialog window alone, as name.png and name-dialog.png.
    void Take(const std::string& name) {
        Settle();
        const std::string folder = inputview::PictureFolder();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        ASSERT_FALSE(screen.isNull());
        EXPECT_TRUE(screen.save(QString::fromStdString(folder + name + ".png")));
        EXPECT_TRUE(DialogView()->grab().save(QString::fromStdString(folder + name + "-dialog.png")));
        std::cout << "saved " << folder << name << ".png\n";
    }
};

TEST_F(Screenshots, MixIngredientsBesideTheRationWithThreeRowsSelected) {
    ASSERT_NO_FATAL_FAILURE(OpenOnRationRows("ingmix", {2, 3, 5}));
    Take("mix-ingredients");
}

TEST_F(Screenshots, MakeMixesFiveFeedsOverThreeNamedMixesInAmounts) {
    ASSERT_NO_FATAL_FAILURE(ShareFiveFeedsOverThreeMixes({"Early lactation", "Late lactation", "Fresh cows"}));
    Dialog()->TabClick(2);
    Take("make-mixes");
}

TEST_F(Screenshots, UnmixIngredients) {
    ASSERT_NO_FATAL_FAILURE(OpenOnRationRows("unmix", {1}));
    Take("unmix-ingredients");
}

}  // namespace
