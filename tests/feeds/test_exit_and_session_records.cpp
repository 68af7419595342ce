// The exit and the session's close with the real forms, dispatcher, check-lists, session writer and
// store: the windows that hold edits ask before the session's question, every changed mix or
// feedbank with feeds that no file holds is asked about (the session's as its close asks, the others
// with the exit's own question, with a session open or not), a mix made in a session belongs to it
// from the start, and a mix written with its session is not asked about again.
#include <tuple>

#include "exit_test_support.h"
#include "own_edits_test_support.h"
#include "shell/grid_helpers.h"

namespace feedstest {
namespace {

// ---------------------------------------------------------------------------------------------------
// A new mix of an unchanged session: the exit asks about it by name, whether its window is open or
// closed; Cancel keeps the program with the mix, Yes writes its file

class ANewMixAtTheExit : public ExitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ANewMixAtTheExit, IsAskedAboutByNameAndCancelKeepsEverything) {
    const bool windowOpen = GetParam();
    SaveSession("Herd.ssn");
    const int16_t z = NewMix("MixZ");
    DropTwoRationFeeds(z);
    if (!windowOpen) {
        ASSERT_TRUE(g::Forms.UnloadKey(winkey::kCopyFeed));
        DoCommand(cmdkey::kReports, -1);
    }
    ASSERT_EQ(g::CurrentSession.SessionChanged, kNo) << "the new mix alone leaves the session unchanged";
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerCancel);
    EXPECT_EQ(Exit(), UnloadAnswer::Stay);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SessionMixQuestion("MixZ")}));
    EXPECT_EQ(g::Feedbanks(z).Name, "MixZ");
    EXPECT_EQ(g::Feedbanks(z).ParentID, g::RationBank.ID);
    EXPECT_NE(g::Forms.Find(winkey::kRation), nullptr);
    EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed) != nullptr, windowOpen);
    EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kTables) << "the session is still open";

    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(File("MixZ.mix"));
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SessionMixQuestion("MixZ")}));
    ASSERT_TRUE(g::FileSystem.FileExists(File("MixZ.mix")));
    EXPECT_EQ(Names(SavedFeeds(File("MixZ.mix"), "", "MX")), Names(g::Feedbanks(z)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ANewMixAtTheExit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WindowOpen" : "WindowClosed"; });

// File > Remove > Session, Cancel at the question about the session's mix: the mix stays outside
// any session, and the exit from the welcome picture still asks about it.
TEST_F(ExitTest, FromTheWelcomePictureAsksAboutAMixKeptByCancel) {
    const int16_t y = NewMix("MixY");
    DropTwoRationFeeds(y);
    g::CurrentSession.SessionChanged = kNo;
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerCancel);
    DoCommand(cmdkey::kRemoveSession, -1);
    ASSERT_EQ(TakePrompts(), std::vector<std::string>{SessionMixQuestion("MixY")});
    ASSERT_EQ(g::frmMain.ChildOnRight, winkey::kSplash);
    const int16_t kept = static_cast<int16_t>(g::Feedbanks.UBound());
    ASSERT_EQ(g::Feedbanks(kept).Name, "MixY");
    ASSERT_EQ(g::Feedbanks(kept).ParentID, 0);

    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(File("MixY.mix"));
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), MixQuestion("MixY")}));
    EXPECT_TRUE(g::FileSystem.FileExists(File("MixY.mix")));
    EXPECT_EQ(g::Feedbanks(kept).Changed, kNo);
}

// Mixes ticked into the session's file are saved: the close or the exit right after asks nothing
// about them.
class AMixJustSavedWithItsSession : public ExitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AMixJustSavedWithItsSession, IsNotAskedAboutAgain) {
    const std::string then = GetParam();
    for (const char* name : {"MixP", "MixQ"}) {
        const int16_t k = NewMix(name);
        DropTwoRationFeeds(k);
    }
    DoCommand(cmdkey::kReports, -1);
    SaveSession("Herd.ssn");
    EXPECT_NE(MixesOfFile(File("Herd.ssn")).find("MixP"), std::string::npos);
    EXPECT_NE(MixesOfFile(File("Herd.ssn")).find("MixQ"), std::string::npos);
    ui.Log.clear();

