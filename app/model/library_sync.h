// Matching the feeds a document brings in with the user's own feed library: the feedbanks and the
// session's ration already stored (Custom 6), newest first. Where a library feed of the same name
// (MatchName: without blanks, any case) has other values, the user is asked whether to take them;
// the answers cover one feed, every feed compared with one library record, or none of them. The
// feed keeps its amount, limits, relation type and selection. Nothing is stored here: the document
// readers store the record afterwards. No errors are caught here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/records.h"
#include "store/recordset.h"

// Whether the record is one of the user's feed library that a document's feeds are matched with:
// the ration or a feedbank of the user's own (Custom 6), never a mix or an ingredient mix. A read
// compares with, and may copy, the values these records hold.
bool InFeedLibrary(const FeedBank& record);

// Compares the record's open feeds (FeedHeader.Changed 7) with each library record in turn and
// updates them in place, asking first; the newest library record holding a feed decides about it.
// The record's Changed becomes 6 when a feed was updated, and every feed's Changed is 7 afterwards
// (also when an error ends the comparison). Mode 7: an ingredient mix with an updated feed then has
// its feed in its owner recomputed; mode 6: not.
void SyncFeedsWithLibrary(FeedBank& record, int16_t mode);

// One feed against one library record's feeds (a recordset of CustomFeedBankQuery ordered by
// MatchName, or of LibraryFeedQuery for the feed's name): 4 when the record holds no feed of its name, 2 when that feed's values are equal, 3
// when the user keeps his own values for the rest of this library record, 7 when he keeps them for
// this feed, 6 when the feed took the library's values (the session is then changed). askFirst and
// applyAll carry the answers for the library record across its feeds: askFirst 6 until the first
// question on it, applyAll 6 to update without asking. recordText names the record being compared;
// it is asked for only when a question is put.
// The recordset is left on the row compared.
int16_t CompareFeedWithLibrary(store::Recordset& libraryFeeds, int16_t& askFirst, int16_t& applyAll,
                               const std::string& feedName, const std::function<std::string()>& recordText,
                               FeedValues& values);

// Overwrites the feed values with those of the library feed on the recordset's current row, which
// is the row just compared, keeping the feed's own WeightFed, MinAmt, MaxAmt, RelationType and
// Selected. The values come from the row rather than from a list in memory, whose position may
// have changed since the row was stored. Values stay as they were when the row cannot be read.
void RestoreFeedComposition(store::Recordset& libraryFeed, FeedValues& values);
