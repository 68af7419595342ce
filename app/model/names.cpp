#include "model/names.h"

#include <string>

#include "platform/text.h"
#include "platform/text_codec.h"

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// A control character of either block: C0 and DEL are single bytes, C1 (U+0080 to U+009F) is C2
// followed by 80 to 9F, which the code page keeps for a few of its unused bytes only.
bool HasAnyControlCharacter(std::string_view text) {
    if (HasControlCharacters(text)) return true;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    return false;
}

bool IsAsciiWhiteSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

}  // namespace

NameFault CheckName(std::string_view name) {
    const std::string text(name);
    // What the documents' codec cannot write back whole is written as "?" or not at all.
    if (HasAnyControlCharacter(text) || Cp1252ToUtf8(Utf8ToCp1252(text)) != text) return NameFault::Unstorable;
    if (TrimName(text).empty()) return NameFault::Blank;
    return NameFault::None;
}

std::string TrimName(std::string_view name) {
    for (;;) {
        if (!name.empty() && IsAsciiWhiteSpace(name.front())) {
            name.remove_prefix(1);
        } else if (!name.empty() && IsAsciiWhiteSpace(name.back())) {
            name.remove_suffix(1);
        } else if (name.substr(0, kNoBreakSpace.size()) == kNoBreakSpace) {
            name.remove_prefix(kNoBreakSpace.size());
        } else if (name.size() >= kNoBreakSpace.size() &&
                   name.substr(name.size() - kNoBreakSpace.size()) == kNoBreakSpace) {
            name.remove_suffix(kNoBreakSpace.size());
        } else {
            return std::string(name);
        }
    }
}
