// The preferences dialog and the header and footer editor on the program's main window offscreen:
// opened from the menu and from the dialog's row, their texts and buttons, the values stored in
// the settings file on OK and read back, and an open ration window in the colours OK applies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "inputs/ration_form.h"
#include "platform/qt/qt_settings_store.h"
#include "pref_view_support.h"

namespace prefview {
namespace {

// Drives the preferences dialog and the header and footer editor through their widgets and checks
// what reaches g::Prefs, the settings file and an open ration window. The fixture's settings store
// serves the dialog, while a second QtSettingsStore reads or writes the file behind it. Where
// preferences are loaded anew, the active store is swapped with SetSettings around
// CreatePreferences and then put back. Answers for colour dialogs are given before the click that
// asks for them.
class PrefDialogView : public PrefsOnScreen {};

TEST_F(PrefDialogView, TheMenuOpensTheDialogWithItsTextsBesideTheMainWindow) {
    // A fatal check inside a helper ends just the helper; this macro ends the test too, before a
    // view that did not open is used.
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    PrefDialog* view = View();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "Preferences");
    EXPECT_EQ(view->OkButton()->text(), "OK");
    EXPECT_EQ(view->ResetButton()->text(), "Reset");
    EXPECT_EQ(view->Frame()->title(), "Changes Affect All Views");
    // The buttons along the top, the frame under them, the grid inside it, all inside the window.
    EXPECT_LT(view->OkButton()->geometry().right(), view->CancelButton()->geometry().left());
    EXPECT_GE(view->Frame()->geometry().top(), view->OkButton()->geometry().bottom());
    EXPECT_LE(view->Frame()->geometry().right(), view->width());
    // A widget's geometry is in its parent's coordinates, so the grid's right edge is held against
    // the frame's width and not against the frame's own right edge.
    EXPECT_LE(view->Grid()->geometry().right(), view->Frame()->width());
    // The menu again only brings it forward.
    PrefForm* form = Form();
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuPref"));
    EXPECT_EQ(Form(), form);
}

TEST_F(PrefDialogView, ContactTextsTypedAreInTheSettingsFileAfterOk) {
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    Grid& grid = Form()->vsgPref;
    for (const auto& [row, text] : {std::pair{PrefForm::kContactRow, "R. Okafor"},
                                    {PrefForm::kOrgNameRow, "Valley Feed Advisors"},
                                    {PrefForm::kFarmNameRow, "Birch Lane Farm"}}) {
        ASSERT_TRUE(grid.EditCell(row, PrefForm::kValueCol));
        grid.UserEditText(text);
        // Each text is committed before the next row is opened for editing, so OK finds no edit
        // still pending.
        ASSERT_TRUE(grid.CommitEdit());
    }
    QTest::mouseClick(View()->OkButton(), Qt::LeftButton);
    // Runs what the click may have left in the event queue before the form is looked up.
    QApplication::processEvents();
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(g::Prefs.Contact(), "R. Okafor");
    // The fixture's store is written out before a second one is opened, so the values below come
    // from the settings file and not from g::Prefs.
    settings.Sync();
    QtSettingsStore file;
    EXPECT_EQ(file.GetSetting("kestrova3", "settings", "Name", ""), "R. Okafor");
    EXPECT_EQ(file.GetSetting("kestrova3", "settings", "OrgName", ""), "Valley Feed Advisors");
    EXPECT_EQ(file.GetSetting("kestrova3", "settings", "FarmName", ""), "Birch Lane Farm");
}

TEST_F(PrefDialogView, UnitsAndBasisOutOfRangeInTheSettingsFileReadAsTheDefaults) {
    {
        // This store is synced and gone before the next one opens, so the odd values are already
        // in the file when they are read.
        QtSettingsStore file;
        file.SaveSetting("kestrova3", "settings", "Units", "5");
        file.SaveSetting("kestrova3", "settings", "Basis", "-1");
        file.Sync();
    }
    QtSettingsStore fresh;
    // The fresh store is active just while the preferences are created. The fixture's store must
    // be back before the test ends, or the active pointer would outlive this local object.
    SetSettings(&fresh);
    CreatePreferences(g::Prefs);
    SetSettings(&settings);
    // Units 5 comes back as 1 and basis -1 as 0, and the grid rows below show the texts that
    // belong to those two values.
    EXPECT_EQ(g::Prefs.Units(), 1);
    EXPECT_EQ(g::Prefs.Basis(), 0);
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    EXPECT_EQ(Form()->vsgPref.TextMatrix(PrefForm::kUnitsRow, 2), "Metric (Mcal)");
    EXPECT_EQ(Form()->vsgPref.TextMatrix(PrefForm::kBasisRow, 2), "As Fed");
}

TEST_F(PrefDialogView, OkShowsAnOpenRationWindowInTheNewColours) {
    auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
    ASSERT_NE(ration, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    // Row 8 asks for the background colour and row 9 for the text colour; each answer has to be
    // waiting before its button is clicked.
    ui.AnswerColor(RGB(255, 250, 230));
    ASSERT_NO_FATAL_FAILURE(ClickButton(8));
    ui.AnswerColor(RGB(40, 40, 90));
    ASSERT_NO_FATAL_FAILURE(ClickButton(9));
    // The dialog's own cell has the colour before OK is clicked; the ration grid is looked at
    // after it.
    EXPECT_EQ(Form()->vsgPref.CellBackColor(8, 2), RGB(255, 250, 230));
    QTest::mouseClick(View()->OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Form(), nullptr);
    const Grid& grid = ration->vsgRation[0];
    EXPECT_EQ(grid.BackColor(), RGB(255, 250, 230));
    EXPECT_EQ(grid.ForeColor(), RGB(40, 40, 90));
}

TEST_F(PrefDialogView, TheEditorKeepsThreeHeaderLinesThroughTheSettingsFile) {
    UseRealisticPreferences();
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    ASSERT_NO_FATAL_FAILURE(ClickButton(PrefForm::kHeaderFooterRow));
    auto* editor = View<TextDialog>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Header and Footer");
    // It opens on the stored texts.
    EXPECT_EQ(editor->HeaderBox()->toPlainText().toStdString(), g::Prefs.Header());
    EXPECT_EQ(editor->FooterBox()->toPlainText().toStdString(), g::Prefs.Footer());
    editor->HeaderBox()->setPlainText("North barn\nHigh group, summer\nPrepared by Dana Whitfield");
    editor->FooterBox()->setPlainText("Checked monthly");
    // "show" again while it is open keeps what was typed.
    g::Forms.Load(winkey::kText).PassCmd("show");
    EXPECT_EQ(editor->HeaderBox()->toPlainText(), "North barn\nHigh group, summer\nPrepared by Dana Whitfield");
    QTest::mouseClick(editor->OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    settings.Sync();
    QtSettingsStore file;
    SetSettings(&file);
    // A separate object is filled from the second store, so texts still held in g::Prefs cannot
    // make the check pass.
    CPreferences read;
    CreatePreferences(read);
    SetSettings(&settings);
    EXPECT_EQ(read.Header(), "North barn\nHigh group, summer\nPrepared by Dana Whitfield");
    EXPECT_EQ(read.Footer(), "Checked monthly");
}

TEST_F(PrefDialogView, TheEditorsCancelStoresNothing) {
    // Opens the editor directly, without the preferences dialog behind it.
    g::Forms.Load(winkey::kText).PassCmd("show");
    QApplication::processEvents();
    auto* editor = View<TextDialog>();
    ASSERT_NE(editor, nullptr);
    const std::string before = g::Prefs.Header();
    editor->HeaderBox()->setPlainText("not kept");
    QTest::mouseClick(editor->CancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(g::Prefs.Header(), before);
}

}  // namespace
}  // namespace prefview
