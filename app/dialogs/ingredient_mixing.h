// Mixing the selected lines of the ration or of a feedbank or mix into one ingredient mix, and
// turning ingredient-mix lines back into their ingredients: the work of the dialog window's Mix
// Ingredients and UnMix Ingredients views, which call these on OK. Each step is first done on
// copies; the records, IngMixBanks and the working database change only once every step has
// succeeded, and then together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lines to work on: the record the left-hand window shows and the lines chosen in its grid.
struct IngredientSelection {
    int16_t FBIndx = 0;     // 0 the ration, else the record's position in Feedbanks
    std::vector<int> Rows;  // the lines' positions in the record; positions beyond its lines are passed over
};

// The selection of the loaded left-hand window of that key ("ration" or "copyfeed"): its grid's
// Tag names the record, and each selected row the line of the feed it was drawn for, wherever that
// feed stands now (a feed that has left the record is passed over). No such window, or a Tag that
// names no record: no rows.
IngredientSelection SelectedIngredients(const std::string& formKey);

// The dialog window's texts (tblForms, tblLabels, tblMessages and tblHeadings rows of this index).
inline constexpr int16_t kDialogFrmIndx = 21;

enum class MixNameCheck { Empty, Unstorable, InUse, Free };

// The name typed for a new ingredient mix, trimmed in place (TrimName). Unstorable, after the
// dialog's message 7, when it holds what a saved file cannot keep (CheckName: a tab, a line break
// or another control character, a sign outside the files' code page, bytes that are not UTF-8);
// Empty when nothing but white space is left, after message 7 when white space was typed (an empty
// cell says nothing); InUse, after the dialog's message 2, when an
// ingredient mix of any owner already has that name (trimmed, in any case), since the look-ups by
// name would then find either; else Free.
MixNameCheck CheckIngredientMixName(std::string& name);

// Makes the selected lines one ingredient mix of that name (trimmed; CheckIngredientMixName has
// accepted it), owned by the record: the mix keeps a copy of each line (a feed of its own,
// TakeFeedIn) with its share of the lines' total amount, and the record gets one line in place of
// the first selected one, computed as one feed (MixFeeds) with the lines' total amount, limits and
// shares (Percent). Ingredient mixes that stood behind mixed lines now belong to the new one. Then
// the record is stored and shown again, the ration recalculated (its batch-mix and feeding sheets
// emptied), the session marked changed, "resize" broadcast and the unmix command enabled. Refused
// with a message: a library record (the deletion's own message) and no selected line (message 5). A
// failure shows its box and changes nothing. True when the mix was made.
bool MixSelectedIngredients(const IngredientSelection& selection, const std::string& name);

// Replaces each selected line that stands for an ingredient mix of the record (the first of that
// name, trimmed, case counting, owned by it) by the mix's lines in place, each a feed of its own
// (TakeFeedIn) with its share of the line's amount and of its Percent; those ingredient mixes are
// removed, and the ones they held go back to the record. Lines below move down, every line's rowID
// is its position; the record is marked changed, stored and shown again, the ration recalculated
// (its sheets stay) and the session marked changed; "resize" is broadcast. No selected line or no
// ingredient mix at all: message 5. No selected line that stands for a mix: nothing changes. A
// failure shows its box and changes nothing. True when lines were unmixed.
bool UnmixSelectedIngredients(const IngredientSelection& selection);
