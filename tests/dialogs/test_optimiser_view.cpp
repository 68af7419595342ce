// The optimiser view in the dialog window: the tab it opens on, the bounds check when a tab is left
// and when OK is clicked, the marking of conflicting rows, what OK, Cancel and the close prompt
// store, read back or hand on, and the session's close asking to save what Cancel kept.
#include "optimiser_test_support.h"
#include "shell/splash_form.h"

using namespace optviewtest;

namespace {

// TakeBoxes() is compared with this text as a whole, so a reworded prompt fails these tests even
// when the bounds check itself still works.
const char* const kBounds =
    "The minimum of a selected entry is above its maximum. Correct the marked rows first.";

// Adds a reader of the database to the base fixture, so a test can tell what was stored from what
// only changed in g::OptimizerSettings.
class OptimiserView_ : public OptimiserViewTest {
protected:
    // The stored bounds of a nutrient entry, fractions, as "min max selected".
    std::string StoredNutrient(int k) {
        // Entries count from 1 and OFFSET from 0, so k = 2 skips one row and reads the second by
        // ID. The type and the session's constraint set keep other rows out of the count.
        const std::string row = "FROM tblNutrientConstraints WHERE Type = 'NL' AND TypeID = " +
                                std::to_string(g::CurrentSession.NLConstraintsID) +
                                " ORDER BY ID LIMIT 1 OFFSET " + std::to_string(k - 1);
        // The minimum is scaled to a whole number so that text can be compared without float
        // noise: 0.97 reads "970", and a selected entry gives "970 -1".
        return std::to_string(Scalar("SELECT round(MinPercent * 1000) " + row)) + " " +
               std::to_string(Scalar("SELECT Selected " + row));
    }
};

TEST_F(OptimiserView_, ItOpensOnTheTabLastShownAndOnTheNutrientsForAValueNamingNone) {
    // The recorded number is not a tab position: 0 means the ingredients, although that tab is
    // third in the row, and 3 leads there as well. Numbers that name no tab, such as 4 or -3, fall
    // back to the nutrients.
    const struct {
        int32_t recorded;
        const char* tab;
        bool parameters;
    } cases[] = {{1, "nutrients", true},
                 {2, "minvit", true},
                 {0, "ingredients", false},
                 {3, "ingredients", false},  // the third tab by its position
                 {4, "nutrients", true},
                 {7, "nutrients", true},
                 {-3, "nutrients", true}};
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        // Set before Open(), because the recorded number decides which tab the new window starts
        // on.
        g::OptimizerSettings.bNutrientsNL = c.recorded;
        DialogForm& dialog = Open();
        EXPECT_EQ(dialog.PassTabKey(), c.tab);
        // SelectedTab counts from 1. The assertion stops the test before a 0 would turn into a
        // huge index in the next line.
        ASSERT_GE(dialog.SelectedTab, 1);
        EXPECT_EQ(dialog.Tabs[size_t(dialog.SelectedTab - 1)].Key, c.tab);
        EXPECT_TRUE(dialog.TabsVisible);
        EXPECT_EQ(dialog.vsgDialog[2].Visible(), c.parameters);
        EXPECT_EQ(dialog.vsgDialog[0].Tag(), "constraints");
        EXPECT_EQ(dialog.IconNumber, 21);
        EXPECT_EQ(dialog.Caption(), "Optimizer");
        // Leaving for the reports closes the window, so the next case opens a new one. A view
        // counted as edited would ask its close prompt here.
        DoCommand("reports", -1);
        EXPECT_TRUE(ui.Log.empty()) << "tab changes are no edits";
    }
    // The last case recorded -3, so the 1 found here was written by the window when it fell back
    // to the nutrients.
    EXPECT_EQ(g::OptimizerSettings.bNutrientsNL, 1) << "the tab shown is recorded";
}

