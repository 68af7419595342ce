// The farm, environment and management window on screen (offscreen): the program started as
// main.cpp starts it, a realistic farm in a new session, each view opened through a dispatcher that
// does what the command keys "farm", "env" and "mgmt" are to do, and a picture of the main window
// with each view kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <filesystem>

#include "input_view_support.h"
#include "inputs/misc_form.h"
#include "inputs/qt/misc_window.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_settings_store.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "shell/main_form.h"
#include "shell/qt/main_window.h"
#include "shell/window_registry.h"
#include "store/session_lifecycle.h"

namespace {

// The farm window's keys as the program's dispatcher is to run them: the right-hand window closed
// first, then the window shown with the key's view; "reports" closes it again.
class FarmKeysDispatcher : public CommandDispatcher {
public:
    // The key is logged before anything else happens, so a command that a window refuses still
    // appears in Sent.
    void DoCommand(const std::string& key, int16_t index) override {
        Sent.push_back(key + " " + std::to_string(index));
        if (key == "farm" || key == "env" || key == "mgmt") {
            // Unload can answer false, as when the open window refuses to go. The key then stops
            // here and that window stays in the pane. With nothing on the right, the view is shown
            // straight away.
            if (ChildWindow* right = g::Forms.RightPaneWindow(); right && !g::Forms.Unload(*right)) return;
            ShowMiscWindow(key);
            g::frmMain.ChildOnRight = MiscForm::kKey;
        } else if (key == "reports") {
            g::Forms.UnloadKey(MiscForm::kKey);
        }
    }
    std::vector<std::string> Sent;
};

// A key pressed and released on the widget, as the keyboard sends it.
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
    // sendEvent delivers straight to the widget and returns once it is handled, so neither focus
    // nor the event loop decides where the key lands.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Sends each character as an event with key code 0, so the receiver has just the event's text to
// go by. All of them go to the same widget: once a first character has opened a cell's editor, the
// rest must be sent to that editor.
void Type(QWidget* widget, const QString& text) {
    for (const QChar ch : text) Key(widget, 0, Qt::NoModifier, QString(ch));
}

class MiscWindowOnScreen : public inputview::ProgramOnScreen<QtSettingsStore> {
protected:
    // A fatal failure in the base set-up ends this one too, since main may still be null then. The
    // farm is filled in after NewSession so that its values are the ones standing when a view
    // opens.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        main->resize(1100, 700);
        SetCommandDispatcher(&dispatcher);
        NewSession();
        g::CurrentSession.Metric = kYes;
        FillRealisticFarm();
        QApplication::processEvents();
    }
    // The dispatcher is a member of the fixture, so the global pointer to it is cleared first,
    // before the base class takes the host and its windows down.
    void TearDown() override {
        SetCommandDispatcher(nullptr);
        ProgramOnScreen::TearDown();
    }

    // A high group of cows in milk on a dairy in a hot, humid summer.
    static void FillRealisticFarm() {
        // The values go by position. The last is Notes, two lines joined by a newline, which the
        // notes test extends and compares in full.
        g::FarmInfo = {"14 July 2025",
                       "Anna Lindqvist",
                       "Valley Dairy Nutrition",
                       "Hillside Dairy",
                       "High group, summer TMR",
                       "Heat stress since late June: fans and sprinklers over the feed bunk.\n"
                       "Check the silage dry matter every week."};
        Environment& e = g::Environment;
        e.CurrentTemperature = 31;
        e.CurrentHumidity = 70;
        e.PreviousTemperature = 27;
        e.PreviousHumidity = 65;
        e.MinNightTemp = 19;
        e.WindSpeed = 9;
        e.HoursInSunlight = 8;
        e.StormExposure.Value = 0;
        e.MudDepth = 5;
        e.HairDepth = 0.5f;
        e.HairCoat = 1;
        Management& m = g::Management;
        m.Ionophore = 0;
        // The activity list must show this value as "Free stall, parlour far".
        m.Activity = 3;
        m.TimeStanding = 15;
        m.BodyPositionChanges = 9;
        m.DistanceWalkedFlat = 1;
        m.DistanceWalkedSloped = 0.001f;
    }

    // Runs the key through the installed dispatcher, so Sent gains an entry such as "env -1".
    // Answers null when the form isn't loaded or its widget is of another type. A further call
    // unloads the form shown before, so views and grids kept from an earlier call must be fetched
    // again.
    MiscWindowView* Shown(const std::string& key) {
        DoCommand(key, -1);
        QApplication::processEvents();
        ChildWindow* form = g::Forms.Find(MiscForm::kKey);
        return form ? qobject_cast<MiscWindowView*>(main->ViewOf(*form)) : nullptr;
    }

    // A failed ASSERT leaves this helper but not the test that called it.
    void KeepPicture(const std::string& name) {
        const std::string picture = inputview::PictureFolder() + name;
        ASSERT_TRUE(main->grab().save(QString::fromStdString(picture)));
        EXPECT_TRUE(std::filesystem::exists(picture));
    }

    FarmKeysDispatcher dispatcher;
};

