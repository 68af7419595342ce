// A feedbank shown at once in the feed tables and in its list on the left: a feed deleted in one
// window is gone from the other on the screen, and a Delete in the list takes the feed of the row
// clicked, as the feedbank's file shows after the exit.
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>

#include "documents/doc_stream.h"
#include "documents/doc_values.h"
#include "documents/feed_rows.h"
#include "onscreen_program.h"
#include "platform/text.h"
#include "store/dictionary.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"
#include "saved_feeds.h"

namespace {

// The grid's cells as the screen shows them now, and as the grid's own painting draws its model:
// the same picture when the screen follows the model.
QImage OnTheScreen(GridView* grid) {
    QWidget* cells = grid->viewport();
    const QPoint at = cells->mapToGlobal(QPoint(0, 0));
    return cells->screen()->grabWindow(0, at.x(), at.y(), cells->width(), cells->height()).toImage();
}

QImage AsTheModelIs(GridView* grid) {
    return grid->viewport()->grab().toImage();
}

// A row's name cell as the screen showed it, and the name it showed.
struct RowPicture {
    QImage Cell;
    std::string Name;
};

QImage NameCell(const QImage& picture, GridView* grid, int row) {
    return picture.copy(grid->CellRect(row, 1).intersected(picture.rect()));
}

// The list's rows 1 to `rows` as the screen shows them now, while it shows what the grid holds.
std::vector<RowPicture> PicturesOfRows(GridView* grid, int rows) {
    const QImage screen = OnTheScreen(grid).convertToFormat(QImage::Format_RGB32);
    std::vector<RowPicture> pictures;
    for (int r = 1; r <= rows; ++r)
        pictures.push_back({NameCell(screen, grid, r), TrimBlanks(grid->Model().TextMatrix(r, 1))});
    return pictures;
}

// The names that the list's rows 1 to `rows` show on the screen, read from its picture: a row drawn
// as the grid holds it now shows the grid's name; a row left as an earlier picture showed it shows
// the name it showed then; any other shows "?".
std::vector<std::string> RowsOnScreen(GridView* grid, int rows, const std::vector<RowPicture>& earlier) {
    const QImage screen = OnTheScreen(grid).convertToFormat(QImage::Format_RGB32);
    const QImage model = AsTheModelIs(grid).convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> names;
    for (int r = 1; r <= rows; ++r) {
        const QImage shown = NameCell(screen, grid, r);
        std::string name = "?";
        if (screen.size() == model.size() && shown == NameCell(model, grid, r)) {
            name = TrimBlanks(grid->Model().TextMatrix(r, 1));
        } else {
            for (const RowPicture& picture : earlier)
                if (picture.Cell == shown) name = picture.Name;
        }
        names.push_back(name);
    }
    return names;
}

// The names of the feeds in a feedbank's file, read with the program's own row reader.
std::vector<std::string> FeedsOfFile(const std::string& path) {
    const FeedBank record = fixtures::SavedFeeds(path, "", "FB");
    std::vector<std::string> names;
    for (int f = 1; f <= record.NumberFeeds; ++f) names.push_back(TrimBlanks(record.Feeds(f).Name));
    return names;
}

}  // namespace

class FeedListsOnScreen : public OnScreen {
protected:
    TablesWindowView* Tables() const { return dynamic_cast<TablesWindowView*>(Shown(winkey::kTables)); }
    TablesForm* TablesOf() const { return dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables)); }
    CopyFeedForm* List() const { return g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed); }
    GridView* ListGrid() const {
        return List() ? ViewOfGrid(Shown(winkey::kCopyFeed), &List()->vsgCopyFeed) : nullptr;
    }

    // File, Open, Feedbank through the toolbar's Open button: a copy of the Grains fixture (corn
    // silage, soybean meal 48 and the premix, an ingredient mix), its list on the left and the feed
    // tables on the right.
    void OpenGrains() {
        grains = OpenCopyOfFixture(folder, "Grains.fdb", "Feedbank");
        ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kCopyFeed) && Tables(); }))
            << "no feedbank list and feed tables after Open, Feedbank";
        k = List()->PassFBIndx();
        ASSERT_EQ(g::Feedbanks(k).Name, "Grains");
        ASSERT_EQ(g::Feedbanks(k).NumberFeeds, 3);
        ASSERT_TRUE(onscreen::Painted());
    }

    // The feed set box of the feed tables: Grains chosen from its list.
    void ShowGrainsInTheTables() {
        TablesForm* tables = TablesOf();
        ASSERT_NE(tables, nullptr);
        QComboBox* combo = Tables()->Combo();
        int item = -1;
        for (size_t i = 0; i < tables->ComboFeedSets.size(); ++i)
            if (tables->ComboFeedSets[i] == k) item = static_cast<int>(i);
        ASSERT_GE(item, 0) << "Grains is not in the feed set box";
        onscreen::Click(combo, QPoint(combo->width() - 8, combo->height() / 2));
        ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(combo) != nullptr; }))
            << "the list did not open";
        ASSERT_TRUE(onscreen::Painted());
        QAbstractItemView* list = combo->view();
        onscreen::Click(list->viewport(), list->visualRect(list->model()->index(item, 0)).center());
        ASSERT_TRUE(onscreen::WaitFor([&] { return tables->ShownFeedBank == k; })) << "Grains is not shown";
        ASSERT_TRUE(onscreen::Painted());
    }

    // File, Exit: Yes to every question but the session's, and the feedbank saved to its file.
    void ExitSavingGrains() {
        ui.AnswerFile(grains, 1);
        std::vector<std::string> asked;
        ASSERT_NO_FATAL_FAILURE(ThroughTheBoxes(
            [&] {
                onscreen::ChooseFromMenuBar(window, {"File", "Exit"});
            },
            [&](QMessageBox& box) {
                asked.push_back(box.text().toStdString());
                const bool session = box.text().toStdString() == g::FormMessages(25);
                box.button(session ? QMessageBox::No : QMessageBox::Yes)->click();
            },
            [&] { return !window->isVisible(); }));
        ASSERT_FALSE(window->isVisible()) << "the program did not end";
        bool grainsAsked = false;
        for (const std::string& question : asked) grainsAsked |= question.find("Grains") != std::string::npos;
        EXPECT_TRUE(grainsAsked) << "the exit did not ask about Grains";
    }

    QTemporaryDir folder;
    std::string grains;
    int16_t k = 0;
};

