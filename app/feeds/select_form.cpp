#include "feeds/select_form.h"

#include "model/feed_lists.h"
#include "model/records/globals.h"
#include "model/window_broadcast.h"
#include "platform/date_time.h"
#include "platform/grid_kit.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "shell/command_operations.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"
#include "store/feed_queries.h"

namespace {

constexpr const char* kKeep = "SA";
constexpr const char* kDrop = "RE";
constexpr int kCodeCol = 1;
constexpr int kFeedCol = 2;

// The design layout (twips): the window's height, the frame and the list inside it, the buttons.
constexpr int kWindowHeight = 3240;
const TwipsRect kFrame{120, 120, 3135, 3015};
const TwipsRect kGrid{120, 240, 2895, 2655};
constexpr int kButtonWidth = 1455, kButtonHeight = 420;
constexpr int kCheckAllTop = 720, kRemoveTop = 1200, kOkTop = 2160, kCancelTop = 2640;

// The number after a row code's two letters.
int CodeIndex(const std::string& code) {
    return code.size() > 2 ? std::stoi(code.substr(2)) : 0;
}

}  // namespace

SelectForm::SelectForm() {
    Grid& grid = vsgSelect;
    // No cell is ever edited: a press on a tick box is remembered, and the click flips it.
    grid.BeforeEdit = [this](int row, int, bool& cancel) {
        cancel = true;
        clickedRow_ = row;
    };
    grid.Click = [this] {
        const int row = vsgSelect.Row();
        if (row != clickedRow_ || vsgSelect.Col() != 0 || row < 0 || row >= vsgSelect.Rows()) return;
        vsgSelect.SetCellChecked(row, 0, row, 0, RowChecked(row) ? CheckUnchecked : CheckChecked);
        ToggleSelectRow(row);
    };
}

void SelectForm::PassCmd(const std::string& word) {
    if (word != "resize") return;
    Arrange();
    ViewChanged();
}

void SelectForm::PassViewKey(const std::string& fbType, int16_t fbIndex, const std::string& feedName,
                             int16_t feedIndex, const std::string& mode) {
    fbType_ = fbType;
    fbIndex_ = fbIndex;
    fdName_ = feedName;
    fdIndex_ = feedIndex;
    mode_ = mode;
}

void SelectForm::Show() {
    try {
        LoadSelectTexts();
        FillSelectGrid();
        Arrange();
    } catch (...) {
        // A window that never showed must not stay loaded: it would count as an open dialog.
        g::Forms.Unload(*this);
        throw;
    }
    ViewChanged();
    // Modal: when this returns the window has closed, and this form may be gone.
    g::Forms.Show(*this, true);
}

// ---------------------------------------------------------------------------------------------------
// Texts, rows and layout

void SelectForm::LoadSelectTexts() {
    const int16_t form = mode_ == "REMOVE" ? kRemoveForm : mode_ == "SAVE" ? kSaveForm : kEditForm;
    Texts = DictionaryForm(form);
    caption_ = Texts.Caption;
    const std::string type = fbType_ == fbtype::kFeedbank ? Texts.Type1
                             : fbType_ == fbtype::kMix    ? Texts.Type2
                             : fbType_ == fbtype::kIngMix ? Texts.Type3
                                                          : "";
    if (!fdName_.empty())
        caption_ += " " + fdName_;
    else if (!type.empty())
        caption_ += " " + type;
    CheckAllText = Texts.Fra0;
    ClearText = Texts.Grd1;
    CheckAllCaption = CheckAllText;
    const TextList<MessageText> messages = DictionaryMessages({kRemoveForm});
    SavePrompt = messages(0).Msg;
    SaveTitle = messages(0).Title;

    Grid& grid = vsgSelect;
    InitGrid(grid);
    if (!fdName_.empty()) {
        grid.SetCols(3);
        grid.SetColHidden(kFeedCol, true);
        grid.SetRows(g::Feedbanks.Count() + 1 + g::IngMixBanks.Count());
    } else {
        grid.SetCols(2);
        grid.SetRows(fbType_ == fbtype::kIngMix ? g::IngMixBanks.Count() : g::Feedbanks.Count());
    }
    grid.SetColHidden(kCodeCol, true);
    if (grid.Rows() > 0) grid.SetCellChecked(0, 0, grid.Rows() - 1, 0, CheckUnchecked);
    ButtonFont = g::Prefs.FontName();
}

