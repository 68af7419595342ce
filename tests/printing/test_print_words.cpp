// The words of a print job as the preview receives them, against a recording stand-in of the
// section printers.
#include <gtest/gtest.h>

#include <algorithm>

#include "preview_test_support.h"
#include "printing/print_words.h"

namespace {

using Kind = PrintWord::Kind;
using previewtest::kHeadingRowHeight;

TEST(PrintWords, EachWordParsesIntoItsFields) {
    struct Case {
        const char* word;
        PrintWord parsed;
    };
    const Case cases[] = {
        {"StaNot", {Kind::Start, "Not", "", 0, 0}},
        {"StaRpt3", {Kind::Start, "Rpt3", "", 0, 0}},
        {"NewFed", {Kind::NewSection, "Fed", "", 0, 0}},
        {"Not\tFarm notes", {Kind::Notes, "Farm notes", "", 0, 0}},
        {"Rat\tRation spring.vkt", {Kind::Ration, "Ration spring.vkt", "", 0, 0}},
        {"Not\ta\tb", {Kind::Notes, "a\tb", "", 0, 0}},  // the title is all after the first TAB
        {"Rpt3\t2", {Kind::Report, "", "", 3, 2}},
        {"Rpt12\t0", {Kind::Report, "", "", 12, 0}},
        {"Fedcarb\t4", {Kind::Feed, "carb", "", 0, 4}},
        {"Opt\tOptimizer - Nutrients\tnutrients", {Kind::Optimiser, "Optimizer - Nutrients", "nutrients", 0, 0}},
        {"Fdb2\t7", {Kind::Feedbank, "", "", 2, 7}},
        {"End", {Kind::End, "", "", 0, 0}},
        {"Fdb32767\t0", {Kind::Feedbank, "", "", 32767, 0}},
        // Unknown words, and words that no sender builds: a missing TAB, a field that is no
        // whole number or is beyond 16 bits, a lower-case head.
        {"Xyz\t1", {}},
        {"", {}},
        {"En", {}},
        {"end", {}},
        {"Not", {}},
        {"Rpt3", {}},
        {"Rpt\t2", {}},
        {"Rptx\t2", {}},
        {"Rpt3\t-1", {}},
        {"Rpt3\t2.5", {}},
        {"Fdb32768\t0", {}},
        {"Fedcarb\t", {}},
        {"Opt\tno key", {}},
        {"Optx\ttitle\tkey", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePrintWord(c.word), c.parsed) << c.word;
}

TEST(PrintWords, PaperSizesAndUnknownCodes) {
    int w = 0, h = 0;
    PaperTwips(9, w, h);
    EXPECT_EQ(w, 11906);
    EXPECT_EQ(h, 16838);
    PaperTwips(5, w, h);
    EXPECT_EQ(h, 20160);
    PaperTwips(999, w, h);
    EXPECT_EQ(w, 12240);
    EXPECT_EQ(h, 15840);
}

class JobWordsTest : public previewtest::PreviewTest {
protected:
    PreviewForm& StartPreview(const std::string& key = "preview") {
        PreviewWindow& preview = Preview();
        preview.SetPassViewKey(key);
        preview.SetPassOptionCopies(1);
        return *Loaded();
    }
};

// A notes-only job is its members, the start, the notes and the end: nothing else is built.
TEST_F(JobWordsTest, ANotesJobIsExactlyStartNotesAndEnd) {
    PreviewForm& form = StartPreview();
    Send({"StaNot", "Not\tNotes"});
    EXPECT_TRUE(form.Words().Open());
    Send({"End"});
    EXPECT_FALSE(form.Words().Open());
    EXPECT_EQ(Printers().Log, (std::vector<std::string>{"heading Not", "notes Notes"}));
    EXPECT_EQ(form.Job().Document.PageCount(), 1);
    EXPECT_FALSE(form.Job().Document.IsOpen());
    EXPECT_EQ(form.Job().Command, "End");
    // A preview stays loaded with its document.
    EXPECT_EQ(Loaded(), &form);
}

// An unknown word is kept as the last word and does nothing; so are words outside a job.
TEST_F(JobWordsTest, UnknownAndStrayWordsAreStoredAndIgnored) {
    PreviewForm& form = StartPreview();
    Send({"Not\tBefore any start", "Xyz\tsomething", "End"});
    EXPECT_TRUE(Printers().Log.empty());
    EXPECT_EQ(form.Job().Document.PageCount(), 0);
    Send({"StaNot", "Not\tNotes", "Rpt\tmalformed", "Zzz"});
    EXPECT_EQ(form.Job().Command, "Zzz");
    Send({"End"});
    EXPECT_EQ(Printers().Log, (std::vector<std::string>{"heading Not", "notes Notes"}));
}

// The heading of a report section is built for its report before the document starts, and the
// top margin makes room for it; after the end the margins are the ones the start found.
TEST_F(JobWordsTest, AReportStartBuildsItsHeadingAndTheEndPutsTheMarginsBack) {
    g::Prefs.SetIncludeHeader(6);
    g::Prefs.SetHeader("line one\nline two");
    PreviewForm& form = StartPreview();
    const PageSetup before = form.Job().Document.Setup;
    EXPECT_EQ(before.MarginTop, 1440);
    EXPECT_EQ(before.MarginBottom, 720);
    Send({"StaRpt3"});
    EXPECT_EQ(Printers().Log, (std::vector<std::string>{"header line one\nline two", "heading Rpt3"}));
    EXPECT_EQ(form.Job().HeaderLineCount, 2);
    EXPECT_EQ(form.Words().SavedMarginTop(), 1440);
    // Five heading rows, two header lines and two more, each a heading row high.
    EXPECT_EQ(form.Job().Document.Page(0).Setup.MarginTop, 1440 + (5 + 2 + 2) * kHeadingRowHeight);
    EXPECT_EQ(form.Job().Document.HeaderFont.Size, 9);
    Send({"Rpt3\t1", "End"});
    EXPECT_EQ(form.Job().Document.Setup, before);

    // Without the header: the heading rows and two.
    g::Prefs.SetIncludeHeader(7);
    Send({"StaFed"});
    EXPECT_EQ(form.Job().HeaderLineCount, 0);
    EXPECT_EQ(form.Job().Document.Page(0).Setup.MarginTop, 1440 + (3 + 2) * kHeadingRowHeight);
    EXPECT_EQ(form.Job().Document.HeaderFont.Size, 10);
    Send({"Fedcarb\t1", "End"});
    EXPECT_EQ(form.Job().Document.Setup, before);
}

// The footer's room is its lines and one more in the footer's own size, whatever the heading
// grid holds; a job without the footer reserves none and prints none, also after one with it.
TEST_F(JobWordsTest, AFooterReservesItsLinesAndOneAndNoneWithoutIt) {
    g::Prefs.SetIncludeFooter(6);
    g::Prefs.SetFooter("first\nsecond");
    PreviewForm& form = StartPreview();
    PrintDocument& doc = form.Job().Document;
    Send({"StaRat"});
    EXPECT_EQ(doc.Footer, (HeaderParts{"", "first\nsecond", ""}));
    EXPECT_EQ(doc.FooterFont.Size, 8);
    const int line = doc.Metrics().LineHeight(doc.FooterFont);
    EXPECT_GT(line, 0);
    EXPECT_EQ(doc.Page(0).Setup.MarginBottom, 720 + 3 * line);
    Send({"Rat\tRation", "End"});
    EXPECT_EQ(doc.Setup.MarginBottom, 720);

    g::Prefs.SetIncludeFooter(7);
    Send({"StaRat", "Rat\tRation", "End"});
    EXPECT_TRUE(doc.Footer.Empty());
    EXPECT_EQ(doc.Page(0).Setup.MarginBottom, 720);
    EXPECT_EQ(doc.FooterFont.Size, 10);
    for (const PlacedItem& item : doc.Page(0).Items) EXPECT_NE(item.Text, "second");
}

// Every page's end builds the next page's heading and margin for the section that goes on; the
// last page's end, under "End", changes neither.
TEST_F(JobWordsTest, PageEndsRebuildTheHeadingButNotTheLastOne) {
    setUpPrinters = [](previewtest::RecordingPrinters& p) { p.SectionLines = 80; };
    PreviewForm& form = StartPreview();
    Send({"StaNot", "Not\tNotes"});
    const int pages = form.Job().Document.PageCount();
    ASSERT_GT(pages, 1);
    Send({"NewFdb", "Fdb1\t2"});
    const std::vector<std::string> log = Printers().Log;
    Send({"End"});
    EXPECT_EQ(Printers().Log, log);
    EXPECT_EQ(form.Job().Document.Setup.MarginTop, 1440);
    // The new section's pages are measured on its own heading.
    const PrintDocument& doc = form.Job().Document;
    EXPECT_EQ(doc.Page(1).Setup.MarginTop, 1440 + (5 + 2) * kHeadingRowHeight);
    EXPECT_EQ(doc.Page(doc.PageCount() - 1).Setup.MarginTop, 1440 + (3 + 2) * kHeadingRowHeight);
    EXPECT_EQ(std::count(log.begin(), log.end(), "heading Fdb"), doc.PageCount() - pages);
    // Each page starts with the rule above its body.
    for (const PrintPage& page : doc.Pages()) {
        ASSERT_FALSE(page.Items.empty());
        EXPECT_EQ(page.Items.front().Type, PlacedItem::Kind::Line);
        EXPECT_EQ(page.Items.front().Y, page.Setup.MarginTop - kHeadingRowHeight);
    }
}

// A job that stopped before its end word leaves no enlarged margins to the next.
TEST_F(JobWordsTest, ANewStartAfterAStoppedJobStartsFromTheSameMargins) {
    g::Prefs.SetIncludeFooter(6);
    g::Prefs.SetFooter("foot");
    PreviewForm& form = StartPreview();
    Send({"StaNot", "Not\tNotes"});
    const PageSetup first = form.Job().Document.Page(0).Setup;
    Send({"StaNot", "Not\tNotes", "End"});
    EXPECT_EQ(form.Job().Document.Page(0).Setup, first);
    EXPECT_EQ(form.Job().Document.Setup.MarginBottom, 720);

    // Stopped again, then a new job's members with other margins in the preferences: the new
    // margins hold, the stopped job's words are over.
    Send({"StaNot", "Not\tNotes"});
    g::Prefs.SetMarginBottom("1in");
    Preview().SetPassViewKey("preview");
    EXPECT_FALSE(form.Words().Open());
    Send({"Not\tlate"});
    EXPECT_EQ(Printers().Log.back(), "notes Notes");
    Send({"StaNot", "Not\tNotes", "End"});
    EXPECT_EQ(form.Job().Document.Setup.MarginBottom, 1440);
    EXPECT_EQ(form.Job().Document.Page(0).Setup.MarginBottom, 1440 + (first.MarginBottom - 720));
}

}  // namespace
