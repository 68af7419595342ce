#include "feeds/feed_form.h"

#include <algorithm>
#include <cmath>

#include "documents/document_windows.h"
#include "feeds/feed_write_back.h"
#include "model/check_list_removal.h"
#include "model/feed_value_checks.h"
#include "model/ingredient_mix.h"
#include "model/library_sync.h"
#include "model/names.h"
#include "model/ration_changes.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/command_dispatcher.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/session_closing.h"
#include "shell/window_registry.h"

namespace {

constexpr int kHeader = 0;
constexpr int kTab = 1;
constexpr int kNameCol = 0;
constexpr int kTypeCol = 4;

bool Imperial() {
    return g::CurrentSession.Metric == kNo;
}

RationWindow* RationInLeftPane() {
    if (g::MainPanes().ChildOnLeft != winkey::kRation) return nullptr;
    return g::Forms.Find<RationWindow>(winkey::kRation);
}

}  // namespace

FeedForm::FeedForm() {
    for (int k = 0; k < 2; ++k) {
        Grid& grid = vsgFeed[static_cast<size_t>(k)];
        grid.BeforeEdit = [this, k](int row, int col, bool&) { BeforeEdit(k, row, col); };
        grid.StartEdit = [this, k](int row, int col, bool& cancel) { StartEdit(k, row, col, cancel); };
        grid.ChangeEdit = [this, k] { ChangeEdit(k); };
        grid.ValidateEdit = [this, k](int row, int col, bool& cancel) { ValidateEdit(k, row, col, cancel); };
        grid.AfterEdit = [this, k](int row, int col) { AfterEdit(k, row, col); };
        grid.KeyUpEdit = [this, k](int, int, int keyCode, int) { KeyUpEdit(k, keyCode); };
        // Esc gives the typing up: the name shown in the ration grid goes with it.
        grid.KeyDownEdit = [this](int, int, int& keyCode, int) {
            if (keyCode == KeyCodeEscape) DropMirroredName();
        };
        grid.KeyDown = [this, k](int& keyCode, int) { KeyDown(k, keyCode); };
        grid.RowColChange = [this, k] { ShowHint(k); };
        grid.GotFocus = [this, k] { ShowHint(k); };
        grid.MouseDown = [this, k](int button, int, float x, float y) { MouseDown(k, button, x, y); };
    }
}

// ---------------------------------------------------------------------------------------------------
// The window protocol

void FeedForm::PassCmd(const std::string& word) {
    if (closing_) return;
    if (word == "resize") {
        Arrange();
    } else if (word == "refresh") {
        if (loadedFB_ < 0) return;
        // The left pane may have renamed, moved, added or removed feeds: the shown feed is taken
        // again from the record, and a record gone or emptied closes the window.
        const FeedBank* record = LoadedRecord();
        if (!record || record->NumberFeeds < 1) {
            HandPaneBack();
            return;
        }
        FollowShownFeed();
        if (closing_ || !LoadedRecord()) return;
        TakeShownFeed();
        ShowBoth();
        Arrange();
    } else if (word == "resetcolor") {
        for (Grid& grid : vsgFeed) ApplyGridColors(grid);
        ShadeFeedGrid(vsgFeed[kTab], CurrentTabKey);
        ViewChanged();
    } else if (word == "resetfont") {
        if (loadedFB_ < 0) return;
        ShowBoth();
        Arrange();
    }
}

void FeedForm::DescribeForExport(ExportWindow& window) {
    window.Caption = Caption();
    window.Grids.clear();
    for (const Grid& grid : vsgFeed) window.Grids.push_back(&grid);
}

void FeedForm::SetPassFBIndx(int16_t index) {
    passFBIndx_ = index;
}

void FeedForm::SetPassFeedIndx(int16_t index) {
    if (closing_) return;
    const FeedBank* loaded = loadedFB_ >= 0 && passFBIndx_ == loadedFB_ ? LoadedRecord() : nullptr;
    const bool same =
        loaded && index == passFeedIndx_ && passFBIndx_ == loadedFB_ && index <= loaded->NumberFeeds;
    if (same) {
        TakeShownFeed();
        ShowBoth();
    } else {
        // A value still open belongs to the feed shown until now: taken into it (or, refused, given
        // up) before another feed takes the window.
        CommitOpenEdits();
        if (closing_) return;
        passFeedIndx_ = index;
        CurrentTabKey.clear();
        // A window that handed the pane back is gone.
        if (!LoadFeedIntoForm()) return;
    }
    Arrange();
}

