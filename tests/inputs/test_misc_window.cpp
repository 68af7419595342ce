// The farm, environment and management window without a display: its grid driven as the user
// drives it, the records and the working database checked behind it, the model run for real.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "inputs/misc_rules.h"
#include "misc_test_support.h"
#include "model/model_runs.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "store/animal_records.h"

namespace {

using misctest::MiscWindowTest;

// Rows of the views.
constexpr int kCurrentTemperature = 0, kCurrentHumidity = 1, kPreviousTemperature = 2, kPreviousHumidity = 3,
              kWindSpeed = 4, kHoursInSunlight = 5, kStormExposure = 6, kMinNightTemp = 7, kMudDepth = 8,
              kHairDepth = 9, kHairCoat = 10, kHide = 11;
// Rows 1 and 7 are hidden in the management view but keep their numbers, so the visible rows are 0
// and 2 to 6. Tests address cells by these numbers and not by what is on the screen, so a row
// added or moved in a view has to be followed here.
constexpr int kIonophore = 0, kAddedFat = 1, kActivity = 2, kTimeStanding = 3, kPositionChanges = 4,
              kFlat = 5, kSloped = 6, kPasture = 7;
// Row numbers of the farm view, which has six rows in all. Row 4, the ration's name, is declared
// inside the two tests that use it.
constexpr int kContact = 1, kFarmName = 3, kNotes = 5;

// Call it before Open, as the tests here do: the grid's texts are written in the session's units
// when the view is filled, so the same record gives another text after a switch.
void SetUnits(bool metric) {
    g::CurrentSession.Metric = metric ? kYes : kNo;
}

// ----- Units, conversions and limits ----------------------------------------------------------------

struct ConversionCase {
    // Printed through SCOPED_TRACE when a check fails, since the cases share one loop and its line
    // alone would not tell them apart.
    const char* Name;
    bool Metric;
    const char* View;
    int Row;
    // Set and Get hide which record and which number type a case touches, so float and
    // whole-number fields of both records go through the same loop.
    std::function<void(double)> Set;
    std::function<double()> Get;
    // In the record's own metric unit, whatever the session shows: km/h for wind, km for
    // distances, cm for mud and hair. A stored wind of 36 therefore shows as 10.00 m/s, and a
    // stored distance of 1.5 as 1500.00 m.
    double Stored;
    const char* Shown;
    const char* Typed;
    const char* ShownAfter;
    // What the record must hold afterwards, again metric. It can carry more digits than
    // ShownAfter: 21.456 typed shows as 21.46 but is stored as 21.456.
    double StoredAfter;
    int Message;  // the wind-speed limit's message, or -1
};

// The lambda keeps the pointer to member and looks up g::Environment when it is called, so it
// works on the record as it is at that moment and holds no copy or address of it. The three helper
// pairs below work the same way.
std::function<void(double)> SetFloat(float Environment::*field) {
    return [field](double v) { g::Environment.*field = float(v); };
}
std::function<double()> GetFloat(float Environment::*field) {
    return [field] { return double(g::Environment.*field); };
}
std::function<void(double)> SetFloat(float Management::*field) {
    return [field](double v) { g::Management.*field = float(v); };
}
std::function<double()> GetFloat(float Management::*field) {
    return [field] { return double(g::Management.*field); };
}
// The cast drops any fraction, so whole-number cases give a whole Stored value. Rounding of what
// the user types is the window's work and is checked through StoredAfter.
std::function<void(double)> SetWhole(int32_t Management::*field) {
    return [field](double v) { g::Management.*field = int32_t(v); };
}
std::function<double()> GetWhole(int32_t Management::*field) {
    return [field] { return double(g::Management.*field); };
}

// Each case sets the record, opens the view, compares the text, types a new one and compares both
// text and record. Some numbers: 20 °C shows as 20 * 1.8 + 32 = 68.00; 12 m/s is 43.2 km/h, over
// the limit of 32, so 32 / 3.6 = 8.89 shows. Feet are shown at 3281 to the km but stored at
// 0.0003047 km each, so 3281 ft is kept as 0.99972 km and not as 1.
TEST_F(MiscWindowTest, NumbersShowInTheSessionsUnitsAndTypedOnesAreStoredMetric) {
    const ConversionCase cases[] = {
        {"imperial temperature", false, "env", kCurrentTemperature,
         SetFloat(&Environment::CurrentTemperature), GetFloat(&Environment::CurrentTemperature), 20, "68.00",
         "50", "50.00", 10, -1},
        {"imperial night below freezing", false, "env", kMinNightTemp, SetFloat(&Environment::MinNightTemp),
         GetFloat(&Environment::MinNightTemp), -5, "23.00", "14", "14.00", -10, -1},
        {"metric temperature kept as typed", true, "env", kPreviousTemperature,
         SetFloat(&Environment::PreviousTemperature), GetFloat(&Environment::PreviousTemperature), 18,
         "18.00", "21.456", "21.46", 21.456, -1},
        {"humidity in both systems", false, "env", kCurrentHumidity, SetFloat(&Environment::CurrentHumidity),
         GetFloat(&Environment::CurrentHumidity), 60, "60.00", "82.5", "82.50", 82.5, -1},
        {"imperial wind over the limit", false, "env", kWindSpeed, SetFloat(&Environment::WindSpeed),
         GetFloat(&Environment::WindSpeed), 16, "9.94", "25", "19.89", 19.89 * 1.609, 4},
        {"metric wind over the limit", true, "env", kWindSpeed, SetFloat(&Environment::WindSpeed),
         GetFloat(&Environment::WindSpeed), 36, "10.00", "12", "8.89", 32, 3},
        {"metric wind under the limit", true, "env", kWindSpeed, SetFloat(&Environment::WindSpeed),
         GetFloat(&Environment::WindSpeed), 36, "10.00", "2.5", "2.50", 9, -1},
        {"imperial wind at the limit", false, "env", kWindSpeed, SetFloat(&Environment::WindSpeed),
         GetFloat(&Environment::WindSpeed), 0, "0.00", "19.89", "19.89", 19.89 * 1.609, -1},
        {"imperial mud", false, "env", kMudDepth, SetFloat(&Environment::MudDepth),
         GetFloat(&Environment::MudDepth), 2.54, "1.00", "2", "2.00", 5.08, -1},
        {"imperial hair", false, "env", kHairDepth, SetFloat(&Environment::HairDepth),
         GetFloat(&Environment::HairDepth), 1.27, "0.50", "0.25", "0.25", 0.635, -1},
        {"imperial flat distance", false, "mgmt", kFlat, SetFloat(&Management::DistanceWalkedFlat),
         GetFloat(&Management::DistanceWalkedFlat), 1.5, "4921.50", "3281", "3281.00", 3281 * 0.0003047, -1},
        {"metric sloped distance", true, "mgmt", kSloped, SetFloat(&Management::DistanceWalkedSloped),
         GetFloat(&Management::DistanceWalkedSloped), 0.001, "1.00", "25", "25.00", 0.025, -1},
        {"time standing rounds half up to even", true, "mgmt", kTimeStanding,
         SetWhole(&Management::TimeStanding), GetWhole(&Management::TimeStanding), 12, "12", "13.5", "14", 14,
         -1},
        {"time standing rounds half down to even", true, "mgmt", kTimeStanding,
         SetWhole(&Management::TimeStanding), GetWhole(&Management::TimeStanding), 12, "12", "12.5", "12", 12,
         -1},
        {"position changes", false, "mgmt", kPositionChanges, SetWhole(&Management::BodyPositionChanges),
         GetWhole(&Management::BodyPositionChanges), 9, "9", "14", "14", 14, -1},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUnits(c.Metric);
        c.Set(c.Stored);
        MiscForm& form = Open(c.View);
        EXPECT_EQ(Shown(form, c.Row), c.Shown);
        // The answer has to be waiting before the text is typed, because the message box comes up
        // while the entry is being committed.
        if (c.Message >= 0) ui.AnswerMsgBox(ui::AnswerOK);
        // Opening the window may have logged something too; clearing here makes the counts below
        // speak of the typed entry alone.
        ui.Log.clear();
        ASSERT_TRUE(Type(form, c.Row, c.Typed));
        EXPECT_EQ(Shown(form, c.Row), c.ShownAfter);
        // The tolerance is relative above 1 and absolute below it, because the fields are floats
        // with about seven significant digits. For 32.003 it allows 0.00032, and for 0.025 it
        // allows 0.00001.
        EXPECT_NEAR(c.Get(), c.StoredAfter, 1e-5 * std::max(1.0, std::fabs(c.StoredAfter)));
        if (c.Message >= 0) {
            ASSERT_EQ(ui.Log.size(), 1u);
            EXPECT_EQ(ui.Log[0].Prompt, form.Messages(c.Message).Msg);
            EXPECT_EQ(ui.Log[0].Style, ui::MsgInformation);
            // A limit message is information with an empty title, and the entry still goes in, cut
            // down to the limit. A refused entry has the exclamation style and its message's own
            // title.
            EXPECT_EQ(ui.Log[0].Title, "");
        } else {
            EXPECT_TRUE(ui.Log.empty());
        }
        EXPECT_TRUE(form.HasChanges());
        // Ends the case's window, so that the next Open begins with none and fills its grid from
        // the record and units set for that case. The form reference must not be used after it.
        g::Forms.Clear();
    }
}

TEST_F(MiscWindowTest, TheWindSpeedLimitNamesItsUnitAndTheMetricLimitIsExactly32KilometresAnHour) {
    Open("env");
    MiscForm& form = *Loaded();
    EXPECT_NE(form.Messages(3).Msg.find("8.89 m/s"), std::string::npos);
    EXPECT_NE(form.Messages(4).Msg.find("19.89 mph"), std::string::npos);
    ui.AnswerMsgBox(ui::AnswerOK);
    // Far over the limit, so the stored value must come from the limit itself. Had the shown 8.89
    // m/s been turned back, the record would hold 8.89 * 3.6 = 32.004, which is outside the few
    // rounding steps EXPECT_FLOAT_EQ allows around 32.
    ASSERT_TRUE(Type(form, kWindSpeed, "100"));
    // Stored as the limit, not as the two decimals shown.
    EXPECT_FLOAT_EQ(g::Environment.WindSpeed, 32.0f);
}

// A text that is no number or too large; a negative number where a quantity cannot be below 0 (the
// number message); a name or date holding a tab, line break or other control character, pasted or
// dropped into the editor (the window's own message). The records and the cell stay as they were.
TEST_F(MiscWindowTest, ABadEntryIsRefusedWithItsMessageAndTheEditorStaysOpen) {
    constexpr int kRationName = 4;
    struct Case {
        const char* View;
        int Row;
        // In the last case \x01 ends before the N because N is no hexadecimal digit. A digit or a
        // letter from A to F in that place would become part of the escape and change the
        // character.
        const char* Typed;
        // Index into the window's messages: 0 for no number or a negative quantity, 1 for too
        // large, 3 for a control character. Too large depends on the field: 1e39 is above the
        // largest float, about 3.4e38, while 3e9 is above the largest 32-bit integer, 2147483647.
        int Message;
    } cases[] = {
        {"env", kCurrentTemperature, "warm", 0},
        {"env", kMudDepth, "", 0},
        {"env", kHairDepth, "1e39", 1},
        {"mgmt", kTimeStanding, "3e9", 1},
        {"mgmt", kFlat, "1,2,3", 0},
        {"env", kWindSpeed, "fast", 0},
        {"env", kCurrentHumidity, "-5", 0},
        {"env", kPreviousHumidity, "-0.5", 0},
        {"env", kWindSpeed, "-1", 0},
        {"env", kHoursInSunlight, "-2", 0},
        {"env", kMudDepth, "-3", 0},
        {"env", kHairDepth, "-0.1", 0},
        {"mgmt", kTimeStanding, "-2", 0},
        {"mgmt", kPositionChanges, "-1", 0},
        {"mgmt", kFlat, "-100", 0},
        {"mgmt", kSloped, "-1", 0},
        {"farm", kFarmName, "Hillside\r\n[Bovine]", 3},
        {"farm", kRationName, "Corn silage\t20\r\nGARBAGE", 3},
        {"farm", kContact, "A.\x01N. Other", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.View) + " row " + std::to_string(c.Row) + " \"" + c.Typed + "\"");
        // Copies of all three records, taken before the window opens, so that a refused entry that
        // changed some other field or record would be noticed too.
        const Environment environment = g::Environment;
        const Management management = g::Management;
        const FarmInfo farm = g::FarmInfo;
        MiscForm& form = Open(c.View);
        const std::string before = Shown(form, c.Row);
        ui.AnswerMsgBox(ui::AnswerOK);
        ui.Log.clear();
        EXPECT_FALSE(Type(form, c.Row, c.Typed));
        // A refusal must leave the user's text in the editor to be corrected, so both the open
        // editor and its unchanged text are checked before the edit is cancelled.
        EXPECT_TRUE(form.vsgMisc.IsEditing());
        EXPECT_EQ(form.vsgMisc.EditText(), c.Typed);
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_FALSE(ui.Log[0].Prompt.empty());
        EXPECT_EQ(ui.Log[0].Prompt, form.Messages(c.Message).Msg);
        EXPECT_EQ(ui.Log[0].Title, form.Messages(c.Message).Title);
        EXPECT_EQ(ui.Log[0].Style, ui::MsgExclamation);
        // The editor is still open after the refusal. Cancelling it first makes the next check
        // read the cell's own text as it was before typing.
        form.vsgMisc.CancelEdit();
        EXPECT_EQ(Shown(form, c.Row), before);
        EXPECT_EQ(std::memcmp(&environment, &g::Environment, sizeof environment), 0);
        EXPECT_EQ(std::memcmp(&management, &g::Management, sizeof management), 0);
        // FarmInfo holds strings, whose bytes include pointers that differ between equal copies,
        // so it is compared with == where the two plain number records are compared byte by byte.
        EXPECT_TRUE(farm == g::FarmInfo);
        g::Forms.Clear();
    }
}

