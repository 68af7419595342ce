/*
 * Shows and edits the farm information, the environment or the management record in one two-column
 * grid, the view key choosing which. Load takes a copy of all three records, and SetPassViewKey
 * then reads the view's texts and fills the grid. An edit runs through BeforeEdit, ChangeEdit,
 * ValidateEdit and AfterEdit, which writes straight into the global records in stored units. OK
 * saves the records and recalculates; Cancel puts the copy back. Closing the window and saving the
 * session settle pending edits through the same two routines, after a question.
 */
#include "inputs/misc_form.h"

#include <algorithm>
#include <cstring>

#include "model/model_runs.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"
#include "store/animal_records.h"

namespace {

// FormIndex, IconOf and each choice of view compare with these words, so a new view needs a branch
// in all those places.
constexpr const char* kFarm = "farm";
constexpr const char* kEnv = "env";
constexpr const char* kMgmt = "mgmt";

// Rows of the environment view.
enum EnvRow {
    // The numbers are grid rows and at the same time indexes into the dictionary's labels, so
    // reordering them would put the wrong name and help beside a value.
    kCurrentTemperature = 0,
    kCurrentHumidity = 1,
    kPreviousTemperature = 2,
    kPreviousHumidity = 3,
    kWindSpeed = 4,
    kHoursInSunlight = 5,
    kStormExposure = 6,
    kMinNightTemp = 7,
    kMudDepth = 8,
    kHairDepth = 9,
    kHairCoat = 10,
    kHide = 11,
    kEnvRows = 12,
};

// Rows of the management view.
enum MgmtRow {
    // ValidateEdit relies on this order: rows up to kActivity are check boxes and a list, and the
    // rows from there to kPasture are numbers.
    kIonophore = 0,
    kAddedFat = 1,
    kActivity = 2,
    kTimeStanding = 3,
    kBodyPositionChanges = 4,
    kDistanceWalkedFlat = 5,
    kDistanceWalkedSloped = 6,
    kPasture = 7,
    kMgmtRows = 8,
};

// Must agree with the rows FarmField knows, because FillFarm uses its result for each of them
// without testing for null.
constexpr int kFarmRows = 6;
constexpr int kNotesRow = 5;
constexpr int kLactating = 2;
// The picture "down" of the main window's image list: the drop-down arrow of the choice cells.
constexpr int kDropDownPicture = 29;
// OK's left edge as designed, so far to the left of Cancel's.
constexpr int kOkBeforeCancel = 1215;

// Typed quantities that are never below 0: humidity, wind, sunlight and depths; time standing,
// changes of position and distances walked. Temperatures may be.
bool CannotBeNegative(const std::string& view, int row) {
    // Only rows that ValidateEdit reads as numbers need listing; the check boxes, lists and
    // read-only rows never get this far.
    if (view == kEnv)
        return row == kCurrentHumidity || row == kPreviousHumidity || row == kWindSpeed ||
               row == kHoursInSunlight || row == kMudDepth || row == kHairDepth;
    if (view == kMgmt)
        return row == kTimeStanding || row == kBodyPositionChanges || row == kDistanceWalkedFlat ||
               row == kDistanceWalkedSloped;
    return false;
}

// The farm view's message for a name or date (any row but the notes) holding a control character.
constexpr int kFarmMessageControlCharacters = 3;

std::string* FarmField(int row) {
    // The pointer leads into the global record itself, so writing through it changes the farm
    // information at once. A row outside 0 to 5 gives null.
    switch (row) {
        case 0:
            return &g::FarmInfo.DateInfo;
        case 1:
            return &g::FarmInfo.Contact;
        case 2:
            return &g::FarmInfo.OrgName;
        case 3:
            return &g::FarmInfo.FarmName;
        case 4:
            return &g::FarmInfo.RationName;
        case 5:
            return &g::FarmInfo.Notes;
        default:
            return nullptr;
    }
}

// The model's records compare element by element, as their bytes: a NaN read from a file equals
// itself, and the unused halves of the yes/no slots do not count.
template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    // Suits plain records of numbers only. The farm information holds strings, whose bytes say
    // nothing reliable about equal text, so MiscRecords compares it with its own ==.
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

bool SameEnvironment(const Environment& a, const Environment& b) {
    // Works on copies, so that clearing the unused halves leaves the caller's records as they are.
    Environment x = a, y = b;
    x.StormExposure.Unused = y.StormExposure.Unused = 0;
    return SameBytes(x, y);
}

}  // namespace

bool MiscRecords::operator==(const MiscRecords& other) const {
    return Farm == other.Farm && SameEnvironment(Env, other.Env) && SameBytes(Mgmt, other.Mgmt);
}

MiscRecords CurrentMiscRecords() {
    return {g::FarmInfo, g::Environment, g::Management};
}

