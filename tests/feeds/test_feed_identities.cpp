// Every feed in memory is a feed of its own: a feed copied into a set (exported from a mix, pasted,
// mixed, unmixed, copied with its ingredient mix) never shares the identity by which the windows'
// No and Cancel find the feeds they changed, so a put-back reaches the feed it is for and no other.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/ingredient_mixing.h"
#include "exit_test_support.h"

namespace feedstest {
namespace {

constexpr int kRationNameColumn = 1;
constexpr int kRationAmountColumn = 2;

class FeedIdentityTest : public ExitTest {
protected:
    // The mix's Export, its window opened on it first; a question about a same-named ration feed is
    // answered with an empty reply, which keeps the ration's feed as it is.
    void ExportKeepingSameNamed(int16_t mix) {
        ui.AnswerText("");
        Open(mix).ExportMixToRation();
        ASSERT_EQ(Shown(), nullptr) << "the export closed the mix's window";
    }
    // The ration feeds of that name, by position.
    static std::vector<int> RationFeedsNamed(const std::string& name) {
        std::vector<int> found;
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i)
            if (TrimBlanks(g::RationBank.Feeds(i).Name) == name) found.push_back(i);
        return found;
    }
};

// The user's steps: a mix exported twice, its first feed renamed in the ration between the exports,
// an amount typed for the renamed feed, then a CP typed in the tables for the feed the second export
// added and declined by their Cancel.
TEST_F(FeedIdentityTest, AMixExportedTwiceGivesTheTablesCancelTheFeedItWasTypedFor) {
    const int16_t mix = NewMix("MixZ");
    DropTwoRationFeeds(mix);
    ASSERT_TRUE(Type(Open(mix).vsgCopyFeed, 1, 1, "Blend A"));
    ExportKeepingSameNamed(mix);
    if (HasFatalFailure()) return;
    const std::vector<int> first = RationFeedsNamed("Blend A");
    ASSERT_EQ(first.size(), 1u) << "the first export added Blend A";
    const int blendB = first[0];
    ASSERT_TRUE(Type(RationGrid(), blendB, kRationNameColumn, "Blend B"));

    ExportKeepingSameNamed(mix);
    if (HasFatalFailure()) return;
    const std::vector<int> second = RationFeedsNamed("Blend A");
    ASSERT_EQ(second.size(), 1u) << "the second export added another Blend A";
    const int blendA = second[0];
    ASSERT_NE(blendA, blendB);
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(blendB).Name), "Blend B");
    ASSERT_TRUE(Type(RationGrid(), blendB, kRationAmountColumn, "5"));
    const float blendBAmount = g::RationBank.Values(blendB).WeightFed;
    ASSERT_FLOAT_EQ(blendBAmount, 5);
    const float blendAAmount = g::RationBank.Values(blendA).WeightFed;
    const float cpBefore = g::RationBank.Values(blendA).CP;
    ASSERT_NE(cpBefore, 22);

    TablesForm& tables = ShowFeedTablesOn(0);
    Grid& table = tables.vsgTab[1];
    ASSERT_TRUE(Type(table, blendA, CpColumnOf(table), "22"));
    ASSERT_FLOAT_EQ(g::RationBank.Values(blendA).CP, 22);
    tables.ButtonClick(1);

    const auto expectTheFeeds = [&](const FeedBank& ration, const char* where) {
        ASSERT_GE(ration.NumberFeeds, std::max(blendA, blendB)) << where;
        EXPECT_EQ(TrimBlanks(ration.Feeds(blendB).Name), "Blend B") << where;
        EXPECT_FLOAT_EQ(ration.Values(blendB).WeightFed, blendBAmount) << where;
        EXPECT_EQ(TrimBlanks(ration.Feeds(blendA).Name), "Blend A") << where;
        EXPECT_FLOAT_EQ(ration.Values(blendA).CP, cpBefore) << where;
        EXPECT_FLOAT_EQ(ration.Values(blendA).WeightFed, blendAAmount) << where;
    };
    expectTheFeeds(g::RationBank, "in memory");
    EXPECT_EQ(RationGrid().TextMatrix(blendB, kRationNameColumn), "Blend B") << "the ration window shows it";

    ui.Log.clear();
    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    ASSERT_TRUE(g::FileSystem.FileExists(File("Herd.ssn")));
    expectTheFeeds(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA"), "in the file");
}

