// The optimisation run: the working copy and its start point, the reduce loop, the outcome boxes,
// and applying or putting back. Through the real libraries where the behaviour is the optimiser's;
// through a scripted stand-in where an outcome or a sequence of calls must be forced.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "model/optimisation.h"
#include "model_run_support.h"
#include "optimiser_fixtures.h"
#include "platform/numbers.h"
#include "recording_windows.h"
#include "stand_ins/scripted_optimiser.h"
#include "store/feed_library_records.h"

using modeltest::MakeFeedList;
using modeltest::SameBytes;

namespace {

// The constraint checks allow this much slack below a minimum and above a maximum, because a
// finished run may stop that far outside a bound.
constexpr double kTolerance = 0.001;  // epseqn of a new session

// Entry i - 1 names feed i: feed lists count from 1, this array from 0. SetUp writes the names
// into the ration, so a feed that has moved or vanished shows up by name.
const char* const kFeedNames[] = {"Corn silage",  "Alfalfa haylage", "Grass hay",        "Ground corn",
                                  "Soybean meal", "Canola meal",     "Whole cottonseed", "Mineral premix"};

using fixtures::RecordingWindows;

// Sums price times amount over the whole ration, in double so that the float fields are widened
// before they are multiplied. A price of 200 and an amount of 20 give 200 * 0.001 * 20 = 4. The
// optimiser's own Cost is 1000 times this figure.
double CostPerDay(const FeedBank& list) {
    double cost = 0;
    for (int i = 1; i <= list.NumberFeeds; ++i)
        cost += double(list.Values(i).UnitPrice) * 0.001 * list.Values(i).WeightFed;
    return cost;
}

// One constraint as a measured value with its two limits, so that a test can check them all in one
// loop and name the one that fails.
struct Bounded {
    const char* name;
    double value, minimum, maximum;
};

// The five constraints of the lactating cow's run, measured on a model run.
std::vector<Bounded> CowConstraints(const DietResult& d, OptimizerSettings s) {
    // Despite their names, MinPercent and MaxPercent are compared with plain ratios here: 1.0
    // stands for exactly the requirement, not 1 percent.
    auto bounds = [](const ConstraintEntry& e, const char* name, double value) {
        return Bounded{name, value, e.MinPercent, e.MaxPercent};
    };
    // Each value is what the ration supplies divided by what is required. The dry matter sum is
    // first scaled by 0.001 to the unit of the predicted intake. A requirement of 0 would leave no
    // usable ratio, so this suits only a diet that has all five.
    return {bounds(fixtures::Nutrient(s, 1), "intake", d.SumOfDryMatter * 0.001 / d.PredictedDryMatter),
            bounds(fixtures::Nutrient(s, 2), "ME", d.SumOfME / d.TotMERqd),
            bounds(fixtures::Nutrient(s, 3), "MP", d.SumOfMP / d.TotMPRqd),
            bounds(fixtures::MineralVitamin(s, 1), "Ca", d.RationSumOfCaAbs / d.RqdCa),
            bounds(fixtures::Nutrient(s, 13), "P", d.RationSumOfPAbs / d.RqdP)};
}

// Adds up both flags of each entry, selected or not. A flag is 0 or 1, so the sum is the number of
// flags set, and 0 means that no stale flag survived either.
int FlagCount(const OptimizerSettings& s) {
    int count = 0;
    for (const auto& e : s.NLConstraints) count += e.Violated[0] + e.Violated[1];
    for (const auto& e : s.MVConstraints) count += e.Violated[0] + e.Violated[1];
    return count;
}

// A box as the scripted UI logged it.
struct Shown {
    std::string Prompt;
    std::string Title;
    int Style;
    bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print the box as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& box) {
    return out << "[" << box.Title << "|" << box.Style << "] " << box.Prompt;
}

// A UI whose boxes that begin with the given text fail once shown, so that a run-time error gets
// past the handler that showed them.
class FailingBoxUI : public ui::ScriptedUI {
public:
    explicit FailingBoxUI(std::string start) : start_(std::move(start)) {}
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
        // The base call comes first so that the box is logged and its queued answer used up before
        // the throw. A test can then still see that the box was shown.
        const int answer = ScriptedUI::MsgBox(prompt, style, title);
        // Both title and prompt are tried because some boxes have an empty title. rfind with
        // position 0 matches only at the very start, and an empty start text would match every
        // box.
        if (title.rfind(start_, 0) == 0 || prompt.rfind(start_, 0) == 0) throw RunTimeError(errOutOfMemory);
        return answer;
    }

private:
    std::string start_;
};

// Each test starts from the same eight-feed ration, stored and calculated, with recording windows
// in place of real ones. A test that needs forced outcomes calls UseScript, then Capture, then
// queues its answers and runs. Capture has to follow the last change to the globals, or
// ExpectPutBack would report the test's own set-up as a difference.
class Optimisation : public modeltest::ModelRunTest {
protected:
    void SetUp() override {
        ModelRunTest::SetUp();
        SetWindows(&windows);
        g::RationBank = MakeFeedList("RA", 0, fixtures::LactatingRation8());
        for (int i = 1; i <= 8; ++i) g::RationBank.Feeds(i).Name = kFeedNames[i - 1];
        // The engine clears this in the copy it hands the optimiser, never in the ration.
        g::RationBank.Values(2).RelationType = 2;
        // These settings select the constraints that CowConstraints reads back after a run.
        g::OptimizerSettings = fixtures::LactatingCowSettings();
        // What an earlier run left: put back with the rest whenever a run applies nothing.
        g::OptimizerSettings.Cost = 4321.5;
        g::OptimizerSettings.ElapsedTime = 0.25;
        g::OptimizerSettings.Iterations = 12;
        // A stale flag serves two checks: a run that applies nothing must bring it back, and an
        // applied run must clear it, since the eight-feed test expects a flag count of 0.
        fixtures::Nutrient(g::OptimizerSettings, 6).Violated[1] = 1;
        // As the optimiser dialog leaves things: the ration stored and calculated.
        SaveFeedBank(g::RationBank);
        DoCalc(g::RationBank);
        // Taken before any run, this is the cost that an optimised ration has to beat.
        startCost = CostPerDay(g::RationBank);
    }

