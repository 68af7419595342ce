// A command acts on the feeds the user chose in the ration window or the feedbank and mix window,
// wherever the right-hand window's No at its question (which the command's prelude brings) puts
// rows back: a sort of the feed tables going back, their Delete or paste put back, Make Mixes' cut
// given back. The chosen rows and the current row stay on their feeds as the lists are drawn again,
// so UnMix unmixes the mix chosen, Mix Ingredients mixes the feeds chosen and View > Feed opens on
// the feed chosen; a chosen feed that has left the list is chosen no more, and with none left the
// command says so. With the real forms, dispatcher, dialog, writers and readers: the session file
// written and opened again, the feedbank file written and read back.
#include <string>
#include <vector>

#include "dialogs/ingredient_mixing.h"
#include "dialogs/mixing_views.h"
#include "model/ingredient_mix.h"
#include "own_edits_test_support.h"

namespace feedstest {
namespace {

const std::string kSilage = "Corn silage, well processed";
const std::string kHaylage = "Alfalfa haylage, mid-bloom";
const std::string kGrassHay = "Grass hay, mid-maturity";
const std::string kCornGrain = "Corn grain, ground";
const std::string kSoybean = "Soybean meal, 48% CP";
const std::string kCottonseed = "Whole cottonseed";
const std::string kDistillers = "Distillers dried grains with solubles";
const std::string kCalciumSalts = "Calcium salts of palm fatty acids";
const std::string kLimestone = "Limestone";
const std::string kTracePremix = "Trace mineral premix";

using NameList = std::vector<std::string>;

// The ration once BlendB (the corn silage and the haylage) and BlendA (the corn grain and the soybean
// meal) are mixed.
const NameList kTwoBlends = {"BlendB",    kGrassHay,     "BlendA",   kCottonseed,
                             kDistillers, kCalciumSalts, kLimestone, kTracePremix};

class ChosenFeedsTest : public MixingOwnEditsTest {
protected:
    RationForm& RationWindow() { return *g::Forms.Find<RationForm>(winkey::kRation); }
    DialogForm* Dialog() { return g::Forms.Find<DialogForm>(winkey::kDialog); }

    // Action > Mix Ingredients on those ration rows, the name typed, OK.
    void MixRationRows(const std::vector<int>& rows, const std::string& name) {
        ChooseRowsIn(RationWindow(), RationGrid(), rows);
        DoCommand(cmdkey::kIngMix, -1);
        ASSERT_NE(Dialog(), nullptr);
        NameTheMixAndOk(name);
    }
    void NameTheMixAndOk(const std::string& name) {
        Grid& names = Dialog()->vsgDialog[0];
        ASSERT_TRUE(names.EditCell(IngredientMixView::kNameRow, 0, &name));
        ASSERT_TRUE(names.CommitEdit());
        Dialog()->ButtonClick(DialogClick::OK);
    }
    // BlendB of ration feeds 1 and 2, then BlendA of the corn grain and the soybean meal.
    void MixTwoBlends() {
        MixRationRows({1, 2}, "BlendB");
        MixRationRows({3, 4}, "BlendA");
        ASSERT_EQ(TrimmedNames(g::RationBank), kTwoBlends);
        ASSERT_TRUE(TakePrompts().empty());
    }

    // The feed tables on the ration, sorted by a click on their "Feed" heading (pending).
    TablesForm& SortTheTablesByFeed(int16_t set) {
        TablesForm& tables = ShowFeedTablesOn(set);
        Grid& table = tables.vsgTab[1];
        int feedCol = 0;
        for (int col = 0; col < table.Cols() && feedCol == 0; ++col)
            if (table.TextMatrix(0, col) == "Feed") feedCol = col;
        EXPECT_GT(feedCol, 0) << "no Feed heading";
        table.UserSortByColumn(feedCol);
        EXPECT_TRUE(tables.ViewEdited());
        return tables;
    }

