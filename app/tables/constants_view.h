// The constants view of the tables window without the window: the six tabs of model constants
// built into the table grid from UserParameters and MilkEfficiencySets, which cells may be edited,
// the check of a typed value, storing an edited cell back into the globals, the switch between the
// two milk efficiency sets, and what OK keeps and Cancel puts back.
//
// Edits go into the globals cell by cell; nothing here writes the database except KeepConstantEdits
// (the window's OK), and only that runs the model.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/bounded_array.h"
#include "platform/grid.h"
#include "records/field_edits.h"
#include "records/records.h"
#include "store/dictionary_texts.h"
#include "tables/tables_view_part.h"

// The tblLabels form of the constants view's labels and hints, and how many rows the view reads.
inline constexpr int16_t kConstantsLabelsForm = 8;
inline constexpr int kConstantsLabelCount = 34;

// The picture beside the milk set's name in the "aaeff" heading (the main window's image list).
inline constexpr int16_t kMilkSetPicture = 29;

// The view's messages in the window's list: a typed text that is not a number, a number too large.
inline constexpr int kConstantsMsgNotANumber = 0;
inline constexpr int kConstantsMsgTooLarge = 1;

// "bactgrowth", "bactdigest", "bactcomp", "meteff", "aacomp" or "aaeff".
bool IsConstantsTab(const std::string& tabKey);

// The texts the view shows besides the values: the labels and hints of tblLabels form 8 (by GrdIndx,
// then ID), the amino-acid names (1 to 10) and the window's first two type texts, which name the
// milk efficiency sets (Type1 MilkZNRPT, Type2 MilkOvarel).
struct ConstantsTexts {
    TextList<LabelText> Labels;
    BoundedArray<std::string> AAShortNames;
    BoundedArray<std::string> AALongNames;
    std::string Type1;
    std::string Type2;
};

// Reads the labels and hints again, and the amino-acid names when the first short name is still
// empty. The type texts are the window's to fill.
void ReadConstantsTexts(ConstantsTexts& texts);

// Builds the grid for the tab (its Tag becomes the key): labels, hints in the cells' data, every
// value formatted ("0.00", the amino-acid tabs "0.0000"), the read-only cells painted and the
// current cell (1, 1). Labels that the list lacks read as "" (error 9 from a short list is not
// raised). Any other key leaves the grid set up but empty.
void FillConstantsGrid(Grid& grid, const std::string& tabKey, const ConstantsTexts& texts);

// Paints the tab's read-only cells: "meteff" the growth protein factor (5, 1); "aaeff" the gain
// efficiencies (column 2, which the model works out itself) and heading cells (0, 1) to (0, 3).
void ShadeConstantsReadOnlyCells(Grid& grid, const std::string& tabKey);

// The heading fonts of "aaeff": row 0 and column 0 bold, then the grid sized again. Other keys:
// nothing.
void ApplyConstantsHeadingFonts(Grid& grid, const std::string& tabKey);

// Whether an edit of the cell may begin, and the list its editor gets ("" a plain editor; the milk
// set cell of "aaeff" the two type texts).
struct ConstantsCellEdit {
    bool Allowed = false;
    std::string ComboList;
};
ConstantsCellEdit ConstantsCellEditRule(const Grid& grid, const std::string& tabKey, int row, int col,
                                        const ConstantsTexts& texts);

// The check of a typed text in cell (row, col). Refused: Message is the window's message to show
// (with the exclamation icon) and the edit stays open. Accepted (Message -1): Text is what the
// editor is to hold, the value shown with as many decimals as the cell showed before; heading row
// 0 is accepted as typed. A text that is not a finite number, or beyond a single's range, is refused.
struct TypedConstant {
    int Message = -1;
    std::string Text;
    bool Accepted() const { return Message < 0; }
};
TypedConstant ValidateConstantsEdit(const Grid& grid, int row, int col, const std::string& typed);
// A typed text as a finite single, the one reading of every number typed in the tables window:
// -1 when it is one (value holds it), else the window's message (not a number, too large).
int ReadTypedNumber(const std::string& typed, float& value);