int16_t MiscForm::FormIndex(const std::string& view) {
    // The result selects both the texts and the labels of the view, and 0 doubles as the answer
    // for a word that is no view, which SetPassViewKey turns into an error.
    if (view == kFarm) return 2;
    if (view == kEnv) return 3;
    if (view == kMgmt) return 4;
    return 0;
}

int MiscForm::IconOf(const std::string& view) {
    if (view == kFarm) return 14;
    if (view == kEnv) return 16;
    if (view == kMgmt) return 17;
    return 0;
}

MiscForm::MiscForm() {
    // The handlers hold this form's address, so the form has to stay where it is for as long as
    // its grid can raise events.
    Grid& grid = vsgMisc;
    grid.BeforeEdit = [this](int row, int col, bool& cancel) { BeforeEdit(row, col, cancel); };
    grid.StartEdit = [this](int row, int col, bool& cancel) { StartEdit(row, col, cancel); };
    grid.ChangeEdit = [this] { ChangeEdit(); };
    grid.ValidateEdit = [this](int row, int col, bool& cancel) { ValidateEdit(row, col, cancel); };
    grid.AfterEdit = [this](int row, int col) { AfterEdit(row, col); };
    grid.KeyDownEdit = [this](int row, int col, int& keyCode, int shift) {
        KeyDownEdit(row, col, keyCode, shift);
    };
    grid.KeyDown = [this](int& keyCode, int shift) { KeyDown(keyCode, shift); };
    grid.RowColChange = [this] { RowColChange(); };
    grid.GotFocus = [this] { ShowStatusHint(); };
    grid.MouseDown = [this](int button, int shift, float x, float y) { MouseDown(button, shift, x, y); };
}

// ----- Loading, the view and the protocol ----------------------------------------------------------

void MiscForm::Load() {
    changed_ = false;
    ionophoreKept_ = false;
    g::MainPanes().ChildOnRight = kKey;
    // Taken before any view is filled, because FillManagement may set the ionophore to 0. That
    // change then shows up as a difference from this copy and can be taken back.
    opened_ = CurrentMiscRecords();
    // Compared in PutRecordsBack, to tell whether results were worked out while unsaved edits were
    // in the records.
    runsWhenOpened_ = ModelRunCount();
}

void MiscForm::ReadTexts() {
    const int16_t form = FormIndex(viewKey_);
    Texts = ReadFormTexts(form, {0, form}, Messages);
    // The choice helpers take their texts from this list, so its order decides which text stands
    // for which stored number.
    Choices = {Texts.Type1, Texts.Type2, Texts.Type3, Texts.Fra0, Texts.Fra1, Texts.Fra2, Texts.Fra3};
    IconNumber = IconOf(viewKey_);
    // Remembered so that SetPassViewKey reads the texts again only when the view really changes.
    textsView_ = viewKey_;
}

void MiscForm::SetPassViewKey(const std::string& view) {
    // Thrown before anything is changed, so a wrong word leaves the present view intact.
    if (FormIndex(view) == 0)
        throw RunTimeError(errInvalidProcedureCall, "\"" + view + "\" is not a view of the farm window");
    if (view != viewKey_) viewKey_ = view;
    // The texts are the view's own: a window switched to another view takes that view's choices.
    if (textsView_ != viewKey_) ReadTexts();
    // Filling comes before the layout, which reads the grid's tag, column widths and row
    // positions.
    FillGrid();
    LayOutAgain();
    if (g::Forms.IsLoaded(this)) g::Forms.Show(*this);
    // While a fixed dialog is loaded the focus is left alone.
    if (!FixedDialogLoaded()) vsgMisc.SetFocus();
}

void MiscForm::PassCmd(const std::string& word) {
    if (word == "resize") {
        LayOutAgain();
    } else if (word == "refresh") {
        // Without a view there is nothing to refresh, and FillGrid would take an empty key for the
        // management view.
        if (viewKey_.empty()) return;
        FillGrid();
        LayOutAgain();
        // A recalculation started in another window leaves the focus and the edit commands there.
        if (g::Forms.ActiveChild() == this && !FixedDialogLoaded()) vsgMisc.SetFocus();
    } else if (word == "resetcolor") {
        // The read-only cells are painted again after the grid's general colours, so that their
        // own role applies last.
        ApplyGridColors(vsgMisc);
        ShadeReadOnlyCells();
    }
}

void MiscForm::Activated() {
    SetEditButtons({});
}

bool MiscForm::Metric() const {
    // Any setting other than kYes is treated as imperial throughout this form.
    return g::CurrentSession.Metric == kYes;
}

void MiscForm::Changed() {
    changed_ = true;
}

// ----- Filling the grid ---------------------------------------------------------------------------

