// A feed that stands for an ingredient mix keeps its mix when it is renamed, wherever the rename is
// made (the ration window, the feedbank and mix window's list, the feed tables, the feed window): the
// mix takes the new name in memory, the working database and the file, UnMix finds it, the list of
// ingredient mixes to keep offers it by that name, and a window's No or Cancel that puts the name
// back names the mix back too. The files tie a mix to its feed by name alone, so in one list a mix's
// name is borne by its own feed and no other: a plain feed renamed to a mix's name, a mix's feed
// renamed to another feed's name, and a name that would give a list two ingredient mixes of one name
// are refused; a plain feed that bears a mix's name (as a file may hold one) takes no mix.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogs/mixing_views.h"
#include "own_edits_test_support.h"

namespace feedstest {
namespace {

// Grains.fdb: 1 corn silage, 2 soybean meal, 3 "Premix", which stands for an ingredient mix of
// limestone and soybean meal.
constexpr int kPremixRow = 3;

class MixFeedRenameTest : public MixingOwnEditsTest {
protected:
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

    // File > Save As of the session into Herd.ssn.
    void SaveSessionAs() {
        ui.AnswerText(File("Herd.ssn"));
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
        ASSERT_TRUE(g::FileSystem.FileExists(File("Herd.ssn")));
    }
    static std::vector<std::string> FileRationNames(const std::string& path) {
        return TrimmedNames(SavedFeeds(path, "[Ration]", "RA"));
    }

    std::vector<std::string> offered_;
};

// The names with those of positions first to last (1-based) replaced by one name.
std::vector<std::string> NamesMixed(std::vector<std::string> names, int first, int last,
                                    const std::string& mix) {
    names.erase(names.begin() + first, names.begin() + last);
    names[size_t(first - 1)] = mix;
    return names;
}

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

// ---------------------------------------------------------------------------------------------------
// Renames in each window that renames a feed

enum class Renamer { RationWindow, FeedTables, FeedWindow, ListWindow };

std::string RenamerName(Renamer window) {
    switch (window) {
        case Renamer::RationWindow:
            return "RationWindow";
        case Renamer::FeedTables:
            return "FeedTables";
        case Renamer::FeedWindow:
            return "FeedWindow";
        case Renamer::ListWindow:
            return "ListWindow";
    }
    return "";
}

void PrintTo(Renamer window, std::ostream* os) {
    *os << RenamerName(window);
}

class RenameInAWindow : public MixFeedRenameTest {
protected:
    // The case's window shows feed `row` of the set (0 the ration); the feed window is opened on it.
    void ShowFeed(Renamer window, int16_t set, int row) {
        switch (window) {
            case Renamer::RationWindow:
                break;
            case Renamer::FeedTables:
                ShowFeedTablesOn(set);
                break;
            case Renamer::FeedWindow:
                if (set == 0)
                    OpenOnRation(row);
                else
                    OpenOnSet(set, row);
                break;
            case Renamer::ListWindow:
                Open(set);
                break;
        }
        ui.Log.clear();
    }
    // The grid and cell where the window shows that feed's name.
    struct NameCell {
        Grid& grid;
        int row, col;
    };
    NameCell NameCellOf(Renamer window, int row) {
        switch (window) {
            case Renamer::RationWindow:
                return {RationGrid(), row, 1};
            case Renamer::FeedTables:
                return {g::Forms.Find<TablesForm>(winkey::kTables)->vsgTab[1], row, 1};
            case Renamer::FeedWindow:
                return {FeedFormTest::Shown()->vsgFeed[0], 1, 0};
            case Renamer::ListWindow:
                return {CopyFeedTest::Shown()->vsgCopyFeed, row, 1};
        }
        return {RationGrid(), row, 1};
    }
    // The name typed over the feed's name, and Enter: true when the editor closed.
    bool Rename(Renamer window, int row, const std::string& name) {
        const NameCell cell = NameCellOf(window, row);
        return Type(cell.grid, cell.row, cell.col, name);
    }
    // The window's OK (keep) or Cancel, where it has them.
    void LetGo(Renamer window, bool keep) {
        if (window == Renamer::FeedTables) {
            g::Forms.Find<TablesForm>(winkey::kTables)->ButtonClick(keep ? 0 : 1);
        } else if (window == Renamer::FeedWindow) {
            if (keep)
                FeedFormTest::Shown()->OkClick();
            else
                FeedFormTest::Shown()->CancelClick();
        }
    }
    // UnMix on that feed of the set, in the ration window or the set's list.
    void UnmixFeed(int16_t set, int row) {
        if (set == 0) {
            UnmixRow(*g::Forms.Find(winkey::kRation), RationGrid(), row);
        } else {
            CopyFeedForm& list = Open(set);
            UnmixRow(list, list.vsgCopyFeed, row);
        }
    }
    // The set saved (the session into Herd.ssn, a feedbank into GrainsE.fdb): the file's path.
    std::string SaveTheSet(int16_t set) {
        if (set == 0) {
            SaveSessionAs();
            return File("Herd.ssn");
        }
        SaveGrainsAs(set, "GrainsE.fdb");
        return File("GrainsE.fdb");
    }
    std::vector<std::string> FileNamesOf(int16_t set, const std::string& path) {
        return set == 0 ? FileRationNames(path) : FileFeedNames(path);
    }
    // The tables ask before a feed that stands for an ingredient mix is edited; OK goes on.
    static std::string MixQuestion() { return g::Forms.Find<TablesForm>(winkey::kTables)->Messages(17).Msg; }
    // Ration feed `feed` bears the name, as a file that holds such a pair gives it, stored and shown.
    void GiveRationFeedTheName(int feed, const std::string& name) {
        g::RationBank.Feeds(feed).Name = name;
        MarkIngredientMixFeeds(g::RationBank);
        SaveFeedBank(g::RationBank);
        g::Forms.Find<RationForm>(winkey::kRation)->PassCmd("refresh");
    }
    // The refusal of a paste or drop that would give the list two feeds of that name, one of them a
    // mix's.
    static std::string PasteRefusal(const std::string& name, const std::string& kind) {
        return "The feed " + name + " cannot go into this " + kind +
               ": another feed of its name would stand beside it there, and one of the two stands for an "
               "ingredient mix, which is tied to its feed by its name alone. Nothing was changed; rename one "
               "of the two feeds first.";
    }
};

// ---------------------------------------------------------------------------------------------------
// A plain feed renamed to a mix's name is refused in every window: the mix stays with the feed it
// stands for, in memory, the file and the file reopened

class APlainFeedGivenAMixsName : public RenameInAWindow, public ::testing::WithParamInterface<Renamer> {
protected:
    // The set the case renames in: the ration, whose lines 1 and 2 are mixed as "Blend" (9 lines,
    // the trace mineral premix a plain feed at the end), or for the list window Grains (its feed 3
    // the premix, 1 the plain corn silage).
    struct Scene {
        int16_t set = 0;
        int mixRow = 0, plainRow = 0;
        std::string mix, kind;
        std::vector<std::string> names, unmixed;
    };
    Scene SetTheScene(Renamer window) {
        if (window == Renamer::ListWindow) {
            const int16_t k = OpenGrains();
            return {k,
                    kPremixRow,
                    1,
                    "Premix",
                    "feedbank",
                    TrimmedNames(g::Feedbanks(k)),
                    {"Limestone", "Soybean  meal 48"}};
        }
        MixRationRowsAs({1, 2}, "Blend");
        return {0,
                1,
                9,
                "Blend",
                "ration",
                NamesMixed(kCowRationNames, 1, 2, "Blend"),
                {kCowRationNames[0], kCowRationNames[1]}};
    }
};

TEST_P(APlainFeedGivenAMixsName, IsRefusedAndTheMixStaysWithItsLineInTheFileAndUnmixes) {
    const Renamer window = GetParam();
    Scene scene = SetTheScene(window);
    if (HasFatalFailure()) return;
    FeedBank& set = SetAt(scene.set);
    ShowFeed(window, scene.set, scene.plainRow);

    // The mix's name in other letters, with blanks around it.
    std::string typed = " " + scene.mix + " ";
    for (char& ch : typed) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Rename(window, scene.plainRow, typed)) << "the editor stays open";
    const NameCell cell = NameCellOf(window, scene.plainRow);
    EXPECT_TRUE(cell.grid.IsEditing());
    EXPECT_EQ(TakePrompts(),
              std::vector<std::string>{"A feed named " + scene.mix + " is already in this " + scene.kind +
                                       ". An ingredient mix is tied to its feed by its name "
                                       "alone, so a feed that stands for one must be the only "
                                       "feed of its name in its list. Please choose another "
                                       "name."})
        << "one message that says why";
    cell.grid.CancelEdit();
    LetGo(window, true);
    EXPECT_TRUE(TakePrompts().empty());

