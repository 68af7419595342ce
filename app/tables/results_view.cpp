/*
 * Fills the tables window's two grids with the chosen report and turns clicks, edits, sorts, drops
 * and key presses on them into changes of the catalogue's views or of the two sheets.
 * ShowReportTab is the centre: it reads labels and caption, sets up the head grid as the tab needs
 * it, then has the report framework fill the table. A handler that changes a record then rebuilds
 * the tab or regroups its columns, so the grids follow the records. A typed setting passes
 * BeforeEdit, ValidateEdit and AfterEdit in that order, and headEditStart_ carries the old text
 * from the first to the last.
 */
#include "tables/results_view.h"

#include <algorithm>
#include <utility>

#include "model/model_runs.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
#include "records/globals.h"
#include "records/keys.h"
#include "reports/column_groups.h"
#include "reports/report_framework.h"
#include "reports/report_state.h"
#include "shell/command_dispatcher.h"
#include "shell/feed_list_operations.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_clipboard.h"
#include "shell/ingredient_window_steps.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"
#include "store/report_labels.h"
#include "tables/options_form.h"
#include "tables/rounding_codes.h"
#include "tables/sheet_events.h"
#include "tables/tables_form.h"

namespace {

constexpr int kResultsIcon = 20;
// The picture of the sheets' settings cell in the main window's image list.
constexpr int kSettingsPicture = 29;
// Six label rows at most.
constexpr size_t kViewLabels = 6;

// The tabs whose head grid is one row of view names with one of them checked. The diet summary
// differs from the other three: it also has the show toggle, and a click on a view regroups its
// columns where the others are built again.
bool IsViewSelector(const std::string& key) {
    return key == "carbpools" || key == "protpools" || key == "fa" || key == "dietsumm";
}

// The empty test comes first, so the bounds are compared only when the catalogue holds entries.
// Callers check the tab index here before they index ReportDefs with it.
bool InCatalogue(int index) {
    return !g::ReportDefs.Empty() && index >= g::ReportDefs.LBound() && index <= g::ReportDefs.UBound();
}

}  // namespace

int ResultsView::Icon() const {
    return kResultsIcon;
}

// Tabs come in catalogue order, because the tab index is used directly as an index into
// ReportDefs. An empty catalogue gives no tabs.
std::vector<TabStripTab> ResultsView::TabList() const {
    std::vector<TabStripTab> tabs;
    if (!g::ReportDefs.Empty())
        for (int i = g::ReportDefs.LBound(); i <= g::ReportDefs.UBound(); ++i)
            tabs.push_back({g::ReportDefs(i).key, g::ReportDefs(i).tab});
    return tabs;
}

void ResultsView::Open() {
    host_.StatusVisible = false;
}

bool ResultsView::OnSheet() const {
    return IsSheetTab(host_.PassTabKey());
}

// The global sheet itself, not a copy, so callers write straight into the session's data. Null on
// the tabs that are plain reports.
BatchSheet* ResultsView::ShownSheet() const {
    return SheetOfTab(host_.PassTabKey());
}

// Paste depends on the drag buffer, so it is on only while something has been cut, copied or
// dragged into it. Plain reports pass the default buttons.
void ResultsView::SetEditCommands() const {
    if (OnSheet())
        SetEditButtons({.Cut = EditCommand::On,
                        .Paste = g::DragBuffer.empty() ? EditCommand::Off : EditCommand::On,
                        .Delete = EditCommand::On});
    else
        SetEditButtons({});
}

// ----- Building a report -----------------------------------------------------------------------

