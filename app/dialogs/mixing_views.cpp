#include "dialogs/mixing_views.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/ingredient_mixing.h"
#include "model/ingredient_mix.h"
#include "platform/grid_kit.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/panes_and_menus.h"

namespace {

// The instructions in one column: bold, fixed, each with its hint, wrapped to the window's width.
void ShowInstructions(DialogForm& form, Grid& grid, int rows, int lastLabel) {
    grid.SetCols(1);
    grid.SetRows(rows);
    grid.SetFixedCols(0);
    grid.SetFixedRows(rows == lastLabel ? rows : rows - 1);
    for (int r = 0; r < lastLabel; ++r) {
        grid.SetTextMatrix(r, 0, form.DialogLabels(r + 1));
        grid.SetCellData(r, 0, form.DialogHints(r + 1));
    }
    grid.SetCellFontBold(0, 0, grid.FixedRows() - 1, 0, true);
    grid.SetColAlignment(0, AlignLeftCenter);
    grid.SetWordWrap(true);
    grid.SetExtendLastCol(true);
    grid.SetScrollBars(ScrollBarsVertical);
}

// The new line would bear the name beside a line of the list that is not among those mixed: the
// files tie the new ingredient mix to its line by name alone, so the other line would take it.
std::optional<MessageText> NameBorneInTheList(const IngredientSelection& selection, const std::string& name) {
    if (selection.FBIndx < 0 || selection.FBIndx > g::Feedbanks.UBound()) return std::nullopt;
    const FeedBank& owner = selection.FBIndx == 0 ? g::RationBank : g::Feedbanks(selection.FBIndx);
    std::vector<int> mixed;
    for (int row : selection.Rows)
        if (row >= 1 && row <= owner.NumberFeeds) mixed.push_back(row);
    // Nothing to mix: the mixing says so itself.
    if (mixed.empty()) return std::nullopt;
    return NewLineNameRefusal(owner, name, true, mixed);
}

// The feeds of the mixes unmixed would stand beside a feed of their name in the list (or beside
// each other), one of the two standing for an ingredient mix: the first such feed's refusal.
std::optional<MessageText> UnmixedFeedsClash(const IngredientSelection& selection) {
    if (selection.FBIndx < 0 || selection.FBIndx > g::Feedbanks.UBound()) return std::nullopt;
    const FeedBank& owner = selection.FBIndx == 0 ? g::RationBank : g::Feedbanks(selection.FBIndx);
    const std::vector<int16_t> mixes = IngredientMixesOfFeeds(owner);
    std::vector<int> unmixed;
    std::vector<JoiningLine> joining;
    for (int row : selection.Rows) {
        if (row < 1 || row > owner.NumberFeeds || mixes[size_t(row)] == 0) continue;
        if (std::find(unmixed.begin(), unmixed.end(), row) != unmixed.end()) continue;
        const FeedBank& mix = g::IngMixBanks(mixes[size_t(row)]);
        // The unmixing passes over a line that does not bear its mix's name exactly.
        if (TrimBlanks(mix.Name) != TrimBlanks(owner.Feeds(row).Name)) continue;
        unmixed.push_back(row);
        // The mixes its feeds stand for come back to the list with them.
        const std::vector<int16_t> nested = IngredientMixesOfFeeds(mix);
        for (int j = 1; j <= mix.NumberFeeds; ++j)
            joining.push_back({mix.Feeds(j).Name, nested[size_t(j)] != 0});
    }
    if (const auto name = JoiningLineClash(owner, joining, unmixed))
        return PastedLineNameRefusal(owner, *name);
    return std::nullopt;
}

}  // namespace

void IngredientMixView::Build() {
    Grid& grid = form_.vsgDialog[0];
    ShowInstructions(form_, grid, kNameRow + 1, 4);
    grid.SetTextMatrix(kNameRow, 0, form_.DialogLabels(kNameRow));
    grid.SetCellData(kNameRow, 0, form_.DialogHints(kNameRow));
    ApplyCellFontStyle(winkey::kDialog, grid, kNameRow, 0, kNameRow, 0);
    grid.SetEditable(EditableKbdMouse);
    grid.SetTag("ingmix");
    AutoSizeGrid(grid);
    form_.LayOutAgain();
    grid.Select(kNameRow, 0);
}

void IngredientMixView::BeforeEdit(int row, int, bool& cancel) {
    if (row != kNameRow) cancel = true;
}

DialogApplied IngredientMixView::Apply(bool) {
    std::string name = form_.vsgDialog[0].TextMatrix(kNameRow, 0);
    if (CheckIngredientMixName(name) != MixNameCheck::Free) return {true, ""};
    const IngredientSelection selection = SelectedIngredients(g::MainPanes().ChildOnLeft);
    if (const auto refusal = NameBorneInTheList(selection, name)) {
        ui::UI().MsgBox(refusal->Msg, ui::MsgExclamation, refusal->Title);
        return {true, ""};
    }
    MixSelectedIngredients(selection, name);
    return {false, cmdkey::kReports};
}

void UnmixView::Build() {
    Grid& grid = form_.vsgDialog[0];
    ShowInstructions(form_, grid, 3, 3);
    grid.SetCellFontSize(0, 0, 2, 0, static_cast<float>(g::Prefs.FontSize()));
    grid.SetHighLight(HighlightNever);
    grid.SetTag("unmix");
    AutoSizeGrid(grid);
    form_.LayOutAgain();
}

DialogApplied UnmixView::Apply(bool) {
    const IngredientSelection selection = SelectedIngredients(g::MainPanes().ChildOnLeft);
    if (const auto refusal = UnmixedFeedsClash(selection)) {
        ui::UI().MsgBox(refusal->Msg, ui::MsgExclamation, refusal->Title);
        return {true, ""};
    }
    UnmixSelectedIngredients(selection);
    return {false, cmdkey::kReports};
}