TEST_F(MiscWindowOnScreen, EachViewShowsInTheRightPaneWithItsButtonsGridAndHint) {
    struct Case {
        const char* Key;
        int Rows;
        const char* Caption;
        const char* Picture;
    } cases[] = {{"farm", 6, "Farm and Ration", "misc-farm.png"},
                 {"env", 12, "Environment", "misc-env.png"},
                 {"mgmt", 8, "Management", "misc-mgmt.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        MiscWindowView* view = Shown(c.Key);
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(main->RightPane()->isAncestorOf(view));
        EXPECT_EQ(g::frmMain.ChildOnRight, "misc");
        EXPECT_EQ(view->windowTitle().toStdString(), c.Caption);
        EXPECT_EQ(view->CaptionLabel()->text().toStdString(), c.Caption);
        EXPECT_LT(view->CaptionLabel()->geometry().right(), view->OkButton()->x());
        EXPECT_EQ(view->Form().vsgMisc.Rows(), c.Rows);
        EXPECT_EQ(view->OkButton()->text().toStdString(), "OK");
        EXPECT_EQ(view->CancelButton()->text().toStdString(), "Cancel");
        EXPECT_EQ(view->CancelButton()->toolTip().toStdString(), "Close without saving changes");
        EXPECT_TRUE(view->OkButton()->font().bold());
        // Cancel at the right, OK beside it, the grid below them, the status bar at the bottom.
        const QRect ok = view->OkButton()->geometry(), cancel = view->CancelButton()->geometry();
        const QRect grid = view->GridWidget()->geometry();
        EXPECT_LT(ok.right(), cancel.left());
        // Cancel ends within 40 pixels of the right edge: in a view 600 wide, its right side must
        // lie beyond 560.
        EXPECT_GT(cancel.right(), view->width() - 40);
        EXPECT_GE(grid.top(), cancel.bottom());
        EXPECT_GT(grid.height(), 100);
        // mapTo gives the panel's top in the view's own coordinates, whichever inner widget holds
        // it.
        EXPECT_LE(grid.bottom(), view->StatusPanel()->mapTo(view, QPoint(0, 0)).y());
        EXPECT_EQ(view->StatusPanel()->text().toStdString(), view->Form().StatusText);
        // Without this, the comparison above would also pass with both texts empty.
        EXPECT_FALSE(view->Form().StatusText.empty());
        KeepPicture(c.Picture);
    }
}

TEST_F(MiscWindowOnScreen, OkStoresTheEditAndTheWindowGoes) {
    // A QPointer turns null when its widget is destroyed, which the end of the test relies on.
    QPointer<MiscWindowView> view = Shown("env");
    ASSERT_TRUE(view);
    Grid& grid = view->Form().vsgMisc;
    grid.Select(8, 1);  // mud depth
    view->GridWidget()->setFocus();
    // The first character opens the editor and stays in it; the "2" sent to the editor then makes
    // 12.
    Type(view->GridWidget(), "1");
    QApplication::processEvents();
    ASSERT_TRUE(view->GridWidget()->Editor());
    Type(view->GridWidget()->Editor(), "2");
    QApplication::processEvents();
    ASSERT_TRUE(grid.IsEditing());
    Key(view->GridWidget()->Editor(), Qt::Key_Return);
    EXPECT_FLOAT_EQ(g::Environment.MudDepth, 12);
    // Opening the view logged "env -1"; clearing leaves just what OK sends.
    dispatcher.Sent.clear();
    view->OkButton()->click();
    // Deferred deletions are not run by processEvents, so they are sent explicitly before the
    // widget is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dispatcher.Sent, std::vector<std::string>{"reports -1"});
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(g::Forms.Find(MiscForm::kKey), nullptr);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
}

TEST_F(MiscWindowOnScreen, TheChoiceRowsOpenTheirListAndTheNotesTakeSeveralLines) {
    MiscWindowView* view = Shown("mgmt");
    ASSERT_TRUE(view);
    // Selecting a choice row is enough to open its list, with no key typed.
    view->Form().vsgMisc.Select(2, 1);  // activity
    QApplication::processEvents();
    auto* list = qobject_cast<QComboBox*>(view->GridWidget()->Editor());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 7);
    EXPECT_EQ(list->currentText().toStdString(), "Free stall, parlour far");
    list->hidePopup();
    // Ends the edit without storing a choice, before the farm key closes this window.
    view->Form().vsgMisc.CancelEdit();

    view = Shown("farm");
    ASSERT_TRUE(view);
    Grid& grid = view->Form().vsgMisc;
    ASSERT_TRUE(grid.EditCell(5, 1));
    QApplication::processEvents();
    auto* notes = qobject_cast<QPlainTextEdit*>(view->GridWidget()->Editor());
    ASSERT_TRUE(notes);
    notes->setFocus();
    // The typed text must follow the existing notes, so the cursor goes to their end.
    notes->moveCursor(QTextCursor::End);
    // Return alone adds a line and keeps the edit open; with Ctrl, below, it ends the edit and
    // stores the notes.
    Key(notes, Qt::Key_Return, Qt::NoModifier, "\r");
    Type(notes, "Next visit in August.");
    EXPECT_TRUE(grid.IsEditing());
    Key(notes, Qt::Key_Return, Qt::ControlModifier, "\r");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(g::FarmInfo.Notes,
              "Heat stress since late June: fans and sprinklers over the feed bunk.\n"
              "Check the silage dry matter every week.\nNext visit in August.");
}

}  // namespace
