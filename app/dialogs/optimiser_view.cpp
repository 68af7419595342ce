/*
 * Runs the optimiser's constraint tabs in the dialog: it builds the current tab's table into the
 * main grid, checks typed cells and writes accepted ones straight into g::OptimizerSettings and
 * g::RationBank. ValidateEdit rewrites or refuses the text first, and AfterEdit then stores what
 * the grid holds. Because the records change during editing, settings_ and limits_ remember the
 * constraint and limit edits so that Discard can put them back, while price and parameter edits
 * only raise flags and stay. Apply checks the three tabs and then the parameters before it saves,
 * recalculates and optimises.
 */
#include "dialogs/optimiser_view.h"

#include <algorithm>
#include <iterator>

#include "dialogs/dialog_form.h"
#include "model/feed_lists.h"
#include "model/optimisation.h"
#include "model/own_feed_edits.h"
#include "platform/ui_services.h"
#include "platform/wait_cursor.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/window_registry.h"
#include "store/feed_library_records.h"
#include "store/feed_queries.h"
#include "store/optimizer_records.h"

namespace {

// Indexes into form_.vsgDialog. Grid 1 lies between these two and is kept hidden by Build and
// BuildTab.
constexpr int kMainGrid = 0;
constexpr int kParameterGrid = 2;
constexpr const char* kTabOrder[] = {optab::kNutrients, optab::kMinVit, optab::kIngredients};

// The tab the OK's check goes on to after a key.
std::string NextTab(const std::string& key) {
    // The keys form a ring, so three steps from any tab visit each one once: from minvit the order
    // is minvit, ingredients, nutrients.
    if (key == optab::kNutrients) return optab::kMinVit;
    if (key == optab::kMinVit) return optab::kIngredients;
    return optab::kNutrients;
}

}  // namespace

Grid& OptimiserView::Main() {
    return form_.vsgDialog[kMainGrid];
}

// Positions count from 1, so 0 is free to mean that no tab has the key.
int OptimiserView::PositionOf(const std::string& key) const {
    for (size_t i = 0; i < form_.Tabs.size(); ++i)
        if (form_.Tabs[i].Key == key) return static_cast<int>(i) + 1;
    return 0;
}

int OptimiserView::OpeningTab() const {
    // The recorded value is a tab's position, but for 0, which stands for the ingredients' 3.
    switch (g::OptimizerSettings.bNutrientsNL) {
        case 0:
        case 3:
            return PositionOf(optab::kIngredients);
        case 2:
            return PositionOf(optab::kMinVit);
        // 1 is the nutrients tab; any other unexpected value opens it too.
        default:
            return PositionOf(optab::kNutrients);
    }
}

void OptimiserView::Build() {
    form_.vsgDialog[1].SetVisible(false);
    BuildOptimiserParameterGrid(form_.vsgDialog[kParameterGrid], Texts());
    Main().SetTag("constraints");
}

// Returns false to refuse the change. An empty previous key means there is no table to check yet.
// PassTabKey() already names the new tab here, which is why the old key has to be passed in.
bool OptimiserView::TabChanged(const std::string& previous) {
    if (!previous.empty() && CheckConstraintBounds(previous) == kNo) {
        // The grid still shows the previous tab's table: mark where, say why, stay.
        HighlightConstraintConflicts(Main(), previous);
        form_.ShowMessage(kDialogMsgBounds, ui::MsgOKOnly);
        return false;
    }
    BuildTab(form_.PassTabKey());
    return true;
}

void OptimiserView::BuildTab(const std::string& key) {
    Grid& grid = Main();
    const OptimiserTexts texts = Texts();
    const bool parameters = key != optab::kIngredients;
    // The tab in use is recorded with the constraints: a Cancel after edits puts it back too.
    WriteSettings([&] {
        // Ingredients is written as 0, not as its position 3; OpeningTab accepts both.
        g::OptimizerSettings.bNutrientsNL = key == optab::kNutrients ? 1 : key == optab::kMinVit ? 2 : 0;
    });
    if (key == optab::kNutrients)
        BuildNutrientConstraintGrid(grid, texts, TableUse::Window);
    else if (key == optab::kMinVit)
        BuildMinVitConstraintGrid(grid, texts, TableUse::Window);
    else
        BuildIngredientLimitGrid(grid, texts, TableUse::Window);
    form_.vsgDialog[1].SetVisible(false);
    form_.vsgDialog[kParameterGrid].SetVisible(parameters);
    form_.ParameterGridVisible = parameters;
    form_.LayOutAgain();
    if (IsDialogFormOpen() == kNo) grid.SetFocus();
    // A ration without feeds leaves only the heading row, and then there is no row 1 to select.
    if (grid.Rows() > 1) grid.Select(1, key == optab::kIngredients ? 1 : 0);
}

// ----- Editing ----------------------------------------------------------------------------------------

