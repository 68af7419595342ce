// Stand-ins for what the documents reach through their seams and tell: the main window's folders and
// the documents' events; the library synchronisation; the broadcasts; the feed-update window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "documents/document_events.h"
#include "documents/document_windows.h"
#include "documents/feed_update_window.h"
#include "documents/library_sync.h"
#include "recording_windows.h"
#include "records/globals.h"

namespace doctests {

// The main window as the documents see it: remembered folders, and a log of help asked for and of
// every event the documents tell.
class FakeWindows : public DocumentWindows {
public:
    // Installs the windows and listens to the documents (after ResetGlobals, which drops listeners).
    void Install() {
        SetDocWindows(this);
        ListenToDocuments([this](const DocumentEvent& event) { Heard(event); });
    }
    std::string LastFolderUsed(const std::string& docType) override { return folders[docType]; }
    void SetLastFolderUsed(const std::string& docType, const std::string& folder) override {
        folders[docType] = folder;
    }
    void ShowHelp(const std::string& key) override { Log.push_back("help " + key); }
    ExportWindow FindExportWindow(const std::string&) override { return {}; }
    void PreviewPrintToFile(const std::string&, const std::string&) override {}
    void UnloadPreview() override {}

    std::map<std::string, std::string> folders;
    std::vector<std::string> Log;

private:
    void Heard(const DocumentEvent& event) {
        switch (event.What) {
            case DocumentEvent::SessionNamed:
                Log.push_back("session named");
                break;
            case DocumentEvent::SessionSaved:
                Log.push_back("session saved");
                break;
            case DocumentEvent::RecordSavedAs:
                Log.push_back("saved as " + event.FBType + " " + std::to_string(event.Index) + " " +
                              event.OldName + " -> " + event.NewName);
                break;
        }
    }
};

// One of the user's own feedbanks ("FB") or mixes ("MX") at the end of Feedbanks, as the save menus
// list it.
inline void AddOwnFeedList(const std::string& fbType, const std::string& name) {
    FeedBank entry;
    entry.FBType = fbType;
    entry.Name = name;
    entry.Custom = kYes;
    entry.FBIndex = static_cast<int16_t>(g::Feedbanks.UBound() + 1);
    g::Feedbanks.Add(entry);
}

class RecordingSync : public FeedLibrarySync {
public:
    void SyncFeedsWithLibrary(FeedBank& record, int16_t mode) override {
        Calls.push_back(record.FBType + " " + record.Name + " " + std::to_string(mode) + " parent " +
                        std::to_string(record.ParentID));
    }
    std::vector<std::string> Calls;
};

using fixtures::RecordingWindows;

class UpdatingWindow : public FeedUpdateWindow {
public:
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest& request) override {
        ++Calls;
        Records.push_back(request.FBType + " " + std::to_string(request.RecordIndex));
        return kFeedsUpdated;
    }
    int Calls = 0;
    std::vector<std::string> Records;  // type and index of each record updated
};

}  // namespace doctests
