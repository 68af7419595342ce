// The results view on the screen: while File, New, Session asks whether to save the changed
// session, the results stay in the right pane on the tab in use and the ration window stays where
// it was, and after Cancel both are as they were; the head grid of every tab shows its first cells
// whichever tab was shown before; the minerals report's notes are shown whole.
#include <QFontMetrics>
#include <QTabBar>
#include <functional>

#include "onscreen_program.h"
#include "shell/window_members.h"

namespace {

// The boxes answered as the test's script answers them, with a look at the screen while a
// Yes/No/Cancel question is up.
class QuestionProbe : public ui::ScriptedUI {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        if ((style & 7) == ui::MsgYesNoCancel && WhileAsked) WhileAsked(prompt);
        return ScriptedUI::MsgBox(prompt, style, title);
    }
    std::function<void(const std::string&)> WhileAsked;
};

class SessionQuestionOnScreen : public OnScreen {
protected:
    void TearDown() override {
        ui::SetUI(&ui);
        OnScreen::TearDown();
    }

    QTabBar* ResultsTabs() const {
        QWidget* results = Shown(winkey::kTables);
        return results ? results->findChild<QTabBar*>() : nullptr;
    }

    QRect ScreenRect(QWidget* widget) const {
        return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
    }
};

}  // namespace

TEST_F(SessionQuestionOnScreen, TheQuestionLeavesThePanesAndTheResultsTabAsTheyWere) {
    OpenSession();
    ASSERT_GT(g::RationBank.NumberFeeds, 0);
    QTabBar* tabs = ResultsTabs();
    ASSERT_NE(tabs, nullptr) << "no results view";
    // The minerals and vitamins tab, chosen with the pointer.
    int minerals = -1;
    for (int i = 1; i <= g::ReportDefs.UBound(); ++i)
        if (g::ReportDefs(i).key == "mv") minerals = i - 1;
    ASSERT_GE(minerals, 0);
    onscreen::Click(tabs, tabs->tabRect(minerals).center());
    ASSERT_TRUE(onscreen::WaitFor([&] { return tabs->currentIndex() == minerals; }));
    ASSERT_TRUE(onscreen::CaughtUp());
    const QRect ration = ScreenRect(Shown(winkey::kRation));
    const QRect results = ScreenRect(Shown(winkey::kTables));
    ASSERT_FALSE(ration.isEmpty());
    onscreen::Shot("before-the-question");
    g::CurrentSession.SessionChanged = kYes;

    QuestionProbe probe;
    bool asked = false;
    probe.WhileAsked = [&](const std::string&) {
        asked = true;
        onscreen::Shot("question-up");
        EXPECT_NE(Shown(winkey::kTables), nullptr) << "the results pane went while the question was up";
        EXPECT_EQ(ScreenRect(Shown(winkey::kTables)), results);
        EXPECT_EQ(ScreenRect(Shown(winkey::kRation)), ration) << "the ration window moved";
        QTabBar* shown = ResultsTabs();
        EXPECT_TRUE(shown && shown->currentIndex() == minerals) << "another tab while the question was up";
    };
    probe.AnswerMsgBox(ui::AnswerCancel);
    ui::SetUI(&probe);
    QWidget* button = onscreen::ButtonWidget(window, "new");
    onscreen::ClickAndChoose(button, button->rect().center(), 1, "Session");
    ui::SetUI(&ui);
    ASSERT_TRUE(asked) << "no save question";
    onscreen::Shot("after-cancel");

    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    ASSERT_NE(Shown(winkey::kTables), nullptr);
    EXPECT_EQ(ScreenRect(Shown(winkey::kTables)), results);
    EXPECT_EQ(ScreenRect(Shown(winkey::kRation)), ration);
    auto* form = g::Forms.Find<TablesWindow>(winkey::kTables);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PassTabKey(), "mv");
    ASSERT_NE(ResultsTabs(), nullptr);
    EXPECT_EQ(ResultsTabs()->currentIndex(), minerals);
}

