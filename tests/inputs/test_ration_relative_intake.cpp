// The relative intake of the ration window, driven through its grid and button: applying a percent
// or a total scales every stored amount and the ingredient mixes with it, applies multiply into one
// factor, an undo gives the amounts back exactly, and a target that would zero the ration is refused.
#include <cmath>

#include "platform/numbers.h"
#include "ration_test_support.h"

namespace rationtest {
namespace {

// Opens the window on a ration whose feed 10 is tied to an ingredient mix, and keeps the starting
// amounts of both, so that each test can compare against them after applies and undos.
class RelativeIntakeTest : public RationWindowTest {
protected:
    void SetUp() override {
        RationWindowTest::SetUp();
        // Feed 10 and the mix are matched by the shared name "Minerals", and the mix carries the
        // ration's ID as its parent; the ration must therefore hold at least ten feeds.
        UseRation(LactatingCowRation());
        // The premix stands for an ingredient mix of the ration.
        g::RationBank.Feeds(10).Name = "Minerals";
        g::IngMixBanks.ReDim(1);
        FeedBank& mix = g::IngMixBanks(1);
        mix.FBType = "IM";
        mix.Name = "Minerals";
        mix.ParentID = g::RationBank.ID;
        mix.ResizeFeeds(2);
        mix.Values(1).WeightFed = 0.13f;
        mix.Values(2).WeightFed = 0.07f;
        original = Amounts();
        originalMix = {0.13f, 0.07f};
        Window();
    }

    RationForm& window() { return Window(); }
    std::vector<float> Mix() const {
        return {g::IngMixBanks(1).Values(1).WeightFed, g::IngMixBanks(1).Values(2).WeightFed};
    }
    // Multiplies in double and narrows to float once. The tests compare the results with exact
    // equality, so a product worked out in floats could miss by the last bit.
    static std::vector<float> Scaled(const std::vector<float>& amounts, double factor) {
        std::vector<float> scaled;
        for (float a : amounts) scaled.push_back(float(double(a) * factor));
        return scaled;
    }
    // Types the value and presses the button.
    void Apply(const std::string& value) {
        // One button both applies and undoes, and ApplyRelativeIntake does whichever its caption
        // stands for. Typing a value sets the caption to Cmd0, so checking it first makes sure
        // that the call applies.
        ASSERT_TRUE(Type(IntakeGrid(), 0, 0, value));
        EXPECT_TRUE(window().cmdRation.Enabled);
        EXPECT_EQ(window().cmdRation.Caption, window().Texts.Cmd0);
        window().ApplyRelativeIntake();
    }
    // Picks a basis from the drop-down list of its cell.
    void ChooseBasis(const std::string& basis) {
        // Selecting the basis cell is enough to open its list; the choice takes effect when the
        // edit is committed.
        Grid& grid = IntakeGrid();
        grid.Select(0, 1);
        ASSERT_TRUE(grid.IsEditing()) << "the list opens as the cell becomes current";
        grid.UserEditText(basis);
        ASSERT_TRUE(grid.CommitEdit());
    }

