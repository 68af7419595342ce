/*
 * Edits the preferences in a grid and writes accepted values straight into the shared g::Prefs, so
 * a change is in force there before it is saved. Load builds and fills the rows; the grid's events
 * then pick an editor for a cell, store its text or open a dialog. OK saves and tells the other
 * windows, while Cancel puts the preferences back, partly from a backup. Two flags steer both
 * buttons: changed_ says there may be something to save or undo, resetDone_ that a Reset was
 * already broadcast.
 */
#include "printing/pref_form.h"

#include <algorithm>
#include <cmath>

#include "model/window_broadcast.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/showing_errors.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/main_module.h"
#include "shell/page_setup.h"
#include "shell/preferences_store.h"
#include "shell/window_registry.h"

namespace {

constexpr int kLabelCol = 1, kOutlineCol = 0;
constexpr int kButtonGap = 100;

// The first and last item rows of each group.
struct GroupRows {
    int Group, First, Last;
};
// Items lie directly below their heading: row 7 heads rows 8 to 13. IsGroupRow goes by kGroupRows
// instead, so a heading moved here has to move there as well.
constexpr std::array<GroupRows, 4> kGroups{{{7, 8, 13}, {14, 15, 17}, {18, 19, 20}, {21, 22, 24}}};

// The rows whose value is chosen from a list: the list opens as soon as the cell is entered.
bool IsListRow(int row) {
    return row == PrefForm::kDecimalsRow || row == PrefForm::kShowMixesRow || row == PrefForm::kMruRow ||
           row == PrefForm::kUnitsRow || row == PrefForm::kBasisRow;
}

// Item rows are of three kinds: list, button or contact. A new row missing from these tests would
// get a plain text editor from BeforeEdit, yet AfterEdit would drop what is typed there.
bool IsButtonRow(int row) {
    return row == PrefForm::kPageSetupRow || row == PrefForm::kScreenFontRow || row == PrefForm::kReportFontRow ||
           row == PrefForm::kHeaderFooterRow ||
           (row >= PrefForm::kFirstColorRow && row <= PrefForm::kLastColorRow) ||
           (row >= PrefForm::kSessionsRow && row <= PrefForm::kMixesRow);
}

bool IsContactRow(int row) {
    return row >= PrefForm::kContactRow && row <= PrefForm::kFarmNameRow;
}

// The default serves row 13, but also a row that holds no colour, so callers check for a colour
// row first. SetRowColor has the same cases and must change along with this.
PackedColor RowColor(int row) {
    switch (row) {
        case 8: return g::Prefs.BackColor();
        case 9: return g::Prefs.ForeColor();
        case 10: return g::Prefs.BackColorFixed();
        case 11: return g::Prefs.ForeColorFixed();
        case 12: return g::Prefs.BackColorSelect();
        default: return g::Prefs.ForeColorSelect();
    }
}

void SetRowColor(int row, PackedColor color) {
    switch (row) {
        case 8: g::Prefs.SetBackColor(color); break;
        case 9: g::Prefs.SetForeColor(color); break;
        case 10: g::Prefs.SetBackColorFixed(color); break;
        case 11: g::Prefs.SetForeColorFixed(color); break;
        case 12: g::Prefs.SetBackColorSelect(color); break;
        default: g::Prefs.SetForeColorSelect(color); break;
    }
}

// A whole number from a list cell's text, or -1 when it is none in 0 to max.
int ListNumber(const std::string& text, int max) {
    if (!IsNumeric(text)) return -1;
    const double value = ParseNumber(text);
    if (value < 0 || value > max || value != std::floor(value)) return -1;
    return static_cast<int>(value);
}

}  // namespace

PrefForm::PrefForm() {
    ConnectGrid();
}

// The handlers capture this, so the form has to stay at the same address while its grid can raise
// events.
void PrefForm::ConnectGrid() {
    vsgPref.BeforeEdit = [this](int row, int col, bool& cancel) { BeforeEdit(row, col, cancel); };
    vsgPref.RowColChange = [this] { RowColChange(); };
    vsgPref.AfterEdit = [this](int row, int col) { AfterEdit(row, col); };
    vsgPref.CellButtonClick = [this](int row, int) { CellButtonClick(row); };
    vsgPref.KeyUpEdit = [this](int row, int col, int keyCode, int) { KeyUpEdit(row, col, keyCode); };
}

void PrefForm::PassCmd(const std::string& word) {
    if (word == "resize") ResizePreferences();
}

