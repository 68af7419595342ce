/*
 * Compares the feeds of a record read from a file with feeds of the loaded library, value by
 * value, and lets the user settle which value to keep. Load must come first: it fills the labels,
 * the grids and the library snapshot that PassFdbank then needs. FileBank stays as read while
 * WorkBank takes the decisions for the feed at CurrentFeed. Edits pass through the checks to
 * SetUpdatedValue, and a finished feed goes to MarkFeedDone, which moves on to the next pending
 * one. When none is left OK opens, and OkClick copies WorkBank over the caller's record.
 */
#include "feeds/upd_feeds_form.h"

#include <algorithm>

#include "model/feed_value_checks.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/ui_services.h"
#include "records/feed_derivations.h"
#include "records/globals.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"

namespace {

constexpr int kDownPicture = 29;
constexpr int kHeaderCols = 4, kCompareCols = 7;
// The header's cells.
constexpr int kLibraryColumn = 0, kSpacerColumn = 1, kFileColumn = 2, kDoneColumn = 3;
constexpr int kBankRow = 1, kFeedRow = 2;
// The label list: headings, then the compare rows' labels from entry 10 on.
constexpr int kFirstRowLabel = 9;
// Messages of the window's own list.
constexpr int kMsgNotNumber = 0, kMsgOverflow = 1, kMsgNoLibraryFeeds = 18, kMsgAllDone = 19;
// Compare rows painted in the fixed colours: ChoB2, TFAdm and TFAee follow from the others.
constexpr int kReadOnlyRows[] = {7, 20, 21};
// Passed to FindLibraryFeed as the parent, this asks for a search of the whole snapshot; another
// value keeps the search to the bank in LibraryBank.
constexpr int kWholeLibrary = 100;

// The library and file cells are both written through this one format, which lets
// ShowDifferencesOnly compare them as text.
std::string General(float value) {
    return FormatGeneral(value);
}

// A cell's text as a number; a text that is none counts as 0, as a blank does.
float NumberOrZero(const std::string& text) {
    // An overflow counts as 0 here too, and nothing is shown to the user; CellNumber is the
    // reading that reports the error.
    try {
        return ParseSingle(text);
    } catch (const RunTimeError&) {
        return 0;
    }
}

}  // namespace

UpdFeedsForm::UpdFeedsForm() {
    ConnectGrids();
}

// The handlers hold this form's address, so the form must stay where it is for as long as its
// grids can raise events.
void UpdFeedsForm::ConnectGrids() {
    // The index is captured by value, because the handlers run long after the loop has ended.
    for (size_t k = 0; k < 3; ++k) {
        Grid& grid = vsgUpdFeeds[k];
        grid.BeforeEdit = [this, k](int row, int col, bool& cancel) { BeforeEdit(k, row, col, cancel); };
        grid.ChangeEdit = [this, k] { ChangeEdit(k); };
        grid.ValidateEdit = [this, k](int row, int col, bool& cancel) { ValidateEdit(k, row, col, cancel); };
        grid.AfterEdit = [this, k](int row, int col) { AfterEdit(k, row, col); };
        grid.RowColChange = [this, k] { RowColChange(k); };
        grid.GotFocus = [this, k] { ShowUpdCellHint(k, vsgUpdFeeds[k].Row(), vsgUpdFeeds[k].Col()); };
        // Esc puts the cell's own text back (the grid closes the editor without storing).
    }
    Grid& picker = vsgUpdFeeds[kPicker];
    picker.Click = [this] {
        if (PickerShown) PickFeed(vsgUpdFeeds[kPicker].Row());
    };
    // Esc in the open list closes the list only, not the window.
    picker.KeyDown = [this](int& keyCode, int) {
        if (keyCode == KeyCodeEscape && PickerShown) keyCode = 0;
    };
    // Esc is blanked on the way down but the list closes on the way up. PickerShown must still be
    // true at that point, or the key's release could not be told from an Esc meant for something
    // else.
    picker.KeyUp = [this](int keyCode, int) {
        if (keyCode == KeyCodeReturn && PickerShown) PickFeed(vsgUpdFeeds[kPicker].Row());
        if (keyCode == KeyCodeEscape && PickerShown) {
            PickerShown = false;
            ViewChanged();
        }
    };
    // Leaving the list closes it without a choice, so CurrentFeed stays as it was. After a pick
    // PickerShown is already false and nothing is done here.
    picker.LostFocus = [this] {
        if (!PickerShown) return;
        PickerShown = false;
        ViewChanged();
    };
}

// ---------------------------------------------------------------------------------------------------
// Load, the start and the close

void UpdFeedsForm::Load() {
    ShowDifferences = false;
    OkEnabled = false;
    PickerShown = false;
    Texts = ReadFormTexts(kFormIndex, {0, 11, 12}, Messages);
    ToggleCaption = Texts.Type1;
    ToggleTip = Texts.Type2;
    // Also fills Labels and Hints, which StartFeedUpdate indexes for the file heading.
    BuildUpdFeedsGrids();
    // The library as it stands now: the window holds no recordset open while the user works.
    library_ = LibrarySnapshot::Take();
    PanesAndMenus& panes = g::MainPanes();
    // Remembered so that Unload can hand the right-hand place back to the window that held it.
    prevRightChild_ = panes.ChildOnRight;
    panes.ChildOnRight = kKey;
    loaded_ = true;
}

// The loaded_ test keeps a second Unload, or one without a Load, from writing a stale
// prevRightChild_ over the current holder. Clearing record_ makes a late OkClick return at once
// instead of writing through a pointer to the caller's record.
void UpdFeedsForm::Unload() {
    if (loaded_) g::MainPanes().ChildOnRight = prevRightChild_;
    loaded_ = false;
    record_ = nullptr;
}

