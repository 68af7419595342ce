// The print selection without a window: the grid that lists everything printable (notes, reports
// in their views, the ration, the feed screens of chosen feeds, the optimiser tables, feedbank
// tables), the rules by which its check boxes tick one another, the refresh of its feed block after
// the ration changed, and the walk that turns the ticks into the sections of one print job. The
// dialog (printing/print_dlg_form.h) owns the grid and wires these to it.
//
// The whole selection is checked before anything is sent: a selection one of the checks refuses
// sends no word at all, so the preview never keeps half a job.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid.h"

// One of the dialog's 17 heading rows: its text and its key, in dictionary order.
struct PrintSelectionHeading {
    std::string text;
    std::string key;
};

// One report of the catalogue as the grid lists it: its title, its key ("feeding" for the feeding
// sheet) and its view names (none, or one empty name, for a report without views).
struct PrintSelectionReport {
    std::string title;
    std::string key;
    std::vector<std::string> views;
};

// One feed-data table: its tab text and the index its print word carries.
struct PrintSelectionTable {
    std::string tab;
    int16_t tabindx = 0;
};

// Everything the grid lists, in order.
struct PrintSelectionSource {
    // Heading k (1 to 17) is headings[k - 1]; a missing heading reads as empty. Headings 6 to 11
    // are the feed screens (key: the feed window tab), 12 to 15 the optimiser row and its three
    // tables (key: the optimiser table), 16 and 17 the feedbank and table columns.
    std::vector<PrintSelectionHeading> headings;
    // The feeding sheet's own option: print it in column parts.
    std::string splitText;
    std::string sessionName;
    std::vector<std::string> feedNames;  // the ration's feeds, in ration order
    std::vector<PrintSelectionReport> reports;
    std::vector<std::string> feedbankNames;  // g::Feedbanks in list order
    std::vector<PrintSelectionTable> tables;  // g::FBDataTypes in order
    int screenRowCount = 6;
};

// The source from the session's globals (g::CurrentSession, g::RationBank, g::ReportDefs,
// g::Feedbanks, g::FBDataTypes) with the dialog's headings and split-option text.
PrintSelectionSource PrintSelectionSourceFromSession(std::vector<PrintSelectionHeading> headings,
                                                     std::string splitText);

// Where the feed block stands: rows feedRowFirst to feedBlockEnd - 1; feedBlockEnd is the
// optimiser row, and the feedbank group row is three rows below it.
struct PrintSelectionLayout {
    int screenRowCount = 6;
    int feedRowFirst = 0;
    int feedBlockEnd = 0;
};

// The marks a row carries as its outline level: group rows (also outline nodes, bold) and the rows
// of a block whose column-2 boxes belong to the title in column 1 (a report's views, the optimiser
// tables).
inline constexpr int kGroupRowMark = 1;
inline constexpr int kSubItemRowMark = 3;

// The group keys in column 0 of the group rows.
inline constexpr const char* kNotesGroup = "notes";
inline constexpr const char* kReportsGroup = "reports";
inline constexpr const char* kScreensGroup = "screens";
inline constexpr const char* kFeedbanksGroup = "feedbanks";

// Builds the selection grid anew from the source: three columns, one fixed row, texts spilling,
// check boxes all unchecked, keys as cell data, the lines, one spare row at the end; editable only
// by its check boxes (PrintSelectionChecks). Run after InitGrid, whose colours and font it keeps.
// A report's view rows skip empty view names; each view keeps its number in the catalogue.
PrintSelectionLayout BuildPrintSelectionGrid(Grid& grid, const PrintSelectionSource& source);

// Sets every group row bold across the row again (after a font change).
void BoldGroupRows(Grid& grid);

// The check rules. Attach wires the grid: a text cell never opens an editor (the refused cell is
// remembered), and one click, Enter or Space on a box toggles it once through the grid's own
// toggle (Grid::ToggleCheck), whose CheckToggled runs the cascade.
class PrintSelectionChecks {
public:
    // The handlers keep this object and the grid: both must outlive the wiring (one owner keeps
    // both, or DetachGridEvents undoes it).
    void Attach(Grid& grid);

    // The grid's request to edit a cell: true (refused) for a cell without a check box, which is
    // remembered; a check box may toggle.
    bool OnEditRequest(const Grid& grid, int row, int col);

    // What a toggle of the box at (row, col) to checked or unchecked brings along: a title
    // unticked unticks its sub-items; a sub-item unticked unticks its title when it was the last
    // one ticked; a sub-item ticked ticks its title. Nothing else cascades.
    static void Cascade(Grid& grid, int row, int col, bool checked);

    // Toggles the box as the user does and cascades; false when the cell has no box.
    static bool Toggle(Grid& grid, int row, int col);

    int EditRequestRow = 0;
    int EditRequestCol = 0;
};

// Rebuilds the feed block after the ration changed: grows it to the new feeds (moving every row
// below down), or shrinks it to the feeds but never below the screen rows, lists the feeds and
// keeps ticked the feeds ticked before, by name.
void RefreshRationRows(Grid& grid, PrintSelectionLayout& layout, const std::vector<std::string>& feedNames);

// What the walk reads besides the grid.
struct PrintWalkSource {
    std::string notes;    // the session's notes (g::FarmInfo.Notes)
    int rationFeeds = 0;  // the ration's feed count
};
PrintWalkSource PrintWalkSourceFromSession();

// One section of the job: its section code ("Not", "Rat", "Rpt3", "Fed", "Opt", "Fdb") and its
// word. splitColumns is 6 or 7 for the feeding sheet (set into g::FeedingSheet.SplitColumns just
// before its word), 0 for every other section.
struct PrintSection {
    std::string code;
    std::string word;
    int16_t splitColumns = 0;
    bool operator==(const PrintSection&) const = default;
};

// The messages of the dialog's list, by number.
inline constexpr int kMsgNoNotes = 0;          // notes ticked, none written: informs only
inline constexpr int kMsgScreenOrOptimiser = 1;  // a screen without a feed; the optimiser without a table
inline constexpr int kMsgViewOrScreen = 2;     // a report without a view; feeds without a screen
inline constexpr int kMsgFeedbankNoTable = 3;  // a feedbank without a table
inline constexpr int kMsgTableNoFeedbank = 4;  // tables without a feedbank
inline constexpr int kMsgNothing = 5;          // nothing to print

// The walk's outcome. When refusal is not -1 (a message 1 to 5) sections is empty, nothing is to
// be sent, and the dialog shows that message with (focusRow, focusCol) made current (-1, -1 for
// message 5: the current cell stays). The informing messages come first, also before a refusal.
struct PrintSelectionWalk {
    std::vector<PrintSection> sections;
    std::vector<int> informs;  // messages to show first, the job going on (message 0)
    int refusal = -1;
    int focusRow = -1;
    int focusCol = -1;
};

// Walks the whole selection, group by group in grid order, checking every group before anything
// is sent.
PrintSelectionWalk WalkPrintSelection(const Grid& grid, const PrintSelectionLayout& layout,
                                      const PrintWalkSource& source);

// Sends a walk's job: start(code) for the first section (the job's members; false stops the job
// before any word), then "Sta" and its code, every later section after "New" and its code, each
// section's word (the feeding sheet's split choice set just before it), then "End". Nothing when
// the walk refused or found nothing. True when "End" was sent.
bool SendPrintJob(const PrintSelectionWalk& walk, const std::function<bool(const std::string& code)>& start,
                  const std::function<void(const std::string& word)>& send);
