// frmTab, as a Qt-free form: the tables window of the main window's right pane (key "tab"). One
// window serves one of three views, chosen by PassViewKey after PassTabKey: "reports" (the
// results: one tab per entry of ReportDefs, each built by the report framework from the ration's
// results into the table grid, with the head grid above it as the view selector of the per-feed
// tables and the settings row of the two sheets), "constants" and "dict" (the model constants and
// the feed tables, whose grids are filled by their own views). The window keeps the tab state,
// the window texts and messages, the caption, the status hint and the state of its buttons and
// combo box, which its Qt widget shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/dictionary_records.h"
#include "model/records/keys.h"
#include "model/records/records.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"
#include "tables/constants_view.h"
#include "tables/feed_tables_view.h"
#include "tables/sheet_events.h"

// What the form asks of its Qt widget: the kit's FormChanged (the caption, tabs, buttons, status
// bar or layout changed) and FormGone.
class TablesView : public FormWidget {
public:
    // Where the top-left corner of grid `index` (0 head, 1 table) is, in twips from the main
    // window's top-left corner: the place of the grids' pop-up menu.
    virtual void GridOrigin(int /*index*/, int& x, int& y) const { x = y = 0; }
};

// vsgTab(0), the head grid, and vsgTab(1), the table grid, indexed as the window's control array.
struct TabGrids {
    Grid& Head;
    Grid& Table;
    Grid& operator[](size_t i) const { return i == 0 ? Head : Table; }
};

// cmdTab(0) OK (the diet summary's show toggle in the results view), cmdTab(1) Cancel (empties a
// sheet) and cmdTab(2), the third button (the rounding dialog on a sheet).
struct TabButton {
    std::string Caption;
    std::string ToolTip;
    bool Visible = false;
    std::string FontName;
    bool Bold = true;
    // Twips from the top-left corner of the tab strip's client area.
    TwipsRect Rect;
};

// What the widget measures for the layout, in twips: the window's inner area (below the caption
// strip), the status bar's height, the height of the tab strip's tabs, the height of a button or
// the combo box, the widths the three buttons' captions need and the width the combo box's
// longest feed set name needs.
struct TabMeasures {
    int InnerWidth = 0, InnerHeight = 0;
    int StatusHeight = 0;
    int TabsHeight = 0;
    int ControlHeight = 0;
    std::array<int, 3> ButtonWidths{};
    // The width the feed set box needs for its longest name.
    int ComboWidth = 0;
    bool operator==(const TabMeasures&) const = default;
};

// One tab of tbsTab.
struct TabStripTab {
    std::string Key;
    std::string Caption;
};

class TablesForm : public WindowForm<TablesWindow, TablesView>, public ReportTabWindow {
public:
    static constexpr const char* kKey = winkey::kTables;
    static constexpr const char* kReports = "reports";
    static constexpr const char* kConstants = "constants";
    static constexpr const char* kDict = "dict";
    // The message list's length.
    static constexpr int kMessages = 18;
    // The dictionary's form index of a view's texts, and of its own messages (11 for "dict").
    static int16_t FormIndex(const std::string& view);
    static int16_t MessageFormIndex(const std::string& view);

    TablesForm();
    ~TablesForm() override;
    TablesForm(const TablesForm&) = delete;
    TablesForm& operator=(const TablesForm&) = delete;

    // ----- The window protocol (ChildWindow): the one place the form meets the registry.
    // "refresh" rebuilds the view from the records, "resize" lays it out, "resetcolor" and
    // "resetfont" repaint colours and heading fonts, "showmixes" marks the mix rows of the feed
    // tables; other words are ignored.
    void PassCmd(const std::string& word) override;
    Grid* MainGrid() override { return &vsgTab[1]; }
    std::string Caption() const override { return caption_; }
    // frmMain.ChildOnRight := "tab", nothing changed yet.
    void Load() override;
    // The results view closed by the user stays and shows its first tab; a changed constants or
    // feed tables view asks first (their views), and closed by the user hands the right pane back
    // to the results view once it has gone.
    UnloadAnswer QueryUnload(CloseReason reason) override;
    void Unload() override;
    // The edit commands that suit the view and tab.
    void Activated() override;
    // The export reads the view, the feed set chosen, the tab's caption and both grids.
    void DescribeForExport(ExportWindow& window) override;

