// A feed that stands for an ingredient mix, pasted or dropped into another list, a mix or Make Mixes:
// it brings its own mix and the mixes its own feeds stand for, and nothing else, and keeps its mix
// wherever it goes; the Cancel of Make Mixes gives a cut one back with its mix. Since the files tie a
// mix to its feed by name alone, a paste or drop that would set a feed beside another of its name,
// one of the two standing for a mix, is refused with one message and changes nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/mixing_views.h"
#include "own_edits_test_support.h"

namespace feedstest {
namespace {

class MixLinesPasted : public MixingOwnEditsTest {
protected:
    RationForm& Ration() { return *g::Forms.Find<RationForm>(winkey::kRation); }
    int16_t NewFeedbank(const std::string& name) {
        ui.AnswerText(name);
        DoCommand(cmdkey::kNewFeedbank, -1);
        const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
        EXPECT_EQ(g::Feedbanks(k).Name, name);
        return k;
    }
    // The rows chosen in the window's grid, Edit > Copy or Cut there, then Edit > Paste on that row
    // of the target window's grid.
    void CopyAndPaste(ChildWindow& from, Grid& source, const std::vector<int>& rows, const char* command,
                      ChildWindow& to, Grid& target, int row) {
        ChooseRowsIn(from, source, rows);
        g::frmMain.ToolbarClick(command, 0, 0);
        ChooseRowsIn(to, target, {row});
        g::frmMain.ToolbarClick("paste", 0, 0);
    }
    // Ration feed `feed` bears the name, as a file that holds such a pair gives it, stored and shown.
    void GiveRationFeedTheName(int feed, const std::string& name) {
        g::RationBank.Feeds(feed).Name = name;
        MarkIngredientMixFeeds(g::RationBank);
        SaveFeedBank(g::RationBank);
        Ration().PassCmd("refresh");
    }
    static std::string PasteRefusal(const std::string& name, const std::string& kind) {
        return "The feed " + name + " cannot go into this " + kind +
               ": another feed of its name would stand beside it there, and one of the two stands for an "
               "ingredient mix, which is tied to its feed by its name alone. Nothing was changed; rename one "
               "of the two feeds first.";
    }
    static int CountMixesNamed(const std::string& name) {
        int n = 0;
        for (const FeedBank& mix : g::IngMixBanks) n += TrimBlanks(mix.Name) == name ? 1 : 0;
        return n;
    }
    static int16_t SetNamed(const std::string& name) {
        for (int k = 1; k <= g::Feedbanks.UBound(); ++k)
            if (TrimBlanks(g::Feedbanks(k).Name) == name) return static_cast<int16_t>(k);
        return 0;
    }
    // The mix of that index saved into its own file, which is then opened again beside it: its
    // index.
    int16_t SaveMixAndOpenItAgain(int16_t k, const std::string& file) {
        ui.AnswerText(File(file));
        DoCommand(cmdkey::kSaveMixAs, k);
        EXPECT_TRUE(g::FileSystem.FileExists(File(file)));
        EXPECT_EQ(AllFileMixNames(File(file)), MixesOf(g::Feedbanks(k))) << "the file holds the mix's mixes";
        const std::string copy = File("Again " + file);
        std::filesystem::copy_file(File(file), copy);
        ui.AnswerText(copy);
        DoCommand(cmdkey::kOpenMix, -1);
        ui.Log.clear();
        return static_cast<int16_t>(g::Feedbanks.UBound());
    }
};

// The cut and paste of Blend1 into a feedbank that holds Blend1 already, with its own mix: refused,
// so the feedbank keeps one Blend1 line and one mix of that name, and the ration keeps its Blend1.
TEST_F(MixLinesPasted, AMixLinePastedBesideALineOfItsNameIsRefused) {
    MixRationRowsAs({1, 2, 3}, "Blend1");
    if (HasFatalFailure()) return;
    const int16_t k = NewFeedbank("Mix3");
    DropRationFeeds(k, {1});
    ASSERT_EQ(MixesOf(g::Feedbanks(k)), std::vector<std::string>{"Blend1"}) << "Mix3 has its own copy";
    const FeedBank ration = g::RationBank;

    TablesForm& tables = ShowFeedTablesOn(0);
    CopyFeedForm& list = Open(k);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    CopyAndPaste(tables, tables.vsgTab[1], {1}, "cut", list, list.vsgCopyFeed, 1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{PasteRefusal("Blend1", "feedbank")});

    EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), std::vector<std::string>{"Blend1"});
    EXPECT_EQ(MixesOf(g::Feedbanks(k)), std::vector<std::string>{"Blend1"});
    EXPECT_EQ(TrimmedNames(g::RationBank), TrimmedNames(ration)) << "nothing was cut";
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Blend1"});
    EXPECT_EQ(CountMixesNamed("Blend1"), 2) << "the ration's and Mix3's";
    tables.ButtonClick(1);
    EXPECT_EQ(TrimmedNames(g::RationBank), TrimmedNames(ration));

