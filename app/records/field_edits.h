// What one window wrote into a record (FeedValues, UserParameters, the milk sets, the optimiser's
// settings, a single switch), field by field, so that its No or Cancel puts back its own writes and
// nothing that another window or command wrote meanwhile. A field is put back whole or not at all:
// a double is one field, never two words that could be put back one without the other.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>

#include "records/records.h"

// Where a record's fields lie. A record of four-byte fields is cut into words; a record that holds
// eight-byte fields names their offsets here; a record smaller than a word, or not a whole number of
// words, is one field.
template <class T>
struct RecordFields {
    static constexpr std::array<size_t, 0> kEightByte{};
};

template <>
struct RecordFields<::OptimizerSettings> {
    static constexpr std::array<size_t, 9> kEightByte{offsetof(::OptimizerSettings, NLParameters.bigbnd),
                                                      offsetof(::OptimizerSettings, NLParameters.eps),
                                                      offsetof(::OptimizerSettings, NLParameters.epseqn),
                                                      offsetof(::OptimizerSettings, NLParameters.udelta),
                                                      offsetof(::OptimizerSettings, NLParameters.objeps),
                                                      offsetof(::OptimizerSettings, NLParameters.objrep),
                                                      offsetof(::OptimizerSettings, NLParameters.gLgeps),
                                                      offsetof(::OptimizerSettings, Cost),
                                                      offsetof(::OptimizerSettings, ElapsedTime)};
};

template <class T>
class FieldEdits {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // One write of the window: the fields that differ between before and after are its own. A field
    // keeps what it held before the window's first write of it, and the value written last; one that
    // another wrote since the window's last write of it keeps what that other wrote, which the
    // put-back then gives back. Answers whether any field differed.
    bool Took(const T& before, const T& after) {
        bool took = false;
        ForEachField([&](size_t at, size_t size) {
            const uint64_t was = Read(before, at, size), now = Read(after, at, size);
            if (was == now) return;
            took = true;
            auto [field, added] = fields_.try_emplace(at, Written{size, was, now});
            if (added) return;
            if (field->second.Mine != was) field->second.Before = was;
            field->second.Mine = now;
        });
        return took;
    }

    bool Empty() const { return fields_.empty(); }

    // What a put-back did: Whole when every field still held what the window wrote, Any when some
    // field went back.
    struct Outcome {
        bool Whole = true;
        bool Any = false;
    };
    // Every field that still holds what the window wrote goes back to what it held before; a field
    // written since by anyone else stays, whole.
    Outcome PutBack(T& now) const {
        Outcome outcome;
        for (const auto& [at, written] : fields_) {
            if (Read(now, at, written.Size) != written.Mine) {
                outcome.Whole = false;
                continue;
            }
            if (written.Before != written.Mine) outcome.Any = true;
            Write(now, at, written.Size, written.Before);
        }
        return outcome;
    }

    void Clear() { fields_.clear(); }

private:
    struct Written {
        size_t Size;
        uint64_t Before;
        uint64_t Mine;
    };

    template <class F>
    static void ForEachField(F&& each) {
        constexpr size_t kWord = sizeof(uint32_t);
        if constexpr (sizeof(T) < kWord || sizeof(T) % kWord != 0) {
            static_assert(sizeof(T) <= sizeof(uint64_t));
            each(size_t{0}, sizeof(T));
        } else {
            const auto& wide = RecordFields<T>::kEightByte;
            for (size_t at = 0; at < sizeof(T);) {
                bool eight = false;
                for (size_t offset : wide) eight = eight || offset == at;
                const size_t size = eight ? 2 * kWord : kWord;
                each(at, size);
                at += size;
            }
        }
    }
    static uint64_t Read(const T& record, size_t at, size_t size) {
        uint64_t value = 0;
        std::memcpy(&value, reinterpret_cast<const char*>(&record) + at, size);
        return value;
    }
    static void Write(T& record, size_t at, size_t size, uint64_t value) {
        std::memcpy(reinterpret_cast<char*>(&record) + at, &value, size);
    }

    std::map<size_t, Written> fields_;
};
