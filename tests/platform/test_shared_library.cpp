/*
 * Checks that libraries are bound by path and entries by name, where SetPath accepts even a path
 * with no file and the failure surfaces as a numbered error from the next Symbol call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/run_time_error.h"
#include "platform/shared_library.h"

namespace {

// Returns 0 when the lookup throws nothing; exceptions of other types pass through.
int ErrorNumberOf(SharedLibrary& library, const char* name) {
    try {
        library.Symbol(name);
    } catch (const RunTimeError& e) {
        return e.Number;
    }
    return 0;
}

TEST(SharedLibrary, BindsByNameAndReportsEachFailureByItsNumber) {
    const auto folder = std::filesystem::temp_directory_path() / "kestrova_shared_library_test";
    std::filesystem::create_directories(folder);

    SharedLibrary missing;
    missing.SetPath((folder / "libNothing.so").string());
    EXPECT_EQ(ErrorNumberOf(missing, "GenCalc"), 53);

    const auto garbage = folder / "libGarbage.so";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load is tried.
    std::ofstream(garbage) << "not a library";
    SharedLibrary broken;
    broken.SetPath(garbage.string());
    EXPECT_EQ(ErrorNumberOf(broken, "GenCalc"), 48);

    SharedLibrary model;
    model.SetPath(VKTCALC_PATH);
    EXPECT_NE(model.Symbol("GenCalc"), nullptr);
    EXPECT_TRUE(model.Loaded());
    EXPECT_EQ(ErrorNumberOf(model, "NoSuchEntry"), 453);
    model.SetPath((folder / "libNothing.so").string());  // a new path drops the old binding
    EXPECT_FALSE(model.Loaded());
    EXPECT_EQ(ErrorNumberOf(model, "GenCalc"), 53);
    std::filesystem::remove_all(folder);
}

}  // namespace
