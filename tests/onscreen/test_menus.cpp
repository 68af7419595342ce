// The menus, toolbar and boxes on the screen: the edit commands when the focus comes back to the
// ration grid, the grids' right-click menu, the units and basis boxes without a session.
#include <QComboBox>
#include <QPushButton>

#include "onscreen_program.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_clipboard.h"

namespace {

// Opens the right-click menu over a cell and hands it to `look` while it shows, then closes it.
void WithRightClickMenu(QWidget* grid, QPoint at, const std::function<void(QMenu*)>& look) {
    // Set once the callback below has run. OpenMenu() is null before the menu comes as well as
    // after it has gone, so this flag tells the two apart.
    bool seen = false;
    // Arranged before the click, so that the menu finds its handler waiting whenever it opens.
    onscreen::OnNextMenu([&](QMenu* menu) {
        seen = true;
        look(menu);
        // `look` is called even when no menu came, with null, so a callback has to check its
        // argument first. An ASSERT that fails inside `look` returns from that lambda only, and
        // the menu is still closed here.
        if (menu) menu->close();
    });
    onscreen::Click(grid, at, 3);
    // Without `seen` the wait could end at once, before the menu had opened. An ASSERT that fails
    // here leaves this helper but does not stop the test that called it.
    ASSERT_TRUE(onscreen::WaitFor([&] { return seen && !onscreen::OpenMenu(); }, 2 * onscreen::kPatienceMs));
}

}  // namespace

TEST_F(OnScreen, CutCopyAndDeleteComeBackWithTheFocusAfterARightHandWindowClosed) {
    OpenSession();
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), form->MainGrid());
    ASSERT_NE(grid, nullptr);
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    // The state before the farm window is asserted, so that a failure at the end can only come
    // from opening and closing that window.
    for (const char* key : {"cut", "copy", "delete"})
        ASSERT_TRUE(onscreen::ButtonAction(window, key)->isEnabled()) << key << " before";
    QWidget* farm = OpenView("farm", winkey::kMisc);
    ASSERT_NE(farm, nullptr);
    // The farm window's Cancel button.
    QPushButton* cancel = nullptr;
    // Picks the button furthest to the right. mapTo gives every button's x in the farm window's
    // own coordinates, so buttons with different parents compare properly: of two at x 200 and
    // 290, the second is kept. The choice rests on Cancel standing rightmost; a button added to
    // its right would be clicked instead.
    for (QPushButton* button : farm->findChildren<QPushButton*>())
        if (!cancel || button->mapTo(farm, QPoint()).x() > cancel->mapTo(farm, QPoint()).x()) cancel = button;
    ASSERT_NE(cancel, nullptr);
    onscreen::Click(cancel);
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kMisc) == nullptr; })) << "the farm window stayed";
    // The same cell as before, so the two checks differ only in what happened between them.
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
        // The item is looked up for null before isEnabled() is asked, so a missing command fails
        // the expectation rather than crashing the test.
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
    // Takes the place of showing the menu: the unit names are copied out while the menu is at
    // hand, and nothing waits for a pointer or a key. The lambda holds references to this test's
    // locals.
    window->RunPopUp = [&](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (a->text() == "Units" && a->menu())
                for (QAction* unit : a->menu()->actions()) shown << unit->text();
    };
    ChildWindow* form = g::Forms.Find(winkey::kRation);
    ShowGridPopupMenu(*form->MainGrid(), "Enable", 0, 0);
    // Has to be reset before the test returns, as the hook refers to `shown`, which dies with it.
    // For the same reason no ASSERT should stand between setting the hook and this line.
    window->RunPopUp = nullptr;
    QStringList box;
    for (int i = 0; i < units->count(); ++i) box << units->itemText(i);
    // One comparison of the joined texts covers number, order and wording, and a failure prints
    // both lists whole.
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
        // Equal counts are asserted before the loop, since items[i] would otherwise run past the
        // end of a shorter menu.
        ASSERT_EQ(items.size(), units->count());
        for (int i = 0; i < units->count(); ++i)
            EXPECT_EQ(items[i]->text().toStdString(), units->itemText(i).toStdString()) << "unit " << i;
    });
}