    if (then == "close") {
        DoCommand(cmdkey::kRemoveSession, -1);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{});
        EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kSplash);
    } else {
        ui.AnswerMsgBox(ui::AnswerYes);
        EXPECT_EQ(Exit(), UnloadAnswer::Close);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{ExitQuestion()});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AMixJustSavedWithItsSession, ::testing::Values("close", "exit"),
                         [](const auto& info) { return std::string(info.param); });

// A session's mix whose line stands for an ingredient mix named as a ration feed: the session's file
// gives its ingredient mixes to lines by name and cannot keep that one, so the mix stays changed and
// the close asks about it; Yes writes its own file with the ingredient mix.
TEST_F(MixingOwnEditsTest, AMixWhoseIngredientMixTheSessionCannotKeepIsAskedAboutAtTheClose) {
    const int16_t k = NewMix("MixP");
    DropRationFeeds(k, {4, 5});
    if (HasFatalFailure()) return;
    CopyFeedForm& list = Open(k);
    MixRowsAs(list, list.vsgCopyFeed, {1, 2}, "Limestone");
    if (HasFatalFailure()) return;
    ASSERT_EQ(MixesOf(g::Feedbanks(k)), std::vector<std::string>{"Limestone"});
    DoCommand(cmdkey::kReports, -1);
    SaveSession("Herd.ssn");
    EXPECT_NE(MixesOfFile(File("Herd.ssn")).find("MixP"), std::string::npos);
    EXPECT_EQ(AllFileMixNames(File("Herd.ssn")), std::vector<std::string>{});
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(File("MixP.mix"));
    DoCommand(cmdkey::kRemoveSession, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{SessionMixQuestion("MixP")});
    ASSERT_TRUE(g::FileSystem.FileExists(File("MixP.mix")));
    EXPECT_EQ(AllFileMixNames(File("MixP.mix")), std::vector<std::string>{"Limestone"});
    EXPECT_EQ(TrimmedNames(SavedFeeds(File("MixP.mix"), "", "MX")), std::vector<std::string>{"Limestone"});
}

// ---------------------------------------------------------------------------------------------------
// A mix made in a new session belongs to it from the start, in the run's first session and in one
// after another closed, made before the ration has a feed or with one added after: a plain OK at
// either save writes it, and the reopened file gives it back with the session.

struct SessionMixCase {
    const char* name;
    bool firstOfTheRun;
    bool rationFeedAfter;
};

class AMixOfANewSession : public ExitTest, public ::testing::WithParamInterface<SessionMixCase> {
protected:
    // A new session as File > New > Session starts it: the run's first (no session before it has
    // stored its ration), or the next after the one open now closed.
    void StartNewSession(bool firstOfTheRun) {
        if (firstOfTheRun) {
            g::Forms.UnloadAll();
            g::frmMain.ChildOnRight = winkey::kSplash;
            g::RationBank.ID = 0;
            g::CurrentSession.RationID = 0;
        }
        g::CurrentSession.SessionChanged = kNo;
        DoCommand(cmdkey::kNewSession, -1);
        ASSERT_EQ(g::frmMain.ChildOnRight, winkey::kTables);
        ASSERT_EQ(g::RationBank.NumberFeeds, 0);
    }
    // The rows of the list of mixes as it opened at each save: name, and "ticked" when ticked.
    std::vector<std::vector<std::string>> lists;
    void WatchTheLists() {
        host.User = [this](SelectForm& form) {
            std::vector<std::string> rows;
            for (int r = 0; r < form.vsgSelect.Rows(); ++r)
                if (!form.vsgSelect.RowHidden(r))
                    rows.push_back(form.vsgSelect.TextMatrix(r, 0) + (form.RowChecked(r) ? " ticked" : ""));
            lists.push_back(rows);
            form.OkClick();
        };
    }
};

