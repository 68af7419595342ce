// Whether a feed of a feed list stands for one of the ingredient mixes that the list owns.
#pragma once

#include <cstdint>
#include <string>

#include "records/records.h"
#include "store/dictionary_texts.h"

// The ingredient mixes of IngMixBanks owned by the list whose ID ownerID holds (decimal text) and
// named feedName (blanks around it and letter case ignored). Mode 6 answers the index of the
// first such mix, or 0; any other mode answers 6 when there is one and 7 when there is none.
// An ownerID that is not a number is error 13 (once there are ingredient mixes to compare).
int16_t FindIngredientMix(const std::string& feedName, const std::string& ownerID, int16_t mode);

// The feed stands for an ingredient mix of the list whose ID is ownerID, and the mix is there: the
// feed's lipolysis rate is made from the mix's feeds, so a rate typed for the feed is not kept.
bool IngredientMixDecidesLipolysis(const FeedHeader& feed, int32_t ownerID);

// The feed window's later messages (after the 18 that the tables and feed-update windows read too);
// the first says why a typed lipolysis rate of such a feed is refused.
inline constexpr int16_t kFeedLaterMessages = 111;
MessageText IngredientMixDecidesLipolysisMessage();
