// Set-up shared by the dialog window's widget test and its screenshots: the program started as
// main.cpp starts it with the program's dispatcher and the results beside the lactating cow's ten
// feeds (the tables window's set-up), and the dialog window opened by a command on ration rows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/qt/dialog_window.h"
#include "inputs/ration_form.h"
#include "tables_view_support.h"

namespace dialogview {

class DialogOnScreen : public tablesview::ResultsOnScreen {
protected:
    // The ration rows selected, painted as the ration window paints them, then the command.
    void OpenOnRationRows(const std::string& command, const std::vector<int>& rows) {
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        ASSERT_NE(ration, nullptr);
        Grid& grid = ration->vsgRation[0];
        for (int r : grid.SelectedRowList()) grid.SetIsSelected(r, false);
        for (int r : rows) {
            grid.SetIsSelected(r, true);
            grid.PaintCells(r, 1, r, grid.Cols() - 1, CellRole::Selected);
        }
        DoCommand(command, -1);
        QApplication::processEvents();
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_NE(DialogView(), nullptr);
    }

    static DialogForm* Dialog() { return g::Forms.Find<DialogForm>(winkey::kDialog); }
    DialogWindowView* DialogView() const {
        for (DialogWindowView* view : main->findChildren<DialogWindowView*>())
            if (view->FormAlive()) return view;
        return nullptr;
    }
};

}  // namespace dialogview