void UpdFeedsForm::PassCmd(const std::string& word) {
    if (word == "resize") {
        ViewChanged();
    } else if (word == "resetcolor") {
        for (Grid& grid : vsgUpdFeeds) ApplyGridColors(grid);
        ShadeUpdFeedsGrids();
    }
}

// OK is the one answer that counts as updated; a window closed in another way gives
// kUpdateCancelled. The caller's record is then as it was, since nothing before OkClick writes to
// it.
FeedUpdateAnswer UpdFeedsForm::UpdateFeeds(const FeedUpdateRequest& request) {
    if (request.Record.NumberFeeds <= 0) {
        // A record of ingredient mixes only: nothing to compare, nothing to show.
        g::Forms.Unload(*this);
        return kFeedsUpdated;
    }
    // When this returns the window has closed and this form may be gone: nothing of it is read.
    const DialogAnswer answer =
        g::Forms.ShowModal<UpdFeedsForm>(kKey, [&request](UpdFeedsForm& form) { form.PassFdbank(request); });
    return answer == DialogAnswer::OK ? kFeedsUpdated : kUpdateCancelled;
}

void UpdFeedsForm::PassFdbank(const FeedUpdateRequest& request) {
    try {
        // A pointer to the caller's own record, not a copy: it has to outlive the window, because
        // OkClick writes the result through it.
        record_ = &request.Record;
        // Two copies are needed. FileBank keeps the values as read, for the file column and for
        // OkClick, while WorkBank is overwritten as the user goes through the feeds.
        FileBank = request.Record;
        WorkBank = FileBank;
        StartFeedUpdate();
    } catch (const std::exception&) {
        // A window that never showed must not stay loaded while the reader goes on; the error goes on.
        g::Forms.Unload(*this);
        throw;
    }
    ViewChanged();
}

// OkEnabled is raised by CheckAllFeedsDone, so a record with a feed still pending is not written
// back.
void UpdFeedsForm::OkClick() {
    if (!OkEnabled || !record_) return;
    // The amounts, prices and the optimiser's limits and choices are the file's; the rest is what
    // the user kept.
    for (int i = 1; i <= WorkBank.NumberFeeds; ++i) {
        FeedValues& kept = WorkBank.Values(i);
        const FeedValues& read = FileBank.Values(i);
        // The feeds are numbered by their place in the record, from 1 up.
        WorkBank.Feeds(i).rowID = i;
        // ShowUpdateRows copies a library feed's values whole into WorkBank, and these fields come
        // along with them. If the file says 2.5 for WeightFed and the library 0, WorkBank holds 0
        // until this line puts 2.5 back.
        kept.WeightFed = read.WeightFed;
        kept.UnitPrice = read.UnitPrice;
        kept.MinAmt = read.MinAmt;
        kept.MaxAmt = read.MaxAmt;
        kept.RelationType = read.RelationType;
        kept.Selected = read.Selected;
    }
    // Set before the copy below, so that the caller's record carries the mark.
    WorkBank.Changed = kYes;
    *record_ = WorkBank;
    // The copy and the answer both come before Unload, which clears record_ and after which the
    // form may no longer exist.
    SetAnswer(DialogAnswer::OK);
    g::Forms.Unload(*this);
}

// The decisions so far live in WorkBank alone, so dropping the form leaves the caller's record as
// it was read. No answer is set here.
void UpdFeedsForm::CancelClick() {
    g::Forms.Unload(*this);
}

// ---------------------------------------------------------------------------------------------------
// The grids

