#include "feeds/select_form.h"

#include "model/check_list_removal.h"
#include "model/feed_lists.h"
#include "model/window_broadcast.h"
#include "platform/date_time.h"
#include "platform/grid_kit.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/command_operations.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/window_registry.h"
#include "store/feed_library_records.h"
#include "store/feed_queries.h"

namespace {

// The design layout (twips): the window's height, the frame and the list inside it, the buttons.
constexpr int kWindowHeight = 3240;
const TwipsRect kFrame{120, 120, 3135, 3015};
const TwipsRect kGrid{120, 240, 2895, 2655};
constexpr int kButtonWidth = 1455, kButtonHeight = 420;
constexpr int kCheckAllTop = 720, kRemoveTop = 1200, kOkTop = 2160, kCancelTop = 2640;

CheckListRow Offered(const std::string& name, const char* type, int entry, bool ticked = false) {
    CheckListRow row;
    row.Name = name;
    row.Offered = row.Shown = true;
    row.Ticked = ticked;
    row.Type = type;
    row.Entry = entry;
    return row;
}

// A row whose record the job has dealt with: neither offered nor ticked any more.
void Settle(CheckListRow& row) {
    row.Offered = row.Shown = row.Ticked = false;
}

// Custom feedbanks or mixes taken out of the loaded library; a ticked one goes.
class RemoveMode : public CheckListMode {
public:
    explicit RemoveMode(std::string type) : type_(std::move(type)) {}
    int16_t TextsForm() const override { return SelectForm::kRemoveForm; }
    bool OkAtOnce() const override { return true; }

    std::vector<CheckListRow> Rows() const override {
        std::vector<CheckListRow> rows(g::Feedbanks.Count());
        for (int r = 0; r < g::Feedbanks.Count(); ++r) {
            const int entry = g::Feedbanks.LBound() + r;
            const FeedBank& bank = g::Feedbanks(entry);
            if (bank.FBType == type_ && bank.Custom == kYes)
                rows[r] = Offered(bank.Name, fbtype::kFeedbank, entry);
        }
        return rows;
    }

    void Apply(std::vector<CheckListRow*>& shown, const SelectForm& list) override {
        for (CheckListRow* row : shown) {
            if (!row->Ticked) continue;
            const FeedBank& bank = g::Feedbanks(row->Entry);
            // Kept: the row stays, unticked and no longer marked for removal.
            if (bank.Changed == kYes && bank.NumberFeeds > 0 && !OfferSave(row->Entry, list))
                row->Ticked = false;
            else
                row->Shown = false;
        }
    }

    void Finish(std::vector<CheckListRow>& rows) override {
        // From the last row up: removing an entry leaves the entries of the rows still to come.
        CommandOperations& ops = Operations();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (!row->Offered || !row->Ticked) continue;
            ops.RemoveFeedbank(static_cast<int16_t>(row->Entry));
            // Its entry now holds the record that moved up.
            Settle(*row);
        }
        RebuildSaveMenus("fdb");
    }

private:
    // The save offer of Feedbanks(entry): false when the entry is to stay after all.
    static bool OfferSave(int entry, const SelectForm& list) {
        const int answer = ui::UI().MsgBox(list.SavePrompt, ui::MsgYesNoCancel, list.SaveTitle);
        if (answer == ui::AnswerNo) return true;
        // Cancel, or a save that did not go through, keeps the record: removing it would lose the
        // changes the user has just been asked about. A box says which record stayed.
        if (answer == ui::AnswerYes &&
            Operations().SaveFeedbankOrMixAs(static_cast<int16_t>(entry)) == SaveAnswer::Saved) {
            g::Feedbanks(entry).Changed = kNo;
            g::Feedbanks(entry).LastModified = Now();
            return true;
        }
        ui::UI().MsgBox("\"" + g::Feedbanks(entry).Name + "\" " + list.KeptText, ui::MsgInformation,
                        list.SaveTitle);
        return false;
    }

    std::string type_;
};

// The custom mixes kept with the session being saved: a ticked one stays with it, or joins it as a
// copy; an unticked one of the session leaves it. The mixes the session holds start ticked, so that
// an OK at once saves the session with the mixes it had; the others start unticked.
class SaveMixesMode : public CheckListMode {
public:
    int16_t TextsForm() const override { return SelectForm::kSaveForm; }
    bool OkAtOnce() const override { return true; }

