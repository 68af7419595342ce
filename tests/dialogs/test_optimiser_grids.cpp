// The optimiser's tables and their cell rules: the edit check, the nutrient, mineral and vitamin and
// ingredient tabs with their unit conversions and linked entries, the parameters, and the tables
// printed into a grid of the caller's without a window.
#include <cmath>

#include "optimiser_test_support.h"
#include "platform/numbers.h"

using namespace optviewtest;

namespace {

// Compared character for character with the prompt the message box logs, so a change of wording in
// the program must be made here too.
const char* const kNotANumber = "The value you typed is not a number. Please type a number.";
// One text covers the range rules of four parameters: the test below expects the same message for
// a bigbnd of 0 and for an epseqn of -0.01.
const char* const kParameterRange =
    "The optimizer cannot use this value: bigbnd must be above 0, and eps, epseqn and udelta cannot be "
    "negative.";

// The cell's present text sets the precision. "100.000" has three decimals, so 1.23456 becomes
// 1.235, while "12" has none, so 3.6 becomes 4. No session is started here, so the separators that
// number parsing and formatting depend on are set by hand.
TEST(OptimiserEditCheck, ANumberTakesTheDecimalsShownAndAnythingElseIsRefused) {
    g::DecimalSeparator = ".";
    g::ThousandsSeparator = ",";
    // In the rows below, 1e39 is beyond the largest float, about 3.403e38. 3.4e38 still fits as
    // typed, but a tenth more is about 3.74e38 and does not.
    const struct {
        const char* tab;
        int row, col;
        const char* shown;
        const char* typed;
        EditVerdict verdict;
        // What the string must hold after the call: the reformatted number when a number is
        // accepted, the typed text unchanged when it is refused.
        const char* text;
    } cases[] = {
        {"nutrients", 2, 2, "100.000", "1.23456", EditVerdict::Accepted, "1.235"},
        {"nutrients", 2, 3, "110.000", " 7 ", EditVerdict::Accepted, "7.000"},
        {"minvit", 4, 2, "100.000", "abc", EditVerdict::NotANumber, "abc"},
        {"minvit", 4, 3, "100.000", "", EditVerdict::NotANumber, ""},
        {"ingredients", 1, 1, "250.00", "1e39", EditVerdict::TooLarge, "1e39"},
        // A price in English units grows by a tenth when stored: one that would overflow is refused.
        {"ingredients", 1, 1, "250.00", "3.4e38", EditVerdict::TooLarge, "3.4e38"},
        {"ingredients", 1, 2, "12", "3.6", EditVerdict::Accepted, "4"},
        // The choice rows and the check boxes take their text as it is.
        {"nutrients", 15, 2, "Per cent", "Amounts", EditVerdict::Accepted, "Amounts"},
        {"nutrients", 3, 0, " MP", "anything", EditVerdict::Accepted, "anything"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " '" + c.typed + "'");
        // The check rewrites its last argument in place, so it gets a copy and the typed text
        // stays available for the trace.
        std::string text = c.typed;
        EXPECT_EQ(CheckConstraintEdit(c.tab, c.row, c.col, c.shown, text), c.verdict);
        EXPECT_EQ(text, c.text);
    }
}

// Columns follow the parameter grid's headings: 0 bigbnd, 1 eps, 2 epseqn, 3 udelta, 4 objeps, 5
// objrep, 6 gLgeps. Zero is refused for bigbnd but allowed for eps. Outside column 0 an accepted
// value is padded to at least three decimals, so 0.1 becomes 0.100, and further typed digits are
// kept; bigbnd gets no padding, so 2.5 stays 2.5.
TEST(OptimiserEditCheck, ParametersAreTakenUnroundedWithinTheOptimisersRange) {
    g::DecimalSeparator = ".";
    g::ThousandsSeparator = ",";
    const struct {
        int col;
        const char* typed;
        EditVerdict verdict;
        const char* text;
    } cases[] = {
        {1, "0.0001", EditVerdict::Accepted, "0.0001"},  // eps: never rounded to "stop on cost alone"
        {1, "0", EditVerdict::Accepted, "0.000"},
        {1, "-0.001", EditVerdict::OutOfRange, "-0.001"},
        {2, "-1", EditVerdict::OutOfRange, "-1"},
        {3, "-0.5", EditVerdict::OutOfRange, "-0.5"},
        {3, "0.1", EditVerdict::Accepted, "0.100"},
        {0, "0", EditVerdict::OutOfRange, "0"},
        {0, "-10", EditVerdict::OutOfRange, "-10"},
        {0, "5e9", EditVerdict::Accepted, "5000000000"},  // without separators until rebuilt
        {0, "12,345", EditVerdict::Accepted, "12345"},
        {0, "2.5", EditVerdict::Accepted, "2.5"},
        {4, "-1", EditVerdict::Accepted, "-1.000"},  // objeps and the others: any number
        {6, "1.23456789", EditVerdict::Accepted, "1.23456789"},
        {2, "x", EditVerdict::NotANumber, "x"},
        {5, "", EditVerdict::NotANumber, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " '" + c.typed + "'");
        std::string text = c.typed;
        EXPECT_EQ(CheckParameterEdit(c.col, text), c.verdict);
        EXPECT_EQ(text, c.text);
        // Reformatting may change how an accepted value looks but not its worth. The comparison is
        // exact, so rounding 0.0001 to three decimals would fail here.
        if (c.verdict == EditVerdict::Accepted) {
            EXPECT_EQ(ParseNumber(text), ParseNumber(c.typed));
        }
    }
}

// Adds nothing to the shared fixture; it gives the window tests of this file a suite name of their
// own.
class OptimiserGrids : public OptimiserViewTest {};

// Follows a refused edit through the whole path: typed text, message box, restored cell, untouched
// record. The same cell is then given a good value, to show that the refusals left it usable.
TEST_F(OptimiserGrids, ARefusedValueShowsMessageZeroAndKeepsTheCellAndTheRecord) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    DialogForm& dialog = OpenOn("minvit");
    Grid& grid = dialog.vsgDialog[0];
    const std::string before = grid.TextMatrix(4, 2);
    for (const char* typed : {"abc", ""}) {
        SCOPED_TRACE(typed);
        // The box comes up while Type is still running, so its answer has to be lined up
        // beforehand.
        ui.AnswerMsgBox(ui::AnswerOK);
        ASSERT_TRUE(Type(grid, 4, 2, typed));
        // A refusal ends the edit rather than leaving the editor open with the bad text.
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(grid.TextMatrix(4, 2), before);
        // The record holds a fraction and the grid shows it times 100, so 1.0 here is the 100.000
        // in the cell.
        EXPECT_FLOAT_EQ(MineralVitamin(g::OptimizerSettings, 4).MinPercent, 1.0f);
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Prompt, kNotANumber);
        EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
        // Emptied so that the count of one box holds again for the second typed text.
        ui.Log.clear();
    }
    // The reference column is read-only: no editor opens there.
    EXPECT_FALSE(grid.EditCell(4, 1));
    ASSERT_TRUE(Type(grid, 4, 2, "1.23456"));
    EXPECT_EQ(grid.TextMatrix(4, 2), "1.235");
    // The record takes the rounded text, not the typed digits: 1.235 / 100 is 0.01235, where the
    // unrounded value would give 0.0123456.
    EXPECT_FLOAT_EQ(MineralVitamin(g::OptimizerSettings, 4).MinPercent, 0.01235f);
    EXPECT_TRUE(dialog.ViewChanged());
}

