// The preview window: its members, zoom and page navigation, closing, the set-up dialogs and the
// ends of a job (a preview shown, a print, a file written whole).
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/grid_export.h"
#include "documents/open_documents.h"
#include "platform/file_system.h"
#include "preview_test_support.h"

namespace {

namespace fs = std::filesystem;

struct RecordingView : PreviewView {
    std::vector<std::string> Log;
    void FormChanged() override {}
    void FormGone() override {}
    void PrintDocumentOnPrinter(const PrintDocument& document, int copies) override {
        Log.push_back("print " + std::to_string(document.PageCount()) + " pages, " + std::to_string(copies) +
                      " copies");
    }
    void BringToFront() override { Log.push_back("front"); }
};

class PreviewFormTest : public previewtest::PreviewTest {
protected:
    // A preview job of `pages` notes pages, one section a page.
    PreviewForm& PreviewOfPages(int pages) {
        PreviewWindow& preview = Preview();
        preview.SetPassViewKey("preview");
        Send({"StaNot", "Not\tpage 1"});
        for (int i = 2; i <= pages; ++i) Send({"NewNot", "Not\tpage " + std::to_string(i)});
        Send({"End"});
        return *Loaded();
    }
    // A print-to-file job as the selection sends it: the members, the target through the export's
    // dialog, the words.
    bool FileJob(const std::string& target, const std::vector<std::string>& words) {
        PreviewWindow& preview = Preview();
        preview.SetPassViewKey("preview");
        preview.SetPassOptionCopies(1);
        ui.AnswerFile(target, 1);
        Grid grid;
        if (!ExportGrid(winkey::kPreview, grid)) return false;
        Send(words);
        return true;
    }
    std::vector<std::string> FilesIn(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(PreviewZoom, ParseZoomTextTakesTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"150%", 150}, {" 75 %", 75}, {"400", 400},       {"Page Width", 0}, {"1 50%", 150}, {"\t12.5\n%", 12.5},
        {"", 0},       {"%", 0},      {"80% of 90", 80}, {"3x4", 3},        {".5", 0.5},    {"abc 5", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseZoomText(c.text), c.value) << c.text;
}

TEST_F(PreviewFormTest, LoadingTakesTheDictionaryCaptionAndLabels) {
    PreviewForm& form = PreviewOfPages(1);
    EXPECT_EQ(form.Caption(), "Print Preview");
    ASSERT_EQ(form.Job().PreviewLabels.size(), 14u);
    EXPECT_EQ(form.Navigation.PageText, "Page 1 of 1");
    EXPECT_EQ(form.Navigation.ZoomText, "Page Width");
    EXPECT_TRUE(form.Visible);
}

TEST_F(PreviewFormTest, ZoomWordsInAnyCaseAndPercentages) {
    PreviewForm& form = PreviewOfPages(2);
    const struct {
        const char* typed;
        int mode;
        const char* shown;
    } cases[] = {
        {"TWO", kZoomTwoPages, "Two Pages"},     {"thumbnail", kZoomThumbnails, "Thumbnail"},
        {"Whole Page", kZoomWholePage, "Whole Page"}, {"page WIDTH", kZoomPageWidth, "Page Width"},
        {"400", kZoomPercent, "400%"},             {"400%", kZoomPercent, "400%"},
        {" 75 %", kZoomPercent, "75%"},            {"nothing known", kZoomPercent, "75%"},
        {"99999", kZoomPercent, "1000%"},
    };
    for (const auto& c : cases) {
        form.ZoomChosen(c.typed);
        EXPECT_EQ(form.Navigation.ZoomMode, c.mode) << c.typed;
        EXPECT_EQ(form.Navigation.ZoomText, c.shown) << c.typed;
    }
}

TEST_F(PreviewFormTest, TwoPagesFromPageThreeOfSeven) {
    PreviewForm& form = PreviewOfPages(7);
    ASSERT_EQ(form.Job().Document.PageCount(), 7);
    form.ZoomChosen("Two Pages");
    form.ScrollTo(3);
    const PreviewNavigation& n = form.Navigation;
    EXPECT_EQ(n.PageText, "Pages 3 - 4 of 7");
    EXPECT_EQ(n.ScrollMin, 1);
    EXPECT_EQ(n.ScrollMax, 6);
    EXPECT_EQ(n.ScrollValue, 3);
    EXPECT_EQ(n.ScrollLargeChange, 2);
    // One page at a time, and a page beyond the last held at the last.
    form.ZoomChosen("100%");
    form.ScrollTo(99);
    EXPECT_EQ(n.PageText, "Page 7 of 7");
    EXPECT_EQ(n.ScrollMax, 7);
}

TEST_F(PreviewFormTest, APreviewEndsInFrontAndAPrintOnThePrinterWithItsCopies) {
    PreviewWindow& preview = Preview();
    RecordingView view;
    Loaded()->View = &view;
    preview.SetPassViewKey("preview");
    Send({"StaNot", "Not\tn", "End"});
    preview.SetPassViewKey("print");
    EXPECT_FALSE(Loaded()->Visible);
    preview.SetPassOptionCopies(3);
    Send({"StaNot", "Not\tn", "NewRat", "Rat\tr", "End"});
    EXPECT_EQ(view.Log, (std::vector<std::string>{"front", "print 2 pages, 3 copies"}));
    // The window stays for the next job.
    EXPECT_NE(Loaded(), nullptr);
    Loaded()->View = nullptr;
}

TEST_F(PreviewFormTest, CloseDiscardsTheDocumentAndIsRefusedWhileAWordRuns) {
    bool unloaded = true;
    setUpPrinters = [&](previewtest::RecordingPrinters& p) {
        p.During = [&] {
            unloaded = g::Forms.UnloadKey(winkey::kPreview, CloseReason::CloseBox);
            Loaded()->CloseClicked();
        };
    };
    PreviewForm& form = PreviewOfPages(2);
    EXPECT_FALSE(unloaded);
    ASSERT_EQ(Loaded(), &form);
    EXPECT_EQ(form.Job().Document.PageCount(), 2);
    form.CloseClicked();
    EXPECT_EQ(Loaded(), nullptr);
    // The next use is a fresh window with no document.
    Preview().SetPassViewKey("preview");
    EXPECT_EQ(Loaded()->Job().Document.PageCount(), 0);
    EXPECT_EQ(Loaded()->Navigation.PageText, "Page");
}

TEST_F(PreviewFormTest, SetUpDialogsStoreTheChoiceAndACancelEmptiesTheKey) {
    ui::PageSetupChoice choice;
    choice.Device = "PDF";
    choice.Orientation = 2;
    choice.PaperSize = 9;
    choice.PaperBin = 7;
    choice.MarginLeft = "2cm";
    choice.MarginTop = "1.5in";
    choice.MarginRight = ".5in";
    choice.MarginBottom = ".75in";
    ui.AnswerPageSetup(choice);
    PreviewWindow& preview = Preview();
    preview.SetPassViewKey("pagesetup");
    EXPECT_EQ(preview.PassViewKey(), "pagesetup");
    EXPECT_FALSE(Loaded()->Visible);
    EXPECT_EQ(g::Prefs.PrintDevice(), "PDF");
    EXPECT_EQ(g::Prefs.Orientation(), 1);
    EXPECT_EQ(g::Prefs.PaperSize(), 9);
    EXPECT_EQ(g::Prefs.PaperBin(), 7);
    EXPECT_EQ(g::Prefs.MarginLeft(), "2cm");
    EXPECT_EQ(g::Prefs.MarginBottom(), ".75in");
    // The document takes the new page at once: A4 across, the margins in twips.
    const PageSetup& setup = Loaded()->Job().Document.Setup;
    EXPECT_TRUE(setup.Landscape);
    EXPECT_EQ(setup.PaperWidth, 11906);
    EXPECT_EQ(setup.MarginTop, 2160);
    EXPECT_EQ(setup.MarginBottom, 1080);

    // The printer dialog on the same printer keeps the margins.
    ui::PageSetupChoice printer = choice;
    printer.Orientation = 1;
    printer.PaperSize = 1;
    printer.MarginLeft = "9in";
    ui.AnswerPrinter(printer);
    preview.SetPassViewKey("printersetup");
    EXPECT_EQ(preview.PassViewKey(), "printersetup");
    EXPECT_EQ(g::Prefs.Orientation(), 0);
    EXPECT_EQ(g::Prefs.PaperSize(), 1);
    EXPECT_EQ(g::Prefs.MarginLeft(), "2cm");

    ui.AnswerPageSetup(std::nullopt);
    preview.SetPassViewKey("pagesetup");
    EXPECT_EQ(preview.PassViewKey(), "");
    ui.AnswerPrinter(std::nullopt);
    preview.SetPassViewKey("printersetup");
    EXPECT_EQ(preview.PassViewKey(), "");
    EXPECT_EQ(g::Prefs.MarginLeft(), "2cm");
}

// Each file job writes its whole document to the target and its window goes. The web page shows no
// check cells: no picture goes beside it, and a user's file of a picture's name stays as it was,
// without a question.
TEST_F(PreviewFormTest, FileJobsWriteTheirTargetsWholeAndUnloadTheWindow) {
    const std::vector<std::string> words = {"StaNot", "Not\tFarm notes", "NewRat", "Rat\tThe ration", "End"};
    WriteFileBytes(folder + "checked.bmp", "the user's own picture");
    for (const char* name : {"job.rtf", "job.htm", "job.pdf"}) {
        ASSERT_TRUE(FileJob(folder + name, words)) << name;
        EXPECT_EQ(Loaded(), nullptr) << name;
    }
    EXPECT_NE(ReadWholeFile(folder + "job.rtf").find("The ration"), std::string::npos);
    const std::string page = ReadWholeFile(folder + "job.htm");
    EXPECT_NE(page.find("Farm notes"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(folder + "job.pdf"), "PDF pages 2");
    EXPECT_EQ(page.find("<IMG"), std::string::npos);
    // Nothing beside the targets: no temporary or partial file, no picture without check cells.
    EXPECT_EQ(FilesIn(folder),
              (std::vector<std::string>{"checked.bmp", "data", "job.htm", "job.pdf", "job.rtf"}));
    EXPECT_EQ(ReadWholeFile(folder + "checked.bmp"), "the user's own picture");
    for (const auto& entry : ui.Log) EXPECT_NE(entry.Kind, "msgbox") << entry.Prompt;
}

// A bare name takes the ending of the chosen filter, and with it the format.
TEST_F(PreviewFormTest, ABareTargetNameTakesTheFiltersEnding) {
    PreviewWindow& preview = Preview();
    preview.SetPassViewKey("preview");
    ui.AnswerFile(folder + "bare", 2);
    Grid grid;
    ASSERT_TRUE(ExportGrid(winkey::kPreview, grid));
    EXPECT_EQ(Loaded()->Job().PrintFileFormat, "pdf");
    EXPECT_FALSE(Loaded()->Visible);
    Send({"StaNot", "Not\tn", "End"});
    EXPECT_EQ(ReadWholeFile(folder + "bare.pdf"), "PDF pages 1");
}

// A cancelled file dialog stops the job: no file, no document, no window, also when words come
// after it.
TEST_F(PreviewFormTest, ACancelledFileDialogLeavesNoFileNoDocumentNoWindow) {
    PreviewWindow& preview = Preview();
    preview.SetPassViewKey("preview");
    ui.AnswerText("");
    Grid grid;
    EXPECT_FALSE(ExportGrid(winkey::kPreview, grid));
    EXPECT_EQ(Loaded(), nullptr);
    // A sender that went on regardless reaches a fresh window that was given no key.
    Send({"StaNot", "Not\tn"});
    EXPECT_EQ(Loaded()->Job().Document.PageCount(), 0);
    EXPECT_TRUE(Printers().Log.empty());
    Send({"End"});
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"data"}));
}

