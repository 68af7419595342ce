// The keyboard on the screen under a window manager: F1 opens the help of the window in use as the
// toolbar's Help does (in a dialog that waits too, whose help then takes the keys), Shift and a
// click choose a run of feeds, Tab goes round a window's own grids and buttons with a mark around
// the one that has the focus, and Escape is the window's Cancel.
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "feeds/feed_form.h"
#include "feeds/qt/feed_window.h"
#include "feeds/qt/select_window.h"
#include "inputs/animal_form.h"
#include "inputs/qt/animal_window.h"
#include "inputs/ration_form.h"
#include "model/feed_lists.h"
#include "onscreen_program.h"
#include "onscreen_ration.h"
#include "platform/qt/help_browser.h"
#include "shell/menu_state.h"
#include "tables/tables_form.h"

namespace {

// The control of the window that holds the focus (itself, or the grid whose cell editor has it),
// or null when the focus is outside the window.
QWidget* FocusedControl(QWidget* window) {
    QWidget* control = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) control = w;
    return window && control && window->isAncestorOf(control) ? control : nullptr;
}

bool Holds(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

bool NearColour(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 && std::abs(qBlue(a) - b.blue()) < 40;
}

// The mark shows on the screen: the line just outside the control is in the selection colour on at
// least two of its sides (a side may lie at the window's edge).
void ExpectMarked(QWidget* control, const std::string& what) {
    ASSERT_NE(control, nullptr) << what;
    ASSERT_TRUE(onscreen::Painted()) << what;
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    const QImage shot = control->screen()
                            ->grabWindow(0, at.x() - 4, at.y() - 4, control->width() + 8, control->height() + 8)
                            .toImage();
    ASSERT_FALSE(shot.isNull());
    const QColor mark = control->palette().color(QPalette::Active, QPalette::Highlight);
    const int w = control->width(), h = control->height();
    int sides = 0;
    for (const QPoint p : {QPoint(2, 4 + h / 2), QPoint(4 + w + 1, 4 + h / 2), QPoint(4 + w / 2, 2), QPoint(4 + w / 2, 4 + h + 1)})
        sides += NearColour(shot.pixel(p), mark) ? 1 : 0;
    EXPECT_GE(sides, 2) << what << ": no mark around the control with the focus";
}

using onscreen::OnNextDialog;

}  // namespace

class KeysOnScreen : public OnScreen {
protected:
    TablesForm* Tables() const { return dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables)); }
    // The results view is back in the right pane: a window was closed with its Cancel.
    bool ResultsShown() const {
        return Tables() && Tables()->PassViewKey() == TablesForm::kReports && Shown(winkey::kTables) &&
               g::frmMain.ChildOnRight == winkey::kTables;
    }
    // A right-hand window opened by its toolbar button, the focus put into its main grid with a
    // click on a label or a value cell.
    QWidget* OpenWithFocus(const char* button, const char* key) {
        QWidget* view = OpenView(button, key);
        if (!view) return nullptr;
        ChildWindow* form = g::Forms.Find(key);
        if (GridView* grid = ViewOfGrid(view, form->MainGrid()); grid && !grid->hasFocus()) {
            const Grid& model = grid->Model();
            onscreen::Click(grid, CellCentre(grid, model.FixedRows(), model.FixedCols() > 0 ? 0 : 1));
        }
        return view;
    }
};

