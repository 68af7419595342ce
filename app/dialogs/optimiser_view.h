// The optimiser's view of the dialog window ("znrptopt"): three tabs (the nutrient, the mineral
// and vitamin constraints, the ration feeds' limits) over the main grid, the search parameters
// under the first two. Edits change OptimizerSettings and the ration in memory; leaving a tab and
// OK refuse while a selected entry has its minimum above its maximum. OK stores the constraints,
// limits and ration and runs the optimiser; Cancel puts back the constraints, limits and choices the
// view itself wrote. The tables themselves are dialogs/optimiser_grids.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "dialogs/dialog_view.h"
#include "dialogs/optimiser_grids.h"
#include "records/field_edits.h"
#include "records/records.h"

class OptimiserView : public DialogView {
public:
    using DialogView::DialogView;

    int16_t LabelGrid() const override { return -1; }
    int Icon() const override { return 21; }
    int16_t TabGrid() const override { return 3; }
    // bNutrientsNL: 1 nutrients, 2 minerals and vitamins, 0 or 3 the ingredients; any other value
    // the nutrients.
    int OpeningTab() const override;

    // The parameter grid; the opening tab is selected by the frame.
    void Build() override;
    bool TabChanged(const std::string& previous) override;

    void BeforeEdit(int row, int col, bool& cancel) override;
    void ValidateEdit(int index, int row, int col, bool& cancel) override;
    void AfterEdit(int row, int col) override;
    void AfterParameterEdit(int col) override;
    void EditTextChanged() override;
    void CurrentCellMoved() override;
    bool HasPressRule() const override { return true; }
    DialogPopup Popup() const override { return DialogPopup::Disable; }

    // The bounds of every tab, starting at the one shown (a conflict elsewhere selects its tab and
    // marks it there) and the parameters' ranges; then the constraints, limits and ration stored,
    // the ration recalculated and, from OK, the optimiser run: an accepted result hands the pane to
    // the results, anything else keeps the window on its stored values.
    DialogApplied Apply(bool fromPrompt) override;
    // After edits: the constraints and the ration feeds' limits and choices that the view wrote go
    // back to what they held before, in memory and in the working database; what another window
    // wrote meanwhile stays (an amount typed in the ration window stores the ration with a limit
    // still pending here, and a Delete or a sort there moves the feeds). Prices and parameters stay
    // as edited, and a price or parameter changed marks the session changed; a price changed
    // calculates the ration again, so the results follow it.
    void Discard() override;
    // The session's file takes the constraints, limits, prices and parameters.
    bool SaveTakes(int16_t record) const override { return record == 0; }

private:
    Grid& Main();
    OptimiserTexts Texts() const { return OptimiserTextsOf(form_); }
    // The tab's table on the main grid, then the window's part: the parameter grid shown or not,
    // the layout, the focus and the first cell.
    void BuildTab(const std::string& key);
    // The tab position of a key, 0 for none.
    int PositionOf(const std::string& key) const;
    // Shows message n (OK, with the box style) for a refused edit and closes the editor unchanged.
    void Refuse(Grid& grid, int message);

    // Runs write, a write of the view into the constraints, their options or the tab in use, and
    // notes the fields it changed.
    void WriteSettings(const std::function<void()>& write);
    // What the view wrote put back: the settings' fields and the ration feeds' limits and choices
    // that still hold what it wrote, each feed found by its identity; then stored, so that the
    // working database holds what memory holds. The notes are let go.
    void PutOwnEditsBack();

    // The view's own writes, since it opened or was last applied or discarded: into the settings
    // (never the parameters), and into each ration feed's limits and choice, by the feed's identity
    // (never its price).
    FieldEdits<::OptimizerSettings> settings_;
    std::map<int32_t, FieldEdits<FeedValues>> limits_;
    // A price or parameter changed since the view opened or was last applied or discarded.
    bool keptEdits_ = false;
    // Of them, a price: the ration's results no longer follow it.
    bool keptPrice_ = false;
};
