// A value still in a cell editor when the units or the basis box is switched is taken in the units
// and basis it was typed in, before the windows redraw in the new ones; one its window refuses
// keeps the units and basis in force. Action > Change Calculation Parameter takes an open editor
// first too, so that the refresh after the recalculation cannot drop it. With the real ration,
// tables, animal and farm windows, the real dispatcher, and the session file read back after File >
// Save.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "calc_fixtures.h"
#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "documents/model_input_sections.h"
#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "platform/numbers.h"
#include "platform/settings_store.h"
#include "ration_test_support.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/command_table.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "store/dictionary.h"
#include "tables/feed_tables_view.h"
#include "tables/tables_form.h"
#include "saved_feeds.h"

namespace {

constexpr int kImperial = 0, kMetricMcal = 1;  // the units box's items
constexpr int kAsFed = 0, kDryMatter = 1;      // the basis box's items

class OpenEditorAtSwitch : public inputtest::InputWindowTest {
protected:
    void SetUp() override {
        InputWindowTest::SetUp();
        InstallShellWindows();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"misc", [] { return std::make_unique<MiscForm>(); }},
                            {"animal", [] { return std::make_unique<AnimalForm>(); }}});
        InstallCommandDispatcher();
        SetSettings(&settings);
        g::frmMain.SettingsAppName = "kestrova3";
        g::frmMain.LoadMainTexts();
        LoadFormMessages();
        LoadUnitLabels();
        LoadReportDefs();
        LoadFBDataTypes();
        g::frmMain.PrepareUnitsAndBasisBoxes();
        g::Prefs.SetFormatFeeds("0.000");

        // File > New > Session, in metric units (Mcal) and as fed, for a cow in milk.
        DoCommand(cmdkey::kNewSession, -1);
        ASSERT_EQ(g::frmMain.ChildOnLeft, winkey::kRation);
        g::CurrentSession.Metric = kYes;
        g::CurrentSession.MJoule = kNo;
        g::CurrentSession.AsFed = kYes;
        UpdateUnitControls(cmdkey::kNewSession);
        g::Animal = fixtures::LactatingCow();
        rationtest::UseRation(rationtest::LactatingCowRation());
        g::Forms.BroadcastRefresh(winkey::kRation);
        g::CurrentSession.SessionChanged = kNo;
        ASSERT_EQ(Units().ListIndex, kMetricMcal);
        ASSERT_EQ(Basis().ListIndex, kAsFed);
    }
    void TearDown() override {
        SetSettings(nullptr);
        InputWindowTest::TearDown();
    }

    static ChoiceBox& Units() { return g::frmMain.Menus.Units; }
    static ChoiceBox& Basis() { return g::frmMain.Menus.Basis; }

    // File > Save of the session into a file of that name, which it has not had yet.
    std::string SaveSession(const std::string& name) {
        const std::string path = g::DataFolder + name;
        ui.AnswerText(path);
        DoCommand(cmdkey::kSaveSession, -1);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kNo) << "saved";
        return path;
    }
    static ModelInputs InputsOfFile(const std::string& path) {
        ModelInputs read = CurrentModelInputs();
        EXPECT_EQ(ReadModelInputsFile(path, read), 1) << path;
        return read;
    }
    // The ration's feeds as the session file holds them.
    static FeedBank RationOfFile(const std::string& path) { return fixtures::SavedFeeds(path, "[Ration]", "RA"); }

    AnimalForm& Animal() { return *g::Forms.Find<AnimalForm>(winkey::kAnimal); }
    MiscForm& Misc() { return *g::Forms.Find<MiscForm>(winkey::kMisc); }
    RationForm& Ration() { return *g::Forms.Find<RationForm>(winkey::kRation); }

    // Types the text over the cell without pressing Enter: the editor stays open with it.
    static void TypeWithoutEnter(Grid& grid, int row, int col, const std::string& text) {
        ASSERT_TRUE(grid.EditCell(row, col, &text));
        ASSERT_TRUE(grid.IsEditing());
        ASSERT_EQ(grid.EditText(), text);
    }

    // The titles of the boxes shown so far, and forgotten.
    std::vector<std::string> TakeTitles() {
        std::vector<std::string> titles;
        for (const auto& asked : ui.Log) titles.push_back(asked.Title);
        ui.Log.clear();
        return titles;
    }

    MemorySettings settings;
};

// ---------------------------------------------------------------------------------------------------
// A metric value typed in the right-hand window, the units box switched to imperial with the editor
// still open, then the window's OK and File > Save: the value is the one typed, in the units typed.