    std::vector<float> original, originalMix;
};

TEST_F(RelativeIntakeTest, TwoAppliesMultiplyIntoOneFactorAndUndoGivesTheAmountsBackExactly) {
    Apply("110");
    EXPECT_EQ(Amounts(), Scaled(original, 1.1));
    EXPECT_EQ(Mix(), Scaled(originalMix, 1.1));
    // The factor is a percent of the original amounts, so the second apply makes it 110 * 110 /
    // 100 = 121. A factor of 0 means that no apply is in force.
    EXPECT_EQ(window().IntakeFactor, 110);
    EXPECT_EQ(IntakeGrid().TextMatrix(1, 3), "110.000");
    EXPECT_EQ(IntakeGrid().TextMatrix(0, 3), window().Texts.Grd0);
    EXPECT_EQ(IntakeGrid().TextMatrix(0, 0), "110.000");
    EXPECT_EQ(window().cmdRation.Caption, window().Texts.Cmd1);
    EXPECT_TRUE(window().cmdRation.Enabled);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    // Stored at once, and run through the model.
    EXPECT_EQ(std::stof(storetest::Scalar(g::DataFolder + "VKTData.mdb",
                                          "SELECT WeightFed FROM tblFeeds WHERE rowID = 1 AND ParentID = " +
                                              std::to_string(g::RationBank.ID))),
              Amounts()[0]);
    float total = 0;
    for (float a : Amounts()) total += a;
    EXPECT_FLOAT_EQ(g::DietResult.SumOfWeightFed, total);

    Apply("110");
    EXPECT_EQ(window().IntakeFactor, 121);
    // Expected as the original times 1.21, rounded once, not as the rounded result of the first
    // apply scaled again.
    EXPECT_EQ(Amounts(), Scaled(original, 1.21));
    EXPECT_EQ(IntakeGrid().TextMatrix(1, 3), "121.000");

    // Nothing has been typed since the last apply, so the button still undoes. Exact equality is
    // asked for here, because dividing rounded floats by 1.21 need not return the same bits.
    window().ApplyRelativeIntake();
    EXPECT_EQ(Amounts(), original);
    EXPECT_EQ(Mix(), originalMix);
    EXPECT_EQ(window().IntakeFactor, 0);
    EXPECT_EQ(window().IntakePercent, 100);
    EXPECT_EQ(IntakeGrid().TextMatrix(0, 0), "100.000");
    EXPECT_EQ(IntakeGrid().TextMatrix(1, 3), "0.000");
    EXPECT_EQ(window().cmdRation.Caption, window().Texts.Cmd0);
    EXPECT_FALSE(window().cmdRation.Enabled);
}

// 1.04 shows as 1.0, and either one times 1.1 shows as 1.1, so the grid's text cannot tell them
// apart; the stored 1.144 can.
TEST_F(RelativeIntakeTest, ScalingStartsFromTheStoredAmountsNotTheRoundedOnes) {
    g::Prefs.SetFormatFeeds("0.0");
    UseRation({{"Limestone", 1.04f}, {"Corn grain, ground", 6.25f}});
    // The ration was replaced while the window was open, so the grid has to be redrawn before it
    // is used.
    window().PassCmd("refresh");
    EXPECT_EQ(RationGrid().TextMatrix(1, 2), "1.0");
    Apply("110");
    EXPECT_EQ(g::RationBank.Values(1).WeightFed, float(double(1.04f) * 1.1));
    EXPECT_EQ(RationGrid().TextMatrix(1, 2), "1.1");
    EXPECT_EQ(g::RationBank.Values(2).WeightFed, float(double(6.25f) * 1.1));
}

TEST_F(RelativeIntakeTest, ThePresentTotalTypedBackMovesNoAmount) {
    // 0.5, 6.25 and their sum 6.75 are exact in binary, so the typed total gives exactly 100 % and
    // the amounts can be compared for equality.
    UseRation({{"Limestone", 0.5f}, {"Corn grain, ground", 6.25f}});
    window().PassCmd("refresh");
    ChooseBasis("Total As Fed");
    EXPECT_EQ(IntakeGrid().TextMatrix(0, 0), "6.750");
    Apply("6.750");
    EXPECT_EQ(window().IntakePercent, 100);
    EXPECT_EQ(Amounts(), (std::vector<float>{0.5f, 6.25f}));
}

TEST_F(RelativeIntakeTest, AnIntakeThatComesToZeroOrLessIsRefusedAndChangesNothing) {
    Grid& grid = IntakeGrid();
    for (const char* typed : {"0", "-5", "-0.0001"}) {
        SCOPED_TRACE(typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        grid.Select(0, 0);
        const std::string text = typed;
        ASSERT_TRUE(grid.EditCell(0, 0, &text));
        EXPECT_FALSE(grid.CommitEdit());
        EXPECT_TRUE(grid.IsEditing());
        EXPECT_EQ(TakeBoxes(),
                  std::vector<std::string>{"Relative Intake: " +
                                           window().Messages(kRationMsgIntakeNotAboveZero).Msg});
        // A refused value leaves the editor open, so it is cancelled before the next one is tried.
        grid.CancelEdit();
    }
    EXPECT_FALSE(window().cmdRation.Enabled);

    // A basis whose present total is 0 gives 0 %: refused at the button, the amounts stay.
    ChooseBasis("Total Dry Matter");
    ASSERT_TRUE(Type(grid, 0, 0, "20"));
    // The 20 was accepted while the total was above zero. Clearing the total afterwards makes the
    // percent 0 at the press, which shows that the button checks again before it scales anything.
    g::DietResult.SumOfDryMatter = 0;
    ui.AnswerMsgBox(ui::AnswerOK);
    window().ApplyRelativeIntake();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Relative Intake: " +
                                                    window().Messages(kRationMsgIntakeNotAboveZero).Msg});
    EXPECT_EQ(Amounts(), original);
    EXPECT_EQ(window().IntakeFactor, 0);
    EXPECT_EQ(window().cmdRation.Caption, window().Texts.Cmd0);
}

TEST_F(RelativeIntakeTest, ChoosingABasisShowsItsPresentValueAndMovesNoAmount) {
    Grid& grid = IntakeGrid();
    // The model's dry-matter sum is in grams, the window's in kilograms.
    const float asFed = g::DietResult.SumOfWeightFed, dryMatter = g::DietResult.SumOfDryMatter / 1000;
    ChooseBasis("Total As Fed");
    EXPECT_EQ(grid.TextMatrix(0, 0), FormatNumber(asFed, "0.000"));
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 0) << "the value is current, ready to be typed over";
    ChooseBasis("Total Dry Matter");
    EXPECT_EQ(grid.TextMatrix(0, 0), FormatNumber(dryMatter, "0.000"));
    EXPECT_EQ(Amounts(), original);

