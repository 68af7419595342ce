/*
 * Each << appends to one string and returns the trace, so pieces chain in call order; WriteTo
 * copies that string out whole.
 */
#include "trace.h"

#include <charconv>
#include <cstdio>

namespace vktopt {

Trace& Trace::operator<<(const std::string& text) {
    text_ += text;
    return *this;
}

Trace& Trace::operator<<(const char* text) {
    text_ += text;
    return *this;
}

Trace& Trace::operator<<(double value) {
    char buffer[32];
    // Seven significant digits: 12345678.0 becomes 1.234568e+07. to_chars writes no terminator, so
    // result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    text_.append(buffer, result.ptr);
    return *this;
}

Trace& Trace::operator<<(int value) {
    // Without the cast this would call itself endlessly.
    return *this << long(value);
}

Trace& Trace::operator<<(long value) {
    text_ += std::to_string(value);
    return *this;
}

void Trace::WriteTo(const char* path) const {
    // A null or empty path writes no file.
    if (path == nullptr || *path == '\0') return;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return;
    std::fwrite(text_.data(), 1, text_.size(), file);
    std::fclose(file);
}

}  // namespace vktopt
