/*
 * Owns the loaded windows, in the order they were loaded, and takes them from making through
 * showing to unloading. Load answers a window already there or has Make build, enter and load one;
 * Unload asks the window first, then Drop takes it out, picks the next active window and tells the
 * Host. Broadcasts and settling questions walk a Snapshot of shared pointers and check IsLoaded
 * before they call a window, because one window's answer may unload another. The free functions at
 * the end pass their calls on to the global registry.
 */
#include "shell/window_registry.h"

#include <algorithm>

#include "documents/document_windows.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/session_closing.h"

namespace g {
WindowRegistry Forms;
}  // namespace g

void ChildWindow::DescribeForExport(ExportWindow& window) {
    window.Caption = Caption();
}

namespace {

WindowMakers& ProgramMakers() {
    // A function static, so the table exists by the time the global registry's constructor reads
    // it, whatever order the statics are initialised in.
    static WindowMakers makers;
    return makers;
}

}  // namespace

WindowRegistry::WindowRegistry() : makers_(ProgramMakers()) {}

// The table is kept here as well as in the registry, so that ResetWindowRegistry can bring it back
// after SetMakers has put another in its place.
void InstallProgramWindows(WindowMakers makers) {
    ProgramMakers() = std::move(makers);
    g::Forms.SetMakers(ProgramMakers());
}

void WindowRegistry::SetMakers(WindowMakers makers) {
    makers_ = std::move(makers);
}

bool WindowRegistry::CanMake(const std::string& name) const {
    const auto found = makers_.find(name);
    return found != makers_.end() && found->second.Make;
}

ChildWindow& WindowRegistry::Load(const std::string& name) {
    if (ChildWindow* loaded = FindByName(name)) return *loaded;
    return Make(name, nullptr);
}

ChildWindow& WindowRegistry::Make(const std::string& name, const std::function<void(ChildWindow&)>& setUp) {
    if (!CanMake(name))
        throw RunTimeError(errObjectNotSet, "The window \"" + name + "\" is not available yet");
    const WindowRow& row = makers_.at(name);
    std::shared_ptr<ChildWindow> window = row.Make();
    if (!window) ObjectNotSet();
    window->SetDictionaryFormIndex(row.DictionaryForm);
    // Entered before the Host, the set-up and Load run, so that code they call can already find
    // the window. That is why a failure in any of them has to take the entry out again.
    loaded_.push_back({name, window});
    // Until its Load has run to the end, a failure drops the half-made window; the error goes on.
    struct DropUnlessMade {
        WindowRegistry& registry;
        ChildWindow* window;
        ~DropUnlessMade() {
            if (window) registry.Drop(*window);
        }
    } pending{*this, window.get()};
    if (Host) Host->WindowMade(name, *window);
    if (setUp) setUp(*window);
    window->Load();
    // Disarms the guard: from here on the window stays in the list when the guard goes.
    pending.window = nullptr;
    return *window;
}

ChildWindow& WindowRegistry::Show(const std::string& name, bool modal) {
    ChildWindow& window = Load(name);
    Show(window, modal);
    return window;
}

void WindowRegistry::Show(ChildWindow& window, bool modal) {
    if (!IsLoaded(&window)) return;
    Activate(&window);
    if (Host) Host->ShowWindow(window, modal);
}

DialogAnswer WindowRegistry::ShowModalWindow(const std::string& name,
                                             const std::function<void(ChildWindow&)>& setUp) {
    std::shared_ptr<ChildWindow> window;
    if (ChildWindow* loaded = FindByName(name)) {
        window = Hold(*loaded);
        // A window already loaded gets the new set-up only; its Load does not run a second time.
        setUp(*window);
    } else {
        window = Hold(Make(name, setUp));
    }
    if (window->NothingToShow()) {
        Unload(*window);
        return DialogAnswer::OK;
    }
    // Held until the answer is read: the window unloads itself as it closes.
    window->SetAnswer(DialogAnswer::Cancel);
    // The answer was set to Cancel just before, so a window that closes without giving one counts
    // as cancelled.
    Show(*window, true);
    return window->Answer();
}

// True means the window is no longer loaded, also when it was not loaded to begin with; false
// means it stays.
bool WindowRegistry::Unload(ChildWindow& window, CloseReason reason) {
    if (!IsLoaded(&window)) return true;
    // While a document is being read, only the feed-update window it waits on may be closed by the
    // user: a close box elsewhere could hand the right pane back or drop the session being filled.
    if (reason == CloseReason::CloseBox && window.Key() != winkey::kUpdFeeds && RefuseWhileDocumentRead())
        return false;
    // Held until the end: the check may unload the window from inside itself.
    const std::shared_ptr<ChildWindow> keep = Hold(window);
    // A window may answer Stay and yet have been unloaded during the question, so the result goes
    // by the list and not by the answer.
    if (window.QueryUnload(reason) == UnloadAnswer::Stay) return !IsLoaded(&window);
    // Already taken out while it was being asked: its Unload and Drop must not run again.
    if (!IsLoaded(&window)) return true;
    window.Unload();
    Drop(window);
    return true;
}

