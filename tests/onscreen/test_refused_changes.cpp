// A change of panes that a window refuses: the mix whose shares do not add up keeps its window, and
// every pane and the focus stay as they were, also when the session is closed around it; the keys
// typed after a share's Enter stay in the mix. Then where the focus goes after a window closes.
#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>

#include "feeds/copy_feed_form.h"
#include "feeds/qt/select_window.h"
#include "feeds/select_form.h"
#include "model/feed_lists.h"
#include "onscreen_program.h"
#include "onscreen_ration.h"
#include "platform/numbers.h"
#include "shell/menu_state.h"
#include "store/dictionary.h"
#include "tables/qt/tables_window.h"
#include "tables/tables_form.h"

namespace {

bool Holds(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}

std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return "nothing";
    return focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString();
}

}  // namespace

class RefusedChangeOnScreen : public OnScreen {
protected:
    // File > New > Mix "MixA", then these feeds in it (wheat straw at 0 kg unless said otherwise):
    // the first one's share is 0.000, so the mix cannot close. The feed tables stay beside it.
    CopyFeedForm* MixThatCannotClose(const std::vector<std::pair<std::string, float>>& feeds = {
                                         {"Wheat straw", 0}}) {
        ui.AnswerText("MixA");
        onscreen::ChooseFromMenuBar(window, {"File", "New", "Mix"});
        EXPECT_TRUE(onscreen::WaitFor([&] { return Shown(winkey::kCopyFeed) != nullptr; }))
            << "no mix window";
        auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        if (!list) return nullptr;
        const int16_t k = list->PassFBIndx();
        EXPECT_EQ(g::Feedbanks(k).Name, "MixA");
        onscreen::Fill(g::Feedbanks(k), feeds);
        list->PassCmd("refresh");
        EXPECT_TRUE(onscreen::Painted());
        EXPECT_EQ(list->vsgCopyFeed.TextMatrix(1, 2), "0.000");
        return list;
    }
    // The title of the question whether to save the session.
    static std::string SessionQuestionTitle() {
        if (g::FormMessages(0).empty()) LoadFormMessages();
        return g::FormTitles(25);
    }
    TablesForm* Tables() const { return dynamic_cast<TablesForm*>(g::Forms.Find(winkey::kTables)); }
    bool FeedTablesShown() const {
        return Tables() && Tables()->PassViewKey() == "dict" && Shown(winkey::kTables) &&
               g::frmMain.ChildOnRight == winkey::kTables;
    }
    // The panes as the user sees them: the mix list on the left, the feed tables on the right
    // beside it over the rest of the main window.
    void ExpectPanesAsTheyWere(const std::string& when) {
        SCOPED_TRACE(when);
        QWidget* list = Shown(winkey::kCopyFeed);
        QWidget* tables = Shown(winkey::kTables);
        ASSERT_NE(list, nullptr) << "the mix list is gone";
        ASSERT_NE(tables, nullptr) << "the feed tables are gone";
        EXPECT_TRUE(FeedTablesShown());
        EXPECT_EQ(g::frmMain.ChildOnLeft, winkey::kCopyFeed);
        QWidget* panes = window->centralWidget();
        const QRect l = list->geometry().translated(list->parentWidget()->mapTo(panes, QPoint()));
        const QRect r = tables->geometry().translated(tables->parentWidget()->mapTo(panes, QPoint()));
        EXPECT_LE(l.left(), 12) << "the mix list is not at the left";
        EXPECT_GE(r.left(), l.right()) << "the feed tables cover the mix list";
        EXPECT_GE(r.right(), panes->width() - 40) << "the feed tables do not reach the right";
    }
    // The mix list's grid view, with the focus put in it by a click on its feed.
    GridView* ClickTheMixsFeed(CopyFeedForm& list) {
        GridView* grid = ViewOfGrid(Shown(winkey::kCopyFeed), &list.vsgCopyFeed);
        if (!grid) return nullptr;
        onscreen::Click(grid, CellCentre(grid, 1, 1));
        EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(grid); })) << "the focus is in " << FocusName();
        return grid;
    }
    // The feed tables show the feed set of that name, chosen with the mouse in their feed set box.
    int16_t ShowFeedSetInTheTables(const std::string& name) {
        auto* view = dynamic_cast<TablesWindowView*>(Shown(winkey::kTables));
        TablesForm* form = Tables();
        if (!view || !form) {
            ADD_FAILURE() << "no feed tables";
            return 0;
        }
        int item = -1;
        for (size_t i = 0; i < form->ComboFeedSets.size(); ++i)
            if (form->ComboFeedSets[i] > 0 && g::Feedbanks(form->ComboFeedSets[i]).Name == name)
                item = int(i);
        if (item < 0) {
            ADD_FAILURE() << "no feed set " << name << " in the box";
            return 0;
        }
        QComboBox* combo = view->Combo();
        onscreen::Click(combo, QPoint(combo->width() - 8, combo->height() / 2));
        EXPECT_TRUE(onscreen::WaitFor([&] { return onscreen::OpenList(combo) != nullptr; }))
            << "the list did not open";
        QAbstractItemView* list = combo->view();
        onscreen::Click(list->viewport(), list->visualRect(list->model()->index(item, 0)).center());
        const int16_t shown = form->ComboFeedSets[size_t(item)];
        EXPECT_TRUE(onscreen::WaitFor([&] { return form->ShownFeedBank == shown; }))
            << "the feed tables do not show " << name;
        EXPECT_TRUE(onscreen::Painted());
        return shown;
    }
    // Runs `act` with the program's boxes on the screen: each is answered by its title from
    // `answers` (the "Mix Shares" box with OK, after a picture of it waiting); any other closes.
    // The titles of the boxes asked are kept in boxTitles.
    void ThroughTheSharesBox(const std::string& picture, const std::function<void()>& act,
                             std::map<std::string, QMessageBox::StandardButton> answers = {}) {
        const auto shares = [&] {
            return std::find(boxTitles.begin(), boxTitles.end(), "Mix Shares") != boxTitles.end();
        };
        ASSERT_NO_FATAL_FAILURE(AnsweringTheBoxes(picture, act, answers, shares))
            << "no box about the mix's shares";
        onscreen::Shot(picture + "-after-the-box");
    }
    // The same, over once `until` holds and no box is left.
    void AnsweringTheBoxes(const std::string& picture, const std::function<void()>& act,
                           std::map<std::string, QMessageBox::StandardButton> answers,
                           const std::function<bool()>& until) {
        boxTitles.clear();
        ThroughTheBoxes(
            act,
            [&](QMessageBox& box) {
                const std::string title = box.windowTitle().toStdString();
                boxTitles.push_back(title);
                if (title == "Mix Shares") {
                    onscreen::Shot(picture + "-box-waits");
                    ExpectPanesAsTheyWere("while the box waits");
                    box.button(QMessageBox::Ok)->click();
                } else if (const auto found = answers.find(title);
                           found != answers.end() && box.button(found->second)) {
                    box.button(found->second)->click();
                }
            },
            until);
    }
    // A share typed into the mix's list with the keys: a click on its cell, the number, Enter.
    void TypeShare(GridView* grid, int row, const QString& share) {
        onscreen::Click(grid, CellCentre(grid, row, 2));
        onscreen::Type(share);
        onscreen::Key("Return");
    }

    std::vector<std::string> boxTitles;
};