// The parameters have a grid of their own, the third one in the dialog, which stays beside the
// nutrient table and is hidden with the ingredients. Edits must reach the record at full precision
// and survive the hiding.
TEST_F(OptimiserGrids, TheParameterGridShowsAndStoresValuesUnroundedAndRefusesWhatTheOptimiserCannotUse) {
    StartOptimiserSession({{"Corn", 8}});
    DialogForm& dialog = Open();
    Grid& parameters = dialog.vsgDialog[2];
    ASSERT_TRUE(parameters.Visible());
    EXPECT_EQ(Row(parameters, 0),
              (std::vector<std::string>{"bigbnd", "eps", "epseqn", "udelta", "objeps", "objrep", "gLgeps"}));
    // Freshly built, the row has thousands separators in bigbnd and three decimals in the others.
    // The edits below show that this is a minimum and not a limit.
    EXPECT_EQ(Row(parameters, 1), (std::vector<std::string>{"10,000,000,000", "0.010", "0.001", "0.100",
                                                            "-1.000", "-1.000", "-1.000"}));
    EXPECT_EQ(parameters.CellData(1, 3), "Default udelta = 0.1") << "the hint says the default there is";

    ASSERT_TRUE(Type(parameters, 1, 1, "0.0001"));
    EXPECT_EQ(parameters.TextMatrix(1, 1), "0.0001");
    // Compared exactly on purpose: a value passed through a float, or rounded to the three
    // decimals of the built grid, would not equal 0.0001.
    EXPECT_EQ(g::OptimizerSettings.NLParameters.eps, 0.0001);
    EXPECT_TRUE(dialog.ViewChanged());

    // Tries both kinds of limit: 0 is refused for bigbnd, which must be above it, and -0.01 for
    // epseqn, which may be 0 but not less.
    for (int col : {0, 2}) {
        ui.AnswerMsgBox(ui::AnswerOK);
        const std::string before = parameters.TextMatrix(1, col);
        ASSERT_TRUE(Type(parameters, 1, col, col == 0 ? "0" : "-0.01"));
        EXPECT_EQ(parameters.TextMatrix(1, col), before);
        // Exactly one box is expected on both passes, which relies on TakeBoxes emptying the log
        // as it returns the prompts.
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{kParameterRange});
    }
    // The refused values reached neither record field: both still hold what the built row showed.
    EXPECT_EQ(g::OptimizerSettings.NLParameters.bigbnd, 1e10);
    EXPECT_EQ(g::OptimizerSettings.NLParameters.epseqn, 0.001);

    // A typed bigbnd shows as typed, without separators, until the grid is built again.
    ASSERT_TRUE(Type(parameters, 1, 0, "5e9"));
    EXPECT_EQ(parameters.TextMatrix(1, 0), "5000000000");
    EXPECT_EQ(g::OptimizerSettings.NLParameters.bigbnd, 5e9);

    // Hidden on the ingredients, kept for the return.
    dialog.TabClick(Position(dialog, "ingredients"));
    EXPECT_FALSE(parameters.Visible());
    EXPECT_FALSE(dialog.ParameterGridVisible);
    dialog.TabClick(Position(dialog, "nutrients"));
    EXPECT_TRUE(parameters.Visible());
    EXPECT_EQ(parameters.TextMatrix(1, 1), "0.0001");
    EXPECT_EQ(parameters.TextMatrix(1, 0), "5000000000");
    // Set up again, the view groups it (Cancel keeps edited parameters).
    dialog.ButtonClick(DialogClick::Cancel);
    EXPECT_EQ(Open().vsgDialog[2].TextMatrix(1, 0), "5,000,000,000");
}

