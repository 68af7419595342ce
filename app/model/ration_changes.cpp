/*
 * Changes the ration or another feed set in memory and then carries out what depends on the
 * change. Most ration changes end in FollowRationChange, which marks, optionally runs the model,
 * stores and broadcasts, in that order. Keeping or undoing table and window edits goes through
 * ReCalcRation and SaveFeedBank directly, with SpreadFeedEdit first when edits are kept. New
 * values are written before the follow-up starts, so the model run and the store both see them.
 */
#include "model/ration_changes.h"

#include <cmath>
#include <optional>

#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/model_runs.h"
#include "model/names.h"
#include "model/ration_amounts.h"
#include "model/window_broadcast.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/feed_library_records.h"
#include "store/feed_queries.h"

namespace {

// Model recalculates and may drop an unnamed last feed; None skips both, which suits a rename or a
// reorder.
enum class Run { Model, None };

// What follows every change of the ration: marked, run (a last feed without a name dropped first),
// stored, broadcast. The marks come first, so that a failed run or store still leaves the session
// asking to be saved.
bool FollowRationChange(Run run) {
    g::RationBank.Changed = kYes;
    g::CurrentSession.SessionChanged = kYes;
    bool ran = true;
    if (run == Run::Model) {
        const int n = g::RationBank.NumberFeeds;
        // Only the last feed is looked at, so an unnamed feed further up stays in the ration.
        if (n > 0 && g::RationBank.Feeds(n).Name.empty()) g::RationBank.ResizeFeeds(n - 1);
        if (g::RationBank.NumberFeeds > 0) {
            ran = DoCalc(g::RationBank);
        } else {
            // An empty ration never reaches DoCalc and counts as a successful run, since ran stays
            // true.
            g::FeedResults.ReDim(0, 0);
            ClearDietResult();
        }
    }
    SaveFeedBank(g::RationBank);
    BroadcastRefresh(winkey::kMain);
    return ran;
}

// Hands back a reference, so what callers write through it lands in the global set itself.
FeedBank& FeedSet(int16_t setIndex) {
    return setIndex == 0 ? g::RationBank : g::Feedbanks(setIndex);
}

}  // namespace

bool SetRationAmount(int feed, float typed) {
    FeedValues& values = g::RationBank.Values(feed);
    const float amount = StoredRationAmount(typed, values.DryMatter, g::CurrentSession);
    // Worked out before the old amount is overwritten: going from 4 to 6 gives 1.5, and a mix
    // ingredient of 2 becomes 3.
    const float ratio = values.WeightFed == 0 ? 0 : ToSingle(double(amount) / values.WeightFed);
    values.WeightFed = amount;
    // The ratio is 0 when either the old or the new amount is 0. Scaling by it would set every
    // ingredient to 0 and lose their proportions, so the mix is left alone, as it is for an
    // infinite or NaN ratio.
    if (ratio != 0 && std::isfinite(ratio)) ScaleMixIngredients(ratio, feed);
    ClearBatchSheets();
    return FollowRationChange(Run::Model);
}

void RenameRationFeed(int feed, const std::string& name) {
    const std::string newName = TrimName(name);
    // The check gets the name as typed, while the trimmed form is what is stored. Both faults
    // throw before anything has been written.
    switch (CheckName(name)) {
        case NameFault::None: break;
        case NameFault::Blank: throw RunTimeError(errInvalidProcedureCall, "A feed must have a name");
        case NameFault::Unstorable:
            throw RunTimeError(errInvalidProcedureCall, "A feed name cannot hold characters a saved session cannot keep");
    }
    if (!RenameFeedAndItsMix(g::RationBank, feed, newName))
        throw RunTimeError(errInvalidProcedureCall, "The ration has an ingredient mix of that name already");
    ClearBatchSheets();
    FollowRationChange(Run::None);
}

bool RenameFeedAndItsMix(FeedBank& set, int feed, const std::string& name) {
    if (IngredientMixRenameRefusal(set, feed, name)) return false;
    // The mix is looked up before the feed's name is overwritten, so the lookup still sees the
    // feed under its old name.
    if (const int16_t m = IngredientMixOfFeed(set, feed)) {
        FeedBank& mix = g::IngMixBanks(m);
        mix.Name = TrimName(name);
        // A mix not stored yet has no row to follow.
        if (mix.ID != 0) SaveFeedBank(mix);
    }
    set.Feeds(feed).Name = name;
    return true;
}

