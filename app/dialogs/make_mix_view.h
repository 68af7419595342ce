// "makemix", Make Mixes: ingredients dropped or pasted into the grid are shared out over four new
// mixes, one per column, in percent of each ingredient ("percent") or as amounts ("amount"); OK
// keeps the mixes that received something under names of the user's own and deletes the others,
// Cancel deletes all four. The view creates the four when it opens and holds them by identity for
// as long as it is shown: names in the heading row are only shown, never looked up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_view.h"
#include "dialogs/make_mix_shares.h"
#include "model/own_feed_edits.h"
#include "model/own_row_edits.h"
#include "shell/followed_feed.h"

struct FeedBank;

class MakeMixView : public DialogView {
public:
    explicit MakeMixView(DialogForm& form);
    ~MakeMixView() override;

    int16_t LabelGrid() const override { return 2; }
    int Icon() const override { return 24; }
    int16_t TabGrid() const override { return 2; }

    // BuildMakeMixGrid: the four empty mixes created and stored, the grid of names, the blank row
    // and the total row.
    void Build() override;
    // The tab shows the mixes' shares ("percent") or amounts ("amount").
    bool TabChanged(const std::string& previous) override;
    // RefreshMakeMixGrid: names, rows and shares from the four records. Sent after the clipboard
    // put ingredients in or took them out, which the close prompt then asks about.
    void Update() override;

    void BeforeEdit(int row, int col, bool& cancel) override;
    void ValidateEdit(int index, int row, int col, bool& cancel) override;
    // StoreMakeMixCell.
    void AfterEdit(int row, int col) override;
    bool PaintsSelection() const override { return true; }
    bool HasPressRule() const override { return true; }
    void Press(int row, int col, bool& cancel) override;
    void KeyDown(int& keyCode, int shift) override;
    DialogPopup Popup() const override;
    // In every cell, the hint of its column's heading.
    std::string Hint(int row, int col) const override;

    DialogEditCommands EditCommands() const override;
    // With changes, message 8 while the first mix has no ingredients: OK removes the four and
    // closes at once. Without changes, four mixes that hold nothing go without a question.
    BeforePrompt BeforeClosePrompt(bool changed) override;
    // Keeps the named mixes that received something, marked changed with their session, so that
    // the session's close and the exit ask to save them.
    DialogApplied Apply(bool fromPrompt) override;
    void Discard() override;
    // The session's file takes any of the four mixes, a mix's own file that mix.
    bool SaveTakes(int16_t record) const override;
    bool ListTakes(const CheckListRequest& request) const override;
    // Mixes holding ingredients are the user's work whether or not an edit was counted.
    bool HoldsUnconfirmed() const override;
    bool SettlingEndsWork() const override { return true; }
    // A cut elsewhere pasted here takes its rows from their set as an edit of this view: OK keeps
    // the move, and whatever removes the four mixes unkept gives the rows back where they were cut
    // from.
    void FeedRowsChanging(int16_t index) override;
    void FeedRowsChanged(int16_t index) override;

    // The four mixes' positions in Feedbanks now; empty when the view has none or one has gone.
    std::vector<int16_t> MixIndexes() const;
    // The default name of the mix of column c (1 to 4).
    std::string DefaultName(int column) const;

private:
    int16_t IndexOf(int column) const;
    FeedBank* MixOf(int column) const;
    // Ingredient rows: the first mix's lines.
    int Ingredients() const;
    bool Percent() const;
    MixRow ShownRow(int row) const;
    float Shown(int row, int col) const;
    void ShowTotals();
    void ValidateName(int col, bool& cancel);
    void ValidateShare(int row, int col, bool& cancel);
    void RemoveMixes();
    // The four mixes removed unkept, the rows cut into them given back to their sets.
    void RemoveMixesUnkept();
    bool IsMix(int16_t index) const;
    void Redraw();

    std::array<int32_t, kMakeMixColumns> ids_{};
    std::string amountFormat_;
    // The rows cut from other sets into the mixes, with those sets' marks from before.
    OwnFeedEdits cutMarks_;
    OwnRowEdits cutRows_{cutMarks_};
    // The first mix's line the editor was opened on (none: a name), which the editor goes with as
    // the rows are drawn again; whether a redraw moved the editor, to be taken once the tab is drawn.
    FollowedFeed editLine_;
    bool editorMoved_ = false;
};
