// The grid every window and report fills: rows and columns of text cells with their formats,
// fixed and frozen rows and columns, merging, borders, check boxes, pictures, selection, editing,
// sorting, drag and drop and persistence. No widget: report builders and tests use it with no
// display, and the Qt view (platform/qt/grid_view.h) draws it and turns the user's actions into
// the calls and events below.
//
// Geometry is in twips. Rows and columns count from 0; fixed rows and columns come first, then
// the frozen ones (ordinary cells that do not scroll), then the scrolling body.
//
// Read-only and "painted selected" are roles of a cell (CellRole), painted in the fixed or the
// selection colours; code asks the role (IsReadOnly, IsRowPainted), never compares colours.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/colors.h"

// Cell and column alignment codes.
enum GridAlign : int {
    AlignLeftTop = 0,
    AlignLeftCenter = 1,
    AlignLeftBottom = 2,
    AlignCenterTop = 3,
    AlignCenterCenter = 4,
    AlignCenterBottom = 5,
    AlignRightTop = 6,
    AlignRightCenter = 7,
    AlignRightBottom = 8,
    AlignGeneral = 9,  // the column's alignment; for the column, numbers right and text left
};

enum GridCheck : int { CheckNone = 0, CheckChecked = 1, CheckUnchecked = 2 };

enum class CellRole : uint8_t {
    Normal,    // the grid's own (or fixed/frozen) colours
    ReadOnly,  // painted in the fixed colours; an edit may not start there
    Selected,  // painted in the selection colours: the row counts as selected
    Marked,    // inactive title bar and caption text colours (ingredient mixes, conflicts)
};

enum GridMergeMode : int {
    MergeNever = 0,
    MergeFree = 1,          // equal texts merge: across flagged rows, down flagged columns
    MergeRestrictRows = 2,  // as free (the report grids' mode)
    MergeFixedOnly = 5,     // as free, but only among fixed cells
    MergeSpill = 6,         // a text too long for its cell runs on into empty cells to its right
};

enum GridSelectionMode : int { SelectionFree = 0, SelectionByRow = 1, SelectionListBox = 3 };
enum GridHighLight : int { HighlightNever = 0, HighlightAlways = 1, HighlightWithFocus = 2 };
enum GridEditable : int { EditableNone = 0, EditableKbd = 1, EditableKbdMouse = 2 };
enum GridScrollBars : int {
    ScrollBarsNone = 0,
    ScrollBarsHorizontal = 1,
    ScrollBarsVertical = 2,
    ScrollBarsBoth = 3
};
enum GridLineStyle : int { GridLinesNone = 0, GridLinesFlat = 1, GridLinesInset = 2, GridLinesRaised = 3 };
enum GridBorderStyle : int { BorderNone = 0, BorderSingle = 1 };
enum GridAppearance : int { AppearanceFlat = 0, Appearance3D = 1 };
enum GridFocusRect : int { FocusRectNone = 0, FocusRectLight = 1, FocusRectHeavy = 2, FocusRectSolid = 3 };
enum GridAutoSizeMode : int { AutoSizeColWidth = 0, AutoSizeRowHeight = 1 };
enum GridDataType : int { DataTypeText = 0, DataTypeSingle = 1 };
enum GridSortOrder : int { SortNone = 0, SortAscending = 1, SortDescending = 2 };
enum GridDragMode : int { DragManual = 0 };
enum GridDropMode : int { DropNone = 0, DropManual = 1 };
enum GridMousePointer : int { PointerDefault = 0, PointerNoDrop = 12, PointerCustom = 99 };
enum GridClearWhat : int { ClearEverything = 0, ClearFormatting = 1, ClearText = 2 };
enum GridSaveFormat : int { SaveWhole = 0, SaveTabText = 1 };

// Drop effects and drag-over states.
enum DropEffect : int { DropEffectNone = 0, DropEffectCopy = 1, DropEffectMove = 2 };
inline constexpr int DropEffectScroll = static_cast<int>(0x80000000u);
enum DragState : int { DragEnter = 0, DragLeave = 1, DragOverState = 2 };