// ---------------------------------------------------------------------------------------------------
// Wherever a set takes feeds in, no two feeds in memory share an identity: a copy is a feed of its
// own, and a feed a cut moves keeps its identity in the one set it moved to

enum class TakeIn {
    MixExported,
    IngredientsMixed,
    IngredientsUnmixed,
    IngredientMixCopied,
    MixJoinsTheSession,
    CutIntoMakeMixes
};

struct TakeInCase {
    const char* name;
    TakeIn how;
};

void PrintTo(const TakeInCase& c, std::ostream* os) {
    *os << c.name;
}

class FeedsTakenInTest : public ExitTestWithDialog {
protected:
    // Each feed of the ration, of Feedbanks and of IngMixBanks, with the set that holds it.
    template <class Visit>
    static void EachFeedInMemory(Visit visit) {
        const auto each = [&](FeedBank& set) {
            for (int i = 1; i <= set.NumberFeeds; ++i) visit(set, i);
        };
        each(g::RationBank);
        for (FeedBank& set : g::Feedbanks) each(set);
        for (FeedBank& set : g::IngMixBanks) each(set);
    }
    // The identities the feeds in memory hold.
    static std::set<int32_t> IdentitiesInMemory() {
        std::set<int32_t> identities;
        EachFeedInMemory([&](FeedBank& set, int i) { identities.insert(set.Feeds(i).Identity); });
        return identities;
    }
    // Every feed in memory holds an identity, and none holds another's.
    static void ExpectNoTwoFeedsShareAnIdentity(const std::string& after) {
        std::map<int32_t, std::string> holder;
        EachFeedInMemory([&](FeedBank& set, int i) {
            const int32_t identity = set.Feeds(i).Identity;
            const std::string feed = set.FBType + " " + set.Name + " feed " + std::to_string(i);
            EXPECT_NE(identity, 0) << after << ": " << feed << " holds no identity";
            const auto [at, first] = holder.emplace(identity, feed);
            EXPECT_TRUE(first) << after << ": " << feed << " has the identity of " << at->second;
        });
    }
    // The feeds of the set that hold that identity.
    static int Holding(const FeedBank& set, int32_t identity) {
        int n = 0;
        for (int i = 1; i <= set.NumberFeeds; ++i) n += set.Feeds(i).Identity == identity ? 1 : 0;
        return n;
    }
    static int LastIngredientMixOf(int32_t owner) {
        for (int m = g::IngMixBanks.Empty() ? 0 : g::IngMixBanks.UBound(); m >= 1; --m)
            if (g::IngMixBanks(m).ParentID == owner) return m;
        return 0;
    }
    RationForm& Ration() { return *g::Forms.Find<RationForm>(winkey::kRation); }
};

class FeedsTakenIn : public FeedsTakenInTest, public ::testing::WithParamInterface<TakeInCase> {};