// Stores cell (row, 1) of a one-column tab into its UserParameters field. Rows without a field (the
// growth protein factor among them), a cell that is not a number (emptied) and other tab keys store
// nothing.
void StoreBacterialConstant(const Grid& grid, const std::string& tabKey, int row);

// Stores cell (row, col) of an amino-acid tab (rows 1 to 10) into element row of its array; "aaeff"
// column 4 goes to LactationEffFactor and to the milk set in force. Other cells store nothing.
void StoreAminoAcidConstant(const Grid& grid, const std::string& tabKey, int row, int col);

// True for the milk set cell (0, 4) of "aaeff", whose editor's changes switch the set.
bool IsMilkSetCell(const std::string& tabKey, int row, int col);

// The milk set named by the editor's text (Type1: MilkZNRPT, anything else: MilkOvarel) comes into
// force: column 4 shows it, LactationEffFactor takes each value as shown (rounded to four decimals)
// and CurrentSession.MilkZNRPTSwitch becomes 6 or 7.
void SwitchMilkEfficiencySet(Grid& grid, const std::string& chosen, const ConstantsTexts& texts);

// What the view wrote, field by field: into UserParameters, the two milk sets and the session's milk
// set switch. Cancel (and "No" at the close question) puts back each field that still holds what
// the view wrote, so a value that another command wrote meanwhile (the calculation parameter from
// the main window's menu, the model's own figures) stays.
class ConstantEdits {
public:
    // Runs write, a write of the view, and notes what it changed; true when it changed anything.
    bool Write(const std::function<void()>& write);
    bool Empty() const;
    // Puts back what the view wrote; true when anything went back. The notes are let go.
    bool PutBack();
    void Clear();

private:
    FieldEdits<UserParameters> params_;
    FieldEdits<MilkEfficiencySets> milkSets_;
    FieldEdits<int16_t> milkSwitch_;
};

// The third button: the tab's group read again from the template session's rows. Nothing stored.
void LoadTemplateConstants(const std::string& tabKey);

// OK: the three constant groups stored under the session's sets, the session marked changed and the
// ration calculated once with them.
void KeepConstantEdits();

// After an accepted edit of cell (row, col): the value stored where the tab keeps it, the column
// sized to it.
void StoreConstantsEdit(Grid& grid, const std::string& tabKey, int row, int col);

// The constants view of the tables window: the tab's constants in the table grid, edited cell by
// cell into the globals; OK keeps them (stored, the ration calculated), Cancel puts back what the
// view wrote, the third button reads the tab's group from the template. Only a write that changed
// a value (or the milk set switch, or the third button) marks the view edited.
class ConstantsView : public TablesViewPart {
public:
    using TablesViewPart::TablesViewPart;

    int Icon() const override;
    void Open() override;
    void Refresh() override;
    // 0 OK, 1 Cancel (each hands the pane back to the results), 2 the template's values.
    void ButtonClick(int index) override;
    void SetEditCommands() const override;
    const MessageText* CloseQuestion() const override;
    void KeepEdits() override;
    void PutEditsBack() override;
    // The constants go into the session's file only.
    bool HoldsEditsFor(int16_t record, bool editing) const override;

    void BeforeEdit(int index, int row, int col, bool& cancel) override;
    void ChangeEdit(int index) override;
    void ValidateEdit(int index, int row, int col, bool& cancel) override;
    void AfterEdit(int index, int row, int col) override;
    void TableCellReached(int row, int col) override;
    void KeyDown(int keyCode) override;
    bool ChoosesRows() const override { return false; }
    void ShadeReadOnlyCells() override;
    void ApplyHeadingFonts() override;

private:
    ConstantsTexts texts_;
    ConstantEdits edits_;
    // Model runs counted when the view last started from what the records hold: a run since may
    // have used values that a Cancel then puts back.
    uint64_t runsAtStart_ = 0;
};