// Covers two kinds of linked entries: rows 4 and 5, which exclude each other within one table, and
// phosphorus, which is held in two records and shown on two tabs. An edit of either side must
// update the other side's record as well as its cells.
TEST_F(OptimiserGrids, TheNutrientTabKeepsItsAlternativesAndTheSharedPhosphorusEntryInStep) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    DialogForm& dialog = Open();
    Grid& grid = dialog.vsgDialog[0];
    ASSERT_EQ(dialog.PassTabKey(), "nutrients");
    // Row 0 is the heading, rows 1 to 13 are nutrient entries 1 to 13, row 14 is blank, and rows
    // 15 and 16 hold the two choices. The amino acids in rows 17 and 18 are therefore entries 14
    // and 15: from there on the entry number is the row less three.
    ASSERT_EQ(grid.Rows(), 19);
    EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"Nutrient", "Reference", "Minimum", "Maximum"}));
    EXPECT_EQ(grid.TextMatrix(4, 0), " NDF  (% of DM)");
    EXPECT_EQ(Row(grid, 14), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Row(grid, 15), (std::vector<std::string>{"", "Show AA bounds as", "Per cent", ""}));
    EXPECT_EQ(grid.CellPicture(15, 2), 29);
    EXPECT_EQ(grid.TextMatrix(17, 0), " Methionine  (% of AA reference)");
    EXPECT_EQ(grid.TextMatrix(1, 2), "97.000");
    // The blank row has no check box at all, which is a different state from an unchecked one.
    EXPECT_EQ(grid.CellChecked(14, 0), CheckNone);

    // Entries 4 and 5: exactly one selected after an edit of either, both ways.
    ASSERT_EQ(grid.CellChecked(4, 0), CheckChecked);
    // The steps build on each other and start with row 4 checked. Unchecking row 4 checks row 5,
    // checking it again clears row 5, and then row 5 is toggled on and off with the mirrored
    // result. The last two fields are the states expected after the step.
    const struct {
        int row;
        int32_t ndf, pendf;
    } toggles[] = {{4, 0, 1}, {4, 1, 0}, {5, 0, 1}, {5, 1, 0}};
    for (const auto& t : toggles) {
        ASSERT_TRUE(grid.ToggleCheck(t.row, 0));
        EXPECT_EQ(Nutrient(g::OptimizerSettings, 4).Selected, t.ndf);
        EXPECT_EQ(Nutrient(g::OptimizerSettings, 5).Selected, t.pendf);
        EXPECT_EQ(grid.CellChecked(4, 0), t.ndf == 1 ? CheckChecked : CheckUnchecked);
        EXPECT_EQ(grid.CellChecked(5, 0), t.pendf == 1 ? CheckChecked : CheckUnchecked);
    }

    // Phosphorus: the nutrient entry 13 and mineral 2 are one constraint.
    ASSERT_TRUE(Type(dialog, 13, 2, "12.5"));
    // 12.5 per cent is stored as 0.125, and in both records at once, before the other tab has been
    // shown.
    EXPECT_FLOAT_EQ(Nutrient(g::OptimizerSettings, 13).MinPercent, 0.125f);
    EXPECT_FLOAT_EQ(MineralVitamin(g::OptimizerSettings, 2).MinPercent, 0.125f);
    ASSERT_TRUE(grid.ToggleCheck(13, 0));
    EXPECT_EQ(MineralVitamin(g::OptimizerSettings, 2).Selected, 1);
    dialog.TabClick(Position(dialog, "minvit"));
    EXPECT_EQ(grid.TextMatrix(2, 2), "12.500");
    EXPECT_EQ(grid.CellChecked(2, 0), CheckChecked);
    // Now the edit comes from the mineral side, to show that the link works both ways. It also
    // puts the maximum, 0.35, below the minimum of 12.5, so the entry must be unselected before
    // the tab is changed.
    ASSERT_TRUE(Type(dialog, 2, 3, "0.35"));
    EXPECT_FLOAT_EQ(MineralVitamin(g::OptimizerSettings, 2).MaxPercent, 0.0035f);
    EXPECT_FLOAT_EQ(Nutrient(g::OptimizerSettings, 13).MaxPercent, 0.0035f);
    ASSERT_TRUE(grid.ToggleCheck(2, 0));
    EXPECT_EQ(Nutrient(g::OptimizerSettings, 13).Selected, 0);
    // 12.5 above 0.35 is a conflict only while selected: unselected, the tab can be left.
    dialog.TabClick(Position(dialog, "nutrients"));
    EXPECT_EQ(dialog.PassTabKey(), "nutrients");
    EXPECT_EQ(grid.TextMatrix(13, 3), "0.350");
    EXPECT_EQ(grid.CellChecked(13, 0), CheckUnchecked);
}