    ui.AnswerText(File("Mix3.fdb"));
    g::frmMain.MenuClick(SaveFeedbankItem(k));
    EXPECT_EQ(AllFileMixNames(File("Mix3.fdb")), std::vector<std::string>{"Blend1"});
}

// Each other way a feed comes into a list, refused with one message where a feed that stands for a
// mix would stand beside another feed of its name, and nothing changes.
TEST_F(MixLinesPasted, EveryPasteThatWouldSetTwoFeedsOfAMixsNameSideBySideIsRefused) {
    MixRationRowsAs({1, 2}, "Blend");
    if (HasFatalFailure()) return;
    const int16_t mix = NewMix("MixZ");
    DropRationFeeds(mix, {1, 3});
    ASSERT_EQ(MixesOf(g::Feedbanks(mix)), std::vector<std::string>{"Blend"});

    struct Case {
        const char* name;
        std::string kind;
        std::function<void()> paste;
    };
    const Case cases[] = {
        {"copied within its own list", "ration",
         [&] { CopyAndPaste(Ration(), RationGrid(), {1}, "copy", Ration(), RationGrid(), 5); }},
        {"copied into a mix that holds it", "mix",
         [&] {
             CopyFeedForm& list = Open(mix);
             CopyAndPaste(Ration(), RationGrid(), {1}, "copy", list, list.vsgCopyFeed, 1);
         }},
        {"dropped into a mix that holds it", "mix",
         [&] {
             ChooseRowsIn(Ration(), RationGrid(), {1});
             ASSERT_NE(RationGrid().OLEDrag(), 0);
             Open(mix).vsgCopyFeed.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
         }},
        {"cut from the mix into the ration that holds one of its name", "ration",
         [&] {
             CopyFeedForm& list = Open(mix);
             CopyAndPaste(list, list.vsgCopyFeed, {1}, "cut", Ration(), RationGrid(), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeedBank ration = g::RationBank, mixBefore = g::Feedbanks(mix);
        const int mixes = g::IngMixBanks.Count();
        ui.Log.clear();
        ui.AnswerMsgBox(ui::AnswerOK);
        c.paste();
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{PasteRefusal("Blend", c.kind)});
        EXPECT_EQ(TrimmedNames(g::RationBank), TrimmedNames(ration));
        EXPECT_EQ(TrimmedNames(g::Feedbanks(mix)), TrimmedNames(mixBefore));
        EXPECT_EQ(g::IngMixBanks.Count(), mixes);
    }
}

// Two feeds of one name pasted together into Make Mixes, one of them a mix's line (a ration read from
// a file that holds such a pair): refused, and the four mixes stay empty.
TEST_F(MixLinesPasted, TwoFeedsOfAMixsNamePastedIntoMakeMixesAreRefused) {
    MixRationRowsAs({1, 2}, "Blend");
    if (HasFatalFailure()) return;
    GiveRationFeedTheName(9, "Blend");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionMix", 2));
    auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
    ASSERT_NE(dialog, nullptr);
    ChooseRowsIn(Ration(), RationGrid(), {1, 9});
    g::frmMain.ToolbarClick("copy", 0, 0);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    PasteOnMakeMixes(*dialog);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{PasteRefusal("Blend", "mix")});
    for (int16_t k : dialog->MakeMixIndexes()) EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 0);
    EXPECT_EQ(CountMixesNamed("Blend"), 1);
}

// UnMix that would give back a plain limestone beside a line named Limestone that stands for a mix:
// refused with one message, the window stays and nothing is unmixed.
TEST_F(MixLinesPasted, AnUnmixingThatWouldSetAFeedBesideAMixLineOfItsNameIsRefused) {
    MixRationRowsAs({9, 10}, "Blend");
    MixRationRowsAs({1, 2}, "Limestone");
    if (HasFatalFailure()) return;
    const std::vector<std::string> names = TrimmedNames(g::RationBank);
    ASSERT_EQ(names.front(), "Limestone");
    ASSERT_EQ(names.back(), "Blend");
    ChooseRowsIn(Ration(), RationGrid(), {static_cast<int>(names.size())});
    DoCommand(cmdkey::kUnmix, -1);
    auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
    ASSERT_NE(dialog, nullptr);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog->ButtonClick(DialogClick::OK);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{PasteRefusal("Limestone", "ration")});
    EXPECT_EQ(g::Forms.Find<DialogForm>(winkey::kDialog), dialog) << "the window stays";
    EXPECT_EQ(TrimmedNames(g::RationBank), names);
    EXPECT_EQ(MixesOf(g::RationBank), (std::vector<std::string>{"Blend", "Limestone"}));
}