void MiscForm::FillGrid() {
    // Marks the grid as being filled and clears the mark on every way out, an exception included.
    // Meanwhile RowColChange does nothing; otherwise moving the current cell could open a choice
    // list halfway through. FillGrid therefore calls ShowStatusHint itself at the end.
    struct Filling {
        bool& Flag;
        explicit Filling(bool& flag) : Flag(flag) { Flag = true; }
        ~Filling() { Flag = false; }
    } filling(filling_);

    const TextList<LabelText> rows = DictionaryLabels(FormIndex(viewKey_));
    // Thirteen texts: the environment view needs twelve for its rows, and the one at index 12 is
    // shown as the value of the hide.
    ZeroBased<LabelText, 13> labels;
    TakeFirstTexts(rows, labels);
    ButtonFontName = g::Prefs.FontName();
    ButtonFontBold = true;

    Grid& grid = vsgMisc;
    grid.SetVisible(false);
    InitGrid(grid);
    grid.SetCols(2);
    grid.SetFixedRows(0);
    grid.SetFixedCols(1);
    grid.SetSelectionMode(SelectionFree);
    grid.SetHighLight(HighlightWithFocus);
    // Right alignment is the rule for the whole grid; the text and choice cells set their own
    // afterwards, so this has to come first.
    grid.SetColAlignment(-1, AlignRightCenter);
    // Without this, a window switched away from the farm view would keep the mark by which
    // LayOutAgain recognises that view.
    grid.SetTag("");

    const int count = viewKey_ == kFarm ? kFarmRows : viewKey_ == kEnv ? int(kEnvRows) : int(kMgmtRows);
    grid.SetRows(count);
    for (int row = 0; row < count; ++row) {
        // The help text goes into the data of both cells of the row, where ShowStatusHint finds it
        // whichever column is current.
        grid.SetTextMatrix(row, 0, labels(row).GrdLbl);
        grid.SetCellDataRange(row, 0, row, 1, labels(row).sbrmsg);
    }
    if (viewKey_ == kFarm) {
        FillFarm();
    } else if (viewKey_ == kEnv) {
        FillEnvironment();
        // The hide is not an input here: the cell shows the dictionary's text for it.
        grid.SetTextMatrix(kHide, 1, labels(12).GrdLbl);
    } else {
        FillManagement();
    }
    ShadeReadOnlyCells();

    const int last = count - 1;
    grid.SetCellFontBold(0, 0, last, 0, true);
    ApplyCellFontStyle(kKey, grid, 0, 1, last, grid.Cols() - 1);
    grid.SetCellBorder(0, 1, last, 1, ColorBlack, 1, -1, -1, -1, -1, -1);
    // Sizing waits until texts and fonts are set, since the widths depend on both.
    AutoSizeGrid(grid);
    // The four rows below the date take the height of the first; the notes row is left out, as
    // LayOutAgain sizes it from its text.
    if (viewKey_ == kFarm)
        for (int row = 1; row <= 4; ++row) grid.SetRowHeight(row, grid.RowHeight(0));
    grid.SetVisible(true);
    grid.Select(0, 1);
    ShowStatusHint();
}

void MiscForm::FillFarm() {
    Grid& grid = vsgMisc;
    grid.SetMergeCells(MergeNever);
    grid.SetExtendLastCol(true);
    grid.SetWordWrap(true);
    // Tells LayOutAgain to wrap the notes and stretch their row.
    grid.SetTag("farminfo");
    for (int row = 0; row < kFarmRows; ++row) grid.SetTextMatrix(row, 1, *FarmField(row));
    grid.SetCellAlignment(0, 1, 4, 1, AlignLeftCenter);
    grid.SetCellAlignment(kNotesRow, 0, kNotesRow, 0, AlignRightTop);
    grid.SetCellAlignment(kNotesRow, 1, kNotesRow, 1, AlignLeftTop);
}

void MiscForm::FillEnvironment() {
    Grid& grid = vsgMisc;
    const Environment& e = g::Environment;
    const bool metric = Metric();
    // The cell shows two decimals in the session's units, while the record keeps its full value:
    // only a row that is edited is written back.
    const auto number = [&](int row, double value) {
        grid.SetTextMatrix(row, 1, FormatNumber(value, "0.00"));
    };
    number(kCurrentTemperature, TemperatureShown(e.CurrentTemperature, metric));
    number(kCurrentHumidity, e.CurrentHumidity);
    number(kPreviousTemperature, TemperatureShown(e.PreviousTemperature, metric));
    number(kPreviousHumidity, e.PreviousHumidity);
    number(kWindSpeed, WindSpeedShown(e.WindSpeed, metric));
    number(kHoursInSunlight, e.HoursInSunlight);
    // Only −1 counts as on here, the value AfterEdit stores for a ticked box.
    grid.SetCellChecked(kStormExposure, 1, kStormExposure, 1,
                        e.StormExposure.Value == -1 ? CheckChecked : CheckUnchecked);
    grid.SetCellAlignment(kStormExposure, 1, kStormExposure, 1, AlignRightCenter);
    number(kMinNightTemp, TemperatureShown(e.MinNightTemp, metric));
    number(kMudDepth, DepthShown(e.MudDepth, metric));
    number(kHairDepth, DepthShown(e.HairDepth, metric));
    // The hair coat is stored as the position in its choices, counted from 0, unlike the activity,
    // which is counted from 1.
    grid.SetTextMatrix(kHairCoat, 1, ChoiceText(Choices, kHairCoatChoices, e.HairCoat));
    grid.SetCellAlignment(kHairCoat, 1, kHairCoat, 1, AlignLeftCenter);
    grid.SetCellPicture(kHairCoat, 1, kHairCoat, 1, kDropDownPicture);
    grid.SetCellPictureAlignment(kHairCoat, 1, kHairCoat, 1, AlignRightCenter);
}