    static int RowOf(const FeedBank& set, const std::string& name) {
        for (int i = 1; i <= set.NumberFeeds; ++i)
            if (TrimBlanks(set.Feeds(i).Name) == name) return i;
        ADD_FAILURE() << "no " << name;
        return 0;
    }
    // The names of the ingredient mixes a set's feeds stand for, each with its feeds' names.
    static std::vector<NameList> MixesBehind(const FeedBank& set) {
        std::vector<NameList> mixes;
        const std::vector<int16_t> behind = IngredientMixesOfFeeds(set);
        for (int i = 1; i <= set.NumberFeeds; ++i) {
            const int m = behind[size_t(i)];
            if (m == 0) continue;
            NameList mix = {TrimBlanks(set.Feeds(i).Name) + " of " + TrimBlanks(g::IngMixBanks(m).Name)};
            for (const std::string& feed : TrimmedNames(g::IngMixBanks(m))) mix.push_back(feed);
            mixes.push_back(mix);
        }
        return mixes;
    }

    // File > Save As of the session into Herd.ssn, then File > Open of that file.
    void SaveAndReopenTheSession() {
        ui.AnswerText(File("Herd.ssn"));
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
        ASSERT_TRUE(g::FileSystem.FileExists(File("Herd.ssn")));
        ASSERT_EQ(g::CurrentSession.SessionChanged, kNo);
        ui.AnswerText(File("Herd.ssn"));
        DoCommand(cmdkey::kOpenSession, -1);
        ASSERT_EQ(g::CurrentSession.Name, "Herd");
        ASSERT_GT(g::RationBank.NumberFeeds, 0);
    }