// Corn silage deleted in the feed tables: the list on the left shows the two feeds left, and a
// Delete there on the row that shows the soybean meal takes the soybean meal and nothing else.
TEST_F(FeedListsOnScreen, AFeedDeletedInTheFeedTablesGoesFromTheListOnTheLeft) {
    if (g::FormMessages(0).empty()) LoadFormMessages();
    ASSERT_NO_FATAL_FAILURE(OpenSession());
    ASSERT_NO_FATAL_FAILURE(OpenGrains());
    ASSERT_NO_FATAL_FAILURE(ShowGrainsInTheTables());
    GridView* list = ListGrid();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> three{"Corn silage", "Soybean  meal 48", "Premix", ""};
    ASSERT_TRUE(onscreen::WaitFor([&] { return RowsOnScreen(list, 4, {}) == three; }))
        << "the list shows " << ::testing::PrintToString(RowsOnScreen(list, 4, {}));
    const std::vector<RowPicture> before = PicturesOfRows(list, 4);
    onscreen::Shot("1-grains-in-both-windows");

    // Corn silage chosen in the feed tables and deleted with the Delete key.
    GridView* table = Tables()->TableGrid();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(TrimBlanks(TablesOf()->vsgTab[1].TextMatrix(1, 1)), "Corn silage");
    onscreen::Click(table, CellCentre(table, 1, 1));
    onscreen::Key("Delete");
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Feedbanks(k).NumberFeeds == 2; }))
        << "the Delete took no feed";
    ASSERT_EQ(TrimBlanks(g::Feedbanks(k).Feeds(1).Name), "Soybean  meal 48");
    ASSERT_EQ(TrimBlanks(g::Feedbanks(k).Feeds(2).Name), "Premix");

    // The list on the screen: the two feeds left, in their order, and nothing below.
    ASSERT_TRUE(onscreen::Painted());
    const std::vector<std::string> two{"Soybean  meal 48", "Premix", "", ""};
    const bool follows = onscreen::WaitFor([&] { return RowsOnScreen(list, 4, before) == two; }, 5000);
    onscreen::Shot("2-after-the-delete");
    const std::vector<std::string> shown = RowsOnScreen(list, 4, before);
    EXPECT_TRUE(follows) << "the list shows " << ::testing::PrintToString(shown);

    // A click on the row that shows the soybean meal on the screen, and Delete.
    const auto soybean = std::find(shown.begin(), shown.end(), "Soybean  meal 48");
    ASSERT_NE(soybean, shown.end()) << "no row shows the soybean meal";
    onscreen::Click(list, CellCentre(list, static_cast<int>(soybean - shown.begin()) + 1, 1));
    onscreen::Key("Delete");
    ASSERT_TRUE(onscreen::CaughtUp());
    onscreen::Shot("3-delete-in-the-list");
    ASSERT_EQ(g::Feedbanks(k).NumberFeeds, 1) << "the Delete did not take one feed";
    EXPECT_EQ(TrimBlanks(g::Feedbanks(k).Feeds(1).Name), "Premix");
    EXPECT_TRUE(onscreen::WaitFor(
        [&] {
            return RowsOnScreen(list, 3, before) == std::vector<std::string>{"Premix", "", ""};
        },
        5000))
        << "the list shows " << ::testing::PrintToString(RowsOnScreen(list, 3, before));

    ASSERT_NO_FATAL_FAILURE(ExitSavingGrains());
    EXPECT_EQ(FeedsOfFile(grains), (std::vector<std::string>{"Premix"}));
}
