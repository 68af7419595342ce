// The two views of the dialog window that turn lines of the ration, a feedbank or a mix into an
// ingredient mix and back (dialogs/ingredient_mixing.h does the work): each shows only its
// instructions, Mix Ingredients one row more for the new mix's name. OK acts on the lines selected
// in the left-hand window at that moment, then hands the right pane to the results view.
#pragma once

#include "dialogs/dialog_view.h"

// "ingmix": labels GrdIndx 0; rows 0 to 3 instructions, row 4 empty, row 5 the name (editable).
class IngredientMixView : public DialogView {
public:
    using DialogView::DialogView;
    static constexpr int kNameRow = 5;

    int16_t LabelGrid() const override { return 0; }
    int Icon() const override { return 22; }
    void Build() override;
    void BeforeEdit(int row, int col, bool& cancel) override;
    bool PaintsSelection() const override { return true; }
    bool HasPressRule() const override { return true; }
    // A typed name is no change worth a question.
    bool AsksOnClose() const override { return false; }
    // An empty name does nothing and keeps the window; one of blanks only, one no file can keep, one
    // in use and one a line of the list other than those mixed bears say so and keep it; otherwise
    // the selected lines are mixed (their failures reported there).
    DialogApplied Apply(bool fromPrompt) override;
};

// "unmix": labels GrdIndx 1; three instruction rows, nothing to edit or select.
class UnmixView : public DialogView {
public:
    using DialogView::DialogView;

    int16_t LabelGrid() const override { return 1; }
    int Icon() const override { return 23; }
    void Build() override;
    // The selected lines that stand for mixes are unmixed; where their feeds would stand beside a
    // feed of their name in the list, one of the two standing for an ingredient mix, that says so
    // and keeps the window, nothing unmixed.
    DialogApplied Apply(bool fromPrompt) override;
};
