// The session's animal, farm, environment and management records in the working database: one row
// each of tblAnimal, tblFarm, tblEnvironment and tblManagement, chosen by the identities of
// CurrentSession.
//
// A loader reads the session's row into the global record; a missing row or any failure while
// reading shows "<Record> record not found." and leaves the fields not yet read as they were.
// A saver writes the record into the session's row, adding the row when there is none; the new
// row's identity goes into CurrentSession once the row is stored. Savers handle no errors.
#pragma once

// Animal (tblAnimal, CurrentSession.AnimalID). An AnimalType outside 1 to 3 loads as 2.
void LoadAnimal();
void SaveAnimal();

// Environment (tblEnvironment, CurrentSession.EnvironmentID).
void LoadEnvironment();
void SaveEnvironment();

// Management (tblManagement, CurrentSession.ManagementID).
void LoadManagement();
void SaveManagement();

// FarmInfo (tblFarm, CurrentSession.FarmID): texts, loaded trimmed and stored as they stand;
// DateInfo and RationName may be Null and then load empty.
void LoadFarmInfo();
void SaveFarmInfo();