void ResultsView::ShowReportTab() {
    // The labels must be read before the head grid is set up: SetUpSheetSettings takes its
    // headings and status messages from ViewLabels.
    const TextList<LabelText> labels = DictionaryLabels(TablesForm::FormIndex(TablesForm::kReports));
    host_.ViewLabels.clear();
    for (int i = 0; i <= labels.UBound() && host_.ViewLabels.size() < kViewLabels; ++i)
        host_.ViewLabels.push_back(labels(i));
    host_.StatusText = host_.ViewLabels.empty() ? "" : host_.ViewLabels[0].sbrmsg;
    host_.caption_ = BuildReportCaption();

    // The table is emptied and locked and the head grid hidden before the tab is known to exist,
    // so nothing of the previous tab stays in view. The set-up steps below switch on again what
    // their tab needs.
    Grid& table = host_.vsgTab[1];
    InitGrid(table);
    table.SetEditable(EditableNone);
    host_.HeadVisible = false;
    const int16_t tabIndex = host_.PassTabIndx();
    if (!InCatalogue(tabIndex)) {
        // No report at that position (an empty catalogue): the table stays empty.
        host_.StatusVisible = false;
        host_.Changed();
        return;
    }
    // A reference into the catalogue, so the corrected view is kept there and the set-up steps and
    // the report framework read the same one.
    ReportDef& def = g::ReportDefs(tabIndex);
    // A view read from the preferences may name none of the report's views.
    def.view = def.ValidView(def.view);
    if (IsViewSelector(def.key)) {
        SetUpViewSelector(def);
    } else if (OnSheet()) {
        SetUpSheetSettings();
    } else {
        host_.StatusVisible = false;
        table.SetOLEDropMode(DropNone);
    }
    ++host_.ReportBuilds;
    // The head grid is set up before this call because the framework is handed both grids.
    WithRationResults([&] { ::ShowReportInTab(tabIndex, table, host_.vsgTab[0]); });
    Grid& head = host_.vsgTab[0];
    // Puts the head grid's cursor on its first row below the frozen ones; the test keeps Select
    // away from a grid with no such cell, as on a tab that left the head empty.
    if (head.Rows() > head.FrozenRows() && head.Cols() > 0) head.Select(head.FrozenRows(), 0);
    host_.Changed();
}

// One column per view of the report, with the checked cell naming the shown one. HeadGridClick
// takes the clicked column as the view number, so the columns must stay in the order of def.views.
void ResultsView::SetUpViewSelector(const ReportDef& def) {
    host_.StatusVisible = false;
    if (def.key == "dietsumm") {
        TabButton& toggle = host_.cmdTab[0];
        toggle.Visible = true;
        // Caption and tip both follow def.show, which ButtonClick flips between 0 and 1 before it
        // refreshes the tab.
        toggle.Caption = def.show == 0 ? host_.Texts.Cmd0 : host_.Texts.Fra2;
        toggle.ToolTip = def.show == 0 ? host_.Texts.Grd0 : host_.Texts.Grd1;
    }
    host_.vsgTab[1].SetOLEDropMode(DropNone);
    Grid& head = host_.vsgTab[0];
    InitGrid(head);
    head.SetSelectionMode(SelectionFree);
    head.SetHighLight(HighlightWithFocus);
    head.SetBorderStyle(BorderNone);
    head.SetGridLines(GridLinesNone);
    head.SetCols(static_cast<int>(def.views.size()));
    head.SetRows(1);
    for (int i = 0; i < head.Cols(); ++i) head.SetTextMatrix(0, i, def.views[size_t(i)]);
    head.SetColAlignment(-1, AlignLeftCenter);
    ApplyCellFontStyle(TablesForm::kKey, head, head.FixedRows(), head.FixedCols(), head.Rows() - 1,
                       head.Cols() - 1);
    head.SetCellFontBold(0, 0, 0, head.Cols() - 1, true);
    ShadeReadOnlyCells();
    // Clear the whole row, then check one cell: the boxes act as a single choice. def.view must be
    // a valid column here, which ShowReportTab sees to beforehand.
    head.SetCellChecked(0, 0, 0, head.Cols() - 1, CheckUnchecked);
    head.SetCellChecked(0, def.view, 0, def.view, CheckChecked);
    AutoSizeGrid(head);
    host_.HeadVisible = true;
}