TEST_P(FeedsTakenIn, AreFeedsOfTheirOwnAndACutFeedKeepsItsIdentity) {
    const TakeInCase& c = GetParam();
    std::set<int32_t> before;
    // The feeds the step took in as copies, and the identity of a feed it moved with the feed that
    // holds it now.
    std::vector<FeedHeader> copies;
    int32_t moved = 0;
    const FeedHeader* movedTo = nullptr;
    switch (c.how) {
        case TakeIn::MixExported: {
            const int16_t mix = NewMix("MixZ");
            DropTwoRationFeeds(mix);
            CopyFeedForm& list = Open(mix);
            ASSERT_TRUE(Type(list.vsgCopyFeed, 1, 1, "Blend A"));
            ASSERT_TRUE(Type(list.vsgCopyFeed, 2, 1, "Blend B"));
            const int n = g::RationBank.NumberFeeds;
            before = IdentitiesInMemory();
            list.ExportMixToRation();
            ASSERT_EQ(g::RationBank.NumberFeeds, n + 2);
            copies = {g::RationBank.Feeds(n + 1), g::RationBank.Feeds(n + 2)};
            break;
        }
        case TakeIn::IngredientsMixed: {
            before = IdentitiesInMemory();
            ASSERT_TRUE(MixSelectedIngredients({0, {1, 2}}, "Blend"));
            const FeedBank& made = g::IngMixBanks(LastIngredientMixOf(g::RationBank.ID));
            ASSERT_EQ(made.NumberFeeds, 2);
            copies = {made.Feeds(1), made.Feeds(2)};
            break;
        }
        case TakeIn::IngredientsUnmixed: {
            ASSERT_TRUE(MixSelectedIngredients({0, {1, 2}}, "Blend"));
            ASSERT_EQ(g::RationBank.Feeds(1).Name, "Blend");
            before = IdentitiesInMemory();
            ASSERT_TRUE(UnmixSelectedIngredients({0, {1}}));
            copies = {g::RationBank.Feeds(1), g::RationBank.Feeds(2)};
            break;
        }
        case TakeIn::IngredientMixCopied: {
            // Grains' premix, copied in its list and pasted into the ration, brings a copy of its
            // ingredient mix.
            const int16_t k = OpenGrains();
            CopyFeedForm& list = Open(k);
            ASSERT_EQ(TrimBlanks(g::Feedbanks(k).Feeds(3).Name), "Premix");
            const int mixes = g::IngMixBanks.Count();
            before = IdentitiesInMemory();
            ChooseRowsIn(list, list.vsgCopyFeed, {3});
            g::frmMain.ToolbarClick("copy", 0, 0);
            const int n = g::RationBank.NumberFeeds;
            ChooseRowsIn(Ration(), RationGrid(), {n});
            g::frmMain.ToolbarClick("paste", 0, 0);
            ASSERT_EQ(g::RationBank.NumberFeeds, n + 1);
            ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(n).Name), "Premix");
            ASSERT_EQ(g::IngMixBanks.Count(), mixes + 1);
            const FeedBank& copy = g::IngMixBanks(LastIngredientMixOf(g::RationBank.ID));
            ASSERT_GT(copy.NumberFeeds, 0);
            copies = {g::RationBank.Feeds(n)};
            for (int i = 1; i <= copy.NumberFeeds; ++i) copies.push_back(copy.Feeds(i));
            break;
        }
        case TakeIn::MixJoinsTheSession: {
            // A mix of its own file, ticked at a save of the session: a copy of it joins.
            ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "MixCurrent.mix");
            DoCommand(cmdkey::kOpenMix, -1);
            DoCommand(cmdkey::kReports, -1);
            const int count = g::Feedbanks.Count();
            before = IdentitiesInMemory();
            AnswerTheListFlipping([](const FeedBank& mix) { return mix.Name == "MixCurrent"; });
            SaveSession("Herd.ssn");
            ASSERT_EQ(g::Feedbanks.Count(), count + 1);
            const FeedBank& joined = g::Feedbanks(g::Feedbanks.UBound());
            ASSERT_EQ(joined.Name, "MixCurrent");
            ASSERT_GT(joined.NumberFeeds, 0);
            for (int i = 1; i <= joined.NumberFeeds; ++i) copies.push_back(joined.Feeds(i));
            break;
        }
        case TakeIn::CutIntoMakeMixes: {
            // A ration feed cut and pasted into the four mixes of Make Mixes: the first mix takes the
            // feed, the other three copies.
            g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionMix", 2));
            auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->PassViewKey(), "makemix");
            const std::vector<int16_t> mixes = dialog->MakeMixIndexes();
            ASSERT_EQ(mixes.size(), 4u);
            const std::string name = g::RationBank.Feeds(1).Name;
            before = IdentitiesInMemory();
            moved = g::RationBank.Feeds(1).Identity;
            ChooseRowsIn(Ration(), RationGrid(), {1});
            g::frmMain.ToolbarClick("cut", 0, 0);
            PasteOnMakeMixes(*dialog);
            ASSERT_NE(TrimBlanks(g::RationBank.Feeds(1).Name), TrimBlanks(name)) << "the cut took it";
            for (int16_t k : mixes) {
                ASSERT_EQ(g::Feedbanks(k).NumberFeeds, 1) << g::Feedbanks(k).Name;
                if (k != mixes.front()) copies.push_back(g::Feedbanks(k).Feeds(1));
            }
            movedTo = &g::Feedbanks(mixes.front()).Feeds(1);
            break;
        }
    }
    if (HasFatalFailure()) return;

    ExpectNoTwoFeedsShareAnIdentity(c.name);
    for (const FeedHeader& copy : copies)
        EXPECT_EQ(before.count(copy.Identity), 0u) << copy.Name << " is a copy with an identity of before";
    if (movedTo) {
        EXPECT_EQ(movedTo->Identity, moved) << movedTo->Name << " moved and keeps its identity";
        EXPECT_EQ(Holding(g::RationBank, moved), 0) << "the cut took it from the ration";
    }
}

