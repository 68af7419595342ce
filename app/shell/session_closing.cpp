#include "shell/session_closing.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>

#include "documents/document_reading.h"
#include "documents/session_file.h"
#include "platform/date_time.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_operations.h"
#include "shell/main_form.h"
#include "shell/menu_state.h"
#include "shell/recent_sessions.h"
#include "shell/window_members.h"
#include "shell/window_registry.h"
#include "store/dictionary.h"
#include "store/dictionary_texts.h"
#include "store/select_window.h"

namespace {

bool IsType(const FeedBank& bank, const char* type) {
    return bank.FBType == type;
}

}  // namespace

int ShowFormMessage(int n, int style, const std::string& more) {
    if (g::FormMessages(0).empty()) LoadFormMessages();
    return ui::UI().MsgBox(g::FormMessages(n) + more, style, g::FormTitles(n));
}

DialogAnswer ShowSaveCheckList(const std::string& fbType, int16_t fbIndex) {
    CheckListRequest request;
    request.Job = CheckListJob::Save;
    request.FBType = fbType;
    request.FBIndex = fbIndex;
    return frmSelect().ShowCheckList(request);
}

bool RefuseWhileDocumentRead() {
    if (!DocumentReadInProgress()) return false;
    // The refusal holds even when its text cannot be read.
    ShowingErrors("", ui::MsgExclamation, [] {
        const TextList<MessageText> messages = DictionaryMessages({202});
        ui::UI().MsgBox(messages(0).Msg, ui::MsgExclamation, messages(0).Title);
    });
    return true;
}

bool SessionIsOpen() {
    const std::string& right = g::frmMain.ChildOnRight;
    return !right.empty() && right != winkey::kSplash;
}

void ShowResultsAgain() {
    // A window that went may have left its key behind (the farm and animal windows do).
    if (g::Forms.RightPaneWindow()) return;
    // A view that failed on its way may have checked its own item.
    ClearViewMenuChecks();
    if (g::Forms.CanMake(winkey::kTables)) {
        auto& tables = g::Forms.Load<TablesWindow>(winkey::kTables);
        tables.SetPassTabKey("znrpt");
        tables.SetPassViewKey("reports");
        if (ChildWindow* shown = g::Forms.Find(winkey::kTables)) g::Forms.Show(*shown);
    }
    g::frmMain.ChildOnRight = winkey::kTables;
    g::frmMain.Menus.Item("mnuCurrView", 7).Checked = true;
    g::frmMain.Menus.Changed();
}

namespace {

// The results view holds the right pane: it has no question of its own and stays through the
// session's, so that a Cancel leaves both panes and the tab in use as they were.
bool ResultsShown() {
    const TablesWindow* tables = g::Forms.Find<TablesWindow>(winkey::kTables);
    return g::frmMain.ChildOnRight == winkey::kTables && tables && tables->ShowsResults();
}

}  // namespace

SaveAnswer SettleSession() {
    // The mix list is asked first, as a change of view asks it: its refusal stops before any
    // question or any pane has gone, so every pane and the focus stay as they were.
    if (!CopyFeedMayClose()) return SaveAnswer::Cancelled;
    // Any other right-hand window asks its own question and goes before the session's question,
    // so that what the session's save writes is what the user kept there.
    if (!ResultsShown() && CloseRightChild() == UnloadAnswer::Stay) return SaveAnswer::Cancelled;
    const SaveAnswer answer = AskSaveSession();
    if (answer == SaveAnswer::Cancelled) ShowResultsAgain();
    return answer;
}

SaveAnswer AskSaveSessionRecord(const FeedBank& bank, const std::function<SaveAnswer()>& save) {
    const int n = IsType(bank, fbtype::kMix) ? 33 : 34;
    const int reply = ShowFormMessage(n, ui::MsgYesNoCancel, " " + bank.Name + "?");
    if (reply == ui::AnswerNo) return SaveAnswer::NotSaved;
    if (reply != ui::AnswerYes) return SaveAnswer::Cancelled;
    return save() == SaveAnswer::Saved ? SaveAnswer::Saved : SaveAnswer::Cancelled;
}