// Mouse buttons and shift flags as the events pass them.
inline constexpr int MouseLeft = 1, MouseRight = 2, MouseMiddle = 4;
inline constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// Key codes the grid and its handlers use.
enum GridKey : int {
    KeyCodeBack = 8,
    KeyCodeTab = 9,
    KeyCodeReturn = 13,
    KeyCodeEscape = 27,
    KeyCodeSpace = 32,
    KeyCodePageUp = 33,
    KeyCodePageDown = 34,
    KeyCodeEnd = 35,
    KeyCodeHome = 36,
    KeyCodeLeft = 37,
    KeyCodeUp = 38,
    KeyCodeRight = 39,
    KeyCodeDown = 40,
    KeyCodeInsert = 45,
    KeyCodeDelete = 46,
    KeyCodeF2 = 113,
};

enum class BorderSide : uint8_t { Left = 1, Top = 2, Right = 4, Bottom = 8 };

struct GridFont {
    std::string Name;
    float Size = 10;
    bool Bold = false;
    bool Italic = false;
};

// Text measures for auto-sizing and spilling, in twips. The view installs one from the screen
// fonts; without a display an estimate from the font size serves, the same on every machine.
class GridMetrics {
public:
    virtual ~GridMetrics() = default;
    virtual int TextWidth(const std::string& text, const GridFont& font) const = 0;
    virtual int LineHeight(const GridFont& font) const = 0;
};

class EstimatedGridMetrics : public GridMetrics {
public:
    int TextWidth(const std::string& text, const GridFont& font) const override;
    int LineHeight(const GridFont& font) const override;
};

struct CellRange {
    int Row1 = 0, Col1 = 0, Row2 = 0, Col2 = 0;
    bool operator==(const CellRange&) const = default;
    bool Contains(int r, int c) const { return r >= Row1 && r <= Row2 && c >= Col1 && c <= Col2; }
    bool IsSingle() const { return Row1 == Row2 && Col1 == Col2; }
};

struct GridCell {
    std::string Text;
    std::string Data;                  // hidden payload: status hints, typed amounts, item keys
    PackedColor BackColor = kNoColor;  // own colours over the role's
    PackedColor ForeColor = kNoColor;
    std::string FontName;  // "" = the grid's
    float FontSize = 0;    // 0 = the grid's
    int8_t Bold = -1;      // -1 = the grid's
    int8_t Italic = -1;
    int8_t Align = AlignGeneral;
    int8_t Check = CheckNone;
    int16_t Picture = 0;  // image number, 0 none
    int8_t PictureAlign = AlignLeftCenter;
    CellRole Role = CellRole::Normal;
    uint8_t Borders = 0;  // BorderSide bits
    PackedColor BorderColor = ColorBlack;
};

struct GridRowState {
    int Height = -1;  // twips, -1 the default
    bool Hidden = false;
    bool Merge = false;
    bool Selected = false;
    bool Subtotal = false;  // an outline node
    bool Collapsed = false;
    int OutlineLevel = 0;
};

struct GridColState {
    int Width = -1;  // twips, -1 the default
    bool Hidden = false;
    bool Merge = false;
    int Align = AlignGeneral;
    int DataType = DataTypeText;
    std::string Format;
    std::string ComboList;
};

struct GridRow {
    GridRowState State;
    std::vector<GridCell> Cells;
};

// Everything a snapshot keeps: contents, formats and settings (not the events or the open edit).
struct GridState {
    std::vector<GridRow> RowList;
    std::vector<GridColState> ColList;
    int Cols = 0;
    int FixedRows = 0, FixedCols = 0, FrozenRows = 0, FrozenCols = 0;
    int Row = 0, Col = 0, RowSel = 0, ColSel = 0;
    int TopRow = 0, LeftCol = 0;