    void TearDown() override {
        SetWindows(nullptr);
        ModelRunTest::TearDown();  // unloads the program's libraries first
        if (scripted) dlclose(scripted);
        // Some tests call TearDown and SetUp themselves between cases, and the framework calls
        // TearDown once more at the end. Clearing the handle keeps it from being closed twice.
        scripted = nullptr;
    }

    // The program folder holds the built model library and the scripted stand-in as the optimiser.
    void UseScript(const std::vector<ScriptedStep>& steps) {
        const std::string programFolder = folder + "program/";
        // create_symlink throws when the link already exists, so UseScript can run once per
        // set-up. A test with several scripts goes through TearDown and SetUp before each further
        // one.
        std::filesystem::create_directories(programFolder);
        std::filesystem::create_symlink(std::string(KESTROVA_PROGRAM_FOLDER) + kModelLibraryFile,
                                        programFolder + kModelLibraryFile);
        std::filesystem::create_symlink(SCRIPTED_OPTIMISER, programFolder + kOptimiserLibraryFile);
        // SetUp has already calculated with the former program folder, so the model runs are reset
        // before the folder is changed.
        ResetModelRuns();
        g::AppFolder = programFolder;
        // The loader keeps one copy of a file however it is reached, so this handle and the
        // program's own load through the link share the script and the record of calls. Holding
        // the handle until TearDown keeps that record readable after the run.
        scripted = dlopen(SCRIPTED_OPTIMISER, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(scripted, nullptr) << dlerror();
        reinterpret_cast<ScriptOptimiserFn>(dlsym(scripted, "ScriptOptimiser"))(steps.data(),
                                                                                int(steps.size()));
    }
    // Needs an earlier UseScript, as the symbol is looked up through its handle.
    int CallsMade() { return reinterpret_cast<ScriptedCallsFn>(dlsym(scripted, "ScriptedCalls"))(); }
    SeenCall Seen(int index) {
        const SeenCall* seen = reinterpret_cast<SeenCallFn>(dlsym(scripted, "ScriptedCallSeen"))(index);
        // The index counts from 0, the message from 1. A missing call fails the test here but
        // gives back a zeroed record, so the checks that follow do not read through a null
        // pointer.
        EXPECT_NE(seen, nullptr) << "call " << index + 1;
        return seen ? *seen : SeenCall{};
    }

    // The amounts are those of the feeds taking part in the call, in their order, not by position
    // in the ration. With feeds 3 and 7 left out, the third amount belongs to feed 4.
    static ScriptedStep Step(int32_t outcome, double cost, double elapsed, int32_t iterations,
                             const std::vector<float>& amounts = {}) {
        ScriptedStep step;
        step.Outcome = outcome;
        step.Cost = cost;
        step.ElapsedTime = elapsed;
        step.Iterations = iterations;
        // Only the leading entries are filled, the rest keep the defaults of ScriptedStep. The
        // list must not be longer than the Amounts array, as nothing checks it here.
        for (std::size_t j = 0; j < amounts.size(); ++j) step.Amounts[j] = amounts[j];
        return step;
    }

    // Everything a run that applies nothing must leave as it found it.
    struct State {
        // Holds full copies, both of the globals in memory and of the rows in the database,
        // because a run can change either.
        FeedBank ration;
        DietResult diet;
        BoundedArray<FeedResult> feeds;
        UserParameters params;
        OptimizerSettings settings;
        SessionInfo session;
        std::vector<std::vector<std::vector<std::string>>> tables;
        std::vector<std::vector<std::string>> storedRation;
    };
    State Capture() const {
        // The values are matched to the fields of State by position, so a field added or moved
        // there has to be added or moved here too.
        return {g::RationBank,        g::DietResult,     g::FeedResults, g::UserParameters,
                g::OptimizerSettings, g::CurrentSession, ResultTables(), StoredRation()};
    }
    void ExpectPutBack(const State& before) const {
        const FeedBank& r = g::RationBank;
        EXPECT_EQ(r.ID, before.ration.ID);
        EXPECT_EQ(r.FBType, before.ration.FBType);
        EXPECT_EQ(r.Name, before.ration.Name);
        EXPECT_EQ(r.NumberFeeds, before.ration.NumberFeeds);
        EXPECT_TRUE(r.Feeds == before.ration.Feeds);
        // The bound is asserted before the loop because the loop indexes both arrays. The
        // assertion leaves this function only, not the calling test.
        ASSERT_EQ(r.Values.UBound(), before.ration.Values.UBound());
        for (int i = 1; i <= r.NumberFeeds; ++i)
            EXPECT_TRUE(SameBytes(r.Values(i), before.ration.Values(i))) << i;
        EXPECT_TRUE(SameBytes(g::DietResult, before.diet));
        EXPECT_TRUE(SameBytes(g::FeedResults, before.feeds));
        EXPECT_TRUE(SameBytes(g::UserParameters, before.params));
        EXPECT_TRUE(SameBytes(g::OptimizerSettings, before.settings));
        EXPECT_TRUE(g::CurrentSession == before.session);
        EXPECT_EQ(ResultTables(), before.tables);
        EXPECT_EQ(StoredRation(), before.storedRation);
        // A run that applies nothing must not even redraw a window. The recorder has to be empty
        // for this, so the check cannot follow an applied run in the same set-up.
        EXPECT_TRUE(windows.Calls.empty());
    }

    // The ration's stored feeds: rowID, name and amount.
    std::vector<std::vector<std::string>> StoredRation() const {
        // Ordering by rowID makes row i - 1 the stored counterpart of feed i, which ExpectApplied
        // relies on.
        return Table("SELECT rowID, Name, WeightFed FROM tblFeeds WHERE ParentID = " +
                     std::to_string(g::RationBank.ID) + " ORDER BY rowID");
    }

    // After an applied run: the ration redrawn, stored and marked changed.
    void ExpectApplied() {
        // The comparison covers the order of the two calls and that each came once, so this check
        // fits a single applied run per set-up.
        EXPECT_EQ(windows.Calls, (std::vector<std::string>{"refresh main", "ration refresh"}));
        EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
        const auto stored = StoredRation();
        ASSERT_EQ(int(stored.size()), g::RationBank.NumberFeeds);
        for (int i = 1; i <= g::RationBank.NumberFeeds; ++i) {
            EXPECT_EQ(stored[std::size_t(i - 1)][1], g::RationBank.Feeds(i).Name);
            // The stored text is read as a double and then narrowed to float. Without the cast,
            // 1.1 read as a double would not equal the float 1.1 held in memory.
            EXPECT_EQ(float(std::stod(stored[std::size_t(i - 1)][2])), g::RationBank.Values(i).WeightFed)
                << i;
        }
        // The results held and stored are the ration's own.
        const DietResult diet = g::DietResult;
        // Results and tables are copied before DoCalc because that calculation overwrites both. If
        // the run had left the results of its shorter working copy behind, the fresh calculation
        // of the whole ration would differ from these copies.
        const auto tables = ResultTables();
        EXPECT_TRUE(HeldResultsAreRation());
        DoCalc(g::RationBank);
        EXPECT_TRUE(SameBytes(g::DietResult, diet));
        EXPECT_EQ(ResultTables(), tables);
    }

    // Reads the fixture's own ui. Tests that install a FailingBoxUI have to look at that object's
    // log instead.
    std::vector<Shown> Asked() const {
        std::vector<Shown> boxes;
        for (const auto& asked : ui.Log) boxes.push_back({asked.Prompt, asked.Title, asked.Style});
        return boxes;
    }

    RecordingWindows windows;
    // Stays null in tests that use the real libraries, and TearDown then has nothing to close.
    void* scripted = nullptr;
    double startCost = 0;
};

// Takes the figures as the box prints them: the time with two decimals and the cost divided by
// 1000. A run of 0.126 seconds and cost 5678.9 is expected as "0.13" and "5.6789".
std::string Stats(const std::string& time, const std::string& cost, const std::string& iterations) {
    return "Optimization time=" + time + " secs\r\nCost = " + cost +
           "\r\nNumber of Iterations = " + iterations;
}
// Ends the prompt of exactly those outcomes that have amounts to offer, which are also the ones
// with a Yes/No box.
const std::string kApply = "\r\n\r\nDo you want to apply this change?";

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}
bool EndsWith(const std::string& text, const std::string& end) {
    // The length is tested first because the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// --- Through the real libraries ---------------------------------------------------------------

TEST_F(Optimisation, EightFeedRationBecomesCheaperMeetsItsConstraintsAndIsAppliedStoredAndRedrawn) {
    // Answers are queued before the run, since the run shows its boxes and takes their answers
    // before it returns.
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kYes);

    ASSERT_EQ(ui.Log.size(), 1u);
    const Shown box = Asked()[0];
    EXPECT_EQ(box.Title, "Calculation finished successfully.");
    EXPECT_EQ(box.Style, ui::MsgYesNo);
    EXPECT_TRUE(StartsWith(box.Prompt, "Optimization time=")) << box;
    // The cost and the iterations are rebuilt from the settings the run left behind. The time is
    // measured and differs from run to run, so only the text before it is checked.
    EXPECT_TRUE(EndsWith(box.Prompt, "\r\nCost = " + FormatGeneral(g::OptimizerSettings.Cost / 1000) +
                                         "\r\nNumber of Iterations = " +
                                         std::to_string(g::OptimizerSettings.Iterations) + kApply))
        << box;

    ASSERT_EQ(g::RationBank.NumberFeeds, 8);
    for (int i = 1; i <= 8; ++i) {
        const FeedValues& f = g::RationBank.Values(i);
        EXPECT_EQ(g::RationBank.Feeds(i).Name, kFeedNames[i - 1]);
        // The limits of the amounts are checked without slack, unlike the constraints further
        // down.
        EXPECT_GE(f.WeightFed, f.MinAmt) << kFeedNames[i - 1];
        EXPECT_LE(f.WeightFed, f.MaxAmt) << kFeedNames[i - 1];
    }
    EXPECT_EQ(g::RationBank.Values(2).RelationType, 2);
    const double cost = CostPerDay(g::RationBank);
    EXPECT_LT(cost, startCost);
    // The amounts are stored as floats, so the cost worked out from them can differ slightly from
    // the one the optimiser reported. For a cost of 5000 the allowed gap is 0.05.
    EXPECT_NEAR(g::OptimizerSettings.Cost, 1000 * cost, 1e-5 * g::OptimizerSettings.Cost);
    EXPECT_GT(g::OptimizerSettings.Iterations, 0);
    EXPECT_EQ(FlagCount(g::OptimizerSettings), 0);
    // The constraints are measured on the results now held for the ration, not on figures from the
    // optimiser, so an amount lost on the way back would show here.
    for (const Bounded& b : CowConstraints(g::DietResult, g::OptimizerSettings)) {
        EXPECT_GE(b.value, b.minimum - kTolerance) << b.name;
        EXPECT_LE(b.value, b.maximum + kTolerance) << b.name;
    }
    ExpectApplied();
}

