// Cost of one model run through the shipped library on lactating-cow rations of 5, 20 and 50
// distinct feeds, and of turning a calculated mix of 10 ingredients into one feed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "calc_fixtures.h"
#include "library_rations.h"

namespace {

void BM_GenCalc(benchmark::State& state) {
    const int n = int(state.range(0));
    Animal animal = fixtures::LactatingCow();
    Management management = fixtures::HousedManagement();
    Environment environment = fixtures::MildEnvironment();
    UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedValues> feeds = fixtures::LibraryRation(n);
    std::vector<FeedResult> results(n);
    DietResult diet;
    for (auto _ : state) {
        // The program clears the results before every run.
        diet = fixtures::ClearedDiet();
        std::fill(results.begin(), results.end(), FeedResult{});
        benchmark::DoNotOptimize(
            GenCalc(&animal, &management, &environment, &params, n, feeds.data(), &diet, results.data()));
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_GenCalc)->Arg(5)->Arg(20)->Arg(50)->Complexity(benchmark::oN);

// MixCalc on the records of a run on its ingredients. It rebuilds its working sums from the
// ingredients on every call, so calls on the same records give the same mix; checked first.
void BM_MixCalc(benchmark::State& state) {
    const int n = 10;
    fixtures::ModelRun run;
    run.feeds = fixtures::LibraryRation(n);
    run.Go(GenCalc);
    FeedValues first{}, mix{};
    MixCalc(n, &run.params, run.feeds.data(), &run.diet, run.results.data(), &first);
    MixCalc(n, &run.params, run.feeds.data(), &run.diet, run.results.data(), &mix);
    if (std::memcmp(&first, &mix, sizeof mix) != 0)
        state.SkipWithError("a repeated MixCalc gave another mix");
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            MixCalc(n, &run.params, run.feeds.data(), &run.diet, run.results.data(), &mix));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MixCalc);

}  // namespace