    PackedColor BackColor = SysWindowBackground, ForeColor = SysWindowText;
    PackedColor BackColorFixed = SysButtonFace, ForeColorFixed = SysButtonText;
    PackedColor BackColorSel = SysHighlight, ForeColorSel = SysHighlightText;
    PackedColor BackColorFrozen = kNoColor, ForeColorFrozen = kNoColor;
    PackedColor BackColorAlternate = kNoColor;
    PackedColor BackColorBkg = SysApplicationWorkspace;
    PackedColor GridColor = RGB(192, 192, 192), GridColorFixed = SysButtonShadow;
    PackedColor SheetBorder = SysWindowFrame;
    PackedColor OutlineBarColor = SysMenuBar;

    int Appearance = Appearance3D, BorderStyle = BorderSingle;
    int GridLines = GridLinesFlat, GridLinesFixed = GridLinesInset, GridLineWidth = 1;
    int FocusRect = FocusRectLight, HighLight = HighlightAlways, ScrollBars = ScrollBarsBoth;
    bool WordWrap = false, ExtendLastCol = false;
    GridFont Font{"", 10, false, false};

    int MergeCells = MergeNever;
    int SelectionMode = SelectionFree;
    int Editable = EditableNone;
    int AutoSizeMode = AutoSizeColWidth;
    bool SortOnHeaderClick = false;  // the user sorts by clicking a heading, with an indicator
    int SortCol = -1, SortOrder = SortNone;
    int DragMode = DragManual, DropMode = DropNone;
    int MousePointer = PointerDefault, MouseIcon = 0;
    bool OutlineBar = false;
    int OutlineCol = 0;
    std::string Tag;
    bool Enabled = true, Visible = true;
};

// What the view learns of the model; the model calls it synchronously and the view only records
// or schedules work, so a handler may rebuild the grid from inside any event.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    virtual void GridChanged() = 0;
    virtual void GridEditorOpened() = 0;
    virtual void GridEditorClosed() = 0;
    virtual void GridEditTextSet() = 0;  // the program rewrote the editor's text
    // The checks refused what the editor holds: it stays open, and takes the focus back from
    // wherever the user's press or click had moved it.
    virtual void GridEditRefused() {}
    virtual void GridDragStarted(int allowedEffects) = 0;
    virtual void GridFocusRequested() = 0;
    virtual void GridScrolled() = 0;
};

class Grid {
public:
    Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    ~Grid();