TEST_F(OptimiserView_, LeavingATabWithASelectedConflictIsRefusedAndMarkedUntilCorrected) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    DialogForm& dialog = Open();
    Grid& grid = dialog.vsgDialog[0];
    // Row 2 gets a minimum of 20 above a maximum of 10, the one selected conflict in the grid.
    ASSERT_TRUE(Type(dialog, 2, 2, "20"));
    ASSERT_TRUE(Type(dialog, 2, 3, "10"));
    // Unselected and equal bounds are no conflict.
    ASSERT_TRUE(Type(dialog, 6, 2, "90"));  // forage, unselected
    // 110 against 110 is the boundary case: the check refuses a minimum above the maximum, not one
    // equal to it.
    ASSERT_TRUE(Type(dialog, 3, 2, "110"));
    ASSERT_TRUE(Type(dialog, 3, 3, "110"));

    // The answer is queued before the click, since the box is asked and answered inside TabClick.
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.TabClick(Position(dialog, "minvit"));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{kBounds});
    EXPECT_EQ(dialog.PassTabKey(), "nutrients");
    EXPECT_EQ(dialog.SelectedTab, Position(dialog, "nutrients"));
    // The row count tells which table is loaded: 19 rows for the nutrients, 18 for minerals and
    // vitamins.
    EXPECT_EQ(grid.Rows(), 19) << "the grid keeps the nutrient table";
    EXPECT_EQ(grid.Role(2, 2), CellRole::Marked);
    EXPECT_EQ(grid.Role(2, 3), CellRole::Marked);
    for (int row : {3, 6}) EXPECT_EQ(grid.Role(row, 2), CellRole::Normal) << row;
    EXPECT_EQ(grid.Role(2, 1), CellRole::ReadOnly);
    EXPECT_TRUE(grid.EditCell(2, 3)) << "a marked bound can be corrected";
    // Raising the maximum to the minimum, 20 and 20, is enough to clear the conflict.
    grid.UserEditText("20");
    grid.CommitEdit();

    // No answer is queued this time, as the bounds check should pass without a box.
    dialog.TabClick(Position(dialog, "minvit"));
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(dialog.PassTabKey(), "minvit");
    EXPECT_EQ(grid.Rows(), 18);
    dialog.TabClick(Position(dialog, "nutrients"));
    EXPECT_EQ(grid.Role(2, 2), CellRole::Normal);
}

TEST_F(OptimiserView_, AMarkedAmountRowStaysReadOnlyAndItsNameShowsTheConflict) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    // The conflict is put into the settings directly, because the cells of an amount row refuse
    // typing. Entry 15 stands in grid row 18, so entry and row numbers do not match here.
    fixtures::Select(Nutrient(g::OptimizerSettings, 15), 1.5, 1.2);
    g::OptimizerSettings.bAmountAA = 1;
    DialogForm& dialog = Open();
    Grid& grid = dialog.vsgDialog[0];
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.TabClick(Position(dialog, "ingredients"));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{kBounds});
    for (int col : {2, 3}) {
        EXPECT_EQ(grid.Role(18, col), CellRole::ReadOnly);
        EXPECT_FALSE(grid.EditCell(18, col)) << "no amount can be typed in as a percentage";
    }
    EXPECT_EQ(grid.Role(18, 0), CellRole::Marked);
    // Refusing the tab change marks the row but leaves the bounds themselves untouched.
    EXPECT_FLOAT_EQ(Nutrient(g::OptimizerSettings, 15).MinPercent, 1.5f);
    // Unselecting the entry clears its mark at the next check.
    ASSERT_TRUE(grid.ToggleCheck(18, 0));
    // The bounds still conflict, 1.5 above 1.2, but the entry is no longer selected, so the same
    // click now goes through.
    dialog.TabClick(Position(dialog, "ingredients"));
    EXPECT_EQ(dialog.PassTabKey(), "ingredients");
}

