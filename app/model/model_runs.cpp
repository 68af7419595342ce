#include "model/model_runs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/result_tables.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/shared_library.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "store/databases.h"
#include "store/session_records.h"
#include "vktcalc_fields.h"

namespace {

SharedLibrary ModelLibrary;
SharedLibrary OptimiserLibrary;

// Set by a successful run of RationBank itself, dropped whenever the results are cleared.
bool rationResultsHeld = false;

// Calls of either library so far.
uint64_t runCount = 0;

std::string InFolder(const std::string& folder, const char* file) {
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

template <typename Fn>
Fn Bind(SharedLibrary& library, const char* file, const char* entry) {
    // Bound once from the program folder and kept for the rest of the run.
    if (!library.Loaded()) library.SetPath(InFolder(g::AppFolder, file));
    return library.Function<Fn>(entry);
}

// The libraries walk n consecutive records from element 1; anything shorter would be read or
// written past its end.
template <typename T, int L>
void RequireRecords(const BoundedArray<T, L>& records, int n) {
    if (records.LBound() > 1 || records.UBound() < std::max(n, 1)) SubscriptOutOfRange();
}

int16_t ToInteger(int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX) throw RunTimeError(errOverflow);
    return int16_t(value);
}

// The ration's own steps of storing its results.
void StoreRationResults() {
    if (g::CurrentSession.RationID != g::RationBank.ID) {
        g::CurrentSession.RationID = g::RationBank.ID;
        SaveSessionRecord();
    }
    // The three tables in one transaction, so that the file is written once. Each writer is still
    // all or nothing on its own, and what the writers before a failing one stored is kept.
    store::Transaction results(*g::dbData);
    try {
        SaveFeedResults();
        SaveDietSums();
        SaveRequirements();
    } catch (const std::exception&) {
        try {
            results.Commit();
        } catch (const RunTimeError&) {
            // The writer's failure is the one the user is told of; a commit failing after it adds
            // nothing to it.
        }
        throw;
    }
    results.Commit();
}

// ---- Results out of reach

// The message of the last run whose results were not all finite; a run that repeats it says
// nothing, and the ration's next finite run forgets it.
std::string outOfReachTold;

template <typename Record, std::size_t N>
bool AllFinite(const Record& record, const VKTField (&fields)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (fields[i].Type == VKTFieldType::Float && !std::isfinite(VKTSlot<float>(record, static_cast<int>(i))))
            return false;
    return true;
}

bool ResultsFinite(int n) {
    if (!AllFinite(g::DietResult, DietResultFields)) return false;
    for (int i = 1; i <= n; ++i)
        if (!AllFinite(g::FeedResults(i), FeedResultFields)) return false;
    return true;
}

// One single-precision input of a run: a feed's value, a constant, or a value of the animal, its
// environment or its management.
struct Input {
    unsigned char* record;
    int element;
    std::string name;
    float magnitude;
    FeedValues* feed;  // the feed when the input is one of its values
};

template <typename Record, std::size_t N>
void AddInputs(std::vector<Input>& inputs, Record& record, const VKTField (&fields)[N], const std::string& of,
               FeedValues* feed = nullptr) {
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].Type != VKTFieldType::Float) continue;
        const float value = VKTSlot<float>(record, static_cast<int>(i));
        inputs.push_back({reinterpret_cast<unsigned char*>(&record), static_cast<int>(i),
                          std::string(fields[i].Name) + of, std::isnan(value) ? INFINITY : std::fabs(value), feed});
    }
}

float InputValue(const Input& input) {
    float value;
    std::memcpy(&value, input.record + 4 * input.element, sizeof value);
    return value;
}
void SetInputValue(const Input& input, float value) {
    std::memcpy(input.record + 4 * input.element, &value, sizeof value);
}

