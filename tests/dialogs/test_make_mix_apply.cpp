// Make Mixes kept or thrown away: renaming the mixes (names another record bears refused), OK
// keeping the named mixes with their amounts and deleting the rest, the default-name refusal that
// changes nothing, Cancel, and the close prompt's two questions.
#include "make_mix_test_support.h"
#include "feeds/copy_feed_form.h"
#include "shell/feed_list_operations.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"

using namespace makemixtest;

namespace {

// One text serves all the clashes tested here: a feedbank, a library record, another mix, a
// default name and the ration.
const std::string kNameInUse = "This Mix name is already in use.";

// Items with an empty caption are skipped, so an empty list means the menu offers no mix, even if
// blank items remain in it.
std::vector<std::string> SaveMixMenu() {
    std::vector<std::string> captions;
    for (const MenuItem* item : g::frmMain.Menus.Array("mnuSaveMix"))
        if (!item->Caption.empty()) captions.push_back(item->Caption);
    return captions;
}

// Feeds count from 1. The sum is in single precision, so the caller compares it with a tolerance.
float Total(const FeedBank& b) {
    float total = 0;
    for (int i = 1; i <= b.NumberFeeds; ++i) total += b.Values(i).WeightFed;
    return total;
}

// The shared start gives OK both kinds of mix to handle: mixes 1 and 2 each hold real amounts,
// while mixes 3 and 4 have only shares of 0.
class MakeMixApply : public MakeMixTest {
protected:
    // Corn 10, Soy 4 and Hay 6 kg dropped; Corn half in mix 1 and half in mix 2, Soy all in mix 2,
    // Hay all in mix 1.
    DialogForm& OpenShared() {
        DialogForm& dialog = Open({{"Corn", 10}, {"Soy", 4}, {"Hay", 6}});
        DropRationRows({1, 2, 3}, 1);
        // A drop puts 100 in mix 1, and a lower value hands the difference to the next mix. Typing
        // 50 for Corn therefore leaves 5 kg in each of mixes 1 and 2, and typing 0 for Soy moves
        // all 4 kg to mix 2.
        EXPECT_TRUE(Type(1, 1, "50"));
        EXPECT_TRUE(Type(2, 1, "0"));
        return dialog;
    }
    // Turns a grid column, counted from 1, into the mix's current place in Feedbanks. It needs the
    // window open, since Dialog() is null once OK or Cancel has closed it.
    int16_t MixIndex(int column) { return Dialog()->MakeMixIndexes()[size_t(column - 1)]; }
};

TEST_F(MakeMixApply, OkKeepsTheNamedMixesWithTheirAmountsAndDeletesTheEmptyOnes) {
    DialogForm& dialog = OpenShared();
    // The ID is taken before OK because the place in Feedbanks no longer points to this mix once
    // the record is deleted.
    const int32_t thirdID = g::Feedbanks(MixIndex(3)).ID;
    EXPECT_TRUE(Type(0, 1, "  Heifer mix "));
    EXPECT_EQ(MixGrid().TextMatrix(0, 1), "Heifer mix");
    EXPECT_EQ(g::Feedbanks(MixIndex(1)).Name, "Heifer mix") << "renamed at once";
    EXPECT_EQ(SaveMixMenu(), (std::vector<std::string>{"Heifer mix", "New Mix 2", "New Mix 3", "New Mix 4"}));
    EXPECT_TRUE(Type(0, 2, "Cow mix"));
    // Emptied here so that the later check sees only the windows OK itself brings up.
    windows.clear();
    // Sharing out and renaming have not marked the session, so the kYes expected below must come
    // from OK.
    ASSERT_EQ(g::CurrentSession.SessionChanged, kNo);

    dialog.ButtonClick(DialogClick::OK);

    EXPECT_TRUE(ui.Log.empty()) << "the default-named mixes of zeros go without a message";
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    EXPECT_EQ(windows, Log{"tables dict"}) << "the feed tables take the pane";
    // Mixes 3 and 4 are gone, and the two kept ones stand at the end of Feedbanks in column order.
    ASSERT_EQ(g::Feedbanks.UBound(), feedbanksBefore + 2);
    const FeedBank& heifer = g::Feedbanks(feedbanksBefore + 1);
    const FeedBank& cow = g::Feedbanks(feedbanksBefore + 2);
    EXPECT_EQ(heifer.Name, "Heifer mix");
    EXPECT_EQ(Names(heifer), (Names_{"Corn", "Hay"})) << "its zero line dropped";
    // Corn is 50 % of 10 kg, Hay 100 % of 6 kg. Soy's share of 0 would have been a third line.
    EXPECT_EQ(Amounts(heifer), (std::vector<float>{5, 6}));
    EXPECT_EQ(cow.Name, "Cow mix");
    EXPECT_EQ(Names(cow), (Names_{"Corn", "Soy"}));
    EXPECT_EQ(Amounts(cow), (std::vector<float>{5, 4}));
    // The record's own index has to agree with its place in the bank after the deletions.
    EXPECT_EQ(heifer.FBIndex, feedbanksBefore + 1);
    // No file holds them as kept: they and their session are to be saved.
    EXPECT_EQ(heifer.Changed, kYes);
    EXPECT_EQ(cow.Changed, kYes);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    // Stored as shown; the others gone from the working database too.
    EXPECT_EQ(Amounts(StoredCopy(heifer)), (std::vector<float>{5, 6}));
    EXPECT_EQ(Names(StoredCopy(cow)), (Names_{"Corn", "Soy"}));
    EXPECT_EQ(StoredRecords("MX"), 2);
    // Looked up by ID, so a leftover row is found whatever its name or type.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tblFeedsParent WHERE ID = " + std::to_string(thirdID)), 0);
    EXPECT_EQ(SaveMixMenu(), (std::vector<std::string>{"Heifer mix", "Cow mix"}));
}

// The name check has to come before any scaling or deleting, because the user goes on working in
// the same four records after a refusal.
TEST_F(MakeMixApply, OkWithAKeptMixUnderItsDefaultNameChangesNothing) {
    DialogForm& dialog = OpenShared();
    EXPECT_TRUE(Type(0, 1, "Heifer mix"));
    const std::vector<int16_t> mixes = dialog.MakeMixIndexes();
    // A copy, not a reference: it must hold the amounts from before OK to be of use in the
    // comparison.
    const FeedBank firstBefore = g::Feedbanks(mixes[0]);
    ui.AnswerMsgBox(ui::AnswerOK);

    dialog.ButtonClick(DialogClick::OK);

    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Prompt, Message(3));
    EXPECT_EQ(ui.Log[0].Style, ui::MsgCritical);
    ui.Log.clear();
    EXPECT_EQ(Dialog(), &dialog);
    EXPECT_TRUE(dialog.ViewChanged());
    EXPECT_EQ(MixGrid().Row(), 0);
    // Mixes 3 and 4 bear default names too but hold only zeros, so the cursor goes to mix 2, the
    // one that would be kept.
    EXPECT_EQ(MixGrid().Col(), 2) << "the name cell of the mix that keeps Corn and Soy";
    EXPECT_EQ(dialog.MakeMixIndexes(), mixes) << "no mix deleted";
    EXPECT_EQ(Amounts(g::Feedbanks(mixes[0])), Amounts(firstBefore)) << "none scaled";
    // Soy is still listed in mix 1 with its share of 0; zero lines are dropped only when OK
    // succeeds.
    EXPECT_EQ(Names(g::Feedbanks(mixes[0])), (Names_{"Corn", "Soy", "Hay"}));
    EXPECT_EQ(StoredRecords("MX"), 4);

