// A save while the mix and optimiser dialog holds edits, with the real forms, dispatcher,
// check-lists, session writer and store: the dialog asks its own close question before anything is
// written (the optimiser stays open, Make Mixes goes as its OK or Cancel), so the file and memory
// agree; the optimiser's Cancel that keeps a price leaves the results following it; and mixes kept
// by Make Mixes' OK are asked about before they can be lost.
#include "dialogs/dialog_form.h"
#include "dialogs/optimiser_grids.h"
#include "exit_test_support.h"
#include "model/model_runs.h"

namespace feedstest {
namespace {

class SaveSettlesDialog : public ExitTestWithDialog {
protected:
    static DialogForm* Dialog() { return g::Forms.Find<DialogForm>(winkey::kDialog); }
    static std::string DialogQuestion() { return DictionaryMessages({0, 21})(kDialogMsgClose).Msg; }
    static std::string DefaultNameRefusal() { return DictionaryMessages({0, 21})(kDialogMsgDefaultName).Msg; }

    // Action > Optimize, on the tab of that key.
    DialogForm& OpenOptimiser(const std::string& tab) {
        DoCommand(cmdkey::kOptimiser, -1);
        DialogForm* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        ClickTab(*dialog, tab);
        return *dialog;
    }
    static void ClickTab(DialogForm& dialog, const std::string& tab) {
        for (size_t i = 0; i < dialog.Tabs.size(); ++i)
            if (dialog.Tabs[i].Key == tab) dialog.TabClick(static_cast<int>(i + 1));
        EXPECT_EQ(dialog.PassTabKey(), tab);
    }

    // Action > Make Mixes; ration feeds 1 and 2 dragged in, 60 typed in row 1 of mix 1 (60, 40, 0,
    // 0; feed 2 wholly in mix 1), mix 2 named "Cow mix" and mix 1 as given ("" keeps its default).
    DialogForm& MakeTwoMixes(const std::string& first = "Heifer mix") {
        DoCommand(cmdkey::kMakeMix, -1);
        DialogForm* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        Grid& ration = RationGrid();
        ration.Select(1, 1);
        for (int r : {1, 2}) {
            ration.SetIsSelected(r, true);
            ration.PaintCells(r, ration.FixedCols(), r, ration.Cols() - 1, CellRole::Selected);
        }
        EXPECT_NE(ration.OLEDrag(), 0);
        Grid& grid = dialog->vsgDialog[0];
        grid.UserDragDrop(MouseLeft, 0, 0, 0, 1, 0, DropEffectCopy);
        EXPECT_EQ(grid.TextMatrix(2, 0), g::RationBank.Feeds(2).Name);
        EXPECT_TRUE(Type(grid, 1, 1, "60"));
        if (!first.empty()) {
            EXPECT_TRUE(Type(grid, 0, 1, first));
        }
        EXPECT_TRUE(Type(grid, 0, 2, "Cow mix"));
        ui.Log.clear();
        return *dialog;
    }

    // A mix of the session's own made before the dialog opens, to be saved while it is open.
    int16_t AnotherMix() {
        const int16_t z = NewMix("MixZ");
        DropTwoRationFeeds(z);
        DoCommand(cmdkey::kReports, -1);
        ui.Log.clear();
        return z;
    }
    // File > Save > Mix of that other mix: the dialog holds none of it and asks nothing; its edits
    // stay pending.
    void SaveAnotherMixAskingNothing(int16_t z, const DialogForm& dialog) {
        ui.AnswerText(File("MixZ.mix"));
        DoCommand(cmdkey::kSaveMixAs, z);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{});
        EXPECT_TRUE(g::FileSystem.FileExists(File("MixZ.mix")));
        EXPECT_EQ(Dialog(), &dialog);
        EXPECT_TRUE(dialog.ViewChanged());
    }