    EXPECT_EQ(TrimmedNames(set), scene.names) << "nothing renamed";
    EXPECT_EQ(MixesOf(set), std::vector<std::string>{scene.mix});
    EXPECT_EQ(StoredMixesOf(set), std::vector<std::string>{scene.mix});
    EXPECT_EQ(set.Feeds(scene.plainRow).IsIngredientMix, kNo);

    // The file holds the mix with its line.
    const std::string path = SaveTheSet(scene.set);
    EXPECT_EQ(FileNamesOf(scene.set, path), scene.names);
    EXPECT_EQ(AllFileMixNames(path), std::vector<std::string>{scene.mix});

    // UnMix on the plain feed does nothing; on the mix's line it gives back its feeds.
    UnmixFeed(scene.set, scene.plainRow);
    EXPECT_EQ(TrimmedNames(set), scene.names);
    UnmixFeed(scene.set, scene.mixRow);
    std::vector<std::string> unmixed = scene.names;
    unmixed.erase(unmixed.begin() + scene.mixRow - 1);
    unmixed.insert(unmixed.begin() + scene.mixRow - 1, scene.unmixed.begin(), scene.unmixed.end());
    EXPECT_EQ(TrimmedNames(set), unmixed);
    EXPECT_TRUE(MixesOf(set).empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, APlainFeedGivenAMixsName,
                         ::testing::Values(Renamer::RationWindow, Renamer::FeedTables, Renamer::FeedWindow,
                                           Renamer::ListWindow),
                         [](const auto& info) { return RenamerName(info.param); });

// The corn silage of the document tests' Session.ssn ration, or of Grains, renamed "Premix" in the
// feed tables: refused, so that the file saved and opened again still gives the mix to the premix
// line alone. UnMix on the corn silage then does nothing; on the premix it gives back the mix's feeds.
struct ReopenCase {
    const char* name;
    bool feedbank;  // Grains, else the session's ration
};

void PrintTo(const ReopenCase& c, std::ostream* os) {
    *os << c.name;
}

class APlainFeedRenamedThenReopened : public RenameInAWindow,
                                      public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(APlainFeedRenamedThenReopened, KeepsTheMixOnItsOwnLine) {
    const ReopenCase& c = GetParam();
    int16_t set = 0;
    int premixRow = 3;
    std::string kind = "ration";
    if (c.feedbank) {
        set = OpenGrains();
        kind = "feedbank";
    } else {
        ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "Session.ssn");
        DoCommand(cmdkey::kOpenSession, -1);
        ASSERT_EQ(g::CurrentSession.Name, "Session");
    }
    const std::vector<std::string> names = TrimmedNames(SetAt(set));
    ASSERT_EQ(names.front(), "Corn silage");
    ASSERT_EQ(names[size_t(premixRow - 1)], "Premix");
    ShowFeed(Renamer::FeedTables, set, 1);

    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Rename(Renamer::FeedTables, 1, "Premix"));
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{"A feed named Premix is already in this " + kind +
                                                      ". An ingredient mix is tied to its feed by its name "
                                                      "alone, so a feed that stands for one must be the only "
                                                      "feed of its name in its list. Please choose another "
                                                      "name."});
    g::Forms.Find<TablesForm>(winkey::kTables)->vsgTab[1].CancelEdit();
    LetGo(Renamer::FeedTables, true);
    ASSERT_EQ(TrimmedNames(SetAt(set)), names);

    // Saved, and the file opened again.
    const std::string path = SaveTheSet(set);
    EXPECT_EQ(AllFileMixNames(path), std::vector<std::string>{"Premix"});
    int16_t again = 0;
    if (c.feedbank) {
        const std::string copy = File("GrainsF.fdb");
        std::filesystem::copy_file(path, copy);
        ui.AnswerText(copy);
        // Its feeds against the library's, as at the first opening: each keeps its own values.
        ui.AnswerMsgBox(ui::AnswerNo);
        ui.AnswerMsgBox(ui::AnswerYes);
        DoCommand(cmdkey::kOpenFeedbank, -1);
        again = static_cast<int16_t>(g::Feedbanks.UBound());
        ASSERT_NE(again, set);
    } else {
        ui.AnswerText(path);
        DoCommand(cmdkey::kOpenSession, -1);
        ASSERT_EQ(g::CurrentSession.Name, "Herd");
    }
    FeedBank& reopened = SetAt(again);
    ASSERT_EQ(TrimmedNames(reopened), names);
    const FeedValues corn = reopened.Values(1);
    UnmixFeed(again, 1);
    EXPECT_EQ(TrimmedNames(SetAt(again)), names) << "UnMix on the plain corn silage does nothing";
    EXPECT_FLOAT_EQ(SetAt(again).Values(1).CP, corn.CP);
    EXPECT_EQ(MixesOf(SetAt(again)), std::vector<std::string>{"Premix"});
    UnmixFeed(again, premixRow);
    std::vector<std::string> unmixed = names;
    unmixed.pop_back();
    unmixed.insert(unmixed.end(), {"Limestone", "Soybean  meal 48"});
    EXPECT_EQ(TrimmedNames(SetAt(again)), unmixed) << "the premix line stood for its mix";
}

