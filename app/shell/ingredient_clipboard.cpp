/*
 * Writes the selected feeds of a grid as one text and reads such a text back into rows. Cut, copy
 * and the start of a drag all fill DragBuffer through CopyIngredientsToClipboard; a drop checks
 * the buffer's first letters and the row under the mouse before it hands over to PasteIngredients.
 * The writer and the parsers have to keep the same layout: a CR before each row and two TABs
 * inside it. ApplyFeedCapacityRule stands apart and only limits how many rows a record can take.
 */
#include "shell/ingredient_clipboard.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "records/records.h"
#include "shell/paste_ingredients.h"
#include "store/dictionary.h"

namespace g {
std::string DragBuffer;
}  // namespace g

namespace {
// The text the last cut or copy wrote: a paste after "cut" moves only while the buffer still holds
// it.
std::string editCommandRows;
}  // namespace

void ResetIngredientClipboard() {
    g::DragBuffer.clear();
    editCommandRows.clear();
}

namespace {

constexpr char kTab = '\t';
constexpr char kCR = '\r';

// A whole number of decimal digits only (no sign, no blank), as the text writes counts and indexes.
bool ReadWholeNumber(const std::string& text, int32_t& value) {
    // Nine digits give at most 999999999, which fits an int32_t, so stoi below cannot overflow.
    if (text.empty() || text.size() > 9) return false;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

std::string CopySelectionToClipboardText(Grid& grid) {
    std::vector<int> selected = grid.SelectedRowList();
    if (selected.size() > 1) {
        // The loop walks a copy of the selection, so deselecting rows does not disturb it. The
        // list is read again afterwards because the count written below has to match the rows
        // left.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            if (!grid.IsRowPainted(*it)) grid.SetIsSelected(*it, false);
        selected = grid.SelectedRowList();
    }

    // A hidden column 0 holds the feed's position, which moves the name to column 1 and the amount
    // to column 2. A grid with a single column is read as having its names in column 0.
    const bool positionHidden = grid.Cols() > 1 && grid.ColHidden(0);
    const int nameCol = positionHidden ? 1 : 0;
    const int amountCol = nameCol + 1;
    const bool ration = grid.Tag() == "0";

    std::string text = grid.Tag() + kTab + std::to_string(selected.size());
    for (int row : selected) {
        text += kCR;
        text += TrimBlanks(grid.TextMatrix(row, nameCol));
        text += kTab;
        text += ration && amountCol < grid.Cols() ? grid.TextMatrix(row, amountCol) : std::string("0.000");
        text += kTab;
        text += positionHidden ? grid.TextMatrix(row, 0) : std::to_string(row);
    }
    return text;
}

std::string ClipboardLetter(const std::string& windowKey) {
    return windowKey.empty() ? std::string() : windowKey.substr(0, 1);
}

void CopyIngredientsToClipboard(Grid& grid, const std::string& windowKey) {
    g::DragBuffer = ClipboardLetter(windowKey) + CopySelectionToClipboardText(grid);
    editCommandRows = g::DragBuffer;
}

bool ClipboardHoldsEditCommandRows() {
    // After a reset both texts are empty and equal, so the empty buffer is ruled out first.
    return !g::DragBuffer.empty() && g::DragBuffer == editCommandRows;
}

bool ClipboardHoldsSheetRows() {
    // The letter "t" runs together with the Tag, so "batchmix" gives "tbat" and "feeding" gives
    // "tfee". Searching backwards from position 0 tests the start of the text only.
    return g::DragBuffer.rfind("tbat", 0) == 0 || g::DragBuffer.rfind("tfee", 0) == 0;
}

int16_t ApplyFeedCapacityRule(int16_t k, int32_t numberFeeds, bool ration) {
    if (k + numberFeeds <= kMaxFeeds) return k;
    // An empty message 0 is taken to mean that the texts are not loaded yet.
    if (g::FormMessages(0).empty()) LoadFormMessages();
    // Pasting 5 feeds into a record of 198 leaves an excess of 3 over the limit of 200, and the
    // answer is 2.
    const int32_t excess = k + numberFeeds - kMaxFeeds;
    std::string prompt = g::FormMessages(ration ? 21 : 22) + "\r\n";
    prompt += excess > 1 ? std::to_string(excess) + g::FormMessages(19) : g::FormMessages(20);
    ui::UI().MsgBox(prompt, ui::MsgOKOnly, g::FormTitles(ration ? 20 : 22));
    // The lower bound of 0 keeps a record already over the limit from giving a negative count.
    return static_cast<int16_t>(std::max<int32_t>(0, kMaxFeeds - numberFeeds));
}

void StartIngredientDrag(Grid& grid, const std::string& windowKey, int& allowedEffects) {
    if ((windowKey == winkey::kRation || windowKey == winkey::kTables) && grid.SelectedRows() == 0) {
        allowedEffects = DropEffectNone;
        return;
    }
    allowedEffects = DropEffectCopy | DropEffectMove;
    CopyIngredientsToClipboard(grid, windowKey);
}

int16_t DropIngredients(Grid& grid, const std::string& windowKey, int& effect) {
    const int row = grid.MouseRow();
    if (windowKey == winkey::kRation && ClipboardHoldsSheetRows()) {
        effect = DropEffectNone;
        return 2;
    }
    const std::string letter = ClipboardLetter(windowKey);
    // This has to be tested before SetRow below, which would make the current row equal to the
    // mouse row.
    if (!letter.empty() && g::DragBuffer.rfind(letter, 0) == 0 && row == grid.Row()) {
        effect = DropEffectNone;
        return 2;
    }
    grid.SetMousePointer(PointerDefault);
    // With the mouse outside the rows the current row stays, and the paste still runs.
    if (row >= 0 && row < grid.Rows()) grid.SetRow(row);
    const int16_t result = PasteIngredients(windowKey, "drop");
    // After a 1 the effect is left as the drag offered it.
    if (result != 1) effect = DropEffectNone;
    return result;
}

void InstallIngredientDragHandlers(Grid& grid, const std::string& windowKey,
                                   std::function<void(int16_t result)> afterDrop) {
    grid.SetOLEDropMode(DropManual);
    // The handlers keep their own copy of the key but only a reference to the grid, so the grid
    // must not move or be destroyed while they can still be called.
    grid.OLEStartDrag = [&grid, windowKey](int& allowedEffects) {
        StartIngredientDrag(grid, windowKey, allowedEffects);
    };
    grid.OLEDragDrop = [&grid, windowKey, afterDrop](int& effect, int, int, float, float) {
        const int16_t result = DropIngredients(grid, windowKey, effect);
        if (afterDrop) afterDrop(result);
    };
}

std::vector<ClipboardRow> ParseClipboardRows(const std::string& rowsText, int32_t k) {
    std::vector<ClipboardRow> rows;
    size_t start = 0;
    // start may equal the length, so an empty text or one ending in a CR still yields a last row
    // with an empty name, as long as k allows it.
    while (static_cast<int32_t>(rows.size()) < k && start <= rowsText.size()) {
        size_t end = rowsText.find(kCR, start);
        if (end == std::string::npos) end = rowsText.size();
        const std::string line = rowsText.substr(start, end - start);
        ClipboardRow row;
        const size_t firstTab = line.find(kTab);
        const size_t lastTab = line.rfind(kTab);
        // In "Corn", TAB, "12.5", TAB, "3" the TABs stand at 4 and 9, so the amount is the 4
        // characters from 5 on and the index is 3. The first and last TABs bound the amount, so a
        // further TAB between them would stay part of it.
        if (firstTab != std::string::npos && lastTab != firstTab) {
            row.Name = TrimBlanks(line.substr(0, firstTab));
            row.Amount = line.substr(firstTab + 1, lastTab - firstTab - 1);
            int32_t index = 0;
            if (ReadWholeNumber(line.substr(lastTab + 1), index)) row.Index = index;
        } else {
            // With fewer than two TABs only the name is taken; the amount stays empty and the
            // index 0. Without any TAB the whole line is the name.
            row.Name = TrimBlanks(line.substr(0, firstTab));
        }
        rows.push_back(row);
        if (end == rowsText.size()) break;
        start = end + 1;
    }
    return rows;
}

ClipboardText ParseClipboardText(const std::string& text) {
    ClipboardText parsed;
    if (text.empty()) return parsed;
    parsed.Letter = text[0];
    const size_t tab = text.find(kTab);
    if (tab == std::string::npos) return parsed;
    // For a text starting "r0", TAB, "2" the TAB is at 2, so the letter is "r", the Tag "0" and
    // the count 2.
    parsed.Tag = text.substr(1, tab - 1);
    const size_t cr = text.find(kCR, tab);
    const std::string count =
        text.substr(tab + 1, cr == std::string::npos ? std::string::npos : cr - tab - 1);
    // On a bad count the Letter and Tag are already filled in, so a caller has to test Valid and
    // not those.
    if (!ReadWholeNumber(count, parsed.Count)) return parsed;
    parsed.Valid = true;
    if (cr != std::string::npos) {
        parsed.RowsText = text.substr(cr + 1);
        // Count stays as written even when fewer rows follow, so loops over the rows have to go by
        // the size of Rows.
        parsed.Rows = ParseClipboardRows(parsed.RowsText, parsed.Count);
    }
    return parsed;
}
