// The steps of the requirement driver CalcRequirements, in the order it runs them. Internal to
// the library; the driver itself is declared with the other stages.
#pragma once

#include "vktcalc.h"

namespace vkt {

// Intake, target gain, pregnancy, lactation and reserves (intake_requirements.cpp)
void PredictDryMatterIntake(const Animal& animal, const Environment& environment, DietResult& diet);
float CurrentEffectiveTemperature(const Environment& environment);
float PreviousEffectiveTemperature(const Environment& environment);
void CalcTargetGain(const Animal& animal, const Environment& environment, const Management& management,
                    UserParameters& params, DietResult& diet);
void CalcPregnancyRequirements(const Animal& animal, const UserParameters& params, DietResult& diet);
void CalcLactationRequirements(const Animal& animal, const UserParameters& params, DietResult& diet);
void CalcReserveChange(const Animal& animal, DietResult& diet);

// Maintenance, growth, body condition and supply for production (maintenance_growth.cpp)
void CalcMaintenanceRequirements(const Animal& animal, const Environment& environment,
                                 const Management& management, const UserParameters& params,
                                 DietResult& diet);
double TissueInsulation(double ageInDays, double conditionScore);
void CalcGrowthRequirements(const Animal& animal, const Management& management, DietResult& diet);
void CalcBodyCondition(const Animal& animal, DietResult& diet);
void CalcAvailableForProduction(const Animal& animal, DietResult& diet);

}  // namespace vkt