// Below 0 where a quantity may be, and names with a blank inside, are taken.
TEST_F(MiscWindowTest, ATemperatureBelowZeroAndANameOnOneLineAreTaken) {
    constexpr int kRationName = 4;
    MiscForm& env = Open("env");
    EXPECT_TRUE(Type(env, kCurrentTemperature, "-15"));
    // Only the sign is checked, which holds in either unit: -15 is below zero as Celsius, and as
    // Fahrenheit it is about -26 °C.
    EXPECT_LT(g::Environment.CurrentTemperature, 0);
    g::Forms.Clear();
    MiscForm& farmView = Open("farm");
    EXPECT_TRUE(Type(farmView, kRationName, "Fresh cows, pen 2"));
    EXPECT_EQ(g::FarmInfo.RationName, "Fresh cows, pen 2");
}

// Texts that read as numbers out of range are plain text in the text rows, and no choice in the lists.
TEST_F(MiscWindowTest, TextRowsAndListsTakeNumbersOutOfRangeAsText) {
    // A hundred thousand digits test the length as well as the range: no text may be cut short,
    // and no conversion to a number may raise an error on the way.
    const std::string huge(100000, '9');
    struct Case {
        const char* View;
        int Row;
    } cases[] = {{"farm", kFarmName}, {"farm", kNotes}, {"farm", kContact}, {"env", kHairCoat},
                 {"mgmt", kActivity}};
    for (const Case& c : cases) {
        for (const std::string& typed : {std::string("1E400"), std::string("-1e309"), huge}) {
            SCOPED_TRACE(std::string(c.View) + " row " + std::to_string(c.Row) + " \"" + typed.substr(0, 12) + "\"");
            MiscForm& form = Open(c.View);
            const auto coat = g::Environment.HairCoat;
            const auto activity = g::Management.Activity;
            ui.Log.clear();
            // Type succeeds for the list rows as well, although nothing matches. An unknown text
            // there is not refused with a message; it just leaves the stored choice alone, as the
            // last two checks of the loop confirm.
            EXPECT_TRUE(Type(form, c.Row, typed));
            EXPECT_TRUE(ui.Log.empty());
            if (std::string(c.View) == "farm") {
                EXPECT_EQ(Shown(form, c.Row), typed);
                // Picks the field that belongs to the row. A farm row added to the cases above
                // needs its own branch here, or it would be compared with Contact.
                const std::string& stored = c.Row == kFarmName ? g::FarmInfo.FarmName
                                            : c.Row == kNotes  ? g::FarmInfo.Notes
                                                               : g::FarmInfo.Contact;
                EXPECT_EQ(stored, typed);
            } else {
                EXPECT_EQ(g::Environment.HairCoat, coat);
                EXPECT_EQ(g::Management.Activity, activity);
            }
            g::Forms.Clear();
        }
    }
}

