// The rows a window changed in feed sets, and nothing else: the feeds it deleted, pasted, dropped
// or moved (each with the ingredient mixes that stand behind it; a feed cut elsewhere and pasted
// there, with the set it was cut from), and the order a sort gave a set. Its No or Cancel puts them
// back wherever the sets and feeds now are, and leaves what any other window changed meanwhile: an
// order another window gave the feeds since stays, and so does a feed the window brought in whose
// name or values another window changed since.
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
    // and those that go are deleted from the working database. The caller then has `marks` put back
    // and stores the sets.
    void PutBack();

private:
    struct Row {
        FeedHeader Header;
        FeedValues Values{};
    };
    // One change of a set's rows: its feeds before (in order) and the identities after, the rows
    // that came into it as they came, and the ingredient mixes that went or came with them.
    struct RowsEdit {
        int16_t Place = 0;
        FeedSetMark Set;
        std::vector<Row> Before;
        std::vector<int32_t> After;
        std::vector<Row> Brought;
        std::vector<FeedBank> MixesGone, MixesCome;
        std::vector<int32_t> BeforeIdentities() const;
    };
    struct Pending {
        int16_t Place = 0;
        int Depth = 0;
        FeedBank Before;
        std::vector<FeedBank> Mixes;
    };
    void PutRowsBack(const RowsEdit& edit) const;
    // Whether another window changed the row brought in, now feed `at` of the set, since it came.
    bool ChangedSince(const Row& brought, const FeedBank& set, int at) const;

    OwnFeedEdits& marks_;
    std::vector<Pending> pending_;
    std::vector<RowsEdit> rows_;
};
