// A picture of the print preview for a look, never compared: a job of every report of the ten-feed
// lactating-cow ration, the ration, three feed screens and the three optimiser tables, shown over
// the main window, at page width and at two pages. Run on an X server with a window manager
// (tests/tables/qt/screenshots/on_x_server.sh); each picture is written to the screenshots folder
// of the build tree.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

#include "display_waits.h"
#include "preview_view_support.h"

namespace {

class PreviewScreenshot : public previewview::PreviewOnScreen {
protected:
    void Take(const std::string& name) {
        displaywait::Painted();
        const std::string folder = inputview::PictureFolder();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        ASSERT_FALSE(screen.isNull());
        EXPECT_TRUE(screen.save(QString::fromStdString(folder + name + ".png")));
        std::cout << "saved " << folder << name << ".png\n";
    }
};

TEST_F(PreviewScreenshot, APreviewOfEveryReport) {
    main->showMaximized();
    displaywait::Painted();
    Preview().SetPassViewKey("preview");
    Preview().SetPassOptionCopies(1);
    Send(JobWords(g::ReportDefs.UBound()));
    PreviewWindowView* view = PreviewView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_GT(view->Preview()->pageCount(), 20);
    Take("preview-page-width");
    view->ZoomBox()->setCurrentIndex(2);
    emit view->ZoomBox()->textActivated("Two Pages");
    view->PageScroll()->setValue(3);
    Take("preview-two-pages");
}

}  // namespace
