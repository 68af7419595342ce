/*
 * Turns a rounding code into an option and list position on load, and back into a code for the
 * tables window on OK.
 */
#include "tables/options_form.h"

#include "platform/numbers.h"
#include "shell/window_registry.h"
#include "tables/rounding_codes.h"
#include "tables/tables_form.h"

void OptionsForm::Load() {
    Texts = DictionaryForm(kFormIndex);
    Units = RoundingUnitTexts(g::DecimalSeparator);
    const int index = RoundingIndexOf(passOption_);
    // A code outside the list (index -1) selects option 0, with the first unit ready under option
    // 1.
    Option = index < 0 ? 0 : 1;
    ListIndex = index < 0 ? 0 : index;
}

int16_t OptionsForm::ChosenCode() const {
    if (Option == 0) return kRoundLikeRation;
    if (ListIndex < 0 || ListIndex >= kRoundingUnits) return 0;
    return RoundingCodeOf(ListIndex);
}

void OptionsForm::OkClick() {
    // The rows are rounded and the sheet rebuilt while the dialog is still up.
    if (auto* tables = g::Forms.Find<TablesForm>(TablesForm::kKey)) tables->SetPassDecimals(ChosenCode());
    // Set before Unload, after which nothing here touches the form.
    SetAnswer(DialogAnswer::OK);
    g::Forms.Unload(*this);
}

void OptionsForm::CancelClick() {
    g::Forms.Unload(*this);
}
