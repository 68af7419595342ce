/*
 * Runs the animal input window: four grids show g::Animal, and an accepted edit goes straight back
 * into that shared record before OK is pressed. An edit passes BeforeEdit, ChangeEdit,
 * ValidateEdit and AfterEdit; the last stores the number, rebuilds the growth targets where they
 * depend on it and lays the window out again. A new animal type already takes effect in
 * ChangeEdit. Because the record is live, Load keeps a copy for Cancel to put back, while OK
 * checks the record, saves it and recalculates. The kept fields hold values that a change of type
 * would otherwise lose.
 */
#include "inputs/animal_form.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "documents/document_windows.h"
#include "model/growth_targets.h"
#include "model/model_runs.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/showing_errors.h"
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

// The picture drawn at the right of the type cell: the drop-down arrow of the main window's
// image list.
constexpr int kDownPicture = 29;
// Room for that picture beside the type text.
constexpr int kPictureRoom = 200;

// Where the pieces go before the layout moves them (twips).
constexpr int kFrameLeft = 120, kFrameTop = 120;
// Grid positions count from the corner of their frame, not of the window, so a point in the window
// needs both offsets, as in MouseDown.
constexpr int kGridLeft = 100, kGridTop = 200;
// With the grid 100 from the left and 200 from the top of its frame, these extras leave 100 free
// at the right and at the bottom.
constexpr int kFrameExtraWidth = 200, kFrameExtraHeight = 300;
constexpr int kFrameGap = 50, kMilkFrameGap = 200;
constexpr int kButtonWidth = 1095, kButtonHeight = 375, kButtonGap = 100;

// The number patterns of the description rows and the milk rows.
constexpr const char* kDescriptionPatterns[10] = {"0",   "0.0", "0.0", "0.0",  "0.0",
                                                  "0.0", "0.0", "0",   "0.00", "0.0000"};
// Both pattern tables are indexed by grid row, so a row added or moved in a grid needs the same
// change here.
constexpr const char* kMilkPatterns[6] = {"0.00", "0.000", "0.00", "0", "0.00", "0.00"};
constexpr const char* kWeightChangePattern = "0.0000";

// Room beside a text that spans several columns (twips).
constexpr int kSpanPadding = 120;

// AutoSize leaves a text over several merged columns out of its measure: the last of those columns
// widens until the text fits.
void FitSpanningTexts(Grid& grid) {
    // With columns of 600 and 500 twips and a text that needs 1300, have is 1100 and the last
    // column grows by 200 to 700. A span within one column is skipped, since its text counts in
    // the ordinary measure.
    for (const CellRange& span : grid.MergedRanges()) {
        if (span.Col1 == span.Col2) continue;
        const int needed = grid.Metrics().TextWidth(grid.TextMatrix(span.Row1, span.Col1),
                                                    grid.CellFont(span.Row1, span.Col1)) +
                           kSpanPadding;
        int have = 0;
        for (int c = span.Col1; c <= span.Col2; ++c)
            if (!grid.ColHidden(c)) have += grid.ColWidth(c);
        // Columns are widened here but not narrowed, so a grid has to be auto-sized first to lose
        // room it no longer needs.
        if (needed > have) grid.SetColWidth(span.Col2, grid.ColWidth(span.Col2) + needed - have);
    }
}

// The grid kit's fitting, then the merged texts.
void AutoSizeAnimalGrid(Grid& grid) {
    // The order matters: AutoSizeGrid sets the column widths afresh and would undo a widening made
    // before it.
    AutoSizeGrid(grid);
    FitSpanningTexts(grid);
}

// Whether the text holds the unit anywhere from its second character on, regardless of case.
bool HoldsUnitAfterFirst(const std::string& text, const std::string& unit) {
    // An empty unit counts as held, which makes ShowTargetTable leave its headings as they are.
    if (unit.empty()) return true;
    // The bound adds instead of subtracting, so a text shorter than the unit ends the loop at
    // once; an unsigned difference would wrap round to a huge number.
    for (std::size_t start = 1; start + unit.size() <= text.size(); ++start)
        if (EqualNoCase(std::string_view(text).substr(start, unit.size()), unit)) return true;
    return false;
}

int Checked(bool on) {
    return on ? CheckChecked : CheckUnchecked;
}

// On is stored as -1, the 16-bit True of Visual Basic with all bits set, and off as 0.
VKTFlag Flag(bool on) {
    return VKTFlag{int16_t(on ? -1 : 0), 0};
}

}  // namespace

AnimalForm::AnimalForm() {
    for (int i = 0; i < 4; ++i) HookGrid(i);
}

// The handlers capture this and the grid's index, so the form has to stay at one address for as
// long as its grids can raise events.
void AnimalForm::HookGrid(int index) {
    Grid& grid = vsgAnimal[std::size_t(index)];
    grid.BeforeEdit = [this, index](int, int col, bool&) { BeforeEdit(index, col); };
    grid.ChangeEdit = [this, index] { ChangeEdit(index); };
    grid.ValidateEdit = [this, index](int row, int col, bool& cancel) {
        ValidateEdit(index, row, col, cancel);
    };
    grid.AfterEdit = [this, index](int row, int col) { AfterEdit(index, row, col); };
    // A tick has no number to validate, so the change is noted here. The record's own flags are
    // set later, in AfterTypeEdit and AfterMilkEdit.
    grid.CheckToggled = [this](int, int, int) { animalChanged_ = true; };
    grid.KeyDown = [this, index](int& keyCode, int) { KeyDown(index, keyCode); };
    grid.MouseDown = [this, index](int button, int, float x, float y) { MouseDown(index, button, x, y); };
    // Load sets Visible only after the grids are built, so cells selected while building put no
    // help text in the status line.
    grid.RowColChange = [this, index] {
        if (Visible) ShowAnimalCellHelp(index);
    };
    grid.GotFocus = [this, index] {
        if (Visible) ShowAnimalCellHelp(index);
    };
    // Esc puts the cell's text back into the editor.
    grid.KeyDownEdit = [this, index](int row, int col, int& keyCode, int) {
        if (keyCode != KeyCodeEscape) return;
        Grid& edited = vsgAnimal[std::size_t(index)];
        // A type chosen while the list was open has taken effect: the cell shows what Animal holds.
        if (index == kTypeGrid && col == 0)
            edited.SetTextMatrix(1, 0, AnimalTypeText(TypeTexts, g::Animal.AnimalType));
        else
            edited.SetEditText(edited.TextMatrix(row, col));
    };
}

