/*
 * Runs the ration window's two grids over g::RationBank: row i of the ration grid shows feed i,
 * and the intake grid scales all amounts by one percentage. The constructor routes both grids'
 * events here; an edit passes StartEdit and ValidateEdit, and AfterEdit stores it if EditAccepted
 * says so. Refresh rebuilds the cells from the bank and ends in Layout, which works out the
 * rectangles and reports the change to the view. Load has to run before the rest, since it reads
 * the texts and sets up the grids.
 */
#include "inputs/ration_form.h"

#include <algorithm>
#include <cmath>

#include "model/feed_lists.h"
#include "model/ingredient_mix.h"
#include "model/names.h"
#include "model/ration_amounts.h"
#include "model/ration_changes.h"
#include "model/window_broadcast.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/twips.h"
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
#include "shell/window_form.h"
#include "shell/window_registry.h"
#include "store/dictionary_texts.h"
#include "store/feed_library_records.h"

namespace {

constexpr int kRationGrid = 0;
constexpr int kIntakeGrid = 1;
constexpr int kNameCol = 1;
constexpr int kAmountCol = 2;
// Row 0 is the heading, so this is also the highest feed number the grid can show.
constexpr int kLastRow = kRationGridRows - 1;
// The relative-intake grid lies this far inside the frame (twips).
constexpr int kIntakeLeft = 50;
constexpr int kFrameMargin = 100;

int NumberFeeds() {
    return g::RationBank.NumberFeeds;
}

// Null unless the feed window is the one in the right pane, so a feed window that is loaded but
// not shown there is not steered from here.
FeedWindow* ShownFeedWindow() {
    if (g::MainPanes().ChildOnRight != winkey::kFeed) return nullptr;
    return g::Forms.Find<FeedWindow>(winkey::kFeed);
}

}  // namespace

RationForm::RationForm() {
    // Both grids share one set of handlers, told apart by k. The handlers hold `this`, so the form
    // must stay at its address while its grids can raise events.
    for (int k = 0; k < 2; ++k) {
        Grid& grid = vsgRation[static_cast<size_t>(k)];
        grid.BeforeEdit = [this, k](int row, int col, bool& cancel) { BeforeEdit(k, row, col, cancel); };
        grid.StartEdit = [this, k](int row, int col, bool& cancel) { StartEdit(k, row, col, cancel); };
        grid.ChangeEdit = [this, k] { ChangeEdit(k); };
        grid.ValidateEdit = [this, k](int row, int col, bool& cancel) { ValidateEdit(k, row, col, cancel); };
        grid.AfterEdit = [this, k](int row, int col) { AfterEdit(k, row, col); };
        grid.KeyUpEdit = [this, k](int, int, int keyCode, int) { KeyUpEdit(k, keyCode); };
        grid.KeyDown = [this, k](int& keyCode, int shift) { KeyDown(k, keyCode, shift); };
        grid.RowColChange = [this, k] { RowColChange(k); };
        grid.GotFocus = [this, k] {
            if (View) View->ShowStatus(StatusText(k));
        };
        grid.SelChange = [this, k] { SelChange(k); };
        grid.BeforeMouseDown = [this, k](int button, int shift, float, float, bool& cancel) {
            BeforeMouseDown(k, button, shift, cancel);
        };
        grid.MouseDown = [this, k](int button, int, float x, float y) { MouseDown(k, button, x, y); };
        grid.Click = [this, k] { Click(k); };
        grid.AfterSort = [this, k](int, int) { AfterSort(k); };
        grid.OLEStartDrag = [this, k](int& effects) { OLEStartDrag(k, effects); };
        grid.OLEDragOver = [this, k](int& effect, int, int, float, float, int state) {
            OLEDragOver(k, effect, state);
        };
        grid.OLEDragDrop = [this, k](int& effect, int, int, float, float) { OLEDragDrop(k, effect); };
        grid.DragOver = [this, k](float, float, int) { DragOver(k); };
    }
}

// ---------------------------------------------------------------------------------------------------
// The window protocol

void RationForm::PassCmd(const std::string& word) {
    // A word not listed here does nothing.
    if (word == "refresh") {
        Refresh();
    } else if (word == "resize") {
        Layout();
    } else if (word == "resetcolor") {
        ApplyGridColors(vsgRation[kRationGrid]);
        ApplyGridColors(vsgRation[kIntakeGrid]);
        // The general colours come first, then the read-only shading on top of them; the call also
        // marks the ration's mix rows again.
        ShadeIntakeCells();
    } else if (word == "showmixes") {
        MarkRationMixRows();
    } else if (word == "addnew") {
        // One past the last feed, so the new one goes to the end of the ration.
        InsertRationFeed(NumberFeeds() + 1);
    }
}

void RationForm::SetCaption(const std::string& caption) {
    // Lasts until the next Refresh, which builds the caption from the form's text and the session
    // name again.
    caption_ = caption;
    Changed();
}

void RationForm::PassFeedName(int16_t row, const std::string& name) {
    // Kept for a feed still to be added: InsertRationFeed looks the row up here, and StartEdit
    // lets typing in the blank row add a feed only when it has an entry. Refresh empties the list.
    suppliedNames_[row] = name;
}

