// frmUpdFeeds, the feed-update window, as a Qt-free form: the feeds of a ration, feedbank, mix or
// ingredient mix read from a file of version 3.0.0 or older, one at a time beside the library feed
// of the same (or the nearest earlier) name, with the value to keep row by row. The document readers
// reach it through the FeedUpdateWindow seam; it works on their copy of the record and on OK writes
// the updated feeds into it. The Qt widget is feeds/qt/upd_feeds_window.h.
//
// Grids: vsgUpdFeeds[0] the header (library feedbank and feed, the record and its feed on screen,
// the done ticks), [1] the compare grid (113 rows: key, label, library, spacer, file, keep, a tick
// that takes the file's value), [2] the picker of the record's feeds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "documents/feed_update_window.h"
#include "feeds/upd_feeds_rows.h"
#include "model/feed_value_checks.h"
#include "platform/bounded_array.h"
#include "records/keys.h"
#include "shell/child_window.h"
#include "shell/window_form.h"
#include "store/dictionary_texts.h"

class UpdFeedsView : public FormWidget {
public:
    // Runs the work once the event being handled has returned (a list or the picker opened as a
    // cell becomes current); without a widget it runs at once.
    virtual void Later(std::function<void()> work) = 0;
};

class UpdFeedsForm : public WindowForm<ChildWindow, UpdFeedsView>, public FeedUpdateWindow {
public:
    static constexpr const char* kKey = winkey::kUpdFeeds;
    static constexpr int16_t kFormIndex = 12;
    static constexpr int kMessages = 20;
    static constexpr int kLabels = 127;
    // The grids and their columns.
    static constexpr size_t kHeader = 0, kCompare = 1, kPicker = 2;
    static constexpr int kKeyCol = 0, kLabelCol = 1, kLibraryCol = 2, kFileCol = 4, kKeepCol = 5,
                         kTakeFileCol = 6;

    UpdFeedsForm();

    // ---- ChildWindow: a window of its own over the main window; only "resize" and "resetcolor"
    // are heard.
    std::string Key() const override { return kKey; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    Grid* MainGrid() override { return &vsgUpdFeeds[kCompare]; }
    std::string Caption() const override { return Texts.Caption; }
    void PassCmd(const std::string& word) override;
    // Texts, messages, the grids and the library snapshot; takes the right pane's key.
    void Load() override;
    // Gives the right pane's key back.
    void Unload() override;

    // ---- FeedUpdateWindow: shows the record's feeds (none: answers updated at once, unshown) and
    // returns once the window has closed: OK wrote the updated feeds into request.Record, anything
    // else (Cancel, the close box, Esc) is a cancel and leaves it alone.
    bool CanUpdate() const override { return true; }
    FeedUpdateAnswer UpdateFeeds(const FeedUpdateRequest& request) override;
    // PassFdbank: the record to update (kept by reference until the window closes), its copies, the
    // first feed and its library match.
    void PassFdbank(const FeedUpdateRequest& request);

    // ---- Controls and state
    FormGrids<3> vsgUpdFeeds = AddGrids<3>();
    FormTexts Texts;
    ZeroBased<MessageText, kMessages> Messages;
    std::vector<std::string> Labels, Hints;  // tblLabelsUpdFeeds, 127 entries
    FeedBank WorkBank, FileBank;
    struct CheckItem {
        std::string Text;
        bool Done = false;
    };
    std::vector<CheckItem> FeedsToUpdate;  // entry i - 1 for feed i
    int16_t CurrentFeed = 0;
    // The library feed beside it: Feedbanks(LibraryBank) feed LibraryFeed, or none (0, 0).
    int16_t LibraryBank = 0, LibraryFeed = 0;
    bool ShowDifferences = false;
    bool OkEnabled = false;
    bool PickerShown = false;
    std::string ToggleCaption, ToggleTip;
    std::string StatusText;

    // ---- Procedures
    void BuildUpdFeedsGrids();
    void StartFeedUpdate();
    void ShowUpdateRows();
    void ShowDifferencesOnly();
    // 6 found (LibraryBank, LibraryFeed set), 7 not. parent 100: the whole library; any other: the
    // ID of the loaded feedbank LibraryBank, searched alone.
    int16_t FindLibraryFeed(const std::string& name, int32_t parent);
    void SetUpdatedValue(int key, float value);
    void MarkFeedDone();
    bool CheckNoBlankValues();
    bool CheckAllFeedsDone();
    bool NextPendingFeed();
    void ShowFeedPicker();
    void PickFeed(int row);
    void ShowUpdCellHint(size_t grid, int row, int col);
    void ShadeUpdFeedsGrids();
    // The header's columns over the compare grid's: its column 0 over columns 0 to 2, its column 2
    // over columns 4 and 5, each side widened to the other.
    void MatchColumnWidths();

    // ---- The buttons
    void OkClick();
    void CancelClick();
    void KeepCurrentValuesClick();
    void ToggleClick();

    // The name of the library feed beside the current one, "" for none.
    std::string LibraryFeedName() const;
    // The key of compare row r (its column 0).
    int RowKey(int row) const;

private:
    void ConnectGrids();
    void BeforeEdit(size_t k, int row, int col, bool& cancel);
    void ChangeEdit(size_t k);
    void ValidateEdit(size_t k, int row, int col, bool& cancel);
    void AfterEdit(size_t k, int row, int col);
    void RowColChange(size_t k);
    void ShowMessage(int message, int style);
    bool AskLimit(const FeedValueQuestion& question);
    // The value typed or taken into the keep cell of the row, checked as a typed value: false when
    // refused (a limit's Cancel, or a value out of its range after the range's message); value
    // becomes what the cell takes.
    bool CheckKeepValue(int row, const std::string& shownBefore, float& value);
    // Whether value is within the range of the row's field; the range's message when not, led by
    // the file's value when the value is the file's (Use File).
    bool KeepsRange(int row, float value, const std::string& fileValue = "");
    void ShowRangeRefusal(const std::string& fileValue);
    // Whether the current feed, keeping value for the row, holds a number in every value still; the
    // overflow message when not.
    bool KeepsFeedFinite(int row, float value);
    // Whether every value the current feed keeps is within its range: a feed without a library match
    // starts from the file's own values, which need not be.
    bool KeptValuesInRange() const;
    // The number of a cell's text; a text that is none, or beyond a single's range, gets its message.
    std::optional<float> CellNumber(const std::string& text);
    void ShowLibraryNames();
    void ShowCurrentFeed();
    const FeedValues* LibraryValues() const;
    void HeaderChoice(int row, const std::string& chosen);

    FeedBank* record_ = nullptr;
    LibrarySnapshot library_;
    std::string prevRightChild_;
    std::vector<int16_t> bankChoices_;
    bool loaded_ = false;
};