// ----- Texts ------------------------------------------------------------------------------------

bool AnimalForm::Imperial() const {
    return IsImperial(g::CurrentSession.Metric);
}

const std::string& AnimalForm::Label(int k) const {
    return labels_[std::size_t(k)];
}

const std::string& AnimalForm::Help(int k) const {
    return helps_[std::size_t(k)];
}

// Headings and help texts are completed with this unit, so it has to be taken again before
// anything is redrawn after a change of units.
void AnimalForm::TakeWeightUnitText() {
    weightUnitText_ = Imperial() ? g::ImperialUnitLabels(9) : g::MetricUnitLabels(9);
}

void AnimalForm::ReadTexts() {
    Texts = ReadFormTexts(1, {0, 1}, Messages);
    TypeTexts = {Texts.Type1, Texts.Type2, Texts.Type3};
    const TextList<LabelText> labels = DictionaryLabels(1);
    // The loop stops at the smaller of the two limits; a dictionary with fewer labels leaves the
    // remaining entries untouched.
    for (int k = 0; k < kLabelCount && k <= labels.UBound(); ++k) {
        labels_[std::size_t(k)] = labels(k).GrdLbl;
        helps_[std::size_t(k)] = labels(k).sbrmsg;
    }
}

// ----- Loading and building ---------------------------------------------------------------------

void AnimalForm::Load() {
    // The unit and the texts come before the grids, because building writes both into the
    // headings.
    TakeWeightUnitText();
    ReadTexts();
    LegendText = Messages(kMsgOffTarget).Title + "\r\n" + Messages(kMsgOffTarget).Msg;
    LegendVisible = false;
    // What Cancel puts back: the record before the window touched it.
    opened_ = g::Animal;
    // Choosing type 2 sets this management value to 0, so it needs a copy of its own beside the
    // animal's.
    openedIonophore_ = g::Management.Ionophore;
    // DropChanges compares this count with the current one to learn whether the model ran while
    // the window was open.
    runsAtOpen_ = ModelRunCount();
    // A type from outside the window's three is taken as the store's loader takes it.
    g::Animal.AnimalType = KnownAnimalType(g::Animal.AnimalType);
    // Building also writes to the record: type 1 sets the lactation number to 0, and a type other
    // than 2 clears the milk values. The copy in opened_ must therefore be taken before this call.
    BuildAnimalGrids();
    animalChanged_ = false;
    g::MainPanes().ChildOnRight = kKey;
    Visible = true;
    ResizeAnimalForm();
}

// The type grid has to come before the target grid, because ShowTargetTable reads the tick in the
// type grid and writes the default weight change into it. That later write also replaces the
// number ShowAnimalTypeRow put there before the targets were known.
void AnimalForm::BuildAnimalGrids() {
    for (int i = 0; i < 4; ++i) {
        Grid& grid = vsgAnimal[std::size_t(i)];
        InitGrid(grid);
        grid.SetTag(std::to_string(i));
        grid.SetScrollBars(ScrollBarsNone);
        grid.SetSelectionMode(SelectionFree);
    }
    BuildTypeGrid();
    BuildDescriptionGrid();
    BuildMilkGrid();
    BuildTargetGrid();
}

void AnimalForm::BuildTypeGrid() {
    Grid& grid = vsgAnimal[kTypeGrid];
    grid.SetMergeCells(MergeFree);
    grid.SetRows(2);
    grid.SetCols(3);
    grid.SetMergeRow(0, true);
    grid.SetTextMatrix(0, 0, Label(0));
    // Columns 1 and 2 get the same heading so that the merging row shows it once across both.
    grid.SetTextMatrix(0, 1, Label(1));
    grid.SetTextMatrix(0, 2, Label(1));
    grid.SetCellDataRange(0, 0, 1, 0, Help(0));
    grid.SetCellDataRange(0, 1, 1, 2, Help(1));
    // This follows the range above because it replaces the help of one cell in it, the one with
    // the tick box.
    grid.SetCellData(1, 1, Help(2));
    grid.SetTextMatrix(1, 1, Label(2));
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    ShowAnimalTypeRow();
    grid.SetCellFontBold(0, 0, 0, 2, true);
    grid.SetCellAlignment(0, 0, 0, 2, AlignCenterCenter);
    grid.SetCellAlignment(1, 1, 1, 2, AlignRightCenter);
    grid.SetCellAlignment(1, 0, 1, 0, AlignLeftCenter);
    ApplyCellFontStyle(kKey, grid, 1, 0, 1, 2);
    grid.SetCellBorder(0, 0, 0, 2, ColorBlack, -1, -1, -1, 1, -1, -1);
    AutoSizeTypeGrid();
    grid.Select(1, 0);
}

// Row r takes label and help firstLabel + r: the description grid uses 3 to 12 and the milk grid
// 13 to 18. Rows and columns must be set before the call, since the loop and the help range depend
// on them.
void AnimalForm::LabelRows(Grid& grid, int firstLabel) const {
    for (int r = 0; r < grid.Rows(); ++r) {
        grid.SetTextMatrix(r, 0, Label(firstLabel + r));
        grid.SetCellDataRange(r, 0, r, grid.Cols() - 1, Help(firstLabel + r));
    }
}

// Call this once the values are in the cells, because the column widths are measured from the
// texts present.
void AnimalForm::FinishLabelledGrid(Grid& grid) {
    const int lastRow = grid.Rows() - 1, lastCol = grid.Cols() - 1;
    grid.SetCellFontBold(0, 0, lastRow, 0, true);
    grid.SetColAlignment(-1, AlignRightCenter);
    ApplyCellFontStyle(kKey, grid, 0, 1, lastRow, lastCol);
    grid.SetCellBorder(0, 1, lastRow, 1, ColorBlack, 1, -1, -1, -1, -1, -1);
    AutoSizeAnimalGrid(grid);
    grid.Select(0, 1);
}

// The picture is not part of the text measure, so its room is added after each auto-size. The
// merged heading comes last, when the final width of column 0 is known.
void AnimalForm::AutoSizeTypeGrid() {
    Grid& grid = vsgAnimal[kTypeGrid];
    AutoSizeGrid(grid);
    grid.SetColWidth(0, grid.ColWidth(0) + kPictureRoom);
    FitSpanningTexts(grid);
}