void MiscForm::FillManagement() {
    Grid& grid = vsgMisc;
    // A reference and not a copy, because filling this view can itself change the ionophore in the
    // record.
    Management& m = g::Management;
    const bool metric = Metric();
    const bool lactating = g::Animal.AnimalType == kLactating;
    // No ionophore for a cow in milk, unless the user gave it back at the window's question.
    if (lactating && !ionophoreKept_) m.Ionophore = 0;
    grid.SetCellChecked(kIonophore, 1, kIonophore, 1, m.Ionophore == 1 ? CheckChecked : CheckUnchecked);
    grid.SetCellChecked(kAddedFat, 1, kAddedFat, 1, m.AddedFat == 1 ? CheckChecked : CheckUnchecked);
    grid.SetCellAlignment(kIonophore, 1, kAddedFat, 1, AlignRightCenter);
    // Stored activity 1 is position 0 in the list. Widening before the subtraction keeps even the
    // lowest 32-bit value read from a file from overflowing.
    grid.SetTextMatrix(kActivity, 1, ChoiceText(Choices, kActivityChoices, int64_t(m.Activity) - 1));
    grid.SetCellAlignment(kActivity, 1, kActivity, 1, AlignLeftCenter);
    grid.SetCellPicture(kActivity, 1, kActivity, 1, kDropDownPicture);
    grid.SetCellPictureAlignment(kActivity, 1, kActivity, 1, AlignRightCenter);
    grid.SetTextMatrix(kTimeStanding, 1, FormatNumber(m.TimeStanding, "0"));
    grid.SetTextMatrix(kBodyPositionChanges, 1, FormatNumber(m.BodyPositionChanges, "0"));
    grid.SetTextMatrix(kDistanceWalkedFlat, 1,
                       FormatNumber(DistanceShown(m.DistanceWalkedFlat, metric), "0.00"));
    grid.SetTextMatrix(kDistanceWalkedSloped, 1,
                       FormatNumber(DistanceShown(m.DistanceWalkedSloped, metric), "0.00"));
    grid.SetTextMatrix(kPasture, 1, "None");
    // The rows are hidden and not left out, so that the row numbers still match MgmtRow and the
    // labels.
    grid.SetRowHidden(kAddedFat, true);
    grid.SetRowHidden(kPasture, true);
}

void MiscForm::ShadeReadOnlyCells() {
    Grid& grid = vsgMisc;
    // The row count is checked as well as the view, since these row numbers would mean other cells
    // in a grid filled for another view.
    if (viewKey_ == kEnv && grid.Rows() == kEnvRows) {
        grid.PaintCells(kHide, 1, kHide, 1, CellRole::ReadOnly);
    } else if (viewKey_ == kMgmt && grid.Rows() == kMgmtRows) {
        grid.PaintCells(kPasture, 1, kPasture, 1, CellRole::ReadOnly);
        if (g::Animal.AnimalType == kLactating)
            grid.PaintCells(kIonophore, 1, kIonophore, 1, CellRole::ReadOnly);
    }
}

// ----- Layout -------------------------------------------------------------------------------------

void MiscForm::LayOut(int innerWidth, int innerHeight, int border, int statusHeight) {
    // The measurements are kept so that LayOutAgain can repeat the layout after a text or a view
    // has changed, without asking the window again.
    innerWidth_ = innerWidth;
    innerHeight_ = innerHeight;
    border_ = border;
    statusHeight_ = statusHeight;
    LayOutAgain();
}

