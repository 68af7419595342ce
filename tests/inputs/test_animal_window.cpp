// The animal window without a display: what its grids show of the Animal record, the edits typed
// into them, the type changes, OK, Cancel and the close question, over a real working database and
// the real model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "animal_test_support.h"
#include "documents/document_windows.h"
#include "model/growth_targets.h"
#include "shell/main_form.h"
#include "store/animal_records.h"

namespace {

using animaltest::AnimalWindowTest;

// Rows count from 0, so heading rows are part of the result and a text's place in the list is its
// row in the grid.
std::vector<std::string> Column(const Grid& grid, int col) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.Rows(); ++r) texts.push_back(grid.TextMatrix(r, col));
    return texts;
}

// Comparing bytes asks for identical results, without a tolerance. It holds as long as DietResult
// is plain data: a member that owns memory, such as a string, would make equal results differ.
bool SameDiet(const DietResult& a, const DietResult& b) {
    return std::memcmp(&a, &b, sizeof(DietResult)) == 0;
}

TEST_F(AnimalWindowTest, OpensOnTheLactatingCowInMetricUnits) {
    Open();
    EXPECT_EQ(g::frmMain.ChildOnRight, "animal");
    // Filling the grids must not count as an edit, or closing an untouched window would ask
    // whether to store it.
    EXPECT_FALSE(form->AnimalChanged());
    EXPECT_EQ(GetFormGrid("animal"), &G(kDescriptionGrid));
    EXPECT_EQ(form->Caption(), "Animal");

    // Type grid: the heading over both value cells, the type, the ticked default and its change.
    EXPECT_EQ(Text(kTypeGrid, 0, 1), Text(kTypeGrid, 0, 2));
    EXPECT_EQ(G(kTypeGrid).MergedSpan(0, 1), (CellRange{0, 1, 0, 2}));
    EXPECT_EQ(Text(kTypeGrid, 1, 0), "Lactating");
    EXPECT_EQ(G(kTypeGrid).CellPicture(1, 0), 29);
    EXPECT_EQ(G(kTypeGrid).CellChecked(1, 1), CheckChecked);
    // With the default gain ticked the weight change follows the growth targets, so the cell is
    // closed to typing.
    EXPECT_TRUE(G(kTypeGrid).IsReadOnly(1, 2));
    // 2.8 kg to the third calving's target in 10 months, times 0.96 twice.
    EXPECT_NEAR(form->ShownWeightChange(), 2.8 / 304 * 0.96, 1e-6);
    EXPECT_EQ(Text(kTypeGrid, 1, 2), "0.0088");

    // Rows 0 to 9 are lactation number, age, first calving age, calving interval, current weight,
    // mature weight, calf birth weight, days pregnant, condition score and live-weight change. The
    // other tests address the cells by these numbers.
    EXPECT_EQ(Column(G(kDescriptionGrid), 1),
              (std::vector<std::string>{"2", "40.0", "24.0", "13.0", "650.0", "680.0", "43.0", "0", "3.00",
                                        "0.0000"}));
    EXPECT_FALSE(G(kDescriptionGrid).IsReadOnly(0, 1));

    EXPECT_TRUE(form->MilkFrameEnabled);
    // Rows 0 to 5 are milk production, price, butterfat, days in milk, crude protein and true
    // protein.
    EXPECT_EQ(Column(G(kMilkGrid), 2),
              (std::vector<std::string>{"35.00", "0.400", "3.80", "120", "3.20", "3.00"}));
    // In the first four rows both value cells carry the same text. In the two protein rows column
    // 1 holds the check boxes, so its text is empty and the number stands in column 2 alone.
    EXPECT_EQ(Column(G(kMilkGrid), 1), (std::vector<std::string>{"35.00", "0.400", "3.80", "120", "", ""}));
    EXPECT_EQ(G(kMilkGrid).MergedSpan(0, 1), (CellRange{0, 1, 0, 2}));
    EXPECT_EQ(G(kMilkGrid).CellChecked(4, 1), CheckUnchecked);
    EXPECT_EQ(G(kMilkGrid).CellChecked(5, 1), CheckChecked);

    // Targets: the headings carry the unit, the first stage its start age; nothing is marked.
    const Grid& t = G(kTargetGrid);
    EXPECT_EQ(t.TextMatrix(0, 3), "Target Weight (kg)");
    EXPECT_EQ(t.TextMatrix(0, 4), "Target Weight (kg)");
    EXPECT_EQ(t.TextMatrix(0, 5), "(kg/day)");
    EXPECT_EQ(form->FirstStageLabel(), "months to breeding");
    EXPECT_EQ(t.TextMatrix(2, 0), "5 months to breeding");
    EXPECT_EQ(t.TextMatrix(4, 1), "24");
    // The last target is the mature weight itself, which makes this cell a quick check that the
    // targets follow the record.
    EXPECT_EQ(t.TextMatrix(7, 4), "680");
    EXPECT_TRUE(t.IsReadOnly(4, 3));
    EXPECT_FALSE(t.Enabled());
    // Stage 0 means that no stage is marked, and the legend is hidden with it.
    EXPECT_EQ(form->MarkedStage(), 0);
    EXPECT_FALSE(form->LegendVisible);

    ExportWindow exported;
    form->DescribeForExport(exported);
    ASSERT_EQ(exported.Grids.size(), 4u);
    // The export takes the grids in their index order, so the targets come last.
    EXPECT_EQ(exported.Grids[3], &t);
    EXPECT_TRUE(ui.Log.empty());
}

// Opening on a heifer treats the fields differently: the lactation number and the milk are cleared
// in the record itself, while the live-weight change is merely shown as 0.
TEST_F(AnimalWindowTest, AHeiferShowsNoLactationNoLiveWeightChangeAndNoMilk) {
    g::Animal.AnimalType = 1;
    g::Animal.CurrentAge = 10;
    g::Animal.CurrentWeight = 400;
    g::Animal.MatureWeight = 600;
    g::Animal.LiveWeightChange = 0.5f;
    Open();
    EXPECT_EQ(Text(kDescriptionGrid, 0, 1), "0");
    EXPECT_TRUE(G(kDescriptionGrid).IsReadOnly(0, 1));
    EXPECT_EQ(Text(kDescriptionGrid, 9, 1), "0.0000");
    EXPECT_FLOAT_EQ(g::Animal.LiveWeightChange, 0.5f);  // shown as 0, kept as stored
    EXPECT_EQ(g::Animal.LactationNumber, 0);
    EXPECT_FALSE(form->MilkFrameEnabled);
    EXPECT_FALSE(G(kMilkGrid).Enabled());
    EXPECT_TRUE(G(kMilkGrid).IsReadOnly(0, 1));
    EXPECT_EQ(Column(G(kMilkGrid), 2),
              (std::vector<std::string>{"0.00", "0.000", "0.00", "0", "0.00", "0.00"}));
    EXPECT_EQ(MilkValuesOf(g::Animal), KeptMilkValues{});

    // 400 kg at 10 months is above the breeding target of 330 kg: stage 1 is marked.
    EXPECT_EQ(form->MarkedStage(), 1);
    EXPECT_TRUE(form->LegendVisible);
    EXPECT_EQ(form->LegendText,
              "Off Target\r\nThe current weight lies outside the target weights of the marked stage.");
    EXPECT_TRUE(G(kTargetGrid).IsCellPainted(2, 3));
    // The first stage starts at the heifer's own 10 months here, where the 40-month cow's window
    // shows 5.
    EXPECT_EQ(Text(kTargetGrid, 2, 0), "10 months to breeding");
}

