// A feed that stands for an ingredient mix keeps its mix when it is renamed, wherever the rename is
// made (the feedbank and mix window's list, the feed tables, the feed window): the mix takes the new
// name in memory, the working database and the file, UnMix finds it, the list of ingredient mixes to
// keep offers it by that name, and a window's No or Cancel that puts the name back names the mix
// back too.
#include <filesystem>
#include <string>
#include <vector>

#include "own_edits_test_support.h"

namespace feedstest {
namespace {

// Grains.fdb: 1 corn silage, 2 soybean meal, 3 "Premix", which stands for an ingredient mix of
// limestone and soybean meal.
constexpr int kPremixRow = 3;

class MixFeedRenameTest : public TablesOwnEditsTest {
protected:
    void SetUp() override {
        TablesOwnEditsTest::SetUp();
        WindowMakers makers = ExitMakers();
        makers.insert_or_assign("dialog", [] { return std::make_unique<DialogForm>(); });
        g::Forms.SetMakers(makers);
    }
    // The names of the ingredient mixes that the list of mixes to keep offers at the next save.
    void NoteTheOfferedMixes() {
        offered_.clear();
        host.User = [this](SelectForm& form) {
            Grid& grid = form.vsgSelect;
            for (int r = 0; r < grid.Rows(); ++r)
                if (!grid.RowHidden(r) && form.Row(r).Type == fbtype::kIngMix)
                    offered_.push_back(TrimBlanks(form.Row(r).Name));
            form.OkClick();
        };
    }
    // The names of a feedbank file's ingredient mixes, in its [IngredientMixes] section.
    static std::vector<std::string> FileMixNames(const std::string& path) {
        const std::vector<std::string> lines = LinesOf(path);
        std::vector<std::string> names;
        const size_t at = LineOf(lines, "[IngredientMixes]");
        if (at + 2 < lines.size()) names.push_back(TrimBlanks(lines[at + 2]));
        return names;
    }
    // Grains' feed and its ingredient mix bear that name, in memory and the working database.
    void ExpectPremixNamed(int16_t k, const std::string& name) {
        EXPECT_EQ(TrimBlanks(g::Feedbanks(k).Feeds(kPremixRow).Name), name);
        EXPECT_EQ(MixesOf(g::Feedbanks(k)), std::vector<std::string>{name});
        EXPECT_EQ(StoredMixesOf(g::Feedbanks(k)), std::vector<std::string>{name});
    }
    // File > Save As > Feedbank of Grains into that file: the list of mixes to keep as noted.
    void SaveGrainsAs(int16_t k, const std::string& file) {
        NoteTheOfferedMixes();
        ui.AnswerText(File(file));
        g::frmMain.MenuClick(SaveFeedbankItem(k));
        ASSERT_TRUE(g::FileSystem.FileExists(File(file)));
    }