// Lays out the head grid as two rows of nine columns: 0 to 5 hold headings over typed settings, 7
// and 8 the batch mix's view boxes. The column numbers are shared with the edit rules in
// sheet_events.cpp and must change together with them.
void ResultsView::SetUpSheetSettings() {
    const std::string& tabKey = host_.PassTabKey();
    const FormTexts& texts = host_.Texts;
    Grid& table = host_.vsgTab[1];
    table.SetEditable(EditableKbdMouse);
    auto& buttons = host_.cmdTab;
    buttons[1].Visible = buttons[2].Visible = true;
    buttons[1].Caption = texts.Cmd1;
    buttons[1].ToolTip = texts.TT1;
    buttons[2].Caption = texts.Fra0;
    buttons[2].ToolTip = texts.Fra1;
    host_.StatusVisible = true;
    // The tag names the sheet the table's rows belong to. AfterSort does nothing unless it matches
    // the shown tab, and KeyDown passes it on to say which sheet loses rows.
    table.SetTag(tabKey);
    table.SetSortOnHeaderClick(true);
    // Ration rows are dropped on a sheet, and its own rows moved within it.
    table.SetOLEDropMode(DropManual);

    Grid& head = host_.vsgTab[0];
    InitGrid(head);
    head.SetSelectionMode(SelectionFree);
    head.SetHighLight(HighlightWithFocus);
    head.SetMergeCells(MergeNever);
    // The settings are typed in place; BeforeEdit says which cells take them.
    head.SetEditable(EditableKbdMouse);
    head.SetCols(9);
    head.SetRows(2);
    // The feeding sheet uses all six settings and has no view boxes, so its heading row is fixed
    // and columns 6 to 8 are hidden.
    if (tabKey == "feeding") {
        head.SetFixedRows(1);
        head.SetCellFontBold(0, 0, 0, 8, true);
        for (int c = 6; c <= 8; ++c) head.SetColHidden(c, true);
    } else {
        // The four views sit in a block of two rows by two columns, filled downwards: view 1 is
        // row 1 of column 7, view 2 is row 0 of column 8, and view 3 is row 1 of column 8.
        // HeadGridClick does the reverse.
        const int view = g::ReportDefs(host_.PassTabIndx()).view;
        head.SetCellChecked(0, 7, 1, 8, CheckUnchecked);
        head.SetCellChecked(view % 2, 7 + view / 2, view % 2, 7 + view / 2, CheckChecked);
        // Of the typed settings the batch mix takes only its total in column 3, so the feeding
        // sheet's other number columns are hidden.
        for (int c : {1, 2, 4, 5}) head.SetColHidden(c, true);
        head.SetCellBorder(0, 6, 1, 6, ColorBlack, 1, -1, -1, -1, -1, -1);
    }
    // A dictionary with fewer than six labels leaves the remaining headings blank. Both rows carry
    // the label's status message as cell data, so heading and setting give the same one.
    for (int i = 0; i <= 5; ++i) {
        const LabelText label = size_t(i) < host_.ViewLabels.size() ? host_.ViewLabels[size_t(i)] : LabelText{};
        head.SetTextMatrix(0, i, label.GrdLbl);
        head.SetCellData(0, i, label.sbrmsg);
        head.SetCellData(1, i, label.sbrmsg);
    }
    head.SetColAlignment(-1, AlignLeftCenter);
    ApplyCellFontStyle(TablesForm::kKey, head, head.FixedRows(), head.FixedCols(), head.Rows() - 1,
                       head.Cols() - 1);
    head.SetCellAlignment(1, 1, 1, 4, AlignRightCenter);
    buttons[0].Visible = false;
    head.SetCellPicture(1, 0, 1, 0, 0);
    head.SetCellPictureAlignment(1, 0, 1, 0, AlignRightCenter);
    head.SetCellPicture(1, 0, 1, 0, kSettingsPicture);
    host_.HeadVisible = true;
    // Comes after the texts and the picture, because it ends by sizing the columns to what the
    // head grid then holds.
    ApplyHeadingFonts();
    ShadeReadOnlyCells();
}