void MarkRationChanged() {
    g::RationBank.Changed = kYes;
    g::CurrentSession.SessionChanged = kYes;
}

NewFeedRefusal WhyNoNewRationFeed() {
    if (g::RationBank.NumberFeeds >= kMaxFeeds) return NewFeedRefusal::RationFull;
    // The order of the tests matters: entry 1 is read only once the array is known to hold
    // something and to start at 1 or below.
    if (g::Feedbanks.Empty() || g::Feedbanks.LBound() > 1 || g::Feedbanks(1).NumberFeeds < 1)
        return NewFeedRefusal::NoTemplate;
    return NewFeedRefusal::None;
}

void InsertTemplateFeed(int16_t& position, const std::string& suppliedName) {
    if (WhyNoNewRationFeed() != NewFeedRefusal::None) SubscriptOutOfRange();
    // Copied first: the template stays as it is whatever happens to the ration.
    const FeedHeader header = g::Feedbanks(1).Feeds(1);
    const FeedValues values = g::Feedbanks(1).Values(1);
    // In a ration of 5 feeds, position 9 becomes 6.
    if (position > g::RationBank.NumberFeeds + 1)
        position = static_cast<int16_t>(g::RationBank.NumberFeeds + 1);
    InsertFeedSlots(g::RationBank, position, 1);
    FeedHeader& added = g::RationBank.Feeds(position);
    added = header;
    // The copied header brought the template's rowID along, so it is replaced with the feed's own
    // position.
    added.rowID = position;
    TakeFeedIn(g::RationBank, position);
    if (const std::string name = TrimBlanks(ControlCharactersAsBlanks(suppliedName)); !name.empty())
        added.Name = name;
    FeedValues& addedValues = g::RationBank.Values(position);
    addedValues = values;
    addedValues.WeightFed = 0;
    FollowRationChange(Run::Model);
}

void RationFeedsChanged() {
    FollowRationChange(Run::Model);
}

void ReorderRationFeeds(const std::vector<int>& oldPositions) {
    ReorderFeeds(g::RationBank, oldPositions);
    FollowRationChange(Run::None);
}

bool ScaleRationIntake(IntakeScaling& scaling, double percent, double factorBefore, double factorAfter) {
    if (!scaling.Apply(percent, factorBefore, factorAfter)) return false;
    // The run's result is not passed on: true means the amounts were scaled, even if the model run
    // then failed.
    FollowRationChange(Run::Model);
    return true;
}

bool UndoRationIntake(IntakeScaling& scaling, double factor) {
    if (!scaling.Undo(factor)) return false;
    FollowRationChange(Run::Model);
    return true;
}

void AddMixToRation(int16_t mixIndex, const MixExportQuestions& ask) {
    // Stays empty until the first name match, so a mix that shares no feed with the ration never
    // raises the question.
    std::optional<SameNamedFeed> answer;
    for (int i = 1; i <= g::Feedbanks(mixIndex).NumberFeeds; ++i) {
        const FeedBank& mix = g::Feedbanks(mixIndex);
        const float amount = mix.Values(i).WeightFed;
        // Feeds appended earlier in this loop are found too. If the mix lists one new name twice,
        // with 2 and then 3, the ration ends with 5 on Add, 3 on Replace and 2 on Keep.
        if (const int found = FindFeedByName(g::RationBank, mix.Feeds(i).Name); found > 0) {
            if (!answer) answer = ask.AddOrReplace();
            float& fed = g::RationBank.Values(found).WeightFed;
            if (*answer == SameNamedFeed::Add)
                fed += amount;
            else if (*answer == SameNamedFeed::Replace)
                fed = amount;
            continue;
        }
        // Tested after the name match, so a full ration still takes amounts for feeds it already
        // holds. The loop goes on for the same reason.
        if (g::RationBank.NumberFeeds >= kMaxFeeds) {
            ask.RationFull();
            continue;
        }
        int16_t position = static_cast<int16_t>(g::RationBank.NumberFeeds + 1);
        InsertFeedSlots(g::RationBank, position, 1);
        g::RationBank.Feeds(position) = mix.Feeds(i);
        g::RationBank.Values(position) = mix.Values(i);
        g::RationBank.Feeds(position).rowID = position;
        TakeFeedIn(g::RationBank, position);
        // Taken before the copy, because afterwards UBound may already count the new mix. It is
        // used only when the copy answers kYes.
        const int16_t copied = static_cast<int16_t>(g::IngMixBanks.UBound() + 1);
        if (CopyIngredientMixToOwner(g::RationBank, mix, i) == kYes) RefreshIngredientMixFeed(copied);
    }
    // Runs once after the loop, so the model sees the finished ration and not each step towards
    // it.
    FollowRationChange(Run::Model);
}