void FeedForm::ShowTypedName(const std::string& name) {
    Grid& header = vsgFeed[kHeader];
    if (header.Rows() < 2) return;
    header.SetTextMatrix(1, kNameCol, name);
}

void FeedForm::Load() {
    ReadTexts();
    FeedOnGrid shown = Shown("");
    LayoutFeedGrid(vsgFeed[kHeader], 0, shown);
    g::MainPanes().ChildOnRight = Key();
    editsPending_ = false;
}

void FeedForm::ReadTexts() {
    Texts = ReadFormTexts(11, {0, 11, kFeedLaterMessages}, Messages);
    TypeNames = {Texts.Type1, Texts.Type2, Texts.Type3};
    Tabs.clear();
    const TextList<HeadingText> rows = DictionaryHeadings(11);
    for (int i = 0; i <= rows.UBound(); ++i) {
        FeedTab tab{rows(i).tabkey, rows(i).tab};
        if (Tabs.empty()) {
            Tabs.push_back(tab);
            continue;
        }
        const size_t at = static_cast<size_t>(std::clamp<int>(rows(i).tabindx - 1, 0, int(Tabs.size())));
        Tabs.insert(Tabs.begin() + static_cast<std::ptrdiff_t>(at), tab);
    }
}

UnloadAnswer FeedForm::QueryUnload(CloseReason reason) {
    if (closing_) return UnloadAnswer::Close;
    // A value still open is kept when it passes its checks, else given up (its check has said why,
    // once).
    if (!EndActiveGridEdit())
        for (Grid& grid : vsgFeed) grid.CancelEdit();
    if (!AskAboutPendingEdits()) return UnloadAnswer::Stay;
    closing_ = true;
    if (reason == CloseReason::CloseBox) DoCommand(cmdkey::kReports, -1);
    return UnloadAnswer::Close;
}

// The close question over the edits pending, if any: Yes keeps them, No puts them back. False after
// Cancel, and after a Yes whose store failed: the edits stay pending.
bool FeedForm::AskAboutPendingEdits() {
    if (!editsPending_) return true;
    const MessageText& m = Messages(kFeedMsgSaveQuestion);
    const int answer = ui::UI().MsgBox(m.Msg, ui::MsgYesNoCancel | ui::MsgQuestion, m.Title);
    if (answer == ui::AnswerYes) return SavePath();
    if (answer == ui::AnswerNo) {
        RevertPath();
        return true;
    }
    return false;
}

bool FeedForm::SettleBeforeList(const CheckListRequest& request) {
    // A record the list removes takes this window's edits of it along, and the removal's offer to
    // save it first would write them unconfirmed; the record shown takes the window, and so all its
    // edits. Edits of records the list leaves stay pending.
    return SettleEditsOf(
        [&request](int16_t set, const FeedBank& record) {
            return set > 0 && CheckListMayRemove(request, record);
        },
        true);
}

bool FeedForm::SettleBeforeSave(int16_t record) {
    return SettleEditsOf(
        [record](int16_t set, const FeedBank& bank) {
            return record == 0 ? set == 0 || bank.FBType == fbtype::kMix : set == record;
        },
        false);
}

bool FeedForm::SettleBeforeLibraryRead() {
    return SettleEditsOf([](int16_t, const FeedBank& record) { return InFeedLibrary(record); }, false);
}