TEST_F(RefusedChangeOnScreen, TheFeedButtonStoppedByTheMixSharesBoxLeavesThePanesAndTheFocus) {
    OpenSession();
    CopyFeedForm* list = MixThatCannotClose();
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectPanesAsTheyWere("before"));
    GridView* grid = ClickTheMixsFeed(*list);
    ASSERT_NE(grid, nullptr);
    onscreen::Shot("feed-before");
    ThroughTheSharesBox("feed", [&] { onscreen::Click(onscreen::ButtonWidget(window, "feed")); });
    ExpectPanesAsTheyWere("after the box");
    EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(grid); })) << "the focus is in " << FocusName();
}

TEST_F(RefusedChangeOnScreen, ExitStoppedByTheMixSharesBoxLeavesThePanesAndTheFocus) {
    OpenSession();
    CopyFeedForm* list = MixThatCannotClose();
    ASSERT_NE(list, nullptr);
    GridView* grid = ClickTheMixsFeed(*list);
    ASSERT_NE(grid, nullptr);
    // Yes to the exit; the mix's own check comes before the session's question, which never shows.
    ThroughTheSharesBox("exit",
                        [&] {
                            onscreen::ChooseFromMenuBar(window, {"File", "Exit"});
                        },
                        {{"Exit Kestrova", QMessageBox::Yes}});
    EXPECT_EQ(boxTitles, (std::vector<std::string>{"Exit Kestrova", "Mix Shares"}));
    ASSERT_TRUE(window->isVisible()) << "the program ended";
    ExpectPanesAsTheyWere("after the box");
    EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(grid); })) << "the focus is in " << FocusName();
    // The ration window is still there under the mix list: Reports is not needed to get it back.
    EXPECT_NE(g::Forms.Find(winkey::kRation), nullptr);
}