const ReopenCase kReopenCases[] = {{"SessionRation", false}, {"Feedbank", true}};

INSTANTIATE_TEST_SUITE_P(Cases, APlainFeedRenamedThenReopened, ::testing::ValuesIn(kReopenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mix Ingredients on the lactating cow's limestone and trace mineral premix, named as the plain line
// 4: refused at OK with one message, the window stays; Cancel mixes nothing, and the session saved and
// opened again keeps the plain corn grain, which UnMix leaves as it is.
TEST_F(RenameInAWindow, MixIngredientsNamedAsAnotherLineIsRefused) {
    const FeedBank ration = g::RationBank;
    ChooseRowsIn(*g::Forms.Find(winkey::kRation), RationGrid(), {9, 10});
    DoCommand(cmdkey::kIngMix, -1);
    auto* dialog = g::Forms.Find<DialogForm>(winkey::kDialog);
    ASSERT_NE(dialog, nullptr);
    const std::string name = "corn grain, ground ";
    ASSERT_TRUE(dialog->vsgDialog[0].EditCell(IngredientMixView::kNameRow, 0, &name));
    ASSERT_TRUE(dialog->vsgDialog[0].CommitEdit());
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog->ButtonClick(DialogClick::OK);
    EXPECT_EQ(TakePrompts(),
              std::vector<std::string>{"A feed named Corn grain, ground is already in this ration. "
                                       "An ingredient mix is tied to its feed by its name alone, "
                                       "so a feed that stands for one must be the only feed of "
                                       "its name in its list. Please choose another name."});
    ASSERT_EQ(g::Forms.Find<DialogForm>(winkey::kDialog), dialog) << "the window stays";
    EXPECT_EQ(dialog->vsgDialog[0].Tag(), "ingmix");
    EXPECT_EQ(TrimmedNames(g::RationBank), kCowRationNames);
    EXPECT_TRUE(g::IngMixBanks.Empty());

    // The lines being mixed may bear the name: only the others count.
    const std::string own = "Limestone";
    ASSERT_TRUE(dialog->vsgDialog[0].EditCell(IngredientMixView::kNameRow, 0, &own));
    ASSERT_TRUE(dialog->vsgDialog[0].CommitEdit());
    dialog->ButtonClick(DialogClick::OK);
    EXPECT_TRUE(TakePrompts().empty());
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Limestone"});

    const std::string path = SaveTheSet(0);
    ui.AnswerText(path);
    DoCommand(cmdkey::kOpenSession, -1);
    const std::vector<std::string> names = NamesMixed(kCowRationNames, 9, 10, "Limestone");
    ASSERT_EQ(TrimmedNames(g::RationBank), names);
    UnmixFeed(0, 4);
    EXPECT_EQ(TrimmedNames(g::RationBank), names) << "UnMix on the plain corn grain does nothing";
    EXPECT_FLOAT_EQ(g::RationBank.Values(4).CP, ration.Values(4).CP);
    UnmixFeed(0, 9);
    EXPECT_EQ(TrimmedNames(g::RationBank), kCowRationNames);
}

// A feed that stands for a mix renamed to the name of a plain feed of its list: refused in the same
// words, nothing renamed.
TEST_F(RenameInAWindow, AMixLineGivenAPlainFeedsNameIsRefused) {
    MixRationRowsAs({1, 2}, "Blend");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Rename(Renamer::RationWindow, 1, "limestone"));
    EXPECT_EQ(TakePrompts(),
              std::vector<std::string>{"A feed named Limestone is already in this ration. An "
                                       "ingredient mix is tied to its feed by its name alone, so "
                                       "a feed that stands for one must be the only feed of its "
                                       "name in its list. Please choose another name."});
    RationGrid().CancelEdit();
    EXPECT_EQ(TrimmedNames(g::RationBank), NamesMixed(kCowRationNames, 1, 2, "Blend"));
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Blend"});
}

// ---------------------------------------------------------------------------------------------------
// A feed that stands for a mix, renamed to the name of another mix of its list: refused, nothing
// renamed; renamed to a free name in the ration window: its mix follows

class AMixLineGivenAnotherMixsName : public RenameInAWindow, public ::testing::WithParamInterface<Renamer> {};

TEST_P(AMixLineGivenAnotherMixsName, IsRefusedWithAMessageAndNothingIsRenamed) {
    const Renamer window = GetParam();
    // The ration's lines 1 and 2 mixed as "Blend", then 2 and 3 as "Blend2"; in Grains (the list
    // window) its corn silage and soybean meal mixed as "Blend" beside its premix.
    int16_t set = 0;
    int renamed = 2;
    std::string taken = "Blend", own = "Blend2", kind = "ration";
    if (window == Renamer::ListWindow) {
        set = OpenGrains();
        CopyFeedForm& list = Open(set);
        MixRowsAs(list, list.vsgCopyFeed, {1, 2}, "Blend");
        renamed = 1, taken = "Premix", own = "Blend", kind = "feedbank";
    } else {
        MixRationRowsAs({1, 2}, "Blend");
        MixRationRowsAs({2, 3}, "Blend2");
    }
    if (HasFatalFailure()) return;
    FeedBank& shown = SetAt(set);
    const std::vector<std::string> names = TrimmedNames(shown);
    const std::vector<std::string> mixes = MixesOf(shown);
    ASSERT_EQ(mixes.size(), 2u);
    ShowFeed(window, set, renamed);

    // The other mix's name in other letters, with blanks around it.
    std::string typed = " " + taken + " ";
    for (char& ch : typed) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (window == Renamer::FeedTables) ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(Rename(window, renamed, typed)) << "the editor stays open";
    const NameCell cell = NameCellOf(window, renamed);
    EXPECT_TRUE(cell.grid.IsEditing());
    EXPECT_EQ(cell.grid.EditText(), typed);
    std::vector<std::string> expected = {
        "An ingredient mix named " + taken + " is already in this " + kind +
        ". This feed stands for an ingredient mix too, so give it another name."};
    if (window == Renamer::FeedTables) expected.insert(expected.begin(), MixQuestion());
    EXPECT_EQ(TakePrompts(), expected) << "one message";
    cell.grid.CancelEdit();
    LetGo(window, true);

    EXPECT_EQ(TrimmedNames(shown), names);
    EXPECT_EQ(MixesOf(shown), mixes);
    EXPECT_EQ(StoredMixesOf(shown), mixes);
    const std::string path = SaveTheSet(set);
    EXPECT_EQ(FileNamesOf(set, path), names);
    EXPECT_EQ(AllFileMixNames(path).size(), 2u) << "both mixes, each of its own name";
    // UnMix of the refused feed still finds its own mix.
    UnmixFeed(set, renamed);
    EXPECT_EQ(MixesOf(shown).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Windows, AMixLineGivenAnotherMixsName,
                         ::testing::Values(Renamer::RationWindow, Renamer::FeedTables, Renamer::FeedWindow,
                                           Renamer::ListWindow),
                         [](const auto& info) { return RenamerName(info.param); });

// The ration window's rename of a feed that stands for a mix: the mix follows, in memory, the
// working database and the file, and UnMix finds it.
TEST_F(RenameInAWindow, AMixLineRenamedInTheRationWindowTakesItsMixAlong) {
    MixRationRowsAs({1, 2}, "Blend");
    ui.Log.clear();
    ASSERT_TRUE(Rename(Renamer::RationWindow, 1, "Blend B"));
    EXPECT_TRUE(TakePrompts().empty());
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Blend B"});
    EXPECT_EQ(StoredMixesOf(g::RationBank), std::vector<std::string>{"Blend B"});
    const std::string path = SaveTheSet(0);
    EXPECT_EQ(FileRationNames(path).front(), "Blend B");
    EXPECT_EQ(AllFileMixNames(path), std::vector<std::string>{"Blend B"});
    UnmixFeed(0, 1);
    EXPECT_EQ(TrimmedNames(g::RationBank), kCowRationNames);
}

// A plain feed that bears a mix's name, as a file written before such names were refused may hold
// one, deleted (in the ration window, or in the feed tables and kept with OK) takes no mix with it:
// the mix stays with its line, in the file too, and unmixes.
class APlainFeedOfAMixsNameDeleted : public RenameInAWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(APlainFeedOfAMixsNameDeleted, LeavesTheMixWithItsLine) {
    const bool inTables = GetParam();
    MixRationRowsAs({1, 2}, "Blend");
    GiveRationFeedTheName(9, "Blend");
    ui.Log.clear();
    if (inTables) {
        TablesForm& tables = ShowFeedTablesOn(0);
        ChooseRows(tables.vsgTab[1], {9});
        ActiveIn(tables, tables.vsgTab[1]);
        g::frmMain.ToolbarClick("delete", 0, 0);
        tables.ButtonClick(0);
    } else {
        auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
        ChooseRows(RationGrid(), {9});
        ActiveIn(ration, RationGrid());
        g::frmMain.ToolbarClick("delete", 0, 0);
    }
    EXPECT_TRUE(TakePrompts().empty());
    std::vector<std::string> names = NamesMixed(kCowRationNames, 1, 2, "Blend");
    names.pop_back();
    ASSERT_EQ(TrimmedNames(g::RationBank), names);
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Blend"});
    EXPECT_EQ(StoredMixesOf(g::RationBank), std::vector<std::string>{"Blend"});
    const std::string path = SaveTheSet(0);
    EXPECT_EQ(AllFileMixNames(path), std::vector<std::string>{"Blend"});
    UnmixFeed(0, 1);
    std::vector<std::string> unmixed = kCowRationNames;
    unmixed.pop_back();
    EXPECT_EQ(TrimmedNames(g::RationBank), unmixed);
    EXPECT_TRUE(MixesOf(g::RationBank).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, APlainFeedOfAMixsNameDeleted, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "InTheTables" : "InTheRation");
});

// A plain feed that bears a mix's name (as a file may hold one), dragged with the mix's line into a
// new feedbank: refused, as the two would stand side by side there, and nothing moves. The mix's line
// alone brings its one mix; deleted there in the feed tables, their No brings that one mix back,
// stored, its feeds each a feed of their own.
TEST_F(RenameInAWindow, APlainFeedOfAMixsNameDraggedWithTheMixLineIsRefused) {
    MixRationRowsAs({1, 2}, "Blend");
    GiveRationFeedTheName(9, "Blend");
    ui.AnswerText("Bank1");
    DoCommand(cmdkey::kNewFeedbank, -1);
    const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
    ASSERT_EQ(g::Feedbanks(k).Name, "Bank1");
    const int mixesBefore = g::IngMixBanks.Count();
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    ChooseRowsIn(*g::Forms.Find(winkey::kRation), RationGrid(), {1, 9});
    ASSERT_NE(RationGrid().OLEDrag(), 0);
    Open(k).vsgCopyFeed.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{PasteRefusal("Blend", "feedbank")});
    EXPECT_EQ(g::Feedbanks(k).NumberFeeds, 0) << "nothing dropped";
    EXPECT_EQ(g::IngMixBanks.Count(), mixesBefore) << "no mix copied";

    DropRationFeeds(k, {1});
    ASSERT_EQ(TrimmedNames(g::Feedbanks(k)), (std::vector<std::string>{"Blend"}));
    EXPECT_EQ(MixesOf(g::Feedbanks(k)), std::vector<std::string>{"Blend"}) << "one mix, for the mix's line";
    EXPECT_EQ(g::Feedbanks(k).Feeds(1).IsIngredientMix, kYes);

    TablesForm& tables = ShowFeedTablesOn(k);
    ChooseRows(tables.vsgTab[1], {1});
    Key(tables.vsgTab[1], KeyCodeDelete);
    ASSERT_EQ(g::Feedbanks(k).NumberFeeds, 0);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(cmdkey::kReports, -1);
    EXPECT_EQ(TakePrompts().size(), 1u) << "the tables' question";
    EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), (std::vector<std::string>{"Blend"}));
    EXPECT_EQ(MixesOf(g::Feedbanks(k)), std::vector<std::string>{"Blend"});
    EXPECT_EQ(StoredMixesOf(g::Feedbanks(k)), std::vector<std::string>{"Blend"});
    std::set<int32_t> identities;
    size_t feeds = 0;
    for (const FeedBank* set : {&g::RationBank, &g::Feedbanks(k)})
        for (int i = 1; i <= set->NumberFeeds; ++i, ++feeds) identities.insert(set->Feeds(i).Identity);
    for (const FeedBank& mix : g::IngMixBanks)
        for (int i = 1; i <= mix.NumberFeeds; ++i, ++feeds) identities.insert(mix.Feeds(i).Identity);
    EXPECT_EQ(identities.size(), feeds) << "no two feeds share an identity";
}