struct RightWindowEdit {
    const char* name;
    const char* command;
    int grid;  // the animal window's grid; the farm window has one
    int row;
    const char* typed;
    float stored;  // what the record holds, in its own units
    const char* shownImperial;
    float (*field)(const ModelInputs& inputs);
};

void PrintTo(const RightWindowEdit& edit, std::ostream* os) {
    *os << edit.name;
}

const RightWindowEdit kRightWindowEdits[] = {
    {"AnimalCurrentWeight", cmdkey::kAnimal, kDescriptionGrid, 4, "670", 670, "1477.4",
     [](const ModelInputs& i) { return i.Animal.CurrentWeight; }},
    {"EnvironmentTemperature", cmdkey::kEnv, 0, 0, "70", 70, "158.00",
     [](const ModelInputs& i) { return i.Environment.CurrentTemperature; }},
};

class AUnitsSwitchOverAnOpenEditor : public OpenEditorAtSwitch,
                                     public ::testing::WithParamInterface<RightWindowEdit> {
protected:
    Grid& EditedGrid(const RightWindowEdit& edit) {
        return std::string(edit.command) == cmdkey::kAnimal ? Animal().vsgAnimal[std::size_t(edit.grid)]
                                                            : Misc().vsgMisc;
    }
    void PressOk(const RightWindowEdit& edit) {
        if (std::string(edit.command) == cmdkey::kAnimal)
            Animal().OkClick();
        else
            Misc().OkClick();
    }
};

TEST_P(AUnitsSwitchOverAnOpenEditor, TakesTheValueInTheUnitsItWasTypedInAndTheFileKeepsIt) {
    const RightWindowEdit& edit = GetParam();
    DoCommand(edit.command, -1);
    Grid& grid = EditedGrid(edit);
    TypeWithoutEnter(grid, edit.row, 1, edit.typed);

    g::frmMain.SetBoxChoice(0, kImperial);

    EXPECT_TRUE(TakeTitles().empty()) << "nothing to ask";
    EXPECT_FALSE(grid.IsEditing()) << "the editor is taken before the units change";
    EXPECT_NEAR(edit.field(CurrentModelInputs()), edit.stored, 1e-3) << "in memory, as typed";
    EXPECT_EQ(g::CurrentSession.Metric, kNo);
    EXPECT_EQ(Units().ListIndex, kImperial);
    EXPECT_EQ(grid.TextMatrix(edit.row, 1), edit.shownImperial) << "redrawn in the new units";

    PressOk(edit);
    EXPECT_TRUE(TakeTitles().empty()) << "the window's OK asks nothing more";
    ASSERT_EQ(g::frmMain.ChildOnRight, winkey::kTables) << "OK handed the pane back";
    EXPECT_NEAR(edit.field(CurrentModelInputs()), edit.stored, 1e-3) << "in memory after OK";

    const ModelInputs file = InputsOfFile(SaveSession("Herd.ssn"));
    EXPECT_NEAR(edit.field(file), edit.stored, 1e-3) << "in the file";
    EXPECT_EQ(file.Session.Metric, kNo) << "the file's units are the new ones";
}

