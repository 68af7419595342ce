// frmOptions, as a Qt-free form: the modal rounding dialog over the tables window's batch-mix and
// feeding sheets, shown through WindowRegistry::ShowModal. It opens on the code of the first
// selected row (PassOption, set up before its Load) and its OK hands the chosen code to the tables
// window (PassDecimals), which rounds the selected rows and rebuilds the sheet before the dialog
// goes, and answers OK. The Qt widget is tables/qt/options_dialog.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/keys.h"
#include "shell/child_window.h"
#include "shell/window_form.h"
#include "store/dictionary_texts.h"

// Where the dialog's pieces go (twips), as it was designed: the frame of the two choices, the
// choices, the list of units beside "to nearest", OK and Cancel.
struct OptionsLayout {
    TwipsRect Window{0, 0, 4500, 1500};
    TwipsRect Frame{120, 60, 3015, 1320};
    TwipsRect SameAsRation{240, 300, 2775, 300};
    TwipsRect ToNearest{240, 840, 1260, 300};
    TwipsRect Units{1560, 810, 1335, 345};
    TwipsRect Ok{3255, 540, 1125, 375};
    TwipsRect Cancel{3255, 1005, 1125, 375};
};

class OptionsForm : public WindowForm<ChildWindow, FormWidget> {
public:
    static constexpr const char* kKey = winkey::kOptions;
    // The dialog's row of tblForms.
    static constexpr int16_t kFormIndex = 16;

    // ChildWindow: a fixed dialog of its own; command words are ignored.
    std::string Key() const override { return kKey; }
    WindowPane Pane() const override { return WindowPane::Floating; }
    bool IsFixedDialog() const override { return true; }
    std::string Caption() const override { return Texts.Caption; }
    // Reads the texts, fills the unit list and shows the state of PassOption.
    void Load() override;

    // The code shown at load; set before the dialog is shown (ShowModal's set-up).
    void SetPassOption(int16_t code) { passOption_ = code; }
    int16_t PassOption() const { return passOption_; }

    // optOptions(0) "to same decimals as Ration", optOptions(1) "to nearest" with the unit of the
    // list, the list's choice (-1 none).
    void ChooseOption(int option) { Option = option == 0 ? 0 : 1; }
    void ChooseUnit(int index) { ListIndex = index; }
    // The code OK hands on: 100 for option 0, else the listed unit's code (0 with none chosen).
    int16_t ChosenCode() const;
    // OK: the tables window's PassDecimals with the chosen code, then the dialog closes answering OK.
    void OkClick();
    // Cancel: the dialog closes; nothing is passed.
    void CancelClick();

    FormTexts Texts;
    std::vector<std::string> Units;
    int Option = 0;
    int ListIndex = 0;
    OptionsLayout Placed;

private:
    int16_t passOption_ = 0;
};
