// The feed-update window frmUpdFeeds as the document readers reach it: the feeds of a document of
// version 3.0.0 or older are updated against the feed library for the fat model before they are
// used. The shell installs the real window (the registry's "updfeeds"); without it the program has
// NoFeedUpdateWindow, which refuses with a message, and the document is not read.
#pragma once

#include <cstdint>
#include <string>

#include "records/records.h"

// What the reader hands the window: the record being read (the reader's own copy, not yet in any
// list) with its type and its index in its list (Feedbanks for "FB" and "MX", IngMixBanks for
// "IM", 0 for the ration).
struct FeedUpdateRequest {
    std::string FBType;
    int16_t RecordIndex = 0;
    FeedBank& Record;
};

// The window's answer.
enum FeedUpdateAnswer : int16_t {
    kFeedsUpdated = 1,     // OK: the updated feeds are in the record
    kUpdateCancelled = 2,  // the user cancelled
    kUpdateRefused = 3,    // no window can update feeds; the user has been told
};

class FeedUpdateWindow {
public:
    virtual ~FeedUpdateWindow() = default;

    // False while the program has no window that can update feeds.
    virtual bool CanUpdate() const = 0;

    // frmUpdFeeds.PassFdbank(FBType, index) = 4 and the wait for the user's answer: shows the
    // record's feeds beside the library's and returns once the window has closed. The window is
    // shown through the registry's one modal protocol (WindowRegistry::ShowModal), so the wait is
    // on its answer, not a poll; any close but OK (Cancel, the close box, Esc) is a cancel, so the
    // wait always ends. A record without feeds is answered at once, unshown. On OK the window has
    // written the updated feeds into request.Record, each keeping the file's WeightFed, UnitPrice
    // and optimiser limits and choice (MinAmt, MaxAmt, RelationType, Selected); placing the record,
    // recalculating and storing stay with the reader.
    virtual FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest& request) = 0;
};

// The installed window (error 91 while none is) and its installation.
FeedUpdateWindow& frmUpdFeeds();
void SetfrmUpdFeeds(FeedUpdateWindow* window);

// The program without a window that can update feeds: CanUpdate is false, and UpdateFeeds tells the
// user that the file cannot be opened and answers kUpdateRefused. Start-up and ResetGlobals install
// it (documents/documents_layer.h).
class NoFeedUpdateWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return false; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest& request) override;
};

// True for a version whose feed rows must go through the feed-update window: "3.0.0" or less as
// text.
bool FeedsNeedFatModelUpdate(const std::string& version);

// For the document readers, right after the version line: a document whose feeds need the update
// while no window can update them is refused with a message (true); otherwise false, and nothing
// is shown.
bool RefuseDocumentNeedingUpdate(const std::string& version);
