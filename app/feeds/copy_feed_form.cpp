#include "feeds/copy_feed_form.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "feeds/mix_shares.h"
#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/names.h"
#include "model/ration_changes.h"
#include "model/window_broadcast.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "shell/feed_list_operations.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_clipboard.h"
#include "shell/ingredient_window_steps.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/session_closing.h"
#include "shell/window_registry.h"
#include "store/feed_library_records.h"
#include "store/record_columns.h"

namespace {

constexpr int kNameCol = 1;
constexpr int kShareCol = 2;
constexpr int kLastRow = kMaxFeeds;
// The names as the grid shows them: a feedbank's first 30 characters, a mix's first 25.
constexpr size_t kFeedbankNameLength = 30;
constexpr size_t kMixNameLength = 25;
// The mix's frame and the controls in it (twips); each box holds a total of 99999.999 whole.
constexpr int kFrameHeight = 1095;
constexpr int kFrameWidth = 4320;
const TwipsRect kTotalBox{120, 240, 1275, 360};
const TwipsRect kTotalLabel{1470, 300, 405, 240};
const TwipsRect kPercentBox{1920, 240, 1275, 360};
const TwipsRect kPercentLabel{3270, 300, 1000, 240};
const TwipsRect kButton{1020, 690, 1215, 345};

// The name as the grid shows it.
std::string ShownName(const std::string& name, bool mix) {
    return TrimBlanks(records::LeftChars(name, mix ? kMixNameLength : kFeedbankNameLength));
}

}  // namespace

CopyFeedForm::CopyFeedForm() {
    Grid& grid = vsgCopyFeed;
    grid.BeforeEdit = [this](int row, int col, bool& cancel) { BeforeEdit(row, col, cancel); };
    grid.StartEdit = [this](int row, int col, bool& cancel) { BeforeEdit(row, col, cancel); };
    grid.ValidateEdit = [this](int row, int col, bool& cancel) { ValidateEdit(row, col, cancel); };
    grid.AfterEdit = [this](int row, int col) { AfterEdit(row, col); };
    grid.KeyUpEdit = [this](int, int, int keyCode, int) { KeyUpEdit(keyCode); };
    grid.KeyDown = [this](int& keyCode, int) { KeyDown(keyCode); };
    grid.RowColChange = [this] {
        if (View) View->ShowStatus(StatusText());
    };
    grid.GotFocus = [this] {
        if (View) View->ShowStatus(StatusText());
    };
    grid.SelChange = [this] { SelChange(); };
    grid.BeforeMouseDown = [this](int button, int shift, float, float, bool& cancel) {
        BeforeMouseDown(button, shift, cancel);
    };
    grid.MouseDown = [this](int button, int, float x, float y) { MouseDown(button, x, y); };
    // A click on a feed's row shows that feed in the feed window, also where the click changes no
    // selection.
    grid.Click = [this] {
        const int row = vsgCopyFeed.MouseRow();
        if (row >= 1 && row == vsgCopyFeed.Row()) FollowWithFeedWindow();
    };
    grid.AfterSort = [this](int, int) { AfterSort(); };
    grid.OLEStartDrag = [this](int& effects) {
        if (!SelectedRowsShowTheirFeeds(vsgCopyFeed, Key())) {
            effects = DropEffectNone;
            return;
        }
        StartIngredientDrag(vsgCopyFeed, Key(), effects);
    };
    grid.OLEDragOver = [this](int&, int, int, float, float, int) {
        vsgCopyFeed.SetMousePointer(PointerCustom);
    };
    grid.DragOver = [this](float, float, int) { vsgCopyFeed.SetMousePointer(PointerCustom); };
    grid.OLEDragDrop = [this](int& effect, int, int, float, float) { OLEDragDrop(effect); };
}

// ---------------------------------------------------------------------------------------------------
// The window protocol

void CopyFeedForm::PassCmd(const std::string& word) {
    if (word == "refresh") {
        Refresh();
    } else if (word == "resize") {
        Arrange();
    } else if (word == "resetcolor") {
        ApplyGridColors(vsgCopyFeed);
        ShadeIngredientMixRows();
    } else if (word == "showmixes") {
        ShadeIngredientMixRows();
    }
}

