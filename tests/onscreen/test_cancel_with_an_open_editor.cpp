// A window's Cancel pressed on the screen, with real clicks and keys, while a value is still open
// in that window's own cell editor, on the session fixture of the document tests: the Cancel gives
// the editor up first, so no question comes, a text the window refuses shows no message and stops
// nothing, what the window had entered goes back, and the file File, Save As writes says so. The
// environment, the constants, the optimiser and the feed tables.
#include <QTabBar>
#include <QTemporaryDir>
#include <ostream>

#include "dialogs/dialog_form.h"
#include "dialogs/optimiser_grids.h"
#include "dialogs/qt/dialog_window.h"
#include "documents/model_input_sections.h"
#include "inputs/misc_form.h"
#include "inputs/qt/misc_window.h"
#include "onscreen_program.h"
#include "saved_feeds.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"

class CancelOnScreen : public OnScreen {
protected:
    // A click on the cell and the text typed over it, no Enter: its editor stays open with the text.
    static void TypeOver(GridView* grid, int row, int col, const QString& text) {
        ASSERT_NE(grid, nullptr);
        const Grid& model = grid->Model();
        // A click on the current cell would open its editor on the text it shows.
        if (model.Row() == row && model.Col() == col) onscreen::Click(grid, CellCentre(grid, row, col + 1));
        onscreen::Click(grid, CellCentre(grid, row, col));
        // xdotool would read a leading minus as an option of its own.
        if (text.startsWith('-')) onscreen::Key("minus");
        onscreen::Type(text.startsWith('-') ? text.mid(1) : text);
        const auto open = [&] {
            return model.IsEditing() && model.EditRow() == row && model.EditCol() == col &&
                   model.EditText() == text.toStdString();
        };
        ASSERT_TRUE(onscreen::WaitFor(open))
            << "no editor on " << row << ", " << col << " with " << text.toStdString();
    }
    // The same, then Return.
    static void Enter(GridView* grid, int row, int col, const QString& text) {
        ASSERT_NO_FATAL_FAILURE(TypeOver(grid, row, col, text));
        onscreen::Key("Return");
        ASSERT_TRUE(onscreen::WaitFor([&] { return !grid->Model().IsEditing(); }))
            << "Return left the editor open";
    }

    // View, Current View, and the item of a view of the tables window: its widget.
    TablesWindowView* ChooseTablesView(const QString& item, const std::string& viewKey) {
        onscreen::ChooseFromMenuBar(window, {"View", "Current View", item});
        EXPECT_TRUE(onscreen::WaitFor([&] {
            const auto* form = g::Forms.Find<TablesForm>(winkey::kTables);
            return form && form->PassViewKey() == viewKey && Shown(winkey::kTables);
        })) << "no "
            << viewKey;
        EXPECT_TRUE(onscreen::Painted());
        return qobject_cast<TablesWindowView*>(Shown(winkey::kTables));
    }
    // The tables window handed the pane back to the results.
    static bool ResultsBack() {
        const auto* form = g::Forms.Find<TablesForm>(winkey::kTables);
        return form && form->PassViewKey() == TablesForm::kReports;
    }

    // File, Save As, Session into a new file: its path.
    std::string SavedAs() {
        const std::string path = folder.filePath("Cancelled.ssn").toStdString();
        SaveSessionAs(path);
        return path;
    }
    static ModelInputs InputsOf(const std::string& path) {
        ModelInputs read = CurrentModelInputs();
        EXPECT_EQ(ReadModelInputsFile(path, read), 1) << path;
        return read;
    }

    QTemporaryDir folder;
};

namespace {

struct LeftOpen {
    const char* name;
    const char* typed;
};

void PrintTo(const LeftOpen& open, std::ostream* os) {
    *os << open.name;
}

std::string LeftOpenName(const ::testing::TestParamInfo<LeftOpen>& info) {
    return info.param.name;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// View, Current View, Environment: Hours of Sunlight 7 and Return, Minimum Night Temperature typed
// over and left open, the window's Cancel.

class EnvironmentCancelOnScreen : public CancelOnScreen, public ::testing::WithParamInterface<LeftOpen> {};

TEST_P(EnvironmentCancelOnScreen, AsksNothingAndPutsBackBothValues) {
    constexpr int kHoursInSunlight = 5, kMinNightTemp = 7;
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    const Environment opened = g::Environment;
    ASSERT_FLOAT_EQ(opened.HoursInSunlight, 6);
    ASSERT_FLOAT_EQ(opened.MinNightTemp, 10);
    onscreen::ChooseFromMenuBar(window, {"View", "Current View", "Environment"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kMisc) != nullptr; })) << "no environment";
    auto* view = qobject_cast<MiscWindowView*>(Shown(winkey::kMisc));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(onscreen::Painted());
    ASSERT_NO_FATAL_FAILURE(Enter(view->GridWidget(), kHoursInSunlight, 1, "7"));
    ASSERT_FLOAT_EQ(g::Environment.HoursInSunlight, 7);
    ASSERT_NO_FATAL_FAILURE(TypeOver(view->GridWidget(), kMinNightTemp, 1, GetParam().typed));
    onscreen::Shot("1-left-open");