INSTANTIATE_TEST_SUITE_P(Cases, AUnitsSwitchOverAnOpenEditor, ::testing::ValuesIn(kRightWindowEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// The farm, environment and management window's OK takes a value still in its editor before it
// stores, as the animal window's does: no question comes after it, and the value typed is kept.
TEST_F(OpenEditorAtSwitch, TheEnvironmentsOkTakesAValueStillInItsEditor) {
    DoCommand(cmdkey::kEnv, -1);
    TypeWithoutEnter(Misc().vsgMisc, 0, 1, "25");
    Misc().OkClick();
    EXPECT_TRUE(TakeTitles().empty()) << "OK asks nothing";
    ASSERT_EQ(g::frmMain.ChildOnRight, winkey::kTables) << "OK handed the pane back";
    EXPECT_NEAR(CurrentModelInputs().Environment.CurrentTemperature, 25, 1e-3);
    EXPECT_NEAR(InputsOfFile(SaveSession("Herd.ssn")).Environment.CurrentTemperature, 25, 1e-3);
}

// ---------------------------------------------------------------------------------------------------
// An amount typed as fed in the ration window, the basis box switched to dry matter with the editor
// still open: the amount is kilograms as fed, shown then on a dry-matter basis.

TEST_F(OpenEditorAtSwitch, ABasisSwitchTakesAnOpenRationAmountAsFed) {
    Grid& grid = Ration().vsgRation[0];
    const float dryMatter = g::RationBank.Values(1).DryMatter;
    ASSERT_GT(dryMatter, 0);
    ASSERT_LT(dryMatter, 100) << "as fed and dry matter differ for this feed";
    grid.Select(1, 2);
    TypeWithoutEnter(grid, 1, 2, "30");

    g::frmMain.SetBoxChoice(1, kDryMatter);

    EXPECT_TRUE(TakeTitles().empty());
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, 30) << "kilograms as fed, as typed";
    EXPECT_EQ(g::CurrentSession.AsFed, kNo);
    EXPECT_EQ(Basis().ListIndex, kDryMatter);
    EXPECT_EQ(grid.TextMatrix(1, 2), FormatNumber(30 * dryMatter / 100, "0.000")) << "redrawn as dry matter";

    const std::string path = SaveSession("Herd.ssn");
    EXPECT_FLOAT_EQ(RationOfFile(path).Values(1).WeightFed, 30) << "in the file";
    EXPECT_EQ(InputsOfFile(path).Session.AsFed, kNo);
}

// ---------------------------------------------------------------------------------------------------
// A value its window refuses, left in the editor when the units box is switched: the window says
// why, the editor stays open with the text, and the units stay as they were, in the box, in memory
// and in the working database. The text mended and taken, the switch then goes through.

struct RefusedValue {
    const char* name;
    const char* typed;
    int message;
};

void PrintTo(const RefusedValue& value, std::ostream* os) {
    *os << value.name;
}

const RefusedValue kRefusedValues[] = {
    {"NotANumber", "abc", kMsgNotANumber},
    {"TooLarge", "1e39", kMsgOverflow},
    {"AboveTheMatureWeight", "700", kMsgAboveMature},
};

class ARefusedValueAtAUnitsSwitch : public OpenEditorAtSwitch,
                                    public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(ARefusedValueAtAUnitsSwitch, KeepsTheUnitsInForceAndTheTextTyped) {
    const RefusedValue& refused = GetParam();
    DoCommand(cmdkey::kAnimal, -1);
    AnimalForm& animal = Animal();
    Grid& grid = animal.vsgAnimal[kDescriptionGrid];
    SaveSessionToDatabase();
    const auto storedUnits = [] {
        return storetest::Scalar(g::DataFolder + "VKTData.mdb", "SELECT Metric FROM tblSession WHERE ID = " +
                                                                    std::to_string(g::CurrentSession.ID));
    };
    ASSERT_EQ(storedUnits(), std::to_string(kYes));
    TypeWithoutEnter(grid, 4, 1, refused.typed);

    ui.AnswerMsgBox(ui::AnswerOK);
    g::frmMain.SetBoxChoice(0, kImperial);

    EXPECT_EQ(TakeTitles(), std::vector<std::string>{animal.Messages(refused.message).Title})
        << "the window's own";
    EXPECT_TRUE(grid.IsEditing()) << "the editor stays open";
    EXPECT_EQ(grid.EditText(), refused.typed) << "with the text typed";
    EXPECT_EQ(Units().ListIndex, kMetricMcal) << "the box shows the units still in force";
    EXPECT_EQ(g::CurrentSession.Metric, kYes);
    EXPECT_EQ(g::CurrentSession.MJoule, kNo);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_EQ(storedUnits(), std::to_string(kYes)) << "the working database's";
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 650) << "the record as it was";

    // The user mends the text and presses Enter; the next switch goes through.
    grid.UserEditText("670");
    ASSERT_TRUE(grid.CommitEdit());
    g::frmMain.SetBoxChoice(0, kImperial);
    EXPECT_EQ(g::CurrentSession.Metric, kNo);
    EXPECT_EQ(Units().ListIndex, kImperial);
    EXPECT_EQ(storedUnits(), std::to_string(kNo));
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 670);
}