TEST_P(AMixOfANewSession, IsWrittenByAPlainOkAtEverySaveAndReopensWithTheSession) {
    const SessionMixCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartNewSession(c.firstOfTheRun));
    const int16_t n = NewMix("MixN");
    // A library feed pasted into it from the feed tables.
    FeedBank& mix = g::Feedbanks(n);
    mix.ResizeFeeds(1);
    std::tie(mix.Feeds(1), mix.Values(1)) = rationtest::LibraryFeed("Limestone");
    mix.Feeds(1).rowID = 1;
    mix.Values(1).WeightFed = 5;
    mix.Changed = kYes;
    SaveFeedBank(mix);
    Open(n);
    if (c.rationFeedAfter) {
        Grid& mix = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed)->vsgCopyFeed;
        mix.Select(1, 1);
        mix.SetIsSelected(1, true);
        ASSERT_NE(mix.OLEDrag(), 0);
        RationGrid().UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
        ASSERT_EQ(g::RationBank.NumberFeeds, 1);
    }
    // An unchanged library mix opened from its file beside it in the run's first session: it is
    // not the session's, and a plain OK leaves it out.
    if (c.firstOfTheRun) {
        ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "MixCurrent.mix");
        DoCommand(cmdkey::kOpenMix, -1);
        ASSERT_EQ(g::Feedbanks(g::Feedbanks.UBound()).ParentID, 0);
    }
    DoCommand(cmdkey::kReports, -1);
    WatchTheLists();
    SaveSession("New Herd.ssn");
    const std::string first = MixesOfFile(File("New Herd.ssn"));
    SaveSession("New Herd.ssn");
    const std::string second = MixesOfFile(File("New Herd.ssn"));

    for (const std::string& mixes : {first, second}) {
        EXPECT_NE(mixes.find("MixN"), std::string::npos) << mixes;
        EXPECT_EQ(mixes.find("Corn silage"), std::string::npos) << "the opened mix is not written";
    }
    ASSERT_EQ(lists.size(), 2u);
    for (const auto& list : lists) {
        EXPECT_NE(std::find(list.begin(), list.end(), "MixN ticked"), list.end());
        for (const std::string& row : list) EXPECT_NE(row, "MixCurrent ticked");
    }

    // Reopened, the session has its mix again.
    ui.AnswerText(File("New Herd.ssn"));
    DoCommand(cmdkey::kOpenSession, -1);
    ASSERT_EQ(g::CurrentSession.Name, "New Herd");
    int found = 0;
    for (const FeedBank& bank : g::Feedbanks)
        if (bank.Name == "MixN" && bank.ParentID == g::RationBank.ID) ++found;
    EXPECT_EQ(found, 1);
}

const SessionMixCase kSessionMixCases[] = {
    {"FirstOfTheRun", true, false},
    {"FirstOfTheRunRationFeedAfter", true, true},
    {"AfterAnotherClosed", false, false},
    {"AfterAnotherClosedRationFeedAfter", false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, AMixOfANewSession, ::testing::ValuesIn(kSessionMixCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A feedbank opened from its file with no session open starts a session that it does not belong to:
// renamed there, the exit asks about it with its own question even though the session is not saved.
TEST_F(ExitTest, AFeedbankOpenedIntoANewSessionIsAskedAboutAtTheExit) {
    g::Forms.UnloadAll();
    g::frmMain.ChildOnRight = winkey::kSplash;
    g::RationBank.ID = 0;
    const int16_t k = OpenGrains();
    ASSERT_NE(g::Feedbanks(k).ParentID, g::RationBank.ID);
    CopyFeedForm* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Type(list->vsgCopyFeed, 1, 1, "Home-grown corn silage"));
    ASSERT_EQ(g::Feedbanks(k).Changed, kYes);
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerNo);  // the session's question
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(File("Grains.fdb"));
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(),
              (std::vector<std::string>{ExitQuestion(), SessionQuestion(), FeedbankQuestion("Grains")}));
    EXPECT_EQ(SavedFeeds(File("Grains.fdb"), "", "FB").Feeds(1).Name, "Home-grown corn silage");
}

// ---------------------------------------------------------------------------------------------------
// The windows that hold edits ask before the exit's other questions, so that every save writes what
// the user confirmed there

struct FeedWindowAtExitCase {
    const char* name;
    int answer;  // to the feed window's question
    bool exits;
    float inFile;  // ration feed 2's CP as the session file holds it afterwards
};