// The keys typed after a share's Enter go on into the mix: the refresh that the share sends to the
// feed tables beside it leaves them where the user is typing, and no library feed is renamed.
TEST_F(RefusedChangeOnScreen, KeysAfterAShareEnterStayInTheMixAndNoLibraryFeedChanges) {
    OpenSession();
    CopyFeedForm* list = MixThatCannotClose({{"Wheat straw", 0}, {"Corn grain, ground", 0}});
    ASSERT_NE(list, nullptr);
    const int16_t forages = ShowFeedSetInTheTables("Forages");
    ASSERT_GT(forages, 0);
    const auto libraryNames = [&] {
        std::vector<std::string> names;
        for (int i = 1; i <= g::Feedbanks(forages).NumberFeeds; ++i)
            names.push_back(g::Feedbanks(forages).Feeds(i).Name);
        return names;
    };
    const std::vector<std::string> names = libraryNames();
    const Grid& table = Tables()->vsgTab[1];
    const int tableRow = table.Row();
    GridView* grid = ViewOfGrid(Shown(winkey::kCopyFeed), &list->vsgCopyFeed);
    ASSERT_NE(grid, nullptr);

    TypeShare(grid, 1, "60");
    ASSERT_TRUE(onscreen::Painted());
    onscreen::Shot("1-after-the-first-enter");
    EXPECT_TRUE(Holds(grid)) << "the focus is in " << FocusName();
    onscreen::Key("Down");
    onscreen::Type("40");
    onscreen::Key("Return");
    ASSERT_TRUE(onscreen::Painted());
    onscreen::Shot("2-after-down-40-and-enter");

    EXPECT_TRUE(Holds(grid)) << "the focus is in " << FocusName();
    EXPECT_EQ(ParseNumber(list->vsgCopyFeed.TextMatrix(1, 2)), 60);
    EXPECT_EQ(ParseNumber(list->vsgCopyFeed.TextMatrix(2, 2)), 40);
    EXPECT_EQ(list->PercentText, "100.000");
    EXPECT_EQ(libraryNames(), names) << "a library feed was renamed";
    EXPECT_FALSE(Tables()->ViewEdited());
    EXPECT_EQ(table.Row(), tableRow) << "the keys moved the feed tables' row";
}

// File > Remove > Session or File > New > Session beside a mix whose shares do not add up: the
// mix's box comes first and stops the command with every pane and the focus as they were; once
// the share is put right, the same command closes the session and the mix's list with it.
struct SessionMenuCase {
    const char* name;
    const char* menu;  // "Remove" or "New"
};

class SessionCommandOnScreen : public RefusedChangeOnScreen,
                               public ::testing::WithParamInterface<SessionMenuCase> {};

