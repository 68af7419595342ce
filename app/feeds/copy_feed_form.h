// frmCopyFeed, the feedbank and mix window, as a Qt-free form: the feeds of one feedbank or mix of
// Feedbanks in the left pane, over the ration window, which stays loaded underneath. The grid
// vsgCopyFeed lists the feeds (the record's index is the grid's Tag, which the ingredient clipboard
// and RemoveFeedbank read and follow); the user renames, sorts, inserts, deletes, drags and drops
// feeds. A mix also shows each feed's share, the total to make and the sum of the shares in the
// frame below the grid, with the Export button that adds the mix to the ration. The record is
// stored when the window closes. The Qt widget is feeds/qt/copy_feed_window.h; the shares' arithmetic
// is feeds/mix_shares.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "feeds/mix_shares.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/records.h"
#include "shell/followed_feed.h"
#include "shell/window_form.h"
#include "shell/window_members.h"
#include "store/dictionary_texts.h"

// What the layout reads of the window's surroundings (twips).
struct CopyFeedSurroundings {
    // The window's outer width less its inner width.
    int Border = 0;
    // The height of the pane the window fills.
    int InnerHeight = 6000;
    // The width of the ration window underneath: both windows share one width.
    int RationWidth = 0;
    // Where the grid's top-left corner is, from the main window's top-left corner (the pop-up
    // menu's place).
    int GridLeft = 0, GridTop = 0;
};

// Where the layout puts things (twips): the window, the grid and the mix's frame in the window's
// inner area; the boxes, labels and button in the frame.
struct CopyFeedLayout {
    TwipsRect Window, Grid, Frame, TotalBox, TotalLabel, PercentBox, PercentLabel, Button;
    bool operator==(const CopyFeedLayout&) const = default;
};

class CopyFeedView : public FormWidget {
public:
    virtual CopyFeedSurroundings Surroundings() const = 0;
    // The text for the main window's status bar.
    virtual void ShowStatus(const std::string& text) = 0;
};

// The window's messages: 0 and 1 shared by every window (not a number, too large), then its own.
enum CopyFeedMessage : int {
    kCopyFeedMsgNotANumber = 0,
    kCopyFeedMsgOverflow = 1,
    kCopyFeedMsgBadName = 2,
    kCopyFeedMsgEmptyMix = 3,
    kCopyFeedMsgNotHundred = 4,
    kCopyFeedMsgAddOrReplace = 5,
    kCopyFeedMsgShareRange = 6,
    kCopyFeedMsgNegativeTotal = 7,
};
inline constexpr int kCopyFeedMessageCount = 8;

// What the closing check of a mix came to: it may close, it stays open, or it had no feeds and has
// been removed.
enum class MixCheck { MayClose, StaysOpen, Removed };

class CopyFeedForm : public WindowForm<CopyFeedWindow, CopyFeedView> {
public:
    CopyFeedForm();

    // ---- The window protocol
    void PassCmd(const std::string& word) override;
    Grid* MainGrid() override { return &vsgCopyFeed; }
    std::string Caption() const override { return caption_; }
    // Shows the record at that index of Feedbanks: a new index sets the grid up for it, the same
    // index refills it. An index of 0 or beyond the list closes the window.
    void SetPassFBIndx(int16_t index) override;
    // The record the grid shows (its Tag), 0 for none.
    int16_t PassFBIndx() const override;
    void Load() override;
    UnloadAnswer QueryUnload(CloseReason reason) override;
    bool MayClose() override;
    void Unload() override;
    void Activated() override;