TEST_F(KeysOnScreen, F1OpensThePageOfTheWindowInUseAsTheHelpButtonDoes) {
    OpenSession();  // the feed window shows a feed of the ration
    // The Help menu names the key.
    onscreen::ChooseFromMenuBar(window, {"Help"});
    ASSERT_TRUE(onscreen::WaitFor([] { return onscreen::OpenMenu() != nullptr; }));
    QAction* item = onscreen::ItemOf(onscreen::OpenMenu(), "Help on This Window");
    ASSERT_NE(item, nullptr) << "the Help menu has no item for the window's own help";
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
    onscreen::Shot("1-help-menu");
    onscreen::Key("Escape");

    struct Case {
        const char* button;  // null: the ration window, which has the focus from the start
        const char* key;
        const char* page;
    };
    for (const Case& c :
         {Case{nullptr, winkey::kRation, "ration-window.html"},
          Case{"dict", winkey::kTables, "feed-tables.html"},
          Case{"constants", winkey::kTables, "constants-view.html"},
          Case{"animal", winkey::kAnimal, "animal-window.html"},
          Case{"farm", winkey::kMisc, "farm-window.html"}, Case{"env", winkey::kMisc, "farm-window.html"},
          Case{"mgmt", winkey::kMisc, "farm-window.html"}, Case{"feed", winkey::kFeed, "feed-window.html"},
          Case{"znrptopt", winkey::kDialog, "optimiser.html"}}) {
        SCOPED_TRACE(c.button ? c.button : "ration");
        if (c.button) {
            ASSERT_NE(OpenWithFocus(c.button, c.key), nullptr);
        }
        ASSERT_EQ(g::Forms.ActiveChildKey(), c.key) << "the window opened is not the one in use";
        help.Requests.clear();
        onscreen::Key("F1");
        ASSERT_EQ(help.Requests.size(), 1u) << "F1 opened no help";
        const std::string target = help.Requests[0].Target;
        EXPECT_EQ(target.substr(target.rfind('/') + 1), c.page);
        EXPECT_EQ(help.Requests[0].Window, "proc");
        onscreen::Click(onscreen::ButtonWidget(window, "help"));
        ASSERT_EQ(help.Requests.size(), 2u);
        EXPECT_EQ(help.Requests[1], help.Requests[0]) << "F1 and the Help button differ";
    }
}

TEST_F(KeysOnScreen, F1InTheCheckListThatWaitsOpensItsPageAndThatPageTakesTheKeys) {
    NewSession();
    const int16_t k = AddFeedbankRecord("Home Forages", fbtype::kFeedbank);
    ASSERT_NO_FATAL_FAILURE(onscreen::Fill(g::Feedbanks(k), {{"Corn silage, well processed", 0}}));
    RebuildSaveMenus("fdb");
    QtHelpViewer shown;
    bool done = false, escapeClosed = false;
    OnNextDialog<SelectDialog>(
        [&](SelectDialog& dialog) {
            // Whatever fails, the list does not stay waiting.
            QPointer<SelectDialog> list(&dialog);
            struct CloseIt {
                QPointer<SelectDialog>& list;
                ~CloseIt() {
                    if (list && list->isVisible()) list->reject();
                }
            } closeIt{list};
            onscreen::Shot("1-check-list");
            help.Requests.clear();
            onscreen::Key("F1");
            ASSERT_EQ(help.Requests.size(), 1u) << "F1 opened no help in the check-list";
            EXPECT_EQ(help.Requests[0].Window, "proc");
            EXPECT_NE(help.Requests[0].Target.find("check-list-window.html"), std::string::npos);
            // The help as it shows: its window takes the mouse and the keys while the list waits.
            SetHelp(&shown);
            onscreen::Key("F1");
            SetHelp(&help);
            QPointer<HelpWindow> page = shown.Window("proc");
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(onscreen::WaitFor([&] { return page->isVisible(); }));
            onscreen::Click(page->SearchField());
            onscreen::Type("mix");
            onscreen::Shot("2-its-help-over-it");
            EXPECT_EQ(page->SearchField()->text(), "mix") << "the help window takes no keys while the list waits";
            page->close();
            ASSERT_TRUE(onscreen::WaitFor([&] { return !page || !page->isVisible(); }));
            onscreen::Activate(list);
            onscreen::Key("Escape");
            escapeClosed = onscreen::WaitFor([&] { return !list || !list->isVisible(); });
        },
        done);
    onscreen::ChooseFromMenuBar(window, {"File", "Remove", "Feedbank..."});
    ASSERT_TRUE(onscreen::WaitFor([&] { return done && !QApplication::activeModalWidget(); }, 20000))
        << "the check-list did not show";
    EXPECT_TRUE(escapeClosed) << "Escape did not close the check-list";
    EXPECT_EQ(g::Forms.Find(winkey::kSelect), nullptr);
}