void OptimiserView::BeforeEdit(int row, int col, bool&) {
    Grid& grid = Main();
    // The list is set for every cell, empty for ordinary ones, so that a choice cell's list
    // doesn't carry over to the next cell edited. EditTextChanged compares the chosen text with
    // these same labels, so the two must stay in step.
    std::string list;
    if (form_.PassTabKey() == optab::kNutrients && col == 2) {
        const OptimiserTexts& t = OptimiserTextsOf(form_);
        if (row == nutrientrows::kChoice) list = t.Labels(6) + "|" + t.Labels(7);
        if (row == nutrientrows::kChoice + 1) list = t.Labels(9) + "|" + t.Labels(10);
    }
    grid.SetComboList(list);
}

void OptimiserView::Refuse(Grid& grid, int message) {
    form_.ShowMessage(message, ui::MsgExclamation);
    grid.CancelEdit();
}

void OptimiserView::ValidateEdit(int index, int row, int col, bool&) {
    Grid& grid = form_.vsgDialog[static_cast<size_t>(index)];
    std::string text = grid.EditText();
    EditVerdict verdict = EditVerdict::Accepted;
    if (index == kMainGrid) {
        if (col == 0) {
            // The check box is the edit; the name stays as it is.
            grid.SetEditText(grid.TextMatrix(row, col));
            return;
        }
        // The cell still holds its text from before the edit, and that sets the decimals: with
        // 12.50 shown, a typed 13 becomes 13.00.
        verdict = CheckConstraintEdit(form_.PassTabKey(), row, col, grid.TextMatrix(row, col), text);
    } else if (index == kParameterGrid) {
        verdict = CheckParameterEdit(col, text);
    }
    switch (verdict) {
        case EditVerdict::Accepted:
            if (text != grid.EditText()) grid.SetEditText(text);
            break;
        case EditVerdict::NotANumber:
            Refuse(grid, kDialogMsgNotANumber);
            break;
        case EditVerdict::TooLarge:
            Refuse(grid, kDialogMsgTooLarge);
            break;
        case EditVerdict::OutOfRange:
            Refuse(grid, kDialogMsgParameterRange);
            break;
    }
}

void OptimiserView::AfterEdit(int row, int col) {
    const std::string key = form_.PassTabKey();
    Grid& grid = Main();
    if (key == optab::kIngredients) {
        FeedBank& ration = g::RationBank;
        // Row k is feed k; the heading and rows past the last feed have no record to store into.
        if (row < 1 || row > ration.NumberFeeds) return;
        const FeedValues before = ration.Values(row);
        StoreIngredientLimitCell(grid, row, col);
        if (col == 1) {
            // A changed price survives Cancel, so it is flagged here instead of being recorded in
            // limits_.
            if (ration.Values(row).UnitPrice != before.UnitPrice) keptEdits_ = keptPrice_ = true;
        } else {
            // Keyed by the feed's identity, not its row, because the ration window can delete
            // feeds while this edit is pending.
            limits_[ration.Feeds(row).Identity].Took(before, ration.Values(row));
        }
    } else if (key == optab::kMinVit) {
        WriteSettings([&] { StoreMinVitConstraintCell(grid, row, col); });
    } else if (!(col == 2 && (row == nutrientrows::kChoice || row == nutrientrows::kChoice + 1))) {
        WriteSettings([&] { StoreNutrientConstraintCell(grid, row, col); });
    }
}

void OptimiserView::AfterParameterEdit(int col) {
    if (col < 0 || col >= kParameterCount) return;
    // Copied before the store, since ParameterOfColumn returns a reference to the live value.
    const double before = ParameterOfColumn(col);
    StoreParameterCell(form_.vsgDialog[kParameterGrid], col);
    if (ParameterOfColumn(col) != before) keptEdits_ = true;
}

// Stores a choice as soon as it is picked, before the edit ends, so that rows 17 and 18 follow at
// once. A text matching neither label changes nothing.
void OptimiserView::EditTextChanged() {
    Grid& grid = Main();
    if (form_.PassTabKey() != optab::kNutrients || !grid.IsEditing() || grid.EditCol() != 2) return;
    const OptimiserTexts texts = Texts();
    const std::string& choice = grid.EditText();
    OptimizerSettings& s = g::OptimizerSettings;
    if (grid.EditRow() == nutrientrows::kChoice) {
        WriteSettings([&] {
            if (choice == texts.Labels(6)) s.bAmountAA = 0;
            if (choice == texts.Labels(7)) s.bAmountAA = 1;
        });
        ColourConstraintCells(grid, optab::kNutrients);
        ShowLinkedNutrientRows(grid, texts);
    } else if (grid.EditRow() == nutrientrows::kChoice + 1) {
        WriteSettings([&] {
            if (choice == texts.Labels(9)) s.Ratio = 1;
            if (choice == texts.Labels(10)) s.Ratio = 3;
        });
        // The reference affects only amounts; in percentage mode rows 17 and 18 stay the same.
        if (s.bAmountAA == 1) ShowLinkedNutrientRows(grid, texts);
    }
}

