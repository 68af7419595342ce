// Set-up shared by the dialog window's widget test and its screenshots: the program started as
// main.cpp starts it with the program's dispatcher and the results beside the lactating cow's ten
// feeds (the tables window's set-up), and the dialog window opened by a command on ration rows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/qt/dialog_window.h"
#include "inputs/ration_form.h"
#include "shell/ingredient_clipboard.h"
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

    // Make Mixes with the ration's first five feeds dropped in and shared over three mixes of
    // the names given: the first keeps 50 % of each feed, the second 30 %, the third 20 %.
    void ShareFiveFeedsOverThreeMixes(const std::vector<std::string>& names) {
        ASSERT_NO_FATAL_FAILURE(OpenOnRationRows("makemix", {}));
        auto* ration = g::Forms.Find<RationForm>(winkey::kRation);
        Grid& from = ration->vsgRation[0];
        for (int r : from.SelectedRowList()) from.SetIsSelected(r, false);
        for (int r = 1; r <= 5; ++r) {
            from.SetIsSelected(r, true);
            from.PaintCells(r, from.FixedCols(), r, from.Cols() - 1, CellRole::Selected);
        }
        int effects = 0;
        StartIngredientDrag(from, winkey::kRation, effects);
        Grid& grid = Dialog()->vsgDialog[0];
        ASSERT_EQ(grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 0, DropEffectCopy), DropEffectCopy);
        const auto type = [&grid](int row, int col, const std::string& text) {
            ASSERT_TRUE(grid.EditCell(row, col, &text));
            ASSERT_TRUE(grid.CommitEdit());
        };
        for (int row = 1; row <= 5; ++row) {
            ASSERT_NO_FATAL_FAILURE(type(row, 1, "50"));
            ASSERT_NO_FATAL_FAILURE(type(row, 2, "30"));
        }
        for (size_t c = 0; c < names.size(); ++c) ASSERT_NO_FATAL_FAILURE(type(0, int(c) + 1, names[c]));
        QApplication::processEvents();
    }

    static DialogForm* Dialog() { return g::Forms.Find<DialogForm>(winkey::kDialog); }
    DialogWindowView* DialogView() const {
        for (DialogWindowView* view : main->findChildren<DialogWindowView*>())
            if (view->FormAlive()) return view;
        return nullptr;
    }
};

}  // namespace dialogview
