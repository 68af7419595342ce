// The in-process ingredient clipboard: feeds move between the grids of the program through this
// text of the program's own, never through the system clipboard.
//
// The text: the source window's letter ("r" ration, "c" feedbank and mix window, "t" tables window,
// "d" mix dialog) run together with the source grid's Tag, TAB, the row count, then for each row
// CR, the trimmed feed name, TAB, the amount text and TAB, the feed index (the hidden column 0 when
// column 0 is hidden, else the grid row). It names feeds by position, so a paste checks every row
// against its source record before using it (paste_ingredients.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid.h"

namespace g {
// The rows of the last cut, copy or drag; "" at start.
extern std::string DragBuffer;
}  // namespace g

// The clipboard's part of ResetGlobals: empty.
void ResetIngredientClipboard();

// The selection of the grid as clipboard text, without the source letter: the grid's Tag, TAB, the
// number of rows, and the rows in selection order. When more than one row is selected, a selected
// row that is not painted selected across its cells is deselected first (only painted rows count);
// a single selected row stays whatever its colour. No selection gives the Tag, TAB and "0". The
// amount text is the cell right of the name for the ration grid (Tag "0"), "0.000" for any other.
std::string CopySelectionToClipboardText(Grid& grid);

// The source letter of a window key: "r" for "ration", "c" for "copyfeed", "t" for "tab", "d" for
// "dialog" (the key's first letter).
std::string ClipboardLetter(const std::string& windowKey);

// The dispatcher's "cut" and "copy": DragBuffer becomes the letter of the window key followed by
// the text of the grid's selection. Both build the same text; the key the dispatcher leaves in
// g::LastCommand ("cut") tells a later paste to move these rows.
void CopyIngredientsToClipboard(Grid& grid, const std::string& windowKey);

// Whether DragBuffer still holds the rows the last cut or copy put there (no drag or other writer
// has replaced them since): only then does a paste after "cut" move them.
bool ClipboardHoldsEditCommandRows();

// Whether DragBuffer holds rows of the batch-mix or feeding sheet ("tbat", "tfee"): the ration
// window refuses to take them and turns its paste off while it does.
bool ClipboardHoldsSheetRows();

// The 200-feed rule a paste applies before it copies k feeds into a record of numberFeeds feeds
// (ration: true for the ration, false for a feedbank or mix). Answers how many of the k fit. When
// not all fit, it shows the first line (message 21 for the ration, 22 for a feedbank or mix), CR LF,
// then "<e>" and message 19 for e > 1 rows that do not fit, else message 20, with an OK button and
// no icon, titled title 20 (ration) or 22. The ration window's Insert asks it for 1 feed first.
int16_t ApplyFeedCapacityRule(int16_t k, int32_t numberFeeds, bool ration);

// ----- The grids' drag handlers: plain functions, so tests drive them without a real drag.

// The start of a drag from a grid of the window: allowed effects copy and move (3) and DragBuffer
// set to the window's letter and the selection's text; for the ration and tables windows only while a
// row is selected (otherwise nothing starts: effects 0, the buffer unchanged).
void StartIngredientDrag(Grid& grid, const std::string& windowKey, int& allowedEffects);

// A drop on the grid of the window, at the row under the mouse (grid.MouseRow()). Rows of a sheet
// dropped on the ration grid are refused (effect none, answer 2); rows of this window dropped back
// on the grid's current row do nothing (answer 2). Otherwise the current row becomes the mouse row
// and PasteIngredients(windowKey, "drop") answers; the effect is none unless it answered 1.
int16_t DropIngredients(Grid& grid, const std::string& windowKey, int& effect);

// Installs the two handlers above as the grid's OLEStartDrag and OLEDragDrop, with manual dropping
// on; afterDrop (if any) runs with the paste's answer after every drop that reached the paste.
void InstallIngredientDragHandlers(Grid& grid, const std::string& windowKey,
                                   std::function<void(int16_t result)> afterDrop = {});

// ----- Reading the text back.

struct ClipboardRow {
    std::string Name;    // trimmed
    std::string Amount;  // as written, never read
    int32_t Index = 0;   // the feed index; 0 when the field is not a whole number
};

struct ClipboardText {
    bool Valid = false;  // a letter, a Tag and TAB, a row count that is a whole number
    char Letter = 0;
    std::string Tag;
    int32_t Count = 0;               // the row count as written
    std::string RowsText;            // everything after the first CR
    std::vector<ClipboardRow> Rows;  // the rows present, at most Count of them
};

// Splits a clipboard text (with its letter) into its pieces.
ClipboardText ParseClipboardText(const std::string& text);
// The rows of a rows text (everything after the first CR), at most k of them.
std::vector<ClipboardRow> ParseClipboardRows(const std::string& rowsText, int32_t k);