    // ----- Events: plain functions, run synchronously, in the order the comments give.
    // An edit: BeforeEdit (set ComboList/EditMultiLine here), StartEdit, ChangeEdit while the
    // user types, ValidateEdit (may rewrite EditText; cancel keeps the editor open), AfterEdit.
    std::function<void(int row, int col, bool& cancel)> BeforeEdit;
    std::function<void(int row, int col, bool& cancel)> StartEdit;
    std::function<void()> ChangeEdit;
    std::function<void(int row, int col, bool& cancel)> ValidateEdit;
    std::function<void(int row, int col)> AfterEdit;
    // Keys inside the editor; KeyDownEdit may change the key (0 swallows it).
    std::function<void(int row, int col, int& keyCode, int shift)> KeyDownEdit;
    std::function<void(int row, int col, int keyCode, int shift)> KeyUpEdit;
    std::function<void(int row, int col)> CellButtonClick;  // the "..." edit button
    // A check cell toggled by the user (after StartEdit, before AfterEdit; no validation).
    std::function<void(int row, int col, int state)> CheckToggled;
    // Keys on the grid; KeyDown may change the key (0 swallows it).
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int keyCode, int shift)> KeyUp;
    std::function<void()> RowColChange;  // the current cell moved
    std::function<void()> SelChange;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    // Mouse: x and y in twips from the grid's top-left corner; MouseRow/MouseCol are set first.
    std::function<void(int button, int shift, float x, float y, bool& cancel)> BeforeMouseDown;
    std::function<void(int button, int shift, float x, float y)> MouseDown;
    std::function<void(int button, int shift, float x, float y)> MouseUp;
    std::function<void()> Click;
    std::function<void()> DblClick;
    // Sorting by a heading click: order 0 cancels.
    std::function<void(int col, int& order)> BeforeSort;
    std::function<void(int col, int order)> AfterSort;
    // Drag and drop (in-process; the payload is the program's own buffer).
    std::function<void(int& allowedEffects)> OLEStartDrag;
    std::function<void(int& effect, int button, int shift, float x, float y, int state)> OLEDragOver;
    std::function<void(int& effect, int button, int shift, float x, float y)> OLEDragDrop;
    std::function<void(float x, float y, int state)> DragOver;

    // ----- Structure
    int Rows() const { return static_cast<int>(s_.RowList.size()); }
    void SetRows(int rows);
    int Cols() const { return s_.Cols; }
    void SetCols(int cols);
    int FixedRows() const { return s_.FixedRows; }
    void SetFixedRows(int n);
    int FixedCols() const { return s_.FixedCols; }
    void SetFixedCols(int n);
    int FrozenRows() const { return s_.FrozenRows; }
    void SetFrozenRows(int n);
    int FrozenCols() const { return s_.FrozenCols; }
    void SetFrozenCols(int n);

    // ----- Contents
    const std::string& TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const std::string& text);
    void SetTextRange(int row1, int col1, int row2, int col2, const std::string& text);
    const std::string& CellData(int row, int col) const;
    void SetCellData(int row, int col, const std::string& data);
    void SetCellDataRange(int row1, int col1, int row2, int col2, const std::string& data);
    // Clears texts (and data), formats, or both, of every cell; rows and columns stay.
    void Clear(int what = ClearEverything);
    void ClearRange(int row1, int col1, int row2, int col2, int what = ClearEverything);

    // ----- Hidden rows and columns; -1 for all.
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    // Shown on screen: not hidden and not inside a collapsed outline node.
    bool RowDisplayed(int row) const;

    // ----- Geometry (twips)
    int ColWidth(int col) const;           // as set, or the default
    void SetColWidth(int col, int twips);  // -1 col for all; -1 twips for the default
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    int DefaultRowHeight() const;
    int DefaultColWidth() const { return 960; }
    int ColPos(int col) const;  // left edge, counting the shown columns before it, unscrolled
    int RowPos(int row) const;
    int TotalWidth() const;
    int TotalHeight() const;
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int widthTwips, int heightTwips);  // the view tells its size
    bool ExtendLastCol() const { return s_.ExtendLastCol; }
    void SetExtendLastCol(bool on);
    int AutoSizeMode() const { return s_.AutoSizeMode; }
    void SetAutoSizeMode(int mode);
    // Fits column widths (or row heights, by AutoSizeMode) of columns col1..col2 to the contents.
    void AutoSize(int col1, int col2 = -1, int extraSpace = 0);
    void SetMetrics(std::shared_ptr<const GridMetrics> metrics);
    const GridMetrics& Metrics() const;
    static void SetDefaultMetrics(std::shared_ptr<const GridMetrics> metrics);
    static std::shared_ptr<const GridMetrics> DefaultGridMetrics();

    // ----- Columns
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int align);  // -1 for all
    int ColDataType(int col) const;
    void SetColDataType(int col, int type);
    const std::string& ColFormat(int col) const;
    // The text a cell shows: below the heading rows a number in a column with a format is shown in
    // it (the cell keeps its text as written); anything else as it stands.
    std::string ShownText(int row, int col) const;
    void SetColFormat(int col, const std::string& format);
    const std::string& ColComboList(int col) const;
    void SetColComboList(int col, const std::string& list);

    // ----- Cell formats over ranges (row1, col1, row2, col2 inclusive, in any order)
    void SetCellBackColor(int row1, int col1, int row2, int col2, PackedColor color);
    void SetCellForeColor(int row1, int col1, int row2, int col2, PackedColor color);
    void SetCellFontName(int row1, int col1, int row2, int col2, const std::string& name);
    void SetCellFontSize(int row1, int col1, int row2, int col2, float size);
    void SetCellFontBold(int row1, int col1, int row2, int col2, bool bold);
    void SetCellFontItalic(int row1, int col1, int row2, int col2, bool italic);
    void SetCellAlignment(int row1, int col1, int row2, int col2, int align);
    void SetCellPicture(int row1, int col1, int row2, int col2, int picture);
    void SetCellPictureAlignment(int row1, int col1, int row2, int col2, int align);
    void SetCellChecked(int row1, int col1, int row2, int col2, int state);
    // The cell's colours as painted (own colour, else its role's, else fixed/frozen/normal).
    PackedColor CellBackColor(int row, int col) const;
    PackedColor CellForeColor(int row, int col) const;
    GridFont CellFont(int row, int col) const;
    int CellAlignment(int row, int col) const;       // as set (may be general)
    int EffectiveAlignment(int row, int col) const;  // general resolved
    int CellPicture(int row, int col) const;
    int CellPictureAlignment(int row, int col) const;
    int CellChecked(int row, int col) const;
    const GridCell& Cell(int row, int col) const;

    // ----- Roles: "paint" a range in the colours of a role (clears own colours there).
    void PaintCells(int row1, int col1, int row2, int col2, CellRole role);
    CellRole Role(int row, int col) const;
    bool IsFixedCell(int row, int col) const { return row < s_.FixedRows || col < s_.FixedCols; }
    bool IsFrozenCell(int row, int col) const;
    bool IsReadOnly(int row, int col) const;     // a fixed cell or painted read-only
    bool IsCellPainted(int row, int col) const;  // painted selected
    // Painted selected from the first non-fixed column to the last.
    bool IsRowPainted(int row) const;

    // ----- Borders: 1 draws, 0 removes, -1 leaves a side; inner lines between the range's cells.
    void SetCellBorder(int row1, int col1, int row2, int col2, PackedColor color, int left, int top,
                       int right, int bottom, int innerVert, int innerHorz);
    bool HasBorder(int row, int col, BorderSide side) const;

    // ----- Merging
    int MergeCells() const { return s_.MergeCells; }
    void SetMergeCells(int mode);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool merge);  // -1 for all
    bool MergeCol(int col) const;
    void SetMergeCol(int col, bool merge);
    // The merged range that holds the cell; the cell alone when it is not merged.
    CellRange MergedSpan(int row, int col) const;
    // Every range of more than one cell.
    const std::vector<CellRange>& MergedRanges() const;

    // ----- Outline
    int RowOutlineLevel(int row) const;
    void SetRowOutlineLevel(int row, int level);
    bool IsSubtotal(int row) const;
    void SetIsSubtotal(int row, bool node);
    bool IsCollapsed(int row) const;
    void SetIsCollapsed(int row, bool collapsed);
    void ShowAllLevels();
    bool OutlineBar() const { return s_.OutlineBar; }
    void SetOutlineBar(bool on);
    int OutlineCol() const { return s_.OutlineCol; }
    void SetOutlineCol(int col);

    // ----- Current cell, selection, scrolling
    int Row() const { return s_.Row; }
    void SetRow(int row);  // RowColChange and SelChange when it moves
    int Col() const { return s_.Col; }
    void SetCol(int col);
    int RowSel() const { return s_.RowSel; }
    int ColSel() const { return s_.ColSel; }
    void Select(int row1, int col1, int row2 = -1, int col2 = -1);
    int SelectionMode() const { return s_.SelectionMode; }
    void SetSelectionMode(int mode);
    int HighLight() const { return s_.HighLight; }
    void SetHighLight(int mode);
    // List-box selection: the selected rows in ascending order.
    int SelectedRows() const;
    int SelectedRow(int index) const;
    std::vector<int> SelectedRowList() const;
    bool IsSelected(int row) const;
    void SetIsSelected(int row, bool selected);
    // The rows were drawn again and what they show has moved: each row below the fixed ones that the
    // user chose (selected, painted selected, or current) goes to the row `now` answers for it, with
    // its mark and its paint; one answered -1 is chosen no more, except the current row, which then
    // stays where it is. No event: what the user chose has not changed.
    void MoveChoice(const std::function<int(int row)>& now);
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    void SetMouseCell(int row, int col);  // the view's hit test
    int TopRow() const { return s_.TopRow; }
    void SetTopRow(int row);
    int LeftCol() const { return s_.LeftCol; }
    void SetLeftCol(int col);
    void ShowCell(int row, int col);  // scrolls so the cell is in view
    int MaxTopRow() const;            // the top row that shows the last rows at the bottom
    int MaxLeftCol() const;
    int BottomRow() const;  // last row wholly in view
    int RightCol() const;

    // ----- Editing
    int Editable() const { return s_.Editable; }
    void SetEditable(int mode);
    // The list for the edit being opened: "a|b|c" a drop-down list, "|a|b" an editable one,
    // "..." an edit button; "" plain text. Set in BeforeEdit; starts as the column's list.
    const std::string& ComboList() const { return comboList_; }
    void SetComboList(const std::string& list) { comboList_ = list; }
    bool EditMultiLine() const { return editMultiLine_; }  // Enter breaks the line, Ctrl+Enter commits
    void SetEditMultiLine(bool on) { editMultiLine_ = on; }
    // Opens the editor on a cell (the program's way of pressing Enter); false when refused.
    // With initialText the editor starts with it (typing over the cell).
    bool EditCell(int row, int col, const std::string* initialText = nullptr);
    bool EditCell() { return EditCell(s_.Row, s_.Col); }
    bool IsEditing() const { return editing_; }
    int EditRow() const { return editRow_; }
    int EditCol() const { return editCol_; }
    const std::string& EditText() const { return editText_; }
    void SetEditText(const std::string& text);   // the program's write: no ChangeEdit
    void UserEditText(const std::string& text);  // the user's typing: ChangeEdit
    // Validates and stores the open edit; false when validation kept the editor open.
    bool CommitEdit();
    // How many times an edit of this grid has been put to its checks: a take planned before leaves
    // alone an edit tried since (its refusal has been said once).
    int EditTries() const { return editTries_; }
    // The open editor now stands over that row, in its column, with its text: what it was opened on
    // has been drawn there (the window's rows were filled again). Below the fixed rows or beyond
    // the last, nothing is there any more: the editor closes and its text goes.
    void MoveEdit(int row);
    // Takes every cell editor open in any grid of the program but `except` as its Enter would
    // (checked, then stored), one after the other, each into what it was opened on. False as soon
    // as one is refused: its message has shown, it stays open with its text, and the editors after
    // it stay as they are. A grid that goes while another's edit is stored is passed over. Every
    // press, drop, key and command takes them before it acts, and so does an editor about to open.
    static bool TakeOpenEdits(const Grid* except = nullptr);
    // The same but for the editors of those grids (a window's Cancel gives its own up).
    static bool TakeOpenEdits(const std::vector<const Grid*>& except);
    // Closes the editor without storing (Esc).
    void CancelEdit();
    // A key in the editor; answers what the view should do with it.
    enum class EditKeyAction { None, Commit, CommitAndMove, Cancel, Insert };
    EditKeyAction EditKeyDown(int& keyCode, int shift);
    void EditKeyUp(int keyCode, int shift);
    void EditButtonClicked();
    // Toggles a check cell as the user's click does; false when an edit may not start there.
    bool ToggleCheck(int row, int col);

    // ----- The user's actions, as the view passes them (tests call them too). A left click on the
    // current cell of a grid editable by mouse opens its editor; so does a double click.
    void UserMouseDown(int button, int shift, float x, float y, int row, int col);
    // A press held for a drag (DragOnPointerMove) that comes up before the pointer moved away is
    // handled then as the click it was, except that it opens no editor.
    void UserMouseUp(int button, int shift, float x, float y);
    // The pointer moved away from the press with the button down (the view's drag distance): a
    // press held for a drag starts it.
    void UserDragMotion();
    bool PressHeldForDrag() const { return held_.Active; }
    void UserDoubleClick(int row, int col);
    // Answers the key after the KeyDown handler (0 when it swallowed it).
    int UserKeyDown(int keyCode, int shift);
    void UserKeyUp(int keyCode, int shift);
    void UserKeyPress(const std::string& text);  // a printable character: starts an edit over it
    void UserFocusIn();
    void UserFocusOut();
    bool HasFocus() const { return hasFocus_; }
    void UserSortByColumn(int col);
    void UserToggleOutline(int row);

    // ----- Sorting: the whole row moves with everything it holds, its selected mark and the
    // current cell too; rows after the fixed and frozen ones; numbers compare as numbers when both
    // texts are numbers; empty keys stay last.
    void Sort(int col, int order);
    bool SortOnHeaderClick() const { return s_.SortOnHeaderClick; }
    void SetSortOnHeaderClick(bool on);
    int SortCol() const { return s_.SortCol; }
    int SortOrder() const { return s_.SortOrder; }

    // ----- Drag and drop
    int OLEDragMode() const { return s_.DragMode; }
    void SetOLEDragMode(int mode);
    int OLEDropMode() const { return s_.DropMode; }
    void SetOLEDropMode(int mode);
    // Starts a drag from the grid: OLEStartDrag sets the allowed effects; answers them (0: none).
    int OLEDrag();
    // From a BeforeMouseDown handler that then cancels the press: the press is held, and becomes
    // the drag (OLEDrag) once the pointer moves away with the button down; a release before that
    // makes it the click it was, which chooses the cell as any click does (and opens no editor).
    // Outside a press the drag starts at once.
    void DragOnPointerMove();
    int DragAllowedEffects() const { return dragEffects_; }
    // Something is dragged over or dropped on the cell; answers the effect the handlers chose.
    int UserDragOver(int state, int button, int shift, float x, float y, int row, int col, int effect);
    int UserDragDrop(int button, int shift, float x, float y, int row, int col, int effect);
    int MousePointer() const { return s_.MousePointer; }
    void SetMousePointer(int pointer);
    int MouseIcon() const { return s_.MouseIcon; }
    void SetMouseIcon(int picture);

    // ----- Grid appearance
