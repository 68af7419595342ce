#include "dialogs/make_mix_view.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "dialogs/dialog_form.h"
#include "documents/document_files.h"
#include "model/check_list_removal.h"
#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/ingredient_mix_upkeep.h"
#include "model/ration_amounts.h"
#include "model/ration_changes.h"
#include "platform/colors.h"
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
#include "shell/menu_state.h"
#include "store/feed_library_records.h"

namespace {

constexpr int kGrid = 0;
constexpr int kColumns = kMakeMixColumns + 1;
// The blank row and the total row below the ingredients.
constexpr int kRowsBelow = 2;
constexpr const char* kEmptyCell = "     ";
constexpr const char* kPercentFormat = "0.00";
constexpr const char* kNameInUse = "This Mix name is already in use.";

// Messages of the view in the dialog's list.
constexpr int kNotANumber = 0;
constexpr int kTooLarge = 1;

// A cell's value as the grid shows it, held as a single; a number beyond a single's range (an
// amount only kilograms hold, shown in pounds) reads as an infinity, never as 0.
float ReadShown(const std::string& text) {
    return IsNumeric(text) ? ToSingle(ParseNumber(text)) : 0.0f;
}

// An amount of the amount tab as its cell shows it (pattern "": the general form): formatted as the
// single it is read back as, or whole where no single holds it, so that it shows as a number.
std::string AmountText(double amount, const std::string& pattern) {
    const float single = ToSingle(amount);
    if (std::isfinite(single)) return pattern.empty() ? FormatGeneral(single) : FormatNumber(single, pattern);
    return pattern.empty() ? FormatGeneral(amount) : FormatNumber(amount, pattern);
}

// A line's amount in the session's units and basis, as the ration shows it; worked out in double
// precision where that is beyond a single.
double ShownAmount(const FeedValues& line) {
    const float shown = ShownRationAmount(line.WeightFed, line.DryMatter, g::CurrentSession);
    if (std::isfinite(shown)) return shown;
    double amount = line.WeightFed;
    if (g::CurrentSession.Metric != kYes) amount *= kKgToLb;
    if (g::CurrentSession.AsFed != kYes) amount = amount * line.DryMatter / 100;
    return amount;
}

}  // namespace

MakeMixView::MakeMixView(DialogForm& form) : DialogView(form) {}

MakeMixView::~MakeMixView() {
    // The drag handlers reach the window's grid, which outlives the view.
    Grid& grid = form_.vsgDialog[kGrid];
    grid.OLEStartDrag = nullptr;
    grid.OLEDragDrop = nullptr;
}

std::string MakeMixView::DefaultName(int column) const {
    return form_.DialogLabels(2) + std::to_string(column);
}

int16_t MakeMixView::IndexOf(int column) const {
    if (column < 1 || column > kMakeMixColumns) return 0;
    const int32_t id = ids_[size_t(column - 1)];
    if (id == 0) return 0;
    for (int i = 1; i <= g::Feedbanks.UBound(); ++i)
        if (g::Feedbanks(i).ID == id) return static_cast<int16_t>(i);
    return 0;
}

FeedBank* MakeMixView::MixOf(int column) const {
    const int16_t index = IndexOf(column);
    return index > 0 ? &g::Feedbanks(index) : nullptr;
}

std::vector<int16_t> MakeMixView::MixIndexes() const {
    std::vector<int16_t> indexes;
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        const int16_t index = IndexOf(c);
        if (index == 0) return {};
        indexes.push_back(index);
    }
    return indexes;
}

int MakeMixView::Ingredients() const {
    return std::max(0, form_.vsgDialog[kGrid].Rows() - 1 - kRowsBelow);
}

bool MakeMixView::Percent() const {
    return form_.PassTabKey() != "amount";
}

float MakeMixView::Shown(int row, int col) const {
    const Grid& grid = form_.vsgDialog[kGrid];
    if (row < 0 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) return 0;
    return ReadShown(grid.TextMatrix(row, col));
}

MixRow MakeMixView::ShownRow(int row) const {
    MixRow values{};
    for (int c = 1; c <= kMakeMixColumns; ++c) values[size_t(c - 1)] = Shown(row, c);
    return values;
}

// ----- Building and drawing ----------------------------------------------------------------------------