    onscreen::Click(view->CancelButton());
    ASSERT_TRUE(onscreen::WaitFor([] { return g::Forms.Find(winkey::kMisc) == nullptr; }))
        << "the environment stayed";
    onscreen::Shot("2-cancelled");
    EXPECT_FLOAT_EQ(g::Environment.HoursInSunlight, opened.HoursInSunlight);
    EXPECT_FLOAT_EQ(g::Environment.MinNightTemp, opened.MinNightTemp);
    const ModelInputs saved = InputsOf(SavedAs());
    EXPECT_FLOAT_EQ(saved.Environment.HoursInSunlight, opened.HoursInSunlight);
    EXPECT_FLOAT_EQ(saved.Environment.MinNightTemp, opened.MinNightTemp);
}

INSTANTIATE_TEST_SUITE_P(Typed, EnvironmentCancelOnScreen,
                         ::testing::Values(LeftOpen{"Twelve", "12"}, LeftOpen{"NotANumber", "abc"}),
                         LeftOpenName);

// ---------------------------------------------------------------------------------------------------
// View, Current View, Constants: 0.09, -0.4 and 0.1 entered on the bacterial growth tab, 3 typed
// over NFC Bacteria Maximum Yield and left open, Cancel: the constants reload with no question.

TEST_F(CancelOnScreen, TheConstantsCancelReloadsThemWithNoQuestion) {
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    const UserParameters opened = g::UserParameters;
    TablesWindowView* view = ChooseTablesView("Constants", TablesForm::kConstants);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(g::Forms.Find<TablesForm>(winkey::kTables)->PassTabKey(), "bactgrowth");
    GridView* table = view->TableGrid();
    ASSERT_NO_FATAL_FAILURE(Enter(table, 1, 1, "0.09"));
    ASSERT_NO_FATAL_FAILURE(Enter(table, 2, 1, "-0.4"));
    ASSERT_NO_FATAL_FAILURE(Enter(table, 3, 1, "0.1"));
    ASSERT_FLOAT_EQ(g::UserParameters.FCBacteriaMaxYield, 0.1f);
    ASSERT_NO_FATAL_FAILURE(TypeOver(table, 4, 1, "3"));
    onscreen::Shot("1-left-open");

    onscreen::Click(view->Button(1));
    ASSERT_TRUE(onscreen::WaitFor(ResultsBack)) << "the results did not come back";
    onscreen::Shot("2-cancelled");
    const auto expectOpened = [&](const UserParameters& p) {
        EXPECT_FLOAT_EQ(p.FCBacteriaMaintRate, opened.FCBacteriaMaintRate);
        EXPECT_FLOAT_EQ(p.NFCBacteriaMaintRate, opened.NFCBacteriaMaintRate);
        EXPECT_FLOAT_EQ(p.FCBacteriaMaxYield, opened.FCBacteriaMaxYield);
        EXPECT_FLOAT_EQ(p.NFCBacteriaMaxYield, opened.NFCBacteriaMaxYield);
    };
    expectOpened(g::UserParameters);
    expectOpened(InputsOf(SavedAs()).UserParameters);
}

// ---------------------------------------------------------------------------------------------------
// Action, Optimize: the ME minimum, the corn silage's most or its price typed over and left open,
// Cancel. Nothing of it is kept; a text it refuses shows no message, and the window goes.

namespace {

struct OptimiserLeftOpen {
    const char* name;
    const char* tab;
    int row, col;
    const char* typed;
};

void PrintTo(const OptimiserLeftOpen& open, std::ostream* os) {
    *os << open.name;
}

}  // namespace

class OptimiserCancelOnScreen : public CancelOnScreen,
                                public ::testing::WithParamInterface<OptimiserLeftOpen> {};

TEST_P(OptimiserCancelOnScreen, KeepsNothingOfTheOpenValue) {
    const OptimiserLeftOpen& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    const float minimum = g::OptimizerSettings.NLConstraints[1].MinPercent;
    const float most = g::RationBank.Values(1).MaxAmt, price = g::RationBank.Values(1).UnitPrice;
    onscreen::ChooseFromMenuBar(window, {"Action", "Optimize"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kDialog) != nullptr; })) << "no optimiser";
    auto* view = qobject_cast<DialogWindowView*>(Shown(winkey::kDialog));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(onscreen::Painted());
    DialogForm& form = view->Form();
    if (form.PassTabKey() != c.tab) {
        int index = -1;
        for (size_t i = 0; i < form.Tabs.size(); ++i)
            if (form.Tabs[i].Key == c.tab) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << "no tab " << c.tab;
        onscreen::Click(view->TabStrip(), view->TabStrip()->tabRect(index).center());
        ASSERT_TRUE(onscreen::WaitFor([&] { return form.PassTabKey() == c.tab; })) << "the tab did not show";
        ASSERT_TRUE(onscreen::Painted());
    }
    ASSERT_NO_FATAL_FAILURE(TypeOver(view->MainGridView(), c.row, c.col, c.typed));
    onscreen::Shot("1-left-open");

    onscreen::Click(view->Button(1));
    ASSERT_TRUE(onscreen::WaitFor([] { return g::Forms.Find(winkey::kDialog) == nullptr; }))
        << "the optimiser stayed";
    onscreen::Shot("2-cancelled");
    EXPECT_FLOAT_EQ(g::OptimizerSettings.NLConstraints[1].MinPercent, minimum);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, most);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, price);
    const std::string path = SavedAs();
    EXPECT_FLOAT_EQ(fixtures::SavedNLConstraints(path).NLConstraints[1].MinPercent, minimum);
    const FeedBank ration = fixtures::SavedFeeds(path, "[Ration]", "RA");
    EXPECT_FLOAT_EQ(ration.Values(1).MaxAmt, most);
    EXPECT_FLOAT_EQ(ration.Values(1).UnitPrice, price);
}

