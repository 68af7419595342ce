// A share typed in Make Mixes and not yet entered belongs to its ingredient: the toolbar's Delete or
// Edit > Delete on its row takes it there first and the ingredient goes with it; the ingredient left
// keeps its own shares, and the mixes OK makes hold nothing of what was typed for the one deleted.
#include "make_mix_test_support.h"
#include "shell/feed_list_operations.h"
#include "shell/main_form.h"

using namespace makemixtest;

namespace {

class AShareTypedInMakeMixes : public MakeMixTest, public ::testing::WithParamInterface<bool> {};

// Corn silage (20 kg) and alfalfa (10 kg) dropped, both whole in the first mix; the mixes named;
// 61.5 typed over the corn silage's share of "Mix A", no Enter; its row deleted; Enter; OK.
TEST_P(AShareTypedInMakeMixes, GoesWithItsIngredientWhenItsRowIsDeleted) {
    const bool toolbar = GetParam();
    DialogForm& dialog = Open({{"Corn silage", 20}, {"Alfalfa", 10}});
    DropRationRows({1, 2}, 1);
    ASSERT_TRUE(Type(0, 1, "Mix A"));
    ASSERT_TRUE(Type(0, 2, "Mix B"));
    Grid& grid = MixGrid();
    ASSERT_EQ(grid.TextMatrix(1, 0), "Corn silage");
    SelectRows(grid, {1});
    grid.Select(1, 1);
    const std::string typed = "61.5";
    ASSERT_TRUE(grid.EditCell(1, 1, &typed));
    g::Forms.Activate(&dialog);
    dialog.SetActiveControlGrid(&grid);
    if (toolbar)
        g::frmMain.ToolbarClick("delete", 0, 0);
    else
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuEdit", 5));
    if (grid.IsEditing()) grid.CommitEdit();  // Enter

    EXPECT_TRUE(Boxes().empty());
    for (int16_t k : dialog.MakeMixIndexes()) EXPECT_EQ(Names(g::Feedbanks(k)), Names_{"Alfalfa"});
    EXPECT_EQ(Row(1), (Texts{"100.00", "0.00", "0.00", "0.00"})) << "the alfalfa's shares";
    EXPECT_EQ(Shares(1), (std::vector<float>{100, 0, 0, 0}));

    dialog.ButtonClick(DialogClick::OK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Dialog(), nullptr);
    // Mix A keeps the alfalfa whole; Mix B, left with nothing, goes.
    ASSERT_EQ(g::Feedbanks.UBound(), feedbanksBefore + 1);
    const FeedBank& kept = g::Feedbanks(feedbanksBefore + 1);
    EXPECT_EQ(kept.Name, "Mix A");
    EXPECT_EQ(Names(kept), Names_{"Alfalfa"});
    EXPECT_EQ(Amounts(kept), std::vector<float>{10});
    EXPECT_EQ(Amounts(StoredCopy(kept)), std::vector<float>{10}) << "as the working database holds it";
}

INSTANTIATE_TEST_SUITE_P(DeleteFrom, AShareTypedInMakeMixes, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Toolbar" : "EditMenu"); });

// The view drawn again while a share waits in its editor, by no user's press (a deletion of the
// program's own): the editor goes with its ingredient, and the share typed for it with it, leaving
// the ingredient now on its row as it was.
TEST_F(MakeMixTest, AShareWaitingForAnIngredientThatGoesGoesWithIt) {
    DialogForm& dialog = Open({{"Corn silage", 20}, {"Alfalfa", 10}});
    DropRationRows({1, 2}, 1);
    Grid& grid = MixGrid();
    SelectRows(grid, {1});
    const std::string typed = "61.5";
    ASSERT_TRUE(grid.EditCell(1, 1, &typed));
    DeleteSelectedIngredients(grid.Tag(), winkey::kDialog, "");
    EXPECT_FALSE(grid.IsEditing()) << "the editor stayed over the alfalfa";
    for (int16_t k : dialog.MakeMixIndexes()) EXPECT_EQ(Names(g::Feedbanks(k)), Names_{"Alfalfa"});
    EXPECT_EQ(Shares(1), (std::vector<float>{100, 0, 0, 0}));
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