void AnimalForm::BuildDescriptionGrid() {
    Grid& grid = vsgAnimal[kDescriptionGrid];
    grid.SetRows(10);
    grid.SetCols(2);
    grid.SetFixedCols(1);
    LabelRows(grid, 3);
    ShowAnimalDescription();
    FinishLabelledGrid(grid);
}

void AnimalForm::BuildMilkGrid() {
    Grid& grid = vsgAnimal[kMilkGrid];
    grid.SetMergeCells(MergeFree);
    grid.SetRows(6);
    grid.SetCols(3);
    // Merging is on for the whole grid. Rows 0 to 3 hold the same number in columns 1 and 2 and so
    // show one wide cell, while rows 4 and 5 have a tick box in column 1 and their number in
    // column 2.
    grid.SetMergeRow(-1, true);
    grid.SetFixedCols(1);
    LabelRows(grid, 13);
    // LabelRows gave the whole row one help text; the two tick cells now get their own.
    grid.SetCellData(4, 1, Help(19));
    grid.SetCellData(5, 1, Help(20));
    ShowMilkGrid();
    FinishLabelledGrid(grid);
}

void AnimalForm::BuildTargetGrid() {
    Grid& grid = vsgAnimal[kTargetGrid];
    grid.SetMergeCells(MergeFree);
    // The targets are results, not inputs. Disabling the grid also matters to KeyDown, which moves
    // on only to an enabled grid.
    grid.SetEnabled(false);
    grid.SetEditable(EditableNone);
    grid.SetHighLight(HighlightNever);
    grid.SetRows(8);
    grid.SetCols(6);
    grid.SetMergeRow(0, true);
    grid.SetTextMatrix(0, 0, Label(21));
    grid.SetTextMatrix(0, 1, Label(22));
    grid.SetTextMatrix(0, 2, Label(23));
    // Columns 3 and 4 put the unit after their label and column 5 puts it before. ShowTargetTable
    // relies on this when it cuts the headings at '(' and '/' to exchange the unit.
    grid.SetTextMatrix(0, 3, Label(24) + weightUnitText_ + ")");
    grid.SetTextMatrix(0, 4, Label(25) + weightUnitText_ + ")");
    grid.SetTextMatrix(0, 5, "(" + weightUnitText_ + Label(26));
    for (int c = 0; c <= 5; ++c) grid.SetCellData(0, c, Help(21 + c));
    // The second heading row uses labels 27 to 31 for columns 1 to 5, and the six stage rows below
    // use 32 to 37 for rows 2 to 7.
    for (int c = 1; c <= 5; ++c) {
        grid.SetTextMatrix(1, c, Label(26 + c));
        grid.SetCellData(1, c, Help(26 + c));
    }
    for (int r = 2; r <= 7; ++r) {
        grid.SetTextMatrix(r, 0, Label(30 + r));
        grid.SetCellDataRange(r, 0, r, 5, Help(30 + r));
    }
    // Kept bare because ShowTargetTable puts a text in front of it on each call; starting from the
    // cell itself would pile those texts up.
    firstStageLabel_ = grid.TextMatrix(2, 0);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    grid.SetCellFontBold(0, 0, 1, 5, true);
    grid.SetCellFontBold(2, 0, 7, 0, true);
    grid.SetColAlignment(-1, AlignRightCenter);
    grid.SetCellAlignment(0, 0, 1, 5, AlignCenterCenter);
    ApplyCellFontStyle(kKey, grid, 2, 1, 7, 5);
    // The table is filled before the widths are measured below.
    shownWeightChange_ = ShowTargetTable();
    grid.SetCellBorder(1, 0, 1, 5, ColorBlack, -1, -1, -1, 1, -1, -1);
    grid.SetCellBorder(0, 1, 7, 1, ColorBlack, 1, -1, -1, -1, -1, -1);
    AutoSizeAnimalGrid(grid);
}

// ----- Showing the record -----------------------------------------------------------------------

bool AnimalForm::DefaultGainTicked() const {
    // Reads the box and not the record, since AfterTypeEdit learns the new state from here before
    // it updates DefaultLWC.
    return vsgAnimal[kTypeGrid].CellChecked(1, 1) == CheckChecked;
}

void AnimalForm::ShowAnimalTypeRow() {
    Grid& grid = vsgAnimal[kTypeGrid];
    grid.SetTextMatrix(1, 0, AnimalTypeText(TypeTexts, g::Animal.AnimalType));
    grid.SetCellPicture(1, 0, 1, 0, kDownPicture);
    grid.SetCellPictureAlignment(1, 0, 1, 0, AlignRightCenter);
    grid.SetCellChecked(1, 1, 1, 1, Checked(IsOn(g::Animal.DefaultLWC)));
    if (IsOn(g::Animal.DefaultLWC))
        ShowDefaultWeightChange();
    else
        EnableWeightChangeEntry();
}

// Prints shownWeightChange_ as it stands, so a caller needing the current default must run
// ShowTargetTable before or after this.
void AnimalForm::ShowDefaultWeightChange() {
    Grid& grid = vsgAnimal[kTypeGrid];
    grid.PaintCells(1, 2, 1, 2, CellRole::ReadOnly);
    grid.SetTextMatrix(1, 2, FormatNumber(shownWeightChange_, kWeightChangePattern));
}

// The number comes from the gain in the record. When the user clears the tick, the entry therefore
// starts from the gain last stored and not from zero.
void AnimalForm::EnableWeightChangeEntry() {
    Grid& grid = vsgAnimal[kTypeGrid];
    grid.PaintCells(1, 2, 1, 2, CellRole::Normal);
    shownWeightChange_ = WeightChangeOfGain(g::Animal.AverageDailyGain, Imperial());
    grid.SetTextMatrix(1, 2, FormatNumber(shownWeightChange_, kWeightChangePattern));
}

void AnimalForm::ShowAnimalDescription() {
    // Taken before the branch below, because ClearLactationNumber sets the record's number to 0.
    keptLactationNumber_ = g::Animal.LactationNumber;
    if (g::Animal.AnimalType == 1)
        ClearLactationNumber();
    else
        EnableLactationNumber();
    // Row 0 is left out: the lactation calls above have already written it.
    for (int r = 1; r <= 9; ++r) ShowDescriptionRow(r);
    keptDaysPregnant_ = g::Animal.DaysPregnant;
}

