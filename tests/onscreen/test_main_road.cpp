// The main road on the screen from a fresh start: New Session, the feed tables of the shipped
// library's first feedbank, three of its feeds chosen with the mouse and brought into the ration by
// a real drag of the pointer (and, again, by the toolbar's Copy and Paste); the ration window lists them with
// their library values and the results view shows a ration that has them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "inputs/ration_form.h"
#include "shell/ingredient_clipboard.h"
#include "onscreen_program.h"
#include "platform/text.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"

namespace {

// Every text of a grid, row by row: what the user reads in it.
std::string GridText(const Grid& grid) {
    std::string text;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) text += grid.TextMatrix(r, c) + "\t";
        text += "\n";
    }
    return text;
}

QStringList Point(QWidget* widget, QPoint at) {
    const QPoint global = widget->mapToGlobal(at);
    return {QString::number(global.x()), QString::number(global.y())};
}

}  // namespace

class MainRoadOnScreen : public OnScreen {
protected:
    TablesWindowView* Tables() const { return dynamic_cast<TablesWindowView*>(Shown(winkey::kTables)); }
    TablesForm* Form() const { return dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables)); }
    RationForm* Ration() const { return dynamic_cast<RationForm*>(g::Forms.Find(winkey::kRation)); }
    GridView* RationGrid() const { return ViewOfGrid(Shown(winkey::kRation), &Ration()->vsgRation[0]); }

    // From a fresh start: New Session, the results of the template ration noted, then View,
    // Current View, Feed Dictionaries and the first library feedbank chosen in the feed set box.
    void OpenTheFirstLibraryFeedbank() {
        NewSession();
        ASSERT_TRUE(onscreen::WaitFor([&] { return Form() && Form()->PassViewKey() == TablesForm::kReports; }));
        ASSERT_TRUE(onscreen::CaughtUp());
        templateResults = g::DietResult;
        templateReport = GridText(Form()->vsgTab[1]);
        rationBefore = g::RationBank.NumberFeeds;
        for (int f = 1; f <= rationBefore; ++f) namesBefore.push_back(g::RationBank.Feeds(f).Name);
        onscreen::Shot("1-new-session");

        onscreen::ChooseFromMenuBar(window, {"View", "Current View", "Feed Dictionaries"});
        ASSERT_TRUE(onscreen::WaitFor([&] { return Form() && Form()->PassViewKey() == TablesForm::kDict && Tables(); }))
            << "the feed tables did not open";
        ASSERT_TRUE(onscreen::CaughtUp());
        QComboBox* combo = Tables()->Combo();
        ASSERT_GE(combo->count(), 2) << "no feedbank in the feed set box";
        // The library's first feedbank of feeds (the one before it holds the new feed's template).
        int item = 1;
        while (item + 1 < combo->count() && g::Feedbanks(Form()->ComboFeedSets[size_t(item)]).NumberFeeds < 3) ++item;
        library = Form()->ComboFeedSets[size_t(item)];
        ASSERT_NE(g::Feedbanks(library).Custom, kYes) << "the feedbank is not the shipped library's";
        ASSERT_GE(g::Feedbanks(library).NumberFeeds, 3);
        // The box's arrow, then the feedbank's line in its list.
        onscreen::Click(combo, QPoint(combo->width() - 8, combo->height() / 2));
        ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(combo) != nullptr; })) << "the list did not open";
        ASSERT_TRUE(onscreen::Painted());
        QAbstractItemView* list = combo->view();
        onscreen::Click(list->viewport(), list->visualRect(list->model()->index(item, 0)).center());
        ASSERT_TRUE(onscreen::WaitFor([&] { return Form()->ShownFeedBank == library; }))
            << "choosing the feedbank did not show it";
        ASSERT_TRUE(onscreen::CaughtUp());
        table = Tables()->TableGrid();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Form()->vsgTab[1].TextMatrix(1, 1), TrimBlanks(g::Feedbanks(library).Feeds(1).Name));
        onscreen::Shot("2-library-feedbank");
    }

    // Its first three feeds chosen as a user chooses them: a click on the first name, Shift and a
    // click on the third.
    void ChooseThreeFeeds() {
        onscreen::Click(table, CellCentre(table, 1, 1));
        onscreen::Xdo({"keydown", "shift"});
        onscreen::Click(table, CellCentre(table, 3, 1));
        onscreen::Xdo({"keyup", "shift"});
        ASSERT_EQ(Form()->vsgTab[1].SelectedRowList(), (std::vector<int>{1, 2, 3})) << "three feeds are not chosen";
        onscreen::Shot("3-three-feeds-chosen");
    }

    // The ration lists the three library feeds after its own, with their values, and was
    // calculated with them: the results view, back in the right pane, shows another ration.
    void ExpectTheRationHasThem(const std::string& step) {
        ASSERT_EQ(g::RationBank.NumberFeeds, rationBefore + 3) << "the three feeds did not reach the ration";
        const FeedBank& set = g::Feedbanks(library);
        const Grid& rationGrid = Ration()->vsgRation[0];
        std::vector<int> rows;
        for (int i = 1; i <= 3; ++i) {
            const FeedHeader& feed = set.Feeds(i);
            const FeedValues& values = set.Values(i);
            int at = 0, count = 0;
            for (int f = 1; f <= g::RationBank.NumberFeeds; ++f) {
                if (g::RationBank.Feeds(f).Name != feed.Name) continue;
                ++count;
                if (g::RationBank.Values(f).CP == values.CP && g::RationBank.Values(f).NDF == values.NDF &&
                    g::RationBank.Values(f).UnitPrice == values.UnitPrice)
                    at = f;
            }
            EXPECT_EQ(count, std::count(namesBefore.begin(), namesBefore.end(), feed.Name) + 1) << feed.Name;
            ASSERT_GT(at, 0) << feed.Name << " is not in the ration with its library values";
            rows.push_back(at);
            const std::string shown = TrimBlanks(rationGrid.TextMatrix(at, 1));
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(TrimBlanks(set.Feeds(i).Name).rfind(shown, 0), 0u) << "the ration window shows " << shown;
        }
        onscreen::Shot(step + "-ration-lists-them");
        // Amounts typed for them in the ration window, as fed: each is calculated at once.
        GridView* ration = RationGrid();
        ASSERT_NE(ration, nullptr);
        const char* amounts[] = {"20", "12", "6"};
        for (int i = 0; i < 3; ++i) {
            onscreen::Click(ration, CellCentre(ration, rows[size_t(i)], 2));
            onscreen::Type(amounts[i]);
            onscreen::Key("Return");
            EXPECT_FLOAT_EQ(g::RationBank.Values(rows[size_t(i)]).WeightFed, std::stof(amounts[i]))
                << "the amount of " << g::RationBank.Feeds(rows[size_t(i)]).Name;
        }
        onscreen::Shot(step + "-amounts-typed");
        // OK hands the pane back to the results, calculated with the new feeds.
        onscreen::Click(Tables()->Button(0));
        ASSERT_TRUE(onscreen::WaitFor([&] { return Form() && Form()->PassViewKey() == TablesForm::kReports && Tables(); }))
            << "OK did not bring the results back";
        ASSERT_TRUE(onscreen::CaughtUp());
        EXPECT_NE(std::memcmp(&g::DietResult, &templateResults, sizeof(DietResult)), 0)
            << "the results are those of the ration without the feeds";
        EXPECT_NE(GridText(Form()->vsgTab[1]), templateReport) << "the results view shows the template ration's report";
        EXPECT_EQ(g::FeedResults.UBound(), rationBefore + 3);
        onscreen::Shot(step + "-results");
    }

    int16_t library = 0;
    int rationBefore = 0;
    std::vector<std::string> namesBefore;
    DietResult templateResults{};
    std::string templateReport;
    GridView* table = nullptr;
};