void SelectForm::OfferRow(int row, const std::string& name, const std::string& code, bool checked) {
    vsgSelect.SetTextMatrix(row, 0, name);
    vsgSelect.SetTextMatrix(row, kCodeCol, code);
    vsgSelect.SetCellChecked(row, 0, row, 0, checked ? CheckChecked : CheckUnchecked);
    vsgSelect.SetRowHidden(row, false);
}

void SelectForm::FillSelectGrid() {
    Grid& grid = vsgSelect;
    OkEnabled = RemoveEnabled = false;
    CheckAllEnabled = true;
    for (int r = 0; r < grid.Rows(); ++r) grid.SetRowHidden(r, true);
    if (IsEdit()) {
        FillEditRows();
        return;
    }
    if (fbType_ == fbtype::kIngMix) {
        const int32_t owner = fbIndex_ != 0 ? g::Feedbanks(fbIndex_).ID : g::RationBank.ID;
        for (int r = 0; r < grid.Rows(); ++r) {
            const FeedBank& mix = g::IngMixBanks(g::IngMixBanks.LBound() + r);
            if (mix.ParentID != owner) continue;
            OfferRow(r, mix.Name, kKeep, true);
            RemoveEnabled = true;
            CheckAllCaption = ClearText;
        }
        return;
    }
    // REMOVE lists the custom records of its type; SAVE the custom mixes.
    const std::string type = mode_ == "SAVE" ? fbtype::kMix : fbType_;
    for (int r = 0; r < grid.Rows(); ++r) {
        const FeedBank& bank = g::Feedbanks(g::Feedbanks.LBound() + r);
        if (bank.FBType == type && bank.Custom == kYes) OfferRow(r, bank.Name, mode_ == "SAVE" ? kDrop : kKeep, false);
    }
    OkEnabled = grid.Rows() > 0;
}

void SelectForm::FillEditRows() {
    Grid& grid = vsgSelect;
    const auto offer = [&](int row, const FeedBank& record, const std::string& code) {
        const int feed = FindFeedByName(record, fdName_);
        if (feed == 0) return;
        OfferRow(row, record.Name, code, false);
        grid.SetTextMatrix(row, kFeedCol, std::to_string(feed));
    };
    if (fbType_ != fbtype::kRation) offer(0, g::RationBank, "RA0");
    const int mixes = g::IngMixBanks.Count();
    for (int m = 1; m <= mixes; ++m) {
        const int entry = g::IngMixBanks.LBound() + m - 1;
        offer(m, g::IngMixBanks(entry), "IM" + std::to_string(entry));
    }
    for (int i = 1; i <= g::Feedbanks.Count(); ++i) {
        const int entry = g::Feedbanks.LBound() + i - 1;
        const FeedBank& bank = g::Feedbanks(entry);
        const bool editedRecord = fbType_ != fbtype::kRation && entry == fbIndex_;
        if (bank.Custom != kYes || editedRecord) continue;
        offer(mixes + i, bank, "FB" + std::to_string(entry));
    }
}

