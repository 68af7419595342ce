// The events of the two working sheets in the results view, without the window: which cells of the
// head grid's settings row open an editor, the check of a typed setting, storing a setting that the
// user changed, and the drag text of the sheet's rows. The tables form calls these from its grid
// events and rebuilds the sheet itself.
#pragma once

#include <string>

#include "platform/grid.h"
#include "records/records.h"

// "batchmix" or "feeding".
bool IsSheetTab(const std::string& tabKey);

// The sheet of a tab key, nullptr for any other key.
BatchSheet* SheetOfTab(const std::string& tabKey);

// Whether an edit may begin in head-grid cell (row, col) of a sheet, and the list its editor gets:
// only the settings row (row 1) edits; in the feeding sheet the basis (column 0, a list of the two
// basis texts) and the five numbers, in the batch-mix sheet the total (column 3). Headings, the
// batch-mix label and the view check cells (the head grid's click sets those) open no editor.
struct SheetSettingEdit {
    bool Allowed = false;
    std::string ComboList;
};
SheetSettingEdit SheetSettingEditRule(const Grid& head, const std::string& tabKey, int row, int col,
                                      const std::string& perHead, const std::string& byTotal);

// The check of a text typed into a settings cell. Refused: Message is the text to show and the
// editor stays open; a text that is not a finite single shows notANumber (tooLarge when it is too
// large). Otherwise each setting is held against the sheet's others (FeedingSettingsMessage; the
// batch mix's total must be above 0). Accepted: Text is what the cell is to show, with as many
// decimals as it showed before (the total as typed).
struct TypedSetting {
    std::string Message;
    std::string Text;
    bool Accepted() const { return Message.empty(); }
};
TypedSetting ValidateSheetSetting(const Grid& head, const std::string& tabKey, int col, const std::string& typed,
                                  const std::string& notANumber, const std::string& tooLarge);

// Stores the text of settings cell col into the sheet when the user changed it (text differs from
// before, the cell's text when the edit began): feeding 0 RptBy, 1 NumCows, 2 Percent, 3 TotAmt,
// 4 Step, 5 NumSteps; batch mix 3 TotAmt, while the sheet has entries. The whole numbers round
// halves to the even neighbour; a total is typed in the session's units and kept in kilograms.
// Answers true when something was stored; the caller marks the session changed and rebuilds.
bool StoreSheetSetting(const std::string& tabKey, int col, const std::string& text, const std::string& before);
