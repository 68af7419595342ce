// A whole session in the working database: a new session from the template and the default inputs,
// the default model parameters, storing every record of the session, and removing the closed
// session's rows.
#pragma once

#include "records/records.h"

// CurrentSession becomes a fresh copy of the template session (row 1 of tblSession, read again now,
// with the unit and basis preferences of this moment); the constants, the optimiser settings and the
// animal, farm, environment and management records are loaded from the template's rows; the feed
// library is loaded the first time in the run (FeedLibraryLoaded); the sheets are reset and the
// waits for offers that passed over each other forgotten; then every
// record identity and the session's ID become 0, so the session owns no row until it stores its
// own. Each loader reports its own failures and the next step runs.
void NewSession();

// Loads the model constants of CurrentSession's rows (bacterial constants, metabolic efficiencies,
// amino-acid constants) and sets the fixed defaults of UserParameters (rates, fecal constants, ma,
// the reserved coefficient and CalcParameter).
void LoadDefaultParameters();

// Stores every record of the session, in this order: the constants, the farm, animal, environment
// and management records, the optimiser settings, the ration, the ration's results, and last the
// session row, with the identities the savers before it have just taken. Handles no errors: a
// failing step ends it, the steps before stay done.
void SaveSessionToDatabase();

// Deletes CurrentSession's rows from the working database: the ration's record and feeds, the result
// rows of its CalcID and those written while it had no session row (CalcID 0), its session row, and
// the rows of its own records (animal, farm, environment, management, constants and optimiser
// settings; never the template's). CurrentSession is not changed. Handles no errors.
void DeleteSessionRecords();
