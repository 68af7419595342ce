// The print preview on the screen: five reports ticked in the print selection with the pointer and
// previewed, then the zoom box's "Two Pages" chosen from its list. Pages 1 and 2 stand side by side,
// page 1 on the left, and the scroll bar's next step shows pages 2 and 3. Pictures of each step are
// kept for a look.
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <cstdlib>

#include "onscreen_program.h"
#include "printing/preview_form.h"
#include "printing/print_dlg_form.h"
#include "printing/print_selection.h"
#include "printing/qt/preview_window.h"
#include "printing/qt/print_dlg_dialog.h"

namespace {

// The spans of a row of the picture that are not the preview's background: the pages, each with
// its shadow.
std::vector<std::pair<int, int>> PaperSpans(const QImage& picture, int y, QRgb background) {
    std::vector<std::pair<int, int>> spans;
    int start = -1;
    for (int x = 0; x <= picture.width(); ++x) {
        const bool paper = x < picture.width() && picture.pixel(x, y) != background;
        if (paper && start < 0) start = x;
        if (!paper && start >= 0) {
            if (x - start > 3) spans.push_back({start, x});
            start = -1;
        }
    }
    return spans;
}

// How far down a page its printing reaches, from the paper's top edge: what tells the report pages
// apart at any size. The paper is white down its left margin; its shadow is left out.
int InkDepth(const QImage& picture, std::pair<int, int> span) {
    const int left = span.first + 2, right = span.second - 12;
    const auto white = [&](int x, int y) { return picture.pixel(x, y) == qRgb(255, 255, 255); };
    int top = 0;
    while (top < picture.height() && !white(left, top)) ++top;
    int bottom = top;
    while (bottom + 1 < picture.height() && white(left, bottom + 1)) ++bottom;
    int last = top;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (qGray(picture.pixel(x, y)) < 100) {
                last = y;
                break;
            }
    return last - top;
}

}  // namespace

class PreviewOnScreen : public OnScreen {
protected:
    PrintDlgDialog* Selection() const {
        for (PrintDlgDialog* view : window->findChildren<PrintDlgDialog*>())
            if (view->FormAlive() && view->isVisible()) return view;
        return nullptr;
    }
    PreviewWindowView* Preview() const {
        for (PreviewWindowView* view : window->findChildren<PreviewWindowView*>())
            if (view->FormAlive() && view->isVisible()) return view;
        return nullptr;
    }
    // The preview's pages as they show, and where each stands across the middle of the window.
    QImage Shown(std::vector<std::pair<int, int>>& spans) const {
        auto* view = Preview()->Preview()->findChild<QGraphicsView*>();
        if (!view) return {};
        const QImage picture = view->viewport()->grab().toImage();
        spans = PaperSpans(picture, picture.height() / 2, view->scene()->backgroundBrush().color().rgb());
        return picture;
    }
};

TEST_F(PreviewOnScreen, TwoPagesShowTheFirstPageOnTheLeftAndTheSecondBesideIt) {
    ASSERT_NO_FATAL_FAILURE(NewSession());
    onscreen::Click(onscreen::ButtonWidget(window, "preview"));
    ASSERT_TRUE(onscreen::WaitFor([&] { return Selection() != nullptr; }, 20000)) << "no print selection";
    PrintDlgDialog* selection = Selection();
    GridView* grid = selection->Grid();
    const Grid& ticks = grid->Model();
    int reports = -1;
    for (int r = 0; r < ticks.Rows() && reports < 0; ++r)
        if (ticks.CellData(r, 0) == kReportsGroup) reports = r;
    ASSERT_GE(reports, 0);
    // The first five reports, each by a click on its box.
    for (int r = reports + 1; r <= reports + 5; ++r) {
        const QRect cell = grid->CellRect(r, 1);
        onscreen::Click(grid, grid->viewport()->mapTo(grid, QPoint(cell.left() + 8, cell.center().y())));
        ASSERT_EQ(ticks.CellChecked(r, 1), CheckChecked) << "the box of row " << r << " did not tick";
    }
    onscreen::Shot("1-five-reports-ticked");
    onscreen::Click(selection->OkButton());
    ASSERT_TRUE(onscreen::WaitFor(
        [&] {
            auto* form = g::Forms.Find<PreviewForm>(winkey::kPreview);
            return Preview() && form && !form->Busy() && form->Navigation.PageCount >= 4;
        },
        20000))
        << "the preview did not show the job";
    auto* form = g::Forms.Find<PreviewForm>(winkey::kPreview);
    const int pages = form->Navigation.PageCount;
    onscreen::Shot("2-page-width");

    // "Two Pages" from the zoom box's list.
    QComboBox* zoom = Preview()->ZoomBox();
    onscreen::Click(zoom, QPoint(zoom->width() - 8, zoom->height() / 2));
    ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(zoom) != nullptr; })) << "the zoom list did not open";
    QAbstractItemView* list = zoom->view();
    onscreen::Click(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->Navigation.ZoomMode == kZoomTwoPages; })) << "not two pages";
    EXPECT_EQ(Preview()->PageBox()->text().toStdString(), "Pages 1 - 2 of " + std::to_string(pages));
    // Two pages across the window, one in each half, of one size.
    std::vector<std::pair<int, int>> first;
    QImage before;
    ASSERT_TRUE(onscreen::WaitFor(
        [&] {
            before = Shown(first);
            return first.size() == 2;
        },
        20000))
        << "not two pages side by side but " << first.size();
    onscreen::Shot("3-two-pages");
    const int middle = before.width() / 2;
    EXPECT_LT(first[0].second, middle);
    EXPECT_GT(first[1].first, middle);
    EXPECT_NEAR(first[0].second - first[0].first, first[1].second - first[1].first, 20);
    EXPECT_GT(first[0].second - first[0].first, before.width() / 5);
    // The scroll bar's next step: pages 2 and 3, page 2 now on the left.
    QScrollBar* scroll = Preview()->PageScroll();
    onscreen::Click(scroll, QPoint(scroll->width() - 6, scroll->height() / 2));
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->Navigation.FirstPage == 2; })) << "the scroll bar did not move on";
    EXPECT_EQ(Preview()->PageBox()->text().toStdString(), "Pages 2 - 3 of " + std::to_string(pages));
    // Page 2 moves from the right to the left: what it prints reaches as far down as before, and
    // not as far as page 1.
    const int pageTwo = InkDepth(before, first[1]);
    EXPECT_GT(std::abs(InkDepth(before, first[0]) - pageTwo), 20) << "pages 1 and 2 look alike";
    std::vector<std::pair<int, int>> second;
    QImage after;
    onscreen::WaitFor(
        [&] {
            after = Shown(second);
            return second.size() == 2 && std::abs(InkDepth(after, second[0]) - pageTwo) <= 4;
        },
        20000);
    onscreen::Shot("4-pages-2-and-3");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NEAR(InkDepth(after, second[0]), pageTwo, 4) << "the left page is not the page that stood on the right";
}