    std::vector<CheckListRow> Rows() const override {
        std::vector<CheckListRow> rows(g::Feedbanks.Count());
        for (int r = 0; r < g::Feedbanks.Count(); ++r) {
            const int entry = g::Feedbanks.LBound() + r;
            const FeedBank& bank = g::Feedbanks(entry);
            if (bank.FBType == fbtype::kMix && bank.Custom == kYes)
                rows[r] = Offered(bank.Name, fbtype::kFeedbank, entry, MixOfSession(bank));
        }
        return rows;
    }

    // Remove settles every row, ticked or not: OK then keeps the ticked ones.
    void Apply(std::vector<CheckListRow*>& shown, const SelectForm&) override {
        for (CheckListRow* row : shown) row->Shown = false;
    }

    void Finish(std::vector<CheckListRow>& rows) override {
        CommandOperations& ops = Operations();
        const int32_t rationID = g::RationBank.ID;
        // From the last row up; appended copies lie beyond the rows.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (!row->Offered) continue;
            const int entry = row->Entry;
            const bool ofSession = MixOfSession(g::Feedbanks(entry));
            if (row->Ticked && !ofSession) {
                // Settled before the copy is stored: a store error then leaves one copy, not two.
                Settle(*row);
                JoinCopyToSession(entry, rationID);
            } else if (!row->Ticked && ofSession) {
                FeedBank& mix = g::Feedbanks(entry);
                if (KeptOutsideSession(mix)) {
                    mix.ParentID = 0;
                    mix.Changed = kYes;
                } else {
                    ops.RemoveFeedbank(static_cast<int16_t>(entry));
                }
                Settle(*row);
            }
        }
        RebuildSaveMenus("fdb");
    }

private:
    // A record of its own, stored apart from the library's mix, with copies of its ingredient
    // mixes: sharing the original's ID would let storing or removing the copy take the original's
    // rows and ingredient mixes with it.
    static void JoinCopyToSession(int entry, int32_t rationID) {
        const int32_t originalID = g::Feedbanks(entry).ID;
        FeedBank copy = g::Feedbanks(entry);
        copy.ID = 0;
        copy.ParentID = rationID;
        const int slot = g::Feedbanks.Add(std::move(copy));
        FeedBank& joined = g::Feedbanks(slot);
        joined.FBIndex = static_cast<int16_t>(slot);
        TakeFeedsIn(joined);
        SaveFeedBank(joined);
        if (originalID == 0) return;
        const int lastMix = g::IngMixBanks.UBound();
        for (int m = g::IngMixBanks.LBound(); m <= lastMix; ++m) {
            if (g::IngMixBanks(m).ParentID != originalID) continue;
            FeedBank mix = g::IngMixBanks(m);
            mix.ID = 0;
            mix.ParentID = joined.ID;
            mix.FBIndex = static_cast<int16_t>(g::IngMixBanks.UBound() + 1);
            FeedBank& copied = g::IngMixBanks(g::IngMixBanks.Add(std::move(mix)));
            TakeFeedsIn(copied);
            SaveFeedBank(copied);
        }
    }
};

// The ingredient mixes of the ration (owner 0) or of Feedbanks(owner) kept with it as it is saved:
// they start ticked, and an unticked one goes, its owner's feed a plain feed from then on.
class SaveIngredientMixesMode : public CheckListMode {
public:
    explicit SaveIngredientMixesMode(int16_t owner) : owner_(owner) {}
    int16_t TextsForm() const override { return SelectForm::kSaveForm; }
    bool OkAtOnce() const override { return false; }

    std::vector<CheckListRow> Rows() const override {
        std::vector<CheckListRow> rows(g::IngMixBanks.Count());
        const int32_t owner = Owner().ID;
        for (int r = 0; r < g::IngMixBanks.Count(); ++r) {
            const int entry = g::IngMixBanks.LBound() + r;
            const FeedBank& mix = g::IngMixBanks(entry);
            if (mix.ParentID == owner) rows[r] = Offered(mix.Name, fbtype::kIngMix, entry, true);
        }
        return rows;
    }

    void Apply(std::vector<CheckListRow*>& shown, const SelectForm&) override {
        for (CheckListRow* row : shown) row->Shown = false;
    }

    void Finish(std::vector<CheckListRow>& rows) override {
        FeedBank& owner = Owner();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (!row->Offered || row->Ticked) continue;
            // The owner's feed that stood for the ingredient mix is a plain feed from now on.
            if (const int feed = FindFeedByName(owner, g::IngMixBanks(row->Entry).Name); feed != 0)
                owner.Feeds(feed).IsIngredientMix = kNo;
            Operations().RemoveIngredientMix(static_cast<int16_t>(row->Entry));
        }
    }

