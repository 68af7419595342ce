// The optimiser's tables, built into whatever grid they are given: the fifteen nutrient constraints
// ("nutrients"), the seventeen mineral and vitamin constraints ("minvit"), the ration feeds' use,
// price and amount limits ("ingredients") and the seven search parameters. The dialog window's
// optimiser view (dialogs/optimiser_view.h) shows them on its grids; a print fills its own grid with
// BuildOptimiserTableForPrint and no window is made or touched.
//
// With them: which cells are read-only (CellRole::ReadOnly, refused by the grid itself), the bounds
// check of a tab and the marking of its conflicting rows (CellRole::Marked), the edit check that
// rewrites or refuses a typed value, and the stores that put an accepted cell into the records
// (g::OptimizerSettings, g::RationBank). Bounds are kept as fractions and shown times 100.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/dialog_form.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "store/dictionary_texts.h"

// The tab keys, as the tab strip's rows name them.
namespace optab {
inline constexpr const char* kNutrients = "nutrients";
inline constexpr const char* kMinVit = "minvit";
inline constexpr const char* kIngredients = "ingredients";
}  // namespace optab

// The texts the tables show: labels and hints 0 to 22 of the optimiser view and the window's
// unit and type texts (Grd0 to Grd3, Type1 to Type3).
struct OptimiserTexts {
    ZeroBased<std::string, DialogForm::kLabels> Labels;
    ZeroBased<std::string, DialogForm::kLabels> Hints;
    FormTexts Form;
};

// The texts read from the dictionary, as the window reads them for its optimiser view.
OptimiserTexts LoadOptimiserTexts();
// The texts the window holds.
OptimiserTexts OptimiserTextsOf(const DialogForm& form);

// Who the table is for: the window (screen font and style) or a print (report font and style).
enum class TableUse { Window, Print };

// ----- The nutrient table: 4 columns, 19 rows. Rows 1 to 13 entries 1 to 13, row 14 empty, rows 15
// and 16 the two choices (column 2: amounts or percentages; the methionine and lysine reference),
// rows 17 and 18 entries 14 and 15.
namespace nutrientrows {
inline constexpr int kSeparator = 14;
inline constexpr int kChoice = 15;  // the amount switch; kChoice + 1 the reference switch
inline constexpr int kLinked = 17;  // entries 14 and 15 on rows 17 and 18
inline constexpr int kRows = 19;
// The entry (1 to 15) of a row, 0 for the heading, the separator and the choice rows.
int EntryOfRow(int row);
}  // namespace nutrientrows

void BuildNutrientConstraintGrid(Grid& grid, const OptimiserTexts& texts, TableUse use);
// Rows 17 and 18 again for the current bAmountAA and Ratio: amounts (read-only, bounds times the
// methionine and lysine requirements, or times 2.5 and 7.3) or percentages.
void ShowLinkedNutrientRows(Grid& grid, const OptimiserTexts& texts);

// ----- The mineral and vitamin table: 4 columns, 18 rows, row k entry k.
void BuildMinVitConstraintGrid(Grid& grid, const OptimiserTexts& texts, TableUse use);

// ----- The ingredient table: a row per ration feed (its check box, name, price and the two limits
// in the session's units and basis).
void BuildIngredientLimitGrid(Grid& grid, const OptimiserTexts& texts, TableUse use);

// ----- The parameter grid: 7 columns (bigbnd, eps, epseqn, udelta, objeps, objrep, gLgeps), the
// values on row 1, each shown with as many decimals as it needs.
inline constexpr int kParameterCount = 7;
void BuildOptimiserParameterGrid(Grid& grid, const OptimiserTexts& texts);
// The parameter of a column of the parameter grid.
double& ParameterOfColumn(int col);
// A parameter's text: bigbnd without decimals (grouped or not), the others three decimals, and more
// when the value needs them (0.0001 is never shown, nor stored, as 0).
std::string ParameterText(int col, double value, bool grouped);
// Whether the optimiser accepts the value: bigbnd above 0; eps, epseqn and udelta 0 or more.
bool ParameterInRange(int col, double value);
// The first column whose parameter the optimiser would refuse, -1 when all are in range.
int ParameterOutOfRange();

// The whole table of a tab key into the grid, for a print ("nutrients", "minvit" or
// "ingredients"; another key builds nothing). Reads the texts itself; no window is used.
void BuildOptimiserTableForPrint(Grid& grid, const std::string& tabKey);

// ----- Cell rules
// Paints the read-only cells of the tab's table (the reference column, the separator and choice
// rows but for the two choices, rows 17 and 18 in amount mode) and the others normal.
void ColourConstraintCells(Grid& grid, const std::string& tabKey);
// 6 when no selected entry of the tab (a selected ration feed on "ingredients") has its minimum
// above its maximum, else 7.
int16_t CheckConstraintBounds(const std::string& tabKey);
// Marks the bound cells of the tab's conflicting rows, clears the marks of the others. A read-only
// bound keeps its role (an amount row stays read-only): the row's name cell is marked instead. Does
// nothing when the grid does not hold that tab's table.
void HighlightConstraintConflicts(Grid& grid, const std::string& tabKey);

// What the edit check made of a typed text.
enum class EditVerdict { Accepted, NotANumber, TooLarge, OutOfRange };
// The edit check of a cell of a tab's table about to take text: the choice rows and the check-box
// column take it as it is; a number is written with as many decimals as the cell showed (shown, the
// text before the edit). The text is rewritten when accepted.
EditVerdict CheckConstraintEdit(const std::string& tabKey, int row, int col, const std::string& shown,
                                std::string& text);
// The edit check of a parameter: the number as typed, unrounded, rewritten as ParameterText without
// grouping; out of the optimiser's range refused.
EditVerdict CheckParameterEdit(int col, std::string& text);

// The stores of an accepted cell (the text or check box the grid now holds).
void StoreNutrientConstraintCell(Grid& grid, int row, int col);
void StoreMinVitConstraintCell(const Grid& grid, int row, int col);
void StoreIngredientLimitCell(const Grid& grid, int row, int col);
void StoreParameterCell(const Grid& grid, int col);
