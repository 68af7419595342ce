// The tables window on the screen: its views opened from the menus as a user opens them, with the
// program answering the menus afterwards.
#include "onscreen_program.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"

namespace {

// The menu bar still opens a menu and closes it again: the program answers.
void ExpectTheMenusAnswer(QWidget* window) {
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* file = nullptr;
    for (QAction* action : bar->actions())
        if (action->text().remove('&') == "File") file = action;
    ASSERT_NE(file, nullptr);
    onscreen::Click(bar, bar->actionGeometry(file).center());
    ASSERT_TRUE(onscreen::WaitFor([] { return onscreen::OpenMenu() != nullptr; })) << "the File menu did not open";
    onscreen::Key("Escape");
    EXPECT_TRUE(onscreen::WaitFor([] { return onscreen::OpenMenu() == nullptr; })) << "the File menu stayed open";
}

}  // namespace

class TablesOnScreen : public OnScreen {
protected:
    TablesWindowView* Tables() const { return dynamic_cast<TablesWindowView*>(Shown(winkey::kTables)); }
    TablesForm* Form() const { return dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables)); }

    // View, Current View, and the view's item, from the menu bar.
    void ChooseView(const QString& item, const std::string& viewKey) {
        onscreen::ChooseFromMenuBar(window, {"View", "Current View", item});
        ASSERT_TRUE(onscreen::WaitFor([&] { return Form() && Form()->PassViewKey() == viewKey && Tables(); }))
            << "the tables window does not show " << viewKey;
        ASSERT_TRUE(onscreen::CaughtUp());
    }
};

TEST_F(TablesOnScreen, FeedDictionariesFromTheViewMenuShowTheFeedSetBoxAndTheMenusStillAnswer) {
    onscreen::ChooseFromMenuBar(window, {"File", "New", "Session"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kRation) != nullptr; }));
    ASSERT_TRUE(onscreen::CaughtUp());
    ChooseView("Feed Dictionaries", TablesForm::kDict);
    onscreen::Shot("feed-tables");
    TablesWindowView* view = Tables();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Combo()->isVisible()) << "no feed set box";
    EXPECT_EQ(view->Combo()->currentText().toStdString(), "Ration");
    EXPECT_TRUE(view->Button(0)->isVisible() && view->Button(1)->isVisible()) << "no OK and Cancel";
    ASSERT_NE(view->TableGrid(), nullptr);
    EXPECT_TRUE(view->TableGrid()->isVisible());
    EXPECT_GT(view->TableGrid()->height(), view->height() / 2) << "the table grid does not fill the window";
    ExpectTheMenusAnswer(window);

    // And again from the constants view, then back to the results with Cancel.
    ChooseView("Constants", TablesForm::kConstants);
    ChooseView("Feed Dictionaries", TablesForm::kDict);
    EXPECT_TRUE(Tables()->Combo()->isVisible());
    onscreen::Click(Tables()->Button(1));
    EXPECT_TRUE(onscreen::WaitFor([&] { return Form() && Form()->PassViewKey() == TablesForm::kReports; }))
        << "Cancel did not bring the results back";
    ExpectTheMenusAnswer(window);
}
