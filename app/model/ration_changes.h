// Every change a window makes to the ration, and to the feed sets the feed tables edit, as one
// procedure per kind of change that does all that follows from it: the ration and the session
// marked changed, the model run on the ration when its results move, the ration stored in the
// working database, and every loaded window told to redraw ("refresh"). A window calls the
// procedure and nothing else to change these records; laying itself out again ("resize") stays
// the window's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/relative_intake.h"
#include "records/records.h"

// ---- Typed in the ration window

// An amount typed for ration feed `feed` in the session's units and basis: stored in kilograms as
// fed, the ingredients of the feed's ingredient mix scaled by new ÷ old amount (not when the old
// amount was 0), the batch sheets emptied (they list the amounts they were made of), then the
// ration run, marked, stored and broadcast. True when the model run succeeded (a failed run has
// shown its own error).
bool SetRationAmount(int feed, float typed);

// The name of ration feed `feed` becomes the name trimmed of white space (TrimName), and the
// ingredient mix the feed stands for follows; the batch sheets are emptied, and the ration marked,
// stored and broadcast without a model run (a name changes no result). A name that CheckName refuses
// (blank, or a character a saved session cannot keep), or one that IngredientMixRenameRefusal
// refuses, is refused with error 5 and changes nothing: the window refuses it with its own message
// before.
void RenameRationFeed(int feed, const std::string& name);

// Feed `feed` of the set takes the name as given, and the ingredient mix that the feed itself stands
// for (IngredientMixOfFeed), if any, takes the name trimmed, in memory and in the working database;
// a mix another feed of the old name stands for stays as it is. False, with nothing changed, when
// IngredientMixRenameRefusal refuses the name. Every rename of a feed, in any window, and every
// put-back of a name comes here; marking, storing the set and redrawing stay the caller's.
bool RenameFeedAndItsMix(FeedBank& set, int feed, const std::string& name);

// Only the changed marks of the ration and the session: a relative intake typed or its basis
// chosen, before it is applied.
void MarkRationChanged();

// ---- Insert

// Why a new feed cannot be added to the ration: it holds 200 feeds already, or there is no template
// to copy (Feedbanks holds no entry 1 with a feed).
enum class NewFeedRefusal { None, RationFull, NoTemplate };
NewFeedRefusal WhyNoNewRationFeed();

// Inserts a copy of the template's first feed (Feedbanks(1), feed 1: header and values) at the
// position (1 to NumberFeeds + 1; beyond becomes NumberFeeds + 1, which the caller sees), with
// amount 0, named `suppliedName` (the name the feed window gave that row, a control character in
// it as a blank) or, when that is empty, keeping the template's own name; the later feeds move
// down. Then as every change of the ration's feeds (RationFeedsChanged): a feed left without a
// name at the end is dropped again at once. The caller checks WhyNoNewRationFeed first; without a
// template this is error 9 and nothing changes.
void InsertTemplateFeed(int16_t& position, const std::string& suppliedName);

// ---- Feeds pasted, dropped, deleted, moved

// After the ration's feeds changed in place (pasted, dropped, deleted): the ration and the session
// marked changed, a last feed without a name dropped, the model run on the ration (its results
// cleared when no feed is left), the ration stored and every window told to redraw.
void RationFeedsChanged();

// The ration's feeds in a new order: feed i becomes the feed that was at oldPositions[i - 1]
// (ReorderFeeds), then marked, stored and broadcast; the results follow their feeds without a
// model run.
void ReorderRationFeeds(const std::vector<int>& oldPositions);

// ---- Relative intake

// Every ration amount scaled through the window's memory of what it applied before
// (IntakeScaling::Apply with the same arguments), then the ration run, marked, stored and
// broadcast. False, with nothing changed, when an amount would overflow.
bool ScaleRationIntake(IntakeScaling& scaling, double percent, double factorBefore, double factorAfter);
// Everything applied so far undone (IntakeScaling::Undo), then as above.
bool UndoRationIntake(IntakeScaling& scaling, double factor);