// The minima belong to the display. Opening a window on a low value must not write the raised one
// back, since nobody typed it.
TEST_F(AnimalWindowTest, StoredValuesBelowTheDisplayMinimaShowTheMinima) {
    struct Case {
        const char* what;
        int16_t metric;
        float currentWeight, fleshCondition;
        std::string weightShown, scoreShown;
    };
    // The 45 kg minimum is applied before the units: 30 kg becomes 45, and 45 times 2.205 is 99.2
    // lb. Above it the stored weight is converted directly, 100 kg to 220.5 lb. A flesh condition
    // of 300 is score 2 and 800 is 4.5.
    const Case cases[] = {
        {"metric", kMetric, 30, 300, "45.0", "2.00"},
        {"imperial", kImperial, 30, 300, "99.2", "2.00"},
        {"imperial above the minimum", kImperial, 100, 800, "220.5", "4.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g::CurrentSession.Metric = c.metric;
        g::Animal = fixtures::LactatingCow();
        g::Animal.CurrentWeight = c.currentWeight;
        g::Animal.FleshCondition = c.fleshCondition;
        g::Animal.CurrentAge = 2;
        g::Animal.CalvingInterval = 8;
        Open();
        EXPECT_EQ(Text(kDescriptionGrid, 4, 1), c.weightShown);
        EXPECT_EQ(Text(kDescriptionGrid, 8, 1), c.scoreShown);
        EXPECT_EQ(Text(kDescriptionGrid, 1, 1), "3.0");
        EXPECT_EQ(Text(kDescriptionGrid, 3, 1), "9.0");
        // What is shown changes nothing stored.
        EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, c.currentWeight);
        EXPECT_FLOAT_EQ(g::Animal.CurrentAge, 2);
        // Nothing was typed, so the window goes without a question and the next row opens on its
        // own record and units.
        g::Forms.Unload(*form);
    }
}