void MakeMixView::Build() {
    Grid& grid = form_.vsgDialog[kGrid];
    amountFormat_ = g::Prefs.FormatFeeds();
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        try {
            // CreateMakeMixRecord: one empty mix, stored, so that it has its identity.
            const int16_t k = AddFeedbankRecord(DefaultName(c), fbtype::kMix);
            g::Feedbanks(k).ResizeFeeds(0);
            ids_[size_t(c - 1)] = g::Feedbanks(k).ID;
        } catch (const RunTimeError& error) {
            // The mix that could not be stored goes again, and so do those made before it: the
            // view then has no mixes, and pastes into it are refused.
            const int last = g::Feedbanks.UBound();
            if (last >= 1 && g::Feedbanks(last).ID == 0) {
                if (last - 1 < g::Feedbanks.LBound())
                    g::Feedbanks.Clear();
                else
                    g::Feedbanks.ReDimPreserve(last - 1);
            }
            RemoveMixes();
            ui::UI().MsgBox(error.Text(), ui::MsgCritical, form_.DialogLabels(0));
            break;
        }
    }

    grid.SetCols(kColumns);
    grid.SetRows(1 + kRowsBelow);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetFrozenRows(1);
    grid.SetSelectionMode(SelectionListBox);
    grid.SetEditable(EditableKbdMouse);
    grid.SetTextMatrix(0, 0, form_.DialogLabels(1));
    grid.SetCellData(0, 0, form_.DialogHints(1));
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        grid.SetTextMatrix(0, c, DefaultName(c));
        grid.SetCellData(0, c, form_.DialogHints(2));
    }
    grid.SetCellFontBold(0, 0, 0, kMakeMixColumns, true);
    grid.SetCellBorder(0, 0, 0, kMakeMixColumns, ColorBlack, -1, -1, -1, 1, -1, -1);
    grid.SetTag(std::to_string(IndexOf(1)));
    InstallIngredientDragHandlers(grid, winkey::kDialog, [&form = form_](int16_t result) {
        if (result == 1) form.MarkChanged();
    });
    Redraw();
    form_.SetCaption("Make Mixes");
    AutoSizeGrid(grid);
    form_.LayOutAgain();
    grid.Select(1, 0);
}

void MakeMixView::Update() {
    form_.MarkChanged();
    Redraw();
}

void MakeMixView::Redraw() {
    Grid& grid = form_.vsgDialog[kGrid];
    // The names' row never moves.
    editorMoved_ = grid.IsEditing() && grid.EditRow() != 0 && editLine_.MoveEditor(grid, MixOf(1));
    const FeedBank* first = MixOf(1);
    const int n = first ? first->NumberFeeds : 0;
    grid.SetRows(n + 1 + kRowsBelow);
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        const FeedBank* mix = MixOf(c);
        if (!mix) continue;
        grid.SetTextMatrix(0, c, mix->Name);
        for (int j = 1; j <= n; ++j) {
            if (c == 1) grid.SetTextMatrix(j, 0, mix->Feeds(j).Name);
            grid.SetTextMatrix(j, c, j <= mix->NumberFeeds ? FormatGeneral(mix->Feeds(j).Percent) : "0");
        }
    }
    for (int r = n + 1; r < grid.Rows(); ++r)
        for (int c = 0; c < kColumns; ++c) grid.SetTextMatrix(r, c, kEmptyCell);
    // A row whose shares do not make 100 gives the first mix what is missing: a new ingredient
    // arrives with 0 in every mix.
    FeedBank* firstMix = MixOf(1);
    for (int j = 1; firstMix && j <= n; ++j) {
        const MixRow row = ShownRow(j);
        const float s = row[0] + row[1] + row[2] + row[3];
        if (s != 100) {
            firstMix->Feeds(j).Percent = row[0] + 100 - s;
            grid.SetTextMatrix(j, 1, FormatGeneral(firstMix->Feeds(j).Percent));
        }
    }
    grid.SetCellFontSize(0, 0, grid.Rows() - 1, kMakeMixColumns, static_cast<float>(g::Prefs.FontSize()));
    ApplyCellFontStyle(winkey::kDialog, grid, 1, 0, grid.Rows() - 1, kMakeMixColumns);
    grid.SetTag(std::to_string(IndexOf(1)));
}