// Grains' premix (its mix: a plain limestone and the soybean meal) copied into the ration, whose plain
// limestone bears the name of another list's ingredient mix: the ration gets the premix's mix alone,
// in memory and in its file, and its limestone stays a plain feed.
TEST_F(MixLinesPasted, APastedMixLineBringsNoMixThatAPlainFeedOfTheTargetWouldTake) {
    const int16_t k = OpenGrains();
    // Bank1's limestone and trace mineral premix mixed as "Limestone".
    const int16_t bank = NewFeedbank("Bank1");
    DropRationFeeds(bank, {9, 10});
    CopyFeedForm& bankList = Open(bank);
    MixRowsAs(bankList, bankList.vsgCopyFeed, {1, 2}, "Limestone");
    if (HasFatalFailure()) return;
    ASSERT_EQ(MixesOf(g::Feedbanks(bank)), std::vector<std::string>{"Limestone"});
    const FeedValues limestone = g::RationBank.Values(9);

    CopyFeedForm& list = Open(k);
    const int n = g::RationBank.NumberFeeds;
    CopyAndPaste(list, list.vsgCopyFeed, {3}, "copy", Ration(), RationGrid(), n + 1);
    ASSERT_EQ(g::RationBank.NumberFeeds, n + 1);
    EXPECT_TRUE(TakePrompts().empty());
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Premix"}) << "no copy of Bank1's Limestone";
    EXPECT_EQ(g::RationBank.Feeds(9).IsIngredientMix, kNo);
    EXPECT_EQ(CountMixesNamed("Limestone"), 1);

    UnmixRow(Ration(), RationGrid(), 9);
    EXPECT_EQ(g::RationBank.NumberFeeds, n + 1) << "UnMix on the plain limestone does nothing";
    EXPECT_FLOAT_EQ(g::RationBank.Values(9).CP, limestone.CP);

    // The session's file holds the premix's mix alone.
    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_EQ(AllFileMixNames(File("Herd.ssn")), std::vector<std::string>{"Premix"});
    UnmixRow(Ration(), RationGrid(), n + 1);
    EXPECT_EQ(TrimmedNames(g::RationBank).back(), "Soybean  meal 48") << "the premix gives back its feeds";
    EXPECT_TRUE(MixesOf(g::RationBank).empty());
}

// Ration lines 3 and 4 mixed as Blend9, which is cut and pasted into Make Mixes: each of the four
// mixes holds it with a mix of its own. OK with the first named "Heifer mix" keeps it there with its
// mix (in the session's file and the mix's own, each opened again, where UnMix gives back its feeds);
// Cancel gives the line back to the ration where it was cut from, with its amount and its mix.
class AMixLineCutIntoMakeMixes : public MixLinesPasted, public ::testing::WithParamInterface<bool> {};

