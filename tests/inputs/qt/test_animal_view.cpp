// The animal window's widget in the running program, offscreen: the frames, grids, buttons,
// legend and status bar where the form places them, the user's clicks and keys reaching the
// record, and pictures of a lactating cow and of a heifer off its growth targets kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>

#include "calc_fixtures.h"
#include "input_view_support.h"
#include "inputs/animal_form.h"
#include "inputs/qt/animal_window.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/twips.h"
#include "records/globals.h"
#include "shell/command_dispatcher.h"
#include "store/session_lifecycle.h"

namespace {

using inputview::PictureFolder;

// The program started as main.cpp starts it, offscreen, with a new session and the animal window
// shown in the right pane.
class AnimalView : public inputview::ProgramOnScreen<QtSettingsStore> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
        main->resize(1280, 860);
        NewSession();
        g::CurrentSession.Metric = 6;
        g::CurrentSession.SessionIsNew = 7;
        SetCommandDispatcher(&dispatcher);
    }

    AnimalWindowView& Show() {
        ShowAnimalWindow();
        QApplication::processEvents();
        auto* view = qobject_cast<AnimalWindowView*>(main->ViewOf(*g::Forms.Find("animal")));
        EXPECT_TRUE(view);
        return *view;
    }

    // Clicks the cell of a grid view, as the mouse does.
    static void Click(GridView& grid, int row, int col) {
        const QPointF at = grid.CellRect(row, col).center();
        const QPointF global = grid.viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &release);
    }
    // Presses and releases a key on the widget, as the keyboard does.
    static void Key(QWidget* widget, int key, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    }

    RecordingDispatcher dispatcher;
};

TEST_F(AnimalView, ALactatingCowShowsItsFourFramesAndKeepsAPicture) {
    g::Animal = fixtures::LactatingCow();
    AnimalWindowView& view = Show();
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(view.parentWidget(), main->RightPane());
    EXPECT_EQ(view.FrameOf(0)->title().toStdString(), "Animal Type");
    EXPECT_EQ(view.FrameOf(3)->title().toStdString(), "Growth Targets");
    EXPECT_EQ(view.OkButton()->text().toStdString(), "OK");
    EXPECT_TRUE(view.FrameOf(kMilkGrid)->isEnabled());
    EXPECT_FALSE(view.Legend()->isVisible());
    // Every grid shows whole in its frame, the frames where the form placed them.
    const AnimalForm& form = view.Form();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GridView* grid = view.GridOf(i);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_GE(grid->viewport()->width() + 2, GridPixelSize(grid->Model()).width());
        EXPECT_GE(grid->viewport()->height() + 2, GridPixelSize(grid->Model()).height());
        EXPECT_EQ(view.FrameOf(i)->geometry().topLeft(),
                  QPoint(twips::ToPixels(form.Placement.Frames[std::size_t(i)].Left),
                         twips::ToPixels(form.Placement.Frames[std::size_t(i)].Top)));
    }
    // The milk frame stands right of the description, the targets below it.
    EXPECT_GT(view.FrameOf(kMilkGrid)->x(), view.FrameOf(kDescriptionGrid)->geometry().right());
    EXPECT_GT(view.FrameOf(kTargetGrid)->y(), view.FrameOf(kDescriptionGrid)->geometry().bottom());

    // A click on a cell shows its help in the status bar, with the unit where the text asks.
    Click(*view.GridOf(kDescriptionGrid), 4, 1);
    EXPECT_EQ(view.StatusPanel()->text().toStdString(), "Body weight of the animal now (kg)");

    QApplication::processEvents();
    ASSERT_TRUE(view.grab().save(QString::fromStdString(PictureFolder() + "animal-lactating-cow.png")));
    ASSERT_TRUE(main->grab().save(QString::fromStdString(PictureFolder() + "main-window-animal.png")));
}

TEST_F(AnimalView, AHeiferOffItsTargetsShowsTheLegendAndKeepsAPicture) {
    g::Animal = fixtures::LactatingCow();
    g::Animal.AnimalType = 1;
    g::Animal.CurrentAge = 18;
    g::Animal.CurrentWeight = 300;
    g::Animal.MatureWeight = 600;
    g::Animal.DaysPregnant = 40;
    AnimalWindowView& view = Show();
    EXPECT_FALSE(view.FrameOf(kMilkGrid)->isEnabled());
    EXPECT_EQ(view.Form().MarkedStage(), 2);  // 300 kg is below the 330 kg breeding target
    ASSERT_TRUE(view.Legend()->isVisible());
    EXPECT_TRUE(view.Legend()->text().startsWith("Off Target\n"));
    // Beside the targets' frame, below the milk.
    EXPECT_GT(view.Legend()->y(), view.FrameOf(kMilkGrid)->geometry().bottom());
    EXPECT_EQ(view.Legend()->x(), view.FrameOf(kMilkGrid)->x());
    QApplication::processEvents();
    ASSERT_TRUE(view.grab().save(QString::fromStdString(PictureFolder() + "animal-heifer-targets.png")));
}

TEST_F(AnimalView, KeysTypedIntoACellReachTheRecordAndOkHandsThePaneBack) {
    g::Animal = fixtures::LactatingCow();
    AnimalWindowView& view = Show();
    GridView& description = *view.GridOf(kDescriptionGrid);
    Click(description, 4, 1);
    description.setFocus();
    Key(&description, Qt::Key_6, "6");
    ASSERT_TRUE(description.Editor());
    Key(description.Editor(), Qt::Key_2, "2");
    Key(description.Editor(), Qt::Key_0, "0");
    Key(description.Editor(), Qt::Key_Return);
    EXPECT_FLOAT_EQ(g::Animal.CurrentWeight, 620);
    EXPECT_EQ(description.Model().TextMatrix(4, 1), "620.0");

    view.OkButton()->click();
    EXPECT_EQ(dispatcher.Log, (std::vector<RecordingDispatcher::Sent>{{"reports", -1}}));
    EXPECT_NE(g::CurrentSession.AnimalID, 0);
    EXPECT_EQ(g::CurrentSession.SessionChanged, 6);
}

TEST_F(AnimalView, TheCloseBoxAsksAndCancelKeepsTheWindow) {
    g::Animal = fixtures::LactatingCow();
    AnimalWindowView& view = Show();
    ASSERT_TRUE(view.Form().vsgAnimal[kDescriptionGrid].EditCell(1, 1));
    view.Form().vsgAnimal[kDescriptionGrid].UserEditText("41");
    ASSERT_TRUE(view.Form().vsgAnimal[kDescriptionGrid].CommitEdit());

    ui.AnswerMsgBox(ui::AnswerCancel);
    view.CloseButton()->click();
    EXPECT_TRUE(g::Forms.Find("animal"));

    ui.AnswerMsgBox(ui::AnswerNo);
    view.CloseButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(g::Forms.Find("animal"));
    EXPECT_FLOAT_EQ(g::Animal.CurrentAge, 40);
    EXPECT_EQ(dispatcher.Log, (std::vector<RecordingDispatcher::Sent>{{"reports", -1}}));
}

}  // namespace
