// The check-list window frmSelect as the store reaches it: its mode member and a modal show. The
// feed editors implement it with the real window; until one is installed, using it is error 91.
#pragma once

#include <cstdint>
#include <string>

class SelectWindow {
public:
    virtual ~SelectWindow() = default;

    // frmSelect.PassViewKey(fbType, fbIndex, feedName, feedIndex) = mode: the source record's type
    // and index (0 for the ration, else its position in Feedbanks or IngMixBanks), the source feed's
    // name and position in it, and the mode word "REMOVE", "SAVE" or "EDIT".
    virtual void PassViewKey(const std::string& fbType, int16_t fbIndex, const std::string& feedName,
                             int16_t feedIndex, const std::string& mode) = 0;

    // Shows the window modally and returns when it has closed. In "EDIT" mode the window copies the
    // source feed's values into each same-named feed the user checks (CopyFeedValuesToTarget).
    virtual void Show() = 0;
};

// The installed window (error 91 when there is none) and its installation.
SelectWindow& frmSelect();
void SetfrmSelect(SelectWindow* window);