// The label rows count from 1, and one that is missing reads as an empty string, so a short label
// table shortens the caption instead of failing. Weights are held in metric and multiplied by
// 2.205 for imperial: 650 becomes 1433.25 and shows as "1433".
std::string ResultsView::BuildReportCaption() const {
    const std::vector<std::string> rows = ReadReportLabels("title");
    auto row = [&](size_t k) { return k <= rows.size() ? rows[k - 1] : std::string(); };
    const bool metric = g::CurrentSession.Metric == kYes;
    const UnitLabels& units = metric ? g::MetricUnitLabels : g::ImperialUnitLabels;
    const UnitLabels& metricUnits = g::MetricUnitLabels;
    const double toUnits = metric ? 1.0 : 2.205;
    const Animal& a = g::Animal;

    const std::string type = a.AnimalType == 1 ? row(1) : a.AnimalType == 2 ? row(2) : row(3);
    std::string caption =
        type + ": " + row(4) + "=" + FormatNumber(double(a.CurrentWeight) * toUnits, "0") + " " + units(9);
    // The stored gain is scaled by 0.96 and divided by 1000 before the unit factor: 200 gives
    // 0.192, shown as "0.19" in metric.
    caption += "," + row(5) + "=" + FormatNumber(double(a.AverageDailyGain) * 0.96 / 1000 * toUnits, "0.00") +
               " " + units(10);
    if (a.AnimalType == 3) {
        caption += "," + row(6) + "=" + std::to_string(a.DaysPregnant);
    } else if (a.AnimalType == 2) {
        caption +=
            "," + row(7) + "=" + FormatNumber(double(a.MilkProduction) * toUnits, "0.00") + " " + units(9);
        // Percentages do not change with the unit system, so their label is taken from the metric
        // set in both.
        caption += "," + row(8) + "=" + FormatNumber(a.Butterfat, "0.00") + metricUnits(24);
        caption += ",";
        if (a.TrueProteinSwitch.Value != 0)
            caption += row(10) + "=" + FormatNumber(a.TrueProtein, "0.00");
        else
            caption += row(9) + "=" + FormatNumber(a.CrudeProtein, "0.00");
        caption += metricUnits(24);
    }
    return caption;
}

// Column 0 still holds each row's old entry number after the sort, and that number says which
// entry belongs at the new place. Rows reading 3, 1, 2 make old entry 3 the first, old 1 the
// second and old 2 the third, and the result is true. Rows without a number, which are no entries,
// are passed over and use up no place.
bool ResultsView::RenumberSheetRows(const std::string& tabKey, BatchSheet& sheet) {
    Grid& table = host_.vsgTab[1];
    // Entries are read from the untouched sheet and written to the copy; moving them within one
    // array would overwrite entries that later rows still need.
    BatchSheet copy = sheet;
    bool moved = false;
    // The entry number of the first table row. The feeding sheet's rows lie one below their entry
    // numbers, the same offset ApplyDecimalsToSelectedRows uses.
    int n = tabKey == "batchmix" ? table.FixedRows() : tabKey == "feeding" ? table.FixedRows() - 1 : 0;
    for (int r = table.FixedRows(); r < table.Rows(); ++r) {
        const std::string& number = table.TextMatrix(r, 0);
        if (number.empty()) continue;
        const int a = static_cast<int>(ParseNumber(number));
        // Both the old and the new number must lie within the entries. The sheet is assigned only
        // after the loop, so an error here leaves its entries as they were.
        if (sheet.Entries.Empty() || a < sheet.Entries.LBound() || a > sheet.Entries.UBound() ||
            n < copy.Entries.LBound() || n > copy.Entries.UBound())
            throw RunTimeError(errSubscriptOutOfRange, "Row " + number + " is not an entry of the sheet");
        copy.Entries(n) = sheet.Entries(a);
        moved = moved || a != n;
        table.SetTextMatrix(r, 0, std::to_string(n));
        ++n;
    }
    sheet = std::move(copy);
    return moved;
}

// Table row and entry number are the same on the batch mix, while on the feeding sheet row 3 is
// entry 2. The tab is rebuilt in either case, but only a code that differs from the stored one
// marks the session changed.
void ResultsView::ApplyDecimalsToSelectedRows(int16_t code) {
    BatchSheet* sheet = ShownSheet();
    if (!sheet) return;
    const Grid& table = host_.vsgTab[1];
    const int offset = host_.PassTabKey() == "feeding" ? 1 : 0;
    bool changed = false;
    for (int r : table.SelectedRowList()) {
        if (r == table.Rows() - 1 || r < table.FixedRows() + table.FrozenRows()) continue;
        const int entry = r - offset;
        // Count and the array's upper bound are both tested, as the array may be longer or shorter
        // than the number of entries in use.
        if (entry >= 1 && entry <= sheet->Count && entry <= sheet->Entries.UBound()) {
            int16_t& decimals = sheet->Entries(entry).Decimals;
            changed = changed || decimals != code;
            decimals = code;
        }
    }
    if (changed)
        SheetChanged();
    else
        ShowReportTab();
}

