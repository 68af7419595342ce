// The dialog window without a display, opened and closed through the program's dispatcher beside
// stand-in ration, feedbank and tables windows: the two mixing views, their OK, the close prompt of
// the frame (with a view of the test's own that has edits to ask about), and the grid events.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_form.h"
#include "dialogs/mixing_views.h"
#include "mixing_test_support.h"
#include "shell/command_table.h"
#include "shell/main_form.h"

using namespace mixingtest;

namespace {

// A view whose edits the close prompt asks about; OK refuses while Refuse is set.
struct AskingView : DialogView {
    // Keeps a reference to the test's log, which therefore has to outlive the view.
    AskingView(DialogForm& form, Log& log) : DialogView(form), log_(log) {}
    int16_t LabelGrid() const override { return 0; }
    int Icon() const override { return 24; }
    // One heading row over two data rows. Only cell (1, 1) carries a hint, and it is selected
    // last, so the status bar shows that hint as soon as the window opens.
    void Build() override {
        Grid& grid = form_.vsgDialog[0];
        grid.SetRows(3);
        grid.SetCols(2);
        grid.SetFixedRows(1);
        grid.SetFixedCols(0);
        grid.SetEditable(EditableKbdMouse);
        grid.SetTextMatrix(1, 0, "value");
        grid.SetTextMatrix(1, 1, "value");
        grid.SetCellData(1, 1, "the hint of (1, 1)");
        grid.Select(1, 1);
    }
    // Logs the change before answering, so a refused change leaves its entry too. False makes the
    // form return to the previous tab; previous is empty when no tab was selected before.
    bool TabChanged(const std::string& previous) override {
        log_.push_back("tab " + previous + " -> " + form_.PassTabKey());
        return form_.PassTabKey() != "refused";
    }
    DialogPopup Popup() const override { return DialogPopup::Enable; }
    // The first member of the result is true when the window has to stay open; the second is the
    // command that follows a successful apply, here the one that brings the results back. A
    // refusal shows one message box, which the test must have an answer ready for.
    DialogApplied Apply(bool fromPrompt) override {
        log_.push_back(fromPrompt ? "apply from the prompt" : "apply");
        if (Refuse) {
            form_.ShowMessage(kDialogMsgDefaultName, ui::MsgCritical);
            return {true, ""};
        }
        return {false, cmdkey::kReports};
    }
    void Discard() override { log_.push_back("discard"); }
    // Static because the form makes and owns the view, so a test has no instance to set it on.
    // SetUp puts it back to false so that one test's refusal does not reach the next.
    static inline bool Refuse = false;

private:
    Log& log_;
};

// Counts the grid's requests for the focus.
struct FocusRequests : GridObserver {
    // The interface requires the other handlers; only the focus request is counted.
    void GridChanged() override {}
    void GridEditorOpened() override {}
    void GridEditorClosed() override {}
    void GridEditTextSet() override {}
    void GridDragStarted(int) override {}
    void GridFocusRequested() override { ++Count; }
    void GridScrolled() override {}
    int Count = 0;
};

// The main window's view as far as the grid pop-up menu goes.
struct PopUpRecorder : MainView {
    void SizeToScreenAndMaximise() override {}
    void FormChanged() override {}
    void FormGone() override {}
    void EndProgram() override {}
    void PopUpMenu(MenuItem& menu, int x, int y) override {
        // The menu's name and position are kept as text, so a test can tell whether a menu came up
        // without a display.
        Shown.push_back(menu.Name + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void PrintWindowImage(ChildWindow&) override {}
    bool OpenWebPage(const std::string&) override { return true; }
    void RequestClose() override {}
    std::vector<std::string> Shown;
};

class DialogFormTest : public MixingTest {
protected:
    void SetUp() override {
        MixingTest::SetUp();
        // Static state survives from test to test, so it is reset here.
        AskingView::Refuse = false;
        g::Forms.SetMakers({
            {"ration", [this] { return std::make_unique<FakeRationWindow>(windows); }},
            {"copyfeed", [this] { return std::make_unique<FakeCopyFeedWindow>(windows); }},
            {"tab", [] { return std::make_unique<ResultsWindow>(); }},
            {"dialog",
             [this] {
                 // Starts from the program's own views and adds one, so the mixing views run here
                 // as they do in the program. A new table is built each time the window is made.
                 DialogForm::ViewTable views = DialogForm::ProgramViews();
                 views["asking"] = [this](DialogForm& form) {
                     return std::make_unique<AskingView>(form, windows);
                 };
                 return std::make_unique<DialogForm>(views);
             }},
        });
        InstallCommandDispatcher();
    }
    void TearDown() override {
        // The dispatcher is taken away before the base class takes the session down.
        SetCommandDispatcher(nullptr);
        MixingTest::TearDown();
    }

    DialogForm* Dialog() { return g::Forms.Find<DialogForm>("dialog"); }

    // The dispatcher's command for the view, with the rows selected in the ration window.
    DialogForm& Open(const std::string& view, const std::vector<int>& rows = {}) {
        // The selection comes first, so it is in place when the command opens the view.
        SelectRows(Ration().grid, rows);
        DoCommand(view, -1);
        DialogForm* dialog = Dialog();
        // Throws because an ASSERT cannot be used in a function that returns a value.
        if (!dialog) throw std::runtime_error("no dialog window");
        // There is no display to activate the window, and the state of the edit commands is
        // checked for an active one.
        g::Forms.Activate(dialog);
        return *dialog;
    }
    // The view of the test's own, opened as the dispatcher opens a view, with an edit typed.
    DialogForm& OpenAskingWithAnEdit() {
        auto& dialog = g::Forms.Load<DialogForm>("dialog");
        // The dispatcher is bypassed here, so the key is set by hand between loading and showing;
        // the grid is used right after Show.
        dialog.SetPassViewKey("asking");
        g::Forms.Show(dialog);
        Grid& grid = dialog.vsgDialog[0];
        EXPECT_TRUE(grid.EditCell(1, 1));
        grid.UserEditText("edited");
        // The committed text is what makes the view count as changed and brings up the close
        // prompt.
        EXPECT_TRUE(grid.CommitEdit());
        // Drops what opening logged, so a test compares only what its own action causes.
        windows.clear();
        return dialog;
    }

    static void TypeName(DialogForm& dialog, const std::string& name) {
        Grid& grid = dialog.vsgDialog[0];
        ASSERT_TRUE(grid.EditCell(IngredientMixView::kNameRow, 0));
        grid.UserEditText(name);
        ASSERT_TRUE(grid.CommitEdit());
    }

    // Hands over the prompts shown so far and empties the log, so a later check sees only new
    // boxes.
    std::vector<std::string> Prompts() {
        std::vector<std::string> prompts;
        for (const auto& asked : ui.Log) prompts.push_back(asked.Prompt);
        ui.Log.clear();
        return prompts;
    }
};

TEST_F(DialogFormTest, TheDispatcherOpensEachMixingViewWithItsInstructionsCaptionAndHints) {
    StartRation({{"Corn", 2}, {"Soy", 3}, {"Hay", 5}});
    DialogForm& mixing = Open("ingmix", {1, 2});
    EXPECT_EQ(g::frmMain.ChildOnRight, "dialog");
    EXPECT_EQ(mixing.PassViewKey(), "ingmix");
    EXPECT_EQ(mixing.Caption(), "Mix Ingredients");
    EXPECT_EQ(mixing.IconNumber, 22);
    EXPECT_EQ(mixing.cmdDialog[0].Caption, "OK");
    EXPECT_EQ(mixing.cmdDialog[1].ToolTip, "Close without applying anything");
    const Grid& grid = mixing.vsgDialog[0];
    EXPECT_EQ(grid.Tag(), "ingmix");
    // Four instructions and a blank row are fixed; the sixth row, index 5, takes the name.
    ASSERT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.FixedRows(), 5);
    EXPECT_EQ(grid.TextMatrix(0, 0),
              "Select the feeds to combine in the ration or feedbank window on the left.");
    EXPECT_EQ(grid.TextMatrix(4, 0), "");
    EXPECT_EQ(grid.TextMatrix(5, 0), "New Ingredient Mix");
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(mixing.StatusText, "The name of the new ingredient mix");
    EXPECT_FALSE(mixing.TabsVisible);
    EXPECT_FALSE(mixing.vsgDialog[2].Visible());
    // Every edit command off while the window is active.
    for (const char* button : {"undo", "redo", "cut", "copy", "paste", "delete"})
        EXPECT_FALSE(g::frmMain.Menus.Button(button)->Enabled) << button;

    // Another dialog command closes this window and opens a fresh one on its view.
    DialogForm& unmixing = Open("unmix", {1});
    EXPECT_EQ(unmixing.Caption(), "UnMix Ingredients");
    EXPECT_EQ(unmixing.IconNumber, 23);
    const Grid& instructions = unmixing.vsgDialog[0];
    EXPECT_EQ(instructions.Tag(), "unmix");
    ASSERT_EQ(instructions.Rows(), 3);
    // All the rows are fixed: unmixing has only instructions and no name to type.
    EXPECT_EQ(instructions.FixedRows(), 3);
    EXPECT_EQ(instructions.HighLight(), HighlightNever);
    EXPECT_EQ(instructions.CellData(1, 0), "The ingredient mix itself is removed");
    EXPECT_TRUE(ui.Log.empty());
}

// Corn at 2 kg and Hay at 5 kg become one line of 7 kg in Corn's place, and the blanks around the
// typed name are trimmed.
TEST_F(DialogFormTest, OkMixesTheRationsSelectedLinesThenTheResultsTakeThePane) {
    StartRation({{"Corn", 2}, {"Soy", 3}, {"Hay", 5}, {"Straw", 1}});
    DialogForm& dialog = Open("ingmix", {1, 3});
    TypeName(dialog, " Premix ");

    // OK destroys the form, so the dialog reference is dead from here on.
    dialog.ButtonClick(DialogClick::OK);

    EXPECT_TRUE(ui.Log.empty()) << "a name typed in Mix Ingredients asks nothing on the way out";
    EXPECT_EQ(Names(g::RationBank), (Names_{"Premix", "Soy", "Straw"}));
    EXPECT_FLOAT_EQ(g::RationBank.Values(1).WeightFed, 7);
    ASSERT_EQ(g::IngMixBanks.Count(), 1);
    EXPECT_EQ(g::IngMixBanks(1).Name, "Premix");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    // StartRation turned the command off, so it is the new mix that turned it on.
    EXPECT_TRUE(UnmixEnabled());
}

TEST_F(DialogFormTest, ARefusedNameKeepsTheWindowAndMixesNothing) {
    StartRation({{"Corn", 2}, {"Soy", 3}});
    // Stored under an owner number of its own, so that the name is in use outside the ration being
    // mixed.
    AddIngredientMix("Premix", 999, {"Oats"}, {1});
    const std::string inUse = "An ingredient mix of that name exists already. Type another name.";
    const struct {
        std::string name;
        std::string box;  // none when empty
    } cases[] = {
        {"", ""},                  // empty: nothing said
        {"   ", kMixNameRefused},  // blanks only
        {"PREMIX", inUse},         // a case variant of another record's mix
        {"premix  ", inUse},       // a trailing-space variant: refused too, the look-ups trim
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.name + "'");
        // Opened anew on each pass, because the pass before ended by closing it.
        DialogForm& dialog = Open("ingmix", {1, 2});
        TypeName(dialog, c.name);
        // An answer is queued only where a box is expected.
        if (!c.box.empty()) ui.AnswerMsgBox(ui::AnswerOK);
        dialog.ButtonClick(DialogClick::OK);
        // Taking the prompts here empties the log, so the check after the close covers the close
        // alone.
        const std::vector<std::string> prompts = Prompts();
        if (!c.box.empty())
            EXPECT_EQ(prompts, std::vector<std::string>{c.box});
        else
            EXPECT_TRUE(prompts.empty());
        EXPECT_EQ(Dialog(), &dialog) << "the window stays open";
        EXPECT_EQ(g::frmMain.ChildOnRight, "dialog");
        EXPECT_EQ(Names(g::RationBank), (Names_{"Corn", "Soy"}));
        // The one mix is the one made by hand above; a refusal adds none.
        EXPECT_EQ(g::IngMixBanks.Count(), 1);
        // Closing it after the refusal asks nothing.
        DoCommand("reports", -1);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(ui.Log.empty());
    }
}

// The 10 kg of Premix split by share into 10 * 0.2 = 2, 10 * 0.3 = 3 and 10 * 0.5 = 5 kg. They
// take the mix's place between Corn and Hay, whose amounts stay as they were.
TEST_F(DialogFormTest, OkUnmixesTheSelectedMixLineAndTheLastMixGoneTurnsTheCommandOff) {
    StartRation({{"Corn", 1}, {"Premix", 10}, {"Hay", 4}});
    AddIngredientMix("Premix", g::RationBank.ID, {"Soy", "Barley", "Salt"}, {0.2f, 0.3f, 0.5f});
    // Switched on by hand, as StartRation turns the command off and a mix added by hand does not
    // turn it on. Menu item and toolbar button are separate objects, so both are set.
    g::frmMain.Menus.Item("mnuActionMix", 1).Enabled = true;
    g::frmMain.Menus.Button("unmix")->Enabled = true;
    DialogForm& dialog = Open("unmix", {2});

    dialog.ButtonClick(DialogClick::OK);

    EXPECT_TRUE(ui.Log.empty());
    EXPECT_EQ(Names(g::RationBank), (Names_{"Corn", "Soy", "Barley", "Salt", "Hay"}));
    EXPECT_EQ(Amounts(g::RationBank), (std::vector<float>{1, 2, 3, 5, 4}));
    // Row ids have to run 1 to 5 without gaps once the one line has become three.
    EXPECT_EQ(RowIds(g::RationBank), Positions(5));
    EXPECT_TRUE(g::IngMixBanks.Empty());
    EXPECT_FALSE(g::frmMain.Menus.Item("mnuActionMix", 1).Enabled);
    EXPECT_FALSE(g::frmMain.Menus.Button("unmix")->Enabled);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
}

TEST_F(DialogFormTest, OnlyTheNameRowEditsAndEscapePutsItsTextBackInTheOpenEditor) {
    StartRation({{"Corn", 2}, {"Soy", 3}});
    DialogForm& dialog = Open("ingmix", {1});
    Grid& grid = dialog.vsgDialog[0];
    for (int row = 0; row < 5; ++row) EXPECT_FALSE(grid.EditCell(row, 0)) << row;
    ASSERT_TRUE(grid.EditCell(5, 0));
    grid.UserEditText("Half typed");
    // Escape restores the text but keeps the editor open, so CancelEdit has to close it before
    // TypeName opens it again.
    grid.EditKeyUp(KeyCodeEscape, 0);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditText(), "New Ingredient Mix");
    grid.CancelEdit();
    // "refresh" leaves a view without tabs as it is.
    TypeName(dialog, "Kept");
    dialog.PassCmd("refresh");
    EXPECT_EQ(grid.TextMatrix(5, 0), "Kept");
}

