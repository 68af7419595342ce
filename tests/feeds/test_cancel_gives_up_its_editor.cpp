// A window's Cancel with a value still open in its own cell editor, through the window's own Cancel
// handler (no widget, no kit before it): the editor is given up unchecked before anything is put
// back, asked or run, so nothing the Cancel runs afterwards (the hand-back to the results view and
// its take of open editors) can store it. The environment, the constants, the optimiser and the feed
// tables then put back what they put back with no editor open: no question comes, the values
// entered before go back with the rest, a refused text stops nothing, and the session's file says
// so. With the real forms, dispatcher and writers.
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/optimiser_grids.h"
#include "documents/model_input_sections.h"
#include "exit_test_support.h"

namespace feedstest {
namespace {

class CancelGivesUpItsEditor : public ExitTestWithDialog {
protected:
    // The user opens the cell's editor, types the text and presses no Enter.
    static void TypeWithoutEnter(Grid& grid, int row, int col, const std::string& text) {
        grid.Select(row, col);
        ASSERT_TRUE(grid.EditCell(row, col));
        grid.UserEditText(text);
        ASSERT_TRUE(grid.IsEditing());
        ASSERT_EQ(grid.EditText(), text);
    }
    // File > Save As of the session; the model inputs its file holds.
    ModelInputs SavedInputs() {
        SaveSession("Herd.ssn");
        ModelInputs read = CurrentModelInputs();
        EXPECT_EQ(ReadModelInputsFile(File("Herd.ssn"), read), 1);
        return read;
    }
};

// What is left open in the window's editor at its Cancel: a number, or a text its checks refuse.
struct OpenText {
    const char* name;
    const char* typed;
};

void PrintTo(const OpenText& open, std::ostream* os) {
    *os << open.name;
}

// A number left open in each window, and a text no window takes.
const OpenText kNightTemperatures[] = {{"ANumber", "12"}, {"NotANumber", "abc"}};
const OpenText kMaximumYields[] = {{"ANumber", "3"}, {"NotANumber", "abc"}};
const OpenText kCps[] = {{"ANumber", "22"}, {"NotANumber", "abc"}};

std::string OpenTextName(const ::testing::TestParamInfo<OpenText>& info) {
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------------
// The environment: Hours of Sunlight 7 with Enter, Minimum Night Temperature left open, Cancel. The
// records go back as the window found them (the 7 too), no question comes, the window goes.

class TheEnvironmentsCancel : public CancelGivesUpItsEditor,
                              public ::testing::WithParamInterface<OpenText> {};

TEST_P(TheEnvironmentsCancel, GivesUpTheOpenValueAndPutsBackTheOneEntered) {
    constexpr int kHoursInSunlight = 5, kMinNightTemp = 7;
    const Environment before = g::Environment;
    DoCommand(cmdkey::kEnv, -1);
    MiscForm* misc = g::Forms.Find<MiscForm>(winkey::kMisc);
    ASSERT_NE(misc, nullptr);
    Grid& grid = misc->vsgMisc;
    ASSERT_TRUE(Type(grid, kHoursInSunlight, 1, "7"));
    ASSERT_FLOAT_EQ(g::Environment.HoursInSunlight, 7);
    ASSERT_NE(before.HoursInSunlight, 7);
    ASSERT_NO_FATAL_FAILURE(TypeWithoutEnter(grid, kMinNightTemp, 1, GetParam().typed));
    ui.Log.clear();

    misc->CancelClick();

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no question and no message";
    EXPECT_EQ(g::Forms.Find(winkey::kMisc), nullptr) << "the window stayed";
    EXPECT_FLOAT_EQ(g::Environment.HoursInSunlight, before.HoursInSunlight);
    EXPECT_FLOAT_EQ(g::Environment.MinNightTemp, before.MinNightTemp);
    const ModelInputs saved = SavedInputs();
    EXPECT_FLOAT_EQ(saved.Environment.HoursInSunlight, before.HoursInSunlight);
    EXPECT_FLOAT_EQ(saved.Environment.MinNightTemp, before.MinNightTemp);
}

INSTANTIATE_TEST_SUITE_P(LeftOpen, TheEnvironmentsCancel, ::testing::ValuesIn(kNightTemperatures),
                         OpenTextName);

// ---------------------------------------------------------------------------------------------------
// The constants: 0.09, -0.4 and 0.1 entered on the bacterial growth tab, NFC Bacteria Maximum Yield
// left open, Cancel. All four constants are as before, with no question.

class TheConstantsCancel : public CancelGivesUpItsEditor, public ::testing::WithParamInterface<OpenText> {};

TEST_P(TheConstantsCancel, ReloadsEveryConstantWithNoQuestion) {
    const ::UserParameters before = g::UserParameters;
    DoCommand(cmdkey::kConstants, -1);
    TablesForm* tables = g::Forms.Find<TablesForm>(winkey::kTables);
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->PassTabKey(), "bactgrowth");
    Grid& table = tables->vsgTab[1];
    ASSERT_TRUE(Type(table, 1, 1, "0.09"));
    ASSERT_TRUE(Type(table, 2, 1, "-0.4"));
    ASSERT_TRUE(Type(table, 3, 1, "0.1"));
    ASSERT_FLOAT_EQ(g::UserParameters.FCBacteriaMaxYield, 0.1f);
    ASSERT_NO_FATAL_FAILURE(TypeWithoutEnter(table, 4, 1, GetParam().typed));
    ui.Log.clear();

    tables->ButtonClick(1);

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no question and no message";
    // The Cancel unloaded the constants' form; the results come in a form of their own.
    tables = g::Forms.Find<TablesForm>(winkey::kTables);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->PassViewKey(), TablesForm::kReports) << "the results did not come back";
    const auto expectBefore = [&](const ::UserParameters& p) {
        EXPECT_FLOAT_EQ(p.FCBacteriaMaintRate, before.FCBacteriaMaintRate);
        EXPECT_FLOAT_EQ(p.NFCBacteriaMaintRate, before.NFCBacteriaMaintRate);
        EXPECT_FLOAT_EQ(p.FCBacteriaMaxYield, before.FCBacteriaMaxYield);
        EXPECT_FLOAT_EQ(p.NFCBacteriaMaxYield, before.NFCBacteriaMaxYield);
    };
    expectBefore(g::UserParameters);
    expectBefore(SavedInputs().UserParameters);
}

INSTANTIATE_TEST_SUITE_P(LeftOpen, TheConstantsCancel, ::testing::ValuesIn(kMaximumYields), OpenTextName);

// ---------------------------------------------------------------------------------------------------
// The optimiser: a bound, a feed's most or a price left open, Cancel. Nothing of it is kept, no
// message comes for a refused text, and the window goes.

struct OptimiserOpen {
    const char* name;
    const char* tab;
    int row, col;
    const char* typed;
};

const OptimiserOpen kOptimiserOpen[] = {
    {"MeMinimum", optab::kNutrients, 2, 2, "7"},
    {"MeMinimumNotANumber", optab::kNutrients, 2, 2, "abc"},
    {"FeedsMost", optab::kIngredients, 1, 3, "33"},
    {"Price", optab::kIngredients, 1, 1, "321"},
};

void PrintTo(const OptimiserOpen& open, std::ostream* os) {
    *os << open.name;
}

class TheOptimisersCancel : public CancelGivesUpItsEditor,
                            public ::testing::WithParamInterface<OptimiserOpen> {};

TEST_P(TheOptimisersCancel, KeepsNothingOfTheOpenValue) {
    const OptimiserOpen& c = GetParam();
    const float minimum = g::OptimizerSettings.NLConstraints[1].MinPercent;
    const float most = g::RationBank.Values(1).MaxAmt, price = g::RationBank.Values(1).UnitPrice;
    DoCommand(cmdkey::kOptimiser, -1);
    DialogForm* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
    ASSERT_NE(dialog, nullptr);
    for (size_t i = 0; i < dialog->Tabs.size(); ++i)
        if (dialog->Tabs[i].Key == c.tab) dialog->TabClick(static_cast<int>(i + 1));
    ASSERT_EQ(dialog->PassTabKey(), c.tab);
    ASSERT_NO_FATAL_FAILURE(TypeWithoutEnter(dialog->vsgDialog[0], c.row, c.col, c.typed));
    ui.Log.clear();

    dialog->ButtonClick(DialogClick::Cancel);

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no question and no message";
    EXPECT_EQ(g::Forms.Find(winkey::kDialog), nullptr) << "the window stayed";
    EXPECT_FLOAT_EQ(g::OptimizerSettings.NLConstraints[1].MinPercent, minimum);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, most);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, price);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo) << "nothing kept to save";
    SaveSession("Herd.ssn");
    EXPECT_FLOAT_EQ(fixtures::SavedNLConstraints(File("Herd.ssn")).NLConstraints[1].MinPercent, minimum);
    const FeedBank ration = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    EXPECT_FLOAT_EQ(ration.Values(1).MaxAmt, most);
    EXPECT_FLOAT_EQ(ration.Values(1).UnitPrice, price);
}