#define KESTROVA_GRID_PROPERTY(Type, Name) \
    Type Name() const {                    \
        return s_.Name;                    \
    }                                      \
    void Set##Name(Type value) {           \
        s_.Name = value;                   \
        Changed();                         \
    }
    KESTROVA_GRID_PROPERTY(PackedColor, BackColor)
    KESTROVA_GRID_PROPERTY(PackedColor, ForeColor)
    KESTROVA_GRID_PROPERTY(PackedColor, BackColorFixed)
    KESTROVA_GRID_PROPERTY(PackedColor, ForeColorFixed)
    KESTROVA_GRID_PROPERTY(PackedColor, BackColorSel)
    KESTROVA_GRID_PROPERTY(PackedColor, ForeColorSel)
    KESTROVA_GRID_PROPERTY(PackedColor, BackColorFrozen)
    KESTROVA_GRID_PROPERTY(PackedColor, ForeColorFrozen)
    KESTROVA_GRID_PROPERTY(PackedColor, BackColorAlternate)
    KESTROVA_GRID_PROPERTY(PackedColor, BackColorBkg)
    KESTROVA_GRID_PROPERTY(PackedColor, GridColor)
    KESTROVA_GRID_PROPERTY(PackedColor, GridColorFixed)
    KESTROVA_GRID_PROPERTY(PackedColor, SheetBorder)
    KESTROVA_GRID_PROPERTY(PackedColor, OutlineBarColor)
    KESTROVA_GRID_PROPERTY(int, Appearance)
    KESTROVA_GRID_PROPERTY(int, BorderStyle)
    KESTROVA_GRID_PROPERTY(int, GridLines)
    KESTROVA_GRID_PROPERTY(int, GridLinesFixed)
    KESTROVA_GRID_PROPERTY(int, GridLineWidth)
    KESTROVA_GRID_PROPERTY(int, FocusRect)
    KESTROVA_GRID_PROPERTY(int, ScrollBars)
    KESTROVA_GRID_PROPERTY(bool, WordWrap)
    KESTROVA_GRID_PROPERTY(bool, Enabled)
    KESTROVA_GRID_PROPERTY(bool, Visible)