TEST_F(MainRoadOnScreen, ThreeLibraryFeedsDraggedWithThePointerIntoTheRation) {
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstLibraryFeedbank());
    ASSERT_NO_FATAL_FAILURE(ChooseThreeFeeds());
    GridView* ration = RationGrid();
    ASSERT_NE(ration, nullptr);
    // The press starts the drag and its loop runs until the button comes up, so the whole gesture
    // is one run of the tool: press on the second chosen name, move in steps onto the ration's
    // first empty row, release.
    const QPoint from = CellCentre(table, 2, 1);
    const QPoint onto = CellCentre(ration, std::min(rationBefore + 1, Ration()->vsgRation[0].Rows() - 1), 1);
    onscreen::Xdo(QStringList{"mousemove", "--sync"} + Point(table, from));
    QStringList gesture{"mousedown", "1", "sleep", "0.3"};
    const QPoint a = table->mapToGlobal(from), b = ration->mapToGlobal(onto);
    for (int step = 1; step <= 8; ++step) {
        const QPoint p = a + (b - a) * step / 8;
        gesture += {"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.15"};
    }
    gesture += {"sleep", "0.3", "mouseup", "1"};
    onscreen::Xdo(gesture);
    ASSERT_NO_FATAL_FAILURE(ExpectTheRationHasThem("4-dragged"));
}

TEST_F(MainRoadOnScreen, ThreeLibraryFeedsCopiedAndPastedIntoTheRationWithTheToolbar) {
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstLibraryFeedbank());
    ASSERT_NO_FATAL_FAILURE(ChooseThreeFeeds());
    // The Edit commands have no keys of their own: the toolbar's Copy, then its Paste.
    onscreen::Click(onscreen::ButtonWidget(window, "copy"));
    ASSERT_EQ(g::DragBuffer.rfind("t", 0), 0u) << "Copy took no rows of the feed tables";
    GridView* ration = RationGrid();
    ASSERT_NE(ration, nullptr);
    const int row = std::min(rationBefore + 1, Ration()->vsgRation[0].Rows() - 1);
    onscreen::Click(ration, CellCentre(ration, row, 1));
    QWidget* paste = onscreen::ButtonWidget(window, "paste");
    ASSERT_TRUE(onscreen::WaitFor([&] { return paste->isEnabled(); })) << "Paste is not enabled in the ration";
    onscreen::Click(paste);
    onscreen::Shot("4-pasted");
    ASSERT_NO_FATAL_FAILURE(ExpectTheRationHasThem("4-pasted"));
}

TEST_F(MainRoadOnScreen, CtrlOnAChosenFeedLetsItGoWithoutADrag) {
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstLibraryFeedbank());
    ASSERT_NO_FATAL_FAILURE(ChooseThreeFeeds());
    g::DragBuffer.clear();
    onscreen::Xdo({"keydown", "ctrl"});
    onscreen::Click(table, CellCentre(table, 2, 1));
    onscreen::Xdo({"keyup", "ctrl"});
    EXPECT_EQ(Form()->vsgTab[1].SelectedRowList(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(Form()->vsgTab[1].IsRowPainted(2)) << "the row let go still shows chosen";
    EXPECT_TRUE(g::DragBuffer.empty()) << "the press started a drag";
    EXPECT_EQ(g::RationBank.NumberFeeds, rationBefore);
    onscreen::Shot("4-second-feed-let-go");
}
