// Names the user gives a feed, a feedbank, a mix or a document. Every place that takes one checks
// it here and keeps it trimmed the same way, so a name comes back from a saved file as it went in:
// the documents are single-byte text in their code page, one name to a line.
#pragma once

#include <string>
#include <string_view>

// Why a name cannot be taken.
enum class NameFault {
    None,
    // Nothing but white space (blanks, no-break spaces...).
    Blank,
    // A character a document cannot keep: a control character (tab, line break, NUL...), a
    // character outside the documents' code page (an emoji, a direction mark...) or bytes that
    // are not UTF-8.
    Unstorable,
};

// Unstorable before Blank: a name of a lone tab is one that cannot be stored.
NameFault CheckName(std::string_view name);

// The name as it is kept: leading and trailing white space removed (blanks, no-break spaces, tabs
// and line breaks alike), inner white space kept.
std::string TrimName(std::string_view name);
