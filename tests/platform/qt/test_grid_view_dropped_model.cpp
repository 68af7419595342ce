// A view whose model goes first: a window's form unloads at once while its widget is deleted later.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qt/grid_view.h"

namespace {

TEST(GridViewDroppedModel, TheViewOutlivesTheModelItShowed) {
    auto model = std::make_unique<Grid>();
    model->SetRows(3);
    model->SetCols(2);
    model->SetEditable(EditableKbdMouse);
    model->SetTextMatrix(1, 1, "650.0");
    auto view = std::make_unique<GridView>(*model);
    view->resize(200, 100);
    view->show();
    QApplication::processEvents();
    ASSERT_TRUE(model->EditCell(1, 1));
    ASSERT_TRUE(view->Editor());
    model->SetTextMatrix(2, 1, "43.0");  // a redraw is pending

    view->DropModel();
    EXPECT_NE(&view->Model(), model.get());
    EXPECT_FALSE(view->Editor());
    EXPECT_EQ(view->Model().Rows(), 0);
    // The old model no longer reaches the view.
    model->SetRows(5);
    EXPECT_EQ(view->Model().Rows(), 0);

    model.reset();
    QApplication::processEvents();  // the pending redraw runs on the view's own grid
    view->Model().SetRows(1);
    QApplication::processEvents();
    view.reset();
    QApplication::processEvents();
}

}  // namespace
