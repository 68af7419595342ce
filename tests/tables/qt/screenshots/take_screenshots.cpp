// Pictures of the results view for a look, never compared: the main window with the ten-feed
// ration on the left and the results on the right, then the model summary, the energy and protein
// report and the fatty acids. Run on an X server with a window manager (on_x_server.sh); each
// picture is written to the screenshots folder of the build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <iostream>
#include <string>

#include "tables_view_support.h"

namespace {

// Lets the window manager place and paint the windows.
void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

class Screenshots : public tablesview::ResultsOnScreen {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ResultsOnScreen::SetUp());
        main->showMaximized();
        Settle();
    }

    // The whole screen, and the results window alone, as name.png and name-results.png.
    void Take(const std::string& name) {
        Settle();
        const std::string folder = inputview::PictureFolder();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        ASSERT_FALSE(screen.isNull());
        EXPECT_TRUE(screen.save(QString::fromStdString(folder + name + ".png")));
        EXPECT_TRUE(View()->grab().save(QString::fromStdString(folder + name + "-results.png")));
        std::cout << "saved " << folder << name << ".png\n";
    }

    void ShowReport(const std::string& key) {
        View()->TabStrip()->setCurrentIndex(Index(key) - 1);
        ASSERT_EQ(Form()->PassTabKey(), key);
    }
};

TEST_F(Screenshots, TheResultsOfATenFeedRationForALactatingCow) {
    ASSERT_EQ(g::RationBank.NumberFeeds, 10);
    Take("main-window-ration-and-results");
    ShowReport("znrpt");
    Take("model-summary");
    ShowReport("mep");
    Take("energy-and-protein");
    ShowReport("fa");
    Take("fatty-acids");
}

}  // namespace
