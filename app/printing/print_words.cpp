/*
 * Turns the text words of a print job into calls on a PrintDocument and a set of section printers.
 * ParsePrintWord splits a word into its kind and fields, and Take acts on the result: a start word
 * opens the job, section words print into it, and an end word closes it. The open job's state is
 * the open flag and the two margins saved at its start, which are enlarged to make room for
 * heading and footer and put back at the end. The document calls back at page starts and ends,
 * where the heading is ruled off and renewed.
 */
#include "printing/print_words.h"

#include <cmath>

#include "platform/ui_services.h"
#include "printing/print_job.h"
#include "records/globals.h"

namespace {

// The header and footer preferences count as switched on only at exactly this value.
constexpr int16_t kIncluded = 6;

// A field of whole decimal digits in the 16-bit range.
bool ParseCount(const std::string& text, int16_t& value) {
    // At most five digits keeps the sum within int, so the range test below sees the true number:
    // "32767" passes, while "32768", "-1" and an empty field fail. On failure value stays
    // untouched.
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    if (v > 32767) return false;
    value = static_cast<int16_t>(v);
    return true;
}

PrintWord Unknown() {
    return {};
}

GridFont ReportFont(float size) {
    const std::string& style = g::Prefs.RptFontType();
    return {g::Prefs.RptFontName(), size, style == "Bold" || style == "BoldItalic",
            style == "Italic" || style == "BoldItalic"};
}

}  // namespace

// The first three characters choose the kind and the rest is split at tabs. A word that is too
// short, lacks a tab or has a bad number comes back as a fresh default PrintWord, so half-read
// fields never leak out. For example "Rpt3", a tab and "2" give First 3 and Second 2.
PrintWord ParsePrintWord(const std::string& word) {
    if (word.size() < 3) return Unknown();
    const std::string head = word.substr(0, 3);
    PrintWord parsed;
    if (head == "Sta" || head == "New") {
        parsed.What = head == "Sta" ? PrintWord::Kind::Start : PrintWord::Kind::NewSection;
        parsed.Text = word.substr(3);
        return parsed;
    }
    if (head == "End") {
        parsed.What = PrintWord::Kind::End;
        return parsed;
    }
    if (head == "Not" || head == "Rat") {
        const size_t tab = word.find('\t');
        if (tab == std::string::npos) return Unknown();
        parsed.What = head == "Not" ? PrintWord::Kind::Notes : PrintWord::Kind::Ration;
        // Everything after the first tab is text, so notes may contain further tabs.
        parsed.Text = word.substr(tab + 1);
        return parsed;
    }
    if (head == "Rpt" || head == "Fed" || head == "Fdb") {
        const size_t tab = word.find('\t', 3);
        if (tab == std::string::npos) return Unknown();
        const std::string first = word.substr(3, tab - 3);
        if (!ParseCount(word.substr(tab + 1), parsed.Second)) return Unknown();
        // A feed is named by text, so its first field skips the number check that reports and
        // feedbanks must pass.
        if (head == "Fed") {
            parsed.What = PrintWord::Kind::Feed;
            parsed.Text = first;
            return parsed;
        }
        if (!ParseCount(first, parsed.First)) return Unknown();
        parsed.What = head == "Rpt" ? PrintWord::Kind::Report : PrintWord::Kind::Feedbank;
        return parsed;
    }
    if (head == "Opt") {
        if (word.size() < 4 || word[3] != '\t') return Unknown();
        const size_t tab = word.find('\t', 4);
        if (tab == std::string::npos) return Unknown();
        parsed.What = PrintWord::Kind::Optimiser;
        parsed.Text = word.substr(4, tab - 4);
        parsed.Key = word.substr(tab + 1);
        return parsed;
    }
    return Unknown();
}

// A paper code that is not in the table gets the 12240 by 15840 set before the search. Sizes are
// in twips: 210 mm is 210 * 1440 / 25.4, rounded to 11906.
void PaperTwips(int32_t paperSize, int& width, int& height) {
    struct Paper {
        int32_t Code;
        int Width, Height;
    };
    // Inches times 1440; millimetres times 1440 / 25.4.
    static constexpr Paper kPapers[] = {
        {1, 12240, 15840},  {2, 12240, 15840},  {3, 15840, 24480},  {4, 24480, 15840}, {5, 12240, 20160},
        {6, 7920, 12240},   {7, 10440, 15120},  {8, 16838, 23811},  {9, 11906, 16838}, {10, 11906, 16838},
        {11, 8391, 11906},  {12, 14570, 20636}, {13, 10318, 14570},
    };
    width = 12240;
    height = 15840;
    for (const Paper& paper : kPapers) {
        if (paper.Code != paperSize) continue;
        width = paper.Width;
        height = paper.Height;
    }
}

