// What the feed-update window compares and where it looks: the map from a compare row's key (1 to
// 113) to its field of FeedValues, which serves both the filling of the rows and the write-back of a
// kept value, and the feed library as the window sees it, matched by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/records.h"

// Compare rows 1 to 113; a key outside them stands for no field.
inline constexpr int kUpdRows = 113;

// The FeedValues position of the row's key (-1 for none).
int UpdRowField(int key);
// The value of the row's field, and its write (nothing for a key without a field).
float UpdRowValue(const FeedValues& feed, int key);
void SetUpdRowValue(FeedValues& feed, int key, float value);
// A value kept for the row written into the feed with what follows from it: the fat type (18) made
// whole, halves to the even neighbour; after a fast fraction (4 to 6) ChoB2 by difference; after EE
// (19) TFAdm = EE x TFAee x 0.01 and the fat fractions; after a named fatty acid (22 to 30) Other;
// after the lipolysis rate (101) every fatty acid's rate; then NFC. Nothing for a key without a field.
void KeepUpdRowValue(FeedValues& feed, int key, float value);

// A library feed: Feedbanks(Bank), feed Feed.
struct LibraryFeedAt {
    int16_t Bank = 0;
    int16_t Feed = 0;
    bool operator==(const LibraryFeedAt&) const = default;
};

// The library as it stood when the window opened: every stored feed of a feedbank or mix (no
// ingredient mix) by its match name and then its record, kept only where its record is loaded in
// Feedbanks from entry 2 on and holds a feed at that position, so a match always names a feed the
// window can show.
class LibrarySnapshot {
public:
    // Reads the stored library through a recordset of its own, which it closes again.
    static LibrarySnapshot Take();
    // Rows as the query gives them (tests).
    struct Row {
        std::string MatchName;
        int32_t ParentID = 0;
        int32_t RowID = 0;
    };
    static LibrarySnapshot FromRows(const std::vector<Row>& rows);

    bool Empty() const { return rows_.empty(); }
    // The feed of the name across the library: its exact match (blanks and case aside; of equal
    // names the lowest ParentID), else the nearest name before it (of equal names the highest
    // ParentID), or the first when the name sorts before all; none when it sorts after all.
    std::optional<LibraryFeedAt> Find(const std::string& name) const;

private:
    struct Entry {
        std::string MatchName;
        LibraryFeedAt At;
    };
    std::vector<Entry> rows_;
};

// The same search inside one loaded feedbank, its feeds in the order of their match names (equal
// names in their order in the record): the feed's position, or none (also for an empty record).
std::optional<int16_t> FindFeedInRecord(const FeedBank& record, const std::string& name);
