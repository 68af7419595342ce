// Pictures of the preferences dialog and of the header and footer editor for a look, never
// compared: both opened over the lactating cow's ration with a nutritionist's own preferences. Run
// on an X server with a window manager (tests/tables/qt/screenshots/on_x_server.sh); each picture
// is written to the screenshots folder of the build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

#include "display_waits.h"
#include "pref_view_support.h"

namespace {

class Screenshots : public prefview::PrefsOnScreen {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrefsOnScreen::SetUp());
        UseRealisticPreferences();
        main->showMaximized();
        displaywait::Painted();
    }

    // The whole screen, and the window alone, as name.png and name-window.png.
    void Take(const std::string& name, QWidget& window) {
        displaywait::Painted();
        const std::string folder = inputview::PictureFolder();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        ASSERT_FALSE(screen.isNull());
        EXPECT_TRUE(screen.save(QString::fromStdString(folder + name + ".png")));
        EXPECT_TRUE(window.grab().save(QString::fromStdString(folder + name + "-window.png")));
        std::cout << "saved " << folder << name << ".png\n";
    }
};

TEST_F(Screenshots, PreferencesDialog) {
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    Form()->vsgPref.Select(PrefForm::kFarmNameRow, 1);
    Take("preferences", *View());
}

TEST_F(Screenshots, HeaderAndFooterEditorOverThePreferences) {
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    ASSERT_NO_FATAL_FAILURE(ClickButton(PrefForm::kHeaderFooterRow));
    auto* editor = View<TextDialog>();
    ASSERT_NE(editor, nullptr);
    Take("header-footer-editor", *editor);
}

// The dialog in a user's own colours, then right after Reset (the font dialog cancelled): every
// cell in the factory colours at once.
TEST_F(Screenshots, PreferencesBeforeAndAfterReset) {
    g::Prefs.SetBackColor(RGB(255, 236, 200));
    g::Prefs.SetForeColor(RGB(90, 30, 20));
    g::Prefs.SetBackColorFixed(RGB(214, 232, 214));
    ASSERT_NO_FATAL_FAILURE(OpenPreferences());
    Take("preferences-own-colours", *View());
    ui.AnswerFont(std::nullopt);
    View()->ResetButton()->click();
    Take("preferences-after-reset", *View());
}

}  // namespace
