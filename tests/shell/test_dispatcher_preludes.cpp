// The dispatcher's preludes and its LastCommand rules, as a table of commands run against fake
// windows and documents: each case gives the state before, the key, the answers to its boxes, and
// what the command told whom, which boxes it showed and whether it left its key in LastCommand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dispatcher_test_support.h"
#include "shell/command_dispatcher.h"
#include "shell/menu_state.h"
#include "shell/window_registry.h"

namespace {

using dispatchtest::DispatcherTest;

// PreludeCase takes a Preludes& in its set-up function, while Preludes needs PreludeCase as its
// parameter type, so one of them has to be declared ahead.
class Preludes;

// The cases fill this struct by position, so the order of the fields is part of the table. A new
// field belongs at the end with a default, or the existing rows would shift or stop compiling.
struct PreludeCase {
    // It becomes part of the test's name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    std::function<void(Preludes&)> given;
    std::string key;
    int16_t index;
    // Answers are queued in this order before the command runs, one for each box the case expects.
    std::vector<int> answers;
    // The whole list is compared in order, so an extra, missing or misplaced call fails the case.
    // An empty list states that nothing was called.
    std::vector<std::string> log;
    std::vector<std::string> boxes;
    // LastCommand is "reports" before every case: a command that stops leaves it so.
    std::string lastCommand;
    // Checks on state that the log and the boxes cannot show; cases without any leave it out.
    std::function<void()> then = {};
};

class Preludes : public DispatcherTest, public ::testing::WithParamInterface<PreludeCase> {
public:
    // Helpers the cases' set-ups reach through the fixture.
    void Session(int16_t changed = kNo) {
        // The session is set up directly, without running a command, so LastCommand keeps its
        // starting value. Passing kYes makes a later close ask its question.
        g::CurrentSession.Name = "Herd A";
        g::CurrentSession.SessionChanged = changed;
        UpdateUnitControls("newsession");
        OpenSessionWindows();
    }
    void Splash() {
        g::Forms.Show("splash");
        log.clear();
    }
    // The record's index in g::Feedbanks is what ties the window to it. The cases call this after
    // Session, so the window takes the left pane from the ration. The log is cleared last to keep
    // the set-up out of the expected calls.
    void CopyFeedOnLeft(const FeedBank& record) {
        const int index = g::Feedbanks.Add(record);
        g::Forms.Load<CopyFeedWindow>("copyfeed").SetPassFBIndx(static_cast<int16_t>(index));
        log.clear();
    }
    // The window must have been made already, since at() throws for an unknown name. A null grid
    // stands for focus on some other control, such as a button.
    void Active(const std::string& name, bool gridFocused) {
        ChildWindow& window = *makers.made.at(name);
        g::Forms.Activate(&window);
        window.SetActiveControlGrid(gridFocused ? window.MainGrid() : nullptr);
    }
    void RationFeeds(int count) { g::RationBank.ResizeFeeds(count); }
    // Cases name the concrete type when they need its own members, such as RefuseUnload or grid.
    template <class T = shelltest::FakeWindow>
    T& Made(const std::string& name) {
        return Window<T>(name);
    }

protected:
    // The base set-up comes first, then the numbered texts and fake operations that the expected
    // boxes and logs are written against. "reports" is not a key that any case runs, so finding it
    // afterwards shows that the command did not record its own.
    void SetUp() override {
        DispatcherTest::SetUp();
        NumberedMessages();
        FakeOperations();
        g::LastCommand = "reports";
    }
};

// Shared by the cases where a new session starts, whether by its own key or because a library key
// found none open. It stands above the table because objects in one file are initialised in order,
// and the table copies it.
const std::vector<std::string> kNewSessionLog = {"new session records", "name ssn 6 7",   "empty ration",
                                                 "show ration",         "ration refresh", "show tab"};

// The first list is taken by value, so joining onto a shared constant leaves that constant as it
// was.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<PreludeCase> kCases = {
    {"SessionKeyUnloadsTheSplashAndClosesNoSession",
     [](Preludes& t) { t.Splash(); },
     "newsession",
     -1,
     {},
     Join({"splash asked", "splash unloaded", "clear sheets"}, kNewSessionLog),
     {},
     "newsession",
     [] {
         EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
         EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
         EXPECT_EQ(g::CurrentSession.SessionIsNew, kYes);
         // A new session counts as unchanged until something is edited, although the command has
         // just filled it.
         EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
         EXPECT_TRUE(g::frmMain.Menus.Units.Enabled) << "the units box follows the new session";
     }},
    {"SessionKeyClosesTheOpenSessionFirst",
     [](Preludes& t) { t.Session(); },
     "removesession",
     -1,
     {},
     {"tab asked", "tab unloaded", "ration asked", "ration unloaded", "delete rows of 0", "clear sheets",
      "delete session rows", "show splash"},
     {},
     "removesession",
     [] {
         // The welcome picture is back in the right pane, the only window left.
         EXPECT_EQ(g::frmMain.ChildOnRight, "splash");
         EXPECT_EQ(g::Forms.Count(), 1);
         EXPECT_NE(g::Forms.Find("splash"), nullptr);
         EXPECT_FALSE(g::frmMain.Menus.Item("mnuView").Enabled) << "the menus are in the no-session state";
     }},
    {"CancelledCloseStopsTheCommand",
     [](Preludes& t) { t.Session(kYes); },
     "newsession",
     -1,
     {ui::AnswerCancel},
     // The results view stays in its pane through the question.
     {},
     {"message 25 (title 25)"},
     "reports",
     [] {
         // The question comes before any window is asked to close, so cancelling leaves both panes
         // and the change mark untouched.
         EXPECT_NE(g::Forms.Find("ration"), nullptr) << "the session stays open";
         EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
     }},
    {"LibraryKeyWithoutSessionStartsNewSessionFirst",
     [](Preludes& t) {
         t.Splash();
         // This is the name that the fake naming step gives back for the "fdb" kind. The log shows
         // that it is asked for only after the new session is complete.
         t.documentNames["fdb"] = "/farm/Grains.fdb";
     },
     "openfeedbank",
     -1,
     {},
     Join(Join({"splash asked", "splash unloaded", "clear sheets"}, kNewSessionLog),
          {"name fdb 7 6", "read fdb /farm/Grains.fdb", "tab asked", "tab unloaded", "show tab",
           "show copyfeed"}),
     {},
     "openfeedbank",
     [] {
         EXPECT_EQ(g::frmMain.ChildOnLeft, "copyfeed");
         // The bank just read is handed to the window by its index, here 1. The results window is
         // closed and shown again, this time with the "dict" view.
         EXPECT_EQ(g::Forms.Find<CopyFeedWindow>("copyfeed")->PassFBIndx(), 1);
         EXPECT_EQ(g::Forms.Find<TablesWindow>("tab")->PassViewKey(), "dict");
         EXPECT_TRUE(g::frmMain.Menus.Item("mnuCurrView", 6).Checked);
         EXPECT_EQ(g::frmMain.Menus.Item("mnuSaveFB", 0).Caption, "/farm/Grains.fdb");
     }},
    {"CancelledOpenDialogLeavesTheNewEmptySessionOpen",
     [](Preludes& t) { t.Splash(); },
     "openmix",
     -1,
     {},
     Join(Join({"splash asked", "splash unloaded", "clear sheets"}, kNewSessionLog), {"name mix 7 6"}),
     {},
     "openmix",
     [] {
         // No name is registered for "mix", which acts as a cancelled dialog: the log ends at the
         // naming step and nothing is read. The key is still recorded, unlike after a failed read.
         EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
         EXPECT_NE(g::Forms.Find("ration"), nullptr);
     }},
    {"FeedbankThatFailsToReadShowsMessage4",
     [](Preludes& t) {
         t.Session();
         t.documentNames["fdb"] = "Broken.fdb";
         // The log ends at the read: a failure leaves the results window in place and the key
         // unrecorded.
         t.readResult = 3;
     },
     "openfeedbank",
     -1,
     {ui::AnswerOK},
     {"name fdb 7 6", "read fdb Broken.fdb"},
     {"message 4 (title 4)"},
     "reports"},
    {"MixThatFailsToReadShowsMessage5",
     [](Preludes& t) {
         t.Session();
         t.documentNames["mix"] = "Broken.mix";
         // For a mix, 0 is a result that brings up the message, while the next case shows that 2
         // stops without one.
         t.readResult = 0;
     },
     "openmix",
     -1,
     {ui::AnswerOK},
     {"name mix 7 6", "read mix Broken.mix"},
     {"message 5 (title 5)"},
     "reports"},
    {"MixReadCancelledByTheUserStopsQuietly",
     [](Preludes& t) {
         t.Session();
         t.documentNames["mix"] = "Old.mix";
         // No answer is queued because no box may appear, yet the key stays unrecorded as it does
         // after a failure.
         t.readResult = 2;
     },
     "openmix",
     -1,
     {},
     {"name mix 7 6", "read mix Old.mix"},
     {},
     "reports"},
    {"MixKeyOnAnEmptyRationShowsMessage2",
     [](Preludes& t) { t.Session(); },
     "ingmix",
     -1,
     {ui::AnswerOK},
     {},
     {"message 2 (title 2)"},
     "reports"},
    {"IngmixChecksTheMixOnTheLeftAndKeepsItsWindow",
     [](Preludes& t) {
         t.Session();
         // The ration is as empty as in the case before, which ended in message 2. The command
         // passes here because the mix on the left, with three feeds, is the one checked.
         t.CopyFeedOnLeft(DispatcherTest::Record("MX", "Heifer mix", 3));
     },
     "ingmix",
     -1,
     {},
     {"tab asked", "tab unloaded", "show dialog"},
     {},
     "ingmix",
     [] {
         EXPECT_EQ(g::frmMain.ChildOnLeft, "copyfeed");
         EXPECT_EQ(g::Forms.Find<DialogWindow>("dialog")->PassViewKey(), "ingmix");
         EXPECT_EQ(g::frmMain.ChildOnRight, "dialog");
         EXPECT_TRUE(g::frmMain.Menus.Item("mnuActionMix", 0).Checked);
     }},
    {"MakemixClosesTheMixWindowThenChecksTheRation",
     [](Preludes& t) {
         t.Session();
         // The start is the same as in the ingmix case, but this key closes the mix window first
         // and so falls back to the empty ration. The mix window stays closed after the message,
         // while the results view has not yet been asked to close.
         t.CopyFeedOnLeft(DispatcherTest::Record("MX", "Heifer mix", 3));
     },
     "makemix",
     -1,
     {ui::AnswerOK},
     {"copyfeed asked", "copyfeed unloaded"},
     {"message 2 (title 2)"},
     "reports"},
    {"OptimiserOnAnEmptyRationShowsMessage3",
     [](Preludes& t) { t.Session(); },
     "znrptopt",
     -1,
     {ui::AnswerOK},
     {},
     {"message 3 (title 3)"},
     "reports"},
    {"EmptyFeedbankIsNotSavedAndMessage6SetsLastCommand",
     [](Preludes& t) {
         t.Session();
         // A bank with no feeds stops the save at message 6. The key is recorded all the same,
         // whereas messages 2 to 5 leave "reports" in place.
         g::Feedbanks.Add(DispatcherTest::Record("FB", "Forages", 0));
     },
     "savefeedbankas",
     1,
     {ui::AnswerOK},
     {},
     {"message 6 (title 6)"},
     "savefeedbankas"},
    {"EmptyMixIsNotSavedAndMessage7SetsLastCommand",
     [](Preludes& t) {
         t.Session();
         // Mixes and feedbanks share g::Feedbanks and differ in the record's type, so the index of
         // savemix points into the same list.
         g::Feedbanks.Add(DispatcherTest::Record("MX", "Dry cow mix", 0));
     },
     "savemix",
     1,
     {ui::AnswerOK},
     {},
     {"message 7 (title 7)"},
     "savemix"},
    {"ExportWithoutAGridShowsMessage8AndSetsLastCommand",
     [](Preludes& t) {
         t.Session();
         g::Forms.Show("printdlg");
         // With no grid focused and none offered by the window itself, the export has nothing to
         // write and ends in message 8.
         t.Active("printdlg", false);
         t.log.clear();
     },
     "exportfile",
     -1,
     {ui::AnswerOK},
     {},
     {"message 8 (title 8)"},
     "exportfile"},
    {"ExportTakesTheFocusedGridOfAWindowWithoutMainGrid",
     [](Preludes& t) {
         t.Session();
         g::Forms.Show("printdlg");
         t.Active("printdlg", true);
         // The tag appears in the logged export line, which proves that this grid was the one
         // passed on.
         t.Made<dispatchtest::PrintDlg>("printdlg").grid.SetTag("selection");
         t.log.clear();
     },
     "exportfile",
     -1,
     {},
     {"export printdlg grid selection"},
     {},
     "exportfile"},
    // The session stays open: the results view takes the right pane back.
    {"UnknownKeyClosesTheRightWindowAndTheMixWindow",
     [](Preludes& t) {
         t.Session();
         // The record is a feedbank and not a mix, which shows that the left window is closed for
         // that type too.
         t.CopyFeedOnLeft(DispatcherTest::Record("FB", "Forages", 2));
     },
     "frobnicate",
     -1,
     {},
     {"tab asked", "tab unloaded", "copyfeed asked", "copyfeed unloaded", "show tab"},
     {},
     "frobnicate",
     [] {
         // Closing the two windows would leave the panes without the session's views, so the
         // ration returns on the left and the results on the right. An unknown key is recorded
         // like a known one.
         EXPECT_EQ(g::frmMain.ChildOnLeft, "ration");
         EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
     }},
    {"RightWindowThatRefusesToCloseStopsAViewCommand",
     [](Preludes& t) {
         t.Session();
         // The window is asked but stays, so the log holds "tab asked" with no "tab unloaded"
         // after it.
         t.Made<shelltest::FakeTables>("tab").RefuseUnload = true;
     },
     "animal",
     -1,
     {},
     {"tab asked"},
     {},
     "reports",
     [] {
         // The refusal stops the command before the new view is even loaded, so the right pane
         // still names the old window.
         EXPECT_EQ(g::Forms.Find("animal"), nullptr);
         EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
         EXPECT_NE(g::Forms.Find("tab"), nullptr) << "the window that refused stays";
     }},
    {"CutWithTheAnimalGridFocusedHasNoSourceAndStops",
     [](Preludes& t) {
         g::Forms.Load("ration");
         g::Forms.Show("animal");
         // Focus is on a grid, so cut looks for the source behind it. The animal grid has none,
         // and the command stops before recording its key.
         t.Active("animal", true);
         t.log.clear();
     },
     "cut",
     -1,
     {},
     {},
     {},
     "reports"},
    {"CutWithAButtonFocusedDoesNothingButIsRecorded",
     [](Preludes& t) {
         g::Forms.Load("ration");
         g::Forms.Show("animal");
         // The windows are the same as in the case before, but without a focused grid there is no
         // source to look for. The command runs through to its end and is recorded.
         t.Active("animal", false);
         t.log.clear();
     },
     "cut",
     -1,
     {},
     {},
     {},
     "cut"},
    {"CopyFromTheResultsSheetEnablesPasteWhenTheGridIsEditable",
     [](Preludes& t) {
         t.Session();
         auto& tab = t.Made<shelltest::FakeTables>("tab");
         tab.grid.SetTag("batchmix");
         tab.grid.SetEditable(EditableKbdMouse);
         t.Active("tab", true);
         // Paste and undo are not switched on here, so the checks below can tell that the copy
         // enabled paste and left undo alone.
         SetEditButtons({.Cut = EditCommand::On, .Copy = EditCommand::On, .Delete = EditCommand::On});
     },
     "copy",
     -1,
     {},
     {"copy from tab grid batchmix"},
     {},
     "copy",
     [] {
         // The buffer starts with "t" and the grid's tag, so "batchmix" gives "tbatchmix",
         // followed by a tab character and 1.
         EXPECT_EQ(g::DragBuffer, "tbatchmix\t1");
         EXPECT_TRUE(g::frmMain.Menus.Button("paste")->Enabled);
         EXPECT_TRUE(g::frmMain.Menus.Item("mnuEdit", 4).Enabled);
         EXPECT_FALSE(g::frmMain.Menus.Button("undo")->Enabled) << "the other buttons stay as they were";
     }},
};

TEST_P(Preludes, RunAsTheTableSays) {
    const PreludeCase& c = GetParam();
    // The state is built before the answers are queued, and both must be ready before DoCommand,
    // which runs the boxes to their end before it returns.
    c.given(*this);
    for (int answer : c.answers) ui.AnswerMsgBox(answer);

    DoCommand(c.key, c.index);

    EXPECT_EQ(log, c.log);
    EXPECT_EQ(BoxesWithTitles(), c.boxes);
    EXPECT_EQ(g::LastCommand, c.lastCommand);
    // Calling an empty std::function throws, so cases without extra checks are skipped here.
    if (c.then) c.then();
}

// The last argument names each test after its case, so a failure shows the case's name and not its
// position in the table.
INSTANTIATE_TEST_SUITE_P(Dispatcher, Preludes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PreludeCase>& info) { return info.param.name; });

}  // namespace
