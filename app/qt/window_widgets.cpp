#include "qt/window_widgets.h"

#include "feeds/copy_feed_form.h"
#include "feeds/qt/copy_feed_window.h"
#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "inputs/qt/animal_window.h"
#include "inputs/qt/misc_window.h"
#include "inputs/qt/ration_window.h"
#include "model/records/keys.h"
#include "platform/qt/event_guard.h"
#include "shell/about_form.h"
#include "shell/qt/about_window.h"
#include "shell/qt/main_window.h"
#include "shell/qt/splash_window.h"
#include "shell/splash_form.h"
#include "shell/window_registry.h"
#include "tables/options_form.h"
#include "tables/qt/options_dialog.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"

namespace {

// A close from the widget's own controls (the splash clicked, About's OK) unloads the form.
void UnloadOnSignal(ChildWindow& form) {
    GuardedEvent("", [&form] { g::Forms.Unload(form, CloseReason::CloseBox); });
}

}  // namespace

ViewMakers KestrovaWindowWidgets() {
    return {
        {winkey::kSplash,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             auto* splash = new SplashWindowView(
                 dynamic_cast<SplashForm&>(form),
                 [&main](const QWidget& self) { return main.SplashSurroundingsOf(self); }, main.PaneArea());
             QObject::connect(splash, &SplashWindowView::Dismissed, splash, [&form] { UnloadOnSignal(form); });
             return splash;
         }},
        {winkey::kAbout,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             auto* about = new AboutWindowView(dynamic_cast<AboutForm&>(form), &main);
             QObject::connect(about, &QDialog::finished, about, [&form] { UnloadOnSignal(form); });
             return about;
         }},
        {winkey::kMisc,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new MiscWindowView(dynamic_cast<MiscForm&>(form), &main);
         }},
        {winkey::kAnimal,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new AnimalWindowView(dynamic_cast<AnimalForm&>(form), &main);
         }},
        {winkey::kRation,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new RationWindowView(dynamic_cast<RationForm&>(form), main);
         }},
        {winkey::kCopyFeed,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new CopyFeedWindowView(dynamic_cast<CopyFeedForm&>(form), main);
         }},
        {winkey::kTables,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new TablesWindowView(dynamic_cast<TablesForm&>(form), &main);
         }},
        {winkey::kOptions,
         [](ChildWindow& form, MainWindow& main) -> QWidget* {
             return new OptionsDialog(dynamic_cast<OptionsForm&>(form), &main);
         }},
    };
}