    std::string NothingChosen() { return DictionaryMessages({0, kDialogFrmIndx})(5).Msg; }
};

// ---------------------------------------------------------------------------------------------------
// UnMix on BlendA, chosen in the ration window while another window's change had moved the rows;
// that window's No at UnMix's prelude moves them back.

enum class PutBack { TablesSort, TablesDelete, MakeMixesCut };

struct PutBackCase {
    const char* name;
    PutBack putBack;
};

void PrintTo(const PutBackCase& c, std::ostream* os) {
    *os << c.name;
}

class UnmixAfterAPutBack : public ChosenFeedsTest, public ::testing::WithParamInterface<PutBackCase> {};

TEST_P(UnmixAfterAPutBack, UnmixesTheMixChosenInMemoryAndInTheReopenedSession) {
    const PutBackCase& c = GetParam();
    MixTwoBlends();
    if (HasFatalFailure()) return;

    switch (c.putBack) {
        case PutBack::TablesSort:
            SortTheTablesByFeed(0);
            break;
        case PutBack::TablesDelete: {
            // The grass hay, above BlendA, deleted in the tables.
            TablesForm& tables = ShowFeedTablesOn(0);
            ChooseRows(tables.vsgTab[1], {2});
            Key(tables.vsgTab[1], KeyCodeDelete);
            ASSERT_TRUE(tables.ViewEdited());
            break;
        }
        case PutBack::MakeMixesCut: {
            // The grass hay cut in the ration window and pasted into Make Mixes.
            g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionMix", 2));
            ASSERT_NE(Dialog(), nullptr);
            ASSERT_EQ(Dialog()->PassViewKey(), "makemix");
            ChooseRowsIn(RationWindow(), RationGrid(), {2});
            g::frmMain.ToolbarClick("cut", 0, 0);
            PasteOnMakeMixes(*Dialog());
            break;
        }
    }
    ASSERT_NE(TrimmedNames(g::RationBank), kTwoBlends) << "the other window moved the ration's rows";
    const int chosen = RowOf(g::RationBank, "BlendA");
    ASSERT_EQ(RationGrid().TextMatrix(chosen, 1), "BlendA");
    ChooseRowsIn(RationWindow(), RationGrid(), {chosen});
    ui.Log.clear();

    // Action > UnMix: No at the other window's question puts its change back.
    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(cmdkey::kUnmix, -1);
    EXPECT_EQ(TakePrompts().size(), 1u) << "the other window's question";
    ASSERT_EQ(TrimmedNames(g::RationBank), kTwoBlends) << "its No put the rows back";
    ASSERT_NE(chosen, 3) << "BlendA stands elsewhere now";
    Grid& grid = RationGrid();
    EXPECT_EQ(grid.SelectedRowList(), std::vector<int>{3}) << "the choice went with BlendA";
    EXPECT_EQ(grid.Row(), 3) << "and so did the current row";
    EXPECT_TRUE(grid.IsRowPainted(3));
    EXPECT_FALSE(grid.IsRowPainted(chosen)) << "the row BlendA left shows no choice";

    ASSERT_NE(Dialog(), nullptr);
    ASSERT_EQ(Dialog()->PassViewKey(), "unmix");
    Dialog()->ButtonClick(DialogClick::OK);
    EXPECT_TRUE(TakePrompts().empty());
    const NameList unmixed = {"BlendB",    kGrassHay,     kCornGrain, kSoybean,    kCottonseed,
                              kDistillers, kCalciumSalts, kLimestone, kTracePremix};
    const std::vector<NameList> blendB = {{"BlendB of BlendB", kSilage, kHaylage}};
    EXPECT_EQ(TrimmedNames(g::RationBank), unmixed);
    EXPECT_EQ(MixesBehind(g::RationBank), blendB);

    SaveAndReopenTheSession();
    EXPECT_EQ(TrimmedNames(g::RationBank), unmixed) << "the session read back";
    EXPECT_EQ(MixesBehind(g::RationBank), blendB) << "the session read back";
}

const PutBackCase kPutBackCases[] = {
    {"TheTablesSortGoesBack", PutBack::TablesSort},
    {"TheTablesDeleteIsPutBack", PutBack::TablesDelete},
    {"MakeMixesCutIsGivenBack", PutBack::MakeMixesCut},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnmixAfterAPutBack, ::testing::ValuesIn(kPutBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mix Ingredients on the calcium salts and the limestone, chosen in the ration as the tables sorted
// it: the sort goes back at the tables' No, and the two feeds chosen are mixed, not those now in
// the rows chosen.
TEST_F(ChosenFeedsTest, MixIngredientsAfterTheTablesSortGoesBackMixesTheFeedsChosen) {
    SortTheTablesByFeed(0);
    const int salts = RowOf(g::RationBank, kCalciumSalts), limestone = RowOf(g::RationBank, kLimestone);
    ASSERT_NE(salts, 8) << "the sort moved them";
    ChooseRowsIn(RationWindow(), RationGrid(), {salts, limestone});
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(cmdkey::kIngMix, -1);
    EXPECT_EQ(TakePrompts().size(), 1u) << "the tables' question";
    ASSERT_EQ(RowOf(g::RationBank, kCalciumSalts), 8) << "the sort went back";
    EXPECT_EQ(RationGrid().SelectedRowList(), (std::vector<int>{8, 9}));
    ASSERT_NE(Dialog(), nullptr);
    NameTheMixAndOk("BlendC");
    EXPECT_TRUE(TakePrompts().empty());

    const NameList mixed = {kSilage,     kHaylage,    kGrassHay, kCornGrain,  kSoybean,
                            kCottonseed, kDistillers, "BlendC",  kTracePremix};
    const std::vector<NameList> blendC = {{"BlendC of BlendC", kCalciumSalts, kLimestone}};
    EXPECT_EQ(TrimmedNames(g::RationBank), mixed);
    EXPECT_EQ(MixesBehind(g::RationBank), blendC);

    SaveAndReopenTheSession();
    EXPECT_EQ(TrimmedNames(g::RationBank), mixed) << "the session read back";
    EXPECT_EQ(MixesBehind(g::RationBank), blendC) << "the session read back";
}

// View > Feed with the corn silage's row current as the tables sorted the ration: the feed window
// opens on the corn silage once the sort has gone back.
TEST_F(ChosenFeedsTest, ViewFeedAfterTheTablesSortGoesBackOpensOnTheFeedChosen) {
    SortTheTablesByFeed(0);
    const int silage = RowOf(g::RationBank, kSilage);
    ASSERT_NE(silage, 1) << "the sort moved it";
    RationGrid().Select(silage, 1);
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(cmdkey::kFeed, -1);
    EXPECT_EQ(TakePrompts().size(), 1u) << "the tables' question";
    ASSERT_EQ(RowOf(g::RationBank, kSilage), 1) << "the sort went back";
    EXPECT_EQ(RationGrid().Row(), 1);
    FeedForm* feed = Shown();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(TrimBlanks(feed->WorkHeader.Name), kSilage);
}

// A chosen feed that the No takes out of the ration (the tables' paste put back) is chosen no more:
// UnMix and Mix Ingredients say that nothing is chosen, and change nothing, though BlendB now stands
// in the row it stood in.
class ACommandOnAFeedThatLeft : public ChosenFeedsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ACommandOnAFeedThatLeft, SaysNothingIsChosenAndChangesNothing) {
    const bool unmix = GetParam();
    MixTwoBlends();
    if (HasFatalFailure()) return;
    TablesForm& tables = ShowFeedTablesOn(0);
    // A copy of the limestone pasted at the tables' first row.
    ChooseRowsIn(RationWindow(), RationGrid(), {RowOf(g::RationBank, kLimestone)});
    g::frmMain.ToolbarClick("copy", 0, 0);
    tables.vsgTab[1].Select(1, 1);
    ActiveIn(tables, tables.vsgTab[1]);
    g::frmMain.ToolbarClick("paste", 0, 0);
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(1).Name), kLimestone);
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(2).Name), "BlendB");
    ChooseRowsIn(RationWindow(), RationGrid(), {1});
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(unmix ? cmdkey::kUnmix : cmdkey::kIngMix, -1);
    EXPECT_EQ(TakePrompts().size(), 1u) << "the tables' question";
    ASSERT_EQ(TrimmedNames(g::RationBank), kTwoBlends) << "the paste was put back";
    EXPECT_TRUE(RationGrid().SelectedRowList().empty()) << "the chosen feed left, and its choice";
    ASSERT_NE(Dialog(), nullptr);
    ui.AnswerMsgBox(ui::AnswerOK);
    if (unmix)
        Dialog()->ButtonClick(DialogClick::OK);
    else
        NameTheMixAndOk("BlendC");
    EXPECT_EQ(TakePrompts(), NameList{NothingChosen()});

    const std::vector<NameList> blends = {{"BlendB of BlendB", kSilage, kHaylage},
                                          {"BlendA of BlendA", kCornGrain, kSoybean}};
    EXPECT_EQ(TrimmedNames(g::RationBank), kTwoBlends);
    EXPECT_EQ(MixesBehind(g::RationBank), blends);
    SaveAndReopenTheSession();
    EXPECT_EQ(TrimmedNames(g::RationBank), kTwoBlends) << "the session read back";
    EXPECT_EQ(MixesBehind(g::RationBank), blends) << "the session read back";
}

