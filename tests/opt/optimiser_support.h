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
#include "vktopt.h"

namespace opttest {

inline FSQPFn Optimiser() {
    static void* library = dlopen(VKTOPT_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error(dlerror());
    static FSQPFn fsqp = reinterpret_cast<FSQPFn>(dlsym(library, "FSQP"));
    if (fsqp == nullptr) throw std::runtime_error("no FSQP in the optimiser library");
    return fsqp;
}

struct TemplateRow {
    int32_t constraintType, equationType, percentType, selected;
    float minPercent, maxPercent;
};

// The template rows of the dictionary, in entry order, and the default parameters.
inline OptimizerSettings NewSessionSettings() {
    static const TemplateRow nutrients[kNutrientConstraints] = {
        {2, 1, 1, 1, 0.97f, 1.03f},  // DM intake
        {2, 1, 1, 1, 1.00f, 1.10f},  // ME
        {2, 1, 1, 1, 1.00f, 1.15f},  // MP
        {1, 1, 2, 1, 0.28f, 0.40f},  // NDF
        {1, 1, 2, 0, 0.21f, 0.32f},  // peNDF
        {1, 1, 2, 0, 0.40f, 0.70f},  // Forage
        {1, 1, 2, 0, 0.30f, 0.42f},  // NFC
        {1, 1, 2, 0, 0.20f, 0.30f},  // Starch
        {1, 1, 2, 0, 0.02f, 0.06f},  // Fat
        {1, 1, 2, 0, 0.15f, 0.19f},  // CP
        {2, 1, 3, 0, 0.55f, 0.70f},  // RDP
        {2, 1, 1, 0, 1.00f, 1.30f},  // Rumen N
        {1, 1, 1, 0, 1.00f, 1.30f},  // Phosphorus
        {2, 1, 4, 0, 1.00f, 1.20f},  // Methionine
        {2, 1, 4, 0, 1.00f, 1.20f},  // Lysine
    };
    static const float maxima[kMineralVitaminConstraints] = {2.0f,  1.3f,  2.5f,  3.0f,  2.0f,  3.0f,
                                                             3.0f,  20.0f, 5.0f,  4.0f,  10.0f, 3.0f,
                                                             10.0f, 5.0f,  10.0f, 10.0f, 10.0f};
    OptimizerSettings s{};
    s.bAmountAA = 0;
    s.Ratio = 1;
    NLParameterSet& p = s.NLParameters;
    p.mode = 100;
    p.iprint = 3;
    p.miter = 500;
    p.mach = 2.384185791015625e-07f;
    p.bigbnd = 1e10;
    p.eps = 0.01;
    p.epseqn = 0.001;
    p.udelta = 0.1;
    p.objeps = p.objrep = p.gLgeps = -1;
    for (int k = 0; k < kNutrientConstraints; ++k) {
        const TemplateRow& t = nutrients[k];
        ConstraintEntry& e = s.NLConstraints[k];
        e.ConstraintType = t.constraintType;
        e.EquationType = t.equationType;
        e.PercentType = t.percentType;
        e.Selected = t.selected;
        e.MinPercent = t.minPercent;
        e.MaxPercent = t.maxPercent;
    }
    for (int k = 0; k < kMineralVitaminConstraints; ++k) {
        ConstraintEntry& e = s.MVConstraints[k];
        e.ConstraintType = 1;
        e.EquationType = 1;
        e.PercentType = 1;
        e.MinPercent = 1.0f;
        e.MaxPercent = maxima[k];
    }
    return s;
}

// Entry numbers as the program counts them, from 1.
inline ConstraintEntry& Nutrient(OptimizerSettings& s, int k) {
    return s.NLConstraints[k - 1];
}
inline ConstraintEntry& MineralVitamin(OptimizerSettings& s, int k) {
    return s.MVConstraints[k - 1];
}

inline void Select(ConstraintEntry& e, double minimum, double maximum) {
    e.Selected = 1;
    e.MinPercent = float(minimum);
    e.MaxPercent = float(maximum);
}

inline void ClearSelection(OptimizerSettings& s) {
    for (auto& e : s.NLConstraints) e.Selected = 0;
    for (auto& e : s.MVConstraints) e.Selected = 0;
}

// Phosphorus is one constraint kept in both lists, as the optimiser dialog keeps it.
inline void SelectPhosphorus(OptimizerSettings& s, double minimum, double maximum) {
    Select(Nutrient(s, 13), minimum, maximum);
    Select(MineralVitamin(s, 2), minimum, maximum);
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