    std::vector<std::string> offered_;
};

// Typed in the feedbank and mix window's list; UnMix then turns it into its ingredients, and the
// file, reopened, gives the mix to its feed.
TEST_F(MixFeedRenameTest, RenamedInTheListItKeepsItsMixInTheFileAndUnmixes) {
    const int16_t k = OpenGrains();
    CopyFeedForm& list = Open(k);
    ASSERT_TRUE(Type(list.vsgCopyFeed, kPremixRow, 1, "Premix E"));
    ExpectPremixNamed(k, "Premix E");

    SaveGrainsAs(k, "GrainsE.fdb");
    EXPECT_EQ(offered_, std::vector<std::string>{"Premix E"}) << "the list of mixes to keep";
    const std::string path = File("GrainsE.fdb");
    EXPECT_EQ(FileFeedNames(path), (std::vector<std::string>{"Corn silage", "Soybean  meal 48", "Premix E"}));
    EXPECT_EQ(FileMixCount(path), 1);
    EXPECT_EQ(FileMixNames(path), std::vector<std::string>{"Premix E"});

    // Action > UnMix Ingredients on the renamed feed.
    list.vsgCopyFeed.Select(kPremixRow, 1);
    ChooseRows(list.vsgCopyFeed, {kPremixRow});
    ActiveIn(list, list.vsgCopyFeed);
    DoCommand(cmdkey::kUnmix, -1);
    auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
    ASSERT_NE(dialog, nullptr);
    dialog->ButtonClick(DialogClick::OK);
    EXPECT_EQ(TrimmedNames(g::Feedbanks(k)),
              (std::vector<std::string>{"Corn silage", "Soybean  meal 48", "Limestone", "Soybean  meal 48"}));
    EXPECT_TRUE(MixesOf(g::Feedbanks(k)).empty()) << "the mix was turned into its feeds";

    // The saved file opened again, under a name of its own beside the feedbank it was saved from:
    // its premix stands for its ingredient mix.
    const std::string copy = File("GrainsF.fdb");
    std::filesystem::copy_file(path, copy);
    ui.AnswerText(copy);
    DoCommand(cmdkey::kOpenFeedbank, -1);
    const int16_t reopened = static_cast<int16_t>(g::Feedbanks.UBound());
    ASSERT_NE(reopened, k);
    const FeedBank& again = g::Feedbanks(reopened);
    ASSERT_EQ(TrimmedNames(again), (std::vector<std::string>{"Corn silage", "Soybean  meal 48", "Premix E"}));
    EXPECT_EQ(MixesOf(again), std::vector<std::string>{"Premix E"});
    EXPECT_NE(FindIngredientMix(again.Feeds(kPremixRow).Name, std::to_string(again.ID), kYes), 0)
        << "the mix belongs to its feed";
}

// Typed in the feed tables or the feed window: the mix follows the name, their OK keeps both and
// their Cancel names both back, in memory, the working database and the file.
enum class RenamedIn { FeedTables, FeedWindow };

struct RenameCase {
    const char* name;
    RenamedIn window;
    bool keep;  // OK, else Cancel
};

void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << c.name;
}

class ARenameWithAPutBack : public MixFeedRenameTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(ARenameWithAPutBack, RenamesTheMixAndItsCancelNamesBothBack) {
    const RenameCase& c = GetParam();
    const int16_t k = OpenGrains();
    ui.Log.clear();
    if (c.window == RenamedIn::FeedTables) {
        TablesForm& tables = ShowFeedTablesOn(k);
        // The tables ask before a feed that stands for an ingredient mix is edited.
        ui.AnswerMsgBox(ui::AnswerOK);
        ASSERT_TRUE(Type(tables.vsgTab[1], kPremixRow, 1, "Premix E"));
        ExpectPremixNamed(k, "Premix E");
        tables.ButtonClick(c.keep ? 0 : 1);
    } else {
        FeedForm& feed = OpenOnSet(k, kPremixRow);
        ASSERT_EQ(TrimBlanks(feed.vsgFeed[0].TextMatrix(1, 0)), "Premix");
        ASSERT_TRUE(Type(feed.vsgFeed[0], 1, 0, "Premix E"));
        ExpectPremixNamed(k, "Premix E");
        if (c.keep)
            feed.OkClick();
        else
            feed.CancelClick();
    }
    const std::string name = c.keep ? "Premix E" : "Premix";
    ExpectPremixNamed(k, name);

    SaveGrainsAs(k, "GrainsE.fdb");
    EXPECT_EQ(offered_, std::vector<std::string>{name});
    EXPECT_EQ(FileFeedNames(File("GrainsE.fdb")).back(), name);
    EXPECT_EQ(FileMixNames(File("GrainsE.fdb")), std::vector<std::string>{name});
}

const RenameCase kRenameCases[] = {
    {"FeedTablesThenOk", RenamedIn::FeedTables, true},
    {"FeedTablesThenCancel", RenamedIn::FeedTables, false},
    {"FeedWindowThenOk", RenamedIn::FeedWindow, true},
    {"FeedWindowThenCancel", RenamedIn::FeedWindow, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ARenameWithAPutBack, ::testing::ValuesIn(kRenameCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
