// A feed a window keeps track of by its identity, wherever its record moves it (a sort, a paste, a
// delete or a put-back made in any window): the feed a cell editor was opened on, the feed the feed
// window shows. The ration window, the feedbank and mix list, the feed window and Make Mixes follow
// their feeds this one way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/grid.h"
#include "records/records.h"

class FollowedFeed {
public:
    // Follows that feed from now on.
    void Follow(const FeedHeader& feed) { identity_ = feed.Identity; }
    // Follows the record's feed at that position, or none where the record has no feed there (the
    // blank row below its feeds).
    void FollowAt(const FeedBank& record, int position);
    void Forget() { identity_ = 0; }
    bool Any() const { return identity_ != 0; }
    // Where the feed stands in the record now; 0 when the record no longer holds it, or none is
    // followed.
    int In(const FeedBank& record) const;
    // The grid's open editor, over a row of the record's feeds, goes with the feed as the rows are
    // drawn again: to the feed's row now, or, the feed gone (or no record), it closes and its text
    // is given up. An editor opened on the blank row below the feeds stays while that row is still
    // below them. True when the editor moved and is still open: the window takes it there once the
    // rows are drawn, as its Enter would.
    bool MoveEditor(Grid& grid, const FeedBank* record) const;

private:
    int32_t identity_ = 0;
};

// What the user chose in a list of a record's feeds (row r shows feed r, noted with NoteRowFeed):
// the selected rows, those painted selected and the current row, kept on the same feeds while the
// list is drawn again for a change made anywhere (a sort, a paste, a delete, a put-back). Taken
// from the rows' notes before they are drawn again; put back on the rows that show those feeds once
// they are drawn and noted. A chosen feed that has left the record is chosen no more; the current
// row then stays where it is.
class FollowedChoice {
public:
    explicit FollowedChoice(const Grid& grid);
    // After the rows are drawn again for the record (none: every feed has left).
    void PutBack(Grid& grid, const FeedBank* record) const;

private:
    std::vector<int32_t> noted_;  // by row: the feed it was drawn for, 0 none
};

// A feed inserted at the list's current row takes that row's place and its choice, which the list
// drawn again had moved on with the feed the row showed before.
void ChoiceStaysAt(Grid& grid, int row);

// The record's position of the feed that the list's row was drawn for, wherever it stands now: 0
// when it has left the record. A row that notes no feed answers itself while it is a row of the
// record's feeds, else 0.
int FeedOfRow(const Grid& grid, int row, const FeedBank& record);
