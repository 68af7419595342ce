// The model's stages, in the order Calc runs them. Internal to the library.
// Conventions: records by reference, feed arrays by pointer with the count n; per-feed loops run
// over feeds 0 to n-1; arithmetic in double, every element stored as float; a quotient whose
// divisor is exactly 0 gives 0 unless the stage says otherwise.
#pragma once

#include "vktcalc.h"

namespace vkt {

// Adds a value to a float sum, the addition in double.
inline void Add(float& sum, double value) { sum = float(double(sum) + value); }

// A quotient whose divisor is exactly 0 gives 0.
inline double Quotient(double numerator, double divisor) { return divisor != 0 ? numerator / divisor : 0.0; }

// Driver and feed flows (calc.cpp, feed_flows.cpp)
int GuardIntake(int32_t n, FeedValues* feeds);
void CalcSupply(Animal& animal, Management& management, UserParameters& params, int32_t n,
                FeedValues* feeds, DietResult& diet, FeedResult* results);
void CalcFeedFlows(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results);
void CalcDryMatterFlow(const FeedValues& f, double& dryMatterSum, FeedResult& r);
void CalcProteinFractions(const FeedValues& f, DietResult& diet, FeedResult& r);
void CalcCarbohydrateFractions(const FeedValues& f, DietResult& diet, FeedResult& r);
void CalcFatFlows(const FeedValues& f, DietResult& diet, FeedResult& r);
void CalcOrganicMatter(FeedResult& r);
void AddDietTotals(const FeedValues& f, DietResult& diet, const FeedResult& r);
void CalcSolubleProtein(const FeedValues& f, FeedResult& r);

// Rumen passage, pH and degradation (rumen_degradation.cpp)
void CalcRumenDegradation(const Animal& animal, const UserParameters& params, int32_t n,
                          const FeedValues* feeds, DietResult& diet, FeedResult* results);
void CalcRumenFattyAcidDegradation(int32_t n, const FeedValues* feeds, DietResult& diet,
                                   FeedResult* results);
// One feed's degraded carbohydrate, added to the diet's sums; the mix calculation reuses it.
void CalcDegradedCarbohydrate(const FeedValues& f, DietResult& diet, FeedResult& r);

// Microbial growth and rumen nitrogen (microbial_growth.cpp)
void CalcBacterialGrowth(const UserParameters& params, int32_t n, const FeedValues* feeds,
                         DietResult& diet, FeedResult* results);
void CalcPeptideUptake(const Animal& animal, const Management& management,
                       const UserParameters& params, DietResult& diet);
void CalcRumenNitrogenBalance(const UserParameters& params, int32_t n, DietResult& diet,
                              FeedResult* results);
void CorrectForNitrogenDeficiency(const UserParameters& params, int32_t n, DietResult& diet,
                                  FeedResult* results);
void RemovePeptidePassage(int32_t n, DietResult& diet, FeedResult* results);

// Rumen escape and bacterial composition (rumen_escape.cpp)
void CalcRumenEscape(const Animal& animal, const UserParameters& params, int32_t n,
                     const FeedValues* feeds, DietResult& diet, FeedResult* results);
// One feed's escaped carbohydrate fractions, each written only when its divisor is not 0 and
// returned as it then stands; the mix calculation reuses them.
float EscapeChoA1(const FeedValues& f, FeedResult& r);
float EscapeChoA2(const FeedValues& f, FeedResult& r);
float EscapeChoB1(const FeedValues& f, FeedResult& r);
float EscapeChoB2(const FeedValues& f, FeedResult& r);
float EscapeChoB3(FeedResult& r);
float EscapeChoC(FeedResult& r);

// Intestinal digestion and fatty acids (intestinal_digestion.cpp)
void CalcIntestinalDigestion(const UserParameters& params, int32_t n, const FeedValues* feeds,
                             DietResult& diet, FeedResult* results);
// Also used by the mix calculation, on the DigFP of a run.
void CalcDigestedAminoAcids(int32_t n, const FeedValues* feeds, DietResult& diet, FeedResult* results);
void AddTissueAminoAcids(const Animal& animal, const UserParameters& params, DietResult& diet);
void CalcTissueProtein(const Animal& animal, DietResult& diet);

// Fecal output and energy values (fecal_energy.cpp)
void CalcFecalOutput(const UserParameters& params, int32_t n, DietResult& diet, const FeedValues* feeds,
                     FeedResult* results);
void CalcEnergyValues(const Animal& animal, const UserParameters& params, int32_t n,
                      const FeedValues* feeds, DietResult& diet, FeedResult* results);
void CalcDietNetEnergy(const Animal& animal, const Management& management, const UserParameters& params,
                       DietResult& diet);

// Intake, target gain, pregnancy, lactation and reserves (intake_requirements.cpp), then
// maintenance, growth, body condition and supply for production (maintenance_growth.cpp).
void CalcRequirements(const Animal& animal, const Environment& environment, const Management& management,
                      UserParameters& params, DietResult& diet);

// Amino acids (amino_acids.cpp)
void CalcAminoAcidRequirements(const Animal& animal, const UserParameters& params, DietResult& diet);
void CalcBalances(const Animal& animal, const UserParameters& params, DietResult& diet);

// Minerals and vitamins (minerals_vitamins.cpp)
void CalcMineralsAndVitamins(const Animal& animal, const Environment& environment,
                             const Management& management, int32_t n, const FeedValues* feeds,
                             DietResult& diet, FeedResult* results);

}  // namespace vkt
