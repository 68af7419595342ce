// Every export format of a report-like grid, read back by readers that are not ours: the PDF by
// pdftotext, the RTF by unrtf, the web page by xmllint; the bitmap has the whole grid's size. The
// print document's pages on a PDF, with their headers and footers. The tools come with the
// project's set-up; a test skips only when one is truly missing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "document_test_support.h"
#include "documents/document_windows.h"
#include "documents/grid_export.h"
#include "platform/print_output.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/print_painter.h"
#include "platform/twips.h"

namespace {

// Asks the shell whether it can find the tool: `command -v` exits 0 only when it does, and its
// output is thrown away. The name goes into the command unquoted, so pass a plain program name.
bool HaveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The tool's standard output, and its exit status.
std::string RunTool(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    // With no pipe the caller gets an empty string and its status untouched, which is why the
    // tests start theirs at -1: a command that never started cannot pass for exit status 0.
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // pclose waits for the shell to end and returns a wait status, not the exit code; WEXITSTATUS
    // takes the code out, so a raw 256 becomes 1. For a pipeline this is the status of its last
    // command.
    const int rc = ::pclose(pipe);
    if (status) *status = WEXITSTATUS(rc);
    return out;
}

// Single quotes keep spaces and shell characters in a path literal. The path itself must hold no
// single quote, which would end the quoting early.
std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

// The texts a nutritionist's report grid holds, the awkward ones among them.
const char* kFeeds[] = {"Corn & <silage>", "Soy {48} \\ meal", "Grünfutter Łąka"};

class ExportWindows : public DocumentWindows {
public:
    std::string LastFolderUsed(const std::string&) override { return ""; }
    void SetLastFolderUsed(const std::string&, const std::string&) override {}
    void ShowHelp(const std::string&) override {}
    ExportWindow FindExportWindow(const std::string& key) override {
        ExportWindow w;
        w.Loaded = key == "ration";
        w.Caption = "Ration";
        return w;
    }
    void PreviewPrintToFile(const std::string&, const std::string&) override {}
    void UnloadPreview() override {}
};

// Builds the one grid all the tests share: a heading row and 40 feed rows in five columns. The
// print output and the windows are registered by pointer to members of the fixture, so they must
// outlive every export a test makes.
class ExportFormatTest : public doctests::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        SetPrintOutputs(&output);
        SetDocWindows(&windows);
        grid.SetRows(41);
        grid.SetCols(5);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetMergeCells(MergeRestrictRows);
        grid.SetMergeRow(0, true);
        // Equal neighbours in the merged row form one cell, so "Amount" and "Limit" should each
        // come out once. The RTF and text checks rely on these repeats.
        const char* heading[] = {"Feed", "Amount", "Amount", "Limit", "Limit"};
        for (int c = 0; c < 5; ++c) grid.SetTextMatrix(0, c, heading[c]);
        for (int r = 1; r < grid.Rows(); ++r) {
            // Rows 1 to 3 take the awkward names, row 1 being kFeeds[0]; from row 4 on the name is
            // made from the row number, up to "Feed 40".
            grid.SetTextMatrix(r, 0, r <= 3 ? kFeeds[r - 1] : "Feed " + std::to_string(r));
            grid.SetTextMatrix(r, 1, std::to_string(r) + ".5");
            grid.SetTextMatrix(r, 2, "kg");
            // Odd rows are checked and even ones not, giving 20 of each over rows 1 to 40, the
            // counts the web page test expects.
            grid.SetCellChecked(r, 3, r, 3, r % 2 ? CheckChecked : CheckUnchecked);
            grid.SetCellPictureAlignment(r, 3, r, 3, AlignLeftCenter);
        }
        grid.SetColWidth(0, 2600);
        grid.SetCellBorder(0, 0, 0, 4, ColorBlack, -1, -1, -1, 1, -1, -1);
        // The window shows a few rows only; the exports take them all.
        grid.SetClientSize(3000, 1500);
    }
    void TearDown() override {
        // Taken back before the fixture's members go, so no pointer to the destroyed output stays
        // registered.
        SetPrintOutputs(nullptr);
        DocumentTest::TearDown();
    }

    // Queues the file dialog's answer, then exports. The filter number goes with the format: 1
    // RTF, 2 bitmap, 3 PDF, 4 text, 5 web page. A missing file is recorded as a failure, but the
    // path is still returned and the test goes on.
    std::string Export(const std::string& name, int filter) {
        ui.AnswerFile(folder + name, filter);
        ExportGrid("ration", grid);
        EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
        return folder + name;
    }

    // A picture of the file's first page for a look.
    void KeepPicture(const std::string& pdf, const std::string& name) {
        // The picture is only for people to look at, so a missing pdftoppm skips it without
        // failing or skipping the test.
        if (!HaveTool("pdftoppm")) return;
        std::filesystem::create_directories(EXPORT_PICTURE_FOLDER);
        RunTool("pdftoppm -png -r 60 -f 1 -l 1 -singlefile " + Quote(pdf) + " " +
                Quote(EXPORT_PICTURE_FOLDER + name));
    }

    Grid grid;
    QtPrintOutput output;
    ExportWindows windows;
};