class TheFeedWindowAtTheExit : public ExitTest, public ::testing::WithParamInterface<FeedWindowAtExitCase> {};

TEST_P(TheFeedWindowAtTheExit, AsksBeforeTheSessionsQuestion) {
    const FeedWindowAtExitCase& c = GetParam();
    const float before = g::RationBank.Values(2).CP;
    SaveSession("Herd.ssn");
    g::CurrentSession.SessionChanged = kYes;
    FeedForm& feed = OpenOnRation(2);
    ShowTab(feed, "protein");
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "20.5"));
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(c.answer);
    if (c.exits) {
        ui.AnswerMsgBox(ui::AnswerYes);
        ui.AnswerText(File("Herd.ssn"));
    }
    EXPECT_EQ(Exit(), c.exits ? UnloadAnswer::Close : UnloadAnswer::Stay);
    std::vector<std::string> asked = {ExitQuestion(), FeedWindowQuestion()};
    if (c.exits) asked.push_back(SessionQuestion());
    EXPECT_EQ(TakePrompts(), asked);
    const float expected = c.inFile < 0 ? before : c.inFile;
    EXPECT_FLOAT_EQ(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA").Values(2).CP, expected);
    if (!c.exits) {
        EXPECT_EQ(Shown(), &feed) << "Cancel keeps the feed window with its edit";
        EXPECT_TRUE(feed.EditsPending());
        EXPECT_FLOAT_EQ(g::RationBank.Values(2).CP, 20.5f);
    } else {
        EXPECT_FLOAT_EQ(g::RationBank.Values(2).CP, expected) << "memory and file agree";
    }
}

const FeedWindowAtExitCase kFeedWindowAtExitCases[] = {
    {"YesTheFileGetsTheEdit", ui::AnswerYes, true, 20.5f},
    {"NoTheFileKeepsTheOldValue", ui::AnswerNo, true, -1},
    {"CancelStopsTheExit", ui::AnswerCancel, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TheFeedWindowAtTheExit, ::testing::ValuesIn(kFeedWindowAtExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A note typed in the farm window of an unchanged session: the window's Yes keeps it, and the
// session's question follows, so the note reaches the file.
TEST_F(ExitTest, TheFarmWindowsYesIsFollowedByTheSessionsQuestion) {
    SaveSession("Herd.ssn");
    DoCommand(cmdkey::kFarm, -1);
    auto* farm = g::Forms.Find<MiscForm>(winkey::kMisc);
    ASSERT_NE(farm, nullptr);
    Grid& grid = farm->vsgMisc;
    const int notes = 5;  // the farm view's notes row
    ASSERT_TRUE(grid.EditCell(notes, 1));
    ASSERT_TRUE(grid.EditMultiLine()) << "not the notes row";
    grid.UserEditText("Fans over the stalls");
    ASSERT_TRUE(grid.CommitEdit());
    ASSERT_EQ(g::CurrentSession.SessionChanged, kNo);
    ui.Log.clear();

    const std::string farmQuestion = farm->Messages(2).Msg;
    ui.AnswerMsgBox(ui::AnswerYes);  // exit
    ui.AnswerMsgBox(ui::AnswerYes);  // the farm window's question
    ui.AnswerMsgBox(ui::AnswerYes);  // the session's
    ui.AnswerText(File("Herd.ssn"));
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), farmQuestion, SessionQuestion()}));
    const std::vector<std::string> lines = LinesOf(File("Herd.ssn"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Fans over the stalls") != std::string::npos;
    })) << "the note is in the file";
}