void PageSetupFromPrefs(PageSetup& setup) {
    PaperTwips(g::Prefs.PaperSize(), setup.PaperWidth, setup.PaperHeight);
    setup.Landscape = g::Prefs.Orientation() == 1;
    const auto take = [](const std::string& measure, int& margin) {
        double twips = 0;
        // A measure that can't be read, is negative or reaches a million twips leaves that margin
        // as it was. The range test also keeps the rounded value within int.
        if (ui::MeasureTwips(measure, twips) && twips >= 0 && twips < 1e6)
            margin = static_cast<int>(std::lround(twips));
    };
    take(g::Prefs.MarginLeft(), setup.MarginLeft);
    take(g::Prefs.MarginTop(), setup.MarginTop);
    take(g::Prefs.MarginRight(), setup.MarginRight);
    take(g::Prefs.MarginBottom(), setup.MarginBottom);
}

PrintJobWords::PrintJobWords(PrintJob& job, SectionPrinters& printers) : job_(job), printers_(printers) {
    // Both callbacks capture this object's address, so the destructor has to clear them before the
    // object goes.
    job_.Document.PageStarted = [this] { PageStarting(); };
    job_.Document.PageEnding = [this] { PageEnding(); };
}

PrintJobWords::~PrintJobWords() {
    job_.Document.PageStarted = nullptr;
    job_.Document.PageEnding = nullptr;
}

// Returns true only when an end word closes an open job. A start word is handled before the open
// test because it is the one word that works with no job open; during an open job it begins a new
// one.
bool PrintJobWords::Take(const std::string& word) {
    job_.TakeWord(word);
    const PrintWord parsed = ParsePrintWord(word);
    if (parsed.What == PrintWord::Kind::Start) {
        Start();
        return false;
    }
    // Words outside a job have no document to go into.
    if (!open_) return false;
    switch (parsed.What) {
        case PrintWord::Kind::NewSection:
            job_.Document.NewPage();
            break;
        case PrintWord::Kind::Notes:
            printers_.PrintNotesSection(parsed.Text);
            break;
        case PrintWord::Kind::Ration:
            printers_.PrintRationSection(parsed.Text);
            break;
        case PrintWord::Kind::Report:
            printers_.PrintReportSection(parsed.First, parsed.Second);
            break;
        case PrintWord::Kind::Feed:
            printers_.PrintFeedSection(parsed.Text, parsed.Second);
            break;
        case PrintWord::Kind::Optimiser:
            printers_.PrintOptimizationSection(parsed.Text, parsed.Key);
            if (job_.PrintFileFormat == "htm") {
                // The table as printed, for its check pictures once the page is written.
                auto copy = std::make_unique<Grid>();
                copy->Restore(job_.SectionGrid().Snapshot());
                savedGrids_.push_back(std::move(copy));
                // The table just printed is the last one, so with three tables in the document its
                // index is 2. Both vectors grow together, and SavedTables pairs them by position.
                savedTableIndexes_.push_back(HtmTableCount(job_.Document) - 1);
            }
            break;
        case PrintWord::Kind::Feedbank:
            printers_.PrintFeedbankSection(parsed.First, parsed.Second);
            break;
        case PrintWord::Kind::End:
            End();
            return true;
        default:
            break;
    }
    return false;
}

// The grid pointers stay owned by this object and are valid only until the next start word clears
// the saved grids.
std::vector<HtmCheckTable> PrintJobWords::SavedTables() const {
    std::vector<HtmCheckTable> tables;
    for (size_t i = 0; i < savedGrids_.size(); ++i) tables.push_back({savedGrids_[i].get(), savedTableIndexes_[i]});
    return tables;
}

