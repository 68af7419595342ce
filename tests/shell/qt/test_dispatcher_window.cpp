// The program as main.cpp starts it, offscreen, with the real dispatcher: File, New, Session shows
// the session's windows, the view items reach their windows, File, Remove, Session closes the
// session, and the exit asks about the session. Pictures of each step are kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <filesystem>
#include <memory>

#include "model/model_layer.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/printers.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_system.h"
#include "qt/qt_start_up.h"
#include "records/globals.h"
#include "reset_globals.h"
#include "running_program.h"
#include "scripted_ui_fixture.h"
#include "shell/command_dispatcher.h"
#include "shell/command_table.h"
#include "shell/main_module.h"
#include "shell/shell_document_windows.h"
#include "shell_view_support.h"
#include "store/dictionary.h"

namespace {

class DispatcherInTheProgram : public RunningProgram {
protected:
    void BeforeStart() override { InstallCommandDispatcher(); }
    void AfterStart() override {
        window->RunModal = [](QWidget&) {};
    }

    QAction* Action(const std::string& name, int index = -1) {
        return window->Menus().ActionOf(g::frmMain.Menus.Item(name, index));
    }
    void Choose(const std::string& name, int index = -1) {
        QAction* action = Action(name, index);
        ASSERT_TRUE(action) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Picture(const std::string& name) {
        std::filesystem::create_directories(shellview::PictureFolder());
        const std::string picture = shellview::PictureFolder() + name + ".png";
        EXPECT_TRUE(window->grab().save(QString::fromStdString(picture)));
    }
    bool Showing(const std::string& key) {
        ChildWindow* form = g::Forms.Find(key);
        const QWidget* view = form ? window->ViewOf(*form) : nullptr;
        return view && view->isVisible();
    }
};

TEST_F(DispatcherInTheProgram, NewSessionThenItsViewsThenRemoveSessionThenTheExitQuestions) {
    ASSERT_EQ(g::frmMain.ChildOnRight, "splash");
    EXPECT_FALSE(Action("mnuView")->isEnabled());

    Choose("mnuNew", 0);
    EXPECT_EQ(window->Splash(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(g::CurrentSession.Name, "New Session");
    EXPECT_TRUE(Action("mnuView")->isEnabled());
    EXPECT_TRUE(window->UnitsBox()->isEnabled());
    // The ration and the results, as far as the program has their windows.
    EXPECT_EQ(Showing("ration"), g::Forms.CanMake("ration"));
    EXPECT_EQ(Showing("tab"), g::Forms.CanMake("tab"));
    Picture("dispatcher-new-session");

    // A view of a window the program has: the farm window in the right pane, then its Cancel hands
    // the pane back.
    Choose("mnuCurrView", 1);
    EXPECT_EQ(g::frmMain.ChildOnRight, "misc");
    EXPECT_TRUE(Showing("misc"));
    EXPECT_TRUE(Action("mnuCurrView", 1)->isChecked());
    Picture("dispatcher-farm-view");
    DoCommand("reports", -1);
    QApplication::processEvents();
    EXPECT_EQ(g::Forms.Find("misc"), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");

    // The animal window takes the right pane the same way.
    Choose("mnuCurrView", 2);
    EXPECT_EQ(g::frmMain.ChildOnRight, "animal");
    EXPECT_TRUE(Showing("animal"));
    Picture("dispatcher-animal-view");
    DoCommand("reports", -1);
    QApplication::processEvents();
    EXPECT_EQ(g::Forms.Find("animal"), nullptr);

    // File, Remove, Session: an unchanged session closes without a question, and the welcome
    // picture fills the right pane again.
    Choose("mnuRemove", 0);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(g::frmMain.ChildOnRight, "splash");
    EXPECT_EQ(g::Forms.Count(), 1);
    EXPECT_TRUE(Showing("splash"));
    EXPECT_FALSE(Action("mnuView")->isEnabled());
    Picture("dispatcher-session-removed");

    // A changed session is asked about at the exit; Cancel keeps the program running.
    Choose("mnuNew", 0);
    g::CurrentSession.SessionChanged = kYes;
    LoadFormMessages();
    ui.AnswerMsgBox(ui::AnswerYes);     // exit?
    ui.AnswerMsgBox(ui::AnswerCancel);  // save the session?
    EXPECT_FALSE(window->close());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{g::frmMain.MainMessages(0), g::FormMessages(25)}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
}

}  // namespace
