// Pictures of the tables window for a look, never compared: the main window with the ten-feed
// ration on the left and the results on the right, then the model summary, the energy and protein
// report and the fatty acids; the constants view after an edit typed into it; the feed tables of
// the ration and of a library feedbank with the feed set list open; the batch-mix sheet empty,
// with the ration's rows dropped on it, a total typed and rows rounded through the rounding
// dialog; the feeding sheet; and the feedbank and mix window opened by the feed tables' third
// button, for a feedbank and for a mix with its shares; and the check-list of the mixes kept with a
// session being saved, with two changed mixes, one ticked; the list of feedbanks to remove, one
// ticked; and the list of the records holding an edited ration feed's name, one ticked. Run on an X server with a window manager (on_x_server.sh); each
// picture is written to the screenshots folder of the build tree.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iostream>
#include <string>

#include "display_waits.h"
#include "feeds/qt/select_window.h"
#include "inputs/ration_form.h"
#include "platform/twips.h"
#include "shell/ingredient_clipboard.h"
#include "shell/menu_state.h"
#include "shell/paste_ingredients.h"
#include "store/select_window.h"
#include "tables/qt/options_dialog.h"
#include "tables_view_support.h"
#include "user_records.h"

namespace {

class Screenshots : public tablesview::ResultsOnScreen {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ResultsOnScreen::SetUp());
        main->showMaximized();
        displaywait::Painted();
    }

    // The whole screen, and the results window alone, as name.png and name-results.png.
    void Take(const std::string& name) {
        displaywait::Painted();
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

    // A tab of the constants or feed tables view, by its key.
    void ShowTab(const std::string& key) {
        const std::vector<TabStripTab>& tabs = Form()->Tabs;
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].Key == key) View()->TabStrip()->setCurrentIndex(static_cast<int>(i));
        ASSERT_EQ(Form()->PassTabKey(), key);
    }

    // A value typed into a cell of a grid view as the user types it: a click on the cell, the
    // keys, Enter.
    static void TypeInto(GridView* grid, int row, int col, const QString& text) {
        ASSERT_NE(grid, nullptr);
        const QPoint at = grid->CellRect(row, col).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // The ration's rows copied from the ration's feed tables (the ration window's grid shows
    // long names cut short, which the clipboard does not take back) and pasted on the sheet shown.
    void PasteTheRationsRows(const std::string& sheet) {
        DoCommand(cmdkey::kDict, -1);
        displaywait::Painted();
        ASSERT_EQ(Form()->PassViewKey(), "dict");
        Grid& feeds = Form()->vsgTab[1];
        feeds.Select(feeds.FixedRows(), 1);
        for (int r = feeds.FixedRows(); r < feeds.Rows(); ++r) feeds.SetIsSelected(r, true);
        // The selection told as the grid's view tells it: the rows are painted for the copy.
        if (feeds.SelChange) feeds.SelChange();
        CopyIngredientsToClipboard(feeds, winkey::kTables);
        Form()->ButtonClick(1);
        displaywait::Painted();
        ASSERT_EQ(Form()->PassViewKey(), "reports");
        ShowReport(sheet);
        ASSERT_EQ(PasteIngredients(winkey::kTables, "paste"), 1) << "the rows were not pasted";
        displaywait::Painted();
    }

    // The pane's grids must show everything without a horizontal scroll bar when it fits.
    static void ExpectNoNeedlessScrollBar(GridView* grid, const std::string& what) {
        ASSERT_NE(grid, nullptr);
        const Grid& model = grid->Model();
        int width = 0;
        for (int c = 0; c < model.Cols(); ++c) width += model.ColWidth(c);
        if (twips::ToPixels(width) + 8 < grid->viewport()->width()) {
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << what << ": a scroll bar where all fits";
        }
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
    ShowReport("dietsumm");
    Take("diet-summary");
}

TEST_F(Screenshots, TheConstantsViewAfterAnEditAndItsAminoAcidEfficiencies) {
    DoCommand(cmdkey::kConstants, -1);
    displaywait::Painted();
    ASSERT_EQ(Form()->PassViewKey(), "constants");
    const float before = g::UserParameters.FCBacteriaMaintRate;
    TypeInto(View()->TableGrid(), 1, 1, "0.06");
    EXPECT_TRUE(Form()->ViewEdited()) << "the typed constant did not reach the form";
    EXPECT_EQ(Form()->vsgTab[1].TextMatrix(1, 1), "0.06");
    EXPECT_FALSE(View()->StatusPanel()->text().isEmpty()) << "no hint for the current cell";
    Take("constants-bacterial-growth-edited");
    ShowTab("aaeff");
    Take("constants-amino-acid-efficiency");
    ExpectNoNeedlessScrollBar(View()->TableGrid(), "amino-acid efficiencies");
    // Cancel puts the constant back and hands the pane back to the results.
    View()->Button(1)->click();
    displaywait::Painted();
    EXPECT_EQ(g::UserParameters.FCBacteriaMaintRate, before) << "Cancel kept the typed constant";
    EXPECT_EQ(Form()->PassViewKey(), "reports");
}

TEST_F(Screenshots, TheFeedTablesOfTheRationAndOfALibraryFeedbank) {
    DoCommand(cmdkey::kDict, -1);
    displaywait::Painted();
    ASSERT_EQ(Form()->PassViewKey(), "dict");
    Take("feed-tables-ration-protein");
    ExpectNoNeedlessScrollBar(View()->TableGrid(), "the ration's protein tab");
    QComboBox* combo = View()->Combo();
    ASSERT_GT(combo->count(), 2);
    combo->showPopup();
    displaywait::Painted();
    // The list shows every set's name whole.
    QAbstractItemView* list = combo->view();
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(combo->itemText(i)))
            << combo->itemText(i).toStdString() << " is cut short";
    Take("feed-tables-feed-set-list");
    combo->hidePopup();
    emit combo->activated(2);
    displaywait::Painted();
    EXPECT_EQ(Form()->ShownFeedBank, Form()->ComboFeedSets[2]);
    EXPECT_GT(Form()->vsgTab[1].Rows(), 2);
    Take("feed-tables-library-feedbank-protein");
    ShowTab("carb");
    Take("feed-tables-library-feedbank-carbohydrate");
    // A corrected analysis typed into the protein tab and kept with OK.
    ShowTab("protein");
    const int16_t set = Form()->ShownFeedBank;
    Grid& table = Form()->vsgTab[1];
    int cp = -1;
    for (int c = 0; c < table.Cols(); ++c)
        if (table.TextMatrix(0, c) == "CP") cp = c;
    ASSERT_GT(cp, 0);
    TypeInto(View()->TableGrid(), 1, cp, "8.25");
    EXPECT_EQ(table.TextMatrix(1, cp), "8.25");
    EXPECT_TRUE(Form()->ViewEdited());
    Take("feed-tables-library-feedbank-edited");
    // OK asks whether same-named feeds elsewhere take the change, all or chosen ones: none here.
    ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerMsgBox(ui::AnswerNo);
    View()->Button(0)->click();
    displaywait::Painted();
    EXPECT_EQ(Form()->PassViewKey(), "reports") << "OK did not hand the pane back";
    EXPECT_FLOAT_EQ(g::Feedbanks(set).Values(1).CP, 8.25f) << "OK did not keep the typed value";
}

