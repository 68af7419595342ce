/*
 * Converts text between Windows-1252 and UTF-8 by appending to a string the caller owns. Both
 * directions copy runs of ASCII whole and stop only at bytes from 0x80 up, which go through the
 * table of the code page's high bytes. Reading loses nothing, while writing puts "?" for what does
 * not fit.
 */
#include "platform/text_codec.h"

#include <cstdint>
#include <cstring>

namespace {

// Code points of bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough here, as no code point in the table or below 0x100 passes 0xFFFF. 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The table is searched backwards, from code point to index: 0x20AC stands at 0 and gives byte
// 0x80. The undefined bytes are found too, as 0x81 stands at index 1.
char ToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// How many bytes from the start are below 0x80, which read the same in both codes; looked at eight
// at a time, as nearly every byte of a document is one.
std::size_t AsciiRun(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since the text may start at any address.
        std::memcpy(&word, text.data() + i, 8);
        // The mask holds the top bit of each byte, so the byte order does not matter. The loop
        // below then finds the exact place within these eight bytes, and also covers a tail
        // shorter than eight.
        if (word & 0x8080808080808080ULL) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

}  // namespace

void AppendCp1252AsUtf8(std::string_view bytes, std::string& out) {
    // A lower bound only: a byte from 0x80 up grows to two or three.
    out.reserve(out.size() + bytes.size());
    while (!bytes.empty()) {
        const std::size_t run = AsciiRun(bytes);
        out.append(bytes.data(), run);
        bytes.remove_prefix(run);
        // The run may have used up the text, and front() on an empty view is undefined.
        if (bytes.empty()) break;
        const auto b = static_cast<unsigned char>(bytes.front());
        AppendUtf8(out, b < 0xA0 ? kHigh[b - 0x80] : static_cast<char32_t>(b));
        bytes.remove_prefix(1);
    }
}

std::string Cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    AppendCp1252AsUtf8(bytes, out);
    return out;
}

void AppendUtf8AsCp1252(std::string_view utf8, std::string& out) {
    out.reserve(out.size() + utf8.size());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        if (const std::size_t run = AsciiRun(utf8.substr(i)); run > 0) {
            out.append(utf8.data() + i, run);
            i += run;
            continue;
        }
        const auto b = static_cast<unsigned char>(utf8[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // Tested before the following bytes are read, so a sequence cut off by the end of the text
        // is never read past it.
        bool ok = i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms and surrogates are not characters.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += ToCp1252(cp);
        // A valid character is passed over whole, so one that the code page lacks gives a single
        // "?" however many bytes it had.
        i += len;
    }
}

std::string Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    AppendUtf8AsCp1252(utf8, out);
    return out;
}