    // Position in Feedbanks of the mix of that name, 0 none.
    static int16_t MixNamed(const std::string& name) {
        for (int i = 1; i <= g::Feedbanks.UBound(); ++i)
            if (g::Feedbanks(i).FBType == fbtype::kMix && g::Feedbanks(i).Name == name)
                return static_cast<int16_t>(i);
        return 0;
    }
    // The mix of that name in the session file's "[Mixes]", read with the program's row reader; no
    // feeds when the file holds none of that name.
    static FeedBank SavedMix(const std::string& path, const std::string& name) {
        const std::vector<std::string> lines = LinesOf(path);
        for (size_t i = LineOf(lines, "[Mixes]"); i < lines.size() && lines[i] != "[Ration]"; ++i) {
            const std::string& line = lines[i];
            if (line.size() > name.size() &&
                line.compare(line.size() - name.size(), name.size(), name) == 0 &&
                line[line.size() - name.size() - 1] == ' ')
                return SavedFeeds(path, line, fbtype::kMix);
        }
        return FeedBank{};
    }
    static std::vector<float> Amounts(const FeedBank& record) {
        std::vector<float> amounts;
        for (int i = 1; i <= record.NumberFeeds; ++i) amounts.push_back(record.Values(i).WeightFed);
        return amounts;
    }

    static float NutrientMinimum(const OptimizerSettings& s, int entry) {
        return s.NLConstraints[entry - 1].MinPercent;
    }
};

// ---------------------------------------------------------------------------------------------------
// The optimiser at a session's save: its question first; Yes stores the edits and the file takes
// them, No reads the constraints and limits back and the file keeps the old ones, Cancel writes
// nothing and leaves the edits pending. The window stays open either way, and its Cancel afterwards
// leaves memory as the file has it.

struct OptimiserAtSaveCase {
    const char* name;
    int answer;
};

class TheOptimiserAtASave : public SaveSettlesDialog,
                            public ::testing::WithParamInterface<OptimiserAtSaveCase> {};

TEST_P(TheOptimiserAtASave, AsksFirstAndTheFileAndMemoryAgree) {
    const OptimiserAtSaveCase& c = GetParam();
    const int16_t z = AnotherMix();
    SaveSession("Herd.ssn");
    const std::vector<std::string> fileBefore = LinesOf(File("Herd.ssn"));
    const float minimum = NutrientMinimum(g::OptimizerSettings, 2);
    const float maximum = g::RationBank.Values(1).MaxAmt;
    const float price = g::RationBank.Values(1).UnitPrice;

    DialogForm& dialog = OpenOptimiser(optab::kNutrients);
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 2, 2, "1"));
    const float typedMinimum = NutrientMinimum(g::OptimizerSettings, 2);
    ASSERT_NE(typedMinimum, minimum);
    ClickTab(dialog, optab::kIngredients);
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 1, 3, FormatGeneral(maximum + 5)));
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 1, 1, FormatGeneral(price + 10)));
    ASSERT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, maximum + 5);
    ASSERT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, price + 10);
    ui.Log.clear();
    SaveAnotherMixAskingNothing(z, dialog);

    ui.AnswerMsgBox(c.answer);
    std::vector<std::string> asked{DialogQuestion()};
    if (c.answer == ui::AnswerYes) {
        // Kept as OK keeps it: the same-named feeds of the other mix are offered the price.
        ui.AnswerMsgBox(ui::AnswerYes);
        asked.push_back(SameNamedOffer(RationRecord()));
    }
    DoCommand(cmdkey::kSaveSession, -1);

    EXPECT_EQ(TakePrompts(), asked);
    ASSERT_EQ(Dialog(), &dialog) << "the window stays open";
    EXPECT_EQ(dialog.PassTabKey(), optab::kIngredients);
    if (c.answer == ui::AnswerCancel) {
        EXPECT_EQ(LinesOf(File("Herd.ssn")), fileBefore) << "nothing written";
        EXPECT_TRUE(dialog.ViewChanged()) << "the edits still pending";
        EXPECT_FLOAT_EQ(NutrientMinimum(g::OptimizerSettings, 2), typedMinimum);
        EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, maximum + 5);
        return;
    }
    const bool kept = c.answer == ui::AnswerYes;
    EXPECT_FALSE(dialog.ViewChanged()) << "nothing pending";
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    // The tab is drawn from the records.
    EXPECT_EQ(ParseNumber(dialog.vsgDialog[0].TextMatrix(1, 3)),
              ParseNumber(FormatGeneral(g::RationBank.Values(1).MaxAmt)));
    const FeedBank ration = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    EXPECT_FLOAT_EQ(NutrientMinimum(fixtures::SavedNLConstraints(File("Herd.ssn")), 2),
                    kept ? typedMinimum : minimum);
    EXPECT_FLOAT_EQ(ration.Values(1).MaxAmt, kept ? maximum + 5 : maximum);
    // A price is not read back: kept in memory either way, and so in the file.
    EXPECT_FLOAT_EQ(ration.Values(1).UnitPrice, price + 10);

    // The window's Cancel afterwards leaves memory as the file holds it.
    dialog.ButtonClick(DialogClick::Cancel);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FLOAT_EQ(NutrientMinimum(g::OptimizerSettings, 2), kept ? typedMinimum : minimum);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, kept ? maximum + 5 : maximum);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, price + 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, TheOptimiserAtASave,
                         ::testing::Values(OptimiserAtSaveCase{"YesTheFileGetsTheEdits", ui::AnswerYes},
                                           OptimiserAtSaveCase{"NoTheFileKeepsTheOldValues", ui::AnswerNo},
                                           OptimiserAtSaveCase{"CancelWritesNothing", ui::AnswerCancel}),
                         [](const auto& info) { return std::string(info.param.name); });