INSTANTIATE_TEST_SUITE_P(Cases, ARefusedValueAtAUnitsSwitch, ::testing::ValuesIn(kRefusedValues),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// Action > Change Calculation Parameter while a value waits in the feed tables' editor: the value is
// taken before the parameter is asked for, and the refresh after the recalculation keeps it.

class TheCalculationParameter : public OpenEditorAtSwitch {
protected:
    // The feed tables on the ration's feeds, their CP column found.
    Grid& FeedTables() {
        DoCommand(cmdkey::kDict, -1);
        auto* tables = g::Forms.Find<TablesForm>(winkey::kTables);
        EXPECT_NE(tables, nullptr);
        EXPECT_EQ(tables->ShownFeedBank, 0) << "the ration's feeds";
        for (const FeedTableColumn& column : FeedTableLayoutFor("protein")->Columns)
            if (std::string(column.Field) == "CP") cp = column.Col;
        EXPECT_GE(cp, 0);
        return tables->vsgTab[1];
    }
    void ChooseChangeCalculationParameter() {
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionParm", 0));
    }
    int cp = -1;
};

TEST_F(TheCalculationParameter, TakesAnOpenEditorFirst) {
    Grid& table = FeedTables();
    TypeWithoutEnter(table, 1, cp, "12.5");

    ui.AnswerText("2.5");
    ChooseChangeCalculationParameter();

    EXPECT_FLOAT_EQ(g::UserParameters.CalcParameter, 2.5f);
    EXPECT_FALSE(table.IsEditing());
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, 12.5f) << "the value typed is kept";
    EXPECT_DOUBLE_EQ(ParseNumber(table.TextMatrix(1, cp)), 12.5) << "and shown";
}

// A value the tables refuse: their message, and the parameter is not asked for; the editor stays
// open with the text, which no refresh has redrawn away.
TEST_F(TheCalculationParameter, IsNotAskedForOverARefusedValue) {
    Grid& table = FeedTables();
    const float parameter = g::UserParameters.CalcParameter, before = g::RationBank.Values(1).CP;
    TypeWithoutEnter(table, 1, cp, "abc");

    ui.AnswerMsgBox(ui::AnswerOK);
    ChooseChangeCalculationParameter();

    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Kind, "msgbox") << "the tables' message, and no input box";
    EXPECT_TRUE(table.IsEditing());
    EXPECT_EQ(table.EditText(), "abc");
    EXPECT_FLOAT_EQ(g::UserParameters.CalcParameter, parameter);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, before);
}

// ---------------------------------------------------------------------------------------------------
// An amount waiting in the ration window, then a CP typed over a feed in the feed tables: never two
// editors at once, so opening the second takes the first; whatever comes next (Enter in the ration,
// a units or basis switch, Action > Change Calculation Parameter), both values are kept, in memory
// and in the file.

struct AfterTwoValues {
    const char* name;
    void (*act)(RationForm& ration, ui::ScriptedUI& ui);
};

void PrintTo(const AfterTwoValues& c, std::ostream* os) {
    *os << c.name;
}

class TwoValuesTyped : public TheCalculationParameter,
                       public ::testing::WithParamInterface<AfterTwoValues> {};

TEST_P(TwoValuesTyped, KeepBoth) {
    Grid& table = FeedTables();
    Grid& ration = Ration().vsgRation[0];
    ASSERT_EQ(g::RationBank.Feeds(2).Name, "Alfalfa haylage, mid-bloom");
    ASSERT_EQ(g::RationBank.Feeds(5).Name, "Soybean meal, 48% CP");
    ration.Select(2, 2);
    TypeWithoutEnter(ration, 2, 2, "33.25");
    TypeWithoutEnter(table, 5, cp, "41.5");
    EXPECT_FALSE(ration.IsEditing()) << "two editors open";

    GetParam().act(Ration(), ui);
    for (Grid* grid : {&ration, &table})
        if (grid->IsEditing()) grid->CommitEdit();

    for (const auto& asked : ui.Log) EXPECT_NE(asked.Kind, "msgbox") << asked.Prompt;
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).WeightFed, 33.25f);
    EXPECT_FLOAT_EQ(g::RationBank.Values(5).CP, 41.5f);
    g::Forms.Find<TablesForm>(winkey::kTables)->ButtonClick(0);
    const FeedBank saved = RationOfFile(SaveSession("Herd.ssn"));
    EXPECT_FLOAT_EQ(saved.Values(2).WeightFed, 33.25f);
    EXPECT_FLOAT_EQ(saved.Values(5).CP, 41.5f);
}

const AfterTwoValues kAfterTwoValues[] = {
    {"EnterInTheRation",
     [](RationForm& ration, ui::ScriptedUI&) {
         if (ration.vsgRation[0].IsEditing()) ration.vsgRation[0].CommitEdit();
     }},
    {"UnitsSwitch", [](RationForm&, ui::ScriptedUI&) { g::frmMain.SetBoxChoice(0, kImperial); }},
    {"BasisSwitch", [](RationForm&, ui::ScriptedUI&) { g::frmMain.SetBoxChoice(1, kDryMatter); }},
    {"CalculationParameter",
     [](RationForm&, ui::ScriptedUI& ui) {
         ui.AnswerText("2.5");
         g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionParm", 0));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, TwoValuesTyped, ::testing::ValuesIn(kAfterTwoValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
