// The shipped library, loaded by name the way the program loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "calc_fixtures.h"

namespace {

// Covers what a link-time test cannot: that the entry points are exported under unmangled names,
// and that the stage functions, looked up by mangled name, are not.
TEST(LibraryExports, EntryPointsResolveByName) {
    // RTLD_NOW resolves all undefined functions at load, so a missing dependency fails here and
    // not at a later call.
    void* lib = dlopen(VKTCALC_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name : {"GenCalc", "Calc", "MixCalc", "BMixCalc", "VeskOptiCalc", "SumOfDuodnlTotalAA"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // The stages stay inside the library.
    EXPECT_EQ(dlsym(lib, "_ZN3vkt13CalcFeedFlowsEiPK10FeedValuesR10DietResultP10FeedResult"), nullptr);

    auto genCalc = reinterpret_cast<GenCalcFn>(dlsym(lib, "GenCalc"));
    ASSERT_NE(genCalc, nullptr);
    Animal animal = fixtures::LactatingCow();
    Management management = fixtures::HousedManagement();
    Environment environment = fixtures::MildEnvironment();
    UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedValues> feeds = fixtures::LactatingRation();
    std::vector<FeedResult> results(feeds.size());
    DietResult diet = fixtures::ClearedDiet();
    EXPECT_EQ(genCalc(&animal, &management, &environment, &params, int32_t(feeds.size()), feeds.data(), &diet,
                      results.data()),
              1);
    EXPECT_GT(diet.SumOfDryMatter, 0);
    // The function pointer is invalid from here on, so all calls come before it.
    dlclose(lib);
}

}  // namespace