INSTANTIATE_TEST_SUITE_P(Commands, ACommandOnAFeedThatLeft, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Unmix" : "MixIngredients");
});

// UnMix on Grains' premix, chosen in its list as the tables sorted Grains: the sort goes back at
// the tables' No and the premix, now in another row, is unmixed; the feedbank's file written then
// holds its feeds and no ingredient mix.
TEST_F(ChosenFeedsTest, UnmixInAFeedbanksListAfterTheTablesSortGoesBackUnmixesThePremix) {
    const int16_t k = OpenGrains();
    SortTheTablesByFeed(k);
    const int premix = RowOf(g::Feedbanks(k), "Premix");
    ASSERT_NE(premix, 3) << "the sort moved it";
    CopyFeedForm* list = g::Forms.Find<CopyFeedForm>(winkey::kCopyFeed);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->PassFBIndx(), k);
    ChooseRowsIn(*list, list->vsgCopyFeed, {premix});
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(cmdkey::kUnmix, -1);
    EXPECT_EQ(TakePrompts().size(), 1u) << "the tables' question";
    ASSERT_EQ(RowOf(g::Feedbanks(k), "Premix"), 3) << "the sort went back";
    EXPECT_EQ(list->vsgCopyFeed.SelectedRowList(), std::vector<int>{3});
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->ButtonClick(DialogClick::OK);
    EXPECT_TRUE(TakePrompts().empty());

    const NameList unmixed = {"Corn silage", "Soybean  meal 48", "Limestone", "Soybean  meal 48"};
    EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), unmixed);
    EXPECT_TRUE(MixesOf(g::Feedbanks(k)).empty());
    ui.AnswerText(File("Grains.fdb"));
    g::frmMain.MenuClick(SaveFeedbankItem(k));
    EXPECT_EQ(FileFeedNames(File("Grains.fdb")), unmixed) << "the file read back";
    EXPECT_EQ(FileMixCount(File("Grains.fdb")), 0) << "the file read back";
}

}  // namespace
}  // namespace feedstest
