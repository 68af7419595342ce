// The grid's sorting: by a column, on a header click or when asked, empty keys last.
#include <algorithm>

#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace {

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
    if (!on) s_.SortCol = -1, s_.SortOrder = SortNone;
    Changed();
}

void Grid::UserSortByColumn(int col) {
    if (!s_.SortOnHeaderClick || col < 0 || col >= Cols()) return;
    if (!TakeOpenEdits(this)) return;
    if (editing_ && !CommitEdit()) return;
    if (col >= Cols()) return;
    int order = (s_.SortCol == col && s_.SortOrder == SortAscending) ? SortDescending : SortAscending;
    if (BeforeSort) BeforeSort(col, order);
    if (order == SortNone || col >= Cols()) return;
    Sort(col, order);
    if (AfterSort) AfterSort(col, order);
}

void Grid::Sort(int col, int order) {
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
        std::vector<std::pair<Key, GridRow>> rows;
        rows.reserve(Rows() - first);
        for (int r = first; r < Rows(); ++r) {
            const std::string& t = s_.RowList[r].Cells[col].Text;
            Key k{t.empty(), false, 0, Lower(t)};
            if (!k.empty && IsNumeric(t)) {
                k.numeric = true;
                try {
                    k.number = ParseNumber(t);
                } catch (const RunTimeError&) {
                    k.numeric = false;
                }
            }
            rows.emplace_back(std::move(k), std::move(s_.RowList[r]));
        }
        const bool descending = order == SortDescending;
        std::stable_sort(rows.begin(), rows.end(), [descending](const auto& a, const auto& b) {
            const Key& x = a.first;
            const Key& y = b.first;
            if (x.empty != y.empty) return y.empty;  // empty keys last, in both orders
            if (x.empty) return false;
            int cmp;
            if (x.numeric && y.numeric)
                cmp = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
            else
                cmp = x.text.compare(y.text);
            return descending ? cmp > 0 : cmp < 0;
        });
        for (int r = first; r < Rows(); ++r) s_.RowList[r] = std::move(rows[r - first].second);
    }
    s_.SortCol = col;
    s_.SortOrder = order;
    Changed();
}
