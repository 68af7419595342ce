// What the feed tables' No and Cancel put back, with the real forms, dispatcher, clipboard, writers
// and store: exactly what the tables changed (values typed, rows deleted, cut, pasted or dropped
// there, each feed with its ingredient mix), never an amount, a feed or a name that the ration
// window or the feedbank and mix window changed meanwhile; a delete or paste through the tables, by
// key, menu or toolbar, is an edit of the tables like a drop, and a move is one edit of the window
// where the paste is made.
#include <algorithm>
#include <string>
#include <vector>

#include "own_edits_test_support.h"

namespace feedstest {
namespace {

// ---------------------------------------------------------------------------------------------------
// What another window changed while the tables held a CP stays through the tables' No and Cancel

enum class Meanwhile { AmountTyped, LibraryFeedDroppedAndFed, MixFeedRenamedInItsList };

struct MeanwhileCase {
    const char* name;
    Meanwhile meanwhile;
    bool onMix;  // the tables' CP is of the session mix MixZ's feed, else of the ration's
    LetGo how;
};

void PrintTo(const MeanwhileCase& c, std::ostream* os) {
    *os << c.name;
}

class AnotherWindowsChangeWhileTheTablesWait : public TablesOwnEditsTest,
                                               public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(AnotherWindowsChangeWhileTheTablesWait, StaysThroughTheirNoAndCancelInMemoryAndTheFile) {
    const MeanwhileCase& c = GetParam();
    int16_t set = 0;
    if (c.onMix) {
        set = NewMix("MixZ");
        DropTwoRationFeeds(set);
    }
    TablesForm& tables = ShowFeedTablesOn(set);
    const float cpBefore = TypeCp(tables, set, "22");
    const std::string path = File("Herd.ssn");

    // The other window's change, kept at once.
    std::function<void()> check;
    switch (c.meanwhile) {
        case Meanwhile::AmountTyped: {
            const float was = g::RationBank.Values(1).WeightFed;
            ASSERT_TRUE(Type(RationGrid(), 1, kRationAmountCol, "35"));
            const float amount = g::RationBank.Values(1).WeightFed;
            ASSERT_NE(amount, was);
            check = [&, amount] {
                EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, amount);
                EXPECT_FLOAT_EQ(SavedFeeds(path, "[Ration]", "RA").Values(1).WeightFed, amount);
                EXPECT_EQ(RationGrid().TextMatrix(1, kRationAmountCol), "35.000")
                    << "the ration window shows it";
            };
            break;
        }
        case Meanwhile::LibraryFeedDroppedAndFed: {
            // From a library's table, the tables' own edit still waiting.
            int16_t library = 1;
            while (library < g::Feedbanks.UBound() &&
                   (g::Feedbanks(library).Custom == kYes || g::Feedbanks(library).NumberFeeds < 2))
                ++library;
            ASSERT_GE(g::Feedbanks(library).NumberFeeds, 2);
            tables.ComboClick(ItemOf(tables, library));
            Grid& table = tables.vsgTab[1];
            ChooseRows(table, {2});
            table.SelChange();
            ASSERT_NE(table.OLEDrag(), 0);
            const int had = g::RationBank.NumberFeeds;
            RationGrid().UserDragDrop(MouseLeft, 0, 0, 0, had + 1, 0, DropEffectCopy);
            ASSERT_EQ(g::RationBank.NumberFeeds, had + 1);
            const std::string name = g::RationBank.Feeds(had + 1).Name;
            ASSERT_TRUE(Type(RationGrid(), had + 1, kRationAmountCol, "2"));
            const float amount = g::RationBank.Values(had + 1).WeightFed;
            ASSERT_GT(amount, 0);
            check = [&, had, name, amount] {
                ASSERT_EQ(g::RationBank.NumberFeeds, had + 1);
                EXPECT_EQ(g::RationBank.Feeds(had + 1).Name, name);
                EXPECT_FLOAT_EQ(g::RationBank.Values(had + 1).WeightFed, amount);
                const FeedBank saved = SavedFeeds(path, "[Ration]", "RA");
                ASSERT_EQ(saved.NumberFeeds, had + 1);
                EXPECT_EQ(TrimBlanks(saved.Feeds(had + 1).Name), TrimBlanks(name));
                EXPECT_FLOAT_EQ(saved.Values(had + 1).WeightFed, amount);
            };
            break;
        }
        case Meanwhile::MixFeedRenamedInItsList: {
            CopyFeedForm& list = Open(set);
            ASSERT_TRUE(Type(list.vsgCopyFeed, 1, 1, "Renamed feed"));
            ASSERT_EQ(g::Feedbanks(set).Feeds(1).Name, "Renamed feed");
            check = [&] {
                EXPECT_EQ(g::Feedbanks(set).Feeds(1).Name, "Renamed feed");
                EXPECT_NE(MixesOfFile(path).find("Renamed feed"), std::string::npos) << MixesOfFile(path);
            };
            break;
        }
    }

