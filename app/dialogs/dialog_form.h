// frmDialog, as a Qt-free form: the window of the main window's right pane (key "dialog") that
// serves Mix Ingredients ("ingmix"), UnMix Ingredients ("unmix") and the other views of its table.
// The frame holds the three grids vsgDialog(0) to (2), the OK and Cancel buttons, the tab strip,
// the status hint, the texts of the view, its layout and the close prompt; what the main grid shows
// and what OK and Cancel do belong to the view shown (dialogs/dialog_view.h), one class per view.
// The dispatcher loads the window, then sets PassViewKey: the first key set opens that view. The
// Qt widget is dialogs/qt/dialog_window.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_view.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/keys.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"

// What the form asks of its Qt widget beyond the kit's FormChanged (caption, picture, buttons,
// tabs, status text or layout changed) and FormGone.
class DialogFormView : public FormWidget {
public:
    // The grid's top-left corner, twips from the main window's top-left corner (the pop-up menu's
    // place).
    virtual void GridOrigin(int index, int& x, int& y) const = 0;
};

// What the widget measures for the layout, in twips: the window's inner area below the caption
// strip, the status bar's height, a button's height, the widths the buttons' captions need, and
// the height of the tab strip's tabs.
struct DialogMeasures {
    int InnerWidth = 0, InnerHeight = 0;
    int StatusHeight = 0;
    int ButtonHeight = 315;
    std::array<int, 2> ButtonWidths{855, 855};
    int TabsHeight = 0;
    bool operator==(const DialogMeasures&) const = default;
};

// cmdDialog(0) OK and cmdDialog(1) Cancel.
struct DialogButton {
    std::string Caption;
    std::string ToolTip;
    std::string FontName;
    bool Bold = true;
    TwipsRect Rect;
};

// One tab of tbsDialog.
struct DialogTab {
    std::string Key;
    std::string Caption;
};

// The button handler's indexes: OK and Cancel from the buttons, Yes and No from the close prompt.
enum class DialogClick { OK, Cancel, PromptYes, PromptNo };

// The window's messages: the two shared ones, then its own (FrmIndx 21).
enum DialogMessage : int {
    kDialogMsgNotANumber = 0,
    kDialogMsgTooLarge = 1,
    kDialogMsgNameInUse = 2,
    kDialogMsgDefaultName = 3,
    kDialogMsgBounds = 4,
    kDialogMsgNothingSelected = 5,
    kDialogMsgMixFailure = 6,
    kDialogMsgNoNewFeeds = 8,
    kDialogMsgClose = 9,
    kDialogMsgParameterRange = 12,
};

class DialogForm : public WindowForm<DialogWindow, DialogFormView> {
public:
    static constexpr const char* kKey = winkey::kDialog;
    static constexpr int kLabels = 23;
    static constexpr int kMessages = 13;
    // The dictionary's form index of the window's texts.
    static constexpr int16_t kFrmIndx = 21;

    // The views by key; a key without a row sets up nothing.
    using ViewMaker = std::function<std::unique_ptr<DialogView>(DialogForm&)>;
    using ViewTable = std::map<std::string, ViewMaker>;
    static ViewTable ProgramViews();

    DialogForm();
    explicit DialogForm(ViewTable views);
    ~DialogForm() override;

    // ----- The window protocol.
    // "resize" lays out, "refresh" rebuilds the selected tab (views with tabs), "resetcolor" the
    // grids' colours, "resetfont" makes Make Mixes' heading row bold again; other words are ignored.
    void PassCmd(const std::string& word) override;
    Grid* MainGrid() override { return &vsgDialog[0]; }
    std::string Caption() const override { return caption_; }
    // Marks the dialog as the window on the right (ChildOnRight), nothing changed yet.
    void Load() override;
    // Commits an open cell edit; with changes of a view that asks, the close prompt: Yes applies
    // (a refusal keeps the window), No discards, Cancel keeps the window. The unload check run
    // again from inside OK, Cancel or the prompt agrees without asking.
    UnloadAnswer QueryUnload(CloseReason reason) override;
    // Before a file is written that would take records the view works on: the close question, when
    // the view holds what the file would take unconfirmed. The optimiser's Yes and No apply or
    // discard and the window stays, redrawn; Make Mixes' Yes and No are its OK and Cancel, and the
    // window goes as they make it go. False after Cancel or a refused Yes: nothing is to be written.
    bool SettleBeforeSave(int16_t record) override;
    bool SettleBeforeList(const CheckListRequest& request) override;
    // Closed by its close box, the right pane goes back to the results view.
    void Unload() override;
    // The view's edit commands, while the window is the active child.
    void Activated() override;
    // Rows changed through the window: the view shown notes them.
    void FeedRowsChanging(int16_t set) override;
    void FeedRowsChanged(int16_t set) override;