void AnimalForm::ShowDescriptionRow(int row) {
    const Animal& a = g::Animal;
    const bool imperial = Imperial();
    float value = 0;
    switch (row) {
        case 0:
            value = float(a.LactationNumber);
            break;
        case 1:
            value = std::max(a.CurrentAge, 3.0f);
            break;
        case 2:
            value = std::max(a.FirstCalvingAge, 15.0f);
            break;
        case 3:
            value = std::max(a.CalvingInterval, 9.0f);
            break;
        case 4:
            value = ShownCurrentWeight(a.CurrentWeight, imperial);
            break;
        case 5:
            value = ShownWeight(a.MatureWeight, imperial);
            break;
        case 6:
            value = ShownWeight(a.CalfBirthWeight, imperial);
            break;
        case 7:
            value = float(a.DaysPregnant);
            break;
        case 8:
            value = ConditionScore(a.FleshCondition);
            break;
        case 9:
            value = a.AnimalType == 1 ? 0.0f : ShownWeight(a.LiveWeightChange, imperial);
            break;
        // Leaving here for an unknown row also keeps the index into the pattern table within 0 to
        // 9.
        default:
            return;
    }
    vsgAnimal[kDescriptionGrid].SetTextMatrix(row, 1, FormatNumber(value, kDescriptionPatterns[row]));
}

// The record loses its number but keptLactationNumber_ does not, so EnableLactationNumber can
// bring it back when the type changes again.
void AnimalForm::ClearLactationNumber() {
    g::Animal.LactationNumber = 0;
    Grid& grid = vsgAnimal[kDescriptionGrid];
    grid.SetTextMatrix(0, 1, "0");
    grid.PaintCells(0, 1, 0, 1, CellRole::ReadOnly);
}

void AnimalForm::EnableLactationNumber() {
    // This overwrites the record, so the kept number has to be up to date. ShowAnimalDescription
    // and AfterDescriptionEdit see to that.
    g::Animal.LactationNumber = keptLactationNumber_;
    Grid& grid = vsgAnimal[kDescriptionGrid];
    ShowDescriptionRow(0);
    grid.PaintCells(0, 1, 0, 1, CellRole::Normal);
}

void AnimalForm::ShowMilkGrid() {
    if (g::Animal.AnimalType == 2)
        ShowMilkInputs();
    else
        ClearMilkInputs();
}

// Clears the record's milk values but leaves keptMilk_ alone; ApplyTypeChange hands that copy to
// ApplyAnimalTypeDefaults at the next change of type.
void AnimalForm::ClearMilkInputs() {
    ClearMilkValues(g::Animal);
    SetMilkGridEnabled(false);
    vsgAnimal[kMilkGrid].PaintCells(0, 1, 5, 2, CellRole::ReadOnly);
    ShowMilkTexts();
}

void AnimalForm::ShowMilkInputs() {
    // The copy is taken from the record, so the record must already hold the milk values meant to
    // last. In ApplyTypeChange the defaults are applied first for this reason.
    keptMilk_ = MilkValuesOf(g::Animal);
    SetMilkGridEnabled(true);
    vsgAnimal[kMilkGrid].PaintCells(0, 1, 5, 2, CellRole::Normal);
    ShowMilkTexts();
}

void AnimalForm::SetMilkGridEnabled(bool enabled) {
    MilkFrameEnabled = enabled;
    vsgAnimal[kMilkGrid].SetEnabled(enabled);
}

void AnimalForm::ShowMilkTexts() {
    const Animal& a = g::Animal;
    const bool imperial = Imperial();
    Grid& grid = vsgAnimal[kMilkGrid];
    const float values[4] = {ShownWeight(a.MilkProduction, imperial), ShownMilkPrice(a.MilkPrice, imperial),
                             a.Butterfat, float(a.DaysInMilk)};
    // Each number goes into both columns, since only equal neighbours merge into one cell.
    for (int r = 0; r < 4; ++r) {
        const std::string text = FormatNumber(values[r], kMilkPatterns[r]);
        grid.SetTextMatrix(r, 1, text);
        grid.SetTextMatrix(r, 2, text);
    }
    grid.SetTextMatrix(4, 2, FormatNumber(a.CrudeProtein, kMilkPatterns[4]));
    grid.SetTextMatrix(5, 2, FormatNumber(a.TrueProtein, kMilkPatterns[5]));
    // One switch drives both boxes: on ticks row 5, off ticks row 4, so they cannot both be ticked
    // or both be empty.
    grid.SetCellChecked(4, 1, 4, 1, Checked(!IsOn(a.TrueProteinSwitch)));
    grid.SetCellChecked(5, 1, 5, 1, Checked(IsOn(a.TrueProteinSwitch)));
}

// ----- Growth targets and the default weight change -------------------------------------------------

float AnimalForm::ShowTargetTable() {
    // Returns the weight change that follows from the targets whether or not the default is
    // ticked. The type grid's cell is written only when it is ticked, so that a weight change the
    // user typed stays in view.
    Grid& grid = vsgAnimal[kTargetGrid];
    // Reset first, so that a mark from the previous table does not survive a build that marks no
    // stage.
    markedStage_ = 0;
    const float target = BuildHeiferGrowthTargets(kKey, &grid, markedStage_);
    float weightChange = float(double(target) * kWeightChangeShare);
    // Targets that give no gain a record can hold show the default gain the record then takes.
    const std::optional<float> gain = TargetAverageDailyGain(g::Animal);
    // A missing gain counts as 0, and a product that is infinite or not a number is replaced in
    // the same way, so neither reaches the cell or the caller.
    if (!gain || !std::isfinite(weightChange))
        weightChange = WeightChangeOfGain(gain.value_or(0.0f), Imperial());
    if (DefaultGainTicked())
        vsgAnimal[kTypeGrid].SetTextMatrix(1, 2, FormatNumber(weightChange, kWeightChangePattern));

    // Headings written for the other unit are rebuilt for this one.
    if (!HoldsUnitAfterFirst(grid.TextMatrix(0, 3), weightUnitText_)) {
        // A heading such as "W (kg)" with the new unit "lb" is cut after the bracket and becomes
        // "W (lb)". Without a bracket, only the unit and the closing bracket remain.
        const std::string& weight = grid.TextMatrix(0, 3);
        const std::size_t open = weight.find('(');
        const std::string heading =
            (open == std::string::npos ? std::string() : weight.substr(0, open + 1)) + weightUnitText_ + ")";
        grid.SetTextMatrix(0, 3, heading);
        grid.SetTextMatrix(0, 4, heading);
        // Here the unit stands in front: "(kg/x)" keeps everything from the slash on and becomes
        // "(lb/x)".
        const std::string& change = grid.TextMatrix(0, 5);
        const std::size_t slash = change.find('/');
        grid.SetTextMatrix(
            0, 5,
            "(" + weightUnitText_ + (slash == std::string::npos ? std::string() : change.substr(slash)));
    }
    // The heading takes in the text of the cell beside it, so it is rewritten after the table has
    // been filled.
    grid.SetTextMatrix(2, 0, grid.TextMatrix(2, 1) + " " + firstStageLabel_);
    PaintTargetGrid();
    return weightChange;
}

