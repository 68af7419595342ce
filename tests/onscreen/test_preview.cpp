// The print preview on the screen: reports ticked in the print selection with the pointer and
// previewed. With five reports, the zoom box's "Two Pages" chosen from its list shows pages 1 and 2
// side by side, page 1 on the left, and the scroll bar's next step shows pages 2 and 3. Every page
// shows from its top left corner: the one page of the Model Summary at every zoom of the box, and a
// page of five reports when it first shows, after a zoom and after a page change. Pictures of each
// step are kept for a look.
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QScreen>
#include <cstdlib>

#include "onscreen_program.h"
#include "preview_pictures.h"
#include "printing/preview_form.h"
#include "printing/print_dlg_form.h"
#include "printing/print_selection.h"
#include "printing/qt/preview_window.h"
#include "printing/qt/print_dlg_dialog.h"

namespace {

using previewpictures::ExpectFirstPageFromItsCorner;
using previewpictures::ShownCorner;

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
    QGraphicsView* PagesView() const { return previewpictures::PagesView(Preview()->Preview()); }
    // The preview's pages as they show, and where each stands across the middle of the window.
    QImage Shown(std::vector<std::pair<int, int>>& spans) const {
        auto* view = PagesView();
        if (!view) return {};
        const QImage picture = view->viewport()->grab().toImage();
        spans = PaperSpans(picture, picture.height() / 2, view->scene()->backgroundBrush().color().rgb());
        return picture;
    }

    // A new session's print selection with the first `reports` reports ticked, each by a click on
    // its box, then OK; over once the preview shows the finished job in its maximised window.
    void PreviewReports(int reports) {
        ASSERT_NO_FATAL_FAILURE(NewSession());
        onscreen::Click(onscreen::ButtonWidget(window, "preview"));
        ASSERT_TRUE(onscreen::WaitFor([&] { return Selection() != nullptr; }, 20000)) << "no print selection";
        PrintDlgDialog* selection = Selection();
        GridView* grid = selection->Grid();
        const Grid& ticks = grid->Model();
        int first = -1;
        for (int r = 0; r < ticks.Rows() && first < 0; ++r)
            if (ticks.CellData(r, 0) == kReportsGroup) first = r + 1;
        ASSERT_GT(first, 0);
        for (int r = first; r < first + reports; ++r) {
            const QRect cell = grid->CellRect(r, 1);
            onscreen::Click(grid, grid->viewport()->mapTo(grid, QPoint(cell.left() + 8, cell.center().y())));
            ASSERT_EQ(ticks.CellChecked(r, 1), CheckChecked) << "the box of row " << r << " did not tick";
        }
        onscreen::Shot("1-reports-ticked");
        onscreen::Click(selection->OkButton());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(onscreen::WaitFor(
            [&] {
                auto* form = g::Forms.Find<PreviewForm>(winkey::kPreview);
                return Preview() && form && !form->Busy() && !form->Words().Open() &&
                       form->Navigation.PageCount > 0 && Preview()->width() > screen.width() * 3 / 4 &&
                       Preview()->height() > screen.height() * 3 / 4;
            },
            20000))
            << "the preview did not show the job maximised";
        ASSERT_TRUE(onscreen::Painted());
    }

    // A zoom from the box's list, by its place there.
    void ChooseZoom(int index) {
        QComboBox* zoom = Preview()->ZoomBox();
        onscreen::Click(zoom, QPoint(zoom->width() - 8, zoom->height() / 2));
        ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(zoom) != nullptr; }))
            << "the zoom list did not open";
        QAbstractItemView* list = zoom->view();
        // The list shows ten entries at a time: the last one is scrolled to, as the user would.
        list->scrollTo(list->model()->index(index, 0));
        ASSERT_TRUE(onscreen::CaughtUp());
        onscreen::Click(list->viewport(), list->visualRect(list->model()->index(index, 0)).center());
        ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(zoom) == nullptr; }));
        ASSERT_TRUE(onscreen::Painted());
    }
};