    // ----- TablesWindow and the Pass... members.
    // "" is "reports". The first view set (or another one) opens the window on it: texts, tabs,
    // the tab of PassTabKey (the first when it names none) and the view built. With a feed-data tab
    // to print pending, the value is a feedbank index instead: that table is drawn into the
    // report framework's grid (the preview's) and the view stays as it was.
    void SetPassViewKey(const std::string& view) override;
    std::string PassViewKey() const override { return viewKey_; }
    // "" is "znrpt"; takes effect when the view opens.
    void SetPassTabKey(const std::string& tab) override;
    std::string PassTabKey() const override { return tabKey_; }
    // The selected tab's position; in the results view the shown report's position in ReportDefs.
    int16_t PassTabIndx() const override { return tabIndex_; }
    // PrintTabKey := FBDataTypes(i).tabkey, for the PassViewKey that follows (error 9 outside).
    void SetPassPrintTabIndx(int16_t index);
    // The rounding code for the selected sheet rows: stored, written into them, the sheet rebuilt.
    void SetPassDecimals(int16_t code);
    int16_t PassDecimals() const { return decimals_; }
    // ReportTabWindow: the shown report tab built again (the ingredient clipboard after it changed a
    // sheet); an index that is not the tab shown builds nothing.
    void ShowReportInTab(int16_t index) override;

    // ----- Events of the window.
    // tbsTab's click on the tab at position 1 to Tabs.size(): nothing when it is the tab shown.
    void TabClick(int position);
    // cmdTab(index), 0 to 2 (3 and 4 are the close question's Yes and No).
    void ButtonClick(int index);
    // The head grid's click on a cell: a view of the view selector, a view of the batch-mix sheet.
    void HeadGridClick(int row, int col);
    // Places the top row, the tab strip, the frames, grids and buttons in the window's inner area
    // (all in twips from its top-left corner).
    void LayOut(const TabMeasures& measures);
    const TabMeasures& LaidOutWith() const { return measures_; }

    // ----- Events of the two grids (index 0 the head grid, 1 the table grid). The form binds them
    // to the grids' own events, so the user's actions passed to a grid (EditCell, UserEditText,
    // CommitEdit, ToggleCheck, UserKeyDown, UserSortByColumn, OLEDrag, UserDragOver, UserDragDrop)
    // reach them; a widget calls none of them itself.
    // Whether the cell may be edited, and its editor's list.
    void BeforeEdit(int index, int row, int col, bool& cancel);
    // The editor's text changed: the milk set or the feeding basis switched, the view changed.
    void ChangeEdit(int index);
    // The typed text checked (the view's message, or a feed value check) and shown as the cell
    // shows numbers; cancel keeps the editor open.
    void ValidateEdit(int index, int row, int col, bool& cancel);
    // The accepted text stored where the view keeps it.
    void AfterEdit(int index, int row, int col);
    // The table grid's selection changed: the selected rows painted.
    void SelChange(int index);
    // Esc in the editor puts the cell's text back.
    void KeyUpEdit(int index, int keyCode);
    // Delete in the table grid: the constant's text emptied, or the selected feeds or sheet rows
    // deleted.
    void KeyDown(int index, int& keyCode, int shift);
    // After a sort by a heading: a sheet numbered again, a feed set put in the grid's order.
    void AfterSort(int col);
    // The left button going down on the table grid: Shift or Ctrl on a selected row unselects it,
    // a press on a selected row while the name column is current drags the selected rows.
    void BeforeMouseDown(int button, int shift, bool& cancel);
    // The right button on either grid: the grid pop-up menu, its edit items enabled where rows can
    // be cut, copied and pasted (the feed tables and the two sheets).
    void MouseDown(int index, int button, float x, float y);
    // Results view: rows that cannot be taken (a sheet's total and heading rows, every row of the
    // other reports) unselected before the mouse or a drag chooses rows again.
    void ClearSelectionHighlight();
    // Rows of the table grid dragged out, dragged over, dropped on the row under the mouse.
    void OLEStartDrag(int& allowedEffects);
    void OLEDragOver(int& effect, int state);
    void OLEDragDrop(int& effect);

    // ----- cmbTab, the feed set box of the feed tables view: its widget calls these.
    // The user typed text into the box.
    void ComboChange(const std::string& text);
    // The user chose the item at listIndex (0 "Ration").
    void ComboClick(int listIndex);
    // A key released in the box: Enter takes the typed name.
    void ComboKeyUp(int keyCode);
    // The box loses the focus: a typed name of a user's feed set is taken (trimmed), or refused
    // with the view's message (empty, "Ration", another set's name) and the old name put back.
    void ComboValidate(bool& cancel);
    // Lists the feed sets again, keeping the shown set chosen.
    void FillFeedSetCombo();

