// The mix and optimiser dialog with the real forms, dispatcher, check-lists, session writer and
// store: mixes kept by Make Mixes' OK are asked about before they can be lost, and the optimiser's
// Cancel that keeps a price leaves the results following it.
#include "dialogs/dialog_form.h"
#include "dialogs/optimiser_grids.h"
#include "documents/session_sections.h"
#include "exit_test_support.h"
#include "model/model_runs.h"

namespace feedstest {
namespace {

class SaveSettlesDialog : public ExitTest {
protected:
    void SetUp() override {
        ExitTest::SetUp();
        g::Forms.SetMakers({{"ration", [] { return std::make_unique<RationForm>(); }},
                            {"tab", [] { return std::make_unique<TablesForm>(); }},
                            {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                            {"feed", [] { return std::make_unique<FeedForm>(); }},
                            {"misc", [] { return std::make_unique<MiscForm>(); }},
                            {"splash", [] { return std::make_unique<SplashForm>(); }},
                            {"Select", [] { return std::make_unique<SelectForm>(); }},
                            {"dialog", [] { return std::make_unique<DialogForm>(); }}});
    }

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

    // The optimiser's nutrient constraints as the session file holds them, read with the program's
    // own section reader.
    static OptimizerSettings SavedConstraints(const std::string& path) {
        const OptimizerSettings held = g::OptimizerSettings;
        const std::string version = g::CurrentSession.Version;
        g::DocStream.OpenForReading(path);
        g::CurrentSession.Version = ReadDocVersionLine();
        do ReadDocLine();
        while (g::DocLine != "[NLConstraints]" && !g::DocStream.AtEndOfStream());
        ReadNLConstraintsSection();
        g::DocStream.Close();
        OptimizerSettings saved = g::OptimizerSettings;
        g::OptimizerSettings = held;
        g::CurrentSession.Version = version;
        return saved;
    }
    static float NutrientMinimum(const OptimizerSettings& s, int entry) {
        return s.NLConstraints[entry - 1].MinPercent;
    }
};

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

}  // namespace
}  // namespace feedstest
