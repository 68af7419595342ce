/*
 * Decides from a record's flags and the request's job whether a list may drop it; nothing is
 * changed here.
 */
#include "model/check_list_removal.h"

#include "records/globals.h"
#include "records/keys.h"

bool KeptOutsideSession(const FeedBank& mix) {
    // A mix without feeds does not count as kept, whatever its flags say.
    return mix.NumberFeeds > 0 && (mix.Changed == kYes || !mix.OwnFile);
}

bool MixOfSession(const FeedBank& mix) {
    return mix.ParentID == g::RationBank.ID;
}

bool CheckListMayRemove(const CheckListRequest& request, const FeedBank& record) {
    if (record.Custom != kYes) return false;
    switch (request.Job) {
        case CheckListJob::Remove:
            return record.FBType == request.FBType;
        case CheckListJob::Save:
            return request.FBType == fbtype::kMix && record.FBType == fbtype::kMix && MixOfSession(record) &&
                   !KeptOutsideSession(record);
        case CheckListJob::Edit:
            return false;
    }
    // A job without a case above removes nothing.
    return false;
}
