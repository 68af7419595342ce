// The tables window's edits at a save, with the real forms, dispatcher, check-lists, writers and
// store: a constant typed in the constants view, or a value typed in the feed tables, without OK,
// is never written unconfirmed. The save asks the window's own close question first: Yes keeps the
// edit and the file gets it, No puts it back and the file gets the value from before, Cancel writes
// nothing and leaves the edit pending. The window stays on its view, redrawn.
#include <cstring>
#include <string>
#include <vector>

#include "exit_test_support.h"
#include "model/model_runs.h"

namespace feedstest {
namespace {

// What the tables window holds an edit of, and the save that would write it.
enum class TablesEdit { Constant, RationFeed, SessionMix, LibraryFeedbank };
enum class TablesSave { SessionSaveAs, SessionSaveToItsFile, FeedbankSave };

class SaveSettlesTablesTest : public ExitTest {
protected:
    // The right pane shows the constants view.
    TablesForm& ShowConstants() {
        DoCommand(cmdkey::kConstants, -1);
        TablesForm* tables = g::Forms.Find<TablesForm>(winkey::kTables);
        EXPECT_NE(tables, nullptr);
        EXPECT_EQ(tables->PassViewKey(), "constants");
        return *tables;
    }
    // The value of a constant as the session's file holds it ("Key = value").
    float ConstantInFile(const std::string& path, const std::string& key) {
        for (const std::string& line : LinesOf(path))
            if (line.rfind(key + " = ", 0) == 0) return std::stof(line.substr(key.size() + 3));
        ADD_FAILURE() << "no line " << key;
        return -1;
    }
    std::string TablesQuestion(const TablesForm& tables, bool constants) {
        // The constants view's save question, and the feed tables' (the feed window's list).
        return tables.Messages(constants ? 2 : 16).Msg;
    }
};

// ---------------------------------------------------------------------------------------------------
// A session save, or File > Save As > Feedbank, while the tables window holds an edit it would take

struct TablesSaveCase {
    const char* name;
    TablesEdit edit;
    TablesSave save;
    int answer;  // to the tables window's question
    // The edited feed has a same-named feed elsewhere (the mix's come from the ration): keeping the
    // edit asks whether they all take its values, answered Yes.
    bool sameNamed = false;
};

void PrintTo(const TablesSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ASaveWithTablesEdits : public SaveSettlesTablesTest,
                             public ::testing::WithParamInterface<TablesSaveCase> {};

TEST_P(ASaveWithTablesEdits, AsksTheTablesQuestionAndTheFileAndMemoryAgree) {
    const TablesSaveCase& c = GetParam();
    const bool toItsFile = c.save == TablesSave::SessionSaveToItsFile;
    if (toItsFile) SaveSession("Herd.ssn");
    const std::string path = File(c.save == TablesSave::FeedbankSave ? "Grains.fdb" : "Herd.ssn");

    // The value edited, where it lives, and where the file keeps it.
    int16_t set = 0;
    if (c.edit == TablesEdit::SessionMix) {
        set = NewMix("MixZ");
        DropTwoRationFeeds(set);
    } else if (c.edit == TablesEdit::LibraryFeedbank) {
        set = OpenGrains();
    }
    const bool constants = c.edit == TablesEdit::Constant;
    TablesForm& tables = constants ? ShowConstants() : ShowFeedTablesOn(set);
    Grid& table = tables.vsgTab[1];
    const int row = 1, col = constants ? 1 : CpColumnOf(table);
    float& held = constants ? g::UserParameters.FCBacteriaMaintRate
                            : (set == 0 ? g::RationBank : g::Feedbanks(set)).Values(1).CP;
    const auto inFile = [&] {
        switch (c.edit) {
            case TablesEdit::Constant:
                return ConstantInFile(path, "FCBacteriaMaintRate");
            case TablesEdit::RationFeed:
                return SavedFeeds(path, "[Ration]", "RA").Values(1).CP;
            case TablesEdit::SessionMix:
                return MixCpInFile(path, "MixZ");
            case TablesEdit::LibraryFeedbank:
                return SavedFeeds(path, "", "FB").Values(1).CP;
        }
        return -1.0f;
    };
    const float before = held;
    const std::string text = constants ? "0.07" : FormatNumber(before + 2, "0.0");
    const float typed = std::stof(text);
    ASSERT_NE(typed, before);
    ASSERT_TRUE(Type(table, row, col, text));
    ASSERT_FLOAT_EQ(held, typed);
    ASSERT_TRUE(tables.ViewEdited());
    ui.Log.clear();

    ui.AnswerMsgBox(c.answer);
    std::vector<std::string> asked = {TablesQuestion(tables, constants)};
    if (c.sameNamed && c.answer == ui::AnswerYes) {
        ui.AnswerMsgBox(ui::AnswerYes);
        asked.push_back(SameNamedOffer("mix MixZ"));
    }
    if (c.answer != ui::AnswerCancel && !toItsFile) ui.AnswerText(path);
    switch (c.save) {
        case TablesSave::SessionSaveAs:
            g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSaveAs", 0));
            break;
        case TablesSave::SessionSaveToItsFile:
            g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuSave", 0));
            break;
        case TablesSave::FeedbankSave:
            g::frmMain.MenuClick(SaveFeedbankItem(set));
            break;
    }

    EXPECT_EQ(TakePrompts(), asked);
    EXPECT_EQ(g::Forms.Find<TablesForm>(winkey::kTables), &tables) << "the window stays";
    EXPECT_EQ(tables.PassViewKey(), constants ? "constants" : "dict");
    if (c.answer == ui::AnswerCancel) {
        // Nothing written: no file, or the session's file as it was before the edit.
        if (toItsFile)
            EXPECT_FLOAT_EQ(inFile(), before);
        else
            EXPECT_FALSE(g::FileSystem.FileExists(path)) << "Cancel writes nothing";
        EXPECT_FLOAT_EQ(held, typed) << "the edit is still there";
        EXPECT_TRUE(tables.ViewEdited()) << "and still pending";
        return;
    }
    const float expected = c.answer == ui::AnswerYes ? typed : before;
    ASSERT_TRUE(g::FileSystem.FileExists(path));
    EXPECT_FLOAT_EQ(inFile(), expected);
    EXPECT_FLOAT_EQ(held, expected) << "memory and file agree";
    EXPECT_FALSE(tables.ViewEdited()) << "nothing pending";
    EXPECT_NEAR(std::stof(table.TextMatrix(row, col)), expected, 0.01f) << "the view shows what is held";
}

const TablesSaveCase kTablesSaveCases[] = {
    {"ConstantSaveAsYes", TablesEdit::Constant, TablesSave::SessionSaveAs, ui::AnswerYes},
    {"ConstantSaveAsNo", TablesEdit::Constant, TablesSave::SessionSaveAs, ui::AnswerNo},
    {"ConstantSaveAsCancel", TablesEdit::Constant, TablesSave::SessionSaveAs, ui::AnswerCancel},
    {"ConstantSaveToItsFileYes", TablesEdit::Constant, TablesSave::SessionSaveToItsFile, ui::AnswerYes},
    {"ConstantSaveToItsFileNo", TablesEdit::Constant, TablesSave::SessionSaveToItsFile, ui::AnswerNo},
    {"ConstantSaveToItsFileCancel", TablesEdit::Constant, TablesSave::SessionSaveToItsFile, ui::AnswerCancel},
    {"RationFeedSaveAsYes", TablesEdit::RationFeed, TablesSave::SessionSaveAs, ui::AnswerYes},
    {"RationFeedSaveAsNo", TablesEdit::RationFeed, TablesSave::SessionSaveAs, ui::AnswerNo},
    {"RationFeedSaveToItsFileCancel", TablesEdit::RationFeed, TablesSave::SessionSaveToItsFile,
     ui::AnswerCancel},
    {"SessionMixSaveAsYes", TablesEdit::SessionMix, TablesSave::SessionSaveAs, ui::AnswerYes, true},
    {"SessionMixSaveAsNo", TablesEdit::SessionMix, TablesSave::SessionSaveAs, ui::AnswerNo, true},
    {"LibraryFeedbankSaveYes", TablesEdit::LibraryFeedbank, TablesSave::FeedbankSave, ui::AnswerYes},
    {"LibraryFeedbankSaveNo", TablesEdit::LibraryFeedbank, TablesSave::FeedbankSave, ui::AnswerNo},
    {"LibraryFeedbankSaveCancel", TablesEdit::LibraryFeedbank, TablesSave::FeedbankSave, ui::AnswerCancel},
};

INSTANTIATE_TEST_SUITE_P(Cases, ASaveWithTablesEdits, ::testing::ValuesIn(kTablesSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// CP typed in the feed tables on a feedbank opened from its file, without OK; File > Save As >
// Feedbank asks the feed tables' question, No puts the CP back and the file gets the old one; the
// exit then has nothing of the feed tables' to ask about, and the file keeps the old CP.
TEST_F(SaveSettlesTablesTest, FeedbankSavedAfterNoKeepsTheOldCpThroughTheExit) {
    const int16_t k = OpenGrains();
    const float before = g::Feedbanks(k).Values(1).CP;
    TablesForm& tables = ShowFeedTablesOn(k);
    ASSERT_TRUE(Type(tables.vsgTab[1], 1, CpColumnOf(tables.vsgTab[1]), "44"));
    ASSERT_FLOAT_EQ(g::Feedbanks(k).Values(1).CP, 44);
    const std::string question = TablesQuestion(tables, false);

    ui.AnswerMsgBox(ui::AnswerNo);
    ui.AnswerText(File("Grains.fdb"));
    g::frmMain.MenuClick(SaveFeedbankItem(k));
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{question});
    ASSERT_TRUE(g::FileSystem.FileExists(File("Grains.fdb")));
    EXPECT_FLOAT_EQ(SavedFeeds(File("Grains.fdb"), "", "FB").Values(1).CP, before);

    ui.AnswerMsgBox(ui::AnswerYes);  // exit
    ui.AnswerMsgBox(ui::AnswerNo);   // the session's
    EXPECT_EQ(Exit(), UnloadAnswer::Close);
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{ExitQuestion(), SessionQuestion()}));
    EXPECT_FLOAT_EQ(SavedFeeds(File("Grains.fdb"), "", "FB").Values(1).CP, before);
}

// ---------------------------------------------------------------------------------------------------
// Action > Change Calculation Parameter while the constants view holds a constant: the view's
// Cancel, No at its question when the right pane goes to the results, or No at a save's question
// puts back the constant and nothing else. The calculation parameter stays, the file a save writes
// holds the constant from before, and the results are those of the values now in force.

enum class ConstantsLeft { Cancel, CloseNo, SaveNo };

struct ConstantsPutBackCase {
    const char* name;
    ConstantsLeft how;
};

class TheConstantsPutBack : public SaveSettlesTablesTest,
                            public ::testing::WithParamInterface<ConstantsPutBackCase> {};

TEST_P(TheConstantsPutBack, OnlyTheConstantItWroteAndTheCalculationParameterStays) {
    const ConstantsLeft how = GetParam().how;
    SaveSession("Herd.ssn");
    const float before = g::UserParameters.FCBacteriaMaintRate;
    const float parameter = g::UserParameters.CalcParameter;
    ASSERT_NE(parameter, 2.5f);
    TablesForm& tables = ShowConstants();
    ASSERT_TRUE(Type(tables.vsgTab[1], 1, 1, "0.07"));
    ASSERT_FLOAT_EQ(g::UserParameters.FCBacteriaMaintRate, 0.07f);
    const std::string question = TablesQuestion(tables, true);

    ui.AnswerText("2.5");
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuActionParm", 0));
    ASSERT_FLOAT_EQ(g::UserParameters.CalcParameter, 2.5f);
    ASSERT_EQ(g::Forms.Find<TablesForm>(winkey::kTables), &tables) << "the view stays open";
    const DietResult withTheConstant = g::DietResult;
    ui.Log.clear();

    switch (how) {
        case ConstantsLeft::Cancel:
            tables.ButtonClick(1);
            EXPECT_EQ(TakePrompts(), std::vector<std::string>{});
            SaveSession("Herd.ssn");
            break;
        case ConstantsLeft::CloseNo:
            ui.AnswerMsgBox(ui::AnswerNo);
            DoCommand(cmdkey::kReports, -1);
            EXPECT_EQ(TakePrompts(), std::vector<std::string>{question});
            SaveSession("Herd.ssn");
            break;
        case ConstantsLeft::SaveNo:
            ui.AnswerMsgBox(ui::AnswerNo);
            DoCommand(cmdkey::kSaveSession, -1);
            EXPECT_EQ(TakePrompts(), std::vector<std::string>{question});
            EXPECT_EQ(g::Forms.Find<TablesForm>(winkey::kTables), &tables);
            EXPECT_FALSE(tables.ViewEdited());
            break;
    }

    EXPECT_FLOAT_EQ(g::UserParameters.FCBacteriaMaintRate, before);
    EXPECT_FLOAT_EQ(g::UserParameters.CalcParameter, 2.5f) << "the menu's parameter stays";
    EXPECT_FLOAT_EQ(ConstantInFile(File("Herd.ssn"), "FCBacteriaMaintRate"), before);
    // The results were worked out with the constant that went back: they are worked out again.
    const DietResult held = g::DietResult;
    EXPECT_NE(std::memcmp(&held, &withTheConstant, sizeof held), 0);
    ASSERT_TRUE(DoCalc(g::RationBank));
    EXPECT_EQ(std::memcmp(&held, &g::DietResult, sizeof held), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TheConstantsPutBack,
                         ::testing::Values(ConstantsPutBackCase{"Cancel", ConstantsLeft::Cancel},
                                           ConstantsPutBackCase{"NoWhenTheResultsTakeThePane",
                                                                ConstantsLeft::CloseNo},
                                           ConstantsPutBackCase{"NoAtASave", ConstantsLeft::SaveNo}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value the check refuses is no edit of the constants view: neither a save nor the close asks
// about it, and the session stays unchanged. The milk set switch, which stores at once, is one.
TEST_F(SaveSettlesTablesTest, ARefusedConstantIsNoEditButTheMilkSetSwitchIs) {
    SaveSession("Herd.ssn");
    TablesForm& tables = ShowConstants();
    Grid& table = tables.vsgTab[1];
    const std::string refusal = tables.Messages(0).Msg;
    ui.AnswerMsgBox(ui::AnswerOK);
    Type(table, 1, 1, "abc");
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{refusal});
    EXPECT_FALSE(tables.ViewEdited());

    // The editor still holds the text: the save takes it first, refused again, and stops there,
    // the editor open with the text; so does the change of view. Given up (Esc), the view closes
    // with no question.
    for (const char* command : {cmdkey::kSaveSession, cmdkey::kReports}) {
        SCOPED_TRACE(command);
        ui.AnswerMsgBox(ui::AnswerOK);
        DoCommand(command, -1);
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{refusal});
        EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);
        ASSERT_TRUE(table.IsEditing());
        EXPECT_EQ(table.EditText(), "abc");
        EXPECT_EQ(g::Forms.Find<TablesForm>(winkey::kTables), &tables);
    }
    table.CancelEdit();
    DoCommand(cmdkey::kReports, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{}) << "no question";
    EXPECT_EQ(g::CurrentSession.SessionChanged, kNo);

    // The other milk set chosen in the heading of the amino-acid efficiencies.
    TablesForm& again = ShowConstants();
    int tab = 0;
    for (size_t i = 0; i < again.Tabs.size(); ++i)
        if (again.Tabs[i].Key == "aaeff") tab = static_cast<int>(i + 1);
    again.TabClick(tab);
    ASSERT_EQ(again.PassTabKey(), "aaeff");
    const int16_t inForce = g::CurrentSession.MilkZNRPTSwitch;
    const std::string question = TablesQuestion(again, true);
    const std::string other = inForce == kYes ? again.Texts.Type2 : again.Texts.Type1;
    // Reaching the cell opens its list; the choice is the editor's text changing.
    ASSERT_TRUE(again.vsgTab[1].EditCell(0, 4));
    again.vsgTab[1].UserEditText(other);
    EXPECT_NE(g::CurrentSession.MilkZNRPTSwitch, inForce);
    EXPECT_TRUE(again.ViewEdited());
    ui.AnswerMsgBox(ui::AnswerNo);
    DoCommand(cmdkey::kReports, -1);
    EXPECT_EQ(TakePrompts(), std::vector<std::string>{question});
    EXPECT_EQ(g::CurrentSession.MilkZNRPTSwitch, inForce);
}

// ---------------------------------------------------------------------------------------------------
// File > Remove > Feedbank while the feed tables hold an edit of a changed feedbank: the question
// comes before the list, whose offer to save the feedbank first then writes only what was kept

struct TablesRemovalCase {
    const char* name;
    int answer;       // to the feed tables' question
    bool editorOpen;  // the second CP still in the cell editor when the removal starts
};

void PrintTo(const TablesRemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class ARemovalWithTablesEdits : public SaveSettlesTablesTest,
                                public ::testing::WithParamInterface<TablesRemovalCase> {};

TEST_P(ARemovalWithTablesEdits, AsksBeforeTheListAndItsSaveOfferWritesWhatWasKept) {
    const int answer = GetParam().answer;
    const int16_t k = OpenGrains();
    // A first CP kept with OK: the feedbank has changes no file holds, which the removal offers to
    // save.
    TablesForm* tables = &ShowFeedTablesOn(k);
    const int cp = CpColumnOf(tables->vsgTab[1]);
    ASSERT_TRUE(Type(tables->vsgTab[1], 1, cp, "44"));
    tables->ButtonClick(0);
    ASSERT_EQ(g::Feedbanks(k).Changed, kYes);
    tables = &ShowFeedTablesOn(k);
    Grid& table = tables->vsgTab[1];
    if (GetParam().editorOpen) {
        const std::string typed = "55";
        table.Select(1, cp);
        ASSERT_TRUE(table.EditCell(1, cp, &typed));
        ASSERT_FLOAT_EQ(g::Feedbanks(k).Values(1).CP, 44) << "not yet taken";
    } else {
        ASSERT_TRUE(Type(table, 1, cp, "55"));
    }
    const std::string question = TablesQuestion(*tables, false);
    ui.Log.clear();

    host.User = nullptr;  // the list waits for the steps below
    ui.AnswerMsgBox(answer);
    g::frmMain.MenuClick(g::frmMain.Menus.Item("mnuRemove", 1));
    SelectForm* removal = g::Forms.Find<SelectForm>(winkey::kSelect);
    if (answer == ui::AnswerCancel) {
        EXPECT_EQ(removal, nullptr) << "Cancel shows no list";
        EXPECT_EQ(TakePrompts(), std::vector<std::string>{question});
        EXPECT_FLOAT_EQ(g::Feedbanks(k).Values(1).CP, 55);
        EXPECT_TRUE(tables->ViewEdited());
        EXPECT_FALSE(g::FileSystem.FileExists(File("Grains.fdb")));
        return;
    }
    ASSERT_NE(removal, nullptr);
    EXPECT_FALSE(tables->ViewEdited());
    EXPECT_FLOAT_EQ(g::Feedbanks(k).Values(1).CP, answer == ui::AnswerYes ? 55 : 44);
    const int row = k - g::Feedbanks.LBound();
    removal->vsgSelect.UserMouseDown(MouseLeft, 0, 10, 10, row, 0);
    removal->vsgSelect.UserMouseUp(MouseLeft, 0, 10, 10);
    const std::string offer = removal->SavePrompt;
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerText(File("Grains.fdb"));
    removal->RemoveClick();
    removal->OkClick();
    EXPECT_EQ(TakePrompts(), (std::vector<std::string>{question, offer}));
    ASSERT_LT(g::Feedbanks.UBound(), k) << "removed";
    ASSERT_TRUE(g::FileSystem.FileExists(File("Grains.fdb")));
    EXPECT_FLOAT_EQ(SavedFeeds(File("Grains.fdb"), "", "FB").Values(1).CP, answer == ui::AnswerYes ? 55 : 44);
}

const TablesRemovalCase kTablesRemovalCases[] = {
    {"YesTheOfferWritesTheEdit", ui::AnswerYes, false},
    {"NoTheOfferWritesTheValueBefore", ui::AnswerNo, false},
    {"CancelShowsNoList", ui::AnswerCancel, false},
    {"AValueStillInTheEditorIsTakenFirstThenYes", ui::AnswerYes, true},
    {"AValueStillInTheEditorIsTakenFirstThenCancel", ui::AnswerCancel, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ARemovalWithTablesEdits, ::testing::ValuesIn(kTablesRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace feedstest
