// The model layer's part of start-up and of ResetGlobals.
#pragma once

// Installs the model's procedures in the store's seam (store/ration_upkeep.h), at start-up.
void InstallModelProcedures();

// No window loaded (NoWindowsLoaded installed), no library bound, no results held, the model's
// procedures installed.
void ResetModelLayer();