void RationForm::ShowFeedName(int16_t row, const std::string& name) {
    // Changes the cell alone; the feed's name in the bank stays, and DropFeedName brings it back
    // into the cell.
    if (row < 1 || row > kLastRow) return;
    vsgRation[kRationGrid].SetTextMatrix(row, kNameCol, RationGridName(name));
}

void RationForm::DropFeedName(int16_t row) {
    suppliedNames_.erase(row);
    if (row < 1 || row > kLastRow) return;
    // With 5 feeds, row 3 shows the third feed's name again, while row 6 becomes blank.
    const std::string name = row <= NumberFeeds() ? RationGridName(g::RationBank.Feeds(row).Name) : "";
    vsgRation[kRationGrid].SetTextMatrix(row, kNameCol, name);
}

void RationForm::Load() {
    EditAccepted = false;
    // The texts come first because the intake grid's basis cell is filled from them, and Refresh
    // reads the basis from that cell.
    ReadTexts();
    SetUpRationGrid();
    SetUpIntakeGrid();
    // Set before Refresh, which shows this percentage converted to the chosen basis.
    IntakePercent = 100;
    Refresh();
    g::MainPanes().ChildOnLeft = Key();
    SetToolbarButtonEnabled("copy", true);
    g::MainPanes().Menus.Item("mnuEdit", 3).Enabled = true;
    g::MainPanes().Menus.Changed();
}

void RationForm::Unload() {
    g::MainPanes().ChildOnLeft = "";
}

void RationForm::Activated() {
    // Paste stays off while the clipboard holds rows of a batch sheet, which the ration never takes.
    SetEditButtons({.Cut = EditCommand::On,
                    .Copy = EditCommand::On,
                    .Paste = ClipboardHoldsSheetRows() ? EditCommand::Off : EditCommand::AsItIs,
                    .Delete = EditCommand::On});
}

void RationForm::ReadTexts() {
    Texts = ReadFormTexts(6, {0, 6}, Messages);
    FrameCaption = Texts.Fra0;
    caption_ = Texts.Caption + " " + g::CurrentSession.Name;
}

void RationForm::SetUpRationGrid() {
    Grid& grid = vsgRation[kRationGrid];
    InitGrid(grid);
    grid.SetTag("0");
    grid.SetRows(kRationGridRows);
    grid.SetCols(3);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    // The hidden column carries the rowID and the note of which feed the row shows; the sort and
    // the kept selection depend on such notes.
    grid.SetColHidden(0, true);
    grid.SetColDataType(kNameCol, DataTypeText);
    grid.SetColAlignment(kNameCol, AlignLeftCenter);
    grid.SetColDataType(kAmountCol, DataTypeSingle);
    grid.SetColAlignment(kAmountCol, AlignRightCenter);
    const TextList<LabelText> labels = DictionaryLabels(6);
    for (int c = 0; c < 3 && c <= labels.UBound(); ++c) {
        grid.SetTextMatrix(0, c, labels(c).GrdLbl);
        // The heading's cell data is the status text for its whole column, used by StatusText when
        // a cell has none of its own.
        grid.SetCellData(0, c, labels(c).sbrmsg);
    }
    grid.SetCellAlignment(0, 0, 0, 2, AlignCenterCenter);
    grid.SetCellBorder(0, 0, 0, 2, ColorBlack, 0, 0, 0, 1, 0, 0);
    grid.SetScrollBars(ScrollBarsVertical);
    grid.SetExtendLastCol(true);
    grid.SetOLEDropMode(DropManual);
    grid.SetSortOnHeaderClick(true);
    grid.Select(1, kNameCol);
}

void RationForm::SetUpIntakeGrid() {
    Grid& grid = vsgRation[kIntakeGrid];
    InitGrid(grid);
    grid.SetTag("intake");
    grid.SetGridLines(GridLinesNone);
    grid.SetScrollBars(ScrollBarsNone);
    // Top row: the value typed in column 0, its basis in column 1, and the heading of the applied
    // factor in column 3, with the factor itself below it. Column 2 is left free for the button.
    grid.SetRows(2);
    grid.SetCols(4);
    grid.SetTextRange(0, 0, 1, 3, "");
    grid.SetCellPicture(0, 1, 0, 1, 29);
    grid.SetCellPictureAlignment(0, 1, 0, 1, AlignRightCenter);
    // The window starts on the percent basis. The cell must hold one of the three basis texts
    // exactly, since BasisOf compares them.
    grid.SetTextMatrix(0, 1, Texts.Fra1);
    grid.SetColAlignment(3, AlignRightCenter);
}

// ---------------------------------------------------------------------------------------------------
// Refresh, mix rows and layout

