// A value typed in the farm, environment or management view, or in the animal window, and not yet
// confirmed there: a save of the session asks that window's own question before anything is
// written, and the file then holds what memory holds.
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "documents/model_input_sections.h"
#include "exit_test_support.h"

namespace feedstest {
namespace {

// One edit of an input window: the view command that opens it, the cell typed into and the field of
// the session's records it goes into, as text.
struct InputWindowEdit {
    const char* name;
    const char* command;
    int row;
    const char* typed;
    std::string (*field)(const ModelInputs& inputs);
};

void PrintTo(const InputWindowEdit& edit, std::ostream* os) {
    *os << edit.name;
}

std::string SettleNumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

const InputWindowEdit kSettleWindowEdits[] = {
    {"Farm", cmdkey::kFarm, 5, "Fans over the stalls", [](const ModelInputs& i) { return i.FarmInfo.Notes; }},
    {"Environment", cmdkey::kEnv, 5, "7.25",
     [](const ModelInputs& i) { return SettleNumberText(i.Environment.HoursInSunlight); }},
    {"Management", cmdkey::kMgmt, 3, "17",
     [](const ModelInputs& i) { return SettleNumberText(i.Management.TimeStanding); }},
    {"Animal", cmdkey::kAnimal, 7, "163",
     [](const ModelInputs& i) { return SettleNumberText(i.Animal.DaysPregnant); }},
};

class SettleInputWindowTest : public ExitTest {
protected:
    // The window of the edit, opened as the view menu opens it.
    void OpenWindow(const InputWindowEdit& edit) {
        edit_ = &edit;
        DoCommand(edit.command, -1);
        window_ = g::Forms.Find(IsAnimal() ? winkey::kAnimal : winkey::kMisc);
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(g::frmMain.ChildOnRight, window_->Key());
    }
    bool IsAnimal() const { return std::string(edit_->command) == cmdkey::kAnimal; }
    AnimalForm& AnimalWindow() { return dynamic_cast<AnimalForm&>(*window_); }
    MiscForm& FarmWindow() { return dynamic_cast<MiscForm&>(*window_); }
    // The edited cell's grid: the animal's description, or the farm window's only grid.
    Grid& EditedGrid() {
        return IsAnimal() ? AnimalWindow().vsgAnimal[kDescriptionGrid] : FarmWindow().vsgMisc;
    }
    std::string Shown() { return EditedGrid().TextMatrix(edit_->row, 1); }
    bool Pending() { return IsAnimal() ? AnimalWindow().AnimalChanged() : FarmWindow().HasChanges(); }
    std::string WindowQuestion() {
        return IsAnimal() ? AnimalWindow().Messages(kMsgSaveQuestion).Msg : FarmWindow().Messages(2).Msg;
    }
    // The value typed into the cell; the editor left open, or closed as Enter closes it.
    void TypeValue(bool leaveEditorOpen) {
        Grid& grid = EditedGrid();
        ASSERT_TRUE(grid.EditCell(edit_->row, 1));
        grid.UserEditText(edit_->typed);
        if (!leaveEditorOpen) {
            ASSERT_TRUE(grid.CommitEdit());
        }
        ASSERT_TRUE(Pending());
    }
    void CancelWindow() {
        if (IsAnimal())
            AnimalWindow().CancelClick();
        else
            FarmWindow().CancelClick();
    }
    std::string InMemory() const { return edit_->field(CurrentModelInputs()); }
    std::string InFile(const std::string& path) const {
        ModelInputs read = CurrentModelInputs();
        EXPECT_EQ(ReadModelInputsFile(path, read), 1) << path;
        return edit_->field(read);
    }

