// A check box cell as the grid paints it, on screen and for print: a ticked box shows its tick on
// the box in every state of the cell (current and highlighted, focused, in a row painted chosen,
// read-only, fixed, in the user's own light-on-dark colours).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <memory>

#include "platform/qt/grid_view.h"
#include "platform/twips.h"

namespace {

constexpr int kRow = 1;

struct CheckCellCase {
    const char* name;
    int col;  // 0 is the fixed column
    std::function<void(Grid&)> state;
    PackedColor back;  // what the cell around the box shows in that state
    bool print;        // drawn for print (RenderGrid), else by the view on screen
};

void PrintTo(const CheckCellCase& c, std::ostream* os) {
    *os << c.name;
}

class ACheckedBox : public ::testing::TestWithParam<CheckCellCase> {
protected:
    void SetUp() override {
        twips::SetLogicalDpi(96);
        view = std::make_unique<GridView>();
        view->resize(400, 200);
        Grid& g = view->Model();
        g.SetRows(3);
        g.SetCols(3);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        g.SetColWidth(-1, 1500);
        g.SetRowHeight(-1, 300);
        g.SetEditable(EditableKbdMouse);
        g.SetHighLight(HighlightNever);
        g.SetBackColor(RGB(255, 255, 255));
        g.SetForeColor(RGB(0, 0, 0));
        // The selection as the preferences give it by default: white text on a dark highlight.
        g.SetBackColorSel(RGB(0, 0, 128));
        g.SetForeColorSel(RGB(255, 255, 255));
        view->show();
        QApplication::processEvents();
    }

    // The grid's picture, as the view shows it or as it is drawn for print.
    QImage Picture(bool print) {
        if (print) return GridPicture(view->Model()).convertToFormat(QImage::Format_RGB32);
        QApplication::processEvents();
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<GridView> view;
};

TEST_P(ACheckedBox, ShowsItsTickOnTheBox) {
    const CheckCellCase& c = GetParam();
    Grid& g = view->Model();
    g.SetCellChecked(kRow, c.col, kRow, c.col, CheckUnchecked);
    c.state(g);
    const QRect cell = view->CellRect(kRow, c.col);
    ASSERT_FALSE(cell.isEmpty());
    const QImage unticked = Picture(c.print);
    // The cell shows the state the case is about.
    EXPECT_EQ(QColor(unticked.pixel(cell.left() + 1, cell.top() + 1)),
              ResolveColor(c.back, QApplication::palette()));

    g.SetCellChecked(kRow, c.col, kRow, c.col, CheckChecked);
    const QImage ticked = Picture(c.print);
    // The tick is what the ticked picture has that the unticked one has not: it must stand out
    // from the white of the box it is drawn on.
    int tick = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb under = unticked.pixel(x, y), over = ticked.pixel(x, y);
            if (under == qRgb(255, 255, 255) && qGray(over) < 128) ++tick;
        }
    EXPECT_GE(tick, 8) << "the ticked box looks empty";
}

const CheckCellCase kStates[] = {
    {"CurrentAndHighlighted", 2,
     [](Grid& g) {
         g.SetSelectionMode(SelectionFree);
         g.SetHighLight(HighlightAlways);
         g.Select(kRow, 2);
     },
     RGB(0, 0, 128), false},
    {"CurrentInTheGridWithTheFocus", 2,
     [](Grid& g) {
         g.SetSelectionMode(SelectionFree);
         g.SetHighLight(HighlightWithFocus);
         g.Select(kRow, 2);
         g.UserFocusIn();
     },
     RGB(0, 0, 128), false},
    {"InARowPaintedChosen", 2, [](Grid& g) { g.PaintCells(kRow, 1, kRow, 2, CellRole::Selected); },
     RGB(0, 0, 128), false},
    {"InARowPaintedChosenForPrint", 2, [](Grid& g) { g.PaintCells(kRow, 1, kRow, 2, CellRole::Selected); },
     RGB(0, 0, 128), true},
    {"ReadOnly", 2, [](Grid& g) { g.PaintCells(kRow, 2, kRow, 2, CellRole::ReadOnly); }, SysButtonFace,
     false},
    {"Fixed", 0, [](Grid&) {}, SysButtonFace, false},
    {"InTheUsersLightOnDarkColours", 2,
     [](Grid& g) {
         g.SetBackColor(RGB(0, 0, 0));
         g.SetForeColor(RGB(255, 255, 160));
     },
     RGB(0, 0, 0), false},
    {"PlainForPrint", 2, [](Grid&) {}, RGB(255, 255, 255), true},
};

INSTANTIATE_TEST_SUITE_P(States, ACheckedBox, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