void RationForm::Refresh() {
    // Comes before the refills below, which format their numbers with it.
    AmountFormat = g::Prefs.FormatFeeds();
    caption_ = Texts.Caption + " " + g::CurrentSession.Name;
    // Names the feed window gave rows were for the ration before this change.
    suppliedNames_.clear();

    ResetButton();
    RefillIntakeGrid();

    Grid& grid = vsgRation[kRationGrid];
    // The rows chosen go with their feeds, wherever the change moved them.
    const FollowedChoice chosen(grid);
    // StartEdit noted which feed an open editor belongs to, so the editor can be moved to that
    // feed's present row before the cells are written again.
    const bool editorMoved = editFeed_.MoveEditor(grid, &g::RationBank);
    grid.SetFontName(g::Prefs.FontName());
    grid.SetFontSize(g::Prefs.FontSize());
    // Remembered so that refilling the rows does not make the list jump.
    const int topRow = grid.TopRow();
    grid.SetTextRange(1, 0, kLastRow, 2, "");
    const int n = NumberFeeds();
    // With 5 feeds the notes of row 6 and below go, so that no blank row still points at a feed.
    // The smaller of the two counts keeps the start within one row past the grid's end.
    ClearRowFeedNotes(grid, std::min(n, kLastRow) + 1, kLastRow);
    if (n > 0) {
        // Sets the marks that MarkRationMixRows reads later in this refresh.
        MarkIngredientMixFeeds(g::RationBank);
        for (int i = 1; i <= n && i <= kLastRow; ++i) {
            const FeedHeader& header = g::RationBank.Feeds(i);
            const FeedValues& values = g::RationBank.Values(i);
            grid.SetTextMatrix(i, 0, std::to_string(header.rowID));
            NoteRowFeed(grid, i, header);
            grid.SetTextMatrix(i, kNameCol, RationGridName(header.Name));
            // The bank holds kilograms as fed; the cell shows the amount converted for the
            // session, using the feed's dry matter.
            grid.SetTextMatrix(
                i, kAmountCol,
                FormatNumber(ShownRationAmount(values.WeightFed, values.DryMatter, g::CurrentSession),
                             AmountFormat));
        }
        grid.SetCellFontBold(0, 0, 0, 2, true);
        ApplyCellFontStyle(Key(), grid, 1, 0, kLastRow, 2);
    }
    // The choice is found again by feed, so it has to wait until the rows carry their new notes.
    chosen.PutBack(grid, &g::RationBank);
    grid.SetTopRow(topRow);
    // Comes after the top row is restored, as the chosen feed may have moved out of the rows now
    // in sight.
    if (grid.SelectedRows() > 0) grid.ShowCell(grid.SelectedRow(0), kNameCol);

    ShadeIntakeCells();
    Layout();
    // What was typed for a feed that moved goes to that feed, as its Enter would take it there.
    if (editorMoved && grid.IsEditing()) grid.CommitEdit();
}

// Puts the button back to applying, but disabled: AfterEdit enables it once a new intake value has
// been accepted. IntakeFactor is left alone, so an earlier scaling still counts.
void RationForm::ResetButton() {
    cmdRation.Caption = Texts.Cmd0;
    cmdRation.FontName = g::Prefs.FontName();
    cmdRation.Bold = true;
    cmdRation.Enabled = false;
}

void RationForm::RefillIntakeGrid() {
    Grid& grid = vsgRation[kIntakeGrid];
    grid.SetFontName(g::Prefs.FontName());
    grid.SetFontSize(g::Prefs.FontSize());
    ShowIntakeBasisValue("", grid.TextMatrix(0, 1));
    ShowAppliedFactor();
    ApplyCellFontStyle(Key(), grid, 0, 0, 1, 3);
}

void RationForm::ShowAppliedFactor() {
    Grid& grid = vsgRation[kIntakeGrid];
    grid.SetTextMatrix(0, 3, Texts.Grd0);
    // The factor is the sum of all scalings so far, as a percentage of the unscaled amounts; 0
    // means that none is in force.
    grid.SetTextMatrix(1, 3, FormatNumber(IntakeFactor, AmountFormat));
}

void RationForm::MarkRationMixRows() {
    Grid& grid = vsgRation[kRationGrid];
    const bool showMixes = g::Prefs.ShowMixes() == kYes;
    const int n = NumberFeeds();
    // Rows beyond the feeds are put back too: a feed deleted or moved may have left its mark there.
    for (int i = 1; i <= kLastRow; ++i) {
        if (grid.IsCellPainted(i, kNameCol)) continue;
        // The row is compared with the number of feeds first, so the bank is not asked for a feed
        // beyond the last.
        const bool mix = i <= n && showMixes && g::RationBank.Feeds(i).IsIngredientMix == kYes;
        grid.PaintCells(i, kNameCol, i, kNameCol, mix ? CellRole::Marked : CellRole::Normal);
    }
}

void RationForm::ShadeIntakeCells() {
    Grid& grid = vsgRation[kIntakeGrid];
    // The factor column and the whole lower row are for reading only; StartEdit refuses edits in
    // read-only cells.
    grid.PaintCells(0, 3, 0, 3, CellRole::ReadOnly);
    grid.PaintCells(1, 0, 1, 3, CellRole::ReadOnly);
    MarkRationMixRows();
}