TEST_F(AnimalWindowTest, TypedValuesReachTheRecordInItsOwnUnits) {
    struct Case {
        const char* what;
        int16_t metric;
        int grid, row, col;
        std::string typed, shown;
        // A pointer to a float member lets one loop read whichever field the row names. The
        // whole-number fields do not fit this type and are tested after the loop.
        float Animal::*field;
        double stored;
    };
    // Limits apply in the units the user types in, and the conversion comes after: 80 lb is raised
    // to 99 lb and stored as 99 * 0.45351472 = 44.898 kg, a little under the metric minimum of 45.
    // The score 4.5 is stored as 100 + 3.5 * 200 = 800.
    const Case cases[] = {
        {"an age of 2 is raised", kMetric, kDescriptionGrid, 1, 1, "2", "3.0", &Animal::CurrentAge, 3},
        {"a score of 4.5", kMetric, kDescriptionGrid, 8, 1, "4.5", "4.50", &Animal::FleshCondition, 800},
        {"a score of 0.5 is raised", kMetric, kDescriptionGrid, 8, 1, "0.5", "1.00", &Animal::FleshCondition,
         100},
        {"99 lb", kImperial, kDescriptionGrid, 4, 1, "99", "99.0", &Animal::CurrentWeight, 44.898},
        {"80 lb is raised to 99", kImperial, kDescriptionGrid, 4, 1, "80", "99.0", &Animal::CurrentWeight,
         44.898},
        {"30 kg is raised to 45", kMetric, kDescriptionGrid, 4, 1, "30", "45.0", &Animal::CurrentWeight, 45},
        {"a mature weight of 60 kg is raised", kMetric, kDescriptionGrid, 5, 1, "60", "67.0",
         &Animal::MatureWeight, 67},
        {"a calf of 95 lb", kImperial, kDescriptionGrid, 6, 1, "95", "95.0", &Animal::CalfBirthWeight,
         43.084},
        {"a cow's weight loss", kMetric, kDescriptionGrid, 9, 1, "-0.25", "-0.2500",
         &Animal::LiveWeightChange, -0.25},
        {"milk in the first column", kMetric, kMilkGrid, 0, 1, "38.5", "38.50", &Animal::MilkProduction,
         38.5},
        {"milk in lb in the second", kImperial, kMilkGrid, 0, 2, "80", "80.00", &Animal::MilkProduction,
         36.281},
        {"a price per lb", kImperial, kMilkGrid, 1, 1, "0.2", "0.200", &Animal::MilkPrice, 0.441},
        {"butterfat", kMetric, kMilkGrid, 2, 2, "4.15", "4.15", &Animal::Butterfat, 4.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g::CurrentSession.Metric = c.metric;
        g::Animal = fixtures::LactatingCow();
        Open();
        ASSERT_TRUE(Type(c.grid, c.row, c.col, c.typed));
        EXPECT_EQ(Text(c.grid, c.row, c.col), c.shown);
        EXPECT_NEAR(g::Animal.*c.field, c.stored, 5e-4);
        // Both value cells of a milk row show the same text.
        if (c.grid == kMilkGrid) {
            EXPECT_EQ(Text(c.grid, c.row, 1), Text(c.grid, c.row, 2));
        }
        EXPECT_TRUE(form->AnimalChanged());
        // Cancel drops the edit and the changed mark, so no close question is left to disturb the
        // next row or the empty message log checked after the loop.
        form->CancelClick();
    }
    EXPECT_TRUE(ui.Log.empty());

    // Whole numbers: the lactation number, the days pregnant and in milk; a fraction typed is
    // stored as the cell shows it.
    g::CurrentSession.Metric = kMetric;
    g::Animal = fixtures::LactatingCow();
    Open();
    EXPECT_TRUE(Type(kDescriptionGrid, 0, 1, "3"));
    // Rounding half to even would make this 150. The cell shows 151, and the record has to agree
    // with what the user sees.
    EXPECT_TRUE(Type(kDescriptionGrid, 7, 1, "150.5"));
    EXPECT_TRUE(Type(kMilkGrid, 3, 2, "95"));
    EXPECT_EQ(g::Animal.LactationNumber, 3);
    // The window keeps its own copy of the lactation number and the milk, and a typed value has to
    // reach that copy as well as the record, or a later type change would bring back the old one.
    EXPECT_EQ(form->KeptLactationNumber(), 3);
    EXPECT_EQ(Text(kDescriptionGrid, 7, 1), "151");
    EXPECT_EQ(g::Animal.DaysPregnant, 151);
    EXPECT_EQ(g::Animal.DaysInMilk, 95);
    EXPECT_EQ(form->KeptMilk().DaysInMilk, 95);
}

TEST_F(AnimalWindowTest, AHeifersTypedLiveWeightChangeIsStoredAsZero) {
    g::Animal.AnimalType = 1;
    g::Animal.CurrentAge = 10;
    g::Animal.CurrentWeight = 250;
    Open();
    // The value is accepted, not refused: the editor closes without a message and the number
    // becomes 0 on its way to the record.
    ASSERT_TRUE(Type(kDescriptionGrid, 9, 1, "0.3"));
    EXPECT_EQ(g::Animal.LiveWeightChange, 0);
    EXPECT_EQ(Text(kDescriptionGrid, 9, 1), "0.0000");
}

// A refusal has to leave the typed text in the open editor, so that the user can correct it, and
// the record as it was.
TEST_F(AnimalWindowTest, ARefusedValueKeepsTheEditorOpenAndTheRecord) {
    struct Case {
        const char* what;
        int grid, row, col;
        std::string typed, title;
    };
    // 1E400 is beyond even a double. 3000000000 fits a double but not a 32-bit integer, whose
    // largest value is 2147483647, and days pregnant are whole numbers. Both end in the same
    // message.
    const Case cases[] = {
        {"not a number", kDescriptionGrid, 1, 1, "forty", "Invalid Number"},
        {"too large", kDescriptionGrid, 1, 1, "1E400", "Number Too Large"},
        {"days pregnant beyond a long integer", kDescriptionGrid, 7, 1, "3000000000", "Number Too Large"},
        {"current weight above the mature 680", kDescriptionGrid, 4, 1, "700", "Current Weight"},
        {"mature weight below the current 650", kDescriptionGrid, 5, 1, "600", "Mature Weight"},
        {"lactation number 0", kDescriptionGrid, 0, 1, "0", "Lactation Number"},
        {"no milk", kMilkGrid, 0, 2, "0", "Milk Production"},
        {"milk below 0", kMilkGrid, 0, 2, "-30", "Milk Production"},
        {"days in milk below 0", kMilkGrid, 3, 2, "-5", "Invalid Number"},
        {"days pregnant below 0", kDescriptionGrid, 7, 1, "-20", "Invalid Number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g::Animal = fixtures::LactatingCow();
        Open();
        const Animal before = g::Animal;
        // The answer is queued before the edit, because the message box comes up while the edit is
        // being committed.
        Answer(ui::AnswerOK);
        EXPECT_FALSE(Type(c.grid, c.row, c.col, c.typed));
        EXPECT_EQ(TakeTitles(), std::vector<std::string>{c.title});
        EXPECT_TRUE(G(c.grid).IsEditing());
        EXPECT_EQ(G(c.grid).EditText(), c.typed);
        EXPECT_TRUE(SameAnimal(g::Animal, before));
        // Typing alone counts as a change.
        EXPECT_TRUE(form->AnimalChanged());
        // The editor is closed first, so no refused text is pending when Cancel runs.
        G(c.grid).CancelEdit();
        form->CancelClick();
    }

    // A weight change of 0 is refused only while the default gain is off.
    g::Animal = fixtures::LactatingCow();
    Open();
    // The box is ticked when the window opens, so this click turns the default gain off and opens
    // the weight change cell.
    Tick(kTypeGrid, 1, 1);
    Answer(ui::AnswerOK);
    EXPECT_FALSE(Type(kTypeGrid, 1, 2, "0"));
    EXPECT_EQ(TakeTitles(), std::vector<std::string>{"Weight Change"});
}

TEST_F(AnimalWindowTest, MilkProteinPairAndItsCheckBoxes) {
    Open();
    // Typing one protein fills in the other, in the grid and in the record: crude 3.12 gives true
    // 2.90, and true 2.90 gives crude 3.12 again.
    ASSERT_TRUE(Type(kMilkGrid, 4, 2, "3.12"));
    EXPECT_EQ(Text(kMilkGrid, 5, 2), "2.90");
    EXPECT_FLOAT_EQ(g::Animal.CrudeProtein, 3.12f);
    EXPECT_NEAR(g::Animal.TrueProtein, 2.9, 5e-5);
    ASSERT_TRUE(Type(kMilkGrid, 5, 2, "2.90"));
    EXPECT_EQ(Text(kMilkGrid, 4, 2), "3.12");
    EXPECT_FLOAT_EQ(g::Animal.TrueProtein, 2.9f);
    // The kept milk has to follow both proteins, the typed one and the derived one, so that a
    // change of type and back restores a matching pair.
    EXPECT_EQ(form->KeptMilk().CrudeProtein, g::Animal.CrudeProtein);
    EXPECT_EQ(form->KeptMilk().TrueProtein, g::Animal.TrueProtein);

    // Exactly one box is ticked: the protein the user gives.
    struct Step {
        int row;
        int16_t trueProteinSwitch;
    };
    // The cow starts with true protein ticked. Clicking row 4 moves the tick to crude, and
    // clicking row 4 again clears it there, which moves the tick back to true. Row 5 behaves the
    // same way, so a click on either box swaps the pair and the switch goes between 0 and -1.
    for (const Step& s : {Step{4, 0}, Step{4, -1}, Step{5, 0}, Step{5, -1}}) {
        SCOPED_TRACE(s.row);
        Tick(kMilkGrid, s.row, 1);
        EXPECT_EQ(g::Animal.TrueProteinSwitch.Value, s.trueProteinSwitch);
        EXPECT_EQ(G(kMilkGrid).CellChecked(5, 1), s.trueProteinSwitch ? CheckChecked : CheckUnchecked);
        EXPECT_EQ(G(kMilkGrid).CellChecked(4, 1), s.trueProteinSwitch ? CheckUnchecked : CheckChecked);
    }
    EXPECT_TRUE(form->AnimalChanged());
}

TEST_F(AnimalWindowTest, ATypedWeightChangeSetsTheAverageDailyGain) {
    struct Case {
        int16_t metric;
        double gain;
    };
    for (const Case& c : {Case{kMetric, 833.333}, Case{kImperial, 377.93}}) {
        SCOPED_TRACE(c.metric);
        g::CurrentSession.Metric = c.metric;
        g::Animal = fixtures::LactatingCow();
        Open();
        Tick(kTypeGrid, 1, 1);  // the default gain off: the cell opens
        EXPECT_EQ(g::Animal.DefaultLWC.Value, 0);
        EXPECT_FALSE(G(kTypeGrid).IsReadOnly(1, 2));
        ASSERT_TRUE(Type(kTypeGrid, 1, 2, "0.8"));
        // The record holds grams a day without the factor 0.96: 0.8 kg is 0.8 / 0.96 * 1000 =
        // 833.333, and 0.8 lb is 377.93 after conversion to kilograms.
        EXPECT_NEAR(g::Animal.AverageDailyGain, c.gain, 5e-3);
        EXPECT_EQ(Text(kTypeGrid, 1, 2), "0.8000");

        // Ticked again: the growth targets' change is stored and the cell closes.
        Tick(kTypeGrid, 1, 1);
        EXPECT_EQ(g::Animal.DefaultLWC.Value, -1);
        EXPECT_TRUE(G(kTypeGrid).IsReadOnly(1, 2));
        int16_t stage = 0;
        // The target comes in the session's units, so the check of the stored gain converts pounds
        // to kilograms before it turns them into grams. The shown change is 0.96 of the target;
        // the stored gain is the target in full.
        const float target = BuildHeiferGrowthTargets("", nullptr, stage);
        EXPECT_NEAR(form->ShownWeightChange(), target * 0.96, 1e-6);
        EXPECT_NEAR(g::Animal.AverageDailyGain, target * (c.metric == kImperial ? 0.45351472 : 1) * 1000,
                    1e-3);
        form->CancelClick();
    }
}

// One weight edit has to pass through the whole chain: targets rebuilt, stage marked, weight
// change shown and gain stored. The heifer starts at 250 kg, below the breeding target of 0.55 *
// 600 = 330 kg, so no stage is marked at first.
TEST_F(AnimalWindowTest, ADescriptionEditMovesTheTargetsAndTheDefaultGain) {
    g::Animal.AnimalType = 1;
    g::Animal.CurrentAge = 10;
    g::Animal.CurrentWeight = 250;
    g::Animal.MatureWeight = 600;
    Open();
    EXPECT_EQ(form->MarkedStage(), 0);
    EXPECT_NEAR(g::Animal.AverageDailyGain, 0, 1e-9);  // building shows the default, stores nothing
    ASSERT_TRUE(Type(kDescriptionGrid, 4, 1, "400"));
    EXPECT_EQ(form->MarkedStage(), 1);
    EXPECT_TRUE(form->LegendVisible);
    EXPECT_EQ(Text(kTargetGrid, 2, 3), "400");
    // (330 - 400) kg in 4.79 months, as a heifer's weight change, stored as its gain.
    EXPECT_NEAR(form->ShownWeightChange(), -0.48077 * 0.96, 5e-5);
    EXPECT_EQ(Text(kTypeGrid, 1, 2), "-0.4615");
    // The 70 kg too many are spread over about 145.6 days, 4.79 months of 30.4 days, which makes
    // -0.48077 kg a day. The gain is stored as -480.77 g, without the 0.96 that the cell's -0.4615
    // includes.
    EXPECT_NEAR(g::Animal.AverageDailyGain, -480.77, 0.05);

    // A heavier mature cow: every target weight moves, and 400 kg is on target.
    ASSERT_TRUE(Type(kDescriptionGrid, 5, 1, "800"));
    EXPECT_EQ(Text(kTargetGrid, 7, 4), "800");
    // The breeding target is now 0.55 * 800 = 440 kg, so 400 kg is no longer above it.
    EXPECT_EQ(form->MarkedStage(), 0);
    EXPECT_FALSE(form->LegendVisible);
}

// In a new session the type brings its own age and weight: 5 months and 149.66 kg for a heifer, 37
// months and 604.99 kg for the cows, shown as 330.0 and 1334.0 in pounds.
TEST_F(AnimalWindowTest, TypeChangesInANewSession) {
    struct Case {
        const char* type;
        int16_t metric;
        std::string age, weight, daysPregnant;
    };
    const Case cases[] = {
        {"Heifer", kMetric, "5.0", "149.7", "0"},     {"Heifer", kImperial, "5.0", "330.0", "0"},
        {"Dry", kMetric, "37.0", "605.0", "270"},     {"Dry", kImperial, "37.0", "1334.0", "270"},
        {"Lactating", kMetric, "37.0", "605.0", "0"}, {"Lactating", kImperial, "37.0", "1334.0", "0"},
    };
    for (const Case& c : cases) {
        const std::string type = c.type;
        SCOPED_TRACE(type + (c.metric == kImperial ? " imperial" : " metric"));
        g::CurrentSession.SessionIsNew = kYes;
        g::Animal = fixtures::LactatingCow();
        g::Animal.DaysPregnant = 100;
        g::CurrentSession.Metric = c.metric;
        Open();
        // The lactating cow becomes a dry cow first, so that lactating is a change too.
        if (type == "Lactating") Choose("Dry");
        Choose(type);
        EXPECT_EQ(Text(kTypeGrid, 1, 0), type);
        EXPECT_EQ(Text(kDescriptionGrid, 1, 1), c.age);
        EXPECT_EQ(Text(kDescriptionGrid, 4, 1), c.weight);
        EXPECT_EQ(Text(kDescriptionGrid, 7, 1), c.daysPregnant);
        EXPECT_TRUE(form->AnimalChanged());
        // Only a lactating cow has a lactation number and milk, the milk it had.
        const bool lactating = type == "Lactating";
        // The heifer's lactation number is the one that closes. A dry cow's cell stays open for
        // typing although her milk is cleared.
        EXPECT_EQ(G(kDescriptionGrid).IsReadOnly(0, 1), type == "Heifer");
        EXPECT_EQ(form->MilkFrameEnabled, lactating);
        EXPECT_EQ(MilkValuesOf(g::Animal),
                  lactating ? MilkValuesOf(fixtures::LactatingCow()) : KeptMilkValues{});
        // The default gain follows the new targets: the gain of the weight change shown, worked out
        // in kilograms as a new session and a session file read work it out.
        EXPECT_EQ(g::Animal.AverageDailyGain, TargetAverageDailyGain(g::Animal).value_or(-1));
        // The shown change went through 0.96 and, in imperial units, through pounds and back, so
        // this comparison allows one part in 100000 of the gain.
        EXPECT_NEAR(g::Animal.AverageDailyGain,
                    GainOfWeightChange(form->ShownWeightChange(), c.metric == kImperial),
                    1e-5 * std::fabs(g::Animal.AverageDailyGain));
        form->CancelClick();
    }
}

// The steps build on each other: each Choose starts from what the last one left in the record and
// in the kept values.
TEST_F(AnimalWindowTest, InAnExistingSessionOnlyTheDryCowsDaysPregnantChange) {
    g::Animal.DaysPregnant = 120;
    Open();
    Choose("Dry");
    EXPECT_EQ(g::Animal.DaysPregnant, 270);
    EXPECT_FLOAT_EQ(g::Animal.CurrentAge, 40);
    EXPECT_EQ(MilkValuesOf(g::Animal), KeptMilkValues{});
    Choose("Lactating");
    EXPECT_EQ(g::Animal.DaysPregnant, 120);
    EXPECT_EQ(Text(kDescriptionGrid, 7, 1), "120");
    // The milk comes back as it was.
    EXPECT_EQ(MilkValuesOf(g::Animal), MilkValuesOf(fixtures::LactatingCow()));
    EXPECT_EQ(Text(kMilkGrid, 0, 1), "35.00");

    // A dry cow's 270 edited keeps the days from before it.
    Choose("Dry");
    // Before this edit the record holds the dry default 270, which is not worth keeping. Neither
    // it nor the typed 250 may replace the kept 120 that the return to lactating reads.
    ASSERT_TRUE(Type(kDescriptionGrid, 7, 1, "250"));
    Choose("Lactating");
    EXPECT_EQ(g::Animal.DaysPregnant, 120);
    Choose("Heifer");
    EXPECT_EQ(g::Animal.DaysPregnant, 120);
    // In an existing session even the heifer type leaves the weight, so the cow's 650 kg stands
    // where a new session would give 149.66.
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 650);
}

TEST_F(AnimalWindowTest, TheTypeCellTakesOnlyItsListAndShowsWhatTheRecordHolds) {
    Open();
    Grid& type = G(kTypeGrid);
    // A letter typed over the cell is no choice.
    type.Select(1, 0);
    // The key opens the editor but picks no entry, although Heifer begins with that letter.
    // Committing then puts back the text of the record's type.
    type.UserKeyPress("h");
    ASSERT_TRUE(type.IsEditing());
    EXPECT_EQ(g::Animal.AnimalType, 2);
    EXPECT_TRUE(type.CommitEdit());
    EXPECT_EQ(Text(kTypeGrid, 1, 0), "Lactating");
    EXPECT_EQ(g::Animal.AnimalType, 2);

    // A type chosen in the open list takes effect at once; Esc then leaves the cell on it.
    ASSERT_TRUE(type.EditCell(1, 0));
    EXPECT_EQ(type.ComboList(), "Heifer|Lactating|Dry");
    // Picking an entry changes the record while the editor is still open. Esc can therefore not
    // undo the choice, and the cell has to show the new type afterwards, or grid and record would
    // disagree.
    type.UserEditText("Dry");
    EXPECT_EQ(g::Animal.AnimalType, 3);
    int key = KeyCodeEscape;
    EXPECT_EQ(type.EditKeyDown(key, 0), Grid::EditKeyAction::Cancel);
    type.CancelEdit();
    EXPECT_EQ(Text(kTypeGrid, 1, 0), "Dry");

    // Esc in any other cell puts its text back into the editor.
    ASSERT_TRUE(G(kDescriptionGrid).EditCell(1, 1));
    G(kDescriptionGrid).UserEditText("55");
    key = KeyCodeEscape;
    // Here Esc restores the text but leaves the editor open, so the test closes it itself. The 55
    // has not reached the record.
    G(kDescriptionGrid).EditKeyDown(key, 0);
    EXPECT_EQ(G(kDescriptionGrid).EditText(), "40.0");
    G(kDescriptionGrid).CancelEdit();
    EXPECT_FLOAT_EQ(g::Animal.CurrentAge, 40);
}

TEST_F(AnimalWindowTest, RefreshRebuildsTheHeadingsAndHelpForTheUnit) {
    Open();
    G(kDescriptionGrid).Select(4, 1);
    EXPECT_EQ(form->StatusText, "Body weight of the animal now (kg)");
    g::CurrentSession.Metric = kImperial;
    // The status text expected below belongs to cell (4, 1) of this grid, so the grid is made the
    // active one before the refresh.
    form->SetActiveControlGrid(&G(kDescriptionGrid));
    form->PassCmd("refresh");
    EXPECT_EQ(form->WeightUnitText(), "lb");
    EXPECT_EQ(Text(kTargetGrid, 0, 3), "Target Weight (lb)");
    EXPECT_EQ(Text(kTargetGrid, 0, 4), "Target Weight (lb)");
    EXPECT_EQ(Text(kTargetGrid, 0, 5), "(lb/day)");
    // The record stays in kilograms and just the display changes: 680 * 2.205 = 1499.4 and 650 *
    // 2.205 = 1433.25, each shown with the decimals of its cell.
    EXPECT_EQ(Text(kTargetGrid, 7, 4), "1499");
    EXPECT_EQ(Text(kDescriptionGrid, 4, 1), "1433.3");
    EXPECT_EQ(form->StatusText, "Body weight of the animal now (lb)");
    // A help text that does not end in "(" is shown as it stands.
    G(kDescriptionGrid).Select(1, 1);
    EXPECT_EQ(form->StatusText, "Age of the animal now, in months (at least 3).");

    // And back.
    g::CurrentSession.Metric = kMetric;
    form->PassCmd("refresh");
    EXPECT_EQ(Text(kTargetGrid, 0, 3), "Target Weight (kg)");
    EXPECT_EQ(Text(kTargetGrid, 0, 5), "(kg/day)");
}

// The window may be sent words meant for others, so an unknown word, the empty one included, must
// leave texts, cell states and record untouched.
TEST_F(AnimalWindowTest, WordsItDoesNotTakeChangeNothing) {
    Open();
    std::vector<GridState> before;
    for (const Grid& grid : form->vsgAnimal) before.push_back(grid.Snapshot());
    const Animal animal = g::Animal;
    for (const char* word : {"resetfont", "showmixes", "addnew", "show", ""}) form->PassCmd(word);
    for (int i = 0; i < 4; ++i) {
        const GridState after = G(i).Snapshot();
        EXPECT_EQ(after.RowList.size(), before[std::size_t(i)].RowList.size());
        for (std::size_t r = 0; r < after.RowList.size(); ++r)
            for (std::size_t c = 0; c < after.RowList[r].Cells.size(); ++c) {
                const GridCell& a = after.RowList[r].Cells[c];
                const GridCell& b = before[std::size_t(i)].RowList[r].Cells[c];
                EXPECT_EQ(a.Text, b.Text);
                // The role decides whether a cell is open to typing, so a change there would
                // matter even where the text stays the same.
                EXPECT_EQ(a.Role, b.Role);
            }
    }
    EXPECT_TRUE(SameAnimal(g::Animal, animal));

    // "resetcolor" puts the type's states back from the record.
    G(kMilkGrid).PaintCells(0, 1, 5, 2, CellRole::ReadOnly);
    // Both cells are given the opposite of the state that a lactating cow with the default gain
    // calls for. If "resetcolor" did nothing, the two checks after it would fail.
    G(kTypeGrid).PaintCells(1, 2, 1, 2, CellRole::Normal);
    form->PassCmd("resetcolor");
    EXPECT_FALSE(G(kMilkGrid).IsReadOnly(0, 1));
    EXPECT_TRUE(G(kTypeGrid).IsReadOnly(1, 2));
}

TEST_F(AnimalWindowTest, OkWithNothingEditedOnlyHandsThePaneBack) {
    Open();
    const int stored = StoredAnimals();
    // The count goes up with each model run, so an unchanged number shows that OK did not
    // recalculate.
    const uint64_t runs = ModelRunCount();
    form->OkClick();
    EXPECT_EQ(StoredAnimals(), stored);
    EXPECT_EQ(ModelRunCount(), runs);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    // The pane is handed back even though there was nothing to store.
    EXPECT_EQ(Sent(), std::vector<std::string>{"reports"});
}

TEST_F(AnimalWindowTest, OkStoresRecalculatesAndHandsThePaneBack) {
    // Marked as new, so that the test can see OK clear the mark once the animal is stored.
    g::CurrentSession.SessionIsNew = kYes;
    Open();
    ASSERT_TRUE(Type(kDescriptionGrid, 4, 1, "620"));
    const int stored = StoredAnimals();
    const uint64_t runs = ModelRunCount();
    form->OkClick();
    EXPECT_EQ(StoredAnimals(), stored + 1);
    ASSERT_NE(g::CurrentSession.AnimalID, 0);
    // Exactly one run: OK must recalculate on the confirmed values, and not once for each step on
    // the way.
    EXPECT_EQ(ModelRunCount(), runs + 1);
    EXPECT_GT(g::DietResult.SumOfDryMatter, 0);
    EXPECT_FALSE(form->AnimalChanged());
    EXPECT_EQ(g::CurrentSession.SessionIsNew, kNo);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(Sent(), std::vector<std::string>{"reports"});

    // What was stored is what the window shows.
    const Animal shown = g::Animal;
    // Another animal is put over the record, so values that match after loading must have come
    // from the database. The breed type is carried over by hand, so the comparison does not depend
    // on the load for it.
    g::Animal = fixtures::GrowingHeifer();
    g::Animal.BreedType = shown.BreedType;
    LoadAnimal();
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 620);
    EXPECT_TRUE(SameAnimal(g::Animal, shown));
}