bool WindowRegistry::UnloadKey(const std::string& key, CloseReason reason) {
    ChildWindow* window = Find(key);
    return !window || Unload(*window, reason);
}

// Last loaded goes first. A window that answers Stay remains loaded, and the others are still
// asked.
void WindowRegistry::UnloadAll() {
    const std::vector<std::shared_ptr<ChildWindow>> windows = Snapshot();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) Unload(**it);
}

// Unlike UnloadAll this asks nothing and skips the windows' own Unload; the Host still hears of
// each one through Drop.
void WindowRegistry::Clear() {
    while (!loaded_.empty()) Drop(*loaded_.back().Window);
    active_ = nullptr;
}

void WindowRegistry::Drop(ChildWindow& window) {
    const auto found = std::find_if(loaded_.begin(), loaded_.end(),
                                    [&](const Entry& e) { return e.Window.get() == &window; });
    if (found == loaded_.end()) return;
    // Keeps the window alive past the erase, since its address is compared and the Host is handed
    // it below.
    const std::shared_ptr<ChildWindow> keep = found->Window;
    loaded_.erase(found);
    if (active_ == &window) {
        // As the platform does, another window of the panes becomes active: the one loaded last.
        active_ = nullptr;
        // With ration, feed and printdlg loaded in that order and feed active, dropping feed makes
        // ration active: printdlg floats and is passed over. The new active window gets no
        // Activated call here.
        for (auto it = loaded_.rbegin(); it != loaded_.rend() && !active_; ++it)
            if (it->Window->Pane() != WindowPane::Floating) active_ = it->Window.get();
    }
    if (Host) Host->WindowUnloaded(window);
}

// Goes by the key the window itself reports, while FindByName goes by the name it was made under.
// Of several windows with one key, the one loaded first is found.
ChildWindow* WindowRegistry::Find(const std::string& key) const {
    for (const Entry& e : loaded_)
        if (e.Window->Key() == key) return e.Window.get();
    return nullptr;
}

ChildWindow* WindowRegistry::FindByName(const std::string& name) const {
    for (const Entry& e : loaded_)
        if (e.Name == name) return e.Window.get();
    return nullptr;
}

bool WindowRegistry::IsLoaded(const ChildWindow* window) const {
    return window && std::any_of(loaded_.begin(), loaded_.end(),
                                 [&](const Entry& e) { return e.Window.get() == window; });
}

// Positions count from 1: with three windows loaded, 1 to 3 are valid and 1 is the one loaded
// first.
ChildWindow& WindowRegistry::At(int position) const {
    if (position < 1 || position > Count()) SubscriptOutOfRange();
    return *loaded_[static_cast<size_t>(position - 1)].Window;
}

std::string WindowRegistry::ActiveChildKey() const {
    return active_ ? active_->Key() : "";
}

void WindowRegistry::Activate(ChildWindow* window) {
    if (window == active_ || (window && !IsLoaded(window))) return;
    // Set before the window is told, so that a nested call for the same window returns at once.
    // Null leaves no window active.
    active_ = window;
    if (window) window->Activated();
}

// The main form holds only the pane's key, so the answer is also null when that key's window is
// not loaded.
ChildWindow* WindowRegistry::LeftPaneWindow() const {
    return g::frmMain.ChildOnLeft.empty() ? nullptr : Find(g::frmMain.ChildOnLeft);
}

ChildWindow* WindowRegistry::RightPaneWindow() const {
    return g::frmMain.ChildOnRight.empty() ? nullptr : Find(g::frmMain.ChildOnRight);
}

std::shared_ptr<ChildWindow> WindowRegistry::Hold(const ChildWindow& window) const {
    for (const Entry& e : loaded_)
        if (e.Window.get() == &window) return e.Window;
    return nullptr;
}

std::vector<std::shared_ptr<ChildWindow>> WindowRegistry::Snapshot() const {
    std::vector<std::shared_ptr<ChildWindow>> windows;
    windows.reserve(loaded_.size());
    for (const Entry& e : loaded_) windows.push_back(e.Window);
    return windows;
}

// The first refusal ends the round: windows loaded later are not asked, and those already settled
// are not put back.
bool WindowRegistry::SettleBeforeSave(int16_t record) const {
    for (const std::shared_ptr<ChildWindow>& window : Snapshot())
        if (IsLoaded(window.get()) && !window->SettleBeforeSave(record)) return false;
    return true;
}