void RationForm::Layout() {
    // Works in twips from the inside out: the intake grid gives the frame its size, and the ration
    // grid gets the height that remains. Without a view the form's own Around is used.
    RationSurroundings around = View ? View->Surroundings() : Around;
    Grid& intake = vsgRation[kIntakeGrid];
    Grid& grid = vsgRation[kRationGrid];
    const int line = twips::FromPixels(1);

    // Stretching is off while the columns are measured, or the last one would include spare width
    // from the previous layout. It is switched on again once the final width is known.
    intake.SetExtendLastCol(false);
    AutoSizeGrid(intake);
    intake.SetColWidth(2, around.ButtonWidth);
    TwipsRect& inTheFrame = Placed.IntakeGrid;
    inTheFrame.Left = kIntakeLeft;
    inTheFrame.Top = around.FrameTop;
    // Four columns have five grid lines beside and between them.
    inTheFrame.Width = 5 * intake.GridLineWidth() * line;
    for (int c = 0; c < 4; ++c) inTheFrame.Width += intake.ColWidth(c);
    inTheFrame.Height = 2 * intake.RowHeight(0);
    // The button covers column 2 in the intake grid's current row, given in the frame's
    // coordinates like the grid itself.
    Placed.Button = {inTheFrame.Left + intake.ColPos(2), inTheFrame.Top + intake.RowPos(intake.Row()),
                     intake.ColWidth(2), intake.RowHeight(intake.Row())};
    Placed.Frame.Width = inTheFrame.Right() + kFrameMargin;
    Placed.Frame.Height = inTheFrame.Bottom() + kFrameMargin;

    AutoSizeGrid(grid);
    const int caption = static_cast<int>(g::CaptionHeight);
    const int hScroll = static_cast<int>(g::HScrollHeight);
    const int vScroll = static_cast<int>(g::VScrollWidth);
    // Counting the frame twice leaves the ration grid at least as high as the frame. With a frame
    // of 900, a caption of 300, a scroll bar of 250 and no border, 2350 are needed, and the list
    // gets 2350 - 300 - 900 - 250 = 900.
    const int needed = 2 * Placed.Frame.Height + caption + hScroll + around.Border;
    if (around.MainInnerHeight < needed) {
        if (View) View->GrowMainWindow(needed - around.MainInnerHeight);
        // The calculation goes on with the height asked for, without waiting for the view to have
        // grown.
        around.MainInnerHeight = needed;
    }
    TwipsRect& list = Placed.RationGrid;
    list = {0, 0, grid.ColWidth(kNameCol) + grid.ColWidth(kAmountCol) + grid.GridLineWidth() * line + vScroll,
            around.MainInnerHeight - caption - Placed.Frame.Height - hScroll - around.Border};
    if (list.Width < Placed.Frame.Width) {
        // The amount column takes up the difference: a list of 4200 above a frame of 5000 makes it
        // 800 wider.
        grid.SetColWidth(kAmountCol, grid.ColWidth(kAmountCol) + Placed.Frame.Width - list.Width);
        list.Width = Placed.Frame.Width;
    }
    Placed.Frame.Left = 0;
    Placed.Frame.Top = list.Bottom();
    Placed.Frame.Width = list.Width;
    // Leaves the same gap on the right as on the left: a frame of 5000 holds a grid of 4900.
    inTheFrame.Width = Placed.Frame.Width - 2 * inTheFrame.Left;
    intake.SetExtendLastCol(true);
    // This height equals the caption, list, frame and border together, because the list was given
    // exactly what the others left.
    Placed.Window = {0, 0, around.Border + list.Width, around.MainInnerHeight - hScroll};
    Changed();
}

void RationForm::Changed() {
    ViewChanged();
}

std::string RationForm::StatusText(int k) const {
    const Grid& grid = vsgRation[static_cast<size_t>(k)];
    // No current cell, no text.
    if (grid.Row() < 0 || grid.Col() < 0) return "";
    // The ration grid's hidden column holds each row's note of its feed, no hint.
    static const std::string none;
    const std::string& own =
        k == kRationGrid && grid.Col() == 0 ? none : grid.CellData(grid.Row(), grid.Col());
    // A cell's own text goes before its column's. In a grid without a heading row, row 0 is an
    // ordinary row and cannot supply one.
    if (!own.empty() || grid.FixedRows() == 0) return own;
    return grid.CellData(0, grid.Col());
}

void RationForm::Show(RationMessage message) {
    ui::UI().MsgBox(Messages(message).Msg, ui::MsgExclamation, Messages(message).Title);
}

void RationForm::PaintSelection() {
    const std::string active = g::Forms.ActiveChildKey();
    // The selection is painted for the window in use, and commands that the painting gives rise to
    // are passed to that window.
    PaintSelectedRows(vsgRation[kRationGrid], active,
                      [&active](const std::string& command) { g::Forms.PassCmd(active, command); });
}

void RationForm::PointFeedWindowAt(int row) {
    FeedWindow* feed = ShownFeedWindow();
    // Nothing to do if the feed window already shows this feed of the ration, which also leaves
    // the focus where it is. Index 0 stands for the ration here.
    if (!feed || (feed->PassFBIndx() == 0 && feed->PassFeedIndx() == row)) return;
    feed->SetPassFBIndx(0);
    feed->SetPassFeedIndx(static_cast<int16_t>(row));
    // Keeps the keys in the list, so that moving through the feeds can go on.
    vsgRation[kRationGrid].SetFocus();
}

