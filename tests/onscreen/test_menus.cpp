// The menus, toolbar and boxes on the screen: the edit commands when the focus comes back to the
// ration grid, the grids' right-click menu, the units and basis boxes without a session.
#include <QComboBox>
#include <QPushButton>

#include "onscreen_program.h"
#include "shell/grid_helpers.h"

namespace {

// Opens the right-click menu over a cell and hands it to `look` while it shows, then closes it.
void WithRightClickMenu(QWidget* grid, QPoint at, const std::function<void(QMenu*)>& look) {
    bool seen = false;
    onscreen::OnNextMenu([&](QMenu* menu) {
        seen = true;
        look(menu);
        if (menu) menu->close();
    });
    onscreen::Click(grid, at, 3);
    ASSERT_TRUE(onscreen::WaitFor([&] { return seen && !onscreen::OpenMenu(); }, 6000));
}

}  // namespace

TEST_F(OnScreen, CutCopyAndDeleteComeBackWithTheFocusAfterARightHandWindowClosed) {
    OpenSession();
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), form->MainGrid());
    ASSERT_NE(grid, nullptr);
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    for (const char* key : {"cut", "copy", "delete"})
        ASSERT_TRUE(onscreen::ButtonAction(window, key)->isEnabled()) << key << " before";
    QWidget* farm = OpenView("farm", winkey::kMisc);
    ASSERT_NE(farm, nullptr);
    // The farm window's Cancel button.
    QPushButton* cancel = nullptr;
    for (QPushButton* button : farm->findChildren<QPushButton*>())
        if (!cancel || button->mapTo(farm, QPoint()).x() > cancel->mapTo(farm, QPoint()).x()) cancel = button;
    ASSERT_NE(cancel, nullptr);
    onscreen::Click(cancel);
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kMisc) == nullptr; })) << "the farm window stayed";
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    onscreen::Shot("after-the-farm-window");
    for (const char* key : {"cut", "copy", "delete"})
        EXPECT_TRUE(onscreen::ButtonAction(window, key)->isEnabled()) << key << " stayed off";
}

TEST_F(OnScreen, TheRationGridsRightClickMenuOffersCutCopyAndDelete) {
    OpenSession();
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), form->MainGrid());
    ASSERT_NE(grid, nullptr);
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    WithRightClickMenu(grid, CellCentre(grid, 1, 1), [&](QMenu* menu) {
        ASSERT_NE(menu, nullptr) << "no right-click menu in the ration grid";
        onscreen::Shot("ration-grid-menu");
        for (const QString item : {"Cut Ingredient(s)", "Copy Ingredient(s)", "Delete Ingredient(s)"})
            EXPECT_TRUE(onscreen::ItemOf(menu, item) && onscreen::ItemOf(menu, item)->isEnabled())
                << item.toStdString();
    });
}

TEST_F(OnScreen, TheGridMenuNamesTheUnitsAsTheToolbarBoxDoes) {
    NewSession();
    auto* units = window->findChild<QComboBox*>("cmbMain0");
    ASSERT_NE(units, nullptr);
    QStringList shown;
    window->RunPopUp = [&](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (a->text() == "Units" && a->menu())
                for (QAction* unit : a->menu()->actions()) shown << unit->text();
    };
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    ShowGridPopupMenu(*form->MainGrid(), "Enable", 0, 0);
    window->RunPopUp = nullptr;
    QStringList box;
    for (int i = 0; i < units->count(); ++i) box << units->itemText(i);
    EXPECT_EQ(shown.join(" | ").toStdString(), box.join(" | ").toStdString());
}

TEST_F(OnScreen, TheAnimalGridsShowTheRightClickMenuWithTheUnitsOfTheToolbarBox) {
    NewSession();
    QWidget* animal = OpenView("animal", winkey::kAnimal);
    ASSERT_NE(animal, nullptr);
    ChildWindow* form = g::Forms.Find(winkey::kAnimal);
    GridView* grid = ViewOfGrid(animal, form->MainGrid());
    ASSERT_NE(grid, nullptr);
    auto* units = window->findChild<QComboBox*>("cmbMain0");
    ASSERT_NE(units, nullptr);
    WithRightClickMenu(grid, CellCentre(grid, 1, 1), [&](QMenu* menu) {
        ASSERT_NE(menu, nullptr) << "no right-click menu in the animal window";
        onscreen::Shot("animal-grid-menu");
        QAction* unitsItem = onscreen::ItemOf(menu, "Units");
        ASSERT_TRUE(unitsItem && unitsItem->menu());
        const QList<QAction*> items = unitsItem->menu()->actions();
        ASSERT_EQ(items.size(), units->count());
        for (int i = 0; i < units->count(); ++i)
            EXPECT_EQ(items[i]->text().toStdString(), units->itemText(i).toStdString()) << "unit " << i;
    });
}

TEST_F(OnScreen, AfterRemovingTheSessionTheUnitsAndBasisBoxesAreOff) {
    NewSession();
    auto* units = window->findChild<QComboBox*>("cmbMain0");
    auto* basis = window->findChild<QComboBox*>("cmbMain1");
    ASSERT_TRUE(units && basis);
    EXPECT_TRUE(units->isEnabled());
    onscreen::ChooseFromMenuBar(window, {"File", "Remove", "Session"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kRation) == nullptr; })) << "the session stayed";
    onscreen::Shot("session-removed");
    EXPECT_FALSE(units->isEnabled());
    EXPECT_FALSE(basis->isEnabled());
    EXPECT_EQ(units->currentIndex(), -1);
    EXPECT_FALSE(onscreen::ButtonAction(window, "feed")->isEnabled());
}