void MiscForm::LayOutAgain() {
    // Without a usable size the present placement stays as it is.
    if (innerWidth_ <= 0 || innerHeight_ <= 0) return;
    const int b = border_;
    GridRect.Left = b;
    GridRect.Top = b + OkRect.Top + OkRect.Height;
    // Room is left for the scroll bars, and the limit at 0 keeps a very small window from giving a
    // negative width or height.
    GridRect.Width = std::max(0, innerWidth_ - int(g::VScrollWidth));
    GridRect.Height =
        std::max(0, innerHeight_ - OkRect.Top - OkRect.Height - statusHeight_ - int(g::HScrollHeight));
    // Uses GridRect.Left, so the grid is placed first. With an inner width of 8000, a border of 60
    // and a button 1095 wide, Cancel starts at 6845 and OK at 5630.
    CancelRect.Left = innerWidth_ - CancelRect.Width - GridRect.Left;
    OkRect.Left = CancelRect.Left - kOkBeforeCancel;

    Grid& grid = vsgMisc;
    if (grid.Tag() == "farminfo" && grid.Rows() == kFarmRows && grid.Cols() == 2) {
        // Long notes wrap inside the window rather than widen the column past it.
        const int room = GridRect.Width - b - grid.ColWidth(0);
        if (room > 0 && grid.ColWidth(1) > room) grid.SetColWidth(1, room);
        // Row heights are worked out after the column has been narrowed, because the width decides
        // how many lines the notes wrap into.
        grid.SetAutoSizeMode(AutoSizeRowHeight);
        grid.AutoSize(1);
        const int notesTop = grid.RowPos(kNotesRow);
        const int reach = GridRect.Height - b - notesTop;
        // Short notes get the rest of the grid's height; longer ones keep the height their text
        // needs. With a grid 5000 high, a border of 60, and notes 600 high starting at 1500, the
        // row grows to 5000 − 60 − 1500 = 3440.
        if (notesTop + grid.RowHeight(kNotesRow) < GridRect.Height && reach > grid.RowHeight(kNotesRow))
            grid.SetRowHeight(kNotesRow, reach);
    }
    ViewChanged();
}

void MiscForm::FitColumn(int col) {
    vsgMisc.SetAutoSizeMode(AutoSizeColWidth);
    vsgMisc.AutoSize(col);
}

// ----- The status hint ----------------------------------------------------------------------------

std::string MiscForm::UnitHint(int row) const {
    // The units follow the session's setting at each call, so the hint agrees with the numbers
    // once the grid has been refilled.
    const UnitLabels& units = Metric() ? g::MetricUnitLabels : g::ImperialUnitLabels;
    if (viewKey_ == kEnv) {
        switch (row) {
            case kCurrentTemperature:
            case kPreviousTemperature:
            case kMinNightTemp:
                return units(6);
            case kWindSpeed:
                return units(23);
            case kMudDepth:
                return units(5);
            case kHairDepth:
                return " " + units(5);
            default:
                return "";
        }
    }
    if (viewKey_ == kMgmt && (row == kDistanceWalkedFlat || row == kDistanceWalkedSloped)) return units(8);
    return "";
}

void MiscForm::ShowStatusHint() {
    const Grid& grid = vsgMisc;
    const int row = grid.Row(), col = grid.Col();
    // Covers a grid without a current cell; the earlier hint then stays.
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return;
    std::string hint = grid.CellData(row, col);
    const std::string unit = UnitHint(row);
    // Closes a bracket that the help text has to leave open: a help ending in "(" with the unit
    // "cm" ends in "(cm).". A row without a unit shows its help unchanged.
    if (!unit.empty()) hint += unit + ").";
    StatusText = hint;
    ViewChanged();
}

// ----- Editing ------------------------------------------------------------------------------------

void MiscForm::BeforeEdit(int row, int col, bool&) {
    Grid& grid = vsgMisc;
    // Every other cell gets an empty list, or it would offer the choices of the cell edited before
    // it.
    if (col == 1 && viewKey_ == kEnv && row == kHairCoat)
        grid.SetComboList(ChoiceList(Choices, kHairCoatChoices));
    else if (col == 1 && viewKey_ == kMgmt && row == kActivity)
        grid.SetComboList(ChoiceList(Choices, kActivityChoices));
    else
        grid.SetComboList("");
    // Only the notes may hold line breaks; ValidateEdit refuses control characters in the other
    // farm rows.
    grid.SetEditMultiLine(viewKey_ == kFarm && row == kNotesRow);
}

void MiscForm::StartEdit(int row, int col, bool& cancel) {
    if (vsgMisc.IsReadOnly(row, col)) cancel = true;
}

