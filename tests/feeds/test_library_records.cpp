// A feedbank or mix made or opened while the feed window holds an edit, and a mix removed while the
// feedbank and mix window shows it: Cancel leaves the library as it was, a removal without saving
// is not held up by the mix's shares, and a record that stays is named in a box.
#include <algorithm>
#include <filesystem>

#include "feed_window_test_support.h"
#include "shell/command_operations.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"

namespace feedstest {
namespace {

class LibraryRecordTest : public FeedFormTest {
protected:
    static std::vector<std::string> LibraryNames() {
        std::vector<std::string> names;
        for (const FeedBank& bank : g::Feedbanks) names.push_back(bank.Name);
        return names;
    }
    // The captions of a save menu's list ("mnuSaveFB" or "mnuSaveMix") that name a record.
    static std::vector<std::string> MenuCaptions(const std::string& list) {
        std::vector<std::string> captions;
        for (MenuItem* item : g::frmMain.Menus.Array(list))
            if (!item->Caption.empty()) captions.push_back(item->Caption);
        return captions;
    }
    int StoredRecords() {
        return static_cast<int>(
            storetest::Rows(g::DataFolder + "VKTData.mdb", "SELECT ID FROM tblFeedsParent").size());
    }
    // The titles of the message boxes shown so far.
    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> titles;
        for (const auto& asked : ui.Log)
            if (asked.Kind == "msgbox") titles.push_back(asked.Title);
        return titles;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// ---------------------------------------------------------------------------------------------------
// File > New or Open of a feedbank or mix, Cancel at the feed window's question

struct NewRecordCase {
    const char* name;
    const char* key;
    const char* fixture;  // the file opened; "" for New, which names the record "Mine"
    const char* menu;     // the save menu's list that offers the record
    const char* recordName;
};

class CancelAtTheFeedWindowsQuestion : public LibraryRecordTest,
                                       public ::testing::WithParamInterface<NewRecordCase> {
protected:
    // The file dialog or the name box answered, then the feed window's question, which comes before
    // the file is read (the read compares with the ration the window holds an edit of); the command
    // run.
    void Run(const NewRecordCase& c, int answer) {
        if (*c.fixture) {
            const std::string file = folder + c.fixture;
            std::filesystem::copy_file(std::string(FEEDS_DOCUMENT_FIXTURES) + c.fixture, file,
                                       std::filesystem::copy_options::overwrite_existing);
            ui.AnswerFile(file, 1);
        } else {
            ui.AnswerText("Mine");
        }
        ui.AnswerMsgBox(answer);
        // Grains.fdb brings an ingredient mix: not updated from the library, its values kept.
        if (answer != ui::AnswerCancel && std::string(c.fixture) == "Grains.fdb") {
            ui.AnswerMsgBox(ui::AnswerNo);
            ui.AnswerMsgBox(ui::AnswerYes);
        }
        DoCommand(c.key, -1);
    }
};

TEST_P(CancelAtTheFeedWindowsQuestion, LeavesTheLibraryAsItWasAndTheNextTryAddsTheRecordToTheMenus) {
    const NewRecordCase& c = GetParam();
    FeedForm& feed = OpenOnRation(3);
    ShowTab(feed, "protein");
    ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "14"));
    RebuildSaveMenus("fdb");
    const std::vector<std::string> names = LibraryNames();
    const std::vector<std::string> menu = MenuCaptions(c.menu);
    const int stored = StoredRecords();
    const int ingredientMixes = g::IngMixBanks.Count();
    ui.Log.clear();