    // Named, the second OK goes through on the same records.
    EXPECT_TRUE(Type(0, 2, "Cow mix"));
    dialog.ButtonClick(DialogClick::OK);
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_EQ(g::Feedbanks.UBound(), feedbanksBefore + 2);
    // This also shows that the refused OK scaled nothing: had it done so, Corn would have gone
    // from 10 to 5 and now to 2.5.
    EXPECT_EQ(Amounts(g::Feedbanks(feedbanksBefore + 1)), (std::vector<float>{5, 6}));
    EXPECT_EQ(Amounts(g::Feedbanks(feedbanksBefore + 2)), (std::vector<float>{5, 4}));
}

TEST_F(MakeMixApply, NamesAnotherRecordBearsAreRefusedAndCancelTakesOnlyTheFourMixes) {
    Start({{"Corn", 10}, {"Soy", 4}});
    const int16_t forages = AddList("FB", "Forages", {"Hay"});
    const int16_t library = AddList("MX", "Dairy premix", {"Salt"});
    g::Feedbanks(library).Custom = kNo;  // a library record: not the user's own
    const int16_t earlier = AddList("MX", "Lactation", {"Corn", "Soy"});
    RebuildSaveMenus("mix");
    DialogForm& dialog = OpenView();
    DropRationRows({1}, 1);
    const struct {
        int col;
        const char* typed;
        std::string prompt;
    } cases[] = {
        {1, "Forages", kNameInUse},           // a feedbank
        {1, "dairy PREMIX", kNameInUse},      // a library record, another case
        {1, " lactation ", kNameInUse},       // one of the user's mixes, trimmed and another case
        {1, "New Mix 2", kNameInUse},         // another column's default name
        {2, "new mix 1", kNameInUse},
        {3, "ration", kNameInUse},            // the ration
        {4, "RATION", kNameInUse},
        {2, "   ", "A name cannot be blank. Choose a name with letters or digits in it."},
    };
    // The cases depend on each refusal leaving the default names in place: "New Mix 2" clashes in
    // column 1 only while mix 2 still bears it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_FALSE(Type(0, c.col, c.typed));
        EXPECT_EQ(Boxes(), Texts{c.prompt});
        // Both the cell and the record must be back at the old name; a cell showing the refused
        // text would no longer match its mix.
        EXPECT_EQ(MixGrid().TextMatrix(0, c.col), "New Mix " + std::to_string(c.col));
        EXPECT_EQ(g::Feedbanks(dialog.MakeMixIndexes()[size_t(c.col - 1)]).Name,
                  "New Mix " + std::to_string(c.col));
    }
    // Its own name again, or a new one, is taken.
    EXPECT_TRUE(Type(0, 3, "New Mix 3"));
    EXPECT_TRUE(Type(0, 3, "Dry cows"));
    EXPECT_TRUE(ui.Log.empty());

    dialog.ButtonClick(DialogClick::Cancel);

    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    // The three lists added above count in feedbanksBefore, so only the four new mixes may go.
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanksBefore);
    EXPECT_EQ(g::Feedbanks(forages).Name, "Forages");
    EXPECT_EQ(Names(g::Feedbanks(forages)), (Names_{"Hay"}));
    EXPECT_EQ(Names(g::Feedbanks(library)), (Names_{"Salt"}));
    EXPECT_EQ(Names(g::Feedbanks(earlier)), (Names_{"Corn", "Soy"}));
    EXPECT_EQ(Names(StoredCopy(g::Feedbanks(earlier))), (Names_{"Corn", "Soy"}));
    EXPECT_EQ(StoredRecords("MX"), 2);
    // The library mix is still in the bank but is not offered here, since its Custom is kNo.
    EXPECT_EQ(SaveMixMenu(), (std::vector<std::string>{"Lactation"}));
}

