// The program's texts, UTF-8 in std::string, as Qt shows them: the one conversion every widget and
// Qt service uses.
#pragma once

#include <QString>
#include <string>

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
