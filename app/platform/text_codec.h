// Documents are ANSI text in code page Windows-1252; the program works in UTF-8. One codec for
// reading and writing them.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to the control
// characters of the same number, so every byte reads back as it was.
std::string Cp1252ToUtf8(const std::string& bytes);

// UTF-8 to Windows-1252. A character the code page cannot hold, and a byte that is not valid
// UTF-8, is written as "?".
std::string Utf8ToCp1252(const std::string& utf8);
// The same, appended to out (whose storage a reader or writer of many lines keeps).
void AppendCp1252AsUtf8(std::string_view bytes, std::string& out);
void AppendUtf8AsCp1252(std::string_view utf8, std::string& out);