// Each row sets up a record that fails one check. A refusal has to lead the user to the cell at
// fault and leave everything else alone: nothing stored, the edit still marked and the pane kept.
TEST_F(AnimalWindowTest, OkWithAFailingCheckSelectsTheCellAndStaysOpen) {
    struct Case {
        const char* what;
        float milk;
        int32_t lactation;
        int16_t defaultGain;
        std::string title;
        int grid, row, col;
    };
    const Case cases[] = {
        {"no milk", 0, 2, -1, "Milk Production", kMilkGrid, 0, 1},
        {"no lactation number", 30, 0, -1, "Lactation Number", kDescriptionGrid, 0, 1},
        {"own weight change of 0", 30, 2, 0, "Weight Change", kTypeGrid, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g::Animal = fixtures::LactatingCow();
        g::Animal.MilkProduction = c.milk;
        g::Animal.LactationNumber = c.lactation;
        g::Animal.DefaultLWC.Value = c.defaultGain;
        g::Animal.AverageDailyGain = 0;
        Open();
        // An edit is needed, because OK on an untouched window stores nothing anyway and the test
        // would then prove nothing.
        ASSERT_TRUE(Type(kDescriptionGrid, 1, 1, "41"));
        const int stored = StoredAnimals();
        Answer(ui::AnswerOK);
        form->OkClick();
        EXPECT_EQ(TakeTitles(), std::vector<std::string>{c.title});
        EXPECT_EQ(form->ActiveControlGrid(), &G(c.grid));
        EXPECT_EQ(G(c.grid).Row(), c.row);
        EXPECT_EQ(G(c.grid).Col(), c.col);
        EXPECT_EQ(StoredAnimals(), stored);
        EXPECT_TRUE(form->AnimalChanged());
        EXPECT_TRUE(Sent().empty());
        form->CancelClick();
        // Cancel has just handed the pane back, and that message must not count for the next row,
        // which expects none.
        dispatcher.Log.clear();
    }
}

TEST_F(AnimalWindowTest, TheCloseQuestion) {
    struct Case {
        const char* what;
        int answer;
        float milk;  // 0 fails the check on Yes
        bool closes;
        bool storedAfter;
        float weightAfter;
    };
    const Case cases[] = {
        {"Cancel keeps the window", ui::AnswerCancel, 35, false, false, 620},
        {"Yes with a failing check keeps the window", ui::AnswerYes, 0, false, false, 620},
        {"Yes stores", ui::AnswerYes, 35, true, true, 620},
        {"No drops the edits", ui::AnswerNo, 35, true, false, 650},
    };
    // Both ways of closing ask the same question and act on the answer alike. They differ in
    // whether the pane is handed back.
    for (const CloseReason reason : {CloseReason::CloseBox, CloseReason::Code}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (reason == CloseReason::CloseBox ? ", close box" : ", by the program"));
            g::Animal = fixtures::LactatingCow();
            g::Animal.MilkProduction = c.milk;
            // An earlier row may have stored an animal, so the session starts each row without one
            // and a store adds a new row.
            g::CurrentSession.AnimalID = 0;
            dispatcher.Log.clear();
            Open();
            ASSERT_TRUE(Type(kDescriptionGrid, 4, 1, "620"));
            const int stored = StoredAnimals();
            Answer(c.answer);
            // Yes starts the store, whose check then shows a message box of its own. That box
            // needs a second answer, queued after the first because it comes up later.
            if (c.answer == ui::AnswerYes && c.milk == 0) Answer(ui::AnswerOK);
            EXPECT_EQ(g::Forms.Unload(*form, reason), c.closes);
            const std::vector<std::string> titles = TakeTitles();
            ASSERT_FALSE(titles.empty());
            EXPECT_EQ(titles[0], "Animal");
            EXPECT_EQ(FindFormByTag("animal") != nullptr, !c.closes);
            EXPECT_EQ(StoredAnimals(), stored + (c.storedAfter ? 1 : 0));
            // Cancel and a failed Yes keep the typed 620 for further editing; No puts back the 650
            // from before the window opened.
            EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, c.weightAfter);
            // Only the close box hands the pane back, and only when the window went.
            EXPECT_EQ(Sent(), c.closes && reason == CloseReason::CloseBox
                                  ? std::vector<std::string>{"reports"}
                                  : std::vector<std::string>{});
            if (!c.closes) {
                EXPECT_TRUE(form->AnimalChanged());
                // The edits are dropped first, so the unload that follows asks no question for
                // which no answer is queued.
                form->CancelClick();
                g::Forms.Unload(*form);
            }
        }
    }
}

