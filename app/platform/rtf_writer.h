// The RTF form of a print document: its paragraphs, tables (with their spans, alignments, fonts,
// check pictures and rules) and page breaks as a word processor reads them; a rendered grid goes
// in as the table of its cells. The page header and footer are not written (an RTF export carries
// its own title block). The text is pure ASCII: "\", "{" and "}" are escaped and every character
// beyond ASCII is a Unicode escape.
#pragma once

#include <string>

#include "platform/print_document.h"

std::string WriteRtf(const PrintDocument& document);

// A text as RTF: the three special characters escaped, tabs as \tab, line breaks as \line,
// other control characters left out, non-ASCII characters (UTF-8 in) as \uN escapes, each
// followed by its Windows-1252 byte (or "?") as a hex escape for readers without Unicode.
std::string RtfText(const std::string& utf8);