TEST_F(Optimisation, DecliningTheFinishedRunPutsEverythingBack) {
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerNo);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Calculation finished successfully.");
    ExpectPutBack(before);
}

TEST_F(Optimisation, InfeasibleConstraintsAreNamedAndNothingIsAppliedWhenDeclined) {
    fixtures::Select(fixtures::Nutrient(g::OptimizerSettings, 3), 1.8, 2.0);  // more MP than the feeds hold
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerNo);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);

    ASSERT_EQ(ui.Log.size(), 1u);
    const Shown box = Asked()[0];
    EXPECT_EQ(box.Title, "Infeasible Constraints");
    EXPECT_EQ(box.Style, ui::MsgYesNo);
    const std::string lead = "Infeasible nonlinear constraints:\r\n";
    ASSERT_TRUE(StartsWith(box.Prompt, lead)) << box;
    // The names listed, MP first; any other is that of an entry selected for this run.
    std::vector<std::string> names;
    // Each name stands as a line break, a tab and the name; an empty line ends the list. In
    // "\r\n\tME\r\n\r\n" the first break is at 0 and the next at 5, so the name starts at 3 and is
    // 5 - 0 - 3 = 2 long. The position then moves to that next break, where no tab follows and the
    // loop stops.
    std::size_t at = lead.size();
    while (box.Prompt.compare(at, 3, "\r\n\t") == 0) {
        const std::size_t end = box.Prompt.find("\r\n", at + 3);
        names.push_back(box.Prompt.substr(at + 3, end - at - 3));
        at = end;
    }
    // The expected text is 22 characters long: two line breaks of two characters each and the 18
    // of "Optimization time=".
    EXPECT_EQ(box.Prompt.substr(at, 22), "\r\n\r\nOptimization time=") << box;
    // Only MP is bound to be listed. Where the solver stops decides which other constraints are
    // still violated, so those are merely limited to the selected ones.
    EXPECT_NE(std::find(names.begin(), names.end(), "MP"), names.end());
    for (const std::string& name : names)
        EXPECT_TRUE(name == "DM Intake" || name == "ME" || name == "MP" || name == "Phosphorus" ||
                    name == "Ca")
            << name;
    EXPECT_TRUE(EndsWith(box.Prompt, kApply)) << box;
    ExpectPutBack(before);
}