bool MakeMixView::TabChanged(const std::string&) {
    Grid& grid = form_.vsgDialog[kGrid];
    const int n = Ingredients();
    const int total = grid.Rows() - 1;
    const bool percent = Percent();
    grid.SetRowHidden(-1, false);
    if (percent) {
        grid.SetRowHidden(total, true);
    } else {
        grid.SetTextMatrix(total, 0, form_.Texts.Fra0);
    }
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        const FeedBank* mix = MixOf(c);
        if (!mix) continue;
        for (int j = 1; j <= n && j <= mix->NumberFeeds; ++j) {
            const float share = mix->Feeds(j).Percent;
            if (percent) {
                grid.SetTextMatrix(j, c, FormatNumber(share, kPercentFormat));
                continue;
            }
            // In double precision: an amount a single holds may not hold it times its share.
            grid.SetTextMatrix(j, c, AmountText(ShownAmount(mix->Values(j)) * share / 100, amountFormat_));
        }
    }
    if (!percent) ShowTotals();
    // A share or amount typed for an ingredient that moved goes to it, as its Enter would take it.
    if (std::exchange(editorMoved_, false) && grid.IsEditing()) grid.CommitEdit();
    AutoSizeGrid(grid);
    form_.LayOutAgain();
    grid.Select(0, 1);
    return true;
}

void MakeMixView::ShowTotals() {
    Grid& grid = form_.vsgDialog[kGrid];
    const int total = grid.Rows() - 1;
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        double sum = 0;
        for (int j = 1; j <= Ingredients(); ++j) {
            const std::string& text = grid.TextMatrix(j, c);
            if (IsNumeric(text)) sum += ParseNumber(text);
        }
        grid.SetTextMatrix(total, c, AmountText(sum, amountFormat_));
    }
}

// ----- Editing -----------------------------------------------------------------------------------------

void MakeMixView::BeforeEdit(int row, int col, bool& cancel) {
    const Grid& grid = form_.vsgDialog[kGrid];
    if (col < 1 || row > Ingredients() || grid.IsReadOnly(row, col)) {
        cancel = true;
        return;
    }
    if (FeedBank* first = MixOf(1))
        editLine_.FollowAt(*first, row);
    else
        editLine_.Forget();
}

void MakeMixView::ValidateEdit(int index, int row, int col, bool& cancel) {
    if (index != kGrid) return;
    try {
        if (row == 0 && col >= 1)
            ValidateName(col, cancel);
        else if (row >= 1 && row <= Ingredients() && col >= 1)
            ValidateShare(row, col, cancel);
    } catch (const RunTimeError& error) {
        form_.ShowMessage(error.Number == errOverflow ? kTooLarge : kNotANumber, ui::MsgExclamation);
        cancel = true;
    }
}

void MakeMixView::ValidateName(int col, bool& cancel) {
    Grid& grid = form_.vsgDialog[kGrid];
    FeedBank* mix = MixOf(col);
    if (!mix) {
        cancel = true;
        return;
    }
    std::string name = grid.EditText();
    // The name it has already, typed again: nothing to check.
    if (TrimBlanks(name) == mix->Name && !name.empty()) {
        grid.SetEditText(mix->Name);
        return;
    }
    if (ValidateDocumentName("mix", name).empty()) {
        cancel = true;
        return;
    }
    // No other record of the session may bear it, in any case, nor may the ration: a name that
    // two records share is one the program's look-ups by name cannot tell apart.
    const int16_t own = IndexOf(col);
    bool taken = EqualNoCase(name, "RATION");
    for (int i = 1; !taken && i <= g::Feedbanks.UBound(); ++i)
        taken = i != own && EqualNoCase(TrimBlanks(g::Feedbanks(i).Name), name);
    if (taken) {
        ui::UI().MsgBox(kNameInUse, ui::MsgOKOnly, "");
        cancel = true;
        return;
    }
    mix->Name = name;
    grid.SetEditText(name);
}

void MakeMixView::ValidateShare(int row, int col, bool& cancel) {
    Grid& grid = form_.vsgDialog[kGrid];
    const std::string mask = MakeNumberMask(grid.TextMatrix(row, col));
    const float typed = ParseSingle(grid.EditText());
    const MixRow shown = ShownRow(row);
    const ShareOut out = ShareOutEdit(shown, col, typed);
    // A row whose amounts no single holds (shown in pounds) takes no amount; its shares change on
    // the percent tab.
    if (std::any_of(out.Values.begin(), out.Values.end(), [](float v) { return !std::isfinite(v); }))
        throw RunTimeError(errOverflow);
    if (out.Refusal == kShareRefusedNegative) {
        form_.ShowMessage(kShareRefusedNegative, ui::MsgExclamation);
        cancel = true;
        return;
    }
    if (out.Refusal == kShareRefusedUnbalanced) {
        const double whole = Percent() ? 100.0 : double(shown[0]) + shown[1] + shown[2] + shown[3];
        const MessageText& message = form_.Messages(kShareRefusedUnbalanced);
        ui::UI().MsgBox(message.Msg + " " + AmountText(whole, "") + ".", ui::MsgExclamation, message.Title);
        cancel = true;
        return;
    }
    for (int c = 1; c <= kMakeMixColumns; ++c)
        if (c != col && out.Values[size_t(c - 1)] != shown[size_t(c - 1)])
            grid.SetTextMatrix(row, c, FormatNumber(out.Values[size_t(c - 1)], mask));
    grid.SetEditText(FormatNumber(typed, mask));
}