// ---------------------------------------------------------------------------------------------------
// Insert and Delete

bool RationForm::InsertRationFeed(int row) {
    Grid& grid = vsgRation[kRationGrid];
    const int n = NumberFeeds();
    // A feed can go no further than directly after the last one: with 5 feeds, row 9 becomes row
    // 6, and the current row follows if the grid has it.
    if (row > n + 1) {
        row = n + 1;
        if (row <= kLastRow) grid.SetRow(row);
    }
    // Every refusal comes before the first change to the ration, and the false it returns makes
    // StartEdit cancel the edit.
    switch (WhyNoNewRationFeed()) {
        case NewFeedRefusal::RationFull:
            Show(kRationMsgFull);
            return false;
        case NewFeedRefusal::NoTemplate:
            Show(kRationMsgNoTemplate);
            return false;
        case NewFeedRefusal::None:
            break;
    }
    // Stays blank unless the feed window gave this row a name; the check below then tests the name
    // of the first feed in feedbank 1.
    std::string name;
    if (const auto supplied = suppliedNames_.find(static_cast<int16_t>(row));
        supplied != suppliedNames_.end())
        name = supplied->second;
    // A feed of a name that a line standing for an ingredient mix bears would take its mix.
    if (const auto refusal =
            NewLineNameRefusal(g::RationBank, name.empty() ? g::Feedbanks(1).Feeds(1).Name : name, false)) {
        ui::UI().MsgBox(refusal->Msg, ui::MsgExclamation, refusal->Title);
        return false;
    }
    int16_t position = static_cast<int16_t>(row);
    // Asked before the insertion, which may itself move the current row.
    const bool atCurrentRow = grid.Row() == row;
    grid.SetRedraw(false);
    InsertTemplateFeed(position, name);
    if (atCurrentRow) ChoiceStaysAt(grid, position);
    grid.SetRedraw(true);
    return true;
}

void RationForm::DeleteRationFeeds() {
    Grid& grid = vsgRation[kRationGrid];
    ClearBatchSheets();
    DeleteSelectedIngredients(grid.Tag(), Key(), "");
    grid.AutoSize(grid.Col());
    ::BroadcastResize(winkey::kMain);
    grid.SetFocus();
    if (g::MainPanes().ChildOnRight != winkey::kFeed) return;
    // Counted after the deletion, since what the right pane is to show depends on what remains.
    const int left = NumberFeeds();
    if (left <= 1 && g::Forms.CanMake(winkey::kTables))
        g::Forms.Load<TablesWindow>(winkey::kTables).SetPassViewKey("dict");
    // Looked up only after the tables window had its turn, so the pointer is to the window as it
    // stands now.
    FeedWindow* feed = g::Forms.Find<FeedWindow>(winkey::kFeed);
    if (!feed) return;
    // The one feed left is feed 1, wherever the current row ended up. With two or more the current
    // row decides, and with none the feed window is not pointed at anything.
    if (left == 1) {
        feed->SetPassFBIndx(static_cast<int16_t>(ParseNumber(grid.Tag())));
        feed->SetPassFeedIndx(1);
    } else if (left >= 2) {
        feed->SetPassFBIndx(0);
        feed->SetPassFeedIndx(static_cast<int16_t>(grid.Row()));
    }
}

// ---------------------------------------------------------------------------------------------------
// Relative intake

IntakeBasis RationForm::BasisOf(const std::string& text) const {
    // The basis is known by its displayed text, so the texts compared here must be the ones
    // BeforeEdit puts in the drop-down list.
    if (text == Texts.Fra1) return IntakeBasis::Percent;
    if (text == Texts.Fra2) return IntakeBasis::AsFed;
    if (text == Texts.Fra3) return IntakeBasis::DryMatter;
    return IntakeBasis::Other;
}

void RationForm::ComputeRelativeIntakePercent(const std::string& basisText, float typed) {
    IntakePercent = IntakePercentFor(BasisOf(basisText), typed);
}

void RationForm::ShowIntakeBasisValue(const std::string& oldBasis, const std::string& newBasis) {
    // An unchanged basis leaves the cell alone, and with it a value typed there but not yet
    // applied.
    if (newBasis == oldBasis) return;
    Grid& grid = vsgRation[kIntakeGrid];
    grid.SetTextMatrix(0, 0, FormatNumber(IntakeBasisValue(BasisOf(newBasis), IntakePercent), AmountFormat));
    // While the basis is being chosen its own edit is open; the value becomes current once it closes.
    if (!grid.IsEditing()) grid.Select(0, 0);
}