TEST_F(AnimalWindowTest, ClosingWithNothingEditedAsksNothing) {
    Open();
    EXPECT_TRUE(g::Forms.Unload(*form, CloseReason::CloseBox));
    // The close box hands the pane back on an untouched window too.
    EXPECT_EQ(Sent(), std::vector<std::string>{"reports"});
    EXPECT_TRUE(ui.Log.empty());
}

TEST_F(AnimalWindowTest, AValueStillInTheEditorIsTakenBeforeTheWindowCloses) {
    Open();
    ASSERT_TRUE(G(kDescriptionGrid).EditCell(4, 1));
    // The text is left in the editor without a commit. Closing has to commit it first, or the
    // window would look unedited and the 630 would be lost without a question.
    G(kDescriptionGrid).UserEditText("630");
    Answer(ui::AnswerYes);
    EXPECT_TRUE(g::Forms.Unload(*form));
    EXPECT_EQ(TakeTitles(), std::vector<std::string>{"Animal"});
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 630);
    EXPECT_NE(g::CurrentSession.AnimalID, 0);

    // OK takes it too; a value that cannot be taken keeps the window as it is.
    Open();
    ASSERT_TRUE(G(kMilkGrid).EditCell(0, 1));
    G(kMilkGrid).UserEditText("0");
    Answer(ui::AnswerOK);
    // OK commits the open editor before anything else. The 0 is refused there, so OK stops: the
    // editor stays open and the pane is not handed back.
    form->OkClick();
    EXPECT_EQ(TakeTitles(), std::vector<std::string>{"Milk Production"});
    EXPECT_TRUE(G(kMilkGrid).IsEditing());
    EXPECT_TRUE(Sent().empty());
    // The editor is still open from the refusal, so the text is replaced in place and the second
    // OK commits it.
    G(kMilkGrid).UserEditText("33");
    form->OkClick();
    EXPECT_FLOAT_EQ(g::Animal.MilkProduction, 33);
    EXPECT_EQ(Sent(), std::vector<std::string>{"reports"});
}

