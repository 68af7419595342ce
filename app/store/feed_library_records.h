// The feed lists in the working database: one tblFeedsParent row per ration, feedbank, mix or
// ingredient mix and one tblFeeds row per feed, with the loaders and savers that move them
// between those rows and RationBank, Feedbanks, IngMixBanks or any FeedBank.
//
// LastModified is kept in tblFeedsParent as text, "YYYY-MM-DD HH:MM:SS" (to the second), as the
// shipped library has it; in memory it is a date number (days since 30 Dec 1899, the fraction the
// time of day).
#pragma once

#include <cstdint>
#include <string>

#include "records/records.h"
#include "store/recordset.h"

// Appends every stored record, in identity order, to Feedbanks with its feeds (by rowID) and their
// derived values; FBIndex is the entry's index. A record that cannot be read (a feed count beyond a
// record's capacity, a Null column) is left out, and one with fewer feed rows than its count keeps
// the feeds read; each shows "The feedbank record "name" could not be loaded whole." with the
// reason, and the records after it load. No record at all, or a query that fails, shows "Feedbank
// record not found." and ends the load; what was read stays.
void LoadAllFeedBanks();

// Replaces the record's Name, NumberFeeds, Feeds and Values by the stored ones, found by its ID;
// its other fields stay. Failures show "Feedbank record not found.".
void LoadFeedBank(FeedBank& record);

// Fills feed index of the record from the current row of rsData (name and reference trimmed,
// rowID = index, every value) and recomputes its derived values. A failure while reading shows
// "Feedbank values record not found." and leaves the rest of the feed as it was, not derived.
void ReadFeedRow(FeedBank& record, int16_t index);

// Reads MinAmt, MaxAmt, RelationType and Selected of the ration's feeds from its stored rows,
// feed i from the i-th row; nothing else changes. Handles no errors.
void LoadRationFeedLimits();

// Stores the record and all its feeds, feed i in the i-th stored row (rowID i), adding rows for
// the feeds beyond and deleting the rows beyond the last feed. A record without a stored row gets
// one and its ID once that row is stored; for the ration ("RA") the ID also becomes
// CurrentSession.RationID. Names are cut to 50 (record) and 60 (feed) characters. Handles no
// errors.
void SaveFeedBank(FeedBank& record);
// Stores only which record owns a stored one (its ParentID): a session being read attaches its
// mixes to the ration once the ration has its identity, their feeds being stored already.
void SaveFeedBankOwner(const FeedBank& record);

// Writes feed index of the record into the current row of rsData, which the caller has put into
// adding or editing, and stores the row.
void WriteFeedRow(const FeedBank& record, int16_t index);

// Writes MinAmt, MaxAmt, RelationType and Selected of the ration's feeds into its stored rows,
// feed i into the i-th row; no other column. Handles no errors.
void SaveRationFeedLimits();

// Deletes the tblFeedsParent row of the identity and its feed rows; the record in memory stays.
// Handles no errors.
void DeleteFeedBankRecords(int32_t id);

// LastModified as tblFeedsParent keeps it, and back (a stored number is taken as a date number;
// Null is error 94, a text that is no date error 13).
std::string DateToStoreText(double date);
double DateFromStore(const store::Value& stored);
