#include "tables/tables_form.h"

#include <algorithm>
#include <utility>

#include "documents/document_windows.h"
#include "model/model_runs.h"
#include "model/records/globals.h"
#include "model/records/keys.h"
#include "model/feed_value_checks.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text.h"
#include "platform/ui_services.h"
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
#include "tables/feed_table_print.h"
#include "tables/options_form.h"
#include "tables/rounding_codes.h"
#include "tables/sheet_events.h"

namespace {

constexpr const char* kFirstReport = "znrpt";
// The pictures of the main window's image list: the views' icons and the sheets' settings cell.
constexpr int kConstantsIcon = 13;
constexpr int kFeedTablesIcon = 19;
constexpr int kResultsIcon = 20;
constexpr int kSettingsPicture = 29;
// The results view reads six label rows at most.
constexpr size_t kViewLabels = 6;
// The head grid's frame is this much taller than the grid; the grids sit this far inside frames.
constexpr int kFramePad = 200;

bool IsViewSelector(const std::string& key) {
    return key == "carbpools" || key == "protpools" || key == "fa" || key == "dietsumm";
}

bool InCatalogue(int index) {
    return !g::ReportDefs.Empty() && index >= g::ReportDefs.LBound() && index <= g::ReportDefs.UBound();
}

}  // namespace

int16_t TablesForm::FormIndex(const std::string& view) {
    if (view == kConstants) return 8;
    if (view == kDict) return 9;
    if (view == kReports) return 10;
    return 0;
}

int16_t TablesForm::MessageFormIndex(const std::string& view) {
    return view == kDict ? 11 : FormIndex(view);
}

TablesForm::TablesForm() {
    vsgTab[0].MouseDown = [this](int button, int, float x, float y) {
        if (button == MouseLeft) HeadGridClick(vsgTab[0].MouseRow(), vsgTab[0].MouseCol());
        MouseDown(0, button, x, y);
    };
    vsgTab[1].BeforeMouseDown = [this](int button, int shift, float, float, bool& cancel) {
        BeforeMouseDown(button, shift, cancel);
    };
    vsgTab[1].MouseDown = [this](int button, int, float x, float y) { MouseDown(1, button, x, y); };
    // A sheet sorted by a heading keeps its entries in the order the user sorted them into.
    vsgTab[1].BeforeSort = [this](int col, int& order) {
        const Grid& table = vsgTab[1];
        if (table.Tag() == "batchmix" && col > 3) order = 0;
        if (table.Tag() == "feeding" &&
            (table.Rows() == 0 || table.TextMatrix(table.Rows() - 1, col).empty()))
            order = 0;
    };
    vsgTab[1].AfterSort = [this](int col, int) { AfterSort(col); };
    for (int i : {0, 1}) {
        Grid& grid = vsgTab[size_t(i)];
        grid.BeforeEdit = [this, i](int row, int col, bool& cancel) { BeforeEdit(i, row, col, cancel); };
        grid.ChangeEdit = [this, i] { ChangeEdit(i); };
        grid.ValidateEdit = [this, i](int row, int col, bool& cancel) { ValidateEdit(i, row, col, cancel); };
        grid.AfterEdit = [this, i](int row, int col) { AfterEdit(i, row, col); };
        grid.KeyUpEdit = [this, i](int, int, int keyCode, int) { KeyUpEdit(i, keyCode); };
    }
    vsgTab[1].KeyDown = [this](int& keyCode, int shift) { KeyDown(1, keyCode, shift); };
    vsgTab[1].SelChange = [this] { SelChange(1); };
    vsgTab[1].OLEStartDrag = [this](int& allowed) { OLEStartDrag(allowed); };
    vsgTab[1].OLEDragOver = [this](int& effect, int, int, float, float, int state) { OLEDragOver(effect, state); };
    vsgTab[1].OLEDragDrop = [this](int& effect, int, int, float, float) { OLEDragDrop(effect); };
    // The status bar tells what the current cell holds: the head grid's always, the table grid's
    // outside the results. The milk set cell and the feeding basis open their lists when reached.
    vsgTab[0].GotFocus = [this] {
        int row = vsgTab[0].Row(), col = vsgTab[0].Col();
        ShowTabCellHint(vsgTab[0], row, col);
    };
    vsgTab[0].RowColChange = [this] {
        Grid& head = vsgTab[0];
        int row = head.Row(), col = head.Col();
        if (!head.IsEditing() && tabKey_ == "feeding" && row == 1 && col == 0) head.EditCell(row, col);
        ShowTabCellHint(head, row, col);
    };
    vsgTab[1].GotFocus = [this] {
        if (IsResults()) return;
        int row = vsgTab[1].Row(), col = vsgTab[1].Col();
        ShowTabCellHint(vsgTab[1], row, col);
    };
    vsgTab[1].RowColChange = [this] {
        if (IsResults()) return;
        Grid& table = vsgTab[1];
        int row = table.Row(), col = table.Col();
        ShowTabCellHint(table, row, col);
        if (!table.IsEditing() && viewKey_ == kConstants && IsMilkSetCell(tabKey_, row, col)) table.EditCell(row, col);
    };
}

TablesForm::~TablesForm() {
    // The build state must not keep pointing at grids that are gone.
    if (g::RptGrid == &vsgTab[1]) g::RptGrid = nullptr;
    if (g::RptHeadGrid == &vsgTab[0]) g::RptHeadGrid = nullptr;
}

void TablesForm::Changed() {
    if (View) View->FormChanged();
}

// ----- The window protocol -----------------------------------------------------------------------

void TablesForm::Load() {
    ViewChanged = kNo;
    g::MainPanes().ChildOnRight = kKey;
}

void TablesForm::PassCmd(const std::string& word) {
    if (!opened_) return;
    if (word == "showmixes") {
        // The results have no mix rows.
        if (OnDict() && vsgTab[1].Rows() > 0) MarkMixRows(vsgTab[1]);
    } else if (word == "refresh") {
        Grid& table = vsgTab[1];
        const int top = table.TopRow(), left = table.LeftCol();
        RefreshTabView();
        if (table.Rows() > 0) table.SetTopRow(std::min(top, table.Rows() - 1));
        if (table.Cols() > 0) table.SetLeftCol(std::min(left, table.Cols() - 1));
    } else if (word == "resetcolor") {
        ResetGridColors();
    } else if (word == "resetfont") {
        ApplyHeadingFonts();
    } else if (word == "resize") {
        ArrangeTabForm();
    }
}

UnloadAnswer TablesForm::QueryUnload(CloseReason reason) {
    Grid& table = vsgTab[1];
    if (table.IsEditing()) {
        try {
            if (!table.CommitEdit()) table.CancelEdit();
        } catch (...) {
            table.CancelEdit();
        }
    }
    if (opened_ && !IsResults() && ViewChanged == kYes) {
        const MessageText& question = Messages(OnDict() ? 16 : 2);
        const int answer = ui::UI().MsgBox(question.Msg, ui::MsgYesNoCancel | ui::MsgQuestion, question.Title);
        if (answer == ui::AnswerYes) {
            ButtonClick(3);
        } else if (answer == ui::AnswerNo) {
            ButtonClick(4);
        } else {
            return UnloadAnswer::Stay;
        }
    }
    reopenResults_ = false;
    if (reason == CloseReason::Code) return UnloadAnswer::Close;
    if (!IsResults()) {
        reopenResults_ = true;
        return UnloadAnswer::Close;
    }
    // The results stay: the user's close only brings the first report up.
    if (tabKey_ != kFirstReport && !Tabs.empty()) TabClick(1);
    return UnloadAnswer::Stay;
}

