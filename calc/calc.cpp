// The model run: the intake guard, then the stages in their fixed order, each reading what the
// earlier ones wrote.
#include "stages.h"

namespace vkt {

// Runs the whole diet calculation on the caller's records. The guard sees to it that some feed has
// an amount, CalcSupply takes the feeds through digestion to energy, and Calc then adds
// requirements, minerals and balances. Stages hand on their findings in the diet and feed results,
// so their order matters. The feeds array needs at least one element even when n is 0, because the
// guard writes to the first when no amount is above 0.
int GuardIntake(int32_t n, FeedValues* feeds) {
    for (int32_t j = 0; j < n; ++j)
        if (feeds[j].WeightFed > 0) return 1;
    // An empty diet still runs, on a trace of its first feed.
    feeds[0].WeightFed = 0.00001f;
    return 1;
}

void CalcSupply(Animal& animal, Management& management, UserParameters& params, int32_t n, FeedValues* feeds,
                DietResult& diet, FeedResult* results) {
    CalcFeedFlows(n, feeds, diet, results);
    VeskOptiCalc(n, feeds, &diet, results);
    CalcRumenDegradation(animal, params, n, feeds, diet, results);
    CalcBacterialGrowth(params, n, feeds, diet, results);
    CalcPeptideUptake(animal, management, params, diet);
    CalcRumenNitrogenBalance(params, n, diet, results);
    CorrectForNitrogenDeficiency(params, n, diet, results);
    RemovePeptidePassage(n, diet, results);
    CalcRumenFattyAcidDegradation(n, feeds, diet, results);
    CalcRumenEscape(animal, params, n, feeds, diet, results);
    CalcIntestinalDigestion(params, n, feeds, diet, results);
    AddTissueAminoAcids(animal, params, diet);
    CalcTissueProtein(animal, diet);
    CalcFecalOutput(params, n, diet, feeds, results);
    // Digestible protein is fed protein less the FeProt that CalcFecalOutput has just set, and the
    // diet step after this reads the SumOfMEConc set here.
    CalcEnergyValues(animal, params, n, feeds, diet, results);
    CalcDietNetEnergy(animal, management, params, diet);
}

}  // namespace vkt

extern "C" VKT_EXPORT int32_t Calc(Animal* animal, Management* management, Environment* environment,
                                   UserParameters* params, int32_t n, FeedValues* feeds, DietResult* diet,
                                   FeedResult* results) {
    vkt::GuardIntake(n, feeds);
    vkt::CalcSupply(*animal, *management, *params, n, feeds, *diet, results);
    vkt::CalcRequirements(*animal, *environment, *management, *params, *diet);
    vkt::CalcAminoAcidRequirements(*animal, *params, *diet);
    vkt::CalcMineralsAndVitamins(*animal, *environment, *management, n, feeds, *diet, results);
    // Last, because it reads RqdAA from the amino-acid stage and the RationGainEnergyEff left by
    // CalcSupply.
    vkt::CalcBalances(*animal, *params, *diet);
    return 1;
}

extern "C" VKT_EXPORT int32_t GenCalc(Animal* animal, Management* management, Environment* environment,
                                      UserParameters* params, int32_t n, FeedValues* feeds, DietResult* diet,
                                      FeedResult* results) {
    return Calc(animal, management, environment, params, n, feeds, diet, results);
}
