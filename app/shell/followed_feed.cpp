#include "shell/followed_feed.h"

#include "model/own_feed_edits.h"

void FollowedFeed::FollowAt(const FeedBank& record, int position) {
    if (position >= 1 && position <= record.NumberFeeds)
        Follow(record.Feeds(position));
    else
        Forget();
}

int FollowedFeed::In(const FeedBank& record) const {
    return FeedOfIdentity(record, identity_);
}

bool FollowedFeed::MoveEditor(Grid& grid, const FeedBank* record) const {
    if (!grid.IsEditing()) return false;
    const int row = grid.EditRow();
    if (!Any() && record && row > record->NumberFeeds) return false;  // the blank row, blank still
    const int now = record ? In(*record) : 0;
    if (now == row) return false;
    grid.MoveEdit(now > 0 ? now : -1);
    return grid.IsEditing();
}