// The amino acid bounds are stored as fractions of a reference. Percentage mode shows the fraction
// times 100 and lets it be edited; amount mode multiplies it by the chosen reference and locks the
// cells. Switching the mode or the reference must leave the stored fractions alone, which the
// return to percentages at the end confirms.
TEST_F(OptimiserGrids, AmountModeGreysTheAminoAcidRowsAndShowsTheirBoundsAsAmounts) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    // Set before the dialog is opened so that the first table is built from them. The four
    // fractions differ, so a mix-up of rows or of minimum and maximum would show.
    Nutrient(g::OptimizerSettings, 14).MinPercent = 1.0f;
    Nutrient(g::OptimizerSettings, 14).MaxPercent = 1.2f;
    Nutrient(g::OptimizerSettings, 15).MinPercent = 0.5f;
    Nutrient(g::OptimizerSettings, 15).MaxPercent = 2.0f;
    g::DietResult.RqdMethionine = 40.0f;
    g::DietResult.RqdLysine = 120.0f;
    DialogForm& dialog = Open();
    Grid& grid = dialog.vsgDialog[0];

    // Reaching a choice cell opens its list at once, in percentage mode only.
    grid.Select(14, 2);
    grid.Select(15, 2);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditRow(), 15);
    // Closes the list without choosing, which leaves the table in percentage mode for the next
    // checks.
    grid.CancelEdit();
    grid.Select(16, 1);
    EXPECT_FALSE(grid.IsEditing()) << "only the choice cell has a list";

    // Percentages: the reference choice changes nothing shown.
    const std::vector<std::string> percent17 = Row(grid, 17), percent18 = Row(grid, 18);
    EXPECT_EQ(percent17,
              (std::vector<std::string>{" Methionine  (% of AA reference)", "", "100.000", "120.000"}));
    ASSERT_TRUE(grid.EditCell(16, 2));
    EXPECT_EQ(grid.ComboList(), "Requirements|Shares of MP");
    grid.UserEditText("Shares of MP");
    grid.CommitEdit();
    EXPECT_EQ(g::OptimizerSettings.Ratio, 3);
    EXPECT_EQ(Row(grid, 17), percent17);
    EXPECT_EQ(Row(grid, 18), percent18);
    EXPECT_TRUE(dialog.ViewChanged());

    // With the requirements of 40 and 120 g set above, methionine gives 1.0 x 40 = 40 and 1.2 x 40
    // = 48, and lysine 0.5 x 120 = 60 and 2.0 x 120 = 240. The shares of MP come out as 2.5 for
    // methionine and 7.3 for lysine: 1.2 x 2.5 = 3.0 and 0.5 x 7.3 = 3.65. The first case picks
    // the reference that is already set, the second changes it.
    const struct {
        const char* ratio;
        std::vector<std::string> row17, row18;
    } cases[] = {
        {"Shares of MP",
         {"Methionine (% of MP)", "", "2.500", "3.000"},
         {"Lysine (% of MP)", "", "3.650", "14.600"}},
        {"Requirements",
         {"Methionine (g/d)", "", "40.000", "48.000"},
         {"Lysine (g/d)", "", "60.000", "240.000"}},
    };
    ASSERT_TRUE(grid.EditCell(15, 2));
    EXPECT_EQ(grid.ComboList(), "Per cent|Amounts");
    grid.UserEditText("Amounts");  // takes effect while the choice is being made
    EXPECT_EQ(g::OptimizerSettings.bAmountAA, 1);
    grid.CommitEdit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        ASSERT_TRUE(grid.EditCell(16, 2));
        grid.UserEditText(c.ratio);
        grid.CommitEdit();
        EXPECT_EQ(Row(grid, 17), c.row17);
        EXPECT_EQ(Row(grid, 18), c.row18);
        // The lock covers the reference and both bounds but not column 0, because an amino acid
        // can still be selected or unselected while its bounds are shown as amounts.
        for (int row : {17, 18}) {
            for (int col : {1, 2, 3}) EXPECT_EQ(grid.Role(row, col), CellRole::ReadOnly) << row << "," << col;
            EXPECT_FALSE(grid.EditCell(row, 2));
            EXPECT_NE(grid.Role(row, 0), CellRole::ReadOnly) << "the check boxes stay editable";
        }
    }
    ASSERT_TRUE(grid.ToggleCheck(17, 0));
    EXPECT_EQ(Nutrient(g::OptimizerSettings, 14).Selected, 1);
    grid.Select(15, 2);
    EXPECT_FALSE(grid.IsEditing()) << "no list opens by itself in amount mode";

    // Back to percentages: editable again, shown times 100.
    ASSERT_TRUE(grid.EditCell(15, 2));
    grid.UserEditText("Per cent");
    grid.CommitEdit();
    // The label is written anew on the switch, without the leading space and the double space of
    // the row as first built, so it is spelled out here and not compared with the saved row.
    EXPECT_EQ(Row(grid, 18),
              (std::vector<std::string>{"Lysine (% of AA reference)", "", "50.000", "200.000"}));
    EXPECT_EQ(grid.Role(17, 2), CellRole::Normal);
    ASSERT_TRUE(Type(grid, 17, 2, "90"));
    EXPECT_FLOAT_EQ(Nutrient(g::OptimizerSettings, 14).MinPercent, 0.9f);
}