TEST_F(AnimalWindowTest, ARecordThatCannotBeStoredKeepsTheWindowOpenWithItsChanges) {
    // The trigger makes SQLite abort each insert into tblAnimal, which gives a failed store on an
    // otherwise working database.
    storetest::Sql(g::DataFolder + "VKTData.mdb",
                   "CREATE TRIGGER refuse_animal BEFORE INSERT ON tblAnimal BEGIN SELECT RAISE(ABORT, 'disk "
                   "full'); END;");
    Open();
    ASSERT_TRUE(Type(kDescriptionGrid, 4, 1, "620"));
    const uint64_t runs = ModelRunCount();
    Answer(ui::AnswerOK);
    form->OkClick();
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Animal");
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    ui.Log.clear();
    EXPECT_TRUE(form->AnimalChanged());
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 620);
    // The store comes before the model run, and its failure ends OK there. The results therefore
    // do not move on to values that are not in the database, and the session is not marked as
    // changed.
    EXPECT_EQ(ModelRunCount(), runs);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnimalWindowTest, TheRightButtonShowsTheGridMenuWithItsEditItemsOff) {
    inputtest::RecordingMainView mainView;
    g::frmMain.View = &mainView;
    Open();
    Grid& milk = G(kMilkGrid);
    // The item is switched on first, so finding it off afterwards shows that opening the menu did
    // it.
    g::frmMain.Menus.Item("mnuGrid", 2).Enabled = true;
    milk.UserMouseDown(MouseRight, 0, 300, 200, 1, 2);
    EXPECT_EQ(form->ActiveControlGrid(), &milk);
    ASSERT_EQ(mainView.Shown.size(), 1u);
    EXPECT_EQ(mainView.Shown[0].Name, "mnuGridPopUp");
    const AnimalPlacement& p = form->Placement;
    // The mouse position is relative to the grid, while the menu is placed in the main window. The
    // offsets of the window, the frame and the grid are added to it, here to 300 across and 200
    // down.
    EXPECT_EQ(mainView.Shown[0].X, 300 + p.Window.Left + p.Frames[kMilkGrid].Left + p.Grids[kMilkGrid].Left);
    EXPECT_EQ(mainView.Shown[0].Y, 200 + p.Window.Top + p.Frames[kMilkGrid].Top + p.Grids[kMilkGrid].Top);
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuGrid", 2).Enabled);
    // Over a label there is no menu.
    milk.UserMouseDown(MouseRight, 0, 30, 200, 1, 0);
    EXPECT_EQ(mainView.Shown.size(), 1u);
    // The view is a local object of this test, so the global pointer is cleared before the object
    // goes.
    g::frmMain.View = nullptr;

    // While the window is active the edit commands are off.
    for (const char* key : {"undo", "cut", "paste"}) g::frmMain.Menus.Button(key)->Enabled = true;
    // The window is already active after opening. Activating nothing first makes the next call a
    // real change, which is what switches the buttons off.
    g::Forms.Activate(nullptr);
    g::Forms.Activate(form);
    for (const char* key : {"undo", "redo", "cut", "copy", "paste", "delete"})
        EXPECT_FALSE(g::frmMain.Menus.Button(key)->Enabled) << key;
}