void ResultsView::SheetChanged() {
    g::CurrentSession.SessionChanged = kYes;
    ShowReportTab();
}

// ----- Buttons and the head grid ------------------------------------------------------------------

void ResultsView::ButtonClick(int index) {
    Grid& table = host_.vsgTab[1];
    const int16_t tabIndex = host_.PassTabIndx();
    if (index == 0) {
        if (InCatalogue(tabIndex) && host_.PassTabKey() == "dietsumm") {
            // Flipped in the catalogue itself; the refresh then rebuilds the tab from it, button
            // caption included.
            int16_t& show = g::ReportDefs(tabIndex).show;
            show = show == 0 ? 1 : 0;
            host_.RefreshTabView();
        }
        table.SetFocus();
    } else if (index == 1) {
        EmptyShownSheet();
        table.SetFocus();
    } else if (index == 2) {
        BatchSheet* sheet = ShownSheet();
        if (!sheet) return;
        const std::vector<int> selected = table.SelectedRowList();
        // Rounding needs at least one entry and one selected row; otherwise the user gets a
        // message and no dialog opens.
        if (sheet->Count == 0 || selected.empty()) {
            const MessageText& m = host_.Messages(3);
            ui::UI().MsgBox(m.Msg, ui::MsgInformation, m.Title);
            return;
        }
        // The dialog starts from the first selected row's code, though OK applies to all selected
        // entries. A row that is no entry, such as feeding row 1 (entry 0), starts it at
        // kRoundLikeRation.
        const int r = selected.front();
        const int entry = host_.PassTabKey() == "feeding" ? r - 1 : r;
        const int16_t shown =
            entry >= 1 && entry <= sheet->Entries.UBound() ? sheet->Entries(entry).Decimals : kRoundLikeRation;
        // OK rounds the rows while the dialog is up; either answer leaves the row chosen again.
        g::Forms.ShowModal<OptionsForm>(OptionsForm::kKey,
                                        [shown](OptionsForm& dialog) { dialog.SetPassOption(shown); });
        // The table may have been rebuilt while the dialog was up, so the row is checked against
        // the present row count before it is selected.
        if (r < table.Rows()) table.Select(r, 0);
        table.SetFocus();
        PaintSelectedRows(table, g::Forms.ActiveChildKey(), [](const std::string& word) {
            g::Forms.PassCmd(g::Forms.ActiveChildKey(), word);
        });
    }
}

// Asks first, with the second button as default, so pressing Enter does not empty the sheet.
// ReDim(0, 0) leaves only slot 0, and since entries count from 1, none remains in range.
void ResultsView::EmptyShownSheet() {
    BatchSheet* sheet = ShownSheet();
    if (!sheet) return;
    const MessageText& question = host_.Messages(4);
    if (ui::UI().MsgBox(question.Msg, ui::MsgYesNo | ui::MsgQuestion | ui::MsgDefaultButton2, question.Title) !=
        ui::AnswerYes)
        return;
    sheet->Count = 0;
    sheet->Entries.ReDim(0, 0);
    g::CurrentSession.SessionChanged = kYes;
    host_.RefreshTabView();
}