void AnimalForm::PaintTargetGrid() {
    Grid& grid = vsgAnimal[kTargetGrid];
    // The whole block is painted first, which wipes the mark of an earlier stage.
    grid.PaintCells(2, 1, 7, 5, CellRole::ReadOnly);
    LegendVisible = markedStage_ > 0;
    // Two heading rows precede the stages, so stage 1 is in row 2 and stage 6 in row 7.
    if (markedStage_ > 0) grid.PaintCells(markedStage_ + 1, 3, markedStage_ + 1, 3, CellRole::Selected);
}

void AnimalForm::StoreDefaultGain() {
    // The gain of the weight change shown, worked out as a new session and a read session work it
    // out, to the last bit.
    FollowDefaultWeightChange(g::Animal);
}

// ----- Colours --------------------------------------------------------------------------------

void AnimalForm::ResetAnimalColours() {
    // The general colours go on first and the cell states after them, so that read-only, open and
    // marked cells stand out again.
    for (Grid& grid : vsgAnimal) ApplyGridColors(grid);
    ApplyAnimalTypeStates();
    Changed();
}

// Repaints by type without copying the record into the kept fields, as ShowAnimalDescription and
// ShowMilkInputs do. A lactation number set aside for type 1 thus survives a change of colours.
void AnimalForm::ApplyAnimalTypeStates() {
    if (IsOn(g::Animal.DefaultLWC))
        ShowDefaultWeightChange();
    else
        EnableWeightChangeEntry();
    if (g::Animal.AnimalType == 1)
        ClearLactationNumber();
    else
        EnableLactationNumber();
    if (g::Animal.AnimalType == 2) {
        SetMilkGridEnabled(true);
        vsgAnimal[kMilkGrid].PaintCells(0, 1, 5, 2, CellRole::Normal);
        ShowMilkTexts();
    } else {
        ClearMilkInputs();
    }
    PaintTargetGrid();
}

// ----- Help texts and layout ----------------------------------------------------------------

void AnimalForm::ShowAnimalCellHelp(int index) {
    const Grid& grid = vsgAnimal[std::size_t(index)];
    // The grid may have no current cell, or one outside its present size; the status text then
    // stays as it was.
    if (grid.Row() < 0 || grid.Row() >= grid.Rows() || grid.Col() < 0 || grid.Col() >= grid.Cols()) return;
    std::string help = grid.CellData(grid.Row(), grid.Col());
    // A help text ending in an open bracket waits for the unit: "W (" is shown as "W (kg)". It is
    // completed on display, so the stored help suits both unit systems.
    if (!help.empty() && help.back() == '(') help += weightUnitText_ + ")";
    StatusText = help;
    Changed();
}

void AnimalForm::ResizeAnimalForm() {
    // Without a view, default surroundings are used, so the pieces can still be placed.
    const AnimalSurroundings around = View ? View->Surroundings() : AnimalSurroundings{};
    const int d = around.Border;
    AnimalPlacement& p = Placement;
    // A caption taller than the design's room pushes the grid down and the frame grows with it.
    const int gridTop = std::max(kGridTop, around.CaptionHeight + d);
    for (int i = 0; i < 4; ++i) {
        const Grid& grid = vsgAnimal[std::size_t(i)];
        int width = d;
        for (int c = 0; c < grid.Cols(); ++c)
            if (!grid.ColHidden(c)) width += grid.ColWidth(c);
        // The height of row 0 stands for all rows, and a grid without rows comes out just as high
        // as the border.
        const int height = d + grid.Rows() * (grid.Rows() > 0 ? grid.RowHeight(0) : 0);
        p.Grids[std::size_t(i)] = {kGridLeft, gridTop, width, height};
        p.Frames[std::size_t(i)].Width = width + kFrameExtraWidth;
        // With a caption of 250 and a border of 15, gridTop is 265 instead of 200, and the frame
        // becomes 65 higher.
        p.Frames[std::size_t(i)].Height = height + kFrameExtraHeight + (gridTop - kGridTop);
    }
    TwipsRect& f0 = p.Frames[0];
    TwipsRect& f1 = p.Frames[1];
    TwipsRect& f2 = p.Frames[2];
    TwipsRect& f3 = p.Frames[3];
    // Each frame is placed from the edges of those before it, so all sizes must be known by now.
    // The description goes under the type, the milk to the right of the description and the
    // targets below it.
    f0.Left = kFrameLeft;
    f0.Top = kFrameTop;
    f1.Left = f0.Left;
    f1.Top = f0.Bottom() + kFrameGap;
    f2.Left = f1.Right() + kMilkFrameGap;
    f2.Top = f1.Top;
    f3.Left = f1.Left;
    f3.Top = f1.Bottom() + kFrameGap;
    p.Legend.Left = f2.Left;
    p.Legend.Top = f2.Bottom() + d;
    p.Legend.Width = f2.Width;
    // The legend fills what is left between the milk frame and the foot of the description frame;
    // if the milk frame reaches as far down, its height is 0, not negative.
    p.Legend.Height = std::max(0, f1.Bottom() - p.Legend.Top);
    p.Ok = {f0.Right() + kButtonGap, kFrameTop, kButtonWidth, kButtonHeight};
    p.Cancel = {p.Ok.Left, p.Ok.Bottom() + kButtonGap, kButtonWidth, kButtonHeight};
    const int vScroll = int(g::VScrollWidth), hScroll = int(g::HScrollHeight);
    p.Window.Left = around.RationWidth;
    p.Window.Top = 0;
    // The window takes the room beside the ration, but is never narrower than its contents; the
    // height below follows the same rule.
    p.Window.Width = std::max(around.ClientWidth - around.RationWidth - vScroll, f2.Right() + vScroll);
    p.Window.Height =
        std::max(around.ClientHeight - hScroll, around.StatusBarHeight + f3.Bottom() + hScroll + 2 * d);
    Changed();
}