// ---- A mix exported into the ration

// What a feed of the mix does to a ration feed of its name.
enum class SameNamedFeed { Add, Replace, Keep };
// What the export asks on its way: the first time a feed of the mix is in the ration already
// (asked once; the answer holds for every such feed), and each time a new feed finds the ration
// full (told, and the export goes on).
struct MixExportQuestions {
    std::function<SameNamedFeed()> AddOrReplace;
    std::function<void()> RationFull;
};

// Each feed of Feedbanks(mixIndex) in turn: a ration feed of its name (trimmed, any case; the feeds
// added before count) takes the mix feed's amount (WeightFed) added to its own, in place of its
// own, or keeps its own, as answered; any other feed is appended to the ration whole with its amount
// in the mix, a feed of its own (TakeFeedIn), with a copy of the ingredient mix that stands behind it
// in the mix, recomputed in the ration. Then as every change of the ration's feeds (RationFeedsChanged), also
// when nothing changed.
void AddMixToRation(int16_t mixIndex, const MixExportQuestions& ask);

// ---- A feedbank or mix in its own window

// After feeds of Feedbanks(index) were edited in the window that shows it (a name, a share, the
// total): the set and the session marked changed, and every window but `shownIn` (which redraws
// itself) told to redraw. The set is stored when its window closes.
void FeedSetEdited(int16_t index, const std::string& shownIn);

// A copy of the template's first feed (Feedbanks(1), feed 1: header and values) inserted into
// Feedbanks(index) at position (beyond the end: after the last feed), then as FeedSetEdited. The
// caller checks that the set has room and that there is a template.
void InsertTemplateFeedInSet(int16_t index, int16_t position, const std::string& shownIn);

// The feeds of Feedbanks(index) in a new order (ReorderFeeds), the session marked changed and
// every window but `shownIn` told to redraw.
void ReorderFeedSet(int16_t index, const std::vector<int>& oldPositions, const std::string& shownIn);

// ---- The feed tables

// A value of feed `feed` of a feed set (setIndex 0 the ration, n Feedbanks(n)) after the feed
// tables wrote it into the feed's values: the derived values recomputed (DeriveFeedComposition),
// the set marked changed with an edited feed (Changed, FeedChanged) and the feed marked changed;
// when the set is the ration, the ration window redraws. Nothing runs and nothing is stored: the
// feed tables keep or undo all their edits at once.
void FeedTableValueEdited(int16_t setIndex, int feed);

// The feed tables' edits kept: the edited ration feeds offered to same-named feeds elsewhere
// (SpreadFeedEdit), the session marked changed, the ration run, stored and broadcast; then each
// changed set (by its index in Feedbanks) offered and stored likewise.
void KeepFeedTableEdits(const std::vector<int16_t>& changedSets);

// The feed tables' edits undone, after the caller has put the sets back as they were: the session
// marked changed, the ration and the restored sets (by index) stored as they are again, the ration
// run and broadcast.
void UndoFeedTableEdits(const std::vector<int16_t>& restoredSets);

// ---- The feed window

// The feed window's edits kept, set by set (0 the ration, n Feedbanks(n)): the set's edited feeds
// offered one by one to same-named feeds elsewhere (SpreadFeedEdit, asking for each), then the set
// stored; the ration also marks the session changed and is run and broadcast before it is stored.
// A failed store is the store's error, the sets after it left as they are.
void KeepFeedWindowEdits(const std::vector<int16_t>& sets);

// After a window put feeds of those sets (0 the ration, n Feedbanks(n)) back as they were before its
// edits (the feed window's values, the rows a cut took for Make Mixes): the ration run and
// broadcast, each set stored as it is again, so no edit taken back stays stored.
void StoreSetsPutBack(const std::vector<int16_t>& sets);
