// Keeping right the feed that stands for an ingredient mix in its owner (the ration, a feedbank or
// mix, or another ingredient mix): the owner's feed of the ingredient mix's name is computed from the
// ingredient mix's feeds, with the passage, escape and digestion values that those ingredients have
// in the run of the owner.
#pragma once

#include <cstdint>

#include "records/records.h"

// Turns the mix record's ingredients into one feed: each ingredient's RumenPassageRate, undegProt
// and DigFP in the run held now (found at its rowID), the diet's passage rates, the sum of those
// DigFP and the sums of their ruminally degraded fatty acids are noted; the model runs on the mix
// record; the noted values are written over that run's results, and the mix calculation writes the
// mixed feed. Precondition: FeedResults and DietResult hold the run the rowIDs point into.
// Stops at the first failure: an error of its own is shown as "number - description" in a box
// titled "MixFeeds" (an ingredient outside the run held is error 9); a failed model run or mix
// calculation has been shown by them. Returns true when mixedFeed now holds the mix as one feed;
// otherwise mixedFeed is exactly as it was.
bool MixFeeds(FeedBank& mixRecord, FeedValues& mixedFeed);

// Replaces feed position of the record by the feeds of the ingredient mix at mixIndex of IngMixBanks,
// each a feed of its own (TakeFeedIn) with its share of the feed's amount (0.001 for an amount of 0)
// and limits, and runs the model on the record. Returns whether that run succeeded. Handles no errors of its
// own.
bool UnmixIngredientMix(FeedBank& record, int16_t mixIndex, int16_t position);

// Recomputes feed position of the owner copy (a throw-away copy of the owner) from the ingredient mix
// at mixIndex; the result is the copy's Values(position). Stops at the first failure (an error of its
// own shown in a box titled "ReCalcIM"). Returns true when the feed was recomputed; otherwise the
// feed's values in the copy are the ones it had before, never a half-made mix. Either way the
// ingredient mix's feeds are back at their own positions with no amount.
bool ReCalcIM(FeedBank& ownerCopy, int16_t mixIndex, int16_t position);

// Recomputes the feed that stands for the ingredient mix at that index of IngMixBanks in its owner
// and marks the owner changed: in the ration the feed keeps its amount and optimiser limits; in a
// feedbank or mix it takes the computed values whole; in an owning ingredient mix too, and the
// change then climbs to that one's owner, and so on, each ingredient mix once (a chain that comes
// back to one already done ends there). Each step ends with a run of the ration. No owner (an owner
// identity of 0 is none), or no feed in it that stands for the ingredient mix under the mix's exact
// name (IngredientMixesOfFeeds): that step does nothing and the climb ends. A feed that cannot be
// recomputed is left as it was and its owner is not marked changed.
void RefreshIngredientMixFeed(int16_t index);

// After feed sourceFeed of the source was pasted, dropped or exported into the target:
// when that feed stands for an ingredient mix of the source (IngredientMixOfFeed), a copy of it is
// appended to IngMixBanks for the target (ParentID the target's ID), and with it a copy of each
// ingredient mix that the copied mix's own feeds stand for in the source, and of theirs in turn: one
// the copied mix owns, or, for a feed marked as standing for a mix (as a file of one list gives
// them), one of the source's own of the feed's name that no feed of the source stands for. Each
// nested copy belongs to the copy of the mix whose feed it stands for, which is stored at once so
// that it has an identity to be owned by; nothing else is copied, so no plain feed of the target
// comes to stand for a mix. The copies have identity 0 until stored, their own positions as FBIndex,
// and feeds of their own (TakeFeedsIn). Returns 6, or 7 when the feed stands for no ingredient mix.
int16_t CopyIngredientMixToOwner(const FeedBank& target, const FeedBank& source, int sourceFeed);

// Removes every ingredient mix owned by ownerID, and those they own in turn, from IngMixBanks and
// the working database. An owner of identity 0 owns none.
void RemoveIngredientMixesOwnedBy(int32_t ownerID);