// The results are stored in metric units and converted for display: 20 kg x 2.205 is 44.10 lb, 200
// MJ / 4.186 is 47.78 Mcal, and 2000 g is 2.00 kg or 4.41 lb. Phosphorus stays in grams in both
// systems.
TEST_F(OptimiserGrids, ReferencesFollowTheSessionsUnits) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    g::DietResult.PredictedDryMatter = 20.0f;
    g::DietResult.TotMERqd = 200.0f;
    g::DietResult.TotMPRqd = 2000.0f;
    g::DietResult.RqdP = 50.0f;
    g::DietResult.RqdFe = 500.0f;
    // A requirement of zero must still be shown, as 0.00 IU/d; an empty reference is for rows that
    // have none, such as row 4 of the nutrients.
    g::DietResult.RqdVitE = 0.0f;
    const struct {
        int16_t metric, mjoule;
        std::vector<std::string> references;
    } cases[] = {
        {kYes, kYes, {"20.00 kg/d", "200.00 MJ/d", "2.00 kg/d", "50.00 g/d"}},
        {kNo, kNo, {"44.10 lb/d", "47.78 Mcal/d", "4.41 lb/d", "50.00 g/d"}},
    };
    for (const auto& c : cases) {
        // The units must be set before the dialog is opened, since the references are turned into
        // text when the table is built.
        g::CurrentSession.Metric = c.metric;
        g::CurrentSession.MJoule = c.mjoule;
        DialogForm& dialog = OpenOn("nutrients");
        Grid& grid = dialog.vsgDialog[0];
        EXPECT_EQ((std::vector<std::string>{grid.TextMatrix(1, 1), grid.TextMatrix(2, 1),
                                            grid.TextMatrix(3, 1), grid.TextMatrix(13, 1)}),
                  c.references);
        EXPECT_EQ(grid.TextMatrix(4, 1), "");
        EXPECT_EQ(grid.CellData(4, 1), "") << "no hint on an empty reference";
        dialog.TabClick(Position(dialog, "minvit"));
        EXPECT_EQ(grid.TextMatrix(2, 1), "50.00 g/d");
        EXPECT_EQ(grid.TextMatrix(8, 1), "500.00 mg/d");
        EXPECT_EQ(grid.TextMatrix(17, 1), "0.00 IU/d");
        EXPECT_EQ(grid.TextMatrix(15, 0), " Vit A  (% of requirement)");
        DoCommand("reports", -1);
    }
}