    LetGoOf(tables, c.how);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(SetAt(set).Values(1).CP, cpBefore) << "the tables' own edit went back";
    if (c.onMix) {
        EXPECT_FLOAT_EQ(MixCpInFile(path, "MixZ"), cpBefore);
    } else {
        EXPECT_FLOAT_EQ(SavedFeeds(path, "[Ration]", "RA").Values(1).CP, cpBefore);
    }
    check();
}

const MeanwhileCase kMeanwhileCases[] = {
    {"AmountThenSaveAsNo", Meanwhile::AmountTyped, false, LetGo::SaveAsNo},
    {"AmountThenCloseNo", Meanwhile::AmountTyped, false, LetGo::CloseNo},
    {"AmountThenCancel", Meanwhile::AmountTyped, false, LetGo::CancelButton},
    {"AmountWhileAMixCpWaitsThenCancel", Meanwhile::AmountTyped, true, LetGo::CancelButton},
    {"LibraryFeedDroppedAndFedThenCancel", Meanwhile::LibraryFeedDroppedAndFed, false, LetGo::CancelButton},
    {"MixFeedRenamedThenSaveAsNo", Meanwhile::MixFeedRenamedInItsList, true, LetGo::SaveAsNo},
    {"MixFeedRenamedThenCancel", Meanwhile::MixFeedRenamedInItsList, true, LetGo::CancelButton},
};

INSTANTIATE_TEST_SUITE_P(Cases, AnotherWindowsChangeWhileTheTablesWait, ::testing::ValuesIn(kMeanwhileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// A feed deleted in the tables, then the ration window's own change, then the tables' Cancel or No:
// the deleted feed comes back and the ration window's change stays, in memory, the working
// database and the session's file

enum class RationWindowChange { AmountTyped, AmountLeftOpen, Renamed, Deleted };

struct DeleteThenCase {
    const char* name;
    RationWindowChange change;
    LetGo how;
};

void PrintTo(const DeleteThenCase& c, std::ostream* os) {
    *os << c.name;
}

class ADeleteInTheTablesThenTheRationWindow : public TablesOwnEditsTest,
                                              public ::testing::WithParamInterface<DeleteThenCase> {};

TEST_P(ADeleteInTheTablesThenTheRationWindow, PutsBackTheDeleteAndLeavesTheRationWindowsChange) {
    const DeleteThenCase& c = GetParam();
    const FeedBank before = g::RationBank;
    ASSERT_EQ(TrimmedNames(before)[4], "Soybean meal, 48% CP");
    TablesForm& tables = ShowFeedTablesOn(0);
    Grid& table = tables.vsgTab[1];
    ChooseRows(table, {5});
    ActiveIn(tables, table);
    g::frmMain.ToolbarClick("delete", 0, 0);
    ASSERT_EQ(g::RationBank.NumberFeeds, before.NumberFeeds - 1);
    ASSERT_TRUE(tables.ViewEdited());

    // What the ration window's change leaves: the names and amounts expected after the put-back.
    std::vector<std::string> names = TrimmedNames(before);
    std::vector<float> amounts = Amounts(before);
    const bool amountTyped =
        c.change == RationWindowChange::AmountTyped || c.change == RationWindowChange::AmountLeftOpen;
    switch (c.change) {
        case RationWindowChange::AmountTyped:
        case RationWindowChange::AmountLeftOpen: {
            Grid& ration = RationGrid();
            ration.Select(2, kRationAmountCol);
            const std::string typed = "33.25";
            ASSERT_TRUE(ration.EditCell(2, kRationAmountCol, &typed));
            if (c.change == RationWindowChange::AmountTyped) {
                ASSERT_TRUE(ration.CommitEdit());
            }
            break;
        }
        case RationWindowChange::Renamed:
            ASSERT_TRUE(Type(RationGrid(), 1, 1, "Maize silage"));
            names[0] = "Maize silage";
            break;
        case RationWindowChange::Deleted: {
            auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
            ChooseRows(RationGrid(), {8});  // limestone, row 9 before the tables' delete
            ActiveIn(ration, RationGrid());
            g::frmMain.ToolbarClick("delete", 0, 0);
            names.erase(names.begin() + 8);
            amounts.erase(amounts.begin() + 8);
            break;
        }
    }
    // The Cancel button, as the kit wires it, first takes what the other windows' editors hold.
    if (c.how == LetGo::CancelButton) {
        std::vector<const Grid*> own;
        for (const Grid* grid : tables.Grids()) own.push_back(grid);
        ASSERT_TRUE(Grid::TakeOpenEdits(own));
    }
    if (amountTyped) {
        ASSERT_FALSE(RationGrid().IsEditing());
        amounts[1] = g::RationBank.Values(2).WeightFed;  // the 33.25 kg typed, as the ration stores it
    }
    LetGoOf(tables, c.how);
    if (HasFatalFailure()) return;

    const FeedBank& now = g::RationBank;
    EXPECT_EQ(TrimmedNames(now), names) << "the soybean meal back, the ration window's change kept";
    EXPECT_EQ(Amounts(now), amounts);
    if (amountTyped) {
        EXPECT_NE(now.Values(2).WeightFed, before.Values(2).WeightFed) << "the amount typed stays";
    }
    EXPECT_EQ(StoredNames(now.ID), Names(now));
    EXPECT_EQ(Stored("WeightFed", now.ID), Amounts(now));
    const FeedBank saved = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    EXPECT_EQ(TrimmedNames(saved), names);
    for (int i = 1; i <= saved.NumberFeeds && i <= int(amounts.size()); ++i)
        EXPECT_NEAR(saved.Values(i).WeightFed, amounts[size_t(i - 1)], 1e-3) << i;
}

const DeleteThenCase kDeleteThenCases[] = {
    {"AmountTypedThenCancel", RationWindowChange::AmountTyped, LetGo::CancelButton},
    {"AmountLeftOpenThenCancel", RationWindowChange::AmountLeftOpen, LetGo::CancelButton},
    {"AmountTypedThenNoAtSaveAs", RationWindowChange::AmountTyped, LetGo::SaveAsNo},
    {"AmountTypedThenNoAtTheClose", RationWindowChange::AmountTyped, LetGo::CloseNo},
    {"RenamedThenCancel", RationWindowChange::Renamed, LetGo::CancelButton},
    {"RenamedThenNoAtSaveAs", RationWindowChange::Renamed, LetGo::SaveAsNo},
    {"DeletedThenCancel", RationWindowChange::Deleted, LetGo::CancelButton},
};

INSTANTIATE_TEST_SUITE_P(Cases, ADeleteInTheTablesThenTheRationWindow, ::testing::ValuesIn(kDeleteThenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// A delete, cut or paste through the tables is their edit: asked about, kept by Yes, put back by No
// and Cancel with the feed's ingredient mix, in memory, the working database and the file

enum class RowCommand { DeleteKey, ToolbarDelete, CutThenPasteInTheRation, PasteFromTheRation };

struct RowCommandCase {
    const char* name;
    RowCommand command;
    int row;    // of Grains: 1 corn silage, 2 soybean meal, 3 the premix (an ingredient mix)
    bool keep;  // the tables' OK, else their Cancel
};

void PrintTo(const RowCommandCase& c, std::ostream* os) {
    *os << c.name;
}

class ARowCommandInTheTables : public TablesOwnEditsTest,
                               public ::testing::WithParamInterface<RowCommandCase> {};

TEST_P(ARowCommandInTheTables, IsTheirEditAndComesBackWholeAfterCancel) {
    const RowCommandCase& c = GetParam();
    const int16_t k = OpenGrains();
    const FeedBank before = g::Feedbanks(k);
    const std::vector<std::string> mixesBefore = MixesOf(before);
    ASSERT_EQ(mixesBefore, std::vector<std::string>{"Premix"});
    ASSERT_EQ(StoredMixesOf(before), mixesBefore);
    const int rationBefore = g::RationBank.NumberFeeds;
    TablesForm& tables = ShowFeedTablesOn(k);
    Grid& table = tables.vsgTab[1];
    ASSERT_FALSE(tables.ViewEdited());

    std::vector<std::string> expected = TrimmedNames(before);
    switch (c.command) {
        case RowCommand::DeleteKey:
            ChooseRows(table, {c.row});
            Key(table, KeyCodeDelete);
            expected.erase(expected.begin() + (c.row - 1));
            break;
        case RowCommand::ToolbarDelete:
            ChooseRows(table, {c.row});
            ActiveIn(tables, table);
            g::frmMain.ToolbarClick("delete", 0, 0);
            expected.erase(expected.begin() + (c.row - 1));
            break;
        case RowCommand::CutThenPasteInTheRation: {
            ChooseRows(table, {c.row});
            ActiveIn(tables, table);
            g::frmMain.ToolbarClick("cut", 0, 0);
            auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
            RationGrid().Select(rationBefore, 1);
            ActiveIn(ration, RationGrid());
            g::frmMain.ToolbarClick("paste", 0, 0);
            ASSERT_EQ(g::RationBank.NumberFeeds, rationBefore + 1) << "the ration took the feed";
            expected.erase(expected.begin() + (c.row - 1));
            break;
        }
        case RowCommand::PasteFromTheRation: {
            auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
            ChooseRows(RationGrid(), {1});
            ActiveIn(ration, RationGrid());
            g::frmMain.ToolbarClick("copy", 0, 0);
            table.Select(c.row, 1);
            ActiveIn(tables, table);
            g::frmMain.ToolbarClick("paste", 0, 0);
            expected.insert(expected.begin() + (c.row - 1), TrimBlanks(g::RationBank.Feeds(1).Name));
            break;
        }
    }
    ASSERT_EQ(TrimmedNames(g::Feedbanks(k)), expected) << "the command changed Grains";
    // A move is an edit of the window where the paste is made: a cut in the tables pasted in the
    // ration window is the ration window's, which the tables neither ask about nor put back.
    const bool theirs = c.command != RowCommand::CutThenPasteInTheRation;
    EXPECT_EQ(tables.ViewEdited(), theirs) << "the tables count it as their edit";
    ui.Log.clear();

    tables.ButtonClick(c.keep ? 0 : 1);
    EXPECT_TRUE(TakePrompts().empty());
    const FeedBank& now = g::Feedbanks(k);
    // The working database holds what memory holds, whoever's edit it was.
    EXPECT_EQ(StoredNames(now.ID), Names(now));
    EXPECT_EQ(StoredMixesOf(now), MixesOf(now));
    EXPECT_EQ(StoredNames(g::RationBank.ID), Names(g::RationBank));
    if (c.keep || !theirs) {
        EXPECT_EQ(TrimmedNames(now), expected);
    } else {
        EXPECT_EQ(Names(now), Names(before)) << "the rows it took or brought put back";
        for (int i = 1; i <= now.NumberFeeds; ++i) {
            EXPECT_EQ(now.Feeds(i).IsIngredientMix, before.Feeds(i).IsIngredientMix) << i;
            EXPECT_FLOAT_EQ(now.Values(i).CP, before.Values(i).CP) << i;
        }
        EXPECT_EQ(MixesOf(now), mixesBefore) << "with the premix's ingredient mix";
        EXPECT_EQ(StoredMixesOf(now), mixesBefore) << "in the working database too";
        EXPECT_EQ(StoredNames(now.ID), Names(before));
    }
    if (c.command == RowCommand::CutThenPasteInTheRation) {
        ASSERT_EQ(g::RationBank.NumberFeeds, rationBefore + 1) << "the ration keeps what was pasted into it";
        EXPECT_EQ(TrimBlanks(g::RationBank.Feeds(rationBefore).Name),
                  TrimmedNames(before)[size_t(c.row - 1)]);
        EXPECT_EQ(MixesOf(now), std::vector<std::string>{}) << "the premix's ingredient mix went with it";
        EXPECT_EQ(StoredMixesOf(now), std::vector<std::string>{});
        EXPECT_EQ(MixesOf(g::RationBank), std::vector<std::string>{"Premix"});
    }

    // The feedbank's file as a save now writes it.
    ui.AnswerText(File("Grains.fdb"));
    g::frmMain.MenuClick(SaveFeedbankItem(k));
    EXPECT_TRUE(TakePrompts().empty());
    EXPECT_EQ(FileFeedNames(File("Grains.fdb")), c.keep || !theirs ? expected : TrimmedNames(before));
    const bool premixThere = (!c.keep && theirs) || c.command == RowCommand::PasteFromTheRation || c.row != 3;
    EXPECT_EQ(FileMixCount(File("Grains.fdb")), premixThere ? 1 : 0);
}

const RowCommandCase kRowCommandCases[] = {
    {"DeleteKeyThenCancel", RowCommand::DeleteKey, 2, false},
    {"DeleteKeyOnTheIngredientMixThenCancel", RowCommand::DeleteKey, 3, false},
    {"DeleteKeyOnTheIngredientMixThenOk", RowCommand::DeleteKey, 3, true},
    {"ToolbarDeleteThenCancel", RowCommand::ToolbarDelete, 1, false},
    {"ToolbarDeleteOnTheIngredientMixThenCancel", RowCommand::ToolbarDelete, 3, false},
    {"CutPastedInTheRationThenCancel", RowCommand::CutThenPasteInTheRation, 3, false},
    {"PasteFromTheRationThenCancel", RowCommand::PasteFromTheRation, 2, false},
    {"PasteFromTheRationThenOk", RowCommand::PasteFromTheRation, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ARowCommandInTheTables, ::testing::ValuesIn(kRowCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A feed of Grains cut in the tables and pasted in the ration window, then the tables' Cancel or No
// (with a CP typed there too, or nothing else): the move is the ration window's and stays, the CP
// goes back, and the working database holds what memory holds.
struct CutThenCase {
    const char* name;
    bool cpTyped;
    LetGo how;
};

void PrintTo(const CutThenCase& c, std::ostream* os) {
    *os << c.name;
}

class ACutInTheTablesPastedInTheRation : public TablesOwnEditsTest,
                                         public ::testing::WithParamInterface<CutThenCase> {};

TEST_P(ACutInTheTablesPastedInTheRation, LeavesTheWorkingDatabaseAsMemoryAfterTheirNoOrCancel) {
    const CutThenCase& c = GetParam();
    const int16_t k = OpenGrains();
    const std::vector<std::string> grainsBefore = TrimmedNames(g::Feedbanks(k));
    const float cpBefore = g::Feedbanks(k).Values(1).CP;
    TablesForm& tables = ShowFeedTablesOn(k);
    Grid& table = tables.vsgTab[1];
    if (c.cpTyped) TypeCp(tables, k, "22");
    ChooseRows(table, {2});
    ActiveIn(tables, table);
    g::frmMain.ToolbarClick("cut", 0, 0);
    const int n = g::RationBank.NumberFeeds;
    auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
    RationGrid().Select(n, 1);
    ActiveIn(ration, RationGrid());
    g::frmMain.ToolbarClick("paste", 0, 0);
    ASSERT_EQ(g::RationBank.NumberFeeds, n + 1);

    ui.Log.clear();
    if (c.how == LetGo::CancelButton) {
        tables.ButtonClick(1);
    } else {
        if (c.cpTyped) ui.AnswerMsgBox(ui::AnswerNo);
        DoCommand(cmdkey::kReports, -1);
    }
    EXPECT_EQ(TakePrompts().size(), c.cpTyped && c.how == LetGo::CloseNo ? 1u : 0u) << "the tables' question";
    const FeedBank& grains = g::Feedbanks(k);
    std::vector<std::string> expected = grainsBefore;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(TrimmedNames(grains), expected) << "the move stays";
    EXPECT_FLOAT_EQ(grains.Values(1).CP, cpBefore) << "the tables' CP went back";
    EXPECT_EQ(StoredNames(grains.ID), Names(grains));
    EXPECT_EQ(Stored("CP", grains.ID).front(), cpBefore);
    EXPECT_EQ(StoredMixesOf(grains), MixesOf(grains));
    EXPECT_EQ(StoredNames(g::RationBank.ID), Names(g::RationBank));
    ui.AnswerText(File("Grains.fdb"));
    g::frmMain.MenuClick(SaveFeedbankItem(k));
    EXPECT_EQ(FileFeedNames(File("Grains.fdb")), expected);
}

const CutThenCase kCutThenCases[] = {
    {"CpTypedThenCancel", true, LetGo::CancelButton},
    {"CpTypedThenNoAtTheClose", true, LetGo::CloseNo},
    {"NothingElseThenCancel", false, LetGo::CancelButton},
    {"NothingElseThenTheClose", false, LetGo::CloseNo},
};

INSTANTIATE_TEST_SUITE_P(Cases, ACutInTheTablesPastedInTheRation, ::testing::ValuesIn(kCutThenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A feed the tables brought in (a copy pasted there, or a feed cut in the ration window and pasted
// into Grains there) that another window changed since stays through their Cancel, where it is, with
// that change, in memory, the working database and the file; one left as it came goes.
struct BroughtCase {
    const char* name;
    bool moved;    // cut in the ration window and pasted into Grains' table, else a copy into the ration's
    bool changed;  // another window changed it since: its amount in the ration window, its name in Grains'
                   // list
};

void PrintTo(const BroughtCase& c, std::ostream* os) {
    *os << c.name;
}

class AFeedTheTablesBroughtIn : public TablesOwnEditsTest,
                                public ::testing::WithParamInterface<BroughtCase> {};

TEST_P(AFeedTheTablesBroughtIn, StaysThroughTheirCancelWhenAnotherWindowChangedIt) {
    const BroughtCase& c = GetParam();
    const int16_t k = c.moved ? OpenGrains() : int16_t{0};
    const std::vector<std::string> rationBefore = TrimmedNames(g::RationBank);
    const std::vector<std::string> grainsBefore =
        c.moved ? TrimmedNames(g::Feedbanks(k)) : std::vector<std::string>{};
    TablesForm& tables = ShowFeedTablesOn(k);
    Grid& table = tables.vsgTab[1];
    auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
    const std::string name = rationBefore[2];
    ChooseRows(RationGrid(), {3});
    ActiveIn(ration, RationGrid());
    g::frmMain.ToolbarClick(c.moved ? "cut" : "copy", 0, 0);
    table.Select(1, 1);
    ActiveIn(tables, table);
    g::frmMain.ToolbarClick("paste", 0, 0);
    const FeedBank& into = c.moved ? g::Feedbanks(k) : g::RationBank;
    ASSERT_EQ(TrimBlanks(into.Feeds(1).Name), name);
    ASSERT_TRUE(tables.ViewEdited());

    std::vector<std::string> rationAfter = rationBefore, grainsAfter = grainsBefore;
    if (c.moved) {
        rationAfter.erase(rationAfter.begin() + 2);
        grainsAfter.insert(grainsAfter.begin(), "Renamed in its list");
        if (c.changed) {
            CopyFeedForm& list = Open(k);
            ASSERT_TRUE(Type(list.vsgCopyFeed, 1, 1, "Renamed in its list"));
        }
    } else {
        rationAfter.insert(rationAfter.begin(), name);
        if (c.changed) {
            ASSERT_TRUE(Type(RationGrid(), 1, kRationAmountCol, "5"));
        }
    }
    const float amount = g::RationBank.Values(1).WeightFed;
    // What stays is told, in one box.
    const std::string kept =
        !c.changed ? ""
        : c.moved  ? KeptMessage({KeptBecauseChangedSince("Renamed in its list", "feedbank Grains")})
                   : KeptMessage({KeptBecauseChangedSince(name, "ration Herd")});
    LetGoOf(tables, LetGo::CancelButton, kept);
    if (HasFatalFailure()) return;

    if (c.changed) {
        EXPECT_EQ(TrimmedNames(g::RationBank), rationAfter) << "the ration";
        if (c.moved) {
            EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), grainsAfter)
                << "Grains keeps the feed it was renamed in";
            EXPECT_EQ(StoredNames(g::Feedbanks(k).ID), Names(g::Feedbanks(k)));
        } else {
            EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, amount) << "with the amount typed";
            EXPECT_FLOAT_EQ(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA").Values(1).WeightFed, amount);
        }
    } else {
        EXPECT_EQ(TrimmedNames(g::RationBank), rationBefore) << "the feed went back where it came from";
        if (c.moved) {
            EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), grainsBefore);
        }
    }
    EXPECT_EQ(StoredNames(g::RationBank.ID), Names(g::RationBank));
    EXPECT_EQ(TrimmedNames(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA")), TrimmedNames(g::RationBank));
}

const BroughtCase kBroughtCases[] = {
    {"CopyWhoseAmountTheRationWindowTyped", false, true},
    {"CopyLeftAsItCame", false, false},
    {"MoveRenamedInItsList", true, true},
    {"MoveLeftAsItCame", true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AFeedTheTablesBroughtIn, ::testing::ValuesIn(kBroughtCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// A feed cut in one window and pasted through the tables moves as one edit of the tables: their No
// and Cancel give every row back where it was cut from, with its amount, limits and ingredient mix,
// in memory, the working database and the files, and the feed is then in one place only

enum class CutFrom { RationWindow, GrainsList };

struct MoveCase {
    const char* name;
    CutFrom from;
    int row;          // cut from the ration (2 the alfalfa haylage, 10 kg) or Grains (3 the premix)
    bool intoGrains;  // pasted into Grains in the tables, else into the ration's tables
    LetGo how;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class AMoveThroughTheTables : public TablesOwnEditsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(AMoveThroughTheTables, ComesBackWhereItWasCutFromAtTheirNoOrCancel) {
    const MoveCase& c = GetParam();
    const int16_t k = OpenGrains();
    // The ration feed carries optimiser limits, which come back with it.
    g::RationBank.Values(2).MinAmt = 4;
    g::RationBank.Values(2).MaxAmt = 12;
    SaveFeedBank(g::RationBank);
    const FeedBank rationBefore = g::RationBank;
    const FeedBank grainsBefore = g::Feedbanks(k);
    ASSERT_EQ(TrimmedNames(rationBefore)[1], "Alfalfa haylage, mid-bloom");
    ASSERT_FLOAT_EQ(rationBefore.Values(2).WeightFed, 10);
    ASSERT_EQ(MixesOf(grainsBefore), std::vector<std::string>{"Premix"});
    const std::vector<std::string> rationMixesBefore = MixesOf(rationBefore);

    TablesForm& tables = ShowFeedTablesOn(c.intoGrains ? k : 0);
    Grid& table = tables.vsgTab[1];
    std::string moved;
    if (c.from == CutFrom::RationWindow) {
        moved = TrimmedNames(rationBefore)[size_t(c.row - 1)];
        auto& ration = *g::Forms.Find<RationForm>(winkey::kRation);
        ChooseRows(RationGrid(), {c.row});
        ActiveIn(ration, RationGrid());
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuEdit", 2));  // Edit > Cut
    } else {
        moved = TrimmedNames(grainsBefore)[size_t(c.row - 1)];
        CopyFeedForm& list = Open(k);
        ChooseRows(list.vsgCopyFeed, {c.row});
        ActiveIn(list, list.vsgCopyFeed);
        g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuEdit", 2));
    }
    ASSERT_EQ(g::LastCommand, "cut");
    table.Select(1, 1);
    ActiveIn(tables, table);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuEdit", 4));  // Edit > Paste
    // The cut is taken at the paste.
    const FeedBank& into = c.intoGrains ? g::Feedbanks(k) : g::RationBank;
    ASSERT_EQ(TrimBlanks(into.Feeds(1).Name), moved) << "pasted at row 1";
    const FeedBank& cutFrom = c.from == CutFrom::RationWindow ? g::RationBank : g::Feedbanks(k);
    if (&cutFrom != &into) {
        const std::vector<std::string> left = TrimmedNames(cutFrom);
        ASSERT_EQ(std::count(left.begin(), left.end(), moved), 0) << "taken from where it was cut";
    }
    ASSERT_TRUE(tables.ViewEdited());

    LetGoOf(tables, c.how);
    if (HasFatalFailure()) return;

    // In memory: both sets as before the cut, the feed once, where it was.
    const FeedBank& ration = g::RationBank;
    const FeedBank& grains = g::Feedbanks(k);
    EXPECT_EQ(TrimmedNames(ration), TrimmedNames(rationBefore));
    EXPECT_EQ(TrimmedNames(grains), TrimmedNames(grainsBefore));
    for (int i = 1; i <= ration.NumberFeeds && i <= rationBefore.NumberFeeds; ++i) {
        EXPECT_FLOAT_EQ(ration.Values(i).WeightFed, rationBefore.Values(i).WeightFed) << i;
        EXPECT_FLOAT_EQ(ration.Values(i).MinAmt, rationBefore.Values(i).MinAmt) << i;
        EXPECT_FLOAT_EQ(ration.Values(i).MaxAmt, rationBefore.Values(i).MaxAmt) << i;
    }
    for (int i = 1; i <= grains.NumberFeeds && i <= grainsBefore.NumberFeeds; ++i)
        EXPECT_FLOAT_EQ(grains.Values(i).CP, grainsBefore.Values(i).CP) << i;
    EXPECT_EQ(MixesOf(grains), std::vector<std::string>{"Premix"}) << "the ingredient mix with its feed";
    EXPECT_EQ(MixesOf(ration), rationMixesBefore);

    // The working database agrees.
    EXPECT_EQ(StoredNames(ration.ID), Names(ration));
    EXPECT_EQ(Stored("WeightFed", ration.ID), Amounts(ration));
    EXPECT_EQ(StoredNames(grains.ID), Names(grains));
    EXPECT_EQ(StoredMixesOf(grains), std::vector<std::string>{"Premix"});
    EXPECT_EQ(StoredMixesOf(ration), rationMixesBefore);

    // The session's file, written after the tables let go: the ration as before, with the amounts
    // and limits.
    const FeedBank saved = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    EXPECT_EQ(TrimmedNames(saved), TrimmedNames(rationBefore));
    for (int i = 1; i <= saved.NumberFeeds && i <= rationBefore.NumberFeeds; ++i) {
        EXPECT_FLOAT_EQ(saved.Values(i).WeightFed, rationBefore.Values(i).WeightFed) << i;
        EXPECT_FLOAT_EQ(saved.Values(i).MinAmt, rationBefore.Values(i).MinAmt) << i;
        EXPECT_FLOAT_EQ(saved.Values(i).MaxAmt, rationBefore.Values(i).MaxAmt) << i;
    }
    // Grains' file, as a save now writes it.
    ui.AnswerText(File("Grains.fdb"));
    g::frmMain.MenuClick(SaveFeedbankItem(k));
    EXPECT_TRUE(TakePrompts().empty());
    EXPECT_EQ(FileFeedNames(File("Grains.fdb")), TrimmedNames(grainsBefore));
    EXPECT_EQ(FileMixCount(File("Grains.fdb")), 1);
}

const MoveCase kMoveCases[] = {
    {"RationFeedIntoGrainsThenCancel", CutFrom::RationWindow, 2, true, LetGo::CancelButton},
    {"RationFeedIntoGrainsThenNoAtSaveAs", CutFrom::RationWindow, 2, true, LetGo::SaveAsNo},
    {"RationFeedIntoGrainsThenNoAtTheClose", CutFrom::RationWindow, 2, true, LetGo::CloseNo},
    {"RationFeedIntoTheRationsTableThenCancel", CutFrom::RationWindow, 2, false, LetGo::CancelButton},
    {"GrainsFeedFromItsListIntoTheRationThenCancel", CutFrom::GrainsList, 1, false, LetGo::CancelButton},
    {"GrainsPremixFromItsListIntoTheRationThenNoAtSaveAs", CutFrom::GrainsList, 3, false, LetGo::SaveAsNo},
};

INSTANTIATE_TEST_SUITE_P(Cases, AMoveThroughTheTables, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tables put their order back only while the feeds still stand in it: a sort made in the ration
// window since stays through their Cancel, and a save writes it.
TEST_F(TablesOwnEditsTest, TheirCancelLeavesASortTheRationWindowMadeSince) {
    TablesForm& tables = ShowFeedTablesOn(0);
    const std::vector<std::string> before = Names(g::RationBank);
    tables.vsgTab[1].UserSortByColumn(CpColumnOf(tables.vsgTab[1]));
    const std::vector<std::string> byCp = Names(g::RationBank);
    ASSERT_NE(byCp, before) << "the tables' sort moved the feeds";
    ASSERT_TRUE(tables.ViewEdited());

    RationGrid().UserSortByColumn(kRationAmountCol);
    const std::vector<std::string> byAmount = Names(g::RationBank);
    ASSERT_NE(byAmount, byCp) << "the ration window's sort moved them again";
    const std::vector<float> amounts = Amounts(g::RationBank);

    tables.ButtonClick(1);
    EXPECT_EQ(Names(g::RationBank), byAmount) << "the ration window's order stays";
    EXPECT_EQ(Amounts(g::RationBank), amounts);
    EXPECT_EQ(StoredNames(g::RationBank.ID), byAmount);

    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_TRUE(TakePrompts().empty());
    EXPECT_EQ(Names(SavedFeeds(File("Herd.ssn"), "[Ration]", "RA")), byAmount);
}

// A sort and a new name given in the tables go back with their Cancel; a feed renamed in the list
// window meanwhile keeps its new name, at the place the restored order gives it.
TEST_F(TablesOwnEditsTest, TheirSortAndTheSetsNewNameGoBackAndTheListsRenameStays) {
    const int16_t mix = NewMix("MixZ");
    DropRationFeeds(mix, {1, 2, 3});
    const std::vector<std::string> before = Names(g::Feedbanks(mix));
    TablesForm& tables = ShowFeedTablesOn(mix);
    tables.vsgTab[1].UserSortByColumn(CpColumnOf(tables.vsgTab[1]));
    ASSERT_NE(Names(g::Feedbanks(mix)), before) << "the sort moved the feeds";
    tables.ComboChange("Blend");
    bool cancel = false;
    tables.ComboValidate(cancel);
    ASSERT_EQ(g::Feedbanks(mix).Name, "Blend");
    ASSERT_TRUE(tables.ViewEdited());

    // The list window renames the feed the sort put first.
    const std::string first = g::Feedbanks(mix).Feeds(1).Name;
    CopyFeedForm& list = Open(mix);
    ASSERT_TRUE(Type(list.vsgCopyFeed, 1, 1, "Renamed feed"));
    ASSERT_EQ(g::Feedbanks(mix).Feeds(1).Name, "Renamed feed");

    tables.ButtonClick(1);
    std::vector<std::string> expected = before;
    *std::find(expected.begin(), expected.end(), first) = "Renamed feed";
    EXPECT_EQ(Names(g::Feedbanks(mix)), expected);
    EXPECT_EQ(g::Feedbanks(mix).Name, "MixZ");
    EXPECT_EQ(StoredNames(g::Feedbanks(mix).ID), expected) << "the working database agrees";
}

// A delete in the tables is asked about at a save of its feedbank; once Yes has written it, a later
// Cancel of the tables puts nothing back, and the exit asks nothing about the feedbank.
TEST_F(TablesOwnEditsTest, ADeleteKeptAtASaveIsNeverRevivedByALaterCancel) {
    const int16_t k = OpenGrains();
    TablesForm& tables = ShowFeedTablesOn(k);
    ChooseRows(tables.vsgTab[1], {2});
    Key(tables.vsgTab[1], KeyCodeDelete);
    const std::vector<std::string> left = TrimmedNames(g::Feedbanks(k));
    ASSERT_EQ(left.size(), 2u);
    const std::string question = tables.Messages(16).Msg;
    ui.Log.clear();

    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(File("Grains.fdb"));
    g::frmMain.MenuClick(SaveFeedbankItem(k));
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{question});
    EXPECT_EQ(FileFeedNames(File("Grains.fdb")), left);

    // On the ration's tables now: a CP typed, then Cancel.
    tables.ComboClick(ItemOf(tables, 0));
    TypeCp(tables, 0, "21");
    tables.ButtonClick(1);
    EXPECT_EQ(TrimmedNames(g::Feedbanks(k)), left) << "the deleted feed stays deleted";

    ui.AnswerMsgBox(ui::AnswerYes);  // exit
    ui.AnswerMsgBox(ui::AnswerNo);   // the session's
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SessionQuestion()}));
    EXPECT_EQ(FileFeedNames(File("Grains.fdb")), left);
}

// A value the checks refuse is no edit: the close asks nothing, and an amount typed in the ration
// window meanwhile stays.
TEST_F(TablesOwnEditsTest, ARefusedValueIsNoEdit) {
    TablesForm& tables = ShowFeedTablesOn(0);
    Grid& table = tables.vsgTab[1];
    const int cp = CpColumnOf(table);
    const std::string shown = table.TextMatrix(1, cp);
    const float cpHeld = g::RationBank.Values(1).CP;
    const std::string typed = "abc";
    table.Select(1, cp);
    ASSERT_TRUE(table.EditCell(1, cp, &typed));
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_FALSE(table.CommitEdit()) << "refused";
    table.CancelEdit();
    EXPECT_EQ(table.TextMatrix(1, cp), shown);
    EXPECT_FALSE(tables.ViewEdited());
    ASSERT_TRUE(Type(RationGrid(), 1, kRationAmountCol, "35"));
    const float amount = g::RationBank.Values(1).WeightFed;
    ui.Log.clear();

    DoCommand(cmdkey::kReports, -1);
    EXPECT_TRUE(TakePrompts().empty()) << "nothing of the tables' to ask about";
    EXPECT_EQ(g::Forms.Find<TablesForm>(winkey::kTables)->PassViewKey(), "reports");
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, amount);

    // The file a save then writes holds the amount and the CP the feed always had.
    ui.AnswerText(File("Herd.ssn"));
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
    EXPECT_TRUE(TakePrompts().empty());
    const FeedBank saved = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    EXPECT_FLOAT_EQ(saved.Values(1).WeightFed, amount);
    EXPECT_FLOAT_EQ(saved.Values(1).CP, cpHeld);
}

}  // namespace
}  // namespace feedstest
