#include "tables/tables_form.h"

#include <algorithm>

#include "model/model_runs.h"
#include "model/records/globals.h"
#include "model/records/keys.h"
#include "platform/grid_kit.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/ui_services.h"
#include "reports/column_groups.h"
#include "reports/report_framework.h"
#include "reports/report_state.h"
#include "shell/command_dispatcher.h"
#include "shell/fonts_colours.h"
#include "shell/grid_helpers.h"
#include "shell/ingredient_clipboard.h"
#include "shell/main_module.h"
#include "shell/menu_state.h"
#include "shell/panes_and_menus.h"
#include "shell/window_registry.h"
#include "store/report_labels.h"
#include "tables/feed_table_print.h"
#include "tables/options_form.h"
#include "tables/rounding_codes.h"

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
    vsgTab[0].MouseDown = [this](int button, int, float, float) {
        if (button == MouseLeft) HeadGridClick(vsgTab[0].MouseRow(), vsgTab[0].MouseCol());
    };
    // A sheet sorted by a heading keeps its entries in the order the user sorted them into.
    vsgTab[1].BeforeSort = [this](int col, int& order) {
        const Grid& table = vsgTab[1];
        if (table.Tag() == "batchmix" && col > 3) order = 0;
        if (table.Tag() == "feeding" &&
            (table.Rows() == 0 || table.TextMatrix(table.Rows() - 1, col).empty()))
            order = 0;
    };
    vsgTab[1].AfterSort = [this](int, int) {
        if (!IsResults() || !OnSheet() || vsgTab[1].Tag() != tabKey_) return;
        RenumberSheetRows(tabKey_, *ShownSheet());
        ShowReportTab();
    };
    vsgTab[0].GotFocus = [this] {
        int row = vsgTab[0].Row(), col = vsgTab[0].Col();
        ShowTabCellHint(vsgTab[0], row, col);
    };
}

TablesForm::~TablesForm() {
    if (View) View->FormGone();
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
        // The feed tables mark their mix rows themselves; the results have none.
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
        ArrangeTabControls();
    }
}

UnloadAnswer TablesForm::QueryUnload(CloseReason reason) {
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

void TablesForm::Activated() {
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
    } else if (viewKey_ == kDict) {
        IconNumber = kFeedTablesIcon;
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
    Texts = DictionaryForm(form);
    caption_ = Texts.Caption;
    // Positions 0 and 1 are shared by every window, the view's own follow; more than 18 are left out.
    const TextList<MessageText> messages = DictionaryMessages({0, MessageFormIndex(viewKey_)});
    Messages = {};
    for (int i = 0; i < kMessages && i <= messages.UBound(); ++i) Messages[size_t(i)] = messages(i);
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
        // The constants grid is filled by the constants view (FillConstantsGrid), not yet here.
        InitGrid(vsgTab[1]);
    } else if (IsResults()) {
        ShowReportTab();
    } else if (viewKey_ == kDict) {
        cmdTab[0].Visible = cmdTab[1].Visible = true;
        // The feed tables are filled by the feed tables view (SetUpFeedAnalysisGrid), not yet here.
        InitGrid(vsgTab[1]);
    }
    ArrangeTabControls();
    if (!IsResults() && IsDialogFormOpen() == kNo) vsgTab[1].SetFocus();
    Changed();
}

void TablesForm::TabClick(int position) {
    if (position < 1 || position > static_cast<int>(Tabs.size())) return;
    if (Tabs[size_t(position - 1)].Key == tabKey_) return;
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

    Grid& head = vsgTab[0];
    InitGrid(head);
    head.SetSelectionMode(SelectionFree);
    head.SetHighLight(HighlightWithFocus);
    head.SetMergeCells(MergeNever);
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
    if (tabKey_ == "batchmix") return &g::BatchMixSheet;
    if (tabKey_ == "feeding") return &g::FeedingSheet;
    return nullptr;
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
            if (BatchSheet* sheet = ShownSheet()) {
                sheet->Count = 0;
                sheet->Entries.ReDim(0, 0);
                RefreshTabView();
            }
            vsgTab[1].SetFocus();
        } else if (index == 2) {
            BatchSheet* sheet = ShownSheet();
            if (!sheet) return;
            Grid& table = vsgTab[1];
            const std::vector<int> selected = table.SelectedRowList();
            if (sheet->Count == 0 || selected.empty()) {
                const MessageText& m = Messages[3];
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
    // The constants and feed tables views store or put back their edits through their own views;
    // OK and Cancel then hand the right pane back to the results.
    if (index == 0 || index == 1) {
        ViewChanged = kNo;
        HandBackToResults();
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
        g::CurrentSession.SessionChanged = kYes;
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

void TablesForm::LayOut(int clientWidth, int clientHeight) {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    ArrangeTabControls();
}

void TablesForm::ArrangeTabControls() {
    if (clientWidth_ <= 0 || clientHeight_ <= 0) return;
    const int scroll = static_cast<int>(g::VScrollWidth);
    Grid& head = vsgTab[0];
    int top = 0;
    if (HeadVisible) {
        const int rowHeight = head.Rows() > 0 ? head.RowHeight(0) : head.DefaultRowHeight();
        const int headHeight = scroll + rowHeight * std::max(1, head.Rows());
        TabButton& ok = cmdTab[0];
        TabButton& cancel = cmdTab[1];
        TabButton& third = cmdTab[2];
        for (TabButton& b : cmdTab)
            if (b.Rect.Width == 0) b.Rect = {0, 0, 1215, 315};
        if (OnSheet()) {
            ok.Rect.Left = clientWidth_ - ok.Rect.Width;
            ok.Rect.Top = rowHeight / 4;
            cancel.Rect.Left = clientWidth_ - ok.Rect.Width;
            cancel.Rect.Top = ok.Rect.Top + ok.Rect.Height * 105 / 100;
            third.Rect = {clientWidth_ - cancel.Rect.Width, cancel.Rect.Top + cancel.Rect.Height * 105 / 100,
                          cancel.Rect.Width, third.Rect.Height};
            HeadFrameRect = {0, 0, clientWidth_ - ok.Rect.Width - scroll, headHeight + kFramePad};
        } else if (tabKey_ == "dietsumm") {
            ok.Rect.Left = clientWidth_ - ok.Rect.Width;
            ok.Rect.Top = rowHeight / 2;
            HeadFrameRect = {0, 0, clientWidth_ - ok.Rect.Width - scroll, headHeight + kFramePad};
        } else {
            HeadFrameRect = {0, 0, clientWidth_, headHeight + kFramePad};
        }
        top = HeadFrameRect.Height;
    } else if (IsResults() && cmdTab[0].Visible) {
        top = cmdTab[0].Rect.Height;
    }
    // Below the least room the table keeps what it has; the main window does not grow here.
    TableFrameRect = {0, top, clientWidth_, std::max(250, clientHeight_ - top)};
    Changed();
}