private:
    FeedBank& Owner() const { return owner_ != 0 ? g::Feedbanks(owner_) : g::RationBank; }
    int16_t owner_;
};

// The other places holding a feed of the edited feed's name: the ration, the ingredient mixes and
// the other custom feedbanks and mixes, each once, but none whose every feed of the name holds edits
// of its own still to be offered. A ticked one takes the edited feed's values, into each of its
// feeds of the name that does not wait, as Remove applies it; the list closes once none is left.
class EditMode : public CheckListMode {
public:
    explicit EditMode(const CheckListRequest& request) : request_(request) {}
    int16_t TextsForm() const override { return SelectForm::kEditForm; }
    bool OkAtOnce() const override { return false; }
    bool DoneWhenEmpty() const override { return true; }

    std::vector<CheckListRow> Rows() const override {
        const int mixes = g::IngMixBanks.Count();
        std::vector<CheckListRow> rows(g::Feedbanks.Count() + 1 + mixes);
        const bool fromRation = request_.FBType == fbtype::kRation;
        const auto offer = [&](int row, const FeedBank& record, const char* type, int entry) {
            const std::vector<int> feeds = FeedsOffered(record);
            if (feeds.empty()) return;
            rows[row] = Offered(record.Name, type, entry);
            rows[row].Feed = feeds.front();
        };
        if (!fromRation) offer(0, g::RationBank, fbtype::kRation, 0);
        for (int m = 1; m <= mixes; ++m) {
            const int entry = g::IngMixBanks.LBound() + m - 1;
            offer(m, g::IngMixBanks(entry), fbtype::kIngMix, entry);
        }
        for (int i = 1; i <= g::Feedbanks.Count(); ++i) {
            const int entry = g::Feedbanks.LBound() + i - 1;
            const FeedBank& bank = g::Feedbanks(entry);
            const bool editedRecord = !fromRation && entry == request_.FBIndex;
            if (bank.Custom != kYes || editedRecord) continue;
            offer(mixes + i, bank, fbtype::kFeedbank, entry);
        }
        return rows;
    }

    void Apply(std::vector<CheckListRow*>& shown, const SelectForm&) override {
        // The values as they are before this Remove, for every row it applies.
        const FeedValues source = request_.FBType == fbtype::kRation
                                      ? g::RationBank.Values(request_.FeedIndex)
                                      : g::Feedbanks(request_.FBIndex).Values(request_.FeedIndex);
        for (CheckListRow* row : shown) {
            if (!row->Ticked) continue;
            const FeedBank& record = row->Type == fbtype::kRation   ? g::RationBank
                                     : row->Type == fbtype::kIngMix ? g::IngMixBanks(row->Entry)
                                                                    : g::Feedbanks(row->Entry);
            for (const int feed : FeedsOffered(record))
                CopyFeedValuesToTarget(row->Type, row->Entry, feed, source);
            row->Shown = false;
        }
    }

    void Finish(std::vector<CheckListRow>&) override {}

private:
    // The record's feeds a tick reaches, as the spread of an edit reaches them: every feed of the
    // name (matched as the stored feeds are, every blank removed, any case), each once, but none
    // whose own edits are still to be offered, which keeps them for its own offer.
    std::vector<int> FeedsOffered(const FeedBank& record) const {
        std::vector<int> feeds = FeedsOfName(record, request_.FeedName);
        std::erase_if(feeds, [&record](int feed) { return FeedEditsWaiting(record, feed); });
        return feeds;
    }

    CheckListRequest request_;
};

std::unique_ptr<CheckListMode> ModeFor(const CheckListRequest& request) {
    switch (request.Job) {
        case CheckListJob::Remove:
            return std::make_unique<RemoveMode>(request.FBType);
        case CheckListJob::Save:
            if (request.FBType == fbtype::kIngMix)
                return std::make_unique<SaveIngredientMixesMode>(request.FBIndex);
            return std::make_unique<SaveMixesMode>();
        case CheckListJob::Edit:
            return std::make_unique<EditMode>(request);
    }
    return nullptr;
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
        if (row != clickedRow_ || vsgSelect.Col() != 0 || row < 0 || row >= static_cast<int>(rows_.size()))
            return;
        rows_[row].Ticked = !rows_[row].Ticked;
        ShowRow(row);
        ToggleSelectRow(row);
    };
}

SelectForm::~SelectForm() = default;

void SelectForm::PassCmd(const std::string& word) {
    if (word != "resize") return;
    Arrange();
    ViewChanged();
}

