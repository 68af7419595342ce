// What every view of the tables window shares unless it answers otherwise.
#include "tables/tables_view_part.h"

#include <algorithm>

#include "tables/tables_form.h"

std::vector<TabStripTab> TablesViewPart::TabList() const {
    const TextList<HeadingText> headings = DictionaryHeadings(TablesForm::FormIndex(host_.PassViewKey()));
    std::vector<HeadingText> ordered;
    for (int i = 0; i <= headings.UBound(); ++i) ordered.push_back(headings(i));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const HeadingText& a, const HeadingText& b) { return a.tabindx < b.tabindx; });
    std::vector<TabStripTab> tabs;
    for (const HeadingText& h : ordered) tabs.push_back({h.tabkey, h.tab});
    return tabs;
}

void TablesViewPart::BeforeEdit(int index, int, int, bool& cancel) {
    // Only the results' sheets edit in the head grid.
    if (index == 0) cancel = true;
}

std::string TablesViewPart::CellHint(const Grid& grid, int row, int col) const {
    return grid.CellData(row, col);
}

void TablesViewPart::CloseWithEdits(bool keep) {
    if (keep) {
        KeepEdits();
    } else {
        // Cancel gives up what the window's editors still hold, unchecked, before it puts anything
        // back: the hand-back below takes every open editor, and would store it after the put-back.
        host_.vsgTab.Head.CancelEdit();
        host_.vsgTab.Table.CancelEdit();
        PutEditsBack();
    }
    host_.HandBackToResults();
}
