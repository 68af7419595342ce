// The feed tables beside the feedbank and mix window showing a mix, with the real forms and the
// program's dispatcher, and a stand-in for the platform's keyboard focus: the keys typed after a
// share's Enter stay in the mix, and a session command stopped by the mix's shares leaves every
// pane and the focus as they were.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "feeds/copy_feed_form.h"
#include "model/feed_lists.h"
#include "platform/numbers.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "shell/splash_form.h"
#include "store/dictionary.h"
#include "tables_test_support.h"

namespace {

// The platform's keyboard focus over the main grids of some windows: a grid that asks for the focus
// takes it from the one that had it and its window becomes the one in use, as on the screen; the
// keys go to the grid that holds it, as the grid's view hands them on.
class Keyboard {
public:
    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void Watch(const std::string& windowKey) {
        ChildWindow* window = g::Forms.Find(windowKey);
        ASSERT_NE(window, nullptr) << windowKey;
        Grid* grid = window->MainGrid();
        ASSERT_NE(grid, nullptr) << windowKey;
        auto watch = std::make_unique<Watcher>(*this, windowKey, *grid);
        grid->SetObserver(watch.get());
        watched_.push_back(std::move(watch));
    }
    // The grids let go while their windows are still there.
    void Release() {
        for (const auto& w : watched_) {
            ChildWindow* window = g::Forms.Find(w->Key);
            if (window && window->MainGrid() == &w->Cells) w->Cells.SetObserver(nullptr);
        }
        watched_.clear();
        holder_ = nullptr;
    }

    // A click on a cell: the focus goes to its grid, the cell becomes the current one.
    void Click(Grid& grid, int row, int col) {
        FocusTo(grid);
        grid.Select(row, col);
    }
    void Type(const std::string& text) {
        if (!holder_) return;
        for (char c : text) {
            if (holder_->IsEditing())
                holder_->UserEditText(holder_->EditText() + c);
            else
                holder_->UserKeyPress(std::string(1, c));
        }
    }
    void Press(int keyCode) {
        if (!holder_) return;
        Grid& grid = *holder_;
        if (!grid.IsEditing()) {
            grid.UserKeyDown(keyCode, 0);
            grid.UserKeyUp(keyCode, 0);
            return;
        }
        int code = keyCode;
        switch (grid.EditKeyDown(code, 0)) {
            case Grid::EditKeyAction::Commit:
                grid.CommitEdit();
                break;
            case Grid::EditKeyAction::Cancel:
                grid.CancelEdit();
                break;
            case Grid::EditKeyAction::CommitAndMove:
                if (grid.CommitEdit()) grid.UserKeyDown(code, 0);
                break;
            default:
                break;
        }
        grid.EditKeyUp(code, 0);
    }
    Grid* Holder() const { return holder_; }

private:
    struct Watcher : GridObserver {
        Watcher(Keyboard& keys, std::string key, Grid& cells)
            : Keys(keys), Key(std::move(key)), Cells(cells) {}
        void GridChanged() override {}
        void GridEditorOpened() override {}
        void GridEditorClosed() override {}
        void GridEditTextSet() override {}
        void GridDragStarted(int) override {}
        void GridFocusRequested() override { Keys.FocusTo(Cells); }
        void GridScrolled() override {}
        Keyboard& Keys;
        std::string Key;
        Grid& Cells;
    };

    void FocusTo(Grid& grid) {
        if (holder_ == &grid) return;
        Grid* had = std::exchange(holder_, &grid);
        if (had) had->UserFocusOut();
        std::string key;
        for (const auto& w : watched_)
            if (&w->Cells == &grid) key = w->Key;
        if (ChildWindow* window = g::Forms.Find(key)) {
            g::Forms.Activate(window);
            window->SetActiveControlGrid(&grid);
        }
        grid.UserFocusIn();
    }

