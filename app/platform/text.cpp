/*
 * Compares, trims and cleans texts byte by byte, without regard to locale. The functions that
 * return a new string build on those that work on a view or append to a line.
 */
#include "platform/text.h"

#include <algorithm>

namespace {
unsigned char FoldCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}
bool IsControlCharacter(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return c < 32 || c == 127;
}
}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes are compared as unsigned, so those from 0x80 up sort after ASCII even where char
        // is signed.
        const int d = FoldCase(static_cast<unsigned char>(a[i])) - FoldCase(static_cast<unsigned char>(b[i]));
        if (d != 0) return d;
    }
    // "ab" and "abc" agree over two bytes, so the shorter sorts first: -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string TrimBlanks(std::string_view text) {
    return std::string(TrimBlanksView(text));
}

std::string_view TrimBlanksView(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Without this, a text of blanks alone would make substr throw.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void SqueezeName(std::string& name) {
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
}

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

std::string ControlCharactersAsBlanks(std::string_view text) {
    std::string blanked;
    AppendControlCharactersAsBlanks(blanked, text);
    return blanked;
}

void AppendControlCharactersAsBlanks(std::string& line, std::string_view text) {
    // Only the appended part is changed; tabs already in the line stay.
    const std::size_t from = line.size();
    line += text;
    std::replace_if(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(), IsControlCharacter, ' ');
}