// The close question over the edits pending, when a record that `reached` picks (0 the ration, n
// Feedbanks(n)) holds some of them, or is the record shown while `shownCounts`; true, asking
// nothing, otherwise. A cell editor still open is an edit of the record shown, and is taken first.
bool FeedForm::SettleEditsOf(const std::function<bool(int16_t set, const FeedBank& record)>& reached,
                             bool shownCounts) {
    if (closing_) return true;
    const auto anyReached = [&](bool withShown) {
        std::vector<int16_t> sets;
        if (editsPending_) sets = edits_.Sets();
        if (withShown && LoadedRecord()) sets.push_back(loadedFB_);
        return std::any_of(sets.begin(), sets.end(), [&](int16_t set) {
            const FeedBank* record = Record(set);
            return record && reached(set, *record);
        });
    };
    const bool editing = vsgFeed[kHeader].IsEditing() || vsgFeed[kTab].IsEditing();
    if (!anyReached(shownCounts || editing)) return true;
    CommitOpenEdits();
    if (!editsPending_ || !anyReached(shownCounts)) return true;
    return AskAboutPendingEdits();
}

void FeedForm::Unload() {
    DropMirroredName();
    // Whatever closed the window, what it wrote is settled.
    edits_.Clear();
    if (g::MainPanes().ChildOnRight == Key()) g::MainPanes().ChildOnRight = "";
}

void FeedForm::Activated() {
    SetEditButtons({});
}

// ---------------------------------------------------------------------------------------------------
// The record and the shown feed

FeedBank* FeedForm::Record(int16_t set) const {
    if (set == 0) return &g::RationBank;
    if (set < 1 || set > g::Feedbanks.UBound()) return nullptr;
    return &g::Feedbanks(set);
}

// The record loaded, followed to where it is now; null when it is gone.
FeedBank* FeedForm::LoadedRecord() {
    return FindLoadedRecord() ? Record(loadedFB_) : nullptr;
}

// The record loaded is still where it was, or has moved up in Feedbanks (an earlier one removed);
// false when it is gone.
bool FeedForm::FindLoadedRecord() {
    if (loadedFB_ == 0) return true;
    if (loadedFB_ < 0) return false;
    const FeedBank* record = Record(loadedFB_);
    if (record && record->ID == loadedId_) return true;
    for (int i = 1; i <= g::Feedbanks.UBound(); ++i) {
        if (g::Feedbanks(i).ID != loadedId_) continue;
        if (passFBIndx_ == loadedFB_) passFBIndx_ = static_cast<int16_t>(i);
        loadedFB_ = static_cast<int16_t>(i);
        return true;
    }
    return false;
}

FeedOnGrid FeedForm::Shown(std::string tabKey) {
    return FeedOnGrid{WorkHeader, WorkValues, std::move(tabKey), TypeNames, false};
}

bool FeedForm::LoadFeedIntoForm() {
    FeedBank* record = Record(passFBIndx_);
    if (!record || record->NumberFeeds < 1) {
        HandPaneBack();
        return false;
    }
    passFeedIndx_ = static_cast<int16_t>(std::clamp<int32_t>(passFeedIndx_, 1, record->NumberFeeds));
    loadedFB_ = passFBIndx_;
    loadedId_ = record->ID;
    DropMirroredName();
    armedWrapKey_ = 0;
    TakeShownFeed();
    FeedOnGrid shown = Shown(CurrentTabKey);
    ShowFeedHeader(vsgFeed[kHeader], shown);
    if (CurrentTabIndex == 0) CurrentTabIndex = 1;
    TabClick(CurrentTabIndex);
    ViewChanged();
    return true;
}

void FeedForm::TakeShownFeed() {
    FeedBank* record = LoadedRecord();
    if (!record || record->NumberFeeds < 1) return;
    passFeedIndx_ = static_cast<int16_t>(std::clamp<int32_t>(passFeedIndx_, 1, record->NumberFeeds));
    // The feed shown is known by its identity from now on, wherever its record moves it.
    shown_.Follow(record->Feeds(passFeedIndx_));
    WorkHeader = record->Feeds(passFeedIndx_);
    WorkValues = record->Values(passFeedIndx_);
}

void FeedForm::ShowBoth() {
    FeedOnGrid shown = Shown(CurrentTabKey);
    ShowFeedHeader(vsgFeed[kHeader], shown);
    if (!CurrentTabKey.empty()) ShowFeedValues(vsgFeed[kTab], shown);
    ViewChanged();
}