TEST_F(OptimiserView_, OkFindsAConflictOnAnotherTabAndShowsItThere) {
    StartOptimiserSession({{"Corn", 8, 5, 2}, {"Hay", 12}});
    const struct {
        const char* conflict;
        int row;
    } cases[] = {{"minvit", 5}, {"ingredients", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conflict);
        // A fresh session undoes the selections, units and bounds that the previous case changed.
        StartOptimiserSession({{"Corn", 8, 5, 2}, {"Hay", 12}});
        if (std::string(c.conflict) == "minvit") {
            fixtures::Select(MineralVitamin(g::OptimizerSettings, 5), 3.0, 2.0);
            // Corn's limits, 5 and 2, conflict too. Unselecting it leaves the mineral entry as the
            // conflict this case set up, so the tab shown does not depend on the order of the
            // checks.
            g::RationBank.Values(1).Selected = 0;
        } else {
            g::RationBank.Values(1).Selected = 1;
            // In pounds on dry matter the minimum is still above the maximum.
            g::CurrentSession.Metric = kNo;
            g::CurrentSession.AsFed = kNo;
            // Both limits are scaled alike, so their order holds: 5 kg as fed at 35 per cent dry
            // matter is 1.75 kg, about 3.86 lb, and 2 kg is 0.7 kg, about 1.54 lb.
            g::RationBank.Values(1).DryMatter = 35.0f;
        }
        DialogForm& dialog = Open();
        ASSERT_EQ(dialog.PassTabKey(), "nutrients");
        // A valid edit on the tab in view. It must stay pending when OK is refused, which is why
        // the database is later expected to hold 97 per cent and not 96.
        ASSERT_TRUE(Type(dialog, 1, 2, "96"));
        ui.AnswerMsgBox(ui::AnswerOK);

        dialog.ButtonClick(DialogClick::OK);

        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{kBounds});
        EXPECT_EQ(Dialog(), &dialog);
        EXPECT_EQ(dialog.PassTabKey(), c.conflict);
        EXPECT_EQ(dialog.Tabs[size_t(dialog.SelectedTab - 1)].Key, c.conflict);
        EXPECT_EQ(dialog.vsgDialog[0].Role(c.row, 2), CellRole::Marked);
        EXPECT_EQ(dialog.vsgDialog[0].Role(c.row, 3), CellRole::Marked);
        EXPECT_TRUE(dialog.ViewChanged());
        EXPECT_EQ(StoredNutrient(1), "970 -1");
        // The edit is still pending, so leaving asks the close prompt. No discards it and lets the
        // window go before the next case.
        ui.AnswerMsgBox(ui::AnswerNo);
        DoCommand("reports", -1);
        ui.Log.clear();
    }
}

