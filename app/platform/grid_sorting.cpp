// The grid's sorting: by a column, on a header click or when asked, empty keys last.
#include <algorithm>

#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace {

// Folds only A to Z; other bytes stay as they are, so accented letters keep their case when
// compared.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

}  // namespace

// ----- Sorting ------------------------------------------------------------------------------------

void Grid::SetSortOnHeaderClick(bool on) {
    s_.SortOnHeaderClick = on;
    // Forgetting the column makes the first header click after switching on again sort ascending.
    if (!on) s_.SortCol = -1, s_.SortOrder = SortNone;
    Changed();
}

void Grid::UserSortByColumn(int col) {
    if (!s_.SortOnHeaderClick || col < 0 || col >= Cols()) return;
    if (!TakeOpenEdits(this)) return;
    if (editing_ && !CommitEdit()) return;
    // Checked again because finishing the edits may have changed the columns.
    if (col >= Cols()) return;
    // Repeated clicks on one column alternate ascending and descending; another column starts
    // ascending.
    int order = (s_.SortCol == col && s_.SortOrder == SortAscending) ? SortDescending : SortAscending;
    if (BeforeSort) BeforeSort(col, order);
    // An order of SortNone after BeforeSort cancels the sort, and AfterSort isn't called.
    if (order == SortNone || col >= Cols()) return;
    Sort(col, order);
    if (AfterSort) AfterSort(col, order);
}

void Grid::Sort(int col, int order) {
    // Unlike a header click, which ignores a bad column, a direct call throws.
    if (col < 0 || col >= Cols()) ThrowBadIndex();
    if (order != SortAscending && order != SortDescending) return;
    const int first = FirstScrollRow();
    if (Rows() - first >= 2) {
        CloseEditorSilently();
        struct Key {
            bool empty;
            bool numeric;
            double number;
            std::string text;
        };
        struct Sorted {
            Key key;
            GridRow row;
            int was;
        };
        std::vector<Sorted> rows;
        rows.reserve(Rows() - first);
        for (int r = first; r < Rows(); ++r) {
            const std::string& t = s_.RowList[r].Cells[col].Text;
            Key k{t.empty(), false, 0, Lower(t)};
            if (!k.empty && IsNumeric(t)) {
                k.numeric = true;
                try {
                    k.number = ParseNumber(t);
                } catch (const RunTimeError&) {
                    // Text that passes IsNumeric but fails to parse is compared as text.
                    k.numeric = false;
                }
            }
            // Moves the row out, so RowList holds emptied rows until the loop below puts them
            // back.
            rows.push_back({std::move(k), std::move(s_.RowList[r]), r});
        }
        const bool descending = order == SortDescending;
        // Equal keys keep their earlier order in both directions. Numbers compare by value: "10",
        // "9", "" become 9, 10, "" ascending and 10, 9, "" descending.
        std::stable_sort(rows.begin(), rows.end(), [descending](const Sorted& a, const Sorted& b) {
            const Key& x = a.key;
            const Key& y = b.key;
            if (x.empty != y.empty) return y.empty;  // empty keys last, in both orders
            if (x.empty) return false;
            int cmp;
            if (x.numeric && y.numeric)
                cmp = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
            else
                cmp = x.text.compare(y.text);
            return descending ? cmp > 0 : cmp < 0;
        });
        // The current cell goes with its row, as the chosen rows go with theirs (a range of rows
        // marked from it stays where it was: it no longer holds the same rows).
        const bool oneRow = s_.Row == s_.RowSel;
        int row = s_.Row;
        for (int r = first; r < Rows(); ++r) {
            Sorted& sorted = rows[size_t(r - first)];
            if (sorted.was == s_.Row) row = r;
            s_.RowList[r] = std::move(sorted.row);
        }
        // Set only after the loop, which compares each old position with s_.Row. If the current
        // row 3 sorts to position 1, both become 1.
        if (oneRow) s_.Row = s_.RowSel = row;
    }
    // Recorded even when there were too few rows to reorder, so the next header click still
    // switches direction.
    s_.SortCol = col;
    s_.SortOrder = order;
    Changed();
}