void FeedForm::TabClick(int index) {
    if (index < 1 || index > static_cast<int>(Tabs.size())) return;
    const std::string& key = Tabs[size_t(index - 1)].Key;
    if (key == CurrentTabKey) return;
    // A cell editor still open belongs to the tab shown: its value is taken or put back in its own
    // cell before another tab takes the grid, never written into the cell at its place there.
    CommitOpenEdits();
    if (closing_) return;
    CurrentTabKey = key;
    CurrentTabIndex = index;
    if (loadedFB_ >= 0) {
        FeedOnGrid shown = Shown(key);
        LayoutFeedGrid(vsgFeed[kTab], 1, shown);
        // The new tab starts on its first value cell, which may stand where the old tab's current
        // cell stood: the status line shows its hint, not the old tab's.
        ShowHint(kTab);
    }
    Arrange();
    ViewChanged();
}

void FeedForm::HandPaneBack() {
    if (closing_) return;
    // The window only goes from here: the refreshes its settling sends pass it by.
    closing_ = true;
    for (Grid& grid : vsgFeed) grid.CancelEdit();
    DropMirroredName();
    SettleBeforeGoing();
    DoCommand(cmdkey::kReports, -1);
}

// The edits of a window that cannot stay are kept or put back, never left half-kept: the close
// question without its Cancel. A check-list that removes the record shown has asked before it
// opened (SettleBeforeList); should edits still be pending while it waits, the save path could not
// show its own list of same-named feeds over it, so they are put back.
void FeedForm::SettleBeforeGoing() {
    if (!editsPending_) return;
    if (!g::Forms.Find(winkey::kSelect)) {
        const MessageText& m = Messages(kFeedMsgSaveQuestion);
        // A store that fails has said so; what it could not keep is put back.
        const int answer = ui::UI().MsgBox(m.Msg, ui::MsgYesNo | ui::MsgQuestion, m.Title);
        if (answer == ui::AnswerYes && SavePath()) return;
    }
    RevertPath();
}

void FeedForm::Arrange() {
    const FeedSurroundings around = View ? View->Surroundings() : Around;
    const int b = around.Border;
    const int top = around.Top;
    FeedLayout placed;
    placed.Ok = {around.Width - around.ButtonWidth, top, around.ButtonWidth, around.ButtonHeight};
    placed.Cancel = {placed.Ok.Left, placed.Ok.Bottom() + b, around.ButtonWidth, around.ButtonHeight};
    const Grid& header = vsgFeed[kHeader];
    int rows = 0;
    for (int r = 0; r < std::min(2, header.Rows()); ++r) rows += header.RowHeight(r);
    // The header's frame reaches below both buttons, so the tabs never run under them.
    const int frameHeight =
        std::max(rows + static_cast<int>(g::HScrollHeight) + 4 * b, placed.Cancel.Bottom() - top + b);
    const int frameWidth = std::max(0, placed.Ok.Left - b);
    placed.HeaderGrid = {b, top + 2 * b, std::max(0, frameWidth - 2 * b), std::max(0, frameHeight - 3 * b)};
    const int tabsTop = top + frameHeight + b;
    placed.Tabs = {0, tabsTop, around.Width,
                   std::max(0, around.Height - frameHeight - b - around.StatusHeight)};
    placed.TabGrid = {b, tabsTop + around.TabBarHeight + 2 * b, std::max(0, around.Width - 2 * b),
                      std::max(0, placed.Tabs.Height - around.TabBarHeight - 3 * b)};
    if (placed == Placed) return;
    Placed = placed;
    ViewChanged();
}

// ---------------------------------------------------------------------------------------------------
// OK, Cancel and the close

bool FeedForm::SavePath() {
    if (!editsPending_) return true;
    const std::vector<int16_t> sets = edits_.Sets();
    if (!ShowingErrors(Caption(), [&] { KeepFeedWindowEdits(sets); })) return false;
    edits_.Clear();
    editsPending_ = false;
    return true;
}

void FeedForm::RevertPath() {
    if (!editsPending_) return;
    // What this window wrote goes back, wherever its feeds now stand; what the left pane or another
    // window changed meanwhile stays, and a feed deleted meanwhile stays deleted.
    const std::vector<int16_t> sets = edits_.PutBack();
    editsPending_ = false;
    ShowingErrors(Caption(), [&] { StoreSetsPutBack(sets); });
    // What stayed, and why: a name the list's ingredient mix line bears now.
    TellPutBackNotes(edits_.TakeNotes());
}

