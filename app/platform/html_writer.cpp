/*
 * Turns a print document into one HTML string by walking its blocks in the order they were added.
 * Paragraphs and tables go to their own writers, and a rendered grid is first made into a table by
 * TableFromGrid, so both kinds share WriteTable. The writers append to the string that WriteHtml
 * returns. Document text and font names pass through HtmlText, and lengths are converted from
 * twips to CSS pixels by Px.
 */
#include "platform/html_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/print_pictures.h"
#include "platform/twips.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// A pixel is 15 twips (1440 / 96), rounded to the nearest: 100 twips give 6.67 and so 7px.
std::string Px(int twipsValue) {
    return std::to_string(static_cast<int>(std::lround(twipsValue / 15.0))) + "px";
}

// An alignment code holds the horizontal part in align / 3 and the vertical part in align % 3: 5
// is centred (5 / 3 = 1) at the bottom (5 % 3 = 2). AlignGeneral stands outside that scheme and
// must be tested first.
const char* TextAlign(int align) {
    if (align == AlignGeneral) return "left";
    switch (align / 3) {
        case 1:
            return "center";
        case 2:
            return "right";
        default:
            return "left";
    }
}

const char* VerticalAlign(int align) {
    if (align == AlignGeneral) return "top";
    switch (align % 3) {
        case 1:
            return "middle";
        case 2:
            return "bottom";
        default:
            return "top";
    }
}

std::string FontStyle(const GridFont& font) {
    std::string style;
    if (!font.Name.empty()) style += "font-family:'" + HtmlText(font.Name) + "';";
    char size[32];
    // A font without a positive size is written as 10pt; %g drops trailing zeros, so 8.25 stays
    // 8.25pt and 9.0 becomes 9pt.
    std::snprintf(size, sizeof size, "font-size:%gpt;", font.Size > 0 ? font.Size : 10.0);
    style += size;
    style += font.Bold ? "font-weight:bold;" : "font-weight:normal;";
    style += font.Italic ? "font-style:italic;" : "font-style:normal;";
    return style;
}

void WriteParagraph(std::string& out, const PrintParagraph& p) {
    out += "<p style=\"margin:0;" + FontStyle(p.Font) + "text-align:" + TextAlign(p.Align) + "\">";
    // An empty paragraph would collapse in the browser, so a blank holds its line open.
    out += p.Text.empty() ? "&nbsp;" : HtmlText(p.Text);
    out += "</p>";
    out += kLineEnd;
}

void WriteTable(std::string& out, const PrintTable& t) {
    const auto isRule = [](const std::vector<int>& list, int n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    out += std::string("<table style=\"border-collapse:collapse") +
           (t.Border ? ";border:1px solid black" : "") + "\">";
    out += kLineEnd;
    for (int r = 1; r <= t.Rows; ++r) {
        out += "<tr";
        const int height = t.RowHeights[static_cast<size_t>(r - 1)];
        if (height > 0) out += " style=\"height:" + Px(height) + "\"";
        out += ">";
        out += kLineEnd;
        for (int c = 1; c <= t.Cols; ++c) {
            const PrintTableCell& cell = t.Cell(r, c);
            // ColSpan 0 marks a cell covered by a span to its left, whose td already takes its
            // place.
            if (cell.ColSpan < 1) continue;
            const int span = std::min(cell.ColSpan, t.Cols - c + 1);
            int width = 0;
            int shownColumns = 0;
            bool ruleRight = false;
            for (int k = c; k < c + span; ++k) {
                const int w = std::max(0, t.ColWidths[static_cast<size_t>(k - 1)]);
                width += w;
                // Hidden columns get no td, so colspan may count just the shown ones: widths 1500,
                // 0 and 750 under a span of 3 give 150px and colspan 2.
                if (w > 0) ++shownColumns;
                // A rule after a column inside the span moves to the cell's right edge.
                ruleRight = ruleRight || isRule(t.RuleAfterCols, k);
            }
            // A hidden column has no cell on the page.
            if (width <= 0) continue;
            std::string style = "width:" + Px(width) + ";padding:2px 4px;" + FontStyle(cell.Font) +
                                "text-align:" + TextAlign(cell.Align) +
                                ";vertical-align:" + VerticalAlign(cell.Align) + ";";
            if (isRule(t.RuleBelowRows, r)) style += "border-bottom:1px solid black;";
            if (ruleRight) style += "border-right:1px solid black;";
            out += "<td";
            if (shownColumns > 1) out += " colspan=\"" + std::to_string(shownColumns) + "\"";
            out += " style=\"" + style + "\">" + HtmlText(cell.Text) + "</td>";
            out += kLineEnd;
        }
        out += "</tr>";
        out += kLineEnd;
    }
    out += "</table>";
    out += kLineEnd;
}

}  // namespace

std::string HtmlText(const std::string& utf8) {
    std::string out;
    bool blankBefore = true;  // a blank at the start would be swallowed too
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char ch = utf8[i];
        if (ch == ' ') {
            // The first blank after other text stays plain so that the line can still break there:
            // "a  b" becomes "a &nbsp;b".
            out += blankBefore ? "&nbsp;" : " ";
            blankBefore = true;
            continue;
        }
        blankBefore = false;
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\r':
                // CR LF is one line break, so its LF is skipped.
                if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
                out += "<br>";
                blankBefore = true;
                break;
            case '\n':
                out += "<br>";
                blankBefore = true;
                break;
            case '\t':
                out += "&nbsp;";
                blankBefore = true;
                break;
            default:
                // Other control characters are dropped. The cast keeps UTF-8 bytes from 0x80 up,
                // which are negative where char is signed.
                if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) out += ch;
                break;
        }
    }
    return out;
}

std::string WriteHtml(const PrintDocument& document) {
    std::string out = "<!DOCTYPE html>";
    out += kLineEnd;
    out += "<html>";
    out += kLineEnd;
    out += "<head>";
    out += kLineEnd;
    out += "<meta charset=\"utf-8\">";
    out += kLineEnd;
    out += "<title></title>";
    out += kLineEnd;
    out += "</head>";
    out += kLineEnd;
    out += "<body>";
    out += kLineEnd;
    for (const PrintBlock& block : document.Blocks()) {
        if (const auto* p = std::get_if<PrintParagraph>(&block)) WriteParagraph(out, *p);
        if (const auto* t = std::get_if<PrintTable>(&block)) WriteTable(out, *t);
        if (const auto* g = std::get_if<PrintGridBlock>(&block))
            WriteTable(out, TableFromGrid(*g->Source, g->Source->Rows(), kCheckedPicture, kUncheckedPicture));
        if (std::holds_alternative<PrintPageBreak>(block)) {
            out += "<div style=\"page-break-after:always\"></div>";
            out += kLineEnd;
        }
    }
    out += "</body>";
    out += kLineEnd;
    out += "</html>";
    out += kLineEnd;
    return out;
}
