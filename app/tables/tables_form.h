// frmTab, as a Qt-free form: the tables window of the main window's right pane (key "tab"), the
// host of one of three views chosen by PassViewKey after PassTabKey: "reports" (ResultsView,
// results_view.h), "constants" (ConstantsView, constants_view.h) and "dict" (FeedTablesView,
// feed_tables_view.h), each behind TablesViewPart. The host keeps the tab strip, the feed-set box,
// the three buttons and the two grids, the window texts and messages, the caption, the status hint
// and the layout, which its Qt widget shows; it hands every event to the view shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "platform/ui_services.h"
#include "records/keys.h"
#include "records/records.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"
#include "tables/constants_view.h"
#include "tables/feed_tables_view.h"
#include "tables/results_view.h"

// What the form asks of its Qt widget: the kit's FormChanged (the caption, tabs, buttons, status
// bar or layout changed) and FormGone.
class TablesView : public FormWidget {
public:
    // Where the top-left corner of grid `index` (0 head, 1 table) is, in twips from the main
    // window's top-left corner: the place of the grids' pop-up menu.
    virtual void GridOrigin(int /*index*/, int& x, int& y) const { x = y = 0; }
};

// vsgTab(0), the head grid, and vsgTab(1), the table grid, by their places in the window.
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
    // The dictionary's form index of a view's texts (and of the feed tables view's own messages),
    // and of the message list its checks number (the feed window's, 11, for "dict").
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
    // frmMain.ChildOnRight becomes "tab"; nothing changed yet.
    void Load() override;
    // The results view closed by the user stays and shows its first tab; a view with edits asks
    // first (AskAboutEdits), and closed by the user hands the right pane back to the results view
    // once it has gone.
    UnloadAnswer QueryUnload(CloseReason reason) override;
    void Unload() override;
    // Before a file or a check-list would take edits the view shown holds (the constants: the
    // session's file; the feed tables: the sets they changed), the same question as at a close: Yes
    // keeps them, No puts them back, and the window stays on its view, redrawn; false after Cancel,
    // the edits still pending.
    bool SettleBeforeSave(int16_t record) override;
    bool SettleBeforeList(const CheckListRequest& request) override;
    // The feed tables' edits of the feed library, before a feedbank or mix file is read.
    bool SettleBeforeLibraryRead() override;
    // The edit commands that suit the view and tab.
    void Activated() override;
    // The feed tables note a change of a set's feeds made through them.
    void FeedRowsChanging(int16_t set) override;
    void FeedRowsChanged(int16_t set) override;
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
    // The feed table of FBDataTypes(index), for the PassViewKey that follows (error 9 outside).
    void SetPassPrintTabIndx(int16_t index);
    // The rounding code for the selected sheet rows: stored, written into them, the sheet rebuilt.
    void SetPassDecimals(int16_t code);
    int16_t PassDecimals() const { return decimals_; }
    // ReportTabWindow: the shown report tab built again (the ingredient clipboard after it changed a
    // sheet); an index that is not the tab shown builds nothing.
    void ShowReportInTab(int16_t index) override;

    // ----- The views.
    ResultsView& Results() { return results_; }
    ConstantsView& Constants() { return constants_; }
    FeedTablesView& FeedTables() { return feedTables_; }
    // The constants or feed tables shown have edits not yet kept or put back.
    bool ViewEdited() const { return view_->Edited(); }

    // ----- Events of the window.
    // The tab strip's click on the tab at position 1 to Tabs.size(): nothing when it is the tab shown.
    void TabClick(int position);
    // The buttons 0 to 2, as the view shown takes them.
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
    void BeforeEdit(int index, int row, int col, bool& cancel);
    void ChangeEdit(int index);
    void ValidateEdit(int index, int row, int col, bool& cancel);
    void AfterEdit(int index, int row, int col);
    // The table grid's selection changed: the selected rows painted.
    void SelChange(int index);
    // Esc in the editor puts the cell's text back.
    void KeyUpEdit(int index, int keyCode);
    // Delete in the table grid: the constant's text emptied, or the selected feeds or sheet rows
    // deleted.
    void KeyDown(int index, int& keyCode, int shift);
    void AfterSort(int col);
    // The left button going down on the table grid: Shift or Ctrl on a selected row unselects it,
    // a press on a selected row while the name column is current drags the selected rows.
    void BeforeMouseDown(int button, int shift, bool& cancel);
    // The right button on either grid: the grid pop-up menu, its edit items enabled where rows can
    // be cut, copied and pasted (the feed tables and the two sheets).
    void MouseDown(int index, int button, float x, float y);
    // Rows of the table grid dragged out, dragged over, dropped on the row under the mouse.
    void OLEStartDrag(int& allowedEffects);
    void OLEDragOver(int& effect, int state);
    void OLEDragDrop(int& effect);

    // ----- The feed-set box of the feed tables view: its widget calls these.
    // The user typed text into the box.
    void ComboChange(const std::string& text);
    // The user chose the item at listIndex (0 "Ration").
    void ComboClick(int listIndex);
    // A key released in the box: Enter takes the typed name.
    void ComboKeyUp(int keyCode);
    // The box loses the focus: a typed name of a user's feed set is taken (trimmed), or refused
    // with the view's own message (empty, "Ration", another set's name) and the old name put back.
    // The focus never stays in the box (cancel false).
    void ComboValidate(bool& cancel);

    // ----- Operations of the window.
    // Rebuilds the view shown; a view that edits records gives its table grid the focus unless
    // told not to.
    void RefreshTabView(bool takeFocus = true);
    void ShadeReadOnlyCells();
    void ApplyHeadingFonts();
    void ResetGridColors();
    // The status hint of a cell; row and column brought inside the grid first.
    void ShowTabCellHint(Grid& grid, int& row, int& col);
    // A message of the window, with the exclamation icon.
    void ShowMessage(const MessageText& message) const;
    // The widget shows the form's state again.
    void Changed() { ViewChanged(); }
    // OK and Cancel of a view that edits records: the right pane goes back to the results.
    void HandBackToResults();

    // The head grid and the table grid.
    TabGrids vsgTab{AddGrid(), AddGrid()};
    std::array<TabButton, 3> cmdTab;
    std::vector<TabStripTab> Tabs;
    // The view's row of tblForms and its message list (0 and 1 shared, then the view's own).
    FormTexts Texts;
    ZeroBased<MessageText, kMessages> Messages;
    // The results view's labels and hints (tblLabels, FrmIndx 10): at most six.
    std::vector<LabelText> ViewLabels;
    // The head grid's frame, the status bar and its one panel, the feed-set box.
    bool HeadVisible = false;
    bool StatusVisible = true;
    std::string StatusText;
    bool ComboVisible = false;
    std::string ComboText;
    // The box's list, its chosen item (-1 none), the text of the item chosen last, and each item's
    // feed set (0 the ration, n Feedbanks(n)).
    std::vector<std::string> ComboItems;
    int ComboListIndex = -1;
    std::string ComboTag;
    std::vector<int16_t> ComboFeedSets;
    // The list index of the feed set shown.
    int16_t ShownFeedSetItem = 0;
    // The bold and italic of the feed-set box: the style the feed tables' cells were given.
    bool ComboBold = false;
    bool ComboItalic = false;
    // The window's picture in the main window's image list: 13 constants, 19 feed tables, 20 results.
    int IconNumber = 0;
    // Where LayOut put them: the combo box, the tab strip (its tabs on top), the tab strip's client
    // area below the tabs, the two frames and the grids inside them. Twips, the window's inner area.
    TwipsRect ComboRect, TabStripRect, ClientRect, HeadFrameRect, TableFrameRect, HeadGridRect, TableGridRect;
    // The feed tables view's feed set: 0 the ration, else its position in Feedbanks.
    int16_t ShownFeedBank = 0;
    // How many reports the window has built (each tab shown, each refresh).
    int ReportBuilds = 0;

private:
    friend class ResultsView;

    void Open();
    void LoadTabTexts();
    void SelectTab(int position);
    bool IsResults() const { return view_ == &results_; }
    bool OnSheet() const;
    void ArrangeTabForm();
    void ArrangeTabControls();
    // The question before a view with edits closes.
    CloseAnswer AskAboutEdits() const;
    // The question asked and answered: the edits kept or put back; false after Cancel.
    bool SettleEdits();
    // The question, when the view's edits reach what `held` picks (its argument: a value still in the
    // cell editor counts); that value is taken first. True, asking nothing, otherwise.
    bool SettleEditsIf(const std::function<bool(bool editing)>& held);
    // A value still in the table grid's editor kept as a click elsewhere keeps it; one the checks
    // refuse (they have said why) is dropped.
    void CommitOpenEdit();
    TablesViewPart* ViewOf(const std::string& key);

    ResultsView results_{*this};
    ConstantsView constants_{*this};
    FeedTablesView feedTables_{*this};
    TablesViewPart* view_ = &results_;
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
};