// Limits are stored in kilograms as fed and prices in metric terms. Display converts them to the
// session's units and basis, and a typed value goes back the other way. The long name is cut to 30
// characters, after the leading space.
TEST_F(OptimiserGrids, TheIngredientTabShowsAndTakesLimitsAndPricesInTheSessionsUnitsAndBasis) {
    StartOptimiserSession(
        {{"Corn silage with a name longer than thirty characters", 8, 10, 30}, {"Hay", 4, 2, 8}});
    // Chosen to give a round figure in English units: 110.25 / 1.1025 is 100.00.
    g::RationBank.Values(1).UnitPrice = 110.25f;
    // At 50 % dry matter the second feed's limits halve on a dry matter basis, from 2 and 8 to 1
    // and 4.
    g::RationBank.Values(2).DryMatter = 50.0f;
    g::Prefs.SetFormatFeeds("0.000");
    const struct {
        // Pounds are the kilograms times 2.205: 10 becomes 22.050 and 8 becomes 17.640. The empty
        // price given for Hay is a filler; its price cell is not compared.
        int16_t metric, asFed;
        std::vector<std::string> row1, row2;
    } cases[] = {
        {kYes,
         kYes,
         {" Corn silage with a name longer", "110.25", "10.000", "30.000"},
         {" Hay", "", "2.000", "8.000"}},
        {kNo,
         kYes,
         {" Corn silage with a name longer", "100.00", "22.050", "66.150"},
         {" Hay", "", "4.410", "17.640"}},
        {kYes, kNo, {" Corn silage with a name longer", "110.25", "", ""}, {" Hay", "", "1.000", "4.000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.metric) + " " + std::to_string(c.asFed));
        g::CurrentSession.Metric = c.metric;
        g::CurrentSession.AsFed = c.asFed;
        DialogForm& dialog = OpenOn("ingredients");
        Grid& grid = dialog.vsgDialog[0];
        ASSERT_EQ(grid.Rows(), 3);
        EXPECT_EQ(Row(grid, 0),
                  (std::vector<std::string>{"Feed", "Price", "Minimum Amount", "Maximum Amount"}));
        EXPECT_EQ(grid.TextMatrix(1, 0), c.row1[0]);
        EXPECT_EQ(grid.TextMatrix(1, 1), c.row1[1]);
        // The first feed's dry matter is not set in this test, so on that basis just its name and
        // price are compared and its limits are left blank in the table above.
        if (c.asFed == kYes) {
            EXPECT_EQ(Row(grid, 1), c.row1);
        }
        EXPECT_EQ(grid.TextMatrix(2, 2), c.row2[2]);
        EXPECT_EQ(grid.TextMatrix(2, 3), c.row2[3]);
        EXPECT_EQ(grid.FrozenCols(), 1);
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), 1) << "the first price is the current cell";
        DoCommand("reports", -1);
    }

    // Typed values go back: 22.05 lb is 10 kg; 4 on dry matter at 50 % is 8 as fed; 100 per ton is 110.25.
    g::CurrentSession.Metric = kNo;
    g::CurrentSession.AsFed = kYes;
    DialogForm& english = OpenOn("ingredients");
    ASSERT_TRUE(Type(english, 1, 2, "22.05"));
    EXPECT_NEAR(g::RationBank.Values(1).MinAmt, 10.0f, 1e-4);
    ASSERT_TRUE(Type(english, 1, 1, "100"));
    EXPECT_NEAR(g::RationBank.Values(1).UnitPrice, 110.25f, 1e-4);
    // A new price marks both the feed and the bank as changed, unlike a new limit, which is
    // checked further down.
    EXPECT_EQ(g::RationBank.Feeds(1).Changed, kYes);
    EXPECT_EQ(g::RationBank.FeedChanged, kYes);
    // Prices and limits were edited, so an answer is queued before the dialog is left. The log is
    // then emptied to keep any question out of the next part.
    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand("reports", -1);
    ui.Log.clear();

    g::CurrentSession.Metric = kYes;
    g::CurrentSession.AsFed = kNo;
    // Cleared first, so that a mark found after the edit could only come from the limit.
    g::RationBank.Feeds(2).Changed = kNo;
    DialogForm& dry = OpenOn("ingredients");
    ASSERT_TRUE(Type(dry, 2, 3, "4"));
    // 4 / 0.5 is 8, which is also the limit the feed started with. A missing conversion would show
    // at once, because 4 would be stored instead.
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).MaxAmt, 8.0f);
    EXPECT_EQ(g::RationBank.Feeds(2).Changed, kNo) << "a limit marks nothing changed";
    ASSERT_TRUE(dry.vsgDialog[0].ToggleCheck(2, 0));
    EXPECT_EQ(g::RationBank.Values(2).Selected, 0);
    // Unselecting a feed keeps its limits, so they are there when it is selected again.
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).MaxAmt, 8.0f);
}

