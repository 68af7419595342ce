// Document-file jobs through the preview with the program's own section printers, on the
// lactating-cow ration of the report tests: a web page of indented notes, then the three optimiser
// tables and one of them again; the fraction and fatty-acid reports in every view, in both formats;
// and a previewed ration under the preferences' header and footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "documents/grid_export.h"
#include "platform/date_time.h"
#include "platform/file_system.h"
#include "platform/html_writer.h"
#include "platform/rtf_writer.h"
#include "printing/preview_form.h"
#include "printing/section_printers.h"
#include "report_test_support.h"
#include "store/dictionary.h"
#include "tables/feed_table_print.h"
#include "window_makers.h"

namespace {

class PreviewSectionsTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        Grid::SetDefaultMetrics(std::make_shared<EstimatedGridMetrics>());
        LoadFBDataTypes();
        InstallFeedTablePrinting();
        InstallSectionBuilders();
        g::RationBank.Name = "Spring ration";
        g::Feedbanks.Add(g::RationBank);
        g::CurrentSession.Name = "spring.vkt";
    }
};

TEST_F(PreviewSectionsTest, EveryOptimiserTableOfAWebPageShowsItsChecksAndTheNotesKeepTheirBlanks) {
    g::FarmInfo.Notes = "   Watch the heifers' intake.\n   Move the fresh cows on Monday.";
    // Not registered with the windows: it stays after its end word, to be looked at.
    PreviewForm preview;
    preview.Load();
    preview.SetPassViewKey("preview");
    preview.SetPassOptionTempFile(folder + "tempfile.tmp");
    preview.SetPassOptionPrintFile(folder + "job.htm");
    std::vector<std::string> words = {"StaNot", "Not\tFarm notes"};
    for (const char* table : {"nutrients", "minvit", "ingredients", "nutrients"}) {
        words.push_back("NewOpt");
        words.push_back(std::string("Opt\tOptimizer - ") + table + "\t" + table);
    }
    words.push_back("End");
    for (const std::string& word : words) preview.SetPassOptionCommand(word);

    const std::vector<HtmCheckTable> tables = preview.Words().SavedTables();
    ASSERT_EQ(tables.size(), 4u);
    size_t checks = 0;
    for (const HtmCheckTable& table : tables) {
        size_t own = 0;
        for (int r = 0; r < table.Source->Rows(); ++r)
            for (int c = 0; c < table.Source->Cols(); ++c) {
                const int state = table.Source->CellChecked(r, c);
                own += state == CheckChecked || state == CheckUnchecked;
            }
        EXPECT_GT(own, 0u);
        checks += own;
    }
    const std::string page = ReadWholeFile(folder + "job.htm");
    size_t pictures = 0;
    for (size_t p = page.find("<IMG SRC"); p != std::string::npos; p = page.find("<IMG SRC", p + 1)) ++pictures;
    EXPECT_EQ(pictures, checks);
    EXPECT_NE(page.find("&nbsp;&nbsp;&nbsp;Watch the heifers"), std::string::npos);
    EXPECT_NE(page.find("&nbsp;&nbsp;&nbsp;Move the fresh cows"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder + "checked.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder + "tempfile.tmp"));
}

// The protein and carbohydrate fraction reports and the fatty-acid report in every view, written to
// a document file: each section's title is the one the results view gives the report, and it stands
// once, in the section's title block; the report's own title row, hidden in print, stays out.
TEST_F(PreviewSectionsTest, AReportsHiddenTitleRowStaysOutOfDocumentFilesWhereTheTitleStandsOnce) {
    struct Section {
        int16_t report, view;
        std::string title;
    };
    std::vector<Section> sections;
    for (const auto& [key, views] : {std::pair{"protpools", 3}, {"carbpools", 3}, {"fa", 7}})
        for (int16_t view = 0; view < views; ++view) {
            const int16_t report = Index(key);
            const std::string title = ReportSectionTitle(report, view);
            // The results view's own title: the report's first row.
            const Grid& shown = Show(key, view);
            ASSERT_GT(shown.Rows(), 0);
            EXPECT_EQ(title, shown.TextMatrix(0, 1)) << key << " " << view;
            EXPECT_EQ(title.find("%%"), std::string::npos) << title;
            sections.push_back({report, view, title});
        }
    for (const std::string format : {"rtf", "htm"}) {
        SCOPED_TRACE(format);
        PreviewForm preview;
        preview.Load();
        preview.SetPassViewKey("preview");
        preview.SetPassOptionTempFile(folder + "tempfile.tmp");
        preview.SetPassOptionPrintFile(folder + "fractions." + format);
        preview.SetPassOptionCommand("StaRpt");
        for (const Section& section : sections) {
            if (&section != &sections.front()) preview.SetPassOptionCommand("NewRpt");
            preview.SetPassOptionCommand("Rpt" + std::to_string(section.report) + "\t" + std::to_string(section.view));
        }
        preview.SetPassOptionCommand("End");
        const std::string file = ReadWholeFile(folder + "fractions." + format);
        for (const Section& section : sections) {
            const std::string written = format == "rtf" ? RtfText(section.title) : HtmlText(section.title);
            size_t count = 0;
            for (size_t p = file.find(written); p != std::string::npos; p = file.find(written, p + 1)) ++count;
            EXPECT_EQ(count, 1u) << section.title;
        }
    }
}

// The preferences' header and footer print as typed, "|" included, centred in their own part; the
// page header's other parts (the date on the right) keep theirs.
TEST_F(PreviewSectionsTest, TheHeaderAndFooterPrintAsTypedBarsIncluded) {
    const struct {
        std::string header, footer;
    } cases[] = {
        {"Walk Dairy|Ration report|Kestrova test", "Checked by|R. Okafor"},
        {"|Walk Dairy", "Footer|"},
        {"Walk Dairy|", "|"},
        {"Walk||Dairy", "a||b"},
        {"|", "||"},
        {"Herd 1|North\nPrepared by|Dana", "x|y|z|w"},
    };
    g::Prefs.SetIncludeHeader(6);
    g::Prefs.SetIncludeFooter(6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header + " / " + c.footer);
        g::Prefs.SetHeader(c.header);
        g::Prefs.SetFooter(c.footer);
        PreviewForm preview;
        preview.Load();
        preview.SetPassViewKey("preview");
        for (const char* word : {"StaRat", "Rat\tRation spring.vkt", "End"}) preview.SetPassOptionCommand(word);
        const PrintDocument& doc = preview.Job().Document;
        ASSERT_GE(doc.PageCount(), 1);
        std::vector<std::string> typed = SplitTextLines(c.header);
        for (const std::string& line : SplitTextLines(c.footer)) typed.push_back(line);
        for (const std::string& line : typed) {
            const auto it = std::find_if(doc.Page(0).Items.begin(), doc.Page(0).Items.end(),
                                         [&](const PlacedItem& item) { return item.Text == line; });
            ASSERT_NE(it, doc.Page(0).Items.end()) << line;
            EXPECT_EQ(it->Align / 3, 1) << line;  // centred
        }
        // No other text of the page carries a bar: nothing of the typed texts went into another part.
        int rightAligned = 0;
        for (const PlacedItem& item : doc.Page(0).Items) {
            if (item.Type != PlacedItem::Kind::Text) continue;
            if (item.Text.find('|') != std::string::npos) {
                EXPECT_NE(std::find(typed.begin(), typed.end(), item.Text), typed.end()) << item.Text;
            }
            if (item.Align / 3 == 2 && item.Y == doc.Page(0).Setup.MarginHeader) {
                ++rightAligned;
                EXPECT_EQ(item.Text, LongDateText(Now()));  // the date line, on its own
            }
        }
        EXPECT_EQ(rightAligned, 1);
    }
}

}  // namespace