    // ---- Controls and state
    Grid& vsgCopyFeed = AddGrid();
    // The row of tblForms, form index 7: Cmd0 and TT0 the Export button, Fra0 the frame's caption,
    // Fra1 the label of the sum of the shares, Fra2 and Fra3 the add and replace letters.
    FormTexts Texts;
    std::string Headings[2];
    ZeroBased<MessageText, kCopyFeedMessageCount> Messages;
    // A mix's frame: the total box txtCopyFeed(0) with its unit label, the sum of the shares in the
    // disabled box txtCopyFeed(1).
    bool FrameVisible = false;
    std::string TotalText, PercentText, UnitLabel;
    // The mix went into the ration: its closing check is not asked again.
    bool ExportDone = false;
    int16_t FeedRowShown = 0;
    CopyFeedLayout Placed;
    // The surroundings the layout reads while no widget is there (tests).
    CopyFeedSurroundings Around;

    // ---- What the window does
    // Refills the grid from the record ("refresh"); false when the record is gone and the window
    // closed itself.
    bool Refresh();
    // Lays the window out again ("resize").
    void Arrange();
    // The ingredient-mix rows in the inactive title bar's colours while Prefs.ShowMixes is 6.
    void ShadeIngredientMixRows();
    // The Insert key: a copy of the template feed at the current row (or after the last feed).
    void InsertFeed();
    // The Delete key on a feed row: the selected feeds go.
    void DeleteFeeds();

    // ---- A mix
    // The total box is left with this text: false when it is refused (the box keeps the focus). A
    // new total works every amount out from the shares; the total shown, left or typed again, changes
    // nothing.
    bool LeaveTotalBox(const std::string& typed);
    // The amounts of feeds first to last (0: the last feed) from their shares and the total; false,
    // with nothing changed, when an amount would be too large.
    bool ApplyMixAmounts(int first, int last);
    // Every amount for the total typed (as the box shows it): a feed whose share was typed takes that
    // share of it, every other feed its amount scaled by the typed total over the one its share was
    // worked out from. False when an amount would be too large.
    bool ScaleMixAmounts(float typed);
    MixCheck CheckMixBeforeClose(int16_t index);
    // The Export button.
    void ExportMixToRation();

    // The status-bar text of the grid's current cell.
    std::string StatusText() const;

private:
    // The closing's steps before the window goes: an open edit settled, a mix's shares checked.
    MixCheck SettleAndCheck();
    bool IsMix() const;
    FeedBank* ShownRecord();
    void SetUpGrid(int16_t index);
    void ReadTexts();
    void FillMixShares(FeedBank& mix);
    void KeepTypedShares();
    void AfterAcceptedEdit(int col);
    void CloseSelf();
    void Show(CopyFeedMessage message, int icon);
    void PaintSelection();
    void FollowWithFeedWindow();

    void BeforeEdit(int row, int col, bool& cancel);
    void ValidateEdit(int row, int col, bool& cancel);
    void AfterEdit(int row, int col);
    void KeyUpEdit(int keyCode);
    void KeyDown(int& keyCode);
    void SelChange();
    void BeforeMouseDown(int button, int shift, bool& cancel);
    void MouseDown(int button, float x, float y);
    void AfterSort();
    void OLEDragDrop(int& effect);

    // Shares typed (and a total typed over them), kept as typed while the mix's feeds, amounts, the
    // session's units and basis and the number format are those they were typed over: the list
    // drawn again for a change elsewhere shows them, not shares worked out again from the amounts,
    // so that shares that do not total 100 still stop the close.
    struct TypedShares {
        MixShareInputs Inputs;
        std::string Pattern;
        std::vector<std::string> Shares;
        std::string Total, Percent;
    };
    std::optional<TypedShares> typed_;
    // The amounts the shares were last worked out from, with their total unrounded, and the feeds
    // whose share the user has typed since: a typed total scales the other feeds' amounts from
    // these, so the old total typed back gives them back as they were.
    struct ShareBase {
        MixShareInputs Inputs;
        float Total = 0;
        std::vector<int32_t> TypedFeeds;
    };
    std::optional<ShareBase> base_;

    std::string caption_;
    bool setUp_ = false;
    bool editAccepted_ = false;
    bool closing_ = false;
    // The feed the grid's editor was opened on: as the list is filled again the editor goes with it.
    FollowedFeed editFeed_;
};