    const InputWindowEdit* edit_ = nullptr;
    ChildWindow* window_ = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// File > Save Session As of a session without a file, or File > Save of one with its file, while
// the window holds a typed value: Yes keeps it, No puts it back, Cancel writes nothing.

using SettleSaveCase = std::tuple<InputWindowEdit, const char*, int>;

class ASaveWhileAnInputWindowWaits : public SettleInputWindowTest,
                                     public ::testing::WithParamInterface<SettleSaveCase> {};

TEST_P(ASaveWhileAnInputWindowWaits, AsksTheWindowsQuestionFirstAndTheFileHoldsWhatMemoryHolds) {
    const auto& [edit, key, answer] = GetParam();
    const bool saveAs = std::string(key) == cmdkey::kSaveSessionAs;
    const std::string file = File("Herd.ssn");
    if (!saveAs) SaveSession("Herd.ssn");
    const std::vector<std::string> fileBefore = saveAs ? std::vector<std::string>{} : LinesOf(file);
    OpenWindow(edit);
    const std::string before = InMemory(), shownBefore = Shown();
    TypeValue(false);
    const std::string edited = InMemory(), shownEdited = Shown();
    ASSERT_NE(edited, before) << "the typed value differs from the record's";
    ui.Log.clear();

    ui.AnswerMsgBox(answer);
    if (saveAs && answer != ui::AnswerCancel) ui.AnswerText(file);
    DoCommand(key, -1);

    EXPECT_EQ(TakePrompts(), std::vector<std::string>{WindowQuestion()})
        << "the window asks, before any file";
    ASSERT_EQ(g::Forms.Find(window_->Key()), window_) << "the window stays";
    if (answer == ui::AnswerCancel) {
        if (saveAs)
            EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written";
        else
            EXPECT_EQ(LinesOf(file), fileBefore) << "the old file unchanged";
        EXPECT_TRUE(Pending()) << "the edit still pending";
        EXPECT_EQ(InMemory(), edited);
        EXPECT_EQ(Shown(), shownEdited);
        return;
    }
    const bool kept = answer == ui::AnswerYes;
    EXPECT_FALSE(Pending()) << "nothing pending after the answer";
    EXPECT_EQ(InMemory(), kept ? edited : before) << "memory";
    EXPECT_EQ(InFile(file), kept ? edited : before) << "the file";
    EXPECT_EQ(Shown(), kept ? shownEdited : shownBefore) << "the window shows the record as it now is";
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
    // The window's Cancel now has nothing to put back: what the file took stays.
    CancelWindow();
    EXPECT_EQ(InMemory(), kept ? edited : before) << "after the window's Cancel";
}

INSTANTIATE_TEST_SUITE_P(Cases, ASaveWhileAnInputWindowWaits,
                         ::testing::Combine(::testing::ValuesIn(kSettleWindowEdits),
                                            ::testing::Values(cmdkey::kSaveSessionAs, cmdkey::kSaveSession),
                                            ::testing::Values(ui::AnswerYes, ui::AnswerNo, ui::AnswerCancel)),
                         [](const auto& info) {
                             const std::string key = std::get<1>(info.param);
                             const int answer = std::get<2>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (key == cmdkey::kSaveSession ? "Save" : "SaveAs") +
                                    (answer == ui::AnswerYes  ? "Yes"
                                     : answer == ui::AnswerNo ? "No"
                                                              : "Cancel");
                         });

// Yes at the animal window's question with a check that fails on the record (a lactating cow with no
// milk): its message, the window on the offending cell, the edit pending, and no file written.
TEST_F(SettleInputWindowTest, AnAnimalThatFailsItsCheckStopsTheSave) {
    g::Animal.AnimalType = 2;
    g::Animal.DefaultLWC.Value = -1;
    g::Animal.LactationNumber = 2;
    g::Animal.MilkProduction = 0;
    SaveSession("Herd.ssn");
    const std::vector<std::string> fileBefore = LinesOf(File("Herd.ssn"));
    OpenWindow(kSettleWindowEdits[3]);  // the animal window
    ASSERT_TRUE(IsAnimal());
    TypeValue(false);
    const std::string edited = InMemory();
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);  // the window's question
    ui.AnswerMsgBox(ui::AnswerOK);   // the check's message
    DoCommand(cmdkey::kSaveSession, -1);

