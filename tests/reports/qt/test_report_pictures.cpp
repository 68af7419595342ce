// Each per-feed table and evaluation report of the golden ration, as the results view's grid view draws it,
// saved as a picture in the build tree for a look (never compared).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QStyle>
#include <filesystem>

#include "platform/grid_kit.h"
#include "platform/qt/grid_view.h"
#include "report_test_support.h"

namespace {

class ReportPictureTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        // The fixture's grids were made before the Qt metrics were installed: they measure with
        // the fonts the view draws with from here on.
        const auto metrics = std::make_shared<QtGridMetrics>();
        Grid::SetDefaultMetrics(metrics);
        for (Grid* grid : {&table, &head, &preview}) grid->SetMetrics(metrics);
        ReportTest::SetUp();
        g::Prefs.SetFontName(QApplication::font().family().toStdString());
        g::Prefs.SetBackColor(RGB(255, 255, 255));
        std::filesystem::create_directories(REPORT_PICTURE_FOLDER);
    }
    // The results view's table as its window sets it up before each report: read-only, no
    // highlight of the current cell.
    Grid& ShowAsTheResultsView(const std::string& key, int view) {
        GridPrefs look;
        look.BackColor = g::Prefs.BackColor();
        look.FontName = g::Prefs.FontName();
        InitGrid(table, look);
        table.SetEditable(EditableNone);
        return Show(key, view);
    }
    void TearDown() override {
        ReportTest::TearDown();
        Grid::SetDefaultMetrics(nullptr);
    }

    // The table in a grid view sized to show it whole; the picture of the widget.
    QImage Picture(Grid& grid) {
        GridView view(grid);
        // Room for the table and the scroll bars the view keeps for it.
        const int margin = 2 * view.frameWidth() + view.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        const QSize size = GridPixelSize(grid);
        view.resize(size.width() + margin, size.height() + margin);
        view.show();
        QApplication::processEvents();
        return view.grab().toImage();
    }
};

TEST_F(ReportPictureTest, EachTableDrawnByTheGridView) {
    struct Shot {
        const char* key;
        int view;
        const char* file;
    };
    const Shot shots[] = {
        {"protpools", 0, "protein_pools_dry_matter.png"},
        {"protpools", 2, "protein_pools_amounts.png"},
        {"carbpools", 0, "carbohydrate_pools_dry_matter.png"},
        {"carbpools", 2, "carbohydrate_pools_amounts.png"},
        {"carbferm", 0, "carbohydrate_fermentation.png"},
        {"pe", 0, "protein_energy.png"},
        {"fa", 0, "fatty_acids_intake.png"},
        {"fa", 5, "fatty_acids_digestibility.png"},
        {"fa", 6, "fatty_acids_summary.png"},
        {"kp", 0, "passage_rates.png"},
        {"znrpt", 0, "model_summary.png"},
        {"mep", 0, "energy_protein.png"},
        {"mv", 0, "minerals_vitamins.png"},
        {"pn", 0, "phosphorus_nitrogen.png"},
        {"aa", 0, "amino_acids.png"},
        {"bacteval", 0, "bacteria.png"},
    };
    for (const Shot& shot : shots) {
        Grid& grid = ShowAsTheResultsView(shot.key, shot.view);
        ASSERT_GT(grid.Rows(), 0) << shot.key;
        const QImage picture = Picture(grid);
        const QString path = QString(REPORT_PICTURE_FOLDER) + shot.file;
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
        // The whole table is in the picture: it is at least as large as the table drawn whole.
        EXPECT_GE(picture.width(), GridPixelSize(grid).width()) << shot.file;
        EXPECT_GE(picture.height(), GridPixelSize(grid).height()) << shot.file;
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ReportPictureTest, TheDietSummaryAndTheTwoSheetsDrawnByTheGridView) {
    // The sheets hold the ration's first three feeds, as a paste would leave them.
    for (BatchSheet* sheet : {&g::BatchMixSheet, &g::FeedingSheet}) {
        sheet->Count = 3;
        sheet->Entries.ReDim(3);
        for (int i = 1; i <= 3; ++i) {
            sheet->Entries(i).Name = g::RationBank.Feeds(i).Name;
            sheet->Entries(i).Amount = g::RationBank.Values(i).WeightFed;
            sheet->Entries(i).FeedIndex = static_cast<int16_t>(i);
            sheet->Entries(i).Decimals = static_cast<int16_t>(i == 3 ? 10 : -5);
        }
    }
    g::BatchMixSheet.TotAmt = 1000;
    g::FeedingSheet.RptBy = "Cow";
    g::FeedingSheet.NumCows = 120;
    g::FeedingSheet.Step = 10;
    g::FeedingSheet.NumSteps = 5;
    g::FeedingSheet.Percent = 100;
    const struct {
        const char* key;
        int view;
        const char* file;
    } shots[] = {{"dietsumm", 2, "diet_summary.png"},
                 {"batchmix", 0, "batch_mix.png"},
                 {"feeding", 0, "feeding_per_head.png"}};
    for (const auto& shot : shots) {
        Grid& grid = ShowAsTheResultsView(shot.key, shot.view);
        ASSERT_GT(grid.Rows(), 3) << shot.key;
        const QImage picture = Picture(grid);
        ASSERT_TRUE(picture.save(QString(REPORT_PICTURE_FOLDER) + shot.file)) << shot.file;
        EXPECT_GE(picture.width(), GridPixelSize(grid).width()) << shot.file;
    }
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(ReportPictureTest, APrintedTableDrawnWithTheReportFontInBlackOnWhite) {
    g::Prefs.SetRptFontName(QApplication::font().family().toStdString());
    g::Prefs.SetRptFontSize(9);
    g::Prefs.SetPrintColorMode(1);
    Grid& grid = Print("carbpools", 1);
    EXPECT_TRUE(grid.RowHidden(0));
    const QImage picture = GridPicture(grid);
    ASSERT_TRUE(picture.save(QString(REPORT_PICTURE_FOLDER) + "carbohydrate_pools_print.png"));
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 2, picture.height() - 2)), QColor(255, 255, 255));
}

TEST_F(ReportPictureTest, ThePrintedSummaryShowsItsSidePanelOfFeeds) {
    g::Prefs.SetRptFontName(QApplication::font().family().toStdString());
    g::Prefs.SetRptFontSize(9);
    g::Prefs.SetPrintColorMode(1);
    Grid& grid = Print("znrpt");
    ASSERT_FALSE(grid.ColHidden(7));
    ASSERT_FALSE(grid.RowHidden(0));
    const QImage picture = GridPicture(grid);
    ASSERT_TRUE(picture.save(QString(REPORT_PICTURE_FOLDER) + "model_summary_print.png"));
    // The side panel widens the table beyond the summary on screen.
    const QImage screen = GridPicture(ShowAsTheResultsView("znrpt", 0));
    EXPECT_GT(picture.width(), screen.width());
    EXPECT_TRUE(ui.Log.empty());
}

}  // namespace