void TablesForm::Unload() {
    if (g::MainPanes().ChildOnRight == kKey) g::MainPanes().ChildOnRight.clear();
    if (reopenResults_) {
        reopenResults_ = false;
        DoCommand(cmdkey::kReports, -1);
    }
}

void TablesForm::DescribeForExport(ExportWindow& window) {
    window.Caption = caption_;
    window.ViewKey = viewKey_;
    window.ComboText = ComboText;
    const bool tabShown = tabIndex_ >= 1 && size_t(tabIndex_) <= Tabs.size();
    window.TabCaption = tabShown ? Tabs[size_t(tabIndex_ - 1)].Caption : "";
    // The head grid's frame shows only with a view choice or a sheet's settings.
    vsgTab[0].SetVisible(HeadVisible);
    window.Grids = {&vsgTab[0], &vsgTab[1]};
}

void TablesForm::Activated() {
    // The edit commands belong to the window with the focus: a view rebuilt or a tab chosen
    // while another window has it (the results view beside the ration grid) leaves them alone.
    if (g::Forms.ActiveChild() != this) return;
    if (viewKey_ == kDict) {
        const int16_t custom = ShownFeedBank == 0 ? kYes
                               : (!g::Feedbanks.Empty() && ShownFeedBank <= g::Feedbanks.UBound())
                                   ? g::Feedbanks(ShownFeedBank).Custom
                                   : 0;
        if (custom == kYes)
            SetEditButtons(0, 0, 1, 1, 3, 1);
        else if (custom == kNo)
            SetEditButtons(0, 0, 0, 1, 0, 0);
        return;
    }
    if (OnSheet())
        SetEditButtons(0, 0, 1, 0, g::DragBuffer.empty() ? 0 : 1, 1);
    else
        SetEditButtons(0, 0, 0, 0, 0, 0);
}

// ----- Members ------------------------------------------------------------------------------------

void TablesForm::SetPassTabKey(const std::string& tab) {
    tabKey_ = tab.empty() ? kFirstReport : tab;
}

void TablesForm::SetPassPrintTabIndx(int16_t index) {
    if (g::FBDataTypes.Empty() || index < g::FBDataTypes.LBound() || index > g::FBDataTypes.UBound())
        throw RunTimeError(errSubscriptOutOfRange, "There is no feed table " + std::to_string(index));
    printTabKey_ = g::FBDataTypes(index).tabkey;
}

void TablesForm::SetPassViewKey(const std::string& view) {
    if (view.empty()) {
        viewKey_ = kReports;
    } else if (!printTabKey_.empty()) {
        // A print job's feed table: drawn into the framework's grid, the view left as it was.
        struct ClearPending {
            std::string& key;
            ~ClearPending() { key.clear(); }
        } clear{printTabKey_};
        if (!g::RptGrid) ObjectNotSet();
        int16_t index = 0;
        for (int i = g::FBDataTypes.LBound(); i <= g::FBDataTypes.UBound(); ++i)
            if (g::FBDataTypes(i).tabkey == printTabKey_) index = static_cast<int16_t>(i);
        DrawFeedTableForPrint(*g::RptGrid, index, view);
        return;
    } else if (FormIndex(view) == 0) {
        throw RunTimeError(errInvalidProcedureCall, "\"" + view + "\" is not a view of the tables window");
    } else if (view != viewKey_) {
        viewKey_ = view;
        opened_ = false;
    }
    if (!opened_) Open();
}

void TablesForm::SetPassDecimals(int16_t code) {
    decimals_ = code;
    ApplyDecimalsToSelectedRows();
}

void TablesForm::ShowReportInTab(int16_t index) {
    if (IsResults() && opened_ && index == tabIndex_) ShowReportTab();
}

// ----- Opening --------------------------------------------------------------------------------------

void TablesForm::Open() {
    opened_ = true;
    ComboVisible = false;
    StatusVisible = true;
    HeadVisible = false;
    LoadTabTexts();
    if (viewKey_ == kConstants) {
        IconNumber = kConstantsIcon;
        cmdTab[2].Caption = Texts.Fra0;
        cmdTab[2].ToolTip = Texts.Fra1;
        ReadConstantsTexts(constantsTexts_);
        constantsTexts_.Type1 = Texts.Type1;
        constantsTexts_.Type2 = Texts.Type2;
        constantsSnapshot_ = ConstantsSnapshot::Take();
    } else if (viewKey_ == kDict) {
        IconNumber = kFeedTablesIcon;
        // The view always opens on the ration.
        feedSnapshot_ = FeedTablesSnapshot::Take();
        ShownFeedBank = 0;
        ShownFeedSetItem = 0;
        shownMark_ = MarkOfFeedSet(0);
        ComboListIndex = -1;
    } else {
        IconNumber = kResultsIcon;
        StatusVisible = false;
    }
    // The tab of PassTabKey, the first when it names none.
    int position = 1;
    for (size_t i = 0; i < Tabs.size(); ++i)
        if (Tabs[i].Key == tabKey_) position = static_cast<int>(i) + 1;
    SelectTab(position);
    RefreshTabView();
    ViewChanged = kNo;
}

void TablesForm::LoadTabTexts() {
    Tabs.clear();
    const int16_t form = FormIndex(viewKey_);
    if (IsResults()) {
        if (!g::ReportDefs.Empty())
            for (int i = g::ReportDefs.LBound(); i <= g::ReportDefs.UBound(); ++i)
                Tabs.push_back({g::ReportDefs(i).key, g::ReportDefs(i).tab});
    } else {
        const TextList<HeadingText> headings = DictionaryHeadings(form);
        std::vector<HeadingText> ordered;
        for (int i = 0; i <= headings.UBound(); ++i) ordered.push_back(headings(i));
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const HeadingText& a, const HeadingText& b) { return a.tabindx < b.tabindx; });
        for (const HeadingText& h : ordered) Tabs.push_back({h.tabkey, h.tab});
    }
    // Positions 0 and 1 are shared by every window, the view's own follow; more than 18 are left out.
    Texts = ReadFormTexts(form, {0, MessageFormIndex(viewKey_)}, Messages);
    caption_ = Texts.Caption;
}

void TablesForm::SelectTab(int position) {
    if (Tabs.empty()) {
        tabIndex_ = 0;
        return;
    }
    position = std::clamp(position, 1, static_cast<int>(Tabs.size()));
    tabKey_ = Tabs[size_t(position - 1)].Key;
    tabIndex_ = static_cast<int16_t>(position);
}

// ----- Rebuilding -----------------------------------------------------------------------------------