// The optimiser's Cancel in a session that has stored no constraints yet (a new one) puts back what
// the dialog opened with, and shows no box: the working database has nothing of the session's to
// read back.
TEST_F(SaveSettlesDialog, ItsCancelWithNoStoredConstraintsPutsBackWhatItOpenedWith) {
    ASSERT_EQ(g::CurrentSession.NLConstraintsID, 0);
    const OptimizerSettings opened = g::OptimizerSettings;
    const float maximum = g::RationBank.Values(1).MaxAmt;
    DialogForm& dialog = OpenOptimiser(optab::kNutrients);
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 2, 2, "1"));
    ASSERT_NE(NutrientMinimum(g::OptimizerSettings, 2), NutrientMinimum(opened, 2));
    ClickTab(dialog, optab::kIngredients);
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 1, 3, FormatGeneral(maximum + 5)));
    ui.Log.clear();

    dialog.ButtonClick(DialogClick::Cancel);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no box";
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FLOAT_EQ(NutrientMinimum(g::OptimizerSettings, 2), NutrientMinimum(opened, 2));
    EXPECT_EQ(g::OptimizerSettings.bNutrientsNL, opened.bNutrientsNL);
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).MaxAmt, maximum);
}

// ---------------------------------------------------------------------------------------------------
// The optimiser's Cancel, or No at its question at a save, after the ration window changed the
// ration while a limit, a feed's choice and a nutrient's minimum were pending: an amount typed there
// stores the ration, pending limit and all, and a Delete or a sort moves the feeds. What the dialog
// wrote goes back, each feed followed wherever it now stands, in memory, in the working database
// and in the file a save then writes; what the ration window did stays.

enum class RationChange { Amount, DeleteAbove, Sort };

struct PutBackCase {
    const char* name;
    RationChange change;
    bool noAtSave;  // No at the dialog's question at File > Save, rather than its Cancel
};

class TheOptimisersPutBack : public SaveSettlesDialog, public ::testing::WithParamInterface<PutBackCase> {
protected:
    static int FeedNamed(const FeedBank& record, const std::string& name) {
        for (int i = 1; i <= record.NumberFeeds; ++i)
            if (record.Feeds(i).Name == name) return i;
        ADD_FAILURE() << "no feed " << name;
        return 1;
    }
};

