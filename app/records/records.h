// The program's shared records besides the model's own (calc/vktcalc.h) and the optimiser's
// settings (opt/vktopt.h): feed lists, the session, the farm texts, the sheets.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"
#include "vktcalc.h"
#include "vktopt.h"

// Yes/no as the message boxes answer.
inline constexpr int16_t kYes = 6;
inline constexpr int16_t kNo = 7;

// The next identity of a feed: none given before in this run (0 is never one).
int32_t NewFeedIdentity();

struct FeedHeader {
    int32_t rowID = 0;  // 1-based position in its record
    std::string Name;
    std::string RefNumber;
    float Percent = 0;  // 0..100 in a mix, a fraction of 1 in an ingredient mix
    int16_t IsIngredientMix = 0;
    int16_t Changed = 0;
    // Tells the feed from every other feed in memory (the ration, Feedbanks, IngMixBanks) while the
    // program runs, wherever the lists move it, so that a window's No or Cancel finds the feeds it
    // changed and no other. Every feed holds one from the moment it is made (read from a file or the
    // database, taken from the library or the template, made by a mix); it goes with the feed as the
    // feed moves (a sort, a move inside its set, a cut and its paste, a row put back) and with every
    // copy of its set, so a copy that a window keeps for its own use (a working copy, a snapshot to
    // put back) stands for the same feeds. A feed a set takes in as a copy of another gets one of
    // its own (TakeFeedIn), so no two feeds in memory share one. Never stored.
    int32_t Identity = NewFeedIdentity();
    // The user typed an edit of the feed's values that has not yet been offered to its same-named
    // feeds: no offer of another feed copies over it until its own offer has been put. Its Changed
    // mark alone is no wait (a mix made of lines, a copy, an offer that went nowhere keep it). Never
    // stored.
    bool OfferWaiting = false;
    // Two headers are alike when all that a file or the database keeps of them is.
    bool operator==(const FeedHeader& other) const {
        return rowID == other.rowID && Name == other.Name && RefNumber == other.RefNumber &&
               Percent == other.Percent && IsIngredientMix == other.IsIngredientMix &&
               Changed == other.Changed;
    }
};

// A ration, feedbank or mix holds at most 200 feeds (the paste's capacity rule, the feed grids'
// 200 feed rows).
inline constexpr int kMaxFeeds = 200;

struct FeedBank {
    int32_t ID = 0;
    int32_t ParentID = 0;
    std::string FBType;  // "RA", "FB", "MX", "IM"; "BM" and "FS" are never stored
    std::string Name;
    int32_t NumberFeeds = 0;
    int16_t FBIndex = 0;
    int16_t Custom = 0;
    int16_t Changed = 0;
    int16_t FeedChanged = 0;
    double LastModified = 0;  // days since 30 Dec 1899, as the documents and the database keep dates
    // Held in memory only: a file of its own (its .fdb or .mix) held it as it was when last read or
    // saved. With Changed 7 it holds it still; a session's file is no file of its own.
    bool OwnFile = false;
    BoundedArray<FeedHeader> Feeds;
    BoundedArray<FeedValues> Values;

    // The only ways to change how many feeds the list holds. NumberFeeds and both arrays stay in
    // step: feeds 1 to NumberFeeds; an empty list has NumberFeeds 0 and both arrays empty.
    // n feeds: those that stay keep their places, new ones are blank. Below 0 is error 9.
    void ResizeFeeds(int n);
    // count blank feeds from position on (1 to NumberFeeds + 1); the later feeds move up, their rowID
    // following; the new ones take their positions as rowID. Any other position is error 9.
    void InsertFeeds(int position, int count);
    // Removes the feed at position; the later feeds move down and, when renumber, their rowID follow.
    void RemoveFeed(int position, bool renumber);
};

// Feed position of set has just been taken in (pasted, inserted from the template, exported from a
// mix, mixed, unmixed, copied with an ingredient mix, put back): it keeps its identity only while no
// other feed in memory holds it, as when it moved here; a copy of a feed that is still there gets
// one of its own, and no edits of its own waiting to be offered (its Changed is 7): those stay the
// edits of the feed it was copied from. A feed that moved here with edits waiting to be offered marks
// the set's FeedChanged, so that their offer comes at the set's next spread. `leaving`, a feed in memory that goes next because this one
// moves from it (the feed a cut takes at its paste), does not count. The set may be a working copy
// that goes back into memory later: its other feeds are copies of the feeds in memory, which count.
void TakeFeedIn(FeedBank& set, int position, const FeedHeader* leaving = nullptr);
// Whether a feed of the ration, Feedbanks or IngMixBanks holds that identity.
bool FeedHeldInMemory(int32_t identity);
// TakeFeedIn for every feed of a set taken in whole (a copy of an ingredient mix or of a mix).
void TakeFeedsIn(FeedBank& set);

struct SessionInfo {
    int32_t ID = 0;
    std::string Name;
    std::string SessionFolder;
    std::string Version;
    int16_t SessionChanged = 0;
    int16_t SessionIsNew = 0;
    int16_t Metric = 0;
    int16_t AsFed = 0;
    int16_t MJoule = 0;
    int16_t MilkZNRPTSwitch = 0;
    int32_t BacterialConstantsID = 0;
    int32_t MetabolicEfficiencyID = 0;
    int32_t AAConstantsID = 0;
    int32_t FarmID = 0;
    int32_t AnimalID = 0;
    int32_t EnvironmentID = 0;
    int32_t ManagementID = 0;
    int32_t RationID = 0;
    int32_t NLConstraintsID = 0;
    int32_t CalcID = 0;
    bool operator==(const SessionInfo&) const = default;
};

struct FarmInfo {
    std::string DateInfo;
    std::string Contact;
    std::string OrgName;
    std::string FarmName;
    std::string RationName;
    std::string Notes;
    bool operator==(const FarmInfo&) const = default;
};

// The two sets of milk amino-acid efficiencies; the one chosen by MilkZNRPTSwitch is copied into
// UserParameters.LactationEffFactor. Indexed 1..10 by amino acid.
struct MilkEfficiencySets {
    float MilkZNRPT[11] = {};
    float MilkOvarel[11] = {};
};

struct SheetEntry {
    std::string Name;
    int16_t Decimals = 0;
    float Amount = 0;
    int16_t FeedIndex = 0;
    bool operator==(const SheetEntry&) const = default;
};

struct BatchSheet {
    int32_t id = 0;
    std::string RptBy;
    int16_t NumCows = 0;
    int16_t Step = 0;
    int16_t NumSteps = 0;
    float Percent = 0;
    int16_t Count = 0;
    float TotAmt = 0;
    int16_t SplitColumns = 0;
    BoundedArray<SheetEntry, 0> Entries;  // index 0 is never used
};