void AnimalForm::Changed() {
    ViewChanged();
}

// ----- The window protocol -----------------------------------------------------------------

void AnimalForm::PassCmd(const std::string& word) {
    if (word == "resize") {
        ResizeAnimalForm();
    } else if (word == "refresh") {
        // The unit comes first because the later steps print with it, and the type row comes
        // before the targets because ShowTargetTable reads its tick.
        TakeWeightUnitText();
        ShowAnimalTypeRow();
        ShowAnimalDescription();
        ShowMilkGrid();
        shownWeightChange_ = ShowTargetTable();
        for (int i = 0; i < 4; ++i) {
            Grid& grid = vsgAnimal[std::size_t(i)];
            // Only the grid that has the focus may set the status text; otherwise the last grid in
            // the loop would win.
            if (ActiveControlGrid() != &grid) continue;
            ShowAnimalCellHelp(i);
            grid.SetFocus();
        }
        Changed();
    } else if (word == "resetcolor") {
        ResetAnimalColours();
    }
}

void AnimalForm::DescribeForExport(ExportWindow& window) {
    window.Caption = Caption();
    window.Grids.clear();
    // The export window receives pointers to the form's own grids, so it must not use them after
    // the form is gone.
    for (const Grid& grid : vsgAnimal) window.Grids.push_back(&grid);
}

void AnimalForm::Activated() {
    SetEditButtons({});
}

void AnimalForm::Unload() {
    Visible = false;
}

// ----- Editing ----------------------------------------------------------------------------------

void AnimalForm::BeforeEdit(int index, int col) {
    Grid& grid = vsgAnimal[std::size_t(index)];
    if (index == kTypeGrid && col == 0)
        grid.SetComboList(TypeTexts[0] + "|" + TypeTexts[1] + "|" + TypeTexts[2]);
    else
        grid.SetComboList("");
}

bool AnimalForm::IsTypeText(const std::string& text) const {
    return std::find(TypeTexts.begin(), TypeTexts.end(), text) != TypeTexts.end();
}

void AnimalForm::ChangeEdit(int index) {
    const Grid& grid = vsgAnimal[std::size_t(index)];
    // Only a type of the list is a choice; a key typed over the cell is not.
    if (index == kTypeGrid && grid.EditCol() == 0 && IsTypeText(grid.EditText()))
        ApplyTypeChange(grid.EditText());
    animalChanged_ = true;
}

void AnimalForm::ApplyTypeChange(const std::string& chosen) {
    const int32_t type = AnimalTypeOfText(chosen, TypeTexts);
    // This changes the record itself, so it precedes the display calls below, which read from it.
    ApplyAnimalTypeDefaults(g::Animal, type, g::CurrentSession.SessionIsNew == kYes, keptDaysPregnant_,
                            keptMilk_);
    // A lactating cow has no ionophore, as the management window and a session file read have it.
    if (type == 2) g::Management.Ionophore = 0;
    for (int r = 1; r <= 9; ++r) ShowDescriptionRow(r);
    if (type == 1) {
        ClearLactationNumber();
        ShowDefaultWeightChange();
        ClearMilkInputs();
    } else {
        // With the default ticked nothing is needed here, because ShowTargetTable below writes the
        // cell.
        if (!DefaultGainTicked()) EnableWeightChangeEntry();
        if (type == 2)
            ShowMilkInputs();
        else
            ClearMilkInputs();
        EnableLactationNumber();
    }
    // The targets are worked out once the record has its final values for the new type. Sizes and
    // layout follow last, since the new texts can change the column widths.
    shownWeightChange_ = ShowTargetTable();
    StoreDefaultGain();
    AutoSizeTypeGrid();
    AutoSizeAnimalGrid(vsgAnimal[kMilkGrid]);
    ResizeAnimalForm();
}

void AnimalForm::ShowMessage(int message, int style) {
    ui::UI().MsgBox(Messages(message).Msg, style, Messages(message).Title);
}

// Setting cancel keeps the editor open on a refused value. The record is not touched here: an
// accepted number is only put into the editor, and AfterEdit stores it.
void AnimalForm::ValidateEdit(int index, int row, int col, bool& cancel) {
    Grid& grid = vsgAnimal[std::size_t(index)];
    if (index == kTypeGrid && col == 0) {
        // The cell keeps the text of the type Animal holds.
        if (!IsTypeText(grid.EditText())) grid.SetEditText(AnimalTypeText(TypeTexts, g::Animal.AnimalType));
        animalChanged_ = true;
        return;
    }
    double typed = 0;
    try {
        typed = ParseNumber(grid.EditText());
    } catch (const RunTimeError& error) {
        // A number too large for its type gets a message of its own; other text that cannot be
        // parsed is reported as not a number.
        ShowMessage(error.Number == errOverflow ? kMsgOverflow : kMsgNotANumber,
                    ui::MsgOKOnly | ui::MsgExclamation);
        cancel = true;
        return;
    }
    animalChanged_ = true;
    const Grid& description = vsgAnimal[kDescriptionGrid];
    AnimalEditContext context;
    context.Imperial = Imperial();
    context.DefaultGainTicked = DefaultGainTicked();
    context.AnimalType = g::Animal.AnimalType;
    // The two weights are read from their cells, so they are in the units the user typed in. A
    // cell that is not numeric leaves the context's own default in place.
    if (IsNumeric(description.TextMatrix(4, 1)))
        context.ShownCurrentWeight = ParseNumber(description.TextMatrix(4, 1));
    if (IsNumeric(description.TextMatrix(5, 1)))
        context.ShownMatureWeight = ParseNumber(description.TextMatrix(5, 1));
    const AnimalEditVerdict verdict = CheckAnimalEdit(index, row, col, typed, context);
    if (!verdict.Accepted) {
        ShowMessage(verdict.Message,
                    verdict.Message == kMsgOverflow ? ui::MsgOKOnly | ui::MsgExclamation : ui::MsgOKOnly);
        cancel = true;
        return;
    }
    // The value comes from the verdict, and the format from the text the cell still holds.
    // AfterEdit then reads this formatted text back.
    grid.SetEditText(FormatNumber(verdict.Value, MakeNumberMask(grid.TextMatrix(row, col))));
}