// The input that takes the list's results out of reach: of the largest inputs, the first whose
// setting to 0 (a feed's values derived from it following) brings every result back within reach,
// each tried in a run on the side. "" when none
// does, as when the results were lost to several inputs at once.
std::string InputOutOfReach(FeedBank& feedList) {
    const int n = feedList.NumberFeeds;
    std::vector<Input> inputs;
    for (int i = 1; i <= n; ++i)
        AddInputs(inputs, feedList.Values(i), FeedValuesFields, " of the feed \"" + feedList.Feeds(i).Name + "\"",
                  &feedList.Values(i));
    AddInputs(inputs, g::UserParameters, UserParametersFields, " of the model constants");
    AddInputs(inputs, g::Animal, AnimalFields, " of the animal");
    AddInputs(inputs, g::Environment, EnvironmentFields, " of the environment");
    AddInputs(inputs, g::Management, ManagementFields, " of the management");
    constexpr std::size_t kTried = 8;
    const std::size_t tried = std::min(kTried, inputs.size());
    std::partial_sort(inputs.begin(), inputs.begin() + static_cast<std::ptrdiff_t>(tried), inputs.end(),
                      [](const Input& a, const Input& b) { return a.magnitude > b.magnitude; });
    // The results and the two constants every run writes are put back as the list's run left them.
    HeldResults held;
    for (std::size_t k = 0; k < tried && inputs[k].magnitude > 0; ++k) {
        const Input& input = inputs[k];
        const float value = InputValue(input);
        // A feed's values derived from this one (NFC, Other...) follow it, as they would were it
        // typed again; a derived value tried alone comes back as it was.
        const FeedValues feedBefore = input.feed ? *input.feed : FeedValues{};
        SetInputValue(input, 0);
        if (input.feed) DeriveFeedComposition(*input.feed);
        g::DietResult = DietResult{};
        ClearFeedResults();
        const bool finite = CalcEngine(feedList, 1) != 0 && ResultsFinite(n);
        if (input.feed)
            *input.feed = feedBefore;
        else
            SetInputValue(input, value);
        if (finite) return std::isfinite(value) ? input.name + " (" + FormatGeneral(value) + ")" : input.name;
    }
    return "";
}

// Says once that the list's results are not all finite, naming the input out of reach when one is
// found. The results stay as the model left them; the reports show such a value as an empty cell.
void TellResultsOutOfReach(FeedBank& feedList) {
    const std::string input = InputOutOfReach(feedList);
    std::string text =
        "Some results of this calculation are beyond the numbers the model can hold; the reports leave "
        "them empty.\r\n";
    if (input.empty())
        text += "Look for a value of a feed or a constant far beyond any feed, and correct it.";
    else
        text += "The value out of reach: " + input + ". Correct it and the results come back.";
    if (text == outOfReachTold) return;
    outOfReachTold = text;
    ui::UI().MsgBox(text, ui::MsgExclamation, "Results Out Of Reach");
}

}  // namespace

HeldResults::HeldResults()
    : diet_(g::DietResult), feeds_(g::FeedResults), params_(g::UserParameters), ration_(rationResultsHeld) {}

HeldResults::~HeldResults() {
    g::DietResult = diet_;
    g::FeedResults = std::move(feeds_);
    g::UserParameters = params_;
    rationResultsHeld = ration_;
}

bool DoCalc(FeedBank& feedList) {
    bool ran = false;
    ShowingErrors("DoCalc Error", [&] {
        const int n = feedList.NumberFeeds;
        if (n <= 0) return;
        g::FeedResults.ReDim(1, n);
        ClearDietResult();
        ClearFeedResults();
        if (CalcEngine(feedList, 1) != 0) {
            // Only the ration itself reaches the tables: a copy of it (the optimiser's working
            // copy) holds other amounts, and every way out of the optimisation runs the ration.
            ran = true;
            if (!ResultsFinite(n))
                TellResultsOutOfReach(feedList);
            else if (&feedList == &g::RationBank)
                outOfReachTold.clear();
            if (&feedList == &g::RationBank) {
                rationResultsHeld = true;
                SaveCalcResults();
            }
            return;
        }
        // A run that failed after the library had begun writing must not leave half a result.
        ClearDietResult();
        ClearFeedResults();
        ui::UI().MsgBox("0 - ", ui::MsgCritical, "DoCalc Error");
    });
    return ran;
}

