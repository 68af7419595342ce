// A feed a window keeps track of by its identity, wherever its record moves it (a sort, a paste, a
// delete or a put-back made in any window): the feed a cell editor was opened on, the feed the feed
// window shows. The ration window, the feedbank and mix list, the feed window and Make Mixes follow
// their feeds this one way.
#pragma once

#include <cstdint>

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
