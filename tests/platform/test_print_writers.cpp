// The RTF and HTML writers of print documents: their escaping of the texts a nutritionist types,
// and the structure of their tables.
#include <gtest/gtest.h>

#include <regex>

#include "platform/html_writer.h"
#include "platform/print_document.h"
#include "platform/print_pictures.h"
#include "platform/rtf_writer.h"

namespace {

// The search resumes after the whole match, so overlapping matches count once; an empty what would
// never move p on.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

TEST(RtfWriter, TextIsEscapedAndEveryCharacterBeyondAsciiIsAUnicodeEscape) {
    const struct {
        std::string text, rtf;
    } cases[] = {
        {"Corn {48} \\ meal", "Corn \\{48\\} \\\\ meal"},
        {"Grünfutter", "Gr\\u252\\'fcnfutter"},
        {"Łąka", "\\u321\\'3f\\u261\\'3fka"},
        {"€", "\\u8364\\'80"},
        {"\xEF\xBF\xBD", "\\u-3\\'3f"},  // U+FFFD, a 16-bit unit above 7FFF counts negative
        {"\xF0\x9F\x90\x84", "\\u-10179\\'3f\\u-9212\\'3f"},  // U+1F404 as its surrogate pair
        {"a\tb", "a\\tab b"},
        {"one\r\ntwo\nthree", "one\\line two\\line three"},
        {std::string("a\x01"
                     "b",
                     3),
         "ab"},
        {"\xC3", "\\u-3\\'3f"},  // a cut sequence
    };
    for (const auto& c : cases) EXPECT_EQ(RtfText(c.text), c.rtf) << c.text;
}

TEST(RtfWriter, TablesKeepTheirSpansWidthsRulesAndCheckPictures) {
    PrintDocument doc;
    doc.StartDoc();
    doc.Font.Name = "Times New Roman";
    doc.Paragraph("Feeds & {amounts}");
    PrintTable t(2, 4);
    // Width 0 hides column 3: it moves no cell edge and gets no cell of its own, so row 2 is
    // written with three cells.
    t.ColWidths = {1000, 1200, 0, 800};
    t.Cell(1, 1).Text = "Feed";
    t.SpanColumns(1, 2, 3);
    t.Cell(1, 2).Text = "Amounts";
    t.Cell(2, 1).Text = "Soy";
    t.Cell(2, 1).Font = GridFont{"Arial", 12, true, false};
    t.Cell(2, 2).Text = "   yes";
    t.Cell(2, 2).Picture = kCheckedPicture;
    t.Cell(2, 4).Text = "3";
    t.Cell(2, 4).Align = AlignRightCenter;
    t.RuleBelowRows = {1};
    t.RuleAfterCols = {1};
    doc.AddTable(t);
    doc.NewPage();
    doc.Paragraph("after");
    doc.EndDoc();
    const std::string rtf = WriteRtf(doc);

    EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    // Braces escaped as text match the plain brace search too, so they are discounted on both
    // sides; the group braces that remain must pair up.
    EXPECT_EQ(Count(rtf, "{"), Count(rtf, "}") - Count(rtf, "\\}") + Count(rtf, "\\{"));
    // Where char is signed, a byte above 7F would be negative and pass the test without the cast.
    for (char ch : rtf) EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
    EXPECT_NE(rtf.find("{\\f0\\fswiss Times New Roman;}"), std::string::npos);
    EXPECT_NE(rtf.find("Feeds & \\{amounts\\}"), std::string::npos);
    // Row 1: the span of three columns (one hidden) is one cell ending at 3000.
    EXPECT_EQ(Count(rtf, "\\row"), 2);
    EXPECT_EQ(Count(rtf, "\\cell\r\n"), 2 + 3);
    EXPECT_NE(rtf.find("\\clvertalc\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx1000"),
              std::string::npos);
    // Edges are running sums of the widths: 1000 + 1200 + 0 + 800 = 3000.
    EXPECT_NE(rtf.find("\\clvertalc\\clbrdrb\\brdrs\\brdrw10\\cellx3000"), std::string::npos);
    // Row 2: 1000, 2200 and (the hidden column gone) 3000.
    EXPECT_NE(rtf.find("\\cellx2200"), std::string::npos);
    EXPECT_NE(rtf.find("\\b\\i0 Soy}"), std::string::npos);
    // \fs counts half points, so the 12 point font of the Soy cell gives 24.
    EXPECT_NE(rtf.find("\\fs24"), std::string::npos);
    EXPECT_NE(rtf.find("\\qr{"), std::string::npos);
    EXPECT_EQ(Count(rtf, "{\\pict\\pngblip\\picw16\\pich16"), 1);
    EXPECT_NE(rtf.find("89504e470d0a1a0a"), std::string::npos);  // the PNG signature in hex
    EXPECT_NE(rtf.find("\\page"), std::string::npos);
}

// Leading blanks all become &nbsp;, while in a run inside the text the first stays an ordinary
// blank, where a line can still break.
TEST(HtmlWriter, TextIsEscapedAndBlanksThatWouldBeSwallowedAreKept) {
    const struct {
        std::string text, html;
    } cases[] = {
        {"Corn & <silage>", "Corn &amp; &lt;silage&gt;"},
        {"\"wet\" 'dry'", "&quot;wet&quot; &#39;dry&#39;"},
        {"   yes", "&nbsp;&nbsp;&nbsp;yes"},
        {"a  b", "a &nbsp;b"},
        {"Grünfutter {48} \\", "Grünfutter {48} \\"},
        {"one\r\ntwo", "one<br>two"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlText(c.text), c.html) << c.text;
}

TEST(HtmlWriter, EachCellStandsOnItsLineWithItsSpanAndRulesAndNoPicture) {
    PrintDocument doc;
    doc.StartDoc();
    PrintTable t(2, 3);
    t.ColWidths = {1500, 0, 900};
    t.Cell(1, 1).Text = "Feed";
    t.SpanColumns(1, 2, 2);
    t.Cell(1, 2).Text = "Fed";
    t.Cell(2, 1).Text = "   ";
    t.Cell(2, 1).Picture = kCheckedPicture;
    t.Cell(2, 3).Text = "Soy <48>";
    t.RuleBelowRows = {1};
    doc.AddTable(t);
    doc.Paragraph("");
    doc.EndDoc();
    const std::string html = WriteHtml(doc);
    EXPECT_EQ(html.substr(0, 15), "<!DOCTYPE html>");
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    // The pattern cannot cross a line end and is greedy, so two cells on one line would count
    // once; 4 therefore proves one line for each of the two shown cells in both rows.
    const std::regex cellLine("<td[^\\n]*</td>\r\n");
    EXPECT_EQ(std::distance(std::sregex_iterator(html.begin(), html.end(), cellLine), std::sregex_iterator()),
              4);
    // The span over a hidden column is one cell of one shown column.
    EXPECT_NE(html.find("<td style=\"width:60px;"), std::string::npos);
    // The width of 60px is 0 + 900 twips at 15 twips to the pixel; with one shown column left in
    // the span, no colspan is written.
    EXPECT_EQ(html.find("colspan"), std::string::npos);
    EXPECT_NE(html.find(">&nbsp;&nbsp;&nbsp;</td>\r\n"), std::string::npos);
    EXPECT_NE(html.find(">Soy &lt;48&gt;</td>"), std::string::npos);
    EXPECT_EQ(Count(html, "border-bottom:1px solid black"), 2);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    // With no margin, an empty paragraph would collapse to no height; the &nbsp; keeps its line.
    EXPECT_NE(html.find("<p "
                        "style=\"margin:0;font-size:10pt;font-weight:normal;font-style:normal;text-align:"
                        "left\">&nbsp;</p>"),
              std::string::npos);
}

}  // namespace
