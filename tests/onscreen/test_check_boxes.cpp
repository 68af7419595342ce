// A check box in a grid on the screen: one click on "Exposed to Storms" in the environment view,
// or one Space on it, ticks it once; the tick shows on its box in the current, highlighted cell;
// OK stores it, the view opened again shows it ticked, and the session's file holds it.
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "inputs/misc_form.h"
#include "inputs/qt/misc_window.h"
#include "onscreen_program.h"
#include "store/animal_records.h"

namespace {

enum class TickedBy { Click, Space };

// The cell as the screen shows it now.
QImage OnTheScreen(GridView* grid, const QRect& cell) {
    QWidget* cells = grid->viewport();
    const QPoint at = cells->mapToGlobal(cell.topLeft());
    return cells->screen()
        ->grabWindow(0, at.x(), at.y(), cell.width(), cell.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The check box's inside, the white of the cell (its frame around it is not white), and how many
// of its pixels stand out dark from that white: the tick's.
struct BoxOnScreen {
    QRect Inside;
    int Tick = 0;
};

BoxOnScreen BoxIn(const QImage& cell) {
    BoxOnScreen box;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) == qRgb(255, 255, 255)) box.Inside |= QRect(x, y, 1, 1);
    for (int y = box.Inside.top(); y <= box.Inside.bottom(); ++y)
        for (int x = box.Inside.left(); x <= box.Inside.right(); ++x)
            if (qGray(cell.pixel(x, y)) < 128) ++box.Tick;
    return box;
}

// Where the box shows in the cell, unhighlighted: the middle of the dark marks inside the cell's
// edges (its frame, its tick), away from the lines and borders along the edges.
QPoint BoxCentre(const QImage& cell) {
    QRect marks;
    for (int y = 2; y < cell.height() - 2; ++y)
        for (int x = 2; x < cell.width() - 2; ++x)
            if (qGray(cell.pixel(x, y)) < 128) marks |= QRect(x, y, 1, 1);
    return marks.isEmpty() || marks.width() > 16 ? QPoint(-1, -1) : marks.center();
}

class CheckBoxOnScreen : public OnScreen, public ::testing::WithParamInterface<TickedBy> {
protected:
    // View, Current View, Environment, from the menu bar: the window and its grid.
    MiscWindowView* OpenEnvironment() {
        onscreen::ChooseFromMenuBar(window, {"View", "Current View", "Environment"});
        EXPECT_TRUE(onscreen::WaitFor([&] {
            auto* form = g::Forms.Find<MiscForm>(winkey::kMisc);
            return form && form->PassViewKey() == "env" && Shown(winkey::kMisc);
        })) << "the environment view did not open";
        EXPECT_TRUE(onscreen::Painted());
        return qobject_cast<MiscWindowView*>(Shown(winkey::kMisc));
    }
    // The row whose label reads so.
    static int RowLabelled(const Grid& grid, const std::string& label) {
        for (int r = 0; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == label) return r;
        return -1;
    }
};

TEST_P(CheckBoxOnScreen, ExposedToStormsIsTickedOnceAndTheTickShowsOnItsBox) {
    ASSERT_NO_FATAL_FAILURE(NewSession());
    ASSERT_EQ(g::Environment.StormExposure.Value, 0);
    MiscWindowView* view = OpenEnvironment();
    ASSERT_NE(view, nullptr);
    GridView* grid = view->GridWidget();
    const Grid& model = view->Form().vsgMisc;
    const int row = RowLabelled(model, "Exposed to Storms");
    ASSERT_GE(row, 0) << "no row Exposed to Storms";
    ASSERT_EQ(model.CellChecked(row, 1), CheckUnchecked);
    const QRect cell = grid->CellRect(row, 1);
    ASSERT_FALSE(cell.isEmpty());

    if (GetParam() == TickedBy::Click) {
        // On the box where it shows.
        const QPoint box = BoxCentre(OnTheScreen(grid, cell));
        ASSERT_GE(box.x(), 0) << "no box on the screen";
        onscreen::Click(grid->viewport(), cell.topLeft() + box);
    } else {
        // Down from the first row to it, then Space; the box, current and unticked, shows empty.
        for (int r = model.Row(); r < row; ++r) onscreen::Key("Down");
        ASSERT_EQ(model.Row(), row);
        ASSERT_EQ(model.Col(), 1);
        ASSERT_TRUE(onscreen::Painted());
        const BoxOnScreen before = BoxIn(OnTheScreen(grid, cell));
        ASSERT_FALSE(before.Inside.isEmpty()) << "no box on the screen";
        EXPECT_EQ(before.Tick, 0) << "the unticked box shows marks";
        onscreen::Key("space");
    }
    ASSERT_TRUE(onscreen::Painted());
    onscreen::Shot("1-ticked");
    EXPECT_EQ(model.CellChecked(row, 1), CheckChecked) << "not ticked once";
    EXPECT_EQ(g::Environment.StormExposure.Value, -1);

    // The cell is current and highlighted, and its box shows the tick.
    ASSERT_EQ(model.Row(), row);
    ASSERT_EQ(model.Col(), 1);
    const QImage shown = OnTheScreen(grid, cell);
    EXPECT_EQ(QColor(shown.pixel(2, cell.height() / 2)), ResolveColor(model.BackColorSel(), grid->palette()))
        << "the current cell is not highlighted";
    const BoxOnScreen box = BoxIn(shown);
    ASSERT_FALSE(box.Inside.isEmpty()) << "no box on the screen";
    EXPECT_LE(box.Inside.width(), 16) << "the cell around the box is white too";
    EXPECT_GE(box.Tick, 8) << "the ticked box looks empty";

    // OK stores it; the view opened again shows it ticked.
    onscreen::Click(view->OkButton());
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kMisc) == nullptr; }))
        << "OK left the view";
    LoadEnvironment();
    EXPECT_EQ(g::Environment.StormExposure.Value, -1) << "OK did not store it";
    view = OpenEnvironment();
    ASSERT_NE(view, nullptr);
    onscreen::Shot("2-opened-again");
    EXPECT_EQ(view->Form().vsgMisc.CellChecked(row, 1), CheckChecked);

    // File, Save As, Session: the file holds the storms ticked.
    QTemporaryDir folder;
    const std::string path = folder.filePath("Storms.ssn").toStdString();
    ui.AnswerFile(path, 1);
    onscreen::ChooseFromMenuBar(window, {"File", "Save As", "Session"});
    ASSERT_TRUE(onscreen::WaitFor([&] {
        return QFile::exists(QString::fromStdString(path)) && !QApplication::activeModalWidget();
    })) << "the session was not saved";
    std::ifstream file(path);
    std::string line;
    bool stored = false;
    while (std::getline(file, line)) stored = stored || line.rfind("StormExposure = yes", 0) == 0;
    EXPECT_TRUE(stored) << "the file does not hold the storms ticked";
}

INSTANTIATE_TEST_SUITE_P(Ways, CheckBoxOnScreen, ::testing::Values(TickedBy::Click, TickedBy::Space),
                         [](const auto& info) { return info.param == TickedBy::Click ? "Click" : "Space"; });

}  // namespace