TEST_F(Screenshots, TheBatchMixSheetWithTheRationsRowsRoundedAndTheFeedingSheet) {
    ShowReport("batchmix");
    Take("batch-mix-empty");
    ExpectNoNeedlessScrollBar(View()->HeadGrid(), "the batch mix's settings");
    ExpectNoNeedlessScrollBar(View()->TableGrid(), "the empty batch mix");
    ASSERT_NO_FATAL_FAILURE(PasteTheRationsRows("batchmix"));
    Grid& table = Form()->vsgTab[1];
    ASSERT_EQ(g::BatchMixSheet.Count, g::RationBank.NumberFeeds) << "the dropped rows are not on the sheet";
    // A batch of 5000 kg typed into the settings row.
    Grid& head = Form()->vsgTab[0];
    TypeInto(View()->HeadGrid(), 1, 3, "5000");
    EXPECT_FLOAT_EQ(g::BatchMixSheet.TotAmt, 5000.0f);
    EXPECT_EQ(head.TextMatrix(1, 3).rfind("5", 0), 0u) << head.TextMatrix(1, 3);
    Take("batch-mix-ten-feeds");
    ExpectNoNeedlessScrollBar(View()->TableGrid(), "the batch mix");
    // The first three rows rounded to tens of kilograms through the rounding dialog.
    for (int r = 1; r <= 3; ++r) table.SetIsSelected(r, true);
    bool seen = false;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        dialog->Option(1)->click();
        const int ten = dialog->Units()->findText("10");
        if (ten >= 0) dialog->Units()->setCurrentIndex(ten);
        displaywait::Painted();
        dialog->grab().save(QString::fromStdString(inputview::PictureFolder() + "rounding-dialog.png"));
        dialog->OkButton()->click();
    });
    View()->Button(2)->click();
    displaywait::Painted();
    EXPECT_TRUE(seen) << "the rounding dialog did not open";
    EXPECT_EQ(g::BatchMixSheet.Entries(1).Decimals, -10);
    Take("batch-mix-rounded");

    // The feeding sheet with the same rows.
    ShowReport("feeding");
    Take("feeding-sheet-empty");
    ASSERT_NO_FATAL_FAILURE(PasteTheRationsRows("feeding"));
    EXPECT_EQ(g::FeedingSheet.Count, g::RationBank.NumberFeeds);
    Take("feeding-sheet");
}