TEST_F(Optimisation, MinimumAboveMaximumIsAnInfeasibleLinearSetNamingTheEntry) {
    // No ratio is at least 1.1 and at most 1.0 at once, so this fails whatever the feeds contain,
    // unlike the MP minimum in the test above.
    fixtures::Select(fixtures::Nutrient(g::OptimizerSettings, 2), 1.1, 1.0);
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerNo);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);

    ASSERT_EQ(ui.Log.size(), 1u);
    const Shown box = Asked()[0];
    EXPECT_EQ(box.Title, "Infeasible Constraints");
    EXPECT_TRUE(
        StartsWith(box.Prompt, "Infeasible linear constraints:\r\n\r\n\tME\r\n\r\nOptimization time="))
        << box;
    ExpectPutBack(before);
}

TEST_F(Optimisation, InputThatIsNotANumberIsShownWithOKOnlyAndNothingApplied) {
    g::RationBank.Values(5).CP = std::nanf("");
    // The store refuses a value that is no number; the ration in memory still holds it, and the
    // calculation says once that its results are out of reach, naming the value.
    EXPECT_THROW(SaveFeedBank(g::RationBank), RunTimeError);
    ui.AnswerMsgBox(ui::AnswerOK);
    DoCalc(g::RationBank);
    // Captured after the failed calculation, since the results it leaves are what the run has to
    // put back.
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);

    // The log holds one box from DoCalc above and one from the run. A third would mean that
    // recalculating the ration afterwards had repeated the first message.
    ASSERT_EQ(ui.Log.size(), 2u) << "the ration run again after the optimiser tells nothing more";
    EXPECT_EQ(Asked()[0].Title, "Results Out Of Reach");
    EXPECT_NE(Asked()[0].Prompt.find("The value out of reach: CP of the feed \"" + g::RationBank.Feeds(5).Name +
                                     "\". "),
              std::string::npos)
        << Asked()[0].Prompt;
    EXPECT_EQ(Asked()[1],
              (Shown{"Input data not consistent\r\n\r\n" + Stats("0.00", "0", "0"), "", ui::MsgOKOnly}));
    ExpectPutBack(before);
}

TEST_F(Optimisation, IterationLimitIsOfferedAsAnIncompleteSolution) {
    // Two iterations are too few to reach a solution from the start point, so the real optimiser
    // stops at its limit.
    g::OptimizerSettings.NLParameters.miter = 2;
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerNo);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_EQ(ui.Log[0].Title, "Incomplete Solution");
    EXPECT_TRUE(StartsWith(ui.Log[0].Prompt,
                           "Maximum number of iterations was reached before a solution was obtained\r\n\r\n"
                           "Optimization time="))
        << ui.Log[0].Prompt;
    ExpectPutBack(before);

    // Accepted, the best amounts so far go into the ration.
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kYes);
    // The log was not cleared between the two runs, so the box of the accepted run is the second
    // entry.
    ASSERT_EQ(ui.Log.size(), 2u);
    EXPECT_EQ(ui.Log[1].Title, "Incomplete Solution");
    for (int i = 1; i <= 8; ++i) {
        EXPECT_GE(g::RationBank.Values(i).WeightFed, g::RationBank.Values(i).MinAmt) << i;
        EXPECT_LE(g::RationBank.Values(i).WeightFed, g::RationBank.Values(i).MaxAmt) << i;
    }
    ExpectApplied();
}

TEST_F(Optimisation, NoFeedTakingPartRunsNothingAndPutsEverythingBack) {
    g::RationBank.Values(1).Selected = 0;
    // Feed 2 remains selected but may get nothing, as both its limits are 0. It counts as not
    // taking part, just like the feeds that are not selected.
    g::RationBank.Values(2).MinAmt = g::RationBank.Values(2).MaxAmt = 0;
    for (int i = 3; i <= 8; ++i) g::RationBank.Values(i).Selected = 0;
    // Recalculating makes the held results those of the changed ration, so the state captured next
    // agrees with what a put-back produces.
    DoCalc(g::RationBank);
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), 0);
    EXPECT_EQ(Asked(), (std::vector<Shown>{{"There are no Feeds defined.\r\nCan't perform calculations",
                                            "Error", ui::MsgExclamation}}));
    ExpectPutBack(before);

    FeedBank none = g::RationBank;
    // Works on a copy, because the function shortens the list it is given. Feed 2 goes as well,
    // although it is still selected, since limits of 0 leave it nothing to take part with.
    DropUnselectedFeeds(none);
    EXPECT_EQ(none.NumberFeeds, 0);
    EXPECT_TRUE(none.Feeds.Empty());
    EXPECT_TRUE(none.Values.Empty());
}