INSTANTIATE_TEST_SUITE_P(LeftOpen, TheOptimisersCancel, ::testing::ValuesIn(kOptimiserOpen),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The feed tables on the ration: a CP typed for feed 1 and left open, Cancel. The feed keeps its CP,
// with no question.

class TheFeedTablesCancel : public CancelGivesUpItsEditor, public ::testing::WithParamInterface<OpenText> {};

TEST_P(TheFeedTablesCancel, KeepsNothingOfTheOpenValue) {
    const float cp = g::RationBank.Values(1).CP;
    ASSERT_NE(cp, 22);
    TablesForm& tables = ShowFeedTablesOn(0);
    ASSERT_NO_FATAL_FAILURE(
        TypeWithoutEnter(tables.vsgTab[1], 1, CpColumnOf(tables.vsgTab[1]), GetParam().typed));
    ui.Log.clear();

    tables.ButtonClick(1);

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no question and no message";
    // The Cancel unloaded the tables' form; the results come in a form of their own.
    const TablesForm* results = g::Forms.Find<TablesForm>(winkey::kTables);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->PassViewKey(), TablesForm::kReports) << "the results did not come back";
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, cp);
    SaveSession("Herd.ssn");
    EXPECT_FLOAT_EQ(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA").Values(1).CP, cp);
}

