// Cost of one optimiser call from the program's start point, through the shipped library.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "optimiser_fixtures.h"
#include "vktopt.h"

namespace {

// Times one call of the library's optimiser for a given ration and settings. The start point,
// trace path and result buffer are prepared once outside the loop; the timed part copies the
// inputs, calls FSQP and keeps its return value and iteration count. The three benchmarks differ
// only in the ration and settings they pass in.
void Optimise(benchmark::State& state, std::vector<FeedValues> ration, OptimizerSettings settings) {
    const std::string trace = (std::filesystem::temp_directory_path() / "bench_opt_CFSQP.dbg").string();
    fixtures::ModelRun records;
    const std::vector<FeedValues> start = fixtures::AtOptimiserStart(std::move(ration));
    std::vector<FeedResult> results(start.size());
    int32_t outcome = 0;
    int32_t iterations = 0;
    for (auto _ : state) {
        // The call takes feeds and settings through writable pointers, so fresh copies keep a pass
        // from starting where the last one ended. The copying is timed too.
        std::vector<FeedValues> feeds = start;
        OptimizerSettings s = settings;
        DietResult diet = fixtures::ClearedDiet();
        outcome = FSQP(trace.c_str(), &records.animal, &records.management, &records.environment,
                       &records.params, int32_t(feeds.size()), feeds.data(), &diet, results.data(), &s);
        iterations = s.Iterations;
        benchmark::DoNotOptimize(feeds.data());
    }
    // Both counters hold the values of the last call, not a sum or mean over the passes.
    state.counters["outcome"] = outcome;
    state.counters["iterations"] = iterations;
    std::remove(trace.c_str());
}

void BM_Optimise8Feeds(benchmark::State& state) {
    Optimise(state, fixtures::LactatingRation8(), fixtures::LactatingCowSettings());
}
BENCHMARK(BM_Optimise8Feeds)->Unit(benchmark::kMillisecond);

// Target: 50 ms or less.
void BM_Optimise20Feeds10Constraints(benchmark::State& state) {
    Optimise(state, fixtures::LactatingRation20(), fixtures::TenConstraintSettings());
}
BENCHMARK(BM_Optimise20Feeds10Constraints)->Unit(benchmark::kMillisecond);

// Target: 100 ms or less.
void BM_Optimise40Feeds10Constraints(benchmark::State& state) {
    Optimise(state, fixtures::LactatingRation40(), fixtures::TenConstraintSettings());
}
BENCHMARK(BM_Optimise40Feeds10Constraints)->Unit(benchmark::kMillisecond);

}  // namespace