TEST_F(OptimiserView_, CancelAfterEditsReadsConstraintsAndLimitsBackButKeepsPricesAndParameters) {
    StartOptimiserSession({{"Corn", 8, 1, 30}, {"Hay", 12, 2, 20}});
    g::OptimizerSettings.bNutrientsNL = 1;
    // Stores the nutrients as the last tab, so that Cancel has a value to read back that differs
    // from the ingredients tab shown when it is clicked.
    SaveNLConstraints();
    DialogForm& dialog = Open();
    ASSERT_TRUE(Type(dialog, 2, 2, "105"));
    ASSERT_TRUE(Type(dialog.vsgDialog[2], 1, 1, "0.02"));
    dialog.TabClick(Position(dialog, "ingredients"));
    ASSERT_TRUE(Type(dialog, 1, 2, "3"));
    ASSERT_TRUE(Type(dialog, 1, 1, "321"));
    // Hay starts selected, so this unselects it, and Cancel has to bring the 1 back.
    ASSERT_TRUE(dialog.vsgDialog[0].ToggleCheck(2, 0));
    ASSERT_EQ(g::OptimizerSettings.bNutrientsNL, 0);

    dialog.ButtonClick(DialogClick::Cancel);

    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_FLOAT_EQ(Nutrient(g::OptimizerSettings, 2).MinPercent, 1.0f);
    EXPECT_EQ(g::OptimizerSettings.bNutrientsNL, 1) << "the stored tab comes back with the settings";
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MinAmt, 1.0f);
    EXPECT_EQ(g::RationBank.Values(2).Selected, 1);
    // From here on the edits that survive Cancel: the price and the parameter keep their typed
    // values, while the limits above return to the stored ones.
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, 321.0f);
    EXPECT_EQ(g::OptimizerSettings.NLParameters.eps, 0.02);
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(OptimiserView_, YesAtTheClosePromptStoresWithoutARun) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    DialogForm& dialog = Open();
    ASSERT_TRUE(Type(dialog, 2, 2, "102"));
    // Entry 7 starts unselected, so the toggle selects it and its stored flag becomes -1 with the
    // minimum still at 30 per cent.
    ASSERT_TRUE(dialog.vsgDialog[0].ToggleCheck(7, 0));
    ui.AnswerMsgBox(ui::AnswerYes);

    DoCommand("reports", -1);

    ASSERT_EQ(ui.Log.size(), 1u) << "the prompt, and no outcome of a run";
    EXPECT_EQ(ui.Log[0].Title, "Apply Changes");
    EXPECT_EQ(Dialog(), nullptr);
    // 102 per cent is stored as the fraction 1.02, which StoredNutrient gives as 1020.
    EXPECT_EQ(StoredNutrient(2), "1020 -1");
    EXPECT_EQ(StoredNutrient(7), "300 -1");
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(OptimiserView_, OkWithAnEditedPriceAsksAboutTheSameNamedFeedsAndALimitAsksNothing) {
    for (bool price : {false, true}) {
        SCOPED_TRACE(price ? "price" : "limit");
        StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
        // A second feed list with its own Corn gives the price update a same-named feed to find.
        // The index returned is used later to read its price.
        const int16_t bank = AddList("FB", "Bank", {"Corn"});
        // Out of range for the optimiser (as a session file may bring it): OK stops before anything.
        g::OptimizerSettings.NLParameters.bigbnd = 0;
        DialogForm& dialog = OpenOn("ingredients");
        // Column 1 holds the price and column 3 the maximum, so one typed value serves both cases.
        ASSERT_TRUE(Type(dialog, 1, price ? 1 : 3, "55"));
        ui.AnswerMsgBox(ui::AnswerOK);
        dialog.ButtonClick(DialogClick::OK);
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Title, "Optimizer Parameters");
        ui.Log.clear();
        EXPECT_EQ(Dialog(), &dialog);
        // The parameter check comes before anything is stored, so the edit is still pending for
        // the second OK.
        EXPECT_TRUE(dialog.ViewChanged());

        g::OptimizerSettings.NLParameters.bigbnd = 1e10;
        // Answers are used in the order they are queued: the question about same-named feeds comes
        // before the run, the outcome after it.
        if (price) ui.AnswerMsgBox(ui::AnswerYes);  // every same-named feed takes the price
        ui.AnswerMsgBox(ui::AnswerNo);              // the optimiser's outcome, not applied
        dialog.ButtonClick(DialogClick::OK);
        std::vector<std::string> titles;
        for (const auto& box : ui.Log) titles.push_back(box.Title);
        ui.Log.clear();
        ASSERT_EQ(titles.size(), price ? 2u : 1u);
        EXPECT_EQ(titles[0] == "Update Same-Named Feeds", price);
        if (price) {
            EXPECT_FLOAT_EQ(g::Feedbanks(bank).Values(1).UnitPrice, 55.0f);
        }
        EXPECT_EQ(Dialog(), &dialog) << "a result not applied keeps the window";
        // The edits were stored before the run, so declining its result leaves nothing pending and
        // the window then closes without a prompt.
        EXPECT_FALSE(dialog.ViewChanged());
        DoCommand("reports", -1);
        EXPECT_TRUE(ui.Log.empty());
    }
}

// ----- What Cancel keeps, at the session's close

enum class Kept { Nothing, Parameter, ParameterAsItWas, Price };

// One way of editing and discarding, with the outcome expected at the session's close. The name
// becomes the last part of the test's name.
struct KeptCase {
    const char* name;
    Kept kept;
    bool byWindowsQuestion;  // the edits thrown away by No at the window's close, not by Cancel
    bool asks;               // whether the session's close asks to save the session
};

class KeptAtTheSessionsClose : public OptimiserView_, public ::testing::WithParamInterface<KeptCase> {
protected:
    void SetUp() override {
        // The base set-up runs first, so that nothing it registers can replace the makers below.
        OptimiserView_::SetUp();
        // A session closed without a question hands the right pane to the splash.
        g::Forms.SetMakers({
            {"ration", [this] { return std::make_unique<FakeRationWindow>(windows); }},
            {"copyfeed", [this] { return std::make_unique<FakeCopyFeedWindow>(windows); }},
            {"tab", [] { return std::make_unique<ResultsWindow>(); }},
            {"dialog", [] { return std::make_unique<DialogForm>(); }},
            {"splash", [] { return std::make_unique<SplashForm>(); }},
        });
    }
};