// The Edit menu shows the keys of its commands, as every desktop program does, and Ctrl+C and
// Ctrl+V copy and paste the ration's rows.
TEST_F(OnScreen, TheEditMenuShowsItsKeysAndCtrlCAndCtrlVActOnTheRationGrid) {
    OpenSession();
    QMenuBar* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* edit = nullptr;
    // The '&' that marks a menu's access key is taken out before comparing, so "&Edit" matches
    // "Edit". text() returns a copy, so the menu itself keeps its mark.
    for (QAction* action : bar->actions())
        if (action->text().remove('&') == "Edit") edit = action->menu();
    ASSERT_NE(edit, nullptr);
    const std::pair<QString, QKeySequence> keys[] = {{"Cut Ingredient(s)", QKeySequence("Ctrl+X")},
                                                     {"Copy Ingredient(s)", QKeySequence("Ctrl+C")},
                                                     {"Paste Ingredient(s)", QKeySequence("Ctrl+V")},
                                                     {"Delete Ingredient(s)", QKeySequence(Qt::Key_Delete)}};
    for (const auto& [item, key] : keys) {
        QAction* action = onscreen::ItemOf(edit, item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        EXPECT_EQ(action->shortcut(), key) << item.toStdString();
    }

    ChildWindow* form = g::Forms.Find(winkey::kRation);
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), form->MainGrid());
    ASSERT_NE(grid, nullptr);
    const int feeds = g::RationBank.NumberFeeds;
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    // A cell being edited could take Ctrl+C and Ctrl+V for its own text, so the keys are tried
    // only with no edit open.
    ASSERT_FALSE(grid->Model().IsEditing());
    form->MainGrid()->SetIsSelected(1, true);
    // Emptied first, so that what is found there afterwards was put there by this Ctrl+C.
    g::DragBuffer.clear();
    onscreen::Key("ctrl+c");
    // rfind with position 0 can match only at the very start: it gives 0 when the buffer begins
    // with this text and npos otherwise.
    ASSERT_EQ(g::DragBuffer.rfind("r0\t1", 0), 0u) << "Ctrl+C copied no row of the ration: " << g::DragBuffer;
    onscreen::Key("ctrl+v");
    onscreen::Shot("pasted-with-ctrl-v");
    // The count was taken before the copy, so exactly one more feed also shows that copying added
    // none.
    EXPECT_EQ(g::RationBank.NumberFeeds, feeds + 1) << "Ctrl+V pasted no feed";
}

// Tab goes from the units box to the basis box, which shows that it has the focus; an arrow key or
// a letter there changes nothing unseen, and Alt+Down opens its list.
TEST_F(OnScreen, TabStopsOnTheBasisBoxAndItsChoiceChangesOnlyInItsOpenList) {
    NewSession();
    auto* units = window->findChild<QComboBox*>("cmbMain0");
    auto* basis = window->findChild<QComboBox*>("cmbMain1");
    ASSERT_TRUE(units && basis);
    // The click gives the units box the focus but opens its list too; Escape then closes the list
    // and leaves the focus on the box, from where Tab can be tried.
    onscreen::Click(units);
    ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(units) != nullptr; })) << "the units list did not open";
    onscreen::Key("Escape");
    // Tab must wait for this: while the list is open, it and not the box gets the keys.
    ASSERT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(units) == nullptr; }));
    ASSERT_EQ(QApplication::focusWidget(), units);
    onscreen::Key("Tab");
    ASSERT_EQ(QApplication::focusWidget(), basis) << "Tab did not stop on the basis box";
    onscreen::Shot("basis-box-focused");
    // Both the box's entry and the session's setting are remembered, since either could change
    // without the other.
    const int chosen = basis->currentIndex();
    const bool asFed = g::CurrentSession.AsFed == kYes;
    // A plain QComboBox changes its entry on these keys even with its list closed. Each key is
    // checked against the starting choice straight away, so Up cannot hide what Down did.
    for (const char* key : {"Down", "Up", "End", "Home", "d"}) {
        onscreen::Key(key);
        EXPECT_EQ(basis->currentIndex(), chosen) << key;
        EXPECT_EQ(g::CurrentSession.AsFed == kYes, asFed) << key;
    }
    onscreen::Key("alt+Down");
    EXPECT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(basis) != nullptr; })) << "Alt+Down opened no list";
    onscreen::Shot("basis-list-open");
    // Closes the list, so that no popup is left open when the test ends.
    onscreen::Key("Escape");
}

TEST_F(OnScreen, AfterRemovingTheSessionTheWelcomePictureShowsAndTheUnitsAndBasisBoxesAreOff) {
    NewSession();
    auto* units = window->findChild<QComboBox*>("cmbMain0");
    auto* basis = window->findChild<QComboBox*>("cmbMain1");
    ASSERT_TRUE(units && basis);
    // Shows that the box was on with a session, without which finding it off later would prove
    // nothing.
    EXPECT_TRUE(units->isEnabled());
    onscreen::ChooseFromMenuBar(window, {"File", "Remove", "Session"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kRation) == nullptr; })) << "the session stayed";
    onscreen::Shot("session-removed");
    // The welcome picture fills the right pane again, as at start-up.
    EXPECT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kSplash) != nullptr; })) << "the right pane is empty";
    // The main window's own record of the right pane has to agree with the window that shows.
    EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kSplash);
    EXPECT_FALSE(units->isEnabled());
    EXPECT_FALSE(basis->isEnabled());
    // An index of -1 is Qt's "no entry chosen": the box is blank as well as off.
    EXPECT_EQ(units->currentIndex(), -1);
    EXPECT_FALSE(onscreen::ButtonAction(window, "feed")->isEnabled());
}
