// frmFeed, the feed window, as a Qt-free form: one feed of the ration or of an entry of Feedbanks in
// the right pane, following the feed selected in the left pane. The header grid vsgFeed(0) shows the
// name, price, dry matter, reference number and type, the tab grid vsgFeed(1) the composition on one
// of the tabs the dictionary names (feeds/feed_grid_layout.h). An accepted cell edit is written
// into that feed of the record at once (feeds/feed_write_back.h), and only into it, so what the
// left pane changes meanwhile stays; OK offers the edited feeds to same-named feeds elsewhere and
// stores their records, Cancel puts back what this window wrote into them. The Qt widget is
// feeds/qt/feed_window.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "feeds/feed_grid_layout.h"
#include "model/ingredient_mix.h"
#include "model/own_feed_edits.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/records.h"
#include "shell/followed_feed.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"

// What the layout reads of the window's surroundings (twips).
struct FeedSurroundings {
    // The inner area below the caption strip: its top, width and height (the status bar included).
    int Top = 0, Width = 9000, Height = 6000;
    // The gap between controls, as a window's border is wide.
    int Border = 60;
    int ButtonWidth = 1095, ButtonHeight = 375;
    int TabBarHeight = 330;
    int StatusHeight = 300;
    // Where each grid's top-left corner is, from the main window's top-left corner (the pop-up
    // menu's place).
    int GridLeft[2] = {0, 0}, GridTop[2] = {0, 0};
};

// Where the layout puts things (twips, in the window's inner area).
struct FeedLayout {
    TwipsRect Ok, Cancel, HeaderGrid, Tabs, TabGrid;
    bool operator==(const FeedLayout&) const = default;
};

class FeedView : public FormWidget {
public:
    virtual FeedSurroundings Surroundings() const = 0;
};

// One tab of the strip: its key and caption.
struct FeedTab {
    std::string Key;
    std::string Caption;
};

// The window's messages: 0 and 1 shared by every window (not a number, too large), then its own,
// then those of kFeedLaterMessages, which follow the 18 that the tables window and the feed-update
// window read too.
enum FeedMessage : int {
    kFeedMsgNotANumber = 0,
    kFeedMsgOverflow = 1,
    kFeedMsgEmptyName = 2,
    kFeedMsgNameFirst = 3,
    kFeedMsgSaveQuestion = 16,
    kFeedMsgIngredientMix = 17,
    kFeedMsgMixDecides = 18,
};
inline constexpr int kFeedMessageCount = 19;

class FeedForm : public WindowForm<FeedWindow, FeedView> {
public:
    FeedForm();

    // ---- The window protocol
    void PassCmd(const std::string& word) override;
    Grid* MainGrid() override { return &vsgFeed[1]; }
    std::string Caption() const override { return Texts.Caption; }
    void DescribeForExport(ExportWindow& window) override;
    // The record (0 the ration, n Feedbanks(n)); the next SetPassFeedIndx loads from it.
    void SetPassFBIndx(int16_t index) override;
    // The same feed of the record loaded is drawn again from the record; another feed, or another
    // record, is loaded. 0 is the first feed, beyond the last the last; a record without feeds hands
    // the right pane back.
    void SetPassFeedIndx(int16_t index) override;
    int16_t PassFBIndx() const override { return passFBIndx_; }
    int16_t PassFeedIndx() const override { return passFeedIndx_; }
    void ShowTypedName(const std::string& name) override;
    bool SettleBeforeList(const CheckListRequest& request) override;
    bool SettleBeforeSave(int16_t record) override;
    bool SettleBeforeLibraryRead() override;
    void Load() override;
    UnloadAnswer QueryUnload(CloseReason reason) override;
    void Unload() override;
    void Activated() override;