// CP typed in the feed tables on a feedbank the user opened from its file, without OK: the feed
// tables ask first (their answer marks the session changed either way, so the session's question
// follows), then the question about the feedbank, so its file gets only what the user kept.
class TheFeedTablesAtTheExit : public ExitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TheFeedTablesAtTheExit, AskBeforeTheQuestionAboutTheFeedbankTheyEdited) {
    const bool kept = GetParam();
    const int16_t k = OpenGrains();
    ASSERT_EQ(g::Feedbanks(k).ParentID, 0) << "opened from its file, outside the session";
    const float before = g::Feedbanks(k).Values(1).CP;
    auto* tables = g::Forms.Find<TablesForm>(winkey::kTables);
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->PassViewKey(), "dict");
    tables->ComboClick(ItemOf(*tables, k));
    ASSERT_EQ(tables->ShownFeedBank, k);
    Grid& table = tables->vsgTab[1];
    int cp = 0;
    for (int col = 1; col < table.Cols() && cp == 0; ++col)
        if (table.TextMatrix(0, col) == "CP") cp = col;
    ASSERT_GT(cp, 0) << "no CP column";
    ASSERT_TRUE(Type(table, 1, cp, "44"));
    ASSERT_FLOAT_EQ(g::Feedbanks(k).Values(1).CP, 44);

    ui.AnswerMsgBox(ui::AnswerYes);                        // exit
    ui.AnswerMsgBox(kept ? ui::AnswerYes : ui::AnswerNo);  // the feed tables'
    ui.AnswerMsgBox(ui::AnswerNo);                         // the session's
    std::vector<std::string> asked = {ExitQuestion(), "Do you want to save the changes to the feeds?",
                                      SessionQuestion()};
    if (kept) {
        ui.AnswerMsgBox(ui::AnswerYes);
        ui.AnswerText(File("Grains.fdb"));
        asked.push_back(FeedbankQuestion("Grains"));
    }
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), asked);
    EXPECT_FLOAT_EQ(g::Feedbanks(k).Values(1).CP, kept ? 44 : before);
    if (kept) {
        ASSERT_TRUE(g::FileSystem.FileExists(File("Grains.fdb")));
        EXPECT_FLOAT_EQ(SavedFeeds(File("Grains.fdb"), "", "FB").Values(1).CP, 44);
    } else {
        EXPECT_FALSE(g::FileSystem.FileExists(File("Grains.fdb"))) << "no file gets the edit put back";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TheFeedTablesAtTheExit, ::testing::Bool(), [](const auto& info) {
    return info.param ? "YesTheFileGetsTheEdit" : "NoNoFileGetsIt";
});

// ---------------------------------------------------------------------------------------------------
// A mix unticked in the list of mixes to keep leaves the session, not the program: when the file being
// written was its only copy it stays loaded outside the session, changed, and the exit asks about it
// by name; one that a file of its own holds as it is goes without a question.

// A farm note kept with OK: the session has changed.
void KeepAFarmNote(const std::string& note) {
    DoCommand(cmdkey::kFarm, -1);
    auto* farm = g::Forms.Find<MiscForm>(winkey::kMisc);
    ASSERT_NE(farm, nullptr);
    Grid& grid = farm->vsgMisc;
    const int notes = 5;  // the farm view's notes row
    ASSERT_TRUE(grid.EditCell(notes, 1));
    grid.UserEditText(note);
    ASSERT_TRUE(grid.CommitEdit());
    farm->OkClick();
    ASSERT_EQ(g::CurrentSession.SessionChanged, kYes);
}

bool FileHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

struct UntickedMixCase {
    const char* name;
    // "made": made in the session and written once with it; "reread": read back from the session's
    // file, a ration feed dropped into it, written once more with a plain OK; "ownfile": opened from
    // its own file and ticked to join the session.
    const char* how;
    bool staysLoaded;
};

class AMixUntickedAtASave : public ExitTest, public ::testing::WithParamInterface<UntickedMixCase> {};