void ResultsView::HeadGridClick(int row, int col) {
    const int16_t tabIndex = host_.PassTabIndx();
    if (!host_.HeadVisible || !InCatalogue(tabIndex)) return;
    Grid& head = host_.vsgTab[0];
    if (row < 0 || col < 0 || row >= head.Rows() || col >= head.Cols()) return;
    ReportDef& def = g::ReportDefs(tabIndex);
    Grid& table = host_.vsgTab[1];
    // The diet summary's columns are all in the table already, so changing the view only shows
    // another group of them and the table keeps its place. def refers to the catalogue entry, so
    // def.view is read after SetReportView has run.
    if (def.key == "dietsumm") {
        SetReportView(tabIndex, col);
        head.SetCellChecked(0, 0, 0, head.Cols() - 1, CheckUnchecked);
        head.SetCellChecked(0, def.view, 0, def.view, CheckChecked);
        if (table.Cols() >= 13) ShowColumnGroups(table, def.view, 7);
    } else if (IsViewSelector(def.key)) {
        // These tables are built again for another view, so the position is noted first and put
        // back afterwards. The new table may be shorter: a top row of 35 in a table of 30 rows
        // becomes 29.
        const int top = table.TopRow(), current = table.Row(), currentCol = table.Col();
        SetReportView(tabIndex, col);
        host_.RefreshTabView();
        if (current < table.Rows()) table.SetRow(current);
        if (currentCol < table.Cols()) table.SetCol(currentCol);
        if (table.Rows() > 0) table.SetTopRow(std::min(top, table.Rows() - 1));
        if (table.Rows() > 0 && table.Cols() > 0) table.ShowCell(table.Row(), table.Col());
    } else if (def.key == "batchmix") {
        // Only the last two columns hold view boxes. All four are cleared and the clicked one
        // checked; row 1 of the last column gives view 1 + 2 = 3, matching the layout in
        // SetUpSheetSettings.
        if (col > head.Cols() - 3 && head.CellChecked(row, col) != CheckNone) {
            head.SetCellChecked(0, head.Cols() - 2, 1, head.Cols() - 1, CheckUnchecked);
            head.SetCellChecked(row, col, row, col, CheckChecked);
            SetReportView(tabIndex, col == head.Cols() - 2 ? row : row + 2);
            if (table.Cols() >= 11) ShowColumnGroups(table, def.view, 5);
        }
        // A click is no edit: only a typed setting marks the session changed (AfterEdit).
    }
    host_.Changed();
}

// ----- Looks ---------------------------------------------------------------------------------------

void ResultsView::ShadeReadOnlyCells() {
    Grid& head = host_.vsgTab[0];
    Grid& table = host_.vsgTab[1];
    const std::string& tabKey = host_.PassTabKey();
    if (IsViewSelector(tabKey) && head.Rows() > 0 && head.Cols() > 0) {
        head.SetSheetBorder(head.BackColorFixed());
        head.PaintCells(0, 0, 0, head.Cols() - 1, CellRole::ReadOnly);
    } else if (tabKey == "batchmix" && head.Rows() > 1 && head.Cols() >= 4) {
        head.PaintCells(0, 0, 0, head.Cols() - 1, CellRole::ReadOnly);
        head.PaintCells(1, head.Cols() - 4, 1, head.Cols() - 1, CellRole::ReadOnly);
    } else if (tabKey == "feeding") {
        table.SetBackColorFrozen(table.BackColor());
        table.SetForeColorFrozen(table.ForeColor());
    }
}

// The diet summary falls through to the return: its headings were made bold and sized in
// SetUpViewSelector. For the other tabs the sizing comes last, since bold text is wider.
void ResultsView::ApplyHeadingFonts() {
    Grid& head = host_.vsgTab[0];
    const std::string& tabKey = host_.PassTabKey();
    if (head.Rows() == 0 || head.Cols() == 0) return;
    if (tabKey == "carbpools" || tabKey == "protpools" || tabKey == "fa") {
        head.SetCellFontBold(0, 0, 0, head.Cols() - 1, true);
    } else if (tabKey == "feeding") {
        if (head.FixedRows() > 0) head.SetCellFontBold(0, 0, head.FixedRows() - 1, head.Cols() - 1, true);
    } else if (tabKey == "batchmix" && head.Rows() > 1 && head.Cols() >= 2) {
        head.SetCellFontBold(0, 0, 0, head.Cols() - 1, true);
        head.SetCellFontBold(1, 0, 1, 0, true);
        head.SetCellFontBold(1, head.Cols() - 2, 1, head.Cols() - 1, true);
    } else {
        return;
    }
    AutoSizeGrid(head);
}

// ----- Grid events ---------------------------------------------------------------------------------

void ResultsView::BeforeEdit(int index, int row, int col, bool& cancel) {
    Grid& grid = host_.vsgTab[size_t(index)];
    if (index == 1) {
        // Reports and sheets change only through the clipboard, drops, Delete and rounding.
        cancel = true;
        return;
    }
    // Without a visible head grid on a sheet tab, the default edit stands and decides. The combo
    // list is set even when the edit is refused, so one cell's choices do not carry over to the
    // next.
    SheetSettingEdit edit;
    if (host_.HeadVisible && OnSheet())
        edit = SheetSettingEditRule(grid, host_.PassTabKey(), row, col, host_.Texts.Type1, host_.Texts.Type2);
    cancel = !edit.Allowed;
    grid.SetComboList(edit.ComboList);
    // Kept for AfterEdit, which compares it with the new text to tell a real change from an edit
    // that left the cell as it was.
    if (edit.Allowed) headEditStart_ = grid.TextMatrix(row, col);
}