void FeedForm::FollowShownFeed() {
    const FeedBank* record = LoadedRecord();
    if (!record) return;
    const bool editing = vsgFeed[kHeader].IsEditing() || vsgFeed[kTab].IsEditing();
    const int now = shown_.In(*record);
    if (now == passFeedIndx_) return;
    if (now == 0) {
        // The feed is gone, and what was typed for it with it; the window shows the feed now at its
        // place.
        if (!editing) return;
        for (Grid& grid : vsgFeed) grid.CancelEdit();
        DropMirroredName();
        return;
    }
    passFeedIndx_ = static_cast<int16_t>(now);
    // What was typed for the feed goes to it at its new place, as its Enter would take it.
    for (Grid& grid : vsgFeed)
        if (grid.IsEditing()) grid.CommitEdit();
}

void FeedForm::CommitOpenEdits() {
    for (Grid& grid : vsgFeed)
        if (grid.IsEditing() && !grid.CommitEdit()) grid.CancelEdit();
}

void FeedForm::OkClick() {
    CommitOpenEdits();
    if (!SavePath()) return;
    DoCommand(cmdkey::kReports, -1);
}

void FeedForm::CancelClick() {
    for (Grid& grid : vsgFeed) grid.CancelEdit();
    DropMirroredName();
    RevertPath();
    DoCommand(cmdkey::kReports, -1);
}

// ---------------------------------------------------------------------------------------------------
// Editing

void FeedForm::Show(FeedMessage message, int style) {
    const MessageText& m = Messages(message);
    // The note on a new feed's name has no title.
    ui::UI().MsgBox(m.Msg, style, message == kFeedMsgNameFirst ? std::string() : m.Title);
}

void FeedForm::BeforeEdit(int k, int, int col) {
    if (k != kHeader) return;
    Grid& grid = vsgFeed[kHeader];
    grid.SetComboList(col == kTypeCol ? TypeNames[0] + "|" + TypeNames[1] + "|" + TypeNames[2] : "");
}

void FeedForm::StartEdit(int k, int row, int col, bool& cancel) {
    Grid& grid = vsgFeed[static_cast<size_t>(k)];
    const FeedBank* record = LoadedRecord();
    if (!record || loadedFB_ != passFBIndx_ || grid.IsReadOnly(row, col)) {
        cancel = true;
        return;
    }
    const int n = record->NumberFeeds;
    const bool nameCell = k == kHeader && row == 1 && col == kNameCol;
    if (!nameCell) {
        if (vsgFeed[kHeader].TextMatrix(1, kNameCol).empty() && n < passFeedIndx_) {
            Show(kFeedMsgNameFirst, ui::MsgInformation);
            vsgFeed[kHeader].SetFocus();
            vsgFeed[kHeader].Select(1, kNameCol);
            cancel = true;
        }
        return;
    }
    if (n < passFeedIndx_ && g::MainPanes().ChildOnLeft == winkey::kRation)
        g::Forms.PassCmd(winkey::kRation, "addnew");
}

void FeedForm::ChangeEdit(int k) {
    Grid& grid = vsgFeed[static_cast<size_t>(k)];
    if (k != kHeader || grid.EditCol() != kNameCol || loadedFB_ != 0) return;
    RationWindow* ration = RationInLeftPane();
    if (!ration) return;
    mirroredRow_ = passFeedIndx_;
    ration->ShowFeedName(mirroredRow_, grid.EditText());
    ration->PassFeedName(mirroredRow_, grid.EditText());
}

void FeedForm::DropMirroredName() {
    if (mirroredRow_ == 0) return;
    const int16_t row = mirroredRow_;
    mirroredRow_ = 0;
    if (RationWindow* ration = RationInLeftPane()) ration->DropFeedName(row);
}

