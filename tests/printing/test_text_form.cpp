// The header and footer editor driven without a display: OK stores and saves the print texts,
// Cancel stores nothing, "show" on an open editor keeps what was typed, and the preferences
// dialog's Cancel keeps what the editor saved.
#include <gtest/gtest.h>

#include "pref_test_support.h"

namespace preftest {
namespace {

// Loads the editor if needed and sends it the show command; with the editor already open the same
// object comes back. The reference is good until OK or Cancel closes the form.
TextForm& ShowEditor() {
    g::Forms.Load(winkey::kText).PassCmd("show");
    TextForm* editor = g::Forms.Find<TextForm>(winkey::kText);
    // The function returns a reference, so a missing editor has to throw; there is no null to hand
    // back.
    if (!editor) throw std::runtime_error("the editor did not load");
    return *editor;
}

TEST_F(PrefTest, TheEditorOpensOnTheStoredTextsWithTheDictionaryTexts) {
    TextForm& editor = ShowEditor();
    EXPECT_EQ(editor.Caption(), "Header and Footer");
    EXPECT_EQ(editor.Texts.Fra0, "Header:");
    EXPECT_EQ(editor.Texts.Fra1, "Footer:");
    EXPECT_EQ(editor.Texts.Cmd0, "OK");
    EXPECT_EQ(editor.HeaderText, "Hillside Dairy");
    // The footer starts empty, which the test of two empty texts relies on when it clears just the
    // header.
    EXPECT_EQ(editor.FooterText, "");
}

TEST_F(PrefTest, OkStoresBothTextsAndSavesThemWithTheIncludeChoices) {
    // The two choices differ, so swapped settings would show in the stored 6 and 7.
    g::Prefs.SetIncludeHeader(kYes);
    g::Prefs.SetIncludeFooter(kNo);
    TextForm& editor = ShowEditor();
    editor.SetHeaderText("Hillside Dairy\nRations for the milking herd\nWinter 2026");
    editor.SetFooterText("Prepared by Dana Whitfield");
    editor.OkClick();
    // The form is gone after a successful OK, so editor must not be used from here on.
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(g::Prefs.Header(), "Hillside Dairy\nRations for the milking herd\nWinter 2026");
    EXPECT_EQ(g::Prefs.Footer(), "Prepared by Dana Whitfield");
    // The order counts as well: both include choices are written first, then the two texts.
    EXPECT_EQ(settings.WriteLog, (std::vector<std::string>{"kestrova3/print/IncludeHeader",
                                                           "kestrova3/print/IncludeFooter", "kestrova3/print/Header",
                                                           "kestrova3/print/Footer"}));
    EXPECT_EQ(Stored("print", "IncludeHeader"), "6");
    EXPECT_EQ(Stored("print", "IncludeFooter"), "7");
    EXPECT_EQ(Stored("print", "Header"), "Hillside Dairy\nRations for the milking herd\nWinter 2026");
}

TEST_F(PrefTest, OkWithBothBoxesEmptyStoresAndSavesTwoEmptyTexts) {
    TextForm& editor = ShowEditor();
    editor.SetHeaderText("");
    editor.OkClick();
    EXPECT_EQ(g::Prefs.Header(), "");
    // An empty text is still written, so it replaces the earlier header in the settings.
    EXPECT_EQ(Stored("print", "Header"), "");
    EXPECT_EQ(Stored("print", "Footer"), "");
}

TEST_F(PrefTest, CancelStoresNothingAndTheNextShowReadsThePreferencesAgain) {
    TextForm& editor = ShowEditor();
    editor.SetHeaderText("typed, not kept");
    editor.CancelClick();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(g::Prefs.Header(), "Hillside Dairy");
    EXPECT_TRUE(settings.WriteLog.empty());
    // This is a newly loaded editor, so its text comes from the preferences and not from what was
    // typed.
    EXPECT_EQ(ShowEditor().HeaderText, "Hillside Dairy");
}

TEST_F(PrefTest, ShowWhileOpenKeepsTheTypedText) {
    TextForm& editor = ShowEditor();
    editor.SetFooterText("typed so far");
    // Comparing addresses proves that show found the open editor and did not load a second one.
    EXPECT_EQ(&ShowEditor(), &editor);
    EXPECT_EQ(editor.FooterText, "typed so far");
    // A layout broadcast brings it to the front and leaves the text too.
    g::Forms.BroadcastResize(winkey::kMain);
    EXPECT_EQ(editor.FooterText, "typed so far");
}

TEST_F(PrefTest, APreferencesCancelAfterTheEditorsOkKeepsTheTexts) {
    PrefForm& prefs = OpenPrefs();
    // An edit left pending in the dialog, which its Cancel has to drop. The macro stops the test
    // if the helper fails, since a fatal failure inside a helper ends only the helper.
    ASSERT_NO_FATAL_FAILURE(Enter(prefs, PrefForm::kMruRow, "1"));
    TextForm& editor = ShowEditor();
    editor.SetHeaderText("North barn");
    editor.SetFooterText("Page footer");
    editor.OkClick();
    prefs.CancelClick();
    EXPECT_EQ(g::Prefs.Header(), "North barn");
    EXPECT_EQ(g::Prefs.Footer(), "Page footer");
    // The pending 1 was dropped, while the texts that the editor had already saved stayed.
    EXPECT_EQ(g::Prefs.MRUList(), 3);
}

TEST_F(PrefTest, AFailingSaveKeepsTheEditorOpenWithItsTexts) {
    TextForm& editor = ShowEditor();
    editor.SetHeaderText("North barn");
    // Set after the editor is open, so the first write that fails is the one made by OK.
    settings.FailWrites = true;
    EXPECT_THROW(editor.OkClick(), RunTimeError);
    // The failed save must leave the form loaded, which is also why editor may still be read
    // below.
    EXPECT_EQ(Editor(), &editor);
    EXPECT_EQ(editor.HeaderText, "North barn");
}

}  // namespace
}  // namespace preftest