    // ---- Controls and state
    // vsgFeed(0) the header grid, vsgFeed(1) the tab grid.
    FormGrids<2> vsgFeed = AddGrids<2>();
    // The row of tblForms, form index 11: caption, the buttons' captions and tool tips, type names.
    FormTexts Texts;
    ZeroBased<MessageText, kFeedMessageCount> Messages;
    FeedTypeNames TypeNames;
    std::vector<FeedTab> Tabs;
    // The tab shown: its key ("" until a tab is built for the feed shown) and its position from 1.
    std::string CurrentTabKey;
    int CurrentTabIndex = 0;
    // The shown feed as the record holds it.
    FeedHeader WorkHeader;
    FeedValues WorkValues{};
    std::string StatusText;
    FeedLayout Placed;
    // The surroundings the layout reads while no widget is there (tests).
    FeedSurroundings Around;

    // ---- What the window does
    // A cell edit of this window was accepted since the last OK or Cancel.
    bool EditsPending() const { return editsPending_; }
    // The record loaded (0 the ration), -1 for none. A window that hands the right pane back (its
    // record has no feeds, or is gone) is unloaded at once: its caller touches it no more. Its
    // pending edits are settled first, as at a close, but with no choice to stay: kept or put back
    // as the user answers, put back unasked while the check-list window waits.
    int16_t LoadedFBIndx() const { return loadedFB_; }
    // The tab at that position (from 1) selected: built unless it is the one shown.
    void TabClick(int index);
    void OkClick();
    void CancelClick();
    // Lays the window out again ("resize").
    void Arrange();

private:
    FeedBank* Record(int16_t set) const;
    FeedBank* LoadedRecord();
    bool FindLoadedRecord();
    bool LoadFeedIntoForm();
    void TakeShownFeed();
    void ShowBoth();
    void HandPaneBack();
    void SettleBeforeGoing();
    bool AskAboutPendingEdits();
    bool SettleEditsOf(const std::function<bool(int16_t set, const FeedBank& record)>& reached,
                       bool shownCounts);
    bool MixDecides(int k, int row) const;
    void ReadTexts();
    void Show(FeedMessage message, int style);
    bool SavePath();
    void RevertPath();
    void CommitOpenEdits();
    // The window stays on the feed it shows wherever its record moves it (a sort, a paste, a delete
    // in another window), and an editor open over it is taken into it there; when the feed has gone,
    // so has what the editor held.
    void FollowShownFeed();
    void DropMirroredName();
    void WriteBack(int k, int row, int col);
    FeedOnGrid Shown(std::string tabKey);

    void BeforeEdit(int k, int row, int col);
    void StartEdit(int k, int row, int col, bool& cancel);
    void ChangeEdit(int k);
    void ValidateEdit(int k, int row, int col, bool& cancel);
    void AfterEdit(int k, int row, int col);
    void KeyUpEdit(int k, int keyCode);
    void KeyDown(int k, int& keyCode);
    void MouseDown(int k, int button, float x, float y);
    void ShowHint(int k);

    int16_t passFBIndx_ = 0;
    int16_t passFeedIndx_ = 0;
    int16_t loadedFB_ = -1;
    int32_t loadedId_ = 0;
    bool editsPending_ = false;
    bool editAccepted_ = false;
    bool closing_ = false;
    int armedWrapKey_ = 0;
    // A name typed in the name cell shown in the ration grid, at that row (0: none).
    int16_t mirroredRow_ = 0;
    // The feed shown, which an open editor was opened on.
    FollowedFeed shown_;
    // What this window wrote into each feed, which its Cancel puts back.
    OwnFeedEdits edits_;
};

// The header of ration feed `feed` into the first grid and its tab `tabKey` into the second, in the
// report font, as the window shows them, for the print preview; no window is loaded or changed.
// typeNames are read from the dictionary while empty. A feed the ration does not hold is error 9.
void DrawFeedTabForPrint(Grid& header, Grid& tab, const std::string& tabKey, int16_t feed,
                         FeedTypeNames& typeNames);