SaveAnswer CloseSession() {
    const bool resultsShown = ResultsShown();
    const SaveAnswer answer = SettleSession();
    if (answer == SaveAnswer::Cancelled) return answer;
    if (resultsShown && CloseRightChild() == UnloadAnswer::Stay) return SaveAnswer::Cancelled;

    UnloadChildForms();
    ResetFileMenus();
    // The next session has a file only once it is opened or saved.
    g::SessionFile.clear();
    CommandOperations& ops = Operations();
    const int32_t rationID = g::RationBank.ID;
    for (int i = g::IngMixBanks.UBound(); i >= g::IngMixBanks.LBound(); --i)
        if (g::IngMixBanks(i).ParentID == rationID) ops.RemoveIngredientMix(static_cast<int16_t>(i));
    if (g::CurrentSession.Name.empty()) return answer;

    for (int i = g::Feedbanks.UBound(); i >= g::Feedbanks.LBound() && rationID != 0; --i) {
        const FeedBank& bank = g::Feedbanks(i);
        if ((!IsType(bank, fbtype::kMix) && !IsType(bank, fbtype::kFeedbank)) || bank.ParentID != rationID)
            continue;
        // A save that did not go through keeps the record, as Cancel does: dropping it would lose
        // the changes the user asked to keep.
        const auto save = [&ops, i] { return ops.SaveFeedbankOrMixAs(static_cast<int16_t>(i)); };
        if (bank.Changed == kYes && AskSaveSessionRecord(bank, save) == SaveAnswer::Cancelled) {
            g::Feedbanks(i).ParentID = 0;
            continue;
        }
        ops.RemoveFeedbank(static_cast<int16_t>(i));
    }
    ops.DeleteFeedBankRecords(rationID);
    ops.ClearBatchSheets();
    ops.DeleteSessionRecords();
    return answer;
}

namespace {

SaveAnswer SaveQuestion(int n) {
    const int answer = ShowFormMessage(n, ui::MsgYesNoCancel);
    if (answer == ui::AnswerYes) return SaveAnswer::Saved;
    return answer == ui::AnswerNo ? SaveAnswer::NotSaved : SaveAnswer::Cancelled;
}

}  // namespace

SaveAnswer AskSaveSession() {
    if (g::CurrentSession.SessionChanged != kYes) return SaveAnswer::Saved;
    SaveAnswer answer = SaveQuestion(25);
    if (answer != SaveAnswer::Saved) return answer;
    if (g::RationBank.NumberFeeds == 0) {
        answer = SaveQuestion(26);
        if (answer != SaveAnswer::Saved) return answer;
    }
    // A cancelled check-list cancels the close: the user asked to save, so the session must not
    // close unsaved.
    if (!g::frmMain.Menus.Item("mnuSaveMix", 0).Caption.empty() &&
        ShowSaveCheckList(fbtype::kMix, 0) == DialogAnswer::Cancel)
        return SaveAnswer::Cancelled;
    for (const FeedBank& mix : g::IngMixBanks) {
        if (mix.ParentID != g::RationBank.ID) continue;
        if (ShowSaveCheckList(fbtype::kIngMix, 0) == DialogAnswer::Cancel) return SaveAnswer::Cancelled;
        break;
    }
    const SaveAnswer saved = Operations().SaveSessionAs();
    if (saved == SaveAnswer::Saved) SessionSaved();
    return saved;
}

void SessionSaved() {
    g::RationBank.LastModified = Now();
    Operations().SaveSessionToDatabase();
    UpdateRecentSessions();
    g::CurrentSession.SessionIsNew = kNo;
    g::CurrentSession.SessionChanged = kNo;
}

UnloadAnswer CloseRightChild() {
    static const char* const kRightWindows[] = {winkey::kAnimal, winkey::kFeed, winkey::kMisc,
                                                winkey::kTables, winkey::kDialog};
    const std::string key = g::frmMain.ChildOnRight;
    if (std::find(std::begin(kRightWindows), std::end(kRightWindows), key) == std::end(kRightWindows))
        return UnloadAnswer::Close;
    if (!g::Forms.UnloadKey(key)) return UnloadAnswer::Stay;
    ClearViewMenuChecks();
    ClearActionMenuChecks();
    return UnloadAnswer::Close;
}

bool CopyFeedMayClose() {
    if (g::frmMain.ChildOnLeft != winkey::kCopyFeed) return true;
    auto* copyFeed = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed);
    return !copyFeed || copyFeed->MayClose();
}

void UnloadChildForms() {
    g::Forms.UnloadAll();
}

bool EndActiveGridEdit() {
    const ChildWindow* active = g::Forms.ActiveChild();
    if (active && active->Key() == winkey::kSplash) return true;
    // Every editor, not only the active window's, and by its own take rather than by a move of the
    // focus: a value left in an editor of the other pane would otherwise be taken later, into
    // whatever its row shows by then.
    return Grid::TakeOpenEdits();
}