TEST_F(MakeMixApply, ClosingWithAnEmptyFirstMixOffersToRemoveTheFourOnce) {
    {
        DialogForm& dialog = Open({{"Corn", 10}});
        EXPECT_TRUE(Type(0, 1, "Heifer mix"));  // a change, with no ingredient
        // Cancel: the close is refused and the window stays as it was.
        ui.AnswerMsgBox(ui::AnswerCancel);
        // A refused close returns false, and the caller must then leave the window where it is.
        EXPECT_FALSE(g::Forms.UnloadKey("dialog", CloseReason::CloseBox));
        ASSERT_EQ(ui.Log.size(), 1u);
        EXPECT_EQ(ui.Log[0].Prompt, Message(8));
        EXPECT_EQ(ui.Log[0].Style, ui::MsgOKCancel);
        ui.Log.clear();
        EXPECT_EQ(Dialog(), &dialog);
        EXPECT_EQ(dialog.MakeMixIndexes().size(), 4u);
        EXPECT_EQ(g::Feedbanks.UBound(), feedbanksBefore + 4);
        // OK: the four go and the window closes with no second question.
        ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_TRUE(g::Forms.UnloadKey("dialog", CloseReason::CloseBox));
        EXPECT_EQ(Boxes(), Texts{Message(8)});
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(g::Feedbanks.UBound(), feedbanksBefore);
        EXPECT_EQ(StoredRecords("MX"), 0);
        EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
        EXPECT_TRUE(SaveMixMenu().empty());
    }
    // Untouched, the four mixes go with the window and nothing is asked.
    Open({{"Corn", 10}, {"Soy", 4}});
    // Another command that takes the pane closes the window too, by a different way from its close
    // box.
    DoCommand("reports", -1);
    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanksBefore);
    EXPECT_EQ(StoredRecords("MX"), 0);

    // Ingredients pasted through the Edit menu are a change the close asks about.
    Open({{"Corn", 10}, {"Soy", 4}});
    Take("copy", "ration", {1, 2});
    // With an ingredient in the first mix the close asks Message(9), not the Message(8) of an
    // empty first mix. No is the answer that discards the mixes.
    ASSERT_EQ(PasteAt("dialog", 1), 1);
    EXPECT_EQ(MixGrid().TextMatrix(2, 0), "Soy");
    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand("reports", -1);
    EXPECT_EQ(Boxes(), Texts{Message(9)});
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::Feedbanks.UBound(), feedbanksBefore);
}

