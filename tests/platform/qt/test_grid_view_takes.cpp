// The grid on screen takes a value left in a cell editor before a press elsewhere acts: a press on
// another grid takes it before that grid takes the focus; a value refused keeps its editor and the
// focus, and is refused once, never again by the take that follows the focus leaving the editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "platform/numbers.h"
#include "platform/qt/grid_view.h"
#include "platform/twips.h"

namespace {

// One window: the ration's grid with a feed's amount being typed, another grid whose heading sorts
// it, and a button whose click takes the open editors first, as every button of the program does.
class GridViewTakes : public ::testing::Test {
protected:
    void SetUp() override {
        twips::SetLogicalDpi(96);
        window = std::make_unique<QWidget>();
        ration = new GridView(window.get());
        other = new GridView(window.get());
        button = new QPushButton("Apply", window.get());
        ration->setGeometry(0, 0, 300, 150);
        other->setGeometry(0, 160, 300, 150);
        button->setGeometry(0, 320, 100, 30);

        Grid& r = ration->Model();
        r.SetRows(3);
        r.SetCols(2);
        r.SetFixedRows(1);
        r.SetEditable(EditableKbdMouse);
        r.SetTextMatrix(1, 0, "Alfalfa haylage");
        r.SetTextMatrix(1, 1, "10");
        r.ValidateEdit = [this, &r](int, int, bool& cancel) {
            cancel = !IsNumeric(r.EditText());
            if (cancel) ++refusals;
        };
        r.AfterEdit = [this, &r](int row, int col) { stored = r.TextMatrix(row, col); };

        Grid& o = other->Model();
        o.SetRows(3);
        o.SetCols(2);
        o.SetFixedRows(1);
        o.SetSortOnHeaderClick(true);
        o.SetTextMatrix(0, 1, "Feed");
        o.SetTextMatrix(1, 1, "Corn silage");
        o.SetTextMatrix(2, 1, "Alfalfa haylage");
        o.AfterSort = [this](int, int) { sorted = true; };

        QObject::connect(button, &QPushButton::clicked, [this] {
            if (Grid::TakeOpenEdits()) clicked = true;
        });

        window->show();
        window->activateWindow();
        // Over as soon as the window is active; the limit is for a machine busy with other work.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 60000));
    }
    void TearDown() override {
        window.reset();
        QApplication::processEvents();
    }

    // The amount typed over, no Enter: the editor has the focus.
    QLineEdit* TypeOverTheAmount(const std::string& text) {
        ration->setFocus();
        const std::string first = text.substr(0, 1);
        EXPECT_TRUE(ration->Model().EditCell(1, 1, &first));
        QApplication::processEvents();
        auto* edit = qobject_cast<QLineEdit*>(ration->Editor());
        EXPECT_NE(edit, nullptr);
        if (!edit) return nullptr;
        EXPECT_TRUE(edit->hasFocus());
        QTest::keyClicks(edit, QString::fromStdString(text.substr(1)));
        EXPECT_EQ(ration->Model().EditText(), text);
        return edit;
    }
    // Runs the event loop long enough for a take that waits on the focus leaving the editor.
    static void Turn() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::unique_ptr<QWidget> window;
    GridView* ration = nullptr;
    GridView* other = nullptr;
    QPushButton* button = nullptr;
    int refusals = 0;
    std::string stored;
    bool sorted = false, clicked = false;
};

TEST_F(GridViewTakes, APressOnAnotherGridsHeadingTakesTheValueBeforeItSorts) {
    ASSERT_NE(TypeOverTheAmount("33.25"), nullptr);
    other->Model().AfterSort = [this](int, int) {
        sorted = true;
        EXPECT_EQ(stored, "33.25") << "sorted before the value was taken";
    };
    QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, other->CellRect(0, 1).center());
    Turn();
    EXPECT_TRUE(sorted);
    EXPECT_FALSE(ration->Model().IsEditing());
    EXPECT_EQ(stored, "33.25");
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(GridViewTakes, APressOnAnotherGridStoppedByARefusedValueLeavesTheEditorWithTheFocus) {
    QLineEdit* edit = TypeOverTheAmount("33,2x");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, other->CellRect(0, 1).center());
    Turn();
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(sorted) << "the press went on";
    ASSERT_TRUE(ration->Model().IsEditing());
    EXPECT_EQ(ration->Model().EditText(), "33,2x");
    EXPECT_TRUE(edit->hasFocus()) << "the editor lost the focus";
    EXPECT_EQ(stored, "");
}

// The button takes the focus at the press: the editor's own take, once the press is over, finds
// the value already refused by the click's and asks nothing more.
TEST_F(GridViewTakes, AValueRefusedByAButtonsClickIsNotRefusedAgainOnceTheFocusHasLeft) {
    ASSERT_NE(TypeOverTheAmount("33,2x"), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    Turn();
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(ration->Model().IsEditing());
    EXPECT_EQ(ration->Model().EditText(), "33,2x");
}

// A control that takes nothing (a box typed into): the editor is taken once the focus has left.
TEST_F(GridViewTakes, AnEditorThatLostTheFocusToAPlainControlIsTakenOnce) {
    ASSERT_NE(TypeOverTheAmount("33.25"), nullptr);
    auto* box = new QLineEdit(window.get());
    box->setGeometry(120, 320, 100, 30);
    box->show();
    QTest::mouseClick(box, Qt::LeftButton);
    Turn();
    EXPECT_FALSE(ration->Model().IsEditing());
    EXPECT_EQ(stored, "33.25");
    EXPECT_TRUE(box->hasFocus());
}

}  // namespace
