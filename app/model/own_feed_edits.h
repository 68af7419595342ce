// The feed values a window wrote (the feed window, the feed tables), each feed followed by its
// identity wherever the lists move it, so that the window's No or Cancel puts back what it wrote and
// nothing else: an amount, a name or a value that another window changed meanwhile stays, and so
// does a feed another window moved, however the lists moved it, with the value put back where it now
// stands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "records/field_edits.h"
#include "records/records.h"
#include "store/dictionary_texts.h"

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
// Where the feed of that identity stands now, in the ration or a set of Feedbanks: the set (0 the
// ration) and the feed; Feed 0 when no list a window edits holds it. `likely` is looked in first.
struct FeedWhere {
    int16_t Set = 0;
    int Feed = 0;
};
FeedWhere WhereFeedIs(int32_t identity, int16_t likely = 0);

// What a window's No or Cancel kept rather than put back, and why, for the window to tell. A name or
// a row that would give a list an ingredient mix's line and another line of one name stays as it is
// (the files tie a mix to its line by name); a feed the window pasted that another window has changed
// since stays where it was pasted, with that change.
struct PutBackNote {
    enum class Kind {
        // Feed keeps its name in List: Other, the name it had, is borne by another line or ingredient
        // mix there now.
        NameKept,
        // Feed stays in List, where the window pasted it: another window has changed it since.
        PastedStays,
        // Feed stays in List, where the window pasted it: another line of Other, the list it came
        // from, bears its name now.
        PastedStaysNameTaken,
        // Feed was not put back into List: another line there bears its name now.
        LeftOut,
    };
    Kind What = Kind::NameKept;
    std::string Feed, Other;
    // The list, by its kind (FBType) and name; for PastedStaysNameTaken, the list it came from too.
    std::string ListType, ListName, OtherType, OtherName;
};
// After a put-back (Cancel, or No at the question): what it kept rather than put back, and why, in
// one box in the dictionary's words; nothing when it kept nothing.
void TellPutBackNotes(const std::vector<PutBackNote>& notes);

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
    // written, then the sets that the feeds written stand in now, where another window moved them; a
    // set gone is left out.
    std::vector<int16_t> Sets() const;
    // Every feed written puts back what the window wrote, wherever it now stands in the ration or
    // Feedbanks (a feed deleted meanwhile stays deleted); a feed that is whole again takes its changed
    // mark and its wait for an offer back, and a set that is whole again its marks. A name that would
    // give the list an ingredient mix's line and another line of one name stays, noted. Answers the
    // sets, as Sets() did. Nothing is stored or run but an ingredient mix named back with its feed,
    // and the notes are let go.
    std::vector<int16_t> PutBack();
    // The notes let go: what was written stays.
    void Clear() {
        Forget();
        notes_.clear();
    }
    // What the put-backs (this one's and the window's rows') kept, and why, taken once.
    void Note(PutBackNote note) { notes_.push_back(std::move(note)); }
    std::vector<PutBackNote> TakeNotes() { return std::exchange(notes_, {}); }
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
        // The feed's changed mark and wait before the window's writes, and as its last write left
        // them.
        int16_t ChangedBefore = 0, ChangedMine = 0;
        bool WaitingBefore = false, WaitingMine = false;
    };
    Feed& FeedNoted(int16_t index, FeedHeader& header);
    void Forget() { feeds_.clear(), sets_.Clear(); }

    std::vector<Feed> feeds_;
    TouchedFeedSets sets_;
    std::vector<PutBackNote> notes_;
};
