// Whether a feed of a feed list stands for one of the ingredient mixes that the list owns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/records.h"
#include "store/dictionary_texts.h"

// The ingredient mixes of IngMixBanks owned by the list whose ID ownerID holds (decimal text) and
// named feedName (blanks around it and letter case ignored). Mode 6 answers the index of the
// first such mix, or 0; any other mode answers 6 when there is one and 7 when there is none.
// An ownerID that is not a number is error 13 (once there are ingredient mixes to compare).
int16_t FindIngredientMix(const std::string& feedName, const std::string& ownerID, int16_t mode);

// The ingredient mix (its index in IngMixBanks, 0 for none) that each feed of the set stands for,
// entry i for feed i (entry 0 unused). A mix belongs to a feed of the set's own of its name (blanks
// around it and letter case ignored), one mix to one feed; where feeds share a name, the feeds
// marked as standing for one (IsIngredientMix 6) come first, in order, and the others take the
// mixes left. So a plain feed given a mix's name takes no mix that another feed stands for. A set
// not stored yet (ID 0) owns none.
std::vector<int16_t> IngredientMixesOfFeeds(const FeedBank& set);
int16_t IngredientMixOfFeed(const FeedBank& set, int feed);
// The feed of the set, other than `except`, beside which no feed named `name` may stand: one that
// stands for an ingredient mix, or, when that feed would stand for one itself (`standsForMix`), any
// feed of the name (blanks around it and letter case ignored). The files tie an ingredient mix to its
// feed by name alone, so in one list a mix's name is borne by its own feed and no other. 0 when none.
int LineNameClash(const FeedBank& set, const std::string& name, bool standsForMix, int except = 0);
// As LineNameClash, passing over every feed in `except` (the feeds about to leave the set).
int LineNameClash(const FeedBank& set, const std::string& name, bool standsForMix,
                  const std::vector<int>& except);
// An ingredient mix of the set (its index in IngMixBanks) of that name that no feed of the set stands
// for, or 0: a plain feed given its name would come to stand for it.
int16_t UnclaimedIngredientMix(const FeedBank& set, const std::string& name);
// Each feed's IsIngredientMix (6 or 7) as IngredientMixesOfFeeds answers.
void MarkIngredientMixFeeds(FeedBank& set);

// Why feed `feed` of the set cannot take the name, since the files tie an ingredient mix to its feed
// by name alone (blanks around names and letter case ignored): it stands for an ingredient mix, which
// would take the name too, and another ingredient mix of the set bears it already (a reader keeps
// only the first of two of one name in a list); or another feed of the set bears the name, and one
// of the two stands for an ingredient mix; or the feed is plain and an ingredient mix of the set that
// no feed stands for bears the name. The message names the name and the set's kind; nullopt when the
// name can be taken. Every rename and every put-back of a name comes here (RenameFeedAndItsMix).
std::optional<MessageText> IngredientMixRenameRefusal(const FeedBank& set, int feed, const std::string& name);

// Why a feed of that name cannot join the set beside the feeds it keeps (all but `except`): a new
// feed (standsForMix: one that stands for an ingredient mix, which comes along) would stand beside a
// feed of its name where one of the two stands for an ingredient mix, or beside an ingredient mix of
// the set of its name. The message is the rename's, for a feed inserted or a name chosen; nullopt
// when the name is free.
std::optional<MessageText> NewLineNameRefusal(const FeedBank& set, const std::string& name, bool standsForMix,
                                              const std::vector<int>& except = {});

// A feed about to join a set: its name, and whether it stands for an ingredient mix that comes along.
struct JoiningLine {
    std::string Name;
    bool StandsForMix = false;
};
// The name (trimmed) of the first joining feed that may not join the set: it would stand beside a
// feed the set keeps (all but those at `leaving`) or beside another joining feed of its name, one of
// the two standing for an ingredient mix, or beside an ingredient mix of the set of its name
// (NewLineNameRefusal). Nothing when every one may join.
std::optional<std::string> JoiningLineClash(const FeedBank& set, const std::vector<JoiningLine>& joining,
                                            const std::vector<int>& leaving);

// The message of a paste, drop, move or unmixing refused because the feed of that name would stand
// beside another of its name in the target set, one of the two standing for an ingredient mix.
MessageText PastedLineNameRefusal(const FeedBank& target, const std::string& name);

// The feed stands for an ingredient mix of the list whose ID is ownerID, and the mix is there: the
// feed's lipolysis rate is made from the mix's feeds, so a rate typed for the feed is not kept.
bool IngredientMixDecidesLipolysis(const FeedHeader& feed, int32_t ownerID);

// The feed window's later messages (after the 18 that the tables and feed-update windows read too);
// the first says why a typed lipolysis rate of such a feed is refused.
inline constexpr int16_t kFeedLaterMessages = 111;
MessageText IngredientMixDecidesLipolysisMessage();