void MakeMixView::AfterEdit(int row, int col) {
    if (row == 0) {
        RebuildSaveMenus("mix");
        return;
    }
    if (row < 1 || row > Ingredients() || col < 1) return;
    if (Percent()) {
        for (int c = col; c <= kMakeMixColumns; ++c)
            if (FeedBank* mix = MixOf(c); mix && row <= mix->NumberFeeds) mix->Feeds(row).Percent = Shown(row, c);
        return;
    }
    const MixRow values = ShownRow(row);
    // Summed in double precision: four amounts a single holds may total more than one.
    const double f = double(values[0]) + values[1] + values[2] + values[3];
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        FeedBank* mix = MixOf(c);
        if (!mix || row > mix->NumberFeeds) continue;
        mix->Feeds(row).Percent =
            f > 0 ? static_cast<float>(values[size_t(c - 1)] / f * 100) : (c == 1 ? 100.0f : 0.0f);
    }
    ShowTotals();
}

// ----- The grid's other events -----------------------------------------------------------------------

void MakeMixView::Press(int row, int, bool& cancel) {
    Grid& grid = form_.vsgDialog[kGrid];
    if (row > Ingredients()) {
        cancel = true;
        return;
    }
    // A press on a selected ingredient drags the selection; any other press selects as usual.
    if (BeginGridDrag(grid, 0, 0) == 1) {
        grid.SetMousePointer(PointerDefault);
        cancel = true;
    }
}

void MakeMixView::KeyDown(int& keyCode, int) {
    Grid& grid = form_.vsgDialog[kGrid];
    const FeedBank* first = MixOf(1);
    if (keyCode != KeyCodeDelete || grid.Row() < 1 || grid.Row() > grid.Rows() - 3 || !first ||
        first->NumberFeeds <= 0)
        return;
    DeleteSelectedIngredients(grid.Tag(), winkey::kDialog, "");
    g::CurrentSession.SessionChanged = kYes;
}

DialogPopup MakeMixView::Popup() const {
    const Grid& grid = form_.vsgDialog[kGrid];
    const std::vector<int> rows = grid.SelectedRowList();
    if (rows.size() == 1 && (rows.front() == 0 || rows.front() == grid.Rows() - 1)) return DialogPopup::None;
    return DialogPopup::Enable;
}

std::string MakeMixView::Hint(int, int col) const {
    const Grid& grid = form_.vsgDialog[kGrid];
    if (col < 0 || col >= grid.Cols() || grid.Rows() == 0) return "";
    return grid.CellData(0, col);
}

DialogEditCommands MakeMixView::EditCommands() const {
    DialogEditCommands on;
    on.Cut = on.Copy = on.Delete = true;
    on.Paste = PasteCommand::WhileClipboardHoldsText;
    return on;
}

// ----- OK, Cancel and closing ----------------------------------------------------------------------

void MakeMixView::RemoveMixes() {
    for (int c = kMakeMixColumns; c >= 1; --c) {
        // A mix takes along the ingredient mixes of its lines, and those nested in them.
        if (const int16_t index = IndexOf(c)) {
            RemoveIngredientMixesOwnedBy(g::Feedbanks(index).ID);
            RemoveFeedbank(index);
        }
    }
}

bool MakeMixView::IsMix(int16_t index) const {
    for (int c = 1; c <= kMakeMixColumns; ++c)
        if (index > 0 && IndexOf(c) == index) return true;
    return false;
}

void MakeMixView::FeedRowsChanging(int16_t index) {
    if (!IsMix(index)) cutRows_.RowsChanging(index);
}

void MakeMixView::FeedRowsChanged(int16_t index) {
    if (!IsMix(index)) cutRows_.RowsChanged(index);
}

void MakeMixView::RemoveMixesUnkept() {
    RemoveMixes();
    if (cutRows_.Empty()) return;
    cutRows_.PutBack();
    StoreSetsPutBack(cutMarks_.PutBack());
    TellPutBackNotes(cutMarks_.TakeNotes());
}