    // A basis picked and given up with Esc: the kept basis's value comes back.
    grid.Select(0, 1);
    // Picking an entry already previews that basis's value, before the edit is committed, so
    // giving it up must restore the number as well as the basis name.
    grid.UserEditText("Per Cent of Intake");
    EXPECT_EQ(grid.TextMatrix(0, 0), "100.000");
    grid.CancelEdit();
    grid.EditKeyUp(KeyCodeEscape, 0);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Total Dry Matter");
    EXPECT_EQ(grid.TextMatrix(0, 0), FormatNumber(dryMatter, "0.000"));

    // In pounds.
    g::CurrentSession.Metric = kNo;
    window().PassCmd("refresh");
    EXPECT_EQ(grid.TextMatrix(0, 0), FormatNumber(dryMatter * 2.205f, "0.000"));

    // Ten per cent more dry matter than now.
    Apply(FormatGeneral(dryMatter * 2.205f * 1.1f));
    EXPECT_NEAR(window().IntakeFactor, 110, 0.001);
    EXPECT_NEAR(g::DietResult.SumOfDryMatter / 1000, dryMatter * 1.1, 0.001);
}

// A typed amount counts as already including the factor in force. 30 typed at 110 % becomes 30 *
// 1.21 / 1.1 = 33 at 121 %, and the undo leaves 30 / 1.1, about 27.27, not the 30 typed. The feeds
// not typed over return to their originals.
TEST_F(RelativeIntakeTest, AnAmountTypedBetweenAppliesIsKeptAndTheUndoReversesBothApplies) {
    Apply("110");
    ASSERT_TRUE(Type(RationGrid(), 1, 2, "30"));
    EXPECT_EQ(window().cmdRation.Caption, window().Texts.Cmd0) << "the refresh put the button back";
    EXPECT_FALSE(window().cmdRation.Enabled);
    EXPECT_EQ(window().IntakeFactor, 110);
    Apply("110");
    EXPECT_EQ(window().IntakeFactor, 121);
    EXPECT_FLOAT_EQ(Amounts()[0], 33);
    window().ApplyRelativeIntake();
    EXPECT_FLOAT_EQ(Amounts()[0], 30 / 1.1f);
    for (size_t i = 1; i < original.size(); ++i) EXPECT_FLOAT_EQ(Amounts()[i], original[i]) << i;
}

TEST_F(RelativeIntakeTest, OnlyTheValueAndTheBasisCanBeEditedAndNothingWhileTheRationIsEmpty) {
    Grid& grid = IntakeGrid();
    const std::string typed = "5";
    for (auto [row, col] : {std::pair{0, 3}, {1, 0}, {1, 3}}) {
        grid.Select(row, col);
        EXPECT_FALSE(grid.EditCell(row, col, &typed)) << row << "," << col;
        EXPECT_TRUE(grid.IsReadOnly(row, col));
    }
    UseRation({});
    window().PassCmd("refresh");
    grid.Select(0, 0);
    EXPECT_FALSE(grid.EditCell(0, 0, &typed));
    // With feeds in the ration this selection would open the basis list; an empty ration keeps it
    // shut.
    grid.Select(0, 1);
    EXPECT_FALSE(grid.IsEditing());
}

}  // namespace
}  // namespace rationtest
