// The preview window's widget offscreen: a job shown with its controls following the preview, the
// zoom box and the scroll bar, Close, and a print written through the printer path into a PDF.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "pdf_file.h"
#include "preview_view_support.h"

namespace {

using pdftest::PdfPages;

PdfPages ReadPdfPages(const std::string& path) { return pdftest::PagesOf(pdftest::ReadFile(path)); }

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
