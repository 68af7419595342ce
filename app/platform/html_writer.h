// The HTML form of a print document: a page of its paragraphs, tables and page breaks, in UTF-8,
// every text escaped. Each table cell stands on a line of its own, and blanks that a browser
// would swallow (at the start of a text, or after another blank) are written as "&nbsp;", so the
// three blanks that a left-aligned check picture puts before a cell's text come out as
// "&nbsp;&nbsp;&nbsp;", which the check-box rewrite of an exported page looks for. Cell pictures
// are not written here: that rewrite puts them in. A rendered grid goes in as the table of its
// cells; the page header and footer are not written.
#pragma once

#include <string>

#include "platform/print_document.h"

std::string WriteHtml(const PrintDocument& document);

// A text as HTML: "&", "<", ">", '"' and "'" escaped, blanks kept as described above, line breaks
// as <br>.
std::string HtmlText(const std::string& utf8);
