/*
 * Turns a print document into one RTF string. A builder goes over the blocks twice: the first pass
 * numbers the fonts and turns grids into tables, the second writes the body. The header with its
 * font table is put together last and placed in front of the body. Paragraph, cell and font name
 * text goes through RtfText, which decodes UTF-8 into code points and escapes what plain ASCII RTF
 * cannot carry as it stands.
 */
#include "platform/rtf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/print_pictures.h"
#include "platform/text_codec.h"

namespace {

constexpr const char* kDefaultFontName = "Arial";

// The next code point of UTF-8 text; a byte that begins no valid sequence reads as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    // The caller keeps i below the size. Every path moves i on by at least one byte, so a loop
    // over the text ends even on malformed input.
    const unsigned char b0 = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last byte of the sequence is at i + extra and must lie inside the text. A cut-off
    // sequence costs one byte here, and the bytes after it are read afresh.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a good character behind it survives: E2 41 reads
            // as U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// The way back from a code point to UTF-8, needed because the code page conversion takes UTF-8
// text. U+00E9 becomes C3 A9.
std::string Utf8Of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// A 16-bit unit as \uN (RTF numbers it as a signed value) followed by the character a reader
// without Unicode shows instead: the code page's byte when it has the character, else "?", as a
// hex escape so that no reader takes it for the start of a word.
void UnicodeEscape(std::string& out, uint32_t unit, uint32_t codePoint) {
    static const char* hex = "0123456789abcdef";
    // Units above 0x7FFF wrap to negative: 0xD83D (55357) is written as -10179.
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    const std::string fallback = Utf8ToCp1252(Utf8Of(codePoint));
    const unsigned char byte = fallback.size() == 1 ? static_cast<unsigned char>(fallback[0]) : '?';
    out += "\\u" + std::to_string(value) + "\\'" + hex[byte >> 4] + hex[byte & 15];
}

class RtfBuilder {
public:
    explicit RtfBuilder(const PrintDocument& document) : document_(document) {}