TEST_P(AMixLineCutIntoMakeMixes, KeepsItsMixThroughOkAndCancel) {
    const bool ok = GetParam();
    MixRationRowsAs({3, 4}, "Blend9");
    if (HasFatalFailure()) return;
    const float amount = g::RationBank.Values(3).WeightFed;
    const FeedBank blend = g::IngMixBanks(g::IngMixBanks.UBound());
    ASSERT_EQ(blend.Name, "Blend9");

    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionMix", 2));
    auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
    ASSERT_NE(dialog, nullptr);
    const std::vector<int16_t> mixes = dialog->MakeMixIndexes();
    ASSERT_EQ(mixes.size(), 4u);
    ChooseRowsIn(Ration(), RationGrid(), {3});
    g::frmMain.ToolbarClick("cut", 0, 0);
    PasteOnMakeMixes(*dialog);
    ASSERT_EQ(g::RationBank.NumberFeeds, 8) << "the cut took Blend9";
    EXPECT_TRUE(MixesOf(g::RationBank).empty());
    for (int16_t k : mixes) {
        EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), std::vector<std::string>{"Blend9"});
        EXPECT_EQ(MixesOf(g::Feedbanks(k)), std::vector<std::string>{"Blend9"}) << "a mix of its own in each";
    }

    if (!ok) {
        dialog->ButtonClick(DialogClick::Cancel);
        ASSERT_EQ(g::RationBank.NumberFeeds, 9);
        EXPECT_EQ(TrimmedNames(g::RationBank)[2], "Blend9") << "back where it was cut from";
        EXPECT_FLOAT_EQ(g::RationBank.Values(3).WeightFed, amount);
        EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Blend9"});
        EXPECT_EQ(StoredMixesOf(g::RationBank), std::vector<std::string>{"Blend9"});
        EXPECT_EQ(CountMixesNamed("Blend9"), 1) << "the four mixes took their copies along";
        UnmixRow(Ration(), RationGrid(), 3);
        EXPECT_EQ(TrimmedNames(g::RationBank), kCowRationNames);
        return;
    }

    ASSERT_TRUE(Type(dialog->vsgDialog[0], 0, 1, "Heifer mix"));
    ASSERT_TRUE(dialog->ButtonClick(DialogClick::OK));
    const int16_t heifer = SetNamed("Heifer mix");
    ASSERT_GT(heifer, 0);
    EXPECT_EQ(TrimmedNames(g::Feedbanks(heifer)), std::vector<std::string>{"Blend9"});
    EXPECT_EQ(g::Feedbanks(heifer).Feeds(1).IsIngredientMix, kYes);
    EXPECT_EQ(MixesOf(g::Feedbanks(heifer)), std::vector<std::string>{"Blend9"});
    EXPECT_EQ(CountMixesNamed("Blend9"), 1) << "the mixes deleted took theirs along";
    EXPECT_FLOAT_EQ(g::Feedbanks(heifer).Values(1).WeightFed, amount);

    // The session saved and opened again: Heifer mix's line still stands for its mix, which the
    // ration does not take.
    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_EQ(AllFileMixNames(File("Herd.ssn")), std::vector<std::string>{"Blend9"});
    ui.Log.clear();
    ui.AnswerText(File("Herd.ssn"));
    DoCommand(cmdkey::kOpenSession, -1);
    ASSERT_EQ(g::CurrentSession.Name, "Herd");
    EXPECT_TRUE(TakePrompts().empty());
    const int16_t reopened = SetNamed("Heifer mix");
    ASSERT_GT(reopened, 0);
    EXPECT_EQ(TrimmedNames(g::Feedbanks(reopened)), std::vector<std::string>{"Blend9"});
    EXPECT_EQ(MixesOf(g::Feedbanks(reopened)), std::vector<std::string>{"Blend9"});
    EXPECT_TRUE(MixesOf(g::RationBank).empty());

    // And the mix's own file, opened again beside it.
    const int16_t again = SaveMixAndOpenItAgain(reopened, "Heifer mix.mix");
    ASSERT_EQ(TrimmedNames(g::Feedbanks(again)), std::vector<std::string>{"Blend9"});
    for (const int16_t k : {reopened, again}) {
        CopyFeedForm& list = Open(k);
        UnmixRow(list, list.vsgCopyFeed, 1);
        EXPECT_EQ(TrimmedNames(g::Feedbanks(k)),
                  (std::vector<std::string>{kCowRationNames[2], kCowRationNames[3]}))
            << "UnMix gives back its feeds";
        float total = 0;
        for (int i = 1; i <= g::Feedbanks(k).NumberFeeds; ++i) total += g::Feedbanks(k).Values(i).WeightFed;
        EXPECT_NEAR(total, amount, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AMixLineCutIntoMakeMixes, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ok" : "Cancel"); });

// A mix's ingredient mix whose name a feed of the ration bears stays out of the session's file, as
// reading it back would give it to that feed: the ration's plain Blend stays plain after a reopen.
// The mix stays unsaved, so the session's close asks about it (No here: it comes back without).
TEST_F(MixLinesPasted, AMixsIngredientMixNamedLikeARationFeedStaysOutOfTheSessionFile) {
    MixRationRowsAs({1, 2}, "Blend");
    if (HasFatalFailure()) return;
    const int16_t mix = NewMix("MixZ");
    DropRationFeeds(mix, {1});
    ASSERT_EQ(MixesOf(g::Feedbanks(mix)), std::vector<std::string>{"Blend"});
    // The ration's window on the left again.
    ASSERT_TRUE(g::Forms.Unload(*CopyFeedTest::Shown()));
    UnmixRow(Ration(), RationGrid(), 1);
    ASSERT_TRUE(MixesOf(g::RationBank).empty());
    ASSERT_TRUE(Type(RationGrid(), 1, 1, "Blend"));
    const FeedValues plain = g::RationBank.Values(1);

    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_TRUE(AllFileMixNames(File("Herd.ssn")).empty());
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerText(File("Herd.ssn"));
    DoCommand(cmdkey::kOpenSession, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{g::FormMessages(33) + " MixZ?"});
    ASSERT_EQ(TrimmedNames(g::RationBank).front(), "Blend");
    EXPECT_EQ(g::RationBank.Feeds(1).IsIngredientMix, kNo);
    EXPECT_TRUE(MixesOf(g::RationBank).empty());
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, plain.CP);
    const int16_t reopened = SetNamed("MixZ");
    ASSERT_GT(reopened, 0);
    EXPECT_TRUE(MixesOf(g::Feedbanks(reopened)).empty()) << "left out of the session's file";
}

}  // namespace
}  // namespace feedstest
