// The store's part of ResetGlobals.
#pragma once

// Both connections, both shared recordsets and the query text dropped without a message, the data
// folder's lock released, the dictionary texts read so far and the waits for offers that passed
// over each other forgotten, and nothing installed in the store's seams.
void ResetStoreLayer();
