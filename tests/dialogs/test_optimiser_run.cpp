// The optimiser view end to end with the real model and optimiser: twelve feeds a nutritionist
// leaves to the optimiser, a hand-made ration that meets the lactating cow's constraints, the
// constraints and limits set through the grids, OK, and the outcome accepted or rejected.
#include <cmath>

#include "optimiser_run_support.h"
#include "platform/wait_cursor.h"

using namespace optviewtest;

namespace {

class OptimiserRun : public OptimiserRunTest {};

TEST_F(OptimiserRun, AnAcceptedRunGivesACheaperRationThatMeetsEverySelectedConstraint) {
    const double handMade = CostPerDay();
    ASSERT_NEAR(handMade, 4.99, 0.01);
    ASSERT_TRUE(Meets(g::DietResult, 0.0)) << "the hand-made ration meets the constraints";
    DialogForm& dialog = Open();
    ASSERT_NO_FATAL_FAILURE(SetConstraintsThroughTheGrids(dialog));
    ui.AnswerMsgBox(ui::AnswerYes);  // the outcome: apply it
    // The boxes asked by each change of the wait cursor: it shows through the run, the outcome
    // box asked under it, and goes once OK is done.
    std::vector<std::pair<bool, size_t>> cursor;
    ui::SetWaitCursorShower([&](bool on) { cursor.emplace_back(on, ui.Log.size()); });

    dialog.ButtonClick(DialogClick::OK);

    ui::SetWaitCursorShower(nullptr);
    EXPECT_EQ(cursor, (std::vector<std::pair<bool, size_t>>{{true, 0u}, {false, 1u}}));
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_NE(ui.Log[0].Prompt.find("Do you want to apply this change?"), std::string::npos)
        << ui.Log[0].Prompt;
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab") << "the results view shows";
    const double optimised = CostPerDay();
    EXPECT_LT(optimised, handMade);
    // A fresh model run at the amounts stored meets every selected constraint within epseqn.
    FeedBank stored = g::RationBank;
    LoadFeedBank(stored);
    EXPECT_EQ(Amounts(stored), Amounts(g::RationBank));
    ReCalcRation();
    EXPECT_TRUE(Meets(g::DietResult, g::OptimizerSettings.NLParameters.epseqn));
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        const FeedValues& f = g::RationBank.Values(i);
        EXPECT_GE(f.WeightFed, f.MinAmt - 1e-4) << i;
        EXPECT_LE(f.WeightFed, f.MaxAmt + 1e-4) << i;
    }
}

TEST_F(OptimiserRun, ARejectedRunKeepsTheWindowTheRationAndTheStoredConstraints) {
    const std::vector<float> handMade = Amounts(g::RationBank);
    DialogForm& dialog = Open();
    ASSERT_NO_FATAL_FAILURE(SetConstraintsThroughTheGrids(dialog));
    ui.AnswerMsgBox(ui::AnswerNo);

    dialog.ButtonClick(DialogClick::OK);

    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(Dialog(), &dialog);
    EXPECT_FALSE(dialog.ViewChanged()) << "what it shows is stored";
    EXPECT_EQ(Amounts(g::RationBank), handMade);
    const OptimizerSettings edited = g::OptimizerSettings;
    LoadNLConstraints();
    LoadMVConstraints();
    for (int k = 1; k <= kNutrientConstraints; ++k) {
        EXPECT_EQ(g::OptimizerSettings.NLConstraints[k - 1].Selected, edited.NLConstraints[k - 1].Selected)
            << k;
        EXPECT_FLOAT_EQ(g::OptimizerSettings.NLConstraints[k - 1].MinPercent,
                        edited.NLConstraints[k - 1].MinPercent)
            << k;
    }
    EXPECT_EQ(MineralVitamin(g::OptimizerSettings, 1).Selected, 1);
    LoadRationFeedLimits();
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, 40.0f);
    EXPECT_EQ(g::RationBank.Values(12).Selected, 1);
}

}  // namespace