TEST_F(Screenshots, TheFeedbankAndMixWindowOpenedFromTheFeedTables) {
    const int16_t bank = feedstest::AddUserRecord(
        "FB", "Grains and Proteins",
        {{"Corn grain, ground", 0}, {"Soybean meal, 48% CP", 0}, {"Distillers dried grains with solubles", 0},
         {"Whole cottonseed", 0}, {"Calcium salts of palm fatty acids", 0}});
    const int16_t mix = feedstest::AddUserRecord(
        "MX", "Lactation Concentrate",
        {{"Corn grain, ground", 600}, {"Soybean meal, 48% CP", 250}, {"Limestone", 100}, {"Trace mineral premix", 50}});
    DoCommand(cmdkey::kDict, -1);
    displaywait::Painted();
    ASSERT_EQ(Form()->PassViewKey(), "dict");
    auto show = [this](int16_t set) {
        const std::vector<int16_t>& sets = Form()->ComboFeedSets;
        for (size_t i = 0; i < sets.size(); ++i)
            if (sets[i] == set) emit View()->Combo()->activated(static_cast<int>(i));
        displaywait::Painted();
        ASSERT_EQ(Form()->ShownFeedBank, set);
        ASSERT_TRUE(View()->Button(2)->isVisible()) << "no third button for the user's own set";
        View()->Button(2)->click();
        displaywait::Painted();
        auto* window = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->PassFBIndx(), set);
    };
    ASSERT_NO_FATAL_FAILURE(show(bank));
    Take("feedbank-window-beside-feed-tables");
    ASSERT_NO_FATAL_FAILURE(show(mix));
    Take("mix-window-with-shares");
    EXPECT_EQ(g::frmMain.ChildOnLeft, "copyfeed");
}