void UpdFeedsForm::BuildUpdFeedsGrids() {
    // Both lists get their full length first. A dictionary with fewer entries then leaves blank
    // texts at the end, and the fixed indexes used below stay in range.
    Labels.assign(kLabels, "");
    Hints.assign(kLabels, "");
    const TextList<LabelText> labels = DictionaryUpdFeedsLabels();
    for (int i = 0; i < kLabels && i <= labels.UBound(); ++i) {
        Labels[size_t(i)] = labels(i).GrdLbl;
        Hints[size_t(i)] = labels(i).sbrmsg;
    }

    Grid& head = vsgUpdFeeds[kHeader];
    InitGrid(head);
    head.SetMergeCells(MergeNever);
    head.SetCols(kHeaderCols);
    head.SetRows(3);
    head.SetFixedRows(1);
    head.SetFixedCols(0);
    head.SetEditable(EditableKbdMouse);
    head.SetTextMatrix(0, kLibraryColumn, Labels[0]);
    head.SetCellData(0, kLibraryColumn, Hints[0]);
    head.SetTextMatrix(0, kDoneColumn, Labels[4]);
    head.SetCellData(0, kDoneColumn, Hints[4]);
    // These are the cells that open a list: the library's bank and feed through a combo list, the
    // file's feed through the picker.
    for (const auto& [row, col] :
         {std::pair{kBankRow, kLibraryColumn}, {kFeedRow, kLibraryColumn}, {kFeedRow, kFileColumn}}) {
        head.SetCellPicture(row, col, row, col, kDownPicture);
        head.SetCellPictureAlignment(row, col, row, col, AlignRightCenter);
    }
    head.SetCellChecked(kBankRow, kDoneColumn, kFeedRow, kDoneColumn, CheckUnchecked);
    head.SetCellPictureAlignment(kBankRow, kDoneColumn, kFeedRow, kDoneColumn, AlignCenterCenter);
    head.SetCellFontBold(0, 0, 0, kHeaderCols - 1, true);
    head.SetCellAlignment(0, 0, 2, kHeaderCols - 1, AlignLeftCenter);
    ApplyCellFontStyle(kKey, head, 1, 0, 2, kHeaderCols - 1);

    Grid& compare = vsgUpdFeeds[kCompare];
    InitGrid(compare);
    compare.SetMergeCells(MergeNever);
    compare.SetCols(kCompareCols);
    compare.SetRows(kUpdRows + 1);
    compare.SetFixedRows(1);
    // Five of the seven columns are fixed, which leaves the last two for the user.
    compare.SetFixedCols(5);
    compare.SetEditable(EditableKbdMouse);
    const int headings[][2] = {
        {kLabelCol, 5}, {kLibraryCol, 6}, {kFileCol, 7}, {kKeepCol, 8}, {kTakeFileCol, 9}};
    for (const auto& [col, entry] : headings) {
        compare.SetTextMatrix(0, col, Labels[size_t(entry)]);
        compare.SetCellData(0, col, Hints[size_t(entry)]);
    }
    compare.SetCellFontBold(0, 0, 0, kCompareCols - 1, true);
    compare.SetCellAlignment(0, 1, 0, kCompareCols - 1, AlignCenterCenter);
    for (int r = 1; r <= kUpdRows; ++r) {
        // The key column holds the row's own number as text; RowKey reads it back when a value is
        // checked or stored.
        compare.SetTextMatrix(r, kKeyCol, std::to_string(r));
        compare.SetTextMatrix(r, kLabelCol, Labels[size_t(r + kFirstRowLabel)]);
        compare.SetCellData(r, kLabelCol, Hints[size_t(r + kFirstRowLabel)]);
    }
    compare.SetCellChecked(1, kTakeFileCol, kUpdRows, kTakeFileCol, CheckUnchecked);
    compare.SetCellPictureAlignment(1, kTakeFileCol, kUpdRows, kTakeFileCol, AlignCenterCenter);
    // Four decimals at the least: "0", "0.0" ... sort before "0.0000" as text.
    const std::string preferred = g::Prefs.FormatFeeds();
    // The comparison is of text, not of decimals. "0.00" gives way to "0.0000" and "0.00000"
    // stays; a format starting with "#" sorts before "0" and is replaced as well.
    const std::string format = preferred >= "0.0000" ? preferred : "0.0000";
    for (int c = kLabelCol; c <= kKeepCol; ++c) compare.SetColFormat(c, format);

    Grid& picker = vsgUpdFeeds[kPicker];
    InitGrid(picker);
    picker.SetMergeCells(MergeNever);
    picker.SetCols(2);
    // The list stays empty until ShowFeedPicker fills it, which it does afresh at each opening.
    picker.SetRows(0);
    picker.SetFixedRows(0);
    picker.SetFixedCols(0);
    picker.SetEditable(EditableNone);
    picker.SetSelectionMode(SelectionByRow);

    ShadeUpdFeedsGrids();
}

// The row counts are tested first, so a colour change can come before the grids are built. An
// empty picker would otherwise give a range ending at row -1.
void UpdFeedsForm::ShadeUpdFeedsGrids() {
    Grid& head = vsgUpdFeeds[kHeader];
    if (head.Rows() == 3) {
        head.PaintCells(kBankRow, kSpacerColumn, kFeedRow, kSpacerColumn, CellRole::ReadOnly);
        head.PaintCells(kBankRow, kDoneColumn, kFeedRow, kDoneColumn, CellRole::ReadOnly);
    }
    Grid& compare = vsgUpdFeeds[kCompare];
    // The keep and take-file cells of the derived rows are painted read-only; BeforeEdit cancels
    // an edit wherever the grid reports a cell as read-only.
    if (compare.Rows() == kUpdRows + 1)
        for (int r : kReadOnlyRows) compare.PaintCells(r, kKeepCol, r, kCompareCols - 1, CellRole::ReadOnly);
    Grid& picker = vsgUpdFeeds[kPicker];
    if (picker.Rows() > 0) picker.PaintCells(0, 1, picker.Rows() - 1, 1, CellRole::ReadOnly);
}

// Lines the header up with the compare grid below it. The library heading spans compare columns 0
// to 2, the spacer column 3, the file heading the file and keep columns, and the done column the
// take-file one. The narrower side is widened in each case, so no text that fitted is cut. Both
// grids must have been sized to their texts before.
void UpdFeedsForm::MatchColumnWidths() {
    Grid& head = vsgUpdFeeds[kHeader];
    Grid& compare = vsgUpdFeeds[kCompare];
    head.SetColWidth(kSpacerColumn, compare.ColWidth(3));
    head.SetColWidth(kDoneColumn, compare.ColWidth(kTakeFileCol));
    const int f =
        head.ColWidth(kLibraryColumn) - (compare.ColWidth(0) + compare.ColWidth(1) + compare.ColWidth(2));
    // With a heading of 3000 over columns adding up to 2600, f is 400 and the label column grows
    // by it. With columns of 3200, f is -200 and subtracting it widens the heading to 3200.
    if (f > 0)
        compare.SetColWidth(kLabelCol, compare.ColWidth(kLabelCol) + f);
    else
        head.SetColWidth(kLibraryColumn, head.ColWidth(kLibraryColumn) - f);
    const int k = head.ColWidth(kFileColumn) - (compare.ColWidth(kFileCol) + compare.ColWidth(kKeepCol));
    if (k > 0) {
        // The second column takes what the halving leaves over: 301 is split into 150 and 151, so
        // the edges still meet exactly.
        compare.SetColWidth(kFileCol, compare.ColWidth(kFileCol) + k / 2);
        compare.SetColWidth(kKeepCol, compare.ColWidth(kKeepCol) + k - k / 2);
    } else {
        head.SetColWidth(kFileColumn, head.ColWidth(kFileColumn) - k);
    }
}