void FeedForm::KeyUpEdit(int k, int keyCode) {
    Grid& grid = vsgFeed[static_cast<size_t>(k)];
    if (keyCode != KeyCodeEscape) return;
    if (grid.IsEditing()) grid.SetEditText(grid.TextMatrix(grid.EditRow(), grid.EditCol()));
    DropMirroredName();
}

void FeedForm::ValidateEdit(int k, int row, int col, bool& cancel) {
    Grid& grid = vsgFeed[static_cast<size_t>(k)];
    editAccepted_ = false;
    const std::string before = grid.TextMatrix(row, col);
    const std::string text = grid.EditText();
    const bool nameCell = k == kHeader && col == kNameCol;
    // Enter on the text that was there writes nothing.
    if (text == before) {
        if (nameCell) DropMirroredName();
        return;
    }
    if (MixDecides(k, row)) {
        // Nothing typed here could be kept: no offer to edit it all the same.
        Show(kFeedMsgMixDecides, ui::MsgExclamation);
        grid.SetEditText(before);
        return;
    }
    if (!nameCell && WorkHeader.IsIngredientMix == kYes) {
        const MessageText& m = Messages(kFeedMsgIngredientMix);
        if (ui::UI().MsgBox(m.Msg, ui::MsgOKCancel | ui::MsgDefaultButton2, m.Title) != ui::AnswerOK) {
            // The cell keeps what it showed, and nothing is written.
            grid.SetEditText(before);
            return;
        }
    }
    const std::string mask = grid.ComboList().empty() ? MakeNumberMask(before) : std::string();
    try {
        float v = 0;
        if (k == kHeader) {
            if (col == kNameCol) {
                // A name of blanks, or one a saved file cannot keep, would spoil the lists and the files.
                if (CheckName(text) != NameFault::None) {
                    Show(kFeedMsgEmptyName, ui::MsgExclamation);
                    DropMirroredName();
                    cancel = true;
                    return;
                }
                const FeedBank* record = Record(loadedFB_);
                if (const auto refusal =
                        record ? IngredientMixRenameRefusal(*record, passFeedIndx_, text) : std::nullopt) {
                    ui::UI().MsgBox(refusal->Msg, ui::MsgExclamation, refusal->Title);
                    DropMirroredName();
                    cancel = true;
                    return;
                }
                // The name as the lists and the files keep it, so the cell shows what is kept.
                const std::string name = TrimName(text);
                grid.SetEditText(name);
                if (name == before) {
                    DropMirroredName();
                    return;
                }
                editAccepted_ = true;
                return;
            }
            if (col != 1 && col != 2) {
                editAccepted_ = true;
                return;
            }
            v = ParseSingle(text);
            if (CheckFeedHeaderEntry(col, v) == FeedValueOutOfRange) {
                const MessageText m = DryMatterRangeMessage();
                ui::UI().MsgBox(m.Msg, ui::MsgExclamation, m.Title);
                cancel = true;
                return;
            }
        } else {
            v = ParseSingle(text);
            const AskFeedValue ask = [this](const FeedValueQuestion& q) {
                const MessageText& m = Messages(q.Message);
                return ui::UI().MsgBox(q.Lead + m.Msg, ui::MsgOKCancel, m.Title) == ui::AnswerOK;
            };
            if (CheckFeedWindowEntry(grid, CurrentTabKey, WorkValues, row, col, v, ask) == FeedValueRefused) {
                cancel = true;
                return;
            }
        }
        // The value as the cell keeps it, and every value stored or shown from it, must be numbers.
        const std::string kept = mask.empty() ? FormatGeneral(v) : FormatNumber(v, mask);
        const bool finite = k == kHeader ? FeedHeaderEditStaysFinite(WorkValues, col, kept, Imperial())
                                         : FeedTabEditStaysFinite(WorkHeader, WorkValues, CurrentTabKey, grid,
                                                                  row, col, ParseSingle(kept), Imperial());
        if (!finite) throw RunTimeError(errOverflow);
        grid.SetEditText(kept);
        editAccepted_ = true;
    } catch (const RunTimeError& error) {
        Show(error.Number == errOverflow ? kFeedMsgOverflow : kFeedMsgNotANumber, ui::MsgExclamation);
        cancel = true;
    }
}

