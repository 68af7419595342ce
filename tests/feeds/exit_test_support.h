// The exit and the session's close with the real forms, dispatcher, check-lists, session writer and
// store: a session named Herd on the feed window's ration with its results shown, the check-lists
// answering OK unless a test plays them, and the questions asked kept in the order they came.
#pragma once

#include <algorithm>

#include "dialogs/dialog_form.h"
#include "documents/doc_stream.h"
#include "documents/session_file.h"
#include "feed_window_test_support.h"
#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "platform/file_system.h"
#include "platform/settings_store.h"
#include "shell/splash_form.h"
#include "store/dictionary.h"

namespace feedstest {

inline std::vector<std::string> LinesOf(const std::string& path) {
    g::DocStream.OpenForReading(path);
    std::vector<std::string> lines;
    while (!g::DocStream.AtEndOfStream()) lines.push_back(g::DocStream.ReadLine());
    g::DocStream.Close();
    return lines;
}

inline size_t LineOf(const std::vector<std::string>& lines, const std::string& text) {
    const auto found = std::find(lines.begin(), lines.end(), text);
    EXPECT_NE(found, lines.end()) << "no line " << text;
    return static_cast<size_t>(found - lines.begin());
}

// The text of the session file's "[Mixes]" section.
inline std::string MixesOfFile(const std::string& path) {
    const std::vector<std::string> lines = LinesOf(path);
    std::string text;
    for (size_t i = LineOf(lines, "[Mixes]"); i < lines.size() && lines[i] != "[Ration]"; ++i)
        text += lines[i] + "\n";
    return text;
}

class ExitTest : public FeedFormTest {
protected:
    void SetUp() override {
        FeedFormTest::SetUp();
        g::Forms.SetMakers(ExitMakers());
        SetSettings(&settings);
        g::frmMain.SettingsAppName = "kestrova3";
        g::frmMain.LoadMainTexts();
        LoadFormMessages();
        g::CurrentSession.Name = "Herd";
        g::CurrentSession.SessionFolder = g::DataFolder;
        OpenResults();
        // The check-lists answer OK unless a test plays them otherwise.
        host.User = [](SelectForm& form) { form.OkClick(); };
        g::Forms.Host = &host;
    }
    void TearDown() override {
        SetSettings(nullptr);
        FeedFormTest::TearDown();
    }

    // The dialog window (the optimiser, the mixing views, Make Mixes) among the windows made here.
    static void MakeDialogsToo() {
        WindowMakers makers = ExitMakers();
        makers.insert_or_assign("dialog", [] { return std::make_unique<DialogForm>(); });
        g::Forms.SetMakers(makers);
    }
    // The windows the program can make here; a test may add to them.
    static WindowMakers ExitMakers() {
        return {{"ration", [] { return std::make_unique<RationForm>(); }},
                {"tab", [] { return std::make_unique<TablesForm>(); }},
                {"copyfeed", [] { return std::make_unique<CopyFeedForm>(); }},
                {"feed", [] { return std::make_unique<FeedForm>(); }},
                {"misc", [] { return std::make_unique<MiscForm>(); }},
                {"animal", [] { return std::make_unique<AnimalForm>(); }},
                {"splash", [] { return std::make_unique<SplashForm>(); }},
                {"Select", [] { return std::make_unique<SelectForm>(); }}};
    }