// The one feed starts with a minimum of 5 above its maximum of 2, so the bounds check fails while
// it is selected. With the feed gone there is nothing left to conflict, and the check must pass
// for the tab to be left.
TEST_F(OptimiserGrids, ARationWithoutFeedsShowsOnlyTheHeadingsAndPassesTheCheck) {
    StartOptimiserSession({{"Corn", 8, 5, 2}});
    g::RationBank.Values(1).Selected = 1;
    DialogForm& dialog = Open();
    EXPECT_EQ(CheckConstraintBounds("ingredients"), kNo);
    // The feeds went meanwhile: the refreshed table follows them.
    g::RationBank.ResizeFeeds(0);
    dialog.TabClick(Position(dialog, "ingredients"));
    dialog.PassCmd("refresh");
    EXPECT_EQ(dialog.PassTabKey(), "ingredients");
    // The heading row remains and nothing is left over from the feed that was there before.
    EXPECT_EQ(dialog.vsgDialog[0].Rows(), 1);
    EXPECT_EQ(dialog.vsgDialog[0].TextMatrix(0, 0), "Feed");
    EXPECT_EQ(CheckConstraintBounds("ingredients"), kYes);
    dialog.TabClick(Position(dialog, "nutrients"));
    EXPECT_EQ(dialog.PassTabKey(), "nutrients");
}

