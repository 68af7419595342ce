// Grid export without a painter: the dialog by window and view, the format by the chosen name or
// filter, the text export from a copy, the RTF and web-page exports of a window's grids, the
// check-box rewrite of a page, and what the print preview's print-to-file is handed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "document_test_support.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "documents/grid_export.h"
#include "platform/print_pictures.h"

namespace {

class ExportWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string& docType) override { return "/last/" + docType; }
    void SetLastFolderUsed(const std::string& docType, const std::string&) override {
        Log.push_back("folder set " + docType);
    }
    void ShowHelp(const std::string&) override {}
    ExportWindow FindExportWindow(const std::string& key) override {
        const auto it = Windows.find(key);
        return it == Windows.end() ? ExportWindow{} : it->second;
    }
    void PreviewPrintToFile(const std::string& target, const std::string& format) override {
        Log.push_back("print to " + target + " as " + format);
    }
    void UnloadPreview() override { Log.push_back("unload preview"); }

    std::map<std::string, ExportWindow> Windows;
    std::vector<std::string> Log;
};

// A report-like grid: a merged heading row, a fixed first column, check cells, feed names that
// every format must keep.
void FillReportGrid(Grid& g) {
    g.SetRows(4);
    g.SetCols(5);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetMergeCells(MergeRestrictRows);
    g.SetMergeRow(0, true);
    const char* heading[] = {"Feed", "Amount", "Amount", "Limits", "Limits"};
    for (int c = 0; c < 5; ++c) g.SetTextMatrix(0, c, heading[c]);
    g.SetTextMatrix(1, 0, "Corn & <silage>");
    g.SetTextMatrix(2, 0, "Soy {48} \\ meal");
    g.SetTextMatrix(3, 0, "Grünfutter");
    g.SetTextMatrix(1, 1, "12.5");
    g.SetCellChecked(1, 3, 1, 3, CheckChecked);
    g.SetCellChecked(2, 3, 2, 3, CheckUnchecked);
    g.SetCellChecked(3, 3, 3, 3, CheckChecked);
    g.SetCellPictureAlignment(1, 3, 3, 3, AlignLeftCenter);
}

class GridExportTest : public doctests::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        SetDocWindows(&windows);
        FillReportGrid(grid);
        ExportWindow ration;
        ration.Loaded = true;
        ration.Caption = "Ration";
        windows.Windows["ration"] = ration;
    }

    // The export of the ration's grid to the file and filter the user picks.
    void Export(const std::string& file, int filter, const std::string& key = "ration") {
        ui.AnswerFile(file, filter);
        ExportGrid(key, grid);
    }

    Grid grid;
    ExportWindows windows;
};

TEST_F(GridExportTest, TheDialogIsTitledByTheWindowAndTheFormatsItOffers) {
    ExportWindow tables;
    tables.Loaded = true;
    tables.ComboText = "Grains";
    tables.TabCaption = "Protein";
    const struct {
        std::string key, view, title;
    } cases[] = {
        {"ration", "", "Export Ration"},        {"tab", "dict", "Export Grains - Protein"},
        {"tab", "constants", "Export Protein"}, {"tab", "reports", "Export Protein"},
        {"preview", "", "Print to "},
    };
    for (const auto& c : cases) {
        tables.ViewKey = c.view;
        windows.Windows["tab"] = tables;
        ui.Log.clear();
        ui.AnswerText("");
        ExportGrid(c.key, grid);
        ASSERT_EQ(ui.Log.size(), 1u) << c.key;
        EXPECT_EQ(ui.Log[0].Kind, "save");
        EXPECT_EQ(ui.Log[0].Title, c.title) << c.key << " " << c.view;
        EXPECT_EQ(ui.Log[0].Style, 2);  // asks before replacing
        EXPECT_EQ(ui.Log[0].Prompt,
                  c.key == "preview"
                      ? "Document File (*.RTF)|*.rtf|PDF File (*.PDF)|*.pdf|Web Page (*.HTM)|*.htm"
                      : "Document File (*.RTF)|*.rtf|Picture File (*.BMP)|*.bmp|PDF File "
                        "(*.PDF)|*.pdf|Text File (*.TXT)|*.txt|Web Page (*.HTM)|*.htm");
    }
    // Cancelled: nothing written; the preview's job is dropped.
    EXPECT_EQ(windows.Log, std::vector<std::string>{"unload preview"});

    // A view of the tables window that cannot be exported, and a window that is not loaded.
    for (const std::string key : {"tab", "misc", "unknown"}) {
        tables.ViewKey = "notes";
        windows.Windows["tab"] = tables;
        ui.Log.clear();
        ui.AnswerMsgBox(ui::AnswerOK);
        ExportGrid(key, grid);
        ASSERT_EQ(ui.Log.size(), 1u) << key;
        EXPECT_EQ(ui.Log[0].Prompt, "The grid you have selected cannot be exported.");
        EXPECT_EQ(ui.Log[0].Title, "");
    }
}

