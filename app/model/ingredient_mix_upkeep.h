// Keeping right the feed that stands for an ingredient mix in its owner (the ration, a feedbank or
// mix, or another ingredient mix): the owner's feed of the ingredient mix's name is computed from the
// ingredient mix's feeds, with the passage, escape and digestion values that those ingredients have
// in the run of the owner.
#pragma once

#include <cstdint>

#include "model/records/records.h"

// Turns the mix record's ingredients into one feed: the model runs on them, the values that the
// ingredients had in the run held before (found at their rowID) are put back into the results, and
// the mix calculation writes the mixed feed. Precondition: FeedResults and DietResult hold that run.
// Each step reports its own error ("MixFeeds") and the next step runs.
// Returns true when mixedFeed now holds the mix as one feed; otherwise mixedFeed is as it was.
bool MixFeeds(FeedBank& mixRecord, FeedValues& mixedFeed);

// Replaces feed position of the record by the feeds of the ingredient mix at mixIndex of IngMixBanks,
// each with its share of the feed's amount and limits, and runs the model on the record.
void UnmixIngredientMix(FeedBank& record, int16_t mixIndex, int16_t position);

// Recomputes feed position of the owner copy (a throw-away copy of the owner) from the ingredient mix
// at mixIndex; the result is the copy's Values(position). Each step reports its own error
// ("ReCalcIM") and the next step runs.
// Returns true when the feed was recomputed; otherwise the feed's values in the copy are the ones
// it had before, never a half-made mix.
bool ReCalcIM(FeedBank& ownerCopy, int16_t mixIndex, int16_t position);

// Recomputes the feed that stands for the ingredient mix at that index of IngMixBanks in its owner
// and marks the owner changed: in the ration the feed keeps its amount and optimiser limits; in a
// feedbank or mix it takes the computed values whole; in an owning ingredient mix too, and the
// change then climbs to that one's owner. Ends with a run of the ration. No owner, or no feed of
// the ingredient mix's exact name in it: nothing happens.
void RefreshIngredientMixFeed(int16_t index);