TEST_P(TheOptimisersPutBack, TakesBackOnlyItsOwnEditsWhereverTheFeedsNowStand) {
    const PutBackCase& c = GetParam();
    const std::string corn = "Corn grain, ground", haylage = "Alfalfa haylage, mid-bloom";
    const std::string silage = "Corn silage, well processed";
    ASSERT_EQ(g::RationBank.Feeds(4).Name, corn);
    ASSERT_EQ(g::RationBank.Feeds(2).Name, haylage);
    SaveSession("Herd.ssn");
    const float minimum = NutrientMinimum(g::OptimizerSettings, 2);
    const float maximum = g::RationBank.Values(4).MaxAmt;
    const int32_t selected = g::RationBank.Values(2).Selected;

    DialogForm& dialog = OpenOptimiser(optab::kNutrients);
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 2, 2, "1"));
    ASSERT_NE(NutrientMinimum(g::OptimizerSettings, 2), minimum);
    ClickTab(dialog, optab::kIngredients);
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 4, 3, FormatGeneral(maximum + 8)));
    ASSERT_TRUE(dialog.vsgDialog[0].ToggleCheck(2, 0));
    ASSERT_FLOAT_EQ(g::RationBank.Values(4).MaxAmt, maximum + 8);
    ASSERT_NE(g::RationBank.Values(2).Selected, selected);

    // The ration window, while the dialog waits.
    Grid& ration = RationGrid();
    switch (c.change) {
        case RationChange::Amount:
            ASSERT_TRUE(Type(ration, 1, 2, "25"));
            break;
        case RationChange::DeleteAbove:
            PickRow(ration, 1);
            Key(ration, KeyCodeDelete);
            break;
        case RationChange::Sort:
            ration.UserSortByColumn(1);
            break;
    }
    ASSERT_EQ(Dialog(), &dialog);
    const std::vector<std::string> names = Names(g::RationBank);
    ASSERT_EQ(names.size(), c.change == RationChange::DeleteAbove ? 9u : 10u);
    if (c.change == RationChange::Sort) {
        ASSERT_NE(FeedNamed(g::RationBank, corn), 4);
    }
    ui.Log.clear();

    if (c.noAtSave) {
        ui.AnswerMsgBox(ui::AnswerNo);
        DoCommand(cmdkey::kSaveSession, -1);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{DialogQuestion()});
        EXPECT_EQ(Dialog(), &dialog) << "the window stays";
    } else {
        dialog.ButtonClick(DialogClick::Cancel);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{});
        SaveSession("Herd.ssn");
    }

    // Memory.
    EXPECT_EQ(Names(g::RationBank), names) << "the ration window's change stays";
    const int at = FeedNamed(g::RationBank, corn), hay = FeedNamed(g::RationBank, haylage);
    EXPECT_FLOAT_EQ(g::RationBank.Values(at).MaxAmt, maximum);
    EXPECT_EQ(g::RationBank.Values(hay).Selected, selected);
    EXPECT_FLOAT_EQ(NutrientMinimum(g::OptimizerSettings, 2), minimum);
    if (c.change == RationChange::Amount) {
        EXPECT_FLOAT_EQ(g::RationBank.Values(FeedNamed(g::RationBank, silage)).WeightFed, 25);
    }
    // The working database holds the ration as memory does.
    std::vector<float> maxima, choices;
    for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
        maxima.push_back(g::RationBank.Values(i).MaxAmt);
        choices.push_back(float(g::RationBank.Values(i).Selected));
    }
    EXPECT_EQ(Stored("MaxAmt", g::RationBank.ID), maxima);
    EXPECT_EQ(Stored("Selected", g::RationBank.ID), choices);
    EXPECT_EQ(StoredNames(g::RationBank.ID), names);
    // And the file.
    const FeedBank saved = SavedFeeds(File("Herd.ssn"), "[Ration]", "RA");
    EXPECT_EQ(Names(saved), names);
    EXPECT_FLOAT_EQ(saved.Values(FeedNamed(saved, corn)).MaxAmt, maximum);
    EXPECT_EQ(saved.Values(FeedNamed(saved, haylage)).Selected, selected);
    if (c.change == RationChange::Amount) {
        EXPECT_FLOAT_EQ(saved.Values(FeedNamed(saved, silage)).WeightFed, 25);
    }
    EXPECT_FLOAT_EQ(NutrientMinimum(fixtures::SavedNLConstraints(File("Herd.ssn")), 2), minimum);
}