TEST_F(Optimisation, WithoutAnIntakeAtAnyStartPointTheRunEndsWithNoSolution) {
    g::Environment.MudDepth = 150;  // deeper than the model's intake allows for
    DoCalc(g::RationBank);
    // Written as a negated comparison so that a NaN passes too, as it is neither above nor below
    // 0.
    ASSERT_FALSE(g::DietResult.PredictedDryMatter >= 0);
    // The script would report success if it were reached. The call count of 0 below shows that the
    // run ended before the optimiser.
    UseScript({Step(0, 1, 1, 1)});
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);
    EXPECT_EQ(Asked(),
              (std::vector<Shown>{{"The Optimizer cannot find a solution with the selected ingredient "
                                   "constraints.\r\n\r\nPlease adjust the constraints and try again.",
                                   "", ui::MsgOKOnly}}));
    EXPECT_EQ(CallsMade(), 0);
    ExpectPutBack(before);

    // The factor runs down to the one value the float steps leave just above 0.
    FeedBank list = g::RationBank;
    // On failure the list is left at the last factor tried, not put back. That lets the loop below
    // recover the factor as amount divided by maximum.
    EXPECT_EQ(ShrinkToFeasibleIntake(list, kStartFactor), kNo);
    for (int i = 1; i <= 8; ++i) {
        const double factor = double(list.Values(i).WeightFed) / list.Values(i).MaxAmt;
        EXPECT_GT(factor, 0) << i;
        EXPECT_LT(factor, 1e-6) << i;
    }
}

// --- Through the scripted stand-in ------------------------------------------------------------

TEST_F(Optimisation, OnlySelectedFeedsWithLimitsTakePartFromTheirMaximaAndTheOthersGetNothing) {
    g::RationBank.Values(3).Selected = 0;
    g::RationBank.Values(7).MinAmt = g::RationBank.Values(7).MaxAmt = 0;
    // Six amounts for the six feeds that still take part. All lie above the negligible thresholds,
    // so the run ends after one call.
    UseScript({Step(0, 5678.9, 0.126, 31, {20, 8, 6, 3, 1.5, 0.3})});
    // Kept for comparison, because the run writes the applied amounts into the global ration.
    const FeedBank ration = g::RationBank;
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kYes);

    ASSERT_EQ(CallsMade(), 1);
    const SeenCall call = Seen(0);
    const int taking[] = {1, 2, 4, 5, 6, 8};
    ASSERT_EQ(call.n, 6);
    for (int j = 0; j < 6; ++j) {
        const FeedValues& f = ration.Values(taking[j]);
        EXPECT_EQ(call.UnitPrice[j], f.UnitPrice) << kFeedNames[taking[j] - 1];
        // The start point comes from the feed's maximum, not from the amount now in the ration: a
        // maximum of 30 starts at 30.3.
        EXPECT_EQ(call.WeightFed[j], kStartFactor * f.MaxAmt) << kFeedNames[taking[j] - 1];
    }
    EXPECT_EQ(Asked(), (std::vector<Shown>{{Stats("0.13", "5.6789", "31") + kApply,
                                            "Calculation finished successfully.", ui::MsgYesNo}}));

    // The feeds that took no part stay in the ration at 0; of the others only the amounts change.
    const float applied[] = {20, 8, 0, 6, 3, 1.5, 0, 0.3};
    ASSERT_EQ(g::RationBank.NumberFeeds, 8);
    for (int i = 1; i <= 8; ++i) {
        // Starts from the feed as it was and changes only the amount, so the byte comparison also
        // fails if the run altered a price, a limit or a selection.
        FeedValues expected = ration.Values(i);
        expected.WeightFed = applied[i - 1];
        EXPECT_TRUE(SameBytes(g::RationBank.Values(i), expected)) << kFeedNames[i - 1];
        EXPECT_TRUE(g::RationBank.Feeds(i) == ration.Feeds(i));
    }
    EXPECT_EQ(g::OptimizerSettings.Cost, 5678.9);
    ExpectApplied();
}

TEST_F(Optimisation, NegligibleAmountsAreDroppedAndTheRunGoesOnWithoutThem) {
    g::RationBank.Values(8).Concentrate = 0;  // the premix, entered as neither forage nor concentrate
    // The first call reports success but leaves feeds to drop, which forces a second call with the
    // six that remain. None of the second call's amounts is negligible, so the loop ends there.
    UseScript({Step(0, 6000, 0.5, 40, {20, 8, 0.0004f, 5, 3, 0, 1.2f, 0.0004f}),
               Step(0, 5900, 0.25, 9, {21, 7, 5, 3, 1.1f, 0.3f})});
    const FeedBank ration = g::RationBank;
    ui.AnswerMsgBox(ui::AnswerYes);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kYes);

    // The forage at 0.0004 and the feed at 0 are gone; the premix at 0.0004 stays, and every feed
    // starts again from 1.01 x its maximum.
    ASSERT_EQ(CallsMade(), 2);
    const SeenCall second = Seen(1);
    const int taking[] = {1, 2, 4, 5, 7, 8};
    ASSERT_EQ(second.n, 6);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(second.UnitPrice[j], ration.Values(taking[j]).UnitPrice) << j;
        EXPECT_EQ(second.WeightFed[j], kStartFactor * ration.Values(taking[j]).MaxAmt) << j;
    }
    // Time and iterations of both calls, the cost of the second.
    EXPECT_EQ(Asked(), (std::vector<Shown>{{Stats("0.75", "5.9", "49") + kApply,
                                            "Calculation finished successfully.", ui::MsgYesNo}}));
    // The six amounts of the second call, back at their places in the ration, with 0 for the two
    // feeds dropped between the calls.
    const float applied[] = {21, 7, 0, 5, 3, 0, 1.1f, 0.3f};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(g::RationBank.Values(i).WeightFed, applied[i - 1]) << kFeedNames[i - 1];
    EXPECT_EQ(g::OptimizerSettings.Iterations, 49);
    EXPECT_EQ(g::OptimizerSettings.ElapsedTime, 0.75);
    EXPECT_EQ(g::OptimizerSettings.Cost, 5900);
    ExpectApplied();
}

TEST_F(Optimisation, ALoopThatZeroesEveryFeedEndsWithNoSolution) {
    // Outcome 0 alone would count as finished. With all eight amounts at 0 no feed remains for
    // another call, so the run has no solution to offer.
    UseScript({Step(0, 1, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0})});
    const State before = Capture();
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);
    ASSERT_EQ(ui.Log.size(), 1u);
    EXPECT_TRUE(StartsWith(ui.Log[0].Prompt, "The Optimizer cannot find a solution")) << ui.Log[0].Prompt;
    EXPECT_EQ(CallsMade(), 1);
    ExpectPutBack(before);
}

