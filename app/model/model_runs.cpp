#include "model/model_runs.h"

#include <algorithm>
#include <string>

#include "model/records/globals.h"
#include "model/result_tables.h"
#include "platform/run_time_error.h"
#include "platform/shared_library.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "store/databases.h"
#include "store/session_records.h"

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
}
