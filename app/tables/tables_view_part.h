// One view of the tables window behind its host form (tables_form.h): the results, the model
// constants or the feed tables. The host keeps the tab strip, the feed-set box, the three buttons
// and the two grids, and hands each event to the view it shows; a view fills the grids, sets the
// buttons and answers for its own edits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "store/dictionary_texts.h"
#include "store/select_window.h"

class TablesForm;
struct TabStripTab;

class TablesViewPart {
public:
    explicit TablesViewPart(TablesForm& host) : host_(host) {}
    virtual ~TablesViewPart() = default;
    TablesViewPart(const TablesViewPart&) = delete;
    TablesViewPart& operator=(const TablesViewPart&) = delete;

    // The window's picture in the main window's image list.
    virtual int Icon() const = 0;
    // A view that edits records (the constants, the feed tables): OK and Cancel on the top row, the
    // table grid takes the focus and shows cell hints, a close hands the pane back to the results.
    virtual bool EditsRecords() const { return true; }
    // The tabs of the strip.
    virtual std::vector<TabStripTab> TabList() const;
    // The view opens (the host has read its texts): what its edits start from.
    virtual void Open() {}
    // The tab shown built into the grids; the host has hidden the head grid and the buttons.
    virtual void Refresh() = 0;
    // The host's buttons 0 to 2.
    virtual void ButtonClick(int index) = 0;
    // The main window's edit commands for the view and tab.
    virtual void SetEditCommands() const = 0;

    // Edits not yet kept or put back, the question asked about them before the window closes, and
    // the two answers.
    bool Edited() const { return edited_; }
    virtual const MessageText* CloseQuestion() const { return nullptr; }
    virtual void KeepEdits() {}
    virtual void PutEditsBack() {}
    // Whether a file being written (record 0 the session's, n that of Feedbanks(n)), or a check-list
    // about to open, would take edits the view holds; with `editing`, a value still in the cell
    // editor counts as an edit of what the view shows. The results view holds none: its sheets
    // change at once.
    virtual bool HoldsEditsFor(int16_t /*record*/, bool /*editing*/) const { return false; }
    virtual bool HoldsEditsFor(const CheckListRequest& /*request*/, bool /*editing*/) const { return false; }

    // ----- Grid events (index 0 the head grid, 1 the table grid), after the host's part. By
    // default a cell of the table grid the host lets edit is edited, the head grid's are not.
    virtual void BeforeEdit(int index, int row, int col, bool& cancel);
    virtual void ChangeEdit(int /*index*/) {}
    virtual void ValidateEdit(int /*index*/, int /*row*/, int /*col*/, bool& /*cancel*/) {}
    virtual void AfterEdit(int /*index*/, int /*row*/, int /*col*/) {}
    // The table grid's current cell moved to (row, col).
    virtual void TableCellReached(int /*row*/, int /*col*/) {}
    virtual void KeyDown(int /*keyCode*/) {}
    virtual void AfterSort() {}
    // Rows of the table grid are chosen by the mouse and painted (not the constants').
    virtual bool ChoosesRows() const { return true; }
    // Rows of the table grid are copied, cut, dragged and dropped.
    virtual bool RowsMove() const { return false; }
    // Rows the mouse or a drag may not take unselected first.
    virtual void ClearSelectionHighlight() {}
    virtual void DragOver(int& /*effect*/, int /*state*/) {}
    virtual void DragDrop(int& /*effect*/) {}
    virtual void HeadGridClick(int /*row*/, int /*col*/) {}

    // ----- Looks.
    virtual void ShadeReadOnlyCells() {}
    virtual void ApplyHeadingFonts() {}
    // The status hint of a cell inside the grid.
    virtual std::string CellHint(const Grid& grid, int row, int col) const;
    // The mix rows marked again after the preference changed.
    virtual void MarkMixes() {}
    // The cursor stays on the same row and relative column when another tab is chosen.
    virtual bool KeepsCursorAcrossTabs() const { return false; }

protected:
    // OK (keep) or Cancel of a view that edits records: its edits kept or put back, then the
    // right pane handed back to the results.
    void CloseWithEdits(bool keep);

    TablesForm& host_;
    bool edited_ = false;
};