int16_t CalcEngine(FeedBank& feedList, int16_t mode) {
    const int n = feedList.NumberFeeds;
    if (n == 0) {
        ui::UI().MsgBox("There are no Feeds defined.\r\nCan't perform calculations", ui::MsgExclamation,
                        "Error");
        return kNoCalculation;
    }
    const std::string traceFile = InFolder(g::DataFolder, kOptimiserTraceFile);
    // What a failed call answers: no result, or for the optimiser no finished run.
    int16_t result = mode == 3 ? kNoCalculation : 0;
    if (mode == 1 || mode == 3) ++runCount;
    ShowingErrors("CalcEngine Error", [&] {
        if (mode == 1) {
            RequireRecords(feedList.Values, n);
            RequireRecords(g::FeedResults, n);
            auto GenCalc = Bind<GenCalcFn>(ModelLibrary, kModelLibraryFile, "GenCalc");
            result =
                ToInteger(GenCalc(&g::Animal, &g::Management, &g::Environment, &g::UserParameters, n,
                                  feedList.Values.data() + (1 - feedList.Values.LBound()), &g::DietResult,
                                  g::FeedResults.data() + (1 - g::FeedResults.LBound())));
            return;
        }
        if (mode == 3) {
            RequireRecords(feedList.Values, n);
            for (int i = 1; i <= n; ++i) feedList.Values(i).RelationType = 0;
            g::OptimizerSettings.Cost = 0.0;
            g::OptimizerSettings.ElapsedTime = 0.0;
            g::OptimizerSettings.Iterations = 0;
            for (ConstraintEntry& entry : g::OptimizerSettings.NLConstraints)
                entry.Violated[0] = entry.Violated[1] = 0;
            for (ConstraintEntry& entry : g::OptimizerSettings.MVConstraints)
                entry.Violated[0] = entry.Violated[1] = 0;
            RequireRecords(g::FeedResults, n);
            auto FSQP = Bind<FSQPFn>(OptimiserLibrary, kOptimiserLibraryFile, "FSQP");
            result = ToInteger(
                FSQP(traceFile.c_str(), &g::Animal, &g::Management, &g::Environment, &g::UserParameters, n,
                     feedList.Values.data() + (1 - feedList.Values.LBound()), &g::DietResult,
                     g::FeedResults.data() + (1 - g::FeedResults.LBound()), &g::OptimizerSettings));
        }
    });
    return result;
}

int16_t CalcMix(FeedBank& mix, FeedValues& mixedFeed) {
    int16_t result = 1;  // what a failed call answers
    ShowingErrors("CalcMix Error", [&] {
        const int n = mix.NumberFeeds;
        FeedValues* ingredients = nullptr;
        FeedResult* results = nullptr;
        if (n != 0) {
            RequireRecords(mix.Values, n);
            RequireRecords(g::FeedResults, n);
            ingredients = mix.Values.data() + (1 - mix.Values.LBound());
            results = g::FeedResults.data() + (1 - g::FeedResults.LBound());
        }
        auto MixCalc = Bind<MixCalcFn>(ModelLibrary, kModelLibraryFile, "MixCalc");
        // The library writes into a copy; the caller's feed changes only when the call succeeds.
        FeedValues made = mixedFeed;
        result = ToInteger(MixCalc(n, &g::UserParameters, ingredients, &g::DietResult, results, &made));
        mixedFeed = made;
    });
    return result;
}

void ClearDietResult() {
    g::DietResult = DietResult{};
    g::DietResult.AAIndx = -2;
    g::DietResult.AAMilkIndx = -2;
    rationResultsHeld = false;
}

void ClearFeedResults() {
    for (int i = std::max(1, g::FeedResults.LBound()); i <= g::FeedResults.UBound(); ++i)
        g::FeedResults(i) = FeedResult{};
}

uint64_t ModelRunCount() {
    return runCount;
}

bool HeldResultsAreRation() {
    return rationResultsHeld && g::FeedResults.LBound() == 1 &&
           g::FeedResults.UBound() == g::RationBank.NumberFeeds;
}

void WithRationResults(const std::function<void()>& step) {
    if (HeldResultsAreRation()) {
        step();
        return;
    }
    HeldResults held;
    ClearDietResult();
    ClearFeedResults();
    if (g::RationBank.NumberFeeds > 0) {
        g::FeedResults.ReDim(1, g::RationBank.NumberFeeds);
        ClearFeedResults();
        if (CalcEngine(g::RationBank, 1) == 0) {
            // A failed run (already reported) leaves no half result to build from.
            ClearDietResult();
            ClearFeedResults();
        }
    }
    step();
}

void SaveCalcResults() {
    if (HeldResultsAreRation()) {
        StoreRationResults();
        return;
    }
    const int n = g::RationBank.NumberFeeds;
    if (n <= 0) return;
    HeldResults held;
    g::FeedResults.ReDim(1, n);
    ClearDietResult();
    ClearFeedResults();
    if (CalcEngine(g::RationBank, 1) == 0) return;
    rationResultsHeld = true;
    StoreRationResults();
}

void ResetModelRuns() {
    ModelLibrary.Unload();
    ModelLibrary.SetPath("");
    OptimiserLibrary.Unload();
    OptimiserLibrary.SetPath("");
    rationResultsHeld = false;
    runCount = 0;
    outOfReachTold.clear();
}
