/*
 * Decides whether a document's feeds are too old to be used as they stand, and gives the document
 * readers one way to the window that updates them. The window in use is held in a single seam, and
 * the default one can only refuse with a message.
 */
#include "documents/feed_update_window.h"

#include "documents/doc_values.h"
#include "platform/seam.h"
#include "platform/ui_services.h"

namespace {

constexpr const char* kCannotUpdate =
    "The feeds of this file were saved by an older version of the program and must be updated for the "
    "Fat Model before they can be used.\r\nThis version of the program cannot update them, so the file "
    "was not opened.";

Seam<FeedUpdateWindow> seam("the feed-update window (frmUpdFeeds)");

}  // namespace

FeedUpdateAnswer NoFeedUpdateWindow::UpdateFeeds(const FeedUpdateRequest&) {
    ui::UI().MsgBox(kCannotUpdate, ui::MsgCritical, "Needs Updating");
    return kUpdateRefused;
}

FeedUpdateWindow& frmUpdFeeds() {
    return seam.Installed();
}

void SetfrmUpdFeeds(FeedUpdateWindow* window) {
    seam.Install(window);
}

bool FeedsNeedFatModelUpdate(const std::string& version) {
    return CompareVersionText(version, "3.0.0") <= 0;
}

bool RefuseDocumentNeedingUpdate(const std::string& version) {
    // The version is tested first, so a newer document passes without the window being looked up,
    // which fails while none is installed.
    if (!FeedsNeedFatModelUpdate(version) || frmUpdFeeds().CanUpdate()) return false;
    ui::UI().MsgBox(kCannotUpdate, ui::MsgCritical, "Needs Updating");
    return true;
}