// A put-back that would give the list two ingredient mixes of one name: the feed renamed in the
// feed tables, then a feed dropped into the ration brings a mix of the feed's old name; the tables'
// Cancel leaves the renamed feed and its mix as they are, says so, and each mix keeps its own line.
TEST_F(RenameInAWindow, APutBackThatWouldDoubleAMixNameLeavesTheNameAndItsMix) {
    MixRationRowsAs({1, 2}, "Premix");
    // Grains' premix differs from the ration's feed of its name: each keeps its own values.
    ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerMsgBox(ui::AnswerYes);
    const int16_t k = OpenGrains();
    ShowFeed(Renamer::FeedTables, 0, 1);
    ui.AnswerMsgBox(ui::AnswerOK);
    ASSERT_TRUE(Rename(Renamer::FeedTables, 1, "Other"));
    ASSERT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Other"});

    // Grains' premix dragged into the ration, after its last feed.
    CopyFeedForm& list = Open(k);
    ChooseRowsIn(list, list.vsgCopyFeed, {kPremixRow});
    ASSERT_NE(list.vsgCopyFeed.OLEDrag(), 0);
    const int had = g::RationBank.NumberFeeds;
    RationGrid().UserDragDrop(MouseLeft, 0, 0, 0, had + 1, 0, DropEffectCopy);
    ASSERT_EQ(g::RationBank.NumberFeeds, had + 1);
    ASSERT_EQ(MixesOf(g::RationBank), (std::vector<std::string>{"Other", "Premix"}));
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerOK);
    LetGo(Renamer::FeedTables, false);
    EXPECT_EQ(TakePrompts(),
              std::vector<std::string>{KeptMessage({KeptName("Other", "ration Herd", "Premix")})});
    EXPECT_EQ(TrimmedNames(g::RationBank).front(), "Other") << "the name stays with its mix";
    EXPECT_EQ(TrimmedNames(g::RationBank).back(), "Premix");
    EXPECT_EQ(MixesOf(g::RationBank), (std::vector<std::string>{"Other", "Premix"}));
    EXPECT_EQ(StoredMixesOf(g::RationBank).front(), "Other");
    const std::string path = SaveTheSet(0);
    EXPECT_EQ(AllFileMixNames(path), (std::vector<std::string>{"Other", "Premix"}));
    // Each line unmixes into its own mix's feeds.
    UnmixFeed(0, had + 1);
    UnmixFeed(0, 1);
    EXPECT_TRUE(MixesOf(g::RationBank).empty());
    const std::vector<std::string> names = TrimmedNames(g::RationBank);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2),
              (std::vector<std::string>{kCowRationNames[0], kCowRationNames[1]}));
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"Limestone", "Soybean  meal 48"}));
}

