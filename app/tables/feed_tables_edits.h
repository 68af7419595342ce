// What the feed tables changed, and nothing else: the values and names typed there (a feed's name
// with the ingredient mix that stands behind it), the rows deleted, pasted, dropped or moved there
// (each feed with its ingredient mixes; a feed cut elsewhere and pasted there, with the set it was
// cut from, while a feed cut there and pasted elsewhere is the other window's), the order a sort
// gave a set, and a set's new name. OK keeps it; No and Cancel put it back, wherever the sets and
// feeds now are, and leave what the ration window, the feedbank and mix window or any other window
// changed meanwhile: an order another window gave the feeds since stays.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/own_feed_edits.h"
#include "model/own_row_edits.h"
#include "records/records.h"

class FeedTablesEdits {
public:
    // write, the tables' write into feed `feed` of the set at index (0 the ration, n Feedbanks(n)).
    void Write(int16_t index, int feed, const std::function<void()>& write);
    // The feeds of the set at index are about to change through the tables (a delete, a paste, a
    // drop, a move, a sort, or a cut taken out by a paste there), and then have changed: what left
    // the set and what came into it, and a new order of the feeds it kept, are noted. Calls nest; the
    // outermost pair counts. RowsChanged answers whether the set's feeds changed.
    void RowsChanging(int16_t index);
    bool RowsChanged(int16_t index);
    // The set at index was given its name now in place of `before`.
    void Renamed(int16_t index, const std::string& before);

    bool Empty() const { return values_.Empty() && rows_.Empty() && names_.empty(); }
    // Where the sets the tables changed are now, each once (0 the ration), and those where another
    // window moved a feed whose values they wrote; sets gone are left out.
    std::vector<int16_t> Sets() const;
    // OK: everything stays as it is; the notes are let go.
    void Clear();
    // No or Cancel: the rows, names and values put back, last change first, each set whole again
    // taking back its changed marks; the ingredient mixes that come back are stored again and those
    // that go are deleted from the working database. Answers the sets, as Sets() did, and those the
    // feeds whose values go back stand in then; the caller stores them and runs the ration.
    std::vector<int16_t> PutBack();
    // What the last put-back kept rather than put back, and why, for the tables to tell; taken once.
    std::vector<PutBackNote> TakeNotes() { return std::exchange(notes_, {}); }

private:
    struct Name {
        int16_t Place = 0;
        FeedSetMark Set;
        std::string Before, Mine;
    };

    // The values and names typed, and every set the tables changed with its marks from before.
    OwnFeedEdits values_;
    OwnRowEdits rows_{values_};
    std::vector<Name> names_;
    std::vector<PutBackNote> notes_;
};