const PutBackCase kPutBackCases[] = {
    {"CancelAfterAnAmountTyped", RationChange::Amount, false},
    {"CancelAfterADeleteAbove", RationChange::DeleteAbove, false},
    {"CancelAfterASort", RationChange::Sort, false},
    {"NoAtASaveAfterAnAmountTyped", RationChange::Amount, true},
    {"NoAtASaveAfterADeleteAbove", RationChange::DeleteAbove, true},
    {"NoAtASaveAfterASort", RationChange::Sort, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TheOptimisersPutBack, ::testing::ValuesIn(kPutBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// Make Mixes at a save of the session or of one of its mixes: its question first; Yes is its OK (the
// kept mixes as kept, the feed tables take the pane), No its Cancel (the four mixes gone, the results
// take the pane), Cancel or a refused OK write nothing. A save of a mix it does not hold asks nothing.

enum class SaveOf { Session, ItsMix };

struct MakeMixesAtSaveCase {
    const char* name;
    SaveOf save;
    int answer;             // to the dialog's question
    const char* firstName;  // mix 1's name; "" leaves its default, which the OK refuses
};

class MakeMixesAtASave : public SaveSettlesDialog,
                         public ::testing::WithParamInterface<MakeMixesAtSaveCase> {};

TEST_P(MakeMixesAtASave, AsksFirstAndNoMixIsWrittenUnconfirmed) {
    const MakeMixesAtSaveCase& c = GetParam();
    const int16_t z = AnotherMix();
    DialogForm& dialog = MakeTwoMixes(c.firstName);
    const std::vector<int16_t> mixes = dialog.MakeMixIndexes();
    ASSERT_EQ(mixes.size(), 4u);
    const int32_t cowID = g::Feedbanks(mixes[1]).ID;
    SaveAnotherMixAskingNothing(z, dialog);
    const std::string savedFile = File(c.save == SaveOf::Session ? "Herd.ssn" : "Cow mix.mix");

    const bool refused = c.answer == ui::AnswerYes && std::string(c.firstName).empty();
    // The file is chosen only when the save goes on with its record still there.
    const bool writes =
        (c.answer == ui::AnswerYes && !refused) || (c.answer == ui::AnswerNo && c.save == SaveOf::Session);
    ui.AnswerMsgBox(c.answer);
    if (refused) ui.AnswerMsgBox(ui::AnswerOK);
    if (writes) ui.AnswerText(savedFile);
    if (c.save == SaveOf::Session)
        DoCommand(cmdkey::kSaveSessionAs, -1);
    else
        DoCommand(cmdkey::kSaveMixAs, mixes[1]);

    std::vector<std::string> asked{DialogQuestion()};
    if (refused) asked.push_back(DefaultNameRefusal());
    EXPECT_EQ(TakePrompts(), asked);

    if (c.answer == ui::AnswerCancel || refused) {
        EXPECT_EQ(Dialog(), &dialog) << "the window stays with its mixes";
        EXPECT_EQ(dialog.MakeMixIndexes(), mixes);
        EXPECT_TRUE(dialog.ViewChanged());
        EXPECT_FALSE(g::FileSystem.FileExists(savedFile)) << "nothing written";
        return;
    }
    ASSERT_EQ(Dialog(), nullptr);
    const bool kept = c.answer == ui::AnswerYes;
    const auto* tables = g::Forms.Find<TablesForm>(winkey::kTables);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kTables);
    EXPECT_EQ(tables->PassViewKey(), kept ? "dict" : "reports");
    EXPECT_EQ(MixNamed("New Mix 3"), 0);
    EXPECT_EQ(MixNamed("New Mix 4"), 0);
    const int16_t heifer = MixNamed("Heifer mix"), cow = MixNamed("Cow mix");
    EXPECT_EQ(heifer != 0 && cow != 0, kept);
    if (c.save == SaveOf::ItsMix) {
        // The mix's own file: the mix as kept, or no file when it went.
        ASSERT_EQ(g::FileSystem.FileExists(savedFile), kept);
        if (kept) {
            ASSERT_NE(cow, 0);
            EXPECT_EQ(g::Feedbanks(cow).ID, cowID);
            EXPECT_EQ(Amounts(SavedFeeds(savedFile, "", fbtype::kMix)), Amounts(g::Feedbanks(cow)));
            EXPECT_EQ(g::Feedbanks(cow).Changed, kNo);
        }
        return;
    }
    const std::string inFile = MixesOfFile(savedFile);
    for (const char* gone : {"New Mix 1", "New Mix 2", "New Mix 3", "New Mix 4"})
        EXPECT_EQ(inFile.find(gone), std::string::npos) << gone << " in\n" << inFile;
    if (!kept) {
        EXPECT_EQ(inFile.find("Heifer mix"), std::string::npos) << inFile;
        EXPECT_EQ(inFile.find("Cow mix"), std::string::npos) << inFile;
        return;
    }
    ASSERT_NE(heifer, 0);
    ASSERT_NE(cow, 0);
    EXPECT_EQ(Names(SavedMix(savedFile, "Heifer mix")), Names(g::Feedbanks(heifer)));
    EXPECT_EQ(Amounts(SavedMix(savedFile, "Heifer mix")), Amounts(g::Feedbanks(heifer)));
    EXPECT_EQ(Amounts(SavedMix(savedFile, "Cow mix")), Amounts(g::Feedbanks(cow)));
    EXPECT_EQ(Names(g::Feedbanks(cow)), std::vector<std::string>{g::RationBank.Feeds(1).Name})
        << "its zero line dropped";

    // Written as kept: the exit asks nothing more.
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{ExitQuestion()});
}

const MakeMixesAtSaveCase kMakeMixesAtSaveCases[] = {
    {"SessionYesIsItsOk", SaveOf::Session, ui::AnswerYes, "Heifer mix"},
    {"SessionNoIsItsCancel", SaveOf::Session, ui::AnswerNo, "Heifer mix"},
    {"SessionCancelWritesNothing", SaveOf::Session, ui::AnswerCancel, "Heifer mix"},
    {"SessionYesRefusedForADefaultName", SaveOf::Session, ui::AnswerYes, ""},
    {"ItsMixYesIsItsOk", SaveOf::ItsMix, ui::AnswerYes, "Heifer mix"},
    {"ItsMixNoLeavesNothingToWrite", SaveOf::ItsMix, ui::AnswerNo, "Heifer mix"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MakeMixesAtASave, ::testing::ValuesIn(kMakeMixesAtSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// Mixes kept by Make Mixes after the session was saved: its OK, or Yes at its question during the
// exit, leaves the session changed, so the close or the exit asks to save it and the file gets them.

enum class KeptBy { Ok, YesAtItsQuestion };

struct KeptMixesCase {
    const char* name;
    KeptBy keptBy;
    bool exit;  // else File > Remove > Session
};

class MixesKeptAfterASave : public SaveSettlesDialog, public ::testing::WithParamInterface<KeptMixesCase> {};

TEST_P(MixesKeptAfterASave, AreAskedAboutAndReachTheSessionsFile) {
    const KeptMixesCase& c = GetParam();
    SaveSession("Herd.ssn");
    DialogForm& dialog = MakeTwoMixes();
    std::vector<std::string> asked;
    if (c.keptBy == KeptBy::Ok) {
        dialog.ButtonClick(DialogClick::OK);
        ASSERT_EQ(Dialog(), nullptr);
        ASSERT_NE(MixNamed("Heifer mix"), 0);
        EXPECT_EQ(g::Feedbanks(MixNamed("Heifer mix")).Changed, kYes);
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    }
    if (c.exit) {
        ui.AnswerMsgBox(ui::AnswerYes);
        asked.push_back(ExitQuestion());
    }
    if (c.keptBy == KeptBy::YesAtItsQuestion) {
        ui.AnswerMsgBox(ui::AnswerYes);
        asked.push_back(DialogQuestion());
    }
    ui.AnswerMsgBox(ui::AnswerYes);  // the session's question
    asked.push_back(SessionQuestion());
    ui.AnswerText(File("Herd.ssn"));
    if (c.exit) {
        EXPECT_EQ(Exit(), UnloadAnswer::Close);
    } else {
        DoCommand(cmdkey::kRemoveSession, -1);
        EXPECT_EQ(g::frmMain.ChildOnRight, winkey::kSplash);
    }
    EXPECT_EQ(TakePrompts(), asked);
    const FeedBank heifer = SavedMix(File("Herd.ssn"), "Heifer mix");
    const FeedBank cow = SavedMix(File("Herd.ssn"), "Cow mix");
    ASSERT_EQ(heifer.NumberFeeds, 2);
    ASSERT_EQ(cow.NumberFeeds, 1) << "as kept: its zero line dropped";
    // The amounts as kept: 60 % of feed 1 and all of feed 2 in the first mix, the rest in the second.
    const float first = g::RationBank.Values(1).WeightFed;
    EXPECT_NEAR(heifer.Values(1).WeightFed, first * 0.6, first * 1e-6);
    EXPECT_FLOAT_EQ(heifer.Values(1).WeightFed + cow.Values(1).WeightFed, first);
    EXPECT_FLOAT_EQ(heifer.Values(2).WeightFed, g::RationBank.Values(2).WeightFed);
    EXPECT_EQ(MixesOfFile(File("Herd.ssn")).find("New Mix"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixesKeptAfterASave,
                         ::testing::Values(KeptMixesCase{"OkThenTheExit", KeptBy::Ok, true},
                                           KeptMixesCase{"OkThenTheSessionsClose", KeptBy::Ok, false},
                                           KeptMixesCase{"YesAtItsQuestionDuringTheExit",
                                                         KeptBy::YesAtItsQuestion, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The optimiser's Cancel, or No at its close: one that keeps only a limit runs no model; one that
// keeps a changed price leaves the results (Feed Cost/Day among them) those of the ration with that
// price, as a calculation run anew gives them.

class ResultsAfterTheOptimisersCancel : public SaveSettlesDialog,
                                        public ::testing::WithParamInterface<bool /* No at its question */> {
protected:
    void Discard(DialogForm& dialog) {
        if (GetParam()) {
            ui.AnswerMsgBox(ui::AnswerNo);
            DoCommand(cmdkey::kReports, -1);
        } else {
            dialog.ButtonClick(DialogClick::Cancel);
        }
        ASSERT_EQ(Dialog(), nullptr);
    }
};

TEST_P(ResultsAfterTheOptimisersCancel, FollowThePriceTheRationKeeps) {
    // The session's records as its file holds them, which the Cancel reads back.
    SaveSession("Herd.ssn");
    const int16_t summary = Index("znrpt");
    const std::string shownBefore = FreshBuild(summary);
    const float costBefore = g::DietResult.SumOfCostPerDay;

    DialogForm& limit = OpenOptimiser(optab::kIngredients);
    ASSERT_TRUE(Type(limit.vsgDialog[0], 1, 3, FormatGeneral(g::RationBank.Values(1).MaxAmt + 5)));
    // A result no model run gives: it stays only while none runs.
    g::DietResult.SumOfCostPerDay = -1;
    ASSERT_NO_FATAL_FAILURE(Discard(limit));
    EXPECT_EQ(g::DietResult.SumOfCostPerDay, -1) << "a kept limit runs no model";
    g::DietResult.SumOfCostPerDay = costBefore;

    const float price = g::RationBank.Values(1).UnitPrice;
    DialogForm& dialog = OpenOptimiser(optab::kIngredients);
    ASSERT_TRUE(Type(dialog.vsgDialog[0], 1, 1, FormatGeneral(price + 10)));
    ASSERT_NO_FATAL_FAILURE(Discard(dialog));
    auto* tables = g::Forms.Find<TablesForm>(winkey::kTables);
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->PassViewKey(), "reports");
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).UnitPrice, price + 10) << "the price is kept";
    const float costAfter = g::DietResult.SumOfCostPerDay;
    const std::string shownAfter = tables->vsgTab[1].TabText(true);

    DoCalc(g::RationBank);
    EXPECT_NE(g::DietResult.SumOfCostPerDay, costBefore) << "the price counts in the cost";
    EXPECT_FLOAT_EQ(costAfter, g::DietResult.SumOfCostPerDay);
    const std::string fresh = FreshBuild(summary);
    EXPECT_NE(fresh, shownBefore);
    EXPECT_EQ(shownAfter, fresh) << "the results view shows the ration's results";
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultsAfterTheOptimisersCancel, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NoAtItsQuestion" : "ItsCancel"; });

// Make Mixes opened and left untouched at a save: its four new mixes hold nothing of the user's, so
// they go with the window, unasked, as at its close, and the file takes none of them.
TEST_F(SaveSettlesDialog, AnUntouchedMakeMixesGoesWithItsEmptyMixesAtASave) {
    DoCommand(cmdkey::kMakeMix, -1);
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_EQ(Dialog()->MakeMixIndexes().size(), 4u);
    ui.Log.clear();
    ui.AnswerText(File("Herd.ssn"));
    DoCommand(cmdkey::kSaveSessionAs, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{});
    EXPECT_EQ(Dialog(), nullptr);
    ChildWindow* right = g::Forms.RightPaneWindow();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->Key(), winkey::kTables);
    const std::vector<std::string> lines = LinesOf(File("Herd.ssn"));
    EXPECT_EQ(lines.at(LineOf(lines, "[Mixes]") + 1), "0") << "no empty mix written";
    for (const FeedBank& bank : g::Feedbanks) EXPECT_NE(bank.FBType, fbtype::kMix) << bank.Name;
}

// ---------------------------------------------------------------------------------------------------
// File > Remove > Mix while Make Mixes holds ingredients: its question comes before the list, whose
// offer to save a mix first would otherwise write them unconfirmed. Yes keeps the named mixes, which
// the list then offers; No gives them up and the list offers none of them; Cancel shows no list.

struct RemovalBesideMakeMixesCase {
    const char* name;
    int answer;
    bool listShown;
};

class ARemovalBesideMakeMixes : public SaveSettlesDialog,
                                public ::testing::WithParamInterface<RemovalBesideMakeMixesCase> {};

TEST_P(ARemovalBesideMakeMixes, AsksMakeMixesFirst) {
    const RemovalBesideMakeMixesCase& c = GetParam();
    MakeTwoMixes();
    std::vector<std::string> offered;
    bool listShown = false;
    host.User = [&](SelectForm& form) {
        listShown = true;
        for (int r = 0; r < form.vsgSelect.Rows(); ++r)
            if (!form.vsgSelect.RowHidden(r)) offered.push_back(form.vsgSelect.TextMatrix(r, 0));
        form.CancelClick();
    };
    ui.AnswerMsgBox(c.answer);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuRemove", 2));
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{DialogQuestion()});
    EXPECT_EQ(listShown, c.listShown);
    const bool listed = std::find(offered.begin(), offered.end(), "Heifer mix") != offered.end();
    EXPECT_EQ(listed, c.answer == ui::AnswerYes);
    EXPECT_EQ(MixNamed("Heifer mix") != 0, c.answer != ui::AnswerNo) << "No gives the mixes up";
    EXPECT_EQ(Dialog() != nullptr, c.answer == ui::AnswerCancel) << "Yes and No end Make Mixes' work";
}

const RemovalBesideMakeMixesCase kRemovalBesideMakeMixesCases[] = {
    {"YesKeepsTheMixesTheListOffers", ui::AnswerYes, true},
    {"NoGivesThemUp", ui::AnswerNo, true},
    {"CancelShowsNoList", ui::AnswerCancel, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ARemovalBesideMakeMixes, ::testing::ValuesIn(kRemovalBesideMakeMixesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