// Four optimiser tables in one web page, after notes whose lines start with blanks: every table's
// check cells, and only they, show the pictures.
TEST_F(PreviewFormTest, EveryOptimiserTableOfAWebPageGetsItsCheckPictures) {
    g::FarmInfo.Notes = "   indented note";
    std::vector<std::string> words = {"StaNot", "Not\t   Indented notes"};
    for (const char* key : {"nutrients", "minvit", "ingredients", "nutrients"})
        for (const std::string& w : {std::string("NewOpt"), std::string("Opt\tOptimizer - x\t") + key}) words.push_back(w);
    words.push_back("End");
    ASSERT_TRUE(FileJob(folder + "opt.htm", words));
    const std::string page = ReadWholeFile(folder + "opt.htm");
    size_t checked = 0, unchecked = 0;
    for (size_t p = page.find("checked.bmp"); p != std::string::npos; p = page.find("checked.bmp", p + 1))
        ++(p > 0 && page[p - 1] == 'n' ? unchecked : checked);
    EXPECT_EQ(checked, 8u);
    EXPECT_EQ(unchecked, 4u);
    EXPECT_TRUE(fs::exists(folder + "checked.bmp"));
    EXPECT_TRUE(fs::exists(folder + "unchecked.bmp"));
    // The notes keep their blanks.
    EXPECT_NE(page.find("&nbsp;&nbsp;&nbsp;Indented notes"), std::string::npos);
    for (const char* key : {"nutrients 0", "minvit 1", "ingredients 2"}) {
        const size_t cell = page.find(key);
        ASSERT_NE(cell, std::string::npos) << key;
        const size_t lineStart = page.rfind('\n', cell);
        EXPECT_NE(page.substr(lineStart, cell - lineStart).find("<IMG SRC"), std::string::npos) << key;
    }
}

}  // namespace