// A row without a key gives 0, which SetUpdatedValue ignores.
int UpdFeedsForm::RowKey(int row) const {
    const std::string& key = vsgUpdFeeds[kCompare].TextMatrix(row, kKeyCol);
    return key.empty() ? 0 : std::atoi(key.c_str());
}

void UpdFeedsForm::StartFeedUpdate() {
    Grid& head = vsgUpdFeeds[kHeader];
    // The file heading names the kind of record; an ingredient mix has none.
    const std::string& type = WorkBank.FBType;
    const int heading = type == fbtype::kRation     ? 1
                        : type == fbtype::kFeedbank ? 2
                        : type == fbtype::kMix      ? 3
                                                    : 0;
    // Heading 0 means none and must give a blank text, because entry 0 of the labels is the
    // library's own heading.
    head.SetTextMatrix(0, kFileColumn, heading ? Labels[size_t(heading)] : "");
    head.SetCellData(0, kFileColumn, heading ? Hints[size_t(heading)] : "");
    head.SetTextMatrix(kBankRow, kFileColumn, WorkBank.Name);

    // One entry for each feed, in the record's order. CurrentFeed counts from 1 and this list from
    // 0: feed 3 is FeedsToUpdate[2] and row 2 of the picker. Code that changes one of them must
    // keep the three in step.
    FeedsToUpdate.clear();
    for (int i = 1; i <= WorkBank.NumberFeeds; ++i) FeedsToUpdate.push_back({WorkBank.Feeds(i).Name, false});
    CurrentFeed = 1;
    head.SetCellChecked(kBankRow, kDoneColumn, kBankRow, kDoneColumn, CheckUnchecked);
    ShowCurrentFeed();
    // The header's columns fit the names shown now, then the two grids' columns are matched.
    AutoSizeGrid(head);
    MatchColumnWidths();
}

// The feed CurrentFeed on screen: its name and tick, its library match over the whole library, the
// rows filled for the pair.
void UpdFeedsForm::ShowCurrentFeed() {
    Grid& head = vsgUpdFeeds[kHeader];
    const CheckItem& item = FeedsToUpdate[size_t(CurrentFeed - 1)];
    head.SetTextMatrix(kFeedRow, kFileColumn, item.Text);
    head.SetCellChecked(kFeedRow, kDoneColumn, kFeedRow, kDoneColumn,
                        item.Done ? CheckChecked : CheckUnchecked);
    // Without a match the library side stays empty: the feed is compared with nothing rather than
    // with a feed that has another name.
    if (FindLibraryFeed(item.Text, kWholeLibrary) != kYes) LibraryBank = LibraryFeed = 0;
    // Both calls read LibraryBank and LibraryFeed, so the search above has to be settled first.
    // The search runs again at each visit, so a library feed picked by hand earlier is not
    // remembered.
    ShowUpdateRows();
    ShowLibraryNames();
}

void UpdFeedsForm::ShowLibraryNames() {
    Grid& head = vsgUpdFeeds[kHeader];
    head.SetTextMatrix(kBankRow, kLibraryColumn, LibraryBank >= 2 ? g::Feedbanks(LibraryBank).Name : "");
    head.SetTextMatrix(kFeedRow, kLibraryColumn, LibraryFeedName());
    ViewChanged();
}

std::string UpdFeedsForm::LibraryFeedName() const {
    const FeedValues* values = LibraryValues();
    return values ? g::Feedbanks(LibraryBank).Feeds(LibraryFeed).Name : "";
}

// Null means there is no library feed to compare with, and callers test for that. Entry 1 of
// Feedbanks is refused along with positions out of range. The pointer leads into the loaded
// library itself, so it must not be kept across a change to it.
const FeedValues* UpdFeedsForm::LibraryValues() const {
    if (LibraryBank < 2 || LibraryBank > g::Feedbanks.UBound()) return nullptr;
    const FeedBank& bank = g::Feedbanks(LibraryBank);
    if (LibraryFeed < 1 || LibraryFeed > bank.NumberFeeds) return nullptr;
    return &bank.Values(LibraryFeed);
}

void UpdFeedsForm::ShowUpdateRows() {
    const FeedValues* library = LibraryValues();
    const FeedValues file = FileBank.Values(CurrentFeed);
    FeedValues& work = WorkBank.Values(CurrentFeed);
    // A pending feed starts from the library's values, or from its own without a library feed.
    if (!FeedsToUpdate[size_t(CurrentFeed - 1)].Done) work = library ? *library : file;
    // The difference is worked out on a copy for display; the feed in WorkBank does not change by
    // being shown.
    FeedValues keep = work;
    SetChoB2ByDifference(keep);

    Grid& compare = vsgUpdFeeds[kCompare];
    compare.SetRedraw(false);
    compare.SetCellChecked(1, kTakeFileCol, kUpdRows, kTakeFileCol, CheckUnchecked);
    for (int r = 1; r <= kUpdRows; ++r) {
        compare.SetTextMatrix(r, kLibraryCol, library ? General(UpdRowValue(*library, r)) : "");
        compare.SetTextMatrix(r, kFileCol, General(UpdRowValue(file, r)));
        compare.SetTextMatrix(r, kKeepCol, General(UpdRowValue(keep, r)));
    }
    ShowDifferencesOnly();
    compare.SetCellBorder(0, 0, 0, kCompareCols - 1, RGB(0, 0, 0), 0, 0, 0, 1, 0, 0);
    compare.SetCellBorder(0, 3, kUpdRows, 4, RGB(0, 0, 0), 1, 0, 0, 0, 1, 0);
    AutoSizeGrid(compare);
    MatchColumnWidths();
    compare.SetRedraw(true);
    compare.Select(1, kTakeFileCol);
}