    Run(c, ui::AnswerCancel);
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{FeedTitle(16)})
        << "the feed window's question, nothing read";
    EXPECT_EQ(Shown(), &feed) << "the feed window stays with its edit";
    EXPECT_FLOAT_EQ(g::RationBank.Values(3).CP, 14);
    EXPECT_EQ(LibraryNames(), names) << "no record is added";
    EXPECT_EQ(StoredRecords(), stored) << "nor stored";
    EXPECT_EQ(g::IngMixBanks.Count(), ingredientMixes);
    EXPECT_EQ(MenuCaptions(c.menu), menu);
    EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnLeft, winkey::kRation);
    EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kFeed);

    // Again, No at the question: the record is added under the same name, the save menu offers it
    // at once and the feedbank and mix window shows it.
    Run(c, ui::AnswerNo);
    EXPECT_EQ(Shown(), nullptr);
    ASSERT_EQ(g::Feedbanks.UBound(), static_cast<int>(names.size()) + g::Feedbanks.LBound());
    EXPECT_EQ(g::Feedbanks(g::Feedbanks.UBound()).Name, c.recordName);
    EXPECT_TRUE(Has(MenuCaptions(c.menu), c.recordName));
    CopyFeedForm* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PassFBIndx(), g::Feedbanks.UBound());
}

const NewRecordCase kNewRecordCases[] = {
    {"NewFeedbank", cmdkey::kNewFeedbank, "", "mnuSaveFB", "Mine"},
    {"NewMix", cmdkey::kNewMix, "", "mnuSaveMix", "Mine"},
    {"OpenFeedbank", cmdkey::kOpenFeedbank, "Grains.fdb", "mnuSaveFB", "Grains"},
    {"OpenMix", cmdkey::kOpenMix, "MixCurrent.mix", "mnuSaveMix", "MixCurrent"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CancelAtTheFeedWindowsQuestion, ::testing::ValuesIn(kNewRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// File > Remove > Mix of the mix the feedbank and mix window shows, its shares not adding up

struct RemoveMixCase {
    const char* name;
    int answer;       // to the offer to save first
    SaveAnswer save;  // the file dialog after Yes
    bool removed;
};

class RemovingAShownMix : public LibraryRecordTest, public ::testing::WithParamInterface<RemoveMixCase> {};

TEST_P(RemovingAShownMix, GoesWithoutTheSharesCheckOrStaysWithABoxNamingIt) {
    const RemoveMixCase& c = GetParam();
    // MixB: wheat straw at 0, a share of 0.000; changed since it was last saved.
    const int16_t k = AddRecord("MX", "MixB", {{"Wheat straw", 0}});
    g::Feedbanks(k).Changed = kYes;
    const int32_t id = g::Feedbanks(k).ID;
    RebuildSaveMenus("mix");
    CopyFeedForm& list = Open(k);
    ASSERT_EQ(list.vsgCopyFeed.TextMatrix(1, 2), "0.000");
    ASSERT_EQ(g::frmMain.ChildOnLeft, winkey::kCopyFeed);
    Operations().SaveFeedbankOrMixAs = [&](int16_t) { return c.save; };

    SelectForm* removal = RemoveListWithTicked(2, k);
    ASSERT_NE(removal, nullptr);
    ui.Log.clear();
    ui.AnswerMsgBox(c.answer);
    if (!c.removed) ui.AnswerMsgBox(ui::AnswerOK);
    removal->RemoveClick();
    removal->OkClick();
    ASSERT_EQ(g::Forms.Find(winkey::kSelect), nullptr);

    const std::string offer = DictionaryMessages({SelectForm::kRemoveForm})(0).Msg;
    const std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], offer);
    if (c.removed) {
        EXPECT_EQ(boxes.size(), 1u) << "no shares box: the mix is going";
        EXPECT_FALSE(Has(LibraryNames(), "MixB"));
        EXPECT_EQ(storetest::Rows(g::DataFolder + "VKTData.mdb",
                                  "SELECT ID FROM tblFeedsParent WHERE ID = " + std::to_string(id)),
                  std::vector<std::string>{});
        EXPECT_FALSE(Has(MenuCaptions("mnuSaveMix"), "MixB"));
        EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed), nullptr);
        EXPECT_EQ(g::frmMain.ChildOnLeft, winkey::kRation);
    } else {
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].rfind("\"MixB\" ", 0), 0u) << boxes[1];
        EXPECT_NE(boxes[1].find("not removed"), std::string::npos) << boxes[1];
        ASSERT_TRUE(Has(LibraryNames(), "MixB"));
        EXPECT_EQ(g::Feedbanks(k).Changed, kYes);
        EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed), &list) << "the window still shows it";
        EXPECT_EQ(list.vsgCopyFeed.Tag(), std::to_string(k));
    }
}