void ResultsView::ValidateEdit(int index, int, int col, bool& cancel) {
    if (index != 0 || !OnSheet()) return;
    Grid& grid = host_.vsgTab[0];
    const TypedSetting typed = ValidateSheetSetting(grid, host_.PassTabKey(), col, grid.EditText(),
                                                    host_.Messages(0).Msg, host_.Messages(1).Msg);
    if (!typed.Accepted()) {
        ui::UI().MsgBox(typed.Message, ui::MsgExclamation, host_.Messages(0).Title);
        cancel = true;
        return;
    }
    // The accepted text can differ from the typed one, as it is rounded to the cell's decimals. It
    // goes back into the editor so that cell and sheet receive the same value.
    grid.SetEditText(typed.Text);
}

void ResultsView::AfterEdit(int index, int row, int col) {
    Grid& grid = host_.vsgTab[size_t(index)];
    if (index != 0 || !OnSheet() || row >= grid.Rows() || col >= grid.Cols()) return;
    const std::string typed = grid.TextMatrix(row, col);
    // Three outcomes: a stored setting marks the session and rebuilds the sheet, a changed text
    // that was not stored rebuilds only, and an unchanged text does nothing.
    if (StoreSheetSetting(host_.PassTabKey(), col, typed, headEditStart_)) {
        SheetChanged();
    } else if (typed != headEditStart_) {
        // A setting the sheet does not take (a total without entries): the cell shows again what
        // the sheet holds.
        ShowReportTab();
    }
}

void ResultsView::KeyDown(int keyCode) {
    // Only the two sheets have rows to delete; the other reports have none.
    if (keyCode != KeyCodeDelete || !OnSheet()) return;
    Grid& table = host_.vsgTab[1];
    DeleteSelectedIngredients(table.Tag(), TablesForm::kKey, "");
    BroadcastRefresh(winkey::kMain);
    // Checked after the refresh, which may have left the table with fewer columns than the
    // cursor's.
    if (table.Col() < table.Cols()) table.AutoSize(table.Col());
    BroadcastResize(winkey::kMain);
    table.SetFocus();
}

void ResultsView::AfterSort() {
    const std::string& tabKey = host_.PassTabKey();
    // Sorting a plain report changes no data. On a sheet the tag must match as well, so that rows
    // of one sheet never renumber the entries of the other.
    if (!OnSheet() || host_.vsgTab[1].Tag() != tabKey) return;
    if (RenumberSheetRows(tabKey, *ShownSheet()))
        SheetChanged();
    else
        ShowReportTab();
}

bool ResultsView::RowsMove() const {
    return OnSheet();
}

// On a sheet the entry rows stay selected, so Cut, Delete and rounding still have rows to work on;
// only the total row and the rows above the frozen ones are released. On plain reports every
// selected row is released.
void ResultsView::ClearSelectionHighlight() {
    Grid& table = host_.vsgTab[1];
    const std::vector<int> selected = SelectedRowsLastToFirst(table);
    for (int row : selected) {
        const bool entry = row != table.Rows() - 1 && row >= table.FrozenRows();
        if (OnSheet() && entry) continue;
        table.SetIsSelected(row, false);
    }
}

void ResultsView::DragOver(int& effect, int state) {
    const std::string& buffer = g::DragBuffer;
    // A buffer that begins with either word came from one of the two sheets; rfind from position 0
    // tests just the beginning of the text. In all other cases effect is left as it came in.
    const bool fromSheet = buffer.rfind("tfeeding", 0) == 0 || buffer.rfind("tbatch", 0) == 0;
    if (fromSheet && OnSheet() && state == 1) effect = DropEffectNone;
}

void ResultsView::DragDrop(int& effect) {
    DropIngredients(host_.vsgTab[1], TablesForm::kKey, effect);
}