bool WindowRegistry::SettleBeforeList(const CheckListRequest& request) const {
    for (const std::shared_ptr<ChildWindow>& window : Snapshot())
        if (IsLoaded(window.get()) && !window->SettleBeforeList(request)) return false;
    return true;
}

bool WindowRegistry::SettleBeforeLibraryRead() const {
    for (const std::shared_ptr<ChildWindow>& window : Snapshot())
        if (IsLoaded(window.get()) && !window->SettleBeforeLibraryRead()) return false;
    return true;
}

bool WindowRegistry::CommitOpenEdits() const {
    // A take may unload a window: the windows stay until the take is over.
    const std::vector<std::shared_ptr<ChildWindow>> windows = Snapshot();
    return Grid::TakeOpenEdits();
}

void WindowRegistry::BroadcastRefresh(const std::string& key) {
    const bool feeds = g::RationBank.NumberFeeds > 0;
    SetToolbarButtonEnabled(winkey::kFeed, feeds);
    g::frmMain.Menus.Item("mnuCurrView", 5).Enabled = feeds;
    g::frmMain.Menus.Changed();
    const std::vector<std::shared_ptr<ChildWindow>> windows = Snapshot();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        ChildWindow& window = **it;
        if (!IsLoaded(&window) || !window.HasPassCmd()) continue;
        // The ration's key reaches all the windows that take command words, any other key only its
        // own: "feed" refreshes the feed window alone.
        if (key == winkey::kRation || window.Key() != key) window.PassCmd("refresh");
    }
}

void WindowRegistry::PassCmd(const std::string& windowKey, const std::string& command) {
    if (ChildWindow* window = Find(windowKey); window && window->HasPassCmd()) window->PassCmd(command);
}

void WindowRegistry::SetUnmixEnabled(bool enabled) {
    SetToolbarButtonEnabled("unmix", enabled);
    g::frmMain.Menus.Item("mnuActionMix", 1).Enabled = enabled;
    g::frmMain.Menus.Changed();
}

// The window of the given key is left out, as in BroadcastResetColor.
void WindowRegistry::BroadcastResize(const std::string& key) {
    for (const std::shared_ptr<ChildWindow>& window : Snapshot())
        if (IsLoaded(window.get()) && window->HasPassCmd() && window->Key() != key) window->PassCmd("resize");
}

void WindowRegistry::BroadcastResetColor(const std::string& key) {
    for (const std::shared_ptr<ChildWindow>& window : Snapshot())
        if (IsLoaded(window.get()) && window->HasPassCmd() && window->Key() != key)
            window->PassCmd("resetcolor");
}

void WindowRegistry::BroadcastResetFont() {
    for (const std::shared_ptr<ChildWindow>& window : Snapshot()) {
        if (!IsLoaded(window.get())) continue;
        if (Host) Host->ApplyFontToControls(*window);
        // Asked again because the Host's font change comes between the first check and this call.
        if (IsLoaded(window.get()) && window->HasPassCmd()) window->PassCmd("resetfont");
    }
}

bool WindowRegistry::FixedDialogLoaded() const {
    for (const Entry& e : loaded_)
        if (e.Window->IsFixedDialog()) return true;
    return false;
}

void BroadcastResize(const std::string& key) {
    g::Forms.BroadcastResize(key);
}

void BroadcastResetColor(const std::string& key) {
    g::Forms.BroadcastResetColor(key);
}

void BroadcastResetFont() {
    g::Forms.BroadcastResetFont();
}

bool FixedDialogLoaded() {
    return g::Forms.FixedDialogLoaded();
}

int16_t IsDialogFormOpen() {
    return FixedDialogLoaded() ? kYes : kNo;
}

ChildWindow* FindFormByTag(const std::string& key) {
    return g::Forms.Find(key);
}

// Answers only for the keys listed: another window gives null even when it is loaded, and a listed
// one that is not loaded is not loaded for this.
Grid* GetFormGrid(const std::string& key) {
    static const char* const kWithGrid[] = {winkey::kRation, winkey::kCopyFeed, winkey::kTables,
                                            winkey::kDialog, winkey::kAnimal,   winkey::kFeed,
                                            winkey::kMisc};
    if (std::find(std::begin(kWithGrid), std::end(kWithGrid), key) == std::end(kWithGrid)) return nullptr;
    ChildWindow* window = g::Forms.Find(key);
    return window ? window->MainGrid() : nullptr;
}

void ResetWindowRegistry() {
    // Cleared while the Host is still set, so that it hears of each window going; only then is it
    // taken out.
    g::Forms.Clear();
    g::Forms.Host = nullptr;
    g::Forms.SetMakers(ProgramMakers());
}