void RationForm::ApplyRelativeIntake() {
    Grid& grid = vsgRation[kIntakeGrid];
    // The caption is the button's state: Cmd0 scales the amounts, Cmd1 takes all scaling back.
    if (cmdRation.Caption == Texts.Cmd0) {
        float typed = 0;
        try {
            typed = ParseSingle(grid.TextMatrix(0, 0));
        } catch (const RunTimeError& error) {
            Show(error.Number == errOverflow ? kRationMsgOverflow : kRationMsgNotANumber);
            return;
        }
        // Held in a local until the checks have passed, so a refused value leaves IntakePercent as
        // it was.
        const float percent = IntakePercentFor(BasisOf(grid.TextMatrix(0, 1)), typed);
        // A percent of 0 or less (a total of 0 in that basis) would set every amount to 0 for good.
        if (!(percent > 0) || !std::isfinite(percent)) {
            Show(kRationMsgIntakeNotAboveZero);
            return;
        }
        // Scalings multiply: 80 percent followed by 50 gives 80 * 50 / 100 = 40 percent of the
        // first amounts. With no scaling in force the percentage itself is the factor.
        const float factor = IntakeFactor > 0 ? IntakeFactor * percent / 100.0f : percent;
        if (!std::isfinite(factor)) {
            Show(kRationMsgOverflow);
            return;
        }
        IntakePercent = percent;
        // IntakeFactor still has its old value here, since the scaling is given both the factor
        // before and the factor after; if it fails, the old one remains true.
        if (!ScaleRationAmounts(false, IntakePercent, factor)) return;
        IntakeFactor = factor;
        ShowAppliedFactor();
        // Set after the scaling, so that a Refresh during it, which resets the button, cannot take
        // the offer to undo away.
        cmdRation.Caption = Texts.Cmd1;
        cmdRation.Enabled = true;
    } else if (cmdRation.Caption == Texts.Cmd1) {
        // The percentage that leads back to the start: after a factor of 40 it is 100 / 40 * 100 =
        // 250, and 250 percent of 40 percent is the whole again.
        IntakePercent = IntakeFactor != 0 ? 100.0f / IntakeFactor * 100.0f : 100.0f;
        if (!ScaleRationAmounts(true, IntakePercent, 0)) return;
        // Back to 100 before the value is shown, because the cell is worked out from it. In the
        // same way the factor becomes 0 before it is displayed.
        IntakePercent = 100;
        ShowIntakeBasisValue("", grid.TextMatrix(0, 1));
        cmdRation.Enabled = false;
        cmdRation.Caption = Texts.Cmd0;
        IntakeFactor = 0;
        ShowAppliedFactor();
    } else {
        return;
    }
    Changed();
}

