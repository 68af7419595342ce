// Text helpers: the program's one comparison of texts without regard to case, which the databases
// also use as their NOCASE collation, so that rows sorted by a text column come in the order in
// which the program compares names; trimming and squeezing blanks; control characters in names.
#pragma once

#include <string>
#include <string_view>

// Compares two texts without regard to case: ASCII letters compare as their lower-case form, every
// other byte by its value; a text that is the start of the other sorts first. Answers <0, 0 or >0.
// This is exactly SQLite's NOCASE, so indexes built by the sqlite3 tool stay valid for the program.
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

// The text without leading and trailing blanks (the space character only).
std::string TrimBlanks(std::string_view text);
// The same as a view into text, for a reader that parses it in place.
std::string_view TrimBlanksView(std::string_view text);

// A feed name's matching key: trimmed, then every remaining blank removed; other characters keep
// their order and case.
void SqueezeName(std::string& name);

// Whether the text holds a control character (a byte below 32, TAB, CR and LF among them, or DEL):
// such a name would break the line of a document or a tab-separated row it is written into.
bool HasControlCharacters(std::string_view text);
// The text with every such character replaced by a blank.
std::string ControlCharactersAsBlanks(std::string_view text);
// The same appended to line, whose storage is kept from line to line.
void AppendControlCharactersAsBlanks(std::string& line, std::string_view text);
