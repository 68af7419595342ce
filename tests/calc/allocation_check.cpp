// The model library allocates nothing: every heap allocation of the process is counted while the
// shipped library runs a whole ration and mixes it into one feed.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "calc_fixtures.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

// AddressSanitizer brings its own allocator, which these would bypass.
#ifndef KESTROVA_SANITIZED
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

extern "C" void* malloc(std::size_t size) {
    if (counting) ++allocations;
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    if (counting) ++allocations;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    if (counting) ++allocations;
    return __libc_realloc(p, size);
}
#endif

TEST(LibraryAllocation, ModelRunAllocatesNothing) {
#ifdef KESTROVA_SANITIZED
    GTEST_SKIP() << "the sanitizers own malloc; allocations are counted in the plain build";
#endif
    Animal animal = fixtures::LactatingCow();
    Management management = fixtures::HousedManagement();
    Environment environment = fixtures::MildEnvironment();
    UserParameters params = fixtures::TypicalParameters();
    std::vector<FeedValues> feeds = fixtures::LactatingRation();
    std::vector<FeedResult> results(feeds.size());
    DietResult diet = fixtures::ClearedDiet();

    // The counter must see an allocation when there is one.
    counting = true;
    void* probe = malloc(16);
    counting = false;
    free(probe);
    ASSERT_EQ(allocations, 1);

    allocations = 0;
    counting = true;
    int rc = GenCalc(&animal, &management, &environment, &params, int32_t(feeds.size()), feeds.data(), &diet,
                     results.data());
    counting = false;
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(diet.SumOfDryMatter, 0);

    // The same list as one mixed feed.
    FeedValues mix{};
    counting = true;
    rc = MixCalc(int32_t(feeds.size()), &params, feeds.data(), &diet, results.data(), &mix);
    counting = false;
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(mix.DryMatter, 0);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