    const std::vector<std::string> prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0], WindowQuestion());
    EXPECT_EQ(prompts[1], AnimalWindow().Messages(kMsgNoMilk).Msg);
    EXPECT_EQ(LinesOf(File("Herd.ssn")), fileBefore) << "nothing written";
    ASSERT_EQ(g::Forms.Find(winkey::kAnimal), window_);
    Grid& milk = AnimalWindow().vsgAnimal[kMilkGrid];
    EXPECT_EQ(AnimalWindow().ActiveControlGrid(), &milk) << "the window on the cell at fault";
    EXPECT_EQ(milk.Row(), 0);
    EXPECT_EQ(milk.Col(), 1);
    EXPECT_TRUE(Pending());
    EXPECT_EQ(InMemory(), edited);
}

// ---------------------------------------------------------------------------------------------------
// The management view turns the ionophore off for a cow in milk as it fills its grid: a change of
// the window's own, which its OK stores. A save asks about it as about a typed value, and so does
// the window's close; after every answer, and after the window's Cancel, memory and the session's
// file agree, and the exit asks about the session exactly when they would not.

enum class IonophoreStep { Save, Close };

struct IonophoreCase {
    const char* name;
    IonophoreStep step;
    int answer;  // to the window's question
};

class TheIonophoreTurnedOff : public SettleInputWindowTest,
                              public ::testing::WithParamInterface<IonophoreCase> {
protected:
    // The ionophore as the file's line has it: a reading of the file would turn it off for a cow
    // in milk.
    int32_t IonophoreInFile() const {
        const std::vector<std::string> lines = LinesOf(File("Herd.ssn"));
        for (size_t i = LineOf(lines, "[Management]"); i < lines.size(); ++i) {
            if (lines[i].rfind("Ionophore = ", 0) != 0) continue;
            return ReadDocYes(lines[i].substr(12)) ? 1 : 0;
        }
        ADD_FAILURE() << "no ionophore line";
        return -1;
    }
};

TEST_P(TheIonophoreTurnedOff, IsAskedAboutAndMemoryAndTheFileAgree) {
    const IonophoreCase& c = GetParam();
    g::Animal.AnimalType = 2;
    g::Animal.LactationNumber = 2;
    g::Animal.MilkProduction = 30;
    g::Management.Ionophore = 1;
    SaveSession("Herd.ssn");
    ASSERT_EQ(IonophoreInFile(), 1);
    const std::vector<std::string> fileBefore = LinesOf(File("Herd.ssn"));

    DoCommand(cmdkey::kMgmt, -1);
    auto* window = g::Forms.Find<MiscForm>(winkey::kMisc);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(g::Management.Ionophore, 0) << "off as the grid is filled";
    EXPECT_FALSE(window->HasChanges());
    const std::string question = window->Messages(2).Msg;
    ui.Log.clear();

    ui.AnswerMsgBox(c.answer);
    if (c.step == IonophoreStep::Save)
        DoCommand(cmdkey::kSaveSession, -1);
    else
        DoCommand(cmdkey::kReports, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{question});

    const bool kept = c.answer == ui::AnswerYes;
    const int32_t expected = kept ? 0 : 1;
    if (c.answer == ui::AnswerCancel) {
        ASSERT_EQ(g::Forms.Find<MiscForm>(winkey::kMisc), window) << "the window stays";
        EXPECT_EQ(LinesOf(File("Herd.ssn")), fileBefore) << "nothing written";
        EXPECT_EQ(g::Management.Ionophore, 0) << "still pending";
        // The window's Cancel gives the ionophore back: memory as the file has it.
        window->CancelClick();
    } else if (c.step == IonophoreStep::Save) {
        ASSERT_EQ(g::Forms.Find<MiscForm>(winkey::kMisc), window) << "the window stays";
        EXPECT_EQ(g::Management.Ionophore, expected);
        EXPECT_EQ(IonophoreInFile(), expected) << "the file holds what memory holds";
        EXPECT_EQ(window->vsgMisc.CellChecked(0, 1), kept ? CheckUnchecked : CheckChecked)
            << "the window shows what memory holds";
        EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
        // The window's Cancel then has nothing to give back.
        window->CancelClick();
    } else {
        EXPECT_EQ(g::Forms.Find(winkey::kMisc), nullptr);
        EXPECT_EQ(g::Management.Ionophore, expected);
    }
    EXPECT_EQ(g::Forms.Find(winkey::kMisc), nullptr);
    const int32_t held = c.answer == ui::AnswerCancel ? 1 : expected;
    EXPECT_EQ(g::Management.Ionophore, held);

    // The exit asks about the session exactly when the file would not hold what memory holds; Yes
    // writes it.
    const bool differs = held != IonophoreInFile();
    ui.AnswerMsgBox(ui::AnswerYes);
    if (differs) {
        ui.AnswerMsgBox(ui::AnswerYes);
        ui.AnswerText(File("Herd.ssn"));
    }
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    std::vector<std::string> asked{ExitQuestion()};
    if (differs) asked.push_back(SessionQuestion());
    EXPECT_EQ(TakePrompts(), asked);
    EXPECT_EQ(IonophoreInFile(), held);
}

