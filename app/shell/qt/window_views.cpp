#include "shell/qt/window_views.h"

#include <QVBoxLayout>

#include "platform/qt/grid_view.h"

namespace {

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

QWidget* PlainFormView(ChildWindow& form, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setWindowTitle(QString::fromStdString(form.Caption()));
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    if (Grid* grid = form.MainGrid()) layout->addWidget(new GridView(*grid, widget));
    return widget;
}
