// Operations on the feed lists themselves: opening slots in a record, closing the gap of a removed
// feed, removing an ingredient mix, starting a new session's ration and recalculating the ration
// after a change. None of them handles errors; a record's arrays outside their bounds are error 9.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"

// Makes room for count blank feeds at position (0 or less becomes 1, which the caller sees): the
// list grows by count, NumberFeeds with it, and the feeds from position on move count places up,
// rowID following. At or beyond the end nothing moves and the new feeds come last.
void InsertFeedSlots(FeedBank& record, int16_t& position, int16_t count);

// Removes the feed at position: the feeds after it move down one place (header and values) and the
// list, NumberFeeds with it, shrinks by one. Unless mode is "OPT" the moved feeds' rowID follow their
// new positions; unless mode is "IM" or "OPT" the ingredient mix that stood for the removed feed in
// this record (same name, trimmed, any case; ParentID the record's ID) is removed first.
void RemoveFeedFromRecord(FeedBank& record, int16_t position, const std::string& mode);

// Deletes the ingredient mix's rows in the working database and removes it from IngMixBanks; when
// none is left, the unmix command is disabled.
void RemoveIngredientMix(int16_t index);

// RationBank becomes the empty ration of a new session, named as the session: type "RA", custom,
// unchanged, stamped now; FeedResults a single empty element 0 and the diet results cleared. Its
// ID and ParentID stay.
void InitSessionRation();

// The empty ration of a session just started is stored under an identity of its own, which no
// session before had: the mixes and feedbanks made in the session belong to it from the start
// (their ParentID is the ration's ID, which its later stores keep), and none that was opened from a
// file or kept outside an earlier session does (ParentID 0, or an ID gone with its session).
void StoreNewSessionRation();

// Empties both batch sheets: no entries (the single unused element 0) and a count of 0; their
// settings stay.
void ClearBatchSheets();

// The ration feed a sheet entry stands for: the feed at the entry's FeedIndex while it still carries
// the entry's name (trimmed, any case), else the first ration feed of that name; 0 when the ration
// has none, since the feed was deleted or renamed. Sorting, pasting into or recalculating the
// ration leaves the sheets' entries as they were, so their indexes may be stale; a session file's
// may be anything.
int32_t SheetEntryRationFeed(const SheetEntry& entry);

// The record's first feed whose trimmed name equals the trimmed name without regard to case; 0 for
// none.
int16_t FindFeedByName(const FeedBank& record, const std::string& name);

// After a change to the ration: drops a last feed without a name, runs the model on the ration when
// it has feeds, and broadcasts "refresh" to every window but the main window. A ration left without
// feeds has its results cleared (FeedResults a single empty element 0, DietResult cleared), so no
// window shows the results of the feeds it had.
void ReCalcRation();

// Puts the record's feeds into a new order: feed i becomes the feed that was at oldPositions[i - 1],
// with rowID i. A custom record is marked changed, and for the ration ("RA") the held results follow
// their feeds without a model run. Fewer than 2 feeds: nothing. Positions that are not each of 1 to
// NumberFeeds once are error 9, with the record unchanged.
void ReorderFeeds(FeedBank& record, const std::vector<int>& oldPositions);

// Appends an empty custom record of the type ("FB" or "MX") and name to Feedbanks, owned by the
// ration (ParentID RationBank.ID), with its position as FBIndex, unchanged, stamped now, and stores
// it, which gives it its identity. Answers its position.
int16_t AddFeedbankRecord(const std::string& name, const std::string& type);
