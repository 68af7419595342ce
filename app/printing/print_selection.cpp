/*
 * Builds the grid of everything printable, keeps its check boxes consistent and turns the ticks
 * into the words of a print job. The builder marks rows as group or sub-item rows and stores keys
 * in the cells; the check rules and the walk read these marks and keys, not the shown texts, to
 * find their way. The returned layout gives the bounds of the feed block, which RefreshRationRows
 * moves when the ration changes. WalkPrintSelection yields either sections or a refusal, and
 * SendPrintJob sends something only in the first case.
 */
#include "printing/print_selection.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "records/globals.h"

namespace {

constexpr int kGroupCol = 0, kTitleCol = 1, kItemCol = 2;
constexpr int kHeadingCount = 17;
constexpr int kScreenHeadings = 6;  // headings 6 to 11
constexpr const char* kFeedingKey = "feeding";

// Headings count from 1; a number outside the list reads as empty text and key, so a short
// dictionary still gives a complete grid.
const PrintSelectionHeading& Heading(const PrintSelectionSource& source, int k) {
    static const PrintSelectionHeading none;
    return k >= 1 && k <= static_cast<int>(source.headings.size()) ? source.headings[size_t(k - 1)] : none;
}

int ScreenRows(int wanted) {
    return std::clamp(wanted, 0, kScreenHeadings);
}

// The number is the place in the full list, with unnamed views counted: "A", "", "C" gives A with
// 0 and C with 2. It ends up in the job's word, so it must not be renumbered.
std::vector<std::pair<std::string, int>> NamedViews(const PrintSelectionReport& report) {
    std::vector<std::pair<std::string, int>> views;
    for (size_t v = 0; v < report.views.size(); ++v)
        if (!report.views[v].empty()) views.emplace_back(report.views[v], static_cast<int>(v));
    return views;
}

// Rows a report takes: one per named view, at least one; the feeding sheet one (its option).
int ReportRows(const PrintSelectionReport& report) {
    // Must agree with how far BuildPrintSelectionGrid advances per report, because the row of the
    // screens group is computed from this sum before any report is written.
    if (report.key == kFeedingKey) return 1;
    return std::max<int>(1, static_cast<int>(NamedViews(report).size()));
}

bool IsGroupRow(const Grid& grid, int row) {
    return grid.IsSubtotal(row) || grid.RowOutlineLevel(row) == kGroupRowMark;
}

bool HasBox(const Grid& grid, int row, int col) {
    return row >= 0 && row < grid.Rows() && col < grid.Cols() && grid.CellChecked(row, col) != CheckNone;
}

bool IsChecked(const Grid& grid, int row, int col) {
    return row >= 0 && row < grid.Rows() && col < grid.Cols() && grid.CellChecked(row, col) == CheckChecked;
}

// A row that belongs to the block of the row above: no title box in column 1, not a group row.
bool ContinuesBlock(const Grid& grid, int row) {
    // A row past the end answers false, which is what stops the loops that look for the end of a
    // block.
    return row < grid.Rows() && !HasBox(grid, row, kTitleCol) && !IsGroupRow(grid, row);
}

void SetItem(Grid& grid, int row, int col, const std::string& text, const std::string& key, bool box) {
    grid.SetTextMatrix(row, col, text);
    grid.SetCellData(row, col, key);
    // Without a box the cell keeps the state of no check box, and the walk and the check rules
    // pass over it.
    if (box) grid.SetCellChecked(row, col, row, col, CheckUnchecked);
}

void SetGroupRow(Grid& grid, int row, const std::string& text, const std::string& key) {
    // The key in column 0 is what the walk recognises a group by; the text is for show.
    SetItem(grid, row, kGroupCol, text, key, false);
    grid.SetRowOutlineLevel(row, kGroupRowMark);
    grid.SetIsSubtotal(row, true);
    grid.SetCellFontBold(row, 0, row, grid.Cols() - 1, true);
}

// Passing 0 for the last argument takes the line away again, as the refresh does when the block
// changes its length.
void LineUnder(Grid& grid, int row, int fromCol, int on = 1) {
    grid.SetCellBorder(row, fromCol, row, kItemCol, ColorBlack, -1, -1, -1, on, -1, -1);
}

void LineAbove(Grid& grid, int row, int fromCol) {
    grid.SetCellBorder(row, fromCol, row, kItemCol, ColorBlack, -1, 1, -1, -1, -1, -1);
}

void SetBox(Grid& grid, int row, int col, int state) {
    grid.SetCellChecked(row, col, row, col, state);
}

std::string Number(int n) {
    return std::to_string(n);
}

int NumberOr(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "", "12a" and a value too large for an
    // int give the fallback.
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

PrintSelectionSource PrintSelectionSourceFromSession(std::vector<PrintSelectionHeading> headings,
                                                     std::string splitText) {
    PrintSelectionSource source;
    source.headings = std::move(headings);
    source.splitText = std::move(splitText);
    source.sessionName = g::CurrentSession.Name;
    // Bounded by the feed count and by the list itself, so a count larger than the list reads
    // nothing beyond it.
    for (int k = 1; k <= g::RationBank.NumberFeeds && k <= g::RationBank.Feeds.UBound(); ++k)
        source.feedNames.push_back(g::RationBank.Feeds(k).Name);
    for (const ReportDef& def : g::ReportDefs) source.reports.push_back({def.title, def.key, def.views});
    for (const FeedBank& bank : g::Feedbanks) source.feedbankNames.push_back(bank.Name);
    for (const FBDataType& table : g::FBDataTypes) source.tables.push_back({table.tab, table.tabindx});
    return source;
}

PrintSelectionLayout BuildPrintSelectionGrid(Grid& grid, const PrintSelectionSource& source) {
    PrintSelectionLayout layout;
    layout.screenRowCount = ScreenRows(source.screenRowCount);
    const int feeds = static_cast<int>(source.feedNames.size());
    // Screens and feeds stand side by side in the same rows, so the block is as tall as the longer
    // of the two.
    const int block = std::max(feeds, layout.screenRowCount);
    int reportRows = 0;
    for (const PrintSelectionReport& report : source.reports) reportRows += ReportRows(report);
    const int bankRows = static_cast<int>(std::max(source.feedbankNames.size(), source.tables.size()));
    // With the feeding sheet and one report of three views there are 4 report rows, so the screens
    // group is row 8 and the feed block starts at 10. Two feeds beside six screens end it at 16,
    // the optimiser takes 16 to 18 and the feedbanks group is row 19; three banks beside five
    // tables make 26 rows in all.
    const int screensRow = 4 + reportRows;
    layout.feedRowFirst = screensRow + 2;
    layout.feedBlockEnd = layout.feedRowFirst + block;
    const int optimiserRow = layout.feedBlockEnd;
    const int banksRow = optimiserRow + 3;
    const int rows = banksRow + 1 + bankRows + 1;  // one spare row at the end

    grid.SetRedraw(false);
    // Emptied first so that nothing of an earlier build survives; the fixed heading row is set
    // once there are rows to fix.
    grid.SetRows(0);
    grid.SetCols(3);
    grid.SetFixedCols(0);
    grid.SetRows(rows);
    grid.SetFixedRows(1);
    grid.Clear(ClearEverything);
    grid.SetColAlignment(-1, AlignLeftCenter);
    grid.SetGridLines(GridLinesNone);
    grid.SetGridLinesFixed(GridLinesNone);
    grid.SetMergeCells(MergeSpill);
    grid.SetEditable(EditableKbdMouse);
    grid.SetSelectionMode(SelectionFree);

    // The heading row's box is only decoration.
    grid.SetTextMatrix(0, kTitleCol, Heading(source, 1).text);
    grid.SetCellFontBold(0, kTitleCol, 0, kTitleCol, true);
    SetBox(grid, 0, kTitleCol, CheckChecked);

    SetGroupRow(grid, 1, Heading(source, 2).text, kNotesGroup);
    SetItem(grid, 2, kTitleCol, Heading(source, 2).text, Heading(source, 2).key, true);

    SetGroupRow(grid, 3, Heading(source, 3).text, kReportsGroup);
    int row = 4;
    for (const PrintSelectionReport& report : source.reports) {
        SetItem(grid, row, kTitleCol, report.title, report.key, true);
        // This row gets no sub-item mark, so Cascade leaves its two boxes independent: the sheet
        // can be ticked without its option.
        if (report.key == kFeedingKey) {
            // The sheet has no view; its box in column 2 is its own option, not a view.
            SetItem(grid, row, kItemCol, source.splitText, "", true);
            ++row;
            continue;
        }
        const auto views = NamedViews(report);
        // A report without named views has a title box alone, which the walk takes as a request
        // for view 0.
        if (views.empty()) {
            ++row;
            continue;
        }
        LineAbove(grid, row, kTitleCol);
        // The first view shares the row of the title, and the others follow below without a title
        // box. That is how ContinuesBlock later tells where the report ends.
        for (const auto& [name, number] : views) {
            SetItem(grid, row, kItemCol, name, Number(number), true);
            grid.SetRowOutlineLevel(row, kSubItemRowMark);
            ++row;
        }
        LineUnder(grid, row - 1, kTitleCol);
    }
    if (row > 4) LineUnder(grid, row - 1, kGroupCol);

    SetGroupRow(grid, screensRow, Heading(source, 4).text, kScreensGroup);
    const std::string rationText = Heading(source, 5).text + " " + source.sessionName;
    SetItem(grid, screensRow + 1, kTitleCol, rationText, Heading(source, 5).key, true);
    LineUnder(grid, screensRow + 1, kTitleCol);
    for (int s = 0; s < layout.screenRowCount; ++s) {
        const PrintSelectionHeading& screen = Heading(source, 6 + s);
        SetItem(grid, layout.feedRowFirst + s, kTitleCol, screen.text, screen.key, true);
    }
    // The feeds carry no key: the walk identifies them by their distance from the first row of the
    // block.
    for (int k = 0; k < feeds; ++k)
        SetItem(grid, layout.feedRowFirst + k, kItemCol, source.feedNames[size_t(k)], "", true);
    LineUnder(grid, layout.feedBlockEnd - 1, kTitleCol);

    SetItem(grid, optimiserRow, kTitleCol, Heading(source, 12).text, Heading(source, 12).key, true);
    // The first table shares its row with the optimiser's title, in the same pattern as a report
    // and its views, so the same cascade serves both.
    for (int t = 0; t < 3; ++t) {
        const PrintSelectionHeading& table = Heading(source, 13 + t);
        SetItem(grid, optimiserRow + t, kItemCol, table.text, table.key, true);
        grid.SetRowOutlineLevel(optimiserRow + t, kSubItemRowMark);
    }
    LineUnder(grid, optimiserRow + 2, kGroupCol);

    SetGroupRow(grid, banksRow, Heading(source, 16).text, kFeedbanksGroup);
    // This is a column heading inside the group row; it has no box and cannot be ticked.
    SetItem(grid, banksRow, kItemCol, Heading(source, 17).text, Heading(source, 17).key, false);
    // Banks and tables fill separate columns from the same row, independent of each other. A
    // bank's place must match its number, since the walk counts rows, while a table carries its
    // own index in the cell.
    for (size_t i = 0; i < source.feedbankNames.size(); ++i)
        SetItem(grid, banksRow + 1 + int(i), kTitleCol, source.feedbankNames[i], Number(int(i) + 1), true);
    for (size_t t = 0; t < source.tables.size(); ++t)
        SetItem(grid, banksRow + 1 + int(t), kItemCol, source.tables[t].tab, Number(source.tables[t].tabindx), true);

    grid.ShowAllLevels();
    grid.Select(1, 1);
    grid.SetRedraw(true);
    static_assert(kHeadingCount == 17);
    return layout;
}

void BoldGroupRows(Grid& grid) {
    for (int r = 0; r < grid.Rows(); ++r)
        if (grid.RowOutlineLevel(r) == kGroupRowMark) grid.SetCellFontBold(r, 0, r, grid.Cols() - 1, true);
}

// ----- Check rules ------------------------------------------------------------------------------

void PrintSelectionChecks::Attach(Grid& grid) {
    // The handlers keep this object and the grid by reference, so both must stay in place for as
    // long as the grid can raise them. An edit is cancelled on cells without a box, which keeps
    // the texts unchangeable.
    grid.BeforeEdit = [this, &grid](int row, int col, bool& cancel) {
        if (OnEditRequest(grid, row, col)) cancel = true;
    };
    grid.CheckToggled = [&grid](int row, int col, int state) { Cascade(grid, row, col, state == CheckChecked); };
}

bool PrintSelectionChecks::OnEditRequest(const Grid& grid, int row, int col) {
    EditRequestRow = row;
    EditRequestCol = col;
    return !HasBox(grid, row, col);
}

// The clicked box must already have its new state, because the search for other ticks includes its
// own row. Rows without the sub-item mark, such as notes, feeds and feedbanks, are left alone.
void PrintSelectionChecks::Cascade(Grid& grid, int row, int col, bool checked) {
    if (row < 0 || row >= grid.Rows() || grid.RowOutlineLevel(row) != kSubItemRowMark) return;
    if (checked) {
        // Ticking a title ticks no sub-item; which views are wanted is left to the user.
        if (col != kItemCol) return;
        // Looks upwards for the title the sub-item belongs to, and stops at the group row so that
        // it cannot reach another group.
        for (int r = row; r >= 1 && !IsGroupRow(grid, r); --r)
            if (HasBox(grid, r, kTitleCol)) {
                SetBox(grid, r, kTitleCol, CheckChecked);
                return;
            }
        return;
    }
    if (col == kTitleCol) {
        // The starting row has a title box itself, so ContinuesBlock would reject it; the first
        // condition lets it through to clear the sub-item beside the title.
        for (int r = row; r == row || ContinuesBlock(grid, r); ++r)
            if (HasBox(grid, r, kItemCol)) SetBox(grid, r, kItemCol, CheckUnchecked);
        return;
    }
    if (col != kItemCol) return;
    int last = row;
    while (ContinuesBlock(grid, last + 1)) ++last;
    // Searches from the end of the block up to its title. With views on rows 5 to 7, unticking row
    // 6 keeps the title while 7 is ticked; if 5 and 7 are clear too, the search reaches row 5 and
    // unticks the title.
    for (int r = last; r >= 1 && !IsGroupRow(grid, r); --r) {
        if (IsChecked(grid, r, kItemCol)) return;  // another sub-item is still ticked
        if (HasBox(grid, r, kTitleCol)) {
            SetBox(grid, r, kTitleCol, CheckUnchecked);
            return;
        }
    }
}

bool PrintSelectionChecks::Toggle(Grid& grid, int row, int col) {
    // The heading row has a box as well, but lies among the fixed rows and is refused here.
    if (row < grid.FixedRows() || !HasBox(grid, row, col) || col < 0) return false;
    const bool checked = grid.CellChecked(row, col) != CheckChecked;
    SetBox(grid, row, col, checked ? CheckChecked : CheckUnchecked);
    Cascade(grid, row, col, checked);
    return true;
}

// ----- Refresh of the feed block ----------------------------------------------------------------

void RefreshRationRows(Grid& grid, PrintSelectionLayout& layout, const std::vector<std::string>& feedNames) {
    const int first = layout.feedRowFirst;
    const int oldEnd = layout.feedBlockEnd;
    std::vector<std::pair<std::string, bool>> feedChecks;
    // Names and ticks are noted before rows move, since a feed may come back in another row or not
    // at all.
    for (int r = first; r < oldEnd; ++r) feedChecks.emplace_back(grid.TextMatrix(r, kItemCol), IsChecked(grid, r, kItemCol));

    const int n = static_cast<int>(feedNames.size());
    const int newBlock = std::max(n, layout.screenRowCount);
    // A block of eight feeds reduced to five still needs six rows for six screens, so delta is -2;
    // going from two feeds to four gives 0 and moves nothing.
    const int delta = newBlock - (oldEnd - first);
    grid.SetRedraw(false);
    if (delta != 0) {
        // The closing line is removed while the old last row is still at its place; otherwise it
        // would remain in the middle of a longer block.
        LineUnder(grid, oldEnd - 1, kTitleCol, 0);
        // The rows are edited in a copy of the whole state, so texts, keys, marks and ticks below
        // the block move together.
        GridState state = grid.Snapshot();
        auto& rows = state.RowList;
        if (delta > 0) {
            // Fresh rows opened at the end of the block, every row below moving down with all it
            // holds. They take no mark: a feed's box ticks nothing else.
            GridRow blank;
            blank.Cells.resize(size_t(state.Cols));
            rows.insert(rows.begin() + oldEnd, size_t(delta), blank);
        } else {
            // Rows go from the end of the block. It is not cut below the screen count, so the
            // screen titles in column 1 stay.
            rows.erase(rows.begin() + oldEnd + delta, rows.begin() + oldEnd);
        }
        // A cursor below the block follows its row: with delta -2, row 18 becomes 16.
        if (state.Row >= oldEnd) state.Row = std::max(first, state.Row + delta);
        if (state.RowSel >= oldEnd) state.RowSel = std::max(first, state.RowSel + delta);
        grid.Restore(state);
        // The walk expects the optimiser exactly at this row, so the layout has to follow the
        // grid.
        layout.feedBlockEnd = oldEnd + delta;
    }
    // The whole block is cleared first, because rows that have a screen but no feed must end up
    // without a box in the feed column.
    for (int r = first; r < layout.feedBlockEnd; ++r) {
        grid.SetTextMatrix(r, kItemCol, "");
        SetBox(grid, r, kItemCol, CheckNone);
    }
    for (int k = 0; k < n; ++k) {
        const std::string& name = feedNames[size_t(k)];
        // The first entry of that name decides, so feeds sharing a name all take the tick of the
        // first. A new or renamed feed starts unticked.
        const auto before = std::find_if(feedChecks.begin(), feedChecks.end(),
                                         [&](const auto& entry) { return entry.first == name; });
        const bool ticked = before != feedChecks.end() && before->second;
        grid.SetTextMatrix(first + k, kItemCol, name);
        SetBox(grid, first + k, kItemCol, ticked ? CheckChecked : CheckUnchecked);
    }
    LineUnder(grid, layout.feedBlockEnd - 1, kTitleCol);
    grid.SetRedraw(true);
}

// ----- The walk ---------------------------------------------------------------------------------

PrintWalkSource PrintWalkSourceFromSession() {
    return {g::FarmInfo.Notes, std::max(0, static_cast<int>(g::RationBank.NumberFeeds))};
}

namespace {

// Holds references to the grid, the layout and the source, so it must not outlive the call that
// creates it. One object makes one walk, as Run moves the result out.
class Walker {
public:
    Walker(const Grid& grid, const PrintSelectionLayout& layout, const PrintWalkSource& source)
        : grid_(grid), layout_(layout), source_(source) {}

    PrintSelectionWalk Run() {
        // The loop has no step of its own: each branch has to move row forward, and the group
        // methods return the first row they have not read. The feedbanks come last and end the
        // walk.
        for (int row = 1; row < grid_.Rows() && !Refused();) {
            const std::string& key = grid_.CellData(row, kGroupCol);
            if (key == kNotesGroup) {
                row = Notes(row);
            } else if (key == kReportsGroup) {
                row = Reports(row);
            } else if (key == kScreensGroup) {
                row = Screens(row);
            } else if (key == kFeedbanksGroup) {
                Feedbanks(row);
                break;
            } else {
                ++row;
            }
        }
        // Also reached when ticked notes were empty: the user gets that notice and then the
        // message that nothing is selected.
        if (!Refused() && walk_.sections.empty()) Refuse(kMsgNothing, -1, -1);
        return std::move(walk_);
    }

private:
    bool Refused() const { return walk_.refusal >= 0; }

    void Refuse(int message, int row, int col) {
        // Sections found before the refusal are dropped, so a part of a selection cannot be sent.
        walk_.sections.clear();
        walk_.refusal = message;
        walk_.focusRow = row;
        walk_.focusCol = col;
    }

    // A split of 0 tells SendPrintJob to leave the feeding sheet's setting as it is.
    void Add(std::string code, std::string word, int16_t split = 0) {
        walk_.sections.push_back({std::move(code), std::move(word), split});
    }

    bool Ticked(int row, int col) const { return IsChecked(grid_, row, col); }

    int Notes(int group) {
        if (Ticked(group + 1, kTitleCol)) {
            if (source_.notes.empty())
                walk_.informs.push_back(kMsgNoNotes);
            else
                Add("Not", "Not\t" + grid_.TextMatrix(group + 1, kTitleCol));
        }
        return group + 2;
    }

    int Reports(int group) {
        int report = 0;
        int row = group + 1;
        while (row < grid_.Rows() && !IsGroupRow(grid_, row)) {
            if (!HasBox(grid_, row, kTitleCol)) {
                ++row;
                continue;
            }
            // Counted before the tick is looked at, because the number is the report's place among
            // all reports: with only the third ticked, the code is "Rpt3".
            ++report;
            const int title = row;
            int end = title + 1;
            while (ContinuesBlock(grid_, end)) ++end;
            row = end;
            if (!Ticked(title, kTitleCol)) continue;
            const std::string code = "Rpt" + Number(report);
            const std::string word = "Rpt" + Number(report) + "\t";
            const size_t before = walk_.sections.size();
            // Both values differ from 0, so the option is set for this job either way and none is
            // left over from an earlier one.
            if (grid_.CellData(title, kTitleCol) == kFeedingKey) {
                // The sheet's one section; its option box says whether it prints in column parts.
                Add(code, word + "0", Ticked(title, kItemCol) ? 6 : 7);
            } else {
                // The title row stands for the first view, or for view 0 when the report has no
                // view box at all.
                if (!HasBox(grid_, title, kItemCol) || Ticked(title, kItemCol))
                    Add(code, word + Number(NumberOr(grid_.CellData(title, kItemCol), 0)));
                // The number stored in the cell counts; the distance from the title is used only
                // when the cell holds no number.
                for (int v = title + 1; v < end; ++v)
                    if (Ticked(v, kItemCol)) Add(code, word + Number(NumberOr(grid_.CellData(v, kItemCol), v - title)));
            }
            // A ticked report that added nothing has no ticked view, and this refuses the whole
            // selection, not just the report.
            if (walk_.sections.size() == before) {
                Refuse(kMsgViewOrScreen, title, kTitleCol);
                return row;
            }
        }
        return row;
    }

    int Screens(int group) {
        const int rationRow = group + 1;
        if (Ticked(rationRow, kTitleCol)) Add("Rat", "Rat\t" + grid_.TextMatrix(rationRow, kTitleCol));
        const int first = layout_.feedRowFirst;
        const int blockRows = layout_.feedBlockEnd - first;
        // Limited to the rows of the block; a ration that has grown since the last refresh would
        // otherwise take optimiser tables for feeds.
        const int feeds = std::min(source_.rationFeeds, blockRows);
        bool anyScreen = false;
        // Each ticked screen is combined with each ticked feed, screen by screen: two screens with
        // feeds 1 and 3 give four sections, the first screen's two coming first.
        for (int s = 0; s < layout_.screenRowCount && s < blockRows; ++s) {
            const int screen = first + s;
            if (!Ticked(screen, kTitleCol)) continue;
            anyScreen = true;
            bool anyFeed = false;
            for (int k = 0; k < feeds; ++k) {
                if (!Ticked(first + k, kItemCol)) continue;
                anyFeed = true;
                Add("Fed", "Fed" + grid_.CellData(screen, kTitleCol) + "\t" + Number(k + 1));
            }
            if (!anyFeed) {
                Refuse(kMsgScreenOrOptimiser, screen, kTitleCol);
                return layout_.feedBlockEnd;
            }
        }
        // Feeds without a screen are refused too, because a feed alone does not say what to print
        // of it.
        if (!anyScreen)
            for (int k = 0; k < feeds; ++k)
                if (Ticked(first + k, kItemCol)) {
                    Refuse(kMsgViewOrScreen, first + k, kTitleCol);
                    return layout_.feedBlockEnd;
                }
        const int optimiser = layout_.feedBlockEnd;
        int row = optimiser;
        const bool optimiserTicked = Ticked(optimiser, kTitleCol);
        bool anyTable = false;
        // Its rows are read to the end even when the optimiser is not ticked, so that the returned
        // row lies behind them. The second condition ends the block at the next title box.
        for (; row < grid_.Rows() && grid_.RowOutlineLevel(row) == kSubItemRowMark &&
               (row == optimiser || !HasBox(grid_, row, kTitleCol));
             ++row) {
            if (!optimiserTicked || !Ticked(row, kItemCol)) continue;
            anyTable = true;
            Add("Opt", "Opt\t" + grid_.TextMatrix(optimiser, kTitleCol) + " - " + grid_.TextMatrix(row, kItemCol) +
                           "\t" + grid_.CellData(row, kItemCol));
        }
        if (optimiserTicked && !anyTable) Refuse(kMsgScreenOrOptimiser, optimiser, kTitleCol);
        return row;
    }

    // Banks and tables are collected first and combined afterwards, since their ticks share rows
    // without belonging together. Two banks and three tables give six sections, all tables of the
    // first bank before the second.
    void Feedbanks(int group) {
        std::vector<int> banks, tables;
        int firstBank = -1;
        bool anyTable = false;
        for (int row = group + 1; row < grid_.Rows() && !IsGroupRow(grid_, row); ++row) {
            if (Ticked(row, kTitleCol)) {
                // The distance from the group row is the bank's number: the first row below it
                // gives 1.
                banks.push_back(row - group);
                if (firstBank < 0) firstBank = row;
            }
            if (Ticked(row, kItemCol)) {
                anyTable = true;
                tables.push_back(row);
            }
        }
        if (!banks.empty() && !anyTable) {
            Refuse(kMsgFeedbankNoTable, firstBank, kTitleCol);
            return;
        }
        if (banks.empty() && anyTable) {
            Refuse(kMsgTableNoFeedbank, group + 1, kTitleCol);
            return;
        }
        for (int bank : banks)
            for (int table : tables)
                Add("Fdb", "Fdb" + Number(bank) + "\t" +
                               Number(NumberOr(grid_.CellData(table, kItemCol), table - group)));
    }

    const Grid& grid_;
    const PrintSelectionLayout& layout_;
    const PrintWalkSource& source_;
    PrintSelectionWalk walk_;
};

}  // namespace

PrintSelectionWalk WalkPrintSelection(const Grid& grid, const PrintSelectionLayout& layout,
                                      const PrintWalkSource& source) {
    return Walker(grid, layout, source).Run();
}

// Sections "Not" and "Rat" produce "StaNot", the notes word, "NewRat", the ration word and "End".
// An exception from a callback passes through, and "End" is then not sent.
bool SendPrintJob(const PrintSelectionWalk& walk, const std::function<bool(const std::string& code)>& start,
                  const std::function<void(const std::string& word)>& send) {
    if (walk.refusal >= 0 || walk.sections.empty()) return false;
    for (size_t i = 0; i < walk.sections.size(); ++i) {
        const PrintSection& section = walk.sections[i];
        if (i == 0) {
            // Called once, before any word, so a false result leaves the preview without a started
            // job.
            if (!start(section.code)) return false;
            send("Sta" + section.code);
        } else {
            send("New" + section.code);
        }
        // Must precede the section's word, because the section is printed in answer to that word.
        if (section.splitColumns != 0) g::FeedingSheet.SplitColumns = section.splitColumns;
        send(section.word);
    }
    send("End");
    return true;
}
