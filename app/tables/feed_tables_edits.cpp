/*
 * Keeps the notes from which the tables' edits are undone. Values and rows are noted by values_
 * and rows_, new set names here, and PutBack goes through all three before Clear empties them.
 */
#include "tables/feed_tables_edits.h"

#include <algorithm>

#include "records/globals.h"

void FeedTablesEdits::RowsChanging(int16_t index) {
    rows_.RowsChanging(index);
}

bool FeedTablesEdits::RowsChanged(int16_t index) {
    return rows_.RowsChanged(index);
}

void FeedTablesEdits::Write(int16_t index, int feed, const std::function<void()>& write) {
    values_.Write(index, feed, write);
}

void FeedTablesEdits::Renamed(int16_t index, const std::string& before) {
    // A copy, so that the old name goes into the note and not into the live set.
    FeedBank was = FeedSetAt(index);
    const std::string mine = was.Name;
    was.Name = before;
    values_.Touched(index, was);
    // A set renamed twice keeps its first Before: A to B to C leaves Before A and Mine C.
    for (Name& name : names_)
        if (FollowFeedSet(name.Place, name.Set) == index) {
            name.Set = MarkOfFeedSet(index);
            name.Mine = mine;
            return;
        }
    names_.push_back({index, MarkOfFeedSet(index), before, mine});
}

std::vector<int16_t> FeedTablesEdits::Sets() const {
    return values_.Sets();
}

void FeedTablesEdits::Clear() {
    values_.Clear();
    rows_.Clear();
    names_.clear();
    notes_.clear();
}

std::vector<int16_t> FeedTablesEdits::PutBack() {
    // Taken before anything moves: the sets the tables changed, and those their feeds stand in.
    std::vector<int16_t> places = Sets();
    rows_.PutBack();
    for (const Name& name : names_) {
        const int16_t place = FollowFeedSet(name.Place, name.Set);
        // A name given elsewhere since is no longer Mine and stays.
        if (place > 0 && g::Feedbanks(place).Name == name.Mine) g::Feedbanks(place).Name = name.Before;
    }
    // Last, as the sets that are whole again take back their marks.
    for (int16_t place : values_.PutBack())
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    std::vector<PutBackNote> notes = values_.TakeNotes();
    Clear();
    // After Clear, which empties notes_ too.
    notes_ = std::move(notes);
    return places;
}
