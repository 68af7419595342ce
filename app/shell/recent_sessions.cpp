/*
 * Keeps the list in the captions of the menu items themselves, with no second copy of the paths.
 * Loading fills the captions from the settings, and saving writes them back by position. Updates
 * and removals shift captions between items and load or unload an item only at the end, so the
 * numbering stays unbroken. A removal also leaves a mark that later saves read.
 */
#include "shell/recent_sessions.h"

#include "documents/session_file.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/main_form.h"

namespace {

constexpr const char* kPlaceholder = "Dummy";
constexpr const char* kSection = "MRUFiles";

// Entries removed in this run: the stored list must then be cut after its last entry.
bool removedInThisRun = false;

MainMenus& Menus() {
    return g::frmMain.Menus;
}

bool ListEmpty() {
    // Item 0 stays loaded when the last entry goes, so its caption, not the number of items, tells
    // an empty list.
    return Menus().Item("mnuFileArray", 0).Caption == kPlaceholder;
}

void ShowFirst(const std::string& path) {
    MenuItem& first = Menus().Item("mnuFileArray", 0);
    first.Caption = path;
    first.Visible = true;
    Menus().Item("mnuSepBeginFileArray").Visible = true;
}

// The file the session was opened from or saved to, as it was named; a session without one yet
// stands for its folder, its name and the usual ending.
std::string SessionPath() {
    if (!g::SessionFile.empty()) return g::SessionFile;
    std::string folder = g::CurrentSession.SessionFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + g::CurrentSession.Name + ".ssn";
}

}  // namespace

std::vector<std::string> RecentSessions() {
    std::vector<std::string> paths;
    if (ListEmpty()) return paths;
    for (const MenuItem* item : Menus().Array("mnuFileArray")) paths.push_back(item->Caption);
    return paths;
}

void LoadRecentSessions() {
    for (int i = 0;; ++i) {
        const std::string path =
            Settings().GetSetting(g::frmMain.SettingsAppName, kSection, std::to_string(i), "");
        if (path.empty()) break;
        if (i == 0)
            ShowFirst(path);
        else
            Menus().LoadArrayItem("mnuFileArray", i).Caption = path;
    }
    Menus().Changed();
}

void SaveMRUFiles() {
    const std::vector<std::string> paths = RecentSessions();
    const std::string& app = g::frmMain.SettingsAppName;
    for (size_t i = 0; i < paths.size(); ++i)
        Settings().SaveSetting(app, kSection, std::to_string(i), paths[i]);
    // Loading stops at the first empty value, so one is enough: with five stored and one removed,
    // "0" to "3" are rewritten and "4" is emptied.
    if (removedInThisRun) Settings().SaveSetting(app, kSection, std::to_string(paths.size()), "");
}

void UpdateRecentSessions() {
    MainMenus& menus = Menus();
    const std::string path = SessionPath();
    if (!ListEmpty()) {
        std::vector<MenuItem*> items = menus.Array("mnuFileArray");
        // A match at i moves the entries above it down one and puts the path on top in its new
        // spelling: A, B, C with C reopened gives C, A, B.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            if (!EqualNoCase(items[static_cast<size_t>(i)]->Caption, path)) continue;
            for (int j = i - 1; j >= 0; --j)
                items[static_cast<size_t>(j + 1)]->Caption = items[static_cast<size_t>(j)]->Caption;
            items[0]->Caption = path;
            menus.Changed();
            return;
        }
        // With a limit of 4, adding D to A, B, C loads a fourth item and gives D, A, B, C; with a
        // limit of 3, C is overwritten. The array is fetched again because the earlier vector
        // lacks the new item.
        if (static_cast<int>(items.size()) < g::Prefs.MRUList()) {
            menus.LoadArrayItem("mnuFileArray", static_cast<int>(items.size()));
            items = menus.Array("mnuFileArray");
        }
        for (size_t j = items.size() - 1; j >= 1; --j) items[j]->Caption = items[j - 1]->Caption;
    }
    ShowFirst(path);
    menus.Changed();
}

void RemoveRecentSession(int index) {
    MainMenus& menus = Menus();
    const std::vector<MenuItem*> items = menus.Array("mnuFileArray");
    if (ListEmpty() || index < 0 || index >= static_cast<int>(items.size())) return;
    // Removing entry 1 of A, B, C gives A, C, C, and the doubled last item is then unloaded.
    for (size_t j = static_cast<size_t>(index); j + 1 < items.size(); ++j)
        items[j]->Caption = items[j + 1]->Caption;
    if (items.size() > 1) {
        menus.UnloadArrayItem("mnuFileArray", static_cast<int>(items.size()) - 1);
    } else {
        items[0]->Caption = kPlaceholder;
        items[0]->Visible = false;
        menus.Item("mnuSepBeginFileArray").Visible = false;
    }
    removedInThisRun = true;
    menus.Changed();
}

bool RecentSessionFileFound(int index) {
    const std::string path = Menus().Item("mnuFileArray", index).Caption;
    if (g::FileSystem.FileExists(path)) return true;
    const int answer = ui::UI().MsgBox("The session file " + path +
                                           " cannot be found.\n\nDo you want to remove it from the list of "
                                           "recent sessions?",
                                       ui::MsgYesNo | ui::MsgExclamation, "Session Not Found");
    if (answer == ui::AnswerYes) RemoveRecentSession(index);
    return false;
}

void ChooseRecentSession(int index) {
    // After a removal the next entry holds this index, so the false answer also keeps that other
    // session from being opened.
    if (RecentSessionFileFound(index)) DoCommand(cmdkey::kOpenSession, static_cast<int16_t>(index));
}

void ResetRecentSessions() {
    // Saving leaves this mark set; only this reset clears it.
    removedInThisRun = false;
}