// Each case gives the answer to the prompt, whether the apply refuses, the expected log, whether
// the window survives and how many boxes appear. A refused Yes counts two: the prompt and the
// refusal's own message.
TEST_F(DialogFormTest, TheClosePromptAppliesDiscardsOrKeepsTheWindow) {
    StartRation({{"Corn", 2}});
    const struct {
        int answer;
        bool refuse;
        std::vector<std::string> log;
        bool open;
        int boxes;
    } cases[] = {
        {ui::AnswerYes, false, {"apply from the prompt"}, false, 1},
        {ui::AnswerNo, false, {"discard"}, false, 1},
        {ui::AnswerCancel, false, {}, true, 1},
        // A refused Yes says why and cancels the close: nothing applied, nothing lost.
        {ui::AnswerYes, true, {"apply from the prompt"}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.refuse ? " refused" : ""));
        OpenAskingWithAnEdit();
        AskingView::Refuse = c.refuse;
        // Answers are queued in the order the boxes come: the prompt first, then the refusal's
        // message.
        ui.AnswerMsgBox(c.answer);
        if (c.refuse) ui.AnswerMsgBox(ui::AnswerOK);

        DoCommand("reports", -1);  // a command for another view closes the right-hand window first

        // The results window is made without a log here, so its opening adds no entry.
        EXPECT_EQ(windows, c.log);
        ASSERT_EQ(ui.Log.size(), size_t(c.boxes));
        EXPECT_EQ(ui.Log[0].Title, "Apply Changes");
        EXPECT_EQ(ui.Log[0].Style, ui::MsgYesNoCancel | ui::MsgQuestion);
        ui.Log.clear();
        EXPECT_EQ(Dialog() != nullptr, c.open);
        // A window that survived has to go before the next pass, which loads its own: the refusal
        // is lifted and the prompt answered No.
        if (c.open) {
            EXPECT_TRUE(Dialog()->ViewChanged()) << "a later close asks again";
            AskingView::Refuse = false;
            ui.AnswerMsgBox(ui::AnswerNo);
            ASSERT_TRUE(g::Forms.UnloadKey("dialog"));
            ui.Log.clear();
        }
        // That clean-up logs a discard, which must not count for the next case.
        windows.clear();
    }
}

