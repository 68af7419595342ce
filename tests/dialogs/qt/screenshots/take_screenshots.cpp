// Pictures of the dialog window for a look, never compared: Mix Ingredients beside the ration with
// three rows selected, Make Mixes sharing five feeds over three mixes, UnMix Ingredients, and each
// tab of the optimiser with the lactating cow's constraints selected. Run on an X server with a
// window manager (tests/tables/qt/screenshots/on_x_server.sh); each picture is written to the
// screenshots folder of the build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

#include "display_waits.h"
#include "dialog_view_support.h"
#include "optimiser_fixtures.h"

namespace {

class Screenshots : public dialogview::DialogOnScreen {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DialogOnScreen::SetUp());
        main->showMaximized();
        displaywait::Painted();
    }

    // The whole screen, and the dialog window alone, as name.png and name-dialog.png.
    void Take(const std::string& name) {
        displaywait::Painted();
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

TEST_F(Screenshots, EachTabOfTheOptimiser) {
    OptimizerSettings& s = g::OptimizerSettings;
    s = fixtures::NewSessionSettings();
    fixtures::ClearSelection(s);
    fixtures::Select(fixtures::Nutrient(s, 1), 0.95, 1.05);
    fixtures::Select(fixtures::Nutrient(s, 2), 1.0, 1.05);
    fixtures::Select(fixtures::Nutrient(s, 3), 1.0, 1.10);
    fixtures::Select(fixtures::Nutrient(s, 4), 0.28, 0.40);
    fixtures::Select(fixtures::Nutrient(s, 12), 1.0, 3.0);
    fixtures::SelectPhosphorus(s, 1.0, 2.0);
    fixtures::Select(fixtures::MineralVitamin(s, 1), 1.0, 2.0);
    s.bNutrientsNL = 1;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        FeedValues& f = g::RationBank.Values(i);
        f.Selected = 1;
        f.MinAmt = 0;
        f.MaxAmt = f.Forage > 0 ? 40.0f : 12.0f;
    }
    ASSERT_NO_FATAL_FAILURE(OpenOnRationRows("znrptopt", {}));
    Take("optimiser-nutrients");
    DialogForm& dialog = *Dialog();
    dialog.TabClick(2);
    Take("optimiser-minvit");
    dialog.TabClick(3);
    Take("optimiser-ingredients");
    // Amounts for methionine and lysine, greyed.
    dialog.TabClick(1);
    Grid& grid = dialog.vsgDialog[0];
    ASSERT_TRUE(grid.EditCell(15, 2));
    grid.UserEditText(dialog.DialogLabels(7));
    grid.CommitEdit();
    Take("optimiser-nutrients-amounts");
}

}  // namespace