#undef KESTROVA_GRID_PROPERTY
    const GridFont& Font() const {
        return s_.Font;
    }
    void SetFontName(const std::string& name);
    void SetFontSize(float size);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    const std::string& Tag() const {
        return s_.Tag;
    }
    void SetTag(const std::string& tag) {
        s_.Tag = tag;
    }

    // Redraw off batches changes; the view paints again when it is switched on.
    bool Redraw() const {
        return redraw_;
    }
    void SetRedraw(bool on);
    void SetFocus();

    // ----- Persistence
    GridState Snapshot() const {
        return s_;
    }
    void Restore(const GridState& state);
    // SaveWhole keeps contents and formats for LoadGrid; SaveTabText writes the texts, TAB between
    // cells and CR LF after each row, in Windows-1252, with or without the fixed cells. A failed
    // write leaves an existing file whole. Errors: those of WriteWholeFile (the path and the reason).
    void SaveGrid(const std::string& path, int format, bool includeFixed = true) const;
    std::string TabText(bool includeFixed) const;
    // Errors: 53 file not found, 13 not a saved grid; the grid is unchanged then.
    void LoadGrid(const std::string& path);

    void SetObserver(GridObserver* observer) {
        observer_ = observer;
    }
    const GridState& State() const {
        return s_;
    }

