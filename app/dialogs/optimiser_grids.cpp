/*
 * Draws the optimiser's constraint tables and its row of parameters from g::OptimizerSettings and
 * g::RationBank, and carries edits back to them. A check function judges typed text and rewrites
 * it, then a store function reads the finished cell, so the check has to come first. Nutrient,
 * mineral and vitamin bounds are kept as fractions and shown as percentages; ingredient amounts
 * and prices are kept in metric units and converted both ways. ColourConstraintCells must run
 * before HighlightConstraintConflicts, which reads the roles it sets. Nutrient entry 13 and
 * mineral entry 2 share their selection and bounds, which both store functions keep equal.
 */
#include "dialogs/optimiser_grids.h"

#include <cmath>
#include <limits>

#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "store/dictionary.h"

namespace {

using nutrientrows::kChoice;
using nutrientrows::kLinked;
using nutrientrows::kSeparator;

// Column 0 holds the check box and name, column 1 the reference value or an ingredient's price,
// and the last two the minimum and maximum.
constexpr int kCols = 4;
constexpr int kMinCol = 2, kMaxCol = 3;
// The heading row and 17 entries, so that row and entry number are the same in this table.
constexpr int kMinVitRows = 18;
// The drop-down mark of the two choice cells, in the main window's image list.
constexpr int kDownPicture = 29;
constexpr const char* kBoundFormat = "0.000";
constexpr const char* kReferenceFormat = "0.00";
// Unit conversions of the shown values.
constexpr float kPoundsPerKg = 2.205f;
// The inverse of kPoundsPerKg (2.205 x 0.45351472 is 1 to within rounding): change one and the
// other must follow, or a limit drifts each time it is shown and typed back.
constexpr float kKgPerPound = 0.45351472f;
constexpr float kMcalPerMJ = 0.2389f;
// Also an inverse pair: a metric price of 200 shows as 181.41, and 181.41 typed back is kept as
// about 200.00.
constexpr float kPricePerPound = 0.90702945f;  // a metric price shown per English unit
constexpr float kPricePerKg = 1.1025f;         // a typed English price back to the metric unit
// The amino-acid shares of MP when Ratio is not 1.
constexpr float kMethionineShare = 2.5f, kLysineShare = 7.3f;
// Counted in characters, not bytes, by LeftCharacters.
constexpr int kNameLength = 30;

// Entries are numbered from 1 here as on the rows, while the array behind them starts at 0; k = 0
// must be ruled out by the caller.
ConstraintEntry& Nutrient(int k) {
    return g::OptimizerSettings.NLConstraints[k - 1];
}
ConstraintEntry& MinVit(int k) {
    return g::OptimizerSettings.MVConstraints[k - 1];
}
bool IsMetric() {
    return g::CurrentSession.Metric == kYes;
}
bool IsAsFed() {
    return g::CurrentSession.AsFed == kYes;
}

// A stored fraction as a percentage: 0.125 gives 12.500. The store functions divide by 100 to undo
// it.
std::string Bound(float fraction) {
    return FormatNumber(fraction * 100.0f, kBoundFormat);
}

// The text after a constraint's name for its PercentType.
std::string Suffix(const OptimiserTexts& texts, int32_t percentType) {
    const std::string* type = nullptr;
    // A type outside 1 to 4 adds nothing, not even the two blanks.
    switch (percentType) {
        case 1:
            type = &texts.Form.Type1;
            break;
        case 2:
            type = &texts.Form.Type2;
            break;
        case 3:
            type = &texts.Form.Type3;
            break;
        case 4:
            type = &texts.Form.Grd3;
            break;
        default:
            return "";
    }
    return "  " + *type;
}

// The first characters of a UTF-8 text.
std::string LeftCharacters(const std::string& text, int count) {
    size_t i = 0;
    for (int n = 0; i < text.size() && n < count; ++n) {
        // Steps over the lead byte, then over the continuation bytes (10xxxxxx) that belong to it,
        // so the cut never falls inside a character.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

std::string Reference(float value, const std::string& unit) {
    return FormatNumber(value, kReferenceFormat) + " " + unit;
}

// The entry's check box, name and bounds on its row.
void ShowEntry(Grid& grid, int row, const ConstraintEntry& entry, const std::string& name,
               const OptimiserTexts& texts) {
    grid.SetCellChecked(row, 0, row, 0, entry.Selected == 1 ? CheckChecked : CheckUnchecked);
    grid.SetTextMatrix(row, 0, " " + name + Suffix(texts, entry.PercentType));
    grid.SetTextMatrix(row, kMinCol, Bound(entry.MinPercent));
    grid.SetTextMatrix(row, kMaxCol, Bound(entry.MaxPercent));
}

// The common frame of a constraint table: 4 columns, headings and column hints from label first.
void StartTable(Grid& grid, int rows, int firstLabel, const OptimiserTexts& texts) {
    InitGrid(grid);
    grid.SetCols(kCols);
    grid.SetRows(rows);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetCellFontBold(0, 0, 0, kCols - 1, true);
    for (int c = 0; c < kCols; ++c) {
        grid.SetTextMatrix(0, c, texts.Labels(firstLabel + c));
        // The column's hint goes on all its rows first; the nutrient table then replaces or clears
        // it in single cells, so this has to come before them.
        grid.SetCellDataRange(0, c, rows - 1, c, texts.Hints(firstLabel + c));
    }
}

// Alignment, style, font, the line under the headings and the size, as every table ends.
void FinishTable(Grid& grid, TableUse use) {
    const int last = grid.Rows() - 1;
    grid.SetCellAlignment(0, 0, 0, kCols - 1, AlignCenterCenter);
    // A ration without feeds gives a table of the heading row alone, with no body range to format.
    if (last >= 1) {
        grid.SetCellAlignment(1, 0, last, 0, AlignLeftCenter);
        grid.SetCellAlignment(1, 1, last, kCols - 1, AlignRightCenter);
        ApplyCellFontStyle(use == TableUse::Print ? "print" : winkey::kDialog, grid, 1, 0, last, kCols - 1);
    }
    const bool print = use == TableUse::Print;
    grid.SetCellFontSize(0, 0, last, kCols - 1,
                         static_cast<float>(print ? g::Prefs.RptFontSize() : g::Prefs.FontSize()));
    grid.SetCellFontName(0, 0, last, kCols - 1, print ? g::Prefs.RptFontName() : g::Prefs.FontName());
    grid.SetCellBorder(0, 0, 0, kCols - 1, ColorBlack, -1, -1, -1, 1, -1, -1);
    // Sized last, because the fonts set above decide how wide the columns must be.
    AutoSizeGrid(grid);
}

// The nutrient references (entries 1, 2, 3 and 13) from the last model run.
std::string NutrientReference(int entry) {
    const bool metric = g::CurrentSession.Metric != kNo;
    const UnitLabels& mass = metric ? g::MetricUnitLabels : g::ImperialUnitLabels;
    switch (entry) {
        case 1: {
            const float dm = g::DietResult.PredictedDryMatter;
            return Reference(metric ? dm : dm * kPoundsPerKg, mass(10));
        }
        case 2: {
            // Energy follows the session's MJoule setting, not the metric one. The result is in
            // megajoules: 100 shows as 100.00, or as 23.89 after conversion to Mcal.
            const bool mj = g::CurrentSession.MJoule == kYes;
            const float me = g::DietResult.TotMERqd;
            return Reference(mj ? me : me * kMcalPerMJ,
                             (mj ? g::MetricUnitLabels : g::ImperialUnitLabels)(3));
        }
        case 3: {
            // The result is in grams and shares the mass unit of the dry matter, hence the
            // division: 1200 shows as 1.20 kg or 2.65 pounds.
            const float mp = g::DietResult.TotMPRqd / 1000.0f;
            return Reference(metric ? mp : mp * kPoundsPerKg, mass(10));
        }
        case 13:
            return Reference(g::DietResult.RqdP, g::MetricUnitLabels(13));
        default:
            return "";
    }
}

// Entries 1 to 14 come from the array of minerals, 15 to 17 are vitamins A, D and E. MinVitUnit
// splits the same numbering into units, so a change of order must be made in both.
float MinVitRequirement(int k) {
    const DietResult& d = g::DietResult;
    if (k <= 14) return d.RqdMin[k - 1];
    return k == 15 ? d.RqdVitA : k == 16 ? d.RqdVitD : d.RqdVitE;
}

// The results are indexes into the metric unit labels, which this table uses whatever the
// session's units are.
int MinVitUnit(int k) {
    return k <= 7 ? 13 : k <= 14 ? 15 : k <= 16 ? 18 : 20;
}

// A limit as shown: pounds when the session is not metric, then dry matter when not as fed.
float ShownAmount(float kg, float dryMatter) {
    // The pounds and dry matter steps here are undone by StoredAmount; a step added to one needs
    // its counterpart in the other. With metric and as fed both set, the stored figure is shown
    // unchanged.
    float value = IsMetric() ? kg : kg * kPoundsPerKg;
    if (!IsAsFed()) value = PercentOf(value, dryMatter);
    return value;
}

// Takes the typed amount back to the kilograms as fed that the ration keeps, under the same
// session settings it was shown with.
float StoredAmount(float shown, float dryMatter) {
    float value = IsMetric() ? shown : shown * kKgPerPound;
    if (!IsAsFed()) value = ToPercentBasis(value, dryMatter);
    return value;
}

// The number of a cell, read as a single with the user's separators; 0 when it is not one.
float CellNumber(const Grid& grid, int row, int col) {
    const std::string& text = grid.TextMatrix(row, col);
    return IsNumeric(text) ? ParseSingle(text) : 0.0f;
}

// The body rows of the tab's table.
int TableRows(const std::string& tabKey) {
    // The body rows are numbered from 1, so this is also the last row to visit. A key other than
    // the first two counts as the ingredient table.
    if (tabKey == optab::kNutrients) return nutrientrows::kRows - 1;
    if (tabKey == optab::kMinVit) return kMinVitRows - 1;
    return g::RationBank.NumberFeeds;
}

// The bounds of row r of the tab's table: false for a row without an entry.
bool RowBounds(const std::string& tabKey, int row, bool& selected, float& minimum, float& maximum) {
    const ConstraintEntry* entry = nullptr;
    if (tabKey == optab::kNutrients) {
        const int k = nutrientrows::EntryOfRow(row);
        // The separator and choice rows have no bounds; the callers pass over them.
        if (k == 0) return false;
        entry = &Nutrient(k);
    } else if (tabKey == optab::kMinVit) {
        entry = &MinVit(row);
    } else {
        // The limits are compared as stored, both in the same unit, so the session's units and the
        // rounding of the shown text play no part in finding a conflict.
        const FeedValues& feed = g::RationBank.Values(row);
        selected = feed.Selected == 1;
        minimum = feed.MinAmt;
        maximum = feed.MaxAmt;
        return true;
    }
    selected = entry->Selected == 1;
    minimum = entry->MinPercent;
    maximum = entry->MaxPercent;
    return true;
}

// Indexed by grid column, like kParameterHeadings and the cases of ParameterOfColumn: the three
// must stay in the same order.
constexpr const char* kParameterHints[kParameterCount] = {
    "Default bigbnd = 10,000,000,000", "Default eps = 0.01",
    "Default epseqn = 0.001",          "Default udelta = 0.1",
    "Default objeps = -1 (not used)",  "Default objrep = -1 (not used)",
    "Default gLgeps = -1 (not used)",
};
constexpr const char* kParameterHeadings[kParameterCount] = {"", "", "", "", "objeps", "objrep", "gLgeps"};

}  // namespace

// ----- Texts --------------------------------------------------------------------------------------------

OptimiserTexts LoadOptimiserTexts() {
    OptimiserTexts texts;
    texts.Form = DictionaryForm(DialogForm::kFrmIndx);
    // Labels are numbered from 0 in the order the dictionary gives them, counting just those with
    // a GrdIndx above 2. The builders ask for them by fixed number, so a label added in between
    // shifts the headings after it.
    int k = 0;
    for (const LabelText& label : DictionaryLabels(DialogForm::kFrmIndx)) {
        if (label.GrdIndx <= 2) continue;
        // Stops once the label array is full; further texts are dropped.
        if (k > DialogForm::kLabels - 1) break;
        texts.Labels(k) = label.GrdLbl;
        texts.Hints(k) = label.sbrmsg;
        ++k;
    }
    return texts;
}

// The builders use the same label numbers for these texts as for those of LoadOptimiserTexts, so
// the window's labels must be numbered alike.
OptimiserTexts OptimiserTextsOf(const DialogForm& form) {
    OptimiserTexts texts;
    texts.Labels = form.DialogLabels;
    texts.Hints = form.DialogHints;
    texts.Form = form.Texts;
    return texts;
}

// ----- The nutrient table ------------------------------------------------------------------------------

int nutrientrows::EntryOfRow(int row) {
    // The table puts entries 14 and 15 three rows further down, below the separator and the two
    // choices, so row 17 gives back entry 14. A result of 0 means the row has no entry, and the
    // callers rely on it to leave such rows alone.
    if (row >= 1 && row <= 13) return row;
    if (row == kLinked || row == kLinked + 1) return row - 3;
    return 0;
}

void BuildNutrientConstraintGrid(Grid& grid, const OptimiserTexts& texts, TableUse use) {
    StartTable(grid, nutrientrows::kRows, 1, texts);
    grid.SetMergeCells(MergeFree);
    grid.SetMergeCol(1, true);
    for (int k = 1; k <= 15; ++k) {
        const int row = k <= 13 ? k : k + 3;
        // Four entries have a reference from the model run. The others lose the column's hint in
        // this cell, except 11 and 14, which keep it.
        if (k == 1 || k == 2 || k == 3 || k == 13) {
            grid.SetTextMatrix(row, 1, NutrientReference(k));
        } else if (k != 11 && k != 14) {
            grid.SetCellData(row, 1, "");
        }
        if (k == 14) {
            // The two choices, without check boxes, below the empty separator row.
            grid.SetTextMatrix(kChoice, 1, texts.Labels(5));
            // The choice cells show the setting as words: a bAmountAA of 0 takes label 6,
            // otherwise 7, and below it a Ratio of 1 takes label 9, otherwise 10.
            grid.SetTextMatrix(kChoice, 2, texts.Labels(g::OptimizerSettings.bAmountAA == 0 ? 6 : 7));
            grid.SetCellDataRange(kChoice, 0, kChoice, 1, texts.Hints(5));
            grid.SetCellDataRange(kChoice, 2, kChoice, 3, texts.Hints(6));
            grid.SetTextMatrix(kChoice + 1, 1, texts.Labels(8));
            grid.SetTextMatrix(kChoice + 1, 2, texts.Labels(g::OptimizerSettings.Ratio == 1 ? 9 : 10));
            grid.SetCellDataRange(kChoice + 1, 0, kChoice + 1, 1, texts.Hints(8));
            grid.SetCellDataRange(kChoice + 1, 2, kChoice + 1, 3, texts.Hints(9));
            grid.SetCellPicture(kChoice, 2, kChoice + 1, 2, kDownPicture);
            grid.SetCellPictureAlignment(kChoice, 2, kChoice + 1, 2, AlignRightCenter);
        }
        ShowEntry(grid, row, Nutrient(k), GetConstraintName(static_cast<int16_t>(k), 2), texts);
    }
    FinishTable(grid, use);
    ColourConstraintCells(grid, optab::kNutrients);
    // ShowEntry has just written entries 14 and 15 as percentages; when amounts are chosen, their
    // names and bounds are written over. This comes after the colouring, which has already made
    // the rows read-only.
    if (g::OptimizerSettings.bAmountAA == 1) ShowLinkedNutrientRows(grid, texts);
    // Sized again, since the linked rows may have received longer names and other figures after
    // FinishTable.
    AutoSizeGrid(grid);
}

void ShowLinkedNutrientRows(Grid& grid, const OptimiserTexts& texts) {
    // Leaves a grid that holds another table, or none yet, untouched.
    if (grid.Rows() != nutrientrows::kRows || grid.Cols() != kCols) return;
    const OptimizerSettings& s = g::OptimizerSettings;
    std::string unit;
    float factors[2] = {100.0f, 100.0f};
    if (s.bAmountAA == 1) {
        // StoreNutrientConstraintCell divides what it reads by 100, so the cells must not be typed
        // in while they show amounts: an amount of 55.000 would be kept as the fraction 0.55.
        grid.PaintCells(kLinked, 1, kLinked + 1, kCols - 1, CellRole::ReadOnly);
        if (s.Ratio == 1) {
            factors[0] = g::DietResult.RqdMethionine;
            factors[1] = g::DietResult.RqdLysine;
            unit = "(" + g::MetricUnitLabels(13) + ")";
        } else {
            factors[0] = kMethionineShare;
            factors[1] = kLysineShare;
            unit = texts.Form.Grd2;
        }
    } else {
        // Column 1 is left out here and so keeps the read-only role of a reference column.
        grid.PaintCells(kLinked, 0, kLinked + 1, 0, CellRole::Normal);
        grid.PaintCells(kLinked, kMinCol, kLinked + 1, kMaxCol, CellRole::Normal);
        unit = texts.Form.Grd3;
    }
    for (int i = 0; i < 2; ++i) {
        const ConstraintEntry& entry = Nutrient(14 + i);
        // The stored fraction stays the same and just the factor changes. A minimum of 1.1 shows
        // as 110.000 in percent, as 55.000 against a requirement of 50, and as 2.750 with the
        // methionine share of 2.5.
        grid.SetTextMatrix(kLinked + i, kMinCol, FormatNumber(factors[i] * entry.MinPercent, kBoundFormat));
        grid.SetTextMatrix(kLinked + i, kMaxCol, FormatNumber(factors[i] * entry.MaxPercent, kBoundFormat));
    }
    grid.SetTextMatrix(kLinked, 0, texts.Form.Grd0 + " " + unit);
    grid.SetTextMatrix(kLinked + 1, 0, texts.Form.Grd1 + " " + unit);
}

// ----- The mineral and vitamin table -------------------------------------------------------------------

void BuildMinVitConstraintGrid(Grid& grid, const OptimiserTexts& texts, TableUse use) {
    StartTable(grid, kMinVitRows, 15, texts);
    grid.SetMergeCells(MergeFree);
    grid.SetMergeCol(1, true);
    for (int k = 1; k < kMinVitRows; ++k) {
        // The requirement is for comparison only; the bounds beside it are percentages, not
        // amounts in this unit.
        grid.SetTextMatrix(k, 1, Reference(MinVitRequirement(k), g::MetricUnitLabels(MinVitUnit(k))));
        ShowEntry(grid, k, MinVit(k), GetConstraintName(static_cast<int16_t>(k), 3), texts);
    }
    ColourConstraintCells(grid, optab::kMinVit);
    FinishTable(grid, use);
}

// ----- The ingredient table ----------------------------------------------------------------------------

void BuildIngredientLimitGrid(Grid& grid, const OptimiserTexts& texts, TableUse use) {
    const std::string& amountFormat = g::Prefs.FormatFeeds();
    const FeedBank& ration = g::RationBank;
    StartTable(grid, ration.NumberFeeds + 1, 11, texts);
    grid.SetMergeCells(MergeNever);
    grid.SetFrozenCols(1);
    for (int i = 1; i <= ration.NumberFeeds; ++i) {
        const FeedValues& feed = ration.Values(i);
        grid.SetCellChecked(i, 0, i, 0, feed.Selected == 1 ? CheckChecked : CheckUnchecked);
        // Only the shown name is cut; the store functions never read it back, so the ration's full
        // name is not at risk.
        grid.SetTextMatrix(i, 0, " " + TrimBlanks(LeftCharacters(ration.Feeds(i).Name, kNameLength)));
        const float price = IsMetric() ? feed.UnitPrice : feed.UnitPrice * kPricePerPound;
        grid.SetTextMatrix(i, 1, FormatNumber(price, "0.00"));
        // Both limits pass through ShownAmount with the feed's own dry matter, so the same stored
        // limit can show differently from feed to feed.
        grid.SetTextMatrix(i, kMinCol, FormatNumber(ShownAmount(feed.MinAmt, feed.DryMatter), amountFormat));
        grid.SetTextMatrix(i, kMaxCol, FormatNumber(ShownAmount(feed.MaxAmt, feed.DryMatter), amountFormat));
    }
    ColourConstraintCells(grid, optab::kIngredients);
    FinishTable(grid, use);
    grid.SetCellBorder(0, 1, grid.Rows() - 1, 1, ColorBlack, 1, -1, -1, -1, -1, -1);
}

// ----- The parameter grid ------------------------------------------------------------------------------

double& ParameterOfColumn(int col) {
    // Returns the setting itself, not a copy: the builder reads through it and StoreParameterCell
    // assigns through it. A column outside 0 to 6 raises the subscript error.
    NLParameterSet& p = g::OptimizerSettings.NLParameters;
    switch (col) {
        case 0:
            return p.bigbnd;
        case 1:
            return p.eps;
        case 2:
            return p.epseqn;
        case 3:
            return p.udelta;
        case 4:
            return p.objeps;
        case 5:
            return p.objrep;
        case 6:
            return p.gLgeps;
        default:
            throw RunTimeError(errSubscriptOutOfRange);
    }
}

std::string ParameterText(int col, double value, bool grouped) {
    // As many decimals as the value needs to read back as itself.
    for (int decimals = col == 0 ? 0 : 3; decimals <= 12; ++decimals) {
        // Starts at three decimals (none for bigbnd) and adds one until the text parses back to
        // the same value: 0.01 gives 0.010 at once, while 0.00025 fails as 0.000 and as 0.0003 and
        // ends as 0.00025.
        std::string p = col == 0 && grouped ? "##,##0" : "0";
        if (decimals > 0) p += "." + std::string(static_cast<size_t>(decimals), '0');
        const std::string text = FormatNumber(value, p);
        if (IsNumeric(text) && ParseNumber(text) == value) return text;
    }
    // Reached when twelve decimals are not enough, as for 1e-15, which would otherwise read back
    // as 0.
    return FormatGeneral(value);
}

bool ParameterInRange(int col, double value) {
    // Needed above all for the last three columns, where every other value passes.
    if (std::isnan(value)) return false;
    // bigbnd must be above zero, while eps, epseqn and udelta may be zero.
    if (col == 0) return value > 0;
    if (col >= 1 && col <= 3) return value >= 0;
    return true;
}

// Gives the first column whose stored value is out of range, or -1 when none is, so that the
// caller can point at the cell.
int ParameterOutOfRange() {
    for (int c = 0; c < kParameterCount; ++c)
        if (!ParameterInRange(c, ParameterOfColumn(c))) return c;
    return -1;
}

void BuildOptimiserParameterGrid(Grid& grid, const OptimiserTexts& texts) {
    InitGrid(grid);
    grid.SetCols(kParameterCount);
    grid.SetMergeCells(MergeNever);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetCellFontBold(0, 0, 0, kParameterCount - 1, true);
    for (int c = 0; c < kParameterCount; ++c) {
        // A column without a heading of its own takes the dictionary's label, counted from 19.
        grid.SetTextMatrix(0, c, *kParameterHeadings[c] ? kParameterHeadings[c] : texts.Labels(19 + c));
        grid.SetTextMatrix(1, c, ParameterText(c, ParameterOfColumn(c), true));
        grid.SetCellData(1, c, kParameterHints[c]);
    }
    grid.SetCellAlignment(0, 0, 0, kParameterCount - 1, AlignCenterCenter);
    grid.SetCellAlignment(1, 0, 1, kParameterCount - 1, AlignRightCenter);
    ApplyCellFontStyle(winkey::kDialog, grid, 1, 0, 1, kParameterCount - 1);
    grid.SetCellFontSize(0, 0, 1, kParameterCount - 1, static_cast<float>(g::Prefs.FontSize()));
    grid.SetCellBorder(0, 0, 0, kParameterCount - 1, ColorBlack, -1, -1, -1, 1, -1, -1);
    AutoSizeGrid(grid);
}

// ----- Print ------------------------------------------------------------------------------------------

void BuildOptimiserTableForPrint(Grid& grid, const std::string& tabKey) {
    // The printed table is built afresh from the records and the dictionary, not copied from the
    // grid on screen. An unknown key leaves the grid as it came.
    const OptimiserTexts texts = LoadOptimiserTexts();
    if (tabKey == optab::kNutrients)
        BuildNutrientConstraintGrid(grid, texts, TableUse::Print);
    else if (tabKey == optab::kMinVit)
        BuildMinVitConstraintGrid(grid, texts, TableUse::Print);
    else if (tabKey == optab::kIngredients)
        BuildIngredientLimitGrid(grid, texts, TableUse::Print);
}

// ----- Cell rules --------------------------------------------------------------------------------------

void ColourConstraintCells(Grid& grid, const std::string& tabKey) {
    // Later calls paint over earlier ones, so their order matters. The first sets the whole body
    // to normal, which also wipes conflict marks: HighlightConstraintConflicts has to run again
    // afterwards.
    const int last = grid.Rows() - 1, lastCol = grid.Cols() - 1;
    if (last < 1 || lastCol < 0) return;
    grid.PaintCells(1, 0, last, lastCol, CellRole::Normal);
    // All cells of an ingredient row can be edited, the price in column 1 included.
    if (tabKey == optab::kIngredients) return;
    grid.PaintCells(1, 1, last, 1, CellRole::ReadOnly);
    if (tabKey == optab::kMinVit || last < kLinked + 1 || lastCol < kMaxCol) return;
    // Closes the separator and both choice rows as a block, then reopens column 2, where the
    // choices are made.
    grid.PaintCells(kSeparator, 0, kChoice + 1, lastCol, CellRole::ReadOnly);
    grid.PaintCells(kChoice, 2, kChoice + 1, 2, CellRole::Normal);
    if (g::OptimizerSettings.bAmountAA == 1)
        grid.PaintCells(kLinked, 1, kLinked + 1, lastCol, CellRole::ReadOnly);
}

int16_t CheckConstraintBounds(const std::string& tabKey) {
    const int rows = TableRows(tabKey);
    for (int r = 1; r <= rows; ++r) {
        bool selected = false;
        float minimum = 0, maximum = 0;
        // An unselected row cannot conflict, and equal bounds are allowed: a minimum of 5 with a
        // maximum of 5 passes, 5 with 4 does not.
        if (RowBounds(tabKey, r, selected, minimum, maximum) && selected && minimum > maximum) return kNo;
    }
    return kYes;
}

void HighlightConstraintConflicts(Grid& grid, const std::string& tabKey) {
    const int n = TableRows(tabKey);
    // The records may have more rows than the grid, or the grid may hold another table; painting
    // would then miss its rows.
    if (grid.Rows() < n + 1 || grid.Cols() != kCols) return;
    for (int r = 1; r <= n; ++r) {
        bool selected = false;
        float minimum = 0, maximum = 0;
        const bool conflict =
            RowBounds(tabKey, r, selected, minimum, maximum) && selected && maximum < minimum;
        // The maximum column is asked because it is read-only on the separator and choice rows
        // too. Column 2 is open on the choice rows and would let them through to the painting
        // below.
        const bool readOnly = grid.Role(r, kMaxCol) == CellRole::ReadOnly;
        // Takes back the mark of an earlier call, so a solved conflict does not stay on the name.
        if (grid.Role(r, 0) == CellRole::Marked) grid.PaintCells(r, 0, r, 0, CellRole::Normal);
        if (readOnly) {
            // The amounts stay read-only; the name tells where the conflict is.
            if (conflict) grid.PaintCells(r, 0, r, 0, CellRole::Marked);
            // Going on would paint the bounds normal or marked and so open cells that must stay
            // closed.
            continue;
        }
        grid.PaintCells(r, kMinCol, r, kMaxCol, conflict ? CellRole::Marked : CellRole::Normal);
    }
}

EditVerdict CheckConstraintEdit(const std::string& tabKey, int row, int col, const std::string& shown,
                                std::string& text) {
    // A choice cell holds words from its list and a check box cell no number, so neither is
    // parsed.
    if (tabKey == optab::kNutrients && (row == kChoice || row == kChoice + 1)) return EditVerdict::Accepted;
    if (col == 0) return EditVerdict::Accepted;
    float value = 0;
    try {
        if (TrimBlanks(text).empty()) return EditVerdict::NotANumber;
        value = ParseSingle(text);
    } catch (const RunTimeError& e) {
        return e.Number == errOverflow ? EditVerdict::TooLarge : EditVerdict::NotANumber;
    }
    // What the store makes of it must be a number too (a price in English units grows by a tenth).
    if (!std::isfinite(value * kPricePerKg) || !std::isfinite(value * kPoundsPerKg))
        return EditVerdict::TooLarge;
    // The caller's text is replaced by the number written with a mask taken from what the cell
    // showed before, which keeps the column's look.
    text = FormatNumber(value, MakeNumberMask(shown));
    return EditVerdict::Accepted;
}

EditVerdict CheckParameterEdit(int col, std::string& text) {
    double value = 0;
    try {
        if (TrimBlanks(text).empty()) return EditVerdict::NotANumber;
        value = ParseNumber(text);
    } catch (const RunTimeError& e) {
        return e.Number == errOverflow ? EditVerdict::TooLarge : EditVerdict::NotANumber;
    }
    // Comes before the range check, so that an infinite value is reported as too large;
    // ParameterInRange by itself would accept it.
    if (!std::isfinite(value)) return EditVerdict::TooLarge;
    if (!ParameterInRange(col, value)) return EditVerdict::OutOfRange;
    // Written as a typed number is: the grid groups bigbnd only when it is built.
    text = ParameterText(col, value, false);
    return EditVerdict::Accepted;
}

// ----- Stores -----------------------------------------------------------------------------------------

void StoreNutrientConstraintCell(Grid& grid, int row, int col) {
    const int k = nutrientrows::EntryOfRow(row);
    // The separator and choice rows store nothing here.
    if (k == 0) return;
    ConstraintEntry& entry = Nutrient(k);
    if (col == 0) {
        entry.Selected = grid.CellChecked(row, 0) == CheckChecked ? 1 : 0;
        if (k == 4 || k == 5) {
            // One of the two is always selected.
            const int other = k == 4 ? 5 : 4;
            // For entries 4 and 5 row and entry number agree, so one number serves both the record
            // and the check box. Unchecking 4 therefore selects 5, and the reverse.
            Nutrient(other).Selected = entry.Selected == 1 ? 0 : 1;
            grid.SetCellChecked(other, 0, other, 0, entry.Selected == 1 ? CheckUnchecked : CheckChecked);
        }
        // The twin entry is changed in the records alone; the other tab's table shows it when it
        // is next built.
        if (k == 13) MinVit(2).Selected = entry.Selected;
    } else if (col == kMinCol || col == kMaxCol) {
        const float fraction = CellNumber(grid, row, col) / 100.0f;
        // A pointer to the member picks the bound once, so that the entry and its twin are sure to
        // receive the same one.
        float ConstraintEntry::*bound =
            col == kMinCol ? &ConstraintEntry::MinPercent : &ConstraintEntry::MaxPercent;
        entry.*bound = fraction;
        if (k == 13) MinVit(2).*bound = fraction;
    }
}

void StoreMinVitConstraintCell(const Grid& grid, int row, int col) {
    // Keeps out the heading row and any row beyond the last entry, which would index outside the
    // array.
    if (row < 1 || row >= kMinVitRows) return;
    ConstraintEntry& entry = MinVit(row);
    if (col == 0) {
        entry.Selected = grid.CellChecked(row, 0) == CheckChecked ? 1 : 0;
        // The other direction of the link to nutrient entry 13, again in the records alone.
        if (row == 2) Nutrient(13).Selected = entry.Selected;
    } else if (col == kMinCol || col == kMaxCol) {
        const float fraction = CellNumber(grid, row, col) / 100.0f;
        float ConstraintEntry::*bound =
            col == kMinCol ? &ConstraintEntry::MinPercent : &ConstraintEntry::MaxPercent;
        entry.*bound = fraction;
        if (row == 2) Nutrient(13).*bound = fraction;
    }
}

void StoreIngredientLimitCell(const Grid& grid, int row, int col) {
    FeedBank& ration = g::RationBank;
    if (row < 1 || row > ration.NumberFeeds) return;
    FeedValues& feed = ration.Values(row);
    if (col == 0) {
        feed.Selected = grid.CellChecked(row, 0) == CheckChecked ? 1 : 0;
    } else if (col == 1) {
        const float price = CellNumber(grid, row, col);
        feed.UnitPrice = IsMetric() ? price : price * kPricePerKg;
        // Only a price counts as a change to the ration and its feed; the selection and the limits
        // are stored without marking either.
        ration.Changed = kYes;
        ration.FeedChanged = kYes;
        ration.Feeds(row).Changed = kYes;
        ration.Feeds(row).OfferWaiting = true;
    } else if (col == kMinCol || col == kMaxCol) {
        // Converted with the feed's dry matter as it is now. A cell that holds no number is read
        // as 0 and stores a limit of 0.
        const float amount = StoredAmount(CellNumber(grid, row, col), feed.DryMatter);
        (col == kMinCol ? feed.MinAmt : feed.MaxAmt) = amount;
    }
}

void StoreParameterCell(const Grid& grid, int col) {
    if (col < 0 || col >= kParameterCount) return;
    const std::string& text = grid.TextMatrix(1, col);
    // Unlike the constraint cells, text that is not a number leaves the parameter at its former
    // value instead of setting it to 0.
    if (IsNumeric(text)) ParameterOfColumn(col) = ParseNumber(text);
}
