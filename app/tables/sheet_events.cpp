/*
 * Holds the rules for the settings typed above the batch mix and feeding sheets: which cells take
 * an edit, whether a text is acceptable, and how it is stored. The three steps are meant to run in
 * that order, as storing parses the text without checking it again. All of them work on the global
 * sheets and on one set of column numbers for the settings row. Totals are kept in kilograms
 * whatever unit they are typed in.
 */
#include "tables/sheet_events.h"

#include <cmath>

#include "platform/numbers.h"
#include "records/globals.h"
#include "records/keys.h"
#include "reports/diet_sheets.h"
#include "tables/constants_view.h"

namespace {

// The settings row of the head grid, and the feeding sheet's columns of it.
constexpr int kSettingsRow = 1;
constexpr int kBasisCol = 0, kCowsCol = 1, kPercentCol = 2, kTotalCol = 3, kStepCol = 4, kStepsCol = 5;
// A pound in kilograms, as the sheets convert a typed total.
constexpr double kKgPerPound = 0.45351472;

int16_t WholeSetting(float value) {
    return static_cast<int16_t>(std::nearbyint(value));
}

}  // namespace

bool IsSheetTab(const std::string& tabKey) {
    return tabKey == "batchmix" || tabKey == "feeding";
}

BatchSheet* SheetOfTab(const std::string& tabKey) {
    if (tabKey == "batchmix") return &g::BatchMixSheet;
    if (tabKey == "feeding") return &g::FeedingSheet;
    return nullptr;
}

SheetSettingEdit SheetSettingEditRule(const Grid& head, const std::string& tabKey, int row, int col,
                                      const std::string& perHead, const std::string& byTotal) {
    SheetSettingEdit edit;
    if (row != kSettingsRow || col < 0 || row >= head.Rows() || col >= head.Cols()) return edit;
    // A cell with a check box chooses a view and is never typed in, even in the settings row.
    if (head.CellChecked(row, col) != CheckNone) return edit;
    if (tabKey == "feeding" && col == kBasisCol) {
        edit.Allowed = true;
        edit.ComboList = perHead + "|" + byTotal;
    } else if (tabKey == "feeding") {
        edit.Allowed = col >= kCowsCol && col <= kStepsCol;
    } else if (tabKey == "batchmix") {
        edit.Allowed = col == kTotalCol;
    }
    return edit;
}

TypedSetting ValidateSheetSetting(const Grid& head, const std::string& tabKey, int col, const std::string& typed,
                                  const std::string& notANumber, const std::string& tooLarge) {
    TypedSetting result;
    result.Text = typed;
    // The basis is picked from the combo list, so there is no number to check.
    if (tabKey == "feeding" && col == kBasisCol) return result;
    float value = 0;
    if (const int message = ReadTypedNumber(typed, value); message >= 0) {
        result.Message = message == kConstantsMsgTooLarge ? tooLarge : notANumber;
        return result;
    }
    // Checked as it will be kept: rounded to the cell's decimals, a total in pounds as kilograms.
    std::string kept = typed;
    // The mask comes from the text the cell still shows. The rounded text is read back into value,
    // so the rules below judge the number that will be stored, not the one typed.
    if (col != kTotalCol) {
        kept = FormatNumber(value, MakeNumberMask(head.TextMatrix(kSettingsRow, col)));
        if (const int message = ReadTypedNumber(kept, value); message >= 0) {
            result.Message = message == kConstantsMsgTooLarge ? tooLarge : notANumber;
            return result;
        }
    } else if (g::CurrentSession.Metric != kYes && static_cast<float>(double(value) * kKgPerPound) == 0) {
        value = 0;
    }
    const BatchSheet& sheet = tabKey == "feeding" ? g::FeedingSheet : g::BatchMixSheet;
    if (tabKey == "feeding") {
        double cows = sheet.NumCows, percent = sheet.Percent, total = sheet.TotAmt, step = sheet.Step,
               steps = sheet.NumSteps;
        // Each setting is held against the others as they stand, the typed one in its place.
        if (col == kCowsCol) cows = value;
        if (col == kPercentCol) percent = value;
        if (col == kTotalCol) total = value;
        if (col == kStepCol) step = value;
        if (col == kStepsCol) steps = value;
        result.Message = FeedingSettingsMessage(sheet.RptBy, cows, percent, total, step, steps);
    } else {
        // The batch's total obeys the rule of the feeding sheet's total.
        result.Message = FeedingSettingsMessage("", 1, 1, value, 1, 1);
    }
    if (result.Accepted()) result.Text = kept;
    return result;
}

// Returns true only when the sheet was written. Unchanged text is turned away first, so a stored
// total is not replaced by its rounded display. The batch mix takes no total while it has no
// entries.
bool StoreSheetSetting(const std::string& tabKey, int col, const std::string& text, const std::string& before) {
    if (text == before) return false;
    if (tabKey == "feeding" && col == kBasisCol) {
        g::FeedingSheet.RptBy = text;
        return true;
    }
    BatchSheet* sheet = SheetOfTab(tabKey);
    if (!sheet || (tabKey == "batchmix" && (col != kTotalCol || sheet->Count <= 0))) return false;
    const float value = ParseSingle(text);
    switch (col) {
        case kCowsCol:
            sheet->NumCows = WholeSetting(value);
            break;
        case kPercentCol:
            sheet->Percent = value;
            break;
        case kTotalCol:
            // In imperial units a typed 100 is stored as 45.351472.
            sheet->TotAmt =
                g::CurrentSession.Metric == kYes ? value : static_cast<float>(double(value) * kKgPerPound);
            break;
        case kStepCol:
            sheet->Step = WholeSetting(value);
            break;
        case kStepsCol:
            sheet->NumSteps = WholeSetting(value);
            break;
        default:
            return false;
    }
    return true;
}