TEST_F(Screenshots, TheMixesKeptWithASessionBeingSaved) {
    // A mix opened from the user's library, which the click ticks, and one the session holds.
    for (const char* name : {"Lactation Concentrate", "Dry Cow Minerals"}) {
        const int16_t k = feedstest::AddUserRecord("MX", name, {{"Corn grain, ground", 600}, {"Limestone", 100}});
        g::Feedbanks(k).Changed = kYes;
        if (name[0] == 'L') g::Feedbanks(k).ParentID = 0;
    }
    RebuildSaveMenus("mix");
    bool seen = false;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<SelectDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        displaywait::Painted();
        GridView* list = dialog->List();
        const int row = g::Feedbanks.UBound() - 1 - g::Feedbanks.LBound();
        EXPECT_EQ(list->Model().CellChecked(row + 1, 0), CheckChecked) << "the session's mix";
        EXPECT_EQ(list->Model().CellChecked(row, 0), CheckUnchecked);
        list->Model().ShowCell(row, 0);
        displaywait::Painted();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 0).center());
        displaywait::Painted();
        EXPECT_EQ(list->Model().CellChecked(row, 0), CheckChecked);
        const std::string folder = inputview::PictureFolder();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(folder + "save-session-mixes.png"));
        dialog->grab().save(QString::fromStdString(folder + "save-session-mixes-list.png"));
        dialog->CancelButton()->click();
    });
    DoCommand(cmdkey::kSaveSession, -1);
    displaywait::Painted();
    EXPECT_TRUE(seen) << "the list of mixes did not open";
}

// The check-list shown by `show`, with the rows whose names are given ticked by the mouse, saved
// as name.png (the screen) and name-list.png (the list alone), then cancelled.
void TakeCheckList(const std::string& name, const std::vector<std::string>& ticked, const std::function<void()>& show) {
    bool seen = false;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<SelectDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        displaywait::Painted();
        GridView* list = dialog->List();
        for (int row = 0; row < list->Model().Rows(); ++row) {
            if (list->Model().RowHidden(row)) continue;
            if (std::find(ticked.begin(), ticked.end(), list->Model().TextMatrix(row, 0)) == ticked.end()) continue;
            list->Model().ShowCell(row, 0);
            displaywait::Painted();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 0).center());
            displaywait::Painted();
            EXPECT_EQ(list->Model().CellChecked(row, 0), CheckChecked) << list->Model().TextMatrix(row, 0);
        }
        const std::string folder = inputview::PictureFolder();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(folder + name + ".png"));
        dialog->grab().save(QString::fromStdString(folder + name + "-list.png"));
        dialog->CancelButton()->click();
    });
    show();
    displaywait::Painted();
    EXPECT_TRUE(seen) << "the list " << name << " did not open";
}

TEST_F(Screenshots, TheFeedbanksOfferedForRemoval) {
    feedstest::AddUserRecord("FB", "Grains and Proteins", {{"Corn grain, ground", 0}, {"Soybean meal, 48% CP", 0}});
    feedstest::AddUserRecord("FB", "Home-Grown Forages 2026", {{"Corn silage, well processed", 0}});
    feedstest::AddUserRecord("FB", "Byproducts from the Co-op", {{"Distillers dried grains with solubles", 0}});
    feedstest::AddUserRecord("MX", "Lactation Concentrate", {{"Corn grain, ground", 600}});
    RebuildSaveMenus("fdb");
    TakeCheckList("remove-feedbanks", {"Home-Grown Forages 2026"}, [] { g::frmMain.ShowRemoveList("FB"); });
}

TEST_F(Screenshots, TheRecordsHoldingAnEditedRationFeed) {
    feedstest::AddUserRecord("FB", "Grains and Proteins", {{"Soybean meal, 48% CP", 0}, {"Corn grain, ground", 0}});
    feedstest::AddUserRecord("FB", "Byproducts from the Co-op", {{"Distillers dried grains with solubles", 0}});
    const int16_t mix = feedstest::AddUserRecord(
        "MX", "Lactation Concentrate", {{"Corn grain, ground", 600}, {"Soybean meal, 48% CP", 250}, {"Limestone", 100}});
    g::Feedbanks(mix).Feeds(1).Name = "CORN GRAIN,  GROUND";
    int feed = 0;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
        if (g::RationBank.Feeds(i).Name == "Corn grain, ground") feed = i;
    ASSERT_GT(feed, 0);
    CheckListRequest request;
    request.Job = CheckListJob::Edit;
    request.FBType = "RA";
    request.FeedName = g::RationBank.Feeds(feed).Name;
    request.FeedIndex = static_cast<int16_t>(feed);
    TakeCheckList("edited-feed-elsewhere", {"Lactation Concentrate"}, [&] { frmSelect().ShowCheckList(request); });
}

}  // namespace