void OptimiserView::CurrentCellMoved() {
    Grid& grid = Main();
    const int row = grid.Row();
    if (form_.PassTabKey() != optab::kNutrients || grid.IsEditing() || g::OptimizerSettings.bAmountAA != 0)
        return;
    // The row count confirms that the grid really holds the nutrient table, as the tab key can
    // change before the table is rebuilt.
    if ((row == nutrientrows::kChoice || row == nutrientrows::kChoice + 1) && grid.Col() == 2 &&
        grid.Rows() == nutrientrows::kRows)
        grid.EditCell(row, 2);
}

// ----- OK and Cancel ------------------------------------------------------------------------------------

DialogApplied OptimiserView::Apply(bool fromPrompt) {
    const std::string shown = form_.PassTabKey();
    std::string key = shown;
    // Starts with the shown tab, so a conflict there is reported without switching tabs.
    for (size_t step = 0; step < std::size(kTabOrder); ++step, key = NextTab(key)) {
        if (CheckConstraintBounds(key) == kYes) continue;
        // The conflict is shown on its own tab's table.
        if (key != shown) form_.TabClick(PositionOf(key));
        if (form_.PassTabKey() == key) HighlightConstraintConflicts(Main(), key);
        form_.ShowMessage(kDialogMsgBounds, ui::MsgOKOnly);
        return {true, ""};
    }
    const int parameter = ParameterOutOfRange();
    if (parameter >= 0) {
        form_.ShowMessage(kDialogMsgParameterRange, ui::MsgExclamation);
        Grid& parameters = form_.vsgDialog[kParameterGrid];
        // The parameter grid is hidden on the ingredients tab; the message then appears without a
        // cell being selected.
        if (parameters.Visible() && parameters.Rows() > 1) parameters.Select(1, parameter);
        return {true, ""};
    }
    // Nothing is saved until all the checks above have passed.
    SaveNLConstraints();
    SaveMVConstraints();
    SaveRationFeedLimits();
    SpreadFeedEdit(g::RationBank, 0, kYes);
    ReCalcRation();
    SaveFeedBank(g::RationBank);
    g::CurrentSession.SessionChanged = kYes;
    // The edits now belong to the session, so a later Discard must not undo them. Clearing comes
    // after ReCalcRation because its refresh can rebuild the tab and record another settings
    // write.
    keptEdits_ = keptPrice_ = false;
    settings_.Clear();
    limits_.clear();
    // From a prompt the edits are saved and the reports follow, without an optimisation.
    if (fromPrompt) return {false, cmdkey::kReports};
    const ui::WaitCursor busy;
    const int16_t outcome = PrepareToOptimize(form_.PassViewKey(), kOptimiseMode);
    return {false, outcome == kYes ? cmdkey::kReports : ""};
}

void OptimiserView::Discard() {
    if (!form_.ViewChanged()) {
        settings_.Clear();
        limits_.clear();
        return;
    }
    // Prices and parameters are not put back: what they kept is the session's to save, and the
    // results and a print follow the prices the ration holds. The calculation comes first: the
    // refresh it sends redraws this window's tab, which sets the tab in use, and the put-back below
    // puts that right.
    if (keptPrice_) ReCalcRation();
    PutOwnEditsBack();
    if (keptEdits_) g::CurrentSession.SessionChanged = kYes;
    keptEdits_ = keptPrice_ = false;
}

// Settings changes that Cancel must undo have to go through here, as only the difference made by
// write() is recorded. StoreParameterCell is called outside it, which is why parameters stay.
void OptimiserView::WriteSettings(const std::function<void()>& write) {
    const ::OptimizerSettings before = g::OptimizerSettings;
    write();
    settings_.Took(before, g::OptimizerSettings);
}

void OptimiserView::PutOwnEditsBack() {
    if (!settings_.Empty()) {
        settings_.PutBack(g::OptimizerSettings);
        // A session that has stored no constraints yet has none in the working database to agree with.
        if (g::CurrentSession.NLConstraintsID != 0) {
            SaveNLConstraints();
            SaveMVConstraints();
        }
    }
    bool limits = false;
    for (const auto& [identity, written] : limits_) {
        // A feed deleted meanwhile in the ration window stays deleted.
        const int at = FeedOfIdentity(g::RationBank, identity);
        // Position 0 means the feed is no longer in the ration.
        if (at == 0 || written.Empty()) continue;
        written.PutBack(g::RationBank.Values(at));
        limits = true;
    }
    // The ration window may have stored the ration with limits that were pending here.
    if (limits) SaveRationFeedLimits();
    settings_.Clear();
    limits_.clear();
}