void MiscForm::ChangeEdit() {
    // Set from the first change in the editor, before any value is accepted, so an edit later
    // given up still counts for HasOwnChanges.
    Changed();
    Grid& grid = vsgMisc;
    if (viewKey_ != kMgmt || grid.EditRow() != kActivity || grid.EditCol() != 1) return;
    // The activity's usual day shows in the rows below while the list is still open.
    const int position = ChoicePosition(Choices, kActivityChoices, grid.EditText());
    // The list position counts from 0 and activities from 1. The four quantities of the preset go
    // into the record here, the activity itself only in AfterEdit.
    const ActivityPreset preset = ActivityPresetFor(position + 1);
    const bool metric = Metric();
    Management& m = g::Management;
    m.TimeStanding = preset.TimeStanding;
    m.BodyPositionChanges = preset.BodyPositionChanges;
    m.DistanceWalkedFlat = preset.DistanceWalkedFlat;
    m.DistanceWalkedSloped = preset.DistanceWalkedSloped;
    grid.SetTextMatrix(kTimeStanding, 1, FormatNumber(preset.TimeStanding, "0"));
    grid.SetTextMatrix(kBodyPositionChanges, 1, FormatNumber(preset.BodyPositionChanges, "0"));
    grid.SetTextMatrix(kDistanceWalkedFlat, 1,
                       FormatNumber(DistanceShown(preset.DistanceWalkedFlat, metric), "0.00"));
    grid.SetTextMatrix(kDistanceWalkedSloped, 1,
                       FormatNumber(DistanceShown(preset.DistanceWalkedSloped, metric), "0.00"));
    FitColumn(1);
}

void MiscForm::ValidateEdit(int row, int col, bool& cancel) {
    // Forgets the number of an earlier edit, so that after a refusal or in a text row AfterEdit
    // cannot take an old value for the new one.
    haveTyped_ = false;
    Grid& grid = vsgMisc;
    const bool asTyped = viewKey_ == kFarm ||
                         (viewKey_ == kEnv && (row == kStormExposure || row == kHairCoat || row == kHide)) ||
                         (viewKey_ == kMgmt && (row <= kActivity || row == kPasture));
    if (viewKey_ == kFarm && row != kNotesRow && HasControlCharacters(grid.EditText())) {
        // A tab or line break pasted or dropped into a name would split its line in a saved session.
        const MessageText& message = Messages(kFarmMessageControlCharacters);
        ui::UI().MsgBox(message.Msg, ui::MsgExclamation, message.Title);
        cancel = true;
        return;
    }
    if (!asTyped) {
        // The mask is made from the text the cell shows before the edit, so the new number is
        // written in the same format.
        const std::string mask = MakeNumberMask(grid.TextMatrix(row, col));
        try {
            // Thrown as a type mismatch so that a negative quantity ends in the handler below with
            // message 0, as unreadable text does.
            if (CannotBeNegative(viewKey_, row) && ParseNumber(grid.EditText()) < 0)
                throw RunTimeError(errTypeMismatch);
            if (viewKey_ == kMgmt && (row == kTimeStanding || row == kBodyPositionChanges)) {
                // Rounded to a whole number before it is shown and kept, so the cell and the
                // record hold the same value.
                const int32_t whole = WholeNumber(ParseNumber(grid.EditText()));
                grid.SetEditText(FormatNumber(whole, mask));
                typed_ = whole;
            } else {
                const float value = ParseSingle(grid.EditText());
                const bool metric = Metric();
                const double limit = WindSpeedLimit(metric);
                // Too high a wind speed is not refused but lowered to the limit, with a notice.
                // The limit is in the unit shown, like the typed value, and the notice differs by
                // unit.
                if (viewKey_ == kEnv && row == kWindSpeed && double(value) > limit) {
                    const MessageText& message = Messages(metric ? 3 : 4);
                    ui::UI().MsgBox(message.Msg, ui::MsgInformation);
                    grid.SetEditText(FormatNumber(limit, mask));
                    typed_ = limit;
                } else {
                    grid.SetEditText(FormatNumber(value, mask));
                    // Keeps the number before the mask rounds it: 12.345 in a cell with two
                    // decimals is passed on to AfterEdit unrounded.
                    typed_ = value;
                }
            }
            haveTyped_ = true;
        } catch (const RunTimeError& error) {
            // Overflow has its own message; every other run-time error is reported as not being a
            // number.
            const MessageText& message = Messages(error.Number == errOverflow ? 1 : 0);
            ui::UI().MsgBox(message.Msg, ui::MsgExclamation, message.Title);
            cancel = true;
            return;
        }
    }
    Changed();
}