TEST_F(GridExportTest, TheFormatIsTheNamesEndingOrElseTheChosenFiltersWhoseEndingIsAdded) {
    const struct {
        std::string name;
        int filter;
        std::string written;
    } cases[] = {
        {"plain", 4, "plain.txt"},        // no ending: the filter's
        {"report.TXT", 1, "report.TXT"},  // an offered ending wins over the filter
        {"herd.ssn", 4, "herd.ssn.txt"},  // another dialog's ending is no format
        {"v1.2", 5, "v1.2.htm"},         {"cows", 1, "cows.rtf"},
    };
    for (const auto& c : cases) {
        Export(folder + c.name, c.filter);
        EXPECT_TRUE(std::filesystem::exists(folder + c.written)) << c.name;
    }
    EXPECT_EQ(doctests::ReadBytes(folder + "herd.ssn.txt").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(doctests::ReadBytes(folder + "cows.rtf").substr(0, 6), "{\\rtf1");
    EXPECT_FALSE(std::filesystem::exists(folder + "herd.ssn"));
    // The last folder of sessions is where the dialog starts, and no folder is changed.
    EXPECT_EQ(ui.Log.back().Default, "");
    EXPECT_TRUE(windows.Log.empty());
}

TEST_F(GridExportTest, TextIsTabSeparatedWithRepeatedMergedTextsOnceAndTheGridUnchanged) {
    const char* merged[] = {"A", "A", "B", "B", "A"};
    for (int c = 0; c < 5; ++c) grid.SetTextMatrix(2, c, merged[c]);
    grid.SetMergeRow(2, true);
    const GridState before = grid.Snapshot();
    Export(folder + "ration.txt", 4);
    const std::string text = doctests::ReadBytes(folder + "ration.txt");
    EXPECT_EQ(text,
              "\xEF\xBB\xBF"
              "Feed\tAmount\t\tLimits\t\r\n"
              "Corn & <silage>\t12.5\t\t\t\r\n"
              "A\t\tB\t\tA\r\n"
              "Grünfutter\t\t\t\t\r\n");
    const GridState after = grid.Snapshot();
    EXPECT_EQ(after.MergeCells, MergeRestrictRows);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            EXPECT_EQ(after.RowList[size_t(r)].Cells[size_t(c)].Text,
                      before.RowList[size_t(r)].Cells[size_t(c)].Text);
}

TEST_F(GridExportTest, ARowOfMergedTextsAABBAComesOutAEmptyBEmptyA) {
    Grid row;
    row.SetRows(1);
    row.SetCols(5);
    row.SetMergeRow(0, true);
    const char* texts[] = {"A", "A", "B", "B", "A"};
    for (int c = 0; c < 5; ++c) row.SetTextMatrix(0, c, texts[c]);
    WriteGridExport("ration", row, folder + "row.txt", "txt");
    EXPECT_EQ(doctests::ReadBytes(folder + "row.txt"),
              "\xEF\xBB\xBF"
              "A\t\tB\t\tA\r\n");
    EXPECT_EQ(row.TextMatrix(0, 1), "A");
    EXPECT_THROW(WriteGridExport("ration", row, folder + "row.xls", "xls"), RunTimeError);
}

TEST_F(GridExportTest, AWebPageShowsItsCheckCellsAsPicturesWrittenBesideIt) {
    Export(folder + "ration.htm", 5);
    const std::string page = doctests::ReadBytes(folder + "ration.htm");
    EXPECT_NE(page.find("Corn &amp; &lt;silage&gt;"), std::string::npos);
    EXPECT_NE(page.find("Soy {48} \\ meal"), std::string::npos);
    EXPECT_NE(page.find("Grünfutter"), std::string::npos);
    EXPECT_EQ(page.find("&nbsp;&nbsp;&nbsp;"), std::string::npos);
    // The three check cells in order: checked, unchecked, checked; the third blank stays.
    const size_t first = page.find("<IMG SRC = \"checked.bmp\"> &nbsp;</td>");
    const size_t second = page.find("<IMG SRC = \"unchecked.bmp\"> &nbsp;</td>");
    const size_t third = page.find("<IMG SRC = \"checked.bmp\"> &nbsp;</td>", first + 1);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(doctests::ReadBytes(folder + "checked.bmp"), EncodeBmp(PictureRaster(kCheckedPicture)));
    EXPECT_EQ(doctests::ReadBytes(folder + "unchecked.bmp"), EncodeBmp(PictureRaster(kUncheckedPicture)));
    // The page's table: the heading's equal texts as one cell each.
    EXPECT_NE(page.find("colspan=\"2\""), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos) << entry.path();
}

// The pictures a page refers to never replace a file of the user's without asking, and a picture
// that cannot be written is reported as that, not as a page that was not written.
TEST_F(GridExportTest, ThePagesPicturesAskBeforeReplacingAUsersFileOfTheirName) {
    const std::string checked = EncodeBmp(PictureRaster(kCheckedPicture));
    const std::string unchecked = EncodeBmp(PictureRaster(kUncheckedPicture));
    doctests::WriteBytes(folder + "checked.bmp", "the user's own picture");
    doctests::WriteBytes(folder + "unchecked.bmp", unchecked);  // an earlier export's: no question
    ui.AnswerMsgBox(ui::AnswerNo);
    Export(folder + "ration.htm", 5);
    ASSERT_EQ(ui.Log.back().Kind, "msgbox");
    EXPECT_EQ(ui.Log.back().Prompt,
              "The web page ration.htm shows its check boxes with the picture checked.bmp, and its folder "
              "already holds a file of that name.\r\nReplace that file with the picture?");
    EXPECT_EQ(ui.Log.back().Style, ui::MsgYesNo | ui::MsgQuestion);
    EXPECT_EQ(doctests::ReadBytes(folder + "checked.bmp"), "the user's own picture");
    EXPECT_EQ(doctests::ReadBytes(folder + "unchecked.bmp"), unchecked);
    EXPECT_NE(doctests::ReadBytes(folder + "ration.htm").find("checked.bmp"), std::string::npos);

    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    Export(folder + "ration.htm", 5);
    EXPECT_EQ(doctests::ReadBytes(folder + "checked.bmp"), checked);
    EXPECT_EQ(ui.Log.size(), 2u);  // the dialog and the one question

    // A folder where a picture should go: the page is written, and the box says which picture is not.
    std::filesystem::remove(folder + "checked.bmp");
    std::filesystem::create_directory(folder + "checked.bmp");
    ui.Log.clear();
    ui.AnswerMsgBox(ui::AnswerYes);
    ui.AnswerMsgBox(ui::AnswerOK);
    Export(folder + "page.htm", 5);
    EXPECT_NE(doctests::ReadBytes(folder + "page.htm").find("checked.bmp"), std::string::npos);
    ASSERT_EQ(ui.Log.size(), 3u);
    EXPECT_EQ(ui.Log[2].Prompt.rfind("The web page page.htm was written, but its picture checked.bmp was not.\r\n", 0),
              0u)
        << ui.Log[2].Prompt;
    EXPECT_TRUE(std::filesystem::is_directory(folder + "checked.bmp"));
}

// A web page gets beside it only the pictures it shows: both for checked and unchecked cells, the
// one it shows for checked cells alone, and none for a grid without check cells, where a file of a
// picture's name is left as it is and nothing is asked.
TEST_F(GridExportTest, APageGetsOnlyThePicturesItShows) {
    const std::string users = "the user's own picture";
    const struct {
        std::string name;
        int keep;  // the check cells kept: all, the checked ones, none
        bool checked, unchecked;
    } cases[] = {{"both", 2, true, true}, {"checked", 1, true, false}, {"none", 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string where = folder + c.name + "/";
        std::filesystem::create_directory(where);
        for (int r = 0; r < grid.Rows(); ++r)
            for (int col = 0; col < grid.Cols(); ++col) {
                const int check = grid.CellChecked(r, col);
                if (c.keep == 0 || (c.keep == 1 && check == CheckUnchecked))
                    grid.SetCellChecked(r, col, r, col, CheckNone);
            }
        ui.Log.clear();
        Export(where + "ration.htm", 5);
        ASSERT_EQ(ui.Log.size(), 1u) << "asked more than the file's name";
        const std::string page = doctests::ReadBytes(where + "ration.htm");
        EXPECT_NE(page.find("Grünfutter"), std::string::npos);
        EXPECT_EQ(page.find("<IMG SRC = \"checked.bmp\">") != std::string::npos, c.checked);
        EXPECT_EQ(page.find("<IMG SRC = \"unchecked.bmp\">") != std::string::npos, c.unchecked);
        EXPECT_EQ(std::filesystem::exists(where + "checked.bmp"), c.checked);
        EXPECT_EQ(std::filesystem::exists(where + "unchecked.bmp"), c.unchecked);
        if (c.checked) continue;
        // A user's file of the picture's name beside a page that does not show it: no question,
        // the file as it was.
        doctests::WriteBytes(where + "checked.bmp", users);
        ui.Log.clear();
        Export(where + "again.htm", 5);
        EXPECT_EQ(ui.Log.size(), 1u) << "asked about a picture the page does not show";
        EXPECT_EQ(doctests::ReadBytes(where + "checked.bmp"), users);
    }
}

// A hidden row stays out of a document export as a hidden column does, and a web page's check
// pictures go to the check cells that are on it.
TEST_F(GridExportTest, HiddenRowsAndColumnsStayOutOfDocumentExports) {
    grid.SetRowHidden(2, true);  // the soy meal, with its unchecked cell
    grid.SetColHidden(2, true);
    grid.SetCellChecked(1, 2, 1, 2, CheckUnchecked);
    grid.SetCellPictureAlignment(1, 2, 1, 2, AlignLeftCenter);
    for (const auto& [file, filter] : {std::pair{"hidden.rtf", 1}, {"hidden.htm", 5}}) {
        SCOPED_TRACE(file);
        Export(folder + file, filter);
        const std::string page = doctests::ReadBytes(folder + file);
        const bool rtf = filter == 1;
        EXPECT_EQ(page.find(rtf ? "Soy \\{48\\} \\\\ meal" : "Soy {48} \\ meal"), std::string::npos);
        EXPECT_NE(page.find(rtf ? "Corn & <silage>" : "Corn &amp; &lt;silage&gt;"), std::string::npos);
        EXPECT_NE(page.find(rtf ? "Gr\\u252\\'fcnfutter" : "Grünfutter"), std::string::npos);
        if (rtf) continue;
        // The corn's and the last feed's checked cells; neither hidden cell's unchecked picture.
        size_t checked = 0;
        const std::string picture = "\"checked.bmp\">";
        for (size_t p = page.find(picture); p != std::string::npos; p = page.find(picture, p + 1)) ++checked;
        EXPECT_EQ(checked, 2u);
        EXPECT_EQ(page.find("unchecked.bmp\">"), std::string::npos);
        EXPECT_EQ(page.find("&nbsp;&nbsp;&nbsp;"), std::string::npos);
    }
}

TEST_F(GridExportTest, TheRewriteGivesEachCheckCellTheNextLineWithThreeBlanks) {
    Grid g;
    g.SetRows(1);
    g.SetCols(3);
    g.SetCellChecked(0, 0, 0, 0, CheckChecked);
    g.SetCellChecked(0, 2, 0, 2, CheckUnchecked);
    const std::string page =
        "<td>a</td>\r\n"
        "<td>&NBSP;&nbsp;&nbsp;x</td><td>&nbsp;&nbsp;&nbsp;y</td>\r\n"
        "<td>&nbsp;&nbsp;&nbsp;z</td>";
    EXPECT_EQ(RewriteHtmCheckBoxes(page, {HtmCheckTable{&g}}),
              "<td>a</td>\r\n"
              "<td><IMG SRC = \"checked.bmp\"> &nbsp;x</td><td>&nbsp;&nbsp;&nbsp;y</td>\r\n"
              "<td><IMG SRC = \"unchecked.bmp\"> &nbsp;z</td>");
    // Grids the preview kept while it printed take the grid's place, one after the other.
    Grid other;
    other.SetRows(1);
    other.SetCols(1);
    other.SetCellChecked(0, 0, 0, 0, CheckUnchecked);
    EXPECT_EQ(
        RewriteHtmCheckBoxes("&nbsp;&nbsp;&nbsp;1\n&nbsp;&nbsp;&nbsp;2\n&nbsp;&nbsp;&nbsp;3\n", {HtmCheckTable{&other}, HtmCheckTable{&g}}),
        "<IMG SRC = \"unchecked.bmp\"> &nbsp;1\n<IMG SRC = \"checked.bmp\"> &nbsp;2\n"
        "<IMG SRC = \"unchecked.bmp\"> &nbsp;3\n");
    // More check cells than lines: the page is kept whole.
    EXPECT_EQ(RewriteHtmCheckBoxes("no blanks\n", {HtmCheckTable{&g}}), "no blanks\n");
    // Only web pages are rewritten.
    doctests::WriteBytes(folder + "page.rtf", "&nbsp;&nbsp;&nbsp;");
    ReplaceHtmCheckBoxes(g, folder + "page.rtf", "rtf");
    EXPECT_EQ(doctests::ReadBytes(folder + "page.rtf"), "&nbsp;&nbsp;&nbsp;");
}

// Notes whose lines start with blanks write the same mark as a check cell; a grid placed in a
// table of its own takes only that table's lines.
TEST_F(GridExportTest, ACheckGridInItsOwnTableSkipsNotesAndOtherTables) {
    Grid g;
    g.SetRows(2);
    g.SetCols(1);
    g.SetCellChecked(0, 0, 0, 0, CheckChecked);
    g.SetCellChecked(1, 0, 1, 0, CheckUnchecked);
    const std::string page =
        "<p>&nbsp;&nbsp;&nbsp;indented note</p>\r\n"
        "<table>\r\n<td>&nbsp;&nbsp;&nbsp;report</td>\r\n</table>\r\n"
        "<TABLE>\r\n<td>&nbsp;&nbsp;&nbsp;a</td>\r\n<td>&nbsp;&nbsp;&nbsp;b</td>\r\n</table>\r\n"
        "<table>\r\n<td>&nbsp;&nbsp;&nbsp;c</td>\r\n</table>\r\n";
    EXPECT_EQ(RewriteHtmCheckBoxes(page, {HtmCheckTable{&g, 1}, HtmCheckTable{&g, 2}}),
              "<p>&nbsp;&nbsp;&nbsp;indented note</p>\r\n"
              "<table>\r\n<td>&nbsp;&nbsp;&nbsp;report</td>\r\n</table>\r\n"
              "<TABLE>\r\n<td><IMG SRC = \"checked.bmp\"> &nbsp;a</td>\r\n"
              "<td><IMG SRC = \"unchecked.bmp\"> &nbsp;b</td>\r\n</table>\r\n"
              "<table>\r\n<td><IMG SRC = \"checked.bmp\"> &nbsp;c</td>\r\n</table>\r\n");
    // A table the page does not have takes nothing.
    EXPECT_EQ(RewriteHtmCheckBoxes(page, {HtmCheckTable{&g, 7}}), page);

    PrintDocument document;
    document.StartDoc();
    document.Paragraph("   note");
    CopyGridToPrinterTable(document, g, 2);
    document.RenderGrid(g);
    document.EndDoc();
    EXPECT_EQ(HtmTableCount(document), 2);
}

TEST_F(GridExportTest, TheAnimalFeedAndTablesWindowsExportEveryGridOfTheirArray) {
    Grid second;
    second.SetRows(1);
    second.SetCols(1);
    second.SetTextMatrix(0, 0, "Hidden grid");
    second.SetVisible(false);
    ExportWindow tables;
    tables.Loaded = true;
    tables.ViewKey = "constants";
    tables.TabCaption = "Constants";
    tables.Grids = {&grid, &second};
    windows.Windows["tab"] = tables;
    Export(folder + "tables.rtf", 1, "tab");
    const std::string rtf = doctests::ReadBytes(folder + "tables.rtf");
    EXPECT_NE(rtf.find("Corn & <silage>"), std::string::npos);
    EXPECT_NE(rtf.find("Hidden grid"), std::string::npos);
    EXPECT_NE(rtf.find("Gr\\u252\\'fcnfutter"), std::string::npos);
    EXPECT_NE(rtf.find("Soy \\{48\\} \\\\ meal"), std::string::npos);
    // Each grid is followed by an empty paragraph.
    size_t paragraphs = 0;
    for (size_t p = rtf.find(" }\\par"); p != std::string::npos; p = rtf.find(" }\\par", p + 1)) ++paragraphs;
    EXPECT_EQ(paragraphs, 2u);
}

TEST_F(GridExportTest, AReadOnlyTargetKeptProtectedIsNotWrittenAndThePreviewIsHandedItsTarget) {
    const std::string target = folder + "kept.rtf";
    doctests::WriteBytes(target, "old");
    ::chmod(target.c_str(), 0444);
    ui.AnswerMsgBox(ui::AnswerCancel);
    Export(target, 1);
    EXPECT_EQ(doctests::ReadBytes(target), "old");

    ui.AnswerMsgBox(ui::AnswerCancel);
    ui.AnswerFile(target, 1);
    EXPECT_FALSE(ExportGrid("preview", grid));
    ui.AnswerFile(folder + "job", 2);
    EXPECT_TRUE(ExportGrid("preview", grid));
    EXPECT_EQ(windows.Log,
              (std::vector<std::string>{"unload preview", "print to " + folder + "job.pdf as pdf"}));
    // A cancelled dialog tells the job to stop, and the preview goes.
    windows.Log.clear();
    ui.AnswerText("");
    EXPECT_FALSE(ExportGrid("preview", grid));
    EXPECT_EQ(windows.Log, (std::vector<std::string>{"unload preview"}));

    // An export that cannot be written says so, and why, and leaves nothing.
    ui.AnswerMsgBox(ui::AnswerOK);
    Export(folder + "gone/ration.rtf", 1);
    EXPECT_EQ(ui.Log.back().Prompt, "The file could not be written to your chosen drive.\r\nPath not found: " + folder +
                                        "gone/ration.rtf (" + std::strerror(ENOENT) + ")");
    EXPECT_FALSE(std::filesystem::exists(folder + "gone"));
}

}  // namespace