TEST_F(DialogFormTest, OkAndCancelCloseWithoutAskingAndTheCloseBoxHandsTheResultsBack) {
    StartRation({{"Corn", 2}});
    {
        DialogForm& dialog = OpenAskingWithAnEdit();
        dialog.ButtonClick(DialogClick::OK);
        // The plain entry shows that the button applied directly; going through the prompt would
        // have logged its own wording.
        EXPECT_EQ(windows, Log{"apply"});
        EXPECT_EQ(Dialog(), nullptr) << "the dispatcher closed it without a second question";
        EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    }
    {
        windows.clear();
        DialogForm& dialog = OpenAskingWithAnEdit();
        dialog.ButtonClick(DialogClick::Cancel);
        // Cancel drops the edit without asking, although the view has changes.
        EXPECT_EQ(windows, Log{"discard"});
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
    }
    {
        // The close box: Yes applies within the closing, then the results take the pane.
        OpenAskingWithAnEdit();
        ui.AnswerMsgBox(ui::AnswerYes);
        // The reason matters: closing by the close box is what brings the results back to the
        // pane.
        EXPECT_TRUE(g::Forms.UnloadKey("dialog", CloseReason::CloseBox));
        EXPECT_EQ(windows, Log{"apply from the prompt"});
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(g::frmMain.ChildOnRight, "tab");
        // The log has not been cleared since the start of the test, so a single box also proves
        // that the OK and Cancel above asked nothing.
        EXPECT_EQ(ui.Log.size(), 1u);
    }
    // A refused OK leaves the window and its changes.
    ui.Log.clear();
    DialogForm& dialog = OpenAskingWithAnEdit();
    AskingView::Refuse = true;
    // Answers the refusal's message; no prompt comes before it, as OK does not ask.
    ui.AnswerMsgBox(ui::AnswerOK);
    dialog.ButtonClick(DialogClick::OK);
    EXPECT_EQ(Dialog(), &dialog);
    EXPECT_TRUE(dialog.ViewChanged());
}