// The lipolysis rate of a feed that stands for an ingredient mix whose mix is there: the feed takes
// it from its mix, so a rate typed would not be kept.
bool FeedForm::MixDecides(int k, int row) const {
    if (k != kTab || CurrentTabKey != "fat" || row != 1) return false;
    const FeedBank* record = Record(loadedFB_);
    return record && IngredientMixDecidesLipolysis(WorkHeader, record->ID);
}

void FeedForm::AfterEdit(int k, int row, int col) {
    if (!editAccepted_) return;
    editAccepted_ = false;
    WriteBack(k, row, col);
}

void FeedForm::WriteBack(int k, int row, int col) {
    FeedBank* record = LoadedRecord();
    if (!record || passFeedIndx_ < 1 || passFeedIndx_ > record->NumberFeeds) return;
    const int feed = passFeedIndx_;
    Grid& grid = vsgFeed[static_cast<size_t>(k)];
    const std::string text = grid.TextMatrix(row, col);
    FeedHeader& header = record->Feeds(feed);
    FeedValues& values = record->Values(feed);
    const float number = k == kHeader ? 0.0f : ParseSingle(text);
    edits_.Write(loadedFB_, feed, [&] {
        // A value the feed's ingredient mix decides never comes here (MixDecides refuses it).
        if (k == kHeader && col == 0)
            RenameFeedAndItsMix(*record, feed, text);
        else if (k == kHeader)
            WriteFeedHeaderCell(header, values, col, text, Imperial(), TypeNames);
        else
            WriteFeedTabCell(header, values, CurrentTabKey, grid, row, col, number, Imperial());
        FeedTableValueEdited(loadedFB_, feed);
    });
    mirroredRow_ = 0;
    editsPending_ = true;
    // The record as it now holds the feed.
    if (closing_ || !LoadedRecord()) return;
    TakeShownFeed();
    ShowBoth();
    Arrange();
}

// ---------------------------------------------------------------------------------------------------
// Keys, mouse and hints

void FeedForm::KeyDown(int k, int& keyCode) {
    Grid& grid = vsgFeed[static_cast<size_t>(k)];
    if (armedWrapKey_ != 0 && keyCode == armedWrapKey_) {
        Grid& other = vsgFeed[static_cast<size_t>(1 - k)];
        armedWrapKey_ = 0;
        other.SetFocus();
        if (other.Rows() > 1 && other.Cols() > other.FixedCols()) other.Select(1, other.FixedCols());
        keyCode = 0;
        return;
    }
    if ((keyCode == KeyCodeRight || keyCode == KeyCodeDown) && grid.Row() == grid.Rows() - 1 &&
        grid.Col() == grid.Cols() - 1)
        armedWrapKey_ = keyCode;
}

void FeedForm::MouseDown(int k, int button, float x, float y) {
    if (button != MouseRight) return;
    Grid& grid = vsgFeed[static_cast<size_t>(k)];
    const FeedSurroundings around = View ? View->Surroundings() : Around;
    ShowGridPopupMenu(grid, "Disable", around.GridLeft[k] + static_cast<int>(std::lround(x)),
                      around.GridTop[k] + static_cast<int>(std::lround(y)));
}

void FeedForm::ShowHint(int k) {
    const Grid& grid = vsgFeed[static_cast<size_t>(k)];
    if (grid.Rows() == 0 || grid.Cols() == 0) return;
    StatusText = FeedCellHint(grid, grid.Row(), grid.Col());
    ViewChanged();
}

// ---------------------------------------------------------------------------------------------------
// Printing

void DrawFeedTabForPrint(Grid& header, Grid& tab, const std::string& tabKey, int16_t feed,
                         FeedTypeNames& typeNames) {
    if (feed < 1 || feed > g::RationBank.NumberFeeds) SubscriptOutOfRange();
    FeedHeader shownHeader = g::RationBank.Feeds(feed);
    FeedValues shownValues = g::RationBank.Values(feed);
    FeedOnGrid shown{shownHeader, shownValues, tabKey, typeNames, true};
    LayoutFeedGrid(header, 0, shown);
    ShowFeedHeader(header, shown);
    LayoutFeedGrid(tab, 1, shown);
}