    std::vector<std::unique_ptr<Watcher>> watched_;
    Grid* holder_ = nullptr;
};

constexpr int kNameCol = 1, kShareCol = 2;

class BesideTheMixList : public tablestest::TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                            {"splash", [] { return std::make_unique<SplashForm>(); }}});
        InstallCommandDispatcher();
        // A new session and a new mix are named without their dialogs; the open dialog is cancelled.
        Operations().OpenOrNewDocument = [](const std::string& type, int16_t mode, double&, int16_t) {
            if (type == "mix") return std::string("MixA");
            if (mode != kYes) return std::string();
            g::CurrentSession.Name = "Herd B";
            return g::CurrentSession.Name;
        };
        g::Prefs.SetFormatFeeds("0.000");
        DoCommand(cmdkey::kNewSession, -1);
        ASSERT_EQ(g::frmMain.ChildOnLeft, winkey::kRation);
    }
    void TearDown() override {
        keyboard.Release();
        TablesTest::TearDown();
    }

    // File > New > Mix: the feed tables on the right, the mix's list on the left; then these
    // library feeds in it at 0 kg (every share 0.000), and the keyboard on the three windows.
    CopyFeedForm& ShowMix(const std::vector<std::string>& feeds) {
        DoCommand(cmdkey::kNewMix, -1);
        auto* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
        EXPECT_NE(list, nullptr);
        FeedBank& mix = g::Feedbanks(list->PassFBIndx());
        EXPECT_EQ(mix.Name, "MixA");
        mix.ResizeFeeds(static_cast<int>(feeds.size()));
        for (int i = 1; i <= mix.NumberFeeds; ++i) {
            auto [header, values] = rationtest::LibraryFeed(feeds[size_t(i - 1)]);
            header.rowID = i;
            values.WeightFed = 0;
            mix.Feeds(i) = header;
            mix.Values(i) = values;
        }
        list->PassCmd("refresh");
        for (const char* key : {winkey::kRation, winkey::kTables, winkey::kCopyFeed}) keyboard.Watch(key);
        return *list;
    }
    static TablesForm* Tables() { return g::Forms.Find<TablesForm>(TablesForm::kKey); }
    static int16_t FeedSetNamed(const std::string& name) {
        for (int k = 1; k <= g::Feedbanks.UBound(); ++k)
            if (g::Feedbanks(k).Name == name) return static_cast<int16_t>(k);
        ADD_FAILURE() << "no feed set " << name;
        return 0;
    }
    static std::vector<std::string> FeedNames(const FeedBank& set) {
        std::vector<std::string> names;
        for (int i = 1; i <= set.NumberFeeds; ++i) names.push_back(set.Feeds(i).Name);
        return names;
    }
    // A share typed into the mix's list with the keys, ended with Enter.
    void TypeShare(CopyFeedForm& list, int row, const std::string& share) {
        keyboard.Click(list.vsgCopyFeed, row, kShareCol);
        keyboard.Type(share);
        keyboard.Press(KeyCodeReturn);
    }
    static double Share(const CopyFeedForm& list, int row) {
        return ParseNumber(list.vsgCopyFeed.TextMatrix(row, kShareCol));
    }

    Keyboard keyboard;
};

// ---------------------------------------------------------------------------------------------------
// The keys after a share's Enter

TEST_F(BesideTheMixList, KeysAfterAShareEnterStayInTheMixAndNoLibraryFeedChanges) {
    CopyFeedForm& list = ShowMix({"Wheat straw", "Corn grain, ground"});
    TablesForm* tables = Tables();
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->PassViewKey(), "dict");
    Grid& table = tables->vsgTab[1];
    // The feed tables of Forages; a tab of its own chosen there takes the keys to its grid.
    const int16_t forages = FeedSetNamed("Forages");
    tables->ComboClick(ItemOf(*tables, forages));
    tables->TabClick(2);
    EXPECT_EQ(keyboard.Holder(), &table) << "the tables window's own tab change takes the focus";
    const std::vector<std::string> libraryNames = FeedNames(g::Feedbanks(forages));
    const int16_t libraryChanged = g::Feedbanks(forages).Changed;
    const int tableRow = table.Row();

    // 60 and Enter in the first share, Down, 40 and Enter.
    TypeShare(list, 1, "60");
    EXPECT_EQ(keyboard.Holder(), &list.vsgCopyFeed) << "the feed tables took the focus";
    EXPECT_EQ(g::Forms.ActiveChild(), &list);
    keyboard.Press(KeyCodeDown);
    EXPECT_EQ(list.vsgCopyFeed.Row(), 2) << "Down did not move the mix's row";
    keyboard.Type("40");
    keyboard.Press(KeyCodeReturn);

    EXPECT_DOUBLE_EQ(Share(list, 1), 60);
    EXPECT_DOUBLE_EQ(Share(list, 2), 40);
    EXPECT_EQ(list.PercentText, "100.000");
    EXPECT_EQ(keyboard.Holder(), &list.vsgCopyFeed);
    EXPECT_EQ(FeedNames(g::Feedbanks(forages)), libraryNames) << "a library feed was renamed";
    EXPECT_EQ(g::Feedbanks(forages).Changed, libraryChanged);
    EXPECT_FALSE(tables->ViewEdited());
    EXPECT_EQ(table.Row(), tableRow) << "the keys moved the feed tables' row";
}