TEST_F(DialogFormTest, ARightClickGivesTheGridTheFocusAndAMenuOnlyOverADataCell) {
    StartRation({{"Corn", 2}});
    PopUpRecorder main;
    // The global points at a local object, so it is set back to null before the test ends.
    g::frmMain.View = &main;
    DialogForm& dialog = OpenAskingWithAnEdit();
    Grid& grid = dialog.vsgDialog[0];
    FocusRequests focus;
    grid.SetObserver(&focus);
    // The last two arguments are the row and column: row 0 is the heading, which takes the focus
    // but opens no menu.
    grid.UserMouseDown(MouseRight, 0, 100, 50, 0, 1);  // the heading row
    EXPECT_EQ(focus.Count, 1);
    EXPECT_TRUE(main.Shown.empty());
    grid.UserMouseDown(MouseRight, 0, 100, 300, 1, 1);
    EXPECT_EQ(main.Shown.size(), 1u);
    // The observer is a local too, so it is detached before the next Open closes this form.
    grid.SetObserver(nullptr);
    // The mixing views have no menu.
    main.Shown.clear();
    // Opening the mixing view closes the edited one, which asks about its changes; No lets it go.
    ui.AnswerMsgBox(ui::AnswerNo);
    DialogForm& mixing = Open("ingmix", {1});
    // Row 5 is the name row, a data cell, so the missing menu is the view's choice and not the
    // heading rule.
    mixing.vsgDialog[0].UserMouseDown(MouseRight, 0, 100, 300, 5, 0);
    EXPECT_TRUE(main.Shown.empty());
    g::frmMain.View = nullptr;
    ui.Log.clear();
}