void UpdFeedsForm::ShowDifferencesOnly() {
    Grid& compare = vsgUpdFeeds[kCompare];
    // ShowUpdateRows calls this with drawing already off. Restoring the state found, rather than
    // switching drawing on, keeps the grid from painting before its widths are set.
    const bool redraw = compare.Redraw();
    compare.SetRedraw(false);
    for (int r = 1; r <= kUpdRows; ++r)
        compare.SetRowHidden(
            r, ShowDifferences && compare.TextMatrix(r, kLibraryCol) == compare.TextMatrix(r, kFileCol));
    compare.SetRedraw(redraw);
}

// A whole-library search sets both LibraryBank and LibraryFeed; a search of one bank sets
// LibraryFeed alone. On kNo both keep their old values, so the caller has to choose what they
// become.
int16_t UpdFeedsForm::FindLibraryFeed(const std::string& name, int32_t parent) {
    if (parent == kWholeLibrary) {
        if (library_.Empty()) {
            ShowMessage(kMsgNoLibraryFeeds, ui::MsgCritical);
            return kNo;
        }
        const std::optional<LibraryFeedAt> found = library_.Find(name);
        if (!found) return kNo;
        // The snapshot's positions are used directly as indexes into Feedbanks, so the loaded
        // library must keep its order while the window is open.
        LibraryBank = found->Bank;
        LibraryFeed = found->Feed;
        return kYes;
    }
    // One loaded feedbank, the one chosen in the header.
    if (LibraryBank < 2 || LibraryBank > g::Feedbanks.UBound() ||
        g::Feedbanks(LibraryBank).NumberFeeds == 0) {
        ShowMessage(kMsgNoLibraryFeeds, ui::MsgCritical);
        return kNo;
    }
    const std::optional<int16_t> found = FindFeedInRecord(g::Feedbanks(LibraryBank), name);
    if (!found) return kNo;
    LibraryFeed = *found;
    return kYes;
}

// ---------------------------------------------------------------------------------------------------
// Keeping values

void UpdFeedsForm::SetUpdatedValue(int key, float value) {
    // The single way a checked value gets into WorkBank. Callers have done the range and overflow
    // checks; only an unknown key or feed number is turned away here, without a message.
    if (key < 1 || key > kUpdRows || CurrentFeed < 1 || CurrentFeed > WorkBank.NumberFeeds) return;
    FeedValues& feed = WorkBank.Values(CurrentFeed);
    KeepUpdRowValue(feed, key, value);
    Grid& compare = vsgUpdFeeds[kCompare];
    // Storing one value can move a derived one, whose cell is then rewritten from the feed: keys 4
    // to 6 change row 7, and key 19 changes row 20, which keeps the number mask of its present
    // text.
    if (key >= 4 && key <= 6)
        compare.SetTextMatrix(7, kKeepCol, General(feed.ChoB2));
    else if (key == 19)
        compare.SetTextMatrix(20, kKeepCol,
                              FormatNumber(feed.TFAdm, MakeNumberMask(compare.TextMatrix(20, kKeepCol))));
    WorkBank.FeedChanged = kYes;
    WorkBank.Feeds(CurrentFeed).Changed = kYes;
}

void UpdFeedsForm::MarkFeedDone() {
    // The flag goes up before the check that reads it. If that check finds a feed still pending,
    // it is a different one, so NextPendingFeed has something to find.
    FeedsToUpdate[size_t(CurrentFeed - 1)].Done = true;
    vsgUpdFeeds[kHeader].SetCellChecked(kFeedRow, kDoneColumn, kFeedRow, kDoneColumn, CheckChecked);
    if (!CheckAllFeedsDone()) NextPendingFeed();
    ViewChanged();
}

// A value of 0 counts as blank, and the selection moves to the first such row. A feed with a true
// 0 is therefore not finished by typing alone; KeepCurrentValuesClick accepts a 0 in the cell.
bool UpdFeedsForm::CheckNoBlankValues() {
    Grid& compare = vsgUpdFeeds[kCompare];
    for (int r = 1; r <= kUpdRows; ++r) {
        if (NumberOrZero(compare.TextMatrix(r, kKeepCol)) != 0) continue;
        compare.SetFocus();
        compare.Select(r, kKeepCol);
        return false;
    }
    return true;
}

bool UpdFeedsForm::CheckAllFeedsDone() {
    for (const CheckItem& item : FeedsToUpdate)
        if (!item.Done) return false;
    // Reached once no feed is pending. Changing a feed again afterwards comes back through here,
    // so the message is shown again.
    vsgUpdFeeds[kHeader].SetCellChecked(kBankRow, kDoneColumn, kBankRow, kDoneColumn, CheckChecked);
    OkEnabled = true;
    ViewChanged();
    ShowMessage(kMsgAllDone, ui::MsgInformation);
    return true;
}

bool UpdFeedsForm::NextPendingFeed() {
    const int n = static_cast<int>(FeedsToUpdate.size());
    int found = 0;
    // Looks after the current feed first, then wraps round to those before it. With feeds 1 and 4
    // of 5 pending and feed 3 current, it goes to 4, and from there to 1. The current feed itself
    // is not looked at.
    for (int i = CurrentFeed + 1; i <= n && !found; ++i)
        if (!FeedsToUpdate[size_t(i - 1)].Done) found = i;
    for (int i = 1; i < CurrentFeed && !found; ++i)
        if (!FeedsToUpdate[size_t(i - 1)].Done) found = i;
    if (found) {
        CurrentFeed = static_cast<int16_t>(found);
        ShowCurrentFeed();
    }
    ViewChanged();
    return found != 0;
}