// Yes does what OK does and leaves the two filled mixes, No leaves none, and Cancel keeps the
// window with all four still in the bank.
TEST_F(MakeMixApply, TheClosePromptAppliesDiscardsOrKeepsTheMixes) {
    const struct {
        int answer;
        bool open;
        int kept;  // new mixes left in Feedbanks
    } cases[] = {
        {ui::AnswerYes, false, 2},
        {ui::AnswerNo, false, 0},
        {ui::AnswerCancel, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        DialogForm& dialog = OpenShared();
        EXPECT_TRUE(Type(0, 1, "Heifer mix"));
        EXPECT_TRUE(Type(0, 2, "Cow mix"));
        ui.AnswerMsgBox(c.answer);
        DoCommand("reports", -1);
        EXPECT_EQ(Boxes(), Texts{Message(9)});
        EXPECT_EQ(Dialog() != nullptr, c.open);
        EXPECT_EQ(g::Feedbanks.UBound(), feedbanksBefore + c.kept);
        if (c.answer == ui::AnswerYes) {
            EXPECT_EQ(Amounts(g::Feedbanks(feedbanksBefore + 1)), (std::vector<float>{5, 6}));
        }
        // The window kept by Cancel has to be closed here, before the next case opens its own.
        if (c.open) {
            EXPECT_TRUE(dialog.ViewChanged());
            dialog.ButtonClick(DialogClick::Cancel);
            EXPECT_EQ(g::Feedbanks.UBound(), feedbanksBefore);
        }
        // The next case starts with the mixes it keeps gone again.
        while (g::Feedbanks.UBound() > feedbanksBefore) RemoveFeedbank(int16_t(g::Feedbanks.UBound()));
        ui.Log.clear();
    }
}

TEST_F(MakeMixApply, TwoMixesOfTheLactatingCowsFeedsTotalTheirSharesOfTheAmounts) {
    const std::vector<FeedValues> feeds = fixtures::LactatingRation();
    const Names_ names = {"Corn silage", "Alfalfa haylage", "Ground corn", "Soybean meal", "Cottonseed", "Minerals"};
    std::vector<Line> lines;
    for (size_t i = 0; i < feeds.size(); ++i) lines.push_back({names[i], feeds[i].WeightFed});
    DialogForm& dialog = Open(lines);
    // The feeds' full values replace those the test lines were given, while each line keeps the
    // amount it was opened with.
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        const float kg = g::RationBank.Values(i).WeightFed;
        g::RationBank.Values(i) = feeds[size_t(i - 1)];
        g::RationBank.Values(i).WeightFed = kg;
    }
    // Only four of the six ration feeds are dropped, so the mixes must total those four and not
    // the whole ration.
    DropRationRows({1, 2, 3, 4}, 1);
    const char* early[] = {"62.5", "40", "70", "55"};
    // Each value typed for mix 1 leaves the rest to mix 2: 62.5 gives 37.5, and 40 gives 60. These
    // pairs are the two rows of the shares table below.
    for (int j = 1; j <= 4; ++j) EXPECT_TRUE(Type(j, 1, early[j - 1]));
    EXPECT_TRUE(Type(0, 1, "Early lactation"));
    EXPECT_TRUE(Type(0, 2, "Late lactation"));
    dialog.ButtonClick(DialogClick::OK);
    ASSERT_EQ(Dialog(), nullptr);
    ASSERT_EQ(g::Feedbanks.UBound(), feedbanksBefore + 2);

    const float shares[2][4] = {{62.5f, 40, 70, 55}, {37.5f, 60, 30, 45}};
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        // Read from the working database, so the test covers what OK stored and not just the
        // records in memory.
        const FeedBank& mix = StoredCopy(g::Feedbanks(int16_t(feedbanksBefore + 1 + m)));
        ASSERT_EQ(mix.NumberFeeds, 4);
        double expected = 0;
        // Summed in double from the ration's amounts. A feed of 20 kg shared 62.5 to 37.5 would
        // add 12.5 to the first mix and 7.5 to the second.
        for (int j = 0; j < 4; ++j) expected += double(feeds[size_t(j)].WeightFed) * shares[m][j] / 100;
        EXPECT_NEAR(Total(mix), expected, 1e-4);
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(mix.Feeds(j).Name, names[size_t(j - 1)]);
    }

    // The feedbank and mix window shows each mix's shares of what it holds totalling 100.
    g::Forms.SetMakers({{"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }}});
    for (int m = 1; m <= 2; ++m) {
        SCOPED_TRACE(m);
        auto& window = g::Forms.Load<CopyFeedForm>(winkey::kCopyFeed);
        window.SetPassFBIndx(int16_t(feedbanksBefore + m));
        g::Forms.Show(window);
        EXPECT_TRUE(window.FrameVisible);
        // These percentages are of the mix's own total. The shares typed in Make Mixes are of each
        // ingredient's amount and do not add up to 100 down a column.
        EXPECT_EQ(window.PercentText, "100.000");
        ASSERT_TRUE(g::Forms.Unload(window, CloseReason::CloseBox));
    }
    EXPECT_TRUE(ui.Log.empty());
}

}  // namespace