// A print fills the caller's grid through the same tables as the dialog, but must not open a
// dialog or disturb one that is open. It is tried with no dialog and beside Mix Ingredients.
TEST_F(OptimiserGrids, EachTableIsPrintedIntoTheGivenGridWithoutTouchingAWindow) {
    StartOptimiserSession({{"Corn", 8}, {"Hay", 12}});
    const struct {
        const char* tab;
        // Heading row included: 18 is 17 minerals and vitamins, and 3 is the session's two feeds.
        int rows;
        const char* heading;
    } tables[] = {
        {"nutrients", 19, "Nutrient"}, {"minvit", 18, "Mineral / Vitamin"}, {"ingredients", 3, "Feed"}};
    g::Prefs.SetRptFontSize(8);
    // The case without a window has to come first, because its check that Dialog() is null holds
    // just as long as no dialog has been opened in the session.
    for (bool windowOpen : {false, true}) {
        DialogForm* mixing = nullptr;
        if (windowOpen) {
            // Mix Ingredients is started with a row of the ration grid selected.
            SelectRows(Ration().grid, {1});
            DoCommand("ingmix", -1);
            mixing = Dialog();
            ASSERT_NE(mixing, nullptr);
        }
        // Taken before the prints, to show afterwards that none of them wrote to the open dialog's
        // status line.
        const std::string status = mixing ? mixing->StatusText : "";
        for (const auto& t : tables) {
            SCOPED_TRACE(std::string(t.tab) + (windowOpen ? " beside Mix Ingredients" : " alone"));
            Grid print;
            print.SetTag("print");
            BuildOptimiserTableForPrint(print, t.tab);
            EXPECT_EQ(print.Rows(), t.rows);
            EXPECT_EQ(print.TextMatrix(0, 0), t.heading);
            // Checked on a cell of the body: the print takes the report font size set above.
            EXPECT_FLOAT_EQ(print.CellFont(1, 2).Size, 8.0f);
            if (mixing) {
                EXPECT_EQ(Dialog(), mixing);
                EXPECT_EQ(mixing->PassViewKey(), "ingmix");
                EXPECT_EQ(mixing->DialogLabels(0), "Mix Ingredients");
                EXPECT_EQ(mixing->vsgDialog[0].Tag(), "ingmix");
                // Six rows match none of the printed tables, so a table built into the dialog's
                // own grid would be noticed.
                EXPECT_EQ(mixing->vsgDialog[0].Rows(), 6);
                EXPECT_EQ(mixing->StatusText, status);
                // The nutrient table has the parameter grid beside it in the optimiser; printing
                // that table must not bring the grid up in another dialog.
                EXPECT_FALSE(mixing->vsgDialog[2].Visible());
            } else {
                EXPECT_EQ(Dialog(), nullptr) << "no window made for a print";
            }
        }
        // The next dialog command opens a window set up as any other.
        DialogForm& optimiser = Open();
        EXPECT_EQ(optimiser.Caption(), "Optimizer");
        EXPECT_EQ(optimiser.Tabs.size(), 3u);
        EXPECT_EQ(optimiser.vsgDialog[0].Rows(), 19);
        DoCommand("reports", -1);
    }
    // A tab key that names no table leaves the grid empty, without even a heading row.
    Grid none;
    BuildOptimiserTableForPrint(none, "other");
    EXPECT_EQ(none.Rows(), 0);
}

}  // namespace