// A feed that stands for a mix dropped into the ration beside a plain feed of its name is refused, with
// one message that says why: the plain feed keeps its own values and takes no mix, and the ration
// gets no copy of the mix.
TEST_F(RenameInAWindow, AMixDroppedBesideAPlainFeedOfItsNameIsRefused) {
    const int16_t k = OpenGrains();
    ASSERT_TRUE(Rename(Renamer::RationWindow, 1, "Premix"));
    const FeedBank ration = g::RationBank;
    const int mixesBefore = g::IngMixBanks.Count();
    CopyFeedForm& list = Open(k);
    ChooseRowsIn(list, list.vsgCopyFeed, {kPremixRow});
    ASSERT_NE(list.vsgCopyFeed.OLEDrag(), 0);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    RationGrid().UserDragDrop(MouseLeft, 0, 0, 0, ration.NumberFeeds + 1, 0, DropEffectCopy);

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{PasteRefusal("Premix", "ration")});
    EXPECT_EQ(TrimmedNames(g::RationBank), TrimmedNames(ration));
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).CP, ration.Values(1).CP);
    EXPECT_EQ(g::RationBank.Feeds(1).IsIngredientMix, kNo);
    EXPECT_EQ(g::IngMixBanks.Count(), mixesBefore);
    EXPECT_TRUE(MixesOf(g::RationBank).empty());
}

