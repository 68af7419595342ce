// A window's Cancel, and No at its question, put back every edit the window made and nothing else,
// wherever the feeds have gone since: a paste made in the window goes whole, with the feed's own
// values as they were; a value typed there for a feed that another window moved since goes back in
// the list the feed now stands in, with its wait for an offer; a value another window kept stays.
// In memory, the working database and the session's file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "own_edits_test_support.h"

namespace feedstest {
namespace {

constexpr int kCornSilage = 1;  // of the ration, and of MixZ once ration feeds 1 to 3 are dropped into it

// Where the corn silage is cut and pasted, and in which window the CP was typed.
enum class Move {
    // The CP typed in the tables on MixZ; the corn silage cut in MixZ's list and pasted in the tables
    // on the ration: the move is the tables' edit.
    ListToTablesOnTheRation,
    // The CP typed in the tables on MixZ; the corn silage cut there and pasted in the ration window:
    // the move is the ration window's.
    TablesToTheRationWindow,
    // The CP typed in the feed window on the ration's corn silage; the feed cut in the ration window
    // and pasted in MixZ's list: the move is the list window's.
    FeedWindowFeedToTheList,
};

struct MovedCase {
    const char* name;
    Move move;
    bool closeNo;     // No at the window's question (View > Animal) rather than its Cancel
    bool keptBefore;  // the feed window's OK kept CP 15 for the corn silage before anything else
};

void PrintTo(const MovedCase& c, std::ostream* os) {
    *os << c.name;
}

class AFeedMovedWhileItsCpWaits : public TablesOwnEditsTest, public ::testing::WithParamInterface<MovedCase> {
protected:
    // The feeds of the mix of that name in the session's file.
    FeedBank MixInFile(const std::string& path, const std::string& name) {
        const std::vector<std::string> lines = LinesOf(path);
        for (size_t i = LineOf(lines, "[Mixes]"); i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.size() > name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0)
                return SavedFeeds(path, line, "MX");
        }
        ADD_FAILURE() << "no mix " << name << " in the file";
        return {};
    }
    // CP 20.08 typed for the corn silage: in the feed window on the ration's, else in the tables on
    // MixZ's.
    void TypeTheCp(bool feedWindow, int16_t mix, TablesForm*& tables, FeedForm*& feed) {
        if (feedWindow) {
            feed = &OpenOnRation(kCornSilage);
            ShowTab(*feed, "protein");
            ASSERT_TRUE(Type(feed->vsgFeed[1], 1, 1, "20.08"));
        } else {
            tables = &ShowFeedTablesOn(mix);
            ASSERT_TRUE(Type(tables->vsgTab[1], kCornSilage, CpColumnOf(tables->vsgTab[1]), "20.08"));
        }
    }
    // The corn silage cut and pasted as the case moves it.
    void MoveTheCornSilage(Move move, TablesForm* tables, int16_t mix) {
        auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
        const int n = g::RationBank.NumberFeeds;
        switch (move) {
            case Move::ListToTablesOnTheRation: {
                tables->ComboClick(ItemOf(*tables, 0));
                ASSERT_EQ(tables->ShownFeedBank, 0);
                CopyFeedForm& list = Open(mix);
                ChooseRowsIn(list, list.vsgCopyFeed, {kCornSilage});
                g::frmMain.ToolbarClick("cut", 0, 0);
                ChooseRowsIn(*tables, tables->vsgTab[1], {n});
                break;
            }
            case Move::TablesToTheRationWindow:
                ChooseRowsIn(*tables, tables->vsgTab[1], {kCornSilage});
                g::frmMain.ToolbarClick("cut", 0, 0);
                ChooseRowsIn(ration, RationGrid(), {n});
                break;
            case Move::FeedWindowFeedToTheList: {
                ChooseRowsIn(ration, RationGrid(), {kCornSilage});
                g::frmMain.ToolbarClick("cut", 0, 0);
                CopyFeedForm& list = Open(mix);
                ChooseRowsIn(list, list.vsgCopyFeed, {3});
                break;
            }
        }
        g::frmMain.ToolbarClick("paste", 0, 0);
    }
    // The feed of that identity in the ration or a feedbank, with the set that holds it; the count of
    // feeds holding it comes back in `holders`.
    static const FeedBank* Holder(int32_t identity, int& at, int& holders) {
        const FeedBank* found = nullptr;
        holders = 0;
        auto look = [&](const FeedBank& set) {
            for (int i = 1; i <= set.NumberFeeds; ++i)
                if (set.Feeds(i).Identity == identity) {
                    found = &set;
                    at = i;
                    ++holders;
                }
        };
        look(g::RationBank);
        for (int k = g::Feedbanks.LBound(); !g::Feedbanks.Empty() && k <= g::Feedbanks.UBound(); ++k)
            look(g::Feedbanks(k));
        return found;
    }
};

TEST_P(AFeedMovedWhileItsCpWaits, GoesBackWithItsCpWhereverTheWindowsMoveLeftIt) {
    const MovedCase& c = GetParam();
    const bool feedWindow = c.move == Move::FeedWindowFeedToTheList;
    if (c.keptBefore) {
        FeedForm& feed = OpenOnRation(kCornSilage);
        ShowTab(feed, "protein");
        ASSERT_TRUE(Type(feed.vsgFeed[1], 1, 1, "15"));
        feed.OkClick();
        ASSERT_FLOAT_EQ(g::RationBank.Values(kCornSilage).CP, 15);
    }
    const int16_t mix = NewMix("MixZ");
    DropRationFeeds(mix, {1, 2, 3});
    if (HasFatalFailure()) return;
    const std::vector<std::string> rationBefore = TrimmedNames(g::RationBank);
    const std::vector<std::string> mixBefore = TrimmedNames(g::Feedbanks(mix));
    ASSERT_EQ(mixBefore.size(), 3u);
    ASSERT_EQ(mixBefore[kCornSilage - 1], rationBefore[kCornSilage - 1]);
    // The feed the CP is typed for: MixZ's corn silage, or the ration's in the feed window.
    const FeedBank& home = feedWindow ? g::RationBank : g::Feedbanks(mix);
    const int32_t moved = home.Feeds(kCornSilage).Identity;
    const FeedHeader headerBefore = home.Feeds(kCornSilage);
    const float cpBefore = home.Values(kCornSilage).CP;
    ASSERT_FLOAT_EQ(cpBefore, c.keptBefore ? 15.f : 7.71f);
    ASSERT_FALSE(headerBefore.OfferWaiting);

    TablesForm* tables = nullptr;
    FeedForm* feed = nullptr;
    TypeTheCp(feedWindow, mix, tables, feed);
    if (HasFatalFailure()) return;
    ASSERT_FLOAT_EQ(home.Values(kCornSilage).CP, 20.08f);
    ASSERT_TRUE(home.Feeds(kCornSilage).OfferWaiting) << "the CP typed waits for its offer";

    const int n = g::RationBank.NumberFeeds;
    MoveTheCornSilage(c.move, tables, mix);
    if (HasFatalFailure()) return;
    int at = 0, holders = 0;
    const FeedBank* holder = Holder(moved, at, holders);
    ASSERT_NE(holder, &home) << "the feed moved";
    ASSERT_NE(holder, nullptr);
    ASSERT_FLOAT_EQ(holder->Values(at).CP, 20.08f);
    ui.Log.clear();

    // The window lets go of its edits.
    if (c.closeNo) {
        ui.AnswerMsgBox(ui::AnswerNo);
        DoCommand(cmdkey::kAnimal, -1);
        EXPECT_EQ(TakePrompts().size(), 1u) << "the window's question";
    } else if (feed) {
        feed->CancelClick();
    } else {
        tables->ButtonClick(1);
    }
    EXPECT_TRUE(TakePrompts().empty()) << "nothing kept to tell of";

    // Where the feed now is: back where it was when the tables made the move, else where the other
    // window put it.
    std::vector<std::string> rationNow = rationBefore, mixNow = mixBefore;
    const std::string name = rationBefore[kCornSilage - 1];
    if (c.move == Move::TablesToTheRationWindow) {
        mixNow.erase(mixNow.begin());
        rationNow.insert(rationNow.begin() + (n - 1), name);
    } else if (c.move == Move::FeedWindowFeedToTheList) {
        rationNow.erase(rationNow.begin());
        mixNow.insert(mixNow.begin() + 2, name);
    }
    EXPECT_EQ(TrimmedNames(g::RationBank), rationNow);
    EXPECT_EQ(TrimmedNames(g::Feedbanks(mix)), mixNow);
    holder = Holder(moved, at, holders);
    ASSERT_NE(holder, nullptr) << "the feed is still in memory";
    EXPECT_EQ(holders, 1) << "once";
    const int32_t holderID = holder->ID;
    EXPECT_FLOAT_EQ(holder->Values(at).CP, cpBefore) << "the CP typed went back";
    EXPECT_FALSE(holder->Feeds(at).OfferWaiting) << "and with it its wait for an offer";
    EXPECT_EQ(holder->Feeds(at).Changed, headerBefore.Changed);

    // The working database holds what memory holds.
    for (const FeedBank* set : {&g::RationBank, &g::Feedbanks(mix)}) {
        EXPECT_EQ(StoredNames(set->ID), Names(*set)) << set->Name;
        std::vector<float> cp;
        for (int i = 1; i <= set->NumberFeeds; ++i) cp.push_back(set->Values(i).CP);
        EXPECT_EQ(Stored("CP", set->ID), cp) << set->Name;
    }

    // File > Save As writes the feed where it is, with the CP it had.
    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_TRUE(TakePrompts().empty());
    const FeedBank savedRation = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    const FeedBank savedMix = MixInFile(File("Herd.ssn"), "MixZ");
    EXPECT_EQ(TrimmedNames(savedRation), rationNow);
    EXPECT_EQ(TrimmedNames(savedMix), mixNow);
    const FeedBank& saved = holderID == g::RationBank.ID ? savedRation : savedMix;
    ASSERT_GE(saved.NumberFeeds, at);
    EXPECT_FLOAT_EQ(saved.Values(at).CP, cpBefore) << TrimBlanks(saved.Feeds(at).Name);
}

const MovedCase kMovedCases[] = {
    {"PastedInTheTablesThenCancel", Move::ListToTablesOnTheRation, false, false},
    {"PastedInTheTablesThenNo", Move::ListToTablesOnTheRation, true, false},
    {"PastedInTheTablesOverAKeptCpThenCancel", Move::ListToTablesOnTheRation, false, true},
    {"PastedInTheRationWindowThenCancel", Move::TablesToTheRationWindow, false, false},
    {"PastedInTheRationWindowThenNo", Move::TablesToTheRationWindow, true, false},
    {"PastedInTheRationWindowOverAKeptCpThenCancel", Move::TablesToTheRationWindow, false, true},
    {"FeedWindowsFeedPastedInTheListThenCancel", Move::FeedWindowFeedToTheList, false, false},
    {"FeedWindowsFeedPastedInTheListThenNo", Move::FeedWindowFeedToTheList, true, false},
    {"FeedWindowsFeedOverAKeptCpThenCancel", Move::FeedWindowFeedToTheList, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, AFeedMovedWhileItsCpWaits, ::testing::ValuesIn(kMovedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same moves, then the window's OK: the CP the feed took along is offered to the same-named feed
// of another mix, though the list the feed now stands in held no edit of its own.
class AFeedMovedWithItsCpThenOk : public AFeedMovedWhileItsCpWaits {};

TEST_P(AFeedMovedWithItsCpThenOk, OffersTheCpItTookAlong) {
    const MovedCase& c = GetParam();
    const bool feedWindow = c.move == Move::FeedWindowFeedToTheList;
    const int16_t other = NewMix("MixY");
    DropRationFeeds(other, {kCornSilage});
    const int16_t mix = NewMix("MixZ");
    DropRationFeeds(mix, {1, 2, 3});
    if (HasFatalFailure()) return;
    const FeedBank& home = feedWindow ? g::RationBank : g::Feedbanks(mix);
    const int32_t moved = home.Feeds(kCornSilage).Identity;
    TablesForm* tables = nullptr;
    FeedForm* feed = nullptr;
    TypeTheCp(feedWindow, mix, tables, feed);
    if (HasFatalFailure()) return;
    MoveTheCornSilage(c.move, tables, mix);
    if (HasFatalFailure()) return;
    int at = 0, holders = 0;
    const FeedBank* holder = Holder(moved, at, holders);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder, &home) << "the feed moved";
    ASSERT_TRUE(holder->Feeds(at).OfferWaiting);
    ui.Log.clear();

    // The tables ask once whether every same-named feed takes the values; the feed window asks of
    // the feed by name, and its Yes opens the list to tick them in.
    ui.AnswerMsgBox(ui::AnswerYes);
    if (feed) {
        host.User = [](SelectForm& list) {
            Grid& grid = list.vsgSelect;
            for (int r = 0; r < grid.Rows(); ++r) {
                if (grid.RowHidden(r) || list.RowChecked(r)) continue;
                grid.UserMouseDown(MouseLeft, 0, 10, 10, r, 0);
                grid.UserMouseUp(MouseLeft, 0, 10, 10);
            }
            list.RemoveClick();
            if (g::Forms.Find(winkey::kSelect) == &list) list.OkClick();
        };
        feed->OkClick();
    } else {
        tables->ButtonClick(0);
    }
    const std::vector<std::string> asked = TakePrompts();
    ASSERT_EQ(asked.size(), 1u) << "the offer of the moved feed";
    EXPECT_NE(asked[0].find(feed ? g::FormMessages(0) : g::FormMessages(31)), std::string::npos) << asked[0];
    EXPECT_FLOAT_EQ(g::Feedbanks(other).Values(1).CP, 20.08f) << "MixY's corn silage took it";
    holder = Holder(moved, at, holders);
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->Values(at).CP, 20.08f);
    EXPECT_FALSE(holder->Feeds(at).OfferWaiting) << "its offer is done";
}

INSTANTIATE_TEST_SUITE_P(Cases, AFeedMovedWithItsCpThenOk,
                         ::testing::Values(MovedCase{"PastedInTheTables", Move::ListToTablesOnTheRation, false, false},
                                           MovedCase{"PastedInTheRationWindow", Move::TablesToTheRationWindow, false, false},
                                           MovedCase{"FeedWindowsFeedPastedInTheList",
                                                     Move::FeedWindowFeedToTheList, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A name typed in the tables, then another kept for the feed in the ration window, then a third typed
// in the tables: their Cancel puts back their own last name, and the ration window's stays.
TEST_F(TablesOwnEditsTest, TheirCancelLeavesANameTheRationWindowKeptBetweenTwoOfTheirs) {
    TablesForm& tables = ShowFeedTablesOn(0);
    Grid& table = tables.vsgTab[1];
    ASSERT_TRUE(Type(table, 3, 1, "Hay A"));
    ASSERT_TRUE(Type(RationGrid(), 3, 1, "Hay B"));
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), "Hay B");
    ASSERT_TRUE(Type(table, 3, 1, "Hay C"));
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), "Hay C");

    LetGoOf(tables, LetGo::CancelButton);
    if (HasFatalFailure()) return;
    EXPECT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), "Hay B");
    EXPECT_EQ(TrimBlanks(StoredNames(g::RationBank.ID)[2]), "Hay B");
    EXPECT_EQ(TrimmedNames(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA"))[2], "Hay B");
}

// A mix line cut in the ration window and pasted in the tables on MixZ, then a plain ration line given
// its name: the tables' Cancel leaves the line in MixZ, and its ingredient mix stays with it there.
// The ration gets no mix back for its plain line to stand for, in memory or in the file reopened.
TEST_F(MixingOwnEditsTest, AMixLineThatCannotGoBackKeepsItsMixWhereItStays) {
    MixRationRowsAs({6, 7}, "BlendQ");
    if (HasFatalFailure()) return;
    const std::vector<std::string> blendFeeds = {kCowRationNames[5], kCowRationNames[6]};
    int blend = 0;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
        if (TrimBlanks(g::RationBank.Feeds(i).Name) == "BlendQ") blend = i;
    ASSERT_NE(blend, 0);
    const int16_t k = NewMix("MixZ");
    DropRationFeeds(k, {1, 2, 3});
    if (HasFatalFailure()) return;
    TablesForm& tables = ShowFeedTablesOn(k);
    auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
    ChooseRowsIn(ration, RationGrid(), {blend});
    g::frmMain.ToolbarClick("cut", 0, 0);
    ChooseRowsIn(tables, tables.vsgTab[1], {3});
    g::frmMain.ToolbarClick("paste", 0, 0);
    FeedBank& mix = g::Feedbanks(k);
    ASSERT_EQ(mix.NumberFeeds, 4);
    ASSERT_EQ(MixesOf(g::RationBank), std::vector<std::string>{});
    // The name is free in the ration now.
    ASSERT_TRUE(Type(RationGrid(), 3, 1, "BlendQ"));
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), "BlendQ");

    LetGoOf(tables, LetGo::CancelButton,
            KeptMessage({"BlendQ stays in the mix MixZ, where it was pasted: another line of the ration Herd "
                         "bears its name now, and the name of an ingredient mix is borne by its own line alone."}));
    if (HasFatalFailure()) return;
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{}) << "the ration has no BlendQ mix again";
    EXPECT_EQ(StoredMixesOf(g::RationBank), std::vector<std::string>{});
    EXPECT_EQ(IngredientMixOfFeed(g::RationBank, 3), 0);
    int line = 0;
    for (int i = 1; i <= mix.NumberFeeds; ++i)
        if (TrimBlanks(mix.Feeds(i).Name) == "BlendQ") line = i;
    ASSERT_NE(line, 0) << "the line stays in MixZ";
    const int16_t m = IngredientMixOfFeed(mix, line);
    ASSERT_NE(m, 0);
    EXPECT_EQ(TrimmedNames(g::IngMixBanks(m)), blendFeeds);
    // The session's file gives the ration's mixes to its lines by name, so it cannot keep MixZ's
    // BlendQ beside the ration's plain one; MixZ's own file keeps it.
    EXPECT_EQ(AllFileMixNames(File("Herd.ssn")), std::vector<std::string>{});
    ui.AnswerText(File("MixZ.mix"));
    DoCommand(cmdkey::kSaveMixAs, k);
    EXPECT_EQ(AllFileMixNames(File("MixZ.mix")), std::vector<std::string>{"BlendQ"});

    // Opened again: UnMix on the ration's plain BlendQ does nothing.
    ui.AnswerText(File("Herd.ssn"));
    DoCommand(cmdkey::kOpenSession, -1);
    ASSERT_EQ(g::CurrentSession.Name, "Herd");
    const std::vector<std::string> names = TrimmedNames(g::RationBank);
    ASSERT_EQ(names[2], "BlendQ");
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{});
    EXPECT_EQ(IngredientMixOfFeed(g::RationBank, 3), 0);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    UnmixRow(*g::Forms.Find(winkey::kRation), RationGrid(), 3);  // the window the reopen made
    EXPECT_EQ(TakePrompts().size(), 1u) << "nothing there to unmix";
    EXPECT_EQ(TrimmedNames(g::RationBank), names);
}