void MiscForm::AfterEdit(int row, int col) {
    Grid& grid = vsgMisc;
    const std::string text = grid.TextMatrix(row, col);
    const bool checked = grid.CellChecked(row, col) == CheckChecked;
    const bool metric = Metric();
    // The number as typed (the cell shows it rounded to its decimals). Text rows and lists are taken
    // as text: a text that only looks like a number out of range is no error there.
    double value = haveTyped_ ? typed_ : 0;
    bool numeric = haveTyped_;
    if (!haveTyped_ && IsNumeric(text)) {
        try {
            value = ParseNumber(text);
            numeric = true;
        } catch (const RunTimeError&) {
            numeric = false;
        }
    }
    // Used up here, so the number serves one edit only.
    haveTyped_ = false;

    if (viewKey_ == kFarm) {
        if (std::string* field = FarmField(row)) *field = text;
    } else if (viewKey_ == kEnv) {
        Environment& e = g::Environment;
        switch (row) {
            case kStormExposure:
                e.StormExposure.Value = checked ? -1 : 0;
                break;
            case kHairCoat:
                // A text that is not among the choices leaves the stored hair coat alone.
                if (const int position = ChoicePosition(Choices, kHairCoatChoices, text); position >= 0)
                    e.HairCoat = position;
                break;
            case kHide:
                break;
            default:
                // Without a usable number the record keeps its value. Temperatures, wind speed and
                // depths are converted from the session's units; humidity and hours are stored as
                // shown.
                if (!numeric) break;
                if (row == kCurrentTemperature) e.CurrentTemperature = TemperatureStored(value, metric);
                if (row == kCurrentHumidity) e.CurrentHumidity = float(value);
                if (row == kPreviousTemperature) e.PreviousTemperature = TemperatureStored(value, metric);
                if (row == kPreviousHumidity) e.PreviousHumidity = float(value);
                if (row == kWindSpeed) e.WindSpeed = WindSpeedStored(value, metric);
                if (row == kHoursInSunlight) e.HoursInSunlight = float(value);
                if (row == kMinNightTemp) e.MinNightTemp = TemperatureStored(value, metric);
                if (row == kMudDepth) e.MudDepth = DepthStored(value, metric);
                if (row == kHairDepth) e.HairDepth = DepthStored(value, metric);
        }
    } else if (viewKey_ == kMgmt) {
        Management& m = g::Management;
        switch (row) {
            case kIonophore:
                m.Ionophore = checked ? 1 : 0;
                break;
            case kAddedFat:
                m.AddedFat = checked ? 1 : 0;
                break;
            case kActivity:
                // Position 0 is stored as activity 1, the reverse of the subtraction in
                // FillManagement.
                if (const int position = ChoicePosition(Choices, kActivityChoices, text); position >= 0)
                    m.Activity = position + 1;
                break;
            case kPasture:
                break;
            default:
                if (!numeric) break;
                if (row == kTimeStanding) m.TimeStanding = WholeNumber(value);
                if (row == kBodyPositionChanges) m.BodyPositionChanges = WholeNumber(value);
                if (row == kDistanceWalkedFlat) m.DistanceWalkedFlat = DistanceStored(value, metric);
                if (row == kDistanceWalkedSloped) m.DistanceWalkedSloped = DistanceStored(value, metric);
        }
    }
    Changed();
    FitColumn(col);
    // FitColumn has just sized the column to its longest text, so the farm view is laid out again
    // to bring it back inside the window and rewrap the notes.
    if (viewKey_ == kFarm) LayOutAgain();
}

void MiscForm::KeyDownEdit(int row, int col, int& keyCode, int) {
    // Esc puts the cell's text back; the edit then ends without storing.
    if (keyCode == KeyCodeEscape) vsgMisc.SetEditText(vsgMisc.TextMatrix(row, col));
}

void MiscForm::KeyDown(int& keyCode, int) {
    Grid& grid = vsgMisc;
    // Delete works on the cell without opening the editor, so neither ValidateEdit nor AfterEdit
    // runs and the record is changed here directly.
    if (keyCode != KeyCodeDelete || viewKey_ != kFarm) return;
    const int row = grid.Row();
    std::string* field = FarmField(row);
    // Column 0 holds the row names, which are not to be cleared.
    if (!field || grid.Col() != 1) return;
    // The text goes from the record too, so that what the window shows is what OK stores.
    grid.SetTextMatrix(row, 1, "");
    *field = "";
    Changed();
    LayOutAgain();
}

void MiscForm::RowColChange() {
    // FillGrid shows the hint itself when it has finished.
    if (filling_) return;
    ShowStatusHint();
    Grid& grid = vsgMisc;
    const bool choiceCell = grid.Col() == 1 && ((viewKey_ == kEnv && grid.Row() == kHairCoat) ||
                                                (viewKey_ == kMgmt && grid.Row() == kActivity));
    // The list opens as soon as the cursor reaches the cell.
    if (choiceCell && !grid.IsEditing()) grid.UserKeyDown(KeyCodeReturn, 0);
}

void MiscForm::MouseDown(int button, int, float x, float y) {
    if (button != MouseRight) return;
    Grid& grid = vsgMisc;
    grid.SetFocus();
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // A right click outside the cells or on a row name opens no menu.
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols() || grid.IsFixedCell(row, col)) return;
    int left = 0, top = 0;
    // The mouse position is relative to the grid, so the grid's origin is added for the menu; with
    // no view attached the origin counts as 0, 0.
    if (View) View->GridOrigin(left, top);
    ShowGridPopupMenu(grid, "Disable", left + int(x), top + int(y));
}