// ---------------------------------------------------------------------------------------------------
// A put-back that cannot give a line its name back keeps it, and says so: the ration's Blend line
// renamed Blend2 (or its corn grain renamed Corn 2) in the tables or the feed window, then another
// window gives the old name to another line; the window's Cancel, or No at its question, leaves the
// new name, with one box that says which line kept which name and why. Each mix stays with its own
// line, in memory, the working database and the session's file, and unmixes.

enum class NameTaker {
    // A Blend line of a feedbank dragged into the ration: a second mix named Blend.
    MixLineDropped,
    // The ration window renames the plain trace mineral premix Blend.
    PlainLineRenamed,
    // The ration window renames the Blend line "Corn grain, ground", the corn grain's old name.
    MixLineRenamed,
};

struct KeptNameCase {
    const char* name;
    Renamer window;  // the feed tables or the feed window
    NameTaker taker;
    bool closeNo;  // No at the window's question (View > Animal), else its Cancel
};

void PrintTo(const KeptNameCase& c, std::ostream* os) {
    *os << c.name;
}

class ANameAPutBackCannotGiveBack : public RenameInAWindow,
                                    public ::testing::WithParamInterface<KeptNameCase> {};

TEST_P(ANameAPutBackCannotGiveBack, StaysAndTheWindowSaysWhy) {
    const KeptNameCase& c = GetParam();
    MixRationRowsAs({1, 2}, "Blend");
    int16_t bank = 0;
    if (c.taker == NameTaker::MixLineDropped) {
        // Bank1's grass hay and corn grain mixed there, the line then named Blend in Bank1's list
        // (Mix Ingredients takes no name another list's mix bears; a rename looks at its own list).
        ui.AnswerText("Bank1");
        DoCommand(cmdkey::kNewFeedbank, -1);
        bank = static_cast<int16_t>(g::Feedbanks.UBound());
        DropRationFeeds(bank, {2, 3});
        CopyFeedForm& list = Open(bank);
        MixRowsAs(list, list.vsgCopyFeed, {1, 2}, "Blend B");
        ASSERT_TRUE(Type(Open(bank).vsgCopyFeed, 1, 1, "Blend"));
        ASSERT_EQ(MixesOf(g::Feedbanks(bank)), std::vector<std::string>{"Blend"});
    }
    if (HasFatalFailure()) return;
    // The line the window renames, its name before and after.
    const bool mixLine = c.taker != NameTaker::MixLineRenamed;
    const int row = mixLine ? 1 : 3;
    const std::string was = mixLine ? "Blend" : "Corn grain, ground", mine = mixLine ? "Blend2" : "Corn 2";
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(row).Name), was);
    ShowFeed(c.window, 0, row);
    if (c.window == Renamer::FeedTables && mixLine) ui.AnswerMsgBox(ui::AnswerOK);
    ASSERT_TRUE(Rename(c.window, row, mine));

    std::vector<std::string> names = NamesMixed(kCowRationNames, 1, 2, "Blend");
    std::vector<std::string> mixes = {"Blend"};
    names[size_t(row - 1)] = mine;
    switch (c.taker) {
        case NameTaker::MixLineDropped: {
            CopyFeedForm& list = Open(bank);
            ChooseRowsIn(list, list.vsgCopyFeed, {1});
            ASSERT_NE(list.vsgCopyFeed.OLEDrag(), 0);
            const int had = g::RationBank.NumberFeeds;
            RationGrid().UserDragDrop(MouseLeft, 0, 0, 0, had + 1, 0, DropEffectCopy);
            ASSERT_EQ(g::RationBank.NumberFeeds, had + 1);
            names.push_back("Blend");
            mixes = {"Blend2", "Blend"};
            break;
        }
        case NameTaker::PlainLineRenamed:
            ASSERT_TRUE(Rename(Renamer::RationWindow, 9, "Blend"));
            names[8] = "Blend";
            mixes = {"Blend2"};
            break;
        case NameTaker::MixLineRenamed:
            ASSERT_TRUE(Rename(Renamer::RationWindow, 1, was));
            names[0] = was;
            mixes = {was};
            break;
    }
    ASSERT_EQ(TrimmedNames(g::RationBank), names);
    ui.Log.clear();

    const std::string question = c.window == Renamer::FeedTables
                                     ? g::Forms.Find<TablesForm>(winkey::kTables)->Messages(16).Msg
                                     : FeedWindowQuestion();
    if (c.closeNo) ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerMsgBox(ui::AnswerOK);
    if (c.closeNo)
        DoCommand(cmdkey::kAnimal, -1);
    else
        LetGo(c.window, false);
    std::vector<std::string> expected = {KeptMessage({KeptName(mine, "ration Herd", was)})};
    if (c.closeNo) expected.insert(expected.begin(), question);
    EXPECT_EQ(TakePrompts(), expected) << "one box, after the question";

    EXPECT_EQ(TrimmedNames(g::RationBank), names) << "the name stays";
    EXPECT_EQ(MixesOf(g::RationBank), mixes);
    // The ration's own mix as it is named now; a copy dropped in has no row of its own yet.
    EXPECT_EQ(StoredMixesOf(g::RationBank), std::vector<std::string>{mixes.front()});
    EXPECT_EQ(StoredNames(g::RationBank.ID), Names(g::RationBank));
    const std::string path = SaveTheSet(0);
    EXPECT_EQ(FileRationNames(path), names);
    EXPECT_EQ(AllFileMixNames(path), mixes);
    // The ration's own mix stays with its line: UnMix gives back the corn silage and the haylage.
    UnmixFeed(0, 1);
    const std::vector<std::string> unmixed = TrimmedNames(g::RationBank);
    EXPECT_EQ(std::vector<std::string>(unmixed.begin(), unmixed.begin() + 2),
              (std::vector<std::string>{kCowRationNames[0], kCowRationNames[1]}));
}