void AnimalForm::AfterEdit(int index, int row, int col) {
    Grid& grid = vsgAnimal[std::size_t(index)];
    // The record takes the number as the cell shows it, so the two never differ. A check box or
    // the type has no number.
    const std::string& text = grid.TextMatrix(row, col);
    // The 0 is just a filler for cells without a number; AfterTypeEdit and AfterMilkEdit do not
    // use it for the type or the tick boxes.
    const double value = IsNumeric(text) ? ParseNumber(text) : 0;
    switch (index) {
        case kTypeGrid:
            AfterTypeEdit(col, value);
            break;
        case kDescriptionGrid:
            AfterDescriptionEdit(row, value);
            break;
        case kMilkGrid:
            AfterMilkEdit(row, col, value);
            break;
        default:
            return;
    }
    // Sizing the type column like the others would drop the room for its picture.
    if (index == kTypeGrid && col == 0) {
        AutoSizeTypeGrid();
    } else {
        grid.AutoSize(col, col);
        FitSpanningTexts(grid);
    }
    ResizeAnimalForm();
}

// Column 0 needs nothing here, because ChangeEdit has already applied the type.
void AnimalForm::AfterTypeEdit(int col, double value) {
    if (col == 1) {
        if (DefaultGainTicked()) {
            g::Animal.DefaultLWC = Flag(true);
            // The targets' weight change, whatever the cell showed while it was typed.
            shownWeightChange_ = ShowTargetTable();
            StoreDefaultGain();
            ShowDefaultWeightChange();
        } else {
            // The gain itself is left alone, so the cell opens for entry with the weight change
            // that belongs to the last stored gain.
            g::Animal.DefaultLWC = Flag(false);
            EnableWeightChangeEntry();
        }
    } else if (col == 2) {
        g::Animal.AverageDailyGain = GainOfWeightChange(float(value), Imperial());
    }
}

void AnimalForm::AfterDescriptionEdit(int row, double value) {
    Animal& a = g::Animal;
    const bool imperial = Imperial();
    const float v = float(value);
    switch (row) {
        case 0:
            a.LactationNumber = WholeNumber(value);
            // The kept number follows each edit, or EnableLactationNumber would later put an older
            // one back.
            keptLactationNumber_ = a.LactationNumber;
            break;
        case 1:
            a.CurrentAge = v;
            break;
        case 2:
            a.FirstCalvingAge = v;
            break;
        case 3:
            a.CalvingInterval = v;
            break;
        case 4:
            a.CurrentWeight = StoredWeight(v, imperial);
            break;
        case 5:
            a.MatureWeight = StoredWeight(v, imperial);
            break;
        case 6:
            a.CalfBirthWeight = StoredWeight(v, imperial);
            break;
        case 7:
            // This must run before the next line overwrites the days, as it still needs the old
            // value in the record.
            KeepDaysPregnantBeforeEdit(a, keptDaysPregnant_);
            a.DaysPregnant = WholeNumber(value);
            break;
        case 8:
            a.FleshCondition = FleshConditionOf(v);
            break;
        case 9:
            a.LiveWeightChange = StoredWeight(v, imperial);
            break;
        default:
            return;
    }
    // Rows 1 to 5 and 7 feed the targets, so the table and the default gain are renewed. An edit
    // in row 0, 6, 8 or 9 stops at the record.
    if ((row >= 1 && row <= 5) || row == 7) {
        shownWeightChange_ = ShowTargetTable();
        StoreDefaultGain();
    }
}

void AnimalForm::AfterMilkEdit(int row, int col, double value) {
    Animal& a = g::Animal;
    Grid& grid = vsgAnimal[kMilkGrid];
    const bool imperial = Imperial();
    const float v = float(value);
    if (row <= 3) {
        // The twin cell gets the same text: an edit in column 1 goes to column 2 and the reverse.
        // If the two differed, the row would no longer merge into one cell.
        grid.SetTextMatrix(row, col == 1 ? 2 : 1, grid.TextMatrix(row, col));
        switch (row) {
            case 0:
                a.MilkProduction = StoredWeight(v, imperial);
                // In these rows the record and keptMilk_ change together, so that switching the
                // type away and back works from the latest entries.
                keptMilk_.MilkProduction = a.MilkProduction;
                break;
            case 1:
                a.MilkPrice = StoredMilkPrice(v, imperial);
                keptMilk_.MilkPrice = a.MilkPrice;
                break;
            case 2:
                a.Butterfat = v;
                keptMilk_.Butterfat = v;
                break;
            default:
                a.DaysInMilk = WholeNumber(value);
                keptMilk_.DaysInMilk = a.DaysInMilk;
                break;
        }
        return;
    }
    if (col == 1) {
        // Exactly one of the two boxes is ticked: the protein the user gives.
        const bool ticked = grid.CellChecked(row, 1) == CheckChecked;
        // Clearing the tick in row 5 gives false and ticks row 4; clearing the one in row 4 gives
        // true and ticks row 5. A click thus either selects its own box or passes the choice to
        // the other.
        const bool trueProtein = row == 5 ? ticked : !ticked;
        a.TrueProteinSwitch = Flag(trueProtein);
        grid.SetCellChecked(4, 1, 4, 1, Checked(!trueProtein));
        grid.SetCellChecked(5, 1, 5, 1, Checked(trueProtein));
        return;
    }
    // Whichever protein is typed, the other is worked out from it. The derived one is stored as
    // computed, while its cell shows two decimals.
    if (row == 4) {
        a.CrudeProtein = v;
        a.TrueProtein = TrueProteinOf(v);
        grid.SetTextMatrix(5, 2, FormatNumber(a.TrueProtein, kMilkPatterns[5]));
    } else {
        a.TrueProtein = v;
        a.CrudeProtein = CrudeProteinOf(v);
        grid.SetTextMatrix(4, 2, FormatNumber(a.CrudeProtein, kMilkPatterns[4]));
    }
    keptMilk_.CrudeProtein = a.CrudeProtein;
    keptMilk_.TrueProtein = a.TrueProtein;
}

// ----- Keys and mouse -------------------------------------------------------------------------