// ----- Choices, presets and hints -------------------------------------------------------------------

TEST_F(MiscWindowTest, ChoosingAnActivityFillsItsUsualDayWhileTheListIsStillOpen) {
    struct Case {
        bool Metric;
        int Choice;  // 0 to 6, or -1 for a text that is no choice
        const char* Standing;
        const char* Changes;
        const char* Flat;
        const char* Sloped;
        // In the record's units, with distances in km, so the metric and imperial cases of the
        // same activity share one preset. 0.5 km shows as 500.00 m or as 0.5 * 3281 = 1640.50 ft,
        // and 0.001 km as 1.00 m or 3.28 ft.
        ActivityPreset Stored;
    } cases[] = {
        {true, 1, "12", "9", "500.00", "1.00", {12, 9, 0.5f, 0.001f}},
        {false, 1, "12", "9", "1640.50", "3.28", {12, 9, 0.5f, 0.001f}},
        {true, 4, "18", "6", "1500.00", "1.00", {18, 6, 1.5f, 0.001f}},
        {true, 6, "18", "6", "2000.00", "0.00", {18, 6, 2, 0}},
        {true, -1, "0", "0", "0.00", "0.00", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Choice) + (c.Metric ? " metric" : " imperial"));
        SetUnits(c.Metric);
        // A known activity to start from. No case ends on it by choosing: choice 1 gives activity
        // 2, so finding 1 afterwards means that nothing was stored.
        g::Management.Activity = 1;
        MiscForm& form = Open("mgmt");
        Grid& grid = form.vsgMisc;
        // Reaching the cell opens its list of the seven activities.
        grid.Select(kActivity, 1);
        ASSERT_TRUE(grid.IsEditing());
        EXPECT_EQ(grid.ComboList(), ChoiceList(form.Choices, 7));
        grid.UserEditText(c.Choice >= 0 ? form.Choices[std::size_t(c.Choice)] : "Hiking");
        ASSERT_TRUE(grid.IsEditing());
        EXPECT_EQ(Shown(form, kTimeStanding), c.Standing);
        EXPECT_EQ(Shown(form, kPositionChanges), c.Changes);
        EXPECT_EQ(Shown(form, kFlat), c.Flat);
        EXPECT_EQ(Shown(form, kSloped), c.Sloped);
        EXPECT_EQ(g::Management.TimeStanding, c.Stored.TimeStanding);
        EXPECT_EQ(g::Management.BodyPositionChanges, c.Stored.BodyPositionChanges);
        // Compared exactly, also in imperial units, because the preset goes to the record
        // directly. Read back from the shown feet it would be 1640.50 * 0.0003047 = 0.49986
        // instead of 0.5.
        EXPECT_EQ(g::Management.DistanceWalkedFlat, c.Stored.DistanceWalkedFlat);
        EXPECT_EQ(g::Management.DistanceWalkedSloped, c.Stored.DistanceWalkedSloped);
        EXPECT_EQ(g::Management.Activity, 1);  // until the choice is made
        EXPECT_TRUE(form.HasChanges());
        ASSERT_TRUE(grid.CommitEdit());
        // A text found nowhere leaves the activity as it was.
        EXPECT_EQ(g::Management.Activity, c.Choice >= 0 ? c.Choice + 1 : 1);
        g::Forms.Clear();
    }
}

