// The preview window's widget offscreen: a job shown with its controls following the preview, the
// zoom box and the scroll bar, Close, every page shown from its top left corner, and a print
// written through the printer path into a PDF.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "pdf_file.h"
#include "preview_pictures.h"
#include "preview_view_support.h"

namespace {

using pdftest::PdfPages;
using previewpictures::ExpectFirstPageFromItsCorner;
using previewpictures::PagesView;
using previewpictures::ShownCorner;

PdfPages ReadPdfPages(const std::string& path) {
    return pdftest::PagesOf(pdftest::ReadFile(path));
}

class PreviewWindowTest : public previewview::PreviewOnScreen {};

TEST_F(PreviewWindowTest, AJobShowsWithItsControlsAndCloseDiscardsIt) {
    Preview().SetPassViewKey("preview");
    Preview().SetPassOptionCopies(1);
    Send(JobWords(3));
    PreviewForm* form = PreviewFormLoaded();
    PreviewWindowView* view = PreviewView();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "Print Preview");
    const int pages = form->Job().Document.PageCount();
    ASSERT_GE(pages, 4);
    EXPECT_EQ(view->Preview()->pageCount(), pages);
    EXPECT_EQ(view->PageBox()->text().toStdString(), "Page 1 of " + std::to_string(pages));
    EXPECT_EQ(view->ZoomBox()->currentText(), "Page Width");
    EXPECT_EQ(view->PageScroll()->maximum(), pages);

    // Two pages from the zoom box, then the scroll bar to page 3.
    view->ZoomBox()->setCurrentIndex(2);
    emit view->ZoomBox()->textActivated("Two Pages");
    EXPECT_EQ(form->Navigation.ZoomMode, kZoomTwoPages);
    // A sheet a pair, pages 1 and 2 first: as many sheets as first pages the scroll bar offers.
    EXPECT_TRUE(view->ShowsPairs());
    EXPECT_EQ(view->Preview()->pageCount(), pages - 1);
    EXPECT_EQ(view->Preview()->currentPage(), 1);
    EXPECT_EQ(view->PageBox()->text().toStdString(), "Pages 1 - 2 of " + std::to_string(pages));
    EXPECT_EQ(view->PageScroll()->maximum(), pages - 1);
    view->PageScroll()->setValue(3);
    EXPECT_EQ(view->PageBox()->text().toStdString(), "Pages 3 - 4 of " + std::to_string(pages));
    EXPECT_EQ(view->Preview()->currentPage(), 3);
    // A percentage typed into the box.
    view->ZoomBox()->setEditText("150");
    emit view->ZoomBox()->lineEdit()->editingFinished();
    EXPECT_EQ(form->Navigation.ZoomMode, kZoomPercent);
    EXPECT_EQ(view->ZoomBox()->currentText(), "150%");
    EXPECT_NEAR(view->Preview()->zoomFactor(), 1.5, 1e-9);
    EXPECT_FALSE(view->ShowsPairs());
    EXPECT_EQ(view->Preview()->pageCount(), pages);
    EXPECT_EQ(view->Preview()->currentPage(), 3);

    QTest::mouseClick(view->CloseButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(PreviewFormLoaded(), nullptr);
}

// The one page of the Model Summary shows from its top left corner when it opens, at every zoom of
// the box, and after the window is resized; a page the user scrolled down stays where the user
// put it.
TEST_F(PreviewWindowTest, AOnePageJobShowsFromTheTopLeftCornerAtEveryZoom) {
    Preview().SetPassViewKey("preview");
    Send({"StaRpt1", "Rpt1\t0", "End"});
    PreviewWindowView* view = PreviewView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Preview()->pageCount(), 1);
    ASSERT_EQ(view->ZoomBox()->currentText(), "Page Width");
    ExpectFirstPageFromItsCorner(view->Preview(), "opened");
    const int entries = view->ZoomBox()->count();
    for (int step = 1; step <= entries; ++step) {
        const QString entry = view->ZoomBox()->itemText(step % entries);
        view->ZoomBox()->setCurrentIndex(step % entries);
        emit view->ZoomBox()->textActivated(entry);
        QApplication::processEvents();
        ExpectFirstPageFromItsCorner(view->Preview(), entry.toStdString());
    }
    // A window made smaller fits the page to its width again, still from the corner.
    view->showNormal();
    view->resize(view->width() * 2 / 3, view->height() * 2 / 3);
    QApplication::processEvents();
    ExpectFirstPageFromItsCorner(view->Preview(), "resized");
    // Scrolled down by the user, then resized: the preview keeps to what the user chose.
    QScrollBar* down = PagesView(view->Preview())->verticalScrollBar();
    down->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int scrolled = down->value();
    ASSERT_GT(scrolled, down->minimum());
    view->resize(view->width() + 40, view->height());
    QApplication::processEvents();
    EXPECT_GT(down->value(), down->minimum()) << "the user's scrolling was undone";
}

// A job of several pages: a zoom shows the first page from its corner, and the scroll bar's next
// step shows page 2 from its own corner, where page 1's was.
TEST_F(PreviewWindowTest, APageChangeShowsTheNewPageFromItsCorner) {
    Preview().SetPassViewKey("preview");
    Send(JobWords(3));
    PreviewWindowView* view = PreviewView();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->Preview()->pageCount(), 4);
    ExpectFirstPageFromItsCorner(view->Preview(), "opened");
    view->ZoomBox()->setCurrentIndex(9);
    emit view->ZoomBox()->textActivated("200%");
    QApplication::processEvents();
    ExpectFirstPageFromItsCorner(view->Preview(), "200%");
    const QPoint firstCorner = ShownCorner(view->Preview());
    view->PageScroll()->setValue(2);
    QApplication::processEvents();
    EXPECT_EQ(view->Preview()->currentPage(), 2);
    QGraphicsView* pages = PagesView(view->Preview());
    EXPECT_GT(pages->verticalScrollBar()->value(), pages->verticalScrollBar()->minimum());
    EXPECT_EQ(pages->horizontalScrollBar()->value(), pages->horizontalScrollBar()->minimum());
    EXPECT_EQ(ShownCorner(view->Preview()), firstCorner)
        << "page 2 does not show from its corner as page 1 did";
}

// Without a printer of the stored name the pages go into a PDF the user names, one PDF page a
// document page, across when the preferences say landscape.
TEST_F(PreviewWindowTest, APrintWithoutAPrinterWritesEveryPageIntoAPdf) {
    g::Prefs.SetPrintDevice("No Such Printer");
    for (const int orientation : {0, 1}) {
        g::Prefs.SetOrientation(orientation);
        const std::string path = data + "printed" + std::to_string(orientation) + ".pdf";
        Preview().SetPassViewKey("print");
        Preview().SetPassOptionCopies(1);
        ui.AnswerFile(path, 1);
        Send(JobWords(2));
        ASSERT_NE(PreviewFormLoaded(), nullptr);
        EXPECT_FALSE(PreviewView()->isVisible());
        const PdfPages pages = ReadPdfPages(path);
        EXPECT_EQ(pages.Count, PreviewFormLoaded()->Job().Document.PageCount()) << orientation;
        EXPECT_EQ(pages.FirstLandscape, orientation == 1) << orientation;
    }
    // A cancelled file name prints nothing.
    ui.AnswerText("");
    Send(JobWords(1));
    EXPECT_FALSE(std::filesystem::exists(data + "printed.pdf"));
}

}  // namespace
