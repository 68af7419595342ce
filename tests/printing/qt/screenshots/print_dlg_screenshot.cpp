// A picture of the print selection for a look, never compared: the dialog of the Print command
// over the ten-feed lactating-cow ration with every report in every view, the ration, six feed
// screens for two feeds, the three optimiser tables and one feedbank with two tables ticked. Run on
// an X server with a window manager (tests/tables/qt/screenshots/on_x_server.sh); the pictures
// (the whole screen, and the window alone) are written to the screenshots folder of the build tree.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

#include "display_waits.h"
#include "preview_view_support.h"
#include "print_dlg_ticks.h"
#include "printing/qt/print_dlg_dialog.h"
#include "shell/command_dispatcher.h"

namespace {

class PrintDlgScreenshot : public previewview::PreviewOnScreen {};

TEST_F(PrintDlgScreenshot, TheDialogWithEverythingTicked) {
    main->showMaximized();
    displaywait::Painted();
    DoCommand(cmdkey::kPrint, -1);
    auto* form = g::Forms.Find<PrintDlgForm>(winkey::kPrintDlg);
    ASSERT_NE(form, nullptr);
    printdlgticks::TickEverything(form->vsgPrintDlg, 2, 2, 2);
    form->SetSaveSelection(true);
    form->PassCmd("resize");
    PrintDlgDialog* view = nullptr;
    for (PrintDlgDialog* shown : main->findChildren<PrintDlgDialog*>())
        if (shown->FormAlive()) view = shown;
    ASSERT_NE(view, nullptr);
    view->FormChanged();
    displaywait::Painted();
    const std::string folder = inputview::PictureFolder();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen.save(QString::fromStdString(folder + "print-selection.png")));
    EXPECT_TRUE(view->grab().save(QString::fromStdString(folder + "print-selection-window.png")));
    std::cout << "saved " << folder << "print-selection.png\n";

    // The end of the list: the feed screens, the optimiser tables and the feedbanks.
    Grid& grid = form->vsgPrintDlg;
    grid.ShowCell(grid.Rows() - 1, 1);
    displaywait::Painted();
    EXPECT_TRUE(view->grab().save(QString::fromStdString(folder + "print-selection-end-window.png")));
}

}  // namespace