    // ----- The results view.
    // Builds the shown report tab: caption, labels, the head grid as the tab needs it, the report.
    void ShowReportTab();
    // "Lactating Cow: Body Weight=650 kg,Daily Gain=0.19 kg/d,Milk=40.00 kg,..." from Animal.
    std::string BuildReportCaption() const;
    // After the user sorted a sheet in the table grid: its entries put in the grid's order and
    // numbered 1, 2, ... again.
    void RenumberSheetRows(const std::string& tabKey, BatchSheet& sheet);
    // The decimals code into the selected rows' entries (the total row and rows above the frozen
    // ones passed over), then the sheet rebuilt.
    void ApplyDecimalsToSelectedRows();

    // ----- Operations of the window.
    void RefreshTabView();
    void ShadeReadOnlyCells();
    void ApplyHeadingFonts();
    void ResetGridColors();
    // The status hint of a cell; row and column brought inside the grid first.
    void ShowTabCellHint(Grid& grid, int& row, int& col);

    // vsgTab(0), the head grid, and vsgTab(1), the table grid.
    TabGrids vsgTab{AddGrid(), AddGrid()};
    std::array<TabButton, 3> cmdTab;
    std::vector<TabStripTab> Tabs;
    // The view's row of tblForms and its message list (0 and 1 shared, then the view's own).
    FormTexts Texts;
    ZeroBased<MessageText, kMessages> Messages;
    // The results view's labels and hints (tblLabels, FrmIndx 10): at most six.
    std::vector<LabelText> ViewLabels;
    // fraTab2, the head grid's frame; sbrTab and its one panel; cmbTab.
    bool HeadVisible = false;
    bool StatusVisible = true;
    std::string StatusText;
    bool ComboVisible = false;
    std::string ComboText;
    // cmbTab's list, its chosen item (-1 none), its Tag (the text of the item chosen last), and
    // each item's feed set (0 the ration, n Feedbanks(n)).
    std::vector<std::string> ComboItems;
    int ComboListIndex = -1;
    std::string ComboTag;
    std::vector<int16_t> ComboFeedSets;
    // The list index of the feed set shown.
    int16_t ShownFeedSetItem = 0;
    // The window's picture in the main window's image list: 13 constants, 19 feed tables, 20 results.
    int IconNumber = 0;
    // Where LayOut put them: the combo box, the tab strip (its tabs on top), the tab strip's client
    // area below the tabs, the two frames and the grids inside them. Twips, the window's inner area.
    TwipsRect ComboRect, TabStripRect, ClientRect, HeadFrameRect, TableFrameRect, HeadGridRect, TableGridRect;
    // 6 while the constants or feed tables shown have edits not yet stored or put back.
    int16_t ViewChanged = kNo;
    // The feed tables view's feed set: 0 the ration, else its position in Feedbanks.
    int16_t ShownFeedBank = 0;
    // How many reports the window has built (each tab shown, each refresh).
    int ReportBuilds = 0;

private:
    void Open();
    void LoadTabTexts();
    void SelectTab(int position);
    bool IsResults() const { return viewKey_ == kReports; }
    bool OnSheet() const { return IsSheetTab(tabKey_); }
    BatchSheet* ShownSheet() const;
    void SetUpViewSelector(const ReportDef& def);
    void SetUpSheetSettings();
    void ArrangeTabForm();
    void ArrangeTabControls();
    void Changed();
    void HandBackToResults();
    bool OnDict() const { return viewKey_ == kDict; }
    void ShowMessage(int k, int style = 48);
    FeedBank& ShownFeedSet();
    void FollowShownFeedSet();
    bool ShownSetStillThere();
    void FillFeedTables();
    void ShowFeedSetButton();
    void ShowFeedSetFeeds();
    void KeepViewEdits();
    void PutViewEditsBack();
    void EmptyShownSheet();

    std::string viewKey_;
    std::string tabKey_ = "znrpt";
    int16_t tabIndex_ = 0;
    int16_t decimals_ = 0;
    std::string printTabKey_;
    std::string caption_;
    bool opened_ = false;
    bool reopenResults_ = false;
    int rememberedRow_ = 0, rememberedCol_ = 0;
    TabMeasures measures_;
    // The constants view's texts, and the constants and feed sets as the views found them.
    ConstantsTexts constantsTexts_;
    ConstantsSnapshot constantsSnapshot_;
    FeedTablesSnapshot feedSnapshot_;
    // The feed table edit being validated left its cell's text as it was.
    bool unchangedEdit_ = false;
    // The feed set shown, told apart from others of its name.
    FeedSetMark shownMark_;
    // The head grid's cell text when its edit began: a setting is stored only when it changed.
    std::string headEditStart_;
};