TEST_P(SessionCommandOnScreen, IsStoppedByTheMixSharesBoxWithThePanesAndTheFocusAndGoesOnceTheyAddUp) {
    const bool newSession = std::string(GetParam().menu) == "New";
    const QStringList menu = {"File", GetParam().menu, "Session"};
    OpenSession();
    CopyFeedForm* list = MixThatCannotClose({{"Wheat straw", 0}, {"Corn grain, ground", 0}});
    ASSERT_NE(list, nullptr);
    // Shares of 30 and 20 typed: the session is changed, and the mix cannot close.
    GridView* grid = ViewOfGrid(Shown(winkey::kCopyFeed), &list->vsgCopyFeed);
    ASSERT_NE(grid, nullptr);
    TypeShare(grid, 1, "30");
    TypeShare(grid, 2, "20");
    ASSERT_EQ(list->PercentText, "50.000");
    ASSERT_EQ(ClickTheMixsFeed(*list), grid);
    const std::string session = g::CurrentSession.Name;
    ASSERT_EQ(g::CurrentSession.SessionChanged, kYes);

    // No to saving the session, were it asked before the mix's box.
    ThroughTheSharesBox("1-refused", [&] { onscreen::ChooseFromMenuBar(window, menu); },
                        {{SessionQuestionTitle(), QMessageBox::No}});
    EXPECT_EQ(boxTitles, std::vector<std::string>{"Mix Shares"}) << "a question came before the mix's box";
    ASSERT_EQ(g::Forms.Find(winkey::kCopyFeed), list) << "the mix's list went";
    ExpectPanesAsTheyWere("after the box");
    EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(grid); })) << "the focus is in " << FocusName();
    EXPECT_NE(g::Forms.Find(winkey::kRation), nullptr) << "the ration window under the mix list went";
    EXPECT_EQ(g::CurrentSession.Name, session);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);

    // The share put right with the keys; the same command then goes on, No to saving.
    TypeShare(grid, 2, "70");
    ASSERT_EQ(list->PercentText, "100.000");
    list = nullptr;
    const auto closed = [&] {
        return g::Forms.Find(winkey::kCopyFeed) == nullptr &&
               Shown(newSession ? winkey::kRation : winkey::kSplash) != nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(AnsweringTheBoxes(
        "2-goes-on", [&] { onscreen::ChooseFromMenuBar(window, menu); },
        {{SessionQuestionTitle(), QMessageBox::No}, {"Save Mix", QMessageBox::No}}, closed));
    onscreen::Shot("3-the-session-closed");
    EXPECT_EQ(boxTitles, (std::vector<std::string>{SessionQuestionTitle(), "Save Mix"}));
    EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed), nullptr) << "the old mix's list stayed";
    EXPECT_EQ(g::frmMain.ChildOnLeft, newSession ? winkey::kRation : "");
    if (newSession) {
        ASSERT_NE(Tables(), nullptr);
        EXPECT_EQ(Tables()->PassViewKey(), "reports");
    }
}

const SessionMenuCase kSessionMenus[] = {{"FileRemoveSession", "Remove"}, {"FileNewSession", "New"}};
INSTANTIATE_TEST_SUITE_P(Menus, SessionCommandOnScreen, ::testing::ValuesIn(kSessionMenus),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// After a window or a box closes, the keys go to the grid of the window in use, never to the
// toolbar's units box, where an arrow key would change the units.

class FocusAfterCloseOnScreen : public OnScreen {
protected:
    QComboBox* Units() const { return window->findChild<QComboBox*>("cmbMain0"); }
    GridView* RationGrid() const {
        ChildWindow* ration = g::Forms.Find(winkey::kRation);
        return ration ? ViewOfGrid(Shown(winkey::kRation), ration->MainGrid()) : nullptr;
    }
    // The focus put in the ration grid with a click on a feed's name.
    GridView* FocusTheRation(int row) {
        GridView* grid = RationGrid();
        if (!grid) return nullptr;
        onscreen::Click(grid, CellCentre(grid, row, 1));
        EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(grid); })) << "the focus is in " << FocusName();
        return grid;
    }
    // A feedbank or mix of the user's own with these feeds, in the save and remove menus.
    static int16_t UserRecord(const std::string& name, const char* type,
                              const std::vector<std::pair<std::string, float>>& feeds) {
        const int16_t k = AddFeedbankRecord(name, type);
        onscreen::Fill(g::Feedbanks(k), feeds);
        RebuildSaveMenus("fdb");
        return k;
    }
    // After the close: the focus is in the ration grid, and Down moves its current row while the
    // units stay.
    void ExpectTheKeysInTheRation(const std::string& picture) {
        SCOPED_TRACE(picture);
        ASSERT_TRUE(onscreen::Painted());
        GridView* grid = RationGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(onscreen::WaitFor([&] { return Holds(grid); })) << "the focus is in " << FocusName();
        onscreen::Shot(picture);
        const int units = Units()->currentIndex();
        const int row = grid->Model().Row();
        onscreen::Key("Down");
        EXPECT_TRUE(onscreen::WaitFor([&] { return grid->Model().Row() == row + 1; }))
            << "Down did not move the row";
        onscreen::Settle();
        EXPECT_EQ(Units()->currentIndex(), units) << "the units changed";
        EXPECT_EQ(g::frmMain.Menus.Units.ListIndex, units);
    }
    // File > Remove > Feedbank or Mix: the record of that name ticked, Remove, then OK.
    void RemoveWithTheCheckList(const QString& item, const std::string& name) {
        bool done = false;
        onscreen::OnNextDialog<SelectDialog>(
            [&](SelectDialog& dialog) {
                auto* form = g::Forms.Find<SelectForm>(winkey::kSelect);
                ASSERT_NE(form, nullptr);
                int row = -1;
                for (int r = 0; r < form->vsgSelect.Rows(); ++r)
                    if (!form->vsgSelect.RowHidden(r) && form->vsgSelect.TextMatrix(r, 0) == name) row = r;
                ASSERT_GE(row, 0) << name << " is not listed";
                onscreen::Click(dialog.List(), CellCentre(dialog.List(), row, 0));
                ASSERT_TRUE(onscreen::WaitFor([&] { return dialog.RemoveButton()->isEnabled(); }));
                onscreen::Click(dialog.RemoveButton());
                ASSERT_TRUE(onscreen::WaitFor([&] { return dialog.OkButton()->isEnabled(); }));
                onscreen::Shot("check-list");
                onscreen::Click(dialog.OkButton());
            },
            done);
        onscreen::ChooseFromMenuBar(window, {"File", "Remove", item});
        ASSERT_TRUE(onscreen::WaitFor([&] { return done && !QApplication::activeModalWidget(); }));
    }
};

