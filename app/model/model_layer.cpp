/*
 * Connects the store to the model: upkeep calls reach one stateless object, which passes them to
 * the ration run, the mix refresh or the result writers.
 */
#include "model/model_layer.h"

#include "model/feed_lists.h"
#include "model/growth_targets.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/model_runs.h"
#include "model/result_tables.h"
#include "model/window_broadcast.h"
#include "records/globals.h"
#include "records/keys.h"
#include "store/ration_upkeep.h"

namespace {

class ModelUpkeep : public RationUpkeep {
public:
    void RationFeedChanged() override {
        ReCalcRation();
        Windows().PassCmd(winkey::kRation, "refresh");
    }
    void IngredientMixFeedChanged(int16_t index) override { RefreshIngredientMixFeed(index); }
    void SaveRationResults() override {
        // A run of any other list clears the ration flag, so its results cannot be stored here as
        // the ration's.
        if (HeldResultsAreRation()) {
            SaveRequirements();
            SaveDietSums();
            SaveFeedResults();
        } else {
            // The results held are another list's: the ration is calculated on the side.
            SaveCalcResults();
        }
    }
    // Without the leading :: the name would find this member, which takes no argument.
    void FollowDefaultWeightChange() override { ::FollowDefaultWeightChange(g::Animal); }
};

ModelUpkeep upkeep;

}  // namespace

void InstallModelProcedures() {
    SetUpkeep(&upkeep);
}

void ResetModelLayer() {
    ResetModelRuns();
    // Static, because the pointer given to SetWindows must outlive this call.
    static NoWindowsLoaded noWindows;
    SetWindows(&noWindows);
    InstallModelProcedures();
}