DialogView::BeforePrompt MakeMixView::BeforeClosePrompt(bool changed) {
    bool any = false, empty = true;
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        const FeedBank* mix = MixOf(c);
        any = any || mix;
        empty = empty && (!mix || mix->NumberFeeds == 0);
    }
    // Nothing of the view's is left to keep or throw away.
    if (!any) return BeforePrompt::Close;
    if (!changed) {
        // Mixes the user never touched are no records of the user's: they go with the window.
        if (empty) {
            RemoveMixesUnkept();
            RebuildSaveMenus("mix");
        }
        return BeforePrompt::Close;
    }
    const FeedBank* first = MixOf(1);
    if (!first || first->NumberFeeds > 0) return BeforePrompt::Ask;
    if (form_.ShowMessage(kDialogMsgNoNewFeeds, ui::MsgOKCancel) != ui::AnswerOK) return BeforePrompt::Stay;
    RemoveMixesUnkept();
    RebuildSaveMenus("mix");
    return BeforePrompt::Close;
}

DialogApplied MakeMixView::Apply(bool) {
    Grid& grid = form_.vsgDialog[kGrid];
    // Every kept mix must have a name of its own before any mix changes.
    std::array<bool, kMakeMixColumns> keep{};
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        const FeedBank* mix = MixOf(c);
        if (!mix) continue;
        for (int j = 1; j <= mix->NumberFeeds && j <= Ingredients() && !keep[size_t(c - 1)]; ++j)
            keep[size_t(c - 1)] = Shown(j, c) > 0;
        if (keep[size_t(c - 1)] && TrimBlanks(mix->Name) == DefaultName(c)) {
            form_.ShowMessage(kDialogMsgDefaultName, ui::MsgCritical);
            grid.SetFocus();
            grid.Select(0, c);
            return {true, ""};
        }
    }
    try {
        for (int c = 1; c <= kMakeMixColumns; ++c) {
            const int16_t index = IndexOf(c);
            if (index == 0) continue;
            if (!keep[size_t(c - 1)]) {
                RemoveIngredientMixesOwnedBy(g::Feedbanks(index).ID);
                RemoveFeedbank(index);
                continue;
            }
            FeedBank mix = g::Feedbanks(index);
            const int n = mix.NumberFeeds;
            int removed = 0;
            for (int j = n; j >= 1; --j) {
                if (Shown(j, c) != 0) continue;
                // A line that leaves the mix takes its ingredient mix along, with those nested in it.
                if (const int16_t own = IngredientMixOfFeed(mix, j))
                    RemoveIngredientMixesOwnedBy(g::IngMixBanks(own).ID);
                RemoveFeedFromRecord(mix, static_cast<int16_t>(j), "");
                ++removed;
            }
            mix.ResizeFeeds(n - removed);
            for (int j = 1; j <= mix.NumberFeeds; ++j) {
                // The amount as its text keeps it, times the share, worked out in double precision.
                const double amount = ParseNumber(FormatGeneral(mix.Values(j).WeightFed));
                mix.Values(j).WeightFed = static_cast<float>(amount * mix.Feeds(j).Percent / 100);
            }
            // No file holds the mix as kept: the session's close and the exit are to ask about it.
            mix.Changed = kYes;
            if (mix.ParentID == g::RationBank.ID) g::CurrentSession.SessionChanged = kYes;
            SaveFeedBank(mix);
            g::Feedbanks(index) = std::move(mix);
        }
    } catch (const RunTimeError& error) {
        ui::UI().MsgBox(error.Text(), ui::MsgCritical, form_.DialogLabels(0));
    }
    RebuildSaveMenus("mix");
    // The rows cut into the mixes stay where the user kept them.
    cutRows_.Clear();
    cutMarks_.Clear();
    return {false, cmdkey::kDict};
}

void MakeMixView::Discard() {
    RemoveMixesUnkept();
    RebuildSaveMenus("mix");
}

bool MakeMixView::SaveTakes(int16_t record) const {
    for (int c = 1; c <= kMakeMixColumns; ++c) {
        const int16_t index = IndexOf(c);
        if (index != 0 && (record == 0 || record == index)) return true;
    }
    // A set that a cut into the mixes took rows from, as its file would write it without them.
    for (int16_t set : cutMarks_.Sets())
        if (set == record) return true;
    return false;
}

bool MakeMixView::ListTakes(const CheckListRequest& request) const {
    for (int c = 1; c <= kMakeMixColumns; ++c)
        if (const FeedBank* mix = MixOf(c); mix && CheckListMayRemove(request, *mix)) return true;
    return false;
}

bool MakeMixView::HoldsUnconfirmed() const {
    for (int c = 1; c <= kMakeMixColumns; ++c)
        if (const FeedBank* mix = MixOf(c); mix && mix->NumberFeeds > 0) return true;
    return false;
}