TEST_F(KeysOnScreen, ShiftAndAClickChooseTheFeedsFromTheLastChoiceToTheOneClicked) {
    OpenSession();
    auto* ration = dynamic_cast<RationForm*>(g::Forms.Find(winkey::kRation));
    ASSERT_NE(ration, nullptr);
    const Grid& model = ration->vsgRation[0];
    ASSERT_GE(g::RationBank.NumberFeeds, 3);
    GridView* grid = ViewOfGrid(Shown(winkey::kRation), &model);
    ASSERT_NE(grid, nullptr);
    constexpr int kName = 1, kAmount = 2;
    // Two feeds chosen in the amount column, where the choice shows no colour...
    onscreen::Click(grid, CellCentre(grid, 1, kAmount));
    onscreen::Xdo({"keydown", "ctrl"});
    onscreen::Click(grid, CellCentre(grid, 3, kAmount));
    onscreen::Xdo({"keyup", "ctrl"});
    ASSERT_EQ(model.SelectedRowList(), (std::vector<int>{1, 3}));
    // ... then Shift and a click on the first one's name: the run from the last choice to it.
    onscreen::Xdo({"keydown", "shift"});
    onscreen::Click(grid, CellCentre(grid, 1, kName));
    onscreen::Xdo({"keyup", "shift"});
    onscreen::Shot("1-run-chosen");
    EXPECT_EQ(model.SelectedRowList(), (std::vector<int>{1, 2, 3}));
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(model.IsRowPainted(r)) << "row " << r << " does not show chosen";
    // A plain click chooses one feed; Shift and a click on another extend from it.
    onscreen::Click(grid, CellCentre(grid, 3, kAmount));
    onscreen::Xdo({"keydown", "shift"});
    onscreen::Click(grid, CellCentre(grid, 2, kName));
    onscreen::Xdo({"keyup", "shift"});
    onscreen::Shot("2-extended-from-the-click");
    EXPECT_EQ(model.SelectedRowList(), (std::vector<int>{2, 3}));
}

TEST_F(KeysOnScreen, TabGoesRoundTheAnimalWindowsGridsAndButtonsWithTheFocusMarked) {
    NewSession();
    auto* view = dynamic_cast<AnimalWindowView*>(OpenView("animal", winkey::kAnimal));
    ASSERT_NE(view, nullptr);
    auto* form = dynamic_cast<AnimalForm*>(g::Forms.Find(winkey::kAnimal));
    const std::vector<std::pair<QWidget*, std::string>> order = {
        {ViewOfGrid(view, &form->vsgAnimal[kTypeGrid]), "type"},
        {ViewOfGrid(view, &form->vsgAnimal[kDescriptionGrid]), "description"},
        {ViewOfGrid(view, &form->vsgAnimal[kMilkGrid]), "milk"},
        {view->OkButton(), "OK"},
        {view->CancelButton(), "Cancel"},
    };
    // Opened, the window has the keys, on its first grid; Tab goes round and comes back.
    for (size_t i = 0; i <= order.size(); ++i) {
        const auto& [control, name] = order[i % order.size()];
        SCOPED_TRACE("step " + std::to_string(i) + ", " + name);
        ASSERT_TRUE(onscreen::WaitFor([&] { return Holds(control); }))
            << "the focus is not on the " << name << " but in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        ExpectMarked(control, name);
        onscreen::Shot("tab-" + std::to_string(i) + "-" + name);
        onscreen::Key("Tab");
    }
    // Shift+Tab goes back.
    onscreen::Key("shift+Tab");
    onscreen::Key("shift+Tab");
    EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(order.back().first); }));
}