void TablesForm::RefreshTabView() {
    HeadVisible = false;
    for (TabButton& button : cmdTab) {
        button.FontName = g::Prefs.FontName();
        button.Bold = true;
        button.Visible = false;
    }
    if (viewKey_ == kConstants) {
        for (TabButton& button : cmdTab) button.Visible = true;
        FillConstantsGrid(vsgTab[1], tabKey_, constantsTexts_);
        ApplyConstantsHeadingFonts(vsgTab[1], tabKey_);
    } else if (IsResults()) {
        ShowReportTab();
    } else if (viewKey_ == kDict) {
        cmdTab[0].Visible = cmdTab[1].Visible = true;
        FillFeedTables();
        FillFeedSetCombo();
    }
    ArrangeTabForm();
    if (!IsResults() && IsDialogFormOpen() == kNo) vsgTab[1].SetFocus();
    Changed();
}

void TablesForm::TabClick(int position) {
    if (position < 1 || position > static_cast<int>(Tabs.size())) return;
    if (Tabs[size_t(position - 1)].Key == tabKey_) return;
    // A value typed into a cell is kept before the tab changes, as a click anywhere else keeps it;
    // one the checks refuse keeps the tab shown, its editor open.
    for (size_t i : {size_t(0), size_t(1)}) {
        if (vsgTab[i].IsEditing() && !vsgTab[i].CommitEdit()) {
            Changed();
            return;
        }
    }
    Grid& table = vsgTab[1];
    const int fixedRows = table.FixedRows() + table.FrozenRows();
    const int fixedCols = table.FixedCols() + table.FrozenCols();
    const int top = table.TopRow() - fixedRows, left = table.LeftCol() - fixedCols;
    rememberedRow_ = table.Row() - fixedRows;
    rememberedCol_ = table.Col() - fixedCols;
    SelectTab(position);
    RefreshTabView();
    if (viewKey_ == kDict && table.Rows() > 0 && table.Cols() > 0) {
        // The cursor stays on the same feed and relative column.
        const int row =
            std::clamp(table.FixedRows() + rememberedRow_ + table.FrozenRows(), 0, table.Rows() - 1);
        const int col = table.FixedCols() + rememberedCol_ + table.FrozenCols();
        table.SetRow(row);
        if (col < table.Cols()) table.SetCol(col);
        table.SetTopRow(std::clamp(table.FixedRows() + top + table.FrozenRows(), 0, table.Rows() - 1));
        table.SetLeftCol(std::clamp(table.FixedCols() + left + table.FrozenCols(), 0, table.Cols() - 1));
        table.ShowCell(table.Row(), table.Col());
    }
    Activated();
}

// ----- The results view -----------------------------------------------------------------------------

void TablesForm::ShowReportTab() {
    const TextList<LabelText> labels = DictionaryLabels(FormIndex(kReports));
    ViewLabels.clear();
    for (int i = 0; i <= labels.UBound() && ViewLabels.size() < kViewLabels; ++i)
        ViewLabels.push_back(labels(i));
    StatusText = ViewLabels.empty() ? "" : ViewLabels[0].sbrmsg;
    caption_ = BuildReportCaption();

    Grid& table = vsgTab[1];
    InitGrid(table);
    table.SetEditable(EditableNone);
    HeadVisible = false;
    if (!InCatalogue(tabIndex_)) {
        // No report at that position (an empty catalogue): the table stays empty.
        StatusVisible = false;
        Changed();
        return;
    }
    ReportDef& def = g::ReportDefs(tabIndex_);
    // A view read from the preferences may name none of the report's views.
    def.view = def.ValidView(def.view);
    if (IsViewSelector(def.key)) {
        SetUpViewSelector(def);
    } else if (OnSheet()) {
        SetUpSheetSettings();
    } else {
        StatusVisible = false;
        table.SetOLEDropMode(DropNone);
    }
    ++ReportBuilds;
    WithRationResults([&] { ::ShowReportInTab(tabIndex_, table, vsgTab[0]); });
    Grid& head = vsgTab[0];
    if (head.Rows() > head.FrozenRows() && head.Cols() > 0) head.Select(head.FrozenRows(), 0);
    Changed();
}

void TablesForm::SetUpViewSelector(const ReportDef& def) {
    StatusVisible = false;
    if (def.key == "dietsumm") {
        TabButton& toggle = cmdTab[0];
        toggle.Visible = true;
        toggle.Caption = def.show == 0 ? Texts.Cmd0 : Texts.Fra2;
        toggle.ToolTip = def.show == 0 ? Texts.Grd0 : Texts.Grd1;
    }
    vsgTab[1].SetOLEDropMode(DropNone);
    Grid& head = vsgTab[0];
    InitGrid(head);
    head.SetSelectionMode(SelectionFree);
    head.SetHighLight(HighlightWithFocus);
    head.SetBorderStyle(BorderNone);
    head.SetGridLines(GridLinesNone);
    head.SetCols(static_cast<int>(def.views.size()));
    head.SetRows(1);
    for (int i = 0; i < head.Cols(); ++i) head.SetTextMatrix(0, i, def.views[size_t(i)]);
    head.SetColAlignment(-1, AlignLeftCenter);
    ApplyCellFontStyle(kKey, head, head.FixedRows(), head.FixedCols(), head.Rows() - 1, head.Cols() - 1);
    head.SetCellFontBold(0, 0, 0, head.Cols() - 1, true);
    ShadeReadOnlyCells();
    head.SetCellChecked(0, 0, 0, head.Cols() - 1, CheckUnchecked);
    head.SetCellChecked(0, def.view, 0, def.view, CheckChecked);
    AutoSizeGrid(head);
    HeadVisible = true;
}

void TablesForm::SetUpSheetSettings() {
    Grid& table = vsgTab[1];
    table.SetEditable(EditableKbdMouse);
    cmdTab[1].Visible = cmdTab[2].Visible = true;
    cmdTab[1].Caption = Texts.Cmd1;
    cmdTab[1].ToolTip = Texts.TT1;
    cmdTab[2].Caption = Texts.Fra0;
    cmdTab[2].ToolTip = Texts.Fra1;
    StatusVisible = true;
    table.SetTag(tabKey_);
    table.SetSortOnHeaderClick(true);
    // Ration rows are dropped on a sheet, and its own rows moved within it.
    table.SetOLEDropMode(DropManual);

    Grid& head = vsgTab[0];
    InitGrid(head);
    head.SetSelectionMode(SelectionFree);
    head.SetHighLight(HighlightWithFocus);
    head.SetMergeCells(MergeNever);
    // The settings are typed in place; BeforeEdit says which cells take them.
    head.SetEditable(EditableKbdMouse);
    head.SetCols(9);
    head.SetRows(2);
    if (tabKey_ == "feeding") {
        head.SetFixedRows(1);
        head.SetCellFontBold(0, 0, 0, 8, true);
        for (int c = 6; c <= 8; ++c) head.SetColHidden(c, true);
    } else {
        const int view = g::ReportDefs(tabIndex_).view;
        head.SetCellChecked(0, 7, 1, 8, CheckUnchecked);
        head.SetCellChecked(view % 2, 7 + view / 2, view % 2, 7 + view / 2, CheckChecked);
        for (int c : {1, 2, 4, 5}) head.SetColHidden(c, true);
        head.SetCellBorder(0, 6, 1, 6, ColorBlack, 1, -1, -1, -1, -1, -1);
    }
    for (int i = 0; i <= 5; ++i) {
        const LabelText label = size_t(i) < ViewLabels.size() ? ViewLabels[size_t(i)] : LabelText{};
        head.SetTextMatrix(0, i, label.GrdLbl);
        head.SetCellData(0, i, label.sbrmsg);
        head.SetCellData(1, i, label.sbrmsg);
    }
    head.SetColAlignment(-1, AlignLeftCenter);
    ApplyCellFontStyle(kKey, head, head.FixedRows(), head.FixedCols(), head.Rows() - 1, head.Cols() - 1);
    head.SetCellAlignment(1, 1, 1, 4, AlignRightCenter);
    cmdTab[0].Visible = false;
    head.SetCellPicture(1, 0, 1, 0, 0);
    head.SetCellPictureAlignment(1, 0, 1, 0, AlignRightCenter);
    head.SetCellPicture(1, 0, 1, 0, kSettingsPicture);
    HeadVisible = true;
    ApplyHeadingFonts();
    ShadeReadOnlyCells();
}