void FeedSetEdited(int16_t index, const std::string& shownIn) {
    g::Feedbanks(index).Changed = kYes;
    g::CurrentSession.SessionChanged = kYes;
    BroadcastRefresh(shownIn);
}

void InsertTemplateFeedInSet(int16_t index, int16_t position, const std::string& shownIn) {
    // Copied first: the template may be the set itself.
    const FeedHeader header = g::Feedbanks(1).Feeds(1);
    const FeedValues values = g::Feedbanks(1).Values(1);
    FeedBank& set = g::Feedbanks(index);
    InsertFeedSlots(set, position, 1);
    set.Feeds(position) = header;
    // The values are copied whole, so the template's amount comes along, whereas
    // InsertTemplateFeed sets it to 0.
    set.Values(position) = values;
    set.Feeds(position).rowID = position;
    TakeFeedIn(set, position);
    FeedSetEdited(index, shownIn);
}

void ReorderFeedSet(int16_t index, const std::vector<int>& oldPositions, const std::string& shownIn) {
    ReorderFeeds(g::Feedbanks(index), oldPositions);
    g::CurrentSession.SessionChanged = kYes;
    BroadcastRefresh(shownIn);
}

void FeedTableValueEdited(int16_t setIndex, int feed) {
    FeedBank& set = FeedSet(setIndex);
    // Derived from what the table has just written, so the composition agrees with it before the
    // listing window refreshes.
    DeriveFeedComposition(set.Values(feed));
    set.Changed = kYes;
    set.FeedChanged = kYes;
    set.Feeds(feed).Changed = kYes;
    set.Feeds(feed).OfferWaiting = true;
    // The window on the left that lists the set shows its names (and a mix's shares) as they are.
    Windows().PassCmd(setIndex == 0 ? winkey::kRation : winkey::kCopyFeed, "refresh");
}

void KeepFeedTableEdits(const std::vector<int16_t>& changedSets) {
    // Passes kYes, where KeepFeedWindowEdits passes kNo to have each feed asked about.
    SpreadFeedEdit(g::RationBank, 0, kYes);
    g::CurrentSession.SessionChanged = kYes;
    ReCalcRation();
    SaveFeedBank(g::RationBank);
    for (int16_t place : changedSets) {
        FeedBank& set = g::Feedbanks(place);
        SpreadFeedEdit(set, place, kYes);
        SaveFeedBank(set);
    }
}

void UndoFeedTableEdits(const std::vector<int16_t>& restoredSets) {
    g::CurrentSession.SessionChanged = kYes;
    for (int16_t place : restoredSets) SaveFeedBank(g::Feedbanks(place));
    ReCalcRation();
    // The ration is stored after its run, so anything the run changes in it is stored as well.
    SaveFeedBank(g::RationBank);
}

void KeepFeedWindowEdits(const std::vector<int16_t>& sets) {
    for (int16_t place : sets) {
        FeedBank& set = FeedSet(place);
        SpreadFeedEdit(set, place, kNo);
        if (place == 0) {
            g::CurrentSession.SessionChanged = kYes;
            ReCalcRation();
        }
        // One store serves both cases; for place 0 it comes after the run.
        SaveFeedBank(set);
    }
}

void StoreSetsPutBack(const std::vector<int16_t>& sets) {
    for (int16_t place : sets) {
        // For places 0 and 3, the ration is run and stored, while Feedbanks(3) is only stored. No
        // changed mark is set here.
        if (place == 0) ReCalcRation();
        SaveFeedBank(FeedSet(place));
    }
}