TEST_F(ExportFormatTest, ThePdfIsValidAndHoldsTheGridsCells) {
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
    const std::string pdf = Export("ration.pdf", 3);
    int status = -1;
    const std::string info = RunTool("pdfinfo " + Quote(pdf), &status);
    EXPECT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Pages:"), std::string::npos);
    const std::string text = RunTool("pdftotext -layout " + Quote(pdf) + " -");
    for (const char* feed : kFeeds) EXPECT_NE(text.find(feed), std::string::npos) << feed << "\n" << text;
    // "40.5" and "Feed 40" stand in the last row, far below what the window shows, so finding them
    // shows that the export did not stop at the visible rows.
    for (const char* cell : {"Amount", "Limit", "40.5", "Feed 40"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell;
    KeepPicture(pdf, "ration-pdf");
}

TEST_F(ExportFormatTest, TheRtfIsReadBackByAnIndependentReader) {
    if (!HaveTool("unrtf") || !HaveTool("xmllint")) GTEST_SKIP() << "unrtf or xmllint is not installed";
    const std::string rtf = Export("ration.rtf", 1);
    int status = -1;
    // unrtf's web page, read as text by xmllint, holds every letter; unrtf works in the test's
    // folder, where it leaves the pictures it finds.
    const std::string text =
        RunTool("cd " + Quote(folder) + " && unrtf --html " + Quote(rtf) +
                    " 2>/dev/null | xmllint --html --xpath 'string(//body)' - 2>/dev/null",
                &status);
    // This is xmllint's status, the last in the pipeline; trouble in unrtf shows up as missing
    // text in the checks below.
    EXPECT_EQ(status, 0);
    for (const char* feed : kFeeds) EXPECT_NE(text.find(feed), std::string::npos) << feed << "\n" << text;
    for (const char* cell : {"Amount", "Limit", "40.5", "Feed 40"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell;
    // The merged heading is one cell: its text once.
    const std::string html =
        RunTool("cd " + Quote(folder) + " && unrtf --html " + Quote(rtf) + " 2>/dev/null");
    // The first and last occurrence are at the same place only when there is just one. That it
    // occurs at all was checked above, since two failed searches would also compare equal.
    EXPECT_EQ(html.find("Amount"), html.rfind("Amount"));
}

TEST_F(ExportFormatTest, TheWebPageParsesIsEscapedAndShowsItsCheckPictures) {
    if (!HaveTool("xmllint")) GTEST_SKIP() << "xmllint is not installed";
    const std::string page = Export("ration.htm", 5);
    int status = -1;
    // The messages are sent to standard output so that RunTool captures them; the page must give
    // no warnings as well as a zero status.
    const std::string errors = RunTool("xmllint --html --noout " + Quote(page) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    const std::string html = doctests::ReadBytes(page);
    EXPECT_NE(html.find("Corn &amp; &lt;silage&gt;"), std::string::npos);
    EXPECT_NE(html.find("Soy {48} \\ meal"), std::string::npos);
    EXPECT_NE(html.find("Grünfutter Łąka"), std::string::npos);
    // Each of the 40 check cells shows its picture, which the page finds beside it.
    size_t checked = 0, unchecked = 0;
    // The pattern includes the opening quote, so "unchecked.bmp" is not counted here.
    for (size_t p = html.find("<IMG SRC = \"checked.bmp\">"); p != std::string::npos;
         p = html.find("<IMG SRC = \"checked.bmp\">", p + 1))
        ++checked;
    for (size_t p = html.find("<IMG SRC = \"unchecked.bmp\">"); p != std::string::npos;
         p = html.find("<IMG SRC = \"unchecked.bmp\">", p + 1))
        ++unchecked;
    EXPECT_EQ(checked, 20u);
    EXPECT_EQ(unchecked, 20u);
    EXPECT_EQ(QImage(QString::fromStdString(folder + "checked.bmp")).size(), QSize(16, 16));
    EXPECT_EQ(QImage(QString::fromStdString(folder + "unchecked.bmp")).size(), QSize(16, 16));
    // Parsing undoes the escaping, so the names are sought as they were typed into the grid.
    const std::string text =
        RunTool("xmllint --html --xpath 'string(//table)' " + Quote(page) + " 2>/dev/null");
    for (const char* feed : kFeeds) EXPECT_NE(text.find(feed), std::string::npos) << feed;
}

TEST_F(ExportFormatTest, TheBitmapHasTheWholeGridsSizeAndTheTextItsCells) {
    const std::string bmp = Export("ration.bmp", 2);
    const QImage image(QString::fromStdString(bmp));
    ASSERT_FALSE(image.isNull());
    int width = 0, height = 0;
    // Each column and row is converted to pixels before adding, because rounding the total once
    // could give a different size.
    for (int c = 0; c < grid.Cols(); ++c) width += twips::ToPixels(grid.ColWidth(c));
    for (int r = 0; r < grid.Rows(); ++r) height += twips::ToPixels(grid.RowHeight(r));
    EXPECT_EQ(image.size(), QSize(width, height));
    // Guards against a bitmap of the visible part alone: the grid must be over five times as tall
    // as the client area.
    EXPECT_GT(height, twips::ToPixels(grid.ClientHeight()) * 5);
    image.save(QString::fromStdString(std::string(EXPORT_PICTURE_FOLDER) + "ration-bmp.png"));

    const std::string text = doctests::ReadBytes(Export("ration.txt", 4));
    // The literal is split after the byte order mark because "Feed" is made of hex digits, which
    // would otherwise be read as part of the \xBF escape. The merged heading gives its text once
    // and then an empty column, and the check cells give empty text.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF"
                         "Feed\tAmount\t\tLimit\t\r\nCorn & <silage>\t1.5\tkg\t\t\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("Soy {48} \\ meal\t2.5\tkg\t\t\r\nGrünfutter Łąka\t3.5\t"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(ExportFormatTest, APrintDocumentsPagesWithHeadersAndFootersMakeAPdf) {
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
    PrintDocument doc;
    doc.Footer = {"", "Kestrova report", ""};
    doc.HeaderFont.Bold = true;
    doc.StartDoc();
    doc.Header = {"Herd 1\nFarm", "Ration evaluation", "12 May"};
    doc.Font.Size = 12;
    doc.Paragraph("Notes for the client: ration of Corn & <silage>.");
    doc.RenderGrid(grid);
    doc.Paragraph("");
    CopyGridToPrinterTable(doc, grid, grid.Rows());
    doc.EndDoc();
    // At least two pages are needed for the loop below to show that the header and footer repeat.
    ASSERT_GE(doc.PageCount(), 2);
    const std::string pdf = folder + "job.pdf";
    WritePdfFile(doc, pdf);
    const std::string info = RunTool("pdfinfo " + Quote(pdf));
    const size_t pages = info.find("Pages:");
    // Must stop the test here: adding 6 to npos would wrap round to 5 and read a number from the
    // wrong place. Otherwise the 6 skips "Pages:", and stoi passes over the blanks before the
    // count.
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), doc.PageCount()) << info;
    for (int page = 1; page <= doc.PageCount(); ++page) {
        // Each page is extracted alone, so a header or footer missing from one page is not hidden
        // by the others.
        const std::string text = RunTool("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                         std::to_string(page) + " " + Quote(pdf) + " -");
        for (const char* part : {"Herd 1", "Farm", "Ration evaluation", "12 May", "Kestrova report"})
            EXPECT_NE(text.find(part), std::string::npos) << "page " << page << ": " << part;
    }
    const std::string all = RunTool("pdftotext " + Quote(pdf) + " -");
    EXPECT_NE(all.find("Notes for the client: ration of Corn & <silage>."), std::string::npos);
    KeepPicture(pdf, "print-document");
}

}  // namespace
