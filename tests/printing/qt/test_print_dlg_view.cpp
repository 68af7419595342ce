// The print selection's widget offscreen, opened by the Preview and Print commands of the running
// program: its texts, the copies box kept from 1 to 999, the option boxes writing the preferences,
// Change and Edit, and OK handing the preview its job.
#include <gtest/gtest.h>

#include <QTest>

#include "preview_view_support.h"
#include "print_dlg_ticks.h"
#include "printing/qt/print_dlg_dialog.h"
#include "printing/qt/text_dialog.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"

namespace {

class PrintDlgViewTest : public previewview::PreviewOnScreen {
protected:
    static PrintDlgForm* Form() { return g::Forms.Find<PrintDlgForm>(winkey::kPrintDlg); }
    PrintDlgDialog* View() const {
        for (PrintDlgDialog* view : main->findChildren<PrintDlgDialog*>())
            if (view->FormAlive()) return view;
        return nullptr;
    }
    template <class Widget>
    Widget* Shown() const {
        for (Widget* view : main->findChildren<Widget*>())
            if (view->FormAlive() && view->isVisible()) return view;
        return nullptr;
    }
    PrintDlgDialog& Command(const char* key) {
        DoCommand(key, -1);
        QApplication::processEvents();
        PrintDlgDialog* view = View();
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST_F(PrintDlgViewTest, TheCommandsShowTheDialogWithItsTextsAndTheCopiesStayInRange) {
    g::Prefs.SetFitToPage(1);
    PrintDlgDialog& view = Command(cmdkey::kPreview);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), "Print Preview");
    EXPECT_EQ(view.OkButton()->text(), "OK");
    EXPECT_EQ(view.EditButton()->text(), "Edit");
    EXPECT_EQ(view.PrinterLine()->text(), "Printer: Office Laser");
    EXPECT_TRUE(view.PrinterLine()->font().bold());
    EXPECT_FALSE(view.PrintToFileBox()->isEnabled());
    EXPECT_TRUE(view.FitToPageBox()->isChecked());
    EXPECT_EQ(view.SaveSelectionBox()->layoutDirection(), Qt::RightToLeft);

    // The copies: a spin box from 1 to 999 that takes no letters.
    QSpinBox* copies = view.CopiesBox();
    EXPECT_EQ(copies->minimum(), 1);
    EXPECT_EQ(copies->maximum(), 999);
    copies->setValue(998);
    copies->stepUp();
    copies->stepUp();
    EXPECT_EQ(Form()->Copies, 999);
    // Letters are refused: the copies stay as they were.
    copies->selectAll();
    QTest::keyClicks(copies, "abc");
    copies->interpretText();
    EXPECT_EQ(Form()->Copies, 999);
    copies->setValue(0);
    EXPECT_EQ(Form()->Copies, 1);

    // The options write the preferences as they are clicked.
    QTest::mouseClick(view.FitToPageBox(), Qt::LeftButton);
    EXPECT_EQ(g::Prefs.FitToPage(), 7);
    const int32_t color = g::Prefs.PrintColorMode();
    QTest::mouseClick(view.PrintColorBox(), Qt::LeftButton);
    EXPECT_NE(g::Prefs.PrintColorMode(), color);
    QTest::mouseClick(view.HeaderBox(), Qt::LeftButton);
    EXPECT_EQ(g::Prefs.IncludeHeader(), view.HeaderBox()->isChecked() ? kYes : kNo);

    // Print: the same window with the print texts, Print to File enabled.
    PrintDlgDialog& print = Command(cmdkey::kPrint);
    EXPECT_EQ(&print, &view);
    EXPECT_EQ(view.windowTitle(), "Print");
    EXPECT_TRUE(view.PrintToFileBox()->isEnabled());
    EXPECT_EQ(copies->value(), 1);
}

TEST_F(PrintDlgViewTest, ChangeShowsTheNewPrinterAndEditOpensTheHeaderAndFooterEditor) {
    PrintDlgDialog& view = Command(cmdkey::kPrint);
    ui::PageSetupChoice other;
    other.Device = "Plotter";
    ui.AnswerPrinter(other);
    QTest::mouseClick(view.ChangeButton(), Qt::LeftButton);
    EXPECT_EQ(view.PrinterLine()->text(), "Printer: Plotter");

    QTest::mouseClick(view.EditButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(Shown<TextDialog>(), nullptr);
}

TEST_F(PrintDlgViewTest, OkPreviewsTheTickedSectionsAndTheCloseBoxKeepsASavedSelection) {
    PrintDlgDialog& view = Command(cmdkey::kPreview);
    Grid& grid = Form()->vsgPrintDlg;
    const int screens = printdlgticks::RowOfKey(grid, 0, kScreensGroup);
    ASSERT_TRUE(printdlgticks::TickOn(grid, screens + 1, 1));
    QTest::mouseClick(view.SaveSelectionBox(), Qt::LeftButton);
    ASSERT_TRUE(Form()->SaveSelection);
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    PreviewForm* preview = PreviewFormLoaded();
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->Job().Document.PageCount(), 1);
    EXPECT_FALSE(view.isVisible());
    ASSERT_NE(Form(), nullptr);

    // Shown again, then closed by its close box: kept, hidden.
    Command(cmdkey::kPreview);
    EXPECT_TRUE(view.isVisible());
    view.close();
    QApplication::processEvents();
    EXPECT_FALSE(view.isVisible());
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(grid.CellChecked(screens + 1, 1), CheckChecked);
}

}  // namespace
