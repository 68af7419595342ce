// What one window wrote into a record of four-byte fields (FeedValues, UserParameters, the
// optimiser's settings), word by word, so that its No or Cancel puts back its own writes and
// nothing that another window or command wrote meanwhile.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>

template <class T>
class WordEdits {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(uint32_t) == 0);

public:
    static constexpr size_t kWords = sizeof(T) / sizeof(uint32_t);

    // One write of the window: the words that differ between before and after are its own. A word
    // keeps what it held before the window's first write of it, and the value written last.
    void Took(const T& before, const T& after) {
        for (size_t w = 0; w < kWords; ++w) {
            const uint32_t was = Word(before, w), now = Word(after, w);
            if (was == now) continue;
            auto [at, added] = words_.try_emplace(w, Written{was, now});
            if (!added) at->second.Mine = now;
        }
    }

    bool Empty() const { return words_.empty(); }

    // Every word that still holds what the window wrote goes back to what it held before; a word
    // written since by anyone else stays. Answers false when some word was left so.
    bool PutBack(T& now) const {
        bool whole = true;
        for (const auto& [w, written] : words_) {
            if (Word(now, w) == written.Mine)
                SetWord(now, w, written.Before);
            else
                whole = false;
        }
        return whole;
    }

    void Clear() { words_.clear(); }

private:
    struct Written {
        uint32_t Before;
        uint32_t Mine;
    };

    static uint32_t Word(const T& record, size_t w) {
        uint32_t word;
        std::memcpy(&word, reinterpret_cast<const char*>(&record) + w * sizeof(uint32_t), sizeof word);
        return word;
    }
    static void SetWord(T& record, size_t w, uint32_t word) {
        std::memcpy(reinterpret_cast<char*>(&record) + w * sizeof(uint32_t), &word, sizeof word);
    }

    std::map<size_t, Written> words_;
};