std::string TablesForm::BuildReportCaption() const {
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
    caption += "," + row(5) + "=" + FormatNumber(double(a.AverageDailyGain) * 0.96 / 1000 * toUnits, "0.00") +
               " " + units(10);
    if (a.AnimalType == 3) {
        caption += "," + row(6) + "=" + std::to_string(a.DaysPregnant);
    } else if (a.AnimalType == 2) {
        caption +=
            "," + row(7) + "=" + FormatNumber(double(a.MilkProduction) * toUnits, "0.00") + " " + units(9);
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

BatchSheet* TablesForm::ShownSheet() const {
    return SheetOfTab(tabKey_);
}

void TablesForm::RenumberSheetRows(const std::string& tabKey, BatchSheet& sheet) {
    const Grid& table = vsgTab[1];
    BatchSheet copy = sheet;
    int n = tabKey == "batchmix" ? table.FixedRows() : tabKey == "feeding" ? table.FixedRows() - 1 : 0;
    for (int r = table.FixedRows(); r < table.Rows(); ++r) {
        const std::string& number = table.TextMatrix(r, 0);
        if (number.empty()) continue;
        const int a = static_cast<int>(ParseNumber(number));
        if (sheet.Entries.Empty() || a < sheet.Entries.LBound() || a > sheet.Entries.UBound() ||
            n < copy.Entries.LBound() || n > copy.Entries.UBound())
            throw RunTimeError(errSubscriptOutOfRange, "Row " + number + " is not an entry of the sheet");
        copy.Entries(n) = sheet.Entries(a);
        vsgTab[1].SetTextMatrix(r, 0, std::to_string(n));
        ++n;
    }
    sheet = std::move(copy);
}

void TablesForm::ApplyDecimalsToSelectedRows() {
    BatchSheet* sheet = ShownSheet();
    if (!sheet || !IsResults()) return;
    const Grid& table = vsgTab[1];
    const int offset = tabKey_ == "feeding" ? 1 : 0;
    for (int r : table.SelectedRowList()) {
        if (r == table.Rows() - 1 || r < table.FixedRows() + table.FrozenRows()) continue;
        const int entry = r - offset;
        if (entry >= 1 && entry <= sheet->Count && entry <= sheet->Entries.UBound())
            sheet->Entries(entry).Decimals = decimals_;
    }
    ShowReportTab();
}

// ----- Buttons and the head grid ----------------------------------------------------------------------

void TablesForm::ButtonClick(int index) {
    if (IsResults()) {
        if (index == 0) {
            if (InCatalogue(tabIndex_) && tabKey_ == "dietsumm") {
                int16_t& show = g::ReportDefs(tabIndex_).show;
                show = show == 0 ? 1 : 0;
                RefreshTabView();
            }
            vsgTab[1].SetFocus();
        } else if (index == 1) {
            EmptyShownSheet();
            vsgTab[1].SetFocus();
        } else if (index == 2) {
            BatchSheet* sheet = ShownSheet();
            if (!sheet) return;
            Grid& table = vsgTab[1];
            const std::vector<int> selected = table.SelectedRowList();
            if (sheet->Count == 0 || selected.empty()) {
                const MessageText& m = Messages(3);
                ui::UI().MsgBox(m.Msg, ui::MsgInformation, m.Title);
                return;
            }
            const int r = selected.front();
            const int entry = tabKey_ == "feeding" ? r - 1 : r;
            auto& dialog = g::Forms.Load<OptionsForm>(OptionsForm::kKey);
            dialog.SetPassOption(entry >= 1 && entry <= sheet->Entries.UBound()
                                     ? sheet->Entries(entry).Decimals
                                     : kRoundLikeRation);
            dialog.Load();
            g::Forms.Show(dialog, true);
            if (r < table.Rows()) table.Select(r, 0);
            table.SetFocus();
            PaintSelectedRows(table, g::Forms.ActiveChildKey(), [](const std::string& word) {
                g::Forms.PassCmd(g::Forms.ActiveChildKey(), word);
            });
        }
        return;
    }
    // The constants and feed tables views: OK (3 the close question's Yes) keeps the edits, Cancel
    // (4 its No) puts back what the view found; OK and Cancel then hand the right pane back.
    if (index == 0 || index == 3) {
        if (ViewChanged == kYes) KeepViewEdits();
        ViewChanged = kNo;
        if (index == 0) HandBackToResults();
    } else if (index == 1 || index == 4) {
        if (ViewChanged == kYes) PutViewEditsBack();
        ViewChanged = kNo;
        if (index == 1) HandBackToResults();
    } else if (index == 2 && viewKey_ == kConstants) {
        LoadTemplateConstants(tabKey_);
        ViewChanged = kYes;
        RefreshTabView();
    } else if (index == 2 && OnDict()) {
        ShowFeedSetFeeds();
    }
}

void TablesForm::KeepViewEdits() {
    if (viewKey_ == kConstants) {
        KeepConstantEdits();
        constantsSnapshot_ = ConstantsSnapshot::Take();
    } else if (OnDict()) {
        feedSnapshot_.Keep();
        feedSnapshot_ = FeedTablesSnapshot::Take();
    }
}

void TablesForm::PutViewEditsBack() {
    if (viewKey_ == kConstants) {
        constantsSnapshot_.Restore();
    } else if (OnDict()) {
        feedSnapshot_.Restore();
        feedSnapshot_ = FeedTablesSnapshot::Take();
    }
}

void TablesForm::HandBackToResults() {
    DoCommand(cmdkey::kReports, -1);
}

void TablesForm::HeadGridClick(int row, int col) {
    if (!IsResults() || !HeadVisible || !InCatalogue(tabIndex_)) return;
    Grid& head = vsgTab[0];
    if (row < 0 || col < 0 || row >= head.Rows() || col >= head.Cols()) return;
    ReportDef& def = g::ReportDefs(tabIndex_);
    Grid& table = vsgTab[1];
    if (def.key == "dietsumm") {
        SetReportView(tabIndex_, col);
        head.SetCellChecked(0, 0, 0, head.Cols() - 1, CheckUnchecked);
        head.SetCellChecked(0, def.view, 0, def.view, CheckChecked);
        if (table.Cols() >= 13) ShowColumnGroups(table, def.view, 7);
    } else if (IsViewSelector(def.key)) {
        const int top = table.TopRow(), current = table.Row(), currentCol = table.Col();
        SetReportView(tabIndex_, col);
        RefreshTabView();
        if (current < table.Rows()) table.SetRow(current);
        if (currentCol < table.Cols()) table.SetCol(currentCol);
        if (table.Rows() > 0) table.SetTopRow(std::min(top, table.Rows() - 1));
        if (table.Rows() > 0 && table.Cols() > 0) table.ShowCell(table.Row(), table.Col());
    } else if (def.key == "batchmix") {
        if (col > head.Cols() - 3 && head.CellChecked(row, col) != CheckNone) {
            head.SetCellChecked(0, head.Cols() - 2, 1, head.Cols() - 1, CheckUnchecked);
            head.SetCellChecked(row, col, row, col, CheckChecked);
            SetReportView(tabIndex_, col == head.Cols() - 2 ? row : row + 2);
            if (table.Cols() >= 11) ShowColumnGroups(table, def.view, 5);
        }
        // A click is no edit: only a typed setting marks the session changed (AfterEdit).
    }
    Changed();
}

// ----- Colours, fonts, hints, layout -----------------------------------------------------------------

void TablesForm::ShadeReadOnlyCells() {
    Grid& head = vsgTab[0];
    Grid& table = vsgTab[1];
    if (IsResults()) {
        if (IsViewSelector(tabKey_) && head.Rows() > 0 && head.Cols() > 0) {
            head.SetSheetBorder(head.BackColorFixed());
            head.PaintCells(0, 0, 0, head.Cols() - 1, CellRole::ReadOnly);
        } else if (tabKey_ == "batchmix" && head.Rows() > 1 && head.Cols() >= 4) {
            head.PaintCells(0, 0, 0, head.Cols() - 1, CellRole::ReadOnly);
            head.PaintCells(1, head.Cols() - 4, 1, head.Cols() - 1, CellRole::ReadOnly);
        } else if (tabKey_ == "feeding") {
            table.SetBackColorFrozen(table.BackColor());
            table.SetForeColorFrozen(table.ForeColor());
        }
        return;
    }
    if (table.Rows() == 0 || table.Cols() == 0) return;
    const int last = table.Rows() - 1;
    if (viewKey_ == kConstants) {
        if (tabKey_ == "meteff" && table.Rows() > 5 && table.Cols() > 1) {
            table.PaintCells(5, 1, 5, 1, CellRole::ReadOnly);
        } else if (tabKey_ == "aaeff" && table.Cols() > 2) {
            table.PaintCells(0, 2, last, 2, CellRole::ReadOnly);
            table.PaintCells(0, 1, 0, table.Cols() - 2, CellRole::ReadOnly);
        }
    } else if (viewKey_ == kDict && table.Rows() > table.FixedRows() + table.FrozenRows()) {
        std::vector<int> cols;
        if (tabKey_ == "carb") cols = {9, 13};
        if (tabKey_ == "fat") cols = {8, 9, 19};
        for (int c : cols)
            if (c < table.Cols()) table.PaintCells(1, c, last, c, CellRole::ReadOnly);
    }
}

void TablesForm::ApplyHeadingFonts() {
    Grid& head = vsgTab[0];
    Grid& table = vsgTab[1];
    if (tabKey_ == "aaeff" && table.Rows() > 0 && table.Cols() > 0) {
        table.SetCellFontBold(0, 0, 0, table.Cols() - 1, true);
        if (table.Rows() > 1) table.SetCellFontBold(1, 0, table.Rows() - 1, 0, true);
        AutoSizeGrid(table);
        return;
    }
    if (head.Rows() == 0 || head.Cols() == 0) return;
    if (tabKey_ == "carbpools" || tabKey_ == "protpools" || tabKey_ == "fa") {
        head.SetCellFontBold(0, 0, 0, head.Cols() - 1, true);
    } else if (tabKey_ == "feeding") {
        if (head.FixedRows() > 0) head.SetCellFontBold(0, 0, head.FixedRows() - 1, head.Cols() - 1, true);
    } else if (tabKey_ == "batchmix" && head.Rows() > 1 && head.Cols() >= 2) {
        head.SetCellFontBold(0, 0, 0, head.Cols() - 1, true);
        head.SetCellFontBold(1, 0, 1, 0, true);
        head.SetCellFontBold(1, head.Cols() - 2, 1, head.Cols() - 1, true);
    } else {
        return;
    }
    AutoSizeGrid(head);
}

void TablesForm::ResetGridColors() {
    ApplyGridColors(vsgTab[1]);
    ApplyGridColors(vsgTab[0]);
    ShadeReadOnlyCells();
}

void TablesForm::ShowTabCellHint(Grid& grid, int& row, int& col) {
    row = std::clamp(row, 0, std::max(0, grid.Rows() - 1));
    col = std::clamp(col, 0, std::max(0, grid.Cols() - 1));
    if (grid.Rows() == 0 || grid.Cols() == 0) return;
    if (viewKey_ == kConstants || IsResults()) {
        StatusText = grid.CellData(row, col);
    } else if (viewKey_ == kDict) {
        std::string s = grid.CellData(0, col);
        if (!s.empty()) {
            const UnitLabels& units =
                g::CurrentSession.Metric == kYes ? g::MetricUnitLabels : g::ImperialUnitLabels;
            if (col == 2)
                s += units(11) + ")";
            else if (s.back() == '/')
                s += " " + units(9);
        }
        StatusText = s;
    } else {
        return;
    }
    Changed();
}

void TablesForm::LayOut(const TabMeasures& measures) {
    measures_ = measures;
    ArrangeTabForm();
}

void TablesForm::ArrangeTabForm() {
    const TabMeasures& m = measures_;
    if (m.InnerWidth <= 0 || m.InnerHeight <= 0) return;
    // The design sizes, wider where a caption needs more.
    const int height = std::max(315, m.ControlHeight);
    const std::array<int, 3> design = {855, 855, 2055};
    for (size_t i = 0; i < cmdTab.size(); ++i)
        cmdTab[i].Rect = {0, 0, std::max(design[i], m.ButtonWidths[i]), height};
    ComboRect = {0, 0, 1695, height};
    int topRow = 0;
    if (!IsResults()) {
        // Cancel at the right edge, OK and the third button to its left, the combo box at the left.
        TwipsRect& cancel = cmdTab[1].Rect;
        TwipsRect& ok = cmdTab[0].Rect;
        TwipsRect& third = cmdTab[2].Rect;
        cancel.Left = m.InnerWidth - cancel.Width;
        ok.Left = cancel.Left - 105 - ok.Width;
        third.Left = ok.Left - 105 - third.Width;
        // Wide enough for the longest feed set name, clear of the buttons.
        const int room = (cmdTab[2].Visible ? third.Left : ok.Left) - 105;
        ComboRect.Width = std::max(ComboRect.Width, std::min(m.ComboWidth, room));
        topRow = ComboVisible && ComboRect.Height <= ok.Height ? ok.Height : ComboRect.Height;
    }
    const int status = StatusVisible ? m.StatusHeight : 0;
    TabStripRect = {0, topRow, m.InnerWidth, std::max(0, m.InnerHeight - topRow - status)};
    ClientRect = {0, topRow + m.TabsHeight, m.InnerWidth, std::max(0, TabStripRect.Height - m.TabsHeight)};
    ArrangeTabControls();
}

void TablesForm::ArrangeTabControls() {
    const int clientWidth = ClientRect.Width, clientHeight = ClientRect.Height;
    if (clientWidth <= 0 || clientHeight <= 0) return;
    const int scroll = static_cast<int>(g::VScrollWidth);
    Grid& head = vsgTab[0];
    int top = 0;
    const auto inClient = [&](TwipsRect r) {
        r.Left += ClientRect.Left;
        r.Top += ClientRect.Top;
        return r;
    };
    if (HeadVisible) {
        const int rowHeight = head.Rows() > 0 ? head.RowHeight(0) : head.DefaultRowHeight();
        const int headHeight = scroll + rowHeight * std::max(1, head.Rows());
        TabButton& ok = cmdTab[0];
        TabButton& cancel = cmdTab[1];
        TabButton& third = cmdTab[2];
        if (OnSheet()) {
            // The three buttons stack at the right of the settings row, as wide as the widest.
            const int width = std::max({ok.Rect.Width, cancel.Rect.Width, third.Rect.Width});
            ok.Rect = inClient({clientWidth - width, rowHeight / 4, width, ok.Rect.Height});
            cancel.Rect = inClient({clientWidth - width, rowHeight / 4 + ok.Rect.Height * 105 / 100, width,
                                    cancel.Rect.Height});
            third.Rect = {cancel.Rect.Left, cancel.Rect.Top + cancel.Rect.Height * 105 / 100, width,
                          third.Rect.Height};
            HeadFrameRect = {0, 0, clientWidth - width - scroll, headHeight + kFramePad};
        } else if (tabKey_ == "dietsumm") {
            ok.Rect = inClient({clientWidth - ok.Rect.Width, rowHeight / 2, ok.Rect.Width, ok.Rect.Height});
            HeadFrameRect = {0, 0, clientWidth - ok.Rect.Width - scroll, headHeight + kFramePad};
        } else {
            HeadFrameRect = {0, 0, clientWidth, headHeight + kFramePad};
        }
        top = HeadFrameRect.Height;
        HeadFrameRect = inClient(HeadFrameRect);
        HeadGridRect = {HeadFrameRect.Left + 50, HeadFrameRect.Top + 150, std::max(0, HeadFrameRect.Width - 150),
                        headHeight};
    } else if (IsResults() && cmdTab[0].Visible) {
        top = cmdTab[0].Rect.Height;
        cmdTab[0].Rect = inClient({clientWidth - cmdTab[0].Rect.Width, 0, cmdTab[0].Rect.Width, top});
    }
    // Below the least room the table keeps what it has; the main window does not grow here.
    TableFrameRect = inClient({0, top, clientWidth, std::max(250, clientHeight - top)});
    TableGridRect = {TableFrameRect.Left + 50, TableFrameRect.Top + 150, std::max(0, TableFrameRect.Width - 100),
                     std::max(0, TableFrameRect.Height - 200)};
    Changed();
}

// ----- Grid events -------------------------------------------------------------------------------------

void TablesForm::ShowMessage(int k, int style) {
    const MessageText& m = Messages(std::clamp(k, 0, kMessages - 1));
    ui::UI().MsgBox(m.Msg, style, m.Title);
}

FeedBank& TablesForm::ShownFeedSet() {
    if (ShownFeedBank > 0 && !g::Feedbanks.Empty() && ShownFeedBank <= g::Feedbanks.UBound())
        return g::Feedbanks(ShownFeedBank);
    return g::RationBank;
}

void TablesForm::FollowShownFeedSet() {
    ShownFeedBank = FollowFeedSet(ShownFeedBank, shownMark_);
    shownMark_ = MarkOfFeedSet(ShownFeedBank);
}

bool TablesForm::ShownSetStillThere() {
    FollowShownFeedSet();
    if (vsgTab[1].Tag() == std::to_string(ShownFeedBank)) return true;
    // The rows on screen belong to a set that moved or went: nothing goes to another set.
    FillFeedTables();
    FillFeedSetCombo();
    return false;
}

void TablesForm::FillFeedTables() {
    FollowShownFeedSet();
    SetUpFeedAnalysisGrid(vsgTab[1], tabKey_, "", std::to_string(ShownFeedBank));
    ShadeReadOnlyCells();
    ShowFeedSetButton();
}

// The third button opens the feed list window of a user's own feedbank or mix.
void TablesForm::ShowFeedSetButton() {
    TabButton& third = cmdTab[2];
    third.Visible = false;
    if (ShownFeedBank < 1 || ShownFeedBank > g::Feedbanks.UBound()) return;
    const FeedBank& set = g::Feedbanks(ShownFeedBank);
    if (set.Custom != kYes) return;
    if (set.FBType == fbtype::kFeedbank) {
        third.Caption = Texts.Fra0;
        third.ToolTip = Texts.Fra1;
        third.Visible = true;
    } else if (set.FBType == fbtype::kMix) {
        third.Caption = Texts.Fra2;
        third.ToolTip = Texts.Fra3;
        third.Visible = true;
    }
}

void TablesForm::ShowFeedSetFeeds() {
    const int32_t index = TagPosition(vsgTab[1].Tag());
    if (index < 1 || index > g::Feedbanks.UBound() || !g::Forms.CanMake(winkey::kCopyFeed)) return;
    auto& list = g::Forms.Load<CopyFeedWindow>(winkey::kCopyFeed);
    list.SetPassFBIndx(static_cast<int16_t>(index));
    // The window closes itself when it cannot show the set.
    if (ChildWindow* shown = g::Forms.Find(winkey::kCopyFeed)) g::Forms.Show(*shown);
}

void TablesForm::EmptyShownSheet() {
    BatchSheet* sheet = ShownSheet();
    if (!sheet) return;
    const MessageText& question = Messages(4);
    if (ui::UI().MsgBox(question.Msg, ui::MsgYesNo | ui::MsgQuestion | ui::MsgDefaultButton2, question.Title) !=
        ui::AnswerYes)
        return;
    sheet->Count = 0;
    sheet->Entries.ReDim(0, 0);
    g::CurrentSession.SessionChanged = kYes;
    RefreshTabView();
}

void TablesForm::BeforeEdit(int index, int row, int col, bool& cancel) {
    cancel = false;
    Grid& grid = vsgTab[size_t(index)];
    grid.SetComboList("");
    if (index == 0) {
        SheetSettingEdit edit;
        if (IsResults() && HeadVisible && OnSheet())
            edit = SheetSettingEditRule(grid, tabKey_, row, col, Texts.Type1, Texts.Type2);
        cancel = !edit.Allowed;
        grid.SetComboList(edit.ComboList);
        if (edit.Allowed) headEditStart_ = grid.TextMatrix(row, col);
        return;
    }
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols() || grid.IsReadOnly(row, col)) {
        cancel = true;
    } else if (viewKey_ == kConstants) {
        const ConstantsCellEdit edit = ConstantsCellEditRule(grid, tabKey_, row, col, constantsTexts_);
        cancel = !edit.Allowed;
        grid.SetComboList(edit.ComboList);
    } else if (IsResults()) {
        // Reports and sheets change only through the clipboard, drops, Delete and rounding.
        cancel = true;
    }
}

void TablesForm::ChangeEdit(int index) {
    Grid& grid = vsgTab[size_t(index)];
    if (IsResults()) return;
    if (index == 1 && IsMilkSetCell(tabKey_, grid.EditRow(), grid.EditCol()))
        SwitchMilkEfficiencySet(grid, grid.EditText(), constantsTexts_);
    ViewChanged = kYes;
}

void TablesForm::ValidateEdit(int index, int row, int col, bool& cancel) {
    cancel = false;
    Grid& grid = vsgTab[size_t(index)];
    if (index == 0) {
        if (!IsResults() || !OnSheet()) return;
        const TypedSetting typed =
            ValidateSheetSetting(grid, tabKey_, col, grid.EditText(), Messages(0).Msg, Messages(1).Msg);
        if (!typed.Accepted()) {
            ui::UI().MsgBox(typed.Message, ui::MsgExclamation, Messages(0).Title);
            cancel = true;
            return;
        }
        grid.SetEditText(typed.Text);
        return;
    }
    if (viewKey_ == kConstants) {
        const TypedConstant typed = ValidateConstantsEdit(grid, row, col, grid.EditText());
        if (!typed.Accepted()) {
            ShowMessage(typed.Message);
            cancel = true;
            return;
        }
        grid.SetEditText(typed.Text);
        ViewChanged = kYes;
    } else if (OnDict()) {
        FeedBank& set = ShownFeedSet();
        const int feed = grid.FixedRows() < 2 ? row : row - grid.FixedRows() + 1;
        if (feed < 1 || feed > set.NumberFeeds) {
            cancel = true;
            return;
        }
        // A cell left as it was (a click on the current cell opens its editor) changes nothing:
        // the set is not marked, so OK asks nothing about it.
        unchangedEdit_ = grid.EditText() == grid.TextMatrix(row, col);
        if (unchangedEdit_) return;
        if (set.Feeds(feed).IsIngredientMix == kYes) {
            const MessageText& question = Messages(17);
            if (ui::UI().MsgBox(question.Msg, ui::MsgOKCancel | ui::MsgQuestion | ui::MsgDefaultButton2,
                                question.Title) != ui::AnswerOK) {
                grid.SetEditText(grid.TextMatrix(row, col));
                return;
            }
        }
        if (col < 2) {
            // A feed without a name would be dropped by the next recalculation.
            if (col == 1 && TrimBlanks(grid.EditText()).empty()) {
                ShowMessage(kFeedNameEmpty);
                cancel = true;
                return;
            }
            ViewChanged = kYes;
            return;
        }
        float value = 0;
        if (const int message = ReadTypedNumber(grid.EditText(), value); message >= 0) {
            ShowMessage(message);
            cancel = true;
            return;
        }
        const std::string mask = MakeNumberMask(grid.TextMatrix(row, col));
        const AskFeedValue ask = [this](const FeedValueQuestion& q) {
            const MessageText& m = Messages(std::clamp<int>(q.Message, 0, kMessages - 1));
            return ui::UI().MsgBox(q.Lead + m.Msg, ui::MsgOKCancel | ui::MsgExclamation, m.Title) == ui::AnswerOK;
        };
        if (TabCheckFeedEntry(grid, tabKey_, set.Values(feed), col, row, value, ask) == FeedValueRefused) {
            cancel = true;
            return;
        }
        grid.SetEditText(FormatNumber(value, mask));
        ViewChanged = kYes;
    }
}

void TablesForm::AfterEdit(int index, int row, int col) {
    Grid& grid = vsgTab[size_t(index)];
    if (index == 0) {
        if (IsResults() && OnSheet() && row < grid.Rows() && col < grid.Cols()) {
            const std::string typed = grid.TextMatrix(row, col);
            if (StoreSheetSetting(tabKey_, col, typed, headEditStart_)) {
                g::CurrentSession.SessionChanged = kYes;
                ShowReportTab();
            } else if (typed != headEditStart_) {
                // A setting the sheet does not take (a total without entries): the cell shows
                // again what the sheet holds.
                ShowReportTab();
            }
        }
        return;
    }
    if (viewKey_ == kConstants) {
        StoreConstantsEdit(grid, tabKey_, row, col);
    } else if (OnDict() && FeedTableLayoutFor(tabKey_) && ShownSetStillThere()) {
        if (std::exchange(unchangedEdit_, false)) return;
        FeedBank& set = ShownFeedSet();
        const int feed = grid.FixedRows() < 2 ? row : row - grid.FixedRows() + 1;
        if (feed < 1 || feed > set.NumberFeeds) return;
        feedSnapshot_.Note(ShownFeedBank);
        StoreFeedAnalysisEdit(grid, set, tabKey_, ShownFeedBank, row, col);
        set.FeedChanged = kYes;
        if (ShownFeedBank == 0 && g::MainPanes().ChildOnLeft == winkey::kRation)
            g::Forms.PassCmd(winkey::kRation, "refresh");
        if (col < grid.Cols()) grid.AutoSize(col);
        ShadeReadOnlyCells();
    }
}

void TablesForm::SelChange(int index) {
    Grid& table = vsgTab[1];
    if (index != 1 || viewKey_ == kConstants) return;
    const int row = table.Row(), col = table.Col();
    if (row < 0 || col < 0 || row >= table.Rows() || col >= table.Cols() || table.IsReadOnly(row, col)) return;
    // Only painted rows are taken by a copy or a drag.
    if (table.SelectedRows() > 0) {
        PaintSelectedRows(table, g::Forms.ActiveChildKey(),
                          [](const std::string& word) { g::Forms.PassCmd(g::Forms.ActiveChildKey(), word); });
        ShadeReadOnlyCells();
    }
}

void TablesForm::KeyUpEdit(int index, int keyCode) {
    Grid& grid = vsgTab[size_t(index)];
    if (keyCode == KeyCodeEscape && grid.IsEditing())
        grid.SetEditText(grid.TextMatrix(grid.EditRow(), grid.EditCol()));
}

void TablesForm::KeyDown(int index, int& keyCode, int) {
    if (index != 1) return;
    Grid& table = vsgTab[1];
    if (viewKey_ == kConstants) {
        const int row = table.Row(), col = table.Col();
        if (keyCode == KeyCodeDelete && row >= table.FixedRows() && col >= table.FixedCols() &&
            row < table.Rows() && col < table.Cols() && !table.IsReadOnly(row, col))
            table.SetTextMatrix(row, col, "");
        return;
    }
    // Only the feed sets and the two sheets have rows to delete; the other reports have none.
    if (keyCode == KeyCodeDelete && (OnDict() || (IsResults() && OnSheet()))) {
        if (OnDict()) {
            if (!ShownSetStillThere()) return;
            feedSnapshot_.Note(ShownFeedBank);
        }
        DeleteSelectedIngredients(table.Tag(), kKey, "");
        BroadcastRefresh(winkey::kMain);
        if (table.Col() < table.Cols()) table.AutoSize(table.Col());
        BroadcastResize(winkey::kMain);
        table.SetFocus();
    }
    SelChange(1);
}

void TablesForm::AfterSort(int) {
    Grid& table = vsgTab[1];
    if (IsResults()) {
        if (!OnSheet() || table.Tag() != tabKey_) return;
        RenumberSheetRows(tabKey_, *ShownSheet());
        ShowReportTab();
    } else if (OnDict() && table.Tag() == std::to_string(ShownFeedBank)) {
        feedSnapshot_.Note(ShownFeedBank);
        ReorderFeedsFromGrid(table, ShownFeedSet());
        ViewChanged = kYes;
        if (ShownFeedBank == 0 && g::MainPanes().ChildOnLeft == winkey::kRation)
            g::Forms.PassCmd(winkey::kRation, "refresh");
    }
}

void TablesForm::BeforeMouseDown(int button, int shift, bool& cancel) {
    // The constants have no rows to choose or drag.
    if (button != MouseLeft || viewKey_ == kConstants) return;
    Grid& table = vsgTab[1];
    try {
        ClearSelectionHighlight();
        if (table.SelectedRows() == 0) return;
        if (RowListMouseDown(table, shift, 1, 1)) {
            cancel = true;
            // A row let go is painted in the normal colours: the read-only cells take theirs again.
            ShadeReadOnlyCells();
        }
    } catch (const RunTimeError&) {
        // A press that cannot be taken is left to the grid.
    }
}

void TablesForm::MouseDown(int index, int button, float x, float y) {
    if (button != MouseRight) return;
    Grid& grid = vsgTab[size_t(index)];
    grid.SetFocus();
    const int row = grid.MouseRow(), col = grid.MouseCol();
    if (row < grid.FixedRows() || col < grid.FixedCols() || row >= grid.Rows() || col >= grid.Cols()) return;
    const bool rowsMove = index == 1 && (OnDict() || (IsResults() && OnSheet()));
    int left = 0, top = 0;
    if (View) View->GridOrigin(index, left, top);
    ShowGridPopupMenu(grid, rowsMove ? "Enable" : "Disable", left + static_cast<int>(x), top + static_cast<int>(y));
}

void TablesForm::ClearSelectionHighlight() {
    if (!IsResults()) return;
    Grid& table = vsgTab[1];
    const std::vector<int> selected = SelectedRowsLastToFirst(table);
    for (int row : selected) {
        const bool entry = row != table.Rows() - 1 && row >= table.FrozenRows();
        if (OnSheet() && entry) continue;
        table.SetIsSelected(row, false);
    }
}

void TablesForm::OLEStartDrag(int& allowedEffects) {
    ClearSelectionHighlight();
    StartIngredientDrag(vsgTab[1], kKey, allowedEffects);
}

void TablesForm::OLEDragOver(int& effect, int state) {
    const std::string& buffer = g::DragBuffer;
    const bool fromSheet = buffer.rfind("tfeeding", 0) == 0 || buffer.rfind("tbatch", 0) == 0;
    if (fromSheet && IsResults() && OnSheet() && state == 1) effect = DropEffectNone;
}

void TablesForm::OLEDragDrop(int& effect) {
    if (OnDict()) {
        if (!ShownSetStillThere()) {
            effect = DropEffectNone;
            return;
        }
        feedSnapshot_.Note(ShownFeedBank);
    }
    if (DropIngredients(vsgTab[1], kKey, effect) == 1 && !IsResults()) {
        ViewChanged = kYes;
        // The shown set took the rows: its table shows them.
        if (OnDict()) FillFeedTables();
    }
}

// ----- The feed set box ------------------------------------------------------------------------------

void TablesForm::FillFeedSetCombo() {
    if (!OnDict()) return;
    FollowShownFeedSet();
    const FeedSetList list = ListFeedSets();
    ComboItems = list.Names;
    ComboFeedSets = list.Indexes;
    // The set shown stays chosen, wherever the list now has it.
    int item = 0;
    for (size_t i = 0; i < ComboFeedSets.size(); ++i)
        if (ComboFeedSets[i] == ShownFeedBank) item = static_cast<int>(i);
    ShownFeedSetItem = static_cast<int16_t>(item);
    ComboListIndex = item;
    ComboTag = ComboText = ComboItems[size_t(item)];
    ComboVisible = true;
    Changed();
}

void TablesForm::ComboClick(int listIndex) {
    if (!OnDict()) return;
    if (listIndex >= 0 && listIndex < static_cast<int>(ComboItems.size()) && listIndex != ShownFeedSetItem) {
        Grid& table = vsgTab[1];
        const int top = table.TopRow(), left = table.LeftCol();
        ShownFeedSetItem = static_cast<int16_t>(listIndex);
        ComboListIndex = listIndex;
        ComboTag = ComboText = ComboItems[size_t(listIndex)];
        // Chosen by its place in the list: sets of one name are each shown as themselves.
        ShownFeedBank = ComboFeedSets[size_t(listIndex)];
        shownMark_ = MarkOfFeedSet(ShownFeedBank);
        FillFeedTables();
        if (top <= table.Rows() - 1) table.SetTopRow(top);
        if (table.Cols() > 0) table.SetLeftCol(std::min(left, table.Cols() - 1));
        Changed();
    }
    Activated();
}

void TablesForm::ComboChange(const std::string& text) {
    if (!OnDict()) return;
    const FeedBank& set = ShownFeedSet();
    if (ShownFeedBank == 0)
        ComboText = Texts.Type1;
    else if (set.Custom != kYes)
        ComboText = ComboTag;
    else
        ComboText = text;
    Changed();
}

void TablesForm::ComboKeyUp(int keyCode) {
    if (keyCode != KeyCodeReturn) return;
    bool cancel = false;
    ComboValidate(cancel);
}

void TablesForm::ComboValidate(bool& cancel) {
    cancel = false;
    if (!OnDict()) return;
    FollowShownFeedSet();
    if (ShownFeedBank == 0) return;
    FeedBank& set = g::Feedbanks(ShownFeedBank);
    if (set.Custom != kYes || TrimBlanks(ComboText) == TrimBlanks(set.Name)) return;
    const int refusal = FeedSetRenameRefusal(ComboText, ShownFeedBank);
    if (refusal >= 0) {
        ShowMessage(refusal);
        ComboText = ComboTag;
        Changed();
        return;
    }
    feedSnapshot_.Note(ShownFeedBank);
    set.Name = TrimBlanks(ComboText);
    set.Changed = kYes;
    shownMark_ = MarkOfFeedSet(ShownFeedBank);
    // The feed list window follows only when it shows this very set.
    if (auto* list = g::Forms.Find<CopyFeedWindow>(winkey::kCopyFeed);
        list && g::MainPanes().ChildOnLeft == winkey::kCopyFeed && list->PassFBIndx() == ShownFeedBank)
        list->SetPassFBIndx(ShownFeedBank);
    FillFeedSetCombo();
    RebuildSaveMenus("fdb");
    ViewChanged = kYes;
}
