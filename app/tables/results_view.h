// The results view of the tables window: one tab per entry of ReportDefs, each built by the report
// framework from the ration's results into the table grid, with the head grid above it as the view
// selector of the per-feed tables and as the settings row of the two sheets (batch mix, feeding).
// Reports change only through the clipboard, drops, Delete and rounding; the window's close
// brings the first report up and keeps the view.
#pragma once

#include <cstdint>
#include <string>

#include "records/dictionary_records.h"
#include "records/records.h"
#include "tables/tables_view_part.h"

class ResultsView : public TablesViewPart {
public:
    using TablesViewPart::TablesViewPart;

    int Icon() const override;
    bool EditsRecords() const override { return false; }
    std::vector<TabStripTab> TabList() const override;
    void Open() override;
    void Refresh() override { ShowReportTab(); }
    // 0 the diet summary's show toggle, 1 empties the sheet, 2 the rounding dialog.
    void ButtonClick(int index) override;
    void SetEditCommands() const override;

    void BeforeEdit(int index, int row, int col, bool& cancel) override;
    void ValidateEdit(int index, int row, int col, bool& cancel) override;
    void AfterEdit(int index, int row, int col) override;
    void KeyDown(int keyCode) override;
    void AfterSort() override;
    bool RowsMove() const override;
    void ClearSelectionHighlight() override;
    void DragOver(int& effect, int state) override;
    void DragDrop(int& effect) override;
    void HeadGridClick(int row, int col) override;
    void ShadeReadOnlyCells() override;
    void ApplyHeadingFonts() override;

    // Builds the shown report tab: caption, labels, the head grid as the tab needs it, the report.
    void ShowReportTab();
    // "Lactating Cow: Body Weight=650 kg,Daily Gain=0.19 kg/d,Milk=40.00 kg,..." from Animal.
    std::string BuildReportCaption() const;
    // After the user sorted a sheet in the table grid: its entries put in the grid's order and
    // numbered 1, 2, ... again. True when an entry changed its place.
    bool RenumberSheetRows(const std::string& tabKey, BatchSheet& sheet);
    // The rounding code into the selected rows' entries (the total row and rows above the frozen
    // ones passed over), then the sheet rebuilt; a code that changed an entry marks the session.
    void ApplyDecimalsToSelectedRows(int16_t code);

private:
    bool OnSheet() const;
    BatchSheet* ShownSheet() const;
    void SetUpViewSelector(const ReportDef& def);
    void SetUpSheetSettings();
    void EmptyShownSheet();
    // The shown sheet's entries or settings changed: the session is marked unsaved, as a save
    // writes the sheets, and the sheet built again.
    void SheetChanged();

    // The head grid's cell text when its edit began: a setting is stored only when it changed.
    std::string headEditStart_;
};
