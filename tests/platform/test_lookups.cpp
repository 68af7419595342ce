/*
 * Checks that FindFeedbankByName searches a range of positions through a callback, returns the
 * first match or 0 for none, and trims the caller's own string.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/lookups.h"

namespace {

TEST(FindFeedbankByName, TrimsTheNameAndMatchesWithoutRegardToCase) {
    const std::vector<std::string> names = {"", "Dairy Base", "Minerals  ", "dairy base"};
    const auto nameAt = [&](int i) { return names[i]; };
    std::string name = "  rAtIoN ";
    EXPECT_EQ(FindFeedbankByName(name, 1, 3, nameAt), 0);
    EXPECT_EQ(name, "rAtIoN");  // trimmed in the caller's variable
    name = " MINERALS";
    // The listed name ends in blanks, so it is trimmed for the comparison too.
    EXPECT_EQ(FindFeedbankByName(name, 1, 3, nameAt), 2);
    name = "DAIRY BASE";
    EXPECT_EQ(FindFeedbankByName(name, 1, 3, nameAt), 1);  // the first that matches
    name = "Forages";
    EXPECT_EQ(FindFeedbankByName(name, 1, 3, nameAt), 0);
    EXPECT_EQ(FindFeedbankByName(name, 1, 0, nameAt), 0);  // an empty list
}

}  // namespace
