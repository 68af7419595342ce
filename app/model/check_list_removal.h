// Which records a check-list can take out of the loaded library: the removal list and the session's
// list of mixes to keep both may, and a window holding edits of such a record settles them before
// the list opens (the list's offer to save a record first would write them otherwise).
#pragma once

#include "records/records.h"
#include "store/select_window.h"

// A mix of the session that leaves it stays loaded outside it when no file of its own holds it as it
// is (the session's file being written may be its only copy), where the exit still asks about it;
// dropping it would lose it unasked.
bool KeptOutsideSession(const FeedBank& mix);

// The session holds the mix, and its file gets it.
bool MixOfSession(const FeedBank& mix);

// Whether the list the request shows can take that record out of the loaded library: Remove a
// custom record of its type; the session's save a mix of the session left unticked, unless it stays
// loaded outside the session (KeptOutsideSession).
bool CheckListMayRemove(const CheckListRequest& request, const FeedBank& record);