const KeptNameCase kKeptNameCases[] = {
    {"MixLineDroppedThenTheTablesCancel", Renamer::FeedTables, NameTaker::MixLineDropped, false},
    {"MixLineDroppedThenTheFeedWindowsNo", Renamer::FeedWindow, NameTaker::MixLineDropped, true},
    {"PlainLineRenamedThenTheTablesNo", Renamer::FeedTables, NameTaker::PlainLineRenamed, true},
    {"PlainLineRenamedThenTheFeedWindowsCancel", Renamer::FeedWindow, NameTaker::PlainLineRenamed, false},
    {"MixLineRenamedThenTheTablesCancel", Renamer::FeedTables, NameTaker::MixLineRenamed, false},
    {"MixLineRenamedThenTheFeedWindowsCancel", Renamer::FeedWindow, NameTaker::MixLineRenamed, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ANameAPutBackCannotGiveBack, ::testing::ValuesIn(kKeptNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// Rows a put-back keeps where they are, and says so

// The whole cottonseed cut in the ration window and pasted into Mix1 in the tables, a CP typed for
// it there, then renamed Renamed7 in Mix1's list, opened with the tables' button: No at the tables'
// question (View > Animal) puts the CP back and leaves the feed, renamed, in Mix1, and one box says
// so.
TEST_F(RenameInAWindow, APastedFeedRenamedElsewhereStaysWhereItWasPastedAndTheNoSaysSo) {
    const int16_t mix = NewMix("Mix1");
    DropRationFeeds(mix, {1, 2, 3});
    if (HasFatalFailure()) return;
    const std::vector<std::string> rationBefore = TrimmedNames(g::RationBank);
    ASSERT_EQ(rationBefore[5], "Whole cottonseed");
    const float cp = g::RationBank.Values(6).CP;
    TablesForm& tables = ShowFeedTablesOn(mix);
    Grid& table = tables.vsgTab[1];
    ChooseRowsIn(*g::Forms.Find(winkey::kRation), RationGrid(), {6});
    g::frmMain.ToolbarClick("cut", 0, 0);
    ChooseRowsIn(tables, table, {1});
    g::frmMain.ToolbarClick("paste", 0, 0);
    ASSERT_EQ(TrimBlanks(g::Feedbanks(mix).Feeds(1).Name), "Whole cottonseed");
    ASSERT_EQ(g::RationBank.NumberFeeds, 9) << "the cut took it from the ration";
    ASSERT_TRUE(Type(table, 1, CpColumnOf(table), "30"));
    tables.ButtonClick(2);
    CopyFeedForm* list = CopyFeedTest::Shown();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Type(list->vsgCopyFeed, 1, 1, "Renamed7"));
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerMsgBox(ui::AnswerOK);
    const std::string question = tables.Messages(16).Msg;
    DoCommand(cmdkey::kAnimal, -1);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{
                                 question, KeptMessage({KeptBecauseChangedSince("Renamed7", "mix Mix1")})}));

    const FeedBank& mix1 = g::Feedbanks(mix);
    ASSERT_EQ(TrimBlanks(mix1.Feeds(1).Name), "Renamed7");
    EXPECT_FLOAT_EQ(mix1.Values(1).CP, cp) << "its CP back";
    std::vector<std::string> ration = rationBefore;
    ration.erase(ration.begin() + 5);
    EXPECT_EQ(TrimmedNames(g::RationBank), ration);
    EXPECT_EQ(StoredNames(mix1.ID), Names(mix1));
    EXPECT_EQ(StoredNames(g::RationBank.ID), Names(g::RationBank));
    const std::string path = SaveTheSet(0);
    EXPECT_EQ(FileRationNames(path), ration);
    EXPECT_NE(MixesOfFile(path).find("Renamed7"), std::string::npos) << MixesOfFile(path);
}

