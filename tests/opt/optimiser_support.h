// The optimiser loaded by path as the program loads it, the settings of a new session, and the
// records of one optimiser call.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "optimiser_fixtures.h"
#include "vktopt.h"

namespace opttest {

using namespace fixtures;

inline FSQPFn Optimiser() {
    static void* library = dlopen(VKTOPT_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error(dlerror());
    static FSQPFn fsqp = reinterpret_cast<FSQPFn>(dlsym(library, "FSQP"));
    if (fsqp == nullptr) throw std::runtime_error("no FSQP in the optimiser library");
    return fsqp;
}

// The ration's cost a day: prices per tonne, amounts in kg.
inline double CostPerDay(const std::vector<FeedValues>& feeds) {
    double cost = 0;
    for (const FeedValues& f : feeds) cost += double(f.UnitPrice) * 0.001 * f.WeightFed;
    return cost;
}

// How many bounds the optimiser flagged as violated.
inline int FlagCount(const OptimizerSettings& s) {
    int count = 0;
    for (const auto& e : s.NLConstraints) count += e.Violated[0] + e.Violated[1];
    for (const auto& e : s.MVConstraints) count += e.Violated[0] + e.Violated[1];
    return count;
}

inline DietResult ModelAt(const fixtures::ModelRun& records, const std::vector<FeedValues>& feeds) {
    fixtures::ModelRun run = records;
    run.feeds = feeds;
    run.Go();
    return run.diet;
}

// One optimiser call on the lactating cow: the records as the program passes them.
struct OptimiserRun {
    fixtures::ModelRun records;
    OptimizerSettings settings = NewSessionSettings();
    std::vector<FeedResult> results;
    DietResult diet = fixtures::ClearedDiet();
    std::string tracePath;

    explicit OptimiserRun(std::vector<FeedValues> feeds) {
        records.feeds = std::move(feeds);
        tracePath = (std::filesystem::temp_directory_path() /
                     ("vktopt_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dbg"))
                        .string();
    }
    ~OptimiserRun() { std::remove(tracePath.c_str()); }

    // As the program's engine call: statistics and flags cleared, then FSQP.
    int32_t Go() {
        settings.Cost = 0;
        settings.ElapsedTime = 0;
        settings.Iterations = 0;
        for (auto& e : settings.NLConstraints) e.Violated[0] = e.Violated[1] = 0;
        for (auto& e : settings.MVConstraints) e.Violated[0] = e.Violated[1] = 0;
        const int32_t n = feedCount >= 0 ? feedCount : int32_t(records.feeds.size());
        if (records.feeds.empty()) records.feeds.resize(1);  // the library needs record 0 even for no feeds
        results.assign(records.feeds.size(), FeedResult{});
        diet = fixtures::ClearedDiet();
        return Optimiser()(tracePath.c_str(), &records.animal, &records.management, &records.environment,
                           &records.params, n, records.feeds.data(), &diet, results.data(), &settings);
    }

    int feedCount = -1;  // the count passed, when a test passes another than the list's
};

}  // namespace opttest