    // ----- DialogWindow.
    void SetPassViewKey(const std::string& view) override;
    std::string PassViewKey() const override { return viewKey_; }
    void SetPassUpdate(const std::string& word) override;
    std::vector<int16_t> MakeMixIndexes() const override;
    void SetPassTabKey(const std::string& tab) { tabKey_ = tab; }
    std::string PassTabKey() const { return tabKey_; }

    // ----- Events of the window.
    // cmdDialog's click, and the close prompt's answers. Hands the right pane on last: the window
    // may be gone when it returns. False when the view refused OK or Yes (its message said why).
    bool ButtonClick(DialogClick click);
    // tbsDialog's click on the tab at position 1 to Tabs.size(); nothing when it is the tab shown.
    void TabClick(int position);
    // Places the buttons, tab strip and grids in the window's inner area.
    void LayOut(const DialogMeasures& measures);
    // The last measures again (the end of a grid builder, "resize").
    void LayOutAgain();
    const DialogMeasures& LaidOutWith() const { return measures_; }

    // ----- What the views use.
    // A message of the list in a box with the style given; answers the button pressed.
    int ShowMessage(int n, int style);
    // An edit of the view's values: the close prompt will ask.
    void MarkChanged() { viewChanged_ = true; }
    bool ViewChanged() const { return viewChanged_; }
    void SetCaption(const std::string& caption);
    // The status text from the main grid's current cell.
    void ShowHint();

    FormGrids<3> vsgDialog = AddGrids<3>();
    std::array<DialogButton, 2> cmdDialog;
    std::vector<DialogTab> Tabs;
    bool TabsVisible = false;
    // The position of the selected tab, from 1; 0 none.
    int SelectedTab = 0;
    // tblForms row 21: the button captions and tool tips and the eight DialogTexts (Grd0 to Grd3,
    // Type1 to Type3, Fra0).
    FormTexts Texts;
    ZeroBased<std::string, kLabels> DialogLabels;
    ZeroBased<std::string, kLabels> DialogHints;
    ZeroBased<MessageText, kMessages> Messages;
    std::string StatusText;
    // The view's picture in the main window's image list, 0 none.
    int IconNumber = 0;
    // Where LayOut put them, twips in the window's inner area: the tab strip and its client area
    // below the tabs, and the grids.
    TwipsRect TabStripRect, ClientRect;
    std::array<TwipsRect, 3> GridRects{};
    // vsgDialog(2), the parameter grid, shows (the views that have it say so).
    bool ParameterGridVisible = false;

private:
    void Open();
    void LoadDialogTexts();
    void SetupDialogView();
    void SelectTab(int position);
    void ResetDialogColours();
    void Changed();
    DialogView* Shown() const { return view_.get(); }
    // The close question, shared by the unload check and the settling before a save: the view's own
    // step first, then with changes message 9.
    enum class CloseQuestion { NothingToAsk, Yes, No, Cancel, SettledByView };
    CloseQuestion AskCloseQuestion(bool changed);
    // An open cell edit of the main or parameter grid taken, or dropped when the check refuses it.
    void CommitOpenEdits();
    // The settling that a save or a check-list asks of the view shown, once it takes its records:
    // false when nothing is to be written or listed.
    bool SettleHeldRecords();

    // Events of the grids.
    void BeforeEdit(int index, int row, int col, bool& cancel);
    void ValidateEdit(int index, int row, int col, bool& cancel);
    void AfterEdit(int index, int row, int col);
    void KeyUpEdit(int index, int keyCode);
    void KeyDown(int index, int& keyCode, int shift);
    void SelChange(int index);
    void BeforeMouseDown(int index, int button, int shift, bool& cancel);
    void MouseDown(int index, int button, float x, float y);
    void PaintSelection();

    ViewTable views_;
    std::unique_ptr<DialogView> view_;
    std::string viewKey_;
    std::string tabKey_;
    std::string caption_;
    bool opened_ = false;
    bool viewChanged_ = false;
    // Inside the button handler or the close prompt: a nested unload check agrees at once.
    bool handling_ = false;
    // Closed by the close box: the results view takes the right pane once the window has gone.
    bool handBack_ = false;
    DialogMeasures measures_;
};
