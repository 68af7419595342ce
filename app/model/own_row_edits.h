// The rows a window changed in feed sets, and nothing else: the feeds it deleted, pasted, dropped
// or moved (each with the ingredient mixes that stand behind it; a feed cut elsewhere and pasted
// there, with the set it was cut from), and the order a sort gave a set. Its No or Cancel puts them
// back wherever the sets and feeds now are, and leaves what any other window changed meanwhile: an
// order another window gave the feeds since stays, and so does a feed the window brought in whose
// name or values another window changed since. An ingredient mix is told from another by its own
// feeds, never by its name, so each line gets its own mix back. No row comes back, and no row leaves,
// where that would give a list an ingredient mix's line and another line of one name: what stays is
// noted in `marks` for the window to tell.
#pragma once

#include <cstdint>
#include <vector>

#include "model/own_feed_edits.h"
#include "records/records.h"

class OwnRowEdits {
public:
    // Every set whose rows change is noted in `marks` too, with its marks from before, for the
    // window's put-back of them.
    explicit OwnRowEdits(OwnFeedEdits& marks) : marks_(marks) {}
    OwnRowEdits(const OwnRowEdits&) = delete;
    OwnRowEdits& operator=(const OwnRowEdits&) = delete;

    // The feeds of the set at index (0 the ration, n Feedbanks(n)) are about to change through the
    // window, and then have changed: what left the set and what came into it, and a new order of the
    // feeds it kept, are noted. Calls nest; the outermost pair counts. RowsChanged answers whether
    // the set's feeds changed.
    void RowsChanging(int16_t index);
    bool RowsChanged(int16_t index);

    bool Empty() const { return rows_.empty(); }
    // The notes let go: what changed stays.
    void Clear();
    // The rows put back, last change first; the ingredient mixes that come back are stored again
    // and those that go are deleted from the working database. What stays is noted in `marks`. The
    // caller then has `marks` put back and stores the sets.
    void PutBack();

private:
    // The feeds of an ingredient mix, by identity: what tells it from every other mix.
    using MixFeeds = std::vector<int32_t>;
    struct Row {
        FeedHeader Header;
        FeedValues Values{};
        // The ingredient mix the feed stood for, if any.
        MixFeeds Mix;
    };
    // One change of a set's rows: its feeds before (in order) and the identities after, the rows
    // that came into it as they came, and the ingredient mixes that went or came with them, with
    // the set's mixes before in their order (a mix comes back in its place among them, as lines
    // are given mixes in that order).
    struct RowsEdit {
        int16_t Place = 0;
        FeedSetMark Set;
        std::vector<Row> Before;
        std::vector<int32_t> After;
        std::vector<Row> Brought;
        std::vector<FeedBank> MixesBefore, MixesGone, MixesCome;
        std::vector<int32_t> BeforeIdentities() const;
    };
    struct Pending {
        int16_t Place = 0;
        int Depth = 0;
        FeedBank Before;
        std::vector<FeedBank> Mixes;
        std::vector<MixFeeds> MixOfFeed;  // entry i - 1 for feed i
    };
    void PutRowsBack(const RowsEdit& edit) const;
    // Whether another window changed the row brought in, now feed `at` of the set, since it came:
    // what the window itself wrote into it, before or after, does not count.
    bool ChangedSince(const Row& brought, const FeedBank& set, int at) const;
    // The change noted before `edit` that took the feed of that identity from its set and brings it
    // back there, when a line there would now clash with it by name; null when none.
    const RowsEdit* TakenFromAClash(const RowsEdit& edit, const Row& brought) const;

    OwnFeedEdits& marks_;
    std::vector<Pending> pending_;
    std::vector<RowsEdit> rows_;
};