TEST_F(PreviewOnScreen, TwoPagesShowTheFirstPageOnTheLeftAndTheSecondBesideIt) {
    ASSERT_NO_FATAL_FAILURE(PreviewReports(5));
    auto* form = g::Forms.Find<PreviewForm>(winkey::kPreview);
    const int pages = form->Navigation.PageCount;
    ASSERT_GE(pages, 4);
    onscreen::Shot("2-page-width");

    // "Two Pages" from the zoom box's list.
    ASSERT_NO_FATAL_FAILURE(ChooseZoom(2));
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->Navigation.ZoomMode == kZoomTwoPages; }))
        << "not two pages";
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

// The Model Summary alone makes one page: it opens at "Page Width" with its title and heading in
// view, and every zoom of the box shows it from its top left corner too.
TEST_F(PreviewOnScreen, AOnePageJobShowsItsPageFromTheTopLeftCornerAtEveryZoom) {
    ASSERT_NO_FATAL_FAILURE(PreviewReports(1));
    auto* form = g::Forms.Find<PreviewForm>(winkey::kPreview);
    ASSERT_EQ(form->Navigation.PageCount, 1);
    ASSERT_EQ(Preview()->ZoomBox()->currentText(), "Page Width");
    onscreen::Shot("2-opened");
    ExpectFirstPageFromItsCorner(Preview()->Preview(), "opened at Page Width");
    // Every other entry of the list, then "Page Width" again.
    const int entries = Preview()->ZoomBox()->count();
    for (int step = 1; step <= entries; ++step) {
        const int index = step % entries;
        const std::string entry = Preview()->ZoomBox()->itemText(index).toStdString();
        ASSERT_NO_FATAL_FAILURE(ChooseZoom(index));
        ASSERT_EQ(Preview()->ZoomBox()->currentText().toStdString(), entry);
        onscreen::Shot(std::to_string(step + 2) + "-" + entry);
        ExpectFirstPageFromItsCorner(Preview()->Preview(), entry);
    }
}

// Five reports: the first page opens from its corner, a zoom shows it from its corner again, and
// the scroll bar's next step shows page 2 from its own corner, placed as page 1 was.
TEST_F(PreviewOnScreen, EveryShowingOfAPageStartsAtItsTopLeftCorner) {
    ASSERT_NO_FATAL_FAILURE(PreviewReports(5));
    auto* form = g::Forms.Find<PreviewForm>(winkey::kPreview);
    ASSERT_GE(form->Navigation.PageCount, 4);
    onscreen::Shot("2-opened");
    ExpectFirstPageFromItsCorner(Preview()->Preview(), "opened at Page Width");

    // "200%", wider than the window.
    ASSERT_NO_FATAL_FAILURE(ChooseZoom(9));
    ASSERT_EQ(Preview()->ZoomBox()->currentText(), "200%");
    onscreen::Shot("3-200-percent");
    ExpectFirstPageFromItsCorner(Preview()->Preview(), "200%");
    QGraphicsView* view = PagesView();
    EXPECT_LT(view->horizontalScrollBar()->minimum(), view->horizontalScrollBar()->maximum())
        << "the page is not wider than the window";
    const QPoint firstCorner = ShownCorner(Preview()->Preview());

    // The page scroll bar's next step: page 2, its corner where page 1's was.
    QScrollBar* scroll = Preview()->PageScroll();
    onscreen::Click(scroll, QPoint(scroll->width() - 6, scroll->height() / 2));
    ASSERT_TRUE(onscreen::WaitFor([&] { return form->Navigation.FirstPage == 2; }))
        << "the scroll bar did not move on";
    ASSERT_TRUE(onscreen::Painted());
    onscreen::Shot("4-page-2");
    EXPECT_EQ(Preview()->Preview()->currentPage(), 2);
    EXPECT_GT(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());
    EXPECT_EQ(ShownCorner(Preview()->Preview()), firstCorner)
        << "page 2 does not show from its corner as page 1 did";
}