// Outcomes that leave nothing to apply, at the first call and at a later one: an OK box, the
// settings and the ration's results as before the run.
TEST_F(Optimisation, OutcomesWithoutAmountsToApplyAreShownWithOKOnlyAndPutEverythingBack) {
    struct Case {
        const char* name;
        std::vector<ScriptedStep> script;
        std::vector<Shown> boxes;
        int16_t result;
    };
    // The third feed at 0 is dropped after a successful first call, and that is what brings the
    // second scripted step into play.
    const std::vector<float> oneFeedAtZero = {20, 8, 0, 5, 3, 1, 1.2f, 0.3f};
    const std::string undetermined = "An undetermined error has occurred\r\n\r\n";
    // Outcomes are handed on as int16_t, which ends at 32767. A scripted outcome of 70000 does not
    // fit and surfaces as run-time error 6.
    const Shown overflow{"6 - Overflow", "CalcEngine Error", ui::MsgCritical};
    // After two calls the times and iterations are summed and the cost is that of the last: 0.5 +
    // 0.25 gives "0.75", 40 + 3 gives "43", and 5000 / 1000 gives "5".
    const Case cases[] = {
        {"QP failure at the first call",
         {Step(5, 5000, 0.5, 4)},
         {{"Failure of the QP solver in attemping to construct d0\r\n\r\n" + Stats("0.50", "5", "4"), "", 0}},
         kNo},
        {"QP failure at the second call",
         {Step(0, 6000, 0.5, 40, oneFeedAtZero), Step(5, 5000, 0.25, 3)},
         {{"Failure of the QP solver in attemping to construct d0\r\n\r\n" + Stats("0.75", "5", "43"), "",
           0}},
         kNo},
        {"second direction failure",
         {Step(6, 5000, 2, 4)},
         {{"Failure of the QP solver in attempting to construct d1\r\n\r\n" + Stats("2.00", "5", "4"), "",
           0}},
         kNo},
        {"inconsistent input",
         {Step(7, 0, 0, 0)},
         {{"Input data not consistent\r\n\r\n" + Stats("0.00", "0", "0"), "", 0}},
         kNo},
        {"the library's own failure",
         {Step(9, 0, 0.01, 0)},
         {{undetermined + Stats("0.01", "0", "0"), "", 0}},
         kNo},
        {"an unpublished code", {Step(42, 0, 0, 0)}, {{undetermined + Stats("0.00", "0", "0"), "", 0}}, kNo},
        {"a negative code at the first call",
         {Step(-1, 5000, 1, 7)},
         {{undetermined + Stats("1.00", "5", "7"), "", 0}},
         kNo},
        {"a negative code at the second call",
         {Step(0, 6000, 0.5, 40, oneFeedAtZero), Step(-3, 5000, 0.25, 2)},
         {{undetermined + Stats("0.75", "5", "42"), "", 0}},
         kNo},
        {"a failed call at the second call",
         {Step(0, 6000, 0.5, 40, oneFeedAtZero), Step(70000, 5000, 0.25, 2)},
         {overflow, {undetermined + Stats("0.75", "5", "42"), "", 0}},
         kNo},
        // The optimiser could not be run at all: its error box only, and nothing found to show.
        {"a failed call at the first call", {Step(70000, 5000, 0.25, 2)}, {overflow}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a fresh set-up, as UseScript makes its links only once and the settings
        // must start from the same values.
        TearDown();
        SetUp();
        ui.Log.clear();
        UseScript(c.script);
        const State before = Capture();
        for (std::size_t i = 0; i < c.boxes.size(); ++i) ui.AnswerMsgBox(ui::AnswerOK);
        EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), c.result);
        EXPECT_EQ(Asked(), c.boxes);
        // Equal counts show that each scripted step was used and that no call followed the failing
        // one.
        EXPECT_EQ(CallsMade(), int(c.script.size()));
        ExpectPutBack(before);
    }
}

TEST_F(Optimisation, ARunTimeErrorInTheOptimiserCallIsNeverTakenForAFinishedRun) {
    // The box that reports the engine's error fails itself, so a second error gets past the
    // handler that showed it and reaches the caller, which reports it in a box of its own. That
    // second title does not begin with the given text, so its box works.
    FailingBoxUI failing("CalcEngine Error");
    failing.OnUnanswered = ui.OnUnanswered;
    ui::SetUI(&failing);
    const Shown engine{"6 - Overflow", "CalcEngine Error", ui::MsgCritical};
    const Shown own{"7 - Out of memory", "DoOptimize Error", ui::MsgCritical};

    // At the first call: nothing was found, nothing is shown or applied.
    UseScript({Step(70000, 0, 0, 0)});
    State before = Capture();
    failing.AnswerMsgBox(ui::AnswerOK);
    failing.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), 0);
    ASSERT_EQ(failing.Log.size(), 2u);
    EXPECT_EQ((Shown{failing.Log[0].Prompt, failing.Log[0].Title, failing.Log[0].Style}), engine);
    EXPECT_EQ((Shown{failing.Log[1].Prompt, failing.Log[1].Title, failing.Log[1].Style}), own);
    ExpectPutBack(before);

    // At a later call: the run's outcome is unknown, not finished.
    TearDown();
    SetUp();
    // SetUp has prepared the fixture from the start, so the failing UI is installed again before
    // the second run.
    ui::SetUI(&failing);
    failing.Log.clear();
    UseScript({Step(0, 6000, 0.5, 40, {20, 8, 0, 5, 3, 1, 1.2f, 0.3f}), Step(70000, 0, 0.25, 0)});
    before = Capture();
    // Three boxes are expected: the engine's error, the error that followed from showing it, and
    // the outcome.
    for (int i = 0; i < 3; ++i) failing.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kNo);
    ASSERT_EQ(failing.Log.size(), 3u);
    // The failed call still counts in the totals: 0.5 + 0.25 seconds, 40 + 0 iterations, and its
    // own cost of 0.
    EXPECT_EQ(failing.Log[2].Prompt, "An undetermined error has occurred\r\n\r\n" + Stats("0.75", "0", "40"));
    EXPECT_EQ(failing.Log[2].Style, ui::MsgOKOnly);
    ExpectPutBack(before);
    EXPECT_EQ(failing.Unanswered, 0);
    // The installed UI is a local of this test, so the fixture's own must be back before it goes
    // out of scope.
    ui::SetUI(&ui);
}