const RemoveMixCase kRemoveMixCases[] = {
    {"NoRemovesItWithoutSaving", ui::AnswerNo, SaveAnswer::Saved, true},
    {"YesSavedRemovesIt", ui::AnswerYes, SaveAnswer::Saved, true},
    {"YesWithTheFileDialogCancelledKeepsIt", ui::AnswerYes, SaveAnswer::Cancelled, false},
    {"CancelKeepsIt", ui::AnswerCancel, SaveAnswer::Saved, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RemovingAShownMix, ::testing::ValuesIn(kRemoveMixCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// File > Remove > Mix while the feed window, following the mix's feed, holds a typed edit: its own
// question comes before the list opens, and the answer decides. So too when the window has moved on
// to a ration feed since, MixB's edit still pending.

struct EditBeforeRemovalCase {
    const char* name;
    bool onTheMix;  // CP typed on MixB's feed; else on ration feed 2
    int question;   // the answer to the feed window's question
    int offer;      // to the offer to save MixB first
    bool kept;      // the typed CP stays
    bool leftBehind = false;  // then the list closed and a ration row picked: the window follows it
};

class AnEditBeforeARemoval : public LibraryRecordTest,
                             public ::testing::WithParamInterface<EditBeforeRemovalCase> {};

TEST_P(AnEditBeforeARemoval, IsKeptOrPutBackAsTheFeedWindowsQuestionIsAnswered) {
    const EditBeforeRemovalCase& c = GetParam();
    const float rationCP = g::RationBank.Values(2).CP;
    const float typed = c.onTheMix ? 27.5f : 20.5f;
    // MixB: two feeds at 30 and 20, shares that do not total 100, changed since it was saved.
    const int16_t k = AddRecord("MX", "MixB", {{"Wheat straw", 30}, {"Limestone", 20}});
    g::Feedbanks(k).Changed = kYes;
    const float mixCP = g::Feedbanks(k).Values(1).CP;
    RebuildSaveMenus("mix");
    float written = -1;  // MixB's feed 1 CP as its file gets it
    Operations().SaveFeedbankOrMixAs = [&](int16_t index) {
        written = g::Feedbanks(index).Values(1).CP;
        return SaveAnswer::Saved;
    };

    FeedForm* feed = &OpenOnRation(2);
    ShowTab(*feed, "protein");
    if (!c.onTheMix) {
        ASSERT_TRUE(Type(feed->vsgFeed[1], 1, 1, "20.5"));
    }
    CopyFeedForm& list = Open(k);
    PickRow(list.vsgCopyFeed, 1);
    ASSERT_EQ(Shown(), feed) << "the feed window follows the mix's feed";
    ASSERT_EQ(feed->LoadedFBIndx(), k);
    if (c.onTheMix) {
        ShowTab(*feed, "protein");
        ASSERT_TRUE(Type(feed->vsgFeed[1], 1, 1, "27.5"));
    }
    if (c.leftBehind) {
        ASSERT_TRUE(g::Forms.UnloadKey(winkey::kCopyFeed));
        PickRow(RationGrid(), 3);
        ASSERT_EQ(feed->LoadedFBIndx(), 0) << "the feed window follows the ration";
    }
    ASSERT_TRUE(feed->EditsPending());
    ui.Log.clear();

    ui.AnswerMsgBox(c.question);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuRemove", 2));
    std::vector<std::string> titles = BoxTitles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles[0], FeedTitle(16)) << "the feed window asks before the list opens";
    SelectForm* removal = g::Forms.Find<SelectForm>(winkey::kSelect);
    if (c.question == ui::AnswerCancel) {
        EXPECT_EQ(removal, nullptr) << "Cancel stops the removal";
        EXPECT_EQ(Shown(), feed);
        EXPECT_TRUE(feed->EditsPending());
        EXPECT_FLOAT_EQ(c.onTheMix ? g::Feedbanks(k).Values(1).CP : g::RationBank.Values(2).CP, typed);
        EXPECT_TRUE(Has(LibraryNames(), "MixB"));
        return;
    }
    ASSERT_NE(removal, nullptr);
    EXPECT_FALSE(feed->EditsPending());
    removal->vsgSelect.UserMouseDown(MouseLeft, 0, 10, 10, k - g::Feedbanks.LBound(), 0);
    removal->vsgSelect.UserMouseUp(MouseLeft, 0, 10, 10);
    ui.Log.clear();
    ui.AnswerMsgBox(c.offer);
    removal->RemoveClick();
    removal->OkClick();
    ASSERT_EQ(g::Forms.Find(winkey::kSelect), nullptr);

    const std::string offer = DictionaryMessages({SelectForm::kRemoveForm})(0).Msg;
    EXPECT_EQ(Boxes(), std::vector<std::string>{offer}) << "nothing is asked after the offer";
    EXPECT_FALSE(Has(LibraryNames(), "MixB"));
    if (c.leftBehind)
        EXPECT_EQ(Shown(), feed) << "the feed window stays on the ration";
    else
        EXPECT_EQ(Shown(), nullptr) << "the feed window went with MixB";
    if (c.onTheMix) {
        if (c.offer == ui::AnswerYes) {
            EXPECT_FLOAT_EQ(written, c.kept ? typed : mixCP) << "the file gets what was confirmed";
        }
        EXPECT_FLOAT_EQ(g::RationBank.Values(2).CP, rationCP);
    } else {
        EXPECT_FLOAT_EQ(g::RationBank.Values(2).CP, c.kept ? typed : rationCP);
        EXPECT_FLOAT_EQ(Stored("CP", g::RationBank.ID)[1], c.kept ? typed : rationCP) << "stored as answered";
    }
}

const EditBeforeRemovalCase kEditBeforeRemovalCases[] = {
    {"RationFeedYesKeepsIt", false, ui::AnswerYes, ui::AnswerNo, true},
    {"RationFeedNoPutsItBack", false, ui::AnswerNo, ui::AnswerNo, false},
    {"RationFeedYesThenMixSaved", false, ui::AnswerYes, ui::AnswerYes, true},
    {"RationFeedCancelStopsTheRemoval", false, ui::AnswerCancel, ui::AnswerNo, true},
    {"MixFeedYesTheFileGetsIt", true, ui::AnswerYes, ui::AnswerYes, true},
    {"MixFeedNoTheFileGetsTheOldValue", true, ui::AnswerNo, ui::AnswerYes, false},
    {"MixFeedCancelStopsTheRemoval", true, ui::AnswerCancel, ui::AnswerYes, true},
    {"MixFeedLeftBehindYesTheFileGetsIt", true, ui::AnswerYes, ui::AnswerYes, true, true},
    {"MixFeedLeftBehindNoTheFileGetsTheOldValue", true, ui::AnswerNo, ui::AnswerYes, false, true},
    {"MixFeedLeftBehindCancelStopsTheRemoval", true, ui::AnswerCancel, ui::AnswerYes, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, AnEditBeforeARemoval, ::testing::ValuesIn(kEditBeforeRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Saving the session takes out a mix of the session that is left unticked and that a file of its own
// holds: shown in the feed window beside a typed edit of a ration feed, the window asks before the
// list opens, as for a removal.
TEST_F(LibraryRecordTest, ASessionSaveThatDropsTheMixShownAsksTheFeedWindowFirst) {
    const int16_t k = AddRecord("MX", "MixS", {{"Wheat straw", 50}, {"Limestone", 50}});
    g::Feedbanks(k).OwnFile = true;
    RebuildSaveMenus("mix");
    Operations().SaveSessionAs = [] { return SaveAnswer::Saved; };
    Operations().SaveSessionToItsFile = Operations().SaveSessionAs;
    FeedForm* feed = &OpenOnRation(2);
    ShowTab(*feed, "protein");
    ASSERT_TRUE(Type(feed->vsgFeed[1], 1, 1, "20.5"));
    PickRow(Open(k).vsgCopyFeed, 1);
    ASSERT_EQ(feed->LoadedFBIndx(), k);
    g::Forms.Host = &host;
    std::vector<std::string> before;  // the boxes shown before the list opened
    host.User = [&](SelectForm& form) {
        before = BoxTitles();
        // MixS unticked: it leaves the session, and the library.
        form.vsgSelect.UserMouseDown(MouseLeft, 0, 10, 10, k - g::Feedbanks.LBound(), 0);
        form.vsgSelect.UserMouseUp(MouseLeft, 0, 10, 10);
        form.OkClick();
    };
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    DoCommand(cmdkey::kSaveSession, -1);
    EXPECT_EQ(before, std::vector<std::string>{FeedTitle(16)});
    EXPECT_EQ(BoxTitles(), std::vector<std::string>{FeedTitle(16)}) << "nothing more is asked";
    EXPECT_FALSE(Has(LibraryNames(), "MixS"));
    EXPECT_EQ(Shown(), nullptr) << "the feed window went with MixS";
    EXPECT_FLOAT_EQ(g::RationBank.Values(2).CP, 20.5f) << "the edit kept, as the user answered";
}

// ---------------------------------------------------------------------------------------------------
// File > Save of the session, or of a mix, while the feed window holds a typed edit that the file
// takes: the window's question comes before anything is written, and the file holds what memory
// holds. An edit of a record the file does not take is left pending, unasked.

struct SaveWhileEditingCase {
    const char* name;
    const char* key;
    const char* type;  // CP typed on ration feed 2 ("RA"), or on feed 1 of MixB ("MX") or Forages ("FB")
    int answer;        // to the feed window's question; 0: none comes
};

class ASaveWhileTheFeedWindowWaits : public LibraryRecordTest,
                                     public ::testing::WithParamInterface<SaveWhileEditingCase> {};

TEST_P(ASaveWhileTheFeedWindowWaits, AsksFirstAndTheFileHoldsWhatTheUserAnswered) {
    const SaveWhileEditingCase& c = GetParam();
    const std::string type = c.type;
    const bool session = std::string(c.key) != cmdkey::kSaveMix;
    const int16_t k = type == "RA" ? 0
                                   : AddRecord(type, type == "MX" ? "MixB" : "Forages",
                                               {{"Wheat straw", 30}, {"Limestone", 20}});
    FeedBank& record = k == 0 ? g::RationBank : g::Feedbanks(k);
    const int at = k == 0 ? 2 : 1;
    const float before = record.Values(at).CP;
    const std::string typed = k == 0 ? "20.5" : "27.5";
    FeedForm* feed = k == 0 ? &OpenOnRation(at) : &OpenOnSet(k, at);
    ShowTab(*feed, "protein");
    ASSERT_TRUE(Type(feed->vsgFeed[1], 1, 1, typed));
    ASSERT_TRUE(feed->EditsPending());
    const std::string file = folder + (session ? "Herd.ssn" : "MixB.mix");
    ui.Log.clear();
    if (c.answer != 0) ui.AnswerMsgBox(c.answer);
    if (c.answer != ui::AnswerCancel) ui.AnswerFile(file, 1);

    DoCommand(c.key, session ? -1 : k);
    ASSERT_FALSE(ui.Log.empty());
    if (c.answer != 0) {
        EXPECT_EQ(ui.Log[0].Title, FeedTitle(16)) << "the feed window asks before anything is written";
    }
    EXPECT_EQ(BoxTitles().size(), c.answer != 0 ? 1u : 0u) << "nothing else is asked";
    EXPECT_EQ(Shown(), feed) << "the window stays";
    if (c.answer == ui::AnswerCancel || c.answer == 0) {
        EXPECT_EQ(std::filesystem::exists(file), c.answer == 0) << "written unless cancelled";
        EXPECT_TRUE(feed->EditsPending());
        EXPECT_FLOAT_EQ(record.Values(at).CP, std::stof(typed));
        return;
    }
    const float kept = c.answer == ui::AnswerYes ? std::stof(typed) : before;
    EXPECT_FALSE(feed->EditsPending());
    EXPECT_FLOAT_EQ(record.Values(at).CP, kept) << "memory";
    EXPECT_FLOAT_EQ(Stored("CP", record.ID)[size_t(at - 1)], kept) << "the working database";
    EXPECT_FLOAT_EQ(SavedFeeds(file, session ? "[Ration]" : "", type).Values(at).CP, kept) << "the file";
}

const SaveWhileEditingCase kSaveWhileEditingCases[] = {
    {"SessionYesKeepsTheEdit", cmdkey::kSaveSession, "RA", ui::AnswerYes},
    {"SessionAsNoPutsItBack", cmdkey::kSaveSessionAs, "RA", ui::AnswerNo},
    {"SessionCancelWritesNothing", cmdkey::kSaveSession, "RA", ui::AnswerCancel},
    {"MixNoTheFileGetsTheOldValue", cmdkey::kSaveMix, "MX", ui::AnswerNo},
    {"SessionBesideAFeedbanksEditAsksNothing", cmdkey::kSaveSession, "FB", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ASaveWhileTheFeedWindowWaits, ::testing::ValuesIn(kSaveWhileEditingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// A mix whose shares do not add up, in the feedbank and mix window beside the feed tables

class BesideAMixThatCannotClose : public LibraryRecordTest {
protected:
    // MixA, wheat straw at 0 (a share of 0.000), its feed picked in the list; the feed tables on
    // the right, unless the right pane holds a window already.
    CopyFeedForm& Show() {
        const int16_t k = AddRecord("MX", "MixA", {{"Wheat straw", 0}});
        if (g::frmMain.ChildOnRight.empty() || g::frmMain.ChildOnRight == winkey::kTables)
            DoCommand(cmdkey::kDict, -1);
        CopyFeedForm& list = Open(k);
        PickRow(list.vsgCopyFeed, 1);
        EXPECT_EQ(list.vsgCopyFeed.TextMatrix(1, 2), "0.000");
        return list;
    }
    static std::string SharesBox() { return DictionaryMessages({0, 7})(4).Msg; }
    static std::string RightView() {
        const auto* tables = g::Forms.Find<TablesForm>(winkey::kTables);
        return g::frmMain.ChildOnRight == winkey::kTables && tables ? tables->PassViewKey()
                                                                    : g::frmMain.ChildOnRight;
    }
};

TEST_F(BesideAMixThatCannotClose, AChangeOfViewIsStoppedWithEveryPaneAsItWas) {
    CopyFeedForm& list = Show();
    ASSERT_EQ(RightView(), "dict");
    for (const char* key : {cmdkey::kFeed, cmdkey::kConstants, "unknown"}) {
        SCOPED_TRACE(key);
        ui.Log.clear();
        ui.AnswerMsgBox(ui::AnswerOK);
        DoCommand(key, -1);
        EXPECT_EQ(Boxes(), std::vector<std::string>{SharesBox()}) << "the shares box, once";
        EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed), &list);
        EXPECT_EQ(g::frmMain.ChildOnLeft, winkey::kCopyFeed);
        EXPECT_EQ(RightView(), "dict") << "the feed tables stay";
        EXPECT_EQ(Shown(), nullptr);
    }
}

TEST_F(BesideAMixThatCannotClose, ARightHandWindowHandingItsPaneBackStillGoes) {
    FeedForm& feed = OpenOnRation(1);
    CopyFeedForm& list = Show();
    // The feed window follows the mix's feed picked in the list.
    ASSERT_EQ(&feed, Shown());
    ASSERT_EQ(feed.LoadedFBIndx(), list.PassFBIndx());
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    feed.OkClick();
    EXPECT_EQ(Boxes(), std::vector<std::string>{SharesBox()});
    EXPECT_EQ(Shown(), nullptr) << "OK closed the feed window";
    EXPECT_EQ(RightView(), "reports");
    EXPECT_EQ(g::Forms.Find(winkey::kCopyFeed), &list) << "the mix list stays beside the results";
}

}  // namespace
}  // namespace feedstest