TEST_F(DialogFormTest, TheStatusBarShowsTheCurrentCellsHintAndTheSelectedTabIsNotBuiltAgain) {
    StartRation({{"Corn", 2}});
    DialogForm& dialog = OpenAskingWithAnEdit();
    EXPECT_EQ(dialog.StatusText, "the hint of (1, 1)");
    dialog.vsgDialog[0].Select(1, 0);
    // Build gave cell (1, 0) no hint, so the text is cleared rather than left from the cell
    // before.
    EXPECT_EQ(dialog.StatusText, "");

    // The test's view defines no tabs, so they are put straight into the form; TabClick counts
    // them from 1.
    dialog.Tabs = {{"first", "First"}, {"second", "Second"}, {"refused", "Refused"}};
    dialog.TabClick(1);
    dialog.TabClick(1);
    dialog.TabClick(2);
    dialog.TabClick(3);
    // Four clicks leave three entries: the second click on the first tab is ignored, while the
    // refused change is still put to the view. The double blank in the first entry is the empty
    // previous key.
    EXPECT_EQ(windows, (Log{"tab  -> first", "tab first -> second", "tab second -> refused"}));
    EXPECT_EQ(dialog.PassTabKey(), "second") << "a refused change keeps the previous tab";
    EXPECT_EQ(dialog.SelectedTab, 2);
}

}  // namespace