    // The right pane shows the feed tables on that set (0 the ration).
    TablesForm& ShowFeedTablesOn(int16_t set) {
        TablesForm* tables = g::Forms.Find<TablesForm>(winkey::kTables);
        if (!tables || tables->PassViewKey() != "dict") {
            DoCommand(cmdkey::kDict, -1);
            tables = g::Forms.Find<TablesForm>(winkey::kTables);
        }
        EXPECT_NE(tables, nullptr);
        tables->ComboClick(ItemOf(*tables, set));
        EXPECT_EQ(tables->ShownFeedBank, set);
        return *tables;
    }
    // The protein tab's CP column of the feed tables.
    static int CpColumnOf(const Grid& table) {
        for (int col = 1; col < table.Cols(); ++col)
            if (table.TextMatrix(0, col) == "CP") return col;
        ADD_FAILURE() << "no CP column";
        return 1;
    }
    // The save item of Feedbanks(k) in File > Save As > Feedbank.
    static const MenuItem& SaveFeedbankItem(int16_t k) {
        for (MenuItem* item : g::frmMain.Menus.Array("mnuSaveFB"))
            if (item->Caption == g::Feedbanks(k).Name) return *item;
        ADD_FAILURE() << "no save item for " << g::Feedbanks(k).Name;
        return g::frmMain.Menus.Item("mnuSaveFB", 0);
    }
    // The first feed's CP of the mix of that name in the session's file.
    float MixCpInFile(const std::string& path, const std::string& name) {
        const std::vector<std::string> lines = LinesOf(path);
        for (size_t i = LineOf(lines, "[Mixes]"); i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.size() > name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0)
                return SavedFeeds(path, line, "MX").Values(1).CP;
        }
        ADD_FAILURE() << "no mix " << name << " in the file";
        return -1;
    }
    std::string File(const std::string& name) const { return g::DataFolder + name; }
    // File > Save of the session into that file; the check-lists as the host plays them.
    void SaveSession(const std::string& name) {
        // Save asks for a file only while the session has none.
        if (g::SessionFile.empty()) ui.AnswerText(File(name));
        DoCommand(cmdkey::kSaveSession, -1);
        ASSERT_EQ(g::SessionFile, File(name));
        ASSERT_EQ(g::CurrentSession.SessionChanged, kNo);
    }
    // File > New > Mix of that name: its window beside the feed tables.
    int16_t NewMix(const std::string& name) {
        ui.AnswerText(name);
        DoCommand(cmdkey::kNewMix, -1);
        const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
        EXPECT_EQ(g::Feedbanks(k).Name, name);
        return k;
    }
    // Ration feeds 1 and 2 dragged into the mix shown in the feedbank and mix window.
    void DropTwoRationFeeds(int16_t mix) {
        DropRationFeeds(mix, {1, 2});
        ASSERT_EQ(g::Feedbanks(mix).NumberFeeds, 2);
    }
    // Those rows of a feed grid chosen, as the mouse chooses them, in the window that becomes the
    // active one with that grid its active control.
    static void ChooseRowsIn(ChildWindow& window, Grid& grid, const std::vector<int>& rows) {
        grid.Select(rows.front(), 1);
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const bool picked = std::find(rows.begin(), rows.end(), r) != rows.end();
            grid.SetIsSelected(r, picked);
            if (picked) grid.PaintCells(r, grid.FixedCols(), r, grid.Cols() - 1, CellRole::Selected);
        }
        g::Forms.Activate(&window);
        window.SetActiveControlGrid(&grid);
    }
    // Those ration feeds dragged into the mix shown in the feedbank and mix window.
    void DropRationFeeds(int16_t mix, const std::vector<int>& rows) {
        Grid& ration = RationGrid();
        ChooseRowsIn(*g::Forms.Find(winkey::kRation), ration, rows);
        ASSERT_NE(ration.OLEDrag(), 0);
        Open(mix).vsgCopyFeed.UserDragDrop(MouseLeft, 0, 0, 0, 1, 1, DropEffectCopy);
        ASSERT_EQ(g::Feedbanks(mix).Changed, kYes);
    }
    // The list of mixes to keep, as the user answers it at the next save: the box of every mix that
    // `flip` picks is clicked (the session's start ticked), then Remove and OK.
    void AnswerTheListFlipping(const std::function<bool(const FeedBank&)>& flip) {
        host.User = [flip](SelectForm& form) {
            Grid& grid = form.vsgSelect;
            for (int r = 0; r < grid.Rows(); ++r) {
                if (grid.RowHidden(r) || !flip(g::Feedbanks(form.Row(r).Entry))) continue;
                grid.UserMouseDown(MouseLeft, 0, 10, 10, r, 0);
                grid.UserMouseUp(MouseLeft, 0, 10, 10);
            }
            form.RemoveClick();
            form.OkClick();
        };
    }
    // File > Open > Feedbank of the document fixture Grains: its ingredient mix keeps the file's
    // values. Answers its position.
    int16_t OpenGrains() {
        ui.AnswerText(std::string(FEEDS_DOCUMENT_FIXTURES) + "Grains.fdb");
        ui.AnswerMsgBox(ui::AnswerNo);
        ui.AnswerMsgBox(ui::AnswerYes);
        DoCommand(cmdkey::kOpenFeedbank, -1);
        const int16_t k = static_cast<int16_t>(g::Feedbanks.UBound());
        EXPECT_EQ(g::Feedbanks(k).Name, "Grains");
        ui.Log.clear();
        return k;
    }
    // File > Exit: the main window's close request.
    static UnloadAnswer Exit() { return g::frmMain.QueryUnload(); }
    // The prompts of the boxes asked so far, and forgotten.
    std::vector<std::string> TakePrompts() {
        std::vector<std::string> prompts;
        for (const auto& asked : ui.Log)
            if (asked.Kind == "msgbox") prompts.push_back(asked.Prompt);
        ui.Log.clear();
        return prompts;
    }
    static std::string ExitQuestion() { return g::frmMain.MainMessages(0); }
    static std::string SessionQuestion() { return g::FormMessages(25); }
    static std::string SessionMixQuestion(const std::string& name) {
        return g::FormMessages(33) + " " + name + "?";
    }
    static std::string MixQuestion(const std::string& name) {
        return g::frmMain.MainMessages(1) + " " + name + "?";
    }
    static std::string FeedbankQuestion(const std::string& name) {
        return g::frmMain.MainMessages(2) + " " + name + "?";
    }
    // The offer to give every same-named feed the values changed in the record named so
    // ("feedbank Bank1", "ration Herd").
    static std::string SameNamedOffer(const std::string& record) {
        return g::FormMessages(31) + "\r\n\r\nThe values come from the " + record + ".";
    }
    // The ration is named by the session's name.
    static std::string RationRecord() {
        return g::CurrentSession.Name.empty() ? "ration" : "ration " + g::CurrentSession.Name;
    }
    std::string FeedWindowQuestion() { return DictionaryMessages({0, 11})(kFeedMsgSaveQuestion).Msg; }

    MemorySettings settings;
};

// Edit > Paste on the first row of Make Mixes' grid, its window the active one.
inline void PasteOnMakeMixes(DialogForm& dialog) {
    Grid& grid = dialog.vsgDialog[0];
    grid.Select(1, 1);
    g::Forms.Activate(&dialog);
    dialog.SetActiveControlGrid(&grid);
    g::frmMain.ToolbarClick("paste", 0, 0);
}

// The exit fixture with the dialog window (the optimiser) among the windows it can make.
class ExitTestWithDialog : public ExitTest {
protected:
    void SetUp() override {
        ExitTest::SetUp();
        MakeDialogsToo();
    }
};

}  // namespace feedstest