TEST_F(Optimisation, AnErrorThatLeavesTheRunStillPutsEverythingBack) {
    // The no-solution box itself fails, after the optimiser has changed the settings and the results.
    FailingBoxUI failing("The Optimizer cannot find a solution");
    failing.OnUnanswered = ui.OnUnanswered;
    ui::SetUI(&failing);
    // Dropping all eight feeds leads straight to the no-solution box, the one that is set to fail.
    UseScript({Step(0, 1, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0})});
    const State before = Capture();
    failing.AnswerMsgBox(ui::AnswerOK);

    // Stays 0 if nothing is thrown, so the check below fails when the error is swallowed on the
    // way out.
    int number = 0;
    try {
        PrepareToOptimize("znrptopt", kOptimiseMode);
    } catch (const RunTimeError& error) {
        number = error.Number;
    }

    EXPECT_EQ(number, errOutOfMemory);
    EXPECT_EQ(CallsMade(), 1);
    ExpectPutBack(before);
    // The queued answer has been used, which shows that the box was really put up before it
    // failed.
    EXPECT_EQ(failing.PendingAnswers(), 0u);
    ui::SetUI(&ui);
}

TEST_F(Optimisation, AStoreFailureWhileApplyingIsShownAndTheAppliedRationKept) {
    UseScript({Step(0, 5000, 0.1, 3, {20, 8, 2, 5, 3, 1, 1.2f, 0.3f})});
    // The table goes only after SetUp has stored the ration, so the first thing to miss it is the
    // store step of the applied run.
    storetest::Sql(WorkingDatabase(), "DROP TABLE tblFeeds");
    // The answers are used in order: Yes to the outcome, then OK to the store's own message and OK
    // to the message about the failed step.
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerOK);
    ui.AnswerMsgBox(ui::AnswerOK);
    EXPECT_EQ(PrepareToOptimize("znrptopt", kOptimiseMode), kYes);
    // The store reports the missing table itself; the run shows the failed step and goes on.
    ASSERT_EQ(ui.Log.size(), 3u);
    EXPECT_EQ(ui.Log[1].Prompt, "3078 - Cannot find the table or query 'tblFeeds'.");
    EXPECT_EQ(ui.Log[2].Title, "Prepare to Optimize");
    EXPECT_EQ(ui.Log[2].Style, ui::MsgCritical);
    EXPECT_NE(ui.Log[2].Prompt.find(" - "), std::string::npos) << ui.Log[2].Prompt;
    // Checked by hand rather than with ExpectApplied, which would read the table that is gone. The
    // amount in memory, the changed mark and both redraws must hold in spite of the failed store.
    EXPECT_EQ(g::RationBank.Values(3).WeightFed, 2);
    EXPECT_EQ(g::CurrentSession.SessionChanged, kYes);
    EXPECT_EQ(windows.Calls, (std::vector<std::string>{"refresh main", "ration refresh"}));
}

// --- The outcome box ----------------------------------------------------------------------------