// ----- OK, Cancel and closing ---------------------------------------------------------------------

bool MiscForm::HasOwnChanges() const {
    // Nothing but this window writes the three records while it is open.
    return changed_ || !(CurrentMiscRecords() == opened_);
}

void MiscForm::StoreRecords() {
    // A lactating cow's ionophore set off when the grid was filled counts as a change too.
    if (!HasOwnChanges()) return;
    // All three records are saved whichever view is showing, since the user may have edited
    // several. The change mark is cleared only after the saves and the model run, so an exception
    // on the way leaves the edits pending.
    SaveFarmInfo();
    SaveEnvironment();
    SaveManagement();
    DoCalc(g::RationBank);
    changed_ = false;
    g::CurrentSession.SessionChanged = kYes;
    // What Cancel puts back from now on is what was just stored.
    opened_ = CurrentMiscRecords();
    // Counted after the run above, so that this window's own recalculation is not later taken for
    // one made during new edits.
    runsWhenOpened_ = ModelRunCount();
}

void MiscForm::PutRecordsBack() {
    // Compared before the record is overwritten. If filling the view had set the ionophore from 1
    // to 0 and it now goes back to 1, this mark keeps the next FillManagement from clearing it
    // again.
    if (g::Management.Ionophore != opened_.Mgmt.Ionophore) ionophoreKept_ = true;
    g::FarmInfo = opened_.Farm;
    g::Environment = opened_.Env;
    g::Management = opened_.Mgmt;
    // Results worked out meanwhile may hold the edits just taken back.
    if (ModelRunCount() != runsWhenOpened_) DoCalc(g::RationBank);
    // Counted after the possible run, so that putting the records back a second time does not
    // recalculate for nothing.
    runsWhenOpened_ = ModelRunCount();
    changed_ = false;
}

void MiscForm::OkClick() {
    // A value still in the editor is part of what OK keeps; one the check refuses keeps the window
    // open on it, with its message shown.
    if (vsgMisc.IsEditing() && !vsgMisc.CommitEdit()) return;
    // Afterwards HasOwnChanges is false, so if the command below leads to QueryUnload, no question
    // is asked.
    StoreRecords();
    DoCommand(cmdkey::kReports, -1);
}

void MiscForm::CancelClick() {
    // A value still in the editor is given up first, unchecked: the hand-back below takes every
    // open editor, and would otherwise store it over the records just put back.
    vsgMisc.CancelEdit();
    PutRecordsBack();
    DoCommand(cmdkey::kReports, -1);
}

void MiscForm::CommitOpenEdit() {
    Grid& grid = vsgMisc;
    // An edit the check refuses is dropped; one that fails on the way goes on to the caller, and the
    // window stays with the edit open rather than closing without the value.
    if (grid.IsEditing() && !grid.CommitEdit()) grid.CancelEdit();
}

bool MiscForm::AskAboutChanges() {
    // True means the records are settled, whether untouched, stored or put back; false means the
    // user chose to stay and the edits are still pending.
    if (!HasOwnChanges()) return true;
    switch (AskCloseQuestion(Messages(2))) {
        case CloseAnswer::KeepEdits:
            StoreRecords();
            return true;
        case CloseAnswer::PutEditsBack:
            PutRecordsBack();
            return true;
        case CloseAnswer::Stay:
            break;
    }
    return false;
}

UnloadAnswer MiscForm::QueryUnload(CloseReason reason) {
    // Comes before the question, so that a value still in the editor counts as a change and is
    // included in the answer.
    CommitOpenEdit();
    if (!AskAboutChanges()) return UnloadAnswer::Stay;
    // Only the close box brings the results back from here; OK and Cancel give that command
    // themselves.
    if (reason == CloseReason::CloseBox) DoCommand(cmdkey::kReports, -1);
    return UnloadAnswer::Close;
}

bool MiscForm::SettleBeforeSave(int16_t record) {
    // The three records go into the session's file only.
    if (record != 0) return true;
    // The open editor is settled first; otherwise its value could be missing from the file without
    // the user being asked.
    CommitOpenEdit();
    // Returns before the refill below, so a save with nothing pending leaves the grid and its
    // current cell undisturbed.
    if (!HasOwnChanges()) return true;
    if (!AskAboutChanges()) return false;
    // The window stays, showing the records as the file will take them.
    FillGrid();
    LayOutAgain();
    return true;
}

MiscWindow& ShowMiscWindow(const std::string& view) {
    // Loading comes before the view is set, because Load takes the copy for Cancel and filling a
    // view may already change a record. A word that is no view makes SetPassViewKey throw.
    MiscWindow& window = g::Forms.Load<MiscWindow>(MiscForm::kKey);
    window.SetPassViewKey(view);
    return window;
}
