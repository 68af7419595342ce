// frmPreferences, as a Qt-free form: the preferences dialog, a fixed window of its own beside the
// main window, shown without waiting. One grid of 25 rows edits g::Prefs at once: the screen and
// report fonts, the decimals of feed amounts, the mix marking, the recent list, the six grid
// colours, the contact, organisation and farm texts, the units and basis of a new session and the
// three default folders; its rows also open the page set-up and the header and footer editor.
// OK saves the whole store and tells every window to apply colours, fonts, contents and layout;
// Cancel reads the store back and puts back five values as they stood at the opening; Reset puts
// in the factory values. The Qt widget is printing/qt/pref_dialog.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/pref_rules.h"
#include "records/keys.h"
#include "records/preferences.h"
#include "shell/child_window.h"
#include "shell/window_form.h"
#include "store/dictionary_texts.h"

// What the form asks of its widget beyond the kit's.
struct PrefSurroundings {
    // The main window's inner height, twips.
    int MainInnerHeight = 6000;
    // The window's outer less its inner width and height (border and caption), twips.
    int BorderWidth = 0;
    int BorderHeight = 0;
    int StatusHeight = 375;
};

class PrefView : public FormWidget {
public:
    virtual PrefSurroundings Surroundings() const = 0;
    // Runs the work once the event being handled has returned; without a widget it runs at once.
    virtual void Later(std::function<void()> work) = 0;
    virtual void BringToFront() = 0;
};

// Where the pieces go (twips): the window's inner area (its left and top on the main window's
// client area), the buttons, the frame and the grid inside the frame.
struct PrefLayout {
    TwipsRect Window{0, 0, 6705, 4215};
    TwipsRect Ok{3960, 0, 1215, 420};
    TwipsRect Cancel{5280, 0, 1215, 420};
    TwipsRect Reset{120, 0, 1215, 420};
    TwipsRect Frame{120, 480, 6375, 3255};
    TwipsRect Grid{120, 240, 6135, 2895};
    int StatusHeight = 375;
};

class PrefForm : public WindowForm<ChildWindow, PrefView> {
public:
    static constexpr const char* kKey = winkey::kPref;
    static constexpr int16_t kFormIndex = 17;
    static constexpr int kLabelCount = 26, kFolderCount = 6;
    static constexpr int kRows = 25, kCols = 3;
    // The rows of the grid.
    static constexpr int kPageSetupRow = 0, kScreenFontRow = 1, kReportFontRow = 2, kDecimalsRow = 3,
                         kShowMixesRow = 4, kMruRow = 5, kHeaderFooterRow = 6, kFirstColorRow = 8,
                         kLastColorRow = 13, kContactRow = 15, kOrgNameRow = 16, kFarmNameRow = 17,
                         kUnitsRow = 19, kBasisRow = 20, kSessionsRow = 22, kFeedBanksRow = 23, kMixesRow = 24;
    static constexpr int kValueCol = 2;
    static constexpr std::array<int, 4> kGroupRows{7, 14, 18, 21};

    PrefForm();

    // ---- ChildWindow: a fixed dialog of its own; only "resize" is heard.
    std::string Key() const override { return kKey; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    bool IsFixedDialog() const override { return true; }
    Grid* MainGrid() override { return &vsgPref; }
    std::string Caption() const override { return Texts.Caption; }
    void PassCmd(const std::string& word) override;
    // The texts, then the grid built and filled.
    void Load() override;

    // ---- The buttons
    // OK: when something changed, the whole store saved and the colour, font, refresh and layout
    // broadcasts sent; the window closes.
    void OkClick();
    // Cancel: when something changed, the store read back and the five values of the opening put
    // back (after a Reset also the colour and font broadcasts); the window closes.
    void CancelClick();
    // Reset: the factory values, not saved; the colour, font and layout broadcasts; refilled.
    void ResetClick();

    // ---- Procedures
    void BuildPreferencesGrid();
    void FillPreferencesGrid();
    void WarnSameColors();
    void ResizePreferences();
    // The folder the user chose for "ssn", "fdb" or "mix"; the current one on a cancel or a failure.
    std::string ChooseFolder(const std::string& kind);

    bool IsGroupRow(int row) const;
    // Something was edited that OK saves.
    bool PrefsChanged() const { return changed_; }
    // The backup of the stored values, made at the first edit of a row Cancel puts back.
    const CPreferences* PrefsBackup() const { return backup_.get(); }

    // ---- Controls and state
    Grid& vsgPref = AddGrid();
    FormTexts Texts;
    PrefChoiceTexts PrefChoices;
    std::array<std::string, kFolderCount> FolderTitles, FolderLabels;
    std::array<std::string, kLabelCount> Labels, Hints;
    std::string StatusText;
    PrefLayout Placed;
    // Counts the layouts: the widget moves the window to its place only when a new one was made,
    // so a window the user moved stays where it is while its contents change.
    int Layouts = 0;
    // Without a widget (tests): what the widget would answer.
    PrefSurroundings Around;

private:
    void ConnectGrid();
    void BeforeEdit(int row, int col, bool& cancel);
    void RowColChange();
    void AfterEdit(int row, int col);
    void CellButtonClick(int row);
    void KeyUpEdit(int row, int col, int keyCode);
    // Column 2 of the row as the preferences hold it.
    void ShowValue(int row);
    void EnsureBackup();
    // The five values Cancel puts back, from the backup.
    void RestoreFromBackup();

    bool changed_ = false;
    bool resetDone_ = false;
    std::unique_ptr<CPreferences> backup_;
};