TEST_P(AMixUntickedAtASave, StaysOutsideTheSessionUnlessAFileOfItsOwnHoldsIt) {
    const UntickedMixCase& c = GetParam();
    const std::string how = c.how;
    std::string name = "MixA";
    if (how == "ownfile") {
        name = "MixCurrent";
        ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "MixCurrent.mix");
        DoCommand(cmdkey::kOpenMix, -1);
        DoCommand(cmdkey::kReports, -1);
        AnswerTheListFlipping([](const FeedBank& mix) { return mix.Name == "MixCurrent"; });
        SaveSession("Herd.ssn");
    } else {
        const int16_t a = NewMix(name);
        DropTwoRationFeeds(a);
        DoCommand(cmdkey::kReports, -1);
        SaveSession("Herd.ssn");
        if (how == "reread") {
            ui.AnswerText(File("Herd.ssn"));
            DoCommand(cmdkey::kOpenSession, -1);
            const int16_t again = FindFeedbankByName(name);
            ASSERT_GT(again, 0);
            ASSERT_EQ(g::Feedbanks(again).ParentID, g::RationBank.ID);
            DropRationFeeds(again, {3});
            DoCommand(cmdkey::kReports, -1);
            SaveSession("Herd.ssn");
        }
    }
    ASSERT_TRUE(FileHas(LinesOf(File("Herd.ssn")), name)) << "the file took the mix";
    ui.Log.clear();

    // File > Save, the mix unticked.
    AnswerTheListFlipping([&](const FeedBank& mix) { return mix.Name == name && mix.ParentID == g::RationBank.ID; });
    SaveSession("Herd.ssn");
    EXPECT_EQ(MixesOfFile(File("Herd.ssn")).find(name), std::string::npos) << "the file no longer holds it";
    int outside = 0, changed = 0;
    for (const FeedBank& bank : g::Feedbanks) {
        if (bank.Name != name) continue;
        EXPECT_NE(bank.ParentID, g::RationBank.ID) << "it left the session";
        ++outside;
        changed += bank.Changed == kYes ? 1 : 0;
    }
    const bool opened = how == "ownfile";  // the one opened from its file stays loaded, unchanged
    EXPECT_EQ(outside, (c.staysLoaded ? 1 : 0) + (opened ? 1 : 0));
    EXPECT_EQ(changed, c.staysLoaded ? 1 : 0);

    ui.AnswerMsgBox(ui::AnswerYes);
    std::vector<std::string> asked = {ExitQuestion()};
    if (c.staysLoaded) {
        ui.AnswerMsgBox(ui::AnswerYes);
        ui.AnswerText(File(name + ".mix"));
        asked.push_back(MixQuestion(name));
    }
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), asked);
    if (c.staysLoaded) {
        ASSERT_TRUE(g::FileSystem.FileExists(File(name + ".mix")));
        EXPECT_EQ(SavedFeeds(File(name + ".mix"), "", "MX").NumberFeeds, how == "reread" ? 3 : 2);
    }
}

const UntickedMixCase kUntickedMixCases[] = {
    {"MadeInTheSession", "made", true},
    {"ReadFromTheSessionFileAndChanged", "reread", true},
    {"HeldByAFileOfItsOwn", "ownfile", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AMixUntickedAtASave, ::testing::ValuesIn(kUntickedMixCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The exit's save of the session counts as File > Save does: a Cancel at a later question leaves the
// session saved under its file, the next exit does not ask about it again, and File > Save writes the
// same file without a dialog.
TEST_F(ExitTest, TheExitsSaveCountsAsFileSaveWhenALaterQuestionIsCancelled) {
    SaveSession("Herd.ssn");
    ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "MixCurrent.mix");
    DoCommand(cmdkey::kOpenMix, -1);
    std::string opened = "MixCurrent";
    const int16_t outside = FindFeedbankByName(opened);
    DropRationFeeds(outside, {1});
    DoCommand(cmdkey::kReports, -1);
    ASSERT_NO_FATAL_FAILURE(KeepAFarmNote("Fans over the stalls"));
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);     // exit
    ui.AnswerMsgBox(ui::AnswerYes);     // the session's
    ui.AnswerText(File("Herd.ssn"));    // its save dialog
    ui.AnswerMsgBox(ui::AnswerCancel);  // MixCurrent's
    EXPECT_EQ(Exit(), UnloadAnswer::Stay);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SessionQuestion(), MixQuestion("MixCurrent")}));
    EXPECT_TRUE(FileHas(LinesOf(File("Herd.ssn")), "Fans over the stalls"));
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    EXPECT_EQ(g::SessionFile, File("Herd.ssn"));
    EXPECT_EQ(g::frmMain.Menus.Item("mnuFileArray", 0).Caption, File("Herd.ssn")) << "first in the recent sessions";

    // File > Save: the same file, no dialog.
    DoCommand(cmdkey::kSaveSession, -1);
    for (const auto& asked : ui.Log) EXPECT_NE(asked.Kind, "save") << "a save dialog was shown";
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);  // exit
    ui.AnswerMsgBox(ui::AnswerNo);   // MixCurrent's
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), MixQuestion("MixCurrent")}));
}

