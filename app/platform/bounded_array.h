// A growable array with a lower bound (1 unless given), as the program's feed lists, sheets and
// record lists count; ReDim may set another lower bound. Access outside the bounds is run-time
// error 9.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/run_time_error.h"

[[noreturn]] inline void SubscriptOutOfRange() {
    throw RunTimeError(errSubscriptOutOfRange);
}

template <typename T, int DefaultLower = 1>
class BoundedArray {
public:
    BoundedArray() = default;
    explicit BoundedArray(int upper) { ReDim(upper); }

    int LBound() const { return lower_; }
    // The highest index in use; LBound() - 1 when empty.
    int UBound() const { return lower_ - 1 + int(items_.size()); }
    int Count() const { return int(items_.size()); }
    bool Empty() const { return items_.empty(); }

    T& operator()(int i) { return items_[Slot(i)]; }
    const T& operator()(int i) const { return items_[Slot(i)]; }

    // Indices LBound()..upper, every element fresh: each made anew, not copied from one, as an
    // element may draw something of its own.
    void ReDim(int upper) {
        items_.clear();
        items_.resize(Size(upper));
    }
    // Indices lower..upper, every element fresh.
    void ReDim(int lower, int upper) {
        lower_ = lower;
        ReDim(upper);
    }
    // Indices LBound()..upper, keeping the elements that stay.
    void ReDimPreserve(int upper) { items_.resize(Size(upper)); }
    void Clear() { items_.clear(); }
    // Appends an element at UBound() + 1 and returns its index.
    int Add(const T& item) {
        items_.push_back(item);
        return UBound();
    }

    // The first element's address, for the model library, which takes arrays by address.
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const BoundedArray&) const = default;

private:
    std::size_t Size(int upper) const { return upper < lower_ ? 0 : std::size_t(upper - lower_ + 1); }
    std::size_t Slot(int i) const {
        if (i < lower_ || i > UBound()) SubscriptOutOfRange();
        return std::size_t(i - lower_);
    }

    int lower_ = DefaultLower;
    std::vector<T> items_;
};

// A fixed list with indices 0 to N - 1.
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