void UpdFeedsForm::KeepCurrentValuesClick() {
    Grid& compare = vsgUpdFeeds[kCompare];
    compare.SetFocus();
    compare.Select(1, kKeepCol);
    // Every value is kept or none: a cell that holds no number, a value out of its range or one whose
    // stored or derived values would not be finite stops at its cell with its message, and the feed,
    // its flags and the two rows the writes show are put back.
    FeedValues& feed = WorkBank.Values(CurrentFeed);
    // Each row is stored before the next is checked, so the overflow check sees the feed with the
    // earlier rows already in it. That is why a refusal halfway down needs these copies to go back
    // to.
    const FeedValues before = feed;
    const int16_t setChanged = WorkBank.FeedChanged, feedChanged = WorkBank.Feeds(CurrentFeed).Changed;
    const std::string choB2 = compare.TextMatrix(7, kKeepCol), tfadm = compare.TextMatrix(20, kKeepCol);
    // The order matters: rows 7 and 20 are read after rows 4 to 6 and 19 have rewritten them, so
    // the derived cells are taken with their new values.
    for (int r = 1; r <= kUpdRows; ++r) {
        const int key = RowKey(r);
        const std::optional<float> value = CellNumber(compare.TextMatrix(r, kKeepCol));
        if (!value || !KeepsRange(r, *value) || !KeepsFeedFinite(r, *value)) {
            feed = before;
            WorkBank.FeedChanged = setChanged;
            WorkBank.Feeds(CurrentFeed).Changed = feedChanged;
            compare.SetTextMatrix(7, kKeepCol, choB2);
            compare.SetTextMatrix(20, kKeepCol, tfadm);
            compare.Select(r, kKeepCol);
            ViewChanged();
            return;
        }
        SetUpdatedValue(key, *value);
    }
    MarkFeedDone();
}

void UpdFeedsForm::ToggleClick() {
    // This hides or shows rows and nothing more; the values and ticks stay, and hidden rows are
    // still checked and stored with the rest.
    ShowDifferences = !ShowDifferences;
    ToggleCaption = ShowDifferences ? Texts.Fra3 : Texts.Type1;
    ToggleTip = ShowDifferences ? Texts.Grd3 : Texts.Type2;
    ShowDifferencesOnly();
    Grid& compare = vsgUpdFeeds[kCompare];
    compare.SetFocus();
    compare.ShowCell(compare.Row(), compare.Col());
    ViewChanged();
}

// ---------------------------------------------------------------------------------------------------
// The picker

void UpdFeedsForm::ShowFeedPicker() {
    Grid& picker = vsgUpdFeeds[kPicker];
    Grid& head = vsgUpdFeeds[kHeader];
    InitGrid(picker);
    picker.SetMergeCells(MergeNever);
    picker.SetCols(2);
    // Row r stands for feed r + 1, and the rows are built anew each time because the done marks
    // change between openings.
    picker.SetRows(static_cast<int>(FeedsToUpdate.size()));
    picker.SetFixedRows(0);
    picker.SetFixedCols(0);
    picker.SetEditable(EditableNone);
    picker.SetSelectionMode(SelectionByRow);
    for (int r = 0; r < picker.Rows(); ++r) {
        picker.SetTextMatrix(r, 0, FeedsToUpdate[size_t(r)].Text);
        picker.SetCellChecked(r, 1, r, 1, FeedsToUpdate[size_t(r)].Done ? CheckChecked : CheckUnchecked);
    }
    picker.SetCellPictureAlignment(0, 1, std::max(0, picker.Rows() - 1), 1, AlignCenterCenter);
    picker.SetColWidth(0, head.ColWidth(kFileColumn));
    picker.SetColWidth(1, head.ColWidth(kDoneColumn));
    ShadeUpdFeedsGrids();
    // Set before the focus moves, because the picker's click, key and focus handlers act on a
    // choice or a close only while it is true.
    PickerShown = true;
    ViewChanged();
    picker.SetFocus();
    picker.Select(CurrentFeed - 1, 0);
}

void UpdFeedsForm::PickFeed(int row) {
    // A click or Return with no row selected may give a row outside the list, which changes
    // nothing. A feed already done can be picked too and shows its settled values.
    if (row < 0 || row >= static_cast<int>(FeedsToUpdate.size())) return;
    CurrentFeed = static_cast<int16_t>(row + 1);
    // Lowered before the feed is shown, so that the loss of focus that follows does not act a
    // second time.
    PickerShown = false;
    ShowCurrentFeed();
}

// ---------------------------------------------------------------------------------------------------
// The grids' events