const IonophoreCase kIonophoreCases[] = {
    {"SaveYes", IonophoreStep::Save, ui::AnswerYes},
    {"SaveNo", IonophoreStep::Save, ui::AnswerNo},
    {"SaveCancelThenTheWindowsCancel", IonophoreStep::Save, ui::AnswerCancel},
    {"CloseYes", IonophoreStep::Close, ui::AnswerYes},
    {"CloseNo", IonophoreStep::Close, ui::AnswerNo},
};

INSTANTIATE_TEST_SUITE_P(Cases, TheIonophoreTurnedOff, ::testing::ValuesIn(kIonophoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The same windows, one case each.

class AnInputWindowAtASave : public SettleInputWindowTest,
                             public ::testing::WithParamInterface<InputWindowEdit> {};

// A value typed without OK, File > Save Session As "Herd", File > Exit with Yes, and No at the
// window's question: the question comes with the save, the exit asks nothing more, and the file and
// memory agree.
TEST_P(AnInputWindowAtASave, NoAtTheWindowBeforeTheExitLeavesFileAndMemoryAgreeing) {
    OpenWindow(GetParam());
    const std::string before = InMemory();
    TypeValue(false);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerNo);  // the window's question
    ui.AnswerText(File("Herd.ssn"));
    DoCommand(cmdkey::kSaveSessionAs, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{WindowQuestion()});

    ui.AnswerMsgBox(ui::AnswerYes);  // exit
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{ExitQuestion()}) << "nothing left to ask";
    EXPECT_EQ(InMemory(), before);
    EXPECT_EQ(InFile(File("Herd.ssn")), before) << "the file holds what memory holds";
}

// A value still in the cell's editor when the save comes is taken as typed before the question.
TEST_P(AnInputWindowAtASave, AValueStillInItsEditorIsTakenBeforeTheQuestion) {
    OpenWindow(GetParam());
    SaveSession("Herd.ssn");
    const std::string before = InMemory();
    TypeValue(true);
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    DoCommand(cmdkey::kSaveSession, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{WindowQuestion()});
    EXPECT_FALSE(EditedGrid().IsEditing());
    EXPECT_FALSE(Pending());
    EXPECT_NE(InMemory(), before) << "the typed value taken";
    EXPECT_NE(Shown().find(GetParam().typed), std::string::npos) << Shown();
    EXPECT_EQ(InFile(File("Herd.ssn")), InMemory());
}

INSTANTIATE_TEST_SUITE_P(Cases, AnInputWindowAtASave, ::testing::ValuesIn(kSettleWindowEdits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
