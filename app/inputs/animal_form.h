// frmAnimal, as a Qt-free form: the right-pane window in which the nutritionist describes the
// group being fed. Four grids (type, description, milk, growth targets) show the Animal record in
// the session's units; every accepted cell edit is written into Animal at once, so a model run
// started elsewhere meanwhile already uses it. OK checks the record, stores it, recalculates the
// ration and hands the right pane back to the results; Cancel, and No to the close question, put
// back the record as it was when the window opened (or as a save's Yes last stored it),
// recalculating when the model ran meanwhile.
// The rules themselves are in inputs/animal_rules.h; the Qt window is inputs/qt/animal_window.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "inputs/animal_rules.h"
#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/keys.h"
#include "records/records.h"
#include "shell/child_window.h"
#include "shell/window_form.h"
#include "store/dictionary_texts.h"

// What the layout looks at (twips): a grid's border (its outer minus its inner width), the main
// window's client area, the ration window's width and the status bar's height.
struct AnimalSurroundings {
    int Border = 60;
    int ClientWidth = 0, ClientHeight = 0;
    int RationWidth = 0;
    int StatusBarHeight = 315;
    // The height of a frame's caption at the frame font: the grid inside starts below it.
    int CaptionHeight = 0;
};

// Where everything goes, as the layout placed it (twips). Frames and the legend are in the
// window, each grid in its frame.
struct AnimalPlacement {
    std::array<TwipsRect, 4> Frames;
    std::array<TwipsRect, 4> Grids;
    TwipsRect Legend;
    TwipsRect Ok, Cancel;
    TwipsRect Window;
};

// What the form asks of its Qt window beyond the kit's FormChanged (the placement, captions,
// legend, status text or enabled frames changed) and FormGone.
class AnimalView : public FormWidget {
public:
    virtual AnimalSurroundings Surroundings() const = 0;
};

class AnimalForm : public WindowForm<ChildWindow, AnimalView> {
public:
    static constexpr const char* kKey = winkey::kAnimal;
    // Label and help texts of the window (tblLabels, form index 1).
    static constexpr int kLabelCount = 38;
    static constexpr int kMessageCount = 9;

    AnimalForm();

    std::string Key() const override { return kKey; }
    std::string Caption() const override { return Texts.Caption; }
    // GetFormGrid's grid: the description.
    Grid* MainGrid() override { return &vsgAnimal[kDescriptionGrid]; }
    // The four grids, lowest index first.
    void DescribeForExport(ExportWindow& window) override;
    // "refresh", "resize" and "resetcolor"; every other word does nothing.
    void PassCmd(const std::string& word) override;
    // Reads its texts, keeps the record as it is for Cancel, builds the grids, takes the right
    // pane and lays itself out.
    void Load() override;
    // The close question when something was edited: Yes keeps the changes as OK does, but a
    // check that fails keeps the window open; No drops them as Cancel does; Cancel keeps the
    // window open (both refusals: Stay). From the close box, "reports" follows.
    UnloadAnswer QueryUnload(CloseReason reason) override;
    // Before the session's file is written (record 0): the close question over the edits pending,
    // an open cell edit committed first. Yes stores them as OK does (a check that fails answers
    // false, the window on its cell), No drops them, and the window stays, redrawn; false after
    // Cancel. Any other record, or nothing edited: true, asking nothing.
    bool SettleBeforeSave(int16_t record) override;
    void Unload() override;
    // The edit commands are off while the window is active.
    void Activated() override;

    // cmdAnimal(0) and cmdAnimal(1).
    void OkClick();
    void CancelClick();

    // vsgAnimal(0) to vsgAnimal(3): type, description, milk, growth targets.
    FormGrids<4> vsgAnimal = AddGrids<4>();
    // The window's texts: caption, buttons, tool tips, frames and the three type texts.
    FormTexts Texts;
    AnimalTypeTexts TypeTexts;
    // The common messages of form 0 first, then the window's own.
    ZeroBased<MessageText, kMessageCount> Messages;
    // The first panel of sbrAnimal: the help text of the current cell.
    std::string StatusText;
    // fraAnimal(2) and the milk grid are enabled for a lactating cow only.
    bool MilkFrameEnabled = true;
    // lblAnimal: title and message 7, shown while a stage is marked.
    std::string LegendText;
    bool LegendVisible = false;
    AnimalPlacement Placement;
    // The window shows (its help texts follow the current cell only then).
    bool Visible = false;