void SelectForm::Arrange() {
    Grid& grid = vsgSelect;
    // Column 0 at least as wide as the frame's caption: measured in cell (0, 0), then put back.
    const bool noRows = grid.Rows() == 0;
    if (noRows) grid.SetRows(1);
    const std::string kept = grid.TextMatrix(0, 0);
    const bool hidden = grid.RowHidden(0);
    grid.SetTextMatrix(0, 0, Texts.Grd0);
    grid.SetRowHidden(0, false);
    AutoSizeGrid(grid);
    grid.SetTextMatrix(0, 0, kept);
    grid.SetRowHidden(0, hidden);
    if (noRows) grid.SetRows(0);

    SelectLayout& at = Placed;
    at.Grid = kGrid;
    at.Grid.Width = static_cast<int>(g::VScrollWidth) + grid.ColWidth(0) + 50;
    at.Frame = kFrame;
    at.Frame.Width = at.Grid.Width + 2 * kFrame.Left;
    const int left = 2 * kFrame.Left + at.Frame.Width;
    at.CheckAll = {left, kCheckAllTop, kButtonWidth, kButtonHeight};
    at.Remove = {left, kRemoveTop, kButtonWidth, kButtonHeight};
    at.OK = {left, kOkTop, kButtonWidth, kButtonHeight};
    at.Cancel = {left, kCancelTop, kButtonWidth, kButtonHeight};
    const int toolbar = View ? View->ToolbarHeight() : ToolbarAround;
    at.Window = {50, 3 * toolbar, at.Remove.Right() + 2 * kFrame.Left, kWindowHeight};
}

// ---------------------------------------------------------------------------------------------------
// Ticking rows and the buttons

bool SelectForm::AnyShownRow(int state) const {
    for (int r = 0; r < vsgSelect.Rows(); ++r)
        if (!vsgSelect.RowHidden(r) && vsgSelect.CellChecked(r, 0) == state) return true;
    return false;
}

void SelectForm::ToggleSelectRow(int row) {
    const std::string now = RowCode(row);
    if (now == kKeep)
        vsgSelect.SetTextMatrix(row, kCodeCol, kDrop);
    else if (now == kDrop)
        vsgSelect.SetTextMatrix(row, kCodeCol, kKeep);
    if (!RowChecked(row)) {
        RemoveEnabled = false;
        OkEnabled = true;
        if (AnyShownRow(CheckChecked)) {
            RemoveEnabled = true;
            OkEnabled = false;
            CheckAllCaption = ClearText;
        }
    } else {
        RemoveEnabled = true;
        OkEnabled = false;
        if (AnyShownRow(CheckUnchecked)) CheckAllCaption = CheckAllText;
    }
    ViewChanged();
}

void SelectForm::CheckAllClick() {
    Grid& grid = vsgSelect;
    const bool checking = CheckAllCaption == CheckAllText;
    const int from = checking ? CheckUnchecked : CheckChecked;
    // Ticked rows keep with SAVE and go with REMOVE; the codes of EDIT stay as they are.
    const std::string code = checking ? mode_.substr(0, 2) : mode_ == "SAVE" ? kDrop : kKeep;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (grid.RowHidden(r) || grid.CellChecked(r, 0) != from) continue;
        grid.SetCellChecked(r, 0, r, 0, checking ? CheckChecked : CheckUnchecked);
        if (!IsEdit()) grid.SetTextMatrix(r, kCodeCol, code);
    }
    CheckAllCaption = checking ? ClearText : CheckAllText;
    RemoveEnabled = checking;
    OkEnabled = !checking;
    ViewChanged();
}

bool SelectForm::OfferSaveBeforeRemove(int entry) {
    const int answer = ui::UI().MsgBox(SavePrompt, ui::MsgYesNoCancel, SaveTitle);
    if (answer == ui::AnswerNo) return true;
    // Cancel, or a save that did not go through, keeps the record: removing it would lose the
    // changes the user has just been asked about.
    if (answer != ui::AnswerYes) return false;
    if (Operations().SaveFeedbankOrMixAs(static_cast<int16_t>(entry)) != SaveAnswer::Saved) return false;
    g::Feedbanks(entry).Changed = kNo;
    g::Feedbanks(entry).LastModified = Now();
    return true;
}

