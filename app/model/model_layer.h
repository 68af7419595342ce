// The model layer's part of start-up and of ResetGlobals.
#pragma once

// Installs the model's procedures in the store's seam (store/ration_upkeep.h).
void InstallModelProcedures();

// No window loaded, no library bound, no results held, the model's procedures installed.
void ResetModelLayer();