// Both kinds of session are tried because the heifer type changes different fields in them: in a
// new one it also replaces the age and the weight, and Cancel has to restore those too.
TEST_F(AnimalWindowTest, CancelPutsBackWhatTheWindowChangedInNewAndExistingSessions) {
    for (const int16_t isNew : {kYes, kNo}) {
        SCOPED_TRACE(isNew == kYes ? "new session" : "existing session");
        g::CurrentSession.SessionIsNew = isNew;
        g::Animal = fixtures::LactatingCow();
        g::Animal.DaysPregnant = 120;
        const Animal before = g::Animal;
        const uint64_t runs = ModelRunCount();
        dispatcher.Log.clear();
        Open();
        ASSERT_TRUE(Type(kDescriptionGrid, 4, 1, "600"));
        Choose("Heifer");  // clears the lactation number and the milk
        Tick(kTypeGrid, 1, 1);
        form->CancelClick();
        EXPECT_TRUE(SameAnimal(g::Animal, before));
        EXPECT_FALSE(form->AnimalChanged());
        EXPECT_EQ(g::CurrentSession.SessionIsNew, isNew);
        EXPECT_EQ(ModelRunCount(), runs);  // nothing ran meanwhile: nothing to recalculate
        EXPECT_EQ(Sent(), std::vector<std::string>{"reports"});
        g::Forms.Unload(*form);
    }
}

