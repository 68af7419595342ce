// File, Export of the grids of the right pane and of the ration, through the dispatcher on the real
// windows, read back: the results view's reports and sheets, the constants and the feed tables are
// exported as the ration grid is, and every export ends at the last row that shows anything.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/command_dispatcher.h"
#include "shell/command_operations.h"
#include "shell/command_table.h"
#include "tables_test_support.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of a text export, its byte-order mark and line ends taken off.
std::vector<std::string> Lines(std::string text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (ch != '\r') {
            line += ch;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The rows down to the last one with a text.
int RowsWithText(const Grid& grid) {
    for (int r = grid.Rows() - 1; r >= 0; --r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (!grid.TextMatrix(r, c).empty()) return r + 1;
    return 0;
}

class GridExports : public tablestest::TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        InstallCommandDispatcher();
    }

    // The window shown and made the active one, as a click in it makes it.
    ChildWindow& Activate(const std::string& key) {
        ChildWindow* window = g::Forms.Find(key);
        if (!window) window = &g::Forms.Show(key);
        g::Forms.Activate(window);
        return *window;
    }

    // The right pane's tables window on a view and tab, opened as the dispatcher opens it.
    ChildWindow& ShowTables(const std::string& view, const std::string& tab) {
        g::Forms.UnloadKey(TablesForm::kKey);
        auto& tables = g::Forms.Load<TablesWindow>(TablesForm::kKey);
        tables.SetPassTabKey(tab);
        tables.SetPassViewKey(view);
        g::Forms.Show(tables);
        return Activate(TablesForm::kKey);
    }

    // File, Export of the active window to the file, with the filter of its ending chosen.
    std::string Export(const std::string& name) {
        const std::string path = folder + name;
        const std::string ending = name.substr(name.rfind('.') + 1);
        const int filter = ending == "rtf" ? 1 : ending == "txt" ? 4 : 5;
        ui.AnswerFile(path, filter);
        DoCommand(cmdkey::kExportFile, -1);
        return path;
    }

    // The text export of the active window's grid read back: one line per row in use, each
    // beginning with the row's first cell, none beyond.
    void ExpectTextExport(const std::string& what) {
        ChildWindow* active = g::Forms.ActiveChild();
        ASSERT_NE(active, nullptr);
        const Grid& grid = *active->MainGrid();
        const int rows = RowsWithText(grid);
        ASSERT_GT(rows, 0) << what;
        const std::string path = Export("export.txt");
        for (const auto& asked : ui.Log)
            EXPECT_NE(asked.Prompt, "The grid you have selected cannot be exported.") << what;
        const std::vector<std::string> lines = Lines(ReadFile(path));
        ASSERT_EQ(static_cast<int>(lines.size()), rows) << what << ": not every row in use, or empty rows after them";
        for (int r = 0; r < rows; ++r) {
            const std::string first = lines[size_t(r)].substr(0, lines[size_t(r)].find('\t'));
            EXPECT_EQ(first, grid.TextMatrix(r, 0)) << what << ", row " << r;
        }
        ui.Log.clear();
    }
};

TEST_F(GridExports, EveryGridOfTheRightPaneAndTheRationExportsAsTextDownToItsLastRowInUse) {
    const struct {
        const char* view;
        const char* tab;
    } shown[] = {
        {"reports", "znrpt"},    {"reports", "dietsumm"}, {"reports", "protpools"}, {"reports", "mv"},
        {"reports", "batchmix"}, {"reports", "feeding"},  {"constants", "meteff"},  {"dict", ""},
    };
    for (const auto& s : shown) {
        ShowTables(s.view, s.tab);
        ExpectTextExport(std::string(s.view) + " " + s.tab);
    }
    Activate(winkey::kRation);
    ExpectTextExport("the ration");
}

// The tables window's web page and document hold its head grid (the view choice) and its table, each
// down to its last row in use.
TEST_F(GridExports, TheResultsViewExportsItsViewChoiceAndItsTableToAPageAndADocument) {
    ShowTables("reports", "dietsumm");
    auto* tables = g::Forms.Find<TablesForm>(TablesForm::kKey);
    ASSERT_NE(tables, nullptr);
    const Grid& head = tables->vsgTab[0];
    const Grid& table = tables->vsgTab[1];
    ASSERT_GT(head.Rows(), 0);
    const int rows = head.Rows() + RowsWithText(table);

    const std::string page = ReadFile(Export("summary.htm"));
    EXPECT_EQ(Count(page, "<tr"), size_t(rows));
    for (int c = 0; c < head.Cols(); ++c) {
        std::string name = head.TextMatrix(0, c);
        for (size_t at = name.find('&'); at != std::string::npos; at = name.find('&', at + 1)) name.insert(at + 1, "amp;");
        EXPECT_NE(page.find(name), std::string::npos) << name;
    }
    EXPECT_NE(page.find(g::RationBank.Feeds(1).Name.substr(0, 10)), std::string::npos);

    const std::string document = ReadFile(Export("summary.rtf"));
    EXPECT_EQ(Count(document, "\\row\r\n"), size_t(rows));
    EXPECT_EQ(ui.Unanswered, 0);
}

}  // namespace