// ---------------------------------------------------------------------------------------------------
// A view whose window fails to open, or a command key the dispatcher does not know, leaves the
// session open: the results view takes the right pane back, and the exit and File > Remove > Session
// still ask the session's question.

struct PaneLeftEmptyCase {
    const char* name;
    bool windowFails;  // else a key the dispatcher does not know
    bool exit;         // else File > Remove > Session
};

class ACommandThatLeavesTheRightPane : public ExitTest, public ::testing::WithParamInterface<PaneLeftEmptyCase> {};

TEST_P(ACommandThatLeavesTheRightPane, KeepsTheSessionOpenAndAskedAbout) {
    const PaneLeftEmptyCase& c = GetParam();
    SaveSession("Herd.ssn");
    ASSERT_NO_FATAL_FAILURE(KeepAFarmNote("Fans over the stalls"));
    WindowMakers makers = ExitMakers();
    makers.insert_or_assign(winkey::kAnimal, WindowRow([]() -> std::unique_ptr<ChildWindow> {
                                throw RunTimeError(errDeviceIO, "The window could not be made");
                            }));
    g::Forms.SetMakers(makers);
    if (c.windowFails) {
        ui.AnswerMsgBox(ui::AnswerOK);  // the dispatcher's error box
        DoCommand(cmdkey::kAnimal, -1);
    } else {
        DoCommand("frobnicate", -1);
    }
    EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kTables);
    auto* tables = g::Forms.Find<TablesForm>(winkey::kTables);
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->ShowsResults());
    ui.Log.clear();

    if (c.exit) {
        ui.AnswerMsgBox(ui::AnswerYes);  // exit
        ui.AnswerMsgBox(ui::AnswerNo);   // the session's
        EXPECT_EQ(Exit(), UnloadAnswer::Close);
        EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SessionQuestion()}));
    } else {
        ui.AnswerMsgBox(ui::AnswerCancel);
        DoCommand(cmdkey::kRemoveSession, -1);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{SessionQuestion()});
        EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kTables) << "Cancel keeps the session";
        ui.AnswerMsgBox(ui::AnswerNo);
        DoCommand(cmdkey::kRemoveSession, -1);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{SessionQuestion()});
        EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kSplash);
    }
}

const PaneLeftEmptyCase kPaneLeftEmptyCases[] = {
    {"AWindowThatFailsThenTheExit", true, true},
    {"AWindowThatFailsThenTheRemoval", true, false},
    {"AnUnknownKeyThenTheExit", false, true},
    {"AnUnknownKeyThenTheRemoval", false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ACommandThatLeavesTheRightPane, ::testing::ValuesIn(kPaneLeftEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The farm window asks at the exit and goes; a Cancel at the session's question after it keeps the
// program with the results view in the right pane, not an empty pane under the farm window's key.
TEST_F(ExitTest, ACancelAfterTheFarmWindowWentBringsTheResultsBack) {
    SaveSession("Herd.ssn");
    DoCommand(cmdkey::kFarm, -1);
    Grid& grid = g::Forms.Find<MiscForm>(winkey::kMisc)->vsgMisc;
    ASSERT_TRUE(grid.EditCell(5, 1));
    grid.UserEditText("Fans over the stalls");
    ASSERT_TRUE(grid.CommitEdit());
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);     // exit
    ui.AnswerMsgBox(ui::AnswerYes);     // the farm window's
    ui.AnswerMsgBox(ui::AnswerCancel);  // the session's
    EXPECT_EQ(Exit(), UnloadAnswer::Stay);
    EXPECT_EQ(g::Forms.Find(winkey::kMisc), nullptr);
    ChildWindow* right = g::Forms.RightPaneWindow();
    ASSERT_NE(right, nullptr) << "the right pane holds no window";
    EXPECT_EQ(right->Key(), winkey::kTables);
    EXPECT_TRUE(g::Forms.Find<TablesForm>(winkey::kTables)->ShowsResults());
}

}  // namespace
}  // namespace feedstest