void UpdFeedsForm::BeforeEdit(size_t k, int row, int col, bool& cancel) {
    Grid& grid = vsgUpdFeeds[k];
    if (grid.IsReadOnly(row, col)) {
        cancel = true;
        return;
    }
    // Clears the list of the cell edited before. ChangeEdit also relies on this, as it takes a
    // list that is not empty as the sign of a cell with choices.
    grid.SetComboList("");
    if (k != kHeader) return;
    if (row == kBankRow && col == kLibraryColumn) {
        // The loaded feedbanks and mixes, the template of new feeds never, nor the record being
        // updated when it is the session's own.
        bankChoices_.clear();
        std::string list;
        for (int b = 2; b <= g::Feedbanks.UBound(); ++b) {
            const FeedBank& bank = g::Feedbanks(b);
            // The name alone is not enough: a mix of the same name with a different parent is
            // still offered. Entry 2 is offered whatever its name.
            if (b >= 3 && bank.Name == grid.TextMatrix(kBankRow, kFileColumn) &&
                bank.ParentID == g::RationBank.ID)
                continue;
            // The test is on the banks listed so far rather than on the index, so a skipped bank
            // leaves no empty item in the list.
            if (!bankChoices_.empty()) list += '|';
            list += bank.Name;
            bankChoices_.push_back(static_cast<int16_t>(b));
        }
        grid.SetComboList(list);
    } else if (row == kFeedRow && col == kLibraryColumn) {
        std::string list;
        if (LibraryBank >= 2 && LibraryBank <= g::Feedbanks.UBound()) {
            const FeedBank& bank = g::Feedbanks(LibraryBank);
            for (int i = 1; i <= bank.NumberFeeds; ++i) list += (i > 1 ? "|" : "") + bank.Feeds(i).Name;
        }
        grid.SetComboList(list);
    } else if (row == kFeedRow && col == kFileColumn) {
        // The cell itself is not edited; the attempt to edit it opens the picker instead.
        cancel = true;
        ShowFeedPicker();
    }
}

void UpdFeedsForm::ChangeEdit(size_t k) {
    Grid& grid = vsgUpdFeeds[k];
    // A header choice takes effect as soon as it is made in the open editor, without waiting for
    // the edit to end.
    if (k != kHeader || grid.EditCol() != kLibraryColumn || grid.ComboList().empty()) return;
    HeaderChoice(grid.EditRow(), grid.EditText());
}

void UpdFeedsForm::HeaderChoice(int row, const std::string& chosen) {
    if (row == kBankRow) {
        int16_t bank = 0;
        // The first offered bank with that name is taken. A text that matches none leaves the
        // window as it is.
        for (int16_t b : bankChoices_)
            if (g::Feedbanks(b).Name == chosen) {
                bank = b;
                break;
            }
        if (bank == 0) return;
        LibraryBank = bank;
        // The new bank is searched for the current feed's name. Without a match its first feed is
        // compared instead, or 0 is set for a bank without feeds, which leaves the library side
        // empty.
        if (FindLibraryFeed(FeedsToUpdate[size_t(CurrentFeed - 1)].Text, g::Feedbanks(bank).ID) != kYes)
            LibraryFeed = g::Feedbanks(bank).NumberFeeds > 0 ? 1 : 0;
    } else if (row == kFeedRow) {
        if (LibraryBank < 2) return;
        const FeedBank& bank = g::Feedbanks(LibraryBank);
        for (int i = 1; i <= bank.NumberFeeds; ++i)
            if (bank.Feeds(i).Name == chosen) {
                LibraryFeed = static_cast<int16_t>(i);
                break;
            }
    }
    // For a pending feed this also restarts the kept values from the library feed just chosen.
    ShowUpdateRows();
    ShowLibraryNames();
}

void UpdFeedsForm::ShowMessage(int message, int style) {
    const MessageText& m = Messages(std::clamp(message, 0, kMessages - 1));
    ui::UI().MsgBox(m.Msg, ui::MsgOKOnly | style, m.Title);
}

bool UpdFeedsForm::AskLimit(const FeedValueQuestion& question) {
    const MessageText& m = Messages(std::clamp<int>(question.Message, 0, kMessages - 1));
    return ui::UI().MsgBox(question.Lead + m.Msg, ui::MsgOKCancel | ui::MsgExclamation, m.Title) ==
           ui::AnswerOK;
}

// The value goes in by reference and the check may change it, so callers must go on with what
// comes back and not with the number they read. A range refusal is told to the user here; for
// another refusal this method shows nothing itself.
bool UpdFeedsForm::CheckKeepValue(int row, const std::string& shownBefore, float& value) {
    const int key = RowKey(row);
    const Grid& compare = vsgUpdFeeds[kCompare];
    const std::string labels = compare.TextMatrix(4, kLabelCol) + " + " + compare.TextMatrix(5, kLabelCol) +
                               " + " + compare.TextMatrix(6, kLabelCol);
    const AskFeedValue ask = [this](const FeedValueQuestion& q) { return AskLimit(q); };
    const int16_t checked = CheckUpdFeedsEntry(static_cast<int16_t>(key), WorkBank.Values(CurrentFeed),
                                               NumberOrZero(shownBefore), labels, value, ask);
    if (checked == FeedValueOutOfRange) ShowRangeRefusal("");
    return checked == FeedValueAccepted;
}

// The text given as fileValue goes into the refusal message; AfterEdit passes it when the number
// comes from the file column.
bool UpdFeedsForm::KeepsRange(int row, float value, const std::string& fileValue) {
    if (CheckUpdFeedsRange(static_cast<int16_t>(RowKey(row)), value) == FeedValueAccepted) return true;
    ShowRangeRefusal(fileValue);
    return false;
}

void UpdFeedsForm::ShowRangeRefusal(const std::string& fileValue) {
    // The dry matter is the one value held to a range.
    const MessageText m = DryMatterRangeMessage(fileValue);
    ui::UI().MsgBox(m.Msg, ui::MsgOKOnly | ui::MsgExclamation, m.Title);
}