    // The window's state, as the tests read it.
    bool AnimalChanged() const { return animalChanged_; }
    float ShownWeightChange() const { return shownWeightChange_; }
    int32_t KeptLactationNumber() const { return keptLactationNumber_; }
    int32_t KeptDaysPregnant() const { return keptDaysPregnant_; }
    const KeptMilkValues& KeptMilk() const { return keptMilk_; }
    const std::string& WeightUnitText() const { return weightUnitText_; }
    int16_t MarkedStage() const { return markedStage_; }
    const std::string& FirstStageLabel() const { return firstStageLabel_; }
    int ArmedKey() const { return armedKey_; }

private:
    bool Imperial() const;
    const std::string& Label(int k) const;
    const std::string& Help(int k) const;
    void TakeWeightUnitText();
    void ReadTexts();
    void HookGrid(int index);

    void BuildAnimalGrids();
    void BuildTypeGrid();
    void BuildDescriptionGrid();
    void BuildMilkGrid();
    void BuildTargetGrid();
    // The description and milk grids: a label and its help on every row from that label on, and
    // the set-up's end (labels bold, values right-aligned in the window's cell font below a line,
    // fitted, the first value current).
    void LabelRows(Grid& grid, int firstLabel) const;
    static void FinishLabelledGrid(Grid& grid);

    void ShowAnimalTypeRow();
    void ShowDefaultWeightChange();
    void EnableWeightChangeEntry();
    void ShowAnimalDescription();
    void ShowDescriptionRow(int row);
    void ClearLactationNumber();
    void EnableLactationNumber();
    void ShowMilkGrid();
    void ClearMilkInputs();
    void ShowMilkInputs();
    void ShowMilkTexts();
    void SetMilkGridEnabled(bool enabled);
    float ShowTargetTable();
    void PaintTargetGrid();
    void StoreDefaultGain();
    void ApplyAnimalTypeStates();
    void ResetAnimalColours();
    void ShowAnimalCellHelp(int index);
    void ResizeAnimalForm();
    void AutoSizeTypeGrid();
    bool DefaultGainTicked() const;

    bool IsTypeText(const std::string& text) const;
    void ApplyTypeChange(const std::string& chosen);
    void BeforeEdit(int index, int col);
    void ChangeEdit(int index);
    void ValidateEdit(int index, int row, int col, bool& cancel);
    void AfterEdit(int index, int row, int col);
    void AfterTypeEdit(int col, double value);
    void AfterDescriptionEdit(int row, double value);
    void AfterMilkEdit(int row, int col, double value);
    void KeyDown(int index, int& keyCode);
    void MouseDown(int index, int button, float x, float y);

    void FocusCell(int index, int row, int col);
    void ShowMessage(int message, int style);
    // Commits an open edit of any grid; false when its value was refused.
    bool EndOwnEdit();
    // OK's checks, store and model run; false when a check or the store failed.
    bool ConfirmAndStore();
    // Cancel's taking back.
    void DropChanges();
    void CommitOpenEdits();
    // The close question when something was edited: Yes stores, No drops; false after Cancel, or
    // after a Yes whose check or store failed.
    bool AskAboutChanges();
    void Changed();

    bool animalChanged_ = false;
    float shownWeightChange_ = 0;
    int32_t keptLactationNumber_ = 0;
    int32_t keptDaysPregnant_ = 0;
    KeptMilkValues keptMilk_;
    std::string weightUnitText_;
    int16_t markedStage_ = 0;
    std::string firstStageLabel_;
    int armedKey_ = 0;

    std::array<std::string, kLabelCount> labels_;
    std::array<std::string, kLabelCount> helps_;
    // The record as it was when the window opened or was last stored from it, with Management's
    // ionophore, which choosing a lactating cow turns off, and the model runs until then.
    Animal opened_{};
    int32_t openedIonophore_ = 0;
    uint64_t runsAtOpen_ = 0;
};

// Shows the animal window (loading it when needed): what the dispatcher runs for "animal".
ChildWindow& ShowAnimalWindow();