// The coat is stored as the position in the list counted from 0, so Choices[3] gives 3, whereas an
// activity is stored counted from 1. Mixing the two would shift the stored coat by one.
TEST_F(MiscWindowTest, HairCoatListsTheFirstFourChoicesAndStoresTheOneChosen) {
    MiscForm& form = Open("env");
    Grid& grid = form.vsgMisc;
    EXPECT_EQ(Shown(form, kHairCoat), form.Choices[1]);  // the template's coat, 1
    grid.Select(kHairCoat, 1);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.ComboList(),
              form.Choices[0] + "|" + form.Choices[1] + "|" + form.Choices[2] + "|" + form.Choices[3]);
    grid.UserEditText(form.Choices[3]);
    ASSERT_TRUE(grid.CommitEdit());
    EXPECT_EQ(g::Environment.HairCoat, 3);
    // A plain cell opens a plain editor.
    grid.Select(kMudDepth, 1);
    EXPECT_FALSE(grid.IsEditing());
    ASSERT_TRUE(grid.EditCell());
    EXPECT_EQ(grid.ComboList(), "");
    grid.CancelEdit();
}

TEST_F(MiscWindowTest, StoredChoicesOutsideTheListsShowNoTextAndCanBeChosenAgain) {
    // Coats run from 0 to 3, so -1 and 4 lie just outside on either side. The two extremes would
    // show an index worked out carelessly from the stored number. Such a value must show as an
    // empty cell and leave the row usable.
    for (const int32_t coat : {-1, 4, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE("hair coat " + std::to_string(coat));
        g::Environment.HairCoat = coat;
        MiscForm& form = Open("env");
        EXPECT_EQ(Shown(form, kHairCoat), "");
        ASSERT_TRUE(Type(form, kHairCoat, form.Choices[2]));
        EXPECT_EQ(g::Environment.HairCoat, 2);
        g::Forms.Clear();
    }
    // Activities run from 1 to 7, so 0 and 8 are the nearest values outside. INT32_MIN matters
    // most here: the list position is the activity less one, and that subtraction would overflow
    // before a range check made after it.
    for (const int32_t activity : {0, 8, -3, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE("activity " + std::to_string(activity));
        g::Management.Activity = activity;
        MiscForm& form = Open("mgmt");
        EXPECT_EQ(Shown(form, kActivity), "");
        ASSERT_TRUE(Type(form, kActivity, form.Choices[5]));
        EXPECT_EQ(g::Management.Activity, 6);
        g::Forms.Clear();
    }
}

TEST_F(MiscWindowTest, TheStatusBarShowsTheCellsHintWithTheSessionsUnit) {
    struct Case {
        bool Metric;
        const char* View;
        int Row;
        const char* Hint;
    } cases[] = {
        {true, "env", kCurrentTemperature, "Average temperature of the present period (°C)."},
        {false, "env", kMinNightTemp, "Lowest temperature of the night (°F)."},
        {true, "env", kWindSpeed, "Average wind speed where the animals are (m/s)."},
        {false, "env", kWindSpeed, "Average wind speed where the animals are (mph)."},
        {false, "env", kMudDepth, "Depth of the mud the animals stand and walk in (in)."},
        {true, "env", kHairDepth, "Length of the hair coat (depth, cm)."},
        {true, "env", kCurrentHumidity, "Average relative humidity of the present period, in per cent."},
        {true, "mgmt", kFlat, "Distance walked a day on flat ground (m)."},
        {false, "mgmt", kSloped, "Height climbed a day walking on sloped ground (ft)."},
        {true, "farm", kContact, "Who formulated the ration."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.View) + " row " + std::to_string(c.Row));
        SetUnits(c.Metric);
        MiscForm& form = Open(c.View);
        // Moving to the cell is enough to set the hint; no edit is needed. Only hints for values
        // with a unit change with the session, so the humidity hint names per cent and the farm
        // hints name no unit.
        form.vsgMisc.Select(c.Row, 1);
        EXPECT_EQ(form.StatusText, c.Hint);
        g::Forms.Clear();
    }
    // The first row's hint shows as soon as the grid is filled.
    MiscForm& form = Open("farm");
    EXPECT_EQ(form.StatusText, "The date of the ration.");
}

// ----- The ionophore, the hidden and the read-only rows -----------------------------------------------

TEST_F(MiscWindowTest, AnIonophoreIsOffAndLockedForACowInMilkOnly) {
    // Type 2 is the cow in milk. The other two run through the same steps with the opposite
    // outcome, so a lock applied to every animal would fail as surely as one applied to none.
    for (const int32_t type : {1, 2, 3}) {
        SCOPED_TRACE("animal type " + std::to_string(type));
        g::Animal.AnimalType = type;
        // Set to on before the window opens, so that the 0 found for type 2 can only come from
        // opening the view. The record is changed at that point and not at OK, which is why Cancel
        // has to give the value back.
        g::Management.Ionophore = 1;
        MiscForm& form = Open("mgmt");
        Grid& grid = form.vsgMisc;
        if (type == 2) {
            EXPECT_EQ(grid.CellChecked(kIonophore, 1), CheckUnchecked);
            EXPECT_TRUE(grid.IsReadOnly(kIonophore, 1));
            EXPECT_EQ(g::Management.Ionophore, 0);
            // A locked box reports the refusal by returning false, and the record must not follow
            // the attempt.
            EXPECT_FALSE(grid.ToggleCheck(kIonophore, 1));
            EXPECT_EQ(g::Management.Ionophore, 0);
            // Colours taken again keep it locked.
            form.PassCmd("resetcolor");
            EXPECT_TRUE(grid.IsReadOnly(kIonophore, 1));
        } else {
            EXPECT_EQ(grid.CellChecked(kIonophore, 1), CheckChecked);
            EXPECT_FALSE(grid.IsReadOnly(kIonophore, 1));
            ASSERT_TRUE(grid.ToggleCheck(kIonophore, 1));
            EXPECT_EQ(g::Management.Ionophore, 0);
            ASSERT_TRUE(grid.ToggleCheck(kIonophore, 1));
            EXPECT_EQ(g::Management.Ionophore, 1);
            // Toggling twice brings the value back to where it began, yet the window still counts
            // as changed: the flag records that an edit happened, not that the values differ.
            EXPECT_TRUE(form.HasChanges());
        }
        g::Forms.Clear();
    }
}

// Yes is stored as -1 here, unlike the ionophore, which is 1 when checked. The second toggle shows
// that unchecking gives 0 again.
TEST_F(MiscWindowTest, StormExposureIsACheckBoxOfTheModelsYesAndNo) {
    g::Environment.StormExposure.Value = 0;
    MiscForm& form = Open("env");
    Grid& grid = form.vsgMisc;
    EXPECT_EQ(grid.CellChecked(kStormExposure, 1), CheckUnchecked);
    ASSERT_TRUE(grid.ToggleCheck(kStormExposure, 1));
    EXPECT_EQ(g::Environment.StormExposure.Value, -1);
    ASSERT_TRUE(grid.ToggleCheck(kStormExposure, 1));
    EXPECT_EQ(g::Environment.StormExposure.Value, 0);
}

TEST_F(MiscWindowTest, HiddenManagementRowsNeverShowAndTheHideRowIsReadOnly) {
    // A value in the hidden row, to show that the row stays hidden whatever the record holds.
    g::Management.AddedFat = 1;
    MiscForm& mgmt = Open("mgmt");
    Grid& grid = mgmt.vsgMisc;
    EXPECT_TRUE(grid.RowHidden(kAddedFat));
    EXPECT_TRUE(grid.RowHidden(kPasture));
    EXPECT_EQ(Shown(mgmt, kPasture), "None");
    EXPECT_TRUE(grid.IsReadOnly(kPasture, 1));
    // The cursor passes the hidden rows by.
    grid.Select(kIonophore, 1);
    // Down from row 0 must land on row 2, since row 1 is hidden. From row 6 below it stays where
    // it is, since the only row left, 7, is hidden too.
    grid.UserKeyDown(KeyCodeDown, 0);
    EXPECT_EQ(grid.Row(), kActivity);
    // Arriving at the activity cell opens its list, so that edit is ended before the cursor is
    // moved on.
    grid.CancelEdit();
    grid.Select(kSloped, 1);
    grid.UserKeyDown(KeyCodeDown, 0);
    EXPECT_EQ(grid.Row(), kSloped);
    // A refresh writes the rows again from the records, so the hiding has to survive it or be
    // applied again.
    mgmt.PassCmd("refresh");
    EXPECT_TRUE(grid.RowHidden(kAddedFat));
    EXPECT_TRUE(grid.RowHidden(kPasture));
    g::Forms.Clear();

    const int32_t hide = g::Environment.Hide;
    MiscForm& env = Open("env");
    EXPECT_EQ(Shown(env, kHide), "Kept as stored");
    EXPECT_EQ(env.vsgMisc.TextMatrix(kHide, 0), "Hide");
    EXPECT_TRUE(env.vsgMisc.IsReadOnly(kHide, 1));
    EXPECT_FALSE(env.vsgMisc.EditCell(kHide, 1));
    // A change elsewhere in the same view, to show that storing one edit does not write the text
    // shown in the Hide row, or a default, over the stored number.
    ASSERT_TRUE(Type(env, kMudDepth, "4"));
    EXPECT_EQ(g::Environment.Hide, hide);
}

// ----- The farm view ----------------------------------------------------------------------------------

TEST_F(MiscWindowTest, EnterBreaksTheNotesLineAndCtrlEnterEndsTheEdit) {
    MiscForm& form = Open("farm");
    Grid& grid = form.vsgMisc;
    ASSERT_TRUE(grid.EditCell(kNotes, 1));
    EXPECT_TRUE(grid.EditMultiLine());
    grid.UserEditText("Heat stress since June");
    // Enter with and without Shift both break the line, so in the notes only Ctrl+Enter ends the
    // edit from the keyboard by way of Return.
    for (const int shift : {0, ShiftMask}) {
        int key = KeyCodeReturn;
        // EditKeyDown only tells what the key should do. The test then acts on it, putting in the
        // text with the line break or calling CommitEdit itself.
        EXPECT_EQ(grid.EditKeyDown(key, shift), Grid::EditKeyAction::Insert) << shift;
    }
    grid.UserEditText("Heat stress since June\nFans over the stalls");
    int key = KeyCodeReturn;
    EXPECT_EQ(grid.EditKeyDown(key, CtrlMask), Grid::EditKeyAction::Commit);
    ASSERT_TRUE(grid.CommitEdit());
    EXPECT_EQ(g::FarmInfo.Notes, "Heat stress since June\nFans over the stalls");
    EXPECT_EQ(Shown(form, kNotes), g::FarmInfo.Notes);

    // Every other row ends its edit on Enter; texts are stored as typed.
    ASSERT_TRUE(grid.EditCell(kFarmName, 1));
    EXPECT_FALSE(grid.EditMultiLine());
    key = KeyCodeReturn;
    EXPECT_EQ(grid.EditKeyDown(key, 0), Grid::EditKeyAction::Commit);
    grid.UserEditText("  Hillside Dairy ");
    ASSERT_TRUE(grid.CommitEdit());
    EXPECT_EQ(g::FarmInfo.FarmName, "  Hillside Dairy ");
}

TEST_F(MiscWindowTest, DeleteClearsAFarmTextInTheRecordAsOnTheScreen) {
    g::FarmInfo.Contact = "J. Meyer";
    MiscForm& form = Open("farm");
    Grid& grid = form.vsgMisc;
    grid.Select(kContact, 1);
    // Selecting a cell must not count as an edit, so the flag set after Delete can only come from
    // the key.
    EXPECT_FALSE(form.HasChanges());
    // Pressed with no editor open, so the key acts on the cell itself. The text must go from the
    // record as well: if only the cell were emptied, OK would store the old contact.
    grid.UserKeyDown(KeyCodeDelete, 0);
    EXPECT_EQ(Shown(form, kContact), "");
    EXPECT_EQ(g::FarmInfo.Contact, "");
    EXPECT_TRUE(form.HasChanges());
    // OK stores the cleared text.
    form.OkClick();
    EXPECT_EQ(Row("tblFarm", g::CurrentSession.FarmID, "Contact"), "");
    // Elsewhere Delete clears nothing.
    MiscForm& env = Open("env");
    env.vsgMisc.Select(kMudDepth, 1);
    env.vsgMisc.UserKeyDown(KeyCodeDelete, 0);
    EXPECT_EQ(Shown(env, kMudDepth), "0.00");
    EXPECT_FALSE(env.HasChanges());
}

TEST_F(MiscWindowTest, TheNotesRowReachesTheBottomOfTheGridAndLongNotesWrapInsideIt) {
    // Words, as a note has them: the grid wraps at blanks, as the screen does.
    g::FarmInfo.Notes.clear();
    // 280 characters, more than fits in one line of the grid at the widths used below.
    for (int i = 0; i < 40; ++i) g::FarmInfo.Notes += "silage ";
    MiscForm& form = Open("farm");
    Grid& grid = form.vsgMisc;
    EXPECT_EQ(grid.Tag(), "farminfo");
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(grid.RowHeight(row), grid.RowHeight(0)) << row;
    const int border = 30, status = 300;
    // A low window: the long note wraps inside the grid's width and runs on below it.
    form.LayOut(9000, 1500, border, status);
    EXPECT_EQ(form.GridRect.Top, border + form.OkRect.Top + form.OkRect.Height);
    EXPECT_EQ(form.CancelRect.Left, 9000 - form.CancelRect.Width - border);
    EXPECT_LT(form.OkRect.Left + form.OkRect.Width, form.CancelRect.Left);
    EXPECT_LE(grid.ColWidth(0) + grid.ColWidth(1), form.GridRect.Width - border);
    EXPECT_GT(grid.RowHeight(kNotes), 3 * grid.RowHeight(0));
    EXPECT_GT(grid.RowPos(kNotes) + grid.RowHeight(kNotes), form.GridRect.Height);
    // A tall one: the Notes row reaches the bottom of the grid.
    form.LayOut(9000, 12000, border, status);
    EXPECT_EQ(grid.RowPos(kNotes) + grid.RowHeight(kNotes), form.GridRect.Height - border);
    // So does a short note.
    ASSERT_TRUE(Type(form, kNotes, "Short"));
    EXPECT_EQ(grid.RowPos(kNotes) + grid.RowHeight(kNotes), form.GridRect.Height - border);
}

// ----- OK, Cancel and closing ---------------------------------------------------------------------

TEST_F(MiscWindowTest, OkStoresTheThreeRecordsRecalculatesAndGoesBackToTheResults) {
    misctest::FillRation();
    StoreSession();
    // Kept to show that OK updates the stored environment in place. A newly inserted row would
    // leave the session with another number.
    const int32_t environmentId = g::CurrentSession.EnvironmentID;
    // Read after the ration is filled and the session stored, so that only runs caused by the
    // window count. Two edits and one OK must come to exactly one run.
    const uint64_t runs = ModelRunCount();
    MiscForm& form = Open("env");
    ASSERT_TRUE(Type(form, kCurrentTemperature, "29"));
    ASSERT_TRUE(Type(form, kMudDepth, "12"));
    form.OkClick();
    EXPECT_EQ(dispatcher.Sent, std::vector<std::string>{"reports -1"});
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(g::CurrentSession.EnvironmentID, environmentId);
    // The column argument is an SQL expression, so two columns joined with || can be checked in
    // one read.
    EXPECT_EQ(Row("tblEnvironment", environmentId, "CurrentTemperature || '|' || MudDepth"), "29.0|12.0");
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(ModelRunCount(), runs + 1);
    EXPECT_TRUE(HeldResultsAreRation());
}

TEST_F(MiscWindowTest, OkWithoutEditsStoresNothingButTheIonophoreItTurnedOff) {
    misctest::FillRation();
    StoreSession();
    const uint64_t runs = ModelRunCount();
    // Not a cow in milk, so opening the management view turns nothing off and OK really has no
    // change to store.
    g::Animal.AnimalType = 1;
    Open("mgmt").OkClick();
    EXPECT_EQ(ModelRunCount(), runs);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_EQ(dispatcher.Sent, std::vector<std::string>{"reports -1"});

    // A cow in milk: the ionophore the window turned off is what OK stores.
    g::Animal.AnimalType = 2;
    g::Management.Ionophore = 1;
    // Puts the ionophore into the database as on. The 0 read back after OK can then only have been
    // written by OK, without the user having edited anything.
    SaveManagement();
    Open("mgmt").OkClick();
    EXPECT_EQ(Row("tblManagement", g::CurrentSession.ManagementID, "Ionophore"), "0");
    EXPECT_EQ(ModelRunCount(), runs + 1);
}

class MiscCancelTest : public MiscWindowTest {
protected:
    // Edits taken back, with the ration recalculated from the edits while the window was open.
    void CancelPutsBackWhatTheWindowChanged(bool stored) {
        // The order matters: the session is stored first if asked for, then a run gives the
        // results to return to, then the records are copied. Everything compared at the end was
        // taken before the window opened.
        misctest::FillRation();
        if (stored) StoreSession();
        DoCalc(g::RationBank);
        const DietResult before = g::DietResult;
        const MiscRecords opened = CurrentMiscRecords();
        const std::string storedRow =
            stored ? Row("tblEnvironment", g::CurrentSession.EnvironmentID, "CurrentTemperature") : "";

        MiscForm& form = Open("env");
        ASSERT_TRUE(Type(form, kCurrentTemperature, "34"));
        ASSERT_TRUE(Type(form, kCurrentHumidity, "85"));
        ASSERT_TRUE(Type(form, kHairCoat, form.Choices[3]));
        // An amount typed in the ration window meanwhile recalculates with the edits.
        DoCalc(g::RationBank);
        // Guards the comparison of results further down. If the edits had not moved the results,
        // finding them equal after Cancel would prove nothing about a new run.
        ASSERT_NE(g::DietResult.NEWithStress, before.NEWithStress);
        form.CancelClick();

        EXPECT_TRUE(CurrentMiscRecords() == opened);
        EXPECT_EQ(dispatcher.Sent, std::vector<std::string>{"reports -1"});
        // Byte for byte, so every result has to return, not just the one checked above. That works
        // because the model gives the same bytes for the same input.
        EXPECT_EQ(Loaded(), nullptr);
        // The results are the ration's with the records put back.
        EXPECT_EQ(std::memcmp(&before, &g::DietResult, sizeof before), 0);
        if (stored) {
            EXPECT_EQ(Row("tblEnvironment", g::CurrentSession.EnvironmentID, "CurrentTemperature"),
                      storedRow);
        } else {
            // A session not yet stored has no environment number. Finding 0 still there shows that
            // Cancel did not insert a row on its way out.
            EXPECT_EQ(g::CurrentSession.EnvironmentID, 0);
        }
        EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    }
};

TEST_F(MiscCancelTest, InANewSessionPutsBackWhatTheWindowChanged) {
    CancelPutsBackWhatTheWindowChanged(false);
}

TEST_F(MiscCancelTest, InAStoredSessionPutsBackWhatTheWindowChanged) {
    CancelPutsBackWhatTheWindowChanged(true);
}

TEST_F(MiscWindowTest, CancelRunsTheModelOnlyWhenItRanWhileTheWindowWasOpen) {
    misctest::FillRation();
    DoCalc(g::RationBank);
    // Taken after the run that precedes the window, so an unchanged count at the end means that
    // neither the edit nor Cancel ran the model. The results still belong to the records put back,
    // so no run is needed.
    const uint64_t runs = ModelRunCount();
    const FarmInfo farm = g::FarmInfo;
    MiscForm& form = Open("farm");
    ASSERT_TRUE(Type(form, kFarmName, "Hillside Dairy"));
    form.CancelClick();
    EXPECT_EQ(g::FarmInfo, farm);
    EXPECT_EQ(ModelRunCount(), runs);

    // A cow in milk: Cancel also gives back the ionophore the window turned off.
    g::Management.Ionophore = 1;
    Open("mgmt").CancelClick();
    EXPECT_EQ(g::Management.Ionophore, 1);
}

TEST_F(MiscWindowTest, ClosingWithEditsAsksToSaveAndCancelKeepsTheWindow) {
    misctest::FillRation();
    StoreSession();
    // Yes keeps 30 and stores it, No puts back 18, and Cancel leaves both the window and the typed
    // 30 in place.
    struct Case {
        int Answer;
        bool Closes;
        float Temperature;
    } cases[] = {{ui::AnswerYes, true, 30}, {ui::AnswerNo, true, 18}, {ui::AnswerCancel, false, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        // The Yes case leaves 30 in the record, so each case starts from 18 again; otherwise No
        // would have nothing different to go back to.
        g::Environment.CurrentTemperature = 18;
        MiscForm& form = Open("env");
        ASSERT_TRUE(Type(form, kCurrentTemperature, "30"));
        ui.AnswerMsgBox(c.Answer);
        ui.Log.clear();
        dispatcher.Sent.clear();
        EXPECT_EQ(g::Forms.Unload(form), c.Closes);
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Prompt, "Do you want to save the changes to the environment?");
        // The style can carry an icon beside the buttons, so the mask picks out the button part
        // before comparing.
        EXPECT_EQ(ui.Log[0].Style & ui::kButtonsMask, ui::MsgYesNoCancel);
        EXPECT_FLOAT_EQ(g::Environment.CurrentTemperature, c.Temperature);
        // Closed by a command, the window sends nothing itself.
        EXPECT_TRUE(dispatcher.Sent.empty());
        if (c.Answer == ui::AnswerYes) {
            EXPECT_EQ(Row("tblEnvironment", g::CurrentSession.EnvironmentID, "CurrentTemperature"), "30.0");
        }
        if (!c.Closes) {
            EXPECT_EQ(Loaded(), &form);
            EXPECT_TRUE(form.HasChanges());
        }
        // Needed above all for the Cancel case, which leaves its window open and would pass it on
        // to whatever comes next.
        g::Forms.Clear();
    }
}

TEST_F(MiscWindowTest, EscLeavesTheWindowChangedAndAUserCloseHandsThePaneBack) {
    MiscForm& form = Open("env");
    Grid& grid = form.vsgMisc;
    ASSERT_TRUE(grid.EditCell(kMudDepth, 1));
    grid.UserEditText("7");
    int key = KeyCodeEscape;
    // Escape only restores the editor's text and reports Cancel; closing the editor is a step of
    // its own. The typed 7 never reaches the record, but the window stays marked as changed, which
    // is why closing it below still asks and needs an answer.
    EXPECT_EQ(grid.EditKeyDown(key, 0), Grid::EditKeyAction::Cancel);
    EXPECT_EQ(grid.EditText(), "0.00");  // the cell's text back in the editor
    grid.CancelEdit();
    EXPECT_FLOAT_EQ(g::Environment.MudDepth, 0);
    EXPECT_TRUE(form.HasChanges());

    ui.AnswerMsgBox(ui::AnswerNo);
    // Closed by the user's close box, the window sends the command that brings the results back.
    // Closed without a reason given, as in the test before, it sends nothing, because whoever
    // closes it decides what follows.
    EXPECT_TRUE(g::Forms.Unload(form, CloseReason::CloseBox));
    EXPECT_EQ(dispatcher.Sent, std::vector<std::string>{"reports -1"});
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(MiscWindowTest, ClosingCommitsAValueStillBeingTyped) {
    MiscForm& form = Open("env");
    // The editor is left open on purpose, with no CommitEdit. Closing has to commit the 11 before
    // it saves, or the row would be stored without it.
    ASSERT_TRUE(form.vsgMisc.EditCell(kHoursInSunlight, 1));
    form.vsgMisc.UserEditText("11");
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_TRUE(g::Forms.Unload(form));
    EXPECT_FLOAT_EQ(g::Environment.HoursInSunlight, 11);
    // Nothing stored the session beforehand, so the environment gets its number from this save. It
    // has to be read after the close.
    EXPECT_EQ(Row("tblEnvironment", g::CurrentSession.EnvironmentID, "HoursInSunlight"), "11.0");
}

TEST_F(MiscWindowTest, AValueThatFailsToCommitAtCloseKeepsTheWindowAndTheEditAndTheErrorGoesOn) {
    MiscForm& form = Open("env");
    Grid& grid = form.vsgMisc;
    ASSERT_TRUE(grid.EditCell(kHoursInSunlight, 1));
    grid.UserEditText("11");
    // Replaces the grid's validation handler with one that throws, so the commit started by
    // closing fails. The error must reach the caller of Unload, with the window still loaded and
    // the text still in the editor, so that the user loses nothing.
    grid.ValidateEdit = [](int, int, bool&) { throw RunTimeError(errDiskFull, "Disk full"); };
    EXPECT_THROW(g::Forms.Unload(form), RunTimeError);
    EXPECT_EQ(Loaded(), &form) << "not closed without the value";
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditText(), "11");
}

// ----- The protocol ----------------------------------------------------------------------------------

TEST_F(MiscWindowTest, TheWindowTakesTheRightPaneAndEachViewItsOwnTexts) {
    // Another pane's key, so that finding "misc" afterwards shows that opening the window changed
    // it.
    g::frmMain.ChildOnRight = "tab";
    // All six are switched on first. Finding them off afterwards is then the doing of the window
    // and not the state the menus started in.
    SetEditButtons({EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On, EditCommand::On,
                    EditCommand::On});
    MiscForm& form = Open("env");
    // Nothing to cut, copy or paste here: the six edit commands are off while it is active.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(g::frmMain.Menus.Item("mnuEdit", i).Enabled) << i;
    EXPECT_FALSE(g::frmMain.Menus.Button("cut")->Enabled);
    EXPECT_EQ(g::frmMain.ChildOnRight, "misc");
    EXPECT_EQ(form.Key(), "misc");
    EXPECT_EQ(GetFormGrid("misc"), &form.vsgMisc);
    EXPECT_EQ(g::Forms.ActiveChild(), &form);
    EXPECT_EQ(form.Caption(), "Environment");
    EXPECT_EQ(form.IconNumber, 16);
    EXPECT_EQ(form.vsgMisc.Rows(), 12);
    EXPECT_EQ(form.vsgMisc.Row(), 0);
    EXPECT_EQ(form.vsgMisc.Col(), 1);

    // The same window set to another view shows that view with its own choices.
    form.SetPassViewKey("mgmt");
    EXPECT_EQ(form.Caption(), "Management");
    EXPECT_EQ(form.IconNumber, 17);
    EXPECT_EQ(form.vsgMisc.Rows(), 8);
    EXPECT_EQ(Shown(form, kActivity), form.Choices[0]);
    EXPECT_EQ(form.Choices[6], "Grazing, sparse pasture");
    // An unknown view is an error, not an empty grid, and the window can still be set to a valid
    // view afterwards.
    EXPECT_THROW(form.SetPassViewKey("animal"), RunTimeError);

    form.SetPassViewKey("farm");
    EXPECT_EQ(form.Caption(), "Farm and Ration");
    EXPECT_EQ(form.vsgMisc.Rows(), 6);
    EXPECT_EQ(form.vsgMisc.TextMatrix(kNotes, 0), "Notes");
}

TEST_F(MiscWindowTest, ARefreshShowsTheRecordsAgainAndKeepsTheChangedFlag) {
    MiscForm& form = Open("env");
    ASSERT_TRUE(Type(form, kMudDepth, "3"));
    // Written behind the window's back, as another part of the program might do. The cell keeps
    // its old text until the refresh reads the record again.
    g::Environment.CurrentTemperature = 25;
    // A recalculation from another window refreshes this one without making it the active one.
    g::Forms.Activate(nullptr);
    form.PassCmd("refresh");
    EXPECT_EQ(g::Forms.ActiveChild(), nullptr);
    EXPECT_EQ(Shown(form, kCurrentTemperature), "25.00");
    // The typed mud depth survives because committing the cell had already put it in the record
    // the refresh reads from. The changed flag must survive too, or closing would no longer ask
    // about that edit.
    EXPECT_EQ(Shown(form, kMudDepth), "3.00");
    EXPECT_TRUE(form.HasChanges());
    form.PassCmd("resetcolor");
    EXPECT_TRUE(form.vsgMisc.IsReadOnly(kHide, 1));
    // An unknown command is ignored: it neither throws nor empties the grid.
    form.PassCmd("nonsense");
    EXPECT_EQ(form.vsgMisc.Rows(), 12);
}

// The main window's view as far as the grid pop-up menu goes: where it showed and what was on.
struct PopUpRecorder : MainView {
    void SizeToScreenAndMaximise() override {}
    void FormChanged() override {}
    void FormGone() override {}
    void EndProgram() override {}
    // Adds one entry for the menu and its place and one more for each grid item from 0 to 9 that
    // is enabled. A list with a single entry therefore proves both that the menu came up once and
    // that all ten items were off at that moment.
    void PopUpMenu(MenuItem& menu, int x, int y) override {
        Shown.push_back(menu.Name + " at " + std::to_string(x) + "," + std::to_string(y));
        for (int i = 0; i <= 9; ++i)
            if (g::frmMain.Menus.Item("mnuGrid", i).Enabled)
                Shown.push_back("mnuGrid " + std::to_string(i) + " on");
    }
    void PrintWindowImage(ChildWindow&) override {}
    bool OpenWebPage(const std::string&) override { return true; }
    void RequestClose() override {}
    std::vector<std::string> Shown;
};

struct GridAt : MiscView {
    void FormChanged() override {}
    // Fixed numbers in place of a real window's position. The menu's place is this origin plus the
    // mouse position: 300 + 1500 = 1800 and 900 + 420 = 1320.
    void GridOrigin(int& x, int& y) const override { x = 300, y = 900; }
    void FormGone() override {}
};

TEST_F(MiscWindowTest, TheRightButtonShowsTheGridMenuWithEveryEditItemOffOverAValueOnly) {
    PopUpRecorder main;
    GridAt origin;
    // Both views are locals of this test, while the main form and the grid's window outlive them.
    // The pointers are set back to null at the end, and the checks between are EXPECT and not
    // ASSERT, so a failed one does not return before that.
    g::frmMain.View = &main;
    MiscForm& form = Open("env");
    form.View = &origin;
    Grid& grid = form.vsgMisc;
    grid.UserMouseDown(MouseRight, 0, 1500, 420, kMudDepth, 1);
    grid.UserMouseDown(MouseRight, 0, 100, 420, kMudDepth, 0);  // over a label: nothing
    EXPECT_EQ(main.Shown, std::vector<std::string>{"mnuGridPopUp at 1800,1320"});
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuGridPopUp").Enabled);
    form.View = nullptr;
    g::frmMain.View = nullptr;
}

// ----- The model -------------------------------------------------------------------------------------

TEST_F(MiscWindowTest, AHotHumidMuddyDayTypedChangesTheMaintenanceRequirementAsTheSameValuesSetDirectly) {
    misctest::FillRation();
    StoreSession();
    DoCalc(g::RationBank);
    // The reference for the inequalities at the end. If the weather had no effect, the typed and
    // the direct run would agree even when neither used the values.
    const DietResult mild = g::DietResult;
    const Environment start = g::Environment;

    MiscForm& form = Open("env");
    ASSERT_TRUE(Type(form, kCurrentTemperature, "35"));
    ASSERT_TRUE(Type(form, kCurrentHumidity, "80"));
    ASSERT_TRUE(Type(form, kPreviousTemperature, "30"));
    ASSERT_TRUE(Type(form, kPreviousHumidity, "75"));
    ASSERT_TRUE(Type(form, kWindSpeed, "2.5"));
    ASSERT_TRUE(Type(form, kHoursInSunlight, "10"));
    // A toggle gives yes only because the starting record has no storm exposure. The direct run
    // sets -1 outright, so another starting value would make the two differ.
    ASSERT_TRUE(form.vsgMisc.ToggleCheck(kStormExposure, 1));
    ASSERT_TRUE(Type(form, kMinNightTemp, "27"));
    ASSERT_TRUE(Type(form, kMudDepth, "15"));
    ASSERT_TRUE(Type(form, kHairDepth, "0.5"));
    ASSERT_TRUE(Type(form, kHairCoat, form.Choices[2]));
    form.OkClick();
    const DietResult typed = g::DietResult;

    // Starts from the whole record as it was and then sets the same eleven fields. Whatever was
    // not typed, such as the hide, is therefore the same in both runs.
    g::Environment = start;
    g::Environment.CurrentTemperature = 35;
    g::Environment.CurrentHumidity = 80;
    g::Environment.PreviousTemperature = 30;
    g::Environment.PreviousHumidity = 75;
    g::Environment.WindSpeed = 9;  // 2.5 m/s
    g::Environment.HoursInSunlight = 10;
    g::Environment.StormExposure.Value = -1;
    g::Environment.MinNightTemp = 27;
    g::Environment.MudDepth = 15;
    g::Environment.HairDepth = 0.5f;
    g::Environment.HairCoat = 2;
    DoCalc(g::RationBank);
    const DietResult direct = g::DietResult;

    EXPECT_NE(typed.MERqd, mild.MERqd);
    EXPECT_NE(typed.NEWithStress, mild.NEWithStress);
    EXPECT_NE(typed.PredictedDryMatter, mild.PredictedDryMatter);
    EXPECT_EQ(typed.MERqd, direct.MERqd);
    EXPECT_EQ(typed.NEWithStress, direct.NEWithStress);
    // Holds only if every typed text became exactly the number set directly, wind included: 2.5
    // m/s must come out as 9 km/h with no rounding left over. A tolerance here would hide a value
    // stored with slightly wrong digits.
    EXPECT_EQ(std::memcmp(&typed, &direct, sizeof typed), 0) << "every result of the run alike";
}

}  // namespace