bool RationForm::ScaleRationAmounts(bool undo, double percent, double factorAfter) {
    // Undoing works from scaling_, which the earlier scaling was also given, and from the factor
    // in force; percent and factorAfter are not used on that path.
    const bool scaled = undo ? UndoRationIntake(scaling_, IntakeFactor)
                             : ScaleRationIntake(scaling_, percent, IntakeFactor, factorAfter);
    if (!scaled) {
        // Failure is reported here, and the false tells the caller to leave its factor and button
        // unchanged.
        Show(kRationMsgOverflow);
        return false;
    }
    vsgRation[kRationGrid].AutoSize(kNameCol);
    ::BroadcastResize(winkey::kMain);
    // The focus is not taken while a fixed dialog is loaded.
    if (!FixedDialogLoaded()) vsgRation[kRationGrid].SetFocus();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Editing

void RationForm::BeforeEdit(int k, int row, int col, bool& cancel) {
    Grid& grid = vsgRation[static_cast<size_t>(k)];
    if (k == kRationGrid) {
        // The first blank row may still be opened, because a name from the feed window can turn it
        // into a feed; the rows below it may not.
        if (row > NumberFeeds() + 1) cancel = true;
        return;
    }
    // Set anew for each edit, so that the basis list does not stay behind for the number cell.
    grid.SetComboList(row == 0 && col == 1 ? Texts.Fra1 + "|" + Texts.Fra2 + "|" + Texts.Fra3 : "");
}

void RationForm::StartEdit(int k, int row, int col, bool& cancel) {
    const int n = NumberFeeds();
    // With no feeds both grids refuse typing, even in row 1: the first feed has to be inserted.
    if (n == 0) {
        cancel = true;
        return;
    }
    if (k == kIntakeGrid) {
        if (vsgRation[kIntakeGrid].IsReadOnly(row, col)) cancel = true;
        return;
    }
    if (row == n + 1) {
        // A feed comes from Insert, the feed window and the libraries: only a name the feed window
        // gave the blank row adds one. Any other typing there is refused when it is validated, and
        // the ration stays as it was.
        if (suppliedNames_.count(static_cast<int16_t>(row)) != 0 && !InsertRationFeed(row)) cancel = true;
    } else if (row > n + 1) {
        cancel = true;
    }
    // Remembers the feed being edited, not just its row, for a Refresh that moves it while the
    // editor is open.
    if (!cancel) editFeed_.FollowAt(g::RationBank, row);
}

void RationForm::ChangeEdit(int k) {
    Grid& grid = vsgRation[static_cast<size_t>(k)];
    if (k == kIntakeGrid) {
        // While the list is open the cell still holds the former basis and the editor the new one,
        // so comparing them shows whether the value must be converted.
        if (grid.EditRow() == 0 && grid.EditCol() == 1)
            ShowIntakeBasisValue(grid.TextMatrix(0, 1), grid.EditText());
        return;
    }
    if (grid.EditCol() != kNameCol) return;
    if (FeedWindow* feed = ShownFeedWindow()) {
        // The feed window follows the name as it is typed; the bank gets it only in AfterEdit. The
        // focus then returns to the grid so that typing can go on.
        feed->ShowTypedName(grid.EditText());
        grid.SetFocus();
    }
}

void RationForm::ValidateEdit(int k, int row, int col, bool& cancel) {
    Grid& grid = vsgRation[static_cast<size_t>(k)];
    const std::string text = grid.EditText();
    try {
        if (k == kIntakeGrid) {
            // The basis comes from a list and needs no check.
            if (col != 0) return;
            // Text that is no number, or too large a one, throws and is reported at the end of
            // this method.
            const float value = ParseSingle(text);
            // Scaling by a relative intake of 0 or less cannot be undone.
            if (!(value > 0)) {
                Show(kRationMsgIntakeNotAboveZero);
                cancel = true;
                return;
            }
            grid.SetEditText(FormatNumber(value, AmountFormat));
            EditAccepted = true;
            return;
        }
        if (text == grid.TextMatrix(row, col)) {
            // Unchanged text must not be stored: the cell shows a rounded amount, and storing a
            // shown 12.35 over 12.3456 would lose digits.
            EditAccepted = false;
            return;
        }
        // Comes after the test for unchanged text, so the blank row can be opened and left again
        // without a message.
        if (row > NumberFeeds()) {
            Show(kRationMsgNoFeedInRow);
            cancel = true;
            return;
        }
        if (col == kAmountCol) {
            const float value = ParseSingle(text);
            // No amount fed is below 0.
            if (value < 0) {
                Show(kRationMsgNegative);
                cancel = true;
                return;
            }
            // Too large once converted to kilograms as fed (pounds of dry matter in a dry feed).
            if (!std::isfinite(
                    StoredRationAmount(value, g::RationBank.Values(row).DryMatter, g::CurrentSession)))
                throw RunTimeError(errOverflow);
            // Keeps the text as typed, since the next line rounds what is shown. If the cell's
            // mask has two decimals, 3.14159 appears as 3.14, but AfterEdit reads 3.14159 from
            // here.
            grid.SetCellData(row, col, text);
            grid.SetEditText(FormatNumber(value, MakeNumberMask(grid.TextMatrix(row, col))));
        } else if (col == kNameCol && CheckName(text) != NameFault::None) {
            // A tab or line break pasted or dropped into the editor would split the name's line in a
            // saved session, and an emoji would come back from it as "?".
            Show(CheckName(text) == NameFault::Blank ? kRationMsgEmptyName : kRationMsgControlCharacters);
            cancel = true;
            return;
        } else if (const auto refusal = col == kNameCol ? IngredientMixRenameRefusal(g::RationBank, row, text)
                                                        : std::nullopt) {
            ui::UI().MsgBox(refusal->Msg, ui::MsgExclamation, refusal->Title);
            cancel = true;
            return;
        }
        EditAccepted = true;
    } catch (const RunTimeError& error) {
        // Serves both the parsing and the conversion check above; either way the edit is refused
        // and nothing is stored.
        Show(error.Number == errOverflow ? kRationMsgOverflow : kRationMsgNotANumber);
        cancel = true;
    }
}

void RationForm::AfterEdit(int k, int row, int col) {
    // A basis chosen: its value, shown while the list was open, becomes the current cell.
    if (k == kIntakeGrid && row == 0 && col == 1) vsgRation[kIntakeGrid].Select(0, 0);
    // Ends here for text that was left unchanged, so neither the ration nor its saved state is
    // touched.
    if (!EditAccepted) return;
    if (k == kIntakeGrid) {
        if (row == 0 && col == 0) {
            // A new value makes the button apply again, even if it was offering to undo. The
            // factor in force stays, and the next scaling multiplies it.
            cmdRation.Caption = Texts.Cmd0;
            cmdRation.Enabled = true;
            vsgRation[kIntakeGrid].SetFocus();
            Layout();
        }
        MarkRationChanged();
        Changed();
        return;
    }
    Grid& grid = vsgRation[kRationGrid];
    if (col == kNameCol) {
        RenameRationFeed(row, grid.TextMatrix(row, col));
    } else if (col == kAmountCol) {
        const float typed = ParseSingle(grid.CellData(row, col));
        // Emptied once read, because StatusText would otherwise show the typed number as the
        // cell's hint.
        grid.SetCellData(row, col, "");
        SetRationAmount(row, typed);
    }
    grid.SetFocus();
    grid.AutoSize(col);
    ::BroadcastResize(winkey::kMain);
}

void RationForm::KeyUpEdit(int k, int keyCode) {
    if (keyCode != KeyCodeEscape) return;
    Grid& grid = vsgRation[static_cast<size_t>(k)];
    // With the editor still open, Escape puts the cell's present text back into it.
    if (grid.IsEditing()) {
        grid.SetEditText(grid.TextMatrix(grid.EditRow(), grid.EditCol()));
    } else if (k == kIntakeGrid) {
        // A basis chosen and then given up: the value shown is the kept basis's again.
        ShowIntakeBasisValue("", grid.TextMatrix(0, 1));
    }
}

// ---------------------------------------------------------------------------------------------------
// Keys, selection, mouse, sorting

void RationForm::KeyDown(int k, int& keyCode, int) {
    if (k != kRationGrid) return;
    Grid& grid = vsgRation[kRationGrid];
    grid.SetMousePointer(PointerDefault);
    const int row = grid.Row();
    switch (keyCode) {
        case KeyCodeDelete:
            // Nothing to delete in a blank row, and the selection needs no repainting.
            if (row > NumberFeeds()) return;
            DeleteRationFeeds();
            break;
        case KeyCodeInsert:
            InsertRationFeed(row);
            break;
        case KeyCodeLeft:
        case KeyCodeUp:
        case KeyCodeRight:
        case KeyCodeDown:
            PointFeedWindowAt(row);
            break;
        default:
            break;
    }
    PaintSelection();
}

void RationForm::RowColChange(int k) {
    Grid& grid = vsgRation[static_cast<size_t>(k)];
    // Each move to another cell brings up that cell's hint, or its column's.
    if (View) View->ShowStatus(StatusText(k));
    // The basis cell opens its list as soon as it becomes current.
    if (k == kIntakeGrid && grid.Row() == 0 && grid.Col() == 1 && !grid.IsEditing()) grid.EditCell(0, 1);
}

void RationForm::SelChange(int k) {
    if (k != kRationGrid) return;
    Grid& grid = vsgRation[kRationGrid];
    grid.SetMousePointer(PointerDefault);
    // Painting is skipped when no row is selected, but the feed window still follows the current
    // row.
    if (grid.SelectedRows() > 0) PaintSelection();
    PointFeedWindowAt(grid.Row());
}

// A click on a feed's row shows that feed in the feed window, also where the click changes no
// selection (the row was chosen already, or the feed window was moved off it).
void RationForm::Click(int k) {
    if (k != kRationGrid) return;
    Grid& grid = vsgRation[kRationGrid];
    // Clicks on the heading, or on a row that did not become the current one, are left out.
    if (grid.MouseRow() < grid.FixedRows() || grid.MouseRow() != grid.Row()) return;
    PointFeedWindowAt(grid.Row());
}

void RationForm::BeforeMouseDown(int k, int button, int shift, bool& cancel) {
    if (k != kRationGrid || button != MouseLeft) return;
    // When the row list has dealt with the press itself, the grid's own handling is cancelled.
    if (RowListMouseDown(vsgRation[kRationGrid], shift, kNameCol, kNameCol)) cancel = true;
}

void RationForm::MouseDown(int k, int button, float x, float y) {
    if (k != kRationGrid || button != MouseRight) return;
    Grid& grid = vsgRation[kRationGrid];
    grid.SetFocus();
    const int row = grid.MouseRow(), col = grid.MouseCol();
    // No menu for a click on the heading or beside the cells.
    if (row < grid.FixedRows() || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return;
    // The menu's place is the grid's origin in the main window plus the mouse position inside the
    // grid: 1500 and 300 give 1800.
    const RationSurroundings around = View ? View->Surroundings() : Around;
    ShowGridPopupMenu(grid, "Enable", around.GridLeft + static_cast<int>(x),
                      around.GridTop + static_cast<int>(y));
}

void RationForm::AfterSort(int k) {
    // Sorting moves the grid's rows only. The bank has to be put in the same order, as the methods
    // here take row i to be feed i.
    if (k != kRationGrid) return;
    // The grid's hidden column names each row's feed by its position before the sort.
    ReorderRationFeeds(SortedFeedPositions(vsgRation[kRationGrid], NumberFeeds()));
}

// ---------------------------------------------------------------------------------------------------
// Drag and drop

void RationForm::OLEStartDrag(int k, int& effects) {
    // Feeds are dragged from the ration grid alone; the intake grid has none to give.
    if (k != kRationGrid) {
        effects = DropEffectNone;
        return;
    }
    StartIngredientDrag(vsgRation[kRationGrid], Key(), effects);
}

void RationForm::OLEDragOver(int k, int& effect, int state) {
    Grid& grid = vsgRation[static_cast<size_t>(k)];
    if (k != kRationGrid) {
        effect = DropEffectNone;
        return;
    }
    // Rows of a batch sheet are never taken into the ration, and the pointer says so during the
    // drag.
    if (ClipboardHoldsSheetRows()) {
        effect = DropEffectNone;
        grid.SetMousePointer(PointerNoDrop);
        return;
    }
    // The mask can only narrow what the source offers: move remains while the drag passes over the
    // grid, copy in the other states. Scrolling is then added to either.
    effect &= state == DragOverState ? DropEffectMove : DropEffectCopy;
    effect |= DropEffectScroll;
}

void RationForm::DragOver(int k) {
    vsgRation[static_cast<size_t>(k)].SetMousePointer(PointerCustom);
}

void RationForm::OLEDragDrop(int k, int& effect) {
    Grid& grid = vsgRation[kRationGrid];
    if (k != kRationGrid) {
        effect = DropEffectNone;
        return;
    }
    // Any result but 1 ends the drop here, without a new layout or a change of focus.
    if (DropIngredients(grid, Key(), effect) != 1) return;
    ::BroadcastResize(winkey::kMain);
    grid.SetFocus();
}
