// Set-up shared by the preferences dialog's widget tests and its screenshots: the program started
// as main.cpp starts it, with the lactating cow's ten-feed ration beside its results (the tables
// window's set-up) and a nutritionist's preferences in the settings file; the dialog opened from
// the Preferences menu.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "printing/pref_form.h"
#include "printing/qt/pref_dialog.h"
#include "printing/qt/text_dialog.h"
#include "printing/text_form.h"
#include "shell/main_form.h"
#include "shell/preferences_store.h"
#include "tables_view_support.h"

namespace prefview {

class PrefsOnScreen : public tablesview::ResultsOnScreen {
protected:
    // A nutritionist's own preferences, as the settings file would hold them.
    void UseRealisticPreferences() {
        // The screen font as the system resolves it, kept (a store without one reads older names).
        g::Prefs.SetFontName(g::Prefs.FontName());
        g::Prefs.SetContact("Dana Whitfield");
        g::Prefs.SetOrgName("Valley Feed Advisors");
        g::Prefs.SetFarmName("Hillside Dairy");
        g::Prefs.SetFormatFeeds("0.00");
        g::Prefs.SetShowMixes(kYes);
        g::Prefs.SetMRUList(5);
        g::Prefs.SetUnits(1);
        g::Prefs.SetBasis(0);
        g::Prefs.SetBackColorSelect(RGB(204, 228, 247));
        g::Prefs.SetForeColorSelect(RGB(0, 0, 0));
        g::Prefs.SetSessions("/home/dana/Documents/Kestrova/Sessions");
        g::Prefs.SetFeedBanks("/home/dana/Documents/Kestrova/Feedbanks");
        g::Prefs.SetMixes("/home/dana/Documents/Kestrova/Mixes");
        g::Prefs.SetHeader("Hillside Dairy\nHigh group, summer\nPrepared by Dana Whitfield");
        g::Prefs.SetFooter("Valley Feed Advisors - rations checked monthly");
        SavePreferences(g::Prefs, "all");
    }

    void OpenPreferences() {
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuPref"));
        QApplication::processEvents();
        ASSERT_NE(Form(), nullptr);
        ASSERT_NE(View(), nullptr);
    }

    static PrefForm* Form() { return g::Forms.Find<PrefForm>(winkey::kPref); }
    static TextForm* Editor() { return g::Forms.Find<TextForm>(winkey::kText); }
    template <class Widget = PrefDialog>
    Widget* View() const {
        for (Widget* view : main->findChildren<Widget*>())
            if (view->FormAlive()) return view;
        return nullptr;
    }
    // The "..." button of the row's value cell, as the user clicks it.
    static void ClickButton(int row) {
        Grid& grid = Form()->vsgPref;
        ASSERT_TRUE(grid.EditCell(row, PrefForm::kValueCol));
        grid.EditButtonClicked();
        QApplication::processEvents();
    }
};

}  // namespace prefview
