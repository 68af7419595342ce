// Arrays indexed as the program's records are: growable lists from 1 and fixed lists from 0,
// where an index outside the bounds is the run-time error 9 rather than undefined behaviour.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/run_time_error.h"

[[noreturn]] inline void SubscriptOutOfRange() { throw RunTimeError(errSubscriptOutOfRange, "Subscript out of range"); }

// Indices 1 to UBound(); empty when UBound() is 0.
template <typename T>
class OneBased {
public:
    OneBased() = default;
    explicit OneBased(int upper) { ReDimPreserve(upper); }

    int UBound() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    T& operator()(int i) {
        if (i < 1 || i > UBound()) SubscriptOutOfRange();
        return items_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        if (i < 1 || i > UBound()) SubscriptOutOfRange();
        return items_[static_cast<std::size_t>(i - 1)];
    }

    // Indices 1 to upper, keeping the entries that remain; new entries are empty.
    void ReDimPreserve(int upper) { items_.resize(upper > 0 ? static_cast<std::size_t>(upper) : 0); }
    // Indices 1 to upper, all empty.
    void ReDim(int upper) {
        items_.clear();
        ReDimPreserve(upper);
    }
    void Clear() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

// Indices 0 to N - 1.
template <typename T, std::size_t N>
class ZeroBased {
public:
    static constexpr int UBound() { return static_cast<int>(N) - 1; }

    T& operator()(int i) {
        if (i < 0 || i > UBound()) SubscriptOutOfRange();
        return items_[static_cast<std::size_t>(i)];
    }
    const T& operator()(int i) const {
        if (i < 0 || i > UBound()) SubscriptOutOfRange();
        return items_[static_cast<std::size_t>(i)];
    }
    void Clear() { items_.fill(T{}); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::array<T, N> items_{};
};