const TakeInCase kTakeInCases[] = {
    {"MixExported", TakeIn::MixExported},
    {"IngredientsMixed", TakeIn::IngredientsMixed},
    {"IngredientsUnmixed", TakeIn::IngredientsUnmixed},
    {"IngredientMixCopied", TakeIn::IngredientMixCopied},
    {"MixJoinsTheSession", TakeIn::MixJoinsTheSession},
    {"CutIntoMakeMixes", TakeIn::CutIntoMakeMixes},
};

INSTANTIATE_TEST_SUITE_P(Cases, FeedsTakenIn, ::testing::ValuesIn(kTakeInCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every feed holds an identity of its own from the moment it is read: a session, a feedbank and a
// mix read from their files, the shipped library, with no window yet asking for one.
TEST_F(FeedsTakenInTest, EveryFeedReadHoldsAnIdentityOfItsOwn) {
    ExpectNoTwoFeedsShareAnIdentity("the library and the ration");
    ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "Session.ssn");
    DoCommand(cmdkey::kOpenSession, -1);
    ASSERT_EQ(g::CurrentSession.Name, "Session");
    ASSERT_GT(g::RationBank.NumberFeeds, 0);
    ExpectNoTwoFeedsShareAnIdentity("a session read");
    ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "Grains.fdb");
    DoCommand(cmdkey::kOpenFeedbank, -1);
    ASSERT_EQ(g::Feedbanks(g::Feedbanks.UBound()).Name, "Grains");
    ExpectNoTwoFeedsShareAnIdentity("a feedbank read");
    ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "Forages.mix");
    DoCommand(cmdkey::kOpenMix, -1);
    ExpectNoTwoFeedsShareAnIdentity("a mix read");
}

// A feed cut in the tables and pasted in the ration window moves there with its identity; the move
// is the ration window's, so the tables' Cancel leaves it, and no second feed shares its identity.
TEST_F(FeedsTakenInTest, ACutFeedPastedInTheRationKeepsItsIdentityThroughTheTablesCancel) {
    const int16_t k = OpenGrains();
    TablesForm& tables = ShowFeedTablesOn(k);
    Grid& table = tables.vsgTab[1];
    const int32_t cut = g::Feedbanks(k).Feeds(1).Identity;
    const std::string name = g::Feedbanks(k).Feeds(1).Name;
    ChooseRowsIn(tables, table, {1});
    g::frmMain.ToolbarClick("cut", 0, 0);
    const int n = g::RationBank.NumberFeeds;
    ChooseRowsIn(Ration(), RationGrid(), {n});
    g::frmMain.ToolbarClick("paste", 0, 0);
    ASSERT_EQ(g::RationBank.NumberFeeds, n + 1);
    ASSERT_EQ(g::RationBank.Feeds(n).Name, name);
    EXPECT_EQ(g::RationBank.Feeds(n).Identity, cut) << "the cut feed moved with its identity";
    EXPECT_EQ(Holding(g::Feedbanks(k), cut), 0);
    ExpectNoTwoFeedsShareAnIdentity("the paste");

    // The move was made in the ration window: the tables' Cancel leaves it, and the feed is in the
    // ration alone, with its own identity.
    tables.ButtonClick(1);
    EXPECT_EQ(g::RationBank.Feeds(n).Identity, cut);
    EXPECT_EQ(Holding(g::Feedbanks(k), cut), 0);
    EXPECT_NE(g::Feedbanks(k).Feeds(1).Name, name) << "no copy of the cut feed came back to Grains";
    ExpectNoTwoFeedsShareAnIdentity("the tables' Cancel");
}

}  // namespace
}  // namespace feedstest