void SelectForm::RemoveClick() {
    Grid& grid = vsgSelect;
    FeedValues source{};
    if (IsEdit())
        source = fbType_ == fbtype::kRation ? g::RationBank.Values(fdIndex_) : g::Feedbanks(fbIndex_).Values(fdIndex_);
    for (int r = 0; r < grid.Rows(); ++r) {
        if (grid.RowHidden(r)) continue;
        if (!RowChecked(r)) {
            if (mode_ == "SAVE") grid.SetRowHidden(r, true);
            continue;
        }
        if (IsEdit()) {
            const std::string code = RowCode(r);
            CopyFeedValuesToTarget(code.substr(0, 2), CodeIndex(code), std::stoi(grid.TextMatrix(r, kFeedCol)),
                                   source);
        } else if (mode_ == "REMOVE") {
            const int entry = g::Feedbanks.LBound() + r;
            const FeedBank& bank = g::Feedbanks(entry);
            if (bank.Changed == kYes && bank.NumberFeeds > 0 && !OfferSaveBeforeRemove(entry)) {
                // Kept: the row stays, unticked and no longer marked for removal.
                grid.SetCellChecked(r, 0, r, 0, CheckUnchecked);
                grid.SetTextMatrix(r, kCodeCol, kKeep);
                continue;
            }
        }
        grid.SetRowHidden(r, true);
    }
    const bool anyShown = AnyShownRow(CheckChecked) || AnyShownRow(CheckUnchecked);
    if (IsEdit() && !anyShown) {
        OkClick();
        return;
    }
    CheckAllEnabled = anyShown;
    RemoveEnabled = false;
    OkEnabled = true;
    ViewChanged();
}

void SelectForm::OkClick() {
    Grid& grid = vsgSelect;
    CommandOperations& ops = Operations();
    // From the last row up: removing an entry leaves the entries of the rows still to come where
    // they are, and appended copies lie beyond the rows.
    if (mode_ == "REMOVE") {
        for (int r = grid.Rows() - 1; r >= 0; --r)
            if (RowCode(r) == kDrop) ops.RemoveFeedbank(static_cast<int16_t>(g::Feedbanks.LBound() + r));
        RebuildSaveMenus("fdb");
    } else if (mode_ == "SAVE" && fbType_ == fbtype::kMix) {
        const int32_t rationID = g::RationBank.ID;
        for (int r = grid.Rows() - 1; r >= 0; --r) {
            const int entry = g::Feedbanks.LBound() + r;
            // A session not stored yet has a ration of ID 0, and its new mixes a ParentID of 0.
            const bool ofSession = g::Feedbanks(entry).ParentID == rationID;
            if (RowCode(r) == kKeep && !ofSession) {
                FeedBank copy = g::Feedbanks(entry);
                copy.ParentID = rationID;
                const int slot = g::Feedbanks.Add(std::move(copy));
                g::Feedbanks(slot).FBIndex = static_cast<int16_t>(slot);
            } else if (RowCode(r) == kDrop && ofSession) {
                FeedBank& mix = g::Feedbanks(entry);
                // A mix with changes not yet in any file stays loaded outside the session, where
                // the exit still asks about it; dropping it would lose them unasked.
                if (mix.Changed == kYes && mix.NumberFeeds > 0)
                    mix.ParentID = 0;
                else
                    ops.RemoveFeedbank(static_cast<int16_t>(entry));
            }
        }
        RebuildSaveMenus("fdb");
    } else if (mode_ == "SAVE" && fbType_ == fbtype::kIngMix) {
        FeedBank& owner = fbIndex_ != 0 ? g::Feedbanks(fbIndex_) : g::RationBank;
        for (int r = grid.Rows() - 1; r >= 0; --r) {
            if (RowCode(r) != kDrop) continue;
            const int entry = g::IngMixBanks.LBound() + r;
            // The owner's feed that stood for the ingredient mix is a plain feed from now on.
            if (const int feed = FindFeedByName(owner, g::IngMixBanks(entry).Name); feed != 0)
                owner.Feeds(feed).IsIngredientMix = kNo;
            ops.RemoveIngredientMix(static_cast<int16_t>(entry));
        }
    }
    BroadcastRefresh(winkey::kMain);
    Close();
}

void SelectForm::CancelClick() {
    g::MainPanes().CancelForm = "cancelselect";
    Close();
}

void SelectForm::Close() {
    g::Forms.Unload(*this);
}
