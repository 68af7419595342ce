#include "shell/qt/window_views.h"

#include <QVBoxLayout>

#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "inputs/qt/animal_window.h"
#include "inputs/qt/misc_window.h"
#include "inputs/qt/ration_window.h"
#include "platform/qt/event_guard.h"
#include "platform/qt/grid_view.h"
#include "shell/about_form.h"
#include "shell/qt/about_window.h"
#include "shell/qt/main_window.h"
#include "shell/qt/splash_window.h"
#include "shell/splash_form.h"
#include "shell/window_registry.h"

namespace {

// A close from the widget's own controls (the splash clicked, About's OK) unloads the form.
void UnloadOnSignal(ChildWindow& form) {
    GuardedEvent("", [&form] { g::Forms.Unload(form, CloseReason::CloseBox); });
}

}  // namespace

ViewMakers KestrovaWindowViews() {
    return {
        {"splash",
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             auto* splash = new SplashWindow(
                 dynamic_cast<SplashForm&>(form),
                 [&main](const QWidget& self) { return main.SplashSurroundingsOf(self); }, main.PaneArea());
             QObject::connect(splash, &SplashWindow::Dismissed, splash, [&form] { UnloadOnSignal(form); });
             return splash;
         }},
        {"about",
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             auto* about = new AboutWindow(dynamic_cast<AboutForm&>(form), &main);
             QObject::connect(about, &QDialog::finished, about, [&form] { UnloadOnSignal(form); });
             return about;
         }},
        {"misc",
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new MiscWindowView(dynamic_cast<MiscForm&>(form), &main);
         }},
        {"animal",
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new AnimalWindow(dynamic_cast<AnimalForm&>(form), &main);
         }},
        {"ration",
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new RationWidget(dynamic_cast<RationForm&>(form), main);
         }},
    };
}

QWidget* PlainFormView(ChildWindow& form, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setWindowTitle(QString::fromStdString(form.Caption()));
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    if (Grid* grid = form.MainGrid()) layout->addWidget(new GridView(*grid, widget));
    return widget;
}
