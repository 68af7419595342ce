// The feed tables' Cancel button as the window kit wires it, offscreen, with the program's
// dispatcher: a CP typed into the table's cell editor and left open, then the Cancel clicked while
// the editor has the focus, or Escape pressed on the button once the focus went there, before
// leaving the cell took the value. Either way the editor is given up: no question comes, the feed
// keeps its CP, and so does the session's file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

#include "platform/qt/grid_view.h"
#include "saved_feeds.h"
#include "tables_view_support.h"

namespace {

using tablesview::ResultsOnScreen;

enum class CancelReached { ClickWithTheEditorFocused, EscapeWithTheButtonFocused };

const char* NameOf(CancelReached reached) {
    return reached == CancelReached::ClickWithTheEditorFocused ? "ClickWithTheEditorFocused"
                                                               : "EscapeWithTheButtonFocused";
}

void PrintTo(CancelReached reached, std::ostream* os) {
    *os << NameOf(reached);
}

// A key pressed and released on the widget, as the keyboard sends it.
void PressKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

class FeedTablesCancelView : public ResultsOnScreen, public ::testing::WithParamInterface<CancelReached> {};

TEST_P(FeedTablesCancelView, GivesUpTheOpenCpWithNoQuestion) {
    // The focus moves below come in the window that has it, and no later activation moves it.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 60000));
    DoCommand(cmdkey::kDict, -1);
    QApplication::processEvents();
    TablesWindowView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Form()->PassViewKey(), TablesForm::kDict);
    const float cp = g::RationBank.Values(1).CP;
    ASSERT_NE(cp, 22);
    GridView* table = view->TableGrid();
    Grid& model = Form()->vsgTab[1];
    int column = -1;
    for (int col = 1; col < model.Cols() && column < 0; ++col)
        if (model.TextMatrix(0, col) == "CP") column = col;
    ASSERT_GE(column, 0) << "no CP column";
    model.Select(1, column);
    table->setFocus();
    PressKey(table, 0, "2");
    QApplication::processEvents();
    ASSERT_NE(table->Editor(), nullptr);
    PressKey(table->Editor(), 0, "2");
    ASSERT_TRUE(model.IsEditing());
    ASSERT_EQ(model.EditText(), "22");

    QPushButton* cancel = view->Button(1);
    if (GetParam() == CancelReached::ClickWithTheEditorFocused) {
        cancel->click();
    } else {
        // The key comes before leaving the cell has taken the value (its take waits for the events
        // the focus move queued).
        cancel->setFocus();
        PressKey(cancel, Qt::Key_Escape);
    }
    QApplication::processEvents();

    EXPECT_TRUE(ui.Log.empty()) << "a box came: " << ui.Log.front().Prompt;
    // The tables' form went with the Cancel (its grids too); the results' form shows no editor.
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->PassViewKey(), TablesForm::kReports) << "the results did not come back";
    EXPECT_FALSE(Form()->vsgTab[1].IsEditing());
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, cp);
    QTemporaryDir folder;
    const std::string path = folder.filePath("High group.ssn").toStdString();
    ui.AnswerFile(path, 1);
    DoCommand(cmdkey::kSaveSessionAs, -1);
    EXPECT_FLOAT_EQ(fixtures::SavedFeeds(path, "[Ration]", "RA").Values(1).CP, cp);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Reached, FeedTablesCancelView,
                         ::testing::Values(CancelReached::ClickWithTheEditorFocused,
                                           CancelReached::EscapeWithTheButtonFocused),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
