// Cost of one model run through the shipped library, by ration size.
#include <benchmark/benchmark.h>

#include <vector>

#include "calc_fixtures.h"

namespace {

std::vector<FeedValues> RationOf(int feedCount) {
    const std::vector<FeedValues> base = fixtures::LactatingRation();
    std::vector<FeedValues> feeds;
    for (int j = 0; j < feedCount; ++j) {
        FeedValues f = base[j % base.size()];
        f.WeightFed *= float(base.size()) / float(feedCount);  // keep the diet near 24 kg of dry matter
        feeds.push_back(f);
    }
    return feeds;
}

void BM_GenCalc(benchmark::State& state) {
    const int n = int(state.range(0));
    Animal animal = fixtures::LactatingCow();
    Management management = fixtures::HousedManagement();
    Environment environment = fixtures::MildEnvironment();
    UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedValues> feeds = RationOf(n);
    std::vector<FeedResult> results(n);
    DietResult diet;
    for (auto _ : state) {
        diet = fixtures::ClearedDiet();
        std::fill(results.begin(), results.end(), FeedResult{});
        benchmark::DoNotOptimize(GenCalc(&animal, &management, &environment, &params, n, feeds.data(), &diet,
                                         results.data()));
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_GenCalc)->Arg(5)->Arg(20)->Arg(50)->Complexity(benchmark::oN);

}  // namespace
