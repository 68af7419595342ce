// The feed values a window wrote (the feed window, the feed tables), each feed followed by the set
// that holds it and its identity, so that the window's No or Cancel puts back what it wrote and
// nothing else: an amount, a name or a value that another window changed meanwhile stays, and so
// does a feed another window moved, however the lists moved it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/field_edits.h"
#include "records/records.h"

// A feed set told apart from another of the same name: its identity (given when it was first
// stored), its type and its name.
struct FeedSetMark {
    int32_t ID = 0;
    std::string FBType;
    std::string Name;
};
// The mark of Feedbanks(index); index 0 (the ration) and an index outside Feedbanks: the ration's.
FeedSetMark MarkOfFeedSet(int16_t index);
// Where the set marked so is now, after Feedbanks changed (a removal moves the later sets down one
// place): the set of that identity, else (a set not yet stored) the set of that type and name at the
// old place or the place before it; 0 (the ration) when it is gone. index 0 stays 0.
int16_t FollowFeedSet(int16_t index, const FeedSetMark& mark);
// Whether Feedbanks has an entry at index.
bool InFeedbanks(int index);
// The set at index: the ration for 0 (or an index outside Feedbanks).
FeedBank& FeedSetAt(int16_t index);
// The feed of that identity in the set, 0 when the set has none.
int FeedOfIdentity(const FeedBank& set, int32_t identity);

// A set's own marks (Changed, FeedChanged) as they were before a window touched it, taken back once
// the set holds again what it held then (its name, and each feed's header and values in the same
// order): a set that another window changed meanwhile stays marked.
class FeedSetMarks {
public:
    FeedSetMarks() = default;
    explicit FeedSetMarks(const FeedBank& before) : before_(before) {}
    void TakeBack(FeedBank& set) const;

private:
    FeedBank before_;
};

// The sets a window changed, each followed wherever it moves, with its marks from before.
class TouchedFeedSets {
public:
    // The set at index is one the window changed; before is how it was, for its changed marks. A
    // set noted already keeps what it was noted with.
    void Touch(int16_t index, const FeedBank& before);
    // Where the sets are now, each once, in the order first touched; a set gone is left out.
    std::vector<int16_t> Places() const;
    // Each set that holds again what it held before takes back its changed marks.
    void TakeBack() const;
    void Clear() { sets_.clear(); }

private:
    struct Set {
        int16_t Place = 0;
        FeedSetMark Mark;
        FeedSetMarks Marks;
    };
    std::vector<Set> sets_;
};

// One window's own edits of feeds and feed sets: the values, names and reference numbers it wrote
// into feeds, and every set it changed in any way (a value, its rows, its name), each with its marks
// from before. A window that changes a set's rows or name itself notes the set with Touched and puts
// those back itself, before PutBack.
class OwnFeedEdits {
public:
    // Runs write, the window's write into feed `feed` of the set at index (0 the ration, n
    // Feedbanks(n)), and notes the values, name and reference number it changed there. A name goes
    // back with the ingredient mix the feed stands for; while another mix of the set bears the old
    // name, both stay as they are.
    void Write(int16_t index, int feed, const std::function<void()>& write);
    // The window changed the set at index in another way; before is how it was, for its marks. A set
    // noted already keeps what it was noted with.
    void Touched(int16_t index, const FeedBank& before) { sets_.Touch(index, before); }
    bool Empty() const { return feeds_.empty(); }
    // Where the sets of the feeds written are now (0 the ration), each once, in the order first
    // written; a set gone is left out.
    std::vector<int16_t> Sets() const;
    // Every feed written puts back what the window wrote, wherever it now stands (a feed deleted
    // meanwhile stays deleted); a feed that is whole again takes its changed mark back, and a set
    // that is whole again its marks. Answers the sets, as Sets() did. Nothing is stored or run but an
    // ingredient mix named back with its feed, and the notes are let go.
    std::vector<int16_t> PutBack();
    // The notes let go: what was written stays.
    void Clear() { feeds_.clear(), sets_.Clear(); }
    // A copy of the feed of that identity, as it would be with the window's own writes put back:
    // what differs from before the window then is another's.
    void WithoutOwnWrites(int32_t identity, FeedHeader& header, FeedValues& values) const;

private:
    struct Text {
        bool Wrote = false;
        std::string Before, Mine;
    };
    struct Feed {
        int16_t Place = 0;
        FeedSetMark Set;
        int32_t Identity = 0;
        FieldEdits<FeedValues> Values;
        Text Name, RefNumber;
        int16_t ChangedBefore = 0;
        bool WaitingBefore = false;
    };
    Feed& FeedNoted(int16_t index, FeedHeader& header);

    std::vector<Feed> feeds_;
    TouchedFeedSets sets_;
};
