// The check-list window as the store and the shell reach it: one modal call with what the list is
// for, answering once the list has closed. The shell installs the registry's check-list window;
// until one is installed, using it is error 91.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog_answer.h"

// What the list is shown for: custom feedbanks or mixes to take out of the loaded library (Remove),
// the mixes or ingredient mixes kept with a session or record being saved (Save), or the other
// places holding a feed of an edited feed's name, which take its values (Edit).
enum class CheckListJob { Remove, Save, Edit };

struct CheckListRequest {
    CheckListJob Job = CheckListJob::Remove;
    // The records listed ("FB", "MX", "IM"), or, for Edit, the edited record's type ("RA" the ration).
    std::string FBType;
    // The owner or edited record: 0 the ration, else its position in Feedbanks.
    int16_t FBIndex = 0;
    // Edit: the edited feed's name and its position in the edited record.
    std::string FeedName;
    int16_t FeedIndex = 0;
};

class SelectWindow {
public:
    virtual ~SelectWindow() = default;

    // Shows the list modally and answers once it has closed: OK when its OK (or, in Edit, the last
    // row applied) did the job, or when there is no list to show; Cancel otherwise. In Edit the values are copied into each feed the
    // user ticks (CopyFeedValuesToTarget) as Remove applies it, whatever the answer.
    virtual DialogAnswer ShowCheckList(const CheckListRequest& request) = 0;
};

// The installed window (error 91 when there is none) and its installation.
SelectWindow& frmSelect();
void SetfrmSelect(SelectWindow* window);