TEST_F(FocusAfterCloseOnScreen, AfterTheOptimisersYesTheKeysGoToTheRation) {
    OpenSession();
    QPushButton* ok = OpenOptimiserOnTheLactatingRation();
    ASSERT_NE(ok, nullptr);
    // The optimiser's grid has the focus, as after a constraint typed.
    GridView* constraints = ViewOfGrid(Shown(winkey::kDialog), g::Forms.Find(winkey::kDialog)->MainGrid());
    ASSERT_NE(constraints, nullptr);
    onscreen::Click(constraints, CellCentre(constraints, 1, 0));

    QtBoxes boxes(ui);
    bool answered = false;
    onscreen::OnNextDialog<QMessageBox>(
        [&](QMessageBox& box) {
            onscreen::Shot("1-apply-the-solution");
            ASSERT_NE(box.button(QMessageBox::Yes), nullptr) << box.text().toStdString();
            box.button(QMessageBox::Yes)->click();
        },
        answered);
    onscreen::Click(ok);
    ASSERT_TRUE(onscreen::WaitFor([&] { return answered && g::Forms.Find(winkey::kDialog) == nullptr; }))
        << "the optimiser did not close";
    ExpectTheKeysInTheRation("2-after-yes");
}

TEST_F(FocusAfterCloseOnScreen, AfterFileRemoveMixTheKeysGoToTheRation) {
    OpenSession();
    const int16_t k = UserRecord("MixB", fbtype::kMix, {{"Wheat straw", 10}});
    ASSERT_FALSE(HasFailure());
    // The mix shown on the left, the focus in its list.
    GridView* grid = ShowFeedList(k);
    ASSERT_NE(grid, nullptr);
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    ASSERT_TRUE(onscreen::WaitFor([&] { return Holds(grid); }));
    ASSERT_NO_FATAL_FAILURE(RemoveWithTheCheckList("Mix...", "MixB"));
    ASSERT_EQ(g::Forms.Find(winkey::kCopyFeed), nullptr) << "the mix list stayed";
    ExpectTheKeysInTheRation("after-remove-mix");
}

TEST_F(FocusAfterCloseOnScreen, AfterTheFeedWindowClosesWithItsRemovedRecordTheKeysGoToTheRation) {
    OpenSession();
    const int16_t k = UserRecord("Mine", fbtype::kFeedbank, {{"Limestone", 0}});
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(OpenView("feed", winkey::kFeed), nullptr);
    // The feed window follows the feed picked in the feedbank's list, and has the focus.
    GridView* grid = ShowFeedList(k);
    ASSERT_NE(grid, nullptr);
    onscreen::Click(grid, CellCentre(grid, 1, 1));
    ChildWindow* feed = g::Forms.Find(winkey::kFeed);
    ASSERT_NE(feed, nullptr);
    GridView* feedGrid = ViewOfGrid(Shown(winkey::kFeed), feed->MainGrid());
    ASSERT_NE(feedGrid, nullptr);
    onscreen::Click(feedGrid, CellCentre(feedGrid, 1, 0));
    ASSERT_TRUE(onscreen::WaitFor([&] { return Holds(feedGrid); }));
    ASSERT_NO_FATAL_FAILURE(RemoveWithTheCheckList("Feedbank...", "Mine"));
    ASSERT_TRUE(onscreen::WaitFor([&] { return g::Forms.Find(winkey::kFeed) == nullptr; }))
        << "the feed window stayed";
    ExpectTheKeysInTheRation("after-the-feed-window-went");
}