// The flags and backup of an earlier showing are dropped first, so that Cancel can't bring back
// old values. Building comes before filling, as ShowValue needs the rows and the choice texts.
void PrefForm::Load() {
    changed_ = false;
    resetDone_ = false;
    backup_.reset();
    BuildPreferencesGrid();
    FillPreferencesGrid();
}

bool PrefForm::IsGroupRow(int row) const {
    return std::find(kGroupRows.begin(), kGroupRows.end(), row) != kGroupRows.end();
}

// ---------------------------------------------------------------------------------------------------
// Building and filling

void PrefForm::BuildPreferencesGrid() {
    Texts = DictionaryForm(kFormIndex);
    // The positions matter: entries 0 and 1 are the yes and no of the mixes row, and the units and
    // basis lists are cut from the same array by offset and count.
    PrefChoices = {Texts.Grd0, Texts.Grd1, Texts.Grd2, Texts.Grd3, Texts.Type1, Texts.Type2, Texts.Type3};
    // A dictionary with fewer rows leaves the rest empty; rows beyond the lists are left out.
    const TextList<LabelText> folders = DictionaryLabels(kFormIndex, 2);
    FolderTitles = {};
    FolderLabels = {};
    for (int i = 0; i < kFolderCount && i <= folders.UBound(); ++i) {
        FolderTitles[static_cast<size_t>(i)] = folders(i).sbrmsg;
        FolderLabels[static_cast<size_t>(i)] = folders(i).GrdLbl;
    }
    const TextList<LabelText> labels = DictionaryLabels(kFormIndex, 1);
    Labels = {};
    Hints = {};
    for (int i = 0; i < kLabelCount && i <= labels.UBound(); ++i) {
        Labels[static_cast<size_t>(i)] = labels(i).GrdLbl;
        Hints[static_cast<size_t>(i)] = labels(i).sbrmsg;
    }

    Grid& grid = vsgPref;
    InitGrid(grid);
    grid.SetEditable(EditableKbdMouse);
    grid.SetCols(kCols);
    grid.SetRows(kRows);
    // With no fixed rows or columns, it is BeforeEdit that keeps labels and headings from being
    // edited.
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColAlignment(0, AlignLeftCenter);
    grid.SetColAlignment(kLabelCol, AlignLeftCenter);
    grid.SetColAlignment(kValueCol, AlignRightCenter);
    grid.SetMergeCells(MergeSpill);
    grid.SetOutlineCol(kOutlineCol);
    grid.SetOutlineBar(true);

    const auto label = [this](int k) { return Labels[static_cast<size_t>(k)]; };
    const auto hint = [this](int k) { return Hints[static_cast<size_t>(k)]; };
    // Page setup uses labels 0 and 1, the second as its value text, so a later row r uses label r
    // + 1. The last item row, 24, reads label 25, so the label array needs at least 26 entries.
    grid.SetTextMatrix(kPageSetupRow, kLabelCol, label(0));
    grid.SetTextMatrix(kPageSetupRow, kValueCol, label(1));
    // RowColChange reads this cell data back as the status text.
    grid.SetCellDataRange(kPageSetupRow, kLabelCol, kPageSetupRow, kValueCol, hint(1));
    for (int r = kScreenFontRow; r <= kHeaderFooterRow; ++r) {
        grid.SetTextMatrix(r, kLabelCol, label(r + 1));
        grid.SetCellDataRange(r, kLabelCol, r, kValueCol, hint(r + 1));
    }
    for (const GroupRows& group : kGroups) {
        grid.SetTextMatrix(group.Group, kOutlineCol, label(group.Group + 1));
        grid.SetCellDataRange(group.Group, 0, group.Group, kValueCol, hint(group.Group + 1));
        grid.SetIsSubtotal(group.Group, true);
        grid.SetRowOutlineLevel(group.Group, 1);
        grid.SetTextMatrix(group.Group, kLabelCol, "");
        for (int r = group.First; r <= group.Last; ++r) {
            grid.SetTextMatrix(r, kLabelCol, label(r + 1));
            grid.SetCellDataRange(r, kLabelCol, r, kValueCol, hint(r + 1));
        }
    }
}