// ---------------------------------------------------------------------------------------------------
// A session command beside a mix whose shares do not add up

struct SessionKeyCase {
    const char* name;
    const char* key;
    // What the left pane holds once the command went through.
    const char* leftAfter;
};

// The boxes answered by what they ask, in whichever order they come.
class AnswersByPrompt : public ui::ScriptedUI {
public:
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        if (const auto found = Answers.find(prompt); found != Answers.end()) AnswerMsgBox(found->second);
        return ScriptedUI::MsgBox(prompt, style, title);
    }
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& asked : Log) prompts.push_back(asked.Prompt);
        return prompts;
    }
    std::map<std::string, int> Answers;
};

class SessionCommandBesideTheMix : public BesideTheMixList,
                                   public ::testing::WithParamInterface<SessionKeyCase> {
protected:
    void SetUp() override {
        BesideTheMixList::SetUp();
        boxes.OnUnanswered = FailOnUnexpected;
        ui::SetUI(&boxes);
    }
    AnswersByPrompt boxes;
};

TEST_P(SessionCommandBesideTheMix, IsStoppedBeforeAnyPaneGoesAndGoesOnceTheSharesAddUp) {
    const SessionKeyCase& c = GetParam();
    CopyFeedForm& list = ShowMix({"Wheat straw", "Corn grain, ground"});
    TypeShare(list, 1, "30");
    TypeShare(list, 2, "20");
    ASSERT_EQ(list.PercentText, "50.000");
    keyboard.Click(list.vsgCopyFeed, 1, kNameCol);
    g::CurrentSession.SessionChanged = kYes;
    const std::string session = g::CurrentSession.Name;
    const int32_t rationID = g::RationBank.ID;
    const int16_t mix = list.PassFBIndx();
    RationForm* ration = g::Forms.Find<RationForm>(winkey::kRation);
    ASSERT_NE(ration, nullptr);
    LoadFormMessages();
    const std::string shares = list.Messages(kCopyFeedMsgNotHundred).Msg;
    const std::string saveSession = g::FormMessages(25), saveMix = g::FormMessages(33) + " MixA?";
    boxes.Answers = {{shares, ui::AnswerOK}, {saveSession, ui::AnswerNo}, {saveMix, ui::AnswerNo}};

    DoCommand(c.key, -1);
    // The mix's box alone, before any question or dialog and before any pane went.
    EXPECT_EQ(boxes.Prompts(), std::vector<std::string>{shares});
    ASSERT_EQ(g::Forms.Find(winkey::kCopyFeed), &list) << "the mix's list went";
    EXPECT_EQ(g::frmMain.ChildOnLeft, winkey::kCopyFeed);
    EXPECT_EQ(g::Forms.Find(winkey::kRation), ration) << "the ration window under the list went";
    ASSERT_NE(Tables(), nullptr) << "the feed tables went";
    EXPECT_EQ(Tables()->PassViewKey(), "dict");
    EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kTables);
    EXPECT_EQ(keyboard.Holder(), &list.vsgCopyFeed);
    EXPECT_EQ(g::Forms.ActiveChild(), &list);
    // The session is the one it was, still changed, with its mix.
    EXPECT_EQ(g::CurrentSession.Name, session);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(g::RationBank.ID, rationID);
    EXPECT_EQ(g::Feedbanks(mix).Name, "MixA");

    // Once the shares total 100 the same command closes the session, the mix's list with it.
    TypeShare(list, 2, "70");
    ASSERT_EQ(list.PercentText, "100.000");
    boxes.Log.clear();
    keyboard.Release();
    DoCommand(c.key, -1);
    EXPECT_EQ(boxes.Prompts(), (std::vector<std::string>{saveSession, saveMix}));
    EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed), nullptr) << "the old mix's list stayed";
    EXPECT_EQ(g::frmMain.ChildOnLeft, c.leftAfter);
}

const SessionKeyCase kSessionKeys[] = {
    {"FileRemoveSession", cmdkey::kRemoveSession, ""},
    {"FileNewSession", cmdkey::kNewSession, winkey::kRation},
    // The open dialog, cancelled, leaves no session.
    {"FileOpenSession", cmdkey::kOpenSession, ""},
};
INSTANTIATE_TEST_SUITE_P(Keys, SessionCommandBesideTheMix, ::testing::ValuesIn(kSessionKeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