    std::string Build() {
        // Fonts first: the table comes before the text that uses them.
        for (const PrintBlock& block : document_.Blocks()) {
            if (const auto* p = std::get_if<PrintParagraph>(&block)) FontNumber(p->Font);
            if (const auto* t = std::get_if<PrintTable>(&block))
                for (const PrintTableCell& cell : t->Cells) FontNumber(cell.Font);
            if (const auto* g = std::get_if<PrintGridBlock>(&block)) {
                // The converted grid is kept, as its fonts are needed now and its cells in the
                // second pass.
                tables_.push_back(
                    TableFromGrid(*g->Source, g->Source->Rows(), kCheckedPicture, kUncheckedPicture));
                for (const PrintTableCell& cell : tables_.back().Cells) FontNumber(cell.Font);
            }
        }
        // Guarantees at least one font, so \deff0 names an entry even when the document has no
        // blocks.
        FontNumber(document_.Font);

        std::string body;
        size_t gridTable = 0;
        for (const PrintBlock& block : document_.Blocks()) {
            if (const auto* p = std::get_if<PrintParagraph>(&block)) WriteParagraph(body, *p);
            if (const auto* t = std::get_if<PrintTable>(&block)) WriteTable(body, *t);
            // Grid tables are taken by position, so this pass must meet the grids in the same
            // order as the first.
            if (std::holds_alternative<PrintGridBlock>(block)) WriteTable(body, tables_[gridTable++]);
            if (std::holds_alternative<PrintPageBreak>(block)) body += "\\page\r\n";
        }

        const PageSetup& s = document_.Setup;
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        // The map runs by name, not by number; each entry states its own number, so the order does
        // not matter.
        for (const auto& [name, number] : fonts_)
            out += "{\\f" + std::to_string(number) + "\\fswiss " + RtfText(name) + ";}";
        out += "}\r\n{\\colortbl;\\red0\\green0\\blue0;}\r\n";
        out += "\\paperw" + std::to_string(s.PageWidth()) + "\\paperh" + std::to_string(s.PageHeight()) +
               "\\margl" + std::to_string(s.MarginLeft) + "\\margr" + std::to_string(s.MarginRight) +
               "\\margt" + std::to_string(s.MarginTop) + "\\margb" + std::to_string(s.MarginBottom) +
               (s.Landscape ? "\\landscape" : "") + "\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    // Fonts are told apart by name alone, since size, bold and italic are set where the text is
    // written. An empty name shares the default font's entry. Numbers count up from 0 in the order
    // the names are first met.
    int FontNumber(const GridFont& font) {
        const std::string name = font.Name.empty() ? kDefaultFontName : font.Name;
        const auto it = fonts_.find(name);
        if (it != fonts_.end()) return it->second;
        const int number = static_cast<int>(fonts_.size());
        fonts_.emplace(name, number);
        return number;
    }

    std::string FontControls(const GridFont& font) {
        // RTF counts font sizes in half points: 8.25 points give 16.5, rounded to 17. A size of
        // zero or less is taken as 10 points, \fs20.
        const int halfPoints = static_cast<int>(std::lround((font.Size > 0 ? font.Size : 10) * 2));
        return "\\f" + std::to_string(FontNumber(font)) + "\\fs" + std::to_string(halfPoints) +
               (font.Bold ? "\\b" : "\\b0") + (font.Italic ? "\\i" : "\\i0");
    }

    static const char* AlignControl(int align) {
        // AlignGeneral is settled before the division, so its value is not read as one of the
        // groups of three below: 3 to 5 centre, 6 to 8 right, others left.
        if (align == AlignGeneral) return "\\ql";
        switch (align / 3) {
            case 1:
                return "\\qc";
            case 2:
                return "\\qr";
            default:
                return "\\ql";
        }
    }

    void WriteParagraph(std::string& out, const PrintParagraph& p) {
        out += "\\pard\\plain";
        out += AlignControl(p.Align);
        // The space ends the last control word; without it a text starting with "5" would turn \i0
        // into \i05. The braces keep the font settings to this text.
        out += "{" + FontControls(p.Font) + " " + RtfText(p.Text) + "}\\par\r\n";
    }

    static std::string Picture(int number) {
        const Raster raster = PictureRaster(number);
        // A number without a picture adds nothing, and the cell shows its text alone.
        if (raster.Empty()) return "";
        const std::string png = EncodePng(raster);
        static const char* hex = "0123456789abcdef";
        // The goal sizes are in twips at 15 to the pixel (96 pixels to the inch), so 13 pixels
        // become 195.
        std::string out = "{\\pict\\pngblip\\picw" + std::to_string(raster.Width) + "\\pich" +
                          std::to_string(raster.Height) + "\\picwgoal" + std::to_string(raster.Width * 15) +
                          "\\pichgoal" + std::to_string(raster.Height * 15) + "\r\n";
        for (size_t i = 0; i < png.size(); ++i) {
            // Unsigned, because a negative char would index outside the hex digits.
            const unsigned char b = static_cast<unsigned char>(png[i]);
            out += hex[b >> 4];
            out += hex[b & 15];
            // Breaks the line after every 64 bytes, which is 128 digits.
            if (i % 64 == 63) out += "\r\n";
        }
        out += "}";
        return out;
    }

    void WriteTable(std::string& out, const PrintTable& t) {
        const auto isRule = [](const std::vector<int>& list, int n) {
            return std::find(list.begin(), list.end(), n) != list.end();
        };
        for (int r = 1; r <= t.Rows; ++r) {
            // The cells of the row as the reader sees them: a span is one cell, hidden columns none.
            struct Shown {
                int col, last, right;
            };
            std::vector<Shown> shown;
            int right = 0;
            for (int c = 1; c <= t.Cols; ++c) {
                const PrintTableCell& cell = t.Cell(r, c);
                // A span that runs past the table is cut: in 10 columns, a span of 5 from column 9
                // covers 2. Covered columns are still visited by this loop, so they must have a
                // ColSpan below 1 or their widths would count twice.
                const int span = cell.ColSpan < 1 ? 0 : std::min(cell.ColSpan, t.Cols - c + 1);
                int width = 0;
                for (int k = c; k < c + span; ++k)
                    width += std::max(0, t.ColWidths[static_cast<size_t>(k - 1)]);
                if (span == 0) continue;
                // \cellx wants the right edge measured from the row's start, not a width: columns
                // of 1000, 0 and 500 give edges 1000 and 1500, and no cell for the hidden one.
                right += width;
                if (width > 0) shown.push_back({c, c + span - 1, right});
            }
            if (shown.empty()) continue;
            out += "\\trowd\\trgaph60\\trleft0";
            const int height = t.RowHeights[static_cast<size_t>(r - 1)];
            // A positive \trrh is a least height, so the row can still grow with its text.
            if (height > 0) out += "\\trrh" + std::to_string(height);
            out += "\r\n";
            for (size_t k = 0; k < shown.size(); ++k) {
                const Shown& s = shown[k];
                std::string borders;
                if (t.Border && r == 1) borders += "\\clbrdrt\\brdrs\\brdrw10";
                // The outer side borders go by position among the shown cells, so a hidden first
                // or last column does not take the border with it.
                if (t.Border && k == 0) borders += "\\clbrdrl\\brdrs\\brdrw10";
                if ((t.Border && r == t.Rows) || isRule(t.RuleBelowRows, r))
                    borders += "\\clbrdrb\\brdrs\\brdrw10";
                bool ruleRight = t.Border && k + 1 == shown.size();
                // A rule after any column inside a span moves to the span's right edge.
                for (int c = s.col; c <= s.last; ++c) ruleRight = ruleRight || isRule(t.RuleAfterCols, c);
                if (ruleRight) borders += "\\clbrdrr\\brdrs\\brdrw10";
                out += "\\clvertalc" + borders + "\\cellx" + std::to_string(s.right) + "\r\n";
            }
            // Contents follow all the cell definitions, one \cell for each \cellx; both loops walk
            // the same list to keep the counts equal.
            for (const Shown& s : shown) {
                const PrintTableCell& cell = t.Cell(r, s.col);
                out += "\\pard\\plain\\intbl";
                out += AlignControl(cell.Align);
                out += "{" + FontControls(cell.Font) + " ";
                const std::string picture = cell.Picture ? Picture(cell.Picture) : "";
                const bool pictureAfter = cell.PictureAlign != AlignGeneral && cell.PictureAlign / 3 == 2;
                if (!pictureAfter) out += picture;
                out += RtfText(cell.Text);
                if (pictureAfter) out += picture;
                out += "}\\cell\r\n";
            }
            out += "\\row\r\n";
        }
        // Ends the table's paragraph settings, so that what follows is not read as part of a cell.
        out += "\\pard\\plain\r\n";
    }

    // Held by reference: the document must outlive the builder.
    const PrintDocument& document_;
    std::map<std::string, int> fonts_;
    std::vector<PrintTable> tables_;
};

}  // namespace

std::string RtfText(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const char ch = utf8[i];
        if (ch == '\r' || ch == '\n') {
            // CR LF counts as one break, a lone CR or LF as one each.
            if (ch == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            ++i;
            out += "\\line ";
            continue;
        }
        const uint32_t cp = NextCodePoint(utf8, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp < 0x20 || cp == 0x7F) {
            continue;
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFFFF) {
            UnicodeEscape(out, cp, cp);
        } else {
            // Beyond 16 bits the character goes out as a surrogate pair, each half with its own
            // fallback: U+1F600 leaves v = 0xF600, giving 0xD83D and 0xDE00.
            const uint32_t v = cp - 0x10000;
            UnicodeEscape(out, 0xD800 + (v >> 10), cp);
            UnicodeEscape(out, 0xDC00 + (v & 0x3FF), cp);
        }
    }
    return out;
}

std::string WriteRtf(const PrintDocument& document) {
    return RtfBuilder(document).Build();
}