// Rewrites one value cell from g::Prefs, which also throws away typed text that was not accepted.
// A row without a case gets an empty text; a colour row shows its value as the cell's background.
void PrefForm::ShowValue(int row) {
    Grid& grid = vsgPref;
    const CPreferences& p = g::Prefs;
    std::string text;
    switch (row) {
        case kPageSetupRow: text = Labels[1]; break;
        case kScreenFontRow: text = p.FontName(); break;
        case kReportFontRow: text = p.RptFontName(); break;
        case kDecimalsRow: text = std::to_string(DecimalsOfFormat(p.FormatFeeds())); break;
        case kShowMixesRow: text = PrefChoices[p.ShowMixes() == kYes ? 0 : 1]; break;
        case kMruRow: text = std::to_string(p.MRUList()); break;
        case kContactRow: text = p.Contact(); break;
        case kOrgNameRow: text = p.OrgName(); break;
        case kFarmNameRow: text = p.FarmName(); break;
        case kUnitsRow: text = UnitsChoiceText(PrefChoices, p.Units()); break;
        case kBasisRow: text = BasisChoiceText(PrefChoices, p.Basis()); break;
        case kSessionsRow: text = p.Sessions(); break;
        case kFeedBanksRow: text = p.FeedBanks(); break;
        case kMixesRow: text = p.Mixes(); break;
        default: break;
    }
    grid.SetTextMatrix(row, kValueCol, text);
    if (row >= kFirstColorRow && row <= kLastColorRow)
        grid.SetCellBackColor(row, kValueCol, row, kValueCol, RowColor(row));
}

// Also run after most dialogs and after a Reset, since a font or a fixed colour changes more than
// its own row. The label columns are painted only up to kLabelCol, which leaves the colour samples
// in the value column alone.
void PrefForm::FillPreferencesGrid() {
    Grid& grid = vsgPref;
    for (int r = 0; r < kRows; ++r)
        if (!IsGroupRow(r)) ShowValue(r);
    for (int group : kGroupRows)
        grid.SetCellBackColor(group, kValueCol, group, kValueCol, g::Prefs.BackColorFixed());

    grid.SetFontName(g::Prefs.FontName());
    grid.SetFontSize(g::Prefs.FontSize());
    ApplyCellFontStyle(Key(), grid, 0, 0, kRows - 1, kCols - 1);
    grid.SetCellBackColor(0, 0, kRows - 1, kLabelCol, g::Prefs.BackColorFixed());
    grid.SetCellForeColor(0, 0, kRows - 1, kLabelCol, g::Prefs.ForeColorFixed());
    ViewChanged();

    if (View) View->BringToFront();
    // The font may need other column widths, so the layout follows it. The colour warning comes
    // last, when the grid already shows the colours in question.
    PassCmd("resize");
    WarnSameColors();
}

void PrefForm::WarnSameColors() {
    const auto rows = SameColorRows(g::Prefs);
    if (!rows) return;
    ui::UI().MsgBox(SameColorsMessage(vsgPref.TextMatrix(rows->first, kLabelCol),
                                      vsgPref.TextMatrix(rows->second, kLabelCol)),
                    ui::MsgOKOnly | ui::MsgExclamation, "Warning");
}

// Widths grow outwards from the grid's columns, while heights are cut down from the main window.
// The button sizes and the grid's margins are read from Placed and stay as they are.
void PrefForm::ResizePreferences() {
    const PrefSurroundings around = View ? View->Surroundings() : Around;
    const int hScroll = static_cast<int>(g::HScrollHeight);
    const int vScroll = static_cast<int>(g::VScrollWidth);
    PrefLayout& at = Placed;
    at.StatusHeight = around.StatusHeight;

    at.Window.Left = 50;
    at.Window.Top = 0;
    // The outer height fills the main window's inner height less a scroll bar's allowance.
    at.Window.Height = std::max(around.MainInnerHeight - hScroll - around.BorderHeight, 2000);

    Grid& grid = vsgPref;
    AutoSizeGrid(grid);
    // Set after AutoSizeGrid, which would undo it. The group headings don't need the width: they
    // spill into the empty label cell beside them.
    grid.SetColWidth(0, 200);
    at.Grid.Width = vScroll + grid.ColWidth(0) + grid.ColWidth(1) + grid.ColWidth(2) + around.BorderWidth;

    at.Frame.Top = at.Ok.Bottom() + hScroll;
    at.Frame.Width = at.Grid.Width + 2 * at.Grid.Left;
    // Twice the grid's top margin at least, because the grid gives up one and a half of it: a
    // margin of 240 leaves 480 - 360 = 120.
    at.Frame.Height = std::max(at.Window.Height - at.Frame.Top - at.StatusHeight, 2 * at.Grid.Top);
    at.Grid.Height = at.Frame.Height - at.Grid.Top * 3 / 2;

    at.Cancel.Left = at.Frame.Right() - at.Cancel.Width;
    // Placed by Cancel's width, so the gap is 100 only while both buttons are equally wide.
    at.Ok.Left = at.Cancel.Left - at.Cancel.Width - kButtonGap;
    at.Window.Width = 2 * at.Frame.Left + at.Frame.Width;
    ++Layouts;
    ViewChanged();
}

