// Every calculation of the model goes through here: DoCalc runs the model on a feed list and keeps
// the results in DietResult and FeedResults (which therefore hold the list calculated last), and
// stores them in the result tables when the list is the session's ration. CalcEngine calls the
// model library (mode 1) or the optimiser library (mode 3); CalcMix turns the calculated
// ingredients of a mix into one feed. No other code calls either library.
#pragma once

#include <cstdint>
#include <functional>

#include "records/records.h"

// File names of the two libraries, loaded from AppFolder at their first use and kept.
inline constexpr const char* kModelLibraryFile = "libVKTCalc.so";
inline constexpr const char* kOptimiserLibraryFile = "libVKTOpt.so";
// The optimiser's trace file, in DataFolder.
inline constexpr const char* kOptimiserTraceFile = "CFSQP.dbg";

// CalcEngine's answer when the list has no feeds, and mode 3's answer after a run-time error.
inline constexpr int16_t kNoCalculation = 1000;

// Runs the model on the list; for the ration itself, also stores the results. Reports its own
// failures ("DoCalc Error") and leaves the results cleared after a failed run. A run whose results
// are not all finite (an input far beyond any feed or constant) is kept, and says so once, titled
// "Results Out Of Reach", naming the input when setting it to 0 alone brings the results back; the
// same message is not repeated until a run of the ration comes out within reach. True when the
// results held are now the list's; false after a failure and for a list without feeds, which is
// not run.
bool DoCalc(FeedBank& feedList);

// Mode 1: GenCalc, returns its result (1), or 0 after a run-time error. Mode 3: FSQP on the list
// with OptimizerSettings, returns its outcome code, or 1000 after a run-time error. 1000 for a
// list without feeds in any mode; 0 for any other mode. Reports its own errors ("CalcEngine Error").
int16_t CalcEngine(FeedBank& feedList, int16_t mode);

// MixCalc on the mix's ingredients, whose results DietResult and FeedResults must hold (the caller
// runs DoCalc on the mix just before). Returns 0 when mixedFeed now holds the mix as one feed, 1
// for a mix without ingredients and 1 after a run-time error ("CalcMix Error"). On any answer but
// 0, mixedFeed is exactly as the caller passed it, so a failed mix is never stored half-made.
int16_t CalcMix(FeedBank& mix, FeedValues& mixedFeed);

// Every element of DietResult to 0, AAIndx and AAMilkIndx to -2. The results held are then no
// longer the ration's.
void ClearDietResult();
// Every record of FeedResults from index 1 to its upper bound to 0.
void ClearFeedResults();

// Stores the ration's results in tblCalcFeed, tblCalcSum and tblCalcRequirements under the
// session's CalcID, first storing the session row when its RationID is not the ration's ID.
// When the results held are another list's (a feedbank, a mix, the optimiser's working copy...),
// the ration is calculated on the side for the tables, and the results held, UserParameters
// included, are put back as they were; when that run fails (already reported), nothing is written.
// A ration without feeds writes nothing.
void SaveCalcResults();

// The results held (DietResult, FeedResults, UserParameters, whose list they are), put back exactly
// as they were when it goes, whatever happened meanwhile: for a list calculated on the side.
class HeldResults {
public:
    HeldResults();
    ~HeldResults();
    HeldResults(const HeldResults&) = delete;
    HeldResults& operator=(const HeldResults&) = delete;

private:
    DietResult diet_;
    BoundedArray<FeedResult> feeds_;
    UserParameters params_;
    bool ration_;
};

// True while DietResult and FeedResults hold the results of the ration's last run.
bool HeldResultsAreRation();

// Runs the step while DietResult and FeedResults hold the ration's results: at once when they do;
// otherwise (another list was calculated last) over the ration calculated on the side, with
// nothing stored, or over cleared results for a ration without feeds, and the results held are
// put back afterwards, whatever happens. The reports pair ration feed i with FeedResults(i), so
// they are built this way.
void WithRationResults(const std::function<void()>& step);

// How many times CalcEngine has called the model or the optimiser (each of which reads the global
// Animal, Environment and Management), failed calls included. A window that lets the model use its
// record before it is confirmed compares counts to learn whether results were computed meanwhile.
uint64_t ModelRunCount();

// Unloads both libraries so that the next run binds them again from AppFolder, and forgets whose
// results are held (for ResetGlobals).
void ResetModelRuns();