// Height the heading adds to the top margin: its rows, the header lines and two spare rows, all at
// the height of row 0. Three rows and two header lines at 240 give 7 * 240 = 1680. An empty
// heading takes no room, and its missing row 0 is not asked for a height.
int PrintJobWords::HeadingTop() const {
    const Grid& heading = job_.Grids[0];
    if (heading.Rows() == 0) return 0;
    return (heading.Rows() + job_.HeaderLineCount + 2) * heading.RowHeight(0);
}

void PrintJobWords::ApplyReportFonts() {
    PrintDocument& doc = job_.Document;
    const float base = static_cast<float>(g::Prefs.RptFontSize());
    doc.HeaderFont = ReportFont(job_.HeaderLineCount > 0 && job_.HeaderFontSize > 0
                                    ? static_cast<float>(job_.HeaderFontSize)
                                    : base);
    // A job without a footer keeps the report size: no size of 0 from a measure never taken.
    doc.FooterFont = ReportFont(!doc.Footer.Empty() && job_.FooterFontSize > 0
                                    ? static_cast<float>(job_.FooterFontSize)
                                    : base);
}

void PrintJobWords::Start() {
    PrintDocument& doc = job_.Document;
    // A job that stopped before its end word left its enlarged margins behind.
    Abandon();
    savedGrids_.clear();
    savedTableIndexes_.clear();

    // Saved only after Abandon has put the plain margins back; otherwise each restarted job would
    // add its footer room to the last one's.
    savedBottom_ = doc.Setup.MarginBottom;
    int footerRoom = 0;
    if (g::Prefs.IncludeFooter() == kIncluded) {
        // Centred, as typed.
        doc.Footer = HeaderParts{"", g::Prefs.Footer(), ""};
        const int lines = printers_.PrintHeaderFooterText(g::Prefs.Footer(), "footer");
        // The footer font must be set before its line height is measured. Two lines at a height of
        // 200 give (2 + 1) * 200 = 600.
        ApplyReportFonts();
        // Room for the footer's lines and one more, in the size the footer prints in.
        footerRoom = (lines + 1) * doc.Metrics().LineHeight(doc.FooterFont);
    } else {
        doc.Footer = {};
    }
    doc.Setup.MarginBottom = savedBottom_ + footerRoom;

    savedTop_ = doc.Setup.MarginTop;
    job_.HeaderLineCount = g::Prefs.IncludeHeader() == kIncluded
                               ? static_cast<int16_t>(printers_.PrintHeaderFooterText(g::Prefs.Header(), "header"))
                               : int16_t{0};
    // Needed a second time because the header font depends on the line count just taken.
    ApplyReportFonts();
    doc.Header = {};
    printers_.PrintPageHeading();
    // Measured after the heading is printed and before the document starts, so that the first page
    // already has the enlarged margin.
    doc.Setup.MarginTop = savedTop_ + HeadingTop();
    doc.StartDoc();
    open_ = true;
}

// Puts the margins back without ending the document. With no job open it does nothing, so margins
// set between jobs are not overwritten by old saved ones.
void PrintJobWords::Abandon() {
    if (!open_) return;
    job_.Document.Setup.MarginTop = savedTop_;
    job_.Document.Setup.MarginBottom = savedBottom_;
    open_ = false;
}

void PrintJobWords::End() {
    PrintDocument& doc = job_.Document;
    // The document ends while the enlarged margins still hold, so its last page is finished with
    // the layout it began with.
    doc.EndDoc();
    doc.Setup.MarginBottom = savedBottom_;
    doc.Setup.MarginTop = savedTop_;
    open_ = false;
}

void PrintJobWords::PageStarting() {
    const Grid& heading = job_.Grids[0];
    if (heading.Rows() == 0 || job_.ExportPath()) return;
    const PageSetup& s = job_.Document.Setup;
    // The rule lies one heading row above the text area: with a top margin of 2400 and a row
    // height of 240 it is drawn at 2160.
    const int y = s.MarginTop - heading.RowHeight(0);
    job_.Document.DrawLine(s.MarginLeft, y, s.PageWidth() - s.MarginRight, y);
}

void PrintJobWords::PageEnding() {
    // The last page's end leaves heading and margins to the end word.
    if (job_.Command.rfind("End", 0) != 0) {
        printers_.PrintPageHeading();
        // Counted from the saved margin, not the current one, so the heading's height is not added
        // again on each page.
        job_.Document.Setup.MarginTop = savedTop_ + HeadingTop();
    }
    if (PageEnded) PageEnded();
}