int16_t CopyFeedForm::PassFBIndx() const {
    const int32_t index = TagPosition(vsgCopyFeed.Tag());
    return static_cast<int16_t>(std::clamp<int32_t>(index, 0, INT16_MAX));
}

void CopyFeedForm::SetPassFBIndx(int16_t index) {
    if (closing_) return;
    const bool newRecord = !setUp_ || index != PassFBIndx();
    if (newRecord) SetUpGrid(index);
    if (!Refresh()) return;
    if (newRecord) {
        AutoSizeGrid(vsgCopyFeed);
        vsgCopyFeed.Select(1, kNameCol);
        Arrange();
    }
    ViewChanged();
}

void CopyFeedForm::Load() {
    ReadTexts();
    // The window lies over the ration window, which stays loaded underneath.
    if (g::Forms.CanMake(winkey::kRation) && !g::Forms.Find(winkey::kRation)) g::Forms.Load(winkey::kRation);
    g::MainPanes().ChildOnLeft = Key();
}

void CopyFeedForm::ReadTexts() {
    Texts = ReadFormTexts(7, {0, 7}, Messages);
    const TextList<LabelText> labels = DictionaryLabels(7);
    for (int i = 0; i < 2 && i <= labels.UBound(); ++i) Headings[i] = labels(i).GrdLbl;
}

MixCheck CopyFeedForm::SettleAndCheck() {
    Grid& grid = vsgCopyFeed;
    // A share or name still open is kept when it passes its checks, else given up (its check has
    // said why, once).
    if (!EndActiveGridEdit() && grid.IsEditing()) grid.CancelEdit();
    // A record removed behind the window's back is neither checked nor stored.
    if (grid.Tag().empty()) return MixCheck::Removed;
    const int32_t index = TagPosition(grid.Tag());
    if (index < 1 || index > g::Feedbanks.UBound()) return MixCheck::Removed;
    if (g::Feedbanks(index).FBType == fbtype::kMix && !ExportDone)
        return CheckMixBeforeClose(static_cast<int16_t>(index));
    return MixCheck::MayClose;
}

bool CopyFeedForm::MayClose() {
    if (closing_) return true;
    const MixCheck check = SettleAndCheck();
    // A mix without feeds that the user let go has gone: its window goes with it.
    if (check == MixCheck::Removed && vsgCopyFeed.Tag().empty()) CloseSelf();
    return check != MixCheck::StaysOpen;
}

UnloadAnswer CopyFeedForm::QueryUnload(CloseReason reason) {
    if (closing_) return UnloadAnswer::Close;
    const MixCheck check = SettleAndCheck();
    if (check == MixCheck::StaysOpen) return UnloadAnswer::Stay;
    if (check == MixCheck::MayClose) SaveFeedBank(g::Feedbanks(TagPosition(vsgCopyFeed.Tag())));
    closing_ = true;
    if (reason == CloseReason::CloseBox) BroadcastRefresh(Key());
    ClearActionMenuChecks();
    return UnloadAnswer::Close;
}

void CopyFeedForm::Unload() {
    g::MainPanes().ChildOnLeft = winkey::kRation;
}

void CopyFeedForm::Activated() {
    SetEditButtons({.Cut = EditCommand::On,
                    .Copy = EditCommand::On,
                    .Paste = EditCommand::AsItIs,
                    .Delete = EditCommand::On});
}

void CopyFeedForm::CloseSelf() {
    g::Forms.Unload(*this);
}

// ---------------------------------------------------------------------------------------------------
// Grid set-up, fill and layout

bool CopyFeedForm::IsMix() const {
    return FrameVisible;
}

FeedBank* CopyFeedForm::ShownRecord() {
    const int32_t index = TagPosition(vsgCopyFeed.Tag());
    if (index < 1 || index > g::Feedbanks.UBound()) return nullptr;
    return &g::Feedbanks(index);
}

