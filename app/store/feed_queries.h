// Feeds matched by name across the stored records: the queries over tblFeedsParent and tblFeeds
// that the feed-update window, the library synchronisation and the spreading of edits walk; the
// comparison of a feed with a stored one; and the copying of an edited feed's values into the
// same-named feeds of the user's own records (Custom 6).
//
// The Open...Query procedures open their query into rsData and leave it open: the caller walks it
// and closes it. A caller that keeps the rows while other queries run (a window that walks them
// for its life, a walk that stores records) opens the same query through OpenLocalRecordset
// instead. None of these operations handles errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"
#include "store/recordset.h"

// Every feed of a stored record other than an ingredient mix, with a position above 0, with its
// record's FBIndex, by MatchName and then record.
store::SqlQuery LibraryFeedsQuery();
void OpenLibraryFeedsQuery();

// The user's own records (tblFeedsParent rows of Custom 6), newest first.
store::SqlQuery CustomFeedBanksQuery();
void OpenCustomFeedBanksQuery();

// One of the user's own records joined with its feeds, the record's columns first. mixes and
// ingredientMixes 7 leave out records of type "MX" and "IM"; any other value takes only those
// types. By record (newest first) and MatchName.
store::SqlQuery CustomFeedBankQuery(int32_t id, int16_t mixes, int16_t ingredientMixes);
void OpenCustomFeedBankQuery(int32_t id, int16_t mixes, int16_t ingredientMixes);

// The user's own records that hold library feeds, newest first: feedbanks and the ration (Custom 6),
// never mixes or ingredient mixes, so a document's own mixes stored while it is read are not among
// them.
store::SqlQuery LibraryRecordsQuery();

// The feeds of one such record whose MatchName equals the squeezed name (any case), joined with the
// record as CustomFeedBankQuery joins them, in the order they were stored: the lookup of one feed
// by name.
store::SqlQuery LibraryFeedQuery(int32_t id, const std::string& matchName);

// FBIndex, RowID, FBType and MatchName of every feed of the user's own records, with the record's
// identity (ParentID), by MatchName and then record.
store::SqlQuery CustomFeedNamesQuery();
void OpenCustomFeedNamesQuery();

// 6 when every value of the feed but its amount and its optimiser and lipolysis columns (WeightFed,
// DigFat, MinAmt, MaxAmt, RelationType, Selected, Lip...) equals the current row's within 0.0001 as
// single-precision numbers, 7 as soon as one differs by more. Each value is compared with the
// column of its own name; a Null column counts as equal. The recordset is one of
// OpenCustomFeedBankQuery standing on a row.
int16_t FeedMatchesRecord(store::Recordset& recordset, const FeedValues& values);

// Every value of the feed from the current row of such a recordset (its tblFeeds columns, each by
// its name), the derived values then recomputed as the loaders do: the feed as it is stored.
// A Null column or one that does not convert is the recordset's error; values may then be half
// written, so callers read into a copy.
void ReadStoredFeedValues(store::Recordset& recordset, FeedValues& values);

// Whether feed `feed` of the record holds edits the user typed that are still to be offered to its
// same-named feeds (its OfferWaiting), whatever its Changed and its record's FeedChanged say. No
// other record's spread copies its values over such a feed; the feed's own offer comes instead.
bool FeedEditsWaiting(const FeedBank& record, int feed);

// The positions of the record's feeds whose name is the name's MatchName (any case), in the order
// the record holds them: the feeds of the record an offer of that name reaches, each once.
std::vector<int> FeedsOfName(const FeedBank& record, const std::string& name);

// After feeds of the record were edited (its FeedChanged 6, the feeds' Changed 6): finds the feeds
// of the same name (MatchName, any case) in the user's other records that are loaded, and with the
// user's consent copies the edited values into them. index is the record's own (0 for the ration,
// else its position in Feedbanks), passed to the check-list window. ask 6 asks once whether to
// update every same-named feed; with 7, or after No to that, each edited feed that has a same-named
// feed is offered on its own, and Yes opens the check-list window (frmSelect, "EDIT") to choose;
// No stops the offering. Each question ends with a line naming the record the values come from.
// Feeds whose values went out get Changed 7. A feed that offered nothing keeps Changed 6.
//
// A same-named feed whose own edits are still waiting (FeedEditsWaiting) is passed over, and asked
// about by no question. An edited feed's wait ends once its offer was put to the user, whatever the
// answer; when no feed of its name was found; and when its edits met another's: its spread passed
// over a waiting feed whose own spread had passed over it before. Then neither is copied over the
// other, each keeps its own value, and both offers count as done (both lose their wait and their
// Changed mark, so that neither is offered later). A feed whose every same-named feed waited, none
// having passed over it yet, still waits, and so does one the offering stopped before; its record
// keeps FeedChanged 6 so that its offer comes at the record's next spread; once no feed of the
// record waits, FeedChanged is 7. Which waits passed over which is held in memory only. Returns 1.
//
// The targets are found through the stored rows of the names: a row is taken for the record that is
// loaded with its identity (RationBank, an entry of Feedbanks or of IngMixBanks), and each such
// record is reached once, through every feed of the name that it holds in memory (FeedsOfName),
// whatever position the rows stored; rows of records that are not loaded are passed over.
int16_t SpreadFeedEdit(FeedBank& record, int16_t index, int16_t ask);

// Forgets which waiting feeds' spreads passed over which (a new session, the store's reset).
void ForgetWaitsPassedOver();

// Copies the values into feed position of the target and brings the target up to date:
//   "RA": RationBank (index not used); its amount and optimiser limits stay; the ration is
//         recalculated, the ration window refreshed and the ration stored; the session and the
//         ration are marked changed.
//   "IM": the IngMixBanks entry at index; its amount stays; it is marked changed and its feed in its
//         owner recomputed (not stored here).
//   "FB", "MX": the Feedbanks entry at index; its amount stays; it is stored, then marked changed.
// Any other type changes nothing. The feed's header (name, reference, share, flags) is not touched.
void CopyFeedValuesToTarget(const std::string& type, int32_t index, int32_t position,
                            const FeedValues& values);