// Tab goes round every control of the feed window, Cancel too; after the window's question on an
// ingredient-mix feed the focus is back in the window, where the arrow keys and Escape work.
TEST_F(KeysOnScreen, TabGoesRoundTheFeedWindowToCancelAndTheFocusComesBackAfterItsQuestion) {
    OpenSession();
    auto* view = dynamic_cast<FeedWindowView*>(OpenWithFocus("feed", winkey::kFeed));
    ASSERT_NE(view, nullptr);
    auto* form = g::Forms.Find<FeedForm>(winkey::kFeed);
    ASSERT_NE(form, nullptr);
    const std::vector<std::pair<QWidget*, std::string>> order = {
        {view->TabGrid(), "tab-grid"},  {view->OkButton(), "OK"},    {view->CancelButton(), "Cancel"},
        {view->HeaderGrid(), "header"}, {view->Tabs(), "tab-strip"},
    };
    for (size_t i = 0; i <= order.size(); ++i) {
        const auto& [control, name] = order[i % order.size()];
        SCOPED_TRACE("step " + std::to_string(i) + ", " + name);
        ASSERT_TRUE(onscreen::WaitFor([&] { return Holds(control); }))
            << "the focus is not on the " << name << " but in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        ExpectMarked(control, name);
        onscreen::Shot("tab-" + std::to_string(i) + "-" + name);
        onscreen::Key("Tab");
    }
    // Shift+Tab goes back from OK, round to Cancel.
    for (int i = 0; i < 4; ++i) onscreen::Key("shift+Tab");
    ASSERT_TRUE(onscreen::WaitFor([&] { return Holds(view->CancelButton()); }))
        << "Shift+Tab does not reach Cancel";

    // The feed shown stands for an ingredient mix: a value typed asks first. The box is answered
    // OK from inside its wait, so that it is gone before the window manager gives the focus back,
    // as on a busy desktop: the window still gets it back, on the grid.
    const int16_t shown = form->PassFeedIndx();
    g::RationBank.Feeds(shown).IsIngredientMix = kYes;
    form->SetPassFeedIndx(shown);
    GridView* tab = view->TabGrid();
    const Grid& model = form->vsgFeed[1];
    const int row = model.Row(), col = model.Col();
    ASSERT_FALSE(model.IsReadOnly(row, col));
    // A click on a label puts the focus in the grid and leaves its current cell where it is.
    onscreen::Click(tab, CellCentre(tab, model.FixedRows(), 0));
    ASSERT_TRUE(onscreen::WaitFor([&] { return Holds(tab); }));
    QtBoxes boxes(ui);
    bool asked = false;
    OnNextDialog<QMessageBox>(
        [&](QMessageBox& box) {
            onscreen::Shot("question");
            box.button(QMessageBox::Ok)->click();
        },
        asked);
    onscreen::Type("7");
    onscreen::Key("Return");
    ASSERT_TRUE(onscreen::WaitFor([&] { return asked && !QApplication::activeModalWidget(); }))
        << "no question";
    ASSERT_TRUE(onscreen::WaitFor([&] { return !model.IsEditing(); }));
    EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(tab); }))
        << "after the question the focus is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    onscreen::Shot("after-question");
    onscreen::Key("Down");
    EXPECT_TRUE(onscreen::WaitFor([&] { return model.Row() > row; })) << "Down did not move the cell";
    onscreen::Key("Escape");
    EXPECT_TRUE(onscreen::WaitFor([&] { return ResultsShown(); })) << "Escape did not cancel the feed window";
}