// The ration's corn grain deleted in the tables, or cut in the ration window and pasted into Grains
// in the tables; then the ration window gives the ration's Blend line the corn grain's name. The
// tables' Cancel brings no second line of that name into the ration: a deleted corn grain stays out
// and a moved one stays in Grains, and one box says which and why.
struct KeptRowCase {
    const char* name;
    bool moved;  // cut and pasted into Grains in the tables, else deleted there
};

void PrintTo(const KeptRowCase& c, std::ostream* os) {
    *os << c.name;
}

class ARowAPutBackCannotBringBack : public RenameInAWindow,
                                    public ::testing::WithParamInterface<KeptRowCase> {};

TEST_P(ARowAPutBackCannotBringBack, StaysWhereItIsAndTheCancelSaysWhy) {
    const KeptRowCase& c = GetParam();
    MixRationRowsAs({1, 2}, "Blend");
    const int16_t k = c.moved ? OpenGrains() : int16_t{0};
    if (HasFatalFailure()) return;
    const std::string corn = "Corn grain, ground";
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(3).Name), corn);
    const std::vector<std::string> grains =
        c.moved ? TrimmedNames(g::Feedbanks(k)) : std::vector<std::string>{};
    TablesForm& tables = ShowFeedTablesOn(k);
    if (c.moved) {
        ChooseRowsIn(*g::Forms.Find(winkey::kRation), RationGrid(), {3});
        g::frmMain.ToolbarClick("cut", 0, 0);
        ChooseRowsIn(tables, tables.vsgTab[1], {1});
        g::frmMain.ToolbarClick("paste", 0, 0);
        ASSERT_EQ(TrimBlanks(g::Feedbanks(k).Feeds(1).Name), corn);
    } else {
        ChooseRowsIn(tables, tables.vsgTab[1], {3});
        g::frmMain.ToolbarClick("delete", 0, 0);
    }
    ASSERT_EQ(g::RationBank.NumberFeeds, 8);
    ASSERT_TRUE(Rename(Renamer::RationWindow, 1, corn));
    ui.Log.clear();

    const std::string note =
        c.moved
            ? corn +
                  " stays in the feedbank Grains, where it was pasted: another line of the ration Herd "
                  "bears its name now, and the name of an ingredient mix is borne by its own line alone."
            : corn +
                  " was not put back into the ration Herd: another line there bears its name now, and the "
                  "name of an ingredient mix is borne by its own line alone.";
    LetGoOf(tables, LetGo::CancelButton, KeptMessage({note}));
    if (HasFatalFailure()) return;

    std::vector<std::string> ration = NamesMixed(kCowRationNames, 1, 2, corn);
    ration.erase(ration.begin() + 2);
    EXPECT_EQ(TrimmedNames(g::RationBank), ration) << "one line of the name, the mix's own";
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{corn});
    EXPECT_EQ(StoredNames(g::RationBank.ID), Names(g::RationBank));
    EXPECT_EQ(TrimmedNames(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA")), ration);
    EXPECT_EQ(AllFileMixNames(File("Herd.ssn")), std::vector<std::string>{corn});
    if (c.moved) {
        std::vector<std::string> kept = grains;
        kept.insert(kept.begin(), corn);
        EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), kept) << "the corn grain stays where it was pasted";
        EXPECT_EQ(StoredNames(g::Feedbanks(k).ID), Names(g::Feedbanks(k)));
    }
}

const KeptRowCase kKeptRowCases[] = {
    {"DeletedInTheTables", false},
    {"MovedIntoGrainsInTheTables", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ARowAPutBackCannotBringBack, ::testing::ValuesIn(kKeptRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list that already holds a plain line of its mix line's name (as a file of an older version may):
// the plain line renamed in the tables or the feed window, then their Cancel. Putting the name back
// would set the pair side by side again, which no rename does: the new name stays, one box says so,
// and the mix stays with its own line.
class APairTheListHeld : public RenameInAWindow, public ::testing::WithParamInterface<Renamer> {};

TEST_P(APairTheListHeld, IsNotMadeAgainByACancelThatSaysSo) {
    const Renamer window = GetParam();
    MixRationRowsAs({1, 2}, "Blend");
    if (HasFatalFailure()) return;
    g::RationBank.Feeds(9).Name = "Blend";
    SaveFeedBank(g::RationBank);
    std::vector<std::string> names = TrimmedNames(g::RationBank);
    ShowFeed(window, 0, 9);
    ASSERT_TRUE(Rename(window, 9, "Hay"));
    ASSERT_EQ(TrimBlanks(g::RationBank.Feeds(9).Name), "Hay");
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerOK);
    LetGo(window, false);
    EXPECT_EQ(TakePrompts(),
              std::vector<std::string>{KeptMessage({KeptName("Hay", "ration Herd", "Blend")})});
    names[8] = "Hay";
    EXPECT_EQ(TrimmedNames(g::RationBank), names);
    EXPECT_EQ(StoredNames(g::RationBank.ID), Names(g::RationBank));
    EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Blend"});
    EXPECT_NE(IngredientMixOfFeed(g::RationBank, 1), 0) << "the mix stays with line 1";
    const std::string path = SaveTheSet(0);
    EXPECT_EQ(FileRationNames(path), names);
    EXPECT_EQ(AllFileMixNames(path), std::vector<std::string>{"Blend"});
}

INSTANTIATE_TEST_SUITE_P(Windows, APairTheListHeld,
                         ::testing::Values(Renamer::FeedTables, Renamer::FeedWindow),
                         [](const auto& info) { return RenamerName(info.param); });

}  // namespace
}  // namespace feedstest