void SelectForm::Load() {
    mode_ = ModeFor(request_);
    LoadSelectTexts();
    FillSelectGrid();
    Arrange();
    ViewChanged();
}

bool SelectForm::NothingToShow() const {
    return mode_ && mode_->DoneWhenEmpty() && !AnyShownRow(true) && !AnyShownRow(false);
}

// ---------------------------------------------------------------------------------------------------
// Texts, rows and layout

void SelectForm::LoadSelectTexts() {
    Texts = DictionaryForm(mode_->TextsForm());
    caption_ = Texts.Caption;
    const std::string& fbType = request_.FBType;
    const std::string type = fbType == fbtype::kFeedbank ? Texts.Type1
                             : fbType == fbtype::kMix    ? Texts.Type2
                             : fbType == fbtype::kIngMix ? Texts.Type3
                                                         : "";
    if (!request_.FeedName.empty())
        caption_ += " " + request_.FeedName;
    else if (!type.empty())
        caption_ += " " + type;
    CheckAllText = Texts.Fra0;
    ClearText = Texts.Grd1;
    CheckAllCaption = CheckAllText;
    const TextList<MessageText> messages = DictionaryMessages({kRemoveForm});
    SavePrompt = messages(0).Msg;
    SaveTitle = messages(0).Title;
    KeptText = messages.UBound() >= 1 ? messages(1).Msg : "";
    InitGrid(vsgSelect);
    ButtonFont = g::Prefs.FontName();
}

void SelectForm::ShowRow(int row) {
    const CheckListRow& at = rows_[row];
    vsgSelect.SetCellChecked(row, 0, row, 0, at.Ticked ? CheckChecked : CheckUnchecked);
    vsgSelect.SetRowHidden(row, !at.Shown);
}

void SelectForm::FillSelectGrid() {
    Grid& grid = vsgSelect;
    rows_ = mode_->Rows();
    grid.SetCols(1);
    grid.SetRows(static_cast<int>(rows_.size()));
    for (int r = 0; r < grid.Rows(); ++r) {
        grid.SetTextMatrix(r, 0, rows_[r].Name);
        ShowRow(r);
    }
    CheckAllEnabled = true;
    RemoveEnabled = AnyShownRow(true);
    OkEnabled = mode_->OkAtOnce() && grid.Rows() > 0;
    if (RemoveEnabled) CheckAllCaption = ClearText;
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

bool SelectForm::AnyShownRow(bool ticked) const {
    for (const CheckListRow& row : rows_)
        if (row.Shown && row.Ticked == ticked) return true;
    return false;
}

void SelectForm::ToggleSelectRow(int row) {
    if (!RowChecked(row)) {
        RemoveEnabled = false;
        OkEnabled = true;
        if (AnyShownRow(true)) {
            RemoveEnabled = true;
            OkEnabled = false;
            CheckAllCaption = ClearText;
        }
    } else {
        RemoveEnabled = true;
        OkEnabled = false;
        if (AnyShownRow(false)) CheckAllCaption = CheckAllText;
    }
    ViewChanged();
}

void SelectForm::CheckAllClick() {
    const bool checking = CheckAllCaption == CheckAllText;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        if (!rows_[r].Shown || rows_[r].Ticked == checking) continue;
        rows_[r].Ticked = checking;
        ShowRow(r);
    }
    CheckAllCaption = checking ? ClearText : CheckAllText;
    RemoveEnabled = checking;
    OkEnabled = !checking;
    ViewChanged();
}

void SelectForm::RemoveClick() {
    std::vector<CheckListRow*> shown;
    for (CheckListRow& row : rows_)
        if (row.Shown) shown.push_back(&row);
    mode_->Apply(shown, *this);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) ShowRow(r);
    const bool anyShown = AnyShownRow(true) || AnyShownRow(false);
    if (mode_->DoneWhenEmpty() && !anyShown) {
        OkClick();
        return;
    }
    CheckAllEnabled = anyShown;
    RemoveEnabled = false;
    OkEnabled = true;
    ViewChanged();
}

void SelectForm::OkClick() {
    try {
        mode_->Finish(rows_);
    } catch (...) {
        // The window stays for another OK: it shows only the rows still to be done.
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) ShowRow(r);
        ViewChanged();
        throw;
    }
    BroadcastRefresh(winkey::kMain);
    SetAnswer(DialogAnswer::OK);
    Close();
}

void SelectForm::CancelClick() {
    Close();
}

void SelectForm::Close() {
    g::Forms.Unload(*this);
}