INSTANTIATE_TEST_SUITE_P(Typed, OptimiserCancelOnScreen,
                         ::testing::Values(OptimiserLeftOpen{"MeMinimum", optab::kNutrients, 2, 2, "7"},
                                           OptimiserLeftOpen{"NotANumber", optab::kNutrients, 2, 2, "abc"},
                                           OptimiserLeftOpen{"FeedsMost", optab::kIngredients, 1, 3, "33"},
                                           OptimiserLeftOpen{"Price", optab::kIngredients, 1, 1, "321"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// View, Current View, Feed Dictionaries on the ration: 22 typed over the corn silage's CP, no Enter,
// then the tables' Cancel, in either order of the focus. Clicked while the editor has the focus, it
// gives the editor up. Pressed by Escape once a press on it (let go beside it, so no click) took the
// focus to the button: leaving the cell took the 22 into the feed as one of the tables' edits, and
// the Cancel puts it back. No question either way; the corn silage keeps 8.8.

namespace {

enum class CancelPressed { ClickFromTheEditor, EscapeOnTheButton };

const char* NameOf(CancelPressed pressed) {
    return pressed == CancelPressed::ClickFromTheEditor ? "ClickFromTheEditor" : "EscapeOnTheButton";
}

void PrintTo(CancelPressed pressed, std::ostream* os) {
    *os << NameOf(pressed);
}

}  // namespace

class FeedTablesCancelOnScreen : public CancelOnScreen,
                                 public ::testing::WithParamInterface<CancelPressed> {};

TEST_P(FeedTablesCancelOnScreen, AsksNothingAndKeepsNothingOfTheOpenCp) {
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    const float cp = g::RationBank.Values(1).CP;
    ASSERT_FLOAT_EQ(cp, 8.8f);
    TablesWindowView* view = ChooseTablesView("Feed Dictionaries", TablesForm::kDict);
    ASSERT_NE(view, nullptr);
    GridView* table = view->TableGrid();
    const Grid& model = table->Model();
    int column = -1;
    for (int col = 1; col < model.Cols() && column < 0; ++col)
        if (model.TextMatrix(0, col) == "CP") column = col;
    ASSERT_GE(column, 0) << "no CP column";
    ASSERT_NO_FATAL_FAILURE(TypeOver(table, 1, column, "22"));
    onscreen::Shot("1-left-open");

    QPushButton* cancel = view->Button(1);
    if (GetParam() == CancelPressed::ClickFromTheEditor) {
        onscreen::Click(cancel);
    } else {
        const QPoint on = cancel->mapToGlobal(cancel->rect().center());
        const QPoint beside = cancel->mapToGlobal(QPoint(cancel->width() / 2, -cancel->height()));
        onscreen::Xdo({"mousemove", "--sync", QString::number(on.x()), QString::number(on.y())});
        onscreen::Xdo({"mousedown", "1"});
        onscreen::Xdo({"mousemove", "--sync", QString::number(beside.x()), QString::number(beside.y())});
        onscreen::Xdo({"mouseup", "1"});
        ASSERT_TRUE(onscreen::WaitFor([&] { return cancel->hasFocus(); })) << "the press left the focus";
        ASSERT_EQ(g::Forms.Find<TablesForm>(winkey::kTables)->PassViewKey(), TablesForm::kDict)
            << "the press was taken as a click";
        ASSERT_TRUE(onscreen::WaitFor([&] { return !model.IsEditing(); }))
            << "the focus left the editor open";
        ASSERT_FLOAT_EQ(g::RationBank.Values(1).CP, 22) << "leaving the cell did not take the value";
        onscreen::Key("Escape");
    }
    ASSERT_TRUE(onscreen::WaitFor(ResultsBack)) << "the results did not come back";
    onscreen::Shot("2-cancelled");
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, cp);
    EXPECT_FLOAT_EQ(fixtures::SavedFeeds(SavedAs(), "[Ration]", "RA").Values(1).CP, cp);
}

INSTANTIATE_TEST_SUITE_P(Pressed, FeedTablesCancelOnScreen,
                         ::testing::Values(CancelPressed::ClickFromTheEditor,
                                           CancelPressed::EscapeOnTheButton),
                         [](const auto& info) { return std::string(NameOf(info.param)); });