TEST_F(Optimisation, OutcomeBoxTextsByCode) {
    OptimizerSettings& s = g::OptimizerSettings;
    s.ElapsedTime = 1.234;
    s.Cost = 2345.6;
    s.Iterations = 17;
    auto flag = [](ConstraintEntry& e, int side) { e.Violated[side] = 1; };
    // Flagged: MP and Phosphorus (selected), NDF (not selected), Ca, P (the mineral) and Vit A.
    fixtures::Select(fixtures::Nutrient(s, 13), 1.0, 1.5);
    fixtures::Select(fixtures::MineralVitamin(s, 15), 1.0, 10.0);
    flag(fixtures::Nutrient(s, 3), 0);
    flag(fixtures::Nutrient(s, 13), 1);
    flag(fixtures::Nutrient(s, 4), 0);
    flag(fixtures::MineralVitamin(s, 1), 0);
    flag(fixtures::MineralVitamin(s, 2), 1);
    flag(fixtures::MineralVitamin(s, 15), 1);
    // Clears the stale flag that SetUp planted, so that only the entries flagged here are in play.
    fixtures::Nutrient(s, 6).Violated[1] = 0;

    const std::string stats = Stats("1.23", "2.3456", "17");
    // The nutrients come first and the minerals and vitamins after them, each in entry order. NDF
    // and the mineral P are flagged as well but must not appear.
    const std::string list = "\r\n\tMP\r\n\tPhosphorus\r\n\tCa\r\n\tVit A";
    const std::string undetermined = "An undetermined error has occurred\r\n\r\n" + stats;
    struct Case {
        int16_t code;
        // Matters for code 4 alone: the advice to set it to 0 appears for 0.1 and is left out when
        // it is 0 already.
        double udelta;
        Shown box;
    };
    const Case cases[] = {
        {0, 0.1, {stats + kApply, "Calculation finished successfully.", ui::MsgYesNo}},
        {1,
         0.1,
         {"Infeasible linear constraints:\r\n" + list + "\r\n\r\n" + stats + kApply, "Infeasible Constraints",
          ui::MsgYesNo}},
        {2,
         0.1,
         {"Infeasible nonlinear constraints:\r\n" + list + "\r\n\r\n" + stats + kApply,
          "Infeasible Constraints", ui::MsgYesNo}},
        {3,
         0.1,
         {"Maximum number of iterations was reached before a solution was obtained\r\n\r\n" + stats + kApply,
          "Incomplete Solution", ui::MsgYesNo}},
        {4,
         0.1,
         {"Line search fails to find a new iterate step, the size being smaller than precision.\r\n\r\n"
          "*****CHANGE THE UDELTA AMOUNT TO 0 AND TRY AGAIN*****\r\n\r\n" +
              stats + kApply,
          "Incomplete Solution", ui::MsgYesNo}},
        {4,
         0,
         {"Line search fails to find a new iterate step, the size being smaller than precision.\r\n\r\n" +
              stats + kApply,
          "Incomplete Solution", ui::MsgYesNo}},
        {5,
         0.1,
         {"Failure of the QP solver in attemping to construct d0\r\n\r\n" + stats, "", ui::MsgOKOnly}},
        {6,
         0.1,
         {"Failure of the QP solver in attempting to construct d1\r\n\r\n" + stats, "", ui::MsgOKOnly}},
        {7, 0.1, {"Input data not consistent\r\n\r\n" + stats, "", ui::MsgOKOnly}},
        {8,
         0.1,
         {"New iterate is numerically equal to the previous iterate,though the stopping criterion is not yet "
          "satisfied\r\n\r\n" +
              stats + kApply,
          "Incomplete Solution", ui::MsgYesNo}},
        {9, 0.1, {undetermined, "", ui::MsgOKOnly}},
        {-1, 0.1, {undetermined, "", ui::MsgOKOnly}},
        {kNoCalculation, 0.1, {undetermined, "", ui::MsgOKOnly}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        s.NLParameters.udelta = c.udelta;
        for (const int answer : {ui::AnswerYes, ui::AnswerNo}) {
            // An OK box has only one answer, so the second round would repeat the first.
            if (c.box.Style == ui::MsgOKOnly && answer == ui::AnswerNo) continue;
            ui.Log.clear();
            ui.AnswerMsgBox(c.box.Style == ui::MsgOKOnly ? ui::AnswerOK : answer);
            // Only a Yes to an offered solution gives kYes. An OK box ends in kNo although it was
            // answered.
            const int16_t expected = c.box.Style == ui::MsgYesNo && answer == ui::AnswerYes ? kYes : kNo;
            EXPECT_EQ(ShowOptimizerOutcome(kOptimiseMode, c.code), expected);
            EXPECT_EQ(Asked(), std::vector<Shown>{c.box});
        }
    }

    // A list with nothing flagged leaves the header and three line breaks.
    for (ConstraintEntry& e : s.NLConstraints) e.Violated[0] = e.Violated[1] = 0;
    for (ConstraintEntry& e : s.MVConstraints) e.Violated[0] = e.Violated[1] = 0;
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerNo);
    ShowOptimizerOutcome(kOptimiseMode, 2);
    EXPECT_EQ(Asked(), (std::vector<Shown>{{"Infeasible nonlinear constraints:\r\n\r\n\r\n" + stats + kApply,
                                            "Infeasible Constraints", ui::MsgYesNo}}));

    // Numbers with the user's decimal separator; any mode but the dialog's shows nothing.
    g::DecimalSeparator = ",";
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerOK);
    ShowOptimizerOutcome(kOptimiseMode, 7);
    EXPECT_EQ(Asked(),
              (std::vector<Shown>{
                  {"Input data not consistent\r\n\r\n" + Stats("1,23", "2,3456", "17"), "", ui::MsgOKOnly}}));
    // The separator is a global, so it is put back by hand before the remaining checks.
    g::DecimalSeparator = ".";
    ui.Log.clear();
    // No answer is queued, because a mode other than the dialog's must return kNo without asking,
    // even for the code of a finished run.
    EXPECT_EQ(ShowOptimizerOutcome(1, 0), kNo);
    EXPECT_TRUE(ui.Log.empty());
}

// --- The working copy's own steps --------------------------------------------------------------

TEST_F(Optimisation, NegligibleAmountsHaveAThresholdByKindOfFeed) {
    struct Case {
        const char* name;
        float forage, concentrate, amount, left;
    };
    const Case cases[] = {
        {"forage at 0.0004", 100, 0, 0.0004f, 0},
        {"concentrate at 0.0004", 0, 100, 0.0004f, 0},
        {"forage at 0.0005", 100, 0, 0.0005f, 0.0005f},
        {"neither at 0.0004", 0, 0, 0.0004f, 0.0004f},
        {"neither at 4e-9", 0, 0, 4e-9f, 0},
        {"neither at 5e-9", 0, 0, 5e-9f, 5e-9f},
        {"a negative amount", 0, 0, -0.5f, 0},
        {"nothing", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second feed takes the values of the case. The first stays at 20 and shows that an
        // amount well above the threshold is left alone.
        FeedBank list = MakeFeedList("RA", 0, {fixtures::CornSilage(20), fixtures::CornSilage(1)});
        list.Values(2).Forage = c.forage;
        list.Values(2).Concentrate = c.concentrate;
        list.Values(2).WeightFed = c.amount;
        // kYes means that the list holds a negligible amount, even if it was 0 already and nothing
        // changed. The thresholds are exclusive: with forage or concentrate 0.0004 is cleared and
        // 0.0005 stays; with neither, 4e-9 is cleared and 5e-9 stays.
        EXPECT_EQ(ZeroNegligibleAmounts(list), c.left == c.amount && c.amount > 0 ? kNo : kYes);
        EXPECT_EQ(list.Values(2).WeightFed, c.left);
        EXPECT_EQ(list.Values(1).WeightFed, 20);
    }
}

TEST_F(Optimisation, AStartPointWithAnIntakeAlreadyIsKept) {
    ASSERT_GE(g::DietResult.PredictedDryMatter, 0);
    FeedBank list = g::RationBank;
    // As the ration already has an intake, the factor passed in plays no part: the amounts are not
    // moved to 1.01 times their maxima.
    EXPECT_EQ(ShrinkToFeasibleIntake(list, kStartFactor), kYes);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(list.Values(i).WeightFed, g::RationBank.Values(i).WeightFed) << i;
}

TEST_F(Optimisation, DoOptimizeRunsTheOptimiserOnlyInTheDialogsMode) {
    // Outcome 4 is scripted because it differs from the 0 that another mode returns, so the two
    // results cannot be confused.
    UseScript({Step(4, 0, 0, 0)});
    FeedBank list = g::RationBank;
    EXPECT_EQ(DoOptimize(list, "znrptopt", 1), 0);
    EXPECT_EQ(CallsMade(), 0);
    // The optimiser's code comes back unchanged; turning it into a box and a yes or no is left to
    // ShowOptimizerOutcome.
    EXPECT_EQ(DoOptimize(list, "znrptopt", kOptimiseMode), 4);
    EXPECT_EQ(CallsMade(), 1);
}

}  // namespace