TEST_F(KeysOnScreen, TabStaysInEachInputWindowAndMarksEveryStop) {
    OpenSession();
    for (const auto& [button, key] : {std::pair{"farm", winkey::kMisc}, std::pair{"env", winkey::kMisc},
                                      std::pair{"constants", winkey::kTables}, std::pair{"dict", winkey::kTables},
                                      std::pair{"feed", winkey::kFeed}, std::pair{"znrptopt", winkey::kDialog}}) {
        SCOPED_TRACE(button);
        QWidget* view = OpenWithFocus(button, key);
        ASSERT_NE(view, nullptr);
        QWidget* first = FocusedControl(view);
        ASSERT_NE(first, nullptr) << "the window does not have the focus";
        // Tab goes from control to control of the window, each marked, and round to the first.
        std::vector<QWidget*> seen{first};
        bool buttonShot = false;
        for (int i = 1; i <= 12 && (i == 1 || seen.back() != first); ++i) {
            onscreen::Key("Tab");
            QWidget* control = FocusedControl(view);
            ASSERT_NE(control, nullptr) << "Tab " << i << " left the window for "
                                        << (QApplication::focusWidget()
                                                ? QApplication::focusWidget()->metaObject()->className()
                                                : "nothing");
            ExpectMarked(control, control->metaObject()->className());
            if (qobject_cast<QPushButton*>(control) && !std::exchange(buttonShot, true))
                onscreen::Shot(std::string(button) + "-button");
            seen.push_back(control);
        }
        EXPECT_EQ(seen.back(), first) << "Tab did not come round to the first control";
        EXPECT_GE(seen.size(), 3u) << "Tab stopped on fewer than two controls";
    }
}

TEST_F(KeysOnScreen, EscapeIsTheCancelOfEveryInputWindow) {
    OpenSession();
    // In the animal window, the first Escape gives up the typing in a cell, the second is Cancel.
    QWidget* animal = OpenView("animal", winkey::kAnimal);
    ASSERT_NE(animal, nullptr);
    auto* form = dynamic_cast<AnimalForm*>(g::Forms.Find(winkey::kAnimal));
    const float weight = g::Animal.CurrentWeight;
    GridView* description = ViewOfGrid(animal, &form->vsgAnimal[kDescriptionGrid]);
    onscreen::Click(description, CellCentre(description, 4, 1));
    onscreen::Type("7");
    ASSERT_TRUE(form->vsgAnimal[kDescriptionGrid].IsEditing());
    onscreen::Shot("1-typing");
    onscreen::Key("Escape");
    EXPECT_FALSE(form->vsgAnimal[kDescriptionGrid].IsEditing());
    EXPECT_NE(Shown(winkey::kAnimal), nullptr) << "Escape in the cell closed the window";
    onscreen::Key("Escape");
    EXPECT_TRUE(onscreen::WaitFor([&] { return ResultsShown(); })) << "Escape did not cancel the animal window";
    EXPECT_EQ(g::Animal.CurrentWeight, weight);
    onscreen::Shot("2-animal-cancelled");

    for (const auto& [button, key] : {std::pair{"farm", winkey::kMisc}, std::pair{"mgmt", winkey::kMisc},
                                      std::pair{"constants", winkey::kTables}, std::pair{"dict", winkey::kTables},
                                      std::pair{"feed", winkey::kFeed}, std::pair{"znrptopt", winkey::kDialog}}) {
        SCOPED_TRACE(button);
        ASSERT_NE(OpenWithFocus(button, key), nullptr);
        ASSERT_FALSE(ResultsShown());
        onscreen::Key("Escape");
        EXPECT_TRUE(onscreen::WaitFor([&] { return ResultsShown(); })) << "Escape did not cancel the window";
    }

    // The preferences dialog, which has no close box: Escape is its Cancel too.
    onscreen::ChooseFromMenuBar(window, {"Preferences"});
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kPref) && ViewOf(winkey::kPref)->isVisible(); }));
    onscreen::Activate(ViewOf(winkey::kPref));
    onscreen::Shot("3-preferences");
    onscreen::Key("Escape");
    EXPECT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kPref) == nullptr; }))
        << "Escape did not cancel the preferences";
}
