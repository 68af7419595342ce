// Checks the calculation tests share: values worked out by hand, and records compared whole.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace calctest {

// Relative agreement for values worked out by hand; float storage gives about 1e-7.
inline void ExpectClose(double actual, double expected, double relative = 2e-6) {
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected)));
}

inline bool SameBytes(const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace calctest
