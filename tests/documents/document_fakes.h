// Stand-ins for what the documents reach through their seams: the main window's folders, menus and
// ration caption; the library synchronisation; the broadcasts; the feed-update window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "documents/document_windows.h"
#include "documents/feed_update_window.h"
#include "documents/library_sync.h"
#include "model/window_broadcast.h"

namespace doctests {

// The main window as the documents see it: remembered folders, save menus, and a log of the rest.
class FakeWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string& docType) override { return folders[docType]; }
    void SetLastFolderUsed(const std::string& docType, const std::string& folder) override {
        folders[docType] = folder;
    }
    std::vector<std::string> SaveMenuCaptions(const std::string& fbType) override { return menus[fbType]; }
    void SetSaveMenuCaption(const std::string& fbType, int index, const std::string& caption) override {
        menus[fbType].at(static_cast<size_t>(index)) = caption;
        Log.push_back("rename " + fbType + " " + std::to_string(index) + " " + caption);
    }
    void EnableSessionSave() override { Log.push_back("session save on"); }
    void SetRationCaption(const std::string& caption) override { Log.push_back("caption " + caption); }
    void SessionSaved() override { Log.push_back("saved"); }
    void ShowHelp(const std::string& key) override { Log.push_back("help " + key); }
    ExportWindow FindExportWindow(const std::string&) override { return {}; }
    void PreviewPrintToFile(const std::string&, const std::string&) override {}
    void UnloadPreview() override {}

    std::map<std::string, std::string> folders;
    std::map<std::string, std::vector<std::string>> menus;
    std::vector<std::string> Log;
};

class RecordingSync : public FeedLibrarySync {
public:
    void SyncFeedsWithLibrary(FeedBank& record, int16_t mode) override {
        Calls.push_back(record.FBType + " " + record.Name + " " + std::to_string(mode) + " parent " +
                        std::to_string(record.ParentID));
    }
    std::vector<std::string> Calls;
};

class RecordingBroadcast : public WindowBroadcast {
public:
    void BroadcastRefresh(const std::string& key) override { Calls.push_back("refresh " + key); }
    void PassCmd(const std::string& windowKey, const std::string& command) override {
        Calls.push_back(windowKey + " " + command);
    }
    void SetUnmixEnabled(bool enabled) override { Calls.push_back(enabled ? "unmix on" : "unmix off"); }
    std::vector<std::string> Calls;
};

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