TEST_F(AnimalWindowTest, CancelRecalculatesWhenTheModelRanOnTheDroppedValues) {
    // A model run changes the growth factors in here, so they are saved before the first run.
    // Otherwise the later run would start from other factors and could not repeat the result.
    const UserParameters parameters = g::UserParameters;
    DoCalc(g::RationBank);
    const DietResult before = g::DietResult;
    Open();
    ASSERT_TRUE(Type(kMilkGrid, 0, 1, "48"));
    // A ration edit in the left pane meanwhile runs the model on the unconfirmed milk.
    DoCalc(g::RationBank);
    // The run on 48 kg of milk has to differ from the first one, or the comparison after Cancel
    // would hold even without a recalculation.
    ASSERT_FALSE(SameDiet(g::DietResult, before));
    g::UserParameters = parameters;  // the run's growth factors, as before the window opened
    form->CancelClick();
    EXPECT_FLOAT_EQ(g::Animal.MilkProduction, 35);
    // Cancel put the 35 kg back and ran the model again, so the results belong to the restored
    // animal and not to the dropped edit.
    EXPECT_TRUE(SameDiet(g::DietResult, before));
}

TEST_F(AnimalWindowTest, ATypeOutsideTheListNeverIndexesTheTypeTexts) {
    for (const int32_t type : {0, 4, -3, 1000}) {
        SCOPED_TRACE(type);
        g::Animal = fixtures::LactatingCow();
        g::Animal.AnimalType = type;
        Open();
        EXPECT_EQ(Text(kTypeGrid, 1, 0), "Lactating");
        // Opening replaces the unknown number with 2 in the record, so the grids and the model
        // work with a type that exists. Cancel then restores the number as it was found, even
        // though it is not in the list.
        EXPECT_EQ(g::Animal.AnimalType, 2);
        EXPECT_TRUE(form->MilkFrameEnabled);
        form->CancelClick();
        EXPECT_EQ(g::Animal.AnimalType, type);
        g::Forms.Unload(*form);
    }
}

// The first press at the last cell arms the key and stays; the second press of that key moves on.
// The order is type, description, milk and back to type, and a dry cow's description goes straight
// to the type grid because her milk cells are closed.
TEST_F(AnimalWindowTest, TheSameArrowTwiceFromTheLastCellGoesToTheNextGrid) {
    struct Case {
        const char* what;
        int32_t type;
        int from;
        int key;
        int to, row, col;
    };
    const Case cases[] = {
        {"type grid to the description", 2, kTypeGrid, KeyCodeRight, kDescriptionGrid, 0, 1},
        {"description to the milk", 2, kDescriptionGrid, KeyCodeDown, kMilkGrid, 0, 1},
        {"a dry cow's description to the type grid", 3, kDescriptionGrid, KeyCodeDown, kTypeGrid, 1, 0},
        {"milk to the type grid", 2, kMilkGrid, KeyCodeRight, kTypeGrid, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g::Animal = fixtures::LactatingCow();
        g::Animal.AnimalType = c.type;
        Open();
        Grid& from = G(c.from);
        from.Select(from.Rows() - 1, from.Cols() - 1);
        form->SetActiveControlGrid(&from);
        // Left does not lead out of the last cell, so the window hands the key code back unchanged
        // and arms nothing. The cell is selected again afterwards because Left may have moved the
        // selection.
        EXPECT_EQ(from.UserKeyDown(KeyCodeLeft, 0), KeyCodeLeft);
        EXPECT_EQ(form->ArmedKey(), 0);
        from.Select(from.Rows() - 1, from.Cols() - 1);
        from.UserKeyDown(c.key, 0);
        EXPECT_EQ(form->ArmedKey(), c.key);
        EXPECT_EQ(form->ActiveControlGrid(), &from);
        from.UserKeyDown(c.key, 0);
        EXPECT_EQ(form->ArmedKey(), 0);
        EXPECT_EQ(form->ActiveControlGrid(), &G(c.to));
        EXPECT_EQ(G(c.to).Row(), c.row);
        EXPECT_EQ(G(c.to).Col(), c.col);
        form->CancelClick();
        g::Forms.Unload(*form);
    }
}

// The window's OK runs the model on the very values a nutritionist would set by hand.
TEST_F(AnimalWindowTest, ACowEditedInTheWindowGivesTheSameDietAsTheSameValuesSetDirectly) {
    // With the default gain off the gain stays at 150 g when the weight is edited. Otherwise it
    // would follow the new targets, and the three fields set by hand below would not make the same
    // animal.
    g::Animal.DefaultLWC.Value = 0;
    g::Animal.AverageDailyGain = 150;
    Animal expected = g::Animal;
    const UserParameters parameters = g::UserParameters;
    DoCalc(g::RationBank);
    const DietResult unedited = g::DietResult;

    Open();
    ASSERT_TRUE(Type(kDescriptionGrid, 4, 1, "620"));
    // One value goes into the second column and the next into the first, since both value columns
    // of a milk row write the same field.
    ASSERT_TRUE(Type(kMilkGrid, 0, 2, "41.5"));
    ASSERT_TRUE(Type(kMilkGrid, 3, 1, "65"));
    // The first run changed the growth factors, so they are put back before OK and again before
    // the run by hand. Both runs then start alike and the animal is the one thing being compared.
    g::UserParameters = parameters;
    form->OkClick();
    const DietResult edited = g::DietResult;
    // If the edits did not move the results, the equality at the end would say nothing about
    // whether they reached the model.
    ASSERT_FALSE(SameDiet(edited, unedited));

    expected.CurrentWeight = 620;
    expected.MilkProduction = 41.5f;
    expected.DaysInMilk = 65;
    EXPECT_TRUE(SameAnimal(g::Animal, expected));
    g::Animal = expected;
    g::UserParameters = parameters;
    DoCalc(g::RationBank);
    EXPECT_TRUE(SameDiet(g::DietResult, edited));
    EXPECT_GT(g::DietResult.SumOfDryMatter, 0);
}

}  // namespace
