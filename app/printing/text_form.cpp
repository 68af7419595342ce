/*
 * Edits working copies of the header and footer texts: Load fills them from the preferences,
 * typing changes the copies, and OK writes them back and saves before the window unloads.
 */
#include "printing/text_form.h"

#include "records/globals.h"
#include "shell/preferences_store.h"
#include "shell/window_registry.h"

void TextForm::PassCmd(const std::string& word) {
    if (word == "show") {
        g::Forms.Show(*this);
        if (View) View->BringToFront();
    } else if (word == "resize") {
        if (View) View->BringToFront();
    }
}

void TextForm::Load() {
    Texts = DictionaryForm(kFormIndex);
    HeaderText = g::Prefs.Header();
    FooterText = g::Prefs.Footer();
    ViewChanged();
}

void TextForm::OkClick() {
    g::Prefs.SetFooter(FooterText);
    g::Prefs.SetHeader(HeaderText);
    SavePreferences(g::Prefs, "PrintHF");
    g::Forms.Unload(*this);
}

void TextForm::CancelClick() {
    g::Forms.Unload(*this);
}