void CopyFeedForm::SetUpGrid(int16_t index) {
    Grid& grid = vsgCopyFeed;
    InitGrid(grid);
    grid.SetTag(std::to_string(index));
    setUp_ = true;
    const bool mix =
        index >= 1 && index <= g::Feedbanks.UBound() && g::Feedbanks(index).FBType == fbtype::kMix;
    grid.SetRows(kLastRow + 1);
    grid.SetCols(mix ? 3 : 2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetScrollBars(ScrollBarsVertical);
    grid.SetExtendLastCol(true);
    grid.SetSortOnHeaderClick(true);
    grid.SetOLEDropMode(DropManual);
    grid.SetColHidden(0, true);
    grid.SetColDataType(kNameCol, DataTypeText);
    grid.SetColAlignment(kNameCol, AlignLeftCenter);
    grid.SetTextMatrix(0, kNameCol, Headings[0]);
    if (mix) {
        grid.SetColDataType(kShareCol, DataTypeSingle);
        grid.SetColAlignment(kShareCol, AlignRightCenter);
        grid.SetTextMatrix(0, kShareCol, Headings[1]);
    }
    grid.SetCellAlignment(0, 0, 0, grid.Cols() - 1, AlignCenterCenter);
    grid.SetCellFontBold(0, 0, 0, grid.Cols() - 1, true);
    FrameVisible = mix;
    ExportDone = false;
    typed_.reset();
    base_.reset();
}

bool CopyFeedForm::Refresh() {
    FeedBank* record = ShownRecord();
    if (!record) {
        CloseSelf();
        return false;
    }
    Grid& grid = vsgCopyFeed;
    const bool mix = IsMix();
    // The rows chosen go with their feeds, wherever the change moved them.
    const FollowedChoice chosen(grid);
    const bool editorMoved = editFeed_.MoveEditor(grid, record);
    caption_ = record->Name;
    grid.SetFontName(g::Prefs.FontName());
    grid.SetFontSize(g::Prefs.FontSize());
    grid.SetTextRange(1, 0, kLastRow, grid.Cols() - 1, "");
    const int n = std::min<int>(record->NumberFeeds, kLastRow);
    for (int r = 1; r <= n; ++r) {
        grid.SetTextMatrix(r, 0, std::to_string(record->Feeds(r).rowID));
        grid.SetTextMatrix(r, kNameCol, ShownName(record->Feeds(r).Name, mix));
        NoteRowFeed(grid, r, record->Feeds(r));
    }
    ClearRowFeedNotes(grid, n + 1, kLastRow);
    chosen.PutBack(grid, record);
    if (mix) FillMixShares(*record);
    if (n > 0) ApplyCellFontStyle(Key(), grid, 1, 0, kLastRow, grid.Cols() - 1);
    ShadeIngredientMixRows();
    // Feeds pasted, dropped or renamed since the window opened need their names' width, not the
    // heading's.
    AutoSizeGrid(grid);
    Arrange();
    ::BroadcastResize(Key());
    ViewChanged();
    if (editorMoved && grid.IsEditing()) grid.CommitEdit();
    return true;
}

void CopyFeedForm::FillMixShares(FeedBank& mix) {
    const int n = std::min<int>(mix.NumberFeeds, kLastRow);
    const UnitLabels& units = g::CurrentSession.Metric == kYes ? g::MetricUnitLabels : g::ImperialUnitLabels;
    UnitLabel = units(9);
    const std::string pattern = g::Prefs.FormatFeeds();
    if (typed_ && typed_->Pattern == pattern && typed_->Inputs == ShareInputsOf(mix, g::CurrentSession)) {
        for (int r = 1; r <= n; ++r) vsgCopyFeed.SetTextMatrix(r, kShareCol, typed_->Shares[size_t(r - 1)]);
        TotalText = typed_->Total;
        PercentText = typed_->Percent;
        return;
    }
    // The mix changed under the shares typed: they no longer say what it holds.
    typed_.reset();
    const MixShares shown = ComputeMixShares(mix, g::CurrentSession);
    base_ = ShareBase{ShareInputsOf(mix, g::CurrentSession), shown.Total, {}};
    for (int r = 1; r <= n; ++r)
        vsgCopyFeed.SetTextMatrix(r, kShareCol, FormatNumber(shown.Shares[size_t(r - 1)], pattern));
    TotalText = FormatNumber(shown.Total, pattern);
    PercentText = FormatNumber(shown.Sum, pattern);
}

void CopyFeedForm::KeepTypedShares() {
    FeedBank* record = ShownRecord();
    if (!record || !IsMix()) return;
    TypedShares typed{
        ShareInputsOf(*record, g::CurrentSession), g::Prefs.FormatFeeds(), {}, TotalText, PercentText};
    const int n = std::min<int>(record->NumberFeeds, kLastRow);
    for (int r = 1; r <= n; ++r) typed.Shares.push_back(vsgCopyFeed.TextMatrix(r, kShareCol));
    typed_ = std::move(typed);
}

void CopyFeedForm::ShadeIngredientMixRows() {
    FeedBank* record = ShownRecord();
    if (!record) return;
    Grid& grid = vsgCopyFeed;
    const bool showMixes = g::Prefs.ShowMixes() == kYes;
    const int n = std::min<int>(record->NumberFeeds, kLastRow);
    for (int r = 1; r <= n; ++r) {
        if (grid.IsCellPainted(r, kNameCol)) continue;
        const bool shaded = showMixes && record->Feeds(r).IsIngredientMix == kYes;
        grid.SetCellBackColor(r, kNameCol, r, kNameCol, shaded ? SysInactiveTitleBar : grid.BackColor());
        grid.SetCellForeColor(r, kNameCol, r, kNameCol, shaded ? SysInactiveCaptionText : grid.ForeColor());
    }
}

void CopyFeedForm::Arrange() {
    const CopyFeedSurroundings around = View ? View->Surroundings() : Around;
    const Grid& grid = vsgCopyFeed;
    int w = around.Border + grid.GridLineWidth() + static_cast<int>(g::VScrollWidth);
    for (int c = 1; c < grid.Cols(); ++c) w += grid.ColWidth(c);
    if (IsMix()) w = std::max(w, kFrameWidth + around.Border);
    // The two windows of the left pane share one width.
    w = std::max(w, around.RationWidth);
    const int inner = w - around.Border;
    const int height = std::max(0, around.InnerHeight);
    CopyFeedLayout placed;
    placed.Window = {0, 0, w, height};
    if (IsMix()) {
        const int frameTop = std::max(0, height - kFrameHeight);
        placed.Frame = {0, frameTop, inner, kFrameHeight};
        placed.Grid = {0, 0, inner, frameTop};
        placed.TotalBox = kTotalBox;
        placed.TotalLabel = kTotalLabel;
        placed.PercentBox = kPercentBox;
        placed.PercentLabel = kPercentLabel;
        placed.Button = kButton;
    } else {
        placed.Grid = {0, 0, inner, height};
    }
    if (placed == Placed) return;
    Placed = placed;
    ViewChanged();
}

// ---------------------------------------------------------------------------------------------------
// Editing

void CopyFeedForm::BeforeEdit(int row, int, bool& cancel) {
    FeedBank* record = ShownRecord();
    if (!record || row < 1 || row > record->NumberFeeds) {
        cancel = true;
    } else if (!RowShowsItsFeed(vsgCopyFeed, row, *record)) {
        // A name or share typed here would go to the feed now at that place.
        cancel = true;
        RefuseRowsChanged(Key());
    } else {
        editFeed_.Follow(record->Feeds(row));
    }
}

void CopyFeedForm::ValidateEdit(int row, int col, bool& cancel) {
    Grid& grid = vsgCopyFeed;
    editAccepted_ = false;
    FeedBank* record = ShownRecord();
    if (!record || row < 1 || row > record->NumberFeeds) {
        cancel = true;
        return;
    }
    const std::string text = grid.EditText();
    if (col == kNameCol) {
        // Enter on a name left as it was changes nothing: a name shown cut stays whole.
        if (text == grid.TextMatrix(row, col)) return;
        // A blank name, one split over lines or one a saved file cannot keep would spoil the lists
        // and the saved files.
        if (CheckName(text) != NameFault::None) {
            Show(kCopyFeedMsgBadName, ui::MsgExclamation);
            cancel = true;
            return;
        }
        if (const auto refusal = IngredientMixRenameRefusal(*record, row, text)) {
            ui::UI().MsgBox(refusal->Msg, ui::MsgExclamation, refusal->Title);
            cancel = true;
            return;
        }
        editAccepted_ = true;
        return;
    }
    if (col != kShareCol) return;
    try {
        const float share = ParseSingle(text);
        if (!(share >= 0 && share <= 100)) {
            Show(kCopyFeedMsgShareRange, ui::MsgExclamation);
            cancel = true;
            return;
        }
        const float amount =
            MixAmountFromShare(share, MixTotalInKg(ParseSingle(TotalText), g::CurrentSession),
                               record->Values(row).DryMatter, g::CurrentSession);
        if (!std::isfinite(amount)) throw RunTimeError(errOverflow);
        grid.SetEditText(FormatNumber(share, MakeNumberMask(grid.TextMatrix(row, col))));
        editAccepted_ = true;
    } catch (const RunTimeError& error) {
        Show(error.Number == errOverflow ? kCopyFeedMsgOverflow : kCopyFeedMsgNotANumber, ui::MsgExclamation);
        cancel = true;
    }
}

void CopyFeedForm::AfterEdit(int row, int col) {
    if (!editAccepted_) return;
    editAccepted_ = false;
    FeedBank* record = ShownRecord();
    if (!record || row < 1 || row > record->NumberFeeds) return;
    Grid& grid = vsgCopyFeed;
    if (!RowShowsItsFeed(grid, row, *record)) {
        RefuseRowsChanged(Key());
        return;
    }
    if (col == kNameCol) {
        RenameFeedAndItsMix(*record, row, TrimName(grid.TextMatrix(row, col)));
        // The grid shows it as it shows every name.
        grid.SetTextMatrix(row, col, ShownName(record->Feeds(row).Name, IsMix()));
    } else if (col == kShareCol) {
        ExportDone = false;
        if (base_) base_->TypedFeeds.push_back(record->Feeds(row).Identity);
        ApplyMixAmounts(row, row);
        float sum = 0;
        for (int r = 1; r <= record->NumberFeeds; ++r) {
            try {
                sum += ParseSingle(grid.TextMatrix(r, kShareCol));
            } catch (const RunTimeError&) {
                // An empty share cell counts as 0.
            }
        }
        PercentText = FormatNumber(sum, g::Prefs.FormatFeeds());
        KeepTypedShares();
    }
    AfterAcceptedEdit(col);
}

void CopyFeedForm::AfterAcceptedEdit(int col) {
    Grid& grid = vsgCopyFeed;
    FeedSetEdited(PassFBIndx(), Key());
    grid.AutoSize(col);
    ::BroadcastResize(winkey::kMain);
    Arrange();
    ViewChanged();
}

void CopyFeedForm::KeyUpEdit(int keyCode) {
    Grid& grid = vsgCopyFeed;
    if (keyCode == KeyCodeEscape && grid.IsEditing())
        grid.SetEditText(grid.TextMatrix(grid.EditRow(), grid.EditCol()));
}

// ---------------------------------------------------------------------------------------------------
// Keys, Insert and Delete

void CopyFeedForm::KeyDown(int& keyCode) {
    const FeedBank* record = ShownRecord();
    if (!record) return;
    const int row = vsgCopyFeed.Row();
    if (keyCode == KeyCodeDelete) {
        if (row > record->NumberFeeds) return;
        // The key is taken: the window, and the grid that passed the key on, may go with the feeds
        // deleted (a feed window following the record hands the panes back), and the grid must not
        // go on with it.
        keyCode = 0;
        DeleteFeeds();
        return;
    }
    if (keyCode == KeyCodeInsert) InsertFeed();
    PaintSelection();
}

void CopyFeedForm::InsertFeed() {
    FeedBank* record = ShownRecord();
    if (!record) return;
    Grid& grid = vsgCopyFeed;
    int16_t position = static_cast<int16_t>(grid.Row());
    if (position > record->NumberFeeds) {
        position = static_cast<int16_t>(record->NumberFeeds + 1);
        if (position <= kLastRow) grid.SetRow(position);
    }
    if (position < 1) return;
    // The new feed goes before the feed the row shows, or nowhere.
    if (!RowShowsItsFeed(grid, position, *record)) {
        RefuseRowsChanged(Key());
        return;
    }
    // A record holds at most 200 feeds: the paste path's own refusal says so.
    if (ApplyFeedCapacityRule(1, record->NumberFeeds, false) < 1) return;
    // The new feed is the library's template, the first feed of its first entry.
    if (g::Feedbanks.UBound() < 1 || g::Feedbanks(1).NumberFeeds < 1) return;
    // A feed of a name that a line standing for an ingredient mix bears would take its mix.
    if (const auto refusal = NewLineNameRefusal(*record, g::Feedbanks(1).Feeds(1).Name, false)) {
        ui::UI().MsgBox(refusal->Msg, ui::MsgExclamation, refusal->Title);
        return;
    }
    grid.SetRedraw(false);
    InsertTemplateFeedInSet(PassFBIndx(), position, Key());
    grid.SetRedraw(true);
    if (!Refresh()) return;
    ChoiceStaysAt(grid, position);
}

void CopyFeedForm::DeleteFeeds() {
    Grid& grid = vsgCopyFeed;
    DeleteSelectedIngredients(grid.Tag(), Key(), "");
    // The window may have gone with its record.
    if (!g::Forms.IsLoaded(this)) return;
    BroadcastRefresh(Key());
    if (!g::Forms.IsLoaded(this)) return;
    grid.AutoSize(grid.Col());
    ::BroadcastResize(winkey::kMain);
    grid.SetFocus();
}

// ---------------------------------------------------------------------------------------------------
// Selection, mouse, sorting, drops

void CopyFeedForm::PaintSelection() {
    // The rows are this window's, whichever window is active: while a record opens the ration or
    // tables window still is, and its shading would leave these rows unshaded.
    PaintSelectedRows(vsgCopyFeed, Key(), [this](const std::string& command) { PassCmd(command); });
}

void CopyFeedForm::SelChange() {
    vsgCopyFeed.SetMousePointer(PointerDefault);
    PaintSelection();
    FollowWithFeedWindow();
}

void CopyFeedForm::FollowWithFeedWindow() {
    if (g::MainPanes().ChildOnRight != winkey::kFeed) return;
    const int row = vsgCopyFeed.Row();
    const FeedBank* record = ShownRecord();
    if (!record || row < 1 || row > record->NumberFeeds) return;
    auto* feed = g::Forms.Find<FeedWindow>(winkey::kFeed);
    if (!feed) return;
    // The feed window keeps to the feed it shows as the list's rows move: what it shows now counts,
    // not the row last passed to it.
    if (feed->PassFBIndx() == PassFBIndx() && feed->PassFeedIndx() == row) return;
    if (!RowShowsItsFeed(vsgCopyFeed, row, *record)) {
        RefuseRowsChanged(Key());
        return;
    }
    FeedRowShown = static_cast<int16_t>(row);
    feed->SetPassFBIndx(PassFBIndx());
    feed->SetPassFeedIndx(FeedRowShown);
}

void CopyFeedForm::BeforeMouseDown(int button, int shift, bool& cancel) {
    if (button == MouseLeft && RowListMouseDown(vsgCopyFeed, shift, 0)) cancel = true;
}

void CopyFeedForm::MouseDown(int button, float x, float y) {
    if (button != MouseRight) return;
    Grid& grid = vsgCopyFeed;
    grid.SetFocus();
    const int row = grid.MouseRow(), col = grid.MouseCol();
    if (row < 1 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return;
    const CopyFeedSurroundings around = View ? View->Surroundings() : Around;
    ShowGridPopupMenu(grid, "Enable", around.GridLeft + static_cast<int>(std::lround(x)),
                      around.GridTop + static_cast<int>(std::lround(y)));
}

void CopyFeedForm::AfterSort() {
    FeedBank* record = ShownRecord();
    if (!record) return;
    const std::vector<int> positions = SortedFeedPositions(vsgCopyFeed, record->NumberFeeds);
    // Each sorted row must still show the feed at the place it came from; a row drawn before the
    // record changed would put another feed there.
    for (size_t i = 0; i < positions.size(); ++i)
        if (!RowShowsFeedAt(vsgCopyFeed, static_cast<int>(i) + 1, *record, positions[i])) {
            RefuseRowsChanged(Key());
            return;
        }
    ReorderFeedSet(PassFBIndx(), positions, Key());
    NumberFeedRows(vsgCopyFeed, record->NumberFeeds);
}

void CopyFeedForm::OLEDragDrop(int& effect) {
    Grid& grid = vsgCopyFeed;
    if (DropIngredients(grid, Key(), effect) != 1) return;
    if (!g::Forms.IsLoaded(this)) return;
    BroadcastRefresh(Key());
    ::BroadcastResize(winkey::kMain);
    grid.SetFocus();
}

// ---------------------------------------------------------------------------------------------------
// A mix: the total, the amounts, the closing check and the export

bool CopyFeedForm::LeaveTotalBox(const std::string& typed) {
    FeedBank* record = ShownRecord();
    if (!record || !IsMix()) return true;
    float total = 0;
    try {
        total = ParseSingle(typed);
    } catch (const RunTimeError& error) {
        Show(error.Number == errOverflow ? kCopyFeedMsgOverflow : kCopyFeedMsgNotANumber, ui::MsgExclamation);
        return false;
    }
    // No mix is made of less than nothing.
    if (total < 0) {
        Show(kCopyFeedMsgNegativeTotal, ui::MsgExclamation);
        return false;
    }
    const std::string before = TotalText;
    const std::string shown = FormatNumber(total, g::Prefs.FormatFeeds());
    // The box left as it was, or the total it shows typed again: no amount is worked back from the
    // shares, which the grid shows rounded, so every amount stays exactly as it is.
    if (shown == before) return true;
    TotalText = shown;
    if (!ScaleMixAmounts(ParseSingle(shown))) {
        TotalText = before;
        Show(kCopyFeedMsgOverflow, ui::MsgExclamation);
        return false;
    }
    KeepTypedShares();
    FeedSetEdited(PassFBIndx(), Key());
    ViewChanged();
    return true;
}

bool CopyFeedForm::ApplyMixAmounts(int first, int last) {
    FeedBank* record = ShownRecord();
    if (!record) return false;
    if (last == 0) last = record->NumberFeeds;
    float totalKg = 0;
    try {
        totalKg = MixTotalInKg(ParseSingle(TotalText), g::CurrentSession);
    } catch (const RunTimeError&) {
        return false;
    }
    std::vector<float> amounts;
    for (int r = first; r <= last && r <= record->NumberFeeds; ++r) {
        float share = 0;
        try {
            share = ParseSingle(vsgCopyFeed.TextMatrix(r, kShareCol));
        } catch (const RunTimeError&) {
            share = 0;
        }
        const float amount =
            MixAmountFromShare(share, totalKg, record->Values(r).DryMatter, g::CurrentSession);
        if (!std::isfinite(amount)) return false;
        amounts.push_back(amount);
    }
    for (size_t i = 0; i < amounts.size(); ++i)
        record->Values(first + static_cast<int>(i)).WeightFed = amounts[i];
    return true;
}

bool CopyFeedForm::ScaleMixAmounts(float typed) {
    FeedBank* record = ShownRecord();
    if (!record) return false;
    // Amounts changed elsewhere since the shares were worked out: the scale starts from them.
    const MixShareInputs now = ShareInputsOf(*record, g::CurrentSession);
    if (!base_ || (typed_ ? typed_->Inputs : base_->Inputs) != now)
        base_ = ShareBase{now, ComputeMixShares(*record, g::CurrentSession).Total, {}};
    // Nothing to scale: the amounts come from the shares.
    if (!(base_->Total > 0) || !std::isfinite(base_->Total)) return ApplyMixAmounts(1, 0);
    const float totalKg = MixTotalInKg(typed, g::CurrentSession);
    const std::vector<int32_t>& feeds = base_->Inputs.Feeds;
    std::vector<float> amounts;
    for (int r = 1; r <= record->NumberFeeds; ++r) {
        const int32_t feed = record->Feeds(r).Identity;
        const auto from = std::find(feeds.begin(), feeds.end(), feed);
        const auto& typedFeeds = base_->TypedFeeds;
        float amount = 0;
        if (from == feeds.end() ||
            std::find(typedFeeds.begin(), typedFeeds.end(), feed) != typedFeeds.end()) {
            float share = 0;
            try {
                share = ParseSingle(vsgCopyFeed.TextMatrix(r, kShareCol));
            } catch (const RunTimeError&) {
                share = 0;
            }
            amount = MixAmountFromShare(share, totalKg, record->Values(r).DryMatter, g::CurrentSession);
        } else {
            amount =
                ScaledMixAmount(base_->Inputs.Amounts[size_t(from - feeds.begin())], base_->Total, typed);
        }
        if (!std::isfinite(amount)) return false;
        amounts.push_back(amount);
    }
    for (size_t i = 0; i < amounts.size(); ++i)
        record->Values(1 + static_cast<int>(i)).WeightFed = amounts[i];
    return true;
}

MixCheck CopyFeedForm::CheckMixBeforeClose(int16_t index) {
    if (index < 1 || index > g::Feedbanks.UBound()) return MixCheck::StaysOpen;
    if (g::Feedbanks(index).NumberFeeds > 0) {
        const std::string pattern = g::Prefs.FormatFeeds();
        bool hundred = false;
        try {
            hundred = FormatNumber(ParseNumber(PercentText), pattern) == FormatNumber(100.0, pattern);
        } catch (const RunTimeError&) {
            hundred = false;
        }
        if (hundred) return MixCheck::MayClose;
        Show(kCopyFeedMsgNotHundred, ui::MsgCritical);
        return MixCheck::StaysOpen;
    }
    const MessageText& m = Messages(kCopyFeedMsgEmptyMix);
    if (ui::UI().MsgBox(m.Msg, ui::MsgOKCancel, m.Title) != ui::AnswerOK) return MixCheck::StaysOpen;
    // The grid lets go of the record first: RemoveFeedbank then leaves this window alone, and no
    // index of the removed record is used again.
    vsgCopyFeed.SetTag("");
    RemoveFeedbank(index);
    RebuildSaveMenus("mix");
    return MixCheck::Removed;
}

void CopyFeedForm::ExportMixToRation() {
    ExportDone = false;
    const int16_t index = PassFBIndx();
    const MixCheck check = CheckMixBeforeClose(index);
    if (check == MixCheck::Removed) {
        CloseSelf();
        return;
    }
    if (check != MixCheck::MayClose) return;
    ExportDone = true;
    MixExportQuestions ask;
    ask.AddOrReplace = [this] {
        const MessageText& m = Messages(kCopyFeedMsgAddOrReplace);
        const std::string letter = ui::UI().InputBox(m.Msg, m.Title, Texts.Fra3).substr(0, 1);
        if (!letter.empty() && EqualNoCase(letter, Texts.Fra2)) return SameNamedFeed::Add;
        if (!letter.empty() && EqualNoCase(letter, Texts.Fra3)) return SameNamedFeed::Replace;
        return SameNamedFeed::Keep;
    };
    // The same refusal as a paste into the full ration.
    ask.RationFull = [] { ApplyFeedCapacityRule(1, kMaxFeeds, true); };
    AddMixToRation(index, ask);
    CloseSelf();
}

// ---------------------------------------------------------------------------------------------------

void CopyFeedForm::Show(CopyFeedMessage message, int icon) {
    const MessageText& m = Messages(message);
    ui::UI().MsgBox(m.Msg, icon, m.Title);
}

std::string CopyFeedForm::StatusText() const {
    const Grid& grid = vsgCopyFeed;
    const int col = grid.Col();
    const TextList<LabelText> labels = DictionaryLabels(7);
    const int label = col - 1;
    if (label < 0 || label > labels.UBound()) return "";
    return labels(label).sbrmsg;
}