// Reads the feed in WorkBank, not the cells, and shows no message. It covers values the user never
// touched, such as those that came from the library.
bool UpdFeedsForm::KeptValuesInRange() const {
    const FeedValues& feed = WorkBank.Values(CurrentFeed);
    for (int16_t key = 1; key <= kUpdRows; ++key)
        if (CheckUpdFeedsRange(key, UpdRowValue(feed, key)) != FeedValueAccepted) return false;
    return true;
}

bool UpdFeedsForm::KeepsFeedFinite(int row, float value) {
    const FeedValues& feed = WorkBank.Values(CurrentFeed);
    // The value is tried on a copy, together with what is derived from it, so a refused one leaves
    // WorkBank as it was.
    FeedValues tried = feed;
    KeepUpdRowValue(tried, RowKey(row), value);
    if (FeedValuesStayFinite(feed, tried)) return true;
    ShowMessage(kMsgOverflow, ui::MsgExclamation);
    return false;
}

// The user has been told by the time an empty result comes back; callers just stop.
std::optional<float> UpdFeedsForm::CellNumber(const std::string& text) {
    try {
        return ParseSingle(text);
    } catch (const RunTimeError& error) {
        ShowMessage(error.Number == errOverflow ? kMsgOverflow : kMsgNotNumber, ui::MsgExclamation);
        return std::nullopt;
    }
}

void UpdFeedsForm::ValidateEdit(size_t k, int row, int col, bool& cancel) {
    if (k != kCompare || col != kKeepCol) return;
    Grid& compare = vsgUpdFeeds[kCompare];
    const std::string shown = compare.TextMatrix(row, col);
    try {
        const std::string mask = MakeNumberMask(shown);
        float value = ParseSingle(compare.EditText());
        if (!CheckKeepValue(row, shown, value)) {
            cancel = true;
            return;
        }
        // The feed takes the number as the cell keeps it, with the cell's decimals.
        const std::string kept = FormatNumber(value, mask);
        // Formatting can round the number, so the rounded one is checked, and the same text goes
        // into the editor for AfterEdit to store.
        if (!KeepsFeedFinite(row, ParseSingle(kept))) {
            cancel = true;
            return;
        }
        compare.SetEditText(kept);
    } catch (const RunTimeError& error) {
        ShowMessage(error.Number == errOverflow ? kMsgOverflow : kMsgNotNumber, ui::MsgExclamation);
        cancel = true;
    }
}

void UpdFeedsForm::AfterEdit(size_t k, int row, int col) {
    // Header choices have been dealt with in ChangeEdit, so only the compare rows are handled
    // here.
    if (k != kCompare || row < 1 || row > kUpdRows) return;
    Grid& compare = vsgUpdFeeds[kCompare];
    if (col == kKeepCol) {
        // The validation left a number the feed can keep.
        SetUpdatedValue(RowKey(row), ParseSingle(compare.TextMatrix(row, kKeepCol)));
        // A typed value finishes the feed by itself once no kept value is 0 and the feed is within
        // its ranges; the window then goes on to the next pending feed. Otherwise the feed stays
        // pending.
        if (CheckNoBlankValues() && KeptValuesInRange())
            MarkFeedDone();
        else
            compare.Select(row, kKeepCol);
    } else if (col == kTakeFileCol && compare.CellChecked(row, col) == CheckChecked) {
        // The file's value goes through the same checks as a typed one.
        const std::string file = compare.TextMatrix(row, kFileCol);
        const std::optional<float> read = CellNumber(file);
        float value = read.value_or(0);
        if (!read || !KeepsRange(row, value, file) ||
            !CheckKeepValue(row, compare.TextMatrix(row, kKeepCol), value) || !KeepsFeedFinite(row, value)) {
            // The tick is taken back, so that it does not stand beside a value that was refused.
            compare.SetCellChecked(row, col, row, col, CheckUnchecked);
            return;
        }
        // If the checks left the number alone, the file's text is copied as it stands; if they
        // changed it, the cell shows the changed number.
        compare.SetTextMatrix(row, kKeepCol, value == *read ? file : General(value));
        // Taking a file value does not mark the feed done, so several rows can be ticked before
        // KeepCurrentValuesClick finishes it. Clearing a tick later does not bring the former
        // value back.
        SetUpdatedValue(RowKey(row), value);
    }
    ViewChanged();
}

void UpdFeedsForm::RowColChange(size_t k) {
    Grid& grid = vsgUpdFeeds[k];
    const int row = grid.Row(), col = grid.Col();
    if (k == kHeader && !grid.IsEditing() &&
        ((row == kBankRow && col == kLibraryColumn) || (row == kFeedRow && col <= kFileColumn))) {
        // The list or the picker opens at once, once the move has settled.
        auto open = [this, row, col] {
            Grid& head = vsgUpdFeeds[kHeader];
            // The selection may have moved on before the delayed call runs, so the cell opens only
            // if it is still the current one and no other edit has begun.
            if (!head.IsEditing() && head.Row() == row && head.Col() == col) head.EditCell(row, col);
        };
        if (View)
            View->Later(open);
        else
            open();
    }
    ShowUpdCellHint(k, row, col);
}

void UpdFeedsForm::ShowUpdCellHint(size_t k, int row, int col) {
    const Grid& grid = vsgUpdFeeds[k];
    // A grid without a selection can report a row or column of -1; the status text then stays as
    // it was.
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return;
    // The hints are stored as cell data: in the compare grid a row's hint sits on its label cell,
    // while the take-file column uses the hint of its heading for each row.
    if (k == kCompare)
        StatusText = col == kTakeFileCol ? grid.CellData(0, kTakeFileCol) : grid.CellData(row, kLabelCol);
    else
        StatusText = row <= 1 ? grid.CellData(0, col) : grid.CellData(row - 1, col);
    ViewChanged();
}