INSTANTIATE_TEST_SUITE_P(LeftOpen, TheFeedTablesCancel, ::testing::ValuesIn(kCps), OpenTextName);

// ---------------------------------------------------------------------------------------------------
// Not a Cancel: View > Results while a value is open in the window. Its close question takes the
// value first, as any command does; No then puts it back with the window's other edits.

struct ClosedWithNo {
    const char* name;
    const char* command;
    int row, col;  // col -1: the feed tables' CP
    const char* typed;
    float (*held)(const ModelInputs& inputs, const FeedBank& ration, const OptimizerSettings& settings);
};

void PrintTo(const ClosedWithNo& c, std::ostream* os) {
    *os << c.name;
}

const ClosedWithNo kClosedWithNo[] = {
    {"Environment", cmdkey::kEnv, 7, 1, "12",
     [](const ModelInputs& i, const FeedBank&, const OptimizerSettings&) {
         return i.Environment.MinNightTemp;
     }},
    {"Constants", cmdkey::kConstants, 4, 1, "3",
     [](const ModelInputs& i, const FeedBank&, const OptimizerSettings&) {
         return i.UserParameters.NFCBacteriaMaxYield;
     }},
    {"Optimiser", cmdkey::kOptimiser, 2, 2, "7",
     [](const ModelInputs&, const FeedBank&, const OptimizerSettings& s) {
         return s.NLConstraints[1].MinPercent;
     }},
    {"FeedTables", cmdkey::kDict, 1, -1, "22",
     [](const ModelInputs&, const FeedBank& ration, const OptimizerSettings&) {
         return ration.Values(1).CP;
     }},
};

class NoAtTheCloseQuestion : public CancelGivesUpItsEditor,
                             public ::testing::WithParamInterface<ClosedWithNo> {};

TEST_P(NoAtTheCloseQuestion, PutsBackTheValueItTook) {
    const ClosedWithNo& c = GetParam();
    const auto held = [&c] { return c.held(CurrentModelInputs(), g::RationBank, g::OptimizerSettings); };
    const float before = held();
    ASSERT_NE(before, std::stof(c.typed));
    DoCommand(c.command, -1);
    ChildWindow* window = g::Forms.RightPaneWindow();
    ASSERT_NE(window, nullptr);
    Grid& grid = *window->MainGrid();
    ASSERT_NO_FATAL_FAILURE(TypeWithoutEnter(grid, c.row, c.col < 0 ? CpColumnOf(grid) : c.col, c.typed));
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(cmdkey::kReports, -1);

    EXPECT_EQ(ui.Log.size(), 1u) << "the window's question alone";
    const TablesForm* results = g::Forms.Find<TablesForm>(winkey::kTables);
    EXPECT_TRUE(results && results->PassViewKey() == TablesForm::kReports) << "the results did not come";
    EXPECT_FLOAT_EQ(held(), before);
    SaveSession("Herd.ssn");
    ModelInputs saved = CurrentModelInputs();
    EXPECT_EQ(ReadModelInputsFile(File("Herd.ssn"), saved), 1);
    EXPECT_FLOAT_EQ(c.held(saved, SavedFeeds(File("Herd.ssn"), "[Ration]", "RA"),
                           fixtures::SavedNLConstraints(File("Herd.ssn"))),
                    before);
}

INSTANTIATE_TEST_SUITE_P(LeftOpen, NoAtTheCloseQuestion, ::testing::ValuesIn(kClosedWithNo),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