namespace {

class ResultsOnScreen : public SessionQuestionOnScreen {
protected:
    void ShowTab(const std::string& key) {
        QTabBar* tabs = ResultsTabs();
        ASSERT_NE(tabs, nullptr);
        int index = -1;
        for (int i = 1; i <= g::ReportDefs.UBound(); ++i)
            if (g::ReportDefs(i).key == key) index = i - 1;
        ASSERT_GE(index, 0) << key;
        // Tabs out of sight are brought into it first, as the strip's arrows do.
        tabs->setCurrentIndex(index);
        ASSERT_TRUE(onscreen::WaitFor([&] { return tabs->currentIndex() == index; }));
        ASSERT_TRUE(onscreen::CaughtUp());
    }

    // The results view's grid views: the table (the window's main grid) and the head grid.
    GridView* TableView() const {
        const ChildWindow* form = g::Forms.Find(winkey::kTables);
        QWidget* results = Shown(winkey::kTables);
        if (!form || !results) return nullptr;
        for (GridView* grid : results->findChildren<GridView*>())
            if (&grid->Model() == const_cast<ChildWindow*>(form)->MainGrid()) return grid;
        return nullptr;
    }
    GridView* HeadView() const {
        QWidget* results = Shown(winkey::kTables);
        GridView* table = TableView();
        if (!results || !table) return nullptr;
        for (GridView* grid : results->findChildren<GridView*>())
            if (grid != table && grid->isVisible()) return grid;
        return nullptr;
    }
};

}  // namespace

TEST_F(ResultsOnScreen, EveryHeadGridShowsItsFirstCellsWhicheverTabWasShownBefore) {
    OpenSession();
    const char* const order[] = {"feeding", "batchmix", "protpools", "feeding", "carbpools",
                                 "batchmix", "dietsumm",  "fa",        "feeding"};
    for (const char* key : order) {
        ShowTab(key);
        onscreen::Shot(std::string("tab-") + key);
        GridView* head = HeadView();
        ASSERT_NE(head, nullptr) << key << ": no head grid";
        const Grid& model = head->Model();
        // The first row's first cell and the last row's first cell lie whole in the grid's view.
        for (int row : {0, model.Rows() - 1}) {
            const QRect cell = head->CellRect(row, 0);
            EXPECT_FALSE(cell.isEmpty()) << key << ": cell (" << row << ",0) not shown";
            EXPECT_TRUE(head->viewport()->rect().contains(cell)) << key << ": cell (" << row << ",0) cut";
        }
        // The chosen view shows checked.
        bool checked = false;
        for (int r = 0; r < model.Rows(); ++r)
            for (int c = 0; c < model.Cols(); ++c)
                if (model.CellChecked(r, c) == CheckChecked && !head->CellRect(r, c).isEmpty()) checked = true;
        if (std::string(key) != "feeding") {
            EXPECT_TRUE(checked) << key << ": no view shows as chosen";
        }
    }
}

TEST_F(ResultsOnScreen, TheMineralsNotesAreShownWholeOnTheirLines) {
    OpenSession();
    ShowTab("mv");
    onscreen::Shot("minerals");
    GridView* table = TableView();
    ASSERT_NE(table, nullptr);
    const Grid& model = table->Model();
    const int notes[] = {model.Rows() - 2, model.Rows() - 1};
    for (int row : notes) {
        const CellRange span = model.MergedSpan(row, 1);
        ASSERT_GT(span.Col2, span.Col1) << "the note is not written over its columns";
        const QRect rect = table->CellRect(row, 1);
        ASSERT_FALSE(rect.isEmpty()) << "row " << row << " not in view";
        // The room the painter gives the text, and the room the text takes there broken at blanks.
        const QRect room = rect.adjusted(3, 2, -4, -3);
        const QFontMetrics metrics(GridQFont(model.CellFont(row, 1)));
        const QString text = QString::fromStdString(model.TextMatrix(row, 1));
        const QRect needs = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text);
        // The painter clips to the cell, one pixel in from its right and bottom edges.
        EXPECT_LE(needs.height(), rect.height() - 1) << "row " << row << " cuts its note: " << text.toStdString();
        EXPECT_LE(needs.width(), room.width()) << "row " << row << " cuts its note: " << text.toStdString();
    }
}