// ---------------------------------------------------------------------------------------------------
// The grid's events

void PrefForm::BeforeEdit(int row, int col, bool& cancel) {
    if (IsGroupRow(row) || col != kValueCol) {
        cancel = true;
        return;
    }
    Grid& grid = vsgPref;
    // The list is set on the grid, not on the cell, so each branch has to set it. Without the
    // empty one, a contact row would offer the list of the row edited before.
    if (IsButtonRow(row))
        grid.SetComboList("...");
    else if (row == kDecimalsRow)
        grid.SetComboList("0|1|2|3|4|5|6|7|8");
    else if (row == kMruRow)
        grid.SetComboList("0|1|2|3|4|5");
    else if (row == kShowMixesRow)
        grid.SetComboList(ChoiceList(PrefChoices, 0, 2));
    else if (row == kUnitsRow)
        grid.SetComboList(ChoiceList(PrefChoices, kUnitsChoice, kUnitsCount));
    else if (row == kBasisRow)
        grid.SetComboList(ChoiceList(PrefChoices, kBasisChoice, kBasisCount));
    else
        grid.SetComboList("");
}

void PrefForm::RowColChange() {
    Grid& grid = vsgPref;
    const int row = grid.Row(), col = grid.Col();
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return;
    StatusText = grid.CellData(row, col);
    ViewChanged();
    if (col == kValueCol && IsListRow(row) && !grid.IsEditing()) {
        // The list opens at once, once the move has settled.
        auto open = [this, row, col] {
            // This may run well after the move, so it checks that the same cell is still current
            // and that no editor has opened meanwhile. The form has to exist until then.
            Grid& cells = vsgPref;
            if (!cells.IsEditing() && cells.Row() == row && cells.Col() == col) cells.EditCell(row, col);
        };
        if (View)
            View->Later(open);
        else
            open();
    }
}

void PrefForm::AfterEdit(int row, int col) {
    if (col != kValueCol) return;
    const std::string text = vsgPref.TextMatrix(row, col);
    if (IsListRow(row)) {
        // The backup is made before a list value changes; it is what Cancel restores these five
        // rows from.
        EnsureBackup();
        bool stored = true;
        if (row == kDecimalsRow) {
            // The limits 8 here and 5 below are the last entries of the lists BeforeEdit offers,
            // and have to follow them.
            const int n = ListNumber(text, 8);
            if (n >= 0) g::Prefs.SetFormatFeeds(FormatOfDecimals(n));
            stored = n >= 0;
        } else if (row == kShowMixesRow) {
            g::Prefs.SetShowMixes(text == PrefChoices[0] ? kYes : kNo);
        } else if (row == kMruRow) {
            const int n = ListNumber(text, 5);
            if (n >= 0) g::Prefs.SetMRUList(static_cast<int16_t>(n));
            stored = n >= 0;
        } else if (row == kUnitsRow) {
            const auto units = UnitsOfChoice(PrefChoices, text);
            if (units) g::Prefs.SetUnits(*units);
        } else {
            const auto basis = BasisOfChoice(PrefChoices, text);
            if (basis) g::Prefs.SetBasis(*basis);
        }
        // A rejected number has left the preference alone, so the cell is rewritten from it.
        if (!stored) ShowValue(row);
        changed_ = true;
    } else if (IsContactRow(row)) {
        if (row == kContactRow) g::Prefs.SetContact(text);
        if (row == kOrgNameRow) g::Prefs.SetOrgName(text);
        if (row == kFarmNameRow) g::Prefs.SetFarmName(text);
        changed_ = true;
    } else {
        // A cell with a button takes its value from its dialog only: typed text is dropped.
        ShowValue(row);
    }
}

void PrefForm::KeyUpEdit(int row, int col, int keyCode) {
    // Until the edit ends the cell still holds its old text, which Escape puts back into the open
    // editor.
    if (keyCode == KeyCodeEscape && vsgPref.IsEditing()) vsgPref.SetEditText(vsgPref.TextMatrix(row, col));
}