// ---------------------------------------------------------------------------------------------------
// A list that holds two lines of one name, each standing for an ingredient mix of that name (as a
// paste of an older session could leave it, its copies not yet stored and so all of ID 0, or as the
// working database then keeps them): line 1 deleted in the tables, then their Cancel or No gives each
// line its own mix back, in memory, the working database and the mix's file read back.

struct TwoMixesCase {
    const char* name;
    LetGo how;
    bool stored;  // the mixes have rows of their own in the working database
};

void PrintTo(const TwoMixesCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoMixesOfOneName : public TablesOwnEditsTest, public ::testing::WithParamInterface<TwoMixesCase> {
protected:
    // An ingredient mix of the set named Blend1 made of copies of those ration feeds.
    static void AddBlend(const FeedBank& owner, const std::vector<int>& rationFeeds, bool stored) {
        FeedBank mix;
        mix.FBType = fbtype::kIngMix;
        mix.Name = "Blend1";
        mix.ParentID = owner.ID;
        mix.Custom = kYes;
        mix.ResizeFeeds(int(rationFeeds.size()));
        for (int i = 1; i <= mix.NumberFeeds; ++i) {
            mix.Feeds(i) = g::RationBank.Feeds(rationFeeds[size_t(i - 1)]);
            mix.Feeds(i).rowID = i;
            mix.Feeds(i).Percent = 1.0f / float(mix.NumberFeeds);
            mix.Values(i) = g::RationBank.Values(rationFeeds[size_t(i - 1)]);
            mix.Values(i).WeightFed = 0;
        }
        mix.FBIndex = static_cast<int16_t>(g::IngMixBanks.Empty() ? 1 : g::IngMixBanks.UBound() + 1);
        const int added = g::IngMixBanks.Add(mix);
        TakeFeedsIn(g::IngMixBanks(added));
        if (stored) SaveFeedBank(g::IngMixBanks(added));
    }
    // The names of the feeds of the ingredient mix that feed `feed` of the set stands for.
    static std::vector<std::string> MixFeedNames(const FeedBank& set, int feed) {
        const int16_t m = IngredientMixOfFeed(set, feed);
        if (m == 0) return {};
        return TrimmedNames(g::IngMixBanks(m));
    }
    static std::vector<int32_t> MixIdentities(const FeedBank& set, int feed) {
        std::vector<int32_t> identities;
        if (const int16_t m = IngredientMixOfFeed(set, feed))
            for (int i = 1; i <= g::IngMixBanks(m).NumberFeeds; ++i)
                identities.push_back(g::IngMixBanks(m).Feeds(i).Identity);
        return identities;
    }
    // The feed names of each ingredient mix of the set that the working database holds, sorted.
    static std::vector<std::vector<std::string>> StoredMixFeeds(const FeedBank& set) {
        std::vector<std::vector<std::string>> mixes;
        for (const std::string& id : storetest::Rows(g::DataFolder + "VKTData.mdb",
                                                     "SELECT ID FROM tblFeedsParent WHERE FBType = 'IM' "
                                                     "AND ParentID = " +
                                                         std::to_string(set.ID)))
            mixes.push_back(
                storetest::Rows(g::DataFolder + "VKTData.mdb",
                                "SELECT Name FROM tblFeeds WHERE ParentID = " + id + " ORDER BY rowID"));
        for (auto& names : mixes)
            for (std::string& name : names) name = TrimBlanks(name);
        std::sort(mixes.begin(), mixes.end());
        return mixes;
    }
};

TEST_P(TwoMixesOfOneName, EachLineGetsItsOwnMixBackAfterADeleteIsPutBack) {
    const TwoMixesCase& c = GetParam();
    const int16_t k = NewMix("Mix3");
    DropRationFeeds(k, {1, 2, 3});
    if (HasFatalFailure()) return;
    FeedBank& set = g::Feedbanks(k);
    ASSERT_NE(set.ID, 0);
    for (int line : {1, 3}) {
        set.Feeds(line).Name = "Blend1";
        set.Feeds(line).IsIngredientMix = kYes;
    }
    SaveFeedBank(set);
    AddBlend(set, {4, 5}, c.stored);
    AddBlend(set, {6, 7}, c.stored);
    const std::vector<std::string> first = {"Corn grain, ground", "Soybean meal, 48% CP"};
    const std::vector<std::string> third = {"Whole cottonseed", "Distillers dried grains with solubles"};
    ASSERT_EQ(MixFeedNames(set, 1), first);
    ASSERT_EQ(MixFeedNames(set, 3), third);
    const std::vector<int32_t> firstFeeds = MixIdentities(set, 1), thirdFeeds = MixIdentities(set, 3);
    const std::vector<std::string> names = TrimmedNames(set);

    TablesForm& tables = ShowFeedTablesOn(k);
    ChooseRows(tables.vsgTab[1], {1});
    ActiveIn(tables, tables.vsgTab[1]);
    g::frmMain.ToolbarClick("delete", 0, 0);
    ASSERT_EQ(set.NumberFeeds, 2);
    ASSERT_EQ(MixFeedNames(set, 2), third) << "line 3's mix stays with it";
    ASSERT_TRUE(tables.ViewEdited());

    LetGoOf(tables, c.how);
    if (HasFatalFailure()) return;
    EXPECT_EQ(TrimmedNames(set), names);
    EXPECT_EQ(MixFeedNames(set, 1), first) << "line 1 has its own mix back";
    EXPECT_EQ(MixFeedNames(set, 3), third);
    EXPECT_EQ(MixIdentities(set, 1), firstFeeds) << "the feeds of its own mix";
    EXPECT_EQ(MixIdentities(set, 3), thirdFeeds);
    // Line 1's mix stored again; line 3's as it was.
    EXPECT_EQ(StoredMixFeeds(set), c.stored ? (std::vector<std::vector<std::string>>{first, third})
                                            : (std::vector<std::vector<std::string>>{first}));

    // The mix's file, written and read back: the reader keeps the first mix of a name, which is line
    // 1's own.
    ui.AnswerText(File("Mix3.mix"));
    DoCommand(cmdkey::kSaveMixAs, k);
    ASSERT_TRUE(g::FileSystem.FileExists(File("Mix3.mix")));
    // Opened again under a name of its own beside the mix it was saved from.
    std::filesystem::copy_file(File("Mix3.mix"), File("Mix3b.mix"));
    ui.AnswerText(File("Mix3b.mix"));
    DoCommand(cmdkey::kOpenMix, -1);
    const int16_t again = static_cast<int16_t>(g::Feedbanks.UBound());
    ASSERT_NE(again, k);
    EXPECT_EQ(TrimmedNames(g::Feedbanks(again)), names);
    EXPECT_EQ(MixFeedNames(g::Feedbanks(again), 1), first);
}

const TwoMixesCase kTwoMixesCases[] = {
    {"CopiesThenCancel", LetGo::CancelButton, false},
    {"CopiesThenNoAtTheClose", LetGo::CloseNo, false},
    {"StoredThenCancel", LetGo::CancelButton, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TwoMixesOfOneName, ::testing::ValuesIn(kTwoMixesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
