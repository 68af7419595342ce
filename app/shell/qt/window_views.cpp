/*
 * Holds one table of widget makers for the whole program, replaced whole by each install, and
 * builds the grid-only widget that stands in for a form without a maker.
 */
#include "shell/qt/window_views.h"

#include <QVBoxLayout>

#include "platform/qt/grid_view.h"
#include "platform/qt/qt_text.h"

namespace {

// Made on first use, so a read before any install finds an empty table.
ViewMakers& Installed() {
    static ViewMakers makers;
    return makers;
}

}  // namespace

void InstallWindowViews(ViewMakers makers) {
    Installed() = std::move(makers);
}

const ViewMakers& InstalledWindowViews() {
    return Installed();
}

PlainFormView::PlainFormView(ChildWindow& form, QWidget* parent) : QWidget(parent) {
    setWindowTitle(Q(form.Caption()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (Grid* grid = form.MainGrid()) layout->addWidget(grid_ = new GridView(*grid, this));
}

void PlainFormView::FormGone() {
    if (grid_) grid_->DropModel();
}
