// What the store asks of the model layer above it: bringing the ration and the ingredient mixes up
// to date after the store copied values into their feeds, storing the ration's results with the
// session, and the default weight change of a new session's animal. The model layer installs its
// procedures at start-up (and ResetGlobals installs them again); until then using it is error 91.
#pragma once

#include <cstdint>

class RationUpkeep {
public:
    virtual ~RationUpkeep() = default;

    // After values were copied into a feed of RationBank: recalculates the ration, broadcasts
    // "refresh" and refreshes the ration window.
    virtual void RationFeedChanged() = 0;

    // After values were copied into a feed of the ingredient mix at that index of IngMixBanks:
    // recomputes the feed that stands for it in its owner.
    virtual void IngredientMixFeedChanged(int16_t index) = 0;

    // Stores the ration's results in the result tables as a whole session is stored: the results
    // held when they are the ration's, else the ration calculated on the side.
    virtual void SaveRationResults() = 0;

    // After a new session took the template's Animal: with its default weight change on, its
    // AverageDailyGain becomes the one its growth targets give, as a session read from a file has
    // it.
    virtual void FollowDefaultWeightChange() = 0;
};

// The installed procedures (error 91 when there are none) and their installation.
RationUpkeep& Upkeep();
void SetUpkeep(RationUpkeep* upkeep);
