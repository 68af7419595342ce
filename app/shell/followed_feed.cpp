/*
 * Keeps an open editor and the chosen rows on the same feeds while a list is redrawn, by looking
 * up each feed's identity in the record rather than trusting its row number. Identity 0 means no
 * feed throughout. A FollowedChoice has to be built while the grid still carries the notes of the
 * old rows, and PutBack run after the redraw.
 */
#include "shell/followed_feed.h"

#include "model/own_feed_edits.h"
#include "shell/ingredient_window_steps.h"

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
    // With three feeds, an editor on row 4 that follows nothing stays, as 4 > 3. Once the record
    // has four feeds, row 4 belongs to one of them and the editor is closed below.
    if (!Any() && record && row > record->NumberFeeds) return false;  // the blank row, blank still
    const int now = record ? In(*record) : 0;
    if (now == row) return false;
    grid.MoveEdit(now > 0 ? now : -1);
    return grid.IsEditing();
}

FollowedChoice::FollowedChoice(const Grid& grid) {
    noted_.resize(static_cast<size_t>(grid.Rows()), 0);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) noted_[size_t(r)] = NotedFeed(grid, r);
}

void FollowedChoice::PutBack(Grid& grid, const FeedBank* record) const {
    const int feeds = record ? record->NumberFeeds : 0;
    grid.MoveChoice([&](int row) {
        const int32_t identity = row < static_cast<int>(noted_.size()) ? noted_[size_t(row)] : 0;
        // A row below the feeds (the blank row) stays chosen while it is still below them.
        if (identity == 0) return row > feeds ? row : -1;
        const int now = record ? FeedOfIdentity(*record, identity) : 0;
        return now > 0 ? now : -1;
    });
}

void ChoiceStaysAt(Grid& grid, int row) {
    const int went = grid.Row();
    if (went == row || row < grid.FixedRows() || row >= grid.Rows()) return;
    // Only the choice on the old current row moves; each other row maps to itself.
    grid.MoveChoice([went, row](int r) { return r == went ? row : r; });
}

int FeedOfRow(const Grid& grid, int row, const FeedBank& record) {
    if (const int32_t identity = NotedFeed(grid, row)) return FeedOfIdentity(record, identity);
    return row >= 1 && row <= record.NumberFeeds ? row : 0;
}
