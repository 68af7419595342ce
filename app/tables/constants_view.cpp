/*
 * Draws a tab of model constants into a grid, checks what is typed there and writes accepted
 * values straight into the global records. Two tables of member pointers tie grid cells to record
 * fields; drawing and storing both read them, so a cell is stored where it was read from.
 * ConstantsView drives this from the grid's events: BeforeEdit admits an edit, ValidateEdit checks
 * and reformats the text, and AfterEdit stores it through ConstantEdits, which notes what changed.
 * KeepEdits saves the records and recalculates, while PutEditsBack undoes the noted changes. Open
 * has to run before Refresh, as it loads the texts that the grid shows.
 */
#include "tables/constants_view.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "model/model_runs.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/menu_state.h"
#include "store/dictionary.h"
#include "store/model_constants.h"
#include "tables/tables_form.h"

namespace {

// Row 0 is the heading, so amino acid i sits in row i.
constexpr int kAminoAcidRows = kAminoAcids + 1;

using Field = float UserParameters::*;
using AminoAcidArray = float (UserParameters::*)[kAminoAcids];

// A one-column tab: its value fields for rows 1 to n (nullptr: shown, never stored) and the label
// position of row 1.
struct ScalarTab {
    const char* key;
    int firstLabel;
    // Entry k belongs to grid row k + 1 and to label firstLabel + k, so the order here must match
    // the order of the labels.
    std::vector<Field> fields;
};

// The table is built on the first call and lives until the program ends, so pointers handed out by
// FindScalarTab stay valid.
const std::vector<ScalarTab>& ScalarTabs() {
    static const std::vector<ScalarTab> tabs = {
        {"bactgrowth",
         2,
         {&UserParameters::FCBacteriaMaintRate, &UserParameters::NFCBacteriaMaintRate,
          &UserParameters::FCBacteriaMaxYield, &UserParameters::NFCBacteriaMaxYield}},
        // PeptideUptakeRate, between the first two in the record, has no row.
        {"bactdigest",
         6,
         {&UserParameters::BactTPRate, &UserParameters::BactNARate, &UserParameters::BactCarbRate,
          &UserParameters::BactFatRate}},
        {"bactcomp",
         10,
         {&UserParameters::CPBacteria, &UserParameters::BacteriaNucleicAcid,
          &UserParameters::BacteriaTrueProtein, &UserParameters::BacteriaCellWall,
          &UserParameters::CHBacteria, &UserParameters::FatBacteria, &UserParameters::AshBacteria}},
        // The growth protein factor is the model's own result: shown, read-only, never stored.
        {"meteff",
         17,
         {&UserParameters::MaintProteinFactor, &UserParameters::MaintEnergyFactor,
          &UserParameters::LactationProteinFactor, &UserParameters::LactationEnergyFactor, nullptr,
          &UserParameters::GrowthEnergyFactor, &UserParameters::PregnancyProteinFactor,
          &UserParameters::PregnancyEnergyFactor, &UserParameters::TDNFat}},
    };
    return tabs;
}

// A null result means that the key is not a one-column tab; callers use it as the test for the
// kind of tab.
const ScalarTab* FindScalarTab(const std::string& tabKey) {
    for (const ScalarTab& tab : ScalarTabs())
        if (tabKey == tab.key) return &tab;
    return nullptr;
}

// The value field of "meteff" row 5, drawn but never stored.
constexpr int kGrowthProteinRow = 5;

// An amino-acid tab: the arrays of its value columns 1 to n (column 4 of "aaeff", the milk set in
// force, is handled apart), the label positions of its heading cells (0, 1) onwards and the hint
// position of column 1.
struct AminoAcidTab {
    const char* key;
    // Counts the name column too. "aaeff" has 5 columns but 3 arrays, and the column left over is
    // the milk set.
    int cols;
    std::vector<AminoAcidArray> arrays;
    std::vector<int> headingLabels;
    int firstHint;
};

constexpr int kMilkSetCol = 4;
constexpr int kAminoAcidCornerLabel = 26;

const AminoAcidTab* FindAminoAcidTab(const std::string& tabKey) {
    static const AminoAcidTab aacomp{"aacomp",
                                     4,
                                     {&UserParameters::TissueComposition, &UserParameters::MilkComposition,
                                      &UserParameters::TPComposition},
                                     {27, 28, 29},
                                     27};
    static const AminoAcidTab aaeff{"aaeff",
                                    5,
                                    {&UserParameters::MaintEffFactor, &UserParameters::GainEffFactor,
                                     &UserParameters::PregnancyEffFactor},
                                    {30, 31, 32},
                                    30};
    if (tabKey == aacomp.key) return &aacomp;
    if (tabKey == aaeff.key) return &aaeff;
    return nullptr;
}

bool MilkZNRPTInForce() {
    return g::CurrentSession.MilkZNRPTSwitch == kYes;
}

// The milk set in force, indexed 1 to 10.
float* MilkSetInForce() {
    // The switch is read on each call, so a pointer kept across SwitchMilkEfficiencySet may point
    // to the set no longer in force. These arrays are read from index 1, unlike those of
    // UserParameters, which start at 0.
    return MilkZNRPTInForce() ? g::MilkEfficiencySets.MilkZNRPT : g::MilkEfficiencySets.MilkOvarel;
}

const LabelText& LabelAt(const ConstantsTexts& texts, int position) {
    // Gives the returned reference something lasting to refer to when the position is outside the
    // list.
    static const LabelText none;
    return position >= 0 && position <= texts.Labels.UBound() ? texts.Labels(position) : none;
}

std::string NameAt(const BoundedArray<std::string>& names, int i) {
    return i >= names.LBound() && i <= names.UBound() ? names(i) : std::string();
}

// The hint of an amino-acid cell: the column's hint, which names the first amino acid, with that
// name replaced by the row's. A hint that does not name it stays as it is.
std::string AminoAcidHint(const std::string& hint, const std::string& firstName, const std::string& rowName) {
    // An empty name would match at the very start, and the row's name would be put in front of the
    // hint.
    if (firstName.empty()) return hint;
    const auto found =
        std::search(hint.begin(), hint.end(), firstName.begin(), firstName.end(), [](char a, char b) {
            // std::tolower is undefined for negative char values, hence the casts. Case is
            // ignored, so with first name "methionine" and row name "Lysine" the hint "Use of
            // Methionine" becomes "Use of Lysine".
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    if (found == hint.end()) return hint;
    std::string result = hint;
    result.replace(static_cast<std::size_t>(found - hint.begin()), firstName.size(), rowName);
    return result;
}

// The text of a value cell as a single; false for a cell that holds no number (emptied).
bool CellValue(const Grid& grid, int row, int col, float& value) {
    const std::string& text = grid.TextMatrix(row, col);
    // Passing this test is not enough, as ParseSingle can still raise an error, for example for a
    // number too large for a single. In both cases value is left as it was.
    if (!IsNumeric(text)) return false;
    try {
        value = ParseSingle(text);
    } catch (const RunTimeError&) {
        return false;
    }
    return true;
}

void SetUpScalarTab(Grid& grid, const ScalarTab& tab, const ConstantsTexts& texts) {
    const int rows = static_cast<int>(tab.fields.size()) + 1;
    grid.SetCols(2);
    grid.SetFixedCols(1);
    grid.SetRows(rows);
    grid.SetFixedRows(1);
    grid.SetCellFontBold(0, 0, 0, 1, true);
    grid.SetCellFontBold(0, 0, rows - 1, 0, true);
    for (int col = 0; col < 2; ++col) {
        grid.SetTextMatrix(0, col, LabelAt(texts, col).GrdLbl);
        grid.SetCellData(0, col, LabelAt(texts, col).sbrmsg);
    }
    for (int row = 1; row < rows; ++row) {
        // Row 3 of "bactcomp" takes label 10 + 3 - 1 = 12.
        const LabelText& label = LabelAt(texts, tab.firstLabel + row - 1);
        grid.SetTextMatrix(row, 0, label.GrdLbl);
        const Field field = tab.fields[static_cast<std::size_t>(row - 1)];
        // A null field stands for the growth protein factor and nothing else; another null entry
        // in the table would show that same figure.
        const float value = field ? g::UserParameters.*field : g::UserParameters.GrowthProteinFactor;
        grid.SetTextMatrix(row, 1, FormatNumber(value, "0.00"));
        grid.SetCellDataRange(row, 0, row, 1, label.sbrmsg);
    }
}

void SetUpAminoAcidTab(Grid& grid, const AminoAcidTab& tab, const ConstantsTexts& texts) {
    // True for "aaeff" alone, whose 5 columns exceed 4; "aacomp" has exactly 4.
    const bool milkSet = tab.cols > kMilkSetCol;
    grid.SetCols(tab.cols);
    grid.SetFixedCols(1);
    grid.SetRows(kAminoAcidRows);
    if (milkSet) {
        // The heading row is frozen here instead of fixed because its cell (0, 4) takes an edit,
        // the choice of the milk set. Bold type for this layout comes from
        // ApplyConstantsHeadingFonts at the end.
        grid.SetFixedRows(0);
        grid.SetFrozenRows(1);
    } else {
        grid.SetFixedRows(1);
        grid.SetCellFontBold(0, 0, 0, tab.cols - 1, true);
        grid.SetCellFontBold(0, 0, kAminoAcidRows - 1, 0, true);
    }
    grid.SetTextMatrix(0, 0, LabelAt(texts, kAminoAcidCornerLabel).GrdLbl);
    for (std::size_t k = 0; k < tab.headingLabels.size(); ++k)
        grid.SetTextMatrix(0, static_cast<int>(k) + 1, LabelAt(texts, tab.headingLabels[k]).GrdLbl);

    const std::string firstName = NameAt(texts.AALongNames, 1);
    const int valueCols = tab.cols - 1;
    for (int i = 1; i <= kAminoAcids; ++i) {
        grid.SetTextMatrix(i, 0, TrimBlanks(NameAt(texts.AAShortNames, i)) + ":");
        for (int k = 1; k <= valueCols; ++k) {
            // Columns with an array read element i - 1 of it; the column beyond them reads element
            // i of the milk set. For "aaeff" k = 4 exceeds the 3 arrays and so goes to the set.
            // StoreAminoAcidConstant must mirror this mapping.
            const float value = k <= static_cast<int>(tab.arrays.size())
                                    ? (g::UserParameters.*tab.arrays[static_cast<std::size_t>(k - 1)])[i - 1]
                                    : MilkSetInForce()[i];
            grid.SetTextMatrix(i, k, FormatNumber(value, "0.0000"));
            grid.SetCellData(i, k,
                             AminoAcidHint(LabelAt(texts, tab.firstHint + k - 1).sbrmsg, firstName,
                                           NameAt(texts.AALongNames, i)));
        }
    }
    if (milkSet) {
        // The heading of this column is the name of the set in force, which is why headingLabels
        // has no entry for it.
        grid.SetTextMatrix(0, kMilkSetCol, MilkZNRPTInForce() ? texts.Type1 : texts.Type2);
        grid.SetCellPicture(0, kMilkSetCol, 0, kMilkSetCol, kMilkSetPicture);
        grid.SetCellPictureAlignment(0, kMilkSetCol, 0, kMilkSetCol, AlignRightCenter);
        ApplyConstantsHeadingFonts(grid, tab.key);
    }
}

}  // namespace

bool IsConstantsTab(const std::string& tabKey) {
    return FindScalarTab(tabKey) || FindAminoAcidTab(tabKey);
}

void ReadConstantsTexts(ConstantsTexts& texts) {
    texts.Labels = DictionaryLabels(kConstantsLabelsForm);
    // The bound is tested first, so element 1 is not read from a list that is still too short.
    // Once loaded, the names are kept, while the labels are read again on each call.
    if (texts.AAShortNames.UBound() < kAminoAcids || texts.AAShortNames(1).empty()) {
        texts.AAShortNames.ReDim(kAminoAcids);
        texts.AALongNames.ReDim(kAminoAcids);
        LoadAminoAcidNames(texts.AAShortNames, texts.AALongNames);
    }
}

void FillConstantsGrid(Grid& grid, const std::string& tabKey, const ConstantsTexts& texts) {
    InitGrid(grid);
    grid.SetSelectionMode(SelectionFree);
    grid.SetMergeCells(MergeNever);
    grid.SetTag(tabKey);
    if (const ScalarTab* tab = FindScalarTab(tabKey))
        SetUpScalarTab(grid, *tab, texts);
    else if (const AminoAcidTab* aminoAcids = FindAminoAcidTab(tabKey))
        SetUpAminoAcidTab(grid, *aminoAcids, texts);
    else
        return;
    // The tab must be built by now, since the painting checks the grid's size before it touches a
    // cell.
    ShadeConstantsReadOnlyCells(grid, tabKey);

    const int lastRow = grid.Rows() - 1, lastCol = grid.Cols() - 1;
    grid.SetCellAlignment(0, 0, 0, lastCol, AlignCenterCenter);
    // Fixed and frozen rows are added because the heading is one or the other depending on the
    // tab; the sum is 1 either way, so the style starts below the heading.
    ApplyCellFontStyle(winkey::kTables, grid, grid.FixedRows() + grid.FrozenRows(), grid.FixedCols(), lastRow,
                       lastCol);
    grid.SetCellBorder(0, 0, 0, lastCol, ColorBlack, -1, -1, -1, 1, -1, -1);
    grid.SetCellBorder(0, 1, lastRow, 1, ColorBlack, 1, -1, -1, -1, -1, -1);
    grid.SetCellAlignment(1, 0, lastRow, lastCol, AlignRightCenter);
    grid.SetCellFontSize(0, 0, lastRow, lastCol, g::Prefs.FontSize());
    // Sizing follows the font and text changes, as the widths depend on them.
    AutoSizeGrid(grid);
    grid.SetColDataType(0, DataTypeText);
    for (int col = 1; col <= lastCol; ++col) grid.SetColDataType(col, DataTypeSingle);
    grid.Select(1, 1);
}

void ShadeConstantsReadOnlyCells(Grid& grid, const std::string& tabKey) {
    // The size checks matter because ShadeReadOnlyCells can ask for this at a time when the grid
    // may not hold the full tab.
    if (tabKey == "meteff" && grid.Rows() > kGrowthProteinRow && grid.Cols() > 1) {
        grid.PaintCells(kGrowthProteinRow, 1, kGrowthProteinRow, 1, CellRole::ReadOnly);
    } else if (tabKey == "aaeff" && grid.Rows() > 0 && grid.Cols() > kMilkSetCol) {
        grid.PaintCells(0, 2, grid.Rows() - 1, 2, CellRole::ReadOnly);
        // With 5 columns this ends at column 3, which leaves the milk set cell (0, 4) open for
        // editing.
        grid.PaintCells(0, 1, 0, grid.Cols() - 2, CellRole::ReadOnly);
    }
}

void ApplyConstantsHeadingFonts(Grid& grid, const std::string& tabKey) {
    if (tabKey != "aaeff" || grid.Rows() < 1 || grid.Cols() < 1) return;
    grid.SetCellFontBold(0, 0, 0, grid.Cols() - 1, true);
    if (grid.Rows() > 1) grid.SetCellFontBold(1, 0, grid.Rows() - 1, 0, true);
    AutoSizeGrid(grid);
}

ConstantsCellEdit ConstantsCellEditRule(const Grid& grid, const std::string& tabKey, int row, int col,
                                        const ConstantsTexts& texts) {
    // Starts out as refused, so each early return below means that no edit may begin.
    ConstantsCellEdit edit;
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return edit;
    if (grid.IsReadOnly(row, col)) return edit;
    if (tabKey == "aaeff" && row == 0) {
        if (col > 0 && col < kMilkSetCol) return edit;
        // The bar separates the two entries of the drop-down list. SwitchMilkEfficiencySet later
        // compares the chosen text with Type1, so the entries must be these exact texts.
        if (col == kMilkSetCol) edit.ComboList = texts.Type1 + "|" + texts.Type2;
    }
    edit.Allowed = true;
    return edit;
}

int ReadTypedNumber(const std::string& typed, float& value) {
    try {
        value = ParseSingle(typed);
    } catch (const RunTimeError& error) {
        // Overflow has a message of its own; other parse errors are reported as not a number.
        return error.Number == errOverflow ? kConstantsMsgTooLarge : kConstantsMsgNotANumber;
    }
    // A parse that yields an infinity or a not-a-number value is refused as well.
    return std::isfinite(value) ? -1 : kConstantsMsgNotANumber;
}

TypedConstant ValidateConstantsEdit(const Grid& grid, int row, int col, const std::string& typed) {
    TypedConstant result;
    result.Text = typed;
    // Row 0 holds the name of a milk set, which must not be parsed as a number. Message is still
    // -1 here, so the text counts as accepted.
    if (row <= 0) return result;
    float value = 0;
    result.Message = ReadTypedNumber(typed, value);
    // The mask is taken from the cell's present text, so this has to run before the new text
    // reaches the cell. Typing 0.5 over "0.6500" gives "0.5000".
    if (result.Accepted()) result.Text = FormatNumber(value, MakeNumberMask(grid.TextMatrix(row, col)));
    return result;
}

void StoreBacterialConstant(const Grid& grid, const std::string& tabKey, int row) {
    const ScalarTab* tab = FindScalarTab(tabKey);
    // An amino-acid key finds no tab here and stores nothing, which lets StoreConstantsEdit call
    // this for whichever tab is shown.
    if (!tab || row < 1 || row > static_cast<int>(tab->fields.size()) || row >= grid.Rows()) return;
    const Field field = tab->fields[static_cast<std::size_t>(row - 1)];
    float value = 0;
    // The field is tested first, so a row without one is skipped before its cell is read.
    if (field && CellValue(grid, row, 1, value)) g::UserParameters.*field = value;
}

void StoreAminoAcidConstant(const Grid& grid, const std::string& tabKey, int row, int col) {
    const AminoAcidTab* tab = FindAminoAcidTab(tabKey);
    if (!tab || row < 1 || row > kAminoAcids || col < 1 || col >= tab->cols || row >= grid.Rows() ||
        col >= grid.Cols())
        return;
    float value = 0;
    if (!CellValue(grid, row, col, value)) return;
    if (col <= static_cast<int>(tab->arrays.size())) {
        (g::UserParameters.*tab->arrays[static_cast<std::size_t>(col - 1)])[row - 1] = value;
    } else {
        // The milk value is kept twice: in the factors in force and in the chosen set. Without the
        // second write, switching to the other set and back would lose the edit. The indexes
        // differ by one because the set is counted from 1.
        g::UserParameters.LactationEffFactor[row - 1] = value;
        MilkSetInForce()[row] = value;
    }
}

bool IsMilkSetCell(const std::string& tabKey, int row, int col) {
    return tabKey == "aaeff" && row == 0 && col == kMilkSetCol;
}

void SwitchMilkEfficiencySet(Grid& grid, const std::string& chosen, const ConstantsTexts& texts) {
    const bool first = chosen == texts.Type1;
    // Picked by the chosen text and not through MilkSetInForce, as the session's switch still
    // names the previous set until the loop is done.
    const float* set = first ? g::MilkEfficiencySets.MilkZNRPT : g::MilkEfficiencySets.MilkOvarel;
    // The factors and the switch change even when the grid lacks the milk column; this flag guards
    // the drawing alone.
    const bool shown = grid.Rows() > kAminoAcids && grid.Cols() > kMilkSetCol;
    for (int i = 1; i <= kAminoAcids; ++i) {
        // The factor in force is the set's value as the cell shows it.
        const std::string text = FormatNumber(set[i], "0.0000");
        if (shown) grid.SetTextMatrix(i, kMilkSetCol, text);
        // Parsing the formatted text makes the factor equal to what is displayed: 0.65432 is shown
        // as "0.6543" and used as 0.6543. The set itself keeps its unrounded value.
        g::UserParameters.LactationEffFactor[i - 1] = ParseSingle(text);
    }
    g::CurrentSession.MilkZNRPTSwitch = first ? kYes : kNo;
    if (shown) grid.AutoSize(kMilkSetCol);
}

bool ConstantEdits::Write(const std::function<void()>& write) {
    // Copies are taken beforehand because write changes the globals directly, and the differences
    // can be found only by comparing before with after.
    const UserParameters params = g::UserParameters;
    const MilkEfficiencySets milkSets = g::MilkEfficiencySets;
    const int16_t milkSwitch = g::CurrentSession.MilkZNRPTSwitch;
    write();
    // The three results are held in separate variables so that each record is compared. Joined
    // directly with ||, the first change found would skip the rest, and their changes could not be
    // put back.
    const bool paramsChanged = params_.Took(params, g::UserParameters);
    const bool setsChanged = milkSets_.Took(milkSets, g::MilkEfficiencySets);
    const bool switchChanged = milkSwitch_.Took(milkSwitch, g::CurrentSession.MilkZNRPTSwitch);
    return paramsChanged || setsChanged || switchChanged;
}

bool ConstantEdits::Empty() const {
    return params_.Empty() && milkSets_.Empty() && milkSwitch_.Empty();
}

bool ConstantEdits::PutBack() {
    // Separate variables again, so that a field put back in one record does not stop the others
    // from being restored.
    const bool params = params_.PutBack(g::UserParameters).Any;
    const bool sets = milkSets_.PutBack(g::MilkEfficiencySets).Any;
    const bool milkSwitch = milkSwitch_.PutBack(g::CurrentSession.MilkZNRPTSwitch).Any;
    Clear();
    return params || sets || milkSwitch;
}

void ConstantEdits::Clear() {
    params_.Clear();
    milkSets_.Clear();
    milkSwitch_.Clear();
}

void LoadTemplateConstants(const std::string& tabKey) {
    // The three bacterial tabs share one constants ID, so the tab key goes along with it; the two
    // amino-acid tabs do the same. An unknown key loads nothing.
    if (tabKey == "bactgrowth" || tabKey == "bactdigest" || tabKey == "bactcomp")
        LoadBacterialConstants(g::TemplateSession.BacterialConstantsID, tabKey);
    else if (tabKey == "meteff")
        LoadMetabolicEfficiency(g::TemplateSession.MetabolicEfficiencyID);
    else if (tabKey == "aacomp" || tabKey == "aaeff")
        LoadAminoAcidConstants(g::TemplateSession.AAConstantsID, tabKey);
}

void KeepConstantEdits() {
    // The three groups are saved whichever tab is shown: Refresh leaves the edit notes alone, so
    // edits from several tabs can be waiting. The calculation comes last, after the saves.
    SaveBacterialConstants();
    SaveMetabolicEfficiency();
    SaveAAConstants();
    g::CurrentSession.SessionChanged = kYes;
    DoCalc(g::RationBank);
}

void StoreConstantsEdit(Grid& grid, const std::string& tabKey, int row, int col) {
    // Both calls are made without checking the kind of tab, because each ignores the other's keys;
    // at most one of them writes.
    StoreBacterialConstant(grid, tabKey, row);
    StoreAminoAcidConstant(grid, tabKey, row, col);
    if (col >= 0 && col < grid.Cols()) grid.AutoSize(col);
}

// ----- The view in the tables window ----------------------------------------------------------------

namespace {

constexpr int kConstantsIcon = 13;
// The view's save question in the window's list.
constexpr int kConstantsSaveQuestion = 2;

}  // namespace

int ConstantsView::Icon() const {
    return kConstantsIcon;
}

void ConstantsView::Open() {
    host_.cmdTab[2].Caption = host_.Texts.Fra0;
    host_.cmdTab[2].ToolTip = host_.Texts.Fra1;
    ReadConstantsTexts(texts_);
    // ReadConstantsTexts does not fill these two. They name the milk sets in the heading and the
    // list, and Type1 decides which set a choice means.
    texts_.Type1 = host_.Texts.Type1;
    texts_.Type2 = host_.Texts.Type2;
    // The notes, the flag and the run count are reset together: from here on, what the records
    // hold is the state that Cancel returns to.
    edits_.Clear();
    edited_ = false;
    runsAtStart_ = ModelRunCount();
}

void ConstantsView::Refresh() {
    for (TabButton& button : host_.cmdTab) button.Visible = true;
    Grid& table = host_.vsgTab[1];
    FillConstantsGrid(table, host_.PassTabKey(), texts_);
    ApplyConstantsHeadingFonts(table, host_.PassTabKey());
}

void ConstantsView::ButtonClick(int index) {
    if (index == 0 || index == 1) {
        CloseWithEdits(index == 0);
    } else if (index == 2) {
        // Counts as an edit even when the template holds what the tab shows.
        edits_.Write([&] { LoadTemplateConstants(host_.PassTabKey()); });
        edited_ = true;
        // Loading changes the records alone, so the grid has to be drawn again to show the
        // template's values.
        host_.RefreshTabView();
    }
}

void ConstantsView::SetEditCommands() const {
    SetEditButtons({});
}

const MessageText* ConstantsView::CloseQuestion() const {
    return &host_.Messages(kConstantsSaveQuestion);
}

void ConstantsView::KeepEdits() {
    // Without an edit there is nothing to save, and the calculation is spared.
    if (edited_) KeepConstantEdits();
    // The kept values become the new starting point, so a later Cancel cannot undo them.
    edits_.Clear();
    edited_ = false;
    // Counted after KeepConstantEdits, so the calculation it starts does not look like a run made
    // on unsaved edits.
    runsAtStart_ = ModelRunCount();
}

// PutBack stands first in the condition and so runs in every case; the run count decides only
// whether to recalculate. If the count was 7 at the start and is 8 now, a run may have used the
// edited values and DoCalc is called. If it is still 7, the results never saw them.
void ConstantsView::PutEditsBack() {
    // The results follow the constants in force again when a run since used what went back.
    if (edits_.PutBack() && ModelRunCount() != runsAtStart_) DoCalc(g::RationBank);
    edited_ = false;
    runsAtStart_ = ModelRunCount();
}

bool ConstantsView::HoldsEditsFor(int16_t record, bool editing) const {
    // An open editor counts as an edit too, because a typed number reaches the records only in
    // AfterEdit.
    return record == 0 && (edited_ || editing);
}

void ConstantsView::BeforeEdit(int index, int row, int col, bool& cancel) {
    // Grid 0 is not the constants table, so the base class handles it.
    if (index == 0) {
        TablesViewPart::BeforeEdit(index, row, col, cancel);
        return;
    }
    Grid& grid = host_.vsgTab[1];
    const ConstantsCellEdit edit = ConstantsCellEditRule(grid, host_.PassTabKey(), row, col, texts_);
    cancel = !edit.Allowed;
    // Set for plain cells as well, with an empty list, so that the milk set's choices do not
    // linger in the next editor.
    grid.SetComboList(edit.ComboList);
}

void ConstantsView::ChangeEdit(int index) {
    Grid& grid = host_.vsgTab[size_t(index)];
    // Only the milk set switch stores as the text changes, and it counts as an edit; other typing
    // counts once a value is stored.
    if (index != 1 || !IsMilkSetCell(host_.PassTabKey(), grid.EditRow(), grid.EditCol())) return;
    // The switch has to happen here: AfterEdit stores nothing for row 0, since both store
    // functions refuse rows below 1.
    edits_.Write([&] { SwitchMilkEfficiencySet(grid, grid.EditText(), texts_); });
    edited_ = true;
}

void ConstantsView::ValidateEdit(int index, int row, int col, bool& cancel) {
    if (index != 1) return;
    Grid& grid = host_.vsgTab[1];
    const TypedConstant typed = ValidateConstantsEdit(grid, row, col, grid.EditText());
    if (!typed.Accepted()) {
        host_.ShowMessage(host_.Messages(typed.Message));
        // Keeps the editor open, so the refused text does not go on to be stored.
        cancel = true;
        return;
    }
    // AfterEdit stores from the cell's text, so the record receives the rounded number: 0.123456
    // typed over "0.6500" is stored as 0.1235.
    grid.SetEditText(typed.Text);
}

void ConstantsView::AfterEdit(int index, int row, int col) {
    if (index != 1) return;
    // The flag is raised and not assigned, so typing the same value again neither marks the view
    // as edited nor clears an earlier mark.
    if (edits_.Write([&] { StoreConstantsEdit(host_.vsgTab[1], host_.PassTabKey(), row, col); }))
        edited_ = true;
}

void ConstantsView::TableCellReached(int row, int col) {
    Grid& table = host_.vsgTab[1];
    // The choice list opens as soon as the cell is reached. The IsEditing test keeps an edit
    // already in progress from being started over.
    if (!table.IsEditing() && IsMilkSetCell(host_.PassTabKey(), row, col)) table.EditCell(row, col);
}

void ConstantsView::KeyDown(int keyCode) {
    Grid& table = host_.vsgTab[1];
    const int row = table.Row(), col = table.Col();
    // The position is checked at both ends before the cell is touched. Only the shown text is
    // cleared: CellValue refuses an empty text, so the record keeps its number.
    if (keyCode == KeyCodeDelete && row >= table.FixedRows() && col >= table.FixedCols() && row < table.Rows() &&
        col < table.Cols() && !table.IsReadOnly(row, col))
        table.SetTextMatrix(row, col, "");
}

void ConstantsView::ShadeReadOnlyCells() {
    Grid& table = host_.vsgTab[1];
    if (table.Rows() > 0 && table.Cols() > 0) ShadeConstantsReadOnlyCells(table, host_.PassTabKey());
}

void ConstantsView::ApplyHeadingFonts() {
    ApplyConstantsHeadingFonts(host_.vsgTab[1], host_.PassTabKey());
}
