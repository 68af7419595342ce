// The feed window's header grid and each of its six tabs, filled for a feed of the shipped library
// and drawn by the grid view offscreen; the pictures are kept in the build tree for a look (never
// compared).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <memory>
#include <string>

#include "feed_grid_test_support.h"
#include "input_view_support.h"
#include "platform/qt/grid_view.h"
#include "store/feed_library_records.h"

namespace {

class FeedGridPictures : public feedstest::FeedGridTest {
protected:
    void SetUp() override {
        Grid::SetDefaultMetrics(std::make_shared<QtGridMetrics>());
        FeedGridTest::SetUp();
        grid.SetMetrics(Grid::DefaultGridMetrics());
        g::Prefs.SetFontName(QApplication::font().family().toStdString());
        g::Prefs.SetBackColor(RGB(255, 255, 255));
    }
    void TearDown() override {
        FeedGridTest::TearDown();
        Grid::SetDefaultMetrics(nullptr);
    }

    // The grid in a view sized to show it whole, as a picture.
    QImage Picture() {
        GridView view(grid);
        const int margin = 2 * view.frameWidth() + view.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        const QSize size = GridPixelSize(grid);
        view.resize(size.width() + margin, size.height() + margin);
        view.show();
        QApplication::processEvents();
        return view.grab().toImage();
    }
};

TEST_F(FeedGridPictures, EachTabOfALibraryFeedDrawnByTheGridView) {
    LoadAllFeedBanks();
    ASSERT_GE(g::Feedbanks.UBound(), 2) << "the shipped library";
    const FeedBank& library = g::Feedbanks(2);
    ASSERT_GE(library.NumberFeeds, 1);
    header = library.Feeds(1);
    values = library.Values(1);

    for (const char* key : {"header", "carb", "protein", "fat", "minvit", "aa", "qe"}) {
        SCOPED_TRACE(key);
        Show(key);
        EXPECT_GT(grid.Rows(), 1);
        const QImage picture = Picture();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(
            picture.save(QString::fromStdString(inputview::PictureFolder() + "feed-" + key + ".png")));
    }
}

}  // namespace