void PrefForm::CellButtonClick(int row) {
    // The dialog gives the value: the cell's editor goes first. Whatever the dialog answers, the
    // window counts as changed.
    if (vsgPref.IsEditing()) vsgPref.CancelEdit();
    changed_ = true;
    if (row == kPageSetupRow) {
        // Confirmed settings go into the preferences; OK saves them with the rest.
        shell::PageSetupOnPrefs();
    } else if (row == kScreenFontRow || row == kReportFontRow) {
        PickFont(row == kReportFontRow ? kYes : kNo);
        FillPreferencesGrid();
    } else if (row == kHeaderFooterRow) {
        g::Forms.Load(winkey::kText).PassCmd("show");
    } else if (row >= kFirstColorRow && row <= kLastColorRow) {
        // A cancelled colour dialog keeps the colour.
        SetRowColor(row, PickColor(RowColor(row)));
        // The whole grid is filled again, since the fixed colours also paint the labels and the
        // check for equal colours has to be repeated.
        FillPreferencesGrid();
    } else if (row == kSessionsRow) {
        g::Prefs.SetSessions(ChooseFolder("ssn"));
        FillPreferencesGrid();
    } else if (row == kFeedBanksRow) {
        g::Prefs.SetFeedBanks(ChooseFolder("fdb"));
        FillPreferencesGrid();
    } else if (row == kMixesRow) {
        g::Prefs.SetMixes(ChooseFolder("mix"));
        FillPreferencesGrid();
    }
}

// The kind picks the dialog's title and the starting folder: 2 for "fdb", 4 for "mix" and 0, the
// sessions, for anything else. A cancel gives back the current folder, so callers can store the
// answer unchecked.
std::string PrefForm::ChooseFolder(const std::string& kind) {
    const int j = kind == "fdb" ? 2 : kind == "mix" ? 4 : 0;
    const std::string current = j == 2 ? g::Prefs.FeedBanks() : j == 4 ? g::Prefs.Mixes() : g::Prefs.Sessions();
    std::string chosen;
    // The folder dialog answers a folder as it stands ("/" for the root); "" is a cancel.
    ShowingErrors("ChangeFolder", ui::MsgOKOnly,
                  [&] { chosen = ui::UI().BrowseForFolder(FolderTitles[static_cast<size_t>(j)], current); });
    return chosen.empty() ? current : chosen;
}

// ---------------------------------------------------------------------------------------------------
// The buttons

void PrefForm::EnsureBackup() {
    if (backup_) return;
    // Filled as a local first: if CreatePreferences throws, backup_ stays empty and the next call
    // tries again.
    auto backup = std::make_unique<CPreferences>();
    CreatePreferences(*backup);
    backup_ = std::move(backup);
}

// Copies back the five values chosen from lists. The rest is left to CancelPreferences, which
// CancelClick calls first, so the backup has the last word on these five.
void PrefForm::RestoreFromBackup() {
    EnsureBackup();
    const CPreferences& b = *backup_;
    g::Prefs.SetFormatFeeds(b.FormatFeeds());
    g::Prefs.SetShowMixes(b.ShowMixes());
    g::Prefs.SetMRUList(b.MRUList());
    g::Prefs.SetBasis(b.Basis());
    g::Prefs.SetUnits(b.Units());
}

void PrefForm::OkClick() {
    // The open editor is committed before changed_ is tested, because AfterEdit may set it. A
    // refused commit keeps the window open.
    if (vsgPref.IsEditing() && !vsgPref.CommitEdit()) return;
    if (changed_) {
        // A save that fails leaves the window open with the edits, and nothing is broadcast.
        SavePreferences(g::Prefs, "all");
        changed_ = false;
        resetDone_ = false;
        BroadcastResetColor(kKey);
        BroadcastResetFont();
        BroadcastRefresh(kKey);
        BroadcastResize(winkey::kMain);
    }
    // Kept as the last step, since the form may be gone once it is unloaded.
    g::Forms.Unload(*this);
}

void PrefForm::CancelClick() {
    if (vsgPref.IsEditing()) vsgPref.CancelEdit();
    if (changed_) {
        CancelPreferences(g::Prefs);
        changed_ = false;
        RestoreFromBackup();
        // The windows took the factory colours and fonts at the Reset: they take the stored ones
        // again.
        if (resetDone_) {
            resetDone_ = false;
            BroadcastResetColor(kKey);
            BroadcastResetFont();
        }
    }
    g::Forms.Unload(*this);
}

// Takes effect before OK: the factory values go into g::Prefs and the windows are told at once.
// changed_ then makes OK save them or Cancel undo them, and resetDone_ makes Cancel broadcast
// again.
void PrefForm::ResetClick() {
    if (vsgPref.IsEditing()) vsgPref.CancelEdit();
    ResetPreferences(g::Prefs);
    changed_ = true;
    resetDone_ = true;
    BroadcastResetColor(kKey);
    BroadcastResetFont();
    BroadcastResize(winkey::kMain);
    // The broadcast passes this window by: its own grid takes the factory colours here, so that
    // the value cells show them at once, as the colour rows and labels do.
    ApplyGridColors(vsgPref);
    FillPreferencesGrid();
}