private:
    [[noreturn]] static void ThrowBadIndex();
    void Changed();
    void CheckCell(int row, int col) const;
    CellRange NormalizeRange(int row1, int col1, int row2, int col2) const;
    template <class F>
    void ForRange(int row1, int col1, int row2, int col2, F f);
    void MoveCurrent(int row, int col, bool fireEvents);
    void ClampCurrent();
    void CloseEditorSilently();
    void ComputeCaches() const;
    void ComputeMerges() const;
    void ComputeDisplayed() const;
    bool SpillTarget(int row, int col) const;
    int FirstScrollRow() const {
        return s_.FixedRows + s_.FrozenRows;
    }
    int FirstScrollCol() const {
        return s_.FixedCols + s_.FrozenCols;
    }
    void KeepAtStart(bool atTop, bool atLeft);
    int NextShownRow(int row, int step) const;
    int NextShownCol(int col, int step) const;
    void ListBoxClick(int row, int shift);
    // What the grid itself does with a press on a cell that no handler took; mayEdit: a click on
    // the current cell opens its editor.
    void PressCell(int button, int shift, int row, int col, bool mayEdit);
    void SetSide(int row, int col, BorderSide side, int value, PackedColor color);
    std::string ContentKey(const GridCell& cell) const;
    int CellContentWidth(int row, int col) const;
    // The height of the cell's text in that width, broken into lines when word wrap is on.
    int CellContentHeight(int row, int col, int width) const;
    int WrappedLineCount(const std::string& line, const GridFont& font, int width) const;

    GridState s_;
    GridObserver* observer_ = nullptr;
    std::shared_ptr<const GridMetrics> metrics_;
    int clientWidth_ = 0, clientHeight_ = 0;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool redraw_ = true;
    bool hasFocus_ = false;
    int anchorRow_ = -1;  // list-box Shift+click anchor
    int choiceRow_ = -1;  // the current row as the last list-box choice left it
    int dragEffects_ = 0;
    // The press being handled, and one a handler held for a drag (DragOnPointerMove).
    struct HeldPress {
        bool Active = false;
        bool DragTried = false;
        int Button = 0, Shift = 0;
        float X = 0, Y = 0;
        int Row = -1, Col = -1;
    };
    bool pressing_ = false;
    bool holdPress_ = false;
    HeldPress held_;

    // The open edit; an open editor counts among the program's (TakeOpenEdits) through SetEditing.
    void SetEditing(bool open);
    bool editing_ = false;
    int editTries_ = 0;
    // Tells this grid from one made later at the same place.
    uint64_t serial_ = 0;
    int editRow_ = -1, editCol_ = -1;
    std::string editText_, editOriginal_;
    std::string comboList_;
    bool editMultiLine_ = false;
    bool validating_ = false;

    mutable bool cacheDirty_ = true;
    mutable std::vector<char> displayed_;
    mutable std::vector<CellRange> merges_;
    mutable std::vector<int> mergeIndex_;  // per cell: index into merges_, or -1
};