TEST_P(KeptAtTheSessionsClose, AsksToSaveTheSessionExactlyWhenAPriceOrParameterWasKept) {
    const KeptCase& c = GetParam();
    StartOptimiserSession({{"Corn", 8, 1, 30}, {"Hay", 12, 2, 20}});
    // The two parameter cases rest on this start value: typing 0.02 is a change, typing 0.01 is
    // not.
    ASSERT_EQ(g::OptimizerSettings.NLParameters.eps, 0.01);
    DialogForm& dialog = Open();
    // Copied while the window exists, because the dialog reference is no longer valid once the
    // window has closed.
    const std::string windowsQuestion = dialog.Messages(kDialogMsgClose).Msg;
    // Edits that are read back: a nutrient's minimum, a feed's limit and choice.
    ASSERT_TRUE(Type(dialog, 2, 2, "105"));
    const char* eps = c.kept == Kept::Parameter          ? "0.02"
                      : c.kept == Kept::ParameterAsItWas ? "0.01"
                                                         : nullptr;
    if (eps) {
        ASSERT_TRUE(Type(dialog.vsgDialog[2], 1, 1, eps));
    }
    dialog.TabClick(Position(dialog, "ingredients"));
    ASSERT_TRUE(Type(dialog, 1, 2, "3"));
    ASSERT_TRUE(dialog.vsgDialog[0].ToggleCheck(2, 0));
    const float price = g::RationBank.Values(1).UnitPrice;
    // Were the price already 321, typing it would change nothing and the price cases would prove
    // nothing.
    ASSERT_NE(price, 321.0f);
    if (c.kept == Kept::Price) {
        ASSERT_TRUE(Type(dialog, 1, 1, "321"));
    }
    // Typing alone does not mark the session as changed, so a question at its close must come from
    // what was kept when the edits were discarded.
    ASSERT_EQ(g::CurrentSession.SessionChanged, kNo);

    std::vector<std::string> asked;
    if (c.byWindowsQuestion) {
        // The window stays open here, so closing the session asks the window's question first. Its
        // No must be queued ahead of the answer to the session's own question.
        ui.AnswerMsgBox(ui::AnswerNo);
        asked.push_back(windowsQuestion);
    } else {
        dialog.ButtonClick(DialogClick::Cancel);
        ASSERT_EQ(Dialog(), nullptr);
    }
    // The session's question is cancelled, so the session stays open as it is.
    if (c.asks) {
        ui.AnswerMsgBox(ui::AnswerCancel);
        asked.push_back(g::FormMessages(25));
    }
    DoCommand("removesession", -1);

    // Compares texts and order. For a price kept by the window's question that is the window's
    // question, then message 25; for nothing kept after Cancel it is an empty list.
    EXPECT_EQ(Boxes(), asked);
    EXPECT_EQ(g::RationBank.Values(1).UnitPrice, c.kept == Kept::Price ? 321.0f : price);
    EXPECT_EQ(g::OptimizerSettings.NLParameters.eps, c.kept == Kept::Parameter ? 0.02 : 0.01);
    // The ration window shows which way it went: it is still there when the session's question was
    // cancelled, and gone when the session closed unasked.
    EXPECT_EQ(g::Forms.Find("ration") != nullptr, c.asks) << "the session was closed";
}

// AParameterTypedAsItWas expects no question: the value has to differ, and having typed in the
// cell is not enough.
INSTANTIATE_TEST_SUITE_P(
    Optimiser, KeptAtTheSessionsClose,
    ::testing::Values(KeptCase{"NothingKept", Kept::Nothing, false, false},
                      KeptCase{"AParameter", Kept::Parameter, false, true},
                      KeptCase{"AParameterTypedAsItWas", Kept::ParameterAsItWas, false, false},
                      KeptCase{"APrice", Kept::Price, false, true},
                      KeptCase{"NothingKeptByTheWindowsQuestion", Kept::Nothing, true, false},
                      KeptCase{"APriceKeptByTheWindowsQuestion", Kept::Price, true, true}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

}  // namespace