void AnimalForm::KeyDown(int index, int& keyCode) {
    const Grid& grid = vsgAnimal[std::size_t(index)];
    // At the last cell, the first Right or Down only arms the key; pressing the same key again
    // moves to the next grid. The 0 in armedKey_ means that no key is armed.
    if (armedKey_ != 0 && keyCode == armedKey_) {
        // The description is followed by the milk grid if that is enabled, otherwise by the type
        // grid; from the milk grid the way leads back to the type grid.
        const int next =
            index < kMilkGrid && vsgAnimal[std::size_t(index + 1)].Enabled() ? index + 1 : kTypeGrid;
        const Grid& target = vsgAnimal[std::size_t(next)];
        // The counts of fixed rows and columns are also the indexes of the first cell past the
        // headings.
        FocusCell(next, target.FixedRows(), target.FixedCols());
        armedKey_ = 0;
        // A key code of 0 tells the grid that the key has been used, so it does not move its own
        // cell as well.
        keyCode = 0;
        return;
    }
    if ((keyCode == KeyCodeRight || keyCode == KeyCodeDown) && grid.Row() == grid.Rows() - 1 &&
        grid.Col() == grid.Cols() - 1)
        armedKey_ = keyCode;
}

void AnimalForm::MouseDown(int index, int button, float x, float y) {
    if (button != MouseRight) return;
    Grid& grid = vsgAnimal[std::size_t(index)];
    SetActiveControlGrid(&grid);
    grid.SetFocus();
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // Headings and points outside the cells, where the row or column can be negative, open no
    // menu.
    if (row < grid.FixedRows() || col < grid.FixedCols() || row >= grid.Rows() || col >= grid.Cols()) return;
    const TwipsRect& frame = Placement.Frames[std::size_t(index)];
    const TwipsRect& at = Placement.Grids[std::size_t(index)];
    // The mouse position counts from the grid, so each enclosing offset is added: x 300 in a grid
    // at 100, a frame at 120 and a window at 2000 gives 2520.
    ShowGridPopupMenu(grid, "Disable", int(x) + Placement.Window.Left + frame.Left + at.Left,
                      int(y) + Placement.Window.Top + frame.Top + at.Top);
}

void AnimalForm::FocusCell(int index, int row, int col) {
    Grid& grid = vsgAnimal[std::size_t(index)];
    grid.Select(row, col);
    SetActiveControlGrid(&grid);
    grid.SetFocus();
    if (Visible) ShowAnimalCellHelp(index);
}

// ----- OK, Cancel and closing ---------------------------------------------------------------------

bool AnimalForm::EndOwnEdit() {
    for (Grid& grid : vsgAnimal)
        if (grid.IsEditing() && !grid.CommitEdit()) return false;
    return true;
}

bool AnimalForm::ConfirmAndStore() {
    const AnimalConfirmVerdict verdict = CheckAnimalConfirm(g::Animal);
    if (!verdict.Passed()) {
        ShowMessage(verdict.Message, ui::MsgOKOnly);
        // The verdict names the grid, row and column at fault, so the user lands on the cell to
        // correct.
        FocusCell(verdict.Grid, verdict.Row, verdict.Col);
        return false;
    }
    // A record that did not reach the working database keeps the window open with its changes.
    const bool ionophoreOff = g::Management.Ionophore != openedIonophore_;
    if (!ShowingErrors(Caption(), [ionophoreOff] {
            SaveAnimal();
            // Management is saved only when the type change altered its value, so an ordinary
            // animal edit does not write that record.
            if (ionophoreOff) SaveManagement();
        }))
        return false;
    // Once saved, this value is the new starting point; a later DropChanges must not bring back
    // the one from before.
    openedIonophore_ = g::Management.Ionophore;
    DoCalc(g::RationBank);
    animalChanged_ = false;
    g::CurrentSession.SessionIsNew = kNo;
    g::CurrentSession.SessionChanged = kYes;
    return true;
}

void AnimalForm::DropChanges() {
    // The comparison has to come before the record is overwritten below, since afterwards the two
    // would always agree.
    const bool differs = !SameAnimal(g::Animal, opened_) || g::Management.Ionophore != openedIonophore_;
    const bool ranMeanwhile = ModelRunCount() != runsAtOpen_;
    const bool edited = animalChanged_;
    g::Animal = opened_;
    g::Management.Ionophore = openedIonophore_;
    animalChanged_ = false;
    // Results computed from values that are now dropped must not stay.
    if (ranMeanwhile && (differs || edited)) DoCalc(g::RationBank);
}

void AnimalForm::OkClick() {
    // An open editor is settled first, as committing it can set animalChanged_, which decides
    // below whether anything is stored.
    if (!EndOwnEdit()) return;
    if (animalChanged_ && !ConfirmAndStore()) return;
    DoCommand(cmdkey::kReports, -1);
}

void AnimalForm::CancelClick() {
    // The editors are closed before the record is restored, so that no half-typed value can be
    // written into it afterwards.
    for (Grid& grid : vsgAnimal) grid.CancelEdit();
    DropChanges();
    DoCommand(cmdkey::kReports, -1);
}

void AnimalForm::CommitOpenEdits() {
    // A value still in an editor counts as typed; one that cannot be taken is dropped.
    for (Grid& grid : vsgAnimal)
        if (grid.IsEditing() && !grid.CommitEdit()) grid.CancelEdit();
}

// True means the caller may go on, with the edits either stored or put back; false means the
// window must stay.
bool AnimalForm::AskAboutChanges() {
    if (!animalChanged_) return true;
    switch (AskCloseQuestion(Messages(kMsgSaveQuestion))) {
        case CloseAnswer::KeepEdits:
            // Invalid values never stay behind unstored: the window stays open on the cell.
            if (!ConfirmAndStore()) return false;
            // What Cancel puts back from now on is what was just stored.
            opened_ = g::Animal;
            // ConfirmAndStore has just recalculated with the stored values, so runs are counted
            // anew from here.
            runsAtOpen_ = ModelRunCount();
            return true;
        case CloseAnswer::PutEditsBack:
            DropChanges();
            return true;
        case CloseAnswer::Stay:
            break;
    }
    return false;
}

UnloadAnswer AnimalForm::QueryUnload(CloseReason reason) {
    // Open editors are settled before the question, so that a number just typed is included in
    // what the user decides on.
    CommitOpenEdits();
    if (!AskAboutChanges()) return UnloadAnswer::Stay;
    if (reason == CloseReason::CloseBox) DoCommand(cmdkey::kReports, -1);
    return UnloadAnswer::Close;
}

bool AnimalForm::SettleBeforeSave(int16_t record) {
    // The animal goes into the session's file only.
    if (record != 0) return true;
    CommitOpenEdits();
    if (!animalChanged_) return true;
    if (!AskAboutChanges()) return false;
    // The window stays, showing the record as the file will take it.
    PassCmd("refresh");
    ResizeAnimalForm();
    return true;
}

ChildWindow& ShowAnimalWindow() {
    return g::Forms.Show(AnimalForm::kKey);
}
